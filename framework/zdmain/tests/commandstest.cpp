/*
 * Drives whole main windows by catalogue tag, ribbon action and drop-down entry, and checks what
 * each one asked for. Overrides in a templated window class write each request as a line in a
 * shared list instead of opening windows, so that list has to be cleared before the command under
 * test. Message boxes and dialogs go to the fixture's presenter, whose answers must be queued
 * before the command that asks. A probe widget made the active window collects the restore notices
 * that commands post. The tests for taking back card devices use real tables instead and compare
 * the rows left behind.
 */
#include "framework/commands/commander.h"
#include "framework/core/islemler.h"
#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "framework/forms/miniform.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/data/basetable.h"
#include "framework/zdmain/commandeffects.h"
#include "framework/zdmain/posdevices.h"
#include "framework/zdmain/tests/zdmainfixture.h"
#include "platform/db/connection.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace {

// What the commands asked for, one line each.
QStringList g_calls;

// Takes the place of the transaction screens: it notes the number asked for and reports success,
// so tag 2 leaves "new 2" and no form appears.
class RecordingIslemler : public TIslemler {
public:
    bool YeniIslem(int islemNo) override
    {
        g_calls << QStringLiteral("new %1").arg(islemNo);
        return true;
    }
};

// Flattens the arguments for the record, so a call with -1 and 1 reads "-1,1". No arguments give
// an empty string.
QString ArgumentText(const QVariantList& arguments)
{
    QStringList parts;
    for (const QVariant& value : arguments)
        parts << value.toString();
    return parts.join(u',');
}

// Every routine is there; windows are recorded, not opened, unless hosting is asked for.
template <class Base>
class CommandsFormOf : public Base {
public:
    std::unique_ptr<TIslemler> CreateIslemler() override { return std::make_unique<RecordingIslemler>(); }
    // Names put in missing make the window behave like a build without those routines.
    bool HasOperation(const QString& name) const override { return !missing.contains(name); }
    bool RunOperation(const QString& name, const QVariantList& arguments) override
    {
        // Trimming removes the blank left when there are no arguments, giving "op ShowCariList"
        // rather than a line with a trailing space.
        g_calls << (QStringLiteral("op ") + name + u' ' + ArgumentText(arguments)).trimmed();
        return true;
    }
    // The request is recorded even when hosting is on, so both kinds of test can read g_calls.
    // Only with host set does the real hosting code run.
    void ShowModule(int modul, const QString& formClass) override
    {
        g_calls << QStringLiteral("hosted %1 %2").arg(formClass).arg(modul);
        if (host)
            Base::ShowModule(modul, formClass);
    }
    // The base is not called even with host set, since a modal window would wait for a user. The
    // last number is passModule: "modal TkasaListForm 33 1" passes its module on, "modal
    // TrenklerFrm 51 0" does not.
    void ShowModuleModal(int modul, const QString& formClass, bool passModule) override
    {
        g_calls << QStringLiteral("modal %1 %2 %3").arg(formClass).arg(modul).arg(int(passModule));
    }
    // Answers with the position in the list, not the device number, and with -1 for no choice.
    // With pick left empty no numbered device matches, which plays a user who closes the picker.
    int PickPosDevice(const QList<TzdMainForm::PosDevice>& devices) override
    {
        g_calls << QStringLiteral("pick %1").arg(devices.size());
        for (qsizetype i = 0; i < devices.size(); ++i)
            if (devices[i].cihazNo == pick)
                return int(i);
        return -1;
    }
    QStringList missing;
    bool host = false;
    QString pick;  // the device number picked among several
};
using CommandsForm = CommandsFormOf<TzdMainForm>;

// Counts the restore notices a window receives.
class Probe : public QWidget {
public:
    QList<int> tags;

protected:
    // The type is compared before the cast, because the cast is valid for that event type alone.
    // Every event still goes on to QWidget, so the probe shows and activates normally.
    bool event(QEvent* e) override
    {
        if (e->type() == TRestorePositionEvent::kType)
            tags << static_cast<TRestorePositionEvent*>(e)->Tag();
        return QWidget::event(e);
    }
};

// Registered as plain dialogs in SetUp, so that windows can be created by class name without the
// real forms behind them.
const char* const kFormClasses[] = {
    "TkasaIslemListFrm", "TkasaListForm", "TkasaIslemleriList", "TcariKartlarFrm", "TstokKartlariFrm", "TBankalarFrm",
    "TpersonelListFrm", "TcariKartlarOzetFrm", "TDepoListForm", "TdovizForm", "TkurlarForm", "TreadKurForm",
    "TrenklerFrm", "TBedenlerFrm", "TambalajFrm", "TetiketYazdirfrm", "TposCihazListFrm", "TplasiyerlerFrm",
    "TzdRaporForm", "TmainRaporFrm", "TcariKartGrupTanimlariFrm", "TstokgrupTanimlariFrm", "TstokHareketTanimFrm",
    "TtevkifatOranlariFrm", "TstokmaliyetFrm", "TstokOzetFrm", "TdemirbasListesi", "TdepoGonderKabulAnalizFrm",
    "TpersonelOzetFrm", "TperCalismaaatleriFrm", "TislemLogFrm", "TveriKupu", "TexportDataFrm", "TimportDataFrm",
    "TraporExFrm", "TsiparisFaturalastirFrm", "TZDOptionsFrm", "TrootTanimlariFrm"};

class CommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (const char* name : kFormClasses)
            RegisterFormClass<QDialog>(QLatin1String(name));
        g_calls.clear();
    }
    void TearDown() override
    {
        // The hooks are global and the tests fill them with lambdas that capture their own locals.
        // Left in place, they would be called in a later test with dangling references.
        FormHooks().designReport = nullptr;
        MainHooks().executeScriptForm = nullptr;
        MainHooks().executeTemplateInThread = nullptr;
        MainWindowTest::TearDown();
    }

    std::unique_ptr<CommandsForm> ShowCommandsForm()
    {
        std::unique_ptr<CommandsForm> form = Show<CommandsForm>();
        if (form) {
            // One currency is enough to keep "Günlük Kurlar" available; a later test deletes this
            // row to see the command go off.
            form->DataMod()->conn().Execute("CREATE TABLE TBLDOVIZLER (ID INTEGER)");
            form->DataMod()->conn().Execute("INSERT INTO TBLDOVIZLER VALUES (1)");
        }
        return form;
    }

    // The window the screen reports as active.
    void ActivateProbe()
    {
        probe.show();
        QApplication::setActiveWindow(&probe);
    }

    // What a command ran, with the restore notice it left on the active window.
    QString Run(CommandsForm& form, int tag)
    {
        // Both records start empty, so the result and probe.tags describe this one command.
        g_calls.clear();
        probe.tags.clear();
        form.ExecuteCommand(tag);
        // The notice is posted, not sent, and no event loop runs here. Delivering just this type
        // to just this widget brings it in without setting off other queued events.
        QCoreApplication::sendPostedEvents(&probe, TRestorePositionEvent::kType);
        return g_calls.join(u';');
    }

    Probe probe;
};

