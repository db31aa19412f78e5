/*
 * Books one finished document in the local database, with SaveFatura driving the steps inside a
 * single transaction. Rows flagged as return or coupon go to companion documents with headers of
 * their own, and the remaining rows form the main document. The companions are written first
 * because their amounts enter the main header and the customer counter. Stock, serials and
 * customer counters change along with the rows, so a change to one booking here has to match what
 * GeriAlFatura and GeriAlTahsilat take back.
 */
#include "handheld/sales/faturakaydi.h"

#include "handheld/core/cancellation.h"
#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"
#include "handheld/sales/faturaziyaret.h"

#include <cmath>

namespace zd {

namespace {

constexpr int kIadeTipi = 1;
constexpr int kKuponTipi = 13;
// Rounding depends on the destination: base quantities get 3 decimals, coupon counts and customer
// counters 2, the main document 4 and its companions 6.
constexpr int kStockDecimals = 3;
constexpr int kCouponDecimals = 2;
constexpr int kAmountDecimals = 2;
constexpr int kHeaderDecimals = 4;
constexpr int kEkBelgeDecimals = 6;

// True for a row of the main document; either flag sends the row to a companion and keeps it out
// of the main totals.
bool KendiSatiri(const FaturaSatirKaydi& kayit)
{
    return kayit.Kupon == 0 && kayit.Iade == 0;
}

double R(double value, int decimals)
{
    return RoundToDigits(value, decimals);
}

// The quantity in base units, as the cancel takes it back.
double TabanMiktar(const FaturaSatirKaydi& kayit)
{
    // Two units with a factor of 12 give 24. A factor of 0 or below counts as 1, so the quantity
    // is not lost.
    return R(kayit.Miktari * (kayit.Carpan > 0 ? kayit.Carpan : 1.0), kStockDecimals);
}

// Translates the ID, which belongs to the stock table of this kind, into the DBIND that addresses
// the goods in both stock tables. An unknown ID gives "-1", which the callers pass on without a
// test.
QString StokDBIND(int faturaTipi, int stokId)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select DBIND From %1 Where ID = ?").arg(GetStokTableName(faturaTipi)), {stokId});
    return query.Eof() ? QStringLiteral("-1") : query.GetText(0);
}

// The table is one of the two customer tables.
int MusteriId(const QString& tablo, const QString& dbind)
{
    // Only the table name goes into the statement text; the DBIND is bound. A customer missing
    // from that table gives -1, and that value is then stored as MusteriID.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select ID From %1 Where DBIND = ?").arg(tablo), {dbind});
    return query.Eof() ? -1 : query.GetInt(0, -1);
}

// Both customer tables get the same change so that their counters stay equal. The column becomes
// part of the statement text, so pass fixed column names only; a negative change lowers the
// counter.
void ChangeMusteri(const QString& column, const QString& dbind, double change)
{
    for (const char* table : {"Musteri", "TumMusteriler"}) {
        ExecLocalSQL(QStringLiteral("Update %1 Set %2 = %2 + ? Where DBIND = ?").arg(QLatin1String(table), column),
                     {change, dbind});
    }
}

// Books one row's quantity. Coupons come first: they lower their own counter by ID, whatever the
// direction of the document. For other goods Satis counts what went out, so a return of 2 boxes of
// 12 changes it by -24, and orders leave it alone.
void ChangeStok(int faturaTipi, const FaturaSatirKaydi& kayit)
{
    if (kayit.Kupon != 0 || faturaTipi == kKuponTipi) {
        ExecLocalSQL(QStringLiteral("Update Kuponlar Set Satis = Satis - ? Where ID = ?"),
                     {R(kayit.Miktari, kCouponDecimals), kayit.StokID});
        return;
    }
    double change = TabanMiktar(kayit);
    switch (BelgeYonu(faturaTipi)) {
    case CBelgeYonu::Cikan:
        break;
    case CBelgeYonu::Giren:
        change = -change;
        break;
    case CBelgeYonu::Siparis:
    case CBelgeYonu::Diger:
        return;
    }
    const QString dbind = StokDBIND(faturaTipi, kayit.StokID);
    for (const char* table : {"Stok", "TumStoklar"})
        ExecLocalSQL(QStringLiteral("Update %1 Set Satis = Satis + ? Where DBIND = ?").arg(QLatin1String(table)),
                     {change, dbind});
}

// A sold piece leaves the stock; an incoming one is in stock, with one row per serial and stock.
void WriteSeriNo(int faturaTipi, const FaturaSatirKaydi& kayit)
{
    if (kayit.SERINO.isEmpty())
        return;
    const QString dbind = StokDBIND(faturaTipi, kayit.StokID);
    switch (BelgeYonu(faturaTipi)) {
    case CBelgeYonu::Cikan:
        ExecLocalSQL(QStringLiteral("Update SERINO Set STOKTA = 0 Where SERINO = ? And STOKDBIND = ?"),
                     {kayit.SERINO, dbind});
        return;
    case CBelgeYonu::Giren:
        // A returned piece may still have the row that its sale set to 0, so that row is raised
        // first. The insert below then adds a row only when this serial is not yet known for the
        // stock.
        if (faturaTipi == kIadeTipi)
            ExecLocalSQL(QStringLiteral("Update SERINO Set STOKTA = 1 Where SERINO = ? And STOKDBIND = ?"),
                         {kayit.SERINO, dbind});
        ExecLocalSQL(QStringLiteral("Insert Into SERINO (SERINO, SATIRDBIND, STOKDBIND, STOKTA) Select ?, -1, ?, 1 "
                                    "Where Not Exists (Select 1 From SERINO Where SERINO = ? And STOKDBIND = ?)"),
                     {kayit.SERINO, dbind, kayit.SERINO, dbind});
        return;
    case CBelgeYonu::Siparis:
    case CBelgeYonu::Diger:
        return;
    }
}

// The lira chain of a line: the four discount amounts and what is left after them.
struct SatirTutarlari {
    std::array<double, 4> iskontolar{};
    double net = 0.0;
};

// Works on the lira price, not on Fiati. With 2 pieces at 50 and rates of 10 and 5, the gross is
// 100, the discounts are 10 and 4.5, and the net is 85.5.
SatirTutarlari SatirTutarlariOf(const FaturaSatirKaydi& kayit)
{
    SatirTutarlari tutarlar;
    const double brut = kayit.Miktari * kayit.YTLFiati;
    tutarlar.iskontolar = SatirIskontolari(brut, IskontoOranlari(kayit));
    tutarlar.net = brut;
    for (double iskonto : tutarlar.iskontolar)
        tutarlar.net -= iskonto;
    return tutarlar;
}

// The bound values must stay in the order of the column list. Iskonto1 to Iskonto4 take the rates
// and Iskonto1T to Iskonto4T the lira amounts. ToplamAdet is computed again through TabanMiktar
// instead of being taken from the row, so the stored line agrees with the stock change at 3
// decimals.
void WriteSatir(int faturaId, const FaturaSatirKaydi& kayit, const CBelgeKurlari& kurlar, int decimals)
{
    const SatirTutarlari tutarlar = SatirTutarlariOf(kayit);
    const auto d = [decimals](double value) { return R(value, decimals); };
    ExecLocalSQL(QStringLiteral("Insert Into FaturaDetay (PARABIRIMI, YTLTUTARI, ISLEMDOVIZUTARI, KDV, SatirNet, "
                                "Iskonto1, Iskonto2, Iskonto3, Iskonto4, OpsiyonGun, StokID, Miktari, FaturaID, Fiati, "
                                "Birimi, Carpan, BirimExID, UrunTipi, Iskonto1T, Iskonto2T, Iskonto3T, Iskonto4T, "
                                "KoliAdedi, ToplamAdet, SERINO) "
                                "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {kayit.ParaBirimi, d(kayit.YTLFiati), d(SatirBelgeFiati(kayit, kurlar)), d(kayit.KDV), d(tutarlar.net),
                  d(kayit.Iskonto1), d(kayit.Iskonto2), d(kayit.Iskonto3), d(kayit.Iskonto4), kayit.OpsiyonGun,
                  kayit.StokID, d(kayit.Miktari), faturaId, d(kayit.Fiati), kayit.Birimi, d(kayit.Carpan),
                  kayit.BirimExID, kayit.UrunTipi, d(tutarlar.iskontolar[0]), d(tutarlar.iskontolar[1]),
                  d(tutarlar.iskontolar[2]), d(tutarlar.iskontolar[3]), kayit.KoliAdedi, TabanMiktar(kayit),
                  kayit.SERINO});
}

// The document's currency code: the dollar and euro codes in their long form, lira otherwise.
QString BelgeDovizKodu(const CBelgeKurlari& kurlar)
{
    if (kurlar.doviz == QLatin1String("USD($)") || kurlar.doviz == QLatin1String("$"))
        return QStringLiteral("USD($)");
    if (kurlar.doviz == QStringLiteral("EURO(€)") || kurlar.doviz == QStringLiteral("€"))
        return QStringLiteral("EURO(€)");
    return QStringLiteral("TL");
}

int MaxFaturaId()
{
    // Max returns a row even for an empty table, with null in it, so Eof alone would not reveal
    // that there are no documents. WriteBaslik reads its new ID this way, which relies on the
    // newest header having the highest ID and on nothing being inserted in between.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select Max(ID) From Fatura"));
    return query.Eof() ? -1 : query.GetInt(0, -1);
}

// The header values that differ between the main document and a companion; WriteBaslik takes the
// rest from the CFaturaKaydi. A companion leaves both header discounts at 0.
struct Baslik {
    int faturaTipi = 0;
    int musteriId = -1;
    double tutari = 0.0;
    double kdv = 0.0;
    double iskonto1 = 0.0;
    double iskonto2 = 0.0;
    double satirIskontosu = 0.0;
    int toplamKoli = 0;
    int decimals = kHeaderDecimals;
};

int WriteBaslik(const CFaturaKaydi& kayit, const Baslik& baslik)
{
    // The amounts follow the document's own precision, while the exchange rate keeps 4 decimals on
    // companions too.
    const auto d = [&baslik](double value) { return R(value, baslik.decimals); };
    const double kur = BelgeKuru(kayit.baslik.kurlar);
    ExecLocalSQL(QStringLiteral("Insert Into Fatura (IslemDovizi, IslemKuru, Kapali, AraIslem, OzelKod1, OzelKod2, "
                                "FaturaTipi, SatirIskontosu, OpsiyonGun, Iskonto1, Iskonto2, IslemZamani, FaturaNo, "
                                "MusteriID, Tarih, Tutari, KDV, KM, ToplamKoli) "
                                "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {BelgeDovizKodu(kayit.baslik.kurlar), R(kur, kHeaderDecimals), kayit.kapali ? 1 : 0,
                  kayit.araIslem ? 1 : 0, kayit.ozelKod1, kayit.ozelKod2, baslik.faturaTipi, d(baslik.satirIskontosu),
                  kayit.toplamlar.opsiyonGun, d(baslik.iskonto1), d(baslik.iskonto2), GetDateTimeText(),
                  kayit.belgeNo.toLongLong(), baslik.musteriId, kayit.tarih, d(baslik.tutari), d(baslik.kdv),
                  kayit.root.KM, baslik.toplamKoli});
    return MaxFaturaId();
}

// A companion of the rows with that flag: their prices positive, 6 decimals, the main
// document's number, customer and date. Returns its ID and net amount, or -1 without rows.
struct EkBelge {
    int id = -1;
    double tutari = 0.0; // as written
    double kdv = 0.0;
    double iskonto = 0.0; // the lines' discount amounts
};

// Collects the rows with the matching flag, totals them, then writes header and lines. The
// caller's rows stay unchanged because the signs are turned on copies.
EkBelge SaveEkBelge(const CFaturaKaydi& kayit, int ekTipi)
{
    QList<FaturaSatirKaydi> satirlar;
    Baslik baslik;
    baslik.faturaTipi = ekTipi;
    baslik.decimals = kEkBelgeDecimals;
    for (FaturaSatirKaydi satir : kayit.satirlar) {
        if ((ekTipi == kIadeTipi ? satir.Iade : satir.Kupon) == 0)
            continue;
        satir.Fiati = std::fabs(satir.Fiati);
        satir.YTLFiati = std::fabs(satir.YTLFiati);
        satir.KDV = std::fabs(satir.KDV);
        // The amount is in the row's own currency after its discounts: 3 pieces at 10 with a 10
        // percent discount give 27, and 20 percent VAT on that adds 5.4.
        const double v = satir.Miktari * SatirNetFiati(satir);
        baslik.tutari += v;
        baslik.kdv += satir.KDV * v * 0.01;
        baslik.satirIskontosu += IskontoToplami(SatirTutarlariOf(satir).iskontolar);
        satirlar.append(satir);
    }
    EkBelge ek;
    // Without matching rows nothing is written, and the amounts stay 0, so SaveFatura can add and
    // subtract them without a test.
    if (satirlar.isEmpty())
        return ek;
    baslik.tutari = std::fabs(baslik.tutari);
    baslik.kdv = std::fabs(baslik.kdv);
    baslik.musteriId = MusteriId(GetMusteriTableName(ekTipi, kayit.araIslem), kayit.musteriDBIND);
    const int sonId = MaxFaturaId();
    // For a coupon companion this value is provisional: SaveFatura replaces it with the main
    // header's ID once that header exists.
    baslik.toplamKoli = (sonId == -1 ? 1 : sonId) + 1;
    ek.id = WriteBaslik(kayit, baslik);
    // The caller gets the amounts rounded as they were stored, so the customer counter is built
    // from the same figures as the header.
    ek.tutari = R(baslik.tutari, kEkBelgeDecimals);
    ek.kdv = R(baslik.kdv, kEkBelgeDecimals);
    ek.iskonto = baslik.satirIskontosu;
    for (const FaturaSatirKaydi& satir : satirlar)
        WriteSatir(ek.id, satir, kayit.baslik.kurlar, kEkBelgeDecimals);
    // The goods came back: the return's customer counter is its own, so its own cancel reverses it.
    if (ekTipi == kIadeTipi)
        ChangeMusteri(QStringLiteral("Satis"), kayit.musteriDBIND, -R(ek.tutari + ek.kdv, kAmountDecimals));
    return ek;
}

// The collection's customer is found by its off-route flag, as its cancel finds it.
void WriteTahsilat(const CFaturaKaydi& kayit, int faturaId)
{
    const int musteriId =
        MusteriId(kayit.araIslem ? QStringLiteral("TumMusteriler") : QStringLiteral("Musteri"), kayit.musteriDBIND);
    // The amount is read back from the text of the total field, so the collection equals the
    // figure the user saw instead of a new calculation.
    const double tutari = R(TextAsDouble(kayit.toplamText.trimmed()), kAmountDecimals);
    const double kur = R(BelgeKuru(kayit.baslik.kurlar), kHeaderDecimals);
    ExecLocalSQL(QStringLiteral("Insert Into Tahsilat (PARABIRIMI, KUR, FaturaID, EvrakID, Modul, KM, IslemZamani, "
                                "MusteriID, Tarih, Aciklama, Tutari, AraIslem) Values (?, ?, ?, -1, 1, ?, ?, ?, ?, ?, ?, ?)"),
                 {kayit.baslik.kurlar.doviz, kur, faturaId, kayit.root.KM, GetDateTimeText(), musteriId, kayit.tarih,
                  kayit.ozelKod1, tutari, kayit.araIslem ? 1 : 0});
    // The cash row finds its collection through the highest ID, so it has to follow that insert
    // with no other collection written in between.
    ExecLocalSQL(QStringLiteral("Insert Into NAKIT (PARABIRIMI, KUR, TahsilatID, Tutari) "
                                "Values (?, ?, (Select Max(ID) From Tahsilat), ?)"),
                 {kayit.baslik.kurlar.doviz, kur, tutari});
    ChangeMusteri(QStringLiteral("Tahsilat"), kayit.musteriDBIND, tutari);
}

void WriteZiyaret(const CFaturaKaydi& kayit)
{
    CFaturaZiyareti ziyaret;
    ziyaret.tarih = kayit.tarih;
    ziyaret.unvan = kayit.unvan;
    ziyaret.musteriDBIND = kayit.musteriDBIND;
    ziyaret.konu = kayit.konu;
    ziyaret.adres = kayit.root.Adres;
    ziyaret.km = kayit.root.KM;
    // An edit and a new document differ only in the wording of the visit text; eskiFaturaId
    // decides which one is used.
    const QString islem = kayit.eskiFaturaId > 0
        ? HandheldFormat(QStringLiteral("İşlem: %s\r\nDaha önceki ziyarette değişiklik yapıldı.\r\n%s TL lik işlem yapıldı.\r\n"),
                         kayit.konu, kayit.toplamText)
        : HandheldFormat(QStringLiteral("işlem: %s\r\n%s TL lik yeni işlem yapıldı.\r\n"), kayit.konu, kayit.toplamText);
    WriteFaturaZiyaret(ziyaret, islem);
}

} // namespace

