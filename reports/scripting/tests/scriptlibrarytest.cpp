/*
 * Calls the routine library from real scripts and compares what comes back with expected texts,
 * database rows, files and message boxes. Short calls go through Eval, which returns the value of
 * one expression; longer ones go through Run and leave their results in script variables that are
 * read after the run. Dialogs and boxes are answered by the fixture's presenter, so nothing waits
 * for a user. The order of installation matters, because the library sends variables to the script
 * it was last installed in on the current thread.
 */
#include "reports/scripting/tests/scriptlibraryfixture.h"

#include "framework/commands/stdconst.h"
#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "platform/report/report.h"
#include "platform/script/scriptcontrols.h"
#include "platform/script/scriptdatabase.h"
#include "platform/ui/groupbuttons.h"
#include "reports/exports/workbook.h"
#include "platform/script/scriptruntime.h"
#include "platform/script/scriptseparators.h"
#include "platform/script/scriptvalue.h"
#include "platform/text/clock.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <thread>
#include <zip.h>

using namespace zd;

namespace {

TEST_F(ScriptLibraryTest, TextRoutinesGiveThePublishedTexts)
{
    // The rows fix the edge cases. FormatBakiye turns the sign into a side, (B) for positive and
    // (A) for negative. One thousand is "Bin" without "Bir", but one million is "BirMilyon". An
    // amount without a fraction keeps the space after "TL ", and zero gives an empty text.
    const struct {
        // FillString pads on the right with 0 as its last argument and on the left with 1, and an
        // empty fill character means a space. ReplaceString is case-sensitive: the 'A' in 'a-b-A'
        // stays.
        const char* expression;
        // GenerateBarkod with 1 pads to 12 digits before adding the check digit, and with 0 to 7.
        // A longer number is not cut: 14 digits go in and 15 come out.
        const char* expected;
    } cases[] = {
        {"FormatBakiye(1234.5)", "1.234,50 (B)"},
        {"FormatBakiye(-20)", "20,00 (A)"},
        {"FormatBakiye(0.006)", "0,01 (B)"},
        {"SayiYaziIle(0)", ""},
        {"SayiYaziIle(11)", "OnBir"},
        {"SayiYaziIle(100)", "Yüz"},
        {"SayiYaziIle(1000)", "Bin"},
        {"SayiYaziIle(1250)", "BinİkiYüzElli"},
        {"SayiYaziIle(2500)", "İkiBinBeşYüz"},
        {"SayiYaziIle(100000)", "YüzBin"},
        {"SayiYaziIle(1000000)", "BirMilyon"},
        {"SayiYaziIle(1001000)", "BirMilyonBin"},
        {"TLYaziIle(1250.45)", "BinİkiYüzElli TL KırkBeş KR"},
        {"TLYaziIle(0.45)", "KırkBeş KR"},
        {"TLYaziIle(1250)", "BinİkiYüzElli TL "},
        {"TLYaziIle(0)", ""},
        {"FillString('AB', 5, '*', 0)", "AB***"},
        {"FillString('AB', 5, '', 1)", "   AB"},
        {"FillString('ABC', 3, '*', 0)", "ABC"},
        {"QuotedStr('O''Neil')", "'O''Neil'"},
        {"ReplaceString('a-b-A', 'a', 'x')", "x-b-A"},
        {"GenerateBarkod(1, '869', '123')", "8690000001231"},
        {"GenerateBarkod(0, '', '12')", "00000123"},
        {"GenerateBarkod(1, '', '12345678901234')", "123456789012343"},
        {"CreateKampanyaQuery('A = 1')", ""},
    };
    for (const auto& c : cases) {
        // Names the expression of a failing row, as all rows share one assertion.
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(Eval(QString::fromUtf8(c.expression)).ToString(), QString::fromUtf8(c.expected));
    }
}

TEST_F(ScriptLibraryTest, BarcodesAgreeWithTheProgramsCheckDigit)
{
    // '869' and '123' are joined with six zeros to 869000000123. Digits in odd places add up to 19
    // and those in even places to 10, so 19 + 3 * 10 = 49 and the check digit is 1.
    EXPECT_EQ(Eval(QStringLiteral("GenerateBarkod(1, '869', '123')")).ToString(), AddEAN13CheckDigit(QStringLiteral("869000000123")));
    // Here the prefix is empty and '12' becomes 0000012. The weights start with 3, so 1 * 1 + 2 *
    // 3 = 7 and the check digit is 3.
    EXPECT_EQ(Eval(QStringLiteral("GenerateBarkod(0, '', '12')")).ToString(), AddEAN8CheckDigit(QStringLiteral("0000012")));
}

TEST_F(ScriptLibraryTest, ZeroBalanceHasNoSide)
{
    // 0.004 rounds to zero at two places, so the side has to be decided on the rounded amount. The
    // next step up is 0.006 in the table above, which rounds to 0,01 and keeps its (B).
    const QString zero = Eval(QStringLiteral("FormatBakiye(0.004)")).ToString();
    EXPECT_FALSE(zero.contains(QLatin1Char('(')));
    EXPECT_EQ(zero, Eval(QStringLiteral("FormatBakiye(0)")).ToString());
}

TEST_F(ScriptLibraryTest, ABarcodeWithALetterIsARunTimeErrorAtTheCall)
{
    Script script;
    QString error;
    EXPECT_FALSE(Run(script, QStringLiteral("var R: String;\nbegin\n  R := GenerateBarkod(1, '869', '12A');\nend."), &error));
    // The call stands on the third line of the script text, after "var" and "begin", so the error
    // has to point at the call and not at the start of the block.
    EXPECT_EQ(script.Error().line, 3);
    EXPECT_TRUE(error.contains(QStringLiteral("geçerli bir sayı değil"))) << error.toStdString();
}

TEST_F(ScriptLibraryTest, InstallingTwiceAddsNothingTwiceAndResetsTheFilter)
{
    Script script;
    InstallLibToScript(script, false);
    // Counts what the first installation added, so a second one that registers anything again
    // shows up as a larger number.
    const auto installed = script.State()->installed.size();
    // Both variables are moved away from their starting values first; otherwise the reset by the
    // second installation could not be seen.
    script.SetVariable(QStringLiteral("FFilter"), ScriptValue(QStringLiteral("X = 1")));
    script.SetVariable(QStringLiteral("ReadFilterOnly"), ScriptValue(false));
    InstallLibToScript(script, false);
    EXPECT_EQ(script.State()->installed.size(), installed);
    EXPECT_EQ(script.GetVariable(QStringLiteral("FFilter")).ToString(), QString());
    EXPECT_TRUE(script.GetVariable(QStringLiteral("ReadFilterOnly")).ToBool());
    // The names have to survive the second installation as well, not just the count.
    EXPECT_TRUE(script.Knows(QStringLiteral("Self")));
    EXPECT_TRUE(script.Knows(QStringLiteral("ExportAlisIrsaliyesiToMikro")));
}

TEST_F(ScriptLibraryTest, AFormScriptGetsNoSelf)
{
    Script script;
    // True marks a script that belongs to a form. It gets the routines but no blank form under the
    // name Self.
    InstallLibToScript(script, true);
    EXPECT_FALSE(script.Knows(QStringLiteral("Self")));
    EXPECT_TRUE(script.Knows(QStringLiteral("FormatBakiye")));
}

TEST_F(ScriptLibraryTest, TheBlankFormGoesWithItsScript)
{
    // Declared outside the inner block so that it outlives the script and can report the deletion.
    QPointer<QWidget> form;
    {
        Script script;
        InstallLibToScript(script, false);
        // The script holds the form as an object value, so the widget behind it is fetched and
        // only watched here, not owned.
        form = &ScriptControls::WidgetOf(script.GetVariable(QStringLiteral("Self")).ToObject());
        ASSERT_TRUE(form);
    }
    EXPECT_FALSE(form);
}

TEST_F(ScriptLibraryTest, VariablesGoToTheLastInstalledScriptWhileItLives)
{
    Script first;
    InstallLibToScript(first, false);
    // Held by pointer because the second half of the test has to destroy it while the first script
    // lives on.
    auto second = std::make_unique<Script>();
    QString error;
    // Run installs the library again, which makes the second script the target of AddVariable and
    // GetVariable.
    ASSERT_TRUE(Run(*second, QStringLiteral("var Hedef: Integer;\nbegin\nend."), &error)) << error.toStdString();
    // The first script executes, but Hedef exists only in the second. The 7 is written there, and
    // GetVariable reads it back from there into R.
    first.SetText(QStringLiteral("var R: Variant;\nbegin\n  AddVariable('Hedef', 'Integer', 7);\n  R := GetVariable('Hedef');\nend."));
    ASSERT_TRUE(first.Execute()) << first.Error().message.toStdString();
    EXPECT_EQ(second->GetVariable(QStringLiteral("Hedef")).ToInt(), 7);
    EXPECT_EQ(first.GetVariable(QStringLiteral("R")).ToInt(), 7);

    // With its target gone the library must not keep using the dead script, nor fall back to the
    // one that is running.
    second.reset();
    first.SetText(QStringLiteral("var R: Variant;\nbegin\n  AddVariable('Yeni', 'String', 'x');\n  R := GetVariable('Yeni');\nend."));
    ASSERT_TRUE(first.Execute()) << first.Error().message.toStdString();
    // AddVariable had no script to write to, so GetVariable finds nothing and R turns into an
    // empty text. The first script does not learn the name either.
    EXPECT_EQ(first.GetVariable(QStringLiteral("R")).ToString(), QString());
    EXPECT_FALSE(first.Knows(QStringLiteral("Yeni")));
}

TEST_F(ScriptLibraryTest, AnotherThreadsInstallationDoesNotRedirectThisThread)
{
    Script mine;
    InstallLibToScript(mine, true);
    // The other script is installed, and destroyed, wholly on its own thread. Joining at once
    // means both have happened before the check.
    std::thread([] {
        Script theirs;
        TZDFRXLibrary::Instance()->InstallLibToScript(theirs, true);
    }).join();
    // The current script is kept per thread; if it were shared, this would be the other script or
    // nothing.
    EXPECT_EQ(TZDFRXLibrary::Instance()->FScript(), &mine);
}

TEST_F(ScriptLibraryTest, CancelledDialogsWriteTheirCancelValues)
{
    // No answer is set up for the dialogs, so they all end as cancelled.
    Script script;
    QString error;
    // Every variable starts with a value that differs from the cancel value, so an overwrite can
    // be told from a variable left alone.
    ASSERT_TRUE(Run(script, QStringLiteral(
        "var T: String; N, C: Integer; D: TDateTime; F: String; okT, okR, okC, okD, okF: Boolean;\n"
        "begin\n"
        "  T := 'eski'; N := 5; C := 5; D := Now; F := 'A = 1';\n"
        "  okT := InputText('x', 'Başlık', 'Açıklama', 'Etiket', T);\n"
        "  okR := InputRadio('a;b', 'Başlık', 'Açıklama', 'Etiket', N);\n"
        "  okC := InputCheck('a;b', 'Başlık', 'Açıklama', 'Etiket', C);\n"
        "  okD := InputDate('Tarih', D);\n"
        "  okF := ReadSQLFilter('TBLCARI', 'SELECT * FROM TBLCARI', '', 'KARTNO', 'No', '', '', '', '', 'KARTNO', F);\n"
        "end."), &error)) << error.toStdString();
    EXPECT_FALSE(script.GetVariable(QStringLiteral("okT")).ToBool());
    // Cancelling is not the same as leaving the input alone: the text is emptied, both numbers
    // become -1 and the date becomes 0.
    EXPECT_EQ(script.GetVariable(QStringLiteral("T")).ToString(), QString());
    EXPECT_EQ(script.GetVariable(QStringLiteral("N")).ToInt(), -1);
    EXPECT_EQ(script.GetVariable(QStringLiteral("C")).ToInt(), -1);
    EXPECT_EQ(script.GetVariable(QStringLiteral("D")).ToDays(), 0);
    EXPECT_FALSE(script.GetVariable(QStringLiteral("okF")).ToBool());
    // The filter is the exception, since a cancelled ReadSQLFilter keeps the text it was given.
    EXPECT_EQ(script.GetVariable(QStringLiteral("F")).ToString(), QStringLiteral("A = 1"));
}

TEST_F(ScriptLibraryTest, AnsweredTextDialogWritesTheTypedText)
{
    // The answer is tied to the dialog's name. It fills in the edit and returns the result code
    // that the caller would get from a user pressing OK.
    presenter.OnDialog(QStringLiteral("TinputTextDlg"), [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral("yazılan"));
        return int(QDialog::Accepted);
    });
    Script script;
    QString error;
    ASSERT_TRUE(Run(script, QStringLiteral("var T: String; ok: Boolean;\nbegin\n  ok := InputText('', 'B', 'A', 'E', T);\nend."),
                    &error)) << error.toStdString();
    EXPECT_TRUE(script.GetVariable(QStringLiteral("ok")).ToBool());
    EXPECT_EQ(script.GetVariable(QStringLiteral("T")).ToString(), QStringLiteral("yazılan"));
}

