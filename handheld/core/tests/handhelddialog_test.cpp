/*
 * Tests the base dialog through a small subclass with two line edits, a check box and the OK and
 * Cancel pair. The tests show it under a device profile and check its place and size, the lookup
 * of controls by id, Enter acting as Tab, and the view mode. The device profile is shared state: a
 * test that sets one does so before creating its dialog, and the fixture resets it afterwards.
 */
#include "handheld/core/deviceprofile.h"
#include "handheld/core/handhelddialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class SampleDialog : public CHandheldDialog {
public:
    SampleDialog()
        : CHandheldDialog(10500, QStringLiteral("Örnek"))
    {
        auto* layout = new QVBoxLayout(this);
        // Qt's default tab order is the order of creation, so these three lines fix the path that
        // the Enter test walks. The dialog is the parent and deletes the controls.
        first = AddControl(10501, new QLineEdit(this));
        second = AddControl(10502, new QLineEdit(this));
        // The caption equals the one Cancel gets in view mode, which lets a test show that the
        // check box is left alone when the mode ends.
        check = AddControl(10503, new QCheckBox(QStringLiteral("Kapat"), this));
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(check);
        layout->addWidget(CreateOkCancelButtons());
    }
    // Counts the calls, so a test can tell the first show from later ones.
    void OnInitDialog() override { ++initCount; }

    QLineEdit* first;
    QLineEdit* second;
    QCheckBox* check;
    int initCount = 0;
};

class HandheldDialogTest : public ::testing::Test {
protected:
    // An empty profile brings back the default 240 x 320 screen without a task bar, so no test
    // inherits the bar of another.
    void TearDown() override { SetDeviceProfile({}); }
};

// A bar at the top shifts the dialog down without shrinking it, so its lower 26 pixels run off a
// 320 pixel screen. A bar at the bottom shortens it instead: 320 - 26 = 294.
TEST_F(HandheldDialogTest, DialogAreaFollowsTheTaskBar)
{
    struct Case {
        QRect taskBar;
        QRect area;
    };
    const Case cases[] = {
        {QRect(), QRect(0, 0, 240, 320)},
        {QRect(0, 0, 240, 26), QRect(0, 26, 240, 320)},   // at the top: below it, height kept
        {QRect(0, 294, 240, 26), QRect(0, 0, 240, 294)},  // at the bottom: above it
        {QRect(0, 0, 200, 26), QRect(0, 26, 200, 320)},   // the width ends with the bar
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogArea({QSize(240, 320), c.taskBar}), c.area) << c.taskBar.y();
}

TEST_F(HandheldDialogTest, ShownDialogFitsTheDeviceScreenOnce)
{
    SampleDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("10500"));
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(dialog.initCount, 1);
    // Showing the dialog again must not initialise it a second time, which could overwrite what
    // the user has entered.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.initCount, 1);
}

TEST_F(HandheldDialogTest, DialogGoesBelowATaskBarAtTheTop)
{
    // Has to be in force before the dialog is shown, since that is when the place is taken from
    // it.
    SetDeviceProfile({QSize(240, 320), QRect(0, 0, 240, 26)});
    SampleDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(0, 26));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
}

TEST_F(HandheldDialogTest, ControlsAreFoundByTheirIds)
{
    SampleDialog dialog;
    EXPECT_EQ(dialog.Control<QLineEdit>(10502), dialog.second);
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdOk)->text(), QStringLiteral("Tamam"));
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdCancel)->text(), QStringLiteral("İptal"));
    // An unknown id yields null, so callers that are not sure of an id have to check the result.
    EXPECT_EQ(dialog.Control<QLineEdit>(9999), nullptr);
}

TEST_F(HandheldDialogTest, EnterMovesOnAndNeverPressesAButton)
{
    SampleDialog dialog;
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    // Focus is given to widgets of the active window, so the focus checks below would fail without
    // this and the wait.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.first->setFocus();
    QTest::keyClick(dialog.first, Qt::Key_Return);
    EXPECT_TRUE(dialog.second->hasFocus());
    QTest::keyClick(dialog.second, Qt::Key_Enter);
    EXPECT_TRUE(dialog.check->hasFocus());
    auto* ok = dialog.Control<QPushButton>(CHandheldDialog::kIdOk);
    // Even with the focus on OK itself, Enter must not accept the dialog; the spy stays empty and
    // the dialog open.
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(HandheldDialogTest, ViewModeDisablesInputsAndHidesSaving)
{
    SampleDialog dialog;
    // Set before the first show, so the mode also has to survive the showing: OK stays hidden
    // although its parent becomes visible.
    dialog.SetViewMode(true);
    dialog.show();
    auto* ok = dialog.Control<QPushButton>(CHandheldDialog::kIdOk);
    auto* cancel = dialog.Control<QPushButton>(CHandheldDialog::kIdCancel);
    EXPECT_FALSE(dialog.first->isEnabled());
    EXPECT_FALSE(dialog.check->isEnabled());
    EXPECT_FALSE(ok->isVisible());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_EQ(cancel->text(), QStringLiteral("Kapat"));
    EXPECT_EQ(dialog.check->text(), QStringLiteral("Kapat")); // a check box is no button to rename

    // Leaving the mode works on a dialog that is already shown and restores the enabled state, the
    // OK button and the original caption of Cancel.
    dialog.SetViewMode(false);
    EXPECT_TRUE(dialog.first->isEnabled());
    EXPECT_TRUE(ok->isVisible());
    EXPECT_EQ(cancel->text(), QStringLiteral("İptal"));
}

} // namespace
