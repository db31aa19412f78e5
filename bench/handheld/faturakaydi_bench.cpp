// Saving a sale of 500 lines (lines, stock, customer counters, log and visit in one transaction)
// and loading it again, against raw sqlite3 running the same statements in one transaction.
#include "bench/handheld/benchdatafile.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/sales/faturakaydi.h"
#include "handheld/sales/faturayukleme.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <string>

namespace {

// The count sets the seeded products, the lines of the document and the number both benchmarks
// expect back. The raw header insert repeats it in literals: 500 lines of 2 at 1.25 make 1250, 8
// percent KDV makes 100, and ToplamKoli is 500. A new count needs new literals there, and a new
// value for the 1350.0 added to the customer counters.
constexpr int kLines = 500;

// The lambda initialises a static, so the data file is created and filled on the first call and
// both benchmarks then share one raw handle.
sqlite3* Prepare()
{
    static sqlite3* db = [] {
        CreateAndOpenBenchDataFile();
        zd::CLocalTransaction transaction;
        for (int i = 1; i <= kLines; ++i) {
            // A table name cannot be a bound parameter, so it is put into the text. Both tables
            // get the same ID and DBIND (product 1 is 1001 with code S1), which lets one key
            // update the counters in both.
            for (const char* table : {"Stok", "TumStoklar"})
                zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, DBIND, StokKodu, Cinsi, Birimi) "
                                                "Values (?, ?, ?, ?, 'ADET')").arg(QLatin1String(table)),
                                 {i, QString::number(1000 + i), QStringLiteral("S%1").arg(i), QStringLiteral("Ürün %1").arg(i)});
        }
        for (const char* table : {"Musteri", "TumMusteriler"})
            zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, DBIND, Unvani) Values (1, '501', 'Ayşe Market')")
                                 .arg(QLatin1String(table)));
        // The rows must be committed before the second connection uses the file, because it cannot
        // see another connection's open transaction.
        transaction.Commit();
        sqlite3* handle = nullptr;
        sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        // A lock held by the program's own connection makes this handle wait for up to 60 seconds
        // instead of failing at once with SQLITE_BUSY.
        sqlite3_busy_timeout(handle, 60000);
        return handle;
    }();
    return db;
}

// Empties the four tables a sale inserts into, so every pass starts without an earlier document.
// Products and customers stay, and so do the Satis counters, which keep growing from pass to pass.
void Clear(sqlite3* db)
{
    sqlite3_exec(db, "Delete From FaturaDetay; Delete From Fatura; Delete From LOG; Delete From Ziyaret;", nullptr,
                 nullptr, nullptr);
}

zd::CFaturaKaydi Belge()
{
    zd::CFaturaKaydi kayit;
    kayit.musteriDBIND = QStringLiteral("501");
    kayit.unvan = QStringLiteral("Ayşe Market");
    kayit.konu = QStringLiteral("Satış Faturası");
    kayit.belgeNo = QStringLiteral("7");
    kayit.tarih = QStringLiteral("15-05-2014");
    kayit.toplamText = QStringLiteral("1000.00");
    for (int i = 1; i <= kLines; ++i) {
        zd::FaturaSatirKaydi satir;
        // Line i points at the product seeded with ID i. Loading joins lines to products, so an ID
        // outside 1 to 500 would lose its line.
        satir.StokID = i;
        satir.StokKodu = QStringLiteral("S%1").arg(i);
        satir.Birimi = QStringLiteral("ADET");
        satir.ParaBirimi = QStringLiteral("TL");
        satir.Miktari = 2;
        satir.Fiati = satir.YTLFiati = 1.25;
        satir.KDV = 8;
        satir.Carpan = 1;
        satir.KoliAdedi = 1;
        satir.ToplamAdet = 2;
        kayit.satirlar.append(satir);
    }
    return kayit;
}

void BM_FaturaKaydet_Lumak(benchmark::State& state)
{
    sqlite3* db = Prepare();
    const zd::CFaturaKaydi kayit = Belge();
    qsizetype loaded = 0;
    for (auto _ : state) {
        // Clearing out the last document is kept out of the measured time; saving and loading are
        // both inside it.
        state.PauseTiming();
        Clear(db);
        state.ResumeTiming();
        const int id = zd::SaveFatura(kayit);
        loaded = zd::LoadFatura(id).satirlar.size();
    }
    // The count comes from the last pass, since each pass overwrites it.
    if (loaded != kLines)
        state.SkipWithError("not every line came back");
}
BENCHMARK(BM_FaturaKaydet_Lumak)->Unit(benchmark::kMillisecond);