TEST_F(ScriptLibraryTest, MessageBoxIsAnInformationBox)
{
    // Eval puts its text after "R :=", so a procedure cannot stand there alone. The leading "0;"
    // completes that assignment and the call follows as a statement of its own; other tests below
    // do the same.
    Eval(QStringLiteral("0; zdShowMessageBox('Kayıt', 'Tamam')"));
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Bilgi"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Kayıt"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Tamam"));
    EXPECT_EQ(presenter.Last().glyph, 140);
}

TEST_F(ScriptLibraryTest, FreeAndNilLeavesTheVariableNil)
{
    Script script;
    QString error;
    // FreeAndNil has to change the caller's variable itself. If it only freed the object, the
    // comparison with nil would be false.
    ASSERT_TRUE(Run(script, QStringLiteral("var L: TStringList; gone: Boolean;\nbegin\n  L := TStringList.Create;\n"
                                           "  FreeAndNil(L);\n  gone := L = nil;\nend."),
                    &error)) << error.toStdString();
    EXPECT_TRUE(script.GetVariable(QStringLiteral("gone")).ToBool());
}

TEST_F(ScriptLibraryTest, SeparatorSwitchPairs)
{
    // Both separators are joined into one text, so a single comparison covers the pair.
    const auto pair = [] { return QString(ScriptSeparators::DecimalSeparator()) + ScriptSeparators::ThousandSeparator(); };
    const QString program = pair();
    // Restoring without an earlier save has to do nothing, as there are no saved separators to put
    // back.
    Eval(QStringLiteral("0; UpdateDecimalSeperator"));
    EXPECT_EQ(pair(), program);
    Script script;
    QString error;
    // Saving twice is the risky order: the second call must not store the already switched
    // separators as the program's own. One restore is then enough, so 1.5 is written "1.5" before
    // it and "1,5" after it.
    ASSERT_TRUE(Run(script, QStringLiteral("var A, B: String;\nbegin\n  SaveDecimalSeperator;\n  SaveDecimalSeperator;\n"
                                           "  A := FloatToStr(1.5);\n  UpdateDecimalSeperator;\n  B := FloatToStr(1.5);\nend."),
                    &error)) << error.toStdString();
    EXPECT_EQ(script.GetVariable(QStringLiteral("A")).ToString(), QStringLiteral("1.5"));
    EXPECT_EQ(script.GetVariable(QStringLiteral("B")).ToString(), QStringLiteral("1,5"));
    EXPECT_EQ(pair(), program);
    // The flag has to fall as well, or a later save would take the separators for already
    // switched.
    EXPECT_FALSE(TZDFRXLibrary::Instance()->FSeperatorChanged());
}

