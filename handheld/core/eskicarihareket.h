#pragma once

#include "handheld/core/handhelddialog.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;

namespace zd {

class CListeKontrol;

// One earlier account movement of CariHareket.
struct CCariHareketi {
    static constexpr int kSatisFaturasi = 21;

    int id = -1;
    int belgeTipi = 0;
};

// "İzahat" of a movement's document kind.
QString BelgeTipiText(int belgeTipi);
// A movement's running balance: "0", or the amount with A above 0 and B below.
QString CariBakiyeText(double bakiye);
// Whether the sales invoice that the movement links to is stored.
bool HasEskiFatura(int hareketId);

// "Eski Cari Hareketler": the earlier account movements of one customer; a sales invoice's
// lines open with "Hesap Detayı" or a double tap.
class CEskiCariHareketDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10029;
    static constexpr int kMenuCommand = 2151;
    static constexpr int kIdUnvan = 10109;
    static constexpr int kIdListe = 10107;
    static constexpr int kIdHesapDetayi = 10146;

    explicit CEskiCariHareketDialog(const QString& dbind, QWidget* parent = nullptr);

    CListeKontrol* Liste() const { return m_liste; }
    // The selected movement's invoice, when it is a sales invoice.
    void HesapDetayi();

protected:
    void OnInitDialog() override;

private:
    QString m_dbind;
    QList<CCariHareketi> m_hareketler;
    QLabel* m_unvan;
    CListeKontrol* m_liste;
};

// "Eski Fatura": the header and lines of the earlier invoice a movement links to, as stored.
class CEskiFaturaDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10030;
    static constexpr int kIdFirma = 10114;
    static constexpr int kIdTarih = 10242;
    static constexpr int kIdBelgeNo = 10135;
    static constexpr int kIdAraToplam = 10120;
    static constexpr int kIdKdv = 10123;
    static constexpr int kIdIskonto = 10130;
    static constexpr int kIdToplam = 10126;
    static constexpr int kIdListe = 10117;

    explicit CEskiFaturaDialog(const CCariHareketi& hareket, QWidget* parent = nullptr);

    CListeKontrol* Liste() const { return m_liste; }

protected:
    void OnInitDialog() override;

private:
    CCariHareketi m_hareket;
    CListeKontrol* m_liste;
};

} // namespace zd