TEST_F(CommandsTest, EveryTagRunsItsRowAndTellsTheActiveWindow)
{
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    ActivateProbe();
    ASSERT_EQ(QApplication::activeWindow(), &probe);
    // Tag and expected record. An empty text means nothing was recorded, not that nothing happens:
    // 72 has no effect, while 127 and 148 go through a dialog first. List commands often carry the
    // number of a transaction: 2 creates type 2 and 40 lists it, 242 creates and 244 lists.
    const std::pair<int, const char*> rows[] = {
        {0, "new 0"}, {1, "new 1"}, {2, "new 2"}, {3, "new 3"}, {4, "new 4"}, {5, "new 5"}, {6, "new 6"},
        {7, "new 7"}, {10, "new 10"}, {11, "new 11"}, {12, "new 12"}, {13, "new 13"}, {14, "new 14"},
        {15, "op EditKasaHareket -1"}, {16, "new 16"}, {17, "new 17"}, {18, "modal TkasaListForm 33 1"},
        {19, "hosted TkasaIslemListFrm 36"}, {20, "new 20"}, {21, "new 21"}, {22, "new 22"}, {23, "new 23"},
        {31, "new 31"}, {33, "new 33"}, {34, "op EditCariKart -1,1"}, {35, "op ShowCariList"},
        {36, "op EditStokKart -1,1"}, {37, "op ShowStokListesi"}, {38, "op ShowBayrakKodlari"},
        {39, "op ShowDepoDurumu"}, {40, "op ShowFaturaList 2"}, {41, "op ShowFaturaList 3"},
        {42, "op ShowFaturaList 4"}, {43, "op ShowFaturaList 5"}, {44, "op ShowTumEvraklar"},
        {45, "op ShowPortfoy 0"}, {46, "op ShowPortfoy 1"}, {47, "op ShowPortfoy 2"}, {48, "op ShowPortfoy 3"},
        {49, "op ShowSahsiEvraklar 0"}, {50, "op ShowSahsiEvraklar 1"}, {51, "op ShowSahsiEvraklar 2"},
        {52, "op ShowSahsiEvraklar 3"}, {66, "hosted TcariKartlarFrm 1"}, {67, "hosted TstokKartlariFrm 2"},
        {71, "modal TrenklerFrm 51 0"}, {72, ""}, {84, "modal TkasaIslemleriList 34 1"},
        {87, "op ShowPersonelAvans"}, {92, "new 92"}, {95, "hosted TBankalarFrm 3"}, {96, "op ShowHesapDetay"},
        {99, "op ShowFaturaList 10"}, {100, "op ShowDepoDurumuAnaliz"}, {101, "op ShowStokExportToText"},
        {106, "op ShowFinansmanList 1"}, {107, "op ShowFinansmanList 0"}, {108, "op ShowFinansmanList 12"},
        {109, "op ShowFinansmanList 11"}, {110, "op ShowFinansmanList 17"}, {111, "op ShowFinansmanList 16"},
        {126, "hosted TzdRaporForm -1"}, {127, ""}, {128, "modal TDepoListForm 5 1"},
        {129, "modal TdovizForm 6 1"}, {130, "modal TkurlarForm 7 0"}, {131, "op ShowCommandList"},
        {132, "op ShowFavoriteCommands"}, {133, "modal TislemLogFrm 45 0"}, {134, "op ShowQueryBuilder"},
        {135, "modal TexportDataFrm -1 0"}, {136, "modal TimportDataFrm -1 0"}, {148, ""}, {153, "new 153"},
        {154, "op ShowFaturaList 153"}, {157, "new 157"}, {158, "new 158"}, {159, "op ShowFaturaList 159"},
        {160, "op ShowFaturaList 160"}, {163, "new 163"}, {167, "new 167"}, {184, "op EditCariGelirGider -1"},
        {186, "op ShowFinansmanList 167"}, {187, "op ShowUserFields 1"}, {188, ""},
        {189, "op ShowProtokolList 1"}, {190, "op ShowProtokolList 0"}, {191, "modal TdemirbasListesi -1 0"},
        {192, "modal TdepoGonderKabulAnalizFrm -1 0"}, {193, "modal TstokmaliyetFrm -1 0"},
        {194, "op ShowStokDegerRaporu"}, {195, "op IrsaliyeFaturalastir"}, {196, ""},
        {197, "op ShowFaturaList 157"}, {198, "op ShowFaturaList 158"}, {199, "op ShowPortfoy 4"},
        {200, "op ShowPortfoy 5"}, {201, "modal TetiketYazdirfrm -1 0"}, {202, "op ShowUserFields 2"},
        {203, ""}, {204, "op ShowUserFields 4"}, {205, ""}, {206, "op ShowMaasOdeme"},
        {207, "op ShowUserFields 3"}, {208, ""}, {209, "op ShowBankaList 20"}, {210, "op ShowBankaList 21"},
        {211, "op ShowBankaList 13"}, {212, "op ShowBankaList 14"}, {213, "op ShowBankaList 22"},
        {214, "op ShowBankaList 23"}, {215, "op ShowBankaList 163"}, {216, "op ShowBankaList 92"},
        {217, "hosted TraporExFrm -1"}, {218, ""}, {219, "op ShowFaturaKapat 1"}, {220, "op ShowFaturaKapat 0"},
        {221, "modal TstokgrupTanimlariFrm -1 0"}, {222, "modal TcariKartGrupTanimlariFrm -1 0"},
        {223, "modal TtevkifatOranlariFrm -1 0"}, {224, "modal TBedenlerFrm 103 0"},
        {225, "modal TambalajFrm -1 0"}, {226, "modal TreadKurForm 7 0"}, {227, "modal TveriKupu -1 0"},
        {228, "op ShowFaturaList 6"}, {229, ""}, {230, ""}, {231, "op ShowFaturaList 7"}, {232, ""},
        {233, "modal TperCalismaaatleriFrm 105 0"}, {234, "hosted TcariKartlarOzetFrm 1"},
        {235, "hosted TstokOzetFrm 2"}, {236, "hosted TpersonelOzetFrm 4"}, {242, "new 242"},
        {243, "new 243"}, {244, "op ShowFaturaList 242"}, {245, "op ShowFaturaList 243"}, {246, ""},
    };
    QList<int> covered;
    for (const auto& [tag, expected] : rows) {
        EXPECT_EQ(Run(*form, tag), QString::fromUtf8(expected)) << "tag " << tag;
        // Exactly one notice with the command's own tag, also for tags that record nothing.
        EXPECT_EQ(probe.tags, QList<int>{tag}) << "tag " << tag;
        covered << tag;
    }
    // The table above covers the whole catalogue.
    std::function<void(const TCommandGroup&)> walk = [&](const TCommandGroup& group) {
        // Walks the live table, so a command added to the catalogue without a row above fails
        // here. 9999 is exempt because it closes the window; the next test runs it.
        for (int i = 0; i < group.Commands.Count(); ++i)
            EXPECT_TRUE(covered.contains(group.Commands[i]->Tag) || group.Commands[i]->Tag == 9999)
                << group.Commands[i]->Tag;
        for (int i = 0; i < group.Groups.Count(); ++i)
            walk(*group.Groups[i]);
    };
    for (int i = 0; i < form->Commander()->Count(); ++i)
        walk(*(*form->Commander())[i]);
    // No refusal or error message appeared on the way. One would otherwise hide behind a row that
    // expects an empty record.
    EXPECT_TRUE(presenter.Shown().isEmpty()) << presenter.Last().text.toStdString();
}

