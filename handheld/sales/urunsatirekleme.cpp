/*
 * Turns the product fields of a dialog into document lines and works out the stock left in a
 * chosen unit. AddSatirlar checks price, stock and serial numbers before it changes belge, then
 * appends one line for each serial number, or a single line for a product without them. Each line
 * also raises belge.miktarlar, which Kalan subtracts, so later calls count what the document
 * already holds. Those document amounts are in pieces (quantity times CARPAN), while the remaining
 * amounts are in the chosen unit.
 */
#include "handheld/sales/urunsatirekleme.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/core/settings.h"
#include "handheld/sales/serinodialog.h"

#include <QStringList>

namespace zd {

namespace {

// The column's default 0 (and anything below) would make the quantities infinite.
double GecerliCarpan(double carpan)
{
    return carpan > 0.0 ? carpan : 1.0;
}

struct CStokBirimi {
    int stokId = -1;
    double carpan = 1.0;
    int stokTipi = 0;
    QString stokDBIND;
    QString birimDBIND;
    double kalan = 0.0; // before the document's amount
};

// Joins two unit rows: u is the unit asked for, m the product's own unit Birimi. Min(ID) picks one
// row when a unit name occurs twice, and the result is empty if either unit is absent.
std::optional<CStokBirimi> ReadStokBirimi(int faturaTipi, const QString& stokKodu, const QString& birimAdi)
{
    const QString birimTablosu = GetBirimTableName(faturaTipi);
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select s.ID, u.CARPAN, s.STOKTIPI, s.DBIND, u.DBIND, s.Miktar - s.Satis, m.CARPAN From %1 s "
                       "Join %2 m On m.ID = (Select Min(ID) From %2 Where STOKNO = s.DBIND And BIRIMADI = s.Birimi) "
                       "Join %2 u On u.ID = (Select Min(ID) From %2 Where STOKNO = s.DBIND And BIRIMADI = ?) "
                       "Where s.StokKodu = ? Order By s.ID Limit 1")
            .arg(GetStokTableName(faturaTipi), birimTablosu),
        {birimAdi, stokKodu});
    if (query.Eof())
        return std::nullopt;
    CStokBirimi birim;
    birim.stokId = query.GetInt(0);
    birim.carpan = GecerliCarpan(query.GetFloat(1));
    birim.stokTipi = query.GetInt(2);
    birim.stokDBIND = query.GetText(3);
    birim.birimDBIND = query.GetText(4);
    // Stock is kept in the main unit, so it goes through pieces: 10 left at CARPAN 12 are 120
    // pieces, or 20 of a unit with CARPAN 6.
    birim.kalan = query.GetFloat(5) * GecerliCarpan(query.GetFloat(6)) / birim.carpan;
    return birim;
}

double Kalan(const CBelgeSatirlari& belge, const QString& stokKodu, const CStokBirimi& birim)
{
    // The document's amount is in pieces: 30 of them at CARPAN 6 take 5 off, so 20 become 15.
    const double belgede = belge.miktarlar.GetBelgeMiktari(stokKodu, belge.faturaTipi);
    return belgede != 0.0 ? birim.kalan - belgede / birim.carpan : birim.kalan;
}

bool HasStokKontrolu(int faturaTipi)
{
    switch (faturaTipi) {
    case 0: case 3: case 5: case 6: case 10: case 13:
        return true;
    default:
        return false;
    }
}

// Types 8 and 9 take a product with serial numbers as an ordinary line, as does every type while
// SeriNoTakibi is 0.
bool IsSeriNoluUrun(int faturaTipi, const CStokBirimi& birim)
{
    return ProgramSettings().SeriNoTakibi != 0 && faturaTipi != 8 && faturaTipi != 9 && birim.stokTipi == 100;
}

} // namespace

// Nullopt means the product or its unit was not found, not that nothing is left; the amount falls
// below zero when the document holds more than the stock.
std::optional<double> GetKalanMiktar(const CBelgeSatirlari& belge, const QString& stokKodu, const QString& birimAdi)
{
    const std::optional<CStokBirimi> birim = ReadStokBirimi(belge.faturaTipi, stokKodu, birimAdi);
    if (!birim)
        return std::nullopt;
    return Kalan(belge, stokKodu, *birim);
}

