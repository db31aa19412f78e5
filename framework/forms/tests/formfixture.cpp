/*
 * Gives each test a main form running on its own program folder, with options and SQLite databases
 * made for the test. SetUp writes the server options before it creates the form, and TearDown
 * takes things apart in reverse and restores the global application state. Helpers read and write
 * the options file and create tables.
 */
#include "formfixture.h"

#include "framework/core/appoptions.h"
#include "framework/data/dm.h"
#include "platform/db/databasename.h"
#include "platform/text/clock.h"
#include "platform/text/inifile.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"

#include <QFile>
#include <QSettings>

void FormTestMain::FormCreate()
{
    // The base class sets itself up first; the data module is then created with this form as its
    // argument.
    TBaseMainForm::FormCreate();
    SetDataMod(std::make_unique<zd::TmainDM>(this));
}

QString FormTestMain::GetOptionsFileName()
{
    return zd::OptionsFileName();
}

void FormRootTest::SetUp()
{
    ProgramFolderTest::SetUp();
    // Keeps a copy of the global state, which TearDown assigns back so that changes do not reach
    // the next test.
    m_saved = zd::App();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, programFolder());
    WriteOption(QStringLiteral("SERVER"), QStringLiteral("SERVERTYPE"), QStringLiteral("2"));
    WriteOption(QStringLiteral("SERVER"), QStringLiteral("FIRMADATABASE"), QStringLiteral("DONEM"));
    m_scope = std::make_unique<ScopedPresenter>(presenter);
    main = zd::MakeMainForm<FormTestMain>();
}

void FormRootTest::TearDown()
{
    // The form goes first, while the presenter and the test's application state are still in
    // place.
    main.reset();
    m_scope.reset();
    zd::App() = m_saved;
    zd::Clock::SetFixed(QDateTime());
    ProgramFolderTest::TearDown();
}

void FormRootTest::WriteOption(const QString& section, const QString& key, const QString& value)
{
    zd::IniFile(pathInProgramFolder(QStringLiteral("Zandrel.Dat"))).WriteString(section, key, value);
}

QString FormRootTest::ReadOption(const QString& section, const QString& key)
{
    return zd::IniFile(pathInProgramFolder(QStringLiteral("Zandrel.Dat"))).ReadString(section, key, QString());
}

bool FormRootTest::HasOptionSection(const QString& section)
{
    QFile file(pathInProgramFolder(QStringLiteral("Zandrel.Dat")));
    // Searches the raw text for the bracketed name, with case respected. A file that cannot be
    // opened counts as having no section.
    return file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(QLatin1Char('[') + section + QLatin1Char(']'));
}

void FormRootTest::CreateTables(zd::Connection& conn, const QList<zd::schema::TableDef>& tables)
{
    zd::TSQLiteTables schema(tables);
    zd::TDbSchemaConnection target(conn);
    zd::TSQLiteTable builder;
    schema.CreateTableList(target, builder, tables);
}

void FormRootTest::CreateAttachmentsDatabase()
{
    // Uses a connection of its own and closes it once the tables exist. The database name starts
    // with DONEM, the FIRMADATABASE value written in SetUp.
    zd::Connection belgeler;
    belgeler.Settings().driver = zd::DbDriver::SQLite;
    belgeler.Settings().database = zd::SqliteDatabaseFile(QStringLiteral("DONEMBELGELER"));
    CreateTables(belgeler, zd::schema::AttachmentTables());
    belgeler.Close();
}
