/*
 * Gives each test a SQLite connection of its own that is pointed at test.db in SetUp and closed in
 * TearDown.
 */
#pragma once

#include "platform/db/connection.h"
#include "testsupport/programfolderfixture.h"

// A fresh SQLite file in the test's own program folder.
class SqliteTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        conn.Settings().driver = zd::DbDriver::SQLite;
        conn.Settings().database = pathInProgramFolder(QStringLiteral("test.db"));
    }
    void TearDown() override
    {
        // The database is closed before the base fixture tears down the folder holding it.
        conn.Close();
        ProgramFolderTest::TearDown();
    }
    QVariant Scalar(const QString& sql)
    {
        const zd::ResultSet r = conn.Fetch(sql);
        // No rows gives an invalid QVariant, whose toInt() is 0.
        return r.rows.empty() ? QVariant() : r.rows.front().value(0);
    }

    zd::Connection conn;
};
