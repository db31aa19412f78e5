#pragma once

#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "schema/builder/dbschemaconnection.h"
#include "testsupport/programfolderfixture.h"

#include <QStringList>

namespace zd::testing {

// Every object of the database as sqlite_master holds it, to compare two runs.
inline QStringList SchemaRows(Connection& connection)
{
    QStringList rows;
    for (const QVariantList& r :
         connection.Fetch("Select type, name, tbl_name, sql From sqlite_master Order By type, name").rows)
        rows << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()}
                    .join('|');
    return rows;
}

// An SQLite database file of its own in a fresh program folder, open for the test.
class SqliteFileTest : public ProgramFolderTest {
protected:
    explicit SqliteFileTest(QString name) : m_name(std::move(name)) {}

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        connection.Settings().driver = DbDriver::SQLite;
        connection.Settings().database = SqliteDatabaseFile(m_name);
        connection.Open();
    }
    void TearDown() override
    {
        connection.Close();
        ProgramFolderTest::TearDown();
    }

    Connection connection;
    TDbSchemaConnection conn{connection};
    TSQLiteTable builder;

private:
    QString m_name;
};

} // namespace zd::testing
