/*
 * Checks the task dialog at two levels. The layout cases call ComputeTaskDialogLayout with a fixed
 * text measure and no window, so the expected pixels can be worked out by hand. The window cases
 * fill the fields of a TZDTaskDialog, execute it through a scripted presenter and act on the form
 * it opens. Its fields carry data both ways: they are set before the run and hold the user's
 * choice after it.
 */
#include "framework/core/appservices.h"
#include "framework/messages/taskdialoglayout.h"
#include "framework/messages/zdcomp.h"
#include "testsupport/scriptedpresenter.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every character 7 pixels wide, lines 14 high, whatever the font.
zd::TextMeasure FixedMeasure()
{
    zd::TextMeasure measure;
    measure.lineHeight = 14;
    // The role is ignored, so equally long texts measure the same wherever they stand in the
    // dialog.
    measure.width = [](const QString& text, zd::TextRole) { return 7 * static_cast<int>(text.size()); };
    return measure;
}

// A one-line content with one "Kapat" button, changed as the case needs.
zd::TaskDialogInput Input(const std::function<void(zd::TaskDialogInput&)>& change = {})
{
    zd::TaskDialogInput input;
    input.content = QStringLiteral("Kısa");
    input.buttons = QStringList{QStringLiteral("Kapat")};
    // Runs after the defaults are set, so that a case can replace them. The test is needed because
    // calling an empty std::function throws.
    if (change)
        change(input);
    return input;
}

struct LayoutCase {
    const char* name;
    zd::TaskDialogInput input;
    int width;
    int height;
    int buttonPanelHeight;
};

TEST(TaskDialogLayout, SizesFollowTheContentButtonsAndFooter)
{
    const QString longLine(50, QLatin1Char('x'));  // 350 + 150
    // Ends with a line break, which must not count as an eleventh line. Each line takes 16 pixels,
    // the measured 14 plus 2.
    QString tenLines;
    for (int i = 0; i < 10; ++i)
        tenLines += QStringLiteral("satır\r\n");
    // The sums read panel + running position + 30. A footer makes the panel 60, and 60 + 106 + 30
    // = 196 is still raised to 200. Extra height comes after that raise: 200 + 150 = 350, not 176
    // + 150 = 326.
    const LayoutCase cases[] = {
        // 90 + 16 = 106 running position; 40 + 106 + 30 = 176, raised to 200.
        {"one button, no footer", Input(), 350, 200, 40},
        {"footer text", Input([](auto& s) { s.footer = "Daha Fazla Bilgi"; }), 350, 200, 60},
        {"footer icon only", Input([](auto& s) { s.hasFooterGlyph = true; }), 350, 200, 60},
        {"wide content line", Input([&](auto& s) { s.content = longLine; }), 500, 200, 40},
        // 90 + 10 * 16 = 250; 40 + 250 + 30 = 320.
        {"many lines", Input([&](auto& s) { s.content = tenLines; }), 350, 320, 40},
        {"extra height", Input([](auto& s) { s.addExtraHeight = 150; }), 350, 350, 40},
        // 65 + 106 + 30 = 201, + 20; the panel is lowered by 10 once the buttons stand.
        {"verification", Input([](auto& s) { s.verify = "Bir daha sorma"; }), 350, 221, 55},
        // 85 + 106 + 30 = 221, + 20.
        {"verification and footer", Input([](auto& s) { s.verify = "Bir daha sorma"; s.footer = "Bilgi"; }), 350,
         241, 75},
        // Two check boxes: 106 + 2 * 25 = 156; 40 + 156 + 30 = 226.
        {"check boxes", Input([](auto& s) { s.checkBoxes = {"A", "B"}; }), 350, 226, 40},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const zd::TaskDialogLayout layout = zd::ComputeTaskDialogLayout(c.input, FixedMeasure());
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.buttonPanelHeight, c.buttonPanelHeight);
        // The calls to last() below need a non-empty list. A failure here ends the whole test, so
        // later cases do not run.
        ASSERT_FALSE(layout.buttons.isEmpty());
        // QRect::right() is left + width - 1, hence the added 1 to get the outer edge.
        EXPECT_EQ(layout.buttons.last().right() + 1, layout.width - 20);
        // Every button stands inside the button area, above a footer band.
        const int areaBottom = c.input.footer.isEmpty() && !c.input.hasFooterGlyph ? layout.height : layout.height - zd::taskdialog::kFooterBandHeight;
        EXPECT_GE(layout.buttons.last().top(), layout.height - layout.buttonPanelHeight);
        EXPECT_LE(layout.buttons.last().bottom(), areaBottom);
        if (!c.input.verify.isEmpty()) {
            EXPECT_GE(layout.verify.top(), layout.height - layout.buttonPanelHeight);
            EXPECT_LE(layout.verify.bottom(), areaBottom);
        }
    }
}

