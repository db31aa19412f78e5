/*
 * Enters a handler for each report command in the MenuCommands table. A handler builds its dialog
 * on the stack when the command runs, so no dialog outlives its command and each opening starts
 * afresh. Dialogs that need only a parent go through RegisterDialog, while the two that take
 * further arguments have handlers of their own.
 */
#include "handheld/output/reportcommands.h"

#include "handheld/core/menucommands.h"
#include "handheld/core/messagesink.h"
#include "handheld/output/detaylisatisraporudialog.h"
#include "handheld/output/faaliyetdialog.h"
#include "handheld/output/faaliyetozet.h"
#include "handheld/output/plasiyerraporudialog.h"
#include "handheld/output/tahsilatfaaliyetdialog.h"
#include "handheld/output/tarihsecdialog.h"
#include "handheld/output/urunsatisraporu.h"

namespace zd {

namespace {

constexpr int kSatisIadesi = 1;

template <class Dialog>
void RegisterDialog(int command)
{
    MenuCommands().insert(command, [](QWidget* parent) {
        Dialog dialog(parent);
        RunHandheldDialog(dialog);
    });
}

} // namespace

void RegisterReportCommands()
{
    // The dates are asked for first; leaving that dialog without accepting opens no report.
    MenuCommands().insert(kCmdGunlukFaaliyetler, [](QWidget* parent) {
        CTarihSecDialog tarihler(parent);
        if (RunHandheldDialog(tarihler) != QDialog::Accepted)
            return;
        CFaaliyetDialog dialog(tarihler.IlkTarih(), tarihler.SonTarih(), parent);
        RunHandheldDialog(dialog);
    });
    RegisterDialog<CDetayliSatisRaporu>(kCmdDetayliSatisRaporu);
    RegisterDialog<CTahsilatFaaliyetDialog>(kCmdTahsilatRaporu);
    RegisterDialog<CPlasiyerRaporu>(kCmdPlasiyerRaporu);
    RegisterDialog<CTolkPlasiyerRaporuDialog>(kCmdTolkPlasiyerRaporu);
    RegisterDialog<CFaaliyetOzet>(kCmdFaaliyetOzeti);
    // The extra constructor argument picks the kind of report, which RegisterDialog could not
    // pass.
    MenuCommands().insert(kCmdUrunIadeRaporu, [](QWidget* parent) {
        CUrunSatisRaporu dialog(kSatisIadesi, parent);
        RunHandheldDialog(dialog);
    });
}

} // namespace zd
