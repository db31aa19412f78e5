/*
 * Swaps the ZANDREL_HOME variable for each test, keeping the old value for TearDown().
 */
#include "testsupport/programfolderfixture.h"

void ProgramFolderTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_previous = qgetenv("ZANDREL_HOME");
    qputenv("ZANDREL_HOME", m_dir.path().toUtf8());
}

void ProgramFolderTest::TearDown()
{
    qputenv("ZANDREL_HOME", m_previous);
}
