#pragma once

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/core/userrights.h"
#include "testsupport/programfolderfixture.h"

#include <memory>

// A program folder whose options ("Zandrel.Dat", not loaded), signed-in user and log
// ("test.log") stand in App() for the test; App() is as it was afterwards.
class AppServicesTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    zd::TAppOptions& options() { return *m_options; }
    zd::TActiveUser& activeUser() { return m_activeUser; }
    zd::TLogFile& log() { return *m_log; }

private:
    std::unique_ptr<zd::TAppOptions> m_options;
    zd::TActiveUser m_activeUser;
    std::unique_ptr<zd::TLogFile> m_log;
    zd::AppServices m_saved;
};
