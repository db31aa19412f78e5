/*
 * Exercises the user fields of a record against a real SQLite period database: name checks, the
 * derived-table select, loading, and the replace-all save. Each fixture test starts with two
 * definitions for module 1, number 1 RENK and number 2 BEDEN, and reads stored values back with
 * plain SQL rather than through the class under test. SQL Server wording is compared as text only,
 * through a data module that records the select and answers it from SQLite. Messages go to a
 * scripted presenter, so a test can also assert that nothing was shown.
 */
#include "framework/records/sqlnames.h"
#include "framework/records/userfields.h"
#include "platform/db/databasename.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"
#include "recordsfixture.h"

using namespace zd;

class UserFieldsTest : public RecordsTest {
protected:
    // The base SetUp must run first, because it creates dm and the tables that Define writes to
    // and that the TUserFields object refers to.
    void SetUp() override
    {
        RecordsTest::SetUp();
        Define(1, 1, "RENK", "Renk");
        Define(1, 2, "BEDEN", "Beden");
        fields = std::make_unique<TUserFields>(*dm, builder);
    }
    // The values are bound as parameters, so a name with quotes, semicolons or line breaks reaches
    // the table unchanged and the code under test meets it as stored data.
    void Define(int module, int sirano, const QString& name, const QString& caption)
    {
        dm->conn().Execute("INSERT INTO TBLKULLANICITANIMLIALANLAR(MODULID, SIRANO, ALANADI, BASLIK) VALUES(:M, :S, :A, :B)",
                           {{"M", module}, {"S", sirano}, {"A", name}, {"B", caption}});
    }
    // Lists one record's module 1 values as "SIRANO=DEGER" in number order, for example
    // "1=Kırmızı". A database NULL and an empty text both come out as "2=", so a test that cares
    // about the difference has to query for it.
    QStringList Stored(int kartNo)
    {
        QStringList values;
        const ResultSet r = dm->conn().Fetch(QStringLiteral("SELECT SIRANO, DEGER FROM TBLKULLANICITANIMLIDEGERLER "
                                                            "WHERE MODULID = 1 AND KARTNO = %1 ORDER BY SIRANO")
                                                 .arg(kartNo));
        for (const QVariantList& row : r.rows) values << row.at(0).toString() + "=" + row.at(1).toString();
        return values;
    }
    // Captions and numbers must match the two Define calls in SetUp. An invalid QVariant stands
    // for a field the user left empty.
    QList<TUserFieldRow> Rows(const QVariant& renk, const QVariant& beden)
    {
        return {{"Renk", 1, renk}, {"Beden", 2, beden}};
    }

    // Holds references to *dm and builder, so it must not be used once TearDown has reset dm.
    std::unique_ptr<TUserFields> fields;
    TQuery query{nullptr};
};

TEST_F(UserFieldsTest, FieldNamesMustBeIdentifiers)
{
    // Turkish letters count as letters while "Ä" does not, and a leading underscore is refused
    // here although IsSqlName accepts one.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"RENK", true}, {"Çeşit", true}, {"ığdır_2", true}, {"Beden2", true},
        {"", false}, {"2RENK", false}, {"_X", false}, {"RENK X", false}, {"A-B", false},
        {"RENK,1 AS X", false}, {"RENK;DROP", false}, {"Äb", false},
        {"AD\n", false}, {"AD\r\n", false}, {"\nAD", false}, {"AD\nX", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUserFieldName(QString::fromUtf8(c.name)), c.valid) << c.name;
        // The error text must be empty exactly when the name is valid, because GetUserFieldsSQL
        // decides by that text alone.
        EXPECT_EQ(UserFieldNameError(QString::fromUtf8(c.name)).isEmpty(), c.valid) << c.name;
    }
}

