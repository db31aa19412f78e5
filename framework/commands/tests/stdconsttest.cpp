/*
 * Runs the percent chain, the filter conditions and the hex text against tables of input and
 * expected result. The filter tests share a fixture that installs a log in App(), because a
 * refused column shows as an empty condition plus one log entry. A second fixture built on it
 * opens an SQLite file, so the condition text is also run against rows. Each SetUp calls its base
 * first and each TearDown calls it last, since the log and the database have their paths in the
 * folder of the base fixture.
 */
#include "framework/commands/stdconst.h"

#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "platform/db/connection.h"
#include "platform/text/sqltext.h"
#include "testsupport/programfolderfixture.h"

#include <QDir>

using namespace zd;

namespace {

struct ChainCase {
    const char* chain;
    double total;
};

TEST(CalcIskontoChainTest, ChainsGiveTheirTotalPercent)
{
    // Parts compound, each working on what the earlier ones left: 10+5 is 10 plus 5 percent of the
    // remaining 90, so 14.5, and 10,5+5.5 is 10.5 + 89.5 * 0.055 = 15.4225. A part that is no
    // number, such as x, an empty one or 1.234,5, counts as zero and leaves the rest of the chain
    // standing.
    const ChainCase cases[] = {
        {"10+5", 14.5},     {"10+x+5", 14.5},  {"50+50", 75},    {"100+10", 100},  {"100", 100},
        {"", 0},            {"12,5", 12.5},    {"12.5", 12.5},   {"10,5+5.5", 15.4225},
        {"10 + 5", 14.5},   {"10++5", 14.5},   {"abc", 0},       {"1.234,5", 0},   {"+", 0},
        {"-10", -10},
    };
    // Compared with a tolerance because compounding in doubles need not land exactly on the
    // decimal written in the table.
    for (const ChainCase& c : cases)
        EXPECT_NEAR(CalcIskontoChain(QString::fromUtf8(c.chain)), c.total, 1e-9) << c.chain;
}

TEST(TryReadIskontoTest, AcceptsEitherDecimalSeparatorOnly)
{
    // One comma or one dot is the decimal separator. A second separator of either kind refuses the
    // text, so grouped thousands are not read. Blanks around the number are allowed, but an empty
    // text is refused here although the chain counts it as zero.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"12,5", true, 12.5}, {"12.5", true, 12.5}, {" 7 ", true, 7}, {"0", true, 0},
        {"12,5,0", false, 0}, {"1.2,5", false, 0}, {"%10", false, 0}, {"", false, 0}, {"x", false, 0},
    };
    for (const auto& c : cases) {
        // No accepted case expects -1, so a call that reports success without storing a value
        // fails the comparison below.
        double value = -1;
        EXPECT_EQ(TryReadIskonto(QString::fromUtf8(c.text), &value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        }
    }
}

// Gives each test its own log through App().log, so the number of entries starts at zero whatever
// ran before.
class MakeFilterConditionTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        log = std::make_unique<TLogFile>(pathInProgramFolder(QStringLiteral("test.log")));
        App().log = log.get();
    }
    void TearDown() override
    {
        // App() outlives the fixture. Without this, later code would reach a log that was
        // destroyed together with the test object.
        App().log = nullptr;
        ProgramFolderTest::TearDown();
    }
    // Owned here, while App() holds only a plain pointer to it.
    std::unique_ptr<TLogFile> log;
};

