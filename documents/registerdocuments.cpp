#include "documents/registerdocuments.h"

#include "documents/faturakapat.h"
#include "documents/faturaforms.h"
#include "documents/faturalastir.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"

namespace zd {

// The editor base itself is never opened by name.
void RegisterDocumentForms()
{
    for (const TFaturaFormKind& kind : FaturaFormKinds())
        RegisterFormClass(QLatin1String(kind.className),
                          [&kind](QWidget* owner) -> QWidget* { return new TFaturaForm(owner, kind); });
    RegisterFormClass(QStringLiteral("TirsaliyeFaturalastirForm"),
                      [](QWidget* owner) -> QWidget* { return new TirsaliyeFaturalastirForm(owner); });
    RegisterFormClass(QStringLiteral("TsiparisFaturalastirFrm"),
                      [](QWidget* owner) -> QWidget* { return new TsiparisFaturalastirFrm(owner); });
    OperationHooks().ShowFaturaKapat = ShowFaturaKapat;
    OperationHooks().ShowKapatmaDetay = ShowKapatmaDetay;
}

}  // namespace zd
