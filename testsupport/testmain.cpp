// Test entry point: a Qt application (offscreen unless told otherwise) and a fresh
// program folder, so no test ever reads or writes beside the test executable.
#include "platform/text/localzone.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    zd::CacheLocalZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A kill test's child works in the folder its parent checks afterwards.
    QTemporaryDir home;
    if (!qEnvironmentVariableIsSet("ZD_KILL_AT"))
        qputenv("ZANDREL_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
