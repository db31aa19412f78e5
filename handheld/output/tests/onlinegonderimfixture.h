// A route file with one record of every kind the send carries, an online server on loopback
// over a fresh server file, the device's online login, and pauses counted instead of waited.
#pragma once

#include "exchange/online/onlineserver.h"
#include "exchange/online/onlineserverfile.h"
#include "framework/core/passwordhash.h"
#include "handheld/core/deviceconfig.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/sleeper.h"
#include "handheld/output/onlineistemci.h"
#include "platform/text/inifile.h"
#include "testsupport/datafilefixture.h"

#include <QDir>
#include <QStringList>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace zd::test {

// The fixture gives these two to the device's settings and, the password as a hash, to the
// server's, so both sides agree by construction. A test of a refused login has to change one side
// only.
inline const QString kOnlineUser = QStringLiteral("plasiyer");
// The Ş takes two bytes in UTF-8, so a login that encoded the password differently on the two
// sides would fail here, while a plain ASCII one would hide it.
inline const QString kOnlinePassword = QStringLiteral("Gizli-Şifre");

// The server, its file and the device login, in folders of the program folder.
class OnlineServerFixture {
public:
    // Needs no running server: it prepares the folder, the server file and the login, and Start()
    // does the rest. It can also meet a folder that already has a server file, since the kill
    // test's child builds a second fixture over the first one's folder.
    explicit OnlineServerFixture(const QString& programFolder)
        : m_folder(QDir(programFolder).filePath(QStringLiteral("server")))
    {
        QDir().mkpath(m_folder);
        EnsureOnlineServerFile(m_folder);
        // The login goes through the device's own configuration file, so the send under test reads
        // it the way it would on a device.
        IniFile ini(DeviceConfigFileName());
        ini.WriteString(QStringLiteral("Online"), QStringLiteral("KULLANICI"), kOnlineUser);
        ini.WriteString(QStringLiteral("Online"), QStringLiteral("SIFRE"), kOnlinePassword);
    }

    // May be called again after Stop(): it builds a new server over the same folder, so rows
    // written earlier are still there. The error text is dropped and the caller gets just success
    // or failure.
    bool Start()
    {
        TOnlineServerSettings settings;
        // Port 0 lets the system pick a free port, so tests running side by side don't collide.
        // The real number comes from Port() once Start() has succeeded, and it can differ after
        // each restart.
        settings.port = 0;
        settings.folder = m_folder;
        settings.user = kOnlineUser;
        settings.passwordHash = HashPassword(kOnlinePassword, 1000);
        m_server = std::make_unique<TOnlineServer>(settings);
        QString error;
        return m_server->Start(&error);
    }
    // Destroying the object is what stops the server. Port() must not be called until the next
    // Start(), as the pointer is null; File(), Exec() and Rows() need just the folder and go on
    // working.
    void Stop() { m_server.reset(); }
    quint16 Port() const { return m_server->Port(); }
    QString File() const { return OnlineServerFilePath(m_folder); }

    // Runs statements on the server's file directly (triggers, the office's own rows).
    bool Exec(const QString& sql) const
    {
        // Opens a connection of its own, beside the server's. The text may hold several statements
        // split by semicolons; sqlite3_exec stops at the first that fails, and those before it
        // stay done unless the text opened a transaction.
        sqlite3* db = nullptr;
        sqlite3_open(File().toUtf8().constData(), &db);
        const bool ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }
    // The rows of the query, each as "a|b|c" with NULL for NULL.
    QStringList Rows(const QString& sql) const
    {
        // Uses the file and not the server, so it works while the server is stopped too. Only the
        // first statement in the text is run.
        sqlite3* db = nullptr;
        // Read-only, so a check can't alter what it checks, and a missing file is not created as
        // an empty one.
        sqlite3_open_v2(File().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        QStringList rows;
        // A bad query comes back as a row of its own, so the comparison in the test fails and
        // shows SQLite's message instead of an empty list that could pass for "no rows".
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            rows.append(QStringLiteral("ERROR: ") + QString::fromUtf8(sqlite3_errmsg(db)));
        // The statement is null when the prepare failed, which skips the loop; sqlite3_finalize
        // accepts null as well.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // SQLite turns numbers into text here and gives a null pointer for NULL, so a row
                // of 1, NULL and 2.5 becomes "1|NULL|2.5". The pointer holds only until the next
                // step, hence the copy into a QString.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                cells.append(text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
            }
            rows.append(cells.join(u'|'));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }
    // Every row of every table the send writes, for "nothing changed".
    QString Dump() const
    {
        // Meant to be taken before and after an action and compared as one string. Each table's
        // name stands above its rows, so a row can't seem to have moved between tables.
        QString dump;
        // The order is fixed by ID because SQLite promises none without it, and two dumps of equal
        // data could otherwise differ. Each table in the list therefore needs an ID column.
        for (const QString& table : OnlineServerTables())
            dump += table + u'\n' + Rows(QStringLiteral("Select * From %1 Order By ID").arg(table)).join(u'\n') + u'\n';
        return dump;
    }

private:
    QString m_folder;
    // Null before the first Start() and after Stop().
    std::unique_ptr<TOnlineServer> m_server;
};

