// Filling the document list over 5,000 sales with their customers and coupon companions, and
// the bulk add's listing over 5,000 products with protocol rows, each against raw sqlite3
// running the statement the handheld ran and writing the same texts.
#include "bench/handheld/benchdatafile.h"
#include "bench/handheld/rawcells.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/sales/belgelistesidialog.h"
#include "handheld/sales/topluurunekleme.h"

#include <QApplication>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

// The last two counts below are also what the benchmarks compare their row count with, so a
// listing that drops rows or doubles them through a join ends in an error, not in a time.
constexpr int kCustomers = 2000;
constexpr int kDocuments = 5000;
constexpr int kProducts = 5000;
// The DBIND of customer 1 (5000 + 1). The protocol rows below are stored under it and the bulk add
// is opened for it, so the two have to stay equal.
const QString kMusteri = QStringLiteral("5001");

// The fill runs once, in the initializer of the static, however many benchmarks call this. The
// Lumak runs then use the program's own connection and the Raw runs the handle returned here, both
// on the same file.
sqlite3* Prepare()
{
    static sqlite3* db = [] {
        CreateAndOpenBenchDataFile();
        zd::CLocalTransaction transaction;
        for (int i = 1; i <= kCustomers; ++i) {
            zd::ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, Unvani) Values (?, ?, ?)"),
                             {i, QString::number(5000 + i), QStringLiteral("Müşteri %1").arg(i)});
        }
        // Every tenth sale bought coupons back: a kind-13 companion pointing at it.
        for (int i = 1; i <= kDocuments; ++i) {
            // 37 shares no factor with 2000, so any 2,000 sales in a row reach each customer once:
            // sale 1 goes to customer 38, sale 2000 to customer 1. The discount cycles through 0,
            // 1.5, 3 and 4.5.
            zd::ExecLocalSQL(QStringLiteral("Insert Into Fatura (ID, FaturaNo, MusteriID, FaturaTipi, Tarih, Tutari, KDV, "
                                            "Iskonto1, Iskonto2, AraIslem, Kapali, ToplamKoli) "
                                            "Values (?, ?, ?, 0, '15-05-2014', ?, ?, ?, 0, 0, 0, 1)"),
                             {i, i, 1 + (i * 37) % kCustomers, 100.0 + i % 50, 18.0, (i % 4) * 1.5});
            if (i % 10 == 0) {
                // Companions take IDs 5010 to 10000, clear of the sales, and keep the sale's ID in
                // ToplamKoli. They bring the table to 5,500 rows while the list must still show
                // 5,000, so a companion listed as a row of its own fails the check.
                zd::ExecLocalSQL(QStringLiteral("Insert Into Fatura (ID, FaturaNo, MusteriID, FaturaTipi, Tutari, KDV, "
                                                "Iskonto1, Iskonto2, AraIslem, ToplamKoli) "
                                                "Values (?, ?, ?, 13, 5, 0, 0, 0, 0, ?)"),
                                 {kDocuments + i, i, 1 + (i * 37) % kCustomers, i});
            }
        }
        // Products P00001.., each with its unit row; a protocol row for the customer on every
        // third product and one for everyone on every seventh.
        for (int i = 1; i <= kProducts; ++i) {
            // The key that ties the three tables together: the unit row and the protocol rows
            // carry it as their StokNo.
            const QString dbind = QString::number(100000 + i);
            // The number is padded to five digits, so product 42 is P00042, and each code begins
            // with the P that the listing is asked for.
            zd::ExecLocalSQL(QStringLiteral("Insert Into Stok (ID, DBIND, StokKodu, Cinsi, Birimi, Miktar, Yukleme, Satis) "
                                            "Values (?, ?, ?, ?, 'ADET', ?, 2, 1)"),
                             {i, dbind, QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')),
                              QStringLiteral("Ürün %1").arg(i), double(i % 40)});
            // Odd products have KDVDAHIL at 1 and even ones at 0, so the pricing takes both its
            // branches, with and without the tax division.
            zd::ExecLocalSQL(QStringLiteral("Insert Into BIRIMLEREX (STOKNO, BIRIMADI, DBIND, KDV, KDVDAHIL, CARPAN, "
                                            "SATISFIYATI, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, "
                                            "SATISFIYATIPARABIRIMI) Values (?, 'ADET', ?, 18, ?, 1, ?, ?, ?, ?, 'TL')"),
                             {dbind, QStringLiteral("U%1").arg(i), i % 2, 10.0 + i % 90, 11.0, 12.0, 13.0});
            if (i % 3 == 0) {
                // Even products get price 0, which sends the pricing back to the list price. The
                // discount is 2 only on multiples of 15 and otherwise -1, which leaves the
                // document's own. Product 6 therefore has neither price nor discount from its row,
                // while product 15 has 9.5 and 2.
                zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOL (DBIND, StokNo, Fiyat, FiatStr, Iskonto1, KDV) "
                                                "Values (?, ?, ?, '2', ?, 8)"),
                                 {kMusteri, dbind, i % 2 == 0 ? 0.0 : 9.5, i % 5 == 0 ? 2.0 : -1.0});
            }
            if (i % 7 == 0) {
                // Multiples of 21 now have two protocol rows, this one and the customer's. The
                // listing must still give one line for each of them, or the count goes past
                // kProducts.
                zd::ExecLocalSQL(QStringLiteral("Insert Into PROTOKOL (DBIND, StokNo, Fiyat, OpsiyonGun) "
                                                "Values ('-1', ?, 7.25, 30)"),
                                 {dbind});
            }
        }
        // The commit has to come before the second connection reads: until then the rows are
        // visible to the inserting connection alone.
        transaction.Commit();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        return handle;
    }();
    return db;
}

