// An online read of the balances of 2,000 customers and the prices of 4,000 units over loopback
// from the online server, against raw sqlite3 answering the same function selects on the
// server's file and making the same local updates in one transaction.
#include "bench/handheld/benchdatafile.h"
#include "exchange/online/onlinereadfunctions.h"
#include "exchange/online/onlineserver.h"
#include "exchange/online/onlineserverfile.h"
#include "framework/core/passwordhash.h"
#include "handheld/core/deviceconfig.h"
#include "handheld/core/localtransaction.h"
#include "handheld/output/onlineistemci.h"
#include "handheld/output/onlinelogin.h"
#include "handheld/output/onlineokuma.h"
#include "platform/text/inifile.h"
#include "platform/text/numbertext.h"

#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kCustomers = 2000;
// With 4,000 units over these, each stock has four units.
constexpr int kStocks = 1000;
constexpr int kUnits = 4000;

const QString kUser = QStringLiteral("plasiyer");
const QString kPassword = QStringLiteral("Gizli-Şifre");

QString ServerFolder()
{
    // Created on the first call and kept until the process ends, so the filling, the server and
    // the raw run all use one folder.
    static QTemporaryDir dir;
    return dir.path();
}

void ExecRaw(sqlite3* db, const QString& sql)
{
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
}

// The same customers, stocks and units in the data file and in the server's file, with the
// office's balances and prices; the device's login is the server's.
void Prepare()
{
    // The initializer runs once, so the second benchmark finds the rows as the first one left
    // them. Both write the same balances and prices, which leaves the work the same.
    static const bool done = [] {
        CreateAndOpenBenchDataFile();
        zd::EnsureOnlineServerFile(ServerFolder());
        sqlite3* server = nullptr;
        sqlite3_open(zd::OnlineServerFilePath(ServerFolder()).toUtf8().constData(), &server);
        // The server's rows get a transaction of their own. It can stay open beside the local one,
        // since the two are on different files.
        ExecRaw(server, QStringLiteral("Begin"));
        zd::CLocalTransaction transaction;
        for (int i = 1; i <= kCustomers; ++i) {
            // The customer goes into both tables because a read updates both, the route's and the
            // full list.
            for (const char* table : {"Musteri", "TumMusteriler"})
                zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (Unvani, DBIND, FirmaKodu) Values (?, ?, ?)")
                                     .arg(QLatin1String(table)),
                                 {QStringLiteral("Müşteri %1").arg(i), QString::number(i), QStringLiteral("M%1").arg(i)});
            // Balances differ by customer: number 3 owes 4.5.
            ExecRaw(server, QStringLiteral("Insert Into TumMusteriler (DBIND, Bakiye) Values ('%1', %2)").arg(i).arg(i * 1.5));
        }
        for (int i = 1; i <= kStocks; ++i) {
            zd::ExecLocalSQL(QStringLiteral("Insert Into TumStoklar (DBIND, StokKodu, Cinsi) Values (?, ?, ?)"),
                             {QString::number(i), QStringLiteral("S%1").arg(i), QStringLiteral("Ürün %1").arg(i)});
        }
        for (int i = 1; i <= kUnits; ++i) {
            // The remainder runs from 0 to 999, so the keys run from 1 to 1000: unit 999 belongs
            // to stock 1000 and unit 1000 to stock 1.
            const QString stok = QString::number(1 + i % kStocks);
            for (const char* table : {"TumBirimlerEx", "BirimlerEx"})
                zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (DBIND, STOKNO) Values (?, ?)").arg(QLatin1String(table)),
                                 {QString::number(i), stok});
            // The first arg() fills both places marked %1, so unit 7 gets the key '7' and the
            // price 7.25. The second one fills in the stock.
            ExecRaw(server, QStringLiteral("Insert Into TumBirimlerEx (DBIND, STOKNO, SATISFIYATI, SATISFIYATI1, "
                                           "SATISFIYATI2, SATISFIYATI3) Values ('%1', '%2', %1.25, 2, 3, 4)")
                                .arg(i)
                                .arg(stok));
        }
        transaction.Commit();
        // Committed and closed before anyone else opens the file, so the rows are visible and no
        // write lock remains.
        ExecRaw(server, QStringLiteral("Commit"));
        sqlite3_close(server);
        zd::IniFile ini(zd::DeviceConfigFileName());
        ini.WriteString(QStringLiteral("Online"), QStringLiteral("KULLANICI"), kUser);
        ini.WriteString(QStringLiteral("Online"), QStringLiteral("SIFRE"), kPassword);
        return true;
    }();
    (void)done;
}

