/*
 * Checks the small helpers for number and text formatting, check digits, token cutting, month
 * lengths, folders and pending key events, largely with tables of input and expected result. Most
 * helpers depend on their arguments alone. MonthDays is shared by the whole program, GetTempDir
 * keeps one folder for the run, and the key test works on the application's event queue, so it
 * needs a QApplication.
 */
#include "framework/core/tools.h"
#include "testsupport/programfolderfixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

using namespace zd;

TEST(Tools, DecimalDisplayFormat)
{
    // Below one decimal the format is that for whole numbers, so -1 gives the same as 0. The last
    // place is "0" and those before it are "#": 3 decimals give ".##0".
    const struct { int decimals; const char* format; } cases[] = {
        {-1, "#,#0"}, {0, "#,#0"}, {1, "#,#0.0"}, {2, "#,#0.#0"}, {3, "#,#0.##0"}, {4, "#,#0.###0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalDisplayFormat(c.decimals), QString::fromLatin1(c.format)) << c.decimals;
}

TEST(Tools, EanCheckDigits)
{
    // Weight 3 falls on the even places of an EAN-13 body and on the odd places of an EAN-8 body.
    // For "5512345" the sum is 15+5+3+2+9+4+15 = 53, so the check digit is 7. A letter or a blank
    // anywhere leaves the body as it was.
    const struct { const char* body; bool ean13; const char* code; } cases[] = {
        {"400638133393", true, "4006381333931"},
        {"869000000001", true, "8690000000012"},
        {"590123412345", true, "5901234123457"},
        {"000000000000", true, "0000000000000"},
        {"100000000003", true, "1000000000030"},  // weighted sum 10: check digit 0
        {"9638507", false, "96385074"},
        {"5512345", false, "55123457"},
        {"0000013", false, "00000130"},           // weighted sum 10: check digit 0
        {"", true, ""},
        {"12345678901A", true, "12345678901A"},
        {"12 4567", false, "12 4567"},
    };
    for (const auto& c : cases) {
        const QString body = QString::fromLatin1(c.body);
        EXPECT_EQ(c.ean13 ? AddEAN13CheckDigit(body) : AddEAN8CheckDigit(body), QString::fromLatin1(c.code)) << c.body;
    }
}

TEST(Tools, RoundDecimals)
{
    // These rows fix a rule that differs from std::round, which would turn 2.5 into 3 and -1.999
    // at two decimals into -2.
    const struct { int decimals; double value; double expected; } cases[] = {
        {2, 12.344, 12.34},
        {2, 12.346, 12.35},
        {2, 12.345, 12.34},     // exactly one half stays
        {2, 12.3451, 12.35},    // above one half rounds up
        {2, 0.125, 0.12},
        {2, 1.995, 1.99},
        {2, 1.996, 2.0},        // the fraction carries into the whole part
        {2, 9.999, 10.0},
        {2, -12.346, -12.34},   // negative values are cut toward zero
        {2, -1.999, -1.99},
        {2, 12.0, 12.0},
        {2, 12.3, 12.3},
        {0, 2.5, 2.0},
        {0, 2.7, 3.0},
        {3, 0.0005, 0.0},
        {3, 0.00051, 0.001},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundDecimals(c.decimals, c.value), c.expected) << c.decimals << " " << c.value;
}

TEST(Tools, PadNumberAndPadText)
{
    EXPECT_EQ(PadNumber(42, 6, false), QStringLiteral("000042"));
    EXPECT_EQ(PadNumber(42, 6, true), QStringLiteral("420000"));
    // A number that is too long loses its last digits, not its first ones.
    EXPECT_EQ(PadNumber(1234567, 5, false), QStringLiteral("12345"));
    EXPECT_EQ(PadNumber(12, 2, false), QStringLiteral("12"));
    EXPECT_EQ(PadText(QStringLiteral("AB"), 5, false), QStringLiteral("000AB"));
    EXPECT_EQ(PadText(QStringLiteral("AB"), 5, true), QStringLiteral("AB000"));
    EXPECT_EQ(PadText(QStringLiteral("ABCDEF"), 3, true), QStringLiteral("ABC"));
    EXPECT_EQ(PadText(QStringLiteral("AB"), 0, false), QString());
}

TEST(Tools, FillString)
{
    struct Case { const char* text; int width; const char* fill; int side; const char* expected; };
    // Just the first character of "-+" is used, and side 7 pads on the left as 1 does. A negative
    // width gives an empty text.
    const Case cases[] = {
        {"AB", 5, "*", 0, "AB***"},
        {"AB", 5, "", 1, "   AB"},
        {"AB", 4, "-+", 7, "--AB"},
        {"ABC", 3, "*", 0, "ABC"},
        {"ABCDEF", 4, "*", 1, "ABCD"},
        {"AB", -1, "*", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillString(QString::fromUtf8(c.text), c.width, QString::fromUtf8(c.fill), c.side),
                  QString::fromUtf8(c.expected)) << c.text << " " << c.width;
}

TEST(Tools, ReplaceStringIsCaseSensitiveAndAnEmptyPatternOccursNowhere)
{
    EXPECT_EQ(ReplaceString(QStringLiteral("a-A-a"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("x-A-x"));
    // QString::replace would find an empty pattern between all characters, so this case needs its
    // own answer.
    EXPECT_EQ(ReplaceString(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(Tools, CutToken)
{
    QString source = QStringLiteral("a; b; c");
    // Each call shortens the source, so the calls depend on their order. The third finds no
    // separator, returns the rest and empties the source, which can serve as the end of a loop.
    EXPECT_EQ(CutToken(source, QStringLiteral(";")), QStringLiteral("a"));
    EXPECT_EQ(source, QStringLiteral("b; c"));
    EXPECT_EQ(CutToken(source, QStringLiteral(";")), QStringLiteral("b"));
    EXPECT_EQ(CutToken(source, QStringLiteral(";")), QStringLiteral("c"));
    EXPECT_TRUE(source.isEmpty());
    EXPECT_EQ(CutToken(source, QStringLiteral(";")), QString());

    // The separator may be longer than one character and is removed as a whole, with the blanks on
    // both sides of it.
    source = QStringLiteral(" x :: y ");
    EXPECT_EQ(CutToken(source, QStringLiteral("::")), QStringLiteral("x"));
    EXPECT_EQ(source, QStringLiteral("y"));
}

TEST(Tools, AppendWithSeparator)
{
    QString text;
    // The function changes its first argument and also returns the new text, so the second call
    // builds on the first.
    EXPECT_EQ(AppendWithSeparator(text, QStringLiteral("A"), QStringLiteral(", ")), QStringLiteral("A"));
    EXPECT_EQ(AppendWithSeparator(text, QStringLiteral("B"), QStringLiteral(", ")), QStringLiteral("A, B"));
    EXPECT_EQ(text, QStringLiteral("A, B"));
}

TEST(Tools, IsNumeric)
{
    // Blanks around the number are accepted, and so is either decimal sign.
    for (const char* text : {"12", "-3", "12.5", "12,5", " 7 ", "0.001"})
        EXPECT_TRUE(IsNumeric(QString::fromLatin1(text))) << text;
    for (const char* text : {"", " ", "abc", "12a", "1.2.3", "--1"})
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(text))) << text;
}

TEST(Tools, SmallConversions)
{
    EXPECT_EQ(BoolToBit(true), QStringLiteral("1"));
    EXPECT_EQ(BoolToBit(false), QStringLiteral("0"));
    EXPECT_EQ(YearOfDate(QDate(2024, 2, 29)), 2024);
    EXPECT_EQ(MonthOfDate(QDate(2024, 2, 29)), 2);
    EXPECT_EQ(AddBackslash(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
}

TEST(Tools, MonthDays)
{
    SetMonthDays(2024);
    EXPECT_EQ(MonthDays, (std::array<int, 12>{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}));
    // 2100 is divisible by 100 but not by 400, so it is no leap year.
    SetMonthDays(2100);
    EXPECT_EQ(MonthDays[1], 28);
    // This also puts the shared array back to the current year for whatever runs next.
    SetMonthDaysOfThisYear();
    EXPECT_EQ(MonthDays[1], QDate(QDate::currentDate().year(), 2, 1).daysInMonth());
}

using ExedirTest = ProgramFolderTest;

TEST_F(ExedirTest, IsTheProgramFolderWithASeparator)
{
    EXPECT_EQ(Exedir(), programFolder() + QLatin1Char('/'));
}

TEST(Tools, GetTempDirIsAPrivateFolderOfThisRun)
{
    const QString dir = GetTempDir();
    ASSERT_FALSE(dir.isEmpty());
    // The second call must return the same folder and not make another.
    EXPECT_EQ(GetTempDir(), dir);
    EXPECT_FALSE(dir.endsWith(QLatin1Char('/')));
    EXPECT_NE(QDir::cleanPath(dir), QDir::cleanPath(QDir::tempPath()));
    const QFileInfo info(dir);
    ASSERT_TRUE(info.isDir());
    // The mask keeps the group and other bits, and none of them may be set.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
}

namespace {

// Counts the events that reach the widget. Presses and releases share one counter, so a full
// keystroke adds two, while QEvent::User has its own.
class KeyCounter : public QWidget {
public:
    int keys = 0;
    int others = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            ++keys;
        else if (e->type() == QEvent::User)
            ++others;
        return QWidget::event(e);
    }
};

}  // namespace

TEST(Tools, ClearKeyboardBufferDropsOnlyPendingKeysOfThatWidget)
{
    KeyCounter widget;
    KeyCounter other;
    for (KeyCounter* w : {&widget, &other}) {
        // The event queue owns posted events and deletes them, so they must come from new.
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    }
    // An event of another type for the same widget must survive the clearing.
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    ClearKeyboardBuffer(&widget);
    ClearKeyboardBuffer(nullptr);
    // Events are delivered only here; until then both counters are zero whatever was dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.keys, 0);
    EXPECT_EQ(widget.others, 1);
    EXPECT_EQ(other.keys, 2);
}
