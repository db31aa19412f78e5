#include "documents/registerdocuments.h"

#include "documents/faturaforms.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

// The editor base itself is never opened by name.
void RegisterDocumentForms()
{
    for (const TFaturaFormKind& kind : FaturaFormKinds())
        RegisterFormClass(QLatin1String(kind.className),
                          [&kind](QWidget* owner) -> QWidget* { return new TFaturaForm(owner, kind); });
}

}  // namespace zd
