/*
 * Lets scripts open message boxes, input dialogs and the account dialog, and fill the choice
 * groups on their forms. The dialogs run on the window thread, and the answers are written back
 * into the script's var parameters afterwards on the calling thread. The Boolean result says
 * whether the user confirmed; on cancel the var parameters still get a fixed neutral value.
 */
#include "framework/forms/inputdialogs.h"
#include "framework/messages/messages.h"
#include "framework/operations/operationhooks.h"
#include "platform/script/scriptcontrols.h"
#include "platform/script/scriptwindowthread.h"
#include "platform/ui/groupbuttons.h"
#include "reports/scripting/libraryroutines.h"
#include "reports/scriptdialogs/musteritarih.h"
#include "reports/scripting/zdfrxlibrary.h"

namespace zd {

namespace {

constexpr int kInfoIcon = 140;
const ScriptValue kZeroDate = ScriptValue::FromDays(0);

// A cancelled dialog overwrites the script's date with day 0 and does not keep its old value, so
// scripts have to look at the Boolean result first.
ScriptValue DateOrZero(bool ok, const QDate& date)
{
    return ok ? ScriptValue::FromDate(date) : kZeroDate;
}

// Carries the answer out through a local captured by reference, which relies on RunOnWindowThread
// returning only after the lambda has run. The callers capture their output variables in the same
// way.
template <class Ask>
bool AskOnWindow(const Ask& ask)
{
    bool ok = false;
    RunOnWindowThread([&] { ok = ask(); });
    return ok;
}

ScriptValue ShowMessageBox(LibraryCall& c)
{
    RunOnWindowThread([&] { ShowMsg(QStringLiteral("Bilgi"), c.Text(0), c.Text(1), kInfoIcon); });
    return {};
}

// The dialogs open on today's date whatever the script passed.
ScriptValue InputDateRoutine(LibraryCall& c)
{
    QDate date;
    QString kinds;
    const bool ok = AskOnWindow([&] { return InputDate(c.Text(0), date, false, kinds); });
    c[1] = DateOrZero(ok, date);
    return ScriptValue(ok);
}

ScriptValue Input2Date(LibraryCall& c)
{
    QDate first, last;
    QString kinds;
    const bool ok = AskOnWindow([&] { return InputDateRange(c.Text(0), first, last, kinds, false); });
    c[1] = DateOrZero(ok, first);
    c[2] = DateOrZero(ok, last);
    return ScriptValue(ok);
}

// The dialog function is a template argument and not a captured value, so each instance is an
// ordinary function that fits the plain pointer in LibraryRoutine. InputText and InputMemo share
// this body because their signatures match.
template <bool (*Input)(const QString&, const QString&, const QString&, const QString&, QString&)>
ScriptValue AskText(LibraryCall& c)
{
    QString text;
    const bool ok = AskOnWindow([&] { return Input(c.Text(0), c.Text(1), c.Text(2), c.Text(3), text); });
    c[4] = ScriptValue(ok ? text : QString());
    return ScriptValue(ok);
}

template <bool (*Input)(const QString&, const QString&, const QString&, const QString&, int&)>
ScriptValue AskChoice(LibraryCall& c)
{
    int value = -1;
    const bool ok = AskOnWindow([&] { return Input(c.Text(0), c.Text(1), c.Text(2), c.Text(3), value); });
    // -1 stands for no choice, since 0 can be a real answer; it is written again on cancel in case
    // the dialog changed value.
    c[4] = ScriptValue(ok ? value : -1);
    return ScriptValue(ok);
}

ScriptValue ReadMusteriTarihRoutine(LibraryCall& c)
{
    int musteri = 0;
    QDate first, last;
    const bool ok = AskOnWindow([&] { return ReadMusteriTarih(musteri, first, last); });
    // Cancel gives the script account 0, not the dialog's own -1.
    c[0] = ScriptValue(ok ? musteri : 0);
    c[1] = DateOrZero(ok, first);
    c[2] = DateOrZero(ok, last);
    return ScriptValue(ok);
}

// Resolves a script object to its widget and insists on the wanted group class. The error names
// that class without its namespace: \"zd::TcxCheckGroup\" is cut at the last colon and reads
// \"TcxCheckGroup bekleniyor\".
template <class Group>
Group& GroupArgument(const ScriptValue& value)
{
    auto* group = qobject_cast<Group*>(&ScriptControls::WidgetOf(value.ToObject()));
    if (!group)
        throw ScriptError(QStringLiteral("%1 bekleniyor").arg(QString::fromLatin1(Group::staticMetaObject.className()).section(QLatin1Char(':'), -1)));
    return *group;
}

ScriptValue AddCheckItems(LibraryCall& c)
{
    auto& group = GroupArgument<TcxCheckGroup>(c[0]);
    const QString items = c.Text(1);
    // An empty text leaves the present items alone; it does not clear the group. The change itself
    // is made on the window thread because the group is a widget.
    if (!items.isEmpty())
        RunOnWindowThread([&] { group.SetItems(SplitList(items)); });
    return {};
}

ScriptValue AddRadioItems(LibraryCall& c)
{
    auto& group = GroupArgument<TcxRadioGroup>(c[0]);
    const QString items = c.Text(1);
    if (!items.isEmpty())
        RunOnWindowThread([&] {
            group.SetItems(SplitList(items));
            // Selects the first item once the new list is in place, so a filled radio group starts
            // with a choice.
            group.SetItemIndex(0);
        });
    return {};
}

// Opens another script's dialog and hands on the calling script's FIslemNo and FDetayIslemNo. A
// variable the script does not declare is passed as an invalid QVariant, so the receiver can tell
// it from a number such as 0.
ScriptValue ShowScriptDialog(LibraryCall& c)
{
    bool found = false;
    QVariant islemNo = c.call.script.GetVariable(QStringLiteral("FIslemNo"), &found).ToVariant();
    if (!found)
        islemNo = QVariant();
    QVariant detayIslemNo = c.call.script.GetVariable(QStringLiteral("FDetayIslemNo"), &found).ToVariant();
    if (!found)
        detayIslemNo = QVariant();
    RunOnWindowThread([&] { CallRoutine(ScriptDialogHook(), "ShowScriptDialog", c.Text(0), islemNo, detayIslemNo); });
    return {};
}

constexpr LibraryRoutine kDialogs[] = {
    {"procedure zdShowMessageBox(B, M: String)", ShowMessageBox},
    {"function InputDate(caption: String; var dt: TDateTime): Boolean", InputDateRoutine},
    {"function Input2Date(caption: String; var dt1, dt2: TDateTime): Boolean", Input2Date},
    {"function InputText(DefStr, Caption, remarks, lblCaption: String; var T: String): Boolean", AskText<InputText>},
    {"function InputMemo(DefStr, Caption, remarks, lblCaption: String; var T: String): Boolean", AskText<InputMemo>},
    {"function InputCheck(Item, Caption, remarks, lblCaption: String; var T: Integer): Boolean", AskChoice<InputCheckBox>},
    {"function InputRadio(Item, Caption, remarks, lblCaption: String; var T: Integer): Boolean", AskChoice<InputRadioBox>},
    {"function ReadMusteriTarih(var musteriID: Integer; var Tarih1, Tarih2: TDateTime): Boolean", ReadMusteriTarihRoutine},
    {"procedure AddCheckItems(C: TcxCheckGroup; Items: String)", AddCheckItems},
    {"procedure AddRadioItems(C: TcxRadioGroup; Items: String)", AddRadioItems},
    {"procedure ShowScriptDialog(ScriptName: String)", ShowScriptDialog},
};

}  // namespace

std::span<const LibraryRoutine> DialogRoutines()
{
    return kDialogs;
}

// Holds the one hook that ShowScriptDialog calls. It is returned by reference so that other code
// can assign it, and as a function static it exists from the first use, whatever the order of
// start-up.
ShowScriptDialogHook& ScriptDialogHook()
{
    static ShowScriptDialogHook hook;
    return hook;
}

}  // namespace zd
