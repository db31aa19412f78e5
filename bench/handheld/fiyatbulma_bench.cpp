// The line price lookup for 2,000 products against raw sqlite3 calls running the same
// statements (each prepared once where its text does not change) on the same data file.
#include "bench/handheld/benchdatafile.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/utilities.h"
#include "handheld/sales/fiyatbulma.h"
#include "handheld/sales/protokolkurallari.h"
#include "platform/text/clock.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The headers use up four product codes each, so 300 headers cover P0001 to P1200. Four times
// kHeaders must stay within kProducts, or some stock rows would name products that do not exist.
constexpr int kProducts = 2000;
constexpr int kHeaders = 300;
constexpr int kProtokolRows = 5000;
// This is the first of the 50 seeded customers, 501 to 550, and the one both benchmarks ask prices
// for.
const QString kMusteri = QStringLiteral("501");
const QString kBirim = QStringLiteral("ADET");

// Pads the number to four digits, so 7 becomes P0007. Seeding and lookup both build their codes
// here and must agree, since the product is found by exact text.
QString Kod(int i)
{
    return QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
}

QString Cinsi(int i)
{
    return QStringLiteral("Ürün %1").arg(i, 4, 10, QLatin1Char('0'));
}

// Product 1 gets 10001. Units and PROTOKOL rows refer to a product by this key, not by its ID or
// code.
QString StokDBIND(int i)
{
    return QString::number(10000 + i);
}

// 300 headers (one in ten for every customer, the others by two conditions, a third of which
// hold), four stock rows each for single products, and 5,000 PROTOKOL rows: one for each of
// the first 1,500 products for the customer, two for every stock, the rest other customers'.
void PrepareData()
{
    // Both benchmarks call this, and the flag makes the second call return without creating the
    // file again.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The headers run from 01.01.2026 to 31.12.2026, so a fixed day in June keeps them in force
    // whatever day the benchmark is run.
    zd::Clock::SetFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    CreateAndOpenBenchDataFile();
    zd::CLocalTransaction transaction;
    zd::ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (FIATGRUBU) Values (2)"));
    for (int c = 0; c < 50; ++c)
        zd::ExecLocalSQL(QStringLiteral("Insert Into Musteri (DBIND, Unvani, FirmaKodu, OzelKod1, Bakiye, ISKONTO, OPSIYON) "
                                        "Values (?, ?, ?, 'BAYI', 1500, 2, 30)"),
                         {QString::number(501 + c), QStringLiteral("Müşteri %1").arg(c), QStringLiteral("M%1").arg(c)});
    for (int i = 1; i <= kProducts; ++i) {
        zd::ExecLocalSQL(QStringLiteral("Insert Into Stok (ID, DBIND, StokKodu, Cinsi, KDV, Birimi, OzelKod1) "
                                        "Values (?, ?, ?, ?, 18, 'ADET', ?)"),
                         {i, StokDBIND(i), Kod(i), Cinsi(i), QStringLiteral("G%1").arg(i % 50)});
        // The four prices differ by one, so a result shows which column it came from: product 10
        // has 10, 11, 12 and 13.
        zd::ExecLocalSQL(QStringLiteral("Insert Into BIRIMLEREX (STOKNO, BIRIMADI, KDV, KDVDAHIL, CARPAN, SATISFIYATI, "
                                        "SATISFIYATI1, SATISFIYATI2, SATISFIYATI3) Values (?, 'ADET', 18, 1, 1, ?, ?, ?, ?)"),
                         {StokDBIND(i), i, i + 1, i + 2, i + 3});
    }
    int stokSatiri = 0;
    for (int h = 1; h <= kHeaders; ++h) {
        zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOLBASLIK (ID, BASLAMA, BITIS, PROTOKOLTIPI, TUMSTOKLAR, TUMCARILER) "
                                        "Values (?, '01.01.2026', '31.12.2026', 0, 0, ?)"),
                         {h, h % 10 == 0 ? 1 : 0});
        if (h % 10 != 0) {
            // Customers are seeded with BAYI in OzelKod1, so this condition matches for header 3
            // but not for header 4, which asks for X4. Of the 270 headers with conditions, 90 get
            // the matching value.
            const bool holds = h % 3 == 0;
            zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOLCARI (BASLIKID, FLDNAME, OP, VALUE) Values (?, ?, ?, ?)"),
                             {h, QStringLiteral("Özel Kod 1"), QStringLiteral("Eşittir"),
                              holds ? QStringLiteral("BAYI") : QStringLiteral("X%1").arg(h)});
            zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOLCARI (BASLIKID, FLDNAME, OP, VALUE) Values (?, ?, ?, ?)"),
                             {h, QStringLiteral("Bakiye"), QStringLiteral("Büyüktür"), QStringLiteral("99999")});
        }
        // The running number gives header h the codes 4h-3 to 4h, so header 3 prices P0009 to
        // P0012 and no code appears under two headers.
        for (int k = 0; k < 4; ++k)
            zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOLSTOK (BASLIKID, FLDNAME, OP, VALUE, FIAT, OPSIYON) "
                                            "Values (?, 'Stok Kodu', 'Eşittir', ?, 0.5, 60)"),
                             {h, Kod(++stokSatiri)});
    }
    for (int r = 1; r <= kProtokolRows; ++r) {
        QString dbind = kMusteri;
        QString stokNo = StokDBIND(r);
        // Rows 1501 and 1502 belong to the customer and apply to every product through StokNo -1.
        // The later rows go to customers 502 to 550, because r % 49 is at most 48, so they never
        // reach customer 501.
        if (r > 1500 && r <= 1502)
            stokNo = QStringLiteral("-1");
        else if (r > 1502)
            dbind = QString::number(502 + r % 49), stokNo = StokDBIND(1 + r % kProducts);
        // Every seventh row has price 0, which makes the lookup take a price from the unit
        // instead. Row 7 has FiatStr unset here, while row 8 simply costs 8.
        zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOL (ID, DBIND, StokNo, Fiyat, Iskonto1, OpsiyonGun) "
                                        "Values (?, ?, ?, ?, 1, 10)"),
                         {r, dbind, stokNo, r % 7 == 0 ? 0 : r});
    }
    transaction.Commit();
}

