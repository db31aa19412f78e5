#include "testsupport/appservicesfixture.h"

void AppServicesTest::SetUp()
{
    ProgramFolderTest::SetUp();
    // Made after the program folder is set: the options take their program folder on construction.
    m_options = std::make_unique<zd::TAppOptions>(zd::scIniFile);
    m_options->SetValue(zd::OptionsFileName());
    m_log = std::make_unique<zd::TLogFile>(pathInProgramFolder(QStringLiteral("test.log")));
    m_saved = zd::App();
    zd::App().options = m_options.get();
    zd::App().activeUser = &m_activeUser;
    zd::App().log = m_log.get();
}

void AppServicesTest::TearDown()
{
    zd::App() = m_saved;
    ProgramFolderTest::TearDown();
}
