/*
 * Tests the backup dialog, its text builders and the list of connected users. The fixed clock
 * makes the backup's file name predictable, and a replaced launcher answers the folder question
 * without a window. Most dialog tests go through the Backup helper, which starts the run and waits
 * for its signal, then look at the folder, at the rows inside the copy and at the messages shown.
 * The fixture restores clock and launcher after each test, since both are shared by the whole
 * process.
 */
#include "settingsfixture.h"

#include "framework/core/appoptions.h"
#include "framework/core/launcher.h"
#include "framework/mainwindow/backupcheck.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/settingsforms/backupdialogs.h"
#include "framework/settingsforms/dbbackup.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QThread>
#include <QtTest/QTest>

using namespace zd;

namespace {

// Answers with the preset folder and records each caption, so a test can check both that the
// question was asked and how it was worded.
class FolderLauncher : public Launcher {
public:
    QString selectFolder(QWidget*, const QString& caption, const QString&) override
    {
        captions << caption;
        return folder;
    }
    QString folder;
    QStringList captions;
};

// The 31 seconds must not show up anywhere: the file name ends with the minute, "_15_04".
const QDateTime kAt(QDate(2026, 12, 16), QTime(15, 4, 31));

}  // namespace

// A separator is added unless the folder already ends in one of either kind, so "C:\YEDEK" gets a
// forward slash and "C:\YEDEK\" gets nothing. An empty folder gives the bare file name, without a
// leading slash.
TEST(BackupTexts, FileNameJoinsFolderDatabaseAndMinute)
{
    const struct {
        const char* folder;
        const char* expected;
    } cases[] = {
        {"/yedek", "/yedek/KRD2025_16_12_2026_15_04.BAK"},
        {"/yedek/", "/yedek/KRD2025_16_12_2026_15_04.BAK"},
        {"C:\\YEDEK", "C:\\YEDEK/KRD2025_16_12_2026_15_04.BAK"},
        {"C:\\YEDEK\\", "C:\\YEDEK\\KRD2025_16_12_2026_15_04.BAK"},
        {"", "KRD2025_16_12_2026_15_04.BAK"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackupFileName(QString::fromUtf8(c.folder), "KRD2025", kAt), QString::fromUtf8(c.expected)) << c.folder;
    // Single digits are padded to two: 2 January, 3:05 becomes 02_01 and 03_05.
    EXPECT_EQ(BackupFileName("/y", "K", QDateTime(QDate(2027, 1, 2), QTime(3, 5))), "/y/K_02_01_2027_03_05.BAK");
}

// The two quoting rules differ. Inside brackets a "]" is doubled, inside a text literal an
// apostrophe is. The "]" in the file path therefore stays single, while the one in the database
// name does not.
TEST(BackupTexts, SqlServerStatementsQuoteNameAndFile)
{
    EXPECT_EQ(SqlServerBackupText("KRD]2025", "C:\\O'NEIL\\KRD]2025_16_12_2026_15_04.BAK"),
              "BACKUP DATABASE [KRD]]2025] TO DISK = 'C:\\O''NEIL\\KRD]2025_16_12_2026_15_04.BAK' WITH FORMAT");
    EXPECT_EQ(ActiveUsersQueryText("KRD'2025"),
              "SELECT  loginame as LN, hostname AS HN, status AS ST, program_name AS PN  FROM sys.sysprocesses p "
              " WHERE dbid > 0 AND DB_NAME(dbid) = 'KRD''2025' GROUP BY loginame, hostname, status, program_name");
}

class BackupDialogTest : public SettingsFormsTest {
protected:
    void SetUp() override
    {
        SettingsFormsTest::SetUp();
        Clock::SetFixed(kAt);
        SetLauncher(&launcher);
        folder = pathInProgramFolder("YEDEK");
        QDir().mkpath(folder);
        // Fifty rows give the copy a known content, which RowsIn counts later.
        for (int i = 1; i <= 50; ++i)
            Insert("TBLDOVIZLER", {{"SEMBOL", QStringLiteral("D%1").arg(i)}});
    }
    void TearDown() override
    {
        // The launcher is a member of this fixture, so the global pointer to it must be withdrawn
        // before the fixture is destroyed.
        SetLauncher(nullptr);
        Clock::SetFixed(QDateTime());
        SettingsFormsTest::TearDown();
    }
    // Runs the backup into the folder of the box and waits for its end; its result.
    bool Backup(TdbBackupFrm& dialog, const QString& into)
    {
        dialog.dirName->setText(into);
        // The spy exists before the command is triggered, so a backup that ends at once is not
        // missed.
        QSignalSpy finished(&dialog, &TdbBackupFrm::BackupFinished);
        dialog.cmdOK->trigger();
        EXPECT_TRUE(dialog.Running() || finished.count() == 1);
        // The count is tested before waiting, because wait looks for a further signal and would
        // run the full 20 seconds if the one signal had already come.
        EXPECT_TRUE(finished.count() == 1 || finished.wait(20000));
        return finished.count() == 1 && finished.at(0).at(0).toBool();
    }
    // Opens the backup file as a database of its own on a second connection, so the count comes
    // from the copy and proves that it can be read.
    int RowsIn(const QString& file)
    {
        Connection copy;
        copy.Settings().driver = DbDriver::SQLite;
        copy.Settings().database = file;
        return copy.Fetch("SELECT COUNT(*) FROM TBLDOVIZLER").rows.front().value(0).toInt();
    }
    // Folders are listed as well as files, so any leftover beside the finished backup makes the
    // comparison fail.
    QStringList FolderFiles() { return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    FolderLauncher launcher;
    QString folder;
    const QString expectedName = QStringLiteral("KRD2025_16_12_2026_15_04.BAK");
};

TEST_F(BackupDialogTest, WindowsAreRegisteredByTheirClassNames)
{
    for (const char* name : {"TZDOptionsFrm", "TdbBackupFrm", "TaktifUsersFrm"}) {
        std::unique_ptr<QWidget> window(CreateFormOfClass(QString::fromLatin1(name), main.get()));
        // The registered name has no namespace while Qt's class name has one, hence the "zd::" in
        // front.
        EXPECT_EQ(QString::fromLatin1(window->metaObject()->className()), QStringLiteral("zd::") + name);
    }
}

TEST_F(BackupDialogTest, BackupCopiesThePeriodDatabaseAndTheReminderReadsItsDate)
{
    QList<bool> onWindowThread;
    // Notes for each message whether it was shown on the window's thread; the list is later
    // expected to hold a single true, which also proves that one message appeared.
    presenter.whenShown = [&](const MessageRequest&) { onWindowThread << (QThread::currentThread() == qApp->thread()); };
    TdbBackupFrm dialog(main.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Veri Tabanı Yedekleme");
    EXPECT_FALSE(dialog.statusLabel->isVisible());
    EXPECT_FALSE(dialog.noteLabel->isVisible());
    ASSERT_TRUE(Backup(dialog, folder));
    EXPECT_EQ(FolderFiles(), QStringList{expectedName});
    const QString file = folder + "/" + expectedName;
    EXPECT_EQ(dialog.BackupFile(), file);
    EXPECT_EQ(RowsIn(file), 50);
    // Neither the group nor others may read or write the backup.
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_EQ(dialog.statusLabel->text(), "Yedek Alındı");
    EXPECT_EQ(dialog.progress->value(), dialog.progress->maximum());
    // Without this the comparison before it would also pass for a bar that was never set up, with
    // 0 equal to 0.
    EXPECT_GT(dialog.progress->maximum(), 0);
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, "Bilgi");
    EXPECT_EQ(presenter.Last().remark, "İşlem Tamamlandı");
    EXPECT_EQ(presenter.Last().text, "KRD2025 Veri Tabanının\n\nYedek Alma İşlemi Tamamlandı");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(onWindowThread, QList<bool>{true});

    // The finished backup has to leave its date where the main window's reminder reads it, so both
    // the stored time and the reminder's text are checked.
    EXPECT_EQ(LastBackupText(ReadLastBackupTime(*main->Options().ReaderWriter(), "KRD2025")), "16.12.2026");
    main->CheckDatabaseBackup("KRD2025", 3, true, QString());
    EXPECT_TRUE(presenter.Last().text.contains("16.12.2026")) << presenter.Last().text.toStdString();
}

TEST_F(BackupDialogTest, TwoBackupsInOneMinuteLeaveOneCompleteFile)
{
    {
        TdbBackupFrm first(main.get());
        first.show();
        ASSERT_TRUE(Backup(first, folder));
    }
    // One more row between the two runs tells the files apart: 51 rows mean that the second backup
    // replaced the first, while 50 would mean that the old file stayed. Both have the same name
    // because the clock stands still.
    Insert("TBLDOVIZLER", {{"SEMBOL", "SON"}});
    TdbBackupFrm second(main.get());
    second.show();
    ASSERT_TRUE(Backup(second, folder + "/"));
    EXPECT_EQ(FolderFiles(), QStringList{expectedName});
    EXPECT_EQ(RowsIn(folder + "/" + expectedName), 51);
}

TEST_F(BackupDialogTest, AFailedBackupShowsTheErrorAndKeepsTheOlderFile)
{
    {
        TdbBackupFrm first(main.get());
        first.show();
        ASSERT_TRUE(Backup(first, folder));
    }
    // The older backup is kept byte for byte, so the comparison after the failure would notice
    // even a partial overwrite.
    const QByteArray older = [&] {
        QFile file(folder + "/" + expectedName);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // The temporary name taken by a folder: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(folder + "/" + expectedName + ".yedek"));
    const int shown = presenter.Shown().size();
    TdbBackupFrm dialog(main.get());
    dialog.show();
    EXPECT_FALSE(Backup(dialog, folder));
    QFile file(folder + "/" + expectedName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), older);
    // One message per failure: neither silence nor a second box is accepted.
    ASSERT_EQ(presenter.Shown().size(), shown + 1);
    EXPECT_EQ(presenter.Last().remark, "Yedek Alınamadı");
    EXPECT_NE(dialog.statusLabel->text(), "Yedek Alındı");
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // A folder that does not exist (under a file) fails the same way.
    TdbBackupFrm again(main.get());
    again.show();
    EXPECT_FALSE(Backup(again, folder + "/" + expectedName + "/alt"));
    EXPECT_EQ(presenter.Last().remark, "Yedek Alınamadı");
}

TEST_F(BackupDialogTest, FolderButtonAsksThroughTheLauncherAndAnEmptyBoxUsesTheProgramFolder)
{
    TdbBackupFrm dialog(main.get());
    dialog.show();
    launcher.folder = folder;
    // The signal is emitted directly, as a click on the first button would do. The chosen folder
    // lands in the box, and the next backup empties the box to test the other case.
    emit dialog.dirName->ButtonClick(0);
    EXPECT_EQ(launcher.captions, QStringList{"Yedek Dizini"});
    EXPECT_EQ(dialog.dirName->text(), folder);
    ASSERT_TRUE(Backup(dialog, QString()));
    EXPECT_TRUE(QFileInfo::exists(pathInProgramFolder(expectedName)));
}

TEST_F(BackupDialogTest, Screenshot)
{
    TdbBackupFrm dialog(main.get());
    dialog.show();
    dialog.dirName->setText(folder);
    EXPECT_FALSE(SaveScreenshot(dialog, "dbbackup").isEmpty());
}

// The columns LN, HN, ST and PN are the same aliases that the SQL Server query above selects, so
// the grid can show either source. Here the list holds one row, this program's own connection, and
// its user name is the one set before the dialog opens.
TEST_F(BackupDialogTest, UsersListShowsThisProgramsConnection)
{
    main->Options().SetUser("AYŞE");
    TaktifUsersFrm dialog(main.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Aktif Kullanıcılar");
    EXPECT_FALSE(dialog.cancelButton->isVisible());
    EXPECT_EQ(dialog.okButton->text(), "Kapat");
    TcxGrid& grid = *dialog.usersGrid;
    QStringList captions;
    for (const GridColumn& column : grid.View().columns)
        captions << column.caption;
    EXPECT_EQ(captions, QStringList({"Kullanıcı Adı", "Bilgisayar Adı", "Durum", "Bağlanılan Program"}));
    ASSERT_EQ(dialog.usersQ->RecordCount(), 1);
    EXPECT_EQ(dialog.usersQ->FieldByName("LN").AsString(), "AYŞE");
    EXPECT_EQ(dialog.usersQ->FieldByName("HN").AsString(), QSysInfo::machineHostName());
    EXPECT_EQ(dialog.usersQ->FieldByName("ST").AsString(), "Bağlı");
    EXPECT_EQ(dialog.usersQ->FieldByName("PN").AsString(), App().applicationTitle);
    EXPECT_FALSE(SaveScreenshot(dialog, "aktifusers").isEmpty());
}