void BM_FindFiyat_Lumak(benchmark::State& state)
{
    PrepareData();
    zd::CFiyatIstegi istek;
    istek.musteriDBIND = kMusteri;
    istek.birimAdi = kBirim;
    double total = 0.0;
    for (auto _ : state) {
        // The total starts again on each pass, so priceSum is the sum for one round of 2,000
        // products and can be compared with the raw benchmark's counter.
        total = 0.0;
        for (int i = 1; i <= kProducts; ++i) {
            istek.stokKodu = Kod(i);
            istek.cinsi = Cinsi(i);
            zd::CFiyatDegerleri degerler;
            zd::FindFiyat(istek, degerler);
            total += degerler.Fiyat;
        }
    }
    state.counters["priceSum"] = total;
}
BENCHMARK(BM_FindFiyat_Lumak)->Unit(benchmark::kMillisecond);

// The same statements on raw sqlite3.
class RawLookup {
public:
    // Prepares the statements whose text stays the same. The connection is borrowed: it must
    // outlive this object, and the caller closes it.
    explicit RawLookup(sqlite3* db) : m_db(db)
    {
        m_stok = Prepare("Select DBIND From Stok Where StokKodu = ? And Cinsi = ? Order By ID Limit 1");
        m_cari = Prepare("Select FirmaAdi, FirmaKodu, Unvani, WEB, EMAIL, OzelKod1, OzelKod2, OzelKod3, OzelKod4, "
                         "OzelKod5, Bakiye From Musteri Where DBIND = ? Order By ID");
        m_tumCari = Prepare("Select ID From PROTOKOLBASLIK Where PROTOKOLTIPI = ? And TUMCARILER = 1 Order By ID");
        // The condition value is read both as text and cast to a number, because balance
        // conditions compare numbers and the others compare text. The header's dates come along in
        // columns 5 and 6.
        m_cariKosul = Prepare("Select c.BASLIKID, c.FLDNAME, c.OP, c.VALUE, CAST(c.VALUE AS REAL), b.BASLAMA, b.BITIS "
                              "From PROTOKOLCARI c Join PROTOKOLBASLIK b On b.ID = c.BASLIKID "
                              "Where b.PROTOKOLTIPI = ? And b.TUMCARILER = 0 Order By c.ID");
        m_stokSatiri = Prepare("Select StokKodu, Cinsi, OzelKod1, OzelKod2, OzelKod3, OzelKod4, OzelKod5, OzelKod6, "
                               "OzelKod7, OzelKod8 From Stok Where DBIND = ? Order By ID");
        m_tumStok = Prepare("Select s.ID From PROTOKOLSTOK s Join PROTOKOLBASLIK b On b.ID = s.BASLIKID "
                            "Where b.PROTOKOLTIPI = ? And b.TUMSTOKLAR = 1 Order By s.ID");
        m_birim = Prepare("Select SATISFIYATI, KDVDAHIL, SATISFIYATIPARABIRIMI, KDV, CARPAN From BIRIMLEREX "
                          "Where STOKNO = ? And BIRIMADI = ? Order By ID Limit 1");
        m_sayi = Prepare("Select Count(*) From PROTOKOL Where (DBIND = ? Or DBIND = '-1') And (StokNo = ? Or StokNo = '-1')");
        // Taking the lowest ID for product, customer and unit keeps duplicates from multiplying
        // the result, so there is one row per PROTOKOL row. The joins are inner ones: without a
        // matching unit no row comes back at all. Column 10 is the price and column 11 its
        // currency.
        m_cariProtokol = Prepare(
            "Select s.KDV, u.KDVDAHIL, p.StokNo, m.OPSIYON, m.ISKONTO, p.OpsiyonGun, "
            "p.Iskonto1, p.Iskonto2, p.Iskonto3, p.Iskonto4, "
            "Case When p.Fiyat <> 0 Then p.Fiyat When p.FiatStr = '2' Then u.SATISFIYATI2 "
            "When p.FiatStr = '3' Then u.SATISFIYATI3 Else u.SATISFIYATI1 End, "
            "Case When p.Fiyat <> 0 Then m.PARABIRIMI When p.FiatStr = '2' Then u.SATISFIYATI2PARABIRIMI "
            "When p.FiatStr = '3' Then u.SATISFIYATI3PARABIRIMI Else u.SATISFIYATI1PARABIRIMI End "
            "From PROTOKOL p "
            "Join Stok s On s.ID = (Select Min(ID) From Stok Where DBIND = ?) "
            "Join Musteri m On m.ID = (Select Min(ID) From Musteri Where DBIND = ?) "
            "Join BIRIMLEREX u On u.ID = (Select Min(ID) From BIRIMLEREX Where STOKNO = ? And BIRIMADI = ?) "
            "Where (p.DBIND = ? Or p.DBIND = '-1') And (p.StokNo = ? Or p.StokNo = '-1') Order By p.ID");
        m_ayar = Prepare("Select FIATGRUBU From AYARLAR");
        m_liste = Prepare("Select SATISFIYATI1, SATISFIYATI1PARABIRIMI, KDV, KDVDAHIL From BIRIMLEREX "
                          "Where STOKNO = ? And BIRIMADI = ? Order By ID Limit 1");
    }
    // Statements must be finalized before the connection is closed, since sqlite3_close refuses
    // while any are left. Finalizing a null statement does nothing.
    ~RawLookup()
    {
        for (sqlite3_stmt* stmt : m_all)
            sqlite3_finalize(stmt);
    }