// `$` would match before a final line feed; every name check takes the whole text.
TEST(SqlNameTest, NamesWithALineBreakAreRefused)
{
    // Up to three parts separated by dots are accepted, as in database.schema.table; a fourth part
    // is refused.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"TBLCARI", true}, {"_X1", true}, {"DONEM2024BELGELER.dbo.TBLEKLIBELGELER", true}, {"A.B", true},
        {"TBL\n", false}, {"TBL\r\n", false}, {"A.B\n", false}, {"\nTBL", false}, {"TBL\nX", false},
        {"A.B.C.D", false}, {"1TBL", false}, {"", false},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(IsSqlName(name), c.valid) << c.name;
        // CheckSqlName is the throwing form and must agree with IsSqlName on every case.
        if (c.valid)
            EXPECT_NO_THROW(CheckSqlName(name)) << c.name;
        else
            EXPECT_THROW(CheckSqlName(name), DbError) << c.name;
    }
}

TEST_F(UserFieldsTest, AFieldNameWithALineBreakGetsNoColumn)
{
    // The third definition differs from a valid name only by its final line feed. It must cost one
    // message and its own column, while the two good fields stay.
    Define(1, 3, "AD\n", "Ad");
    QString select, captions, names;
    ASSERT_TRUE(fields->GetUserFieldsSQL(1, select, captions, names));
    EXPECT_EQ(names, "UTA_RENK;UTA_BEDEN");
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_TRUE(presenter.Last().text.contains("Alan adı geçersiz")) << presenter.Last().text.toStdString();
}

TEST_F(UserFieldsTest, AValueHoldingNulIsRefusedNamingItsFieldAndTheStoredValuesStand)
{
    fields->SaveUserFields(1, "KARTNO", Rows("Kırmızı", "XL"), 5);
    try {
        // The refusal comes while the batch text is being built, before a transaction is opened or
        // the delete is run. That is why record 5 keeps its first values and no transaction is
        // left open.
        fields->SaveUserFields(1, "KARTNO", Rows("Mavi", QStringLiteral("X") + QChar(u'\0') + "L"), 5);
        ADD_FAILURE() << "the save should be refused";
    } catch (const SqlTextError& e) {
        EXPECT_EQ(e.Message(), "Geçersiz karakter: \"Beden\" alanının değerinde NUL (#0) karakteri var");
    }
    EXPECT_EQ(Stored(5), QStringList({"1=Kırmızı", "2=XL"}));
    EXPECT_FALSE(dm->conn().HasOpenTransaction());
}

