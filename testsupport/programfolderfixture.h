#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Gives each test a program folder of its own (ZANDREL_HOME) and restores the
// previous one afterwards.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString programFolder() const { return m_dir.path(); }
    QString pathInProgramFolder(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};
