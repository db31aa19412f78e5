/*
 * Maps the operation names used by command effects to the code that runs them. The table pairs
 * each name with a presence test and a runner: HasOperation uses the first to decide whether a
 * command is available, RunOperation the second. Some runners call a routine from
 * OperationHooks(), others a method of the TZdIslemler made by CreateIslemler, and some let the
 * user pick an account first. Hooks are read at each call, not when the table is built, so they
 * may be set later.
 */
#include "framework/zdmain/zdmain.h"

#include "framework/commands/commander.h"
#include "framework/messages/messages.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/terminalcopy.h"
#include "framework/operations/zdislemler.h"
#include "platform/device/devicefolder.h"
#include "platform/text/paths.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <utility>

namespace zd {

namespace {

// One operation the commands reach by name: whether this build has it, and how it runs.
struct Operation {
    // RunOperation does not ask this before running, so run has to cope with a missing routine
    // itself.
    std::function<bool()> present;
    // Given the operation's name for the message of a routine not there.
    std::function<bool(TzdMainForm&, const char* name, const QVariantList&)> run;
};

template <class T>
T Argument(const QVariantList& arguments, std::size_t index)
{
    // An index past the end gives an invalid QVariant, which converts to 0, false or empty, so a
    // command may leave out trailing arguments.
    const QVariant value = arguments.value(qsizetype(index));
    // Enums travel as plain int, as AppType does, and are cast back here.
    if constexpr (std::is_enum_v<T>)
        return T(value.toInt());
    else
        return value.value<T>();
}

// A routine of OperationHooks(), given the command's arguments in order.
template <class R, class... A>
Operation Hook(std::function<R(A...)> OperationRoutines::*member)
{
    // Captures the pointer to the member, not the routine, so a hook set or replaced after the
    // table was built is the one used.
    return {[member] { return bool(OperationHooks().*member); },
            [member](TzdMainForm&, const char* name, const QVariantList& arguments) {
                return [&]<std::size_t... I>(std::index_sequence<I...>) {
                    return CallRoutine(OperationHooks().*member, name,
                                       Argument<std::decay_t<A>>(arguments, I)...);
                }(std::index_sequence_for<A...>{});
            }};
}

// Null when the form's operations are of another class, so callers must test the result.
TZdIslemler* DocumentOperations(TzdMainForm& form)
{
    return dynamic_cast<TZdIslemler*>(&form.Islemler());
}

// A method of the document operations the main window made; it tells itself of a window
// not in this build, present says whether a routine it needs is.
Operation Islem(std::function<bool(TZdIslemler&, const QVariantList&)> run,
                std::function<bool()> present = [] { return true; })
{
    return {std::move(present),
            [run = std::move(run)](TzdMainForm& form, const char* name, const QVariantList& arguments) {
                // Looked up at each run, because the table is shared and the form is known only
                // now. A failed cast shows the message and returns false, even where present said
                // true.
                TZdIslemler* islemler = DocumentOperations(form);
                if (!islemler) {
                    ShowNotInThisVersion(QString::fromLatin1(name));
                    return false;
                }
                return run(*islemler, arguments);
            }};
}

// For methods that take one number: arguments {2} call method(2), and an empty list calls
// method(0).
Operation IslemList(bool (TZdIslemler::*method)(int), std::function<bool()> present = [] { return true; })
{
    return Islem(
        [method](TZdIslemler& islemler, const QVariantList& arguments) {
            return (islemler.*method)(arguments.value(0).toInt());
        },
        std::move(present));
}

// The account is picked first, then the routine runs for it.
template <class R, class... A>
Operation ForAccount(std::function<R(A...)> OperationRoutines::*member,
                     std::type_identity_t<std::function<bool(const std::function<R(A...)>&, const TSelectCari&,
                                                             const QVariantList&)>>
                         run)
{
    // R and A are deduced from member alone; type_identity_t keeps run out of the deduction, so a
    // plain lambda can be passed for it.
    return {[member] { return bool(OperationHooks().*member); },
            [=](TzdMainForm& form, const char* name, const QVariantList& arguments) {
                const auto& routine = OperationHooks().*member;
                TZdIslemler* islemler = DocumentOperations(form);
                // Both are tested again because present covers only the routine, and RunOperation
                // can be called without HasOperation.
                if (!routine || !islemler) {
                    ShowNotInThisVersion(QString::fromLatin1(name));
                    return false;
                }
                TSelectCari cari;
                // When no account is read the routine is not called, and the result is false.
                return islemler->ReadCariId(cari, QString()) && run(routine, cari, arguments);
            }};
}

using R = OperationRoutines;

// Filled on first use and not changed afterwards, so the reference and the iterators taken from it
// stay valid.
const QHash<QString, Operation>& Operations()
{
    static const QHash<QString, Operation> operations = [] {
        // A name here must equal the effect's name exactly. One that differs is not found, and its
        // command counts as absent from this build.
        const std::pair<const char*, Operation> rows[] = {
            {"ShowFaturaList",
             IslemList(&TZdIslemler::ShowFaturaList, [] { return bool(OperationHooks().OpenFaturaListForm); })},
            {"ShowFinansmanList", IslemList(&TZdIslemler::ShowFinansmanList)},
            {"ShowBankaList", IslemList(&TZdIslemler::ShowBankaList)},
            {"ShowPortfoy", IslemList(&TZdIslemler::ShowPortfoy)},
            {"ShowSahsiEvraklar", IslemList(&TZdIslemler::ShowSahsiEvraklar)},
            {"ShowTumEvraklar", Islem([](TZdIslemler& i, const QVariantList&) { return i.ShowTumEvraklar(); })},
            {"IrsaliyeFaturalastir", Islem([](TZdIslemler& i, const QVariantList&) {
                 i.IrsaliyeFaturalastir();
                 return true;
             })},
            {"ShowHesapDetay",
             ForAccount(&R::ShowHesapDetay, [](const auto& routine, const TSelectCari& cari, const QVariantList&) {
                 // The three texts become one caption. Empty ones keep their separator: "A1",
                 // "Ada" and "" give "A1, Ada, ".
                 routine(cari.KartNo, QStringList{cari.FirmaKodu, cari.FirmaAdi, cari.FirmaUnvani}.join(
                                          QStringLiteral(", ")));
                 return true;
             })},
            {"ShowFaturaKapat",
             ForAccount(&R::ShowFaturaKapat,
                        [](const auto& routine, const TSelectCari& cari, const QVariantList& arguments) {
                            // The number comes before the account here, and is 0 when the command
                            // gives none.
                            routine(arguments.value(0).toInt(), cari);
                            return true;
                        })},
            {"InstallTerminalProgram",
             {[] { return true; },
              [](TzdMainForm& form, const char*, const QVariantList&) {
                  form.InstallTerminalProgram();
                  return true;
              }}},
            {"ShowCommandList",
             {[] { return bool(OperationHooks().ShowCommandList); },
              [](TzdMainForm& form, const char* name, const QVariantList&) {
                  // Without a commander there is nothing to list, so the result is false and the
                  // routine is not called.
                  return form.Commander() && CallRoutine(OperationHooks().ShowCommandList, name, *form.Commander());
              }}},
            {"ShowFavoriteCommands",
             {[] { return bool(OperationHooks().ShowFavoriteCommands); },
              [](TzdMainForm& form, const char* name, const QVariantList&) {
                  const auto& show = OperationHooks().ShowFavoriteCommands;
                  if (!form.Commander())
                      return false;
                  // Called with the empty routine only for its message and its result.
                  if (!show)
                      return CallRoutine(show, name, *form.Commander(), *form.favoriCmdTreeList);
                  // Saved favourites bring their user commands anew, so none is listed twice.
                  if (show(*form.Commander(), *form.favoriCmdTreeList))
                      form.ReloadFavoriteCommands();
                  return true;
              }}},
            {"EditKasaHareket", Hook(&R::EditKasaHareket)},
            {"EditCariGelirGider", Hook(&R::EditCariGelirGider)},
            {"EditCariKart", Hook(&R::EditCariKart)},
            {"EditStokKart", Hook(&R::EditStokKart)},
            {"ShowCariList", Hook(&R::ShowCariList)},
            {"ShowStokListesi", Hook(&R::ShowStokListesi)},
            {"ShowBayrakKodlari", Hook(&R::ShowBayrakKodlari)},
            {"ShowDepoDurumu", Hook(&R::ShowDepoDurumu)},
            {"ShowDepoDurumuAnaliz", Hook(&R::ShowDepoDurumuAnaliz)},
            {"ShowStokExportToText", Hook(&R::ShowStokExportToText)},
            {"ShowStokDegerRaporu", Hook(&R::ShowStokDegerRaporu)},
            {"ShowTopluStok", Hook(&R::ShowTopluStok)},
            {"ShowTopluFiyatDegistir", Hook(&R::ShowTopluFiyatDegistir)},
            {"ShowQueryBuilder", Hook(&R::ShowQueryBuilder)},
            {"ShowPersonelIzinRapor", Hook(&R::ShowPersonelIzinRapor)},
            {"ShowPersonelMaasBordo", Hook(&R::ShowPersonelMaasBordo)},
            {"ShowPersonelAvans", Hook(&R::ShowPersonelAvans)},
            {"ShowMaasOdeme", Hook(&R::ShowMaasOdeme)},
            {"ShowProtokolList", Hook(&R::ShowProtokolList)},
            {"ShowUserFields", Hook(&R::ShowUserFields)},
            {"ShowUserTableList", Hook(&R::ShowUserTableList)},
            {"ShowPosTeslimEt", Hook(&R::ShowPosTeslimEt)},
            {"ShowPrnDizayn", Hook(&R::ShowPrnDizayn)},
            {"ShowVeriSabitleri", Hook(&R::ShowVeriSabitleri)},
            {"ShowTerminaleGonder", Hook(&R::ShowTerminaleGonder)},
            {"ShowTerminaldenOku", Hook(&R::ShowTerminaldenOku)},
        };
        QHash<QString, Operation> byName;
        // A name listed twice would keep only its last row, since insert replaces the value.
        for (const auto& [name, operation] : rows)
            byName.insert(QString::fromLatin1(name), operation);
        return byName;
    }();
    return operations;
}

}  // namespace

// DocumentOperations casts to this very class, so the Islem and ForAccount rows work only with it
// or a class derived from it.
std::unique_ptr<TIslemler> TzdMainForm::CreateIslemler()
{
    return std::make_unique<TZdIslemler>();
}

// False both for a name not in the table and for one whose routine is not set.
bool TzdMainForm::HasOperation(const QString& name) const
{
    const auto found = Operations().constFind(name);
    return found != Operations().constEnd() && found->present();
}

bool TzdMainForm::RunOperation(const QString& name, const QVariantList& arguments)
{
    const auto found = Operations().constFind(name);
    // Only an unknown name is caught here; a known one reports its own missing parts.
    if (found == Operations().constEnd()) {
        ShowNotInThisVersion(name);
        return false;
    }
    // The text from qPrintable lives only until this call returns, so a runner must not keep the
    // pointer.
    return found->run(*this, qPrintable(name), arguments);
}

void TzdMainForm::InstallTerminalProgram()
{
    const QString folder = DeviceProgramFolder(TerminalRoot, GetTerminalFolderName());
    // The copy makes the device's folders it lacks; one already there is fine.
    const QString program = GetTerminalProgramName();
    // The device path comes first and the local source second: the program of that name in the
    // Terminal folder under ProgramFolder(). A failed copy ends without the success message.
    if (!CopyFileToTerminal(folder + u'/' + program, ProgramFolder() + QStringLiteral("/Terminal/") + program))
        return;
    const QString done = QStringLiteral("Program dosyası Terminale Yüklendi");
    ShowMsg(QStringLiteral("İşlem Tamamlandı"), done,
            done + QStringLiteral("\r\n\r\nVeri Gönderme İşleminden Sonra Çalışmaya Başlayabilirsiniz\r\n\r\n"),
            140);
}

}  // namespace zd
