/*
 * Drives the online read from its dialog down to the local database, against a real server on the
 * loopback address. Run ticks the boxes, presses the button and returns the final status text, and
 * the tests then compare the local tables with what they held before. The rule behind most of them
 * is that a read is written whole or not at all, whether the login fails, the connection breaks, a
 * local statement aborts or the process dies. The last case needs a second process: the disabled
 * test is its body, and the test after it starts that body again and again and inspects the file
 * left behind.
 */
#include "handheld/output/onlinebilgioku.h"
#include "handheld/output/onlineokuma.h"
#include "handheld/output/tests/onlineokumafixture.h"
#include "testsupport/killtest.h"
#include "testsupport/onlinerelay.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zd {
namespace {

using namespace std::chrono_literals;

// The controls expected to be enabled both before and after a run. The box for serial numbers is
// not among them, though it is ticked with the others below.
const int kDokuzKontrol[] = {COnlineBilgiOku::kIdAdres,         COnlineBilgiOku::kIdPort,
                             COnlineBilgiOku::kIdBakiyeler,     COnlineBilgiOku::kIdEnvanterler,
                             COnlineBilgiOku::kIdFiatlar,       COnlineBilgiOku::kIdDepoHareketleri,
                             COnlineBilgiOku::kIdSiparisler,    COnlineBilgiOku::kIdOku,
                             COnlineBilgiOku::kIdKapat};
const int kKutular[] = {COnlineBilgiOku::kIdBakiyeler,      COnlineBilgiOku::kIdEnvanterler,
                        COnlineBilgiOku::kIdFiatlar,        COnlineBilgiOku::kIdDepoHareketleri,
                        COnlineBilgiOku::kIdSiparisler,     COnlineBilgiOku::kIdSeriNumaralari};

class OnlineBilgiOkuTest : public OnlineOkumaFixture {
protected:
    void SetUp() override
    {
        // The base must come first, because it brings up the server whose port goes into the
        // settings on the next line.
        OnlineOkumaFixture::SetUp();
        SetAyarlar(server->Port());
        FillServer();
        // The local customer, stock and unit are the rows a read updates; the expected balance,
        // load and price are later read back from them.
        AddMusteri(QStringLiteral("Ahmet"), QStringLiteral("1"), QStringLiteral("A1"));
        AddStok(QStringLiteral("10"), QStringLiteral("S10"), QStringLiteral("Çay"), 100);
        AddBirim(QStringLiteral("501"), QStringLiteral("10"));
    }

    // Opens the dialog, ticks every box, presses "Oku" and gives the status line.
    static QString Run(COnlineBilgiOku& dialog)
    {
        dialog.show();
        // Short limits keep the tests with a dead or cut connection from waiting long; they must
        // be set before the click, which starts the run.
        dialog.Istemci().SetTimeouts(1000ms, 2000ms);
        for (const int id : kKutular)
            dialog.Control<QCheckBox>(id)->setChecked(true);
        dialog.Control<QPushButton>(COnlineBilgiOku::kIdOku)->click();
        // The click returns after the run is over, so this is its closing text and no intermediate
        // one.
        return dialog.Control<QLabel>(COnlineBilgiOku::kIdDurum)->text();
    }
};

TEST_F(OnlineBilgiOkuTest, OpensWithTheSettingsAddressOrAsMadeWhenOnlineIsOff)
{
    // With 2 the online exchange is on and the stored address and port appear; with 0 both fields
    // stay empty, yet the controls remain enabled.
    for (const int programData : {2, 0}) {
        SCOPED_TRACE(programData);
        SetAyarlar(1278, QString(), 3, programData);
        COnlineBilgiOku dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Online Bilgi Güncelleme"));
        EXPECT_EQ(dialog.Control<QLineEdit>(COnlineBilgiOku::kIdAdres)->text(),
                  programData ? QStringLiteral("127.0.0.1") : QString());
        EXPECT_EQ(dialog.Control<QLineEdit>(COnlineBilgiOku::kIdPort)->text(),
                  programData ? QStringLiteral("1278") : QString());
        for (const int id : kDokuzKontrol)
            EXPECT_TRUE(dialog.Control<QWidget>(id)->isEnabled()) << id;
        for (const int id : kKutular)
            EXPECT_FALSE(dialog.Control<QCheckBox>(id)->isChecked()) << id;
        EXPECT_EQ(dialog.Control<QLabel>(COnlineBilgiOku::kIdDurum)->text(), QStringLiteral("Hazır"));
    }
}

TEST_F(OnlineBilgiOkuTest, ARunReadsEveryTickedStepAndEndsReady)
{
    COnlineBilgiOku dialog;
    EXPECT_EQ(Run(dialog), QStringLiteral("Hazır"));
    // The values come from the server's rows: the balance, load and price land in rows that
    // already existed, while the tables counted below receive new ones.
    EXPECT_EQ(Rows(QStringLiteral("Select Bakiye From Musteri")), QStringLiteral("100.5"));
    EXPECT_EQ(Rows(QStringLiteral("Select Yukleme From Stok")), QStringLiteral("12.5"));
    EXPECT_EQ(Rows(QStringLiteral("Select SATISFIYATI3 From BirimlerEx")), QStringLiteral("13"));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From DEPOSEVK")), 1);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From EskiSiparis")), 2);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From SERINO")), 2);
    EXPECT_FALSE(dialog.Istemci().IsConnected());
    for (const int id : kDokuzKontrol)
        EXPECT_TRUE(dialog.Control<QWidget>(id)->isEnabled()) << id;
    dialog.resize(240, 320);
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("online-bilgi-guncelleme")).isEmpty());
}