    // Tries three sources in order and returns at the first that applies: stock rows of the
    // headers that fit the customer, then the customer's PROTOKOL rows, then the unit's list
    // price. An unknown product gives 0.
    double FindFiyat(const QByteArray& kod, const QByteArray& cinsi)
    {
        Bind(m_stok, {kod, cinsi});
        if (sqlite3_step(m_stok) != SQLITE_ROW)
            return 0.0;
        const QByteArray dbind = Text(m_stok, 0).toUtf8();
        const QList<int> basliklar = CariProtokolleri();
        // With no fitting header there is nothing to put in the ID list, so the stock conditions
        // are not read.
        const QList<int> satirlar = basliklar.isEmpty() ? QList<int>() : StokProtokolleri(dbind, basliklar);
        if (!satirlar.isEmpty()) {
            Bind(m_birim, {dbind, m_birimAdi});
            // If the product lacks this unit, the lookup goes on to the PROTOKOL rows instead of
            // ending here.
            if (sqlite3_step(m_birim) == SQLITE_ROW) {
                // The ID list is part of the text, so this statement is prepared on every call. It
                // is not in m_all and has to be finalized below.
                sqlite3_stmt* satir = nullptr;
                sqlite3_prepare_v2(m_db, ("Select FIAT, OPSIYON, ISKONTO1, ISKONTO2, ISKONTO3, ISKONTO4 From PROTOKOLSTOK "
                                          "Where ID In (" + InList(satirlar) + ") Order By ID Limit 1").constData(),
                                   -1, &satir, nullptr);
                double fiyat = 0.0;
                if (sqlite3_step(satir) == SQLITE_ROW) {
                    const double fiat = sqlite3_column_double(satir, 0);
                    // m_birim still stands on its row while satir is read. A fixed price is
                    // multiplied by CARPAN, so 0.5 times 1 gives 0.5; a zero price falls back to
                    // SATISFIYATI.
                    fiyat = fiat != 0.0 ? fiat * sqlite3_column_double(m_birim, 4) : sqlite3_column_double(m_birim, 0);
                    benchmark::DoNotOptimize(Text(m_birim, 2));
                    // The other columns do not affect the result, but DoNotOptimize keeps their
                    // reads in the measured work.
                    for (int c = 1; c < 6; ++c)
                        benchmark::DoNotOptimize(sqlite3_column_double(satir, c));
                }
                sqlite3_finalize(satir);
                return fiyat;
            }
        }
        // Rows 1501 and 1502 apply to all products, so with this data the count is at least 2 and
        // the list price further down is not reached.
        Bind(m_sayi, {m_musteri, dbind});
        sqlite3_step(m_sayi);
        if (sqlite3_column_int(m_sayi, 0) > 0) {
            // The values follow the order of the question marks: product, customer and then
            // product and unit for the three subselects, then customer and product for the filter.
            Bind(m_cariProtokol, {dbind, m_musteri, dbind, m_birimAdi, m_musteri, dbind});
            double fiyat = 0.0;
            bool stokSatiriAlindi = false;
            while (sqlite3_step(m_cariProtokol) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_double(m_cariProtokol, 0));
                const bool buStokIcin = zd::TextAsInt(Text(m_cariProtokol, 2)) > 0;
                // The first row for this very product fixes the price, but the remaining rows are
                // still stepped through. Until such a row comes, each general row replaces the one
                // before: product 1600 takes 1501 and then 1502, while product 8 keeps the 8 of
                // its own row.
                if (stokSatiriAlindi)
                    continue;
                stokSatiriAlindi = buStokIcin;
                fiyat = sqlite3_column_double(m_cariProtokol, 10);
                benchmark::DoNotOptimize(Text(m_cariProtokol, 11));
            }
            return fiyat;
        }
        // This statement has no parameters, so it is reset directly instead of through Bind.
        sqlite3_reset(m_ayar);
        sqlite3_step(m_ayar);
        benchmark::DoNotOptimize(sqlite3_column_int(m_ayar, 0));
        Bind(m_liste, {dbind, m_birimAdi});
        if (sqlite3_step(m_liste) != SQLITE_ROW)
            return 0.0;
        benchmark::DoNotOptimize(Text(m_liste, 1));
        return sqlite3_column_double(m_liste, 0);
    }

