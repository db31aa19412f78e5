/*
 * Checks the main window's backup reminder. The fixture fixes the clock and sets the server type
 * to SQLite. A test then writes a last-backup record through the form's options, calls
 * CheckDatabaseBackup and reads the outcome from the scripted presenter and the returned number.
 * Records go through the options of a live form, so the form has to exist first. The last two
 * tests need neither form nor server: they compare query texts and the date text directly.
 */
#include "mainwindowfixture.h"

#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/backupcheck.h"
#include "framework/messages/glyphs.h"
#include "platform/text/clock.h"

namespace {

// Ages in the expected texts are counted from this day, so a backup of 10.12.2026 is 6 days old.
const QDateTime kNow(QDate(2026, 12, 16), QTime(15, 4, 0));

class BackupReminderTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base comes first: it prepares the program folder, where the options file lies, and
        // installs the presenter, and the form is made on top of both.
        MainWindowTest::SetUp();
        zd::Clock::SetFixed(kNow);
        form = MakeForm();
        form->Options().SetServerType(zd::ssSQLite);
    }
    void TearDown() override
    {
        // The form goes before the base restores the framework services. Its destruction clears
        // the pointers in zd::App(), and in the other order it would wipe the restored ones.
        form.reset();
        MainWindowTest::TearDown();
    }
    // A failed ASSERT leaves only this helper. The test that called it is marked as failed but
    // runs on.
    void RecordBackup(const QString& database, const QDateTime& finished)
    {
        ASSERT_TRUE(zd::WriteLastBackupTime(*form->Options().ReaderWriter(), database, finished));
    }

    std::unique_ptr<TestMainForm> form;
};

TEST_F(BackupReminderTest, WarnsFromTheDayThresholdOn)
{
    struct Case {
        int ageInDays;
        bool showInfo;
        const char* remark;  // nullptr: nothing shown
    };
    // With a threshold of 3 days the limit itself counts: 3 warns, 2 stays quiet. showInfo turns
    // the quiet case into an information message but leaves a due warning a warning.
    const Case cases[] = {
        {3, false, "UYARI"}, {4, false, "UYARI"}, {2, false, nullptr}, {0, false, nullptr},
        {2, true, "BİLGİ"},  {3, true, "UYARI"},
    };
    for (const Case& c : cases) {
        // Late in the evening of the backup day: only the date counts.
        RecordBackup(QStringLiteral("ZANDREL2025"), QDateTime(kNow.date().addDays(-c.ageInDays), QTime(23, 59, 0)));
        // The presenter keeps the messages of earlier rounds, so counts are compared with the
        // value before the call. The record is overwritten each round, too: the last one goes from
        // 2 days back to 3 and has to warn again.
        const qsizetype before = presenter.Shown().size();
        const int answer = form->CheckDatabaseBackup(QStringLiteral("ZANDREL2025"), 3, c.showInfo, QString());
        if (!c.remark) {
            // -2 stands for "nothing shown" and cannot be mistaken for a button, as those answer 0
            // to 2.
            EXPECT_EQ(answer, -2) << c.ageInDays;
            EXPECT_EQ(presenter.Shown().size(), before) << c.ageInDays;
            continue;
        }
        // Checked before Last() is read, which would otherwise return the message of an earlier
        // round.
        ASSERT_EQ(presenter.Shown().size(), before + 1) << c.ageInDays;
        EXPECT_EQ(presenter.Last().remark, QString::fromUtf8(c.remark)) << c.ageInDays;
    }
}