// One record of every kind: a new customer and a new stock with two units, a sale made from an
// order, a sale not made from one, a collection with a line of each kind, an expense, a visit,
// a depot movement accepting a transfer, an acceptance.
inline void SeedRoute(quint16 port, const QString& yuklemeId = QStringLiteral("Y-7"))
{
    // IDs are written out because later rows refer to them. FaturaDetay.StokID 1 is Stok.ID 1,
    // while EskiSiparisSatir.StokNo 201 is that stock's DBIND. Negative DBINDs mark the new
    // records: customer -1, and stock -7 with units -70 and -71. That stock is ID 4 in Stok but 2
    // in TumStoklar, so the pair matches by DBIND alone. The collection's lines add up to its
    // total, 100 + 150 + 50 + 100 = 400. The doubled apostrophe stores one, which the send has to
    // carry through its own SQL.
    const QStringList statements = {
        QStringLiteral("Insert Into AYARLAR (PROGRAMDATA, APPPATH, SERVERIP, SERVERPORT, OzelKod1, YuklemeID) "
                       "Values (3, '', '127.0.0.1', %1, 'P01', '%2')")
            .arg(port)
            .arg(yuklemeId),
        "Insert Into Musteri (ID, Unvani, FirmaKodu, DBIND) Values (1, 'Bakkal Ahmet', 'M101', '101')",
        "Insert Into Musteri (ID, Unvani, FirmaKodu, DBIND) Values (2, 'Ali''nin Bakkalı', 'Y1', '-1')",
        "Insert Into TumMusteriler (ID, Unvani, FirmaKodu, DBIND) Values (1, 'Bakkal Ahmet', 'M101', '101')",
        "Insert Into TumMusteriler (ID, Unvani, FirmaKodu, FirmaAdi, Adres, Telefon, DBIND, VergiDairesi, VergiNosu) "
        "Values (2, 'Ali''nin Bakkalı', 'Y1', 'Ali', 'Çarşı 1', '555', '-1', 'Merkez', '123')",
        "Insert Into Stok (ID, StokKodu, Cinsi, DBIND) Values (1, 'S201', 'Şeker', '201')",
        "Insert Into Stok (ID, StokKodu, Cinsi, DBIND) Values (2, 'S202', 'Un', '202')",
        "Insert Into Stok (ID, StokKodu, Cinsi, DBIND) Values (3, 'S203', 'Tuz', '203')",
        "Insert Into Stok (ID, StokKodu, Cinsi, KDV, Barkod, DBIND) Values (4, 'YS1', 'Yeni Çay', 8, '869', '-7')",
        "Insert Into TumStoklar (ID, StokKodu, Cinsi, DBIND) Values (1, 'S201', 'Şeker', '201')",
        "Insert Into TumStoklar (ID, StokKodu, Cinsi, KDV, Barkod, DBIND) Values (2, 'YS1', 'Yeni Çay', 8, '869', '-7')",
        "Insert Into TUMBIRIMLEREX (STOKNO, BIRIMADI, BARCODE, DBIND, SATISFIYATI1) Values ('201', 'ADET', '111', '301', 2)",
        "Insert Into TUMBIRIMLEREX (STOKNO, BIRIMADI, DBIND, SATISFIYATI1) Values ('-7', 'PAKET', '-70', 12.5)",
        "Insert Into TUMBIRIMLEREX (STOKNO, BIRIMADI, DBIND, SATISFIYATI1) Values ('-7', 'KOLI', '-71', 150)",
        "Insert Into EskiSiparis (ID, SiparisNo, MusteriID, SIPARISID) Values (1, 'S-9', 1, 5001)",
        "Insert Into EskiSiparisSatir (SiparisID, StokNo, SatirID, BirimEx) Values (1, 201, 9001, 301)",
        "Insert Into EskiSiparisSatir (SiparisID, StokNo, SatirID, BirimEx) Values (1, 202, 9002, 302)",
        "Insert Into EskiSiparisSatir (SiparisID, StokNo, SatirID, BirimEx) Values (1, 203, 9003, 303)",
        "Insert Into Fatura (ID, FaturaNo, MusteriID, Tarih, Tutari, KDV, OpsiyonGun, Iskonto1, Iskonto2, "
        "SatirIskontosu, FaturaTipi, OzelKod1, IslemZamani, KM, AraIslem, Kapali, IslemDovizi, IslemKuru, SiparisID, "
        "SevkTipi) Values (1, 1001, 1, '05.03.2026', 100.5, 8.04, 30, 0, 0, 0, 0, 'K1', '05.03.2026 10:15', 1200, "
        "0, 1, 'TL', 1, 1, 0)",
        "Insert Into FaturaDetay (StokID, Miktari, FaturaID, Birimi, Carpan, BirimExID, Fiati, SatirNet, KDV, "
        "UrunTipi, PARABIRIMI) Values (1, 2, 1, 'ADET', 1, '301', 10, 20, 8, 0, 'TL')",
        "Insert Into FaturaDetay (StokID, Miktari, FaturaID, Birimi, Carpan, BirimExID, Fiati, SatirNet, KDV, "
        "UrunTipi, PARABIRIMI) Values (2, 1.5, 1, 'KG', 1, '302', 30, 45, 8, 0, 'TL')",
        "Insert Into FaturaDetay (StokID, Miktari, FaturaID, Birimi, Carpan, BirimExID, Fiati, SatirNet, KDV, "
        "UrunTipi, PARABIRIMI, SERINO) Values (3, 3, 1, 'ADET', 1, '303', 11.5, 34.5, 8, 0, 'TL', 'SN-1')",
        "Insert Into Fatura (ID, FaturaNo, MusteriID, Tarih, Tutari, KDV, FaturaTipi, KM, IslemDovizi, IslemKuru, "
        "SiparisID, SevkTipi) Values (2, 1002, 2, '06.03.2026', 20, 1.6, 0, 1250, 'TL', 1, 0, 0)",
        "Insert Into FaturaDetay (StokID, Miktari, FaturaID, Birimi, Carpan, BirimExID, Fiati, SatirNet, KDV, "
        "UrunTipi, PARABIRIMI) Values (1, 2, 2, 'ADET', 1, '301', 10, 20, 8, 0, 'TL')",
        "Insert Into ZIMMET (ID, EVRAKTIPI, DBIND) Values (1, 3, 7001)",
        "Insert Into Tahsilat (ID, MusteriID, Tarih, Aciklama, Tutari, IslemZamani, KM, AraIslem, Modul, EvrakID, "
        "FaturaID, PARABIRIMI, KUR) Values (1, 1, '07-03-2026', 'Peşin', 400, '07.03.2026 09:00', 1300, 0, 0, 1, "
        "-1, 'TL', 1)",
        "Insert Into NAKIT (TahsilatID, Tutari, PARABIRIMI, KUR) Values (1, 100, 'TL', 1)",
        "Insert Into CEK (TahsilatID, CiroEden, CekNosu, Banka, Vade, Tutari) Values (1, 'Ahmet', 'C-1', 'Ziraat', "
        "'01.04.2026', 150)",
        "Insert Into SENET (TahsilatID, SenetNosu, Vade, Tutari, Sehir) Values (1, 'SN-5', '01.05.2026', 50, 'Bursa')",
        "Insert Into VISA (TahsilatID, Tarih, Tutari, KartNosu, KartSonKullanmaTarihi, OnayKodu, TaksitSayisi) "
        "Values (1, '07.03.2026', 100, '4111111111111111', '12/28', 'A1B2', 3)",
        "Insert Into HARCAMA (Tarih, Aciklama, Tutar) Values ('07.03.2026', 'Yakıt', 250.75)",
        "Insert Into Ziyaret (MusteriID, Konu, Sonuc, Tarih, Aciklama, KM, IslemZamani) "
        "Values (1, 'Satış', 'Olumlu', '07.03.2026', 'Raf dolu', 1310, '07.03.2026 11:00')",
        "Insert Into DEPOLAR (DEPOADI, DBIND) Values ('Araç 1', 10)",
        "Insert Into DEPOLAR (DEPOADI, DBIND) Values ('Merkez', 20)",
        "Insert Into HAREKETBASLIK (ID, GIRISDEPO, CIKISDEPO, ISLEM) Values (1, 10, 20, 2)",
        "Insert Into HAREKETDETAY (BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI) Values (1, 301, 4, 1)",
        "Insert Into DEPOGONDERBASLIK (DBIND, KABULEDILDI) Values (8001, 1)",
    };
    // Writes to whichever file LocalDatabase() has open, so the base fixture's SetUp must have
    // run.
    for (const QString& sql : statements)
        LocalDatabase().ExecDML(sql);
}

