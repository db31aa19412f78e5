#pragma once

#include "admin/shell/adminmain.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QLineEdit>
#include <memory>

// The administration program's main window on a fixture main database, for its dialogs.
class RemoteDialogTest : public MainDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the registered window of the class and shows it (without a modal loop).
    template <class Form>
    Form& Open(const QString& formClass)
    {
        return *static_cast<Form*>(OpenForm(formClass));
    }
    QWidget* OpenForm(const QString& formClass);
    // Types into the entry as a user would.
    static void Type(QLineEdit* edit, const QString& text);

    ScriptedPresenter presenter;
    std::unique_ptr<ScopedPresenter> scoped;
    std::unique_ptr<zd::TmainForm> main;
    std::unique_ptr<QWidget> form;
};