// Fixes the date at which protocols are judged and creates the two protocol tables, so a test only
// adds its rows.
class ProtocolFilterTest : public ScriptLibraryTest {
protected:
    void SetUp() override
    {
        ScriptLibraryTest::SetUp();
        // The time is 10:00 and not midnight, which matters for a protocol whose last day is this
        // date.
        Clock::SetFixed(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLPROTOKOLBASLIK", "TBLPROTOKOLSTOK"})
            schema.CreateTable(conn, builder, QLatin1String(table));
    }
    void TearDown() override
    {
        // The clock is shared by the whole process, so the fixed time is taken back before other
        // tests run.
        Clock::SetFixed(QDateTime());
        ScriptLibraryTest::TearDown();
    }
    void AddProtocol(int id, const char* from, const char* to)
    {
        Insert(QStringLiteral("TBLPROTOKOLBASLIK"), {{"ID", id}, {"BASLAMA", from}, {"BITIS", to}});
    }
    void AddCondition(int protocol, int operand, int field, const char* value)
    {
        // The operand and the field are stored as numbers. The field number selects the column:
        // the test below expects 0 to become STOKKODU and 3 to become GRUPADI.
        Insert(QStringLiteral("TBLPROTOKOLSTOK"), {{"PROTOKOLID", protocol}, {"OPERAND", operand}, {"FIELDNAME", field}, {"VALUE", value}});
    }
};

TEST_F(ProtocolFilterTest, ConditionsOfTheProtocolsInForceJoinTheFilter)
{
    // Ends at midnight of the fixed day, ten hours before the fixed time, and still counts: the
    // end date includes its whole day.
    AddProtocol(1, "2024-06-01 00:00:00", "2024-06-15 00:00:00");
    // Starts one day after the fixed date, so its condition must not appear in the result.
    AddProtocol(2, "2024-06-16 00:00:00", "2024-12-31 00:00:00");
    AddCondition(1, 4, 0, "S10");
    AddCondition(1, 0, 3, "İÇECEK");
    AddCondition(2, 4, 1, "Çay");
    const QString result = Eval(QStringLiteral("CreateProtokolStokQueryFilter('DELETED = 0')")).ToString();
    // The protocol conditions come first in the order they were added, then the caller's filter,
    // all joined with AND.
    EXPECT_EQ(result, MakeFilterCondition(4, QStringLiteral("STOKKODU"), QStringLiteral("S10")) + QStringLiteral(" AND ")
                          + MakeFilterCondition(0, QStringLiteral("GRUPADI"), QStringLiteral("İÇECEK"))
                          + QStringLiteral(" AND DELETED = 0"));
}

TEST_F(ProtocolFilterTest, NoProtocolInForceLeavesTheFilter)
{
    AddProtocol(2, "2024-06-16 00:00:00", "2024-12-31 00:00:00");
    AddCondition(2, 4, 1, "Çay");
    // With no condition to add the filter comes back unchanged, without a stray AND. An empty
    // filter stays empty.
    EXPECT_EQ(Eval(QStringLiteral("CreateProtokolStokQueryFilter('DELETED = 0')")).ToString(), QStringLiteral("DELETED = 0"));
    EXPECT_EQ(Eval(QStringLiteral("CreateProtokolStokQueryFilter('')")).ToString(), QString());
}

TEST_F(ScriptLibraryTest, AFailedStatementStopsTheScriptAfterTheDataModuleReportedIt)
{
    Conn().Execute("CREATE TABLE AKTAR(ID INTEGER, AD TEXT)");
    Script script;
    QString error;
    // The middle statement names a table that does not exist. The statement after it shows whether
    // the script went on.
    EXPECT_FALSE(Run(script, QStringLiteral("begin\n  ExecSQL('INSERT INTO AKTAR VALUES(1, ''a'')');\n"
                                            "  ExecSQL('INSERT INTO YOK VALUES(2)');\n"
                                            "  ExecSQL('INSERT INTO AKTAR VALUES(3, ''c'')');\nend."),
                     &error));
    EXPECT_EQ(script.Error().line, 3);
    // Only row 1 is there: the third statement was not reached, and the failure did not undo the
    // first.
    EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM AKTAR")), QStringList({QStringLiteral("1")}));
    EXPECT_TRUE(QFile::exists(TBaseDataModule::FailedSqlFileName()));
}

TEST_F(ScriptLibraryTest, DatabaseValuesAndTheConnectionTextWithoutPassword)
{
    Conn().Execute("CREATE TABLE DEGER(ID INTEGER, AD TEXT)");
    Conn().Execute("INSERT INTO DEGER VALUES(4, 'dört')");
    EXPECT_EQ(Eval(QStringLiteral("GetDBValue('SELECT AD FROM DEGER WHERE ID = 4')")).ToString(), QStringLiteral("dört"));
    // A query that finds no row does not raise an error; its result reads as 0.
    EXPECT_EQ(Eval(QStringLiteral("GetDBValue('SELECT ID FROM DEGER WHERE ID = 5')")).ToInt(), 0);
    // The password is set only now, when the connection is already open, to have a known text to
    // look for.
    Conn().Settings().password = QStringLiteral("cokgizli");
    const QString text = Eval(QStringLiteral("ConnectionString")).ToString();
    EXPECT_TRUE(text.contains(Conn().Settings().database)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("cokgizli")));
}

