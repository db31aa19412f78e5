/*
 * Turns a menu action name or a numeric catalogue tag into a CommandEffect, a plain description of
 * what the command should do; nothing is opened or run here. An action in a group is resolved in
 * two steps, ActionGroup for its group and then GroupEffect with a tag for the row, while an
 * action that stands alone goes to SingleCommandEffect. CatalogueCommand starts from a catalogue
 * tag and returns a target that holds either a group and tag to look up in the same group tables,
 * or a finished effect. The tables are built on first use and then just read, and a lookup that
 * finds nothing gives a default value, not an error.
 */
#include "framework/zdmain/commandeffects.h"

#include "framework/core/userrights.h"
#include "framework/forms/baseeditdialog.h"

#include <QHash>
#include <vector>

namespace zd {

namespace {

using G = CommandGroup;

// Describes opening a new document. The document type goes into number, unlike the list helpers
// below, which pass the same kind of value in arguments; New(22) and BankList(22) therefore carry
// their 22 in different fields.
CommandEffect New(int islemNo)
{
    CommandEffect e;
    e.kind = CommandEffect::NewDocument;
    e.number = islemNo;
    return e;
}

// Describes a call to an operation by name. The name is plain text that the compiler can't check,
// so a typing error here builds without complaint. The arguments are positional, and their order
// and number have to suit the operation named.
CommandEffect Op(const char* name, QVariantList arguments = {})
{
    CommandEffect e;
    e.kind = CommandEffect::Operation;
    e.name = QString::fromLatin1(name);
    // The list was taken by value, so it can be moved into the effect without a second copy.
    e.arguments = std::move(arguments);
    return e;
}

// The three list helpers differ only in the operation they name. List(2) becomes the operation
// ShowFaturaList with the one argument 2, and number keeps its default.
CommandEffect List(int islemNo) { return Op("ShowFaturaList", {islemNo}); }
CommandEffect Vouchers(int islemNo) { return Op("ShowFinansmanList", {islemNo}); }
CommandEffect BankList(int islemNo) { return Op("ShowBankaList", {islemNo}); }

// Describes a form by its class name and a module number. The module is stored exactly as given,
// -1 included; nothing here checks it against a range.
CommandEffect Hosted(const char* formClass, int modul)
{
    CommandEffect e;
    e.kind = CommandEffect::Hosted;
    e.name = QString::fromLatin1(formClass);
    e.modul = modul;
    return e;
}

// Builds on Hosted so that both kinds of form fill name and modul in the same way. passModule is
// off unless a row asks for it: TkasaListForm in the Cash group sets it, while TkurlarForm in
// Definitions has a module number but leaves it off.
CommandEffect Modal(const char* formClass, int modul, bool passModule = false)
{
    CommandEffect e = Hosted(formClass, modul);
    // This has to come after the call to Hosted, which has already set kind to Hosted; without it
    // the form would be described as a hosted one.
    e.kind = CommandEffect::Modal;
    e.passModule = passModule;
    return e;
}

// Describes a named step that takes no arguments. It differs from Op in its kind, so the same text
// used as a step and as an operation gives two different effects.
CommandEffect Step(const char* name)
{
    CommandEffect e;
    e.kind = CommandEffect::Step;
    e.name = QString::fromLatin1(name);
    return e;
}

// The one step that carries a value. The three account lists share the step CariKartlar and are
// told apart by number: CardList(2) is that step with number 2.
CommandEffect CardList(int cardType)
{
    CommandEffect e = Step("CariKartlar");
    e.number = cardType;
    return e;
}

// Takes the effect by value and returns the changed copy, so it can wrap another helper inside a
// table row, as the first two Handheld rows do with Op.
CommandEffect WithAppType(CommandEffect e)
{
    e.withAppType = true;
    return e;
}

// It shares the key space of the real tags, so no row may use -1 as an ordinary tag. A caller that
// passes -1 gets this row directly, if the group has one.
constexpr int kOtherTags = -1;  // the row a group runs for a tag it does not list

using GroupTable = QHash<int, CommandEffect>;

// Holds one small table per group, from tag to effect. A tag has meaning only inside its group:
// tag 0 is New(1) in FinanceVouchers but New(22) in BankOperations.
const QHash<G, GroupTable>& GroupTables()
{
    // Rows are found by key, so their order in the source doesn't matter; AccountLists starts with
    // tag 5. Related groups do not number their rows alike, so a tag can't be carried from one to
    // the other. In FinanceVouchers tag 2 is type 17 and tag 3 is type 12, while in
    // OldFinanceVouchers tag 2 is type 12 and tag 3 is type 17. Likewise type 153 is tag 6 in
    // Documents and tag 7 in DocumentLists. Arguments need not follow the tags either: in
    // UserFields tag 2 passes 4 and tag 3 passes 3.
    static const QHash<G, GroupTable> tables = {
        {G::Cash,
         {{0, Hosted("TkasaIslemListFrm", 36)},
          {1, Modal("TkasaListForm", 33, true)},
          {2, Modal("TkasaIslemleriList", 34, true)},
          {3, Op("EditKasaHareket", {-1})}}},
        {G::Modules,
         {{0, Hosted("TcariKartlarFrm", 1)},
          {1, Hosted("TstokKartlariFrm", 2)},
          {2, Hosted("TBankalarFrm", 3)},
          {3, Hosted("TpersonelListFrm", 4)}}},
        {G::AccountLists,
         {{5, Hosted("TcariKartlarOzetFrm", 1)},
          {0, CardList(0)},
          {1, CardList(1)},
          {2, CardList(2)}}},
        {G::FinanceVouchers, {{0, New(1)}, {1, New(0)}, {2, New(17)}, {3, New(12)}, {4, New(16)}, {5, New(11)}}},
        {G::OldFinanceVouchers,
         {{0, Vouchers(1)},
          {1, Vouchers(0)},
          {2, Vouchers(12)},
          {3, Vouchers(17)},
          {4, Vouchers(11)},
          {5, Vouchers(16)},
          {6, Vouchers(167)}}},
        {G::BankOperations,
         {{0, New(22)},
          {1, New(23)},
          {2, New(20)},
          {3, New(21)},
          {4, New(13)},
          {5, New(14)},
          {6, New(92)},
          {7, New(163)},
          {8, New(164)},
          {9, New(165)}}},
        {G::OldBankDocuments,
         {{0, BankList(22)},
          {1, BankList(23)},
          {2, BankList(20)},
          {3, BankList(21)},
          {4, BankList(13)},
          {5, BankList(14)},
          {6, BankList(92)},
          {7, BankList(163)},
          {kOtherTags, BankList(0)}}},
        {G::Documents,
         {{0, New(2)},
          {1, New(3)},
          {2, New(4)},
          {3, New(5)},
          {4, New(8)},
          {5, New(10)},
          {6, New(153)},
          {7, New(156)},
          {8, New(157)},
          {9, New(158)},
          {10, Op("IrsaliyeFaturalastir")},
          {11, List(159)},
          {12, List(160)},
          {13, New(31)},
          {14, New(241)},
          {15, New(242)},
          {16, New(243)}}},
        {G::DocumentLists,
         {{0, List(2)},
          {1, List(3)},
          {2, List(4)},
          {3, List(5)},
          {4, List(8)},
          {5, List(10)},
          {6, List(31)},
          {7, List(153)},
          {8, List(156)},
          {9, List(157)},
          {10, List(158)},
          {11, List(241)},
          {12, List(242)},
          {13, List(243)}}},
        {G::Orders, {{0, New(6)}, {1, New(7)}, {2, List(6)}, {3, List(7)}}},
        // The account is picked first (ReadCariId).
        {G::InvoiceClosing, {{0, Op("ShowFaturaKapat", {0})}, {1, Op("ShowFaturaKapat", {1})}}},
        {G::Portfolios,
         {{0, Op("ShowPortfoy", {0})},
          {1, Op("ShowPortfoy", {1})},
          {2, Op("ShowPortfoy", {2})},
          {3, Op("ShowPortfoy", {3})},
          {4, Op("ShowPortfoy", {4})},
          {5, Op("ShowPortfoy", {5})}}},
        {G::OwnDocuments,
         {{0, Op("ShowSahsiEvraklar", {0})},
          {1, Op("ShowSahsiEvraklar", {1})},
          {2, Op("ShowSahsiEvraklar", {2})},
          {3, Op("ShowSahsiEvraklar", {3})}}},
        {G::Definitions,
         {{0, Modal("TDepoListForm", 5, true)},
          {1, Step("Dovizler")},
          {2, Modal("TkurlarForm", 7)},
          {3, Modal("TreadKurForm", 7)},
          {4, Modal("TrenklerFrm", 51)},
          {5, Modal("TBedenlerFrm", 103)},
          {6, Modal("TambalajFrm", -1)}}},
        {G::StockTools,
         {{0, Op("ShowDepoDurumuAnaliz").Needs(28, RightView, false)},
          {1, Op("ShowDepoDurumu").Needs(28, RightView, false)},
          {2, Op("ShowStokListesi").Needs(2, RightView, false)},
          {3, Op("ShowBayrakKodlari")},
          {4, Op("ShowStokExportToText")},
          {5, Modal("TetiketYazdirfrm", -1)}}},
        // Advances and salary payments write: the new right of the personnel module.
        {G::Payroll,
         {{0, Op("ShowPersonelIzinRapor", {1})},
          {1, Op("ShowPersonelIzinRapor", {0})},
          {2, Op("ShowPersonelMaasBordo")},
          {3, Op("ShowPersonelAvans").Needs(4, RightNew, true)},
          {4, New(33)},
          {5, Op("ShowMaasOdeme").Needs(4, RightNew, true)}}},
        {G::Protocols, {{0, Op("ShowProtokolList", {0})}, {1, Op("ShowProtokolList", {1})}}},
        {G::UserFields,
         {{0, Op("ShowUserFields", {1})},
          {1, Op("ShowUserFields", {2})},
          {2, Op("ShowUserFields", {4})},
          {3, Op("ShowUserFields", {3})}}},
        {G::UserTables,
         {{0, Op("ShowUserTableList", {1})},
          {1, Op("ShowUserTableList", {2})},
          {2, Op("ShowUserTableList", {4})},
          {3, Op("ShowUserTableList", {3})}}},
        {G::PosDevices,
         {{0, Hosted("TposCihazListFrm", 98)}, {1, Op("ShowPosTeslimEt")}, {2, Step("PosTeslimAl")}}},
        {G::PrintDesigns,
         {{0, Op("ShowPrnDizayn", {1})},
          {1, Op("ShowPrnDizayn", {6})},
          {2, Op("ShowPrnDizayn", {3})},
          {3, Op("ShowPrnDizayn", {4})},
          {4, Op("ShowPrnDizayn", {2})},
          {5, Op("ShowPrnDizayn", {5})}}},
        {G::Handheld,
         {{0, WithAppType(Op("ShowVeriSabitleri"))},
          {1, WithAppType(Op("ShowTerminaleGonder"))},
          {2, Op("InstallTerminalProgram")},
          {3, Op("ShowTerminaldenOku")},
          {4, Hosted("TplasiyerlerFrm", 19)}}},
        {G::Reports, {{0, Hosted("TzdRaporForm", -1)}}},
        {G::CommandLists, {{0, Op("ShowCommandList")}, {1, Op("ShowFavoriteCommands")}}},
    };
    // The table lives until the program ends, so callers may hold the reference; it is const
    // because the lookups share it.
    return tables;
}

// Gives the group an action belongs to, but not its tag. One action can stand for a whole group,
// as cmdTumPortfoy does for the six Portfolios rows, so the tag has to come from elsewhere.
const QHash<QString, G>& ActionGroups()
{
    // The lambda runs once, on the first call, and turns the rows into a map from action to group.
    // The rows are written the other way round, group first, so that each group is named once.
    static const QHash<QString, G> groups = [] {
        // Names are matched exactly, case included, so unusual spellings such as
        // cmdPersonelUSerTable are part of the key and must agree with the action's real name. The
        // lists are vectors because the groups have different numbers of actions.
        const std::pair<G, std::vector<const char*>> rows[] = {
            {G::Cash, {"cmdKasaIslemleri", "cmdKasaTanim", "cmdKasaIslemTanimlari", "cmdYeniKasaIslemi"}},
            {G::Modules, {"cmdModulCariKartlar", "cmdStokKartlari", "cmdBankalar", "cmdPersonel"}},
            {G::AccountLists, {"cmdCariKartlarOzet", "cmdCariKartlar", "cmdAliciCariKartlar", "cmdSaticiCariKartlar"}},
            {G::FinanceVouchers,
             {"cmdCariGiris", "cmdCariCikis", "cmdCariGirisTahsil", "cmdCariGirisIade", "cmdCariCikisTahsil",
              "cmdCariCikisIade"}},
            {G::OldFinanceVouchers, {"cmdEskiCariGirisler", "cmdEskiCariCikislar", "cmdCariVirmanListesi"}},
            {G::BankOperations,
             {"cmdBankaTahsilat", "cmdBankaOdeme", "cmdBankaHavaleGiris", "cmdBankaHavaleCikis", "cmdBankaNakitGiris",
              "cmdBankaNakitCikis", "cmdBankaVirman", "cmdYeniTakasBordrosu"}},
            {G::OldBankDocuments, {"cmdEskiBankaHareketleri"}},
            {G::Documents,
             {"cmdSatisFaturasi", "cmdAlisFaturasi", "cmdSatisIadeFaturasi", "cmdAlisIadeFaturasi", "cmdDepoHareket",
              "cmdDepoKabul", "cmdSatisIrsaliyesi", "cmdAlisIrsaliyesi", "cmdIrsaliyeFaturalastir",
              "cmdPesinSatisFaturasi", "cmdStokHareket", "cmdSatisIadeIrsaliyesi", "cmdAlisIadeIrsaliyesi"}},
            {G::DocumentLists,
             {"cmdSatisFaturalari", "cmdAlisFaturalari", "cmdDepoHareketFisleri", "cmdDepoKabulFisleri",
              "cmdStokHareketFisleri"}},
            {G::Orders, {"cmdAlinanSiparis", "cmdVerilenSiparis", "cmdEskiAlinanSiparisler", "cmdEskiVerilenSiparisler"}},
            {G::InvoiceClosing, {"cmdSatisFaturasiKapat", "cmdAlisFaturasiKapat"}},
            {G::Portfolios, {"cmdTumPortfoy"}},
            {G::OwnDocuments, {"cmdSahsiEvraklar"}},
            {G::Definitions,
             {"cmdDepolar", "cmdDovizler", "cmdKurlar", "cmdReadKur", "cmdRenkler", "cmdBedenler", "cmdAmbalajlar"}},
            {G::StockTools,
             {"cmdDepoDurumAnalizi", "cmdDepoDurum", "cmdStokListesi", "cmdBayrakKodlari", "cmdStokExportToText",
              "cmdStokEtiketYazdir"}},
            {G::Payroll,
             {"cmdPersonelIzin", "cmdRaporluPersonel", "cmdPersonelBordro", "cmdPersonelAvans",
              "cmdPersonelMaasBordrosu", "cmdPersonelMaasOdeme"}},
            {G::Protocols, {"cmdSatisProtokolleri", "cmdAlisProtokolleri"}},
            {G::UserFields, {"cmdCariUserfields", "cmdStokUserFields", "cmdPersonelUserFields", "cmdBankaUserFields"}},
            {G::UserTables, {"cmdCariUserTable", "cmdStokUserTable", "cmdPersonelUSerTable", "cmdBankaUserTable"}},
            {G::PosDevices, {"cmdPosCihazlar", "cmdPosTeslimEt", "cmdPosTeslimAl"}},
            {G::PrintDesigns, {"cmdYaziciAyarlari"}},
            {G::Handheld, {"cmdVeriHazirla", "cmdVeriGonder", "cmdProgramYukle", "cmdVerileriOku", "cmdPlasiyerler"}},
            {G::Reports, {"cmdRaporlar"}},
            {G::CommandLists, {"cmdKomutlar", "cmdFavoriKomutlar"}},
        };
        QHash<QString, G> map;
        // Flattens the rows into one entry per action; cmdKasaTanim, for example, becomes a key
        // with the value Cash. insert replaces an existing key, so an action listed under two
        // groups would end up in the later one with no warning. Each name should therefore appear
        // in one row.
        for (const auto& [group, actions] : rows)
            for (const char* action : actions)
                map.insert(QString::fromLatin1(action), group);
        return map;
    }();
    return groups;
}

// Holds the actions that need no tag, each with its complete effect. An action belongs either here
// or in ActionGroups; the two tables are separate, and neither lookup falls back to the other.
const QHash<QString, CommandEffect>& SingleCommands()
{
    // cmdDilDosyasi is listed with a default effect, which is also what a lookup returns for a
    // name that is absent. The row records that the action is known, but a caller can't tell the
    // two cases apart from the effect. A document command can stand here as well: cmdCariVirman is
    // New(167), and the list of the same type is tag 6 of OldFinanceVouchers.
    static const QHash<QString, CommandEffect> singles = {
        // The account is picked first (ReadCariId).
        {QStringLiteral("cmdHesapOZeti"), Op("ShowHesapDetay")},
        {QStringLiteral("cmdCariKartListesi"), Op("ShowCariList").Needs(1, RightView, false)},
        {QStringLiteral("cmdCariVirman"), New(167)},
        {QStringLiteral("cmdCariGelirGider"), Op("EditCariGelirGider", {-1}).Needs(101, RightNew, true)},
        {QStringLiteral("cmdCariKartGruplari"), Modal("TcariKartGrupTanimlariFrm", -1)},
        {QStringLiteral("cmdStokGruplari"), Modal("TstokgrupTanimlariFrm", -1)},
        {QStringLiteral("cmdStokHareketTanimlari"), Modal("TstokHareketTanimFrm", -1)},
        {QStringLiteral("cmdTevkifatOranlari"), Modal("TtevkifatOranlariFrm", -1)},
        {QStringLiteral("cmdStokMaliyetlendirma"), Modal("TstokmaliyetFrm", -1)},
        {QStringLiteral("cmdStokDeger"), Op("ShowStokDegerRaporu")},
        {QStringLiteral("cmdStokOzet"), Hosted("TstokOzetFrm", 2)},
        {QStringLiteral("cmdDemirbas"), Modal("TdemirbasListesi", -1)},
        {QStringLiteral("cmdGonderiKabulAnaliz"), Modal("TdepoGonderKabulAnalizFrm", -1)},
        {QStringLiteral("cmdTopluStokGirisi"), Op("ShowTopluStok")},
        {QStringLiteral("cmdTopluFiyatDegistir"), Op("ShowTopluFiyatDegistir")},
        {QStringLiteral("cmdPersonelOzet"), Hosted("TpersonelOzetFrm", 4)},
        {QStringLiteral("cmdPersonelCalisma"), Modal("TperCalismaaatleriFrm", 105)},
        {QStringLiteral("cmdTumEvraklarListesi"), Op("ShowTumEvraklar")},
        // The history of every operation: the view right of the log module.
        {QStringLiteral("cmdIslemLog"), Modal("TislemLogFrm", 45)},
        {QStringLiteral("cmdQueryBuilder"), Op("ShowQueryBuilder")},
        {QStringLiteral("cmdVeriKupu"), Modal("TveriKupu", -1)},
        {QStringLiteral("cmdVeriAktar"), Modal("TexportDataFrm", -1)},
        {QStringLiteral("cmdSablonCalistir"), Modal("TimportDataFrm", -1)},
        {QStringLiteral("cmdDilDosyasi"), CommandEffect()},
        {QStringLiteral("cmdRibbonSakla"), Step("RibbonSakla")},
        {QStringLiteral("cmdZEPO"), Hosted("TraporExFrm", -1)},
        {QStringLiteral("cmdViewUserReport"), Step("KullaniciRaporu")},
        {QStringLiteral("cmdzdRaporDesign"), Step("RaporDizayn")},
        {QStringLiteral("cmdDizaynYedekle"), Step("DizaynYedekle")},
        {QStringLiteral("cmdDizaynYukle"), Step("DizaynYukle")},
        {QStringLiteral("cmdOptions"), Step("Secenekler")},
        {QStringLiteral("cmdHakkinda"), Step("Hakkinda")},
        {QStringLiteral("cmdSiparisBelgelendir"), Modal("TsiparisFaturalastirFrm", -1)},
        {QStringLiteral("cmdRootTanimlari"), Hosted("TrootTanimlariFrm", 20)},
    };
    return singles;
}

// Makes a target that points at a row of the group tables instead of copying its effect, so a
// changed row reaches the catalogue too. GroupEffect with the target's group and groupTag gives
// the effect.
CatalogueTarget InGroup(G group, int tag, const char* action)
{
    CatalogueTarget t;
    // The group is stored explicitly because it can't always be recovered from the action.
    // Catalogue tag 42 names cmdSatisIadeFaturalari, which ActionGroups does not list, so
    // ActionGroup would return None for it.
    t.group = group;
    t.groupTag = tag;
    t.action = QString::fromLatin1(action);
    return t;
}

// Makes a target for an action that stands alone and copies its effect from SingleCommands, so the
// catalogue and the action share one definition.
CatalogueTarget Single(const char* action)
{
    CatalogueTarget t;
    t.action = QString::fromLatin1(action);
    // The lookup uses t.action, so the name must be set first. A name that SingleCommands does not
    // hold gives a default effect without any error, so a new Single row needs a matching entry
    // there.
    t.effect = SingleCommands().value(t.action);
    return t;
}

// Makes a target from an effect alone, leaving action and group at their defaults. It suits
// catalogue entries that are tied to no action name, even where a group has an equal effect: tag 6
// is New(6), the same as tag 0 of Orders.
CatalogueTarget Own(CommandEffect effect)
{
    CatalogueTarget t;
    t.effect = std::move(effect);
    return t;
}

// Maps catalogue tags to targets. These tags are a different numbering from the group tags, and
// the two must not be mixed: catalogue tag 0 leads to tag 1 of FinanceVouchers, which is New(0).
const QHash<int, CatalogueTarget>& CatalogueTargets()
{
    // Building this table calls SingleCommands, which is then built first if it has not been used
    // yet. The dependency must stay one-way: if SingleCommands called back into this function
    // while the table is being built, the static would be initialised recursively, which C++
    // leaves undefined.
    static const QHash<int, CatalogueTarget> targets = [] {
        // Quit has no helper of its own because a single row, 9999, uses it; it needs nothing but
        // the kind.
        CommandEffect quit;
        quit.kind = CommandEffect::Quit;
        // New cards write: the new right of the card's module.
        const QVariantList newCard = {-1, int(edAdd)};
        // For many document commands the catalogue tag equals the document type, but this is no
        // rule to build on. Tag 10 leads to Documents tag 5, New(10), yet tag 154 leads to
        // DocumentLists tag 7, List(153), and tag 40 to List(2). Rows made with
        // Own(CommandEffect()), such as 72 and 196, keep their tag in the table with a default
        // effect. When group rows are renumbered, the second number in these rows has to change
        // with them, since nothing checks that the pair exists.
        return QHash<int, CatalogueTarget>{
            {0, InGroup(G::FinanceVouchers, 1, "cmdCariCikis")},
            {1, InGroup(G::FinanceVouchers, 0, "cmdCariGiris")},
            {2, InGroup(G::Documents, 0, "cmdSatisFaturasi")},
            {3, InGroup(G::Documents, 1, "cmdAlisFaturasi")},
            {4, InGroup(G::Documents, 2, "cmdSatisIadeFaturasi")},
            {5, InGroup(G::Documents, 3, "cmdAlisIadeFaturasi")},
            {6, Own(New(6))},
            {7, Own(New(7))},
            {10, InGroup(G::Documents, 5, "cmdDepoHareket")},
            {11, InGroup(G::FinanceVouchers, 5, "cmdCariCikisIade")},
            {12, InGroup(G::FinanceVouchers, 3, "cmdCariGirisIade")},
            {13, InGroup(G::BankOperations, 4, "cmdBankaNakitGiris")},
            {14, InGroup(G::BankOperations, 5, "cmdBankaNakitCikis")},
            {15, InGroup(G::Cash, 3, "cmdYeniKasaIslemi")},
            {16, InGroup(G::FinanceVouchers, 4, "cmdCariCikisTahsil")},
            {17, InGroup(G::FinanceVouchers, 2, "cmdCariGirisTahsil")},
            {18, InGroup(G::Cash, 1, "cmdKasaTanim")},
            {19, InGroup(G::Cash, 0, "cmdKasaIslemleri")},
            {20, InGroup(G::BankOperations, 2, "cmdBankaHavaleGiris")},
            {21, InGroup(G::BankOperations, 3, "cmdBankaHavaleCikis")},
            {22, InGroup(G::BankOperations, 0, "cmdBankaTahsilat")},
            {23, InGroup(G::BankOperations, 1, "cmdBankaOdeme")},
            {31, InGroup(G::Documents, 13, "cmdPesinSatisFaturasi")},
            {33, InGroup(G::Payroll, 4, "cmdPersonelMaasBordrosu")},
            {34, Own(Op("EditCariKart", newCard).Needs(1, RightNew, true))},
            {35, Single("cmdCariKartListesi")},
            {36, Own(Op("EditStokKart", newCard).Needs(2, RightNew, true))},
            {37, InGroup(G::StockTools, 2, "cmdStokListesi")},
            {38, InGroup(G::StockTools, 3, "cmdBayrakKodlari")},
            {39, InGroup(G::StockTools, 1, "cmdDepoDurum")},
            {40, InGroup(G::DocumentLists, 0, "cmdSatisFaturalari")},
            {41, InGroup(G::DocumentLists, 1, "cmdAlisFaturalari")},
            {42, InGroup(G::DocumentLists, 2, "cmdSatisIadeFaturalari")},
            {43, InGroup(G::DocumentLists, 3, "cmdAlisIadeFaturalari")},
            {44, Single("cmdTumEvraklarListesi")},
            {45, InGroup(G::Portfolios, 0, "cmdTumPortfoy")},
            {46, InGroup(G::Portfolios, 1, "cmdCekPortfoy")},
            {47, InGroup(G::Portfolios, 2, "cmdSenetPortfoy")},
            {48, InGroup(G::Portfolios, 3, "cmdVISAPortfoy")},
            {49, InGroup(G::OwnDocuments, 0, "cmdTumEvraklar")},
            {50, InGroup(G::OwnDocuments, 1, "cmdSahsiCekler")},
            {51, InGroup(G::OwnDocuments, 2, "cmdSahsiSenetler")},
            {52, InGroup(G::OwnDocuments, 3, "cmdSahsiVISAlar")},
            {66, Own(Hosted("TcariKartlarFrm", 1))},
            {67, Own(Hosted("TstokKartlariFrm", 2))},
            {71, InGroup(G::Definitions, 4, "cmdRenkler")},
            {72, Own(CommandEffect())},
            {84, InGroup(G::Cash, 2, "cmdKasaIslemTanimlari")},
            {87, InGroup(G::Payroll, 3, "cmdPersonelAvans")},
            {92, InGroup(G::BankOperations, 6, "cmdBankaVirman")},
            {95, InGroup(G::Modules, 2, "cmdBankalar")},
            {96, Single("cmdHesapOZeti")},
            {99, InGroup(G::DocumentLists, 5, "cmdDepoHareketFisleri")},
            {100, InGroup(G::StockTools, 0, "cmdDepoDurumAnalizi")},
            {101, InGroup(G::StockTools, 4, "cmdStokExportToText")},
            {106, InGroup(G::OldFinanceVouchers, 0, "cmdEskiCariGiris")},
            {107, InGroup(G::OldFinanceVouchers, 1, "cmdEskiCariCikis")},
            {108, InGroup(G::OldFinanceVouchers, 2, "cmdEskiCariGirisIade")},
            {109, InGroup(G::OldFinanceVouchers, 4, "cmdEskiCariCikisIade")},
            {110, InGroup(G::OldFinanceVouchers, 3, "cmdEskiCariGirisTahsil")},
            {111, InGroup(G::OldFinanceVouchers, 5, "cmdEskiCariCikisTahsil")},
            {126, InGroup(G::Reports, 0, "cmdRaporlar")},
            {127, Single("cmdViewUserReport")},
            {128, InGroup(G::Definitions, 0, "cmdDepolar")},
            {129, InGroup(G::Definitions, 1, "cmdDovizler")},
            {130, InGroup(G::Definitions, 2, "cmdKurlar")},
            {131, InGroup(G::CommandLists, 0, "cmdKomutlar")},
            {132, InGroup(G::CommandLists, 1, "cmdFavoriKomutlar")},
            {133, Single("cmdIslemLog")},
            {134, Single("cmdQueryBuilder")},
            {135, Single("cmdVeriAktar")},
            {136, Own(Modal("TimportDataFrm", -1))},
            {148, Single("cmdOptions")},
            {153, InGroup(G::Documents, 6, "cmdDepoKabul")},
            {154, InGroup(G::DocumentLists, 7, "cmdDepoKabulFisleri")},
            {157, InGroup(G::Documents, 8, "cmdSatisIrsaliyesi")},
            {158, InGroup(G::Documents, 9, "cmdAlisIrsaliyesi")},
            {159, InGroup(G::Documents, 11, "cmdFaturalastirilmamisSatisIrsaliyeleri")},
            {160, InGroup(G::Documents, 12, "cmdFaturalastirilmamisAlisIrsaliyeleri")},
            {163, InGroup(G::BankOperations, 7, "cmdYeniTakasBordrosu")},
            {167, Single("cmdCariVirman")},
            {184, Single("cmdCariGelirGider")},
            {186, InGroup(G::OldFinanceVouchers, 6, "cmdCariVirmanListesi")},
            {187, InGroup(G::UserFields, 0, "cmdCariUserfields")},
            {188, InGroup(G::UserTables, 0, "cmdCariUserTable")},
            {189, InGroup(G::Protocols, 1, "cmdAlisProtokolleri")},
            {190, InGroup(G::Protocols, 0, "cmdSatisProtokolleri")},
            {191, Single("cmdDemirbas")},
            {192, Single("cmdGonderiKabulAnaliz")},
            {193, Single("cmdStokMaliyetlendirma")},
            {194, Single("cmdStokDeger")},
            {195, InGroup(G::Documents, 10, "cmdIrsaliyeFaturalastir")},
            {196, Own(CommandEffect())},
            {197, InGroup(G::DocumentLists, 9, "cmdSatisIrsaliyeleri")},
            {198, InGroup(G::DocumentLists, 10, "cmdAlisIrsaliyeleri")},
            {199, InGroup(G::Portfolios, 4, "cmdTaksitler")},
            {200, InGroup(G::Portfolios, 5, "cmdDekontlar")},
            {201, InGroup(G::StockTools, 5, "cmdStokEtiketYazdir")},
            {202, InGroup(G::UserFields, 1, "cmdStokUserFields")},
            {203, InGroup(G::UserTables, 1, "cmdStokUserTable")},
            {204, InGroup(G::UserFields, 2, "cmdPersonelUserFields")},
            {205, InGroup(G::UserTables, 2, "cmdPersonelUSerTable")},
            {206, InGroup(G::Payroll, 5, "cmdPersonelMaasOdeme")},
            {207, InGroup(G::UserFields, 3, "cmdBankaUserFields")},
            {208, InGroup(G::UserTables, 3, "cmdBankaUserTable")},
            {209, InGroup(G::OldBankDocuments, 2, "cmdBankaHavaleGirisler")},
            {210, InGroup(G::OldBankDocuments, 3, "cmdBankaHavaleCikislar")},
            {211, InGroup(G::OldBankDocuments, 4, "cmdBankaNakitGirisler")},
            {212, InGroup(G::OldBankDocuments, 5, "cmdBankaNakitCikislar")},
            {213, InGroup(G::OldBankDocuments, 0, "cmdBankaTahsilatlar")},
            {214, InGroup(G::OldBankDocuments, 1, "cmdBankaOdemeler")},
            {215, InGroup(G::OldBankDocuments, 7, "cmdEskiTakasBordrolari")},
            {216, InGroup(G::OldBankDocuments, 6, "cmdBankaVirmanlar")},
            {217, Single("cmdZEPO")},
            {218, Single("cmdzdRaporDesign")},
            {219, InGroup(G::InvoiceClosing, 1, "cmdAlisFaturasiKapat")},
            {220, InGroup(G::InvoiceClosing, 0, "cmdSatisFaturasiKapat")},
            {221, Single("cmdStokGruplari")},
            {222, Single("cmdCariKartGruplari")},
            {223, Single("cmdTevkifatOranlari")},
            {224, InGroup(G::Definitions, 5, "cmdBedenler")},
            {225, InGroup(G::Definitions, 6, "cmdAmbalajlar")},
            {226, InGroup(G::Definitions, 3, "cmdReadKur")},
            {227, Single("cmdVeriKupu")},
            {228, Own(List(6))},
            {229, Own(CommandEffect())},
            {230, Own(CommandEffect())},
            {231, Own(List(7))},
            {232, Own(CommandEffect())},
            {233, Single("cmdPersonelCalisma")},
            {234, InGroup(G::AccountLists, 5, "cmdCariKartlarOzet")},
            {235, Single("cmdStokOzet")},
            {236, Single("cmdPersonelOzet")},
            {242, InGroup(G::Documents, 15, "cmdSatisIadeIrsaliyesi")},
            {243, InGroup(G::Documents, 16, "cmdAlisIadeIrsaliyesi")},
            {244, InGroup(G::DocumentLists, 12, "cmdSatisIadeIrsaliyeleri")},
            {245, InGroup(G::DocumentLists, 13, "cmdAlisIadeIrsaliyeleri")},
            {9999, Own(quit)},
        };
    }();
    return targets;
}

}  // namespace

// First step for an action from the menus. None means that the action is in no group, which is
// also the answer for the actions in SingleCommands, so a caller that gets None can still try
// SingleCommandEffect.
CommandGroup ActionGroup(const QString& action)
{
    return ActionGroups().value(action, G::None);
}

// Second step: picks the row for a tag inside a group. The tag must be a group tag, such as
// groupTag in a CatalogueTarget, not a catalogue tag.
CommandEffect GroupEffect(CommandGroup group, int tag)
{
    // A group without a table, None included, gives an empty one here, so both lookups below miss
    // and the result is a default effect. The copy is cheap because QHash shares its data until
    // one side is changed.
    const GroupTable table = GroupTables().value(group);
    // The inner lookup supplies the fallback for a tag that is not listed. In OldBankDocuments tag
    // 3 gives BankList(21), while tag 8 has no row and gives BankList(0) from kOtherTags. Payroll
    // has no such row, so tag 9 there gives a default effect.
    return table.value(tag, table.value(kOtherTags));
}

// Does not look into the groups: cmdKasaTanim, which belongs to Cash, gives a default effect here,
// just as an unknown name does.
CommandEffect SingleCommandEffect(const QString& action)
{
    return SingleCommands().value(action);
}

// Resolves a catalogue tag one level deep. Tag 167 comes back with its effect, New(167), already
// filled in. Tag 110 comes back as OldFinanceVouchers with groupTag 3, and GroupEffect then turns
// that pair into ShowFinansmanList with the argument 17.
CatalogueTarget CatalogueCommand(int tag)
{
    // An unknown tag gives a default target. The result is a copy, so a caller may change it
    // without touching the table.
    return CatalogueTargets().value(tag);
}

}  // namespace zd