TEST_F(UserFieldsTest, DerivedTableHasOneColumnPerField)
{
    QString select, captions, names;
    ASSERT_TRUE(fields->GetUserFieldsSQL(1, select, captions, names));
    EXPECT_EQ(names, "UTA_RENK;UTA_BEDEN");
    EXPECT_EQ(captions, "Renk;Beden");
    fields->SaveUserFields(1, "KARTNO", Rows("Kırmızı", "XL"), 5);
    // The Null for BEDEN is stored as an empty text, so the derived table returns "" for record 6
    // rather than NULL.
    fields->SaveUserFields(1, "KARTNO", Rows("Mavi", QVariant()), 6);
    const ResultSet r = dm->conn().Fetch("SELECT KARTNO, UTA_RENK, UTA_BEDEN FROM (" + select + ") AS U ORDER BY KARTNO");
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0], QVariantList({5, "Kırmızı", "XL"}));
    EXPECT_EQ(r.rows[1], QVariantList({6, "Mavi", ""}));

    // The three outputs start as "x" to prove that a module without definitions clears them,
    // instead of leaving the caller's old text in place.
    const QString none = "x";
    QString s = none, c = none, f = none;
    EXPECT_FALSE(fields->GetUserFieldsSQL(2, s, c, f));
    EXPECT_TRUE(s.isEmpty() && c.isEmpty() && f.isEmpty());
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(UserFieldsTest, SqlServerTextCarriesTheIndexHints)
{
    // The select meant for SQL Server is only recorded; the canned answer runs on SQLite in its
    // place and supplies just the three columns GetUserFieldsSQL reads.
    ScriptedDataModule server(ssMSSQL, SqliteDatabaseFile("DONEM2024"));
    server.answers << "SELECT 1 AS SIRANO, 'RENK' AS ALANADI, 'Renk' AS BASLIK UNION ALL "
                      "SELECT 2, 'BEDEN', 'Beden'";
    TMSSQLTable msBuilder;
    TUserFields onServer(server, msBuilder);
    QString select, captions, names;
    ASSERT_TRUE(onServer.GetUserFieldsSQL(1, select, captions, names));
    EXPECT_EQ(server.opened, QStringList({"Select * from TBLKULLANICITANIMLIALANLAR "
                                          "WITH(INDEX=TBLKULLANICITANIMLIALANLAR_MODULID) WHERE MODULID = 1"}));
    // The whole text is compared, including the lone carriage returns between its lines, so a
    // change in spacing or hint placement fails here.
    EXPECT_EQ(select, "SELECT KARTNO\r"
                      ", max(case when SIRANO = 1 then DEGER end) AS UTA_RENK\r"
                      ", max(case when SIRANO = 2 then DEGER end) AS UTA_BEDEN\r"
                      "FROM(\r"
                      "SELECT A.SIRANO, D.KARTNO, D.DEGER from TBLKULLANICITANIMLIDEGERLER D "
                      "WITH(INDEX=TBLKULLANICITANIMLIDEGERLER_MODULIDKARTNO)\r"
                      "LEFT OUTER JOIN TBLKULLANICITANIMLIALANLAR A WITH(INDEX=TBLKULLANICITANIMLIALANLAR_MODULID) "
                      "ON A.MODULID = D.MODULID AND A.SIRANO = D.SIRANO\r"
                      "WHERE A.MODULID = 1) AS A GROUP BY KARTNO");
    // SaveUserFieldsSQL only builds text, so it needs no server. The integer key 7 is bare in the
    // delete but quoted in the inserts, the quote in O'Neil is doubled, and the Null becomes ''.
    EXPECT_EQ(onServer.SaveUserFieldsSQL(1, "KARTNO", Rows("O'Neil", QVariant()), 7),
              "Delete From TBLKULLANICITANIMLIDEGERLER WHERE MODULID = 1 AND KARTNO = 7; "
              "INSERT INTO TBLKULLANICITANIMLIDEGERLER(MODULID, SIRANO, DEGER, KARTNO) VALUES(1,1,'O''Neil','7'); "
              "INSERT INTO TBLKULLANICITANIMLIDEGERLER(MODULID, SIRANO, DEGER, KARTNO) VALUES(1,2,'','7');");
}

TEST_F(UserFieldsTest, ANameThatIsNoIdentifierIsLeftOutAndShown)
{
    // This name would close the derived table and append a statement of its own if it were copied
    // into the select as an alias.
    Define(1, 3, "X) AS A; DELETE FROM TBLCARI --", "Kötü");
    QString select, captions, names;
    ASSERT_TRUE(fields->GetUserFieldsSQL(1, select, captions, names));
    EXPECT_EQ(names, "UTA_RENK;UTA_BEDEN");
    EXPECT_EQ(captions, "Renk;Beden");
    EXPECT_FALSE(select.contains("DELETE"));
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_TRUE(presenter.Last().text.contains("Alan adı geçersiz")) << presenter.Last().text.toStdString();

    // Only the refused definition remains now, so the result must be the same as for no
    // definitions: False, and the texts filled by the previous call emptied.
    Exec("DELETE FROM TBLKULLANICITANIMLIALANLAR WHERE SIRANO < 3");
    EXPECT_FALSE(fields->GetUserFieldsSQL(1, select, captions, names));
    EXPECT_TRUE(select.isEmpty() && captions.isEmpty() && names.isEmpty());
}

