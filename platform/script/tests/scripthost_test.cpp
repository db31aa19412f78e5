/*
 * Runs small Pascal scripts through the scripting engine from C++ and checks both directions of
 * the traffic: what a host registers for a script, and what a script hands back to the host. Each
 * test builds a Script, gives it classes, objects, routines or a parent, sets the text, then
 * compiles, executes or calls by name, and reads the results through GetVariable and Error.
 * Message boxes and dialogs go to a ScriptedPresenter, which must be in place before the script
 * runs. The database connection is shared through ScriptDatabase, so tests that set it clear it
 * again. The last two tests run scripts on a second thread while the window thread keeps serving
 * events.
 */
#include "platform/db/connection.h"
#include "platform/script/script.h"
#include "platform/script/scriptcontrols.h"
#include "platform/script/scriptdatabase.h"
#include "platform/script/scriptseparators.h"
#include "platform/script/scriptwindowthread.h"
#include "platform/text/codepage.h"

#include "testsupport/programfolderfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// A host object with a value, a read-only name and an event the host fires.
class Counter : public ScriptObject {
public:
    using ScriptObject::ScriptObject;
    int value = 0;
};

// Registers the class on the script and returns it, because a Counter is constructed from its
// ScriptClass. The accessors cast ScriptObject to Counter without a check, so objects given this
// class must really be Counters.
ScriptClass* AddCounterClass(Script& script)
{
    ScriptClass* cls = script.AddClass(QStringLiteral("TCounter"));
    cls->AddProperty(
        QStringLiteral("Value"), QStringLiteral("Integer"),
        [](ScriptObject& o, const ScriptArgList&) { return ScriptValue(static_cast<Counter&>(o).value); },
        [](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) { static_cast<Counter&>(o).value = v.ToInt32(); });
    // No setter is passed, which is what makes the property read-only: a script that assigns it
    // fails with an error instead of being ignored.
    cls->AddProperty(QStringLiteral("Name"), QStringLiteral("String"),
                     [](ScriptObject&, const ScriptArgList&) { return ScriptValue(QStringLiteral("sayaç")); });
    // A var parameter goes back to the script by overwriting its slot in the argument list. With
    // value 5 and N = 3, slot 1 becomes 8 and the script's Total receives it, while True is the
    // function's own result.
    cls->AddMethod(QStringLiteral("function Plus(N: Integer; var Total: Integer): Boolean"), [](ScriptObject& o, ScriptArgList& a) {
        a[1] = ScriptValue(static_cast<Counter&>(o).value + a[0].ToInt32());
        return ScriptValue(true);
    });
    // The declaration fixes the order of the event's arguments: FireEvent passes the sender first
    // and the new value second, and the script's handler declares the same two.
    cls->AddEvent(QStringLiteral("OnChanged"), QStringLiteral("Sender: TObject; NewValue: Integer"));
    return cls;
}

// The library's pair around SQL building, as the scripts call it.
void AddSeparatorRoutines(Script& script)
{
    // The routine names must be spelled exactly as the script texts call them, since a script
    // finds a host routine by its name, whatever its case.
    script.AddRoutine(QStringLiteral("procedure SaveDecimalSeperator"), [](ScriptCall&) {
        ScriptSeparators::Save();
        return ScriptValue();
    });
    script.AddRoutine(QStringLiteral("procedure UpdateDecimalSeperator"), [](ScriptCall&) {
        ScriptSeparators::Update();
        return ScriptValue();
    });
}

