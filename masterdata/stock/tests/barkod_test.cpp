/*
 * Tests how barcodes are generated and checked, in the bulk entry form and for a single unit row,
 * together with the barcode menu and the SQL that finds the highest code. The fixture keeps one
 * edited unit in a temporary work table, while StoreBarcodes fills TBLBIRIMLEREX with saved units,
 * so that a test can set codes of either kind against each other. Expected EAN codes are a body
 * number followed by its check digit. Questions and messages go through the fixture's presenter,
 * whose last entry shows why an operation was refused.
 */
#include "framework/data/basetable.h"
#include "masterdata/stock/barkodislem.h"
#include "masterdata/stock/stocksql.h"
#include "masterdata/stock/tests/stockfixture.h"
#include "masterdata/stock/toplustok.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// A unit row as the unit dialog or the card editor's grid holds it, in a work table of
// stored-unit shape.
class BarkodTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        Conn().Execute("CREATE TEMP TABLE TMPBIRIMLEREX(ID INTEGER PRIMARY KEY, KARTNO INTEGER, BARKOD VARCHAR(40))");
        // Card number 500 lies apart from the numbers StoreBarcodes hands out, so a saved unit
        // counts as this row only where a test gives it 500 itself.
        Conn().Execute("INSERT INTO TMPBIRIMLEREX(ID, KARTNO, BARKOD) VALUES(1, 500, '')");
        row = std::make_unique<TQuery>(&Conn());
        row->SetSQLText("SELECT * FROM TMPBIRIMLEREX WHERE ID = 1");
        row->SetKeyFields("ID");
        row->SetUpdateTableName("TMPBIRIMLEREX");
        row->Open();
    }
    void TearDown() override
    {
        // The query works on the fixture's connection, so it is released before the base tears
        // that down.
        row.reset();
        StockTest::TearDown();
    }
    // Each call builds a new object over the same row, so one operation affects the next only
    // through the row, the tables and the options.
    TBarkodIslem Islem() { return TBarkodIslem(*main->DataMod(), *row, "TMPBIRIMLEREX"); }
    QString RowBarkod() { return row->FieldByName("BARKOD").AsString(); }
    // Posts the value, so that the work table holds the code as well as the query's current row.
    void SetRowBarkod(const QString& code)
    {
        row->Edit();
        row->FieldByName("BARKOD").SetValue(code);
        row->Post();
    }
    void StoreBarcodes(const QStringList& codes)
    {
        // Numbering starts at 100 on each call, so a second call within one test repeats the card
        // numbers of the first.
        int kartNo = 100;
        for (const QString& code : codes)
            AddBirim(kartNo++, 1, "ADET", code);
    }
    // The bulk entry's rows after a generation run.
    QStringList BulkCodes(int rows, const std::function<bool(TtopluStokFrm&)>& generate, bool* generated = nullptr)
    {
        TtopluStokFrm form(main.get());
        for (int i = 0; i < rows; ++i)
            EXPECT_TRUE(form.NewRow());
        const bool done = generate(form);
        if (generated)
            *generated = done;
        // Read while the form is alive, because the work table belongs to it. Ordering by ID gives
        // the rows as they were added, which the expected lists rely on.
        return Column("SELECT BARKOD FROM " + form.WorkTable() + " ORDER BY ID");
    }

    std::unique_ptr<TQuery> row;
};