TEST_F(CommandsTest, QuitPostsBeforeClosingAndUserCommandsNeverPost)
{
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    ActivateProbe();
    QStringList ran;
    // The result says whether the script was handled as a form, here judged by a .dfm beside it.
    // False makes the window go on to the background run.
    MainHooks().executeScriptForm = [&](const QString& path, int a, int b) {
        ran << QStringLiteral("script %1 %2 %3").arg(path).arg(a).arg(b);
        return QFile::exists(path + QStringLiteral(".dfm"));
    };
    MainHooks().executeTemplateInThread = [&](const QString& path) { ran << QStringLiteral("thread ") + path; };
    const QString withForm = pathInProgramFolder("formlu.zds");
    // Opening for writing creates the empty file; its existence is all the hook looks at.
    QFile(withForm + ".dfm").open(QIODevice::WriteOnly);
    form->Commander()->Commands().AddCommand(QString(), "Formlu", -50001, 6, withForm);
    form->Commander()->Commands().AddCommand(QString(), "Formsuz", -50002, 6, "/yok/formsuz.zds");
    // The record stays empty because user commands go through the hooks, which write to ran and
    // not to g_calls.
    EXPECT_EQ(Run(*form, -50001), QString());
    EXPECT_EQ(ran, QStringList{"script " + withForm + " -1 -1"}) << "a script form starts no background run";
    ran.clear();
    Run(*form, -50002);
    EXPECT_EQ(ran, (QStringList{"script /yok/formsuz.zds -1 -1", "thread /yok/formsuz.zds"}));
    ran.clear();
    Run(*form, -7);
    EXPECT_TRUE(ran.isEmpty()) << "a tag no longer in the table runs nothing";
    EXPECT_TRUE(probe.tags.isEmpty()) << "user commands post nothing";

    presenter.QueueAnswer(1);  // the quit question: no
    Run(*form, 9999);
    // The notice goes out before the question is asked, so refusing to quit does not hold it back.
    EXPECT_EQ(probe.tags, QList<int>{9999});
    EXPECT_TRUE(form->isVisible());
    presenter.QueueAnswer(0);
    Run(*form, 9999);
    EXPECT_EQ(probe.tags, QList<int>{9999}) << "posted before the window closed";
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CommandsTest, RibbonAndCatalogueRunTheSameHandlers)
{
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    TRibbon& ribbon = *form->ribbon();
    // 13 and 14 from the bank and the cash group: one action, one handler.
    const auto trigger = [&](const char* action) {
        // Triggering a disabled QAction does nothing, so an empty result can mean either a
        // disabled action or a handler that declined.
        g_calls.clear();
        form->Action(QLatin1String(action))->trigger();
        return g_calls.join(u';');
    };
    EXPECT_EQ(trigger("cmdBankaNakitGiris"), "new 13");
    EXPECT_EQ(trigger("cmdBankaNakitCikis"), "new 14");
    // The cash page holds the very action the bank group uses, and only once. Enabling or
    // disabling it therefore acts on both pages together.
    EXPECT_EQ(ribbon.TabByCaption("Kasa")->Groups().last()->Actions().count(
                  form->Action("cmdBankaNakitGiris")), 1);

    // "Yeni Kasa İşlemi" needs the cash page.
    ribbon.SetActiveTab(ribbon.TabByCaption("Finansman"));
    // With its page hidden the command has nowhere to go: neither the ribbon nor tag 15 runs
    // anything, and the active page stays where it was.
    ribbon.TabByCaption("Kasa")->SetHidden(true);
    EXPECT_EQ(trigger("cmdYeniKasaIslemi"), "");
    form->ExecuteCommand(15);
    EXPECT_TRUE(g_calls.isEmpty());
    EXPECT_EQ(ribbon.ActiveTab()->Caption(), "Finansman");
    ribbon.TabByCaption("Kasa")->SetHidden(false);
    EXPECT_EQ(trigger("cmdYeniKasaIslemi"), "op EditKasaHareket -1");
    EXPECT_EQ(ribbon.ActiveTab()->Caption(), "Kasa");

    // The cash page comes first for its commands.
    ribbon.SetActiveTab(ribbon.TabByCaption("Finansman"));
    g_calls.clear();
    form->ExecuteCommand(18);
    EXPECT_EQ(g_calls, QStringList{"modal TkasaListForm 33 1"});
    EXPECT_EQ(ribbon.ActiveTab()->Caption(), "Kasa");

    // The currencies decide "Günlük Kurlar" once their window closes.
    form->DataMod()->conn().Execute("DELETE FROM TBLDOVIZLER");
    // The currency window is only recorded, so it returns at once. The handler then looks at the
    // table again, finds it empty and switches the rates command off.
    form->ExecuteCommand(129);
    EXPECT_FALSE(form->Action("cmdKurlar")->isEnabled());

    // Drop-down entries run their own tags through their command's handler.
    const auto entry = [&](const char* action, int index) {
        g_calls.clear();
        // The index counts the menu's actions from 0, and separators are actions too, so inserting
        // anything into these menus shifts the numbers used below.
        form->Action(QLatin1String(action))->menu()->actions()[index]->trigger();
        return g_calls.join(u';');
    };
    // The same request as catalogue tag 197, reached from the sales drop-down; the next one
    // matches tag 215. Drop-downs and catalogue must agree on these numbers.
    EXPECT_EQ(entry("cmdSatisFaturalari", 3), "op ShowFaturaList 157");
    EXPECT_EQ(entry("cmdEskiBankaHareketleri", 7), "op ShowBankaList 163");
    EXPECT_EQ(entry("cmdYaziciAyarlari", 1), "op ShowPrnDizayn 6");
    EXPECT_EQ(trigger("cmdVeriGonder"), QStringLiteral("op ShowTerminaleGonder %1").arg(int(appSevkiyat)));
    EXPECT_EQ(trigger("cmdModulCariKartlar"), "hosted TcariKartlarFrm 1");
}