double KuponToplami(const QList<FaturaSatirKaydi>& satirlar)
{
    double toplam = 0.0;
    for (const FaturaSatirKaydi& kayit : satirlar) {
        if (kayit.Kupon != 0)
            toplam += kayit.Miktari * SatirNetFiati(kayit);
    }
    // Coupon rows carry negative prices, so the sum is turned round: 2 coupons at -5 give 10,
    // which can then be added to the header discounts.
    return -toplam;
}

// Own rows of 200 with 40 VAT, 40 of header discounts and 10 of coupons: 50 is 25 percent of 200,
// so the VAT falls to 30. The subtotal stays 200, because SaveFatura subtracts the discounts
// itself.
CKayitToplamlari KayitToplamlari(const QList<FaturaSatirKaydi>& satirlar, const CBelgeBasligi& baslik, double kupon)
{
    CKayitToplamlari toplam;
    for (const FaturaSatirKaydi& kayit : satirlar) {
        if (!KendiSatiri(kayit))
            continue;
        const double a = kayit.Miktari * SatirBelgeFiati(kayit, baslik.kurlar);
        toplam.tutari += a;
        toplam.kdv += kayit.KDV * a * 0.01;
    }
    const double indirim = kupon + baslik.iskonto2 + baslik.iskonto1;
    if (indirim > 0 && toplam.tutari != 0.0)
        toplam.kdv -= toplam.kdv * (indirim * 100 / toplam.tutari) * 0.01;
    return toplam;
}