TEST_F(OnlineBilgiOkuTest, FailuresBeforeTheReadShowTheirTextAndWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void()> fault;
        QString status;
    };
    const Case cases[] = {
        {"a refused login", [] { WriteDeviceLogin(kUser, QStringLiteral("yanlış")); },
         QStringLiteral("Yetki Hatası")},
        {"a wrong APPPATH",
         [] { ExecLocalSQL(QStringLiteral("Update AYARLAR Set APPPATH = '/yok/'")); },
         QStringLiteral("Data Dosyası Bulunamadı...")},
        {"no connection", [this] { server->Stop(); }, QStringLiteral("Bağlantı Hatası")},
    };
    // Settings and login are written afresh for each case, since the faults change them. Stopping
    // the server is not undone, which is why that case has to be last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAyarlar(server->Port());
        WriteDeviceLogin(kUser, kPassword);
        c.fault();
        // Taken after the fault, because the APPPATH case itself changes a local table and would
        // otherwise look like a write by the run.
        const QString before = DumpTables();
        COnlineBilgiOku dialog;
        EXPECT_EQ(Run(dialog), c.status);
        EXPECT_EQ(DumpTables(), before);
        EXPECT_FALSE(dialog.Istemci().IsConnected());
    }
}

TEST_F(OnlineBilgiOkuTest, AConnectionCutDuringTheOrdersWritesNothing)
{
    test::OnlineRelay relay(server->Port());
    SetAyarlar(relay.Port());
    {
        COnlineBilgiOku dialog;
        // The first run must succeed, because the relay's record of its requests is the measure
        // for the cut.
        ASSERT_EQ(Run(dialog), QStringLiteral("Hazır"));
    }
    // Cut the same run again halfway through its first request for an order's line.
    qint64 bytes = 0;
    // Adds up the frames sent before the first one that asks for an order's line. This works
    // because the second run sends the same bytes up to that point.
    for (const QByteArray& frame : relay.Requests(0)) {
        if (frame.contains("ReadSiparisSatir"))
            break;
        bytes += frame.size();
    }
    // These two changes set the tables apart from what the first run wrote. A balance of 999 that
    // turned into 100.5, or a single order that came back, would reveal a partial write.
    ExecLocalSQL(QStringLiteral("Update Musteri Set Bakiye = 999"));
    ExecLocalSQL(QStringLiteral("Delete From EskiSiparis"));
    const QString before = DumpTables();
    // Three bytes into the frame, so the server receives the beginning of a request and never its
    // end.
    relay.CutAfter(test::OnlineRelay::Direction::ToServer, bytes + 3);
    COnlineBilgiOku dialog;
    EXPECT_EQ(Run(dialog), QStringLiteral("Bağlantı Kesildi, Bilgiler Yazılmadı..."));
    EXPECT_EQ(DumpTables(), before);
}