TEST(ScriptHostTest, RegisteredClassWithPropertyAndEvent)
{
    Script script;
    ScriptClass* cls = AddCounterClass(script);
    // The test keeps its own shared reference, so it can read the value and fire the event after
    // the script has run.
    auto counter = std::make_shared<Counter>(cls);
    ASSERT_TRUE(script.AddObject(QStringLiteral("Counter"), counter));
    // Covers the three kinds of access in one run: a property write, a method call with a var
    // argument, and @Changed stored as the event's handler. Nothing calls Changed yet; that
    // happens when the host fires the event.
    script.SetText(QStringLiteral(
        "var Seen: Integer; Total: Integer; Who: String;\n"
        "procedure Changed(Sender: TObject; NewValue: Integer);\n"
        "begin Seen := NewValue; Who := TCounter(Sender).Name; end;\n"
        "begin\n"
        "  Counter.Value := 5;\n"
        "  Counter.Plus(3, Total);\n"
        "  Counter.OnChanged := @Changed;\n"
        "end."));
    ASSERT_TRUE(script.Execute()) << script.Error().message.toStdString();
    EXPECT_EQ(counter->value, 5);
    EXPECT_EQ(script.GetVariable(QStringLiteral("Total")).ToInt(), 8);
    EXPECT_TRUE(counter->HasHandler(QStringLiteral("OnChanged")));
    // the main block has run; the script stays alive for the host's events
    EXPECT_TRUE(counter->FireEvent(QStringLiteral("OnChanged"), {ScriptValue(std::static_pointer_cast<ScriptObject>(counter)), ScriptValue(42)}));
    // The handler has finished by the time FireEvent returns, so the script's variable can be read
    // at once.
    EXPECT_EQ(script.GetVariable(QStringLiteral("Seen")).ToInt(), 42);
    // Who was filled through the cast TCounter(Sender), so the object passed as Sender reached the
    // script with its class intact. The lower-case lookup shows that the host's lookups ignore
    // case too.
    EXPECT_EQ(script.GetVariable(QStringLiteral("who")).ToString(), QStringLiteral("sayaç"));

    // Replacing the text keeps what was registered: Counter is still known, so the failure is
    // about writing Name and not about an undeclared name.
    script.SetText(QStringLiteral("begin Counter.Name := 'x'; end."));
    EXPECT_FALSE(script.Execute());
    EXPECT_TRUE(script.Error().message.contains(QStringLiteral("salt okunur")));
}

TEST(ScriptHostTest, HostRoutinesGetArgumentsInOrderAndWriteVarParametersBack)
{
    Script script;
    QStringList calls;
    // Logs the first and third arguments and overwrites the second, so one call shows argument
    // order, default values and write-back together.
    const auto handler = [&](ScriptCall& call) {
        // Index 2 exists although the script passes two arguments: the declared default 7 is
        // filled in before the handler runs, which gives "InputText:ilk/7".
        calls << call.name + QLatin1Char(':') + call[0].ToString() + QLatin1Char('/') + call[2].ToString();
        call[1] = ScriptValue(QStringLiteral("yazılan"));
        return ScriptValue(true);
    };
    ASSERT_TRUE(script.AddRoutine(QStringLiteral("function InputText(DefStr: String; var T: String; Tip: Integer = 7): Boolean"),
                                  handler));
    // installing twice registers once: the first handler stays
    EXPECT_FALSE(script.AddRoutine(QStringLiteral("function InputText(A: String; var B: String): Boolean"),
                                   [](ScriptCall&) { return ScriptValue(false); }));
    // The language's own routines count as taken names as well, so a host cannot replace IntToStr;
    // the call returns false and the built-in one keeps working in the script below.
    EXPECT_FALSE(script.AddRoutine(QStringLiteral("function IntToStr(I: Integer): String"), handler));
    EXPECT_TRUE(script.AddVariable(QStringLiteral("FFilter"), QStringLiteral("String"), ScriptValue(QString())));
    // Variable names are compared without regard to case, so this is a second FFilter and is
    // refused.
    EXPECT_FALSE(script.AddVariable(QStringLiteral("ffilter"), QStringLiteral("String")));
    EXPECT_TRUE(script.AddConstant(QStringLiteral("skAverage"), ScriptValue(2)));
    // FFilter ends up as the text written back by the handler followed by the constant: "yazılan"
    // + "2".
    script.SetText(QStringLiteral("var s: String; ok: Boolean;\n"
                                  "begin ok := InputText('ilk', s); FFilter := s + IntToStr(skAverage); end."));
    ASSERT_TRUE(script.Execute()) << script.Error().message.toStdString();
    EXPECT_EQ(calls, QStringList{QStringLiteral("InputText:ilk/7")});
    EXPECT_EQ(script.GetVariable(QStringLiteral("FFILTER")).ToString(), QStringLiteral("yazılan2"));
    EXPECT_TRUE(script.GetVariable(QStringLiteral("ok")).ToBool());
    // Host variables can also be set after a run, and the next read sees the new value.
    EXPECT_TRUE(script.SetVariable(QStringLiteral("FFilter"), ScriptValue(QStringLiteral("yeni"))));
    EXPECT_EQ(script.GetVariable(QStringLiteral("FFilter")).ToString(), QStringLiteral("yeni"));
    // Starts as true so that the check proves GetVariable cleared it for the unknown name.
    bool found = true;
    script.GetVariable(QStringLiteral("Yok"), &found);
    EXPECT_FALSE(found);
}

