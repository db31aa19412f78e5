#pragma once

#include "finance/vouchers/tests/testvoucher.h"

#include "framework/data/basetable.h"
#include "schema/views/periodviews.h"

// The voucher database with the transfer tables and the documents view as the period
// database has it.
class FinanceListTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        zd::TDbSchemaConnection conn(Conn());
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table : {"TBLCARIVIRMAN", "TBLCARIVIRMANDETAY", "TBLBANKATAKAS", "TBLBANKATAKASDETAY", "TBLBANKATAHSILAT",
                                  "TBLBANKATAHSILATDETAY", "TBLBANKAODEME", "TBLBANKAODEMEDETAY"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Conn().Execute(QStringLiteral("Drop Table TUMEVRAKLAR"));
        Conn().Execute(zd::PeriodViewText(QStringLiteral("TUMEVRAKLAR"), *zd::CreateTableBuilder(zd::ssSQLite)));
    }
};
