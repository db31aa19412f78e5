/*
 * Drives the dialog that reads a handheld's file back into the office database, from the main
 * window's hook to the box that ends the run. The fixture prepares a handheld file with one
 * invoice and one visit and stores its folder as the dialog's choice; each test then sets the
 * dialog's boxes through Run() and looks at the last message, the office tables and the saved SQL
 * batch. A local read saves the batch and writes to the database only when asked, while a read
 * from the device writes to the database and saves no batch. Failed and refused runs are compared
 * with a dump taken beforehand.
 */
#include "exchange/terminal/terminaldenoku.h"

#include "exchange/terminal/registerterminal.h"
#include "exchange/terminal/tests/readbackfixture.h"
#include "framework/core/appoptions.h"
#include "framework/core/launcher.h"
#include "framework/core/readerwriter.h"
#include "framework/core/userrights.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/terminalcopy.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/groupbuttons.h"
#include "testsupport/fakedevice.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Stands in for the folder dialog: it hands back the folder a test has chosen and records the one
// the dialog was told to start in.
class FolderLauncher : public Launcher {
public:
    QString selectFolder(QWidget*, const QString&, const QString& startFolder) override
    {
        started = startFolder;
        return chosen;
    }
    QString started;
    QString chosen;
};

class TerminaldenOkuTest : public ReadBackTest {
protected:
    void SetUp() override
    {
        ReadBackTest::SetUp();
        RegisterTerminal();
        // The binding is shared by the whole process and the new one captures this fixture, so the
        // old one is kept here and put back in TearDown; otherwise later tests would call into a
        // destroyed object.
        savedDevice = DeviceTransfer();
        DeviceTransfer().device = [this] { return std::make_unique<FakeDevice>(device.path()); };
        Store()->WriteString(QStringLiteral("Donus"), QStringLiteral("DizinAdi"), programFolder());
        AddFatura(Belge());
        Hand(QStringLiteral("Insert Into Ziyaret (MusteriID, Konu, Tarih) Values (1, 'Satış', '14.03.2024')"));
        // The dialog opens the file itself, and one test deletes and replaces it, so the fixture's
        // connection must not hold it.
        handheld.Close();
    }
    void TearDown() override
    {
        DeviceTransfer() = savedDevice;
        // The launcher is a local variable of the test that sets it and is already gone by now, so
        // the pointer has to be cleared.
        SetLauncher(nullptr);
        ReadBackTest::TearDown();
    }
    static TBaseReaderWriter* Store() { return App().options->ReaderWriter(); }

    // Opens the dialog through the main window's hook and presses "Başla" after `prepare`;
    // `screenshot` names a picture of the dialog under the box that ends the run.
    void Run(const std::function<void(TterminaldenOkuFrm&)>& prepare = {}, const QString& screenshot = QString())
    {
        checks.clear();
        // The presenter calls this in place of the modal loop, so the test can press the button
        // itself and return the form's result.
        presenter.OnDialog(QStringLiteral("TterminaldenOkuFrm"), [this, prepare, screenshot](QDialog& dialog) {
            auto& form = static_cast<TterminaldenOkuFrm&>(dialog);
            // isVisible() is false for every child of a hidden form, so without this the step
            // boxes would all be recorded as unticked.
            form.show();
            if (prepare)
                prepare(form);
            // The step boxes are read while a message is up, before the form can close. Each
            // message appends a full set, so a run with two messages would leave twice hsCount
            // entries.
            presenter.whenShown = [this, &form, screenshot](const MessageRequest&) {
                for (QCheckBox* box : form.progressChecks)
                    checks << (box->isVisible() && box->isChecked());
                if (!screenshot.isEmpty())
                    SaveScreenshot(form, screenshot);
            };
            form.okButton->click();
            // The callback holds a reference to the form, which does not outlive this dialog.
            presenter.whenShown = {};
            return form.result();
        });
        OperationHooks().ShowTerminaldenOku();
    }
    bool Completed() const
    {
        return !presenter.Shown().isEmpty() && presenter.Last().remark == QStringLiteral("İşlem Tamamlandı");
    }
    QString SqlFile() const { return pathInProgramFolder(QStringLiteral("ZANDREL.SQL")); }

    QTemporaryDir device;
    DeviceTransferBinding savedDevice;
    QList<bool> checks;
};

TEST_F(TerminaldenOkuTest, ALocalReadTicksEveryStepWritesTheDatabaseAndSavesTheBatch)
{
    Run(
        [](TterminaldenOkuFrm& form) {
            form.loadLocal->setChecked(true);
            form.writeToDB->setChecked(true);
        },
        QStringLiteral("verileri-oku"));
    // One entry per step, all ticked; the exact length also shows that a single message was shown
    // during the run.
    EXPECT_EQ(checks, QList<bool>(hsCount, true));
    ASSERT_TRUE(Completed());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Bilgi"));
    EXPECT_EQ(presenter.Last().text,
              QStringLiteral("Termialden Veri Yükleme İşlemi Tamamlandı\r\n\r\nBilgilerinizi Kontrol Edin"));
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From TBLSATFATBASLIK")), 1);
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From TBLZIYARET")), 1);
    EXPECT_TRUE(QFile::exists(SqlFile()));
    // The choices are kept for the next time.
    EXPECT_TRUE(Store()->ReadBool(QStringLiteral("Donus"), QStringLiteral("DizindenYukle"), false));
    // False is the fallback for both keys, so a choice that was never stored fails here.
    EXPECT_TRUE(Store()->ReadBool(QStringLiteral("Donus"), QStringLiteral("DatayaYaz"), false));
}

