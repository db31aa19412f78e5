#pragma once

#include "framework/core/appservices.h"
#include "framework/mainwindow/basemain.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QDialog>
#include <memory>

// The office program's main window base as a program makes it: options file in the
// program folder, a data module on an SQLite period database there.
class TestMainForm : public zd::TBaseMainForm {
    Q_OBJECT
public:
    void FormCreate() override;
    QString GetOptionsFileName() override;
    bool IsLogEnabled() override { return true; }
};

// A list window and a dialog the tests open by class name.
class TestListA : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    int modul = -1;
};
class TestListB : public TestListA {
    Q_OBJECT
public:
    using TestListA::TestListA;
};
class TestDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    int modul = -1;
};

// A fresh program folder, a scripted presenter, the framework's services as they were,
// no style sheet and the real clock afterwards.
class MainWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a key of the options file before the window reads it.
    void WriteOption(const QString& section, const QString& key, const QString& value);
    // The skins library of the build, copied into the program folder.
    void InstallSkinsLibrary();
    std::unique_ptr<TestMainForm> MakeForm();

    ScriptedPresenter presenter;

private:
    std::unique_ptr<ScopedPresenter> m_scope;
    zd::AppServices m_saved;
};
