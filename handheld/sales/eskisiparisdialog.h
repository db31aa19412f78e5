#pragma once

#include "handheld/core/handhelddialog.h"

class QLabel;

namespace zd {

class CListeKontrol;

// Dialog 10056 "Eski Siparişler": the open orders of the document's customer, read-only;
// "Detay" or a double tap shows the selected one.
class CEskiSiparisler : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10056;
    static constexpr int kIdUnvan = 10128;
    static constexpr int kIdListe = 10167;
    static constexpr int kIdDetay = 10146;

    explicit CEskiSiparisler(QWidget* parent = nullptr);

    // The customer by its DBIND; the title is what the dialog shows.
    void SetMusteri(const QString& dbind, const QString& unvan);
    CListeKontrol* Liste() const { return m_liste; }
    void OnDetay();

protected:
    void OnInitDialog() override;

private:
    QString m_musteriDBIND;
    QString m_unvan;
    QLabel* m_unvanAlani;
    CListeKontrol* m_liste;
};

// Dialog 10057 "Eski Sipariş Detayları": one order's header and lines.
class CEskiSiparisDetay : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10057;
    static constexpr int kIdMusteri = 10253;
    static constexpr int kIdSiparisNo = 10254;
    static constexpr int kIdTarih = 10077;
    static constexpr int kIdTutari = 10084;
    static constexpr int kIdListe = 10251;

    explicit CEskiSiparisDetay(int siparisId, QWidget* parent = nullptr);

    CListeKontrol* Liste() const { return m_liste; }

protected:
    void OnInitDialog() override;

private:
    int m_siparisId;
    CListeKontrol* m_liste;
};

} // namespace zd
