// The online send of 500 sales documents of five lines over loopback to the online server, with
// the pauses at zero, against raw sqlite3 writing the same rows: the record's key, the header and
// line inserts into a file of the server's definition and the local mark, prepared, one server
// transaction and one local transaction per document as the send commits them.
#include "bench/handheld/benchdatafile.h"
#include "exchange/online/onlineserver.h"
#include "exchange/online/onlineserverfile.h"
#include "framework/core/passwordhash.h"
#include "handheld/core/deviceconfig.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/sleeper.h"
#include "handheld/output/onlinegonderim.h"
#include "handheld/output/onlineistemci.h"
#include "platform/text/inifile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kDocuments = 500;
// Also the number of products, since line i of each document sells product i. The amounts in the
// document headers are written for five lines and must change along with it.
constexpr int kLines = 5;
const QString kUser = QStringLiteral("plasiyer");
const QString kPassword = QStringLiteral("bench");

// Fills the handheld's side. Keys and texts given here appear again as literals in the raw
// benchmark, so a change in one place needs the same change in the other.
void FillRoute()
{
    CreateAndOpenBenchDataFile();
    zd::CLocalTransaction transaction;
    // 'B-1' returns as the start of the raw run's record keys and 'P01' as the PLASIYER of its
    // headers.
    zd::ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (PROGRAMDATA, APPPATH, OzelKod1, YuklemeID) "
                                    "Values (2, '', 'P01', 'B-1')"));
    zd::ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, FirmaKodu, Unvani) Values (1, '501', 'M1', 'Ayşe Market')"));
    for (int i = 1; i <= kLines; ++i)
        zd::ExecLocalSQL(QStringLiteral("Insert Into Stok (ID, DBIND, StokKodu, Cinsi) Values (?, ?, ?, ?)"),
                         {i, QString::number(1000 + i), QStringLiteral("S%1").arg(i), QStringLiteral("Ürün %1").arg(i)});
    for (int d = 1; d <= kDocuments; ++d) {
        // The amounts agree with the lines: five times 12.5 is 62.5, and 8 percent of that is the
        // tax of 5.
        zd::ExecLocalSQL(QStringLiteral("Insert Into Fatura (ID, FaturaNo, MusteriID, Tarih, Tutari, KDV, OpsiyonGun, "
                                        "Iskonto1, Iskonto2, SatirIskontosu, FaturaTipi, IslemZamani, KM, AraIslem, "
                                        "Kapali, IslemDovizi, IslemKuru) Values (?, ?, 1, '15.05.2026', 62.5, 5, 0, 0, "
                                        "0, 0, 0, '15.05.2026 10:00', 100, 0, 1, 'TL', 1)"),
                         {d, 1000 + d});
        for (int i = 1; i <= kLines; ++i)
            zd::ExecLocalSQL(QStringLiteral("Insert Into FaturaDetay (StokID, Miktari, FaturaID, Iskonto1, Iskonto2, "
                                            "Iskonto3, Iskonto4, Birimi, Carpan, BirimExID, Fiati, SatirNet, KDV, "
                                            "UrunTipi, PARABIRIMI, YTLTUTARI, ISLEMDOVIZUTARI) Values (?, 2, ?, 0, 0, "
                                            "0, 0, 'ADET', 1, ?, 6.25, 12.5, 8, 0, 'TL', 12.5, 12.5)"),
                             {i, d, QString::number(2000 + i)});
    }
    transaction.Commit();
}

// What both benchmarks share. The server works in one folder and the raw run writes into the
// other, so neither finds the other's rows, and both mark documents in the same route file.
struct Setup {
    QTemporaryDir serverFolder;
    QTemporaryDir rawFolder;
    std::unique_ptr<zd::TOnlineServer> server;
    sqlite3* route = nullptr;
};

