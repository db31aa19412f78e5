/*
 * Holds up a new document until the customer's shelf has been checked. RafKontrolAdimi decides
 * whether the dialog is needed at all. The dialog loads the products into m_urunler, shows a
 * filtered part of them in the list and writes a row for each product on accept. The list is only
 * a view: ReadList must carry ticks and numbers back into m_urunler before FillList empties it.
 * m_gosterilen runs parallel to m_urunler and remembers the shown texts, so that only changed
 * cells are parsed.
 */
#include "handheld/core/rafkontrol.h"

#include "handheld/core/beklemeimleci.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/core/rootbilgileri.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace zd {

namespace {

const QString kTumStoklar = QStringLiteral("Tüm Stoklar");
constexpr int kEdition5 = 5;

// The seven numbers of a product in the order of the list's columns 2 to 8.
std::array<double*, 7> Sayilar(RafKontrolSatiri& urun)
{
    // The pointers lead into urun itself, so writing through them changes the product; they must
    // not be kept once m_urunler is refilled.
    return {&urun.Miktar, &urun.RakipUrun, &urun.RakipFiat, &urun.RakipUrun2,
            &urun.RakipFiat2, &urun.RakipUrun3, &urun.RakipFiat3};
}

// Whether the value is the double nearest to a whole number of 1/scale: then it is written and
// read back with that many decimals as it stands, and the costly text round is not needed.
bool HasNoMoreDecimals(double value, double scale)
{
    // With scale 100, 2.5 becomes 250 and comes back as 2.5, so it passes; 1.234 becomes 123 and
    // comes back as 1.23, so it does not.
    return std::round(value * scale) / scale == value;
}

// The value as "%.03f" writes it.
double ThreeDecimals(double value)
{
    return HasNoMoreDecimals(value, 1000) ? value : RoundToDigits(value, 3);
}

int RafKontrolSayisi(const RafKontrolIstegi& istek)
{
    // With an address only that address's rows count; without one, a row for any address of the
    // customer is enough.
    CLocalQuery query = istek.AdresID >= 1
        ? LocalDatabase().ExecQuery(QStringLiteral("Select count(*) from RAFKONTROL Where MusteriID = ? AND AdresID = ?"),
                                    {istek.CariID, istek.AdresID})
        : LocalDatabase().ExecQuery(QStringLiteral("Select count(*) from RAFKONTROL Where MusteriID = ?"), {istek.CariID});
    return query.GetInt(0);
}

} // namespace

RafKontrolIstegi RafKontrolIstegiOf(const RootKaydi& root)
{
    // Filled by position, so the order must follow the fields of RafKontrolIstegi.
    return {root.CariID, root.FaturaTipi, root.AdresID, root.Unvani, root.Adres};
}

bool RafKontrolAdimi(const RafKontrolIstegi& istek)
{
    // RAFKONTROL is on by the same rule as ROOTAUY.
    const std::optional<QString> rafKontrol = AyarTextOfRow(CAyar::RafKontrol);
    // A missing setting counts as off, and the document goes on unchecked.
    if (!rafKontrol || !IsRootAuyOn(*rafKontrol))
        return true;
    if (istek.CariID == -1) {
        // The customer asked for here is not taken into the document.
        RootKaydi root;
        root.FaturaTipi = istek.FaturaTipi;
        // Only whether a customer was taken matters here, and no shelf dialog follows. Without a
        // customer only edition 5 goes on.
        if (!GetRootMusteri(root))
            return ProgramSettings().ModulSeviyesi == kEdition5;
        return true;
    }
    // Existing rows mean the shelf was already checked; the dialog comes up only for the first
    // time.
    if (RafKontrolSayisi(istek) > 0)
        return true;
    CRafKontrolDialog dialog;
    dialog.SetMusteri(istek.CariID, istek.AdresID);
    return RunHandheldDialog(dialog) == QDialog::Accepted;
}

bool CRafKontrolListesi::EditCell(int row, int column)
{
    return column != 0 && CListeKontrol::EditCell(row, column);
}

CRafKontrolDialog::CRafKontrolDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Raf Kontrolü"), parent)
    , m_liste(AddControl(kIdListe, new CRafKontrolListesi(this)))
    , m_filtre(AddControl(kIdFiltre, new QComboBox(this)))
{
    auto* islemler = AddControl(kIdIslemler, new QPushButton(QStringLiteral("İşlemler"), this));
    islemler->hide();
    m_liste->setTextElideMode(Qt::ElideNone);
    // activated fires only on the user's own choice, so filling the box in LoadFiltreler does not
    // trigger ChooseFilter.
    connect(m_filtre, &QComboBox::activated, this, &CRafKontrolDialog::ChooseFilter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_filtre);
    layout->addWidget(m_liste, 1);
    layout->addWidget(islemler);
    layout->addWidget(CreateOkCancelButtons());
}

void CRafKontrolDialog::SetMusteri(int musteriId, int adresId)
{
    m_musteriId = musteriId;
    m_adresId = adresId;
}

void CRafKontrolDialog::OnInitDialog()
{
    // Without a customer nothing is loaded: m_urunler stays empty and Kaydet has no product to
    // write.
    if (m_musteriId == -1)
        return;
    m_liste->SetColumns(QStringLiteral("Ürün Cinsi, 150;Ad., 50;Rk. Ad.,50;Rk. F., 50;2. Rk. Ad.,50;2. Rk. F., 50;"
                                       "3.Rk. Ad.,50;3.Rk. F., 50"));
    m_liste->SetCheckMode(CIsaretModu::Free);
    // The products come first: LoadUrunler also sizes m_gosterilen, which FillList indexes.
    LoadUrunler();
    LoadFiltreler();
    FillList(kTumStoklar);
    m_liste->EnableEdit(true);
}

