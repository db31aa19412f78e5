/*
 * Opens forms by their registered class name over a main window with an open connection, so dialog
 * tests can drive them.
 */
#include "admin/remote/tests/remotefixture.h"

#include "admin/remote/registerremote.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/formclasses.h"

using namespace zd;

void RemoteDialogTest::SetUp()
{
    MainDatabaseTest::SetUp();
    scoped = std::make_unique<ScopedPresenter>(presenter);
    RegisterRemoteForms();
}

void RemoteDialogTest::TearDown()
{
    // The form goes before the main window it was created with.
    form.reset();
    main.reset();
    scoped.reset();
    MainDatabaseTest::TearDown();
}

QWidget* RemoteDialogTest::OpenForm(const QString& formClass)
{
    main = MakeMainForm<TmainForm>();
    main->show();
    main->DataMod()->conn().Open();
    form.reset(CreateFormOfClass(formClass, main.get()));
    form->show();
    return form.get();
}

void RemoteDialogTest::Type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    // QLineEdit::setText emits textChanged but not textEdited, which is raised here by hand.
    emit edit->textEdited(text);
}