TEST_F(ScriptLibraryTest, ZipHoldsTheExistingFilesUnderTheirOwnNames)
{
    QTemporaryDir dir;
    for (const char* name : {"a.txt", "b.txt"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    const QString archive = dir.filePath(QStringLiteral("paket.zip"));
    // The list is split at semicolons. The middle file does not exist and is passed over, and the
    // last path uses backslashes, which must not end up in the entry name.
    Eval(QStringLiteral("0; CreateZipFile('%1', '%2;%3;%4')")
             .arg(archive, dir.filePath(QStringLiteral("a.txt")), dir.filePath(QStringLiteral("yok.txt")),
                  QString(dir.filePath(QStringLiteral("b.txt"))).replace(QLatin1Char('/'), QLatin1Char('\\'))));
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    ASSERT_TRUE(zip);
    QStringList names;
    // The names belong to the archive, so they are copied into the list before it is closed.
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i)
        names << QString::fromUtf8(zip_get_name(zip, i, 0));
    // The archive was only read, so it is closed without writing anything back.
    zip_discard(zip);
    EXPECT_EQ(names, QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
}

TEST_F(ScriptLibraryTest, CopyKeepsAnExistingTargetAndFoldersAreMade)
{
    QTemporaryDir dir;
    // An assertion in here leaves only the lambda, not the test.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("kaynak.txt"), "yeni");
    write(QStringLiteral("hedef.txt"), "eski");
    // The source is deleted after the copy, so all four calls have to run in this order. The
    // folder path has backslashes and two missing parents.
    Eval(QStringLiteral("0; CopyFile('%1', '%2'); ForceDirectories('%3'); DeleteFile('%4')")
             .arg(dir.filePath(QStringLiteral("kaynak.txt")), dir.filePath(QStringLiteral("hedef.txt")),
                  dir.filePath(QStringLiteral("a\\b\\c")), dir.filePath(QStringLiteral("kaynak.txt"))));
    QFile target(dir.filePath(QStringLiteral("hedef.txt")));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    // The target keeps its old content: CopyFile neither overwrites an existing file nor stops the
    // script.
    EXPECT_EQ(target.readAll(), "eski");
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("a/b/c"))).exists());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kaynak.txt"))));
}