TEST_F(CommandsTest, WritingCommandsCheckTheirRightsInTheHandler)
{
    // Rights are given before the window is made. Module 1 may only be viewed, module 2 also
    // edited, and module 45 has an entry with no bits at all.
    AddRight(user, 1, RightView);
    AddRight(user, 2, RightView | RightEdit);
    AddRight(user, 4, RightView);
    AddRight(user, 101, RightView);
    AddRight(user, 45, 0);
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    const QString operation = "Bu İşlem İçin Yetkili Değilsiniz\r\n\r\nLütfen Sistem Yöneticinize Başvurun";
    const QString module = "Bu Modülü Görmeye Yetkili Değilsiniz\r\nLütfen Sistem Yöneticinize Başvurun";
    // Tag 36 is refused although module 2 has the edit bit: it opens a stock card with -1, and for
    // that editing alone does not suffice.
    const std::pair<int, QString> refused[] = {{34, operation}, {36, operation}, {184, operation},
                                               {87, operation}, {206, operation}};
    for (const auto& [tag, text] : refused) {
        g_calls.clear();
        // Compared with the count afterwards to prove exactly one message per refusal; the last
        // message alone could be left over from the previous tag.
        const qsizetype shown = presenter.Shown().size();
        form->ExecuteCommand(tag);
        EXPECT_TRUE(g_calls.isEmpty()) << tag;
        ASSERT_EQ(presenter.Shown().size(), shown + 1) << tag;
        EXPECT_EQ(presenter.Last().remark, "Yetki Hatası");
        EXPECT_EQ(presenter.Last().text, text) << tag;
    }
    // The ribbon refuses the same: "Cari Gelir/Gider" writes.
    g_calls.clear();
    form->Action("cmdCariGelirGider")->trigger();
    EXPECT_TRUE(g_calls.isEmpty());
    // Viewing stays open where the view bit is there.
    form->ExecuteCommand(35);
    EXPECT_EQ(g_calls, QStringList{"op ShowCariList"});
    // The log window asks for the view bit of its module (the window's own check).
    g_calls.clear();
    form->ExecuteCommand(133);
    EXPECT_EQ(g_calls, QStringList{"modal TislemLogFrm 45 0"});
}

TEST_F(CommandsTest, WhatThisBuildLacksIsDisabledOrSaysSo)
{
    struct Form : CommandsForm {
        // Set in the constructor because the window settles which actions are enabled while it is
        // being made. Filling the list after Show would come too late for the ribbon.
        Form() { missing = QStringList{"ShowPortfoy", "EditCariKart"}; }
    };
    FormHooks().designReport = nullptr;
    std::unique_ptr<Form> form = Show<Form>();
    ASSERT_NE(form, nullptr);
    presenter.QueueAnswer(0);
    EXPECT_FALSE(form->Action("cmdTumPortfoy")->isEnabled());
    // The counterpart: it depends on another routine, so a missing one must not take its
    // neighbours down.
    EXPECT_TRUE(form->Action("cmdSahsiEvraklar")->isEnabled());
    EXPECT_FALSE(form->Action("cmdzdRaporDesign")->isEnabled()) << "no report designer yet";
    // The catalogue does not stop at a disabled action. The tag still reaches its handler, which
    // names the missing routine in a message.
    form->ExecuteCommand(34);
    EXPECT_EQ(presenter.Last().remark, "İşlem Yapılamadı");
    EXPECT_EQ(presenter.Last().text, "Bu işlem bu sürümde yok: EditCariKart");

    TReport* designed = nullptr;
    FormHooks().designReport = [&](TReport& report) { designed = &report; };
    form->RefreshUserTableCommands();
    // Disabled stays disabled until the window is made again; the designer runs from the catalogue.
    form->Action("cmdzdRaporDesign")->setEnabled(true);
    // A value left from an earlier report. Opening the designer must clear it and set the three
    // number variables to 1, so that a design starts from known values.
    form->DataMod()->report().Variables().Set("ESKI", 5);
    form->ExecuteCommand(218);
    // Fatal, as the pointer is used right below and would still be null had the designer not been
    // called.
    ASSERT_EQ(designed, &form->DataMod()->report());
    EXPECT_FALSE(designed->Variables().Contains("ESKI"));
    for (const char* name : {"BELGENO", "FISLEMNO", "KARTNO"})
        EXPECT_EQ(designed->Variables().Value(name).toInt(), 1) << name;
}

