#include "documents/registerdocuments.h"

#include "documents/faturaforms.h"
#include "documents/faturalist.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"

namespace zd {

// The editor base itself is never opened by name.
void RegisterDocumentForms()
{
    for (const TFaturaFormKind& kind : FaturaFormKinds())
        RegisterFormClass(QLatin1String(kind.className),
                          [&kind](QWidget* owner) -> QWidget* { return new TFaturaForm(owner, kind); });
    OperationHooks().OpenFaturaListForm = OpenFaturaListForm;
}

}  // namespace zd
