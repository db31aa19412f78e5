/*
 * Checks the rules behind the voucher windows as plain functions, without a window or stored data.
 * Inputs go in as line kinds, states, dates and amounts, and what comes back is compared directly:
 * captions, day counts, edit permissions, SQL text and due dates. The larger rule sets are tables
 * of cases, so a new voucher kind or state is covered by adding a row. The tests share no data;
 * the one that depends on today's date fixes the clock and releases it at its end.
 */
#include "finance/vouchers/finanskinds.h"
#include "framework/data/basetable.h"
#include "platform/text/clock.h"

#include <gtest/gtest.h>

using namespace zd;

TEST(FinanceKindsTest, CaptionsAndNotices)
{
    EXPECT_EQ(FinanceLineCaption(flNakit), QStringLiteral("NAKİT"));
    EXPECT_EQ(FinanceLineCaption(flCiroSenet), QStringLiteral("CİRO SENET"));
    // Numbers on either side of the known kinds fall back to the caption for unknown instead of
    // reading past the list.
    EXPECT_EQ(FinanceLineCaption(11), QStringLiteral("BİLİNMİYOR"));
    EXPECT_EQ(FinanceLineCaption(-1), QStringLiteral("BİLİNMİYOR"));
    EXPECT_EQ(PortfolioStatusNotice(psCiro), QStringLiteral("Bu Belge Ciro Edilmiş. İşlem Yapılamaz"));
    EXPECT_EQ(PortfolioStatusNotice(psZimmet), QStringLiteral("Bu Belge Zimmet Olarak Verilmiş. İşlem Ypılamaz"));
    // Part payment and full payment share one notice. States without a notice give an empty text,
    // as 0 and 8 show.
    EXPECT_EQ(PortfolioStatusNotice(psKismenOdendi), PortfolioStatusNotice(psOdendi));
    EXPECT_TRUE(PortfolioStatusNotice(0).isEmpty());
    EXPECT_TRUE(PortfolioStatusNotice(8).isEmpty());
}

TEST(FinanceKindsTest, WholeDaysCutTheFractionAndMayBeRaisedToOne)
{
    const QDateTime tarih(QDate(2025, 3, 1), QTime(0, 0));
    EXPECT_EQ(WholeDays(tarih, QDateTime(QDate(2025, 3, 15), QTime(0, 0)), true), 14);
    // From midnight on 1 March to 23:00 on 15 March is almost 15 days, yet the started day is cut
    // off and 14 remains.
    EXPECT_EQ(WholeDays(tarih, QDateTime(QDate(2025, 3, 15), QTime(23, 0)), true), 14);
    // Without the last argument a date before the start stays negative, here -9; with it, that and
    // a distance of 0 are both raised to 1.
    EXPECT_EQ(WholeDays(tarih, QDateTime(QDate(2025, 2, 20), QTime(0, 0)), false), -9);
    EXPECT_EQ(WholeDays(tarih, QDateTime(QDate(2025, 2, 20), QTime(0, 0)), true), 1);
    EXPECT_EQ(WholeDays(tarih, tarih, true), 1);
}

