/*
 * Checks the query model in both directions: a model built by calls gives exact SQL text, and SQL
 * text read by SetSql gives back the same text from Sql(). The same comparison serves for the
 * diagram file, where SaveDiagram writes one model and LoadDiagram fills another. Failed reads are
 * tested as closely as good ones, since a model must come out of them unchanged. The last test
 * covers the query builder's rewriting of a subquery into one that returns no rows.
 */
#include "reports/querybuilder/querybuilder.h"
#include "reports/querybuilder/querymodel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Accounts and their invoices, linked on the account number, two columns, a condition
// and a sort.
TQueryModel AccountInvoices()
{
    TQueryModel model;
    model.AddTable(QStringLiteral("TBLCARI"), {QStringLiteral("KARTNO"), QStringLiteral("FIRMAADI")}, {20, 20}, false);
    model.AddTable(QStringLiteral("TBLFATURA"), {QStringLiteral("CARIID"), QStringLiteral("TUTAR")}, {220, 20}, false);
    model.AddLink({QStringLiteral("TBLCARI"), QStringLiteral("KARTNO"), QStringLiteral("TBLFATURA"), QStringLiteral("CARIID"), JoinKind::Inner});
    // The order of these two calls fixes the column order: FIRMAADI becomes columns[0] and TUTAR
    // columns[1], which the alias and the sort below rely on.
    model.SetFieldChosen(QStringLiteral("TBLCARI"), QStringLiteral("FIRMAADI"), true);
    model.SetFieldChosen(QStringLiteral("TBLFATURA"), QStringLiteral("TUTAR"), true);
    model.columns[1].alias = QStringLiteral("TOPLAM");
    model.columns[0].sort = SortOrder::Descending;
    model.where = QStringLiteral("TBLFATURA.TUTAR > 0");
    return model;
}

TEST(QueryModelTest, TwoLinkedTablesGiveTheJoinAndReadBackTheSame)
{
    const TQueryModel model = AccountInvoices();
    const QString expected = QStringLiteral(
        "SELECT TBLCARI.FIRMAADI, TBLFATURA.TUTAR AS TOPLAM\n"
        "FROM TBLCARI\n"
        "  INNER JOIN TBLFATURA ON TBLCARI.KARTNO = TBLFATURA.CARIID\n"
        "WHERE TBLFATURA.TUTAR > 0\n"
        "ORDER BY TBLCARI.FIRMAADI DESC");
    EXPECT_EQ(model.Sql(), expected);

    TQueryModel read;
    QuerySyntaxError error;
    // ASSERT rather than EXPECT, because the lines below index into tables, links and columns,
    // which a failed read would leave empty.
    ASSERT_TRUE(read.SetSql(expected, &error)) << error.message.toStdString();
    EXPECT_EQ(read.Sql(), expected);
    ASSERT_EQ(read.tables.size(), 2);
    ASSERT_EQ(read.links.size(), 1);
    EXPECT_EQ(read.links[0].leftTable, QStringLiteral("TBLCARI"));
    EXPECT_EQ(read.links[0].rightField, QStringLiteral("CARIID"));
    EXPECT_EQ(read.columns[1].alias, QStringLiteral("TOPLAM"));
}