TEST_F(ScriptLibraryTest, SpreadsheetFromAQueryCarriesTheCaptions)
{
    Conn().Execute("CREATE TABLE LISTE(KOD TEXT, AD TEXT)");
    Conn().Execute("INSERT INTO LISTE VALUES('S1', 'Çay')");
    Conn().Execute("INSERT INTO LISTE VALUES('S2', 'Şeker')");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("liste.xls"));
    Script script;
    QString error;
    // Fields and captions are two lists matched by position: KOD gets "Stok Kodu" and AD gets
    // "Stok Adı".
    ASSERT_TRUE(Run(script, QStringLiteral("var Q: TFDQuery;\nbegin\n  Q := TFDQuery.Create(nil);\n"
                                           "  Q.SQL.Text := 'SELECT KOD, AD FROM LISTE ORDER BY KOD';\n"
                                           "  CreateXLSFromSQL('%1', Q, 'KOD;AD', 'Stok Kodu;Stok Adı');\n  Q.Free;\nend.")
                                .arg(file),
                    &error)) << error.toStdString();
    ASSERT_TRUE(QFile::exists(file));
    // The file is checked through another program, so it has to be a spreadsheet that can really
    // be opened. The conversion gets a profile folder of its own and does not depend on the user's
    // LibreOffice settings.
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"), {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                              QStringLiteral("--outdir"), dir.path(), file,
                                              QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo"))});
    // Without LibreOffice the content cannot be checked, so the test counts as skipped and not as
    // failed.
    if (!soffice.waitForStarted(10000))
        GTEST_SKIP() << "LibreOffice yok";
    ASSERT_TRUE(soffice.waitForFinished(120000));
    QFile csv(dir.filePath(QStringLiteral("liste.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    // One caption line and two data rows. The query sorts by KOD, so S2 is the last line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Stok Kodu,Stok Adı"));
    EXPECT_EQ(lines[2], QStringLiteral("S2,Şeker"));
}

}  // namespace