// A host's type names are read as a script's: "array of T" is an array, a name that only
// begins with "array" is an unknown type.
TEST(ScriptHostTest, HostTypeNamesBeginningWithArray)
{
    Script script;
    // An open array parameter arrives as one argument holding an array value, whose items the
    // handler walks.
    ASSERT_TRUE(script.AddRoutine(QStringLiteral("function Sum(A: array of Integer): Integer"), [](ScriptCall& call) {
        int sum = 0;
        for (const ScriptValue& v : call[0].ToArray().Items())
            sum += v.ToInt32();
        return ScriptValue(sum);
    }));
    // A declaration that cannot be read throws ScriptError, unlike a name that is already taken,
    // for which AddRoutine returns false.
    EXPECT_THROW(script.AddRoutine(QStringLiteral("procedure P(A: ArrayOfInt)"), [](ScriptCall&) { return ScriptValue(); }),
                 ScriptError);
    EXPECT_THROW(script.AddRoutine(QStringLiteral("function F: arrayX"), [](ScriptCall&) { return ScriptValue(); }), ScriptError);
    // AddVariable reports a bad type by returning false rather than by throwing, so callers have
    // to look at its result.
    EXPECT_FALSE(script.AddVariable(QStringLiteral("V"), QStringLiteral("arrayX")));
    // The whole type text must be used up: a valid type followed by another word is refused as
    // well.
    EXPECT_FALSE(script.AddVariable(QStringLiteral("W"), QStringLiteral("array of Integer x")));
    EXPECT_TRUE(script.AddVariable(QStringLiteral("Z"), QStringLiteral("array[1..2] of String")));
    script.SetText(QStringLiteral("begin Z[2] := IntToStr(Sum([1, 2, 3])); end."));
    ASSERT_TRUE(script.Execute()) << script.Error().message.toStdString();
    // The first index is the script's own, counted from the declared lower bound 1, so 2 is the
    // element the script wrote: 1 + 2 + 3 = 6.
    EXPECT_EQ(script.GetVariable(QStringLiteral("Z")).ToArray().At(2, -1).ToString(), QStringLiteral("6"));
}