TEST(QueryModelTest, StatementsReadBackToTheSameText)
{
    // Each text is already laid out as Sql() writes it, with clauses on their own lines and joins
    // indented by two spaces. A statement with other spacing could be read correctly and still
    // fail the exact comparison.
    const char* const texts[] = {
        "SELECT DISTINCT C.FIRMAKODU\nFROM TBLCARI C",
        "SELECT *\nFROM TBLCARI",
        "SELECT C.FIRMAKODU, SUM(F.TUTAR) AS TOPLAM\nFROM TBLCARI C\n"
        "  LEFT OUTER JOIN TBLFATURA F ON C.KARTNO = F.CARIID\nGROUP BY C.FIRMAKODU\nHAVING SUM(F.TUTAR) > 100\n"
        "ORDER BY C.FIRMAKODU",
        // A sort on a field that is not shown stays hidden.
        "SELECT C.FIRMAADI\nFROM TBLCARI C\nORDER BY C.FIRMAKODU DESC",
        "SELECT A.X, B.Y\nFROM T1 A, T2 B\nWHERE A.X = B.Y AND (A.Z = 'a, b' OR B.Z IN (1, 2))",
        "SELECT S.X\nFROM (SELECT X FROM T WHERE X > 1) S",
        "SELECT F.A\nFROM FN_BAKIYE(NULL, NULL) F",
        "SELECT A.X\nFROM T1 A\n  RIGHT OUTER JOIN T2 B ON A.X = B.X AND A.Y = B.Y\n  FULL OUTER JOIN T3 C ON B.Z = C.Z",
    };
    for (const char* text : texts) {
        TQueryModel model;
        QuerySyntaxError error;
        ASSERT_TRUE(model.SetSql(QString::fromUtf8(text), &error)) << text << ": " << error.message.toStdString();
        EXPECT_EQ(model.Sql(), QString::fromUtf8(text));
    }
}

TEST(QueryModelTest, AnOuterJoinMetFromItsRightTableTurnsRound)
{
    TQueryModel model;
    model.AddTable(QStringLiteral("T2"), {}, {}, false);
    model.AddTable(QStringLiteral("T1"), {}, {}, false);
    // Every row of T1 (the link's left table) is kept, though T2 comes first.
    model.AddLink({QStringLiteral("T1"), QStringLiteral("ID"), QStringLiteral("T2"), QStringLiteral("T1ID"), JoinKind::Left});
    EXPECT_EQ(model.Sql(), QStringLiteral("SELECT *\nFROM T2\n  RIGHT OUTER JOIN T1 ON T1.ID = T2.T1ID"));
}

TEST(QueryModelTest, AnUnreadableTextNamesItsTokenAndKeepsTheModel)
{
    struct Case {
        const char* sql;
        // The text the error must blame; it is empty when the statement ends too early.
        const char* token;
        int start;  // where the editor's selection starts
    };
    const Case cases[] = {
        {"SELEC * FROM T", "SELEC", 0},
        {"SELECT A FROM WHERE X = 1", "WHERE", 14},
        {"SELECT A FROM T1 JOIN T2 ON T1.A > T2.B", ">", 33},
        {"SELECT A FROM T1 JOIN T2 ON X.A = T2.B", "X", 28},
        {"SELECT A FROM T WHERE (X = 1", "", 28},
        {"SELECT A FROM T extra words", "words", 22},
        {"SELECT 'open FROM T", "'open FROM T", 7},
    };
    // One filled model serves for all the cases, so a failed read that changed anything would show
    // against the text taken here.
    TQueryModel model = AccountInvoices();
    const QString before = model.Sql();
    for (const Case& c : cases) {
        QuerySyntaxError error;
        EXPECT_FALSE(model.SetSql(QString::fromUtf8(c.sql), &error)) << c.sql;
        EXPECT_EQ(error.token, QString::fromUtf8(c.token)) << c.sql;
        // The error position lies one past the end of the token, counted from zero. WHERE starts
        // at 14 and has 5 characters, so its position is 20, and 20 - 5 - 1 gives 14 again. For
        // the missing bracket the token is empty and the start is 28, the length of the text.
        EXPECT_EQ(error.position - error.token.size() - 1, c.start) << c.sql;
        EXPECT_FALSE(error.message.isEmpty());
        EXPECT_EQ(model.Sql(), before) << c.sql;
    }
}

