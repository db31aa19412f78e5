/*
 * Triggers each entry of the main form's printer settings menu and checks which kind its dialog
 * was given.
 */
#include "framework/zdmain/tests/zdmainfixture.h"
#include "reports/prndesign/prndizayn.h"
#include "reports/prndesign/registerprndesign.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

// The six entries of the van-sales tab's "Yazıcı Ayarları" open the design of their kind.
TEST_F(MainWindowTest, ThePrintDesignCommandsOpenTheDesignOfTheirKind)
{
    RegisterPrnDesign();
    std::unique_ptr<TzdMainForm> form = Show<TzdMainForm>();
    ASSERT_NE(form, nullptr);
    QList<int> kinds;
    // The handler answers for the dialog, so no user is needed.
    presenter.OnDialog("TprnDizaynFrm", [&kinds](QDialog& dialog) {
        kinds << static_cast<TprnDizaynFrm&>(dialog).DizaynType();
        return int(QDialog::Rejected);
    });
    for (QAction* entry : form->Action("cmdYaziciAyarlari")->menu()->actions())
        entry->trigger();
    // This is the menu's order, not the enum's: ftSiparis, the last enumerator, comes second.
    EXPECT_EQ(kinds, (QList<int>{ftFatura, ftSiparis, ftStokCikis, ftFis, ftIrsaliye, ftTahsilat}));
    presenter.QueueAnswer(0);
    form->close();
}

}  // namespace
