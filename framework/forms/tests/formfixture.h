#pragma once

#include "framework/core/appservices.h"
#include "platform/db/connection.h"
#include "schema/tables/tabledef.h"
#include "framework/mainwindow/basemain.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// The office main window as a program makes it, on an SQLite period database "DONEM"
// in the program folder, with the registry kept in the program folder too.
class FormTestMain : public zd::TBaseMainForm {
    Q_OBJECT
public:
    void FormCreate() override;
    QString GetOptionsFileName() override;
    bool IsLogEnabled() override { return true; }
};

class FormRootTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteOption(const QString& section, const QString& key, const QString& value);
    QString ReadOption(const QString& section, const QString& key);
    bool HasOptionSection(const QString& section);
    // Creates the tables as the program's SQLite schema does.
    static void CreateTables(zd::Connection& conn, const QList<zd::schema::TableDef>& tables);
    // The period's attachments database "DONEMBELGELER" beside it, with its tables.
    static void CreateAttachmentsDatabase();

    ScriptedPresenter presenter;
    std::unique_ptr<FormTestMain> main;

private:
    std::unique_ptr<ScopedPresenter> m_scope;
    zd::AppServices m_saved;
};
