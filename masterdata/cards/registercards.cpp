/*
 * Fills the form class registry from the two type tables, so that a list, an editor or a grid
 * dialog can be created from its class name alone. One C++ class serves several names: the factory
 * registered for a name carries the type that configures the form. It also sets the operation hook
 * that runs the flag code dialog modally over the main form.
 */
#include "masterdata/cards/registercards.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/presenter.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/cards/griddialog.h"
#include "masterdata/cards/smallcardedit.h"
#include "masterdata/cards/smallcardlist.h"
#include "masterdata/cards/smallcards.h"

#include <QDialog>
#include <memory>

namespace zd {

void RegisterCards()
{
    for (const SmallCardKind& kind : SmallCardKinds()) {
        // The factory runs after the loop has ended. It captures a pointer to the type, which
        // stays valid because the types sit in a constant static list.
        const SmallCardKind* k = &kind;
        RegisterFormClass(QLatin1String(kind.listClass),
                          [k](QWidget* owner) -> QWidget* { return new TsmallCardListForm(*k, owner); });
        RegisterFormClass(QLatin1String(kind.editClass),
                          [k](QWidget* owner) -> QWidget* { return new TsmallCardEditForm(*k, owner); });
    }
    for (const GridDialogKind& kind : GridDialogKinds()) {
        const GridDialogKind* k = &kind;
        RegisterFormClass(QLatin1String(kind.className),
                          [k](QWidget* owner) -> QWidget* { return new TsmallGridDialog(*k, owner); });
    }
    OperationHooks().ShowBayrakKodlari = [] {
        // Held here so that the dialog is destroyed as soon as it has been answered, not with its
        // parent.
        const std::unique_ptr<QWidget> window(CreateFormOfClass(QStringLiteral("TbayrakKodlariFrm"), MainForm()));
        Presenter().RunDialog(*qobject_cast<QDialog*>(window.get()));
    };
}

}  // namespace zd
