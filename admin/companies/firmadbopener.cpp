/*
 * Creates the builder window through the form-class factory, sets its mode and name as Qt
 * properties before it is shown, and deletes it once the modal run returns.
 */
#include "admin/companies/firmadbopener.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/presenter.h"

#include <QDialog>
#include <memory>

namespace zd {

void OpenFirmaDB(TDBSetupType mode, const QString& databaseName)
{
    const std::unique_ptr<QWidget> form(CreateFormOfClass(kFirmaDBClass, MainForm()));
    form->setProperty("Mode", int(mode));
    form->setProperty("DatabaseName", databaseName);
    if (auto* dialog = qobject_cast<QDialog*>(form.get()))
        Presenter().RunDialog(*dialog);
}

}  // namespace zd