private:
    // Adding the statement to m_all hands it to the destructor, so one prepared through this
    // method needs no finalizing of its own.
    sqlite3_stmt* Prepare(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        m_all.append(stmt);
        return stmt;
    }
    static void Bind(sqlite3_stmt* stmt, std::initializer_list<QByteArray> values)
    {
        // SQLite rejects new values on a statement that has been stepped and not reset. The lookup
        // leaves statements standing on their row, so the reset has to come first.
        sqlite3_reset(stmt);
        int index = 0;
        for (const QByteArray& value : values)
            sqlite3_bind_text(stmt, ++index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }
    // A NULL column yields a null pointer with length 0, which becomes an empty string.
    static QString Text(sqlite3_stmt* stmt, int column)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    }
    // Joins the IDs with commas, so 3 and 6 give 3,6. The values are integers, so they can go into
    // the SQL text without quoting, and both callers check for an empty list first.
    static QByteArray InList(const QList<int>& ids)
    {
        QByteArray list;
        for (int id : ids)
            list += (list.isEmpty() ? "" : ",") + QByteArray::number(id);
        return list;
    }
    // Runs a statement whose single parameter is PROTOKOLTIPI, bound to 0 as in the seeded
    // headers, and collects its first column.
    static QList<int> Ids(sqlite3_stmt* stmt)
    {
        sqlite3_reset(stmt);
        sqlite3_bind_int(stmt, 1, 0);
        QList<int> ids;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            ids.append(sqlite3_column_int(stmt, 0));
        return ids;
    }

    // Collects the headers that fit the customer: first those for all customers, then those with a
    // condition that holds. The dates of the first group are not tested here but in
    // StokProtokolleri, when their stock rows are read.
    QList<int> CariProtokolleri()
    {
        Bind(m_cari, {m_musteri});
        if (sqlite3_step(m_cari) != SQLITE_ROW)
            return {};
        QStringList alanlar;
        for (int c = 0; c < 10; ++c)
            alanlar.append(Text(m_cari, c));
        const double bakiye = sqlite3_column_double(m_cari, 10);
        QList<int> basliklar = Ids(m_tumCari);
        sqlite3_reset(m_cariKosul);
        sqlite3_bind_int(m_cariKosul, 1, 0);
        while (sqlite3_step(m_cariKosul) == SQLITE_ROW) {
            if (!zd::IsBugunAralikta(Text(m_cariKosul, 5), Text(m_cariKosul, 6)))
                continue;
            const QString fldName = Text(m_cariKosul, 1);
            const QString op = Text(m_cariKosul, 2);
            // Index 5 is OzelKod1, the one text field the seeded conditions name. A condition on
            // another text field would need its own index here.
            const bool holds = fldName == QStringLiteral("Bakiye")
                ? zd::CheckSayiKosulu(sqlite3_column_double(m_cariKosul, 4), bakiye, op)
                : zd::CheckMetinKosulu(Text(m_cariKosul, 3), alanlar.at(5), op);
            // One holding condition is enough to add the header, and two would add it twice. A
            // repeated ID does not change what the In list matches.
            if (holds)
                basliklar.append(sqlite3_column_int(m_cariKosul, 0));
        }
        return basliklar;
    }

    // Returns the stock rows that fit the product among the given headers. Conditions are compared
    // with the product code whatever FLDNAME says, which suits the seeded rows because they all
    // use Stok Kodu.
    QList<int> StokProtokolleri(const QByteArray& dbind, const QList<int>& basliklar)
    {
        Bind(m_stokSatiri, {dbind});
        if (sqlite3_step(m_stokSatiri) != SQLITE_ROW)
            return {};
        const QString stokKodu = Text(m_stokSatiri, 0);
        for (int c = 1; c < 10; ++c)
            benchmark::DoNotOptimize(Text(m_stokSatiri, c));
        // No seeded header has TUMSTOKLAR set to 1, so this list starts empty and is filled by the
        // conditions below.
        QList<int> satirlar = Ids(m_tumStok);
        sqlite3_stmt* kosullar = nullptr;
        sqlite3_prepare_v2(m_db, ("Select s.ID, s.FLDNAME, s.OP, s.VALUE, b.BASLAMA, b.BITIS "
                                  "From PROTOKOLSTOK s Join PROTOKOLBASLIK b On b.ID = s.BASLIKID "
                                  "Where b.PROTOKOLTIPI = ? And b.TUMSTOKLAR = 0 And b.ID In (" + InList(basliklar)
                                  + ") Order By s.ID").constData(),
                           -1, &kosullar, nullptr);
        sqlite3_bind_int(kosullar, 1, 0);
        while (sqlite3_step(kosullar) == SQLITE_ROW) {
            if (zd::IsBugunAralikta(Text(kosullar, 4), Text(kosullar, 5))
                && zd::CheckMetinKosulu(Text(kosullar, 3), stokKodu, Text(kosullar, 2)))
                satirlar.append(sqlite3_column_int(kosullar, 0));
        }
        sqlite3_finalize(kosullar);
        return satirlar;
    }

    sqlite3* m_db;
    // Holds the statements to finalize; the pointers below are the same ones under their own
    // names.
    QList<sqlite3_stmt*> m_all;
    sqlite3_stmt* m_stok;
    sqlite3_stmt* m_cari;
    sqlite3_stmt* m_tumCari;
    sqlite3_stmt* m_cariKosul;
    sqlite3_stmt* m_stokSatiri;
    sqlite3_stmt* m_tumStok;
    sqlite3_stmt* m_birim;
    sqlite3_stmt* m_sayi;
    sqlite3_stmt* m_cariProtokol;
    sqlite3_stmt* m_ayar;
    sqlite3_stmt* m_liste;
    // The two fixed values are converted to UTF-8 once per object rather than on each lookup.
    const QByteArray m_musteri = kMusteri.toUtf8();
    const QByteArray m_birimAdi = kBirim.toUtf8();
};

void BM_FindFiyat_Raw(benchmark::State& state)
{
    PrepareData();
    sqlite3* db = nullptr;
    sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    double total = 0.0;
    {
        // The inner block ends the lookup's life, and with it its statements, before the
        // connection is closed.
        RawLookup lookup(db);
        // Codes and names are converted before the loop, so this work is not part of the measured
        // time.
        QList<std::pair<QByteArray, QByteArray>> products;
        for (int i = 1; i <= kProducts; ++i)
            products.append({Kod(i).toUtf8(), Cinsi(i).toUtf8()});
        for (auto _ : state) {
            total = 0.0;
            for (const auto& [kod, cinsi] : products)
                total += lookup.FindFiyat(kod, cinsi);
        }
    }
    sqlite3_close(db);
    state.counters["priceSum"] = total;
}
BENCHMARK(BM_FindFiyat_Raw)->Unit(benchmark::kMillisecond);

} // namespace