TEST(FinanceKindsTest, EditingRulesByVoucherKindLineKindAndState)
{
    // Each row gives the kind, line and state, then the expected permissions. The rate column is
    // open just in the two rows with a foreign currency, 1, where the amount is open too. Cash and
    // slip rows keep amount and currency open even in states that rule out deleting, and they
    // never show the panel.
    const struct {
        TFinansType kind;
        int islem, status, dovizId;
        bool deleteEnabled, panel;
        const char* notice;
        bool vade, pb, tutar, kur;
    } cases[] = {
        // A collection voucher locks every line whose document moved on.
        {ftCariGiris, flCek, psCiro, 0, false, true, "Bu Belge Ciro Edilmiş. İşlem Yapılamaz", false, false, false, false},
        {ftCariGiris, flNakit, psPortfoyde, 0, true, false, "", false, true, true, false},
        {ftCariGiris, flCek, psPortfoyde, 1, true, false, "", true, true, true, true},
        {ftCariGiris, flVisa, psPortfoyde, 0, true, false, "", false, false, true, false},
        {ftCariGiris, flDekont, psPortfoyde, 0, true, false, "", false, true, true, false},
        // A payment voucher may still delete what it endorsed, not what came back.
        {ftCariCikis, flCiroCek, psCiro, 0, true, false, "", false, false, false, false},
        {ftCariCikis, flCiroCek, psIadeEdildi, 0, false, true, "Bu Belge İade Edilmiş. İşlem Yapılamaz", false, false, false, false},
        {ftCariCikis, flSahsiCek, psPortfoyde, 1, true, false, "", true, true, true, true},
        {ftCariCikis, flNakit, psOdendi, 0, false, false, "", false, true, true, false},
        {ftCariCikis, flDekont, psIadeEdildi, 0, false, false, "", false, true, true, false},
        {ftCariGirisIade, flCiroCek, psIadeEdildi, 0, true, false, "", false, false, false, false},
        {ftCariCikisIade, flCiroSenet, psCiro, 0, false, true, "Bu Belge Ciro Edilmiş. İşlem Yapılamaz", false, false, false, false},
        {ftCariGirisTahsil, flCek, psOdendi, 0, true, false, "", true, true, true, false},
        // A settlement's instalment line, new or loaded, carries no state of its own.
        {ftCariGirisTahsil, flTaksit, psPortfoyde, 0, true, false, "", false, false, false, false},
        {ftCariCikisTahsil, flCek, psTakas, 0, false, true, "Bu Belge Takasa Verilmiş. İşlem Yapılamaz", false, false, false, false},
        {ftZimmet, flCek, psZimmet, 0, true, false, "", true, true, true, false},
        {ftZimmetIade, flCek, psZimmet, 0, false, true, "Bu Belge Zimmet Olarak Verilmiş. İşlem Ypılamaz", false, false, false, false},
        {ftChNone, flTaksit, psCiro, 0, true, false, "", false, false, false, false},
    };
    for (const auto& c : cases) {
        const TFinansLineRules rules = FinansLineRules(c.kind, true, c.islem, c.status, c.dovizId);
        // Joins kind, line kind and state into a label, so that a failing check names its row.
        const std::string what = std::to_string(c.kind) + "/" + std::to_string(c.islem) + "/" + std::to_string(c.status);
        EXPECT_EQ(rules.deleteEnabled, c.deleteEnabled) << what;
        EXPECT_EQ(rules.panelVisible, c.panel) << what;
        // The notice is compared just where the panel is shown; for hidden panels its text is left
        // open.
        if (c.panel) {
            EXPECT_EQ(rules.notice, QString::fromUtf8(c.notice)) << what;
        }
        EXPECT_EQ(rules.vadeEditable, c.vade) << what;
        EXPECT_EQ(rules.vadeFocusable, c.vade) << what;
        EXPECT_EQ(rules.pbEditable, c.pb) << what;
        EXPECT_EQ(rules.tutarEditable, c.tutar) << what;
        EXPECT_EQ(rules.tutarFocusable, c.tutar) << what;
        EXPECT_EQ(rules.kurEditable, c.kur) << what;
        // Cash and slip lines have no document behind them, so the detail command is closed for
        // them whatever their state.
        EXPECT_EQ(rules.detailEnabled, c.islem != flNakit && c.islem != flDekont) << what;
    }
    // The second argument says there is no line. The state passed along would raise the panel for
    // an endorsed cheque, but without a line it must be ignored.
    const TFinansLineRules empty = FinansLineRules(ftCariCikis, false, 0, psIadeEdildi, 0);
    EXPECT_FALSE(empty.panelVisible);
    EXPECT_FALSE(empty.detailEnabled);
}

TEST(FinanceKindsTest, LastPortfolioNumberSkipsHandTypedNumbers)
{
    // Both dialects are compared word for word. The length limit of 2 to 10 leaves the letter and
    // one to nine digits, so the largest value, 999999999, still fits an INT. The digit test keeps
    // numbers such as BX12 out; SQLite needs GLOB for it, because its LIKE knows no character
    // classes.
    auto mssql = CreateTableBuilder(ssMSSQL);
    EXPECT_EQ(LastPortfoyNoSQL(*mssql, QStringLiteral("TBLCARICIKISDETAY")).toStdString(),
              std::string("Select MAX(ISNULL(CAST(SUBSTRING(PORTFOYNO, 2, DATALENGTH(PORTFOYNO) - 2) AS INT), 0)) As Cnt "
                          "From TBLCARICIKISDETAY WHERE PORTFOYNO LIKE 'B%' AND LEN(PORTFOYNO) BETWEEN 2 AND 10 "
                          "AND RIGHT(PORTFOYNO, LEN(PORTFOYNO) - 1) NOT LIKE '%[^0-9]%'"));
    auto sqlite = CreateTableBuilder(ssSQLite);
    EXPECT_EQ(LastPortfoyNoSQL(*sqlite, QStringLiteral("TBLCARIGIRISDETAY")).toStdString(),
              std::string("Select MAX(Coalesce(CAST(SUBSTR(PORTFOYNO, 2) AS INTEGER),0)) As Cnt From TBLCARIGIRISDETAY "
                          "WHERE PORTFOYNO LIKE 'B%' AND LENGTH(PORTFOYNO) BETWEEN 2 AND 10 "
                          "AND SUBSTR(PORTFOYNO, 2) NOT GLOB '*[^0-9]*'"));
}

