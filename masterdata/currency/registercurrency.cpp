/*
 * Makes the currency windows creatable by class name and installs the hook that opens the daily
 * rates editor on a given day.
 */
#include "masterdata/currency/registercurrency.h"

#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/presenter.h"
#include "masterdata/currency/dovizedit.h"
#include "masterdata/currency/dovizlist.h"
#include "masterdata/currency/kurlar.h"
#include "masterdata/currency/kurlarform.h"
#include "masterdata/currency/readkur.h"

namespace zd {

void RegisterCurrency()
{
    RegisterFormClass<TdovizForm>(QStringLiteral("TdovizForm"));
    RegisterFormClass<TDovizEditForm>(QStringLiteral("TDovizEditForm"));
    RegisterFormClass<TreadKurForm>(QStringLiteral("TreadKurForm"));
    RegisterFormClass<TkurlarForm>(QStringLiteral("TkurlarForm"));
    ShowKurlarHook() = [](const QDate& tarih) {
        // The date must be set before the dialog runs: a new form starts at today, and showing it
        // loads whichever date it holds.
        TkurlarForm form(MainForm());
        form.SetTarih(tarih);
        Presenter().RunDialog(form);
    };
}

}  // namespace zd
