#include "framework/zdmain/zdmain.h"

#include "framework/commands/commander.h"
#include "framework/messages/messages.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/terminalcopy.h"
#include "framework/operations/zdislemler.h"
#include "platform/text/paths.h"

#include <QHash>
#include <functional>
#include <type_traits>
#include <utility>

namespace zd {

namespace {

// One operation the commands reach by name: whether this build has it, and how it runs.
struct Operation {
    std::function<bool()> present;
    std::function<bool(TzdMainForm&, const QVariantList&)> run;
};

template <class T>
T Argument(const QVariantList& arguments, std::size_t index)
{
    const QVariant value = arguments.value(qsizetype(index));
    if constexpr (std::is_enum_v<T>)
        return T(value.toInt());
    else
        return value.value<T>();
}

// A routine of OperationHooks(), given the command's arguments in order.
template <class R, class... A>
Operation Hook(std::function<R(A...)> OperationRoutines::*member, const char* name)
{
    return {[member] { return bool(OperationHooks().*member); },
            [member, name](TzdMainForm&, const QVariantList& arguments) {
                return [&]<std::size_t... I>(std::index_sequence<I...>) {
                    return CallRoutine(OperationHooks().*member, name,
                                       Argument<std::decay_t<A>>(arguments, I)...);
                }(std::index_sequence_for<A...>{});
            }};
}

TZdIslemler* DocumentOperations(TzdMainForm& form)
{
    return dynamic_cast<TZdIslemler*>(&form.Islemler());
}

// A method of the document operations the main window made; it tells itself of a window
// not in this build, present says whether a routine it needs is.
Operation Islem(const char* name, std::function<bool(TZdIslemler&, const QVariantList&)> run,
                std::function<bool()> present = [] { return true; })
{
    return {std::move(present),
            [name, run = std::move(run)](TzdMainForm& form, const QVariantList& arguments) {
                TZdIslemler* islemler = DocumentOperations(form);
                if (!islemler) {
                    ShowNotInThisVersion(QString::fromLatin1(name));
                    return false;
                }
                return run(*islemler, arguments);
            }};
}

Operation IslemList(const char* name, bool (TZdIslemler::*method)(int),
                    std::function<bool()> present = [] { return true; })
{
    return Islem(
        name,
        [method](TZdIslemler& islemler, const QVariantList& arguments) {
            return (islemler.*method)(arguments.value(0).toInt());
        },
        std::move(present));
}

// The account is picked first, then the routine runs for it.
template <class R, class... A>
Operation ForAccount(std::function<R(A...)> OperationRoutines::*member, const char* name,
                     std::type_identity_t<std::function<bool(const std::function<R(A...)>&, const TSelectCari&,
                                                             const QVariantList&)>>
                         run)
{
    return {[member] { return bool(OperationHooks().*member); },
            [=](TzdMainForm& form, const QVariantList& arguments) {
                const auto& routine = OperationHooks().*member;
                TZdIslemler* islemler = DocumentOperations(form);
                if (!routine || !islemler) {
                    ShowNotInThisVersion(QString::fromLatin1(name));
                    return false;
                }
                TSelectCari cari;
                return islemler->ReadCariId(cari, QString()) && run(routine, cari, arguments);
            }};
}

using R = OperationRoutines;

const QHash<QString, Operation>& Operations()
{
    static const QHash<QString, Operation> operations = {
        {QStringLiteral("ShowFaturaList"), IslemList("ShowFaturaList", &TZdIslemler::ShowFaturaList,
                                                     [] { return bool(OperationHooks().OpenFaturaListForm); })},
        {QStringLiteral("ShowFinansmanList"), IslemList("ShowFinansmanList", &TZdIslemler::ShowFinansmanList)},
        {QStringLiteral("ShowBankaList"), IslemList("ShowBankaList", &TZdIslemler::ShowBankaList)},
        {QStringLiteral("ShowPortfoy"), IslemList("ShowPortfoy", &TZdIslemler::ShowPortfoy)},
        {QStringLiteral("ShowSahsiEvraklar"), IslemList("ShowSahsiEvraklar", &TZdIslemler::ShowSahsiEvraklar)},
        {QStringLiteral("ShowTumEvraklar"),
         Islem("ShowTumEvraklar", [](TZdIslemler& i, const QVariantList&) { return i.ShowTumEvraklar(); })},
        {QStringLiteral("IrsaliyeFaturalastir"), Islem("IrsaliyeFaturalastir",
                                                       [](TZdIslemler& i, const QVariantList&) {
                                                           i.IrsaliyeFaturalastir();
                                                           return true;
                                                       })},
        {QStringLiteral("ShowHesapDetay"),
         ForAccount(
             &R::ShowHesapDetay, "ShowHesapDetay",
             [](const auto& routine, const TSelectCari& cari, const QVariantList&) {
                 routine(cari.KartNo, cari.FirmaKodu + QStringLiteral(", ") + cari.FirmaAdi + QStringLiteral(", ")
                                          + cari.FirmaUnvani);
                 return true;
             })},
        {QStringLiteral("ShowFaturaKapat"),
         ForAccount(
             &R::ShowFaturaKapat, "ShowFaturaKapat",
             [](const auto& routine, const TSelectCari& cari, const QVariantList& arguments) {
                 routine(arguments.value(0).toInt(), cari);
                 return true;
             })},
        {QStringLiteral("InstallTerminalProgram"),
         {[] { return true; },
          [](TzdMainForm& form, const QVariantList&) {
              form.InstallTerminalProgram();
              return true;
          }}},
        {QStringLiteral("ShowCommandList"),
         {[] { return bool(OperationHooks().ShowCommandList); },
          [](TzdMainForm& form, const QVariantList&) {
              return form.Commander()
                  && CallRoutine(OperationHooks().ShowCommandList, "ShowCommandList", *form.Commander());
          }}},
        {QStringLiteral("ShowFavoriteCommands"),
         {[] { return bool(OperationHooks().ShowFavoriteCommands); },
          [](TzdMainForm& form, const QVariantList&) {
              return form.Commander()
                  && CallRoutine(OperationHooks().ShowFavoriteCommands, "ShowFavoriteCommands", *form.Commander(),
                                 *form.favoriCmdTreeList);
          }}},
        {QStringLiteral("EditKasaHareket"), Hook(&R::EditKasaHareket, "EditKasaHareket")},
        {QStringLiteral("EditCariGelirGider"), Hook(&R::EditCariGelirGider, "EditCariGelirGider")},
        {QStringLiteral("EditCariKart"), Hook(&R::EditCariKart, "EditCariKart")},
        {QStringLiteral("EditStokKart"), Hook(&R::EditStokKart, "EditStokKart")},
        {QStringLiteral("ShowCariList"), Hook(&R::ShowCariList, "ShowCariList")},
        {QStringLiteral("ShowStokListesi"), Hook(&R::ShowStokListesi, "ShowStokListesi")},
        {QStringLiteral("ShowBayrakKodlari"), Hook(&R::ShowBayrakKodlari, "ShowBayrakKodlari")},
        {QStringLiteral("ShowDepoDurumu"), Hook(&R::ShowDepoDurumu, "ShowDepoDurumu")},
        {QStringLiteral("ShowDepoDurumuAnaliz"), Hook(&R::ShowDepoDurumuAnaliz, "ShowDepoDurumuAnaliz")},
        {QStringLiteral("ShowStokExportToText"), Hook(&R::ShowStokExportToText, "ShowStokExportToText")},
        {QStringLiteral("ShowStokDegerRaporu"), Hook(&R::ShowStokDegerRaporu, "ShowStokDegerRaporu")},
        {QStringLiteral("ShowTopluStok"), Hook(&R::ShowTopluStok, "ShowTopluStok")},
        {QStringLiteral("ShowTopluFiyatDegistir"), Hook(&R::ShowTopluFiyatDegistir, "ShowTopluFiyatDegistir")},
        {QStringLiteral("ShowQueryBuilder"), Hook(&R::ShowQueryBuilder, "ShowQueryBuilder")},
        {QStringLiteral("ShowPersonelIzinRapor"), Hook(&R::ShowPersonelIzinRapor, "ShowPersonelIzinRapor")},
        {QStringLiteral("ShowPersonelMaasBordo"), Hook(&R::ShowPersonelMaasBordo, "ShowPersonelMaasBordo")},
        {QStringLiteral("ShowPersonelAvans"), Hook(&R::ShowPersonelAvans, "ShowPersonelAvans")},
        {QStringLiteral("ShowMaasOdeme"), Hook(&R::ShowMaasOdeme, "ShowMaasOdeme")},
        {QStringLiteral("ShowProtokolList"), Hook(&R::ShowProtokolList, "ShowProtokolList")},
        {QStringLiteral("ShowUserFields"), Hook(&R::ShowUserFields, "ShowUserFields")},
        {QStringLiteral("ShowUserTableList"), Hook(&R::ShowUserTableList, "ShowUserTableList")},
        {QStringLiteral("ShowPosTeslimEt"), Hook(&R::ShowPosTeslimEt, "ShowPosTeslimEt")},
        {QStringLiteral("ShowPrnDizayn"), Hook(&R::ShowPrnDizayn, "ShowPrnDizayn")},
        {QStringLiteral("ShowVeriSabitleri"), Hook(&R::ShowVeriSabitleri, "ShowVeriSabitleri")},
        {QStringLiteral("ShowTerminaleGonder"), Hook(&R::ShowTerminaleGonder, "ShowTerminaleGonder")},
        {QStringLiteral("ShowTerminaldenOku"), Hook(&R::ShowTerminaldenOku, "ShowTerminaldenOku")},
    };
    return operations;
}

}  // namespace

std::unique_ptr<TIslemler> TzdMainForm::CreateIslemler()
{
    return std::make_unique<TZdIslemler>();
}

bool TzdMainForm::HasOperation(const QString& name) const
{
    const auto found = Operations().constFind(name);
    return found != Operations().constEnd() && found->present();
}

bool TzdMainForm::RunOperation(const QString& name, const QVariantList& arguments)
{
    const auto found = Operations().constFind(name);
    if (found == Operations().constEnd()) {
        ShowNotInThisVersion(name);
        return false;
    }
    return found->run(*this, arguments);
}

void TzdMainForm::InstallTerminalProgram()
{
    QString folder = TerminalRoot;
    folder.replace(u'/', u'\\');
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    folder += GetTerminalFolderName();
    folder.replace(u'\\', u'/');
    // The copy makes the device's folders it lacks; one already there is fine.
    const QString program = GetTerminalProgramName();
    if (!CopyFileToTerminal(folder + u'/' + program, ProgramFolder() + QStringLiteral("/Terminal/") + program))
        return;
    const QString done = QStringLiteral("Program dosyası Terminale Yüklendi");
    ShowMsg(QStringLiteral("İşlem Tamamlandı"), done,
            done + QStringLiteral("\r\n\r\nVeri Gönderme İşleminden Sonra Çalışmaya Başlayabilirsiniz\r\n\r\n"), 140);
}

}  // namespace zd