namespace {

TEST_F(ScriptLibraryTest, TheLibrarysClassesAnswerScripts)
{
    // Parent of the four controls, which are deleted with it. It is declared before the script, so
    // it is destroyed after it and the script never holds deleted controls.
    QWidget owner;
    QWidget* combo = ScriptControls::Create(QStringLiteral("TcxComboBox"), &owner);
    QWidget* button = ScriptControls::Create(QStringLiteral("TcxButton"), &owner);
    QWidget* checks = ScriptControls::Create(QStringLiteral("TcxCheckGroup"), &owner);
    QWidget* radios = ScriptControls::Create(QStringLiteral("TcxRadioGroup"), &owner);
    ASSERT_TRUE(combo && button && checks && radios);
    EXPECT_TRUE(ScriptControls::Knows(QStringLiteral("TcxClock")));
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("kitap.xlsx"));
    {
        // The script can only open a book that exists, so one with a single empty sheet is written
        // first. The block closes the file before the script touches it.
        Workbook blank;
        blank.sheets.push_back({QStringLiteral("Sayfa1"), {}, {}});
        QFile file(book);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(XlsxWorkbook(blank, nullptr));
    }
    Script script;
    // The names have to be known before the text is compiled, because the script uses them without
    // declaring them.
    script.AddObject(QStringLiteral("Combo"), ScriptControls::Wrap(combo));
    script.AddObject(QStringLiteral("Button1"), ScriptControls::Wrap(button));
    script.AddObject(QStringLiteral("Checks"), ScriptControls::Wrap(checks));
    script.AddObject(QStringLiteral("Radios"), ScriptControls::Wrap(radios));
    QString error;
    // The cell is written and saved by one TZDExcelIO and read by a second one, so the value has
    // to come from the file. Pressed starts at -1 to tell a handler that never ran from one that
    // received index 0.
    ASSERT_TRUE(Run(script, QStringLiteral(
        "var Pressed, Count, Radio: Integer; Cell: String; X: TZDExcelIO;\n"
        "procedure Klik(Sender: TObject; AButtonIndex: Integer);\nbegin\n  Pressed := AButtonIndex + 10;\nend;\n"
        "begin\n"
        "  Pressed := -1;\n"
        "  Combo.Properties.Items.Add('bir');\n  Combo.Properties.Items.Add('iki');\n  Count := Combo.Items.Count;\n"
        "  Button1.OnClick := @Klik;\n"
        "  AddCheckItems(Checks, 'a;;b');\n  AddCheckItems(Checks, '');\n"
        "  AddRadioItems(Radios, 'x;y');\n  Radio := Radios.ItemIndex;\n"
        "  X := TZDExcelIO.Create;\n  X.Open('%1');\n  X.SetText(2, 3, 'hücre');\n  X.Save('%1');\n  X.Free;\n"
        "  X := TZDExcelIO.Create;\n  X.Open('%1');\n  Cell := X.GetText(2, 3);\n  X.Free;\n"
        "end.").arg(book), &error)) << error.toStdString();
    EXPECT_EQ(script.GetVariable(QStringLiteral("Count")).ToInt(), 2);
    // 'a;;b' gives three items, the empty one included. The second call with an empty text neither
    // clears the list nor adds to it.
    EXPECT_EQ(static_cast<TcxCheckGroup*>(checks)->Items(), QStringList({QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // Nothing in the script selects a radio item, so adding them has to select the first.
    EXPECT_EQ(script.GetVariable(QStringLiteral("Radio")).ToInt(), 0);
    EXPECT_EQ(script.GetVariable(QStringLiteral("Cell")).ToString(), QStringLiteral("hücre"));
    // The click comes after the script has finished, so the handler must stay bound as long as the
    // script object lives. A plain button passes index 0, which makes 0 + 10 = 10.
    static_cast<QAbstractButton*>(button)->click();
    EXPECT_EQ(script.GetVariable(QStringLiteral("Pressed")).ToInt(), 10);
}

}  // namespace

namespace {

TEST_F(ScriptLibraryTest, ABackgroundTemplateWritesOnItsOwnConnectionAndAsksThroughTheWindowThread)
{
    Conn().Execute("CREATE TABLE AKTAR(ID INTEGER)");
    // Written by the worker and polled here. The error text is set before this flag and read after
    // it, so the two threads do not touch the text at the same time.
    std::atomic<bool> done{false};
    QString error;
    // The worker uses the locals above by reference, so they have to live until it has finished
    // with them.
    QThread* thread = RunScriptInBackground([&] {
        Script script;
        InstallLibToScript(script, false);
        // The table is empty, so COUNT(*) + 7 gives 7. The worker thus both reads and writes the
        // same database as this thread.
        script.SetText(QStringLiteral("begin\n  ExecSQL('INSERT INTO AKTAR VALUES(' + IntToStr(GetDBValue('SELECT COUNT(*) FROM AKTAR') + 7) + ')');\n"
                                      "  zdShowMessageBox('Arka plan', 'Bitti');\nend."));
        if (!script.Execute())
            error = script.WholeFileErrorText();
        done = true;
    });
    ASSERT_TRUE(thread);
    const QPointer<QThread> running(thread);
    QElapsedTimer timer;
    timer.start();
    // The message box is shown through this thread, so its events have to be processed or the
    // worker would never get past the call.
    while (!done && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(done);
    // The flag is set shortly before the thread really ends. It is waited for if its object still
    // exists.
    if (running)
        running->wait(10000);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(Column(QStringLiteral("SELECT ID FROM AKTAR")), QStringList({QStringLiteral("7")}));
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Arka plan"));
}

}  // namespace

namespace {

// A layout whose own script uses the library, loaded by a script through LoadReport.
TEST_F(ScriptLibraryTest, ALoadedLayoutsScriptReachesTheLibrary)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("yazi.fr3"));
    {
        TReport layout;
        // The memo is created without text, so whatever it shows later has to come from the
        // layout's script.
        ReportBand* header = layout.AddPage(QStringLiteral("Sayfa1"))->AddBand(ReportBand::PageHeader, QStringLiteral("PageHeader1"));
        header->height = 40;
        header->Add<ReportMemo>(QStringLiteral("Baslik"))->SetRect(0, 0, 400, 30);
        layout.script = QStringLiteral("begin\n  Baslik.Text := TLYaziIle(1250.45);\nend.");
        ASSERT_TRUE(layout.SaveToFile(file));
    }
    // The calling script is already gone when this returns; the loaded layout stays behind in the
    // main window's data module.
    EXPECT_TRUE(Eval(QStringLiteral("LoadReport('%1')").arg(file)).ToBool());
    TReport& report = main->DataMod()->report();
    // The layout's own script runs during preparation, so this is where TLYaziIle has to be found.
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    QStringList texts;
    for (const PreparedItem& item : report.Prepared().pages.at(0).items)
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("BinİkiYüzElli TL KırkBeş KR"))) << texts.join(u'|').toStdString();

