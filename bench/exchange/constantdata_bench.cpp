// "Veri Hazırla" over 10,000 stock cards with two units each and 5,000 customers on routes,
// against raw sqlite3 running the same selects and the same prepared inserts into a fresh
// file in one transaction, side by side.
#include "bench/benchperiod.h"
#include "bench/rawcolumn.h"
#include "exchange/datafile/datafiledef.h"
#include "exchange/terminal/constantdata.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int Stocks = 10000;
constexpr int Customers = 5000;

BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, {});
        CreatePeriodTables(conn, {"TBLCARI", "TBLSTOKLAR", "TBLBIRIMLEREX", "TBLDEPOLAR", "TBLDOVIZLER", "TBLBOLGECARILER"});
        QList<QVariantList> stocks, units, customers, members;
        for (int s = 1; s <= Stocks; ++s) {
            stocks.append({s, QStringLiteral("S%1").arg(s), QStringLiteral("Stok %1").arg(s), 2 * s - 1});
            for (int u = 0; u < 2; ++u)
                units.append({2 * s - 1 + u, s, u ? QStringLiteral("KOLI") : QStringLiteral("ADET"), u ? 12 : 1,
                              QStringLiteral("869%1%2").arg(s).arg(u), 1.5 * s, u});
        }
        for (int c = 1; c <= Customers; ++c) {
            customers.append({c, QStringLiteral("C%1").arg(c), QStringLiteral("Müşteri %1").arg(c), QStringLiteral("10+5")});
            members.append({c % 20 + 1, c, QStringLiteral("%1").arg(c, 13, 10, QLatin1Char('0'))});
        }
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI, ANABIRIM, KDV, DELETED) "
                                         "VALUES(?1, ?2, ?3, ?4, 18, 0)"),
                          stocks);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, CARPAN, BARKOD, SATISFIYATI1, "
                                         "SATISFIYATIPB1) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                          units);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, SATISISKONTO, DELETED) "
                                         "VALUES(?1, ?2, ?3, ?4, 0)"),
                          customers);
        conn.ExecuteArray(QStringLiteral("INSERT INTO TBLBOLGECARILER(BOLGEID, CARIKARTNO, BARKOD) VALUES(?1, ?2, ?3)"),
                          members);
        conn.Execute(QStringLiteral("INSERT INTO TBLDOVIZLER(KARTNO, SEMBOL) VALUES(1, 'USD');"
                                    "INSERT INTO TBLDEPOLAR(KOD, ACIKLAMA, DELETED) VALUES('D1', 'Araç 1', 0);"
                                    "CREATE INDEX TBLCARI_KARTNO ON TBLCARI(KARTNO);"
                                    "CREATE INDEX TBLSTOKLAR_KARTNO ON TBLSTOKLAR(KARTNO);"
                                    "CREATE INDEX TBLBIRIMLEREX_KARTNO ON TBLBIRIMLEREX(KARTNO)"));
        conn.Close();
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

void BM_VeriHazirla(benchmark::State& state)
{
    zd::TBaseDataModule& office = *Main().DataMod();
    for (auto _ : state)
        zd::PrepareConstantFile(office, zd::appFerunmak);
}