TEST_F(TerminaldenOkuTest, TheCompletionBoxNamesADocumentStoredWithoutAnAccount)
{
    // SetUp closed the handheld file, so it is opened again to add a second invoice, whose account
    // 99 the office does not know. It becomes number 2, the number the completion box has to name.
    handheld.Open();
    Belge b;
    b.musteriId = 99;
    AddFatura(b);
    handheld.Close();
    Run([](TterminaldenOkuFrm& form) { form.loadLocal->setChecked(true); form.writeToDB->setChecked(true); });
    ASSERT_TRUE(Completed());
    EXPECT_TRUE(presenter.Last().text.endsWith(
        QStringLiteral("Carisi bulunamayan kayıtlar (cari atanmadı):\r\nSatış Faturası No: 2")));
}

TEST_F(TerminaldenOkuTest, ALocalReadWithoutWritingOnlySavesTheBatchOwnerOnly)
{
    const QString before = Dump();
    Run([](TterminaldenOkuFrm& form) { form.loadLocal->setChecked(true); });
    EXPECT_TRUE(Completed());
    // The invoice is only in the saved file now: the office database is the same as before,
    // although the run counts as completed.
    EXPECT_EQ(Dump(), before);
    QFile sql(SqlFile());
    ASSERT_TRUE(sql.exists());
    EXPECT_EQ(sql.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sql.readAll().contains("INSERT INTO TBLSATFATBASLIK("));
}

TEST_F(TerminaldenOkuTest, AReadFromTheDeviceCopiesTheFileAndSavesNoBatch)
{
    QDir(device.path()).mkpath(QStringLiteral("Flash Disk/ZANDREL"));
    ASSERT_TRUE(QFile::copy(file, device.path() + QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM")));
    // With the local copy gone, only the device can supply the data, and the file's return shows
    // that it was copied over.
    QFile::remove(file);
    Run();
    EXPECT_TRUE(Completed());
    EXPECT_TRUE(QFile::exists(file));
    // The invoice reaches the office although this test never ticked writeToDB.
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From TBLSATFATBASLIK")), 1);
    EXPECT_FALSE(QFile::exists(SqlFile()));
}

TEST_F(TerminaldenOkuTest, AFailingBatchChangesNothingAndShowsWhyWithoutTheCompletionBox)
{
    // The visit's insert is made to fail. Whatever the batch had already written, such as the
    // invoice, must be undone with it, which the equal dumps show.
    Conn().Execute(QStringLiteral("CREATE TRIGGER FAIL_VISIT BEFORE INSERT ON TBLZIYARET "
                                  "BEGIN SELECT RAISE(ABORT, 'ziyaret yazılamadı'); END"));
    const QString before = Dump();
    Run([](TterminaldenOkuFrm& form) { form.loadLocal->setChecked(true); form.writeToDB->setChecked(true); });
    EXPECT_FALSE(Completed());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı İşlem"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("ziyaret yazılamadı")));
    EXPECT_EQ(Dump(), before);
}

TEST_F(TerminaldenOkuTest, ARunNeedsTheNewRightOfEveryModuleItsRowsGoTo)
{
    // With this entry for module 12 the run is refused, and the refusal comes before anything is
    // written: neither the database nor the batch file changes.
    App().activeUser->RightList().AddRight(12, 1);
    const QString before = Dump();
    Run([](TterminaldenOkuFrm& form) { form.loadLocal->setChecked(true); form.writeToDB->setChecked(true); });
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("Modül 12")));
    EXPECT_EQ(Dump(), before);
    EXPECT_FALSE(QFile::exists(SqlFile()));
}

TEST_F(TerminaldenOkuTest, TheFolderComesFromTheFolderDialogAndAMissingLocalFileReadsNothing)
{
    FolderLauncher launcher;
    SetLauncher(&launcher);
    QTemporaryDir other;
    launcher.chosen = other.path();
    Run([&](TterminaldenOkuFrm& form) {
        // The folder is picked before the start button is pressed, so the run already uses it and
        // it is stored for the next time.
        form.diredit->Button(0)->trigger();
        form.loadLocal->setChecked(true);
    });
    EXPECT_EQ(launcher.started, programFolder());
    EXPECT_EQ(Store()->ReadString(QStringLiteral("Donus"), QStringLiteral("DizinAdi"), QString()), other.path());
    EXPECT_FALSE(Completed());
    // The program folder still holds a readable file with an invoice; zero rows show that the run
    // did not fall back to it when the chosen folder had none.
    EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From TBLSATFATBASLIK")), 0);
}

}  // namespace
