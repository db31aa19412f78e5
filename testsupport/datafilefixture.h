#pragma once

#include "exchange/datafile/createdatafile.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/scriptedmessagesink.h"
#include "handheld/core/settings.h"
#include "testsupport/programfolderfixture.h"

// A real data file in a program folder of its own, open on the program's connection,
// with messages and dialogs answered by a script.
class DataFileFixture : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        dataFile = pathInProgramFolder(QStringLiteral("Zandrel.lum"));
        zd::CreateDataFile(dataFile, QStringLiteral("TL"), zd::DataFileContent::TablesAndIndexes);
        zd::LocalDatabase().Open(dataFile);
        zd::ProgramSettings() = {};
    }
    void TearDown() override
    {
        zd::LocalDatabase().Close();
        zd::ProgramSettings() = {};
        ProgramFolderTest::TearDown();
    }

    static int Count(const QString& sql)
    {
        zd::CLocalQuery query = zd::LocalDatabase().ExecQuery(sql);
        return query.GetInt(0);
    }

    QString dataFile;
    zd::CScriptedMessageSink sink;
};
