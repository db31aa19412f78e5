/*
 * Tests the number field CSayiEdit through focus changes and key events. The field has two forms:
 * a bare number while it has the focus, and a formatted one with digit groups, prefix and suffix
 * once it is left. Leaving is also the moment when typed text is read, rounded, checked against
 * the range and stored, so tests of typed values look at GetValue after the focus has moved on.
 * The window has to be active for these focus changes to take effect.
 */
#include "handheld/core/sayiedit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// An edit with a neighbour to move the focus to, in a shown window.
class SayiEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        // Both edits are children of the window, which deletes them when the fixture is destroyed.
        edit = new CSayiEdit(&window);
        // The object name doubles as the control id: the focus signals are expected to carry it as
        // the number 10169.
        edit->setObjectName(QStringLiteral("10169"));
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Leave(); // the first field took the focus when the window came up
    }

    void Enter() { edit->setFocus(Qt::TabFocusReason); }
    void Leave() { other->setFocus(Qt::TabFocusReason); }
    // A complete visit to the field; the text is taken over only by the final Leave. An empty text
    // leaves the field emptied.
    void Type(const QString& text)
    {
        Enter();
        edit->clear();
        QTest::keyClicks(edit, text);
        Leave();
    }

    QWidget window;
    CSayiEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(SayiEditTest, ShowsValuesWithDigitGroups)
{
    struct Case {
        double value;
        int decimals;
        bool group;
        const char* text;
    };
    // The cases also cover a group mark that must not follow the minus sign (-123456 gives
    // "-123,456", not "-,123,456") and a value too large for 32 bits.
    const Case cases[] = {
        {1234567.891, 2, true, "1,234,567.89"}, {1000, 0, true, "1,000"},    {123, 2, true, "123.00"},
        {-123, 2, true, "-123.00"},            {-1234, 2, true, "-1,234.00"}, {-123456, 0, true, "-123,456"},
        {1234567.891, 2, false, "1234567.89"}, {0, 4, true, "0.0000"},       {12345678901.5, 1, true, "12,345,678,901.5"},
    };
    for (const Case& c : cases) {
        edit->SetFormat(c.decimals, c.group);
        edit->SetValue(c.value);
        EXPECT_EQ(edit->text(), QLatin1String(c.text)) << c.value;
    }
    edit->SetFormat(0, true);
    edit->SetValue(1000);
    EXPECT_FALSE(edit->text().contains(QLatin1Char('.')));
}

TEST_F(SayiEditTest, PrefixAndSuffixOnlyWhenFormatted)
{
    edit->SetSuffix(QStringLiteral(" TL"));
    edit->SetPrefix(QStringLiteral("= "));
    edit->SetValue(1500);
    EXPECT_EQ(edit->text(), QStringLiteral("= 1,500.00 TL"));
    // Entering drops prefix, suffix and group commas and selects everything, so the first key
    // replaces the old number.
    Enter();
    EXPECT_EQ(edit->text(), QStringLiteral("1500.00"));
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST_F(SayiEditTest, TypedValueIsRoundedOnLeaving)
{
    // Halves round away from zero. 5000000000.125 is exact in binary and thus a true tie: it must
    // give .13, where rounding to even would give .12. A lone minus sign reads as 0.
    const std::pair<const char*, const char*> cases[] = {
        {"12.345", "12.35"}, {"-12.345", "-12.35"}, {"1234", "1,234.00"}, {"-", "0.00"},
        {"5000000000.125", "5,000,000,000.13"}, {"99999999999.994", "99,999,999,999.99"}};
    for (const auto& [typed, shown] : cases) {
        Type(QString::fromLatin1(typed));
        EXPECT_EQ(edit->text(), QLatin1String(shown)) << typed;
    }
    // The stored value is the rounded one as well, not just the text shown.
    Type(QStringLiteral("-12.345"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), -12.35);
    Type(QStringLiteral("5000000000.125"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 5000000000.13);
}

TEST_F(SayiEditTest, KeysThatAreRefused)
{
    struct Case {
        const char* keys;
        const char* text;
    };
    // '#' stands in for the decimal point, and a second point is dropped from either key. The
    // comma is refused although the formatted text shows commas, and a minus counts only at the
    // front.
    const Case cases[] = {
        {"12#5", "12.5"},    {"1.2.3", "1.23"}, {"1#2#3", "1.23"}, {"12,5", "125"},  {"1a2b", "12"},
        {"-5", "-5"},        {"5-", "5"},
    };
    for (const Case& c : cases) {
        Enter();
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(c.keys));
        // Read while the field still has the focus, so this is the raw input before any rounding
        // or formatting.
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text)) << c.keys;
    }
    // Letters and digits of other alphabets.
    Enter();
    edit->clear();
    // The Arabic digit counts as a digit in Unicode, so a check by character class would let it
    // through; only 0 to 9 may pass.
    for (const QChar c : QStringLiteral("1ş٢ı2"))
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

