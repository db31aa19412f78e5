#include "exchange/terminal/verisabitleri.h"

#include "exchange/terminal/constantdata.h"
#include "exchange/terminal/registerterminal.h"
#include "exchange/terminal/tests/terminalfixture.h"
#include "framework/core/appservices.h"
#include "framework/core/userrights.h"
#include "framework/operations/operationhooks.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class VeriSabitleriTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        RegisterTerminal();
        Insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", 1}, {"STOKKODU", "A"}, {"DELETED", 0}});
        AddCari(1, QStringLiteral("C1"));
        AddRouteCustomer(1, 1, QStringLiteral("0000000000019"));
    }
    // Runs the dialog of the edition through the main window's hook, pressing "Başla".
    void Run(TTerminalAppType appType)
    {
        presenter.OnDialog(QStringLiteral("TveriSabitleriFrm"), [this](QDialog& dialog) {
            auto& form = static_cast<TveriSabitleriFrm&>(dialog);
            form.show();
            // What the dialog shows under the box that ends the run.
            checks.clear();
            presenter.whenShown = [this, &form](const MessageRequest&) {
                for (QCheckBox* box : {form.crcheck, form.depoCheck, form.stokCheck, form.birimCheck, form.musteriCheck})
                    checks << (box->isVisible() && box->isChecked());
                SaveScreenshot(form, QStringLiteral("veri-hazirla"));
            };
            form.okButton->click();
            presenter.whenShown = {};
            return form.result();
        });
        OperationHooks().ShowVeriSabitleri(appType);
    }
    QList<bool> checks;
};

TEST_F(VeriSabitleriTest, ARunTicksEveryStepAndReportsTheFileReady)
{
    Run(appFerunmak);
    EXPECT_EQ(checks, (QList<bool>{true, true, true, true, true}));
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Veriler Hazır"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("İşlem Tamamlandı."));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Verileriniz Terminal İçin Hazırlandı\r\n\r\n\r\n"));
    EXPECT_TRUE(QFile::exists(ConstantFilePath()));
}

TEST_F(VeriSabitleriTest, AFailureKeepsTheEarlierFileAndSaysWhy)
{
    Run(appFerunmak);
    QFile file(ConstantFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray earlier = file.readAll();
    file.close();
    Conn().Execute(QStringLiteral("DROP TABLE TBLBOLGECARILER"));
    Run(appFerunmak);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Veri Hazırlanırken Hata Oluştu."));
    EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Veriler Olışturulmadı\r\n\r\n")));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("TBLBOLGECARILER")));
    EXPECT_EQ(checks, (QList<bool>{true, true, true, true, false}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);
}

TEST_F(VeriSabitleriTest, ThePreparationNeedsTheViewRightOfTheEditionsModule)
{
    ASSERT_TRUE(App().activeUser);
    App().activeUser->RightList().AddRight(20, 0);
    App().activeUser->RightList().AddRight(19, 1);
    Run(appFerunmak);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    EXPECT_FALSE(QFile::exists(ConstantFilePath()));
    Run(appSevkiyat);
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Veriler Hazır"));
}

}  // namespace
