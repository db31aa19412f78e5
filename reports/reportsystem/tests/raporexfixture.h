/*
 * Gives each test a report window, a table of four cities and helpers that write a script into the
 * report folder and run it by its name. The window is built after the base fixture is up and
 * destroyed before that is taken down. A test calls Report and then Run, which reads the folder
 * again and so finds scripts written since.
 */
#pragma once

#include "reports/reportsystem/raporex.h"
#include "reports/scripting/zdfrxlibrary.h"
#include "testsupport/officefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The window over a report folder "ZEPO" in the program folder and a table of four cities.
class RaporExTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        CreateRoutineLibrary();
        Conn().Execute(QStringLiteral("CREATE TABLE SEHIRLER (ID INTEGER, AD VARCHAR(20), TUTAR DOUBLE)"));
        Conn().Execute(QStringLiteral("INSERT INTO SEHIRLER VALUES (1, 'Ankara', 10.5), (2, 'İzmir', 3), "
                                      "(3, 'Bursa', 7), (4, 'Adana', 1)"));
        form = std::make_unique<TraporExFrm>(main.get());
    }
    void TearDown() override
    {
        form.reset();
        OfficeMainTest::TearDown();
    }
    QString Report(const QString& relative, const QString& text)
    {
        const QString path = pathInProgramFolder(QStringLiteral("ZEPO/") + relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // EXPECT and not ASSERT, because a fatal assertion cannot return from a function with a
        // result. Opening for writing empties an existing file, so a second call replaces the
        // script.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }
    // Runs the report file through the menu.
    void Run(const QString& relative)
    {
        form->ReadRaporFolder();
        // Tags count up from 0 and the first null ends the search. Captions are file names without
        // folder or extension, so "Liste.zdr" also finds "Satış/Liste.zdr".
        for (int tag = 0; form->FRaporCommand.CommandByTag(tag); ++tag) {
            if (form->FRaporCommand.CommandByTag(tag)->Caption == QFileInfo(relative).completeBaseName()) {
                form->FRaporCommand.OnExecuteCommand(tag);
                return;
            }
        }
        ADD_FAILURE() << "no command for " << relative.toStdString();
    }
    QStringList Filters()
    {
        QStringList filters;
        for (int i = 0; i < form->FRaporPageList.Count(); ++i)
            filters << form->FRaporPageList[i]->F;
        return filters;
    }

    std::unique_ptr<TraporExFrm> form;
};