TEST_F(BarkodTest, BulkEanCodesContinueAfterTheHighestStoredCodeOfTheirLengthAndPrefix)
{
    struct Case {
        const char* name;
        QStringList stored;
        int type;  // 0 EAN 8, 1 EAN 13
        QStringList expected;
    };
    // The prefix in effect is 9. Without a stored 8-digit code starting with 9 the body starts at
    // 9000001: 9*3 + 1*3 = 30 needs check digit 0, giving 90000010. Body 9000002 sums to 33 and
    // needs 7, giving 90000027. For EAN 13, the stored body 900000000001 is followed by
    // 900000000002 with check digit 5.
    const QList<Case> cases = {
        {"no 8-digit code", {"12345678", "9000000000018"}, 0, {"90000010", "90000027"}},
        {"a stored EAN 13", {"9000000000018"}, 1, {"9000000000025", "9000000000032"}},
        {"a lettered code of the length changes nothing", {"9000000000018", "9ABCDEFGHIJKL", "ABCDEFGHIJKLM"}, 1,
         {"9000000000025", "9000000000032"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Codes of the previous case would otherwise still count towards the highest one.
        Conn().Execute("DELETE FROM TBLBIRIMLEREX");
        StoreBarcodes(c.stored);
        EXPECT_EQ(BulkCodes(2, [&](TtopluStokFrm& form) {
                      form.barTipi->setCurrentIndex(c.type);
                      return form.BarkodUret();
                  }),
                  c.expected);
    }
}

TEST_F(BarkodTest, BulkEanWithoutAPrefixTakesTheOptionsPrefixAndRefusesOneThatCannotMakeTheCode)
{
    // With the form's own field cleared the option's 8 is used: body 8000001 sums to 24 + 3 = 27,
    // so the check digit is 3.
    SetBarkodOnBaslik("8");
    EXPECT_EQ(BulkCodes(1, [](TtopluStokFrm& form) {
                  form.barkod->clear();
                  return form.BarkodUret();
              }),
              QStringList{"80000013"});

    // The first prefix fills all seven body digits of an EAN 8 and leaves no room for a number;
    // the second holds a letter.
    for (const char* prefix : {"9999999", "9A"}) {
        SCOPED_TRACE(prefix);
        bool generated = true;
        const QStringList codes = BulkCodes(2, [&](TtopluStokFrm& form) {
            form.barkod->setText(QLatin1String(prefix));
            return form.BarkodUret();
        }, &generated);
        EXPECT_FALSE(generated);
        // A refusal leaves both rows empty, not just the one that could not be numbered.
        EXPECT_EQ(codes, (QStringList{"", ""}));
        EXPECT_EQ(presenter.Last().remark, "Barkod Üretilemedi");
        EXPECT_EQ(presenter.Last().text, "Bu ön başlıkla 8 haneli barkod üretilemez");
    }
}

TEST_F(BarkodTest, BulkScaleCodesFollowTheHighestFiveDigitCodeAndStopBefore99999)
{
    // Only 00041 counts here: ABCDE is not a number and 1234567 is not five characters long.
    StoreBarcodes({"00041", "ABCDE", "1234567"});
    EXPECT_EQ(BulkCodes(2, [](TtopluStokFrm& form) { return form.TeraziBarkoduUret(); }),
              (QStringList{"00042", "00043"}));

    // After 99998 two rows would need 99999 and 100000. The run is refused as a whole, so the
    // first row gets no code either.
    StoreBarcodes({"99998"});
    bool generated = true;
    EXPECT_EQ(BulkCodes(2, [](TtopluStokFrm& form) { return form.TeraziBarkoduUret(); }, &generated),
              (QStringList{"", ""}));
    EXPECT_FALSE(generated);
    EXPECT_EQ(presenter.Last().remark, "Barkod Üretilemedi");
}

// A single new EAN starts at body number 2 when nothing of the prefix exists, while the bulk entry
// starts at 1.
TEST_F(BarkodTest, NewEanAsksThePrefixAndCountsStoredAndEditedCodes)
{
    struct Case {
        const char* name;
        QStringList stored;
        QString workCode;  // a second row of the editor's work table
        int n;
        QString expected;
    };
    // Body 9000008 has check digit 9, and its successor skips 9000009: body 9000010 sums to 27 + 1
    // = 28 and needs 2, giving 90000102. In the fourth case the unsaved 90000034 is higher than
    // the stored 90000010, so body 9000004 follows with check digit 1.
    const QList<Case> cases = {
        {"nothing of that prefix: the first body number is 2", {}, "", 13, "9000000000025"},
        {"check digit below 9: body B + 1", {"90000010"}, "", 8, "90000027"},
        {"check digit 9: body B + 2", {"90000089"}, "", 8, "90000102"},
        {"the editor's unsaved rows count", {"90000010"}, "90000034", 8, "90000041"},
        {"a lettered code of the length changes nothing", {"9ABCDEFG"}, "", 8, "90000027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Conn().Execute("DELETE FROM TBLBIRIMLEREX");
        // Row 1 stays because the open query stands on it. It still shows the code of the case
        // before, and the expected values hold only if that code does not raise the next one.
        Conn().Execute("DELETE FROM TMPBIRIMLEREX WHERE ID <> 1");
        StoreBarcodes(c.stored);
        if (!c.workCode.isEmpty())
            Conn().Execute("INSERT INTO TMPBIRIMLEREX(ID, KARTNO, BARKOD) VALUES(2, 501, '" + c.workCode + "')");
        AnswerInputText("9");
        EXPECT_TRUE(Islem().NewEan(c.n));
        EXPECT_EQ(RowBarkod(), c.expected);
    }
    // The prefix typed into the question is kept as the new option.
    EXPECT_EQ(OnBaslik(), "9");
}

TEST_F(BarkodTest, NewEanRefusesAPrefixThatCannotMakeTheCodeAndWritesNothing)
{
    SetBarkodOnBaslik("7");
    for (const char* prefix : {"1234567", "9X"}) {
        SCOPED_TRACE(prefix);
        AnswerInputText(QLatin1String(prefix));
        EXPECT_FALSE(Islem().NewEan(8));
        EXPECT_EQ(presenter.Last().text, "Bu ön başlıkla 8 haneli barkod üretilemez");
        EXPECT_EQ(RowBarkod(), "");
        // A refused prefix must not replace the stored option, which is still 7.
        EXPECT_EQ(OnBaslik(), "7");
    }
    // The second argument false stands for a cancelled question: no code is made and the option
    // stays.
    AnswerInputText("5", false);
    EXPECT_FALSE(Islem().NewEan(13));
    EXPECT_EQ(OnBaslik(), "7");
    // A blank answer is accepted and means prefix 9, not the stored 7; the 9 is then stored.
    AnswerInputText("  ");
    EXPECT_TRUE(Islem().NewEan(8));
    EXPECT_EQ(OnBaslik(), "9");
}

TEST_F(BarkodTest, ScaleCodeIsFiveCharactersAndNeverOneAStoredUnitCarries)
{
    EXPECT_TRUE(Islem().NewScaleCode());
    EXPECT_EQ(RowBarkod(), "00001");

    StoreBarcodes({"00041", "ABCDE"});
    // The editor's own 00050 is higher than the stored 00041, so the next code is 00051; ABCDE is
    // passed over.
    Conn().Execute("INSERT INTO TMPBIRIMLEREX(ID, KARTNO, BARKOD) VALUES(2, 501, '00050')");
    EXPECT_TRUE(Islem().NewScaleCode());
    EXPECT_EQ(RowBarkod(), "00051");

    // 1234567 + 1 cut to five characters is a stored unit's code.
    StoreBarcodes({"12345", "1234567"});
    // The row still holds 00051. Clearing it lets the last check show that the refusal wrote
    // nothing.
    SetRowBarkod("");
    EXPECT_FALSE(Islem().NewScaleCode());
    EXPECT_EQ(presenter.Last().remark, "Barkod Üretilemedi");
    EXPECT_EQ(presenter.Last().text, "Terazi barkodu daha önce kullanılmış");
    EXPECT_EQ(RowBarkod(), "");
}

// Texts of 7 or 8 digits become an EAN 8, those of 12 or 13 an EAN 13. At full length the last
// digit is replaced, so 9000000000020 turns into 9000000000025; surrounding blanks are dropped.
TEST_F(BarkodTest, CheckDigitFollowsTheLengthOfTheText)
{
    struct Case {
        QString typed, expected;
    };
    for (const Case& c : QList<Case>{{"900000000002", "9000000000025"},
                                     {"9000000000020", "9000000000025"},
                                     {"9000001", "90000010"},
                                     {"90000019", "90000010"},
                                     {" 9000001 ", "90000010"}}) {
        SCOPED_TRACE(c.typed.toStdString());
        SetRowBarkod(c.typed);
        EXPECT_TRUE(Islem().Run(TBarkodIslem::KontrolHanesi));
        EXPECT_EQ(RowBarkod(), c.expected);
    }
    // Blanks alone count as an empty barcode.
    SetRowBarkod("   ");
    EXPECT_FALSE(Islem().AddCheckDigit());
    EXPECT_EQ(presenter.Last().remark, "Yanlış Barkod Girişi");
    EXPECT_EQ(presenter.Last().text, "Barkod Boş Olamaz");
}

TEST_F(BarkodTest, CheckBarkodCountsStoredUnitsOfOtherNumbersDeletedCardsIncluded)
{
    // It carries the row's own KARTNO 500, so the same code in TBLBIRIMLEREX is not a duplicate.
    AddBirim(500, 1, "ADET", "8690001");  // the row itself
    // The card is marked deleted, yet the barcode of its unit still counts as used.
    Insert("TBLSTOKLAR", {{"KARTNO", 7}, {"STOKKODU", "SILINDI"}, {"DELETED", 1}});
    AddBirim(70, 7, "KOLİ", "8690002");
    SetRowBarkod("8690001");
    EXPECT_TRUE(Islem().CheckBarkod());
    EXPECT_EQ(presenter.Last().instruction, "İşlem Tamamlandı");
    EXPECT_EQ(presenter.Last().remark, "Barkod Kontrol Edildi");
    EXPECT_EQ(presenter.Last().text, "Girdiğiniz barkod daha önce kullanılmamış");

    SetRowBarkod("8690002");
    EXPECT_FALSE(Islem().Run(TBarkodIslem::Kontrol));
    EXPECT_EQ(presenter.Last().remark, "Hatalı Barkod");
    EXPECT_EQ(presenter.Last().text, "Girdiğiniz barkod daha önce kullanılmış");

    // An empty barcode fails the check without a message, so the number of messages shown must not
    // change.
    const int shown = presenter.Shown().size();
    SetRowBarkod("");
    EXPECT_FALSE(Islem().CheckBarkod());
    EXPECT_EQ(presenter.Shown().size(), shown);
}

TEST(BarkodMenuTest, ItemsCarryTheirTagsAndBothCaptionings)
{
    QList<int> chosen;
    // The menus get no parent, so the smart pointers own them.
    std::unique_ptr<QMenu> dialogMenu(CreateBarkodMenu(nullptr, false, [&](int tag) { chosen << tag; }));
    std::unique_ptr<QMenu> cardMenu(CreateBarkodMenu(nullptr, true, [](int) {}));
    QStringList dialogTexts, cardTexts;
    for (QAction* item : dialogMenu->actions()) {
        dialogTexts << item->text();
        item->trigger();
    }
    for (QAction* item : cardMenu->actions())
        cardTexts << item->text();
    EXPECT_EQ(dialogTexts, (QStringList{"Barkod Kontrol", "Yeni EAN 8", "Yeni EAN 13", "Kontrol Hanesi Üret",
                                        "Yeni Terazi Barkodu"}));
    EXPECT_EQ(cardTexts, (QStringList{"Barkod Kontrol", "Yeni EAN8", "Yeni EAN13", "Kontrol Hanesi Üret",
                                      "Yeni Terazi Barkodu"}));
    // Triggering the items from top to bottom yields 0 to 4: the tag passed to the callback is the
    // item's position.
    EXPECT_EQ(chosen, (QList<int>{0, 1, 2, 3, 4}));
}

TEST(BarkodSqlTest, SqlServerTextsSkipValuesThatAreNotAllDigits)
{
    // The last condition drops codes with a character other than a digit, on which the CAST could
    // fail in SQL Server. SQLite expresses the same with GLOB. The full text is compared, so even
    // a changed space fails the test.
    EXPECT_EQ(stocksql::HighestEanText(*CreateTableBuilder(ssMSSQL), 8, "9").toStdString(),
              "SELECT MAX(BARKOD) FROM ( Select ISNULL(MAX(CAST(ISNULL(BARKOD, '0') AS DECIMAL)), 0) AS BARKOD  FROM "
              "TBLBIRIMLEREX WITH(INDEX=TBLBIRIMLEREX_BARKOD) WHERE LEN(BARKOD) = 8 AND BARKOD LIKE '9%' ESCAPE '!' "
              "AND BARKOD NOT LIKE '%[^0-9]%') AS A");
    EXPECT_EQ(stocksql::HighestScaleText(*CreateTableBuilder(ssSQLite)).toStdString(),
              "Select Coalesce(MAX(CAST(Coalesce(BARKOD,'0') AS NUMERIC)),0) AS BARKOD  FROM TBLBIRIMLEREX WHERE "
              "LENGTH(BARKOD) IN(5) AND BARKOD NOT GLOB '*[^0-9]*'");
}

}  // namespace
