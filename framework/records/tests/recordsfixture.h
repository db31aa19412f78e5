#pragma once

#include "framework/data/basetable.h"
#include "framework/data/basedatamod.h"
#include "framework/data/dm.h"
#include "platform/db/databasename.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"
#include "testsupport/appservicesfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <memory>

// A data module on an SQLite file; each thread of a test needs one of its own.
class SqliteDataModule : public zd::TBaseDataModule {
public:
    explicit SqliteDataModule(const QString& file)
    {
        FServerType = zd::ssSQLite;
        conn().Settings().driver = zd::DbDriver::SQLite;
        conn().Settings().database = file;
    }
};

// A server the test does not have: keeps the selects it is asked to open and opens the
// canned answers in their place on an SQLite file (nothing when none is left).
class ScriptedDataModule : public SqliteDataModule {
public:
    ScriptedDataModule(zd::sserverType serverType, const QString& file) : SqliteDataModule(file)
    {
        FServerType = serverType;
        FInsertDateFormat = false;  // the answers run on SQLite
    }
    void openQuery(const QString& sql, zd::TQuery* query) override
    {
        opened << sql;
        if (!answers.isEmpty()) SqliteDataModule::openQuery(answers.takeFirst(), query);
    }
    QStringList opened;
    QStringList answers;

protected:
    void connAfterConnect() override {}
};

// A period database "DONEM2024" with the real tables the records need, its attachments
// database "DONEM2024BELGELER", and the program's data module on it.
class RecordsTest : public AppServicesTest {
protected:
    void SetUp() override
    {
        AppServicesTest::SetUp();
        dm = std::make_unique<SqliteDataModule>(zd::SqliteDatabaseFile(QStringLiteral("DONEM2024")));
        CreateTables(dm->conn(), zd::schema::NumberingTables() + zd::schema::UserLogDesignTables() +
                                     zd::schema::InvoiceTables() + zd::schema::AccountStockTables());
        zd::Connection belgeler;
        belgeler.Settings().driver = zd::DbDriver::SQLite;
        belgeler.Settings().database = zd::SqliteDatabaseFile(QStringLiteral("DONEM2024BELGELER"));
        CreateTables(belgeler, zd::schema::AttachmentTables());
        belgeler.Close();
    }
    void TearDown() override
    {
        dm.reset();
        AppServicesTest::TearDown();
    }
    static void CreateTables(zd::Connection& conn, const QList<zd::schema::TableDef>& tables)
    {
        zd::TSQLiteTables schema(tables);
        zd::TDbSchemaConnection target(conn);
        zd::TSQLiteTable tableBuilder;
        schema.CreateTableList(target, tableBuilder, tables);
    }
    void Exec(const QString& sql) { dm->conn().Execute(sql); }
    QVariant Value(const QString& sql)
    {
        const zd::ResultSet r = dm->conn().Fetch(sql);
        return r.rows.empty() ? QVariant() : r.rows.front().value(0);
    }

    ScriptedPresenter presenter;
    ScopedPresenter scoped{presenter};
    std::unique_ptr<SqliteDataModule> dm;
    zd::TSQLiteTable builder;
};
