/*
 * Drives the period database dialog against real SQLite files and checks its captions, messages,
 * result and the rows left in the database. Open creates the form and records its status texts,
 * Period gives a separate connection for looking at the outcome, and MakeOutdatedPeriod prepares a
 * database that needs an update. A ScriptedPresenter receives the message boxes and supplies
 * queued answers, so each test puts it in scope before pressing OK. The last tests check the seed
 * statements by themselves and through the embedded setup.
 */
#include "admin/perioddb/firmadb.h"
#include "admin/perioddb/periodseed.h"
#include "admin/setup/embeddedsetup.h"
#include "framework/core/readerwriter.h"
#include "framework/messages/zdcomp.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "platform/db/databasename.h"
#include "schema/builder/databasestep.h"
#include "testsupport/scriptedpresenter.h"
#include "testsupport/screenshot.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <stdexcept>

using namespace zd;

namespace {

const QString kPeriod = QStringLiteral("TESTDONEM");

// The defaulted comparison lets one EXPECT_EQ check all four row counts together.
struct TSeedCounts {
    int kasalar, depolar, dovizler, operasyonlar;
    bool operator==(const TSeedCounts&) const = default;
};

// The text is appended right after "from", so a caller may add a condition, as in "sqlite_master
// WHERE type = 'view'".
int Count(Connection& conn, const QString& table)
{
    return conn.Fetch("Select Count(*) from " + table).rows.at(0).at(0).toInt();
}

TSeedCounts SeedCounts(Connection& conn)
{
    return {Count(conn, "TBLKASALAR"), Count(conn, "TBLDEPOLAR"), Count(conn, "TBLDOVIZLER"),
            Count(conn, "TBLOPERASYONLAR")};
}

// A file that cannot be opened gives an empty array instead of failing the test.
QByteArray FileBytes(const QString& name)
{
    QFile file(SqliteDatabaseFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FirmaDBTest : public MainDatabaseTest {
protected:
    void TearDown() override
    {
        // The inspecting connection and the form with its own connection go first, so neither
        // still holds a database file when the base fixture tears down.
        period.Close();
        form.reset();
        MainDatabaseTest::TearDown();
    }

    // Replaces the form of an earlier call, so a reference from that call is no longer valid. The
    // collected statuses are kept. Mode and name are set before show because FormShow reads them.
    TfirmaDBFrm& Open(TDBSetupType mode)
    {
        form = std::make_unique<TfirmaDBFrm>();
        form->SetMode(mode);
        form->SetDatabaseName(kPeriod);
        form->OnStatus = [this](const QString& text) {
            statuses << text;
            // Throwing from the status hook imitates a server lost in the middle of a run. The
            // text is recorded first, so the failing step is still listed in statuses. With failAt
            // left empty, ordinary status texts pass through.
            if (failAt == text)
                throw std::runtime_error("sunucu bağlantısı koptu");
        };
        form->show();
        return *form;
    }

    // Closes the shared connection and points it at the period file again, so the following
    // queries start from what the dialog left on disk. Each call returns the same object.
    Connection& Period()
    {
        period.Close();
        period.Settings().driver = DbDriver::SQLite;
        period.Settings().database = SqliteDatabaseFile(kPeriod);
        return period;
    }

    // A period database built without seed rows, lacking TBLDEVIR and TBLCARI's column, with one customer.
    void MakeOutdatedPeriod()
    {
        // The build steps are called directly instead of through the form, and WritePeriodSeedRows
        // is never reached that way.
        Connection conn;
        conn.Settings().driver = DbDriver::SQLite;
        ASSERT_TRUE(RunPeriodDatabaseStep(conn, kPeriod, stKur));
        ASSERT_TRUE(RunBelgelerDatabaseStep(conn, kPeriod, stKur));
        conn.Close();
        Connection& p = Period();
        p.Execute("INSERT INTO TBLCARI(FIRMAKODU, FIRMAADI) VALUES('C1', 'Birinci Cari')");
        // One column and one table are taken away so that an update has both kinds of gap to fill,
        // while the customer row shows whether existing data survives.
        p.Execute("ALTER TABLE TBLCARI DROP COLUMN " + droppedColumn);
        p.Execute("DROP TABLE TBLDEVIR");
        p.Close();
    }

    bool HasColumn(Connection& conn, const QString& table, const QString& column)
    {
        for (const QVariantList& row : conn.Fetch("PRAGMA table_info(" + table + ")").rows)
            if (row.at(1).toString().compare(column, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    ScriptedPresenter presenter;
    std::unique_ptr<TfirmaDBFrm> form;
    Connection period;
    QStringList statuses;
    // The status text at which the hook set by Open throws.
    QString failAt;
    // The column MakeOutdatedPeriod removes and the update test expects back.
    QString droppedColumn = QStringLiteral("REFERANSTEL");
};

TEST_F(FirmaDBTest, ShowsTheModeWaitingWithTheStatusHidden)
{
    ScopedPresenter scoped(presenter);
    struct Case {
        TDBSetupType mode;
        const char* caption;
        const char* remark;
    };
    for (const Case& c : {Case{stKur, "Database Oluştur", "Yeni Database Oluşturmak İçin Bekliyor"},
                          Case{stGuncelle, "Database Güncelle", "Database Güncelleme İçin Bekliyor"}}) {
        TfirmaDBFrm& frm = Open(c.mode);
        EXPECT_EQ(frm.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(frm.dbNameLabel->text(), kPeriod);
        EXPECT_FALSE(frm.statusLabel->isVisible());
        EXPECT_EQ(frm.myPanel->Remark(), QString::fromUtf8(c.remark));
        // FormShow has replaced the constructor's general header with the database name.
        EXPECT_EQ(frm.myPanel->Header(), kPeriod);
        EXPECT_TRUE(frm.okButton->isEnabled());
    }
}

TEST_F(FirmaDBTest, RebuildOfANewPeriodCreatesBothDatabasesWithTheSeedRows)
{
    ScopedPresenter scoped(presenter);
    TfirmaDBFrm& frm = Open(stKur);
    bool shot = false;
    // This takes the place of the hook set by Open, so it collects the statuses itself and failAt
    // has no effect here. The picture is taken once, at the first text starting with TBLCARI,
    // while the build is still running.
    frm.OnStatus = [&](const QString& text) {
        statuses << text;
        if (!shot && text.startsWith(QStringLiteral("TBLCARI"))) {
            shot = true;
            SaveScreenshot(frm, "firmadb_running");
        }
    };
    frm.cmdOKExecute();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("İşlem Tamam"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("İşlem Tamamlandı"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Database Kurulumu Tamamlandı"));
    EXPECT_EQ(presenter.Last().glyph, 140);
    EXPECT_TRUE(statuses.contains(QStringLiteral("Belgeler İçin İşlem Başlıyor...")));
    EXPECT_TRUE(statuses.contains(QStringLiteral("İşlem Başlıyor...")));
    // The attachments step must announce itself before the period step, in the order Run calls
    // them.
    EXPECT_LT(statuses.indexOf(QStringLiteral("Belgeler İçin İşlem Başlıyor...")),
              statuses.indexOf(QStringLiteral("İşlem Başlıyor...")));
    EXPECT_TRUE(QFileInfo::exists(SqliteDatabaseFile(BelgelerDatabaseName(kPeriod))));
    Connection& p = Period();
    // One cash box, two warehouses, eighteen currencies and nine operations.
    EXPECT_EQ(SeedCounts(p), (TSeedCounts{1, 2, 18, 9}));
    const QStringList tables = p.TableNames();
    EXPECT_TRUE(tables.contains(QStringLiteral("TBLDEVIR")));
    EXPECT_TRUE(tables.contains(QStringLiteral("TBLCARI")));
    EXPECT_GT(Count(p, "sqlite_master WHERE type = 'view'"), 0);
    EXPECT_GT(Count(p, "sqlite_master WHERE type = 'index'"), 0);
    EXPECT_EQ(p.Fetch("Select ACIKLAMA from TBLDEPOLAR where KARTNO = 2").rows.at(0).at(0).toString(),
              QStringLiteral("HURDA  DEPOSU"));
    // EUR is the eleventh entry of the currency table, so counting from 1 must give it KARTNO 11.
    EXPECT_EQ(p.Fetch("Select SEMBOL from TBLDOVIZLER where KARTNO = 11").rows.at(0).at(0).toString(),
              QStringLiteral("EUR"));
}

TEST_F(FirmaDBTest, UpdateAddsWhatIsMissingKeepsRowsAndWritesNoSeedRows)
{
    MakeOutdatedPeriod();
    ScopedPresenter scoped(presenter);
    TfirmaDBFrm& frm = Open(stGuncelle);
    frm.cmdOKExecute();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Database Güncelleme Tamamlandı"));
    EXPECT_TRUE(statuses.contains(QStringLiteral("TBLCARI Tablosu Kontrol Ediliyor...")));
    Connection& p = Period();
    EXPECT_TRUE(p.TableNames().contains(QStringLiteral("TBLDEVIR")));
    EXPECT_TRUE(HasColumn(p, "TBLCARI", droppedColumn));
    // The customer entered before the update is still the only one, so TBLCARI was extended in
    // place and not built anew.
    EXPECT_EQ(Count(p, "TBLCARI"), 1);
    // An update must not bring in seed rows, even when the tables they belong to are empty.
    EXPECT_EQ(SeedCounts(p), (TSeedCounts{0, 0, 0, 0}));
}

TEST_F(FirmaDBTest, AServerTypeOtherThanSqlServerAndSqliteWritesNothing)
{
    {
        TIniReaderWriter ini(OptionsFileName());
        ini.WriteInteger("SERVER", "SERVERTYPE", int(ssFirebird) - 1);
    }
    ScopedPresenter scoped(presenter);
    for (TDBSetupType mode : {stKur, stGuncelle}) {
        TfirmaDBFrm& frm = Open(mode);
        frm.cmdOKExecute();
        EXPECT_NE(frm.result(), QDialog::Accepted);
        EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
        EXPECT_TRUE(frm.cancelButton->isEnabled());
        // The server type is checked before the question and before Run, so neither mode may leave
        // a file behind.
        EXPECT_FALSE(QFileInfo::exists(SqliteDatabaseFile(kPeriod)));
        EXPECT_FALSE(QFileInfo::exists(SqliteDatabaseFile(BelgelerDatabaseName(kPeriod))));
    }
}

TEST_F(FirmaDBTest, RebuildOfExistingDatabasesAsksAndNoLeavesThemByteForByte)
{
    MakeOutdatedPeriod();
    // Both files are read before the form opens, to be compared byte for byte after the refusal.
    const QByteArray before = FileBytes(kPeriod);
    const QByteArray beforeBelgeler = FileBytes(BelgelerDatabaseName(kPeriod));
    ScopedPresenter scoped(presenter);
    // Answer 1 declines the rebuild; answer 0, queued further down, accepts it.
    presenter.QueueAnswer(1);
    TfirmaDBFrm& frm = Open(stKur);
    frm.cmdOKExecute();
    // Exactly one box may appear, the question itself: declining ends the run without an error or
    // a closing message.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_TRUE(presenter.Last().text.contains(kPeriod));
    EXPECT_TRUE(presenter.Last().text.contains(BelgelerDatabaseName(kPeriod)));
    EXPECT_NE(frm.result(), QDialog::Accepted);
    EXPECT_TRUE(frm.okButton->isEnabled());
    // The first status text is set inside Run, so an empty list shows that Run was never entered.
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(FileBytes(kPeriod), before);
    EXPECT_EQ(FileBytes(BelgelerDatabaseName(kPeriod)), beforeBelgeler);

    // The same form is used again, which works because declining switched OK back on.
    presenter.QueueAnswer(0);
    frm.cmdOKExecute();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    Connection& p = Period();
    // The customer row is gone and the seed rows are there, so the accepted rebuild started from
    // an empty database.
    EXPECT_EQ(Count(p, "TBLCARI"), 0);
    EXPECT_EQ(SeedCounts(p), (TSeedCounts{1, 2, 18, 9}));
}

TEST_F(FirmaDBTest, AFailingUpdateShowsTheErrorAndLeavesThePeriodAsItWas)
{
    MakeOutdatedPeriod();
    const QByteArray before = FileBytes(kPeriod);
    // The hook throws as soon as the builder reports this text, so the update breaks off with its
    // work under way.
    failAt = QStringLiteral("TBLCARI Tablosu Kontrol Ediliyor...");
    ScopedPresenter scoped(presenter);
    TfirmaDBFrm& frm = Open(stGuncelle);
    frm.cmdOKExecute();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    // The error box takes its remark from the status label, which was set before the hook threw.
    EXPECT_EQ(presenter.Last().remark, failAt);
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("sunucu bağlantısı koptu")));
    EXPECT_NE(frm.result(), QDialog::Accepted);
    // After a failure only Cancel is offered; another attempt needs a newly opened form.
    EXPECT_FALSE(frm.okButton->isEnabled());
    ASSERT_TRUE(frm.cancelButton->isEnabled());
    frm.cancelButton->click();
    EXPECT_FALSE(frm.isVisible());
    // Equal bytes show that the broken update left no trace in the period file, as the SQLite
    // wording in the error message promises.
    EXPECT_EQ(FileBytes(kPeriod), before);
    Connection& p = Period();
    EXPECT_FALSE(p.TableNames().contains(QStringLiteral("TBLDEVIR")));
    EXPECT_EQ(Count(p, "TBLCARI"), 1);
}

TEST(PeriodSeed, StatementsAreTheFixedRowsInOrder)
{
    const QStringList s = PeriodSeedStatements();
    // 1 cash box + 2 warehouses + 18 currencies + 9 operations = 30.
    ASSERT_EQ(s.size(), 30);
    EXPECT_EQ(s[0], QStringLiteral("INSERT INTO TBLKASALAR(KASAADI, ACIKLAMA, DELETED) VALUES('MERKEZ', 'Merkez Kasa', 0)"));
    EXPECT_EQ(s[1], QStringLiteral("INSERT INTO TBLDEPOLAR(KOD, ACIKLAMA, KARTNO, DELETED) VALUES('MERKEZ', 'MERKEZ  DEPO', 1, 0)"));
    EXPECT_EQ(s[2], QStringLiteral("INSERT INTO TBLDEPOLAR(KOD, ACIKLAMA, KARTNO, DELETED) VALUES('HURDA', 'HURDA  DEPOSU', 2, 0)"));
    EXPECT_EQ(s[3], QStringLiteral("INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, ULKE, KARTNO, DELETED) "
                                   "VALUES('USD', 'AMERİKAN DOLARI', 'A.B.D.', 1, 0)"));
    // Currencies start at index 3 with KARTNO 1, so index 10 holds number 8 and index 20 holds the
    // last, number 18.
    EXPECT_EQ(s[10], QStringLiteral("INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, ULKE, KARTNO, DELETED) "
                                    "VALUES('SAR', 'SUUDİ ARAB. RİYALİ', 'SUUDİ ARABİSTAN', 8, 0)"));
    EXPECT_EQ(s[20], QStringLiteral("INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, ULKE, KARTNO, DELETED) "
                                    "VALUES('BGN', 'BULGAR LEVASI', 'BULGARİSTAN', 18, 0)"));
    EXPECT_EQ(s[21], QStringLiteral("INSERT INTO TBLOPERASYONLAR(KOD, ACIKLAMA, ISLEMSURESI) VALUES('DOKUMA', 'TEZGAH DOKUMA', 0)"));
    // Operations start at index 21, so index 25 is the fifth entry of their table.
    EXPECT_EQ(s[25], QStringLiteral("INSERT INTO TBLOPERASYONLAR(KOD, ACIKLAMA, ISLEMSURESI) "
                                    "VALUES('TERZİ', 'OVERLOK/SAÇAK/BANT DİKİMİ', 0)"));
    EXPECT_EQ(s[29], QStringLiteral("INSERT INTO TBLOPERASYONLAR(KOD, ACIKLAMA, ISLEMSURESI) VALUES('ŞİRİNK', 'POŞETLEME', 0)"));
}

TEST_F(FirmaDBTest, AnEmbeddedSetUpPeriodHasTheSeedRows)
{
    // The embedded setup is run with no options file in place.
    QFile::remove(OptionsFileName());
    const TEmbeddedSetupResult result = RunEmbeddedSetup({.mainDatabase = QStringLiteral("GOMULUANA")});
    Connection conn;
    conn.Settings().driver = DbDriver::SQLite;
    conn.Settings().database = SqliteDatabaseFile(result.periodDatabase);
    EXPECT_EQ(SeedCounts(conn), (TSeedCounts{1, 2, 18, 9}));
    // Ordered by ID, the second row is the second table entry, so the operations were inserted in
    // table order.
    EXPECT_EQ(conn.Fetch("Select KOD from TBLOPERASYONLAR order by ID").rows.at(1).at(0).toString(),
              QStringLiteral("ÇİTİ"));
}

}  // namespace
