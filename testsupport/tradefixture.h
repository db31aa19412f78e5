#pragma once

#include "testsupport/officefixture.h"

#include <QDate>

// The office main window on a period database holding what documents need: the sales
// invoice tables, two accounts (1 in local currency, 2 in US dollars with the selling
// rate), dollar rates on two days, warehouses 1 and 2, a stock with units of factor 1
// and 12, a salesman, the numbering and log tables and the lines' lookup tables (withholding,
// colours, sizes, packaging, stock-movement kinds) and the empty price protocol tables. The
// signed-in user's rights are the test's to set.
class TradeDataTest : public OfficeMainTest {
protected:
    static QDate Day1() { return QDate(2024, 3, 4); }
    static QDate Day2() { return QDate(2024, 3, 5); }

    void SetUp() override;
    void TearDown() override;

    // The right the signed-in user has on a module (0 none, higher more).
    void SetRight(int modul, int right);
    // The main window's user fields, user tables and attachments on, the attachments
    // database "DONEMBELGELER" created beside the period database.
    void EnableRecordPages();
};