CEklemeSonucu AddSatirlar(CBelgeSatirlari& belge, const CSatirAlanlari& alanlar, CEklemeModu mod, QWidget* parent)
{
    const std::optional<int> eksiSatis = AyarIntOfRow(CAyar::EksiSatis);
    if (!eksiSatis)
        return {};
    FaturaSatiri satir;
    satir.StokKodu = alanlar.stokKodu;
    satir.Cinsi = alanlar.cinsi;
    satir.Birimi = alanlar.birimi;
    satir.ParaBirimi = alanlar.paraBirimi;
    satir.KDV = alanlar.kdv;
    satir.Miktari = alanlar.miktar;
    // The line holds the price without KDV: 120 with 20 percent included becomes 120 / 1.2 = 100.
    satir.Fiati = alanlar.kdvDahil ? alanlar.fiyat / (alanlar.kdv * 0.01 + 1.0) : alanlar.fiyat;
    satir.Iskonto1 = alanlar.iskonto1;
    satir.Iskonto2 = alanlar.iskonto2;
    satir.Iskonto3 = alanlar.iskonto3;
    satir.Iskonto4 = alanlar.iskonto4;
    satir.OpsiyonGun = int(alanlar.opsiyonGun);
    // A protocol's unset price (-1) reaches here by Enter and by a fast scan as well.
    if (satir.Fiati < 0.0) {
        HandheldMessage(QStringLiteral("Fiat 0 olamaz.\r\nTekrar deneyin\r\n"), CMessageButtons::Ok, HandheldCaption(),
                        parent);
        return {};
    }

    const std::optional<CStokBirimi> birim = ReadStokBirimi(belge.faturaTipi, alanlar.stokKodu, alanlar.birimi);
    if (!birim) {
        HandheldMessage(QStringLiteral("Ürün Bulunamadı..."), CMessageButtons::Ok, HandheldCaption(), parent);
        return {};
    }
    const double kalan = Kalan(belge, alanlar.stokKodu, *birim);
    // Both amounts are in the chosen unit, and exactly the remaining amount still passes. An
    // EksiSatis of 1 allows selling beyond the stock. This is the one return that carries an
    // amount, for the caller to use.
    if (HasStokKontrolu(belge.faturaTipi) && *eksiSatis != 1 && kalan < satir.Miktari) {
        HandheldMessage(HandheldFormat(QStringLiteral("Ürün Miktarı Satılandan Az...\r\nMiktar En Fazla %10.02f olabilir"),
                                       kalan),
                        CMessageButtons::Ok, HandheldCaption(), parent);
        return {false, kalan};
    }

    // The one empty entry makes the loop at the end add a single line for a product without serial
    // numbers.
    QStringList seriNolari{QString()};
    if (IsSeriNoluUrun(belge.faturaTipi, *birim)) {
        if (mod == CEklemeModu::Duz) {
            CSeriNoInputDialog dialog(parent);
            dialog.SetFaturaTipi(belge.faturaTipi);
            dialog.SetStokDBIND(birim->stokDBIND.toInt());
            for (const FaturaSatiri& eklenen : belge.satirlar) {
                // Lines of products without serial tracking have an empty SERINO, which is no used
                // number.
                if (!eklenen.SERINO.isEmpty())
                    dialog.AddKullanilanSeriNo(eklenen.SERINO);
            }
            seriNolari = RunHandheldDialog(dialog) == QDialog::Accepted ? dialog.SeriNolari() : QStringList();
        } else {
            // The serial number came with the fields, so no dialog asks for it; it may stand on
            // the document only once, whatever the product.
            for (const FaturaSatiri& eklenen : belge.satirlar) {
                if (eklenen.SERINO == alanlar.seriNo) {
                    HandheldMessage(QStringLiteral("Seri No Daha Önce Eklenmiş"), CMessageButtons::Ok,
                                    HandheldCaption(), parent);
                    return {};
                }
            }
            seriNolari = {alanlar.seriNo};
            // One serial number is one piece, whatever quantity was typed.
            satir.Miktari = 1.0;
        }
    }
    // Free goods keep their price, and the first discount of 100 percent takes it off; the others
    // are cleared so that nothing is discounted further.
    if (alanlar.malFazlasi) {
        satir.Iskonto1 = 100.0;
        satir.Iskonto2 = satir.Iskonto3 = satir.Iskonto4 = 0.0;
        satir.UrunTipi = 1;
    }
    satir.BirimExID = birim->birimDBIND;
    satir.StokID = birim->stokId;
    satir.Carpan = birim->carpan;
    satir.KoliAdedi = 1;
    // In pieces, as belge.miktarlar needs it: 3 units with CARPAN 12 give 36.
    satir.ToplamAdet = satir.Carpan * satir.Miktari;
    // The line and its amount are added together; without the second step Kalan would offer the
    // same stock again.
    for (const QString& seriNo : seriNolari) {
        satir.SERINO = seriNo;
        belge.satirlar.Add(satir);
        belge.miktarlar.AddBelgeMiktari(satir.StokKodu, satir.ToplamAdet);
    }
    return {true, std::nullopt};
}

// The last unit in ID order whose CARPAN is not above miktar wins: with 1, 12 and 144 in that
// order, 30 gives the unit of 12. Nullopt when none fits.
std::optional<CBirimUyarlamasi> FindBirimUyarlamasi(const QString& stokKodu, double miktar)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select u.BIRIMADI, u.CARPAN From BIRIMLEREX u "
                       "Where u.STOKNO = (Select DBIND From Stok Where StokKodu = ? Order By ID Limit 1) Order By u.ID"),
        {stokKodu});
    std::optional<CBirimUyarlamasi> bulunan;
    for (; !query.Eof(); query.NextRow()) {
        const double carpan = query.GetFloat(1);
        // The stored CARPAN is compared, so a 0 fits any quantity from 0 up, but it is handed back
        // as 1 to keep divisions finite.
        if (carpan <= miktar)
            bulunan = CBirimUyarlamasi{query.GetText(0), GecerliCarpan(carpan)};
    }
    return bulunan;
}

} // namespace zd
