/*
 * Writes form definitions and script files into the program folder, runs them as script forms or
 * as templates, and checks what ran and in which order. A script form stays alive in
 * ScriptFormSlot after its run, so its Log variable can be read and its button clicked afterwards.
 * A template leaves only its rows in the LOG table behind. Failures are judged by the boxes the
 * presenter has collected, which add up within one test.
 */
#include "reports/scripting/scriptform.h"
#include "reports/scripting/tests/scriptlibraryfixture.h"

#include "framework/forms/formhooks.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "platform/script/scriptdatabase.h"
#include "reports/scripting/registerscripting.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace zd;

namespace {

// %1 stands for a whole property line, so an empty text removes the OnShow binding altogether,
// while %2 is only the handler name after OnClick.
const char kForm[] =
    "object KartForm: TForm\r\n"
    "  Width = 300\r\n"
    "  Height = 200\r\n"
    "  Caption = 'Kart'\r\n"
    "  %1\r\n"
    "  object Button1: TButton\r\n"
    "    Caption = 'Tamam'\r\n"
    "    OnClick = %2\r\n"
    "  end\r\n"
    "end\r\n";

// Each step of a script form or template appends its name to Log; templates, having no
// script left after the run, write it into the LOG table.
const char kFormScript[] =
    "var Log: String;\n"
    "procedure FormShow(Sender: TObject); begin Log := Log + 'show '; end;\n"
    "procedure Button1Click(Sender: TObject); begin Log := Log + 'click '; end;\n"
    "begin Log := Log + 'main(' + VarToStr(FIslemNo) + ',' + VarToStr(GetVariable('FDetayIslemNo')) + ') '; end.";

// Ties a test to the single ScriptFormSlot: the helpers look at whichever form is open there, so
// their results change with each run.
class ScriptFormTest : public ScriptLibraryTest {
protected:
    void SetUp() override
    {
        // The base comes first because the LOG table is made on the connection it opens.
        ScriptLibraryTest::SetUp();
        RegisterScripting();
        Conn().Execute("CREATE TABLE LOG(ADIM TEXT)");
    }
    void TearDown() override
    {
        // The slot is shared by the whole process. A form left in it would break the tests that
        // expect no window at their start, and it has to go before the base takes down the main
        // window and database.
        ScriptFormSlot::Instance().Free();
        ScriptLibraryTest::TearDown();
    }
    QString Write(const QString& name, const QByteArray& text)
    {
        // The file is closed, and so flushed, when this object goes out of scope, so the caller
        // can run the returned path at once.
        QFile file(pathInProgramFolder(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return file.fileName();
    }
    QString WriteForm(const QString& name, const char* onShow = "OnShow = FormShow", const char* onClick = "Button1Click")
    {
        // Both values go in with one arg call, so text put in for %1 is not searched again for %2.
        return Write(name, QString::fromLatin1(kForm).arg(QLatin1String(onShow), QLatin1String(onClick)).toLatin1());
    }
    static QString FormLog()
    {
        // "(yok)" tells a slot without a script apart from a script whose log is still empty.
        Script* script = ScriptFormSlot::Instance().MainScript();
        return script ? script->GetVariable(QStringLiteral("Log")).ToString() : QStringLiteral("(yok)");
    }
    static QAbstractButton* Button()
    {
        // The child is found by its object name, which has to equal the name in the form
        // definition. Without an open window the result is null, so tests assert it before
        // clicking.
        QWidget* window = ScriptFormSlot::Instance().Window();
        return window ? window->findChild<QAbstractButton*>(QStringLiteral("Button1")) : nullptr;
    }
    QStringList Errors() const
    {
        QStringList texts;
        for (const MessageRequest& shown : presenter.Shown())
            texts << shown.remark + QStringLiteral(": ") + shown.text;
        return texts;
    }
    static QByteArray Template(const char* body) { return QByteArray(body); }
};

TEST_F(ScriptFormTest, AFormDefinitionBesideTheFileMakesItAScriptForm)
{
    // The definition, the script and the path asked for differ in letter case (kart.dfm, KART.zdt,
    // kart.zdt), so the lookup has to match names regardless of case even on a case-sensitive file
    // system.
    WriteForm(QStringLiteral("kart.dfm"));
    Write(QStringLiteral("KART.zdt"), kFormScript);
    ExecuteTemplate(pathInProgramFolder(QStringLiteral("kart.zdt")), 7, QVariant());
    ASSERT_NE(ScriptFormSlot::Instance().Window(), nullptr);
    // The window stays hidden here although its OnShow handler runs, as the log below proves.
    EXPECT_FALSE(ScriptFormSlot::Instance().Window()->isVisible());
    // OnShow runs before the main block; FDetayIslemNo was null, so the script has none.
    EXPECT_EQ(FormLog(), QStringLiteral("show main(7,) "));
    ASSERT_NE(Button(), nullptr);
    Button()->click();
    EXPECT_EQ(FormLog(), QStringLiteral("show main(7,) click "));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_F(ScriptFormTest, ThePascalScriptIsPreferredAndAMainWindowCommandGivesMinusOne)
{
    const QString dfm = WriteForm(QStringLiteral("X.DFM"));
    // Each copy of the script writes its own tag in place of "main(", so the log names the file
    // that was chosen.
    Write(QStringLiteral("X.PAS"), QByteArray(kFormScript).replace("main(", "pas("));
    Write(QStringLiteral("X.ZDR"), QByteArray(kFormScript).replace("main(", "zdr("));
    Write(QStringLiteral("X.ZDT"), QByteArray(kFormScript).replace("main(", "zdt("));
    // The ZDT is asked for by name, yet the PAS beside it wins.
    ASSERT_TRUE(MainHooks().executeScriptForm(pathInProgramFolder(QStringLiteral("X.ZDT")), -1, -1));
    EXPECT_EQ(FormLog(), QStringLiteral("show pas(-1,-1) "));
    QFile::remove(pathInProgramFolder(QStringLiteral("X.PAS")));
    // With the PAS gone the ZDR comes before the ZDT. The path of the definition itself serves as
    // well as that of a script.
    ASSERT_TRUE(ExecuteScriptForm(dfm, -1, -1));
    EXPECT_EQ(FormLog(), QStringLiteral("show zdr(-1,-1) "));
}

TEST_F(ScriptFormTest, ASecondScriptFormFreesTheFirstAndItsScripts)
{
    WriteForm(QStringLiteral("a.dfm"));
    Write(QStringLiteral("a.pas"), kFormScript);
    WriteForm(QStringLiteral("b.dfm"));
    Write(QStringLiteral("b.pas"), kFormScript);
    ASSERT_TRUE(ExecuteScriptForm(pathInProgramFolder(QStringLiteral("a.pas")), -1, -1));
    // QPointer turns null when its object is destroyed, so these two show whether the first form
    // and its button were really deleted and not just replaced in the slot.
    const QPointer<QWidget> first = ScriptFormSlot::Instance().Window();
    const QPointer<QAbstractButton> firstButton = Button();
    ASSERT_TRUE(first);
    ASSERT_TRUE(ExecuteScriptForm(pathInProgramFolder(QStringLiteral("b.pas")), -1, -1));
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstButton);
    EXPECT_NE(ScriptFormSlot::Instance().Window(), nullptr);
    ScriptFormSlot::Instance().Free();
    EXPECT_EQ(ScriptFormSlot::Instance().Window(), nullptr);
    EXPECT_EQ(ScriptFormSlot::Instance().MainScript(), nullptr);
}

TEST_F(ScriptFormTest, ABindingToAMissingHandlerFailsAfterTheMainBlock)
{
    // OnShow is left out, so the missing YokClick is the sole binding and the log can hold nothing
    // but the main block.
    WriteForm(QStringLiteral("m.dfm"), "", "YokClick");
    Write(QStringLiteral("m.pas"), kFormScript);
    ASSERT_TRUE(ExecuteScriptForm(pathInProgramFolder(QStringLiteral("m.dfm")), -1, -1));
    EXPECT_EQ(FormLog(), QStringLiteral("main(-1,-1) "));
    // Exactly one box is expected: the failed binding is reported once and the main block adds no
    // error of its own.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hata"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("Position: "))) << presenter.Last().text.toStdString();
    // nothing was bound, so the click reaches no handler
    Button()->click();
    EXPECT_EQ(FormLog(), QStringLiteral("main(-1,-1) "));
}

// The cases run one after another on the same presenter, so the box counts carry over: none after
// bos, one after hatali, and kirik adds the second.
TEST_F(ScriptFormTest, FailuresOfTheFormAndItsScript)
{
    // no form definition: not a script form, nothing done
    Write(QStringLiteral("yalniz.pas"), kFormScript);
    EXPECT_FALSE(ExecuteScriptForm(pathInProgramFolder(QStringLiteral("yalniz.pas")), -1, -1));
    EXPECT_FALSE(ExecuteScriptForm(pathInProgramFolder(QStringLiteral("hic.pas")), -1, -1));
    EXPECT_EQ(ScriptFormSlot::Instance().Window(), nullptr);
    // a definition without a script: an unshown window, no message
    WriteForm(QStringLiteral("bos.dfm"));
    // True means that a form definition was found, not that a script ran.
    EXPECT_TRUE(ExecuteScriptForm(pathInProgramFolder(QStringLiteral("bos.dfm")), -1, -1));
    ASSERT_NE(ScriptFormSlot::Instance().Window(), nullptr);
    EXPECT_FALSE(ScriptFormSlot::Instance().Window()->isVisible());
    EXPECT_TRUE(presenter.Shown().isEmpty());
    // a script that does not compile
    WriteForm(QStringLiteral("hatali.dfm"));
    Write(QStringLiteral("hatali.pas"), "begin Log := ; end.");
    EXPECT_TRUE(ExecuteScriptForm(pathInProgramFolder(QStringLiteral("hatali.pas")), -1, -1));
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hata"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("\r\nPosition: 1:"))) << presenter.Last().text.toStdString();
    // an unreadable definition is reported and the run goes on with the script
    Write(QStringLiteral("kirik.dfm"), "object F: TForm\r\n  Caption = 'acik\r\nend\r\n");
    Write(QStringLiteral("kirik.pas"), kFormScript);
    EXPECT_TRUE(ExecuteScriptForm(pathInProgramFolder(QStringLiteral("kirik.pas")), -1, -1));
    // Index 0 still holds the compile error of hatali.pas, so the box for the broken definition is
    // at 1.
    EXPECT_EQ(presenter.Shown().at(1).remark, QStringLiteral("Hatalı İşlem"));
    // There is no "show" because the OnShow binding was to come from the definition that could not
    // be read.
    EXPECT_EQ(FormLog(), QStringLiteral("main(-1,-1) "));
}

TEST_F(ScriptFormTest, ATemplateRunsTheEntriesItDeclares)
{
    // Quotes are doubled inside the script's literals, so the SQL receives plain ones: with 12 and
    // 3 the inserted text is "Execute 12 3".
    Write(QStringLiteral("sadece.zdt"),
          "procedure Execute; begin ExecSQL('INSERT INTO LOG VALUES(''Execute ' + VarToStr(FIslemNo) + ' ' +"
          " VarToStr(FDetayIslemNo) + ''')'); end;\nbegin end.");
    Write(QStringLiteral("hepsi.zdt"),
          "procedure Start; begin ExecSQL('INSERT INTO LOG VALUES(''Start'')'); end;\n"
          "procedure Execute; begin ExecSQL('INSERT INTO LOG VALUES(''' + TEMPLATEDIR + ''')'); end;\n"
          "procedure Finish; begin ExecSQL('INSERT INTO LOG VALUES(''Finish'')'); end;\nbegin end.");
    FormHooks().executeTemplate(pathInProgramFolder(QStringLiteral("SADECE.ZDT")), 12, 3);
    ExecuteTemplate(pathInProgramFolder(QStringLiteral("hepsi.zdt")), 12, QVariant());
    // The first row comes from sadece.zdt, which has no Start or Finish and still runs. The other
    // three show that hepsi.zdt runs Start, Execute and Finish in that order.
    EXPECT_EQ(Column(QStringLiteral("SELECT ADIM FROM LOG")),
              QStringList({QStringLiteral("Execute 12 3"), QStringLiteral("Start"), TemplateOptionFolder(),
                           QStringLiteral("Finish")}));
    EXPECT_TRUE(TemplateOptionFolder().endsWith(QStringLiteral("/TEMPLATES")));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    // the open script form is not touched
    EXPECT_EQ(ScriptFormSlot::Instance().Window(), nullptr);
}

TEST_F(ScriptFormTest, TemplateFailuresShowTheirBoxes)
{
    ExecuteTemplate(pathInProgramFolder(QStringLiteral("yok.zdt")), -1, -1);
    Write(QStringLiteral("bozuk.zdt"), "procedure Execute; begin x := ; end;\nbegin end.");
    ExecuteTemplate(pathInProgramFolder(QStringLiteral("bozuk.zdt")), -1, -1);
    // One box for each run: the missing file and the code that does not compile are both reported,
    // and neither keeps the next template from running.
    ASSERT_EQ(presenter.Shown().size(), 2);
    EXPECT_EQ(presenter.Shown().at(0).remark, QStringLiteral("Hatalı Template Dosyası"));
    EXPECT_EQ(presenter.Shown().at(0).text, QStringLiteral("Template Dosyası Bulunamadı\r\n\r\nKontrol Edip Tekrar Deneyin"));
    EXPECT_EQ(presenter.Shown().at(1).remark, QStringLiteral("Hatalı Kod"));
    EXPECT_TRUE(presenter.Shown().at(1).text.startsWith(QStringLiteral("1:"))) << presenter.Shown().at(1).text.toStdString();
    EXPECT_TRUE(presenter.Shown().at(1).text.contains(QStringLiteral("…\n")));
}

TEST_F(ScriptFormTest, ABackgroundTemplateAsksOnTheWindowThreadAndWritesOnItsOwnConnection)
{
    Write(QStringLiteral("arka.zdt"),
          "procedure Execute; begin\n"
          "  ExecSQL('INSERT INTO LOG VALUES(''' + VarToStr(FIslemNo) + VarToStr(FDetayIslemNo) + ''')');\n"
          "  zdShowMessageBox('Arka plan', 'Bitti');\nend;\nbegin end.");
    const Qt::HANDLE windowThread = QThread::currentThreadId();
    Qt::HANDLE askedOn = nullptr;
    // The callback notes the thread on which the box is shown, which is compared with the test's
    // own thread at the end.
    presenter.whenShown = [&](const MessageRequest&) { askedOn = QThread::currentThreadId(); };
    auto run = std::make_unique<TExecuteScriptThread>();
    // The operation numbers are left at their defaults, which the script writes as "-1-1".
    run->FTemplateName = pathInProgramFolder(QStringLiteral("arka.zdt"));
    // Ownership passes to Start. The thread is held through a QPointer because it may be deleted
    // once it has finished.
    const QPointer<QThread> thread = TExecuteScriptThread::Start(std::move(run));
    ASSERT_TRUE(thread);
    QElapsedTimer timer;
    timer.start();
    // Events have to be processed while waiting: the worker's message box is answered on this
    // thread, so a plain wait would leave both threads waiting for each other. The 20 second limit
    // ends a run that hangs.
    while (thread && !thread->isFinished() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The pointer is null when the thread object went away during the loop.
    if (thread)
        thread->wait(10000);
    EXPECT_EQ(Column(QStringLiteral("SELECT ADIM FROM LOG")), QStringList({QStringLiteral("-1-1")}));
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Arka plan"));
    EXPECT_EQ(askedOn, windowThread);
}

}  // namespace
