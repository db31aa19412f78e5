#pragma once

#include "framework/core/appservices.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/basemain.h"
#include "platform/db/connection.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QVariantMap>
#include <functional>
#include <memory>

// A row of the values given into the table, bound by column name.
void InsertValues(zd::Connection& conn, const QString& table, const QVariantMap& values);

namespace zd {
class TIslemler;
}

// The office main window of the tests, its data module on the program folder's period
// database; islemler, when given, makes its document operations.
std::unique_ptr<zd::TBaseMainForm> MakeOfficeMain(std::function<std::unique_ptr<zd::TIslemler>()> islemler = {});

// A second station: its own data module on the same SQLite period database file.
class StationDataModule : public zd::TBaseDataModule {
public:
    explicit StationDataModule(const QString& file);
};

// The office main window with its data module on an SQLite period database "DONEM" in the
// program folder; messages go to the scripted presenter. App() is as it was afterwards.
class OfficeMainTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
    zd::Connection& Conn();
    // A row of the values given, bound by column name.
    void Insert(const QString& table, const QVariantMap& values);
    // The first column of the first row; invalid for none.
    QVariant Value(const QString& sql);
    int Count(const QString& sql) { return Value(sql).toInt(); }
    // The first column of every row, as texts.
    QStringList Column(const QString& sql);

    ScriptedPresenter presenter;
    std::unique_ptr<zd::TBaseMainForm> main;

private:
    std::unique_ptr<ScopedPresenter> m_scope;
    zd::AppServices m_saved;
};