TEST(TaskDialogLayout, ButtonsStandRightToLeftTenApart)
{
    // The widths are 111, 153 and 75. With two gaps of 10 and margins of 10 and 20 they need 389
    // pixels, more than the 350 of a plain dialog.
    zd::TaskDialogInput input = Input([](auto& s) { s.buttons = {"Şimdi Yedekle", "Yedek Programını Aç", "Kapat"}; });
    const zd::TaskDialogLayout layout = zd::ComputeTaskDialogLayout(input, FixedMeasure());
    ASSERT_EQ(layout.buttons.size(), 3);
    EXPECT_EQ(layout.buttons[2].width(), 75);             // 5 * 7 + 20 is below the minimum
    EXPECT_EQ(layout.buttons[1].width(), 19 * 7 + 20);    // wider than the minimum
    EXPECT_EQ(layout.buttons[1].right() + 1 + 10, layout.buttons[2].left());
    EXPECT_EQ(layout.buttons[0].right() + 1 + 10, layout.buttons[1].left());
    // In a window of 350 the first button would start at 330 - 75 - 10 - 153 - 10 - 111 = -29, so
    // this holds only if the window grew.
    EXPECT_GE(layout.buttons[0].left(), 10);
}

TEST(TaskDialogLayout, ManyWideButtonsWidenTheWindowSoNoneIsCutOff)
{
    zd::TaskDialogInput input = Input([](auto& s) { s.buttons.clear(); });
    // Each caption has 20 characters, so each button is 160 wide, and 10 + 5 * 160 + 4 * 10 + 20
    // makes the window 870.
    for (int i = 0; i < 5; ++i)
        input.buttons << QStringLiteral("Uzun bir düğme adı %1").arg(i);
    const zd::TaskDialogLayout layout = zd::ComputeTaskDialogLayout(input, FixedMeasure());
    EXPECT_EQ(layout.buttons.first().left(), 10);
    EXPECT_EQ(layout.buttons.last().right() + 1, layout.width - 20);
}

TEST(TaskDialogLayout, ControlsStandBelowTheContentAndWidenTheWindow)
{
    const zd::TaskDialogInput input = Input([](auto& s) {
        s.content = "a\nb";
        s.radios = {"Bir", "İki"};
        s.checkBoxes = {QString(60, QLatin1Char('c'))};
    });
    const zd::TaskDialogLayout layout = zd::ComputeTaskDialogLayout(input, FixedMeasure());
    ASSERT_EQ(layout.radios.size(), 2);
    // Two content lines end at 122, where the first radio stands. Steps of 25 then put the second
    // at 147 and the check box at 172.
    EXPECT_EQ(layout.radios[0], QRect(90, 90 + 2 * 16, 75, 20));
    EXPECT_EQ(layout.radios[1].top(), layout.radios[0].top() + 25);
    EXPECT_EQ(layout.checkBoxes[0].top(), layout.radios[1].top() + 25);
    // The 60 characters measure 420 pixels, so here the check box decides the width and not the
    // button.
    EXPECT_EQ(layout.width, layout.checkBoxes[0].right() + 1 + 20);
}

class TaskDialogTest : public ::testing::Test {
protected:
    // Must be declared before the ScopedPresenter. Members are destroyed in reverse order, so the
    // presenter outlives the object built on it.
    ScriptedPresenter presenter;
    ScopedPresenter installed{presenter};

    // Runs the dialog, letting `act` work on its window as a user would.
    int Run(zd::TZDTaskDialog& dialog, std::function<void(zd::TZDTaskDialogForm&)> act)
    {
        // The handler runs while Execute is waiting. It holds act by reference, so it must not be
        // called after Run returns, and the cast relies on this name matching the form's real
        // type.
        presenter.OnDialog(QStringLiteral("TZDTaskDialogForm"), [&](QDialog& window) {
            auto& form = static_cast<zd::TZDTaskDialogForm&>(window);
            form.show();
            // act has to close the form itself, because result() is handed back as the outcome of
            // the dialog.
            act(form);
            return form.result();
        });
        return dialog.Execute();
    }

    // Returns null when no button has exactly this caption, so a caller that clicks the result
    // directly must name one listed in Buttons.
    static QPushButton* Button(zd::TZDTaskDialogForm& form, const QString& caption)
    {
        for (QPushButton* button : form.Buttons()) {
            if (button->text() == caption)
                return button;
        }
        return nullptr;
    }
};

