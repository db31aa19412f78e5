/*
 * Creates a five-row sales table in a SQLite file under the program folder and opens a query over
 * it, for grid tests to derive from. The rows come ordered by ID, so the zero-based record n holds
 * ID n + 1. Derived fixtures call this setup first and this teardown last.
 */
#pragma once

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "testsupport/programfolderfixture.h"

#include <memory>
#include <ostream>

// GoogleTest finds this through argument-dependent lookup and prints the quoted text in a failed
// comparison.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Sales rows on a fresh SQLite file: cities with Turkish letters, amounts, quantities,
// one row without an amount.
class SalesGridTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        conn.Settings().driver = zd::DbDriver::SQLite;
        conn.Settings().database = pathInProgramFolder(QStringLiteral("sales.db"));
        conn.Execute(QStringLiteral(
            "Create Table SALES(ID INTEGER PRIMARY KEY, CITY NVARCHAR(30), KIND NVARCHAR(10), AMOUNT DECIMAL(18, 8), "
            "QTY INTEGER, DAY DATETIME);"
            "Insert Into SALES Values(1, 'İzmir', 'A', 1250.5, 3, '2024-01-05 00:00:00');"
            "Insert Into SALES Values(2, 'Ankara', 'B', 99.25, 1, '2024-01-06 00:00:00');"
            "Insert Into SALES Values(3, 'izmir', 'B', 10, 7, '2024-02-01 00:00:00');"
            "Insert Into SALES Values(4, 'Çorum', 'A', NULL, 2, '2023-12-31 00:00:00');"
            "Insert Into SALES Values(5, 'Ankara', 'A', 2000, 5, '2024-03-10 00:00:00');"));
        query = std::make_unique<zd::TQuery>(&conn);
        query->SetSQLText(QStringLiteral("Select * from SALES Order By ID"));
        query->Open();
        query->FieldByName(QStringLiteral("AMOUNT")).SetDisplayFormat(QStringLiteral("#,#0.#0"));
    }
    void TearDown() override
    {
        // The query was built on the address of conn, so it goes before the connection closes.
        query.reset();
        conn.Close();
        ProgramFolderTest::TearDown();
    }

    zd::Connection conn;
    std::unique_ptr<zd::TQuery> query;
};
