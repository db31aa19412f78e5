#include "exchange/terminal/terminalegonder.h"

#include "exchange/terminal/registerterminal.h"
#include "exchange/terminal/tests/routesendfixture.h"
#include "framework/core/appservices.h"
#include "framework/core/userrights.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/selectform.h"
#include "platform/db/query.h"
#include "platform/ui/buttonedit.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class TerminaleGonderTest : public RouteSendTest {
protected:
    void SetUp() override
    {
        RouteSendTest::SetUp();
        RegisterTerminal();
        PrepareShared();
    }
    // Opens the dialog of the edition through the main window's hook and lets `act` work
    // on it as a user would; the dialog's result.
    int Run(TTerminalAppType appType, const std::function<void(TterminalegonderFrm&)>& act)
    {
        int result = -1;
        presenter.OnDialog(QStringLiteral("TterminalegonderFrm"), [&](QDialog& dialog) {
            auto& form = static_cast<TterminalegonderFrm&>(dialog);
            form.SetEdition(Edition(appType));
            form.show();
            act(form);
            result = form.result();
            return result;
        });
        OperationHooks().ShowTerminaleGonder(appType);
        return result;
    }
    static bool Shown(const QList<QCheckBox*>& boxes, bool visible)
    {
        for (QCheckBox* box : boxes)
            if (box->isVisible() != visible)
                return false;
        return true;
    }
};

TEST_F(TerminaleGonderTest, TheOnlyRouteIsTakenWithoutAPickerAndASendTicksEveryStep)
{
    QList<bool> ticked;
    const int result = Run(appFerunmak, [&](TterminalegonderFrm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Terminale Veri Gönder"));
        EXPECT_EQ(form.Label1->text(), QStringLiteral("Root"));
        EXPECT_FALSE(form.okButton->isEnabled());
        EXPECT_EQ(form.okButton->text(), QStringLiteral("Gönder"));
        EXPECT_EQ(form.cancelButton->text(), QStringLiteral("Kapat"));
        EXPECT_EQ(form.StepChecks().size(), 11);
        EXPECT_TRUE(Shown(form.StepChecks(), false));
        emit form.bolgeEdit->ButtonClick(0);
        EXPECT_EQ(form.bolgeEdit->text(), QStringLiteral("R1, R1 bölgesi,Ali O'Brien"));
        EXPECT_EQ(form.FBolgeID, 1);
        EXPECT_EQ(form.FPersonelID, 7);
        EXPECT_EQ(form.FDepoID, 2);
        ASSERT_TRUE(form.okButton->isEnabled());
        presenter.whenShown = [&](const MessageRequest&) {
            for (QCheckBox* box : form.StepChecks())
                ticked << (box->isVisible() && box->isChecked());
            SaveScreenshot(form, QStringLiteral("terminale-veri-gonder"));
        };
        form.okButton->click();
        presenter.whenShown = {};
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(presenter.DialogsRun().contains(QStringLiteral("TselectForm")));
    EXPECT_EQ(ticked, QList<bool>(11, true));
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Gönderme Tamamlandı"));
    EXPECT_TRUE(QFile::exists(OnDevice()));
}

TEST_F(TerminaleGonderTest, WithoutARouteGonderStaysDisabled)
{
    Conn().Execute(QStringLiteral("UPDATE TBLBOLGELER SET DELETED = 1"));
    Run(appFerunmak, [](TterminalegonderFrm& form) {
        emit form.bolgeEdit->ButtonClick(0);
        EXPECT_FALSE(form.okButton->isEnabled());
        EXPECT_FALSE(form.cmdOK->isEnabled());
        EXPECT_EQ(form.bolgeEdit->text(), QString());
        form.cmdOK->trigger();
        EXPECT_TRUE(Shown(form.StepChecks(), false));
    });
    EXPECT_FALSE(QFile::exists(OnDevice()));
}

TEST_F(TerminaleGonderTest, SeveralRoutesAreOfferedInThePicker)
{
    AddSalesman(Conn(), 8, {{"AD", "Ayşe"}, {"SOYAD", "Kaya"}, {"DEPO", 1}});
    AddRoute(2, QStringLiteral("R2"), {{"PLASIYER", 8}});
    presenter.OnDialog(QStringLiteral("TselectForm"), [](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        EXPECT_EQ(picker.RecordCount(), 2);
        EXPECT_EQ(picker.QuickSearchCaption, QStringLiteral("Bölge Kodu / Açıklama / Plasiyer"));
        EXPECT_FALSE(picker.MultiSelect);
        EXPECT_FALSE(picker.AddNewValue);
        picker.Query().Last();
        return int(QDialog::Accepted);
    });
    Run(appFerunmak, [](TterminalegonderFrm& form) {
        emit form.bolgeEdit->ButtonClick(0);
        EXPECT_EQ(form.bolgeEdit->text(), QStringLiteral("R2, R2 bölgesi,Ayşe Kaya"));
        EXPECT_EQ(form.FBolgeID, 2);
        EXPECT_EQ(form.FDepoID, 1);
        EXPECT_TRUE(form.okButton->isEnabled());
    });
}

TEST_F(TerminaleGonderTest, TheShipmentEditionChoosesAClerkWithHisWarehouse)
{
    QFile::remove(ConstantFilePath());
    PrepareShared(appSevkiyat);
    Run(appSevkiyat, [](TterminalegonderFrm& form) {
        EXPECT_EQ(form.Label1->text(), QStringLiteral("Depo Görevlisi"));
        emit form.bolgeEdit->ButtonClick(0);
        EXPECT_EQ(form.bolgeEdit->text(), QStringLiteral("Ali O'Brien (MERKEZ\\Merkez Depo)"));
        EXPECT_EQ(form.FPersonelID, 7);
        EXPECT_EQ(form.FDepoID, 1);
        form.okButton->click();
    });
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Gönderme Tamamlandı"));
}

TEST_F(TerminaleGonderTest, ASendNeedsTheViewRightOfTheEditionsModule)
{
    ASSERT_TRUE(App().activeUser);
    App().activeUser->RightList().AddRight(20, 0);
    Run(appFerunmak, [](TterminalegonderFrm& form) {
        emit form.bolgeEdit->ButtonClick(0);
        form.okButton->click();
        EXPECT_TRUE(form.isVisible());
    });
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    EXPECT_FALSE(QFile::exists(OnDevice()));
}

}  // namespace
