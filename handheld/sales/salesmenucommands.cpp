#include "handheld/sales/salesmenucommands.h"

#include "handheld/core/menucommands.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/messagesink.h"
#include "handheld/sales/belgeozellikleri.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/tahsilatdialog.h"
#include "handheld/sales/tahsilatyazdirdialog.h"
#include "handheld/sales/zimmetevraklaridialog.h"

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
    steps.zimmetEvraklari = [](const QString& dbind, int& evrakId) {
        CZimmetEvraklariDialog dialog(dbind, QApplication::activeWindow());
        if (RunHandheldDialog(dialog) != QDialog::Accepted)
            return false;
        evrakId = dialog.EvrakID();
        return true;
    };
    steps.tahsilatGirisi = [](const CTahsilatIstegi& istek) {
        CTahsilatDialog dialog(QApplication::activeWindow());
        dialog.SetIstek(istek);
        RunHandheldDialog(dialog);
    };
    TahsilatHooks().makbuz = [](int tahsilatId) {
        CTahsilatYazdirDialog dialog(tahsilatId, QApplication::activeWindow());
        RunHandheldDialog(dialog);
    };
    MenuCommands().insert(CTahsilatDialog::kCmdNormalTahsilat, [](QWidget*) { RunYeniTahsilat(0, false); });
    MenuCommands().insert(CTahsilatDialog::kCmdRootDisiTahsilat, [](QWidget*) { RunYeniTahsilat(0, true); });
    MenuCommands().insert(CTahsilatDialog::kCmdEskiBakiyeTahsilati, [](QWidget*) { RunYeniTahsilat(2, false); });
    MenuCommands().insert(CTahsilatDialog::kCmdEskiEvrakTahsilati, [](QWidget*) { RunEskiEvrakTahsilati(); });
}

} // namespace zd
