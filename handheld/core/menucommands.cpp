/*
 * Keeps the table from command id to handler, fills it with the core dialogs and runs a chosen
 * entry behind one error boundary. Registration must come before the menu uses the table. It also
 * plugs the route, customer and shelf-check steps into MenuFlowSteps, which the flows call later.
 */
#include "handheld/core/menucommands.h"

#include "handheld/core/eskicarihareket.h"
#include "handheld/core/harcama.h"
#include "handheld/core/kurlardialog.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/menuresources.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/musteribuldialog.h"
#include "handheld/core/musterilistesi.h"
#include "handheld/core/musterisecdialog.h"
#include "handheld/core/rafkontrol.h"
#include "handheld/core/rootbilgileri.h"
#include "handheld/core/yenicarikart.h"
#include "handheld/core/ziyaret.h"

#include <exception>

namespace zd {

namespace {

// A command that runs its dialog and nothing more.
template <class Dialog>
void RegisterDialogCommand()
{
    // The dialog lives on the stack, so it is destroyed before its parent. Inserting an id a
    // second time replaces the earlier handler.
    MenuCommands().insert(Dialog::kMenuCommand, [](QWidget* parent) {
        Dialog dialog(parent);
        RunHandheldDialog(dialog);
    });
}

} // namespace

QHash<int, CMenuCommand>& MenuCommands()
{
    static QHash<int, CMenuCommand> commands;
    return commands;
}

bool RunMenuCommand(int command, QWidget* parent)
{
    // An unknown id or an empty handler counts as success, since nothing failed.
    const auto found = MenuCommands().constFind(command);
    if (found == MenuCommands().constEnd() || !*found)
        return true;
    const QString failed = QStringLiteral("İşlem tamamlanamadı.");
    // The handler is called in place in the table, so it must not insert commands while it runs.
    // The catch order matters: the first two types derive from std::exception, and a database
    // error caught there would be shown twice.
    try {
        (*found)(parent);
        return true;
    } catch (const CLocalDatabaseError&) {
        // the layer has shown it
    } catch (const std::bad_alloc&) {
        HandheldMessage(failed + QStringLiteral(" Bellek yetersiz."), CMessageButtons::Ok, HandheldCaption(), parent);
    } catch (const std::exception& error) {
        HandheldMessage(failed + QLatin1Char('\n') + QString::fromUtf8(error.what()), CMessageButtons::Ok,
                        HandheldCaption(), parent);
    } catch (...) {
        HandheldMessage(failed, CMessageButtons::Ok, HandheldCaption(), parent);
    }
    return false;
}

void RegisterCoreMenuCommands()
{
    MenuCommands().insert(kCmdDovizKurlari, [](QWidget* parent) {
        CKurlarDialog dialog(parent);
        RunHandheldDialog(dialog);
    });
    MenuFlowSteps().musteriBul = [](int faturaTipi, CMusteriSecimi& musteri) {
        musteri = RunMusteriBul(faturaTipi);
        return musteri.IsChosen();
    };
    MenuFlowSteps().rootBilgileri = GetRootBilgileri;
    MenuFlowSteps().rootMusteri = GetRootMusteri;
    MenuFlowSteps().musteriSecici = [](int mode, QString& dbind) { return RunMusteriSec(mode, dbind); };
    RegisterDialogCommand<CMusteriListesiDialog>();
    // The customer is picked first; cancelling the picker ends the command without an error.
    MenuCommands().insert(CEskiCariHareketDialog::kMenuCommand, [](QWidget* parent) {
        QString dbind;
        if (!RunMusteriSec(CMusteriSecDialog::kModeCariHareket, dbind, parent))
            return;
        CEskiCariHareketDialog dialog(dbind, parent);
        RunHandheldDialog(dialog);
    });
    RegisterDialogCommand<CYeniCariKartDialog>();
    // The step receives the route record, while the check takes a request built from it.
    MenuFlowSteps().rafKontrol = [](const RootKaydi& root) { return RafKontrolAdimi(RafKontrolIstegiOf(root)); };
    RegisterDialogCommand<CZiyaretDialog>();
    RegisterDialogCommand<CZiyaretlerDialog>();
    RegisterDialogCommand<CHarcamaDialog>();
    RegisterDialogCommand<CHarcamalarDialog>();
}

} // namespace zd
