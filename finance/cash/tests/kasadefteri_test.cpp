/*
 * Checks the cash book queries on SQLite against sums worked out in plain C++. SetUp writes
 * movements through the fixture and lists the same ones by hand; the first test compares both for
 * each combination of box, currency and kind, the second checks captions, symbol and order of one
 * day's rows. A movement added on one side has to be added on the other.
 */
#include "finance/cash/kasasql.h"
#include "finance/cash/tests/cashfixture.h"

#include "framework/data/basetable.h"
#include "platform/db/connection.h"

#include <QHash>
#include <cmath>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// One row the view shows, as the fixture's helpers made it.
struct Movement {
    // The amount stands in giren when it enters the box and in cikan when it leaves; the other one
    // is 0.
    int kasa, evrakTipi, paraBirimi;
    double giren, cikan;
    QDate day;
};

// States the grouping of types a second time on purpose of comparison: calling KasaFiltreSql here
// would let a wrong list there pass unnoticed.
bool KindMatches(int filter, int evrakTipi)
{
    switch (filter) {
    case 0: return evrakTipi == 0;
    case 1: return evrakTipi == 1 || evrakTipi == 4 || evrakTipi == 9;
    case 2: return evrakTipi == 2 || evrakTipi == 5 || evrakTipi == 10;
    case 3: return evrakTipi == 3 || evrakTipi == 6;
    default: return true;
    }
}

// The captions must be spelled as KasaToplamSql writes them, since they form the keys of the
// compared totals.
QString KindLabel(int evrakTipi)
{
    for (int kind = 0; kind < 4; ++kind)
        if (KindMatches(kind, evrakTipi))
            return QStringList{"NAKİT", "ÇEK", "SENET", "VISA"}[kind];
    return QString();
}

class KasaDefteriSqlTest : public CashTest {
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        const QDate before = Day1().addDays(-1);
        Manual(1, 1, 500, before);
        // The size matters: single precision would lose the cents of this amount.
        Manual(2, 1, 12345678.91, before);
        Manual(1, 1, 100, Day1());
        Manual(1, 2, 30, Day1(), 1);
        VoucherLine(true, 2, 1, 200, Day1());
        // One minute before midnight, so a day condition that compares with 00:00 only would miss
        // it.
        VoucherLine(false, 2, 4, 50, Day1(), 0, "23:59:00");
        VoucherLine(false, 1, 9, 20, Day1(), 1);
        VoucherLine(true, 1, 3, 70, Day2());
        VoucherLine(true, 1, 2, 15, before, 1);
        BankCash(14, 1, 80, Day1());
        BankCash(13, 2, 60, before);
        // In the order of the calls above. Manual kind 2, payment vouchers and deposits (13) stand
        // under cikan; manual kind 1, collections and withdrawals (14) under giren.
        movements = {{1, 0, 0, 500, 0, before},      {2, 0, 0, 12345678.91, 0, before}, {1, 0, 0, 100, 0, Day1()},
                     {1, 0, 1, 0, 30, Day1()},      {2, 1, 0, 200, 0, Day1()},         {2, 4, 0, 0, 50, Day1()},
                     {1, 9, 1, 0, 20, Day1()},      {1, 3, 0, 70, 0, Day2()},          {1, 2, 1, 15, 0, before},
                     {1, 0, 0, 80, 0, Day1()},      {2, 0, 0, 0, 60, before}};
    }
    QList<Movement> movements;
};

