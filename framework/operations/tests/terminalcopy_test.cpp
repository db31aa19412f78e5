/*
 * Copies a file to and from a terminal whose storage is a temporary folder, first through the
 * program's own binding and then through devices that fail. The device binding and the load hook
 * are shared state, so the fixture saves the one and clears the other around each test. Success is
 * judged by the files that arrive, failure by the message shown and the reason in the log.
 */
#include "operationsfixture.h"

#include "framework/core/logfile.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/core/appoptions.h"
#include "framework/operations/terminalcopy.h"
#include "testsupport/fakedevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class TerminalCopyTest : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        saved = DeviceTransfer();
        QFile file(Desktop());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("route data");
    }
    void TearDown() override
    {
        DeviceTransfer() = saved;
        // The hook outlives the fixture object, so without this a later test would find it already
        // set.
        LoadHooks().bindDeviceTransfer = nullptr;
        OperationsTest::TearDown();
    }
    QString Desktop() const { return desktop.path() + QStringLiteral("/ZANDREL.LUM"); }
    QString OnDevice() const { return device.path() + QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM"); }

    QTemporaryDir device;
    QTemporaryDir desktop;
    DeviceTransferBinding saved;
};

TEST_F(TerminalCopyTest, TheBoundDeviceIsTheFolderOfTheSetting)
{
    BindDeviceTransferAtLoad();
    ASSERT_TRUE(LoadHooks().bindDeviceTransfer);
    LoadHooks().bindDeviceTransfer();
    // The folder is set only after the binding has run, so the copy succeeds only if the device
    // reads the setting later than that.
    WriteOption(QStringLiteral("Terminal"), QStringLiteral("CIHAZDIZINI"), device.path());
    main->Options().Load();
    // The terminal path is taken below the device folder. Nothing here creates "Flash
    // Disk/ZANDREL", so the copy has to make those folders itself.
    EXPECT_TRUE(CopyFileToTerminal(QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM"), Desktop()));
    QFile copied(OnDevice());
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "route data");
    EXPECT_TRUE(CopyFileFromTerminal(QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM"), desktop.path() + QStringLiteral("/back.LUM")));
    EXPECT_TRUE(QFile::exists(desktop.path() + QStringLiteral("/back.LUM")));
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(TerminalCopyTest, AFailingDeviceShowsBaglantiHatasiAndLogsWhy)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TDeviceFolder>()> device;
    };
    const QString root = device.path();
    const Case cases[] = {
        {"no setting", [] { return std::make_unique<TDeviceFolder>(QString()); }},
        {"not connected",
         [root] {
             auto fake = std::make_unique<FakeDevice>(root);
             fake->SetConnected(false);
             return fake;
         }},
        {"not bound", nullptr},
    };
    for (const Case& c : cases) {
        DeviceTransfer().device = c.device;
        EXPECT_FALSE(CopyFileToTerminal(QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM"), Desktop())) << c.what;
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Bağlantı Hatası")) << c.what;
        EXPECT_EQ(presenter.Last().text, QStringLiteral("Terminal Bağlantısında Hata Var\r\n\r\nKontrol Edip Tekrar Deneyin\r\n\r\n"));
    }
    // The message is the same for all three causes, so the log is where the first two can be told
    // apart.
    QFile log(ProgramLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Cihaz dizini ayarlanmamış")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cihaz bağlı değil")));
    EXPECT_FALSE(QFile::exists(OnDevice()));
}

}  // namespace