TEST_F(OnlineBilgiOkuTest, AFailingLocalStatementTakesTheWholeReadBack)
{
    // The trigger fails the insert of an order's line, when a read has other data to write as
    // well; the unchanged dump shows that none of it is kept.
    ExecLocalSQL(QStringLiteral("Create Trigger Dur Before Insert On EskiSiparisSatir Begin Select Raise(Abort, 'dur'); End"));
    const QString before = DumpTables();
    COnlineBilgiOku dialog;
    // A local failure gives the same status text as a lost connection; the one message in the sink
    // is what tells them apart.
    EXPECT_EQ(Run(dialog), QStringLiteral("Bağlantı Kesildi, Bilgiler Yazılmadı..."));
    EXPECT_EQ(DumpTables(), before);
    EXPECT_EQ(sink.messages.size(), 1);
}

// Runs only when started by the test below in a process of its own; the DISABLED_ prefix keeps it
// out of a normal run, and the first assertion stops it if someone starts it by hand.
TEST(OnlineOkumaKill, DISABLED_Child)
{
    ASSERT_TRUE(test::IsKillChild());
    CScriptedMessageSink sink;
    LocalDatabase().Open(QDir(qEnvironmentVariable("ZANDREL_HOME")).filePath(QStringLiteral("Zandrel.lum")));
    TOnlineServerSettings settings;
    // Port 0 lets the system choose a free one, which the client then asks the server for, so the
    // child does not collide with the parent's server.
    settings.port = 0;
    settings.folder = qEnvironmentVariable("ONLINE_FOLDER");
    settings.user = OnlineOkumaFixture::kUser;
    settings.passwordHash = HashPassword(OnlineOkumaFixture::kPassword, 1000);
    TOnlineServer server(settings, OnlineReadFunctions());
    QString error;
    ASSERT_TRUE(server.Start(&error));
    COnlineIstemci client;
    ASSERT_TRUE(client.Open(QStringLiteral("127.0.0.1"), server.Port()) && LoginOnline(client)
                && client.OpenDatabase(settings.folder + QStringLiteral("/Online\\Online.lum")));
    // The observer is set after the database is open and the client logged in, so the kill points
    // counted are the local statements from the read onward.
    LocalDatabase().SetStatementObserver([](const QString&) { test::KillPoint(); });
    COnlineOkuma okuma(client, LocalDatabase(), false, QStringLiteral("3"), {});
    EXPECT_TRUE(okuma.Oku({true, true, true, true, true, true}));
    LocalDatabase().SetStatementObserver({});
    LocalDatabase().Close();
}

TEST_F(OnlineBilgiOkuTest, AReadKilledAnywhereLeavesTheFileAsItWas)
{
    const QString before = DumpTables();
    // The file is closed before it is copied and before a child opens it, so that the copy is
    // complete and the parent holds no connection to it.
    LocalDatabase().Close();
    const QString pristine = pathInProgramFolder(QStringLiteral("pristine.lum"));
    ASSERT_TRUE(QFile::copy(dataFile, pristine));
    const QString name = QStringLiteral("OnlineOkumaKill.DISABLED_Child");
    const QStringList env = {QStringLiteral("ONLINE_FOLDER=") + serverFolder.path()};
    // Point 0 kills nothing: this run goes to its end and tells how many points there are to
    // choose from.
    const test::KillChildResult counted = test::RunKillChild(name, 0, programFolder(), env);
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    ASSERT_GT(counted.pointsPassed, 10);
    // Eight points spread over the whole read stand for all of them, since every point costs a new
    // process.
    for (const int at : test::SpreadKillPoints(counted.pointsPassed, 8)) {
        SCOPED_TRACE(at);
        // QFile::copy does not overwrite, so the old file must go first. The counting run already
        // changed it, which makes the fresh copy necessary even in the first round.
        QFile::remove(dataFile);
        ASSERT_TRUE(QFile::copy(pristine, dataFile));
        const test::KillChildResult result = test::RunKillChild(name, at, programFolder(), env);
        EXPECT_TRUE(result.killed) << result.output.toStdString();
        LocalDatabase().Open(dataFile);
        {
            // Opening the file rolls back what the killed process left unfinished. The block ends
            // the query before the database is closed further down.
            CLocalQuery integrity = LocalDatabase().ExecQuery(QStringLiteral("PRAGMA integrity_check"));
            EXPECT_EQ(integrity.GetText(0), QStringLiteral("ok"));
        }
        EXPECT_EQ(DumpTables(), before);
        LocalDatabase().Close();
    }
    LocalDatabase().Open(dataFile);
}

} // namespace
} // namespace zd
