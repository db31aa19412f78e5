/*
 * Turns unsent rows of the local database into records for the online server. The queries pick the
 * rows, and a builder takes the current row of its query, looks up related rows, writes the
 * server's statements in the order they must run, and adds the local updates that mark the record
 * as sent. Nothing is sent or marked here; the builders only read the local database. A column a
 * builder reads must be in the Select that feeds it, so the two have to be changed together.
 */
#include "handheld/output/onlinekayitlari.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/output/onlinedeger.h"

#include <vector>

namespace zd {

// SendServer <> 1 is not true for a null in SQL, so a row never marked needs the separate Is Null
// test. A negative DBIND is what makes the customer count as new.
const QString kYeniMusterilerSql = QStringLiteral(
    "Select ID, Unvani, FirmaKodu, FirmaAdi, Adres, Telefon, DBIND, VergiDairesi, VergiNosu From TumMusteriler "
    "Where DBIND < 0 And (SendServer Is Null Or SendServer <> 1)");
const QString kYeniStoklarSql = QStringLiteral(
    "Select ID, StokKodu, Cinsi, KDV, Barkod, DBIND From TumStoklar "
    "Where DBIND < 0 And (SendServer Is Null Or SendServer <> 1)");
// MusteriID, FaturaTipi and SiparisID are not just copied: FaturaKaydi uses them to find the
// customer, the stock table and the order, so they must stay in the list.
const QString kFaturalarSql = QStringLiteral(
    "Select ID, FaturaNo, MusteriID, Tarih, Tutari, KDV, OpsiyonGun, Iskonto1, Iskonto2, SatirIskontosu, "
    "FaturaTipi, OzelKod1, OzelKod2, IslemZamani, KM, AraIslem, Kapali, IslemDovizi, IslemKuru, SiparisID, SevkTipi "
    "From Fatura Where SendServer = 0");
// Modul and AraIslem decide in TahsilatKaydi which customer table MusteriID belongs to, and
// EvrakID leads to the ZIMMET row.
const QString kTahsilatlarSql = QStringLiteral(
    "Select ID, MusteriID, Tarih, Aciklama, Tutari, IslemZamani, KM, AraIslem, Modul, EvrakID, FaturaID, "
    "PARABIRIMI, KUR From Tahsilat Where SendServer = 0");
const QString kHarcamalarSql = QStringLiteral("Select Tarih, Aciklama, Tutar, ID From HARCAMA Where SendServer = 0");
// The outer joins keep a movement whose depot is not in DEPOLAR; its name is then null. The
// aliases give the joined columns the plain names by which DepoHareketKaydi looks them up.
const QString kDepoHareketleriSql = QStringLiteral(
    "Select H.ID As ID, H.GIRISDEPO As GIRISDEPO, H.CIKISDEPO As CIKISDEPO, H.ISLEM As ISLEM, "
    "G.DEPOADI As GIRISDEPOADI, C.DEPOADI As CIKISDEPOADI From HAREKETBASLIK H "
    "Left Outer Join DEPOLAR G On G.DBIND = H.GIRISDEPO Left Outer Join DEPOLAR C On C.DBIND = H.CIKISDEPO "
    "Where H.SendServer = 0");
const QString kDepoKabulleriSql =
    QStringLiteral("Select ID, DBIND From DEPOGONDERBASLIK Where KABULEDILDI = 1 And SENDSERVER = 0");

// With false the list ends at KM and IslemZamani is not selected. ZiyaretKaydi must get the same
// flag, or it would ask for a column the row does not have.
QString ZiyaretlerSql(bool islemZamani)
{
    return QStringLiteral("Select ID, MusteriID, Konu, Sonuc, Tarih, Aciklama, KM%1 From Ziyaret Where SendServer = 0")
        .arg(islemZamani ? QStringLiteral(", IslemZamani") : QString());
}

namespace {

// Chooses the function that writes a column's value as an SQL literal. The choice is made per
// column here and not taken from the type the local database stores.
enum class Bicim { Metin, Sayi, Tamsayi, UcOndalik };

// One column to copy: where it is read, how it is written and, if needed, its other name on the
// server.
struct Sutun {
    // Only the pointer is kept, so the name must outlive the list; string literals do.
    const char* yerel;
    Bicim bicim;
    const char* server = nullptr; // the server's name when it differs
};

// The switch has no default, so a compiler can warn about a new Bicim without a case. The null
// text at the end is reached only by a value outside the enum.
QString Literal(const CLocalQuery& query, const QString& column, Bicim bicim)
{
    switch (bicim) {
    case Bicim::Metin:
        return OnlineMetin(query, column);
    case Bicim::Sayi:
        return OnlineSayi(query, column);
    case Bicim::Tamsayi:
        return OnlineTamsayi(query, column);
    case Bicim::UcOndalik:
        return OnlineUcOndalik(query, column);
    }
    return QString();
}

// Adds the columns in list order, so calls can alternate with computed columns in one statement.
// {"SERINO", Metin, "SeriNo"} reads SERINO and writes SeriNo. Where the route file has no send id,
// the record's key hashes the statement text, so changing the order or the form of a column also
// changes the keys of records that are not yet marked.
void Kopyala(COnlineKomut& komut, const CLocalQuery& query, const std::vector<Sutun>& sutunlar)
{
    for (const Sutun& sutun : sutunlar) {
        const QString yerel = QString::fromLatin1(sutun.yerel);
        komut.Deger(sutun.server ? QString::fromLatin1(sutun.server) : yerel, Literal(query, yerel, sutun.bicim));
    }
}

// An SQL null gives a null text, without asking the query for its value.
QString Text(const CLocalQuery& query, const char* column)
{
    const int index = query.FieldIndex(QString::fromLatin1(column));
    return query.IsNull(index) ? QString() : query.GetText(index);
}

int Int(const CLocalQuery& query, const char* column)
{
    return query.GetInt(query.FieldIndex(QString::fromLatin1(column)));
}

// The parameters fill the question marks of the statement in order, so values never become part of
// the SQL text.
CLocalQuery Row(const QString& sql, const QVariantList& parameters)
{
    return LocalDatabase().ExecQuery(sql, parameters);
}

// Starts a record with no statements, no marks and no pause. The row must have an ID column: it
// becomes part of the record's key, selects the detail rows and is the parameter of the marks made
// by IsaretleId.
COnlineKayit Kayit(const QString& tablo, const CLocalQuery& row)
{
    COnlineKayit kayit;
    kayit.tablo = tablo;
    kayit.id = Text(row, "ID");
    return kayit;
}

// The statement must hold exactly one question mark, for the local ID, and Kayit must have filled
// that ID before.
void IsaretleId(COnlineKayit& kayit, const QString& sql)
{
    kayit.isaretler.append({sql, {kayit.id}});
}

// The quotes belong to the value, because COnlineKomut puts literals into the statement unchanged.
const QString kTL = QStringLiteral("'TL'");

} // namespace

// One insert carries the whole customer. The DBIND is sent as it is, negative, and also finds the
// local rows to mark.
COnlineKayit YeniMusteriKaydi(const CLocalQuery& musteri)
{
    COnlineKayit kayit = Kayit(QStringLiteral("TumMusteriler"), musteri);
    COnlineKomut komut(QStringLiteral("TumMusteriler"));
    Kopyala(komut, musteri,
            {{"Unvani", Bicim::Metin}, {"FirmaKodu", Bicim::Metin}, {"FirmaAdi", Bicim::Metin},
             {"Adres", Bicim::Metin}, {"Telefon", Bicim::Metin}, {"DBIND", Bicim::Tamsayi},
             {"VergiDairesi", Bicim::Metin}, {"VergiNosu", Bicim::Metin}});
    // These columns are not read from the local row; a new customer starts with 0 in all of them.
    for (const char* sifir : {"Bakiye", "Satis", "Siparis", "Tahsilat", "RiskLimiti", "Opsiyon", "Iskonto"})
        komut.Deger(QString::fromLatin1(sifir), QStringLiteral("0"));
    komut.Deger(QStringLiteral("ParaBirimi"), kTL);
    kayit.komutlar.append(komut.Insert());
    const QString dbind = Text(musteri, "DBIND");
    // The customer is marked in both local tables. DBIND is used because the record's ID comes
    // from TumMusteriler and says nothing about the row in Musteri.
    kayit.isaretler = {{QStringLiteral("Update Musteri Set SendServer = 1 Where DBIND = ?"), {dbind}},
                       {QStringLiteral("Update TumMusteriler Set SendServer = 1 Where DBIND = ?"), {dbind}}};
    kayit.bekleme = 250;
    return kayit;
}

// Sends the stock row first and then one row for each of its units. The units point to the stock
// by its DBIND, which is known beforehand, so plain inserts of values are enough and no sub-select
// for a header is needed.
COnlineKayit YeniStokKaydi(const CLocalQuery& stok)
{
    COnlineKayit kayit = Kayit(QStringLiteral("TumStoklar"), stok);
    const QString dbind = Text(stok, "DBIND");
    // Order By ID fixes which unit comes first, and with it the unit name written to the stock
    // row, as well as the order of the statements.
    CLocalQuery birimler = Row(
        QStringLiteral("Select BIRIMADI, DBIND, SATISFIYATI1 From TUMBIRIMLEREX Where STOKNO = ? Order By ID"), {dbind});
    COnlineKomut stokKomutu(QStringLiteral("TumStoklar"));
    Kopyala(stokKomutu, stok, {{"StokKodu", Bicim::Metin}, {"Cinsi", Bicim::Metin}, {"KDV", Bicim::Sayi}});
    // Has to be read before the loop below moves the cursor: the stock row takes the name of the
    // first unit.
    stokKomutu.Deger(QStringLiteral("Birimi"), OnlineMetin(birimler, QStringLiteral("BIRIMADI")));
    Kopyala(stokKomutu, stok, {{"Barkod", Bicim::Metin}, {"DBIND", Bicim::Tamsayi}});
    kayit.komutlar.append(stokKomutu.Insert());
    int birimSayisi = 0;
    for (; !birimler.Eof(); birimler.NextRow(), ++birimSayisi) {
        COnlineKomut birim(QStringLiteral("TumBirimlerEx"));
        // The same DBIND that selected the units links them to the stock on the server. Barcode
        // and KDV also come from the stock row, so all its units get the same ones.
        birim.Deger(QStringLiteral("STOKNO"), OnlineTamsayi(stok, QStringLiteral("DBIND")));
        birim.Deger(QStringLiteral("BIRIMADI"), OnlineMetin(birimler, QStringLiteral("BIRIMADI")));
        birim.Deger(QStringLiteral("BARCODE"), OnlineMetin(stok, QStringLiteral("Barkod")));
        birim.Deger(QStringLiteral("DBIND"), OnlineTamsayi(birimler, QStringLiteral("DBIND")));
        birim.Deger(QStringLiteral("KDV"), OnlineSayi(stok, QStringLiteral("KDV")));
        birim.Deger(QStringLiteral("KDVDAHIL"), QStringLiteral("0"))
            .Deger(QStringLiteral("CARPAN"), QStringLiteral("1"))
            .Deger(QStringLiteral("ODEMEPLANI"), QStringLiteral("-1"))
            .Deger(QStringLiteral("MusteriID"), QStringLiteral("-1"));
        // The one local price fills all eight price columns, sales and purchase alike. A second
        // pass adds the currency columns by suffix: SATISFIYATI1 gives SATISFIYATI1PARABIRIMI with
        // 'TL'.
        const QString fiyat = OnlineSayi(birimler, QStringLiteral("SATISFIYATI1"));
        static const char* const fiyatlar[] = {"SATISFIYATI", "SATISFIYATI1", "SATISFIYATI2", "SATISFIYATI3",
                                               "ALISFIYATI",  "ALISFIYATI1",  "ALISFIYATI2",  "ALISFIYATI3"};
        for (const char* sutun : fiyatlar)
            birim.Deger(QString::fromLatin1(sutun), fiyat);
        for (const char* sutun : fiyatlar)
            birim.Deger(QString::fromLatin1(sutun) + QStringLiteral("PARABIRIMI"), kTL);
        kayit.komutlar.append(birim.Insert());
    }
    kayit.isaretler = {{QStringLiteral("Update Stok Set SendServer = 1 Where DBIND = ?"), {dbind}},
                       {QStringLiteral("Update TumStoklar Set SendServer = 1 Where DBIND = ?"), {dbind}}};
    // Three units give 450 ms; a stock without units still gets 150 ms for its own insert.
    kayit.bekleme = 150 * qMax(1, birimSayisi);
    return kayit;
}

// The header is the first statement and the lines follow, since a line finds its header by the
// highest ID in Fatura. Local IDs of customer, stock and order are translated through lookups,
// because the server knows these by other numbers.
COnlineKayit FaturaKaydi(const CLocalQuery& fatura, const QString& plasiyer)
{
    COnlineKayit kayit = Kayit(QStringLiteral("Fatura"), fatura);
    // The type chooses the tables in which MusteriID and StokID are looked up. A local ID has
    // meaning only within its own table, so the wrong table could return another customer or
    // stock.
    const int faturaTipi = Int(fatura, "FaturaTipi");
    const QString siparisId = Text(fatura, "SiparisID");
    COnlineKomut baslik(QStringLiteral("Fatura"));
    baslik.Deger(QStringLiteral("FaturaNo"), OnlineMetin(fatura, QStringLiteral("FaturaNo")));
    const CLocalQuery musteri =
        Row(QStringLiteral("Select DBIND, FirmaKodu, Unvani From %1 Where ID = ?").arg(GetMusteriTableName(faturaTipi)),
            {Text(fatura, "MusteriID")});
    // The server gets the customer's DBIND, not the local MusteriID that was used to find it.
    baslik.Deger(QStringLiteral("MusteriID"), OnlineTamsayi(musteri, QStringLiteral("DBIND")));
    Kopyala(baslik, fatura,
            {{"Tarih", Bicim::Metin}, {"Tutari", Bicim::Sayi}, {"KDV", Bicim::Sayi}, {"OpsiyonGun", Bicim::Sayi},
             {"Iskonto1", Bicim::Sayi}, {"Iskonto2", Bicim::Sayi}, {"SatirIskontosu", Bicim::Sayi},
             {"FaturaTipi", Bicim::Sayi}, {"OzelKod1", Bicim::Metin}, {"OzelKod2", Bicim::Metin},
             {"IslemZamani", Bicim::Metin}, {"KM", Bicim::Tamsayi}, {"AraIslem", Bicim::Sayi},
             {"Kapali", Bicim::Sayi}, {"IslemDovizi", Bicim::Metin}, {"IslemKuru", Bicim::Sayi}});
    baslik.Deger(QStringLiteral("FirmaKodu"), OnlineMetin(musteri, QStringLiteral("FirmaKodu")));
    baslik.Deger(QStringLiteral("FirmaUnvani"), OnlineMetin(musteri, QStringLiteral("Unvani")));
    baslik.Deger(QStringLiteral("PLASIYER"), OnlineMetinOf(plasiyer, QStringLiteral("PLASIYER")));
    // The local order ID is exchanged for the SIPARISID kept in EskiSiparis. The local one is
    // still needed for the lines below.
    const CLocalQuery siparis = Row(QStringLiteral("Select SIPARISID From EskiSiparis Where ID = ?"), {siparisId});
    baslik.Deger(QStringLiteral("SiparisID"), OnlineTamsayiYoksaSifir(siparis, QStringLiteral("SIPARISID")));
    Kopyala(baslik, fatura, {{"SevkTipi", Bicim::Tamsayi}});
    kayit.komutlar.append(baslik.Insert());

    const QString stokTablosu = GetStokTableName(faturaTipi);
    CLocalQuery satirlar = Row(
        QStringLiteral("Select StokID, Miktari, Iskonto1, Iskonto2, Iskonto3, Iskonto4, Iskonto1T, Iskonto2T, "
                       "Iskonto3T, Iskonto4T, OpsiyonGun, Birimi, Carpan, BirimExID, Fiati, SatirNet, KDV, UrunTipi, "
                       "PARABIRIMI, YTLTUTARI, ISLEMDOVIZUTARI, SERINO From FaturaDetay Where FaturaID = ?"),
        {kayit.id});
    int satirSayisi = 0;
    for (; !satirlar.Eof(); satirlar.NextRow(), ++satirSayisi) {
        const CLocalQuery stok =
            Row(QStringLiteral("Select DBIND, StokKodu, Cinsi From %1 Where ID = ?").arg(stokTablosu),
                {Text(satirlar, "StokID")});
        // The order line is found by the local order ID together with the unit, so siparisId is
        // the value from the invoice row and not the SIPARISID sent in the header.
        const CLocalQuery siparisSatiri =
            Row(QStringLiteral("Select SatirID From EskiSiparisSatir Where SiparisID = ? And BirimEx = ?"),
                {siparisId, Text(satirlar, "BirimExID")});
        COnlineKomut satir(QStringLiteral("FaturaDetay"));
        satir.Deger(QStringLiteral("StokID"), OnlineTamsayi(stok, QStringLiteral("DBIND")));
        Kopyala(satir, satirlar, {{"Miktari", Bicim::Sayi}});
        // The server works this out when the line runs, so no other insert into Fatura may be
        // placed between the header and its lines.
        satir.Deger(QStringLiteral("FaturaID"), SonBaslikId(QStringLiteral("Fatura")));
        Kopyala(satir, satirlar,
                {{"Iskonto1", Bicim::Sayi}, {"Iskonto2", Bicim::Sayi}, {"Iskonto3", Bicim::Sayi},
                 {"Iskonto4", Bicim::Sayi}, {"Iskonto1T", Bicim::Sayi}, {"Iskonto2T", Bicim::Sayi},
                 {"Iskonto3T", Bicim::Sayi}, {"Iskonto4T", Bicim::Sayi}, {"OpsiyonGun", Bicim::Sayi},
                 {"Birimi", Bicim::Metin}, {"Carpan", Bicim::Sayi}, {"BirimExID", Bicim::Sayi},
                 {"Fiati", Bicim::Sayi}, {"SatirNet", Bicim::Sayi}, {"KDV", Bicim::Sayi}, {"UrunTipi", Bicim::Sayi},
                 {"PARABIRIMI", Bicim::Metin}, {"YTLTUTARI", Bicim::Sayi}, {"ISLEMDOVIZUTARI", Bicim::Sayi}});
        satir.Deger(QStringLiteral("StokKodu"), OnlineMetin(stok, QStringLiteral("StokKodu")));
        satir.Deger(QStringLiteral("Cinsi"), OnlineMetin(stok, QStringLiteral("Cinsi")));
        Kopyala(satir, satirlar, {{"SERINO", Bicim::Metin, "SeriNo"}});
        satir.Deger(QStringLiteral("SatirID"), OnlineTamsayiYoksaSifir(siparisSatiri, QStringLiteral("SatirID")));
        // FaturaID is a sub-select, hence the Select form here, while the header with its plain
        // literals uses Values.
        kayit.komutlar.append(satir.InsertSelect());
    }
    // One mark covers the whole invoice; the lines have no mark of their own, so they are sent
    // together with their header or not at all.
    IsaretleId(kayit, QStringLiteral("Update Fatura Set SendServer = 1 Where ID = ?"));
    // The header counts as well: an invoice with three lines gives 350 * 4 = 1400 ms.
    kayit.bekleme = 350 * (1 + satirSayisi);
    return kayit;
}

// Writes the collection's header and then its payments from four detail tables. As with invoices,
// the header must come first, because the payments take the highest ID in Tahsilat as theirs.
COnlineKayit TahsilatKaydi(const CLocalQuery& tahsilat, const QString& plasiyer)
{
    COnlineKayit kayit = Kayit(QStringLiteral("Tahsilat"), tahsilat);
    // Modul 1 with AraIslem 0 looks in Musteri; Modul 2, or any AraIslem other than 0, looks in
    // TumMusteriler. MusteriID must be resolved in the table it was taken from.
    const bool tumMusteriler = Int(tahsilat, "Modul") == 2 || Int(tahsilat, "AraIslem") != 0;
    const CLocalQuery musteri = Row(QStringLiteral("Select DBIND, FirmaKodu, Unvani From %1 Where ID = ?")
                                        .arg(tumMusteriler ? QStringLiteral("TumMusteriler") : QStringLiteral("Musteri")),
                                    {Text(tahsilat, "MusteriID")});
    // EvrakID is a local ID of ZIMMET. The server gets that row's DBIND instead, and EVRAKTIPI
    // from the same row.
    const CLocalQuery zimmet =
        Row(QStringLiteral("Select DBIND, EVRAKTIPI From ZIMMET Where ID = ?"), {Text(tahsilat, "EvrakID")});
    COnlineKomut baslik(QStringLiteral("Tahsilat"));
    baslik.Deger(QStringLiteral("MusteriID"), OnlineTamsayi(musteri, QStringLiteral("DBIND")));
    Kopyala(baslik, tahsilat,
            {{"Tarih", Bicim::Metin}, {"Aciklama", Bicim::Metin}, {"Tutari", Bicim::Sayi},
             {"IslemZamani", Bicim::Metin}, {"KM", Bicim::Tamsayi}, {"AraIslem", Bicim::Sayi},
             {"Modul", Bicim::Sayi}});
    baslik.Deger(QStringLiteral("EvrakID"), OnlineTamsayiYoksaSifir(zimmet, QStringLiteral("DBIND")));
    Kopyala(baslik, tahsilat, {{"FaturaID", Bicim::Sayi}, {"PARABIRIMI", Bicim::Metin}, {"KUR", Bicim::Sayi}});
    baslik.Deger(QStringLiteral("PLASIYER"), OnlineMetinOf(plasiyer, QStringLiteral("PLASIYER")));
    baslik.Deger(QStringLiteral("FirmaKodu"), OnlineMetin(musteri, QStringLiteral("FirmaKodu")));
    baslik.Deger(QStringLiteral("FirmaUnvani"), OnlineMetin(musteri, QStringLiteral("Unvani")));
    baslik.Deger(QStringLiteral("EVRAKTIPI"), OnlineTamsayiYoksaSifir(zimmet, QStringLiteral("EVRAKTIPI")));
    kayit.komutlar.append(baslik.Insert());

    // A detail table and its columns. The names serve both the local Select and the server's
    // insert, so a column listed here must exist under that name on both sides.
    struct Liste {
        const char* tablo;
        std::vector<Sutun> sutunlar;
    };
    // The order of the entries is the order in which the payments are sent. A further table needs
    // only an entry, as long as its rows are linked by TahsilatID.
    const Liste listeler[] = {
        {"NAKIT", {{"Tutari", Bicim::Sayi}, {"PARABIRIMI", Bicim::Metin}, {"KUR", Bicim::Sayi}}},
        {"CEK",
         {{"CiroEden", Bicim::Metin}, {"CekNosu", Bicim::Metin}, {"Banka", Bicim::Metin}, {"Sube", Bicim::Metin},
          {"BankaHesapNo", Bicim::Metin}, {"Vade", Bicim::Metin}, {"Tutari", Bicim::Sayi},
          {"KesideTarihi", Bicim::Metin}, {"KesideYeri", Bicim::Metin}, {"KesideEden", Bicim::Metin},
          {"Aciklama", Bicim::Metin}, {"ODEMEPLANI", Bicim::Sayi}, {"PARABIRIMI", Bicim::Metin},
          {"KUR", Bicim::Sayi}}},
        {"SENET",
         {{"CiroEden", Bicim::Metin}, {"SenetNosu", Bicim::Metin}, {"VergiDairesi", Bicim::Metin},
          {"VergiNosu", Bicim::Metin}, {"Vade", Bicim::Metin}, {"Tutari", Bicim::Sayi},
          {"KesideTarihi", Bicim::Metin}, {"KesideYeri", Bicim::Metin}, {"KesideEden", Bicim::Metin},
          {"Adres1", Bicim::Metin}, {"Adres2", Bicim::Metin}, {"Sehir", Bicim::Metin}, {"Aciklama", Bicim::Metin},
          {"PARABIRIMI", Bicim::Metin}, {"KUR", Bicim::Sayi}}},
        {"VISA",
         {{"Tarih", Bicim::Metin}, {"Tutari", Bicim::Sayi}, {"KartNosu", Bicim::Metin},
          {"KartSonKullanmaTarihi", Bicim::Metin}, {"OnayKodu", Bicim::Metin}, {"TaksitSayisi", Bicim::Sayi},
          {"Aciklama", Bicim::Metin}, {"Banka", Bicim::Metin}, {"BelgeNo", Bicim::Metin}, {"KartAdi", Bicim::Metin}}},
    };
    int satirSayisi = 0;
    for (const Liste& liste : listeler) {
        // The Select is built from the same list that Kopyala uses later, so a column cannot be
        // copied without having been selected. For NAKIT it reads "Select Tutari, PARABIRIMI, KUR
        // From NAKIT Where TahsilatID = ?".
        QStringList sutunlar;
        for (const Sutun& sutun : liste.sutunlar)
            sutunlar.append(QString::fromLatin1(sutun.yerel));
        const QString tablo = QString::fromLatin1(liste.tablo);
        CLocalQuery satirlar = Row(
            QStringLiteral("Select %1 From %2 Where TahsilatID = ?").arg(sutunlar.join(QStringLiteral(", ")), tablo),
            {kayit.id});
        // A table without rows for this collection adds nothing. The counter runs on across all
        // four tables.
        for (; !satirlar.Eof(); satirlar.NextRow(), ++satirSayisi) {
            COnlineKomut satir(tablo);
            // The local TahsilatID only selected the rows; on the server they get the ID of the
            // header just inserted.
            satir.Deger(QStringLiteral("TahsilatID"), SonBaslikId(QStringLiteral("Tahsilat")));
            Kopyala(satir, satirlar, liste.sutunlar);
            kayit.komutlar.append(satir.InsertSelect());
        }
    }
    IsaretleId(kayit, QStringLiteral("Update Tahsilat Set SendServer = 1 Where ID = ?"));
    // Only the payments count here: two cash rows and one cheque give 750 ms, a header alone gives
    // no pause.
    kayit.bekleme = 250 * satirSayisi;
    return kayit;
}

// An expense has no detail rows and needs no lookup; only the salesman code is added to the values
// of the row.
COnlineKayit HarcamaKaydi(const CLocalQuery& harcama, const QString& plasiyer)
{
    COnlineKayit kayit = Kayit(QStringLiteral("HARCAMA"), harcama);
    COnlineKomut komut(QStringLiteral("HARCAMA"));
    Kopyala(komut, harcama, {{"Tarih", Bicim::Metin}, {"Aciklama", Bicim::Metin}, {"Tutar", Bicim::Sayi}});
    komut.Deger(QStringLiteral("PLASIYER"), OnlineMetinOf(plasiyer, QStringLiteral("PLASIYER")));
    kayit.komutlar.append(komut.Insert());
    IsaretleId(kayit, QStringLiteral("Update Harcama Set SendServer = 1 Where ID = ?"));
    kayit.bekleme = 250;
    return kayit;
}

// The visit goes in one insert. Unvani is looked up in TumMusteriler, since the visit row holds
// only the customer's ID.
COnlineKayit ZiyaretKaydi(const CLocalQuery& ziyaret, const QString& plasiyer, bool islemZamani)
{
    // This spelling is part of the record's key, while the statement below has its own. Changing
    // the case here would give visits already on the server a different key.
    COnlineKayit kayit = Kayit(QStringLiteral("Ziyaret"), ziyaret);
    const CLocalQuery musteri =
        Row(QStringLiteral("Select Unvani From TumMusteriler Where ID = ?"), {Text(ziyaret, "MusteriID")});
    COnlineKomut komut(QStringLiteral("ZIYARET"));
    Kopyala(komut, ziyaret,
            {{"MusteriID", Bicim::Sayi}, {"Konu", Bicim::Metin}, {"Sonuc", Bicim::Metin}, {"Tarih", Bicim::Metin},
             {"Aciklama", Bicim::Metin}, {"KM", Bicim::Tamsayi}});
    komut.Deger(QStringLiteral("PLASIYER"), OnlineMetinOf(plasiyer, QStringLiteral("PLASIYER")));
    komut.Deger(QStringLiteral("Unvani"), OnlineMetin(musteri, QStringLiteral("Unvani")));
    // Added last and only on request, since ZiyaretlerSql selects the column only with the same
    // flag.
    if (islemZamani)
        Kopyala(komut, ziyaret, {{"IslemZamani", Bicim::Metin}});
    kayit.komutlar.append(komut.Insert());
    IsaretleId(kayit, QStringLiteral("Update Ziyaret Set SendServer = 1 Where ID = ?"));
    kayit.bekleme = 250;
    return kayit;
}

// Sends a depot movement as a header and its lines. When ISLEM is 2, each line is followed by an
// update that adds its quantity to KABULEDILEN, so the statements then come in pairs after the
// header.
COnlineKayit DepoHareketKaydi(const CLocalQuery& hareket, const QString& plasiyer)
{
    COnlineKayit kayit = Kayit(QStringLiteral("HAREKETBASLIK"), hareket);
    COnlineKomut baslik(QStringLiteral("HAREKETBASLIK"));
    Kopyala(baslik, hareket, {{"GIRISDEPO", Bicim::Tamsayi}, {"CIKISDEPO", Bicim::Tamsayi}, {"ISLEM", Bicim::Tamsayi}});
    baslik.Deger(QStringLiteral("PLASIYER"), OnlineMetinOf(plasiyer, QStringLiteral("PLASIYER")));
    Kopyala(baslik, hareket, {{"GIRISDEPOADI", Bicim::Metin}, {"CIKISDEPOADI", Bicim::Metin}});
    kayit.komutlar.append(baslik.Insert());
    // Covers the header; the loop adds 150 ms for each further statement. Two lines give 450 ms,
    // or 750 ms when ISLEM is 2.
    kayit.bekleme = 150;

    const bool kabul = Int(hareket, "ISLEM") == 2;
    // The outer joins keep a line whose unit or stock is not known locally, so its quantity is
    // still sent while the joined texts are null.
    CLocalQuery satirlar = Row(
        QStringLiteral("Select D.BIRIMEXID As BIRIMEXID, D.MIKTAR As MIKTAR, B.BARCODE As BARCODE, "
                       "D.KOLIADEDI As KOLIADEDI, S.CINSI As CINSI, S.STOKKODU As STOKKODU, B.BIRIMADI As BIRIMADI "
                       "From HAREKETDETAY D Left Outer Join TUMBIRIMLEREX B On B.DBIND = D.BIRIMEXID "
                       "Left Outer Join TUMSTOKLAR S On S.DBIND = B.STOKNO Where D.BASLIKID = ?"),
        {kayit.id});
    for (; !satirlar.Eof(); satirlar.NextRow()) {
        COnlineKomut satir(QStringLiteral("HAREKETDETAY"));
        satir.Deger(QStringLiteral("BASLIKID"), SonBaslikId(QStringLiteral("HAREKETBASLIK")));
        // Two columns change their names on the way: BIRIMEXID becomes BIRIMID and BARCODE becomes
        // BARKOD. MIKTAR uses the same three-decimal form as the update below.
        Kopyala(satir, satirlar,
                {{"BIRIMEXID", Bicim::Tamsayi, "BIRIMID"}, {"MIKTAR", Bicim::UcOndalik}, {"BARCODE", Bicim::Metin, "BARKOD"},
                 {"KOLIADEDI", Bicim::Tamsayi}, {"CINSI", Bicim::Metin}, {"STOKKODU", Bicim::Metin},
                 {"BIRIMADI", Bicim::Metin}});
        kayit.komutlar.append(satir.InsertSelect());
        kayit.bekleme += 150;
        // Other movements end here, with the line's insert alone.
        if (!kabul)
            continue;
        // Coalesce is needed because null plus a number stays null in SQL: null and 2.5 give 2.5,
        // 5 and 3 give 8. As the update adds to the old value, running it twice would count the
        // quantity twice, which is why it belongs in the same record as its line.
        kayit.komutlar.append(
            QStringLiteral("Update HAREKETDETAY SET KABULEDILEN = Coalesce(KABULEDILEN, 0) + %1 Where BIRIMID = %2 "
                           "and BASLIKID = (Select ID From HAREKETBASLIK Where GIRISDEPO = %3 and CIKISDEPO = %4)")
                .arg(OnlineUcOndalik(satirlar, QStringLiteral("MIKTAR")),
                     OnlineTamsayi(satirlar, QStringLiteral("BIRIMEXID")),
                     OnlineTamsayi(hareket, QStringLiteral("GIRISDEPO")),
                     OnlineTamsayi(hareket, QStringLiteral("CIKISDEPO"))));
        kayit.bekleme += 150;
    }
    IsaretleId(kayit, QStringLiteral("Update HAREKETBASLIK SET SendServer = 1 Where ID = ?"));
    return kayit;
}

// The acceptance is identified on the server by DBIND, while the local ID serves for the key and
// the mark. bekleme keeps its default of 0, so this record asks for no pause.
COnlineKayit DepoKabulKaydi(const CLocalQuery& kabul, const QString& plasiyer)
{
    COnlineKayit kayit = Kayit(QStringLiteral("DEPOGONDERBASLIK"), kabul);
    COnlineKomut komut(QStringLiteral("DEPOGONDERBASLIK"));
    Kopyala(komut, kabul, {{"DBIND", Bicim::Tamsayi}});
    komut.Deger(QStringLiteral("KABULEDILDI"), QStringLiteral("0"));
    komut.Deger(QStringLiteral("PLASIYER"), OnlineMetinOf(plasiyer, QStringLiteral("PLASIYER")));
    kayit.komutlar.append(komut.Insert());
    IsaretleId(kayit, QStringLiteral("Update DEPOGONDERBASLIK SET SendServer = 1 Where ID = ?"));
    return kayit;
}

} // namespace zd