TEST(QueryModelTest, ASecondCopyOfATableGetsItsOwnAlias)
{
    TQueryModel model;
    model.AddTable(QStringLiteral("TBLCARI"), {QStringLiteral("KARTNO")}, {}, false);
    model.AddTable(QStringLiteral("TBLCARI"), {QStringLiteral("KARTNO")}, {}, false);
    // The link names the second copy by the alias TBLCARI_1 that AddTable gave it; the plain table
    // name would mean the first copy.
    model.AddLink({QStringLiteral("TBLCARI"), QStringLiteral("KARTNO"), QStringLiteral("TBLCARI_1"), QStringLiteral("KARTNO"), JoinKind::Inner});
    EXPECT_EQ(model.Sql(),
              QStringLiteral("SELECT *\nFROM TBLCARI\n  INNER JOIN TBLCARI TBLCARI_1 ON TBLCARI.KARTNO = TBLCARI_1.KARTNO"));
    // Removing a table must take its links with it, or the join would still name a table that is
    // gone.
    model.RemoveTable(QStringLiteral("TBLCARI_1"));
    EXPECT_TRUE(model.links.isEmpty());
    EXPECT_EQ(model.Sql(), QStringLiteral("SELECT *\nFROM TBLCARI"));
}

TEST(QueryModelTest, TheDiagramFileKeepsTablesPlacesLinksAndColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sorgu.dgr"));
    TQueryModel model = AccountInvoices();
    model.distinct = true;
    model.having = QStringLiteral("COUNT(*) > 1");
    // The line break is deliberate: it tests how a condition of several lines passes through the
    // file.
    model.where = QStringLiteral("A = 1\nAND B = 2");
    model.columns[0].grouped = true;
    model.tables[1].position = {340, 60};
    QString error;
    ASSERT_TRUE(model.SaveDiagram(path, &error)) << error.toStdString();

    TQueryModel read;
    ASSERT_TRUE(read.LoadDiagram(path, &error)) << error.toStdString();
    // The condition comes back on one line, "A = 1 AND B = 2", so the expected text has its break
    // before AND turned into a space.
    EXPECT_EQ(read.Sql(), model.Sql().replace(QLatin1Char('\n') + QStringLiteral("AND"), QStringLiteral(" AND")));
    // Places and unchosen fields do not appear in the SQL, so the comparison above cannot vouch
    // for them.
    EXPECT_EQ(read.tables[1].position, QPoint(340, 60));
    EXPECT_EQ(read.tables[0].fields, model.tables[0].fields);

    // Saved again over a bigger diagram, nothing of the old one remains.
    TQueryModel small;
    small.AddTable(QStringLiteral("T"), {}, {}, false);
    ASSERT_TRUE(small.SaveDiagram(path, &error));
    ASSERT_TRUE(read.LoadDiagram(path, &error));
    EXPECT_EQ(read.Sql(), QStringLiteral("SELECT *\nFROM T"));

    // A file that can be opened but holds no diagram must be refused with a message, and the model
    // keeps the diagram loaded before it.
    QFile other(dir.filePath(QStringLiteral("baska.dgr")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[Genel]\nA=1\n");
    other.close();
    EXPECT_FALSE(read.LoadDiagram(other.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read.Sql(), QStringLiteral("SELECT *\nFROM T"));
    // The folder "yok" was never made inside the temporary directory, so the file cannot be
    // created and the save must report failure.
    EXPECT_FALSE(small.SaveDiagram(dir.filePath(QStringLiteral("yok/sorgu.dgr")), &error));
}

TEST(QueryModelTest, ASubQueryGivesItsFieldsWithoutRows)
{
    // An existing condition is replaced, not extended: "WHERE A > 1" becomes "WHERE 1=0". The
    // keyword is found in either case, and the text before it keeps its own spelling.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"SELECT A FROM T", "SELECT A FROM T WHERE 1=0"},
        {"SELECT A FROM T WHERE A > 1", "SELECT A FROM T WHERE 1=0"},
        {"select a from t where a > 1", "select a from t WHERE 1=0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQueryBuilder::SubQueryFieldSql(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
}

}  // namespace