TEST(ScriptHostTest, CallsByNameWithVarParametersAndSkipsMissingOnes)
{
    // Records any message box, so that the end of the test can show that calling absent routines
    // displays nothing.
    ScriptedPresenter presenter;
    ScopedPresenter scope(presenter);
    Script script;
    script.SetText(QStringLiteral(
        "var Runs: Integer;\n"
        "function ReadFilter(var Filter: String): Boolean; begin Filter := 'KARTNO = 5'; Result := True; end;\n"
        "function CallReportFunction(A: Integer; B: String = 'b'): String; begin Result := B + IntToStr(A); end;\n"
        "procedure Execute; begin Runs := Runs + 1; end;\n"
        "begin end."));
    // Compiling is enough before Call; the main block does not have to run first.
    ASSERT_TRUE(script.Compile());
    // The list needs a slot for the var parameter, and it must be a variable of the caller because
    // Call writes the changed value back into it.
    ScriptArgList params{ScriptValue(QString())};
    ScriptValue result;
    EXPECT_EQ(script.Call(QStringLiteral("readfilter"), params, &result), ScriptCallResult::Done);
    EXPECT_TRUE(result.ToBool());
    EXPECT_EQ(params[0].ToString(), QStringLiteral("KARTNO = 5"));
    // One argument for two parameters: B takes its default 'b', so the result is 'b' + '3'.
    ScriptArgList two{ScriptValue(3)};
    EXPECT_EQ(script.Call(QStringLiteral("CallReportFunction"), two, &result), ScriptCallResult::Done);
    EXPECT_EQ(result.ToString(), QStringLiteral("b3"));

    EXPECT_FALSE(script.FunctionExists(QStringLiteral("Start")));
    EXPECT_TRUE(script.FunctionExists(QStringLiteral("EXECUTE")));
    // A host can call its fixed sequence of hooks without asking which ones the script declares.
    // Only Execute exists here, so Runs ends at 1.
    for (const char* name : {"Start", "Execute", "Finish"})
        script.Call(QString::fromLatin1(name));
    // An absent routine has its own result value and leaves Error empty, so it can be told apart
    // from a routine that failed.
    EXPECT_EQ(script.Call(QStringLiteral("Start")), ScriptCallResult::Missing);
    EXPECT_EQ(script.GetVariable(QStringLiteral("Runs")).ToInt(), 1);
    EXPECT_TRUE(script.Error().IsEmpty());
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST(ScriptHostTest, BindingScriptSeesItsParentAndOnShowRunsBeforeTheMainBlock)
{
    QDialog form;
    form.setObjectName(QStringLiteral("Form1"));
    auto* button = new QPushButton(&form);
    button->setObjectName(QStringLiteral("Button1"));
    auto* edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("Edit1"));

    Script main;
    // Button1 is not registered as a name of its own; the scripts reach it as a member of Self, by
    // the object name set above.
    main.AddObject(QStringLiteral("Self"), ScriptControls::Wrap(&form));
    main.AddObject(QStringLiteral("Edit1"), ScriptControls::Wrap(edit));
    main.SetText(QStringLiteral(
        "var Shown, Clicks: Integer; Order: String;\n"
        "procedure FormShow(Sender: TObject); begin Shown := Shown + 1; Order := Order + 'show '; end;\n"
        "procedure Button1Click(Sender: TObject; AButtonIndex: Integer);\n"
        "begin Clicks := Clicks + 1; Edit1.Text := TButton(Sender).Name + IntToStr(AButtonIndex); end;\n"
        "begin Order := Order + 'main'; end."));
    ASSERT_TRUE(main.Compile());
    ScriptArgList sender{ScriptValue(ScriptControls::Wrap(&form))};
    // The call comes between Compile and Execute on purpose. Variables changed by FormShow keep
    // their values when the main block starts, so Order grows from "show " to "show main".
    ASSERT_EQ(main.Call(QStringLiteral("FormShow"), sender), ScriptCallResult::Done);
    ASSERT_TRUE(main.Execute());
    EXPECT_EQ(main.GetVariable(QStringLiteral("Order")).ToString(), QStringLiteral("show main"));

    Script binding;
    // The parent must be set before compiling, since both Self and @Button1Click are found in the
    // parent script. The handler then runs on the parent's variables, which is why Clicks is read
    // from main.
    binding.SetParent(&main);
    binding.SetText(QStringLiteral("Begin\n  Self.Button1.OnClick:= @Button1Click;\nEnd."));
    ASSERT_TRUE(binding.Execute()) << binding.Error().message.toStdString();
    // click() emits its signal directly, so the script's handler has finished when it returns and
    // no event loop is needed.
    button->click();
    button->click();
    EXPECT_EQ(main.GetVariable(QStringLiteral("Clicks")).ToInt(), 2);
    // The button's name "Button1" followed by the index 0; each click replaces the text rather
    // than adding to it.
    EXPECT_EQ(edit->text(), QStringLiteral("Button10"));

    // A handler name that neither script declares is caught at compile time, before any event is
    // bound. Position 2:26 is the @ sign, with lines and columns counted from 1.
    Script wrong;
    wrong.SetParent(&main);
    wrong.SetText(QStringLiteral("Begin\n  Self.Button1.OnClick:= @Yok;\nEnd."));
    EXPECT_FALSE(wrong.Compile());
    EXPECT_EQ(wrong.FormErrorText(), QStringLiteral("'Yok' betiğin bir yordamı değil\r\nPosition: 2:26"));
}

TEST(ScriptHostTest, ShowModalGoesThroughTheDialogSeam)
{
    ScriptedPresenter presenter;
    ScopedPresenter scope(presenter);
    // Answers the dialog with 1 instead of showing it, so ShowModal returns to the script without
    // blocking the test.
    presenter.OnDialog(QStringLiteral("Form1"), [](QDialog&) { return 1; });
    QDialog form;
    form.setObjectName(QStringLiteral("Form1"));
    Script script;
    script.AddObject(QStringLiteral("Self"), ScriptControls::Wrap(&form));
    // Caption is the Qt window title, and the modal result comes back as an Integer, so the
    // message reads "sonuç 1".
    script.SetText(QStringLiteral("var r: Integer; begin Self.Caption := 'Başlık'; r := Self.ShowModal; ShowMessage('sonuç ' + IntToStr(r)); end."));
    ASSERT_TRUE(script.Execute()) << script.Error().message.toStdString();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Başlık"));
    EXPECT_EQ(presenter.DialogsRun().size(), 1);
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("sonuç 1"));
}