TEST(FinanceKindsTest, PortfolioNumbersArePaddedToEightDigits)
{
    EXPECT_EQ(PortfolioNoText(12), QStringLiteral("B00000012"));
    EXPECT_EQ(PortfolioNoText(12345678), QStringLiteral("B12345678"));
    // Eight digits is a minimum width, not a limit: a ninth digit is kept. That makes ten
    // characters, the longest number the query for the last one still counts.
    EXPECT_EQ(PortfolioNoText(123456789), QStringLiteral("B123456789"));
}

TEST(FinanceKindsTest, TheAverageDueWeighsTheDaysByTheLocalAmounts)
{
    Clock::SetFixed(QDateTime(QDate(2025, 3, 11), QTime(9, 0)));
    const QDateTime tarih(QDate(2025, 3, 1), QTime(0, 0));
    TAverageDue due = AverageDue(tarih, {{tarih.addDays(10), 100}, {tarih.addDays(40), 100}});
    EXPECT_EQ(due.total, 200);
    // Ten days and forty days weigh the same at 100 each: 5000 divided by 200 gives 25.
    EXPECT_EQ(due.days, 25);
    EXPECT_EQ(due.vade, tarih.addDays(25));
    // A line due before the voucher date counts one day.
    due = AverageDue(tarih, {{tarih.addDays(-5), 100}, {tarih.addDays(3), 100}});
    // The line five days early counts as 1, so 1 and 3 average to 2; taken as -5, it would pull
    // the average below zero.
    EXPECT_EQ(due.days, 2);
    due = AverageDue(tarih, {});
    EXPECT_EQ(due.total, 0);
    EXPECT_EQ(due.days, 1);
    // With no amounts there is nothing to divide by. The days fall back to 1, and the due date to
    // today at midnight from the clock, not to the voucher date.
    EXPECT_EQ(due.vade, QDateTime(QDate(2025, 3, 11), QTime(0, 0)));
    Clock::SetFixed(QDateTime());
}

TEST(FinanceKindsTest, ACardPaymentIsDueAtTheMeanOfItsInstalments)
{
    const QDateTime tarih(QDate(2025, 1, 31), QTime(0, 0));
    EXPECT_EQ(CardDueDate(tarih, 1, tarih), tarih.addDays(1));
    // 31 January, 28 February, 31 March: 1, 29 and 60 days, mean 30.
    EXPECT_EQ(CardDueDate(tarih, 3, tarih), tarih.addDays(30));
    // A count of zero or less gives the day after the voucher date, even with an earlier date as
    // the last argument, so the mean is never divided by zero.
    EXPECT_EQ(CardDueDate(tarih, 0, tarih), tarih.addDays(1));
    EXPECT_EQ(CardDueDate(tarih, -2, tarih.addDays(-10)), tarih.addDays(1));
}

TEST(FinanceKindsTest, EachVoucherKindsRules)
{
    // The sign is the direction in which the voucher moves the account balance, 0 for settlements
    // and the two kinds that leave it alone. In the closing and picked columns, -1 means the kind
    // has no such value: a collection picks no documents from the portfolio. The two lists hold
    // the states in which own and portfolio documents may be chosen.
    const struct {
        TFinansType kind;
        int sign, closing, picked;
        QList<int> own, portfolio;
    } cases[] = {
        {ftCariGiris, -1, 4, -1, {0}, {0}},
        {ftCariCikis, 1, 5, 3, {0}, {0}},
        {ftCariGirisIade, 1, -1, 4, {0}, {0}},
        {ftCariCikisIade, -1, -1, 4, {0}, {3}},
        {ftCariCikisTahsil, 0, -1, 1, {0, 3}, {3}},
        {ftCariGirisTahsil, 0, -1, 1, {0, 3, 6}, {0, 6}},
        {ftZimmet, 0, -1, 6, {0}, {0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FinansBakiyeSign(c.kind), c.sign) << c.kind;
        EXPECT_EQ(ClosingDocumentKind(c.kind), c.closing) << c.kind;
        EXPECT_EQ(PickedLineStatus(c.kind), c.picked) << c.kind;
        EXPECT_EQ(OwnDocumentStates(c.kind), c.own) << c.kind;
        EXPECT_EQ(PortfolioDocumentStates(c.kind), c.portfolio) << c.kind;
    }
}