// Runs 3 * 3 * 5 = 45 filters. With all of them open the day has 6 rows, 380 in and 100 out, so
// bugun is 100 - 380 = -280.
TEST_F(KasaDefteriSqlTest, TheSqliteStatementsSelectWhatThePlainComputationExpects)
{
    const TSQLiteTable d;
    for (int kasa : {0, 1, 2})
        for (int paraBirimi : {-1, 0, 1})
            for (int evrakTipi : {-1, 0, 1, 2, 3}) {
                // Names the filter in a failure message, which the loops would otherwise hide.
                SCOPED_TRACE(QStringLiteral("kasa %1, para birimi %2, evrak %3").arg(kasa).arg(paraBirimi).arg(evrakTipi).toStdString());
                TKasaFiltre f;
                f.tarih = Day1();
                f.kasa = kasa;
                f.paraBirimi = paraBirimi;
                f.evrakTipi = evrakTipi;
                double devreden = 0, bugun = 0, dayIn = 0, dayOut = 0;
                int dayRows = 0;
                QHash<QString, double> totals;
                for (const Movement& m : std::as_const(movements)) {
                    const bool box = kasa == 0 || m.kasa == kasa;
                    // Stands before the currency and kind checks because the totals query ignores
                    // both, and includes the day itself as well as earlier ones.
                    if (box && m.day <= Day1())
                        totals[KindLabel(m.evrakTipi) + "/" + (m.paraBirimi == 1 ? "USD" : "TL")] += m.giren - m.cikan;
                    if (!box || (paraBirimi > -1 && m.paraBirimi != paraBirimi) || !KindMatches(evrakTipi, m.evrakTipi))
                        continue;
                    if (m.day < Day1())
                        devreden += m.cikan - m.giren;
                    if (m.day == Day1()) {
                        bugun += m.cikan - m.giren;
                        dayIn += m.giren;
                        dayOut += m.cikan;
                        ++dayRows;
                    }
                }
                const ResultSet sums = Conn().Fetch(KasaDevirSql(d, f));
                // Filters that match nothing give NULL, read as 0, which equals the untouched
                // devreden.
                EXPECT_NEAR(sums.rows.front().value(0).toDouble(), devreden, 1e-6);
                EXPECT_NEAR(sums.rows.front().value(1).toDouble(), bugun, 1e-6);

                QHash<QString, double> gotTotals;
                for (const QVariantList& row : Conn().Fetch(KasaToplamSql(d, f, "TL")).rows)
                    gotTotals[row.value(0).toString() + "/" + row.value(2).toString()] = row.value(1).toDouble();
                // The count catches groups the query has too many; the loop catches missing ones,
                // as the NAN default fails each comparison.
                EXPECT_EQ(gotTotals.keys().size(), totals.keys().size());
                for (auto it = totals.cbegin(); it != totals.cend(); ++it)
                    EXPECT_NEAR(gotTotals.value(it.key(), NAN), it.value(), 1e-6) << it.key().toStdString();

                const ResultSet detail = Conn().Fetch(KasaDetaySql(d, f, "TL"));
                double gotIn = 0, gotOut = 0;
                for (const QVariantList& row : detail.rows) {
                    gotIn += row.value(8).toDouble();
                    gotOut += row.value(9).toDouble();
                    EXPECT_EQ(row.value(3).toString(), Day1().toString("dd.MM.yyyy"));
                }
                EXPECT_EQ(int(detail.rows.size()), dayRows);
                EXPECT_NEAR(gotIn, dayIn, 1e-6);
                EXPECT_NEAR(gotOut, dayOut, 1e-6);
            }
}

// Box 2 has two movements on the day, a cheque at 00:00 and a personal cheque at 23:59, so the
// fixed row numbers also check the order by KAYITTARIHI. Both are in currency 0, whose symbol
// comes from the "TL" passed in.
TEST_F(KasaDefteriSqlTest, TheDaysRowsNameTheirKindOfMoneyAndCurrency)
{
    TKasaFiltre f;
    f.tarih = Day1();
    f.kasa = 2;
    const ResultSet detail = Conn().Fetch(KasaDetaySql(TSQLiteTable(), f, "TL"));
    ASSERT_EQ(detail.rows.size(), 2u);
    EXPECT_EQ(detail.rows[0].value(11).toString(), QStringLiteral("ÇEK"));
    EXPECT_EQ(detail.rows[1].value(11).toString(), QStringLiteral("ŞAHSİ ÇEK"));
    EXPECT_EQ(detail.rows[1].value(10).toString(), QStringLiteral("TL"));
    EXPECT_EQ(detail.rows[0].value(4).toString(), QStringLiteral("Şube"));
}

}  // namespace
