#include "handheld/sales/salesmenucommands.h"

#include "handheld/core/menuflows.h"
#include "handheld/core/messagesink.h"
#include "handheld/sales/belgeozellikleri.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/faturadialogkaydi.h"

#include <QApplication>

namespace zd {

void RegisterSalesMenuCommands()
{
    CMenuFlowSteps& steps = MenuFlowSteps();
    steps.belgeOzellikleri = [](CBelgeDoviz& doviz) {
        CBelgeOzellikleri dialog(QApplication::activeWindow());
        if (RunHandheldDialog(dialog) != QDialog::Accepted)
            return false;
        doviz = {dialog.m_doviz, dialog.m_dolarKuru, dialog.m_euroKuru};
        return true;
    };
    steps.belgeGirisi = [](const CBelgeIstegi& istek) {
        CFaturaDialog dialog(QApplication::activeWindow());
        dialog.SetFaturaTipi(istek.faturaTipi);
        dialog.SetRootKaydi(istek.root);
        dialog.SetDoviz(istek.doviz.doviz, istek.doviz.dolarKuru, istek.doviz.euroKuru);
        dialog.SetAraIslem(istek.rootDisi);
        dialog.SetYeniMusteriSatisi(istek.yeniMusteri);
        RunHandheldDialog(dialog);
    };
    FaturaDialogHooks().acilis = [](CFaturaDialog& dialog) {
        switch (dialog.AcilisModu()) {
        case CFaturaDialog::Goruntule:
            dialog.InitGoruntule();
            break;
        case CFaturaDialog::Duzelt:
            dialog.InitDuzelt();
            break;
        default:
            dialog.InitYeniBelge();
            break;
        }
    };
    FaturaDialogHooks().kaydet = KaydetFatura;
}

} // namespace zd
