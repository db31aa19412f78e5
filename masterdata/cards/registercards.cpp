#include "masterdata/cards/registercards.h"

#include "framework/mainwindow/formclasses.h"
#include "masterdata/cards/smallcardedit.h"
#include "masterdata/cards/smallcardlist.h"
#include "masterdata/cards/smallcards.h"

namespace zd {

void RegisterCards()
{
    for (const SmallCardKind& kind : SmallCardKinds()) {
        const SmallCardKind* k = &kind;
        RegisterFormClass(QLatin1String(kind.listClass),
                          [k](QWidget* owner) -> QWidget* { return new TsmallCardListForm(*k, owner); });
        RegisterFormClass(QLatin1String(kind.editClass),
                          [k](QWidget* owner) -> QWidget* { return new TsmallCardEditForm(*k, owner); });
    }
}

}  // namespace zd
