/*
 * Fixture for tests of the settings forms: a main window with two option boxes, running on a
 * renamed period database and an options file in the program folder. SetUp writes the options and
 * installs the scripted presenter before it builds the window. TearDown takes these down in
 * reverse and puts the saved application services back.
 */
#include "settingsfixture.h"

#include "framework/core/appoptions.h"
#include "framework/data/dm.h"
#include "framework/settingsforms/settingsforms.h"
#include "platform/text/inifile.h"
#include "schema/functions/sqlitefunctions.h"

#include <QFile>
#include <QSettings>

SettingsMain::SettingsMain()
    : cbAskForQuit(new QCheckBox(this)), cbHizliMenuVisible(new QCheckBox(this))
{
    cbAskForQuit->setObjectName(QStringLiteral("cbAskForQuit"));
    cbHizliMenuVisible->setObjectName(QStringLiteral("cbHizliMenuVisible"));
}

void SettingsMain::FormCreate()
{
    TBaseMainForm::FormCreate();
    SetDataMod(std::make_unique<zd::TmainDM>(this));
}

QString SettingsMain::GetOptionsFileName()
{
    return zd::OptionsFileName();
}

void SettingsFormsTest::SetUp()
{
    zd::RegisterPeriodFunctions();
    PeriodDatabaseTest::SetUp();
    // Closed before the rename, then reopened under the new path, so the connection never holds a
    // file whose name changes under it.
    connection.Close();
    ASSERT_TRUE(QFile::rename(pathInProgramFolder("DONEM.db"), pathInProgramFolder("KRD2025.db")));
    connection.Settings().database = pathInProgramFolder("KRD2025.db");
    connection.Open();
    // A copy taken before the presenter and window are set up, so TearDown restores the state from
    // before them.
    m_saved = zd::App();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, programFolder());
    WriteOption(QStringLiteral("SERVER"), QStringLiteral("SERVERTYPE"), QStringLiteral("2"));
    WriteOption(QStringLiteral("SERVER"), QStringLiteral("FIRMADATABASE"), QStringLiteral("KRD2025"));
    m_scope = std::make_unique<ScopedPresenter>(presenter);
    main = zd::MakeMainForm<SettingsMain>();
    zd::RegisterSettingsForms();
}

void SettingsFormsTest::TearDown()
{
    // The window goes first, while the presenter and services it was built with are still in
    // place.
    main.reset();
    m_scope.reset();
    zd::App() = m_saved;
    PeriodDatabaseTest::TearDown();
}

void SettingsFormsTest::WriteOption(const QString& section, const QString& key, const QString& value)
{
    zd::IniFile(IniFileName()).WriteString(section, key, value);
}

QString SettingsFormsTest::Option(const QString& section, const QString& key) const
{
    // The fallback text lets a test tell an absent key from one stored empty.
    return zd::IniFile(IniFileName()).ReadString(section, key, QStringLiteral("<yok>"));
}

QStringList SettingsFormsTest::Remarks() const
{
    QStringList remarks;
    for (const zd::MessageRequest& request : presenter.Shown())
        remarks << request.remark;
    return remarks;
}