Setup& Prepared()
{
    // Built on the first call and kept for the rest of the process, so the server goes on running
    // between benchmarks and its start is never timed.
    static Setup* setup = [] {
        auto* s = new Setup;
        FillRoute();
        // Both files come from the same call, which gives the raw inserts the same tables and
        // indexes to maintain as the server's.
        zd::EnsureOnlineServerFile(s->serverFolder.path());
        zd::EnsureOnlineServerFile(s->rawFolder.path());
        zd::IniFile ini(zd::DeviceConfigFileName());
        // The login the send reads back through ReadOnlineAyarlari(). It has to match the user and
        // password the server is given below.
        ini.WriteString(QStringLiteral("Online"), QStringLiteral("KULLANICI"), kUser);
        ini.WriteString(QStringLiteral("Online"), QStringLiteral("SIFRE"), kPassword);
        zd::TOnlineServerSettings settings;
        // Port 0 lets the system choose a free one, which the benchmark asks for through Port().
        settings.port = 0;
        settings.folder = s->serverFolder.path();
        settings.user = kUser;
        settings.passwordHash = zd::HashPassword(kPassword, 1000);
        s->server = std::make_unique<zd::TOnlineServer>(settings);
        QString error;
        s->server->Start(&error);
        // Replaces the handheld's waiting with nothing, so the send's pauses do not count as work.
        // It stays in place for the whole process.
        zd::SetHandheldSleeper([](int) {});
        sqlite3_open_v2(BenchDataFile().toUtf8().constData(), &s->route, SQLITE_OPEN_READWRITE, nullptr);
        // The program has its own connection to this file. With the timeout, a statement that
        // meets its lock waits up to a minute instead of failing at once with SQLITE_BUSY.
        sqlite3_busy_timeout(s->route, 60000);
        return s;
    }();
    return *setup;
}

// Puts both sides back to before the send. Each pass writes the same keys, so those must go with
// the documents, and the marks return to 0 so that the documents count as unsent again.
void Clear(const QString& serverFolder, sqlite3* route)
{
    sqlite3* server = nullptr;
    // Opened and closed within the call, so this connection holds no lock on the server's file
    // once the timing resumes.
    sqlite3_open(zd::OnlineServerFilePath(serverFolder).toUtf8().constData(), &server);
    sqlite3_exec(server, "Delete From FaturaDetay; Delete From Fatura; Delete From ONLINEALINAN;", nullptr, nullptr,
                 nullptr);
    sqlite3_close(server);
    sqlite3_exec(route, "Update Fatura Set SendServer = 0", nullptr, nullptr, nullptr);
}

int Sent(sqlite3* route)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(route, "Select Count(*) From Fatura Where SendServer = 1", -1, &statement, nullptr);
    // Count(*) gives one row even when nothing is marked, so there is a value to read.
    sqlite3_step(statement);
    const int sent = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return sent;
}

void BM_OnlineGonderim_Lumak(benchmark::State& state)
{
    Setup& setup = Prepared();
    const QString port = QString::number(setup.server->Port());
    zd::COnlineGonderimSecimi secim;
    secim.faturalar = true;
    bool ok = true;
    for (auto _ : state) {
        // Clearing is left out of the time, because it belongs to the benchmark and not to the
        // send.
        state.PauseTiming();
        Clear(setup.serverFolder.path(), setup.route);
        state.ResumeTiming();
        // A new client for each pass, so its connection is part of what is measured.
        zd::COnlineIstemci istemci;
        zd::COnlineGonderim gonderim(istemci, *zd::ReadOnlineAyarlari(), [](const QString&) {});
        // Once a pass has failed, the short circuit skips the sending in the later ones, and the
        // benchmark ends in the error below.
        ok = ok && gonderim.Calistir(QStringLiteral("127.0.0.1"), port, secim) == zd::COnlineGonderimSonucu::Tamamlandi;
    }
    // Each pass starts by clearing the marks, so the ones counted here come from the last pass
    // alone.
    if (!ok || Sent(setup.route) != kDocuments)
        state.SkipWithError("not every document went");
}
BENCHMARK(BM_OnlineGonderim_Lumak)->Unit(benchmark::kMillisecond);