// The last SELECT the handheld ran, to run it again raw.
QString LastQuery(const std::function<void()>& run)
{
    QString last;
    // Each later Select overwrites the one before, so what remains is the last one run() issued,
    // or an empty string if it issued none.
    zd::LocalDatabase().SetStatementObserver([&last](const QString& sql) {
        if (sql.startsWith(QLatin1String("Select"), Qt::CaseInsensitive))
            last = sql;
    });
    run();
    // The observer holds a reference to the local string, so it must be taken off before this
    // function returns.
    zd::LocalDatabase().SetStatementObserver({});
    return last;
}

// Building, showing and destroying the dialog all fall inside the timed pass, since it lives in
// the loop body.
void BM_FaturaListesi_Lumak(benchmark::State& state)
{
    Prepare();
    int rows = 0;
    for (auto _ : state) {
        zd::CFaturalarDialog dialog(0, false);
        dialog.show();
        // Handles the events that show() posted while the clock still runs, and before the rows
        // are counted.
        QApplication::processEvents();
        rows = dialog.Liste()->GetItemCount();
    }
    // The count is overwritten in each pass, so this checks the last one.
    if (rows != kDocuments)
        state.SkipWithError("not every document was listed");
}
BENCHMARK(BM_FaturaListesi_Lumak)->Unit(benchmark::kMillisecond);

void BM_FaturaListesi_Raw(benchmark::State& state)
{
    sqlite3* db = Prepare();
    // The text is taken once, outside the timing, with the same arguments the dialog gets. A
    // change to the statement arrives here by itself, but the parameter and column numbers below
    // have to be brought in line by hand.
    const QByteArray sql = LastQuery([] { zd::ReadFaturaListesi(0, false); }).toUtf8();
    const QString tipi = QStringLiteral("Satış Faturası");
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        // Parameters count from 1 and columns from 0. One left unbound would be NULL, and an
        // equality test against NULL matches nothing.
        sqlite3_bind_int(stmt, 1, 0);
        sqlite3_bind_int(stmt, 2, 0);
        QList<QStringList> cells;
        double toplam = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const double net = sqlite3_column_double(stmt, 10);
            toplam += net;
            cells.append({Text(stmt, 0), tipi, Text(stmt, 7), Text(stmt, 4), Cell("%10.02f", net)});
        }
        sqlite3_finalize(stmt);
        // Keeps the optimizer from dropping the total, which nothing else reads.
        benchmark::DoNotOptimize(Cell("%.02f", toplam));
        rows = int(cells.size());
    }
    if (rows != kDocuments)
        state.SkipWithError("not every document was read");
}
BENCHMARK(BM_FaturaListesi_Raw)->Unit(benchmark::kMillisecond);