void Exec(sqlite3* db, const QString& sql)
{
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

// Copies every row of the select into the insert, the values bound in the order given.
void Copy(sqlite3* source, sqlite3* target, const char* select, const char* insert, const QList<int>& columns)
{
    sqlite3_stmt* from = nullptr;
    sqlite3_stmt* into = nullptr;
    sqlite3_prepare_v2(source, select, -1, &from, nullptr);
    sqlite3_prepare_v2(target, insert, -1, &into, nullptr);
    while (sqlite3_step(from) == SQLITE_ROW) {
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = RawColumn(from, columns[i]);
            if (value.typeId() == QMetaType::QString) {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(into, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else if (value.isNull()) {
                sqlite3_bind_null(into, i + 1);
            } else {
                sqlite3_bind_double(into, i + 1, value.toDouble());
            }
        }
        sqlite3_step(into);
        sqlite3_reset(into);
    }
    sqlite3_finalize(from);
    sqlite3_finalize(into);
}

void BM_RawVeriHazirla(benchmark::State& state)
{
    Main();
    const QString path = zd::ProgramFilePath(QStringLiteral("Raw.lum"));
    const QString tables = zd::CreateTableStatements(QStringLiteral("TL")).join(u';');
    sqlite3* office = nullptr;
    sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &office);
    for (auto _ : state) {
        QFile::remove(path);
        sqlite3* file = nullptr;
        sqlite3_open(path.toUtf8().constData(), &file);
        Exec(file, QStringLiteral("BEGIN"));
        Exec(file, tables);
        Copy(office, file, "Select ID, KOD, ACIKLAMA FROM TBLDEPOLAR WHERE DELETED = 0",
             "INSERT INTO DEPOLAR(DEPOADI, DBIND) VALUES (?, ?)", {2, 0});
        Copy(office, file,
             "Select S.KARTNO, IFNULL(KDVDAHIL, 0), STOKKODU, CINSI, KDV, B.BIRIMADI, B.BARKOD, IFNULL(B.SATISFIYATI1, 0), "
             "IFNULL(B.SATISFIYATI2, 0), IFNULL(B.SATISFIYATI3, 0), IFNULL(B.SATISFIYATI4, 0), KOD1, KOD2, KOD3, KOD4, "
             "KOD5 From TBLSTOKLAR S LEFT OUTER JOIN TBLBIRIMLEREX B ON S.ANABIRIM = B.KARTNO Where S.DELETED = 0",
             "INSERT INTO TumStoklar(KDVMUHASEBEKODU, MUHASEBEKODU, DBIND, KDVDahil, StokKodu, Cinsi, KDV, Birimi, Barkod, "
             "SatisFiati1, SatisFiati2, SatisFiati3, SatisFiati4, OzelKod1, OzelKod2, OzelKod3, OzelKod4, OzelKod5, "
             "OzelKod6, OzelKod7, OzelKod8, StokTipi) VALUES(-1, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
             "'', '', '', 100)",
             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        Copy(office, file,
             "Select B.STOKID, B.BIRIMADI, B.KARTNO, IFNULL(STOK.KDVDAHIL, 0), STOK.KDV, B.CARPAN, B.BARKOD, "
             "B.SATISFIYATI1, B.SATISFIYATI2, B.SATISFIYATI3, B.SATISFIYATI4, IFNULL(D1.SEMBOL, 'TL'), "
             "IFNULL(D2.SEMBOL, 'TL'), IFNULL(D3.SEMBOL, 'TL'), IFNULL(D4.SEMBOL, 'TL') FROM TBLBIRIMLEREX B "
             "LEFT JOIN TBLSTOKLAR AS STOK ON STOK.KARTNO = B.STOKID LEFT JOIN TBLDOVIZLER D1 ON D1.KARTNO = "
             "B.SATISFIYATIPB1 LEFT JOIN TBLDOVIZLER D2 ON D2.KARTNO = B.SATISFIYATIPB2 LEFT JOIN TBLDOVIZLER D3 ON "
             "D3.KARTNO = B.SATISFIYATIPB3 LEFT JOIN TBLDOVIZLER D4 ON D4.KARTNO = B.SATISFIYATIPB4 Where STOK.DELETED = 0",
             "INSERT INTO TUMBIRIMLEREX(ODEMEPLANI, KDV, KDVDAHIL, DBIND, STOKNO, BIRIMADI, BARCODE, CARPAN, SATISFIYATI, "
             "SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, SATISFIYATIPARABIRIMI, SATISFIYATI1PARABIRIMI, "
             "SATISFIYATI2PARABIRIMI, SATISFIYATI3PARABIRIMI, MusteriID, ALISFIYATI, ALISFIYATI1, ALISFIYATI2, "
             "ALISFIYATI3, ALISFIYATIPARABIRIMI, ALISFIYATI1PARABIRIMI, ALISFIYATI2PARABIRIMI, ALISFIYATI3PARABIRIMI) "
             "VALUES(-1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1, 1, 1, 1, 1, 'TL', 'TL', 'TL', 'TL')",
             {4, 3, 2, 0, 1, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14});
        Copy(office, file,
             "SELECT C.KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, B.BARKOD, TELEFON1, VERGIDAIRESI, VERGINO, "
             "IFNULL(RISKLIMITI, 0), IFNULL(BAKIYE, 0), KOD1, KOD2, KOD3, KOD4, KOD5, IFNULL(D.SEMBOL, 'TL'), URL, EMAIL, "
             "14.5, ADRES FROM TBLBOLGECARILER B Left Outer Join TBLCARI C ON B.CARIKARTNO = C.KARTNO Left Outer Join "
             "TBLDOVIZLER D ON D.KARTNO = C.DOVIZID WHERE C.DELETED = 0",
             "Insert Into TumMusteriler(Opsiyon, OdemePlani, MuhasebeKodu, FaturaSayisi, FaturaLimiti, KesilenFatura, "
             "FaturaToplami, CekLimiti, SenetLimiti, KrediLimiti, PARABIRIMI, BARKOD, DBIND, RiskLimiti, Firmakodu, "
             "FirmaAdi, Unvani, Telefon, VergiDairesi, VergiNosu, Bakiye, WEB, EMail, Iskonto, Adres, OzelKod1, OzelKod2, "
             "OzelKod3, OzelKod4, OzelKod5) VALUES(0, -1, -1, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
             "?, ?, ?, ?, ?, ?, ?)",
             {15, 4, 0, 8, 1, 2, 3, 5, 6, 7, 9, 16, 17, 18, 19, 10, 11, 12, 13, 14});
        Exec(file, QStringLiteral("COMMIT"));
        sqlite3_close(file);
    }
    sqlite3_close(office);
}

}  // namespace

BENCHMARK(BM_VeriHazirla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawVeriHazirla)->Unit(benchmark::kMillisecond);
