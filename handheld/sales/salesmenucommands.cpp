/*
 * Connects the sales dialogs to the shared menu code. RegisterSalesMenuCommands stores functions
 * in the flow steps, the dialog hooks and the command table, and none of the dialogs is created
 * until one of those functions is called. Menu commands start a flow such as RunYeniBelge, while
 * the stored steps open the dialogs and hand their results back. Registration therefore has to
 * come before the first use of these commands.
 */
#include "handheld/sales/salesmenucommands.h"

#include "handheld/core/menucommands.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/messagesink.h"
#include "handheld/sales/belgelistesidialog.h"
#include "handheld/sales/belgeozellikleri.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/tahsilatdialog.h"
#include "handheld/sales/tahsilatyazdirdialog.h"
#include "handheld/sales/zimmetevraklaridialog.h"
#include "handheld/sales/faturadialogkaydi.h"

#include <QApplication>

namespace zd {

namespace {

constexpr int kCmdYeniCariSatisi = 32837; // "Yeni Cari Kart Satışı"

} // namespace

// Each dialog lives on the stack for one call, and its parent is the window active at that moment,
// not at registration.
void RegisterSalesMenuCommands()
{
    CMenuFlowSteps& steps = MenuFlowSteps();
    steps.belgeOzellikleri = [](CBelgeDoviz& doviz) {
        CBelgeOzellikleri dialog(QApplication::activeWindow());
        if (RunHandheldDialog(dialog) != QDialog::Accepted)
            return false;
        // The caller's currency and rates are overwritten only after acceptance; on cancel it gets
        // false and keeps its own values.
        doviz = {dialog.m_doviz, dialog.m_dolarKuru, dialog.m_euroKuru};
        return true;
    };
    steps.belgeGirisi = [](const CBelgeIstegi& istek) {
        // The request is handed over before the dialog runs, so that it opens with its type,
        // route, currency and customer mode already set.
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
        // The chosen document is returned through the reference, and only together with true.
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
    // The two arguments tell the collection commands apart: the first is 0 or 2, and the second is
    // true just for the off-route one.
    MenuCommands().insert(CTahsilatDialog::kCmdNormalTahsilat, [](QWidget*) { RunYeniTahsilat(0, false); });
    MenuCommands().insert(CTahsilatDialog::kCmdRootDisiTahsilat, [](QWidget*) { RunYeniTahsilat(0, true); });
    MenuCommands().insert(CTahsilatDialog::kCmdEskiBakiyeTahsilati, [](QWidget*) { RunYeniTahsilat(2, false); });
    MenuCommands().insert(CTahsilatDialog::kCmdEskiEvrakTahsilati, [](QWidget*) { RunEskiEvrakTahsilati(); });
    // Picks the preparation that fits the opening mode. Modes other than viewing and correcting
    // are treated as a new document.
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

    struct YeniBelgeKomutu {
        int command;
        int faturaTipi;
        bool rootDisi;
    };
    // Menu commands that differ only in document type and route share this table. Type 8 appears
    // twice: 32813 opens it on the route and 32814 off it.
    static constexpr YeniBelgeKomutu kYeniBelgeler[] = {
        {10283, 0, false}, {32805, 4, false}, {32811, 1, false}, {32821, 2, false}, {32807, 3, false},
        {32808, 12, false}, {32809, 13, false}, {32813, 8, false}, {32814, 8, true},
    };
    for (const YeniBelgeKomutu& komut : kYeniBelgeler) {
        // The entry is captured by value, so the stored function keeps its own copy and does not
        // refer to the loop variable.
        MenuCommands().insert(komut.command, [komut](QWidget*) { RunYeniBelge(komut.faturaTipi, komut.rootDisi); });
    }
    MenuCommands().insert(kCmdYeniCariSatisi, [](QWidget*) { RunYeniCariSatisi(); });
    RegisterBelgeListesiCommands();
}

} // namespace zd