void CRafKontrolDialog::LoadUrunler()
{
    m_urunler.clear();
    // Distinct applies to all four columns together, so a StokKodu can come more than once when
    // another column differs.
    CLocalQuery query =
        LocalDatabase().ExecQuery(QStringLiteral("Select Distinct(StokKodu), Cinsi, ID, OzelKod1 from TumStoklar"));
    for (; !query.Eof(); query.NextRow()) {
        RafKontrolSatiri urun;
        urun.StokKodu = query.GetText(0);
        urun.Cinsi = query.GetText(1);
        urun.ID = query.GetInt(2, -1);
        urun.OzelKod1 = query.GetText(3);
        m_urunler.append(urun);
    }
    // One entry for each product at the same index; both lists must always be renewed together.
    m_gosterilen = QList<Gosterilen>(m_urunler.size());
}

void CRafKontrolDialog::LoadFiltreler()
{
    m_filtre->clear();
    m_filtre->addItem(kTumStoklar);
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Distinct(OZelKod1) From TumStoklar"));
    for (; !query.Eof(); query.NextRow())
        m_filtre->addItem(query.GetText(0));
    m_filtre->setCurrentIndex(0);
}

void CRafKontrolDialog::FillList(const QString& filtre)
{
    m_liste->DeleteItems(kRowAny);
    const bool hepsi = filtre == kTumStoklar;
    for (int index = 0; index < m_urunler.size(); ++index) {
        RafKontrolSatiri& urun = m_urunler[index];
        if (!hepsi && urun.OzelKod1 != filtre)
            continue;
        // Each product goes in at row 0 and pushes the earlier ones down, so the calls below
        // address the new row as 0.
        m_liste->InsertItem(0, urun.Cinsi);
        // The row finds its product by its place, not by its name: names repeat.
        m_liste->SetItemData(0, index);
        if (urun.Var != 0)
            m_liste->SetRowStates(0, kRowChecked);
        const std::array<double*, 7> sayilar = Sayilar(urun);
        Gosterilen& gosterilen = m_gosterilen[index];
        for (int column = 0; column < int(sayilar.size()); ++column) {
            double& sayi = *sayilar[column];
            gosterilen[column] = HandheldFormat(QStringLiteral("%.02f"), sayi);
            // What reading the cell back gives: only a value of more decimals changes.
            if (!HasNoMoreDecimals(sayi, 100))
                sayi = TextAsDouble(gosterilen[column]);
            m_liste->SetItemText(0, column + 1, gosterilen[column]);
        }
    }
}

void CRafKontrolDialog::ReadList()
{
    m_liste->EndEdit(true);
    for (int row = 0; row < m_liste->GetItemCount(); ++row) {
        const int index = m_liste->GetItemData(row);
        // The item data is used as an index into m_urunler, so a row without a valid one is
        // skipped.
        if (index < 0 || index >= m_urunler.size())
            continue;
        RafKontrolSatiri& urun = m_urunler[index];
        urun.Var = (m_liste->GetRowStates(row) & kRowChecked) ? 1 : 0;
        const std::array<double*, 7> sayilar = Sayilar(urun);
        const Gosterilen& gosterilen = m_gosterilen[index];
        for (int column = 0; column < int(sayilar.size()); ++column) {
            // A cell nobody typed into holds the value already: thousands of rows are read at "Tamam".
            const QString text = m_liste->GetItemText(row, column + 1);
            // The comparison is with the text FillList wrote, so an untouched cell costs no
            // parsing and leaves its number as it was.
            if (text != gosterilen[column])
                *sayilar[column] = TextAsDouble(text);
        }
    }
}

void CRafKontrolDialog::ChooseFilter(int index)
{
    // Reading comes first, since FillList deletes the rows and what was typed in them. Products
    // the new filter hides keep their values in m_urunler.
    ReadList();
    FillList(m_filtre->itemText(index));
}

void CRafKontrolDialog::Kaydet()
{
    const CBeklemeImleci bekle;
    ReadList();
    const QString insert = QStringLiteral(
        "INSERT INTO RAFKONTROL (ADRESID, MusteriID, UrunID, Var, Miktar, RakipUrun, RakipFiat, RakipUrun2, "
        "RakipFiat2, RakipUrun3, RakipFiat3) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Runs over all products, not just those the filter shows; unticked ones are written too, with
    // Var 0.
    for (RafKontrolSatiri& urun : m_urunler) {
        // The values follow the column list of the INSERT: these four, then the seven of Sayilar,
        // eleven in all. A change to one order needs the same change in the other.
        QVariantList values{m_adresId, m_musteriId, urun.ID, urun.Var != 0 ? 1 : 0};
        for (double* sayi : Sayilar(urun))
            values.append(ThreeDecimals(*sayi));
        LocalDatabase().ExecDML(insert, values);
    }
}

// Kaydet runs inside SaveAllOrNothing. If that returns false the dialog ends in reject(), and
// RafKontrolAdimi returns false.
void CRafKontrolDialog::accept()
{
    // Without its rows the document is not entered.
    if (SaveAllOrNothing(QStringLiteral("Raf kontrolü"), [this] { Kaydet(); }))
        CHandheldDialog::accept();
    else
        reject();
}

} // namespace zd