TEST_F(MakeFilterConditionTest, EveryOperatorQuotesTheValue)
{
    // The value is a'b throughout, and its quote must come out doubled. Operators 6 and 7 test for
    // NULL and drop the value; numbers outside 0 to 9 give an empty condition. A column may carry
    // one qualifier before a dot, as in S.STOK_KODU2.
    const struct {
        int op;
        const char* column;
        const char* expected;
    } cases[] = {
        {0, "ADI", "ADI LIKE 'a''b%' ESCAPE '!'"},
        {1, "ADI", "ADI LIKE '%a''b' ESCAPE '!'"},
        {2, "ADI", "ADI LIKE '%a''b%' ESCAPE '!'"},
        {3, "ADI", " NOT ADI LIKE '%a''b%' ESCAPE '!'"},
        {4, "ADI", "ADI = 'a''b'"},
        {5, "ADI", "ADI <> 'a''b'"},
        {6, "ADI", "ADI IS NULL"},
        {7, "ADI", "ADI IS NOT NULL"},
        {8, "ADI", "ADI > 'a''b'"},
        {9, "ADI", "ADI < 'a''b'"},
        {4, "S.STOK_KODU2", "S.STOK_KODU2 = 'a''b'"},
        {2, "_x", "_x LIKE '%a''b%' ESCAPE '!'"},
        {10, "ADI", ""},
        {-1, "ADI", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeFilterCondition(c.op, QString::fromUtf8(c.column), QStringLiteral("a'b")),
                  QString::fromUtf8(c.expected))
            << c.op << " " << c.column;
    // An unknown operator is turned down silently, unlike a bad column name, which is logged.
    EXPECT_TRUE(log->Entries().isEmpty());
}

TEST_F(MakeFilterConditionTest, ColumnThatIsNotAPlainNameGivesNoConditionAndIsLogged)
{
    // Two dots, a leading digit, letters outside ASCII and brackets are refused along with the SQL
    // fragments. The names ending in a line break matter because $ in a regular expression also
    // matches just before a final newline, so a check anchored that way would let "ADI\n" through.
    const char* columns[] = {
        "ADI=1 OR 1", "ADI;DROP TABLE TBLCARI", "A B", "1ADI", "S.T.ADI", "", "ADI--", "[ADI]", "ADI.",
        "ŞEHİR", "ADI)", "ADI\n", "S.ADI\n", "ADI\r\n", "\nADI",
    };
    qsizetype logged = 0;
    for (const char* column : columns) {
        EXPECT_EQ(MakeFilterCondition(4, QString::fromUtf8(column), QStringLiteral("x")), QString()) << column;
        // The list must grow by exactly one for each refused name. ASSERT stops the test here,
        // because last() below may not be called on an empty list.
        ASSERT_EQ(log->Entries().size(), ++logged) << column;
        EXPECT_TRUE(log->Entries().last().text.endsWith(QString::fromUtf8(column))) << column;
    }
}

// The same condition text serves SQL Server and SQLite; here it runs on a real SQLite file.
class FilterOnSqliteTest : public MakeFilterConditionTest {
protected:
    void SetUp() override
    {
        MakeFilterConditionTest::SetUp();
        // The driver and the file name have to be set before the first statement, which needs them
        // to reach the database.
        conn.Settings().driver = DbDriver::SQLite;
        conn.Settings().database = pathInProgramFolder(QStringLiteral("filter.db"));
        conn.Execute(QStringLiteral("CREATE TABLE T(AD NVARCHAR(20) COLLATE TURKISH_CI)"));
        QList<QVariantList> rows;
        // Rows come in near pairs, such as 100% with 100 TL and A_B with AxB. A wildcard that was
        // left unescaped would match the neighbour too and change the result.
        for (const char* ad : {"100%", "100 TL", "%", "A_B", "AxB", "_", "[x]", "x", "ab!c", "abc", "İZMİR"})
            rows.append({QString::fromUtf8(ad)});
        conn.ExecuteArray(QStringLiteral("INSERT INTO T VALUES(?)"), rows);
    }
    void TearDown() override
    {
        // Closed before the base tears down, because the database file lies in the base's folder
        // and some systems cannot delete an open file.
        conn.Close();
        MakeFilterConditionTest::TearDown();
    }
    // Returns the matching names joined with "|" in order of insertion, which the sort by rowid
    // fixes, so that one text comparison covers both content and order. The condition must not be
    // empty, or the WHERE clause would be incomplete.
    QString Matching(const QString& condition)
    {
        QStringList found;
        for (const QVariantList& row : conn.Fetch(QStringLiteral("SELECT AD FROM T WHERE ") + condition +
                                                  QStringLiteral(" ORDER BY rowid")).rows)
            found.append(row.at(0).toString());
        return found.join(u'|');
    }
    Connection conn;
};

TEST_F(FilterOnSqliteTest, WildcardsInTheValueMatchOnlyThemselves)
{
    // With ESCAPE '!' a literal percent sign is written !%, so searching for % inside a name finds
    // 100% and % but not 100 TL. The escape character needs the same care, hence the two cases
    // with "!". An empty value leaves only the outer wildcards and matches each row. SQLite's
    // built-in LIKE folds case for ASCII letters only, so the izmir case needs matching that goes
    // beyond it.
    const struct {
        int op;
        const char* value;
        const char* rows;
    } cases[] = {
        {2, "%", "100%|%"},
        {2, "_", "A_B|_"},
        {0, "100%", "100%"},
        {1, "_B", "A_B"},
        {3, "%", "100 TL|A_B|AxB|_|[x]|x|ab!c|abc|İZMİR"},
        {2, "[x]", "[x]"},
        {2, "!", "ab!c"},
        {2, "b!c", "ab!c"},
        {0, "a", "A_B|AxB|ab!c|abc"},
        {2, "izmir", "İZMİR"},
        {2, "", "100%|100 TL|%|A_B|AxB|_|[x]|x|ab!c|abc|İZMİR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Matching(MakeFilterCondition(c.op, QStringLiteral("AD"), QString::fromUtf8(c.value))),
                  QString::fromUtf8(c.rows))
            << c.op << " " << c.value;
}

TEST_F(MakeFilterConditionTest, ValueHoldingNulIsRefusedNamingTheColumn)
{
    const QString value = QStringLiteral("a") + QChar(u'\0');
    // Covers a LIKE at the start, a LIKE anywhere, an equality and a comparison, which all place
    // the value in the SQL text.
    for (int op : {0, 2, 4, 9}) {
        try {
            MakeFilterCondition(op, QStringLiteral("ADI"), value);
            // Reached only when nothing was thrown; without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << op;
        } catch (const SqlTextError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("Geçersiz karakter: \"ADI\" alanının değerinde NUL (#0) karakteri var"));
        }
    }
    // IS NULL does not use the value, so the NUL in it raises no error.
    EXPECT_EQ(MakeFilterCondition(6, QStringLiteral("ADI"), value), QStringLiteral("ADI IS NULL"));
}

TEST(HexTextTest, EncodesOneByteOfCp1254PerCharacter)
{
    // Each character becomes two upper case digits of its cp1254 byte: ş is FE there, although its
    // code point U+015F would not fit in one byte. The decoder must also give back the original
    // text.
    const struct {
        const char* text;
        const char* hex;
    } cases[] = {
        {"Ab", "4162"}, {"ABC", "414243"}, {"", ""}, {"ş", "FE"}, {"ğĞıİşŞ", "F0D0FDDDFEDE"},
        {"çöüÇÖÜ", "E7F6FCC7D6DC"}, {"mail.şirket.com.tr", "6D61696C2EFE69726B65742E636F6D2E7472"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(EncodeHexText(text), QString::fromUtf8(c.hex)) << c.text;
        EXPECT_EQ(DecodeHexText(EncodeHexText(text)), text) << c.text;
    }
}

TEST(HexTextTest, ValuesWrittenByOlderVersionsDecodeAsBefore)
{
    // Digits are taken in pairs from the left, and a single one left at the end forms a byte of
    // its own. So 15F reads as 15 and F, two control characters, and not as ş.
    const struct {
        const char* hex;
        QString text;
    } cases[] = {
        {"414243", QStringLiteral("ABC")},
        {"6b756c6c616e696369", QStringLiteral("kullanici")},  // lower case digits
        {"E7F6FC", QStringLiteral("çöü")},
        {"4", QStringLiteral("\x04")},                      // a last single digit alone
        {"15F", QStringLiteral("\x15\x0F")},                // "ş" as older versions wrote it
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeHexText(QString::fromUtf8(c.hex)), c.text) << c.hex;
}

TEST(HexTextTest, AGroupThatIsNotHexRaisesAConversionError)
{
    // Signs and blanks are listed because general number parsers often accept them; here a group
    // must consist of hex digits alone.
    for (const char* hex : {"4G", "41 2", "-1", "+1", "41x", "ş1"}) {
        try {
            DecodeHexText(QString::fromUtf8(hex));
            ADD_FAILURE() << hex << " decoded";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("onaltılık"))) << hex;
        }
    }
}

}  // namespace