// A closed document's cash collection is taken back with it: the edit writes its own again,
// so the customer is not credited twice. A closed document takes no other collection.
void GeriAlKapanisTahsilati(int faturaId)
{
    // The IDs are gathered and the query is finalized before any collection is taken back, so no
    // open cursor is reading the tables that GeriAlTahsilat changes.
    QList<int> ids;
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select t.ID From Tahsilat t Join Fatura f On f.ID = t.FaturaID "
                       "Where t.FaturaID = ? And t.Modul = 1 And f.Kapali = 1"),
        {faturaId});
    for (; !query.Eof(); query.NextRow())
        ids.append(query.GetInt(0));
    query.Finalize();
    for (int id : ids)
        GeriAlTahsilat(id, faturaId);
}

int SaveFatura(const CFaturaKaydi& kayit)
{
    CLocalTransaction transaction;
    if (kayit.eskiFaturaId > 0) {
        // The collection goes first because its query joins the stored header, which must still be
        // there with its Kapali flag.
        GeriAlKapanisTahsilati(kayit.eskiFaturaId);
        GeriAlFatura(kayit.eskiFaturaId, kayit.faturaTipi);
    }
    // Every row moves stock here, flagged ones included. A return row is booked as a return
    // whatever the kind of the document, so it lowers Satis even on a sale.
    for (const FaturaSatirKaydi& satir : kayit.satirlar)
        ChangeStok(satir.Iade != 0 ? kIadeTipi : kayit.faturaTipi, satir);

    const CBelgeYonu grup = BelgeYonu(kayit.faturaTipi);
    const EkBelge iade = SaveEkBelge(kayit, kIadeTipi);
    const EkBelge kupon = SaveEkBelge(kayit, kKuponTipi);
    // Only own rows enter these totals; the coupons take part just through their sum, which
    // reduces the VAT.
    const CKayitToplamlari toplam = KayitToplamlari(kayit.satirlar, kayit.baslik, KuponToplami(kayit.satirlar));

    Baslik baslik;
    baslik.faturaTipi = kayit.faturaTipi;
    baslik.musteriId = MusteriId(GetMusteriTableName(kayit.faturaTipi, kayit.araIslem), kayit.musteriDBIND);
    baslik.tutari = toplam.tutari;
    baslik.kdv = toplam.kdv;
    baslik.iskonto1 = kayit.baslik.iskonto1;
    baslik.iskonto2 = kayit.baslik.iskonto2;
    // The discounts of the returned lines are added to the line discount total from the dialog.
    baslik.satirIskontosu = kayit.toplamlar.satirIskontosu + iade.iskonto;
    baslik.toplamKoli = kayit.faturaTipi == kKuponTipi ? -1 : kayit.koliToplami;
    const int faturaId = WriteBaslik(kayit, baslik);
    // The companion was written before the main header had an ID, so its link can only be filled
    // in now. Without coupon rows the ID is -1 and there is nothing to update.
    if (kupon.id > 0)
        ExecLocalSQL(QStringLiteral("Update Fatura Set ToplamKoli = ? Where ID = ?"), {faturaId, kupon.id});

    for (const FaturaSatirKaydi& satir : kayit.satirlar) {
        if (!KendiSatiri(satir))
            continue;
        WriteSatir(faturaId, satir, kayit.baslik.kurlar, kHeaderDecimals);
        WriteSeriNo(kayit.faturaTipi, satir);
    }
    // Returned serials come after the sold ones, so a piece both sold and returned on one document
    // ends up in stock.
    for (const FaturaSatirKaydi& satir : kayit.satirlar) {
        if (satir.Iade != 0)
            WriteSeriNo(kIadeTipi, satir);
    }

    // From the values as written, so the cancel reads back exactly what was booked.
    const auto h = [](double value) { return R(value, kHeaderDecimals); };
    // With a subtotal of 200, VAT of 30 and discounts of 40 this gives 190. A coupon companion of
    // 10 then leaves 180 for the Satis counter. Each part is rounded to 4 decimals before the sum,
    // and the result to 2.
    const double toplamTutar = h(baslik.tutari) + h(baslik.kdv) - h(baslik.iskonto1) - h(baslik.iskonto2);
    switch (grup) {
    case CBelgeYonu::Cikan:
        ChangeMusteri(QStringLiteral("Satis"), kayit.musteriDBIND, R(toplamTutar - kupon.tutari, kAmountDecimals));
        break;
    case CBelgeYonu::Giren:
        ChangeMusteri(QStringLiteral("Satis"), kayit.musteriDBIND, -R(toplamTutar - kupon.tutari, kAmountDecimals));
        break;
    case CBelgeYonu::Siparis:
        // Orders have a counter of their own, and the coupon amount is not taken off here.
        ChangeMusteri(QStringLiteral("Siparis"), kayit.musteriDBIND, R(toplamTutar, kAmountDecimals));
        break;
    case CBelgeYonu::Diger:
        break;
    }
    if (kayit.kapali)
        WriteTahsilat(kayit, faturaId);
    WriteLog(kayit.konu, kayit.eskiFaturaId > 0 ? QStringLiteral("Düzeltme") : QStringLiteral("Ekleme"),
             HandheldFormat(QStringLiteral("%s, (%s Nolu) Tutar: %s"), kayit.unvan, kayit.belgeNo, kayit.toplamText));
    WriteZiyaret(kayit);
    // The commit comes last so that the log and the visit stand or fall with the document. An
    // exception in a step above skips it.
    transaction.Commit();
    return faturaId;
}

} // namespace zd
