#pragma once

// What the benchmarks over the period database "DONEM" of the program folder share: the
// options that name it, its tables, and an office main window on it.
#include "framework/core/appoptions.h"
#include "framework/data/dm.h"
#include "framework/mainwindow/basemain.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "platform/db/sqliteextensions.h"
#include "platform/text/inifile.h"
#include "platform/text/paths.h"
#include "bench/periodschema.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"

#include <QSettings>
#include <memory>
#include <sqlite3.h>

class BenchMain : public zd::TBaseMainForm {
public:
    void FormCreate() override
    {
        TBaseMainForm::FormCreate();
        SetDataMod(std::make_unique<zd::TmainDM>(this));
    }
    QString GetOptionsFileName() override { return zd::OptionsFileName(); }
    bool IsLogEnabled() override { return false; }
};

// Writes the options and creates the tables; the connection stays open for the rows.
inline void CreateBenchPeriod(zd::Connection& conn, const QList<zd::schema::TableDef>& tables)
{
    zd::IniFile options(zd::ProgramFilePath(QStringLiteral("Zandrel.Dat")));
    options.WriteString(QStringLiteral("SERVER"), QStringLiteral("SERVERTYPE"), QStringLiteral("2"));
    options.WriteString(QStringLiteral("SERVER"), QStringLiteral("FIRMADATABASE"), QStringLiteral("DONEM"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, zd::ProgramFolder());
    conn.Settings().driver = zd::DbDriver::SQLite;
    conn.Settings().database = zd::SqliteDatabaseFile(QStringLiteral("DONEM"));
    zd::TSQLiteTables schema(tables);
    zd::TDbSchemaConnection target(conn);
    zd::TSQLiteTable builder;
    schema.CreateTableList(target, builder, tables);
}

// The account cards and a table standing in for the account-movement view, with the
// columns the statements read.
inline QList<zd::schema::TableDef> StatementTables()
{
    using namespace zd::schema;
    return {TableDef(QStringLiteral("TBLCARI"), {Int("KARTNO"), Text("FIRMAADI", 60)}),
            TableDef(QStringLiteral("CARIDOKUM"),
                     {Int("ID"), Int("CARIID"), DateTime("KAYITTARIHI"), Int("KARTNO"), DateTime("TARIH"),
                      Text("BELGENO", 20), Text("ACIKLAMA", 60), Text("ISLEM", 30), Text("DOVIZ", 5), Int("AY"),
                      Int("YIL"), Text("TLDURUM", 30), Text("CARIDURUM", 30), Decimal("TUTARI"), Int("ISLEMTIPI"),
                      Decimal("KUR"), Decimal("BORC"), Decimal("TLALACAK"), Decimal("TLBORC"), Decimal("CARIBORC"),
                      Decimal("CARIALACAK"), Decimal("ALACAK"), Decimal("TOPLAMKG")})};
}

// The period database "DONEM" opened by raw sqlite3 with the program's SQL functions and
// settings, the handle closed on leaving. Its schema is read at once: a new connection reads
// it at its first statement, and the program's had read it long before anything is timed.
class RawPeriod {
public:
    RawPeriod()
    {
        sqlite3_open(zd::SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8().constData(), &db);
        zd::InstallSqliteExtensions(db);
        sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA temp_store = MEMORY; SELECT name FROM sqlite_master LIMIT 0",
                     nullptr, nullptr, nullptr);
    }
    ~RawPeriod()
    {
        zd::ForgetSqliteHandle(db);
        sqlite3_close(db);
    }
    RawPeriod(const RawPeriod&) = delete;
    RawPeriod& operator=(const RawPeriod&) = delete;

    sqlite3* db = nullptr;
};
