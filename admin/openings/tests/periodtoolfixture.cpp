/*
 * Starts the administration program's main window on a period database for a test and takes it
 * down again. SetUp writes an options file, loads it into the shared application services and
 * connects the data module; TearDown puts the saved services back.
 */
#include "admin/openings/tests/periodtoolfixture.h"

#include "admin/shell/datamod.h"
#include "framework/core/readerwriter.h"
#include "schema/functions/sqlitefunctions.h"

using namespace zd;

void PeriodToolTest::SetUp()
{
    RegisterPeriodFunctions();
    PeriodDatabaseTest::SetUp();
    m_saved = App();
    {
        TIniReaderWriter ini(OptionsFileName());
        ini.WriteString("SERVER", "DATABASE", "DONEM");
        ini.WriteInteger("SERVER", "SERVERTYPE", int(ssSQLite) - 1);
    }
    m_options = std::make_unique<TAppOptions>(scIniFile);
    m_options->SetValue(OptionsFileName());
    m_options->Load();
    App().options = m_options.get();
    App().activeUser = &m_user;
    m_scope = std::make_unique<ScopedPresenter>(presenter);
    main = MakeMainForm<TmainForm>();
    main->show();
    AdminDataMod()->ConnectToDB(QStringLiteral("DONEM"));
}

void PeriodToolTest::TearDown()
{
    // The window goes first, while the options and user it may use are still in place.
    main.reset();
    m_scope.reset();
    App() = m_saved;
    PeriodDatabaseTest::TearDown();
}

Connection& PeriodToolTest::Period()
{
    return AdminDataMod()->conn();
}

void PeriodToolTest::FailWritesTo(const QString& table, const QString& message)
{
    // A row trigger fires per changed row. ABORT undoes just the failing statement, so rolling
    // back earlier ones is left to the code under test.
    for (const char* event : {"INSERT", "UPDATE", "DELETE"})
        Period().Execute(QStringLiteral("CREATE TEMP TRIGGER FAIL_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, '%3'); END")
                             .arg(table, QLatin1String(event), message));
}