// One key may carry several characters (a compose sequence, a scanner, a character beyond
// 16 bits): each passes the same check as a typed one.
TEST_F(SayiEditTest, KeysWithSeveralCharactersAreCheckedOneByOne)
{
    struct Case {
        QStringList keys;
        const char* text;
    };
    // The check looks at the text already in the field, not just at the key: after "1." the point
    // of ".2" is refused and the 2 still goes in. A refused character does not discard the rest of
    // its key, so "-3" after "5" adds the 3.
    const Case cases[] = {
        {{"9x9"}, "99"},
        {{"12", "#5"}, "12.5"},
        {{"1.", ".2"}, "1.2"},
        {{"5", "-3"}, "53"},
        {{"7", QString::fromUtf8("\xF0\x9F\x98\x80"), "8"}, "78"},
        {{"4", QString(QChar(0x200E)), "2"}, "42"},
    };
    for (const Case& c : cases) {
        Enter();
        edit->clear();
        for (const QString& key : c.keys)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, key, Qt::NoModifier);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text)) << c.keys.join(u'|').toStdString();
    }
    Enter();
    edit->clear();
    // Backspace is no character to be refused; it has to pass the check and delete.
    QTest::keyClicks(edit, QStringLiteral("123"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
}

TEST_F(SayiEditTest, NothingCanBePasted)
{
    // Digits that would be accepted if typed, so an empty field shows that pasting itself is
    // blocked, by either shortcut.
    QApplication::clipboard()->setText(QStringLiteral("999"));
    Enter();
    edit->clear();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), QString());
}

// A value outside the range is dropped, not moved to the nearest bound: 150 brings back 40,
// whether typed or set from code. The upper bound itself is allowed.
TEST_F(SayiEditTest, RangeKeepsThePreviousValue)
{
    edit->SetRange(0, 100);
    edit->SetValue(40);
    Type(QStringLiteral("150"));
    EXPECT_EQ(edit->text(), QStringLiteral("40.00"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 40);
    edit->SetValue(150);
    EXPECT_EQ(edit->text(), QStringLiteral("40.00"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 40);
    Type(QStringLiteral("100"));
    EXPECT_DOUBLE_EQ(edit->GetValue(), 100);
}

TEST_F(SayiEditTest, EmptiedFieldKeepsItsValueAndStaysEmpty)
{
    edit->SetValue(25);
    QSignalSpy killFocus(edit, &CSayiEdit::SayiEditKillFocus);
    Type(QString());
    EXPECT_EQ(edit->text(), QString());
    EXPECT_DOUBLE_EQ(edit->GetValue(), 25);
    // Leaving an emptied field sends no SayiEditKillFocus, so a listener gets no notice that the
    // value it knows is no longer displayed.
    EXPECT_EQ(killFocus.count(), 0);
    Enter(); // the number does not come back by itself
    EXPECT_EQ(edit->text(), QString());
    Leave();
    edit->SetValue(30);
    EXPECT_EQ(edit->text(), QStringLiteral("30.00"));
}

TEST_F(SayiEditTest, NotifiesWithItsId)
{
    QSignalSpy typed(edit, &CSayiEdit::SayiEditChar);
    QSignalSpy entered(edit, &CSayiEdit::SayiEditSetFocus);
    QSignalSpy left(edit, &CSayiEdit::SayiEditKillFocus);
    // The spies were created after SetUp had moved the focus around, so exactly this one entry is
    // counted.
    Enter();
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.first().first().toInt(), 10169);
    QTest::keyClicks(edit, QStringLiteral("1a#2"));
    EXPECT_EQ(typed.count(), 4); // the refused 'a' too; '#' counts as the '.' it types
    Leave();
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.first().first().toInt(), 10169);
    EXPECT_EQ(edit->text(), QStringLiteral("1.20"));
}

// With the focus in the field a value set from code appears without group commas, the same form as
// typed text, so Leave can read it back as 1500 and then format it.
TEST_F(SayiEditTest, ValueSetWhileTypingIsShownBareAndReadBackRight)
{
    Enter();
    edit->SetValue(1500);
    EXPECT_EQ(edit->text(), QStringLiteral("1500.00"));
    Leave();
    EXPECT_DOUBLE_EQ(edit->GetValue(), 1500);
    EXPECT_EQ(edit->text(), QStringLiteral("1,500.00"));
}

TEST_F(SayiEditTest, NewControlKeepsItsTextUntilFirstUse)
{
    // Lives on the stack and is destroyed before the fixture's window; it then removes itself from
    // its parent, so the window does not delete it again.
    CSayiEdit fresh(&window);
    fresh.setText(QStringLiteral("resource"));
    EXPECT_EQ(fresh.text(), QStringLiteral("resource"));
    // A child added to a window that is already visible stays hidden until shown, and a hidden
    // widget cannot take the focus.
    fresh.show();
    fresh.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fresh.text(), QStringLiteral("0.00"));
}

} // namespace
