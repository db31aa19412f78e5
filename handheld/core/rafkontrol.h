#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/rootkaydi.h"

#include <QList>
#include <QString>
#include <array>

class QComboBox;

namespace zd {

// What document entry asks the shelf check for.
struct RafKontrolIstegi {
    int CariID = -1; // customer row ID, -1 none
    int FaturaTipi = 0;
    int AdresID = 0; // 0 none
    QString Unvani;
    QString Adres;
};
RafKontrolIstegi RafKontrolIstegiOf(const RootKaydi& root);

// One product of the shelf: on it or not, its pieces and three competitors' pieces and prices.
struct RafKontrolSatiri {
    int ID = -1; // TumStoklar.ID
    QString OzelKod1;
    QString StokKodu;
    QString Cinsi;
    int Var = 0;
    double Miktar = 0;
    double RakipUrun = 0;
    double RakipFiat = 0;
    double RakipUrun2 = 0;
    double RakipFiat2 = 0;
    double RakipUrun3 = 0;
    double RakipFiat3 = 0;
};

// The shelf check before a new document: true when the document may be entered. With
// RAFKONTROL on and a customer without shelf rows (for the address, when one was chosen),
// the dialog; its "Tamam" lets the document go on.
bool RafKontrolAdimi(const RafKontrolIstegi& istek);

// The shelf list: the product's name stays as it came, every other cell takes a tap to edit.
class CRafKontrolListesi : public CListeKontrol {
    Q_OBJECT
public:
    using CListeKontrol::CListeKontrol;
    bool EditCell(int row, int column) override;
};

// "Raf Kontrolü": every product of the full stock list with a tick for "on the shelf" and seven
// numbers, filtered by special code; "Tamam" writes one RAFKONTROL row per product.
class CRafKontrolDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10031;
    static constexpr int kIdListe = 10145;
    static constexpr int kIdFiltre = 10086;
    static constexpr int kIdIslemler = 10142;

    explicit CRafKontrolDialog(QWidget* parent = nullptr);

    void SetMusteri(int musteriId, int adresId);
    const QList<RafKontrolSatiri>& Urunler() const { return m_urunler; }
    CRafKontrolListesi* Liste() const { return m_liste; }
    QComboBox* Filtre() const { return m_filtre; }

    // The list shows the products of that special code ("Tüm Stoklar": all), last product first.
    void FillList(const QString& filtre);
    // Takes the list's ticks and numbers into the products its rows stand for.
    void ReadList();
    // As choosing an entry of the filter box does.
    void ChooseFilter(int index);

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void LoadUrunler();
    void LoadFiltreler();
    // Takes the list over and writes one row per product.
    void Kaydet();

    int m_musteriId = -1;
    int m_adresId = 0;
    QList<RafKontrolSatiri> m_urunler;
    // Per product the texts its numbers were last shown with.
    using Gosterilen = std::array<QString, 7>;
    QList<Gosterilen> m_gosterilen;
    CRafKontrolListesi* m_liste;
    QComboBox* m_filtre;
};

} // namespace zd