    // A missing file gives False and a box, but no script error: Eval itself would fail the test
    // if the run stopped.
    EXPECT_FALSE(Eval(QStringLiteral("LoadReport('%1')").arg(dir.filePath(QStringLiteral("yok.fr3")))).ToBool());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı İşlem"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Rapor Dosyası Bulunamadı"));
}

}  // namespace

namespace {

TEST_F(ScriptLibraryTest, TheScriptDialogGetsTheCallersOperationNumbers)
{
    // With no hook set there is nobody to open the dialog, and the user is told so.
    Eval(QStringLiteral("0; ShowScriptDialog('analiz.zds')"));
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("İşlem Yapılamadı"));

    QString name;
    // The second number starts as a valid 1, so an invalid value at the end can only have come
    // from the hook call.
    QVariant islemNo, detayIslemNo = 1;
    ScriptDialogHook() = [&](const QString& scriptName, const QVariant& first, const QVariant& second) {
        name = scriptName;
        islemNo = first;
        detayIslemNo = second;
    };
    Script script;
    QString error;
    // The script declares FIslemNo itself but not FDetayIslemNo. The first arrives as 42 and the
    // second as an invalid value, not as 0.
    ASSERT_TRUE(Run(script, QStringLiteral("var FIslemNo: Integer;\nbegin\n  FIslemNo := 42;\n  ShowScriptDialog('analiz.zds');\nend."),
                    &error)) << error.toStdString();
    // The hook is global and refers to locals of this test, so it has to be cleared before they
    // go.
    ScriptDialogHook() = nullptr;
    EXPECT_EQ(name, QStringLiteral("analiz.zds"));
    EXPECT_EQ(islemNo.toInt(), 42);
    EXPECT_FALSE(detayIslemNo.isValid());
}

}  // namespace