TEST_F(CommandsTest, AccountListsReplaceTheHostedListWhileStockCardsKeepIt)
{
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    // Real hosting is needed here, since the test is about which widget survives and not about
    // what was asked for.
    form->host = true;
    form->Action("cmdAliciCariKartlar")->trigger();
    // A QPointer turns null when its widget is deleted, so the old list can be checked after the
    // switch without touching freed memory.
    QPointer<QWidget> first = form->CurrentForm();
    ASSERT_NE(first, nullptr);
    // Both account commands host the same kind of list; CardType tells them apart, 1 for this one
    // and 0 for "cmdCariKartlar" below. A list with the wrong type cannot be reused, hence the
    // replacement.
    EXPECT_EQ(first->property("CardType").toInt(), 1);
    form->Action("cmdCariKartlar")->trigger();
    EXPECT_TRUE(first.isNull()) << "the new account list replaced the old one";
    EXPECT_EQ(form->CurrentForm()->property("CardType").toInt(), 0);

    form->Action("cmdStokKartlari")->trigger();
    QPointer<QWidget> stock = form->CurrentForm();
    form->Action("cmdStokKartlari")->trigger();
    EXPECT_EQ(form->CurrentForm(), stock.data()) << "the stock list stays";
    EXPECT_EQ(form->ribbon()->ActiveTab()->Caption(), "Stok Kartları");
}

TEST_F(CommandsTest, AccountListsNeedTheViewRight)
{
    // An entry with no bits for module 1. The refusal comes before ShowModule, so not even the
    // request is recorded.
    AddRight(user, 1, 0);
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    form->ExecuteCommand(234);
    EXPECT_TRUE(g_calls.isEmpty());
    EXPECT_EQ(presenter.Last().text, "Bu İşlem İçin Yetkili Değilsiniz\r\n\r\nLütfen Sistem Yöneticinize Başvurun");
}

TEST_F(CommandsTest, OptionsOpenOnlyAfterTheAdministratorLogin)
{
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    int admitted = QDialog::Rejected;
    // The lambda reads admitted by reference, so one registration answers both logins: rejected
    // for the ribbon action, accepted for the tag.
    presenter.OnDialog("TloginForm", [&](QDialog&) { return admitted; });
    form->cmdOptions->trigger();
    EXPECT_TRUE(g_calls.isEmpty());
    admitted = QDialog::Accepted;
    form->ExecuteCommand(148);
    EXPECT_EQ(g_calls, QStringList{"modal TZDOptionsFrm -1 0"});
    // The class name may be reported with or without its namespace, so both spellings are added
    // up. Two logins mean that neither route skips the question and that the refused one was
    // really asked.
    EXPECT_EQ(presenter.DialogsRun().count("zd::TloginForm") + presenter.DialogsRun().count("TloginForm"), 2);
}

TEST_F(CommandsTest, AUserReportIsChosenAmongReportFiles)
{
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    QStringList filters;
    // Reads the filters while the dialog exists, then rejects it, so no file is needed and no
    // report runs.
    presenter.OnDialog("QFileDialog", [&](QDialog& dialog) {
        filters = static_cast<QFileDialog&>(dialog).nameFilters();
        return int(QDialog::Rejected);
    });
    form->ExecuteCommand(127);
    EXPECT_EQ(filters, (QStringList{"Rapor Dosyaları(*.Fr3)", "Tüm Dosyalar(*)"}));
}

TEST_F(CommandsTest, TheVanSalesEditionReplacesItsOwnCommands)
{
    using Form = CommandsFormOf<TMainForm>;
    std::unique_ptr<Form> form = Show<Form>();
    ASSERT_NE(form, nullptr);
    const auto trigger = [&](const char* action) {
        g_calls.clear();
        form->Action(QLatin1String(action))->trigger();
        return g_calls.join(u';');
    };
    EXPECT_EQ(trigger("cmdRaporlar"), "hosted TmainRaporFrm -1");
    // The same ribbon action as in the office program, but the window passes its own edition's
    // number: appFerunmak here, appSevkiyat there.
    EXPECT_EQ(trigger("cmdVeriGonder"), QStringLiteral("op ShowTerminaleGonder %1").arg(int(appFerunmak)));
    EXPECT_EQ(trigger("cmdRootTanimlari"), "hosted TrootTanimlariFrm 20");
    EXPECT_EQ(trigger("cmdZEPO"), "hosted TraporExFrm -1");
    g_calls.clear();
    // Tag 126 hosts TzdRaporForm in the office program. The override has to sit in the shared
    // handler for the tag and the ribbon button to change together.
    form->ExecuteCommand(126);
    EXPECT_EQ(g_calls, QStringList{"hosted TmainRaporFrm -1"}) << "the catalogue follows the ribbon";
    presenter.QueueAnswer(0);
    form->close();
}

