/*
 * Provides both ends of an online exchange for tests: the handheld's local tables and a running
 * server with a file in a temporary folder. Helpers on the server's side open that file directly
 * with SQLite, past the server and its login, while the local ones go through the handheld's own
 * database calls. Rows are returned as plain text so that a test can compare a whole result at
 * once. A derived test writes the settings row after the server has started, because the port
 * isn't known earlier, and again after each restart.
 */
#pragma once

#include "exchange/online/onlinereadfunctions.h"
#include "exchange/online/onlineserver.h"
#include "exchange/online/onlineserverfile.h"
#include "framework/core/passwordhash.h"
#include "handheld/core/deviceconfig.h"
#include "handheld/output/onlineistemci.h"
#include "handheld/output/onlinelogin.h"
#include "platform/text/inifile.h"
#include "testsupport/datafilefixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

// A data file of the handheld and an online server on loopback with the read functions over a
// server file of its own folder; the device's login is the server's.
class OnlineOkumaFixture : public DataFileFixture {
public:
    static inline const QString kUser = QStringLiteral("plasiyer");
    static inline const QString kPassword = QStringLiteral("Gizli-Şifre");

protected:
    // The order counts: the base prepares the data file first, and the server's file has to be in
    // place before a server is started over it.
    void SetUp() override
    {
        DataFileFixture::SetUp();
        ASSERT_TRUE(serverFolder.isValid());
        zd::EnsureOnlineServerFile(serverFolder.path());
        WriteDeviceLogin(kUser, kPassword);
        StartServer(zd::OnlineReadFunctions());
    }
    void TearDown() override
    {
        // The server goes first, while its folder and the local data file still exist.
        server.reset();
        DataFileFixture::TearDown();
    }

    // Can be called again in a test to run with other functions. The folder and its file stay, so
    // data written earlier is still there, but the port changes.
    void StartServer(const zd::TOnlineServerFunctions& functions)
    {
        // The old server is gone before the new one is created over the same file.
        server.reset();
        zd::TOnlineServerSettings settings;
        // Port 0 lets the system choose a free one, so tests can run side by side. Callers take
        // the real number from server->Port().
        settings.port = 0;
        settings.folder = serverFolder.path();
        settings.user = kUser;
        // The server is given only a hash, while WriteDeviceLogin stores the password itself for
        // the device.
        settings.passwordHash = zd::HashPassword(kPassword, 1000);
        server = std::make_unique<zd::TOnlineServer>(settings, functions);
        QString error;
        ASSERT_TRUE(server->Start(&error)) << error.toStdString();
    }

    static void WriteDeviceLogin(const QString& user, const QString& password)
    {
        zd::IniFile ini(zd::DeviceConfigFileName());
        ini.WriteString(QStringLiteral("Online"), QStringLiteral("KULLANICI"), user);
        ini.WriteString(QStringLiteral("Online"), QStringLiteral("SIFRE"), password);
    }

