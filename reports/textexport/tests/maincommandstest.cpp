#include "framework/zdmain/tests/zdmainfixture.h"
#include "reports/textexport/registertextexport.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

// "Dışa Veri Aktar" and the stock tools' "Dışarıya Stok Listesi Ver" of the office main
// window open the two export dialogs.
TEST_F(MainWindowTest, TheExportCommandsOpenTheExportDialogs)
{
    RegisterTextExport();
    std::unique_ptr<TzdMainForm> form = Show<TzdMainForm>();
    ASSERT_NE(form, nullptr);
    QStringList opened;
    for (const char* name : {"TexportDataFrm", "TstokExportToTextFrm"})
        presenter.OnDialog(QLatin1String(name), [&opened](QDialog& dialog) {
            opened << QString::fromLatin1(dialog.metaObject()->className());
            return int(QDialog::Rejected);
        });
    form->Action("cmdVeriAktar")->trigger();
    form->Action("cmdStokExportToText")->trigger();
    EXPECT_EQ(opened, QStringList({"zd::TexportDataFrm", "zd::TstokExportToTextFrm"}));
    presenter.QueueAnswer(0);
    form->close();
}

}  // namespace
