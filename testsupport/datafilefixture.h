#pragma once

#include "exchange/datafile/createdatafile.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/scriptedmessagesink.h"
#include "handheld/core/settings.h"
#include "testsupport/programfolderfixture.h"

#include <QStringList>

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

    // The activity log's rows: "Modul|Islem|Aciklama", the oldest first.
    static QStringList Logs()
    {
        QStringList rows;
        zd::CLocalQuery query =
            zd::LocalDatabase().ExecQuery(QStringLiteral("Select Modul, Islem, Aciklama From LOG Order By ID"));
        for (; !query.Eof(); query.NextRow())
            rows.append(query.GetText(0) + u'|' + query.GetText(1) + u'|' + query.GetText(2));
        return rows;
    }

    // Every row of every table, as text: what "the file as it was" means.
    static QString DumpTables()
    {
        QStringList tables;
        {
            zd::CLocalQuery query = zd::LocalDatabase().ExecQuery(QStringLiteral(
                "Select name From sqlite_master Where type = 'table' And name Not Like 'sqlite%' Order By name"));
            for (; !query.Eof(); query.NextRow())
                tables.append(query.GetText(0));
        }
        QString dump;
        for (const QString& table : tables) {
            dump += table + u'\n';
            zd::CLocalQuery query =
                zd::LocalDatabase().ExecQuery(QStringLiteral("Select * From %1 Order By rowid").arg(table));
            for (; !query.Eof(); query.NextRow()) {
                for (int column = 0; column < query.ColumnCount(); ++column)
                    dump += (query.IsNull(column) ? QStringLiteral("NULL") : query.GetText(column)) + u'|';
                dump += u'\n';
            }
        }
        return dump;
    }
    QString dataFile;
    zd::CScriptedMessageSink sink;
};