TEST_F(UserFieldsTest, LoadShowsEveryFieldWithTheRecordsValues)
{
    EXPECT_TRUE(fields->HasUserFields(1, &query));
    EXPECT_FALSE(fields->HasUserFields(2, &query));
    // An empty definition table name switches the feature off, so the answer is False even though
    // module 1 has definitions.
    TUserFieldNames off;
    off.fieldsTable.clear();
    EXPECT_FALSE(TUserFields(*dm, builder, off).HasUserFields(1, &query));

    fields->SaveUserFields(1, "KARTNO", Rows("Kırmızı", QVariant()), 5);
    query.SetConnection(&dm->conn());
    QList<TUserFieldRow> rows = fields->LoadUserFields(1, query, " AND D.KARTNO = 5");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].caption, "Renk");
    EXPECT_EQ(rows[0].sirano, 1);
    EXPECT_EQ(rows[0].value.toString(), "Kırmızı");
    EXPECT_EQ(rows[1].caption, "Beden");
    EXPECT_EQ(rows[1].value.toString(), "");

    // Record 6 has no stored values, yet both fields must still be listed, with Null values.
    // Record 5 above returns "" for BEDEN because its empty value was stored.
    rows = fields->LoadUserFields(1, query, " AND D.KARTNO = 6");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].value.isNull() && rows[1].value.isNull());

    rows = fields->LoadUserFields(1, query, " AND D.KARTNO = 5");
    // Clearing empties the values but keeps the rows, so the grid still has its two fields.
    TUserFields::ClearUserFields(rows);
    EXPECT_TRUE(rows[0].value.isNull() && rows[1].value.isNull());
}

TEST_F(UserFieldsTest, SaveReplacesTheRecordsValues)
{
    fields->SaveUserFields(1, "KARTNO", Rows("Kırmızı", "XL"), 5);
    fields->SaveUserFields(1, "KARTNO", Rows("O'Neil", QVariant()), 5);
    EXPECT_EQ(Stored(5), QStringList({"1=O'Neil", "2="}));
    // Stored shows NULL and '' alike, so this count is what proves that the Null was written as an
    // empty text.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLKULLANICITANIMLIDEGERLER WHERE DEGER IS NULL").toInt(), 0);

    // Without a key column or a key value there is no record to address; both calls must return
    // quietly and leave record 5 as it was.
    fields->SaveUserFields(1, "", Rows("Yeşil", "S"), 5);
    fields->SaveUserFields(1, "KARTNO", Rows("Yeşil", "S"), QVariant());
    EXPECT_EQ(Stored(5), QStringList({"1=O'Neil", "2="}));
}

// A failing insert after the delete: the values stored before stand, and the card's own
// save, whose transaction the user fields joined, fails with them.
TEST_F(UserFieldsTest, SaveIsAllOrNothingInsideTheCardsSave)
{
    fields->SaveUserFields(1, "KARTNO", Rows("Kırmızı", "XL"), 5);
    // The trigger refuses only the value HATA. In the saves below the delete and the insert of
    // "Mavi" have already run when the second insert fails, so a rollback has real work to undo.
    Exec("CREATE TRIGGER REFUSE BEFORE INSERT ON TBLKULLANICITANIMLIDEGERLER WHEN NEW.DEGER = 'HATA' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_THROW(fields->SaveUserFields(1, "KARTNO", Rows("Mavi", "HATA"), 5), DbError);
    EXPECT_EQ(Stored(5), QStringList({"1=Kırmızı", "2=XL"}));

    {
        // This outer scope stands for the card's save. It is never committed, so the TBLCARI row
        // inserted inside it must be gone after the block.
        TransactionScope save(dm->conn());
        Exec("INSERT INTO TBLCARI(KARTNO) VALUES(5)");
        EXPECT_THROW(fields->SaveUserFields(1, "KARTNO", Rows("Mavi", "HATA"), 5), DbError);
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLCARI").toInt(), 0);
    EXPECT_EQ(Stored(5), QStringList({"1=Kırmızı", "2=XL"}));
    EXPECT_FALSE(dm->conn().HasOpenTransaction());
    // A failed save is reported by the exception alone; no message box may appear as well.
    EXPECT_TRUE(presenter.Shown().isEmpty());
}
