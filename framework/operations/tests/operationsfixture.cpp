/*
 * Builds the world an operation runs in: the period database, option values in the program folder,
 * a presenter that answers dialogs from a script, and a main form with its data module. SetUp and
 * TearDown mirror each other, so the program's shared services come back as they were. Fake
 * windows note what they were given and hand it over on destruction.
 */
#include "operationsfixture.h"

#include "framework/core/appoptions.h"
#include "framework/data/dm.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/selectform.h"
#include "platform/text/inifile.h"
#include "schema/functions/sqlitefunctions.h"

#include <QSettings>

void OperationsMain::FormCreate()
{
    TBaseMainForm::FormCreate();
    SetDataMod(std::make_unique<zd::TmainDM>(this));
}

QString OperationsMain::GetOptionsFileName()
{
    return zd::OptionsFileName();
}

FakeIslemWindow::FakeIslemWindow(const QString& className, QWidget* owner) : QDialog(owner)
{
    setObjectName(className);
    m_opened.className = className;
    m_opened.owner = owner;
}

FakeIslemWindow::~FakeIslemWindow()
{
    // The record joins the list only now, after the setters have run, so a test finds it once the
    // window is destroyed and not while it is open.
    Opened() << m_opened;
}

QList<OpenedWindow>& FakeIslemWindow::Opened()
{
    static QList<OpenedWindow> opened;
    return opened;
}

void OperationsTest::SetUp()
{
    zd::RegisterPeriodFunctions();
    PeriodDatabaseTest::SetUp();
    // Taken before the main form exists, so TearDown can put back the services as they were
    // without it.
    m_saved = zd::App();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, programFolder());
    // The options must be in the file before the main form is made below.
    WriteOption(QStringLiteral("SERVER"), QStringLiteral("SERVERTYPE"), QStringLiteral("2"));
    WriteOption(QStringLiteral("SERVER"), QStringLiteral("FIRMADATABASE"), QStringLiteral("DONEM"));
    m_scope = std::make_unique<ScopedPresenter>(presenter);
    main = zd::MakeMainForm<OperationsMain>();
    FakeIslemWindow::Opened().clear();
}

void OperationsTest::TearDown()
{
    // The form goes first, while the scripted presenter is still in place and the services it may
    // use are not yet swapped back.
    main.reset();
    m_scope.reset();
    zd::App() = m_saved;
    PeriodDatabaseTest::TearDown();
}

void OperationsTest::WriteOption(const QString& section, const QString& key, const QString& value)
{
    zd::IniFile(pathInProgramFolder(QStringLiteral("Zandrel.Dat"))).WriteString(section, key, value);
}

void OperationsTest::OnPicker(std::function<int(zd::TselectForm&)> handler)
{
    presenter.OnDialog(QStringLiteral("TselectForm"), [handler](QDialog& dialog) {
        auto& form = static_cast<zd::TselectForm&>(dialog);
        // The presenter runs the handler instead of a real dialog loop, so the picker has to be
        // shown here for its grid to be ready.
        form.show();
        return handler(form);
    });
}

void OperationsTest::RegisterFakeWindow(const QString& className)
{
    zd::RegisterFormClass(className, [className](QWidget* owner) -> QWidget* { return new FakeIslemWindow(className, owner); });
    presenter.OnDialog(className, [](QDialog&) { return int(QDialog::Accepted); });
}

QStringList OperationsTest::Remarks() const
{
    QStringList remarks;
    for (const zd::MessageRequest& request : presenter.Shown())
        remarks << request.remark;
    return remarks;
}

int OperationsTest::TempTableCount()
{
    // SQLite keeps temporary tables per connection, so this must ask the data module's own
    // connection. Names starting with "sqlite" are the engine's own and are not counted.
    return main->DataMod()->conn().Fetch(QStringLiteral("Select COUNT(*) From sqlite_temp_master Where type = 'table' And name Not Like 'sqlite%'"))
        .rows.front().value(0).toInt();
}
