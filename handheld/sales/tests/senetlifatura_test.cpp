/*
 * Drives the dialog that takes a term in days, an amount and a document date, and gives back a due
 * date and an amount through the same public members. Each test fills the members, shows the
 * dialog, works its controls and then reads the members again after OK or Cancel. The clock stands
 * at 15 May 2014, because a date that cannot be read makes the term count from today.
 */
#include "handheld/core/sayiedit.h"
#include "handheld/sales/senetlifatura.h"
#include "platform/text/clock.h"
#include "testsupport/datafilefixture.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

using D = CSenetliFatura;

class SenetliFaturaTest : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        Clock::SetFixed(QDateTime(QDate(2014, 5, 15), QTime(10, 0)));
    }
    void TearDown() override
    {
        Clock::SetFixed(QDateTime());
        DataFileFixture::TearDown();
    }
    // The inputs are set before show(), so the controls can be filled from them when the dialog
    // opens.
    static void Open(D& dialog, int opsiyonGun, double tutar, const char* tarih)
    {
        dialog.m_opsiyonGun = opsiyonGun;
        dialog.m_tutar = tutar;
        dialog.m_tarih = QString::fromUtf8(tarih);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.Control<QDateEdit>(D::kIdVade)->setFocus(); // the amount shows its groups off focus
    }
    static QString Vade(const D& dialog) { return dialog.Control<QDateEdit>(D::kIdVade)->text(); }
    static QString Tutar(const D& dialog) { return dialog.Control<CSayiEdit>(D::kIdTutar)->text(); }
};

TEST_F(SenetliFaturaTest, OpensWithTheAmountAndTheDueDate)
{
    struct Case {
        int opsiyonGun;
        const char* tarih;
        // The due date is the document date plus the term: 5 March plus 30 days is 4 April, and a
        // time after the date is ignored. An unreadable date gives 15 May plus 10 days, 25 May.
        const char* vade;
    } const cases[] = {
        {30, "05-03-2014", "04-04-2014"},
        {0, "05-03-2014", "05-03-2014"},
        {30, "05-03-2014 14:20:00", "04-04-2014"},
        {10, "no date", "25-05-2014"}, // from today
    };
    for (const Case& c : cases) {
        D dialog;
        Open(dialog, c.opsiyonGun, 1180, c.tarih);
        EXPECT_EQ(Vade(dialog), QString::fromUtf8(c.vade)) << c.tarih;
        EXPECT_EQ(Tutar(dialog), QStringLiteral("1,180.00"));
        dialog.Control<QPushButton>(D::kIdOk)->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The member that brought the document date in now holds the due date.
        EXPECT_EQ(dialog.m_tarih, QString::fromUtf8(c.vade));
        EXPECT_EQ(dialog.m_tutar, 1180.0);
    }
}

TEST_F(SenetliFaturaTest, TypedAmountIsRoundedToTwoDecimals)
{
    D dialog;
    Open(dialog, 30, 1180, "05-03-2014");
    auto* tutar = dialog.Control<CSayiEdit>(D::kIdTutar);
    tutar->setFocus();
    tutar->selectAll();
    QTest::keyClicks(tutar, QStringLiteral("1000.456"));
    // click() does not move the focus, so the amount field is left first, as it would be by a
    // user.
    dialog.Control<QDateEdit>(D::kIdVade)->setFocus();
    dialog.Control<QPushButton>(D::kIdOk)->click();
    EXPECT_DOUBLE_EQ(dialog.m_tutar, 1000.46);
}

TEST_F(SenetliFaturaTest, CancelReturnsNothing)
{
    D dialog;
    Open(dialog, 30, 1180, "05-03-2014");
    // The date is changed first, so a cancel that wrote the controls back would be noticed.
    dialog.Control<QDateEdit>(D::kIdVade)->setDate(QDate(2014, 6, 1));
    dialog.Control<QPushButton>(D::kIdCancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_tarih, QStringLiteral("05-03-2014"));
    EXPECT_EQ(dialog.m_tutar, 1180.0);
}

TEST_F(SenetliFaturaTest, Screenshot)
{
    D dialog;
    Open(dialog, 30, 1180, "05-03-2014");
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("senetli-fatura")).isEmpty());
}

} // namespace