TEST(ScriptHostTest, ControlRegistryCreatesTheFormsControls)
{
    QWidget* edit = ScriptControls::Create(QStringLiteral("TcxTextEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(edit), nullptr);
    // The class name is the one the widget was created under, not its Qt class, which here is a
    // QLineEdit.
    EXPECT_EQ(ScriptControls::ClassNameOf(edit), QStringLiteral("TcxTextEdit"));
    EXPECT_EQ(ScriptControls::Wrap(edit), ScriptControls::Wrap(edit)); // one object per widget
    // An unknown class name gives a null pointer and not a default widget, so callers must check
    // the result.
    EXPECT_EQ(ScriptControls::Create(QStringLiteral("TBilinmeyen")), nullptr);
    EXPECT_TRUE(ScriptControls::Knows(QStringLiteral("tcxcheckbox")));
    Script script;
    script.AddObject(QStringLiteral("E"), ScriptControls::Wrap(edit));
    // The wrapper outlives the widget it stands for: after Free the name E is still known, but
    // using it is a script error rather than access to a dead widget.
    script.SetText(QStringLiteral("begin E.Text := 'abc'; E.Free; E.Text := 'x'; end."));
    EXPECT_FALSE(script.Execute());
    EXPECT_TRUE(script.Error().message.contains(QStringLiteral("serbest")));
    // Delivers pending deferred deletions now, because no event loop runs after the test body to
    // do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ScriptFileTest : public ProgramFolderTest {};

TEST_F(ScriptFileTest, ScriptFilesAreUtf8OrCp1254)
{
    // Turkish letters stand in both a variable name and a text, so a wrongly decoded file would
    // break the result.
    const QString source = QStringLiteral("var Çıktı: String;\nbegin çıktı := 'şeker'; end.");
    for (const bool utf8 : {true, false}) {
        QFile file(pathInProgramFolder(QStringLiteral("ornek.pas")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(utf8 ? source.toUtf8() : EncodeText(source, CodePage::Cp1254));
        // Closing flushes the bytes to disk before the script opens the same file.
        file.close();
        Script script;
        ASSERT_TRUE(script.LoadFromFile(programFolder() + QStringLiteral("\\ornek.pas").replace(QLatin1Char('/'), QLatin1Char('\\'))));
        ASSERT_TRUE(script.Execute()) << script.Error().message.toStdString();
        // Declared as Çıktı and looked up as ÇIKTI: dotless ı has to match I, which a plain ASCII
        // comparison would not do.
        EXPECT_EQ(script.GetVariable(QStringLiteral("ÇIKTI")).ToString(), QStringLiteral("şeker"));
    }
    Script missing;
    EXPECT_FALSE(missing.LoadFromFile(pathInProgramFolder(QStringLiteral("yok.pas"))));
}

TEST_F(ScriptFileTest, QueryClassRunsOnThePeriodConnection)
{
    Connection connection;
    connection.Settings().driver = DbDriver::SQLite;
    connection.Settings().database = pathInProgramFolder(QStringLiteral("donem.db"));
    // The script's TFDQuery names no connection and works on the one set here. The connection is a
    // local of this test, hence the reset to null at the end.
    ScriptDatabase::SetConnection(&connection);
    Script script;
    // The decimal switch matters for the first INSERT: with a comma, 1.5 would be written as 1,5
    // and SQL would read five values for four columns. The second row passes its text as a
    // parameter instead. The final Q.Open after Q.Free is a deliberate error.
    script.SetText(QStringLiteral(
        "var Q: TFDQuery; Out: String; Total: Double; Last: TDateTime;\n"
        "begin\n"
        "  Q := TFDQuery.Create(nil);\n"
        "  try\n"
        "    Q.SQL.Text := 'CREATE TABLE T (ID INTEGER, AD TEXT, TUTAR REAL, TARIH TEXT)';\n"
        "    Q.ExecSQL;\n"
        "    SaveDecimalSeperator;\n"
        "    Q.SQL.Text := 'INSERT INTO T VALUES (1, ''Çay'', ' + FloatToStr(1.5) + ', ''2024-01-05 00:00:00'')';\n"
        "    UpdateDecimalSeperator;\n"
        "    Q.ExecSQL;\n"
        "    Q.SQL.Clear; Q.SQL.Add('INSERT INTO T VALUES (2, :AD, 2.25, ''2024-02-01 00:00:00'')');\n"
        "    Q.ParamByName('AD').AsString := 'Şeker';\n"
        "    Q.ExecSQL;\n"
        "    Q.SQL.Text := 'SELECT ID, AD, TUTAR, TARIH FROM T ORDER BY ID';\n"
        "    Q.Open;\n"
        "    while not Q.Eof do begin\n"
        "      Out := Out + IntToStr(Q.FieldByName('ID').AsInteger) + Q.FieldByName('AD').AsString + ';';\n"
        "      Total := Total + Q.FieldByName('TUTAR').AsFloat;\n"
        "      Last := Q.FieldByName('TARIH').AsDateTime;\n"
        "      Q.Next;\n"
        "    end;\n"
        "    Q.Close;\n"
        "  finally\n"
        "    Q.Free;\n"
        "  end;\n"
        "  Q.Open;\n"
        "end."));
    // Registering after SetText is fine as long as it happens before Execute, because names are
    // resolved when the script is compiled.
    AddSeparatorRoutines(script);
    EXPECT_FALSE(script.Execute());
    EXPECT_TRUE(script.Error().message.contains(QStringLiteral("serbest"))) << script.Error().message.toStdString();
    EXPECT_EQ(script.Error().line, 26);
    EXPECT_EQ(script.GetVariable(QStringLiteral("Out")).ToString(), QStringLiteral("1Çay;2Şeker;"));
    EXPECT_DOUBLE_EQ(script.GetVariable(QStringLiteral("Total")).ToFloat(), 3.75);
    // Last is overwritten for each row, so it holds the date of the second one, read from a TEXT
    // column.
    EXPECT_EQ(script.GetVariable(QStringLiteral("Last")).ToDateTime().date(), QDate(2024, 2, 1));
    ScriptDatabase::SetConnection(nullptr);
}

TEST_F(ScriptFileTest, BackgroundScriptUsesItsOwnConnectionAndAsksTheWindowThread)
{
    ScriptedPresenter presenter;
    ScopedPresenter scope(presenter);
    QThread* shownOn = nullptr;
    // Remembers the thread on which the message was shown, to compare with the application's
    // thread at the end.
    presenter.whenShown = [&](const MessageRequest&) { shownOn = QThread::currentThread(); };
    Connection window;
    window.Settings().driver = DbDriver::SQLite;
    window.Settings().database = pathInProgramFolder(QStringLiteral("arka.db"));
    window.Execute(QStringLiteral("CREATE TABLE T (AD TEXT)"));
    window.Execute(QStringLiteral("INSERT INTO T VALUES ('kayıt')"));
    // Closed before the background script starts, so a connection found open afterwards would mean
    // that the script had used this one.
    window.Close();
    ScriptDatabase::SetConnection(&window);
    std::atomic<bool> done{false};
    std::atomic<bool> ok{false};
    // The thread object may be deleted once it has finished, so it is held in a QPointer and
    // tested before waiting on it. The lambda captures locals by reference, which must stay alive
    // until it is done.
    const QPointer<QThread> thread = RunScriptInBackground([&] {
        Script script;
        script.SetText(QStringLiteral(
            "var Q: TFDQuery;\n"
            "begin Q := TFDQuery.Create(nil); Q.SQL.Text := 'SELECT AD FROM T'; Q.Open;\n"
            "  ShowMessage(Q.FieldByName('AD').AsString); Q.Free; end."));
        // The result is stored before done is set, so a window thread that sees done also sees the
        // final result.
        ok = script.Execute();
        done = true;
    });
    // Events have to be processed while waiting: the script's ShowMessage is carried out on this
    // thread, and a plain wait would leave both threads stuck. The limit turns a hang into a
    // failed test.
    QElapsedTimer timer;
    timer.start();
    // Generous waits: on a loaded machine the thread's start and its connection take time.
    while (!done && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(done);
    if (thread)
        thread->wait(30000); // it still closes its own connection after the script
    EXPECT_TRUE(ok);
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("kayıt"));
    EXPECT_EQ(shownOn, QCoreApplication::instance()->thread());
    EXPECT_FALSE(window.IsOpen()); // the background thread opened a connection of its own
    ScriptDatabase::SetConnection(nullptr);
}

// Each thread has its own separator switch: a background script that switches it while
// the window thread formats never changes a number the window writes or reads, and what
// it asks the window thread to do runs under its own switch.
TEST(ScriptHostTest, BackgroundAndWindowThreadFormatNumbersWhileTheSwitchFlips)
{
    // Gives both scripts the same routines. Print keeps a reference to the caller's list, so the
    // list must outlive the script.
    const auto install = [](Script& script, QStringList& out) {
        AddSeparatorRoutines(script);
        script.AddRoutine(QStringLiteral("procedure Print(S: String)"), [&out](ScriptCall& call) {
            out << call[0].ToString();
            return ScriptValue();
        });
        script.AddRoutine(QStringLiteral("function OnTheWindowThread(D: Double): String"), [](ScriptCall& call) {
            QString text;
            // The text is a local written by the lambda and read right after, so this relies on
            // RunOnWindowThread returning once the work is done.
            RunOnWindowThread([&] { text = ScriptValue::FloatToStr(call[0].ToFloat()); });
            return ScriptValue(text);
        });
    };
    // Four lines per round. The third joins '2' with the text of 0.25 and parses the result,
    // giving 20.25 or 20,25; it comes out right only if formatting and parsing use the same
    // separator.
    const QString numbers = QStringLiteral(
        "Print(FloatToStr(1.5)); Print(FormatFloat('#,##0.00', 1234.5)); "
        "Print(FloatToStr(StrToFloat('2' + FloatToStr(0.25)))); Print(OnTheWindowThread(0.5));");
    QStringList background, window;
    std::atomic<bool> done{false}, ok{false};
    const QPointer<QThread> thread = RunScriptInBackground([&] {
        Script script;
        install(script, background);
        // The switch goes on and off 500 times, and each round prints its four lines while it is
        // on.
        script.SetText(QStringLiteral("var i: Integer; begin for i := 1 to 500 do begin SaveDecimalSeperator; %1 "
                                      "UpdateDecimalSeperator; end; end.").arg(numbers));
        ok = script.Execute();
        done = true;
    });
    // the window thread formats for as long as the background script runs, and serves its calls
    Script script;
    install(script, window);
    // Besides reporting the end, it processes events, which lets the background script's
    // window-thread calls complete.
    script.AddRoutine(QStringLiteral("function BackgroundDone: Boolean"), [&done](ScriptCall&) {
        QCoreApplication::processEvents();
        return ScriptValue(done.load());
    });
    // The repeat loop runs its body before the test, so there is at least one round to check even
    // if the background script has already ended.
    script.SetText(QStringLiteral("begin repeat %1 until BackgroundDone; end.").arg(numbers));
    ASSERT_TRUE(script.Execute()) << script.Error().message.toStdString();
    ASSERT_TRUE(done);
    if (thread)
        thread->wait(10000);
    EXPECT_TRUE(ok);
    const QStringList program = {QStringLiteral("1,5"), QStringLiteral("1.234,50"), QStringLiteral("20,25"), QStringLiteral("0,5")};
    // With the switch on, the grouping sign disappears too: '#,##0.00' gives 1234.50, not 1234,50
    // or 1,234.50.
    const QStringList sql = {QStringLiteral("1.5"), QStringLiteral("1234.50"), QStringLiteral("20.25"), QStringLiteral("0.5")};
    // Pairs each thread's lines with its expected ones by reference, so the lists are not copied.
    const struct {
        const QStringList& out;
        const QStringList& expected;
    } threads[] = {{background, sql}, {window, program}};
    for (const auto& t : threads) {
        ASSERT_FALSE(t.out.isEmpty());
        // Whole rounds of four are required for i % 4 to pick the matching expected line.
        ASSERT_EQ(t.out.size() % 4, 0);
        for (int i = 0; i < t.out.size(); ++i)
            ASSERT_EQ(t.out.at(i), t.expected.at(i % 4)) << "line " << i;
    }
    // 500 rounds of four lines.
    EXPECT_EQ(background.size(), 2000);
    EXPECT_FALSE(ScriptSeparators::Switched());
}
} // namespace
