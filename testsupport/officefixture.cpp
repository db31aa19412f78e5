/*
 * Builds the office main window for tests on an SQLite database in a temporary program folder.
 * SetUp() prepares the folder, the settings and the presenter before it makes the window, and
 * TearDown() takes the window down first and the folder setting last. Insert(), Value() and
 * Column() go through the connection of the window's own data module.
 */
#include "testsupport/officefixture.h"

#include "framework/core/appoptions.h"
#include "framework/core/islemler.h"
#include "framework/data/dm.h"
#include "platform/text/clock.h"
#include "platform/text/inifile.h"

#include <QSettings>

namespace {

class OfficeMain : public zd::TBaseMainForm {
public:
    explicit OfficeMain(std::function<std::unique_ptr<zd::TIslemler>()> islemler) : m_islemler(std::move(islemler)) {}

    void FormCreate() override
    {
        TBaseMainForm::FormCreate();
        SetDataMod(std::make_unique<zd::TmainDM>(this));
    }
    QString GetOptionsFileName() override { return zd::OptionsFileName(); }
    bool IsLogEnabled() override { return true; }
    std::unique_ptr<zd::TIslemler> CreateIslemler() override
    {
        // An empty function leaves the choice to the base class.
        return m_islemler ? m_islemler() : TBaseMainForm::CreateIslemler();
    }

private:
    std::function<std::unique_ptr<zd::TIslemler>()> m_islemler;
};

}  // namespace

std::unique_ptr<zd::TBaseMainForm> MakeOfficeMain(std::function<std::unique_ptr<zd::TIslemler>()> islemler)
{
    return zd::MakeMainForm<OfficeMain>(std::move(islemler));
}

// Only fills in the connection's settings; the server type and the driver both have to say SQLite.
StationDataModule::StationDataModule(const QString& file)
{
    FServerType = zd::ssSQLite;
    conn().Settings().driver = zd::DbDriver::SQLite;
    conn().Settings().database = file;
}

void OfficeMainTest::SetUp()
{
    ProgramFolderTest::SetUp();
    // Copied before the window exists, so that TearDown() can put back whatever the test changes
    // in App().
    m_saved = zd::App();
    // Sends user-scope settings into the temporary folder, away from those of the user who runs
    // the tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, programFolder());
    zd::IniFile ini(pathInProgramFolder(QStringLiteral("Zandrel.Dat")));
    ini.WriteString(QStringLiteral("SERVER"), QStringLiteral("SERVERTYPE"), QStringLiteral("2"));
    ini.WriteString(QStringLiteral("SERVER"), QStringLiteral("FIRMADATABASE"), QStringLiteral("DONEM"));
    m_scope = std::make_unique<ScopedPresenter>(presenter);
    main = MakeOfficeMain();
}

void OfficeMainTest::TearDown()
{
    // The window goes while the presenter, App() and the program folder are still in place, since
    // its destruction may use them.
    main.reset();
    m_scope.reset();
    zd::App() = m_saved;
    zd::Clock::SetFixed(QDateTime());
    ProgramFolderTest::TearDown();
}

zd::Connection& OfficeMainTest::Conn()
{
    return main->DataMod()->conn();
}

// Values {ID: 5, NAME: "x"} for table T become INSERT INTO T (ID, NAME) VALUES (:ID, :NAME) with
// two parameters. Table and column names enter the SQL text as they are; only the values are
// bound.
void InsertValues(zd::Connection& conn, const QString& table, const QVariantMap& values)
{
    QStringList names, places;
    zd::SqlParams params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << it.key();
        places << QStringLiteral(":") + it.key();
        params << zd::SqlParam{it.key(), it.value()};
    }
    conn.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                     QStringLiteral(") VALUES (") + places.join(QStringLiteral(", ")) + QStringLiteral(")"),
                 params);
}

void OfficeMainTest::Insert(const QString& table, const QVariantMap& values)
{
    InsertValues(Conn(), table, values);
}

QVariant OfficeMainTest::Value(const QString& sql)
{
    const zd::ResultSet result = Conn().Fetch(sql);
    // With no row the variant is invalid, which Count() turns into 0.
    return result.rows.empty() ? QVariant() : result.rows.front().value(0);
}

QStringList OfficeMainTest::Column(const QString& sql)
{
    QStringList values;
    for (const QVariantList& row : Conn().Fetch(sql).rows)
        values << row.value(0).toString();
    return values;
}