// The office's transfer that the movement accepts.
inline void SeedServerTransfer(const OnlineServerFixture& server)
{
    // The line names header 1 outright, which is right only while the server's HAREKETBASLIK is
    // empty, so this runs once on a fresh file. Depots 10 and 20 and unit 301 match the movement
    // in SeedRoute, which takes 4 of the 10.
    server.Exec(QStringLiteral("Insert Into HAREKETBASLIK (GIRISDEPO, CIKISDEPO, ISLEM) Values (10, 20, 1);"
                               "Insert Into HAREKETDETAY (BASLIKID, BIRIMID, MIKTAR) Values (1, 301, 10)"));
}

// The route and the server ready for a send, pauses added up in m_bekleme (and told to m_pause).
class OnlineSendTest : public DataFileFixture {
protected:
    // The order matters: the base makes the program folder, the server must be running before
    // Port() means anything, and SeedRoute stores that port in AYARLAR. If the server doesn't
    // start, the assertion ends SetUp and the test body is skipped.
    void SetUp() override
    {
        DataFileFixture::SetUp();
        m_server = std::make_unique<OnlineServerFixture>(programFolder());
        ASSERT_TRUE(m_server->Start());
        SeedServerTransfer(*m_server);
        SeedRoute(m_server->Port());
        // The pause is added before the hook is called, so m_pause sees a total that includes the
        // pause it is in.
        SetHandheldSleeper([this](int ms) {
            m_bekleme += ms;
            if (m_pause)
                m_pause();
        });
    }
    void TearDown() override
    {
        // The installed function holds this fixture's pointer and would outlive it, so it is taken
        // out first.
        SetHandheldSleeper({});
        // Goes before the base's TearDown because the server's file lies inside the program
        // folder.
        m_server.reset();
        DataFileFixture::TearDown();
    }

    QStringList Server(const QString& sql) const { return m_server->Rows(sql); }
    // The local rows, "a|b" each, joined by "/".
    static QString Local(const QString& sql)
    {
        // Two rows of 1, NULL and 2, x give "1|NULL/2|x"; no rows give an empty string.
        CLocalQuery query = LocalDatabase().ExecQuery(sql);
        QStringList rows;
        for (; !query.Eof(); query.NextRow()) {
            QStringList cells;
            for (int i = 0; i < query.ColumnCount(); ++i)
                cells.append(query.IsNull(i) ? QStringLiteral("NULL") : query.GetText(i));
            rows.append(cells.join(u'|'));
        }
        return rows.join(u'/');
    }

    std::unique_ptr<OnlineServerFixture> m_server;
    // Empty unless a test sets it; it lets a test act in the middle of a send, at the moment the
    // send would wait.
    std::function<void()> m_pause;
    // In milliseconds, from zero for each test, since gtest builds a new fixture object every
    // time.
    int m_bekleme = 0;
};

} // namespace zd::test
