/*
 * Makes the document windows reachable from the rest of the program, by class name through the
 * form registry and by function through the main window and operation hooks. It creates no window
 * itself; the stored factories do so on request, so it must run before the first request.
 */
#include "documents/registerdocuments.h"

#include "documents/belgeyazdir.h"
#include "documents/faturakapat.h"
#include "documents/faturaforms.h"
#include "documents/faturalastir.h"
#include "documents/faturalist.h"
#include "documents/pesinsatis.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/operationhooks.h"

namespace zd {

// The editor base itself is never opened by name.
void RegisterDocumentForms()
{
    // The factory keeps a reference to the kind and runs long after this loop, so FaturaFormKinds
    // must return a list that stays in place.
    for (const TFaturaFormKind& kind : FaturaFormKinds())
        RegisterFormClass(QLatin1String(kind.className),
                          [&kind](QWidget* owner) -> QWidget* {
                              // Kind 31 needs the subclass that takes payment with the save.
                              if (kind.islemNo == 31)
                                  return new TpesinSatisFaturasi(owner, kind);
                              return new TFaturaForm(owner, kind);
                          });
    MainHooks().printBelge = [](int islemNo, int recordId) { ShowBelgeYazdir(islemNo, recordId, true); };
    RegisterFormClass(QStringLiteral("TirsaliyeFaturalastirForm"),
                      [](QWidget* owner) -> QWidget* { return new TirsaliyeFaturalastirForm(owner); });
    RegisterFormClass(QStringLiteral("TsiparisFaturalastirFrm"),
                      [](QWidget* owner) -> QWidget* { return new TsiparisFaturalastirFrm(owner); });
    OperationHooks().ShowFaturaKapat = ShowFaturaKapat;
    OperationHooks().ShowKapatmaDetay = ShowKapatmaDetay;
    OperationHooks().OpenFaturaListForm = OpenFaturaListForm;
}

}  // namespace zd