TEST_F(BackupReminderTest, WarningTextsOfTheReminder)
{
    RecordBackup(QStringLiteral("ZANDREL2025"), QDateTime(QDate(2026, 12, 10), QTime(9, 30, 0)));
    form->CheckDatabaseBackup(QStringLiteral("ZANDREL2025"), 3, false, QString());
    // Backup on the 10th at 09:30, now the 16th at 15:04: the text has to say 6 days.
    const zd::MessageRequest& shown = presenter.Last();
    EXPECT_EQ(shown.instruction, QStringLiteral("Database Yedek Alma Uyarısı"));
    EXPECT_EQ(shown.remark, QStringLiteral("UYARI"));
    EXPECT_EQ(shown.glyph, zd::glyph::kWarning);
    EXPECT_EQ(shown.caption, QStringLiteral("BRUMELKA"));
    EXPECT_TRUE(shown.footer.startsWith(QStringLiteral("Daha Fazla Bilgi için ")));
    // The text is compared character by character, so the mix of \r, \n and blanks counts as much
    // as the words.
    EXPECT_EQ(shown.text, QStringLiteral("Kulladığınız Firmaya Ait\n\nZANDREL2025 Veritabanı \r\n \r\n"
                                         "EN SON 10.12.2026 TARİHİNDE YEDEKLENMİŞ\n\n(6 GÜNDÜR YEDEK ALINMAMIŞ) "
                                         "\r\n\r\nYEDEK ALMANIZ ÖNERİLİR\r \r \r\r\r\n"));
}

TEST_F(BackupReminderTest, InformationTextsOfTheReminder)
{
    // Yesterday's backup is under the threshold of 3, so the message appears only because showInfo
    // is true.
    RecordBackup(QStringLiteral("ZANDREL2025"), QDateTime(QDate(2026, 12, 15), QTime(18, 0, 0)));
    form->CheckDatabaseBackup(QStringLiteral("ZANDREL2025"), 3, true, QString());
    const zd::MessageRequest& shown = presenter.Last();
    EXPECT_EQ(shown.instruction, QStringLiteral("Database Yedek Bilgisi"));
    EXPECT_EQ(shown.remark, QStringLiteral("BİLGİ"));
    EXPECT_EQ(shown.glyph, zd::glyph::kInformation);
    EXPECT_EQ(shown.text, QStringLiteral("Kulladığınız Firmaya Ait\n\nZANDREL2025 Veritabanı enson\r\n \r\n"
                                         "15.12.2026\r\n \r\nTarihinde Yedeklenmiş\r\n"));
}

TEST_F(BackupReminderTest, DatabaseNeverBackedUpWarns)
{
    // The record of today belongs to another database. A lookup that ignored the name would find
    // it and stay quiet.
    RecordBackup(QStringLiteral("BASKA"), kNow);
    const int answer = form->CheckDatabaseBackup(QStringLiteral("ZANDREL2025"), 3, false, QString());
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Kulladığınız Firmaya Ait\n\nZANDREL2025 Veritabanı \r\n \r\n"
                                                    "HİÇ YEDEK ALINMAMIŞ\r\n\r\nYEDEK ALMANIZ ÖNERİLİR\r \r \r\r\r\n"));
    // No answer was queued and no backup program given, so only two buttons exist; the second of
    // them still answers 2.
    EXPECT_EQ(answer, 2) << "the rightmost button, Kapat";
}

// No backup is recorded here, so the reminder appears in each round. The middle button exists only
// when a program path is passed; without it the dialog's button 1 is Kapat and has to be reported
// as 2, so that a caller can test for the same number in both layouts.
TEST_F(BackupReminderTest, AnswersNumberTheButtonsAlike)
{
    struct Case {
        const char* program;
        int pressed;
        int answer;
    };
    const Case cases[] = {
        {"", 0, 0}, {"", 1, 2}, {"/opt/zandrel/zdYedek.Exe", 0, 0}, {"/opt/zandrel/zdYedek.Exe", 1, 1},
        {"/opt/zandrel/zdYedek.Exe", 2, 2},
    };
    for (const Case& c : cases) {
        presenter.QueueAnswer(c.pressed);
        EXPECT_EQ(form->CheckDatabaseBackup(QStringLiteral("ZANDREL2025"), 3, false, QString::fromLatin1(c.program)),
                  c.answer);
        EXPECT_EQ(presenter.Last().buttons.size(), QString::fromLatin1(c.program).isEmpty() ? 2 : 3);
        EXPECT_EQ(presenter.Last().buttons.first(), QStringLiteral("Şimdi Yedekle"));
        EXPECT_EQ(presenter.Last().buttons.last(), QStringLiteral("Kapat"));
    }
}

