// "Veri Gönder" of the office main window: the edition's data file and the device folder
// below [Terminal] AnaDizin come from the main window.
#include "exchange/terminal/registerterminal.h"
#include "exchange/terminal/terminalegonder.h"
#include "exchange/terminal/tests/routesendfixture.h"
#include "framework/data/basedatamod.h"
#include "framework/zdmain/tests/zdmainfixture.h"
#include "platform/text/paths.h"
#include "platform/ui/buttonedit.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class VeriGonderMainWindowTest : public MainWindowTest {
protected:
    static void SetUpTestSuite()
    {
        s_template = std::make_unique<QTemporaryDir>();
        BuildFullPeriod(s_template->filePath(QStringLiteral("DONEM.db")));
    }
    static void TearDownTestSuite() { s_template.reset(); }

    void SetUp() override
    {
        MainWindowTest::SetUp();
        AddRight(user, 20, 1);
        RegisterTerminal();
        savedDevice = DeviceTransfer();
        DeviceTransfer().device = [this] { return std::make_unique<TDeviceFolder>(device.path()); };
    }
    void TearDown() override
    {
        DeviceTransfer() = savedDevice;
        MainWindowTest::TearDown();
    }

    QTemporaryDir device;
    DeviceTransferBinding savedDevice;
    static inline std::unique_ptr<QTemporaryDir> s_template;
};

TEST_F(VeriGonderMainWindowTest, TheFileGoesIntoTheEditionsFolderBelowTheDevicesRoot)
{
    const struct {
        const char* root;  // empty: not set
        const char* onDevice;
    } cases[] = {{"", "Flash Disk/ZANDREL/ZANDREL.LUM"}, {"/Storage Card/", "Storage Card/ZANDREL/ZANDREL.LUM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        if (*c.root)
            WriteOption("Terminal", "AnaDizin", QLatin1String(c.root));
        std::unique_ptr<RecordingMainForm> form = Show<RecordingMainForm>();
        ASSERT_NE(form, nullptr);
        Connection& period = form->DataMod()->conn();
        ReplacePeriod(period, s_template->filePath(QStringLiteral("DONEM.db")));
        AddRouteData(period);
        PrepareConstantFile(*form->DataMod(), appFerunmak);
        presenter.OnDialog("TterminalegonderFrm", [](QDialog& dialog) {
            auto& send = static_cast<TterminalegonderFrm&>(dialog);
            emit send.bolgeEdit->ButtonClick(0);
            send.okButton->click();
            return send.result();
        });
        form->Action("cmdVeriGonder")->trigger();
        EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Gönderme Tamamlandı"));
        EXPECT_TRUE(QFile::exists(device.filePath(QLatin1String(c.onDevice))));
        EXPECT_TRUE(QFile::exists(ProgramFilePath(QStringLiteral("Terminal/ZANDREL.LUM"))));
        form->close();
    }
}

}  // namespace
