#pragma once

#include "handheld/core/handhelddialog.h"

#include <QString>

class QLabel;

namespace zd {

class CListeKontrol;

// "Zimmetli evraklar": the customer's cheques and bonds handed over for collection that are
// still open; "Tamam" gives the chosen one's ID.
class CZimmetEvraklariDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10034;
    static constexpr int kIdListe = 10125;
    static constexpr int kIdFirma = 10128;
    static constexpr int kIdToplam = 1023;

    CZimmetEvraklariDialog(const QString& dbind, QWidget* parent = nullptr);

    int EvrakID() const { return m_evrakId; }
    CListeKontrol* Liste() const { return m_liste; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void Fill();

    QString m_dbind;
    int m_evrakId = -1;
    CListeKontrol* m_liste;
    QLabel* m_firma;
    QLabel* m_toplam;
};

} // namespace zd