TEST_F(BackupReminderTest, RecordThatCannotBeReadCountsAsNoBackup)
{
    // The value under the database name in section YEDEK is a word and no date. Reading it gives
    // an empty result, and the reminder then uses the text for a database without any backup.
    WriteOption(QStringLiteral("YEDEK"), QStringLiteral("ZANDREL2025"), QStringLiteral("dün"));
    EXPECT_FALSE(zd::ReadLastBackupTime(*form->Options().ReaderWriter(), QStringLiteral("ZANDREL2025")));
    form->CheckDatabaseBackup(QStringLiteral("ZANDREL2025"), 3, false, QString());
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("HİÇ YEDEK ALINMAMIŞ")));
}

TEST_F(BackupReminderTest, SqliteRunsNoCatalogueQuery)
{
    // Today's backup keeps the reminder itself quiet, so a box on the presenter could only come
    // from a query that failed on SQLite. The file for failed statements is checked as a second
    // trace.
    RecordBackup(QStringLiteral("ZANDREL2025"), kNow);
    form->CheckDatabaseBackup(QStringLiteral("ZANDREL2025"), 3, false, QString());
    form->ActiveConnectionCount(QStringLiteral("ZANDREL2025"));
    EXPECT_TRUE(presenter.Shown().isEmpty()) << "no \"Hatalı SQL Cümlesi\" box";
    EXPECT_FALSE(QFile::exists(zd::TBaseDataModule::FailedSqlFileName()));
}

// The connection opens with the first statement, not with the data module: the count is 0 before
// CREATE TABLE and 1 after it. Only the name of the open database counts, so another name gives 0,
// and so does one with a quote in it, without an error.
TEST_F(BackupReminderTest, SqliteConnectionCountIsThisProgramsOpenConnections)
{
    form->Options().SetFirmaDatabase(QStringLiteral("ZANDREL2025"));
    EXPECT_EQ(form->ActiveConnectionCount(QStringLiteral("ZANDREL2025")), 0);
    form->DataMod()->conn().Execute(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    EXPECT_EQ(form->ActiveConnectionCount(QStringLiteral("ZANDREL2025")), 1);
    EXPECT_EQ(form->ActiveConnectionCount(QStringLiteral("BASKA")), 0);
    EXPECT_EQ(form->ActiveConnectionCount(QStringLiteral("bad name'; --")), 0);
}

TEST(BackupQueryTextTest, SqlServerCatalogueQueries)
{
    // The quote in the name is doubled, KRD'2025 becoming 'KRD''2025', which keeps it inside the
    // literal. The outer join keeps the database's row when it has no backup, and COALESCE then
    // gives "-", the same dash that LastBackupText gives for an empty time.
    EXPECT_EQ(zd::BackupQueryText(QStringLiteral("KRD'2025")),
              QStringLiteral("SELECT sdb.Name AS DatabaseName,  COALESCE(CONVERT(VARCHAR(12), "
                             "MAX(bus.backup_finish_date), 104), '-') AS LBT  FROM sys.sysdatabases sdb  "
                             "LEFT OUTER JOIN msdb.dbo.backupset bus ON bus.database_name = sdb.name  "
                             "WHERE sdb.Name = 'KRD''2025' GROUP BY sdb.Name"));
    // Connections are counted per program name as well, so those of other programs to the same
    // database stay out.
    EXPECT_EQ(zd::ActiveConnectionQueryText(QStringLiteral("KRD2025"), QStringLiteral("BRUMELKA")),
              QStringLiteral("SELECT  COUNT(dbid) as NOC  FROM sys.sysprocesses p  WHERE dbid > 0 AND "
                             "DB_NAME(dbid) = 'KRD2025' AND program_name = 'BRUMELKA'"));
}

TEST(BackupRecordTest, LastBackupTextIsTheDateOrADash)
{
    EXPECT_EQ(zd::LastBackupText(std::nullopt), QStringLiteral("-"));
    // Day and month keep their leading zeros and the time is dropped.
    EXPECT_EQ(zd::LastBackupText(QDateTime(QDate(2026, 1, 5), QTime(0, 30))), QStringLiteral("05.01.2026"));
}

}  // namespace