void BM_OnlineGonderim_Raw(benchmark::State& state)
{
    Setup& setup = Prepared();
    sqlite3* server = nullptr;
    sqlite3_open(zd::OnlineServerFilePath(setup.rawFolder.path()).toUtf8().constData(), &server);
    for (auto _ : state) {
        state.PauseTiming();
        Clear(setup.rawFolder.path(), setup.route);
        state.ResumeTiming();
        // The four statements are prepared once per pass, inside the timing, and shared by its 500
        // documents. They go out of scope with the pass, before the server's file is closed.
        Statement key(server, "Insert Into ONLINEALINAN (ANAHTAR, TABLO, ZAMAN) Values (?, 'Fatura', '15.05.2026 10:00')");
        // The customer is stored under its DBIND, 501, and not under the local ID 1, and its code
        // and name are copied into the header.
        Statement header(server, "Insert Into Fatura (FaturaNo, MusteriID, Tarih, Tutari, KDV, OpsiyonGun, Iskonto1, "
                                 "Iskonto2, SatirIskontosu, FaturaTipi, OzelKod1, OzelKod2, IslemZamani, KM, AraIslem, "
                                 "Kapali, IslemDovizi, IslemKuru, FirmaKodu, FirmaUnvani, PLASIYER, SiparisID, SevkTipi) "
                                 "Values (?, 501, '15.05.2026', 62.5, 5, 0, 0, 0, 0, 0, NULL, NULL, "
                                 "'15.05.2026 10:00', 100, 0, 1, 'TL', 1, 'M1', 'Ayşe Market', 'P01', 0, 0)");
        // The line finds its header as the highest ID in Fatura. That holds because the header was
        // inserted just before, in the same transaction.
        Statement line(server, "Insert Into FaturaDetay (StokID, Miktari, FaturaID, Iskonto1, Iskonto2, Iskonto3, "
                               "Iskonto4, Iskonto1T, Iskonto2T, Iskonto3T, Iskonto4T, OpsiyonGun, Birimi, Carpan, "
                               "BirimExID, Fiati, SatirNet, KDV, UrunTipi, PARABIRIMI, YTLTUTARI, ISLEMDOVIZUTARI, "
                               "StokKodu, Cinsi, SeriNo, SatirID) Select ?, 2, (Select Max(ID) From Fatura), 0, 0, 0, "
                               "0, NULL, NULL, NULL, NULL, NULL, 'ADET', 1, ?, 6.25, 12.5, 8, 0, 'TL', 12.5, 12.5, ?, "
                               "?, NULL, 0");
        Statement mark(setup.route, "Update Fatura Set SendServer = 1 Where ID = ?");
        for (int d = 1; d <= kDocuments; ++d) {
            // Takes the write lock at once, so no other connection can add a header between this
            // document's header and its lines.
            sqlite3_exec(server, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            // Loading, table and local ID: document 7 has the key B-1/Fatura/7.
            const std::string anahtar = "B-1/Fatura/" + std::to_string(d);
            sqlite3_bind_text(key.stmt, 1, anahtar.c_str(), -1, SQLITE_TRANSIENT);
            key.Run();
            sqlite3_bind_int(header.stmt, 1, 1000 + d);
            header.Run();
            for (int i = 1; i <= kLines; ++i) {
                const std::string kod = "S" + std::to_string(i);
                const std::string cinsi = "Ürün " + std::to_string(i);
                sqlite3_bind_int(line.stmt, 1, 1000 + i);
                sqlite3_bind_int(line.stmt, 2, 2000 + i);
                // SQLITE_TRANSIENT makes SQLite copy the bytes, as these strings live only for one
                // turn of the loop.
                sqlite3_bind_text(line.stmt, 3, kod.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line.stmt, 4, cinsi.c_str(), -1, SQLITE_TRANSIENT);
                line.Run();
            }
            sqlite3_exec(server, "COMMIT", nullptr, nullptr, nullptr);
            // The mark follows the server's commit. A stop between the two leaves a document
            // stored but unmarked, where the other order could leave it marked and never stored.
            sqlite3_exec(setup.route, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_bind_int(mark.stmt, 1, d);
            mark.Run();
            sqlite3_exec(setup.route, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_close(server);
    // Counts the marks of the last pass, as the Lumak run does.
    if (Sent(setup.route) != kDocuments)
        state.SkipWithError("not every document was marked");
}
BENCHMARK(BM_OnlineGonderim_Raw)->Unit(benchmark::kMillisecond);

} // namespace
