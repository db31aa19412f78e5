/*
 * Exercises the payroll, salary payment, working hours, advance and leave windows on a database
 * with two active people. The tests work a form's controls as a user would, then check the form's
 * queries or the stored rows. Windows started through OperationHooks are driven by a handler given
 * to presenter.OnDialog, which must be registered before the hook is called.
 */
#include "masterdata/personnel/bordroforms.h"

#include "framework/operations/operationhooks.h"
#include "framework/forms/formhooks.h"
#include "masterdata/personnel/maasbordo.h"
#include "masterdata/personnel/personellist.h"
#include "masterdata/personnel/tests/personnelfixture.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class BordroFormsTest : public PersonnelTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the people are inserted into the database it
        // prepares.
        PersonnelTest::SetUp();
        AddPerson({{"KARTNO", 1}, {"AD", "Ali"}, {"SOYAD", "Kaya"}, {"MAAS", 4500}, {"AKTIF", 1}});
        AddPerson({{"KARTNO", 2}, {"AD", "Veli"}, {"SOYAD", "Tan"}, {"MAAS", 3000}, {"AKTIF", 1}});
    }
    // Books 21 days of 6 hours for person 1, which makes 126 hours or 7,560 minutes. Person 2 gets
    // none. A month later than the current one is placed in the previous year, so the hours do not
    // lie in a future month.
    int Hours(int month)
    {
        const QDate today = Clock::Today();
        const int year = month > today.month() ? today.year() - 1 : today.year();
        for (int day = 1; day <= 21; ++day)
            Insert("TBLPERSONELCALISMASAATLERI", {{"PERSONELID", 1}, {"TARIH", QDateTime(QDate(year, month, day), QTime(0, 0))},
                                                  {"SAAT", QDateTime(QDate(1900, 1, 1), QTime(6, 0))}});
        return year;
    }
    QString Presented() const { return presenter.Shown().isEmpty() ? QString() : presenter.Last().text; }
};

TEST_F(BordroFormsTest, ThePayrollListsTheMonthAndPostsIt)
{
    const int month = Clock::Today().month();
    Hours(month);
    TmaasBordrosuFrm form(main.get());
    form.show();
    EXPECT_EQ(form.ayCombo->currentIndex(), month - 1);
    EXPECT_EQ(form.ayCombo->itemText(0), QStringLiteral("Ocak"));
    EXPECT_FALSE(form.kaydetButton->isEnabled());
    // The combo counts from 0, so month % 12 selects the following month, and December wraps to
    // January. No hours are booked there, so the list must stay empty and saving disabled.
    form.ayCombo->setCurrentIndex(month % 12);
    form.listeleButton->click();
    EXPECT_EQ(form.maasQ->RecordCount(), 0);
    EXPECT_FALSE(form.kaydetButton->isEnabled());

    form.ayCombo->setCurrentIndex(month - 1);
    form.listeleButton->click();
    // Only person 1 has hours, so the second active person must not appear.
    ASSERT_EQ(form.maasQ->RecordCount(), 1) << Presented().toStdString();
    EXPECT_EQ(form.maasQ->FieldByName("TEZGAHADI").AsString(), QStringLiteral("Ali Kaya"));
    // 7,560 minutes at 08:00 a day and 30 days: 4500 / 30 / 8 / 60 x 7560.
    EXPECT_NEAR(form.maasQ->FieldByName("UCRET").AsFloat(), 2362.5, 1e-6);
    EXPECT_EQ(form.maasGrid->FooterText("UCRET"), QStringLiteral("2.362,50"));
    EXPECT_TRUE(form.kaydetButton->isEnabled());
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("maas-bordrosu")).isEmpty());
    // The trigger makes the posting fail, to check that the window reports the error, is not
    // accepted and leaves saving enabled for another try. Once it is dropped, the same form must
    // succeed.
    Conn().Execute("CREATE TRIGGER NOPOST BEFORE INSERT ON TBLPERSONELHAREKET BEGIN SELECT RAISE(ABORT, 'kapalı'); END");
    EXPECT_FALSE(form.cxButton2Click());
    EXPECT_NE(form.result(), int(QDialog::Accepted));
    EXPECT_TRUE(Presented().startsWith(QStringLiteral("Kayıt Saklanamadı")));
    EXPECT_TRUE(form.kaydetButton->isEnabled());
    Conn().Execute("DROP TRIGGER NOPOST");
    EXPECT_TRUE(form.cxButton2Click());
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    // Exactly one row also proves that the failed attempt left nothing behind.
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELHAREKET Where TIP = 1 AND PERSONELID = 1"), 1);
}

