/*
 * Checks the employee and stock dialogs in two ways. Dialogs built directly show their starting
 * state and how OK follows the choice, with no scripted answer involved. The Input functions run a
 * dialog through the presenter, where the fixture's handler, or one a test registers in its place,
 * gives the answer.
 */
#include "reports/builtin/stokraporbilgi.h"
#include "reports/builtin/tests/builtinfixture.h"
#include "reports/builtin/zdgetdate.h"

#include "framework/messages/zdcomp.h"
#include "platform/ui/buttonedit.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include <gtest/gtest.h>

using namespace zd;

namespace {

using ReportDialogsTest = BuiltinReportsTest;

TEST_F(ReportDialogsTest, TheEmployeeDialogListsLiveStaffWithTheFirstChosen)
{
    Insert("TBLPERSONEL", {{"KARTNO", 2}, {"AD", "Ayşe"}, {"SOYAD", "Demir"}, {"PERSONELTIP", 0}, {"DELETED", 0}});
    // Marked deleted, so the list holds two names: the fixture's Ali Yılmaz and Ayşe Demir.
    Insert("TBLPERSONEL", {{"KARTNO", 3}, {"AD", "Eski"}, {"SOYAD", "Çalışan"}, {"PERSONELTIP", 0}, {"DELETED", 1}});
    TzdGetDateForm dialog(main.get());
    ASSERT_EQ(dialog.personelCB->count(), 2);
    EXPECT_EQ(dialog.PersonelAdi(), "Ali Yılmaz");
    EXPECT_EQ(dialog.PersonelKartNo(), 1);
    EXPECT_EQ(dialog.personelCB->itemText(1), "Ayşe Demir");
    EXPECT_TRUE(dialog.cmdOK->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), "Tarihleri giriniz");
    EXPECT_EQ(dialog.lbl1->text(), "Başlangıç Tarihi");
    EXPECT_EQ(dialog.lbl2->text(), "Bitiş Tarihi");
    // Both dates start on the fixture's fixed today, not on Start() and End(), which only the
    // scripted answer sets.
    EXPECT_EQ(dialog.date1->date(), QDate(2024, 3, 12));
    EXPECT_EQ(dialog.date2->date(), QDate(2024, 3, 12));

    // The same form also serves for a single date, with other texts.
    dialog.SetDateRange(false);
    EXPECT_EQ(dialog.windowTitle(), "Tarihi giriniz");
    EXPECT_EQ(dialog.lbl1->text(), "Tarih");
    EXPECT_TRUE(dialog.date2->isHidden());

    dialog.personelCB->setCurrentIndex(-1);
    EXPECT_FALSE(dialog.cmdOK->isEnabled()) << "OK needs an employee";
}

TEST_F(ReportDialogsTest, WithoutStaffTheEmployeeDialogCannotBeConfirmed)
{
    // Marks the staff deleted instead of removing the rows, so the empty list comes from the
    // DELETED filter.
    Conn().Execute("Update TBLPERSONEL Set DELETED = 1");
    TzdGetDateForm dialog(main.get());
    EXPECT_EQ(dialog.personelCB->count(), 0);
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    QDate start, end;
    QString name;
    int kartNo = 0;
    // Accepts without pressing the disabled OK: the function must itself refuse a result that has
    // no employee.
    presenter.OnDialog("TzdGetDateForm", [](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_FALSE(InputPersonelDateRange("Rapor İçin Bilgileri Girin", start, end, name, kartNo));
}

TEST_F(ReportDialogsTest, TheEmployeeRangeGivesTheChosenEmployeeAndDates)
{
    QDate start, end;
    QString name;
    int kartNo = 0;
    ASSERT_TRUE(InputPersonelDateRange("Rapor İçin Bilgileri Girin", start, end, name, kartNo));
    EXPECT_EQ(start, Start());
    EXPECT_EQ(end, End());
    EXPECT_EQ(name, "Ali Yılmaz");
    EXPECT_EQ(kartNo, 1);
    // From here the dialog is cancelled, and only the return value tells this from the success
    // above.
    presenter.OnDialog("TzdGetDateForm", [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(InputPersonelDateRange("Rapor İçin Bilgileri Girin", start, end, name, kartNo));
}

TEST_F(ReportDialogsTest, TheStockDialogWaitsForAStockAndShowsItsCodeAndName)
{
    TstokRaporBilgiFrm dialog(main.get());
    EXPECT_EQ(dialog.windowTitle(), "Rapor Bilgilerini Girin");
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    dialog.stokEditPropertiesButtonClick();
    // The edit shows the code, then the name in brackets.
    EXPECT_EQ(dialog.stokEdit->text(), "S001 (Halı 120x180)");
    EXPECT_EQ(dialog.StokID(), 1);
    EXPECT_TRUE(dialog.cmdOK->isEnabled());

    int stok = 0;
    QDate start, end;
    ASSERT_TRUE(InputStokDateRange(stok, start, end));
    EXPECT_EQ(stok, 1);
    EXPECT_EQ(start, Start());
    // Each call builds a new dialog, so the stock picked above is not carried over and this bare
    // OK has none.
    presenter.OnDialog("TstokRaporBilgiFrm", [](QDialog&) { return int(QDialog::Accepted); });
    EXPECT_FALSE(InputStokDateRange(stok, start, end)) << "OK without a stock gives nothing";
}

TEST_F(ReportDialogsTest, TheTwoInputDialogsAsTheUserSeesThem)
{
    TzdGetDateForm dates(main.get());
    // Set by hand because the dialog is built directly; the text is the one the other tests pass
    // to InputPersonelDateRange.
    dates.myPanel->SetHeader("Rapor İçin Bilgileri Girin");
    dates.show();
    // Checks that a picture was saved, not what it looks like.
    EXPECT_FALSE(SaveScreenshot(dates, "builtin_reports_employee_dates").isEmpty());
    TstokRaporBilgiFrm stok(main.get());
    stok.show();
    stok.stokEditPropertiesButtonClick();
    EXPECT_FALSE(SaveScreenshot(stok, "builtin_reports_stock_dates").isEmpty());
}

}  // namespace