TEST_F(TaskDialogTest, YesNoButtonsAnswerTheirIndexAndRefusalsAnswerAsTheRightmost)
{
    struct Case {
        const char* name;
        std::function<void(zd::TZDTaskDialogForm&)> act;
        int answer;
    };
    // Answers are caption indexes, counted from 0 at the left. Enter gives 1 only because the
    // focus starts on the rightmost button.
    const Case cases[] = {
        {"Evet", [](auto& form) { Button(form, "Evet")->click(); }, 0},
        {"Hayır", [](auto& form) { Button(form, "Hayır")->click(); }, 1},
        {"Escape", [](auto& form) { QTest::keyClick(&form, Qt::Key_Escape); }, 1},
        {"close button", [](auto& form) { form.close(); }, 1},
        {"Enter on the focused button", [](auto& form) { QTest::keyClick(form.focusWidget(), Qt::Key_Return); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zd::TZDTaskDialog dialog;
        dialog.Buttons = QStringLiteral("Evet\nHayır");
        // No button can answer -5, so the check of Tag below proves that Execute wrote it.
        dialog.Tag = -5;
        EXPECT_EQ(Run(dialog, c.act), c.answer);
        EXPECT_EQ(dialog.Tag, c.answer);
    }
}

TEST_F(TaskDialogTest, RightmostButtonIsTheLastCaptionAndHasTheFocus)
{
    zd::App().applicationTitle = QStringLiteral("BRUMELKA");
    zd::TZDTaskDialog dialog;
    dialog.Inst = QStringLiteral("Danışma");
    dialog.Buttons = QStringLiteral("Evet\nHayır");
    Run(dialog, [](zd::TZDTaskDialogForm& form) {
        QPushButton* yes = Button(form, "Evet");
        QPushButton* no = Button(form, "Hayır");
        // A failure leaves only the lambda, not the test, and the form is then not closed by a
        // click.
        ASSERT_TRUE(yes && no);
        EXPECT_LT(yes->x(), no->x());
        EXPECT_EQ(no->geometry().right() + 1, form.width() - 20);
        EXPECT_EQ(form.focusWidget(), no);
        EXPECT_EQ(form.windowTitle(), "BRUMELKA");  // the instruction stands in the window
        EXPECT_EQ(form.Panel()->Header(), "Danışma");
        no->click();
    });
}

TEST_F(TaskDialogTest, CheckBoxesAnswerABitMaskOrMinusOne)
{
    struct Case {
        const char* name;
        int shown;
        QList<int> untick;
        int answer;
    };
    // Box i stands for bit i: ticks on 0 and 2 give 1 + 4 = 5, and a shown 2 ticks box 1 alone.
    // The value -1 depends on the direction: going in it ticks all boxes, coming out it means none
    // is ticked.
    const Case cases[] = {
        {"all start ticked, the middle one unticked", -1, {1}, 5},
        {"all start ticked, all unticked", -1, {0, 1, 2}, -1},
        {"shown as a mask", 2, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zd::TZDTaskDialog dialog;
        dialog.Buttons = QStringLiteral("Tamam");
        dialog.CheckBoxes = QStringLiteral("Sıfır\nBir\nİki");
        dialog.CheckValue = c.shown;
        Run(dialog, [&](zd::TZDTaskDialogForm& form) {
            for (int i : c.untick)
                form.findChild<QCheckBox*>(QStringLiteral("ZDCB_%1").arg(i))->setChecked(false);
            Button(form, "Tamam")->click();
        });
        EXPECT_EQ(dialog.CheckValue, c.answer);
    }
}

TEST_F(TaskDialogTest, RadioButtonsAndVerificationAreReadAtTheClick)
{
    zd::TZDTaskDialog dialog;
    dialog.Buttons = QStringLiteral("Tamam\nVazgeç");
    dialog.Radios = QStringLiteral("Bir\nİki\nÜç");
    dialog.Verify = QStringLiteral("Bir daha gösterme");
    Run(dialog, [](zd::TZDTaskDialogForm& form) {
        // RadioValue was not set, so no radio may start selected.
        for (QRadioButton* radio : form.findChildren<QRadioButton*>())
            EXPECT_FALSE(radio->isChecked()) << radio->objectName().toStdString();
        QCheckBox* verify = form.findChild<QCheckBox*>(QStringLiteral("VERIFYCHECK"));
        ASSERT_TRUE(verify);
        EXPECT_FALSE(verify->isChecked());
        // Beside the buttons, inside the button area.
        EXPECT_GT(verify->y(), form.height() - form.Panel()->ButtonPanelHeight());
        form.findChild<QRadioButton*>(QStringLiteral("ZDRB_2"))->setChecked(true);
        verify->setChecked(true);
        Button(form, "Tamam")->click();
    });
    EXPECT_EQ(dialog.Tag, 0);
    EXPECT_EQ(dialog.RadioValue, 2);
    EXPECT_TRUE(dialog.VerifyChecked);
    // This dialog has no check boxes, which gives the same -1 as boxes that are all unticked.
    EXPECT_EQ(dialog.CheckValue, -1);
}

TEST_F(TaskDialogTest, ShownRadioValueIsSelected)
{
    zd::TZDTaskDialog dialog;
    dialog.Buttons = QStringLiteral("Tamam");
    dialog.Radios = QStringLiteral("Bir\nİki");
    dialog.RadioValue = 1;
    Run(dialog, [](zd::TZDTaskDialogForm& form) {
        EXPECT_TRUE(form.findChild<QRadioButton*>(QStringLiteral("ZDRB_1"))->isChecked());
        // Closes the form without a button click; the value set beforehand must still stand
        // afterwards.
        form.reject();
    });
    EXPECT_EQ(dialog.RadioValue, 1);
}

}  // namespace
