/*
 * Feeds script sources from two tables to the engine and compares what comes out: printed lines
 * for scripts that work, position and message for scripts that fail. A Runner wraps one Script
 * with a Print routine that collects its lines, and a new one is made for each source so that
 * nothing carries over. Further tests cover indexing objects held in arrays, the two layouts of
 * error text, and number formatting under the decimal separator switch. The clock and the switch
 * live outside the scripts, so the tests that change them put them back.
 */
#include "platform/script/script.h"
#include "platform/script/scriptseparators.h"
#include "platform/text/clock.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>

using namespace zd;

// The printer sits in QString's own namespace so that googletest finds it by argument-dependent
// lookup. Failed comparisons then show readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << s.toStdString();
}
QT_END_NAMESPACE

namespace {

// A script with Print(S) collecting its output lines.
struct Runner {
    Script script;
    // One entry per Print call, in the order of the calls.
    QStringList output;

    // Print captures this, so a Runner has to stay where it was built: a copy's script would still
    // write into the first one's output.
    explicit Runner(const QString& text)
    {
        // The text may mention Print before it is registered, because names are resolved on
        // compiling and not when the text is set.
        script.SetText(text);
        script.AddRoutine(QStringLiteral("procedure Print(S: String)"), [this](ScriptCall& call) {
            output << call[0].ToString();
            return ScriptValue();
        });
    }
    // Folds both outcomes into one string to compare: the lines joined by '|', or "HATA" with
    // position and message. On an error the lines printed so far are left out, and the error text
    // shows up in the failed comparison. A script that prints nothing gives an empty string.
    QString Run()
    {
        if (!script.Execute())
            return QStringLiteral("HATA ") + script.Error().PositionText() + QStringLiteral(" ") + script.Error().message;
        return output.join(QLatin1Char('|'));
    }
};

// One script that must succeed. The texts are UTF-8 and have to be converted as such, since
// sources and results contain Turkish letters.
struct OutputCase {
    // Not part of the check; it tells which case failed, since all cases run inside one test.
    const char* name;
    const char* source;
    // The lines joined by '|', as Run returns them, so the number of separators also checks the
    // number of Print calls.
    const char* expected;
};

// Some results worth tracing: in the loop case, even numbers are skipped and 9 breaks, leaving 1 +
// 3 + 5 + 7 = 16. A continue inside repeat goes to the until test, so that loop still ends at 3.
// Division truncates toward zero, so -7 div 2 is -3 and -7 mod 2 is -1. One month after 31 January
// 2024 is 29 February, the last day of the shorter month. Without StrictDelimiter, spaces separate
// items as well, so 'bir iki;üç' gives three instead of two.
const OutputCase kOutputCases[] = {
    {"var parameters are written back",
     "procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t; end;\n"
     "var x, y: Integer;\n"
     "begin x := 1; y := 2; Swap(x, y); Print(IntToStr(x) + ',' + IntToStr(y)); end.",
     "2,1"},
    {"var parameter of a string and an array element",
     "procedure Twice(var s: String); begin s := s + s; end;\n"
     "var a: array[1..3] of String;\n"
     "begin a[2] := 'ab'; Twice(a[2]); Print(a[2]); end.",
     "abab"},
    {"default parameters",
     "function Add(a: Integer; b: Integer = 10; c: String = 'x'): String; begin Result := IntToStr(a + b) + c; end;\n"
     "begin Print(Add(1)); Print(Add(1, 2)); Print(Add(1, 2, 'y')); end.",
     "11x|3x|3y"},
    {"case with values, lists, ranges and else",
     "function Kind(n: Integer): String;\n"
     "begin case n of 1: Result := 'bir'; 2, 3: Result := 'iki-üç'; 4..9: Result := 'küçük'; else Result := 'büyük'; end; end;\n"
     "begin Print(Kind(1)); Print(Kind(3)); Print(Kind(7)); Print(Kind(10)); end.",
     "bir|iki-üç|küçük|büyük"},
    {"case on texts",
     "var s: String; begin s := 'b'; case s of 'a': Print('A'); 'b', 'c': Print('BC'); end; end.", "BC"},
    {"nested try with finally and except",
     "begin\n"
     "  try\n"
     "    try raise Exception.Create('iç hata'); finally Print('finally'); end;\n"
     "  except\n"
     "    Print('yakalandı: ' + ExceptionMessage);\n"
     "  end;\n"
     "  try try Print(IntToStr(1 div 0)); except raise; end; except on E: Exception do Print(E.Message); end;\n"
     "end.",
     "finally|yakalandı: iç hata|Sıfıra bölme"},
    {"finally runs on exit",
     "procedure P; begin try exit; finally Print('son'); end; Print('hiç'); end; begin P; Print('bitti'); end.",
     "son|bitti"},
    {"exit from a function, with and without a value",
     "function F(n: Integer): Integer; begin Result := 2; if n > 5 then begin Result := 1; exit; end; if n < 0 then exit(-1); F := 3; end;\n"
     "begin Print(IntToStr(F(9))); Print(IntToStr(F(-4))); Print(IntToStr(F(0))); end.",
     "1|-1|3"},
    {"div and mod with negatives as Pascal defines them",
     "begin Print(IntToStr(-7 div 2)); Print(IntToStr(-7 mod 2)); Print(IntToStr(7 div -2)); Print(IntToStr(7 mod -2)); "
     "Print(IntToStr(-7 mod -2)); end.",
     "-3|-1|-3|1|-1"},
    {"integers are 32 bits and wrap",
     "var i: Integer; begin i := 2147483647; i := i + 1; Print(IntToStr(i)); Print(IntToStr(MaxInt * 2)); "
     "i := -2147483647 - 1; Print(IntToStr(i div -1)); Print(IntToStr(1 shl 31)); Print(IntToStr($FFFFFFFF)); end.",
     "-2147483648|-2|-2147483648|-2147483648|-1"},
    {"strings count from 1 and can be changed by index",
     "var s: String; begin s := 'Zandrel'; Print(s[1] + s[7]); s[1] := 'z'; Print(s); Print(Copy(s, 2, 3)); "
     "Print(IntToStr(Pos('dr', s))); Print(IntToStr(Length(s))); end.",
     "Zl|zandrel|and|4|7"},
    {"loops, break and continue",
     "var i, sum: Integer; s: String;\n"
     "begin\n"
     "  for i := 1 to 10 do begin if i mod 2 = 0 then continue; if i > 7 then break; sum := sum + i; end;\n"
     "  Print(IntToStr(sum));\n"
     "  for i := 3 downto 1 do s := s + IntToStr(i);\n"
     "  Print(s);\n"
     "  i := 0; while i < 5 do i := i + 2; Print(IntToStr(i));\n"
     "  i := 0; repeat i := i + 1; if i = 2 then continue; until i >= 3; Print(IntToStr(i));\n"
     "  for i := 5 to 1 do Print('hiç');\n"
     "end.",
     "16|321|6|3"},
    {"recursion and routines called before their declaration",
     "function Fact(n: Integer): Integer; begin if n <= 1 then Result := 1 else Result := n * Fact(n - 1); end;\n"
     "function Twice(n: Integer): Integer; begin Result := Fib(n) * 2; end;\n"
     "function Fib(n: Integer): Integer; begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2); end;\n"
     "begin Print(IntToStr(Fact(10))); Print(IntToStr(Twice(15))); end.",
     "3628800|1220"},
    {"operators and precedence",
     "begin Print(IntToStr(2 + 3 * 4)); Print(BoolToStr(not (1 > 2) and (3 <> 4), True)); Print(IntToStr(6 xor 3)); "
     "Print(IntToStr(256 shr 4)); Print(BoolToStr(True xor True, True)); Print(FloatToStr(7 / 2)); "
     "Print(BoolToStr('abc' < 'abd', True)); Print(IntToStr(not 0)); end.",
     "14|True|5|16|False|3,5|True|-1"},
    {"sets and in",
     "var c: String; begin c := 'k'; if c in ['a'..'m', 'z'] then Print('içinde'); if not (5 in [1, 2, 3]) then Print('dışında'); end.",
     "içinde|dışında"},
    {"constants, static and dynamic arrays",
     "const N = 3; Ad = 'Liste';\n"
     "var a: array[1..N] of Integer; d: array of String; i: Integer; m: array[0..1, 0..1] of Integer;\n"
     "begin\n"
     "  for i := Low(a) to High(a) do a[i] := i * i;\n"
     "  SetLength(d, 2); d[0] := 'x'; d[1] := 'y';\n"
     "  m[1, 0] := 7; m[0][1] := 5;\n"
     "  Print(Ad + IntToStr(a[1] + a[2] + a[3]) + d[0] + d[1] + IntToStr(Length(d)) + IntToStr(m[1][0] + m[0, 1]));\n"
     "end.",
     "Liste14xy212"},
    {"names ignore case, also the Turkish i",
     "VAR Sayı: Integer; çıkış: String;\nBEGIN sayı := 5; ÇIKIŞ := 'tamam'; Print(IntToStr(SAYI) + Çıkış); End.", "5tamam"},
    {"with on an object",
     "var L: TStringList; begin L := TStringList.Create; try with L do begin Add('a'); Add('b'); Print(IntToStr(Count)); end; "
     "finally L.Free; end; end.",
     "2"},
    {"string lists",
     "var L: TStringList;\n"
     "begin\n"
     "  L := TStringList.Create;\n"
     "  L.Add('elma'); L.Add('Armut'); L.Add('ceviz');\n"
     "  L.Sort; Print(L.Strings[0] + ',' + L[2] + ',' + IntToStr(L.IndexOf('ELMA')));\n"
     "  L.Delimiter := ';'; L.StrictDelimiter := True; Print(L.DelimitedText);\n"
     "  L.DelimitedText := 'bir iki;üç'; Print(IntToStr(L.Count) + L[0]);\n"
     "  L.StrictDelimiter := False; L.DelimitedText := 'bir iki;üç'; Print(IntToStr(L.Count));\n"
     "  L.Text := 'x' + #13#10 + 'y'; Print(IntToStr(L.Count) + L[1]);\n"
     "  L.Free;\n"
     "end.",
     "Armut,elma,2|Armut;ceviz;elma|2bir iki|3|2y"},
    {"dates count days from 30 December 1899",
     "var y, m, d: Word; t: TDateTime;\n"
     "begin\n"
     "  t := EncodeDate(2024, 1, 31);\n"
     "  Print(FloatToStr(EncodeDate(1900, 1, 1)));\n"
     "  Print(FormatDateTime('dd.mm.yyyy', IncMonth(t, 1)));\n"
     "  DecodeDate(t + 1, y, m, d); Print(IntToStr(y) + '-' + IntToStr(m) + '-' + IntToStr(d));\n"
     "  Print(IntToStr(DayOfWeek(t)));\n"
     "  Print(DateToStr(Date));\n"
     "end.",
     "2|29.02.2024|2024-2-1|4|01.03.2024"},
    {"conversions of numbers and texts",
     "begin Print(IntToStr(StrToInt('42') + StrToIntDef('x', 7))); Print(FloatToStr(StrToFloat('1,25') * 2)); "
     "Print(FormatFloat('#,##0.00', 1234.5)); Print(UpperCase('abc') + LowerCase('DEF') + Trim('  g  ')); "
     "Print(Format('%s=%d %.2f', ['a', 5, 1.5])); Print(StringReplace('a-b-c', '-', '+', [rfReplaceAll])); "
     "Print(QuotedStr('O''Neil')); Print(ExtractFileName('C:\\rapor\\satis.fr3') + ExtractFileExt('a\\b.txt')); end.",
     "49|2,5|1.234,50|ABCdefg|a=5 1,50|a+b+c|'O''Neil'|satis.fr3.txt"},
    {"variants take what they are given",
     "var v: Variant; begin v := 5; v := v + 1; Print(v); v := 'metin'; Print(v); v := nil; if VarIsNull(v) then Print('boş'); end.",
     "6|metin|boş"},
    {"inc, dec and character codes",
     "var i: Integer; begin i := 5; Inc(i); Inc(i, 10); Dec(i); Print(IntToStr(i) + Chr(65) + IntToStr(Ord('a'))); end.", "15A97"},
    {"a script without a main block still declares its routines", "procedure Start; begin end;", ""},
};

TEST(ScriptRunTest, ScriptsGiveTheirOutput)
{
    // The date case prints Date, so today is pinned to 1 March 2024; otherwise its expected
    // "01.03.2024" would hold on one day only.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
    for (const OutputCase& c : kOutputCases) {
        // A fresh Runner for each case keeps variables, registered names and output of one script
        // away from the next.
        Runner r(QString::fromUtf8(c.source));
        // EXPECT lets the loop go on after a failure, so one bad case does not hide the others and
        // the clock reset below is still reached.
        EXPECT_EQ(r.Run(), QString::fromUtf8(c.expected)) << c.name;
    }
    // A null time removes the fixed one, so that tests running later are not held at that date.
    Clock::SetFixed(QDateTime());
}

// Builds the very long sources of the error table. For example, "array of " taken 100000 times is
// 900000 characters, far beyond what recursive parsing without a limit could be expected to
// survive. A count of zero gives an empty string.
std::string Repeated(const char* piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// One script that must fail, whether while compiling or while running; the table does not say
// which, because Execute reports both in the same way.
struct ErrorCase {
    const char* name;
    // Owns its text, unlike the other fields, because some sources are put together at start-up
    // with Repeated and have no literal to point to.
    std::string source;
    // Both numbers count from 1.
    const char* position; // line:column
    const char* message;  // a part of the message
};

// The position is that of the token where the problem shows. A missing semicolon is reported at
// the next statement, a nil or freed object at the dot after its name, a bad index at the opening
// bracket, and a division by zero at the operator inside the called procedure, not at the call.
// The endless sources pin down the limits: 1808 is 8 + 200 * 9, the start of the 201st "array of
// ", and 4020 is 32 + 997 * 4, the 998th added 1. Changing a limit in the engine moves these
// columns.
const ErrorCase kErrorCases[] = {
    {"missing semicolon", "var i: Integer;\nbegin\n  i := 1\n  i := 2;\nend.", "4:3", "';' bekleniyor"},
    {"undeclared name", "begin\n  Bilinmez := 1;\nend.", "2:3", "Tanımlanmamış ad"},
    {"unclosed text", "begin Print('açık); end.", "1:13", "Kapanmamış metin"},
    {"break outside a loop", "begin\n break;\nend.", "2:2", "döngü dışında"},
    {"too many arguments", "procedure P(a: Integer); begin end;\nbegin P(1, 2); end.", "2:7", "çok fazla parametre"},
    {"var argument that is no variable", "procedure P(var a: Integer); begin end;\nbegin P(1 + 2); end.", "2:11", "değişken gerekir"},
    {"division by zero in a called procedure is reported where it happens",
     "procedure Bol(a: Integer);\nbegin\n  Print(IntToStr(10 div a));\nend;\nbegin\n  Bol(2);\n  Bol(0);\nend.", "3:21",
     "Sıfıra bölme"},
    {"float division by zero", "var x: Double;\nbegin x := 0; x := 1 / x; end.", "2:22", "Sıfıra bölme"},
    {"nil object", "var L: TStringList;\nbegin\n  L.Add('x');\nend.", "3:4", "nil"},
    {"use after Free", "var L: TStringList;\nbegin\n  L := TStringList.Create;\n  L.Free;\n  L.Add('x');\nend.", "5:4",
     "serbest bırakılmış"},
    {"use after FreeAndNil", "var L: TStringList;\nbegin L := TStringList.Create; FreeAndNil(L);\n  Print(L.Text); end.", "3:10",
     "nil"},
    {"Free twice", "var L: TStringList;\nbegin L := TStringList.Create; L.Free;\n L.Free; end.", "3:3", "serbest bırakılmış"},
    {"array index out of range", "var a: array[1..3] of Integer;\nbegin\n  a[4] := 1;\nend.", "3:4", "Dizi sınırları dışında"},
    {"string index out of range", "var s: String;\nbegin s := 'ab';\n Print(s[3]); end.", "3:9", "Metin indisi"},
    {"list index out of range", "var L: TStringList;\nbegin L := TStringList.Create;\n Print(L[0]); end.", "3:9", "Liste indisi"},
    {"stack too deep", "function R(n: Integer): Integer;\nbegin\n  Result := R(n + 1);\nend;\nbegin R(0); end.", "3:13",
     "çok derin"},
    {"raise with a text", "begin\n  raise Exception.Create('Olmadı');\nend.", "2:3", "Olmadı"},
    {"text that is no number", "begin\n  Print(IntToStr(StrToInt('on')));\nend.", "2:18", "geçerli bir tamsayı değil"},
    {"read-only property", "var L: TStringList;\nbegin L := TStringList.Create;\n L.Count := 3; end.", "3:3", "salt okunur"},
    {"unknown member", "var L: TStringList;\nbegin L := TStringList.Create;\n L.Yok; end.", "3:3", "üyesi yok"},
    // sources that once brought the whole program down
    {"variable type beginning with array", "var a: arrayX;\nbegin end.", "1:8", "Bilinmeyen tür: 'arrayX'"},
    {"parameter typed ArrayOfInt", "procedure P(A: ArrayOfInt);\nbegin end;\nbegin end.", "1:16",
     "Bilinmeyen tür: 'ArrayOfInt'"},
    {"result type beginning with array", "function F: Arrays;\nbegin end;\nbegin end.", "1:13", "Bilinmeyen tür: 'Arrays'"},
    {"local variable type beginning with array", "procedure P;\nvar x: ARRAYX;\nbegin end;\nbegin end.", "2:8",
     "Bilinmeyen tür: 'ARRAYX'"},
    {"typed constant beginning with array", "const C: array1 = 1;\nbegin end.", "1:10", "Bilinmeyen tür: 'array1'"},
    {"element type beginning with array", "var a: array of arrayX;\nbegin end.", "1:17", "Bilinmeyen tür: 'arrayX'"},
    {"array word followed by a stray character", "var a: array# of Integer;\nbegin end.", "1:8", "Bilinmeyen tür: 'array#'"},
    {"array without its element type", "var a: array;\nbegin end.", "1:13", "'of' bekleniyor"},
    {"array types nested without end", "var a: " + Repeated("array of ", 100000) + "Integer;\nbegin end.", "1:1808",
     "çok derin"},
    {"empty index assigned on a string", "var s: String;\nbegin\n  s[] := 1;\nend.", "3:5", "İndis bekleniyor, ']' bulundu"},
    {"empty index assigned on an array", "var a: array[1..3] of Integer;\nbegin a[] := 5; end.", "2:9",
     "İndis bekleniyor"},
    {"empty index read from a string list",
     "var s: TStringList;\nbegin s := TStringList.Create;\n  Print(IntToStr(s[])); end.", "3:20", "İndis bekleniyor"},
    {"empty index of an indexed property", "var L: TStringList;\nbegin L := TStringList.Create; L.Strings[] := 'x'; end.",
     "2:42", "İndis bekleniyor"},
    {"empty index after an index", "var a: array[1..2] of String;\nbegin Print(a[1][]); end.", "2:18", "İndis bekleniyor"},
    {"empty index in a with block", "var L: TStringList;\nbegin L := TStringList.Create;\n with L do Strings[] := 'x'; end.",
     "3:20", "İndis bekleniyor"},
    {"a sum without end", "var x: Integer; begin x := 0" + Repeated(" + 1", 100000) + "; end.", "1:4020", "İfade çok uzun"},
    {"indexes without end", "var s: String; begin s := 'a'" + Repeated("[1]", 100000) + "; end.", "1:3016",
     "İfade çok uzun"},
    {"with list without end", "var L: TStringList; begin with L" + Repeated(", L", 100000) + " do Add('x'); end.",
     "1:3026", "İfade çok uzun"},
    {"format width past any line", "begin Print(Format('%999999999d', [1])); end.", "1:13", "Biçim metni hatalı"},
    {"format precision past any line", "begin Print(Format('%.99999999999f', [1.5])); end.", "1:13",
     "Biçim metni hatalı"},
};

TEST(ScriptRunTest, ErrorsCarryTheirPosition)
{
    for (const ErrorCase& c : kErrorCases) {
        // Sources are decoded as UTF-8, so a column counts characters of the decoded text.
        Runner r(QString::fromStdString(c.source));
        // Execute compiles first if needed, so syntax errors and run-time errors both surface here
        // as a false result.
        EXPECT_FALSE(r.script.Execute()) << c.name;
        // The position must match exactly. The message is added to the output because a wrong
        // position usually means that a different error was raised.
        EXPECT_EQ(r.script.Error().PositionText(), QString::fromLatin1(c.position)) << c.name << ": "
                                                                                     << r.script.Error().message.toStdString();
        // A part of the message is enough, which leaves room for the names and values the engine
        // puts into it.
        EXPECT_TRUE(r.script.Error().message.contains(QString::fromUtf8(c.message)))
            << c.name << ": " << r.script.Error().message.toStdString();
    }
}

TEST(ScriptRunTest, ObjectsInArraysAreIndexedByTheLastIndex)
{
    // The array has one dimension, so the second index in a[1, 0] goes on to the string list
    // stored in a[1] and means the same as a[1][0]. Writing 'z' there replaces 'x' and leaves 'y'
    // alone, hence "zy". Element 0 stays nil and is not touched.
    Runner r(QStringLiteral("var a: array[0..1] of TStringList;\n"
                            "begin a[1] := TStringList.Create; a[1].Add('x'); a[1].Add('y');\n"
                            "  a[1, 0] := 'z'; Print(a[1, 0] + a[1][1]); end."));
    EXPECT_EQ(r.Run(), QStringLiteral("zy"));
}

TEST(ScriptRunTest, ErrorTextsAsTheRunnersShowThem)
{
    Runner r(QStringLiteral("begin\n  x := 1;\nend."));
    // Compiling is enough to fill in the error. ASSERT stops the test here, since without an error
    // the two texts below would have nothing to describe.
    ASSERT_FALSE(r.script.Compile());
    // Here the position comes first, followed by an ellipsis character and a line feed, then the
    // message.
    EXPECT_EQ(r.script.WholeFileErrorText(), QStringLiteral("2:3") + QChar(0x2026) + QStringLiteral("\nTanımlanmamış ad: 'x'"));
    // The same error with the message first, a carriage return and line feed, and the position
    // last behind its label. Callers that show or parse one layout cannot take the other.
    EXPECT_EQ(r.script.FormErrorText(), QStringLiteral("Tanımlanmamış ad: 'x'\r\nPosition: 2:3"));
}

TEST(ScriptRunTest, NumbersFollowTheSeparatorSwitch)
{
    // Covers four ways through the switch: plain conversion, a format pattern, a number joined to
    // a text without an explicit conversion, and reading a text back. The last uses a point in
    // both runs.
    const char* source =
        "begin Print(FloatToStr(1.5)); Print(FormatFloat('#,##0.00', 1234.5)); Print('x=' + 1.5); "
        "Print(FloatToStr(StrToFloat('2.25'))); end.";
    // The switch belongs to the thread and not to a Script, so it is set before the Runner exists
    // and still applies to it.
    ScriptSeparators::Save();
    ScriptSeparators::Save(); // twice changes nothing
    Runner on(QString::fromUtf8(source));
    // The pattern's grouping sign is dropped while the switch is on, so 1234.5 comes out as
    // 1234.50.
    EXPECT_EQ(on.Run(), QStringLiteral("1.5|1234.50|x=1.5|2.25"));
    // One Update undoes both Saves: the switch is on or off and keeps no count, so nested pairs
    // would end at the first Update. The check above uses EXPECT, so this line is reached even
    // when it fails.
    ScriptSeparators::Update();
    EXPECT_FALSE(ScriptSeparators::Switched());
    Runner off(QString::fromUtf8(source));
    // The same source now gives commas and a grouping point. '2.25' is still read as two and a
    // quarter with the switch off, and only its output changes, to 2,25.
    EXPECT_EQ(off.Run(), QStringLiteral("1,5|1.234,50|x=1,5|2,25"));
}

} // namespace
