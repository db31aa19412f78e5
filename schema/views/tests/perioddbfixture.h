/*
 * Gives tests a full period schema on a SQLite file without building it each time. The suite
 * set-up creates functions, tables and views once in a template file and closes it; each test then
 * copies that file into its program folder, opens the copy and may change it freely. Helpers
 * insert rows and read results by column name.
 */
#pragma once

#include "platform/db/connection.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/functions/periodfunctions.h"
#include "schema/views/periodviews.h"
#include "testsupport/programfolderfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

// A period database on SQLite with every table, view and function, copied for each test
// from one built per test suite.
class PeriodDatabaseTest : public ProgramFolderTest {
protected:
    static void SetUpTestSuite()
    {
        s_templateDir = std::make_unique<QTemporaryDir>();
        zd::Connection connection;
        connection.Settings().driver = zd::DbDriver::SQLite;
        connection.Settings().database = TemplateFile();
        connection.Open();
        zd::TDbSchemaConnection conn(connection);
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        // Functions come in two sets, one created before the tables and one after the views, so
        // the order of these calls matters.
        zd::CreateFunctions(conn, builder, zd::TFunctionSet::Before);
        schema.CreateTableList(conn, builder, schema.Tables());
        zd::CreateView(schema, conn, builder);
        zd::CreateFunctions(conn, builder, zd::TFunctionSet::After);
        // Closed before a test copies the file, so that the copy has the finished database on
        // disk.
        connection.Close();
    }
    static void TearDownTestSuite() { s_templateDir.reset(); }

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        const QString file = pathInProgramFolder("DONEM.db");
        ASSERT_TRUE(QFile::copy(TemplateFile(), file));
        connection.Settings().driver = zd::DbDriver::SQLite;
        connection.Settings().database = file;
        connection.Open();
    }
    void TearDown() override
    {
        connection.Close();
        ProgramFolderTest::TearDown();
    }

    // Keys become both column and parameter names, and the map must hold at least one.
    void Insert(const QString& table, const QVariantMap& values)
    {
        QStringList names;
        QStringList places;
        zd::SqlParams params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            names << it.key();
            places << ":" + it.key();
            params << zd::SqlParam{it.key(), it.value()};
        }
        connection.Execute("INSERT INTO " + table + " (" + names.join(", ") + ") VALUES (" + places.join(", ") + ")",
                           params);
    }

    // A misspelt column name reads back as an invalid QVariant, which converts to 0 and counts as
    // null.
    QList<QVariantMap> Rows(const QString& sql)
    {
        const zd::ResultSet result = connection.Fetch(sql);
        QList<QVariantMap> rows;
        for (const QVariantList& values : result.rows) {
            QVariantMap row;
            for (int i = 0; i < result.columns.size(); ++i)
                row.insert(result.columns.at(i).name, values.value(i));
            rows << row;
        }
        return rows;
    }

    QVariant Value(const QString& sql)
    {
        const zd::ResultSet result = connection.Fetch(sql);
        return result.rows.empty() ? QVariant() : result.rows.front().value(0);
    }

    QStringList ColumnsOf(const QString& view)
    {
        QStringList names;
        for (const QVariantMap& row : Rows("PRAGMA table_info(" + view + ")"))
            names << row.value("name").toString();
        return names;
    }

    // Declared before conn, whose initialiser takes it.
    zd::Connection connection;
    zd::TDbSchemaConnection conn{connection};

private:
    static QString TemplateFile() { return s_templateDir->filePath("TEMPLATE.db"); }
    static inline std::unique_ptr<QTemporaryDir> s_templateDir;
};