void BM_OnlineOkuma_Lumak(benchmark::State& state)
{
    Prepare();
    zd::TOnlineServerSettings settings;
    // Any free port will do. The client asks the running server for the one it got.
    settings.port = 0;
    settings.folder = ServerFolder();
    settings.user = kUser;
    settings.passwordHash = zd::HashPassword(kPassword, 1000);
    // The functions are handed to the server because the read fetches its values through them. The
    // raw run registers the same list on its own connection.
    zd::TOnlineServer server(settings, zd::OnlineReadFunctions());
    QString error;
    // Started once, before the loop, so its start is not timed. Without a server there is nothing
    // to measure, and the benchmark ends here with its message.
    if (!server.Start(&error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        zd::COnlineIstemci client;
        // Connecting, logging in and opening the database depend on each other in this order, and
        // the first failure skips the rest. All three are part of each timed pass.
        if (!client.Open(QStringLiteral("127.0.0.1"), server.Port()) || !zd::LoginOnline(client)
            || !client.OpenDatabase(ServerFolder() + QStringLiteral("/Online\\Online.lum"))) {
            state.SkipWithError("no connection");
            return;
        }
        zd::COnlineOkuma okuma(client, zd::LocalDatabase(), false, QStringLiteral("3"), {});
        // Only these two steps are switched on, and they are the two the raw run repeats.
        zd::COnlineOkumaAdimlari adimlar;
        adimlar.bakiyeler = true;
        adimlar.fiatlar = true;
        if (!okuma.Oku(adimlar)) {
            state.SkipWithError("read failed");
            return;
        }
        client.CloseDatabase();
    }
}
// The number of passes is fixed at three. The library would otherwise go on choosing larger counts
// until it had run long enough.
BENCHMARK(BM_OnlineOkuma_Lumak)->Unit(benchmark::kMillisecond)->Iterations(3);

// The one text the function's select answers.
QString Answer(sqlite3* server, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(server, text.constData(), int(text.size()), &statement, nullptr);
    QString answer;
    // No row, or a NULL in it, leaves an empty text, which the callers turn into 0.
    if (sqlite3_step(statement) == SQLITE_ROW)
        answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return answer;
}

// Copies all the rows and finalizes the select before returning. The callers update the very table
// they listed, and so never change it under an open cursor.
QList<QStringList> LocalRows(sqlite3* db, const char* sql)
{
    QList<QStringList> rows;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
        rows.append(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

void BindText(sqlite3_stmt* statement, int index, const QString& text)
{
    // These bytes end with the function while the statement is stepped later, so SQLite has to
    // take a copy.
    const QByteArray bytes = text.toUtf8();
    sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void BM_OnlineOkuma_RawSqlite(benchmark::State& state)
{
    Prepare();
    sqlite3* server = nullptr;
    sqlite3_open(zd::OnlineServerFilePath(ServerFolder()).toUtf8().constData(), &server);
    // SQL functions belong to a connection. Without this, preparing "Select ReadBakiye(...)" on
    // this one would fail for want of the function.
    for (const zd::TOnlineServerFunction& function : zd::OnlineReadFunctions())
        sqlite3_create_function_v2(server, function.name.toUtf8().constData(), function.arguments, SQLITE_UTF8,
                                   nullptr, function.call, nullptr, nullptr, nullptr);
    sqlite3* local = nullptr;
    sqlite3_open(BenchDataFile().toUtf8().constData(), &local);
    // The program's own connection to the data file is open as well, so a lock met here is waited
    // for.
    sqlite3_busy_timeout(local, 60000);
    const char* balanceUpdates[] = {"Update Musteri Set Satis = 0, Tahsilat = 0, Bakiye = ? Where DBIND = ?",
                                    "Update TumMusteriler Set Satis = 0, Tahsilat = 0, Bakiye = ? Where DBIND = ?"};
    const char* priceUpdates[] = {
        "Update TumBirimlerEx Set SATISFIYATI = ?, SATISFIYATI1 = ?, SATISFIYATI2 = ?, SATISFIYATI3 = ? Where DBIND = ?",
        "Update BirimlerEx Set SATISFIYATI = ?, SATISFIYATI1 = ?, SATISFIYATI2 = ?, SATISFIYATI3 = ? Where DBIND = ?"};
    // Positions matter below: 0 and 1 are the balance updates, 2 and 3 the price updates.
    QList<sqlite3_stmt*> updates;
    for (const char* sql : balanceUpdates) {
        updates.append(nullptr);
        // SQLite writes the handle straight into the list's last slot. The address is good only
        // until the next append, which may move the elements.
        sqlite3_prepare_v2(local, sql, -1, &updates.last(), nullptr);
    }
    for (const char* sql : priceUpdates) {
        updates.append(nullptr);
        sqlite3_prepare_v2(local, sql, -1, &updates.last(), nullptr);
    }
    for (auto _ : state) {
        // One transaction for the whole pass: 2,000 customers and 4,000 units, each in two tables,
        // make 12,000 updates and a single commit.
        sqlite3_exec(local, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const QStringList& musteri : LocalRows(local, "Select Unvani, DBIND, FirmaKodu From TumMusteriler")) {
            // One select per customer, as a function call answers for one key: customer 3 is asked
            // for with Select ReadBakiye(3). A text that is no number counts as 0.
            const double bakiye = zd::StrToFloatDef(
                Answer(server, QStringLiteral("Select ReadBakiye(%1)").arg(musteri[1].toLongLong())), 0);
            for (int i = 0; i < 2; ++i) {
                sqlite3_bind_double(updates[i], 1, bakiye);
                BindText(updates[i], 2, musteri[1]);
                sqlite3_step(updates[i]);
                // A statement that has been stepped must be reset before it takes new values.
                sqlite3_reset(updates[i]);
            }
        }
        // The outer join keeps a unit whose stock is missing. The updates use only its DBIND, but
        // reading and sorting the rest is part of the cost.
        for (const QStringList& birim :
             LocalRows(local, "Select Stok.Cinsi, Birim.DBIND, Stok.StokKodu, StokNo From TumBirimlerEx Birim Left "
                              "Outer Join TumStoklar Stok On Birim.StokNo= Stok.DBIND Order By Stok.Cinsi ")) {
            // The four prices arrive as one text separated by commas.
            const QStringList fiatlar =
                Answer(server, QStringLiteral("Select ReadFiat(%1)").arg(birim[1].toLongLong())).split(u',');
            for (int i = 2; i < 4; ++i) {
                for (int price = 0; price < 4; ++price)
                    sqlite3_bind_double(updates[i], price + 1, zd::StrToFloatDef(fiatlar.value(price), 0));
                BindText(updates[i], 5, birim[1]);
                sqlite3_step(updates[i]);
                sqlite3_reset(updates[i]);
            }
        }
        sqlite3_exec(local, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Statements go before their connection, because sqlite3_close refuses to close one that still
    // has any.
    for (sqlite3_stmt* statement : updates)
        sqlite3_finalize(statement);
    sqlite3_close(local);
    sqlite3_close(server);
}
// Three passes, as for the read over the server, so both figures rest on the same number of runs.
BENCHMARK(BM_OnlineOkuma_RawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