void BM_FaturaKaydet_Raw(benchmark::State& state)
{
    sqlite3* db = Prepare();
    int loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Clear(db);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // The statements are prepared inside the timed loop, so their preparation counts once per
        // pass, while the line statements are reused 500 times.
        Statement dbind(db, "Select DBIND From Stok Where ID = ?");
        Statement stok(db, "Update Stok Set Satis = Satis + ? Where DBIND = ?");
        Statement tumStok(db, "Update TumStoklar Set Satis = Satis + ? Where DBIND = ?");
        Statement musteriId(db, "Select ID From Musteri Where DBIND = ?");
        Statement maxId(db, "Select Max(ID) From Fatura");
        Statement header(db, "Insert Into Fatura (IslemDovizi, IslemKuru, Kapali, AraIslem, OzelKod1, OzelKod2, "
                             "FaturaTipi, SatirIskontosu, OpsiyonGun, Iskonto1, Iskonto2, IslemZamani, FaturaNo, "
                             "MusteriID, Tarih, Tutari, KDV, KM, ToplamKoli) "
                             "Values ('TL', 1, 0, 0, '', '', 0, 0, 0, 0, 0, '15-05-2014 10:00:00', 7, 1, "
                             "'15-05-2014', 1250, 100, 0, 500)");
        // Two values change from line to line: the first parameter is StokID and the second is
        // FaturaID. SatirNet is 2 times 1.25, so 2.5.
        Statement line(db, "Insert Into FaturaDetay (PARABIRIMI, YTLTUTARI, ISLEMDOVIZUTARI, KDV, SatirNet, "
                           "Iskonto1, Iskonto2, Iskonto3, Iskonto4, OpsiyonGun, StokID, Miktari, FaturaID, Fiati, "
                           "Birimi, Carpan, BirimExID, UrunTipi, Iskonto1T, Iskonto2T, Iskonto3T, Iskonto4T, "
                           "KoliAdedi, ToplamAdet, SERINO) Values ('TL', 1.25, 1.25, 8, 2.5, 0, 0, 0, 0, 0, ?, 2, ?, "
                           "1.25, 'ADET', 1, '', 0, 0, 0, 0, 0, 1, 2, '')");
        Statement musteri(db, "Update Musteri Set Satis = Satis + ? Where DBIND = ?");
        Statement tumMusteri(db, "Update TumMusteriler Set Satis = Satis + ? Where DBIND = ?");
        Statement log(db, "Insert Into LOG (Tarih, Modul, Islem, Aciklama) Values ('15-05-2014 10:00:00', "
                          "'Satış Faturası', 'Ekleme', 'Ayşe Market, (7 Nolu) Tutar: 1350.00')");
        Statement ziyaret(db, "Insert Into Ziyaret (KM, MusteriID, Konu, Sonuc, Tarih, Aciklama, IslemZamani) "
                              "Values (0, (Select ID From TumMusteriler Where DBIND = '501' Limit 1), "
                              "'Satış Faturası', 'işlem Yapıldı', '15-05-2014', 'ziyaret', '15-05-2014 10:00:00')");
        for (int i = 1; i <= kLines; ++i) {
            sqlite3_bind_int(dbind.stmt, 1, i);
            std::string key;
            // The key is copied into a string before the reset, because the pointer from
            // sqlite3_column_text is no longer valid after it.
            if (sqlite3_step(dbind.stmt) == SQLITE_ROW)
                key = reinterpret_cast<const char*>(sqlite3_column_text(dbind.stmt, 0));
            sqlite3_reset(dbind.stmt);
            for (Statement* update : {&stok, &tumStok}) {
                sqlite3_bind_double(update->stmt, 1, 2.0);
                // SQLITE_TRANSIENT makes SQLite keep its own copy, as key is destroyed at the end
                // of this pass of the loop.
                sqlite3_bind_text(update->stmt, 2, key.c_str(), -1, SQLITE_TRANSIENT);
                update->Run();
            }
        }
        // The header text already holds MusteriID 1, so the ID found here is not used further.
        sqlite3_bind_text(musteriId.stmt, 1, "501", -1, SQLITE_STATIC);
        musteriId.Run();
        header.Run();
        // The read runs in the same transaction as the insert and therefore sees the new header.
        // Clear emptied Fatura before, so the highest ID is the one just inserted.
        sqlite3_step(maxId.stmt);
        const int id = sqlite3_column_int(maxId.stmt, 0);
        sqlite3_reset(maxId.stmt);
        for (int i = 1; i <= kLines; ++i) {
            sqlite3_bind_int(line.stmt, 1, i);
            sqlite3_bind_int(line.stmt, 2, id);
            line.Run();
        }
        for (Statement* update : {&musteri, &tumMusteri}) {
            // The customer counters rise by the total with KDV, 1250 + 100 = 1350. The literal key
            // can be bound as SQLITE_STATIC because it lives as long as the program.
            sqlite3_bind_double(update->stmt, 1, 1350.0);
            sqlite3_bind_text(update->stmt, 2, "501", -1, SQLITE_STATIC);
            update->Run();
        }
        log.Run();
        ziyaret.Run();
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        Statement read(db, "Select f.FaturaTipi, f.FaturaNo, f.Tarih, m.Unvani From Fatura f "
                           "Left Join Musteri m On m.ID = f.MusteriID Where f.ID = ?");
        sqlite3_bind_int(read.stmt, 1, id);
        read.Run();
        // The inner join drops a line whose product is missing, which would show as a count below
        // 500.
        Statement lines(db, "Select d.Miktari, d.Fiati, s.StokKodu, d.StokID, s.Cinsi, d.Iskonto1, d.Iskonto2, "
                            "d.Iskonto3, d.Iskonto4, d.OpsiyonGun, d.Birimi, d.BirimExID, d.Carpan, d.KDV, "
                            "d.PARABIRIMI, d.KoliAdedi, d.ToplamAdet, d.YTLTUTARI, coalesce(d.SERINO, '') "
                            "From FaturaDetay d Join Stok s On s.ID = d.StokID Where d.FaturaID = ? Order By d.ID");
        sqlite3_bind_int(lines.stmt, 1, id);
        loaded = 0;
        while (sqlite3_step(lines.stmt) == SQLITE_ROW)
            ++loaded;
    }
    if (loaded != kLines)
        state.SkipWithError("not every line came back");
}
BENCHMARK(BM_FaturaKaydet_Raw)->Unit(benchmark::kMillisecond);

} // namespace
