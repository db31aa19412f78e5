// A send killed anywhere, as a power cut would: the route's file in "Terminal" and the one on
// the device are each the earlier file or the whole new one.
#include "exchange/terminal/tests/routesendfixture.h"
#include "framework/core/appoptions.h"
#include "framework/data/dm.h"
#include "framework/mainwindow/basemain.h"
#include "platform/text/paths.h"
#include "schema/functions/sqlitefunctions.h"
#include "testsupport/killtest.h"
#include "testsupport/scriptedpresenter.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The device folder of the parent, dying between the chunks of the copy too.
class KillingDevice : public TDeviceFolder {
public:
    using TDeviceFolder::TDeviceFolder;
    // The result is always true, so in the child only the kill point can break the copy off here.
    bool BeforeChunk(qint64, const std::atomic_bool&) override
    {
        test::KillPoint();
        return true;
    }
};

class KillMain : public TBaseMainForm {
public:
    void FormCreate() override
    {
        TBaseMainForm::FormCreate();
        // The child is a process of its own, so it builds its own data module; what it has in
        // common with the parent is the files on disk and the environment.
        SetDataMod(std::make_unique<TmainDM>(this));
    }
    QString GetOptionsFileName() override { return OptionsFileName(); }
    bool IsLogEnabled() override { return false; }
};

const TTerminalEdition kEdition{appFerunmak, QStringLiteral("ZANDREL.LUM"), QStringLiteral("ZANDREL"),
                                QStringLiteral("/Flash Disk")};

// The DISABLED_ prefix keeps googletest from running this in an ordinary pass; the parent test
// below starts it by its full name in a child process.
TEST(SendToTerminalKill, DISABLED_Child)
{
    ASSERT_TRUE(test::IsKillChild());
    RegisterPeriodFunctions();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ProgramFolder());
    ScriptedPresenter presenter;
    ScopedPresenter scope(presenter);
    const std::unique_ptr<KillMain> main = MakeMainForm<KillMain>();
    main->DataMod()->conn().Open();  // as the login leaves it
    DeviceTransfer().device = [] { return std::make_unique<KillingDevice>(qEnvironmentVariable("ZD_TEST_DEVICE")); };
    // The callback runs at each step's start and end, which makes every one of them a kill point
    // beside those between chunks.
    EXPECT_TRUE(SendToTerminal(*main->DataMod(), kEdition, {1, 0, 0}, [](TSendStep, bool) { test::KillPoint(); }))
        << (presenter.Shown().isEmpty() ? QString() : presenter.Last().text).toStdString();
}

class SendToTerminalKillTest : public RouteSendTest {};

TEST_F(SendToTerminalKillTest, EachFileIsTheEarlierOrTheWholeNewOne)
{
    ASSERT_TRUE(Send());
    const QString route = RouteFilePath(kEdition);
    const QByteArray earlierRoute = ReadAll(route);
    const QByteArray earlierDevice = ReadAll(OnDevice());
    const QString child = QStringLiteral("SendToTerminalKill.DISABLED_Child");
    const QStringList env{QStringLiteral("ZD_TEST_DEVICE=") + device.path()};

    // Position 0 kills nothing: this run goes to its end and yields the number of points that the
    // loop below spreads its kills over.
    const test::KillChildResult counted = test::RunKillChild(child, 0, programFolder(), env);
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    ASSERT_GT(counted.pointsPassed, 22) << "every step's start and end, and the copy's chunks";
    // If a finished send gave the same bytes, the comparisons below could not tell the earlier
    // file from a new one.
    ASSERT_NE(ReadAll(route), earlierRoute) << "a new send id";

    // A whole file has its settings row and indexes; the device holds the route's file.
    const auto whole = [](const QString& path) {
        Connection file;
        file.Settings().driver = DbDriver::SQLite;
        file.Settings().database = path;
        file.Settings().rollbackJournal = true;
        return file.Fetch(QStringLiteral("Select Count(*) From AYARLAR")).rows.front().value(0).toInt() == 1 &&
               file.Fetch(QStringLiteral("Select Count(*) From sqlite_master Where type = 'index'")).rows.front().value(0).toInt() == 14;
    };
    for (int at : test::SpreadKillPoints(counted.pointsPassed, 16)) {
        SCOPED_TRACE(at);
        // Both files go back to the earlier bytes before each kill. Otherwise a device file left
        // by one round could match neither the earlier bytes nor the next round's route file.
        ASSERT_TRUE(WriteAll(route, earlierRoute));
        ASSERT_TRUE(WriteAll(OnDevice(), earlierDevice));
        const test::KillChildResult killed = test::RunKillChild(child, at, programFolder(), env);
        ASSERT_TRUE(killed.killed) << killed.output.toStdString();
        const QByteArray routeNow = ReadAll(route);
        EXPECT_TRUE(routeNow == earlierRoute || whole(route));
        const QByteArray deviceNow = ReadAll(OnDevice());
        // The device may not run ahead of the route: while the route file is still the earlier
        // one, only the earlier bytes pass here. A cut-off copy matches neither side and fails.
        EXPECT_TRUE(deviceNow == earlierDevice || deviceNow == routeNow);
    }
}

}  // namespace