TEST_F(BordroFormsTest, TheSalaryPaymentPaysTheOfferedAmounts)
{
    // Person 1 has 2,100 in ALACAK and is to be paid; person 2 has only a BORC of 50, so the form
    // must offer a single row.
    Insert("TBLPERSONELHAREKET", {{"PERSONELID", 1}, {"TARIH", "2026-03-31 00:00:00"}, {"ALACAK", 2100}, {"BORC", 0}, {"TIP", 1}});
    Insert("TBLPERSONELHAREKET", {{"PERSONELID", 2}, {"TARIH", "2026-03-31 00:00:00"}, {"ALACAK", 0}, {"BORC", 50}, {"TIP", 4}});
    TmaasOdemeFrm form(main.get());
    form.show();
    ASSERT_EQ(form.odemeQ->RecordCount(), 1);
    EXPECT_EQ(form.odemeQ->FieldByName("ADSOYAD").AsString(), QStringLiteral("Ali Kaya"));
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("maas-odemesi")).isEmpty());
    form.okButton->click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    // The payment has to balance the 2,100, which brings the difference of the two sums to zero.
    // The next check shows that person 2 received no new row.
    EXPECT_NEAR(Value("Select SUM(ALACAK) - SUM(BORC) from TBLPERSONELHAREKET Where PERSONELID = 1").toDouble(), 0, 1e-9);
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELHAREKET Where PERSONELID = 2"), 1);
}

TEST_F(BordroFormsTest, TheWorkingHoursListEveryLivePersonAndAreSaved)
{
    TperCalismaaatleriFrm form(main.get());
    form.show();
    form.tarihEdit->setDate(QDate(2026, 3, 9));
    QTest::mouseClick(form.findChild<QPushButton*>("cxButton1"), Qt::LeftButton);
    // No hours were entered beforehand, so both people come from the personnel table, and the
    // first is offered 08:00 as a default.
    ASSERT_EQ(form.calismaQ->RecordCount(), 2);
    EXPECT_EQ(form.calismaQ->FieldByName("SAAT").AsDateTime().time(), QTime(8, 0));
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("calisma-saatleri")).isEmpty());
    QTest::mouseClick(form.findChild<QPushButton*>("cxButton2"), Qt::LeftButton);
    // Saving writes one row for each of the two people listed.
    EXPECT_EQ(Count("Select COUNT(*) from TBLPERSONELCALISMASAATLERI"), 2);
}

TEST_F(BordroFormsTest, AdvanceAndLeaveThroughTheirCommands)
{
    int runs = 0;
    // The handler plays the user: it shows the form, fills it in, presses OK and returns the
    // form's result. Counting the runs proves that the hook really started the window.
    presenter.OnDialog("TpersonelAvansFrm", [&](QDialog& dialog) {
        auto& form = static_cast<TpersonelAvansFrm&>(dialog);
        form.show();
        ++runs;
        EXPECT_EQ(form.perLCB->currentText(), QStringLiteral("Ali Kaya"));
        form.avansEdit->setValue(-50);
        // Forty characters are typed to show that the field stops at 32.
        QTest::keyClicks(form.aciklamaEdit, QString(40, u'a'));
        EXPECT_EQ(form.aciklamaEdit->text().size(), 32);
        form.okButton->click();
        return form.result();
    });
    ASSERT_TRUE(OperationHooks().ShowPersonelAvans);
    OperationHooks().ShowPersonelAvans();
    EXPECT_EQ(runs, 1);
    // The amount is stored in BORC with the sign it was entered with.
    EXPECT_EQ(Column("Select BORC from TBLPERSONELHAREKET Where TIP = 4"), QStringList{"-50"});

    presenter.OnDialog("TpersonelIzinRaporFrm", [&](QDialog& dialog) {
        auto& form = static_cast<TpersonelIzinRaporFrm&>(dialog);
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Raporlu Personel"));
        form.perLCB->setCurrentIndex(form.perLCB->findText("Veli Tan"));
        form.okButton->click();
        return form.result();
    });
    // The handler above expects the title for pitRapor, and the stored row must belong to the
    // second person, who was chosen by name.
    OperationHooks().ShowPersonelIzinRapor(pitRapor);
    EXPECT_EQ(Column("Select PERSONELID from TBLPERSONELRAPOR"), QStringList{"2"});
}

TEST_F(BordroFormsTest, ThePayrollReportWindowDesignsTheReportAndNeverOpensItsGrid)
{
    int designed = 0;
    // The hook is shared by the whole program, so the original is kept and put back before the
    // test ends; otherwise later tests would call a lambda whose counter no longer exists.
    const auto saved = FormHooks().designReport;
    FormHooks().designReport = [&](TReport&) { ++designed; };
    TpersonelMaasBordoFrm form(main.get());
    form.show();
    EXPECT_EQ(form.ayCombo->count(), 12);
    EXPECT_EQ(form.ayCombo->toolTip(), QStringLiteral("Hesaplanacak Bordro Ayını Seçin"));
    // Calculating must leave bordroQ closed and must not count as a design run, which is why the
    // counter is still expected to be 1 after both commands.
    form.cmdHesapla->trigger();
    form.cmdDizayn->trigger();
    EXPECT_EQ(designed, 1);
    EXPECT_FALSE(form.bordroQ->Active());
    FormHooks().designReport = saved;
    form.cmdCikis->trigger();
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
}

}  // namespace