// Taking a device back touches three tables: the device's holder (ZIMMETCARI), the number repeated
// on the customer's card (CIHAZNO) and a log of movements. The tests compare all three because
// they must change together or not at all.
class PosReturnTest : public CommandsTest {
protected:
    void CreateTables(Connection& conn)
    {
        conn.Execute("CREATE TABLE TBLCARI (KARTNO INTEGER, FIRMAKODU VARCHAR(20), FIRMAADI VARCHAR(50), "
                     "CIHAZNO VARCHAR(20))");
        conn.Execute("CREATE TABLE TBLPOSCIHAZLAR (ID INTEGER, CIHAZNO VARCHAR(20), ZIMMETCARI INTEGER)");
        conn.Execute("CREATE TABLE TBLPOSCIHAZHAREKET (CIHAZID INTEGER, TARIH DATETIME, ISLEM INTEGER, "
                     "CARIID INTEGER)");
        conn.Execute("INSERT INTO TBLCARI VALUES (7, 'C7', 'Yedi Ltd', 'P-1'), (8, 'C8', 'Sekiz AŞ', 'P-2')");
    }
    // Cells are joined with commas and rows with semicolons, as in "7,null;8,P-2". NULL is spelled
    // out so that it differs from an empty text. SQL promises no row order by itself, so queries
    // giving several rows need ORDER BY.
    static QString Rows(Connection& conn, const QString& sql)
    {
        QStringList rows;
        const ResultSet result = conn.Fetch(sql);
        for (const QVariantList& row : result.rows) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells << (cell.isNull() ? QStringLiteral("null") : cell.toString());
            rows << cells.join(u',');
        }
        return rows.join(u';');
    }
};

TEST_F(PosReturnTest, NoneOneOrSeveralIssuedDevices)
{
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    Connection& conn = form->DataMod()->conn();
    CreateTables(conn);
    // A holder of 0 means the device is with nobody.
    conn.Execute("INSERT INTO TBLPOSCIHAZLAR VALUES (1, 'P-1', 0)");
    const qsizetype before = presenter.Shown().size();
    form->Action("cmdPosTeslimAl")->trigger();
    EXPECT_EQ(presenter.Shown().size(), before) << "no issued device: nothing happens";

    conn.Execute("UPDATE TBLPOSCIHAZLAR SET ZIMMETCARI = 7 WHERE ID = 1");
    presenter.QueueAnswer(0);
    form->Action("cmdPosTeslimAl")->trigger();
    EXPECT_FALSE(g_calls.contains("pick 1")) << "one device is asked for at once";
    EXPECT_EQ(presenter.Last().remark, "Dikkat");
    EXPECT_EQ(presenter.Last().text,
              "P-1 Nolu Cihaz\r\nYedi Ltd Firmasından\r\n\r\nAlınacaktır.\r\n\r\nEmin misiniz? ");
    // One movement: device 1, kind 1, customer 7. The customer number has to be logged from the
    // row read earlier, because the return itself sets the holder to 0.
    EXPECT_EQ(Rows(conn, "SELECT CIHAZID, ISLEM, CARIID, date(TARIH) FROM TBLPOSCIHAZHAREKET"), "1,1,7,2024-05-06");
    EXPECT_EQ(Rows(conn, "SELECT KARTNO, CIHAZNO FROM TBLCARI ORDER BY KARTNO"), "7,null;8,P-2");
    EXPECT_EQ(Rows(conn, "SELECT ZIMMETCARI FROM TBLPOSCIHAZLAR"), "0");

    // Devices 2 and 3 are now out while device 1 stays at 0, so the picker is offered two of the
    // three.
    conn.Execute("INSERT INTO TBLPOSCIHAZLAR VALUES (2, 'P-2', 8), (3, 'P-3', 7)");
    const qsizetype shown = presenter.Shown().size();
    form->Action("cmdPosTeslimAl")->trigger();
    EXPECT_TRUE(g_calls.contains("pick 2"));
    EXPECT_EQ(presenter.Shown().size(), shown) << "a picker left without a choice asks nothing";
    // The picker now finds P-2, so the next two runs reach the question: answered no it leaves the
    // rows alone, answered yes it frees device 2 and keeps device 3 with customer 7.
    form->pick = "P-2";
    presenter.QueueAnswer(1);  // "Hayır": nothing changes
    form->Action("cmdPosTeslimAl")->trigger();
    EXPECT_EQ(Rows(conn, "SELECT ID, ZIMMETCARI FROM TBLPOSCIHAZLAR ORDER BY ID"), "1,0;2,8;3,7");
    presenter.QueueAnswer(0);
    form->Action("cmdPosTeslimAl")->trigger();
    EXPECT_EQ(presenter.Last().text,
              "P-2 Nolu Cihaz\r\nSekiz AŞ Firmasından\r\n\r\nAlınacaktır.\r\n\r\nEmin misiniz? ");
    EXPECT_EQ(Rows(conn, "SELECT ID, ZIMMETCARI FROM TBLPOSCIHAZLAR ORDER BY ID"), "1,0;2,0;3,7");
}

TEST_F(PosReturnTest, TheCustomerKeepsTheNumberOfADeviceStillHeld)
{
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    Connection& conn = form->DataMod()->conn();
    CreateTables(conn);
    conn.Execute("INSERT INTO TBLPOSCIHAZLAR VALUES (1, 'P-1', 7), (2, 'P-2', 7)");
    // The customer holds two devices but the card has room for one number, here that of the device
    // about to be returned.
    conn.Execute("UPDATE TBLCARI SET CIHAZNO = 'P-2' WHERE KARTNO = 7");
    form->pick = "P-2";
    presenter.QueueAnswer(0);
    form->Action("cmdPosTeslimAl")->trigger();
    // The card falls back to the device still held. Simply clearing it would hide that P-1 is
    // still out.
    EXPECT_EQ(Rows(conn, "SELECT CIHAZNO FROM TBLCARI WHERE KARTNO = 7"), "P-1");
    presenter.QueueAnswer(0);
    // Only P-1 is left, so it is taken without the picker and the stale pick does not matter. With
    // no device remaining the card becomes NULL.
    form->Action("cmdPosTeslimAl")->trigger();
    EXPECT_EQ(Rows(conn, "SELECT CIHAZNO FROM TBLCARI WHERE KARTNO = 7"), "null");
    EXPECT_EQ(Rows(conn, "SELECT CIHAZID, ISLEM FROM TBLPOSCIHAZHAREKET ORDER BY CIHAZID"), "1,1;2,1");
}

