/*
 * Prepares what a main window test needs and undoes it afterwards. The framework services are
 * saved before they are changed and put back whole, and the presenter is in place only between
 * set-up and take-down.
 */
#include "mainwindowfixture.h"

#include "framework/core/appoptions.h"
#include "framework/data/dm.h"
#include "platform/text/clock.h"
#include "platform/text/inifile.h"

#include <QApplication>
#include <QFile>

void TestMainForm::FormCreate()
{
    TBaseMainForm::FormCreate();
    // The form takes over ownership of the data module.
    SetDataMod(std::make_unique<zd::TmainDM>(this));
}

QString TestMainForm::GetOptionsFileName()
{
    return zd::OptionsFileName();
}

void MainWindowTest::SetUp()
{
    ProgramFolderTest::SetUp();
    m_saved = zd::App();
    zd::App().applicationTitle = QStringLiteral("BRUMELKA");
    m_scope = std::make_unique<ScopedPresenter>(presenter);
}

void MainWindowTest::TearDown()
{
    m_scope.reset();
    zd::App() = m_saved;
    // An invalid time gives the real clock back.
    zd::Clock::SetFixed(QDateTime());
    // The style sheet belongs to the application and would outlive the form that applied it.
    qApp->setStyleSheet(QString());
    ProgramFolderTest::TearDown();
}

void MainWindowTest::WriteOption(const QString& section, const QString& key, const QString& value)
{
    zd::IniFile(pathInProgramFolder(QStringLiteral("Zandrel.Dat"))).WriteString(section, key, value);
}

void MainWindowTest::InstallSkinsLibrary()
{
    const QString target = pathInProgramFolder(QStringLiteral("Zandrel.DLL"));
    // QFile::copy does not overwrite, so a library already there has to go first.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZD_SKINS_LIBRARY), target));
}

std::unique_ptr<TestMainForm> MainWindowTest::MakeForm()
{
    return zd::MakeMainForm<TestMainForm>();
}
