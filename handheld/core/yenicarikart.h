#pragma once

#include "handheld/core/handhelddialog.h"

#include <QString>

class QLineEdit;

namespace zd {

// A customer opened on the road.
struct CYeniCari {
    QString firmaKodu;
    QString firmaAdi;
    QString unvani;
    QString telefon;
    QString adres;
    QString vergiDairesi;
    QString vergiNosu;
};

// Whether a customer of all customers has that firm code, Turkish letter case ignored.
bool FirmaKoduMevcut(const QString& firmaKodu);
// One below the lowest negative DBIND of both customer tables; -1 for the first.
QString NextHandheldDBIND();
// The customer into Musteri and TumMusteriler under a new DBIND, both rows or neither;
// returns the DBIND.
QString WriteYeniCari(const CYeniCari& cari);

// "Yeni Cari Kart": the seven fields of a new customer; "Kaydet" writes it to both tables.
class CYeniCariKartDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10305;
    static constexpr int kMenuCommand = 32835;
    static constexpr int kIdFirmaKodu = 1005;
    static constexpr int kIdFirmaAdi = 10170;
    static constexpr int kIdUnvani = 1006;
    static constexpr int kIdTelefon = 10172;
    static constexpr int kIdAdres = 10173;
    static constexpr int kIdVergiDairesi = 10174;
    static constexpr int kIdVergiNosu = 10175;

    explicit CYeniCariKartDialog(QWidget* parent = nullptr);

    CYeniCari Cari() const;

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    // False, with the message and the focus on the field, when it is empty.
    bool Required(QLineEdit* field, const QString& message);

    QLineEdit* m_firmaKodu;
    QLineEdit* m_firmaAdi;
    QLineEdit* m_unvani;
    QLineEdit* m_telefon;
    QLineEdit* m_adres;
    QLineEdit* m_vergiDairesi;
    QLineEdit* m_vergiNosu;
};

} // namespace zd