TEST_F(PosReturnTest, ADeviceTakenBackMeanwhileIsLeftAsItIs)
{
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    Connection& conn = form->DataMod()->conn();
    CreateTables(conn);
    conn.Execute("INSERT INTO TBLPOSCIHAZLAR VALUES (1, 'P-1', 7)");
    // Another station takes the device back while this one asks.
    presenter.whenShown = [&](const zd::MessageRequest& request) {
        // Only the question triggers the change; the error message that follows has another remark
        // and passes by.
        if (request.remark == "Dikkat")
            conn.Execute("UPDATE TBLPOSCIHAZLAR SET ZIMMETCARI = 0");
    };
    presenter.QueueAnswer(0);
    form->Action("cmdPosTeslimAl")->trigger();
    presenter.whenShown = nullptr;
    EXPECT_EQ(presenter.Last().remark, "İşlem Yapılamadı");
    EXPECT_EQ(presenter.Last().text, "Cihazın durumu değişmiş");
    // No movement is logged and the card keeps its number, since this return did not take place.
    EXPECT_EQ(Rows(conn, "SELECT COUNT(*) FROM TBLPOSCIHAZHAREKET"), "0");
    EXPECT_EQ(Rows(conn, "SELECT CIHAZNO FROM TBLCARI WHERE KARTNO = 7"), "P-1");
}

TEST_F(PosReturnTest, ThePickerReadsTheSameRowsInBothDialects)
{
    // Compared letter by letter, doubled blanks and index hint included. Only the SQLite form can
    // be run here, so for the other dialect the text is all there is to check.
    EXPECT_EQ(IssuedPosDevicesSQL(*CreateTableBuilder(ssMSSQL)),
              "SELECT    PC.ID, PC.CIHAZNO, ZIMMETCARI, ZC.FIRMAKODU, ZC.FIRMAADI  FROM TBLPOSCIHAZLAR PC  LEFT OUTER "
              "JOIN TBLCARI ZC WITH(INDEX=TBLCARI_KARTNO) ON ZC.KARTNO = PC.ZIMMETCARI WHERE ISNULL(PC.ZIMMETCARI, 0) > 0");
    Connection conn;
    conn.Settings().driver = DbDriver::SQLite;
    conn.Settings().database = pathInProgramFolder("pos.db");
    CreateTables(conn);
    // Four cases: a known holder, NULL, 0 and a holder without a card. NULL and 0 drop out, while
    // P-4 stays with null names, because the outer join keeps a device whose customer 9 is
    // missing.
    conn.Execute("INSERT INTO TBLPOSCIHAZLAR VALUES (1, 'P-1', 7), (2, 'P-2', NULL), (3, 'P-3', 0), (4, 'P-4', 9)");
    // Wrapped in an outer select so the rows can be sorted without changing the statement under
    // test.
    EXPECT_EQ(Rows(conn, "SELECT * FROM (" + IssuedPosDevicesSQL(*CreateTableBuilder(ssSQLite)) + ") ORDER BY ID"),
              "1,P-1,7,C7,Yedi Ltd;4,P-4,9,null,null");
}

TEST_F(PosReturnTest, AFailingStatementChangesNothing)
{
    std::unique_ptr<CommandsForm> form = ShowCommandsForm();
    ASSERT_NE(form, nullptr);
    Connection& conn = form->DataMod()->conn();
    CreateTables(conn);
    conn.Execute("INSERT INTO TBLPOSCIHAZLAR VALUES (1, 'P-1', 7)");
    // ABORT undoes only the failing statement and leaves the transaction open. Rows already
    // written to the other tables would stay unless the return rolls back, which is what the two
    // counts below look at.
    conn.Execute("CREATE TRIGGER NOPOS BEFORE UPDATE ON TBLPOSCIHAZLAR BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    presenter.QueueAnswer(0);
    form->Action("cmdPosTeslimAl")->trigger();
    EXPECT_EQ(Rows(conn, "SELECT COUNT(*) FROM TBLPOSCIHAZHAREKET"), "0");
    EXPECT_EQ(Rows(conn, "SELECT CIHAZNO FROM TBLCARI WHERE KARTNO = 7"), "P-1");
    // The database's own text reaches the user, so a locked device can be told apart from one
    // whose state has changed.
    EXPECT_TRUE(presenter.Last().text.contains("kilitli")) << presenter.Last().text.toStdString();
}

}  // namespace