    // Runs the statements on the server's file, as the office fills it.
    void OnServer(const QString& sql) const
    {
        // A connection for this call only: the statements are committed and the file is closed on
        // return, so the server sees the rows with its next statement.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(zd::OnlineServerFilePath(serverFolder.path()).toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        // sqlite3_exec stops at the first statement that fails and keeps those before it. The
        // failure is recorded with the SQL, but the test goes on.
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql.toStdString();
        // Still null after a success, which sqlite3_free accepts.
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // The rows of a query on the server's file, a line each, cells joined by "|".
    QString ServerRows(const QString& sql) const
    {
        // Reads past the server, so a test can see tables and rows that the handheld never asks
        // for. A NULL cell becomes empty text here, unlike in Rows, which writes "NULL".
        sqlite3* db = nullptr;
        sqlite3_open(zd::OnlineServerFilePath(serverFolder.path()).toUtf8().constData(), &db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
        QStringList rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList cells;
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                cells.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
            rows.append(cells.join(u'|'));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows.join(u'\n');
    }

    // The AYARLAR row of an online handheld that reaches the server at `port`.
    void SetAyarlar(quint16 port, const QString& version = QString(), int depoId = 3, int programData = 2)
    {
        // Removed first so that there is exactly one row, however often a test changes the port.
        zd::ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        zd::ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (PROGRAMDATA, APPPATH, SERVERIP, SERVERPORT, OzelKod1, "
                                        "DEPOID, VERSION) Values (?, ?, '127.0.0.1', ?, 'P1', ?, ?)"),
                         {programData, serverFolder.path() + QStringLiteral("/"), port, depoId, version});
    }

    // Opens, logs in and opens the server's file, as the dialogs do.
    bool Connect(zd::COnlineIstemci& client, quint16 port) const
    {
        // Each step needs the one before, and && stops at the first that fails: no login without a
        // connection, no database without a login.
        return client.Open(QStringLiteral("127.0.0.1"), port) && zd::LoginOnline(client)
            && client.OpenDatabase(serverFolder.path() + QStringLiteral("/Online\\Online.lum"));
    }

    // The rows of a local query, a line each, cells joined by "|".
    static QString Rows(const QString& sql)
    {
        // Two rows of two cells give "10|12.5\n11|4", without a line break at the end; no rows
        // give empty text. The order is the query's own, so tests with several rows depend on it
        // or on an Order By.
        QStringList rows;
        for (zd::CLocalQuery query = zd::LocalDatabase().ExecQuery(sql); !query.Eof(); query.NextRow()) {
            QStringList cells;
            for (int column = 0; column < query.ColumnCount(); ++column)
                cells.append(query.IsNull(column) ? QStringLiteral("NULL") : query.GetText(column));
            rows.append(cells.join(u'|'));
        }
        return rows.join(u'\n');
    }

    // Writes the customer into both local tables with balance 5, sales 7 and collections 8. These
    // differ from the server's values and from 0, so a test can tell an updated row from an
    // untouched one.
    static void AddMusteri(const QString& unvan, const QString& dbind, const QString& kod)
    {
        // A table name can't be bound as a parameter, so it is put into the text. The values are
        // bound, which lets a name such as O'Neil through unchanged.
        for (const char* table : {"Musteri", "TumMusteriler"})
            zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (Unvani, DBIND, FirmaKodu, Bakiye, Satis, Tahsilat) Values "
                                        "(?, ?, ?, 5, 7, 8)")
                             .arg(QLatin1String(table)),
                         {unvan, dbind, kod});
    }
    // The starting quantity is 4 in both tables. The type decides whether serial numbers are read:
    // the tests use 100 for stocks that have them and leave 0 for the others.
    static void AddStok(const QString& dbind, const QString& kod, const QString& cinsi, int tipi = 0)
    {
        for (const char* table : {"Stok", "TumStoklar"})
            zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (DBIND, StokKodu, Cinsi, Yukleme, STOKTIPI) Values (?, ?, ?, 4, ?)")
                             .arg(QLatin1String(table)),
                         {dbind, kod, cinsi, tipi});
    }
    // Starts with the prices 1, 2, 3 and 4, so a price written to the wrong column or only in part
    // shows up.
    static void AddBirim(const QString& dbind, const QString& stokNo)
    {
        for (const char* table : {"TumBirimlerEx", "BirimlerEx"})
            zd::ExecLocalSQL(QStringLiteral("Insert Into %1 (DBIND, STOKNO, SATISFIYATI, SATISFIYATI1, SATISFIYATI2, "
                                        "SATISFIYATI3) Values (?, ?, 1, 2, 3, 4)")
                             .arg(QLatin1String(table)),
                         {dbind, stokNo});
    }

    // The office's data of the server: customers, stocks with units and depot quantities, a
    // transfer to depot 3, two orders and serial numbers.
    void FillServer()
    {
        // Besides the rows that must arrive there are some that must not: the quantity 99, a
        // transfer and the serial number BASKA, all of depot 4, and a line of depot 3 already
        // accepted in full. The orders add a negative ID, an empty order number and NULL cells.
        // The expected texts of the tests are derived from these numbers, so a change here has to
        // be carried over there.
        OnServer(QStringLiteral(
            "Insert Into TumMusteriler (DBIND, FirmaKodu, Bakiye) Values ('1', 'A1', 100.5), ('2', 'B2', -20);"
            "Insert Into TumStoklar (DBIND, StokKodu) Values ('10', 'S10');"
            "Insert Into TumBirimlerEx (DBIND, STOKNO, SATISFIYATI, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3) "
            "Values ('501', '10', 10, 11, 12, 13);"
            "Insert Into DEPOSTOK (STOKDBIND, DEPOID, MIKTAR) Values (10, 3, 12.5), (10, 4, 99);"
            "Insert Into HAREKETBASLIK (ID, GIRISDEPO, CIKISDEPO, ISLEM) Values (1, 3, 7, 1), (2, 4, 7, 1);"
            "Insert Into HAREKETDETAY (BASLIKID, BIRIMID, MIKTAR, KABULEDILEN) Values (1, 501, 10, NULL), "
            "(1, 501, 5, 5), (2, 501, 8, NULL);"
            "Insert Into ONLINESIPARIS (SIPARISID, MusteriID, Tarih, ALTISKONTO1, ALTISKONTO2, SiparisNo, KDV, Tutari, "
            "ParaBirimi, Kur) Values (5, 1, '01.02.2026', 1, 2, '', 18, 150.25, 'USD', 1.5), "
            "(-2, 2, '02.02.2026', 0, 0, 'S-2', 8, 40, 'TL', 1);"
            "Insert Into ONLINESIPARISSATIR (SIPARISID, SATIRID, StokNo, BirimEx, Fiati, Miktari, Iskonto1, Giden, "
            "Kalan, OpsiyonGun) Values (5, 3, 10, 501, 2.5, 3, 5, 1, 2, 30), (5, 7, 10, 501, 4, 1, NULL, 0, 1, NULL), "
            "(5, 9, 10, 501, 6, 2, 1, 0, 2, 0), (-2, 1, 10, 501, 1, 1, 0, 0, 1, 0);"
            "Insert Into ONLINESERINO (SATIRID, STOKDBIND, DEPOID, SERINO) Values (101, 10, 3, 'SN1'), "
            "(102, 10, 3, 'SN2'), (103, 10, 4, 'BASKA')"));
    }

    // Declared before the server so that it is destroyed after it; the folder is deleted with this
    // object.
    QTemporaryDir serverFolder;
    std::unique_ptr<zd::TOnlineServer> server;
};