void BM_TopluUrunListesi_Lumak(benchmark::State& state)
{
    Prepare();
    int rows = 0;
    for (auto _ : state) {
        zd::CTopluUrunEkleme ekleme;
        // The document comes first, since Listele prices for the customer and discount set here.
        // The raw run's fallback of 3.0 corresponds to this "3".
        ekleme.SetBelge(0, kMusteri, QStringLiteral("3"));
        rows = int(ekleme.Listele(zd::CTopluUrunEkleme::CSira::StokKodu, QStringLiteral("P")).size());
    }
    if (rows != kProducts)
        state.SkipWithError("not every product was listed");
}
BENCHMARK(BM_TopluUrunListesi_Lumak)->Unit(benchmark::kMillisecond);

// The same statement, the same pricing and the same texts, with the records' values.
void BM_TopluUrunListesi_Raw(benchmark::State& state)
{
    sqlite3* db = Prepare();
    const QByteArray sql = LastQuery([] {
                               zd::CTopluUrunEkleme ekleme;
                               ekleme.SetBelge(0, kMusteri, QStringLiteral("3"));
                               ekleme.Listele(zd::CTopluUrunEkleme::CSira::StokKodu, QStringLiteral("P"));
                           }).toUtf8();
    // Bound below with SQLITE_STATIC, so SQLite reads these very bytes while stepping. They are
    // declared outside the loop to outlive each statement.
    const QByteArray musteri = kMusteri.toUtf8();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, musteri.constData(), -1, SQLITE_STATIC);
        // The DBIND under which the protocol rows for everyone are stored.
        sqlite3_bind_int(stmt, 2, -1);
        sqlite3_bind_text(stmt, 3, "P%", -1, SQLITE_STATIC);
        QList<QStringList> cells;
        QList<double> iskontolar;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // A positive value here means a protocol row applies, and price, tax and the
            // tax-included flag then come from its columns instead of the unit's.
            const bool pro = sqlite3_column_int(stmt, 10) > 0;
            const QString fiatStr = Text(stmt, 18);
            // The protocol's FiatStr picks the list price: "2" takes column 4, "3" column 5, and
            // anything else, an empty text included, column 2.
            const double liste = sqlite3_column_double(stmt, fiatStr == QLatin1String("2") ? 4
                                                                 : fiatStr == QLatin1String("3") ? 5 : 2);
            const bool dahil = sqlite3_column_int(stmt, pro ? 21 : 8) == 1;
            double kdv = sqlite3_column_double(stmt, pro ? 12 : 9);
            double fiyat = pro ? sqlite3_column_double(stmt, 11) : liste;
            // A protocol tax of -1 falls back to the unit's rate. This has to happen before the
            // division below, which would otherwise divide by 0.99.
            if (kdv == -1.0)
                kdv = sqlite3_column_double(stmt, 9);
            if (fiyat == 0.0 || fiyat == -1.0)
                fiyat = liste;
            // Takes the tax out of the price: 11.80 at 18 percent becomes 11.80 / 1.18 = 10.00.
            if (dahil)
                fiyat /= (kdv + 100.0) * 0.01;
            // A missing factor reads as 0 and counts as 1, so the quantity is not wiped out.
            const double carpan = sqlite3_column_double(stmt, 22) > 0 ? sqlite3_column_double(stmt, 22) : 1.0;
            // The -1 of most customer protocol rows and a NULL, read as 0, both end at 3.0.
            iskontolar.append(sqlite3_column_double(stmt, 13) > 0 ? sqlite3_column_double(stmt, 13) : 3.0);
            cells.append({QString(), Text(stmt, 0), Text(stmt, 1), Cell("%.03f", sqlite3_column_double(stmt, 6) * carpan),
                          Cell("%10.04f", fiyat), Text(stmt, 20), Text(stmt, 19), Text(stmt, 23)});
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(iskontolar);
        rows = int(cells.size());
    }
    if (rows != kProducts)
        state.SkipWithError("not every product was read");
}
BENCHMARK(BM_TopluUrunListesi_Raw)->Unit(benchmark::kMillisecond);

} // namespace
