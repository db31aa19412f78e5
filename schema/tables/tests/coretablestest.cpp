/*
 * Checks the core period tables, the main database and the attachments database against fixed
 * expectations. The table functions are called directly and their lists examined in memory, so no
 * database is needed. CoreGroups and Table fetch the definitions, and the tests compare column
 * counts, positions, types, widths, defaults and order. The expected numbers are written out by
 * hand, so an intended change to a table has to be made here as well.
 */
#include "schema/tables/indexdef.h"
#include "schema/tables/passwordwidths.h"
#include "schema/tables/tablegroups.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace zd::schema;

namespace {

// Four of the period groups, joined in group order rather than sorted; the last test checks the
// sorted full list.
QList<TableDef> CoreGroups()
{
    return InvoiceTables() + NumberingTables() + AccountStockTables() + UserLogDesignTables();
}

// The name must match in case. The reference points into the list passed in, so a temporary list
// serves only within the same expression.
const TableDef& Table(const QList<TableDef>& tables, const QString& name)
{
    for (const TableDef& t : tables) {
        if (t.Name() == name)
            return t;
    }
    // A missing table ends the test with its name instead of yielding an empty definition.
    throw std::runtime_error(("no table " + name).toStdString());
}

struct CountCase {
    const char* table;
    int columns;
};

// Derived from the shared lists where there is one: TBLSATFATBASLIK is 29 header columns plus 5 of
// its own, 34, and TBLALIRSHAREKET is 35 line columns plus 2, 37.
const CountCase kPeriodCounts[] = {
    {"TBLSATFATBASLIK", 34}, {"TBLSATFATHAREKET", 35}, {"TBLALFATBASLIK", 33}, {"TBLALFATHAREKET", 35},
    {"TBLSATFATIADEBASLIK", 34}, {"TBLSATFATIADEHAREKET", 35}, {"TBLALFATIADEBASLIK", 33},
    {"TBLALFATIADEHAREKET", 35}, {"TBLSATIRSBASLIK", 35}, {"TBLSATIRSHAREKET", 35}, {"TBLALIRSBASLIK", 35},
    {"TBLALIRSHAREKET", 37}, {"TBLSATIRSIADEBASLIK", 34}, {"TBLSATIRSIADEHAREKET", 35},
    {"TBLALIRSIADEBASLIK", 34}, {"TBLALIRSIADEHAREKET", 35}, {"TBLALSIPBASLIK", 36}, {"TBLALSIPHAREKET", 35},
    {"TBLVERSIPBASLIK", 36}, {"TBLVERSIPHAREKET", 35}, {"TBLTEKLIFBASLIK", 33}, {"TBLTEKLIFHAREKET", 35},
    {"TBLTEKLIFMASRAF", 7},
    {"IDRESERV", 4}, {"TBLBELGEBASLIKLARI", 3}, {"TBLTABLELINK", 5}, {"TBLFATURAKAPAT", 6},
    {"TBLCARI", 86}, {"TBLCARIBANKALAR", 8}, {"TBLCARIGRUPLAR", 14}, {"TBLCARIMUADILKODLAR", 7},
    {"TBLSTOKLAR", 40}, {"TBLBIRIMLEREX", 33}, {"TBLBAYRAKKODLARI", 3}, {"TBLSTOKGRUPLAR", 12},
    {"TBLSTOKOZELLIKLER", 4}, {"TBLSTOKRENKLER", 3}, {"TBLSTOKBEDENLER", 3}, {"TBLRENKLER", 4},
    {"TBLBEDENLER", 4}, {"TBLAMBALAJ", 2}, {"TBLSTOKHAREKETTANIMLAR", 3}, {"TBLSTOKFIYATLISTESI", 8},
    {"TBLFIYATLISTELERI", 5}, {"TBLMUADILKODLAR", 9}, {"TBLBARKODKODLAMALAR", 4}, {"TBLBARKODKODLAMADETAY", 7},
    {"TBLBARKODGIRISCIKIS", 13}, {"TBLDEPOLAR", 6},
    {"TBLUSERS", 6}, {"TBLKULLANICILAR", 4}, {"TBLYETKILER", 4}, {"TBLLOG", 6},
    {"TBLKULLANICITANIMLIALANLAR", 5}, {"TBLKULLANICITANIMLIDEGERLER", 5}, {"TBLFATURAPRINTDIZAYN", 98},
    {"TBLTAHSILATDIZAYN", 19}, {"TBLETIKETTANIMLAR", 11}, {"TBLETIKETTEMP", 13}, {"TBLSENDMAIL", 5},
    {"TBLSAYIM", 5}, {"TBLIHTARYAZILARI", 5}, {"TBLTEVKIFATORANLARI", 4},
};

// Kept apart from the period counts because both databases have a TBLKULLANICILAR, with 8 columns
// here and 4 there, and a TBLYETKILER.
const CountCase kMainCounts[] = {
    {"TBLDONEMLER", 4}, {"TBLFAVORIMENU", 6}, {"TBLFIRMALAR", 3}, {"TBLKULLANICILAR", 8}, {"TBLREMOTEDATA", 7},
    {"TBLYETKILER", 4},
};

void ExpectCounts(const QList<TableDef>& tables, const CountCase* begin, const CountCase* end)
{
    // The size comparison catches a table that was added without a count; the loop catches one
    // that is missing or has changed.
    EXPECT_EQ(tables.size(), end - begin);
    for (const CountCase* c = begin; c != end; ++c)
        EXPECT_EQ(Table(tables, c->table).Cols().size(), c->columns) << c->table;
}

} // namespace

TEST(CoreTables, EveryTableHasItsColumnCount)
{
    ExpectCounts(CoreGroups(), std::begin(kPeriodCounts), std::end(kPeriodCounts));
    ExpectCounts(MainDatabaseTables(), std::begin(kMainCounts), std::end(kMainCounts));
    // This one is an ASSERT because the next lines index the list, which must not be empty.
    ASSERT_EQ(AttachmentTables().size(), 1);
    EXPECT_EQ(AttachmentTables()[0].Name(), "TBLEKLIBELGELER");
    EXPECT_EQ(AttachmentTables()[0].Cols().size(), 6);
}

TEST(CoreTables, PeriodTablesStartWithTheirKeyAndHaveNoDefaultsOrDuplicateColumns)
{
    for (const TableDef& t : CoreGroups()) {
        // Stops the test before column 0 of an empty table is read.
        ASSERT_FALSE(t.Cols().isEmpty()) << qPrintable(t.Name());
        EXPECT_EQ(t.Cols()[0].name, "ID") << qPrintable(t.Name());
        EXPECT_EQ(t.Cols()[0].type, LogicalType::AutoInc) << qPrintable(t.Name());
        QSet<QString> names;
        for (const ColumnDef& c : t.Cols()) {
            // Defaults belong to the main database, where KOMUT has one; a core period table must
            // declare none.
            EXPECT_TRUE(c.defaultValue.isEmpty()) << qPrintable(t.Name() + "." + c.name);
            // Checked before the insert, so the second of two equal names is the one reported.
            EXPECT_FALSE(names.contains(c.name)) << qPrintable(t.Name() + "." + c.name);
            names.insert(c.name);
            if (c.type == LogicalType::Text || c.type == LogicalType::AText) {
                // A text builder takes any size, so a zero width would otherwise go unnoticed.
                EXPECT_GT(c.size, 0) << qPrintable(t.Name() + "." + c.name);
            }
            if (c.type == LogicalType::Decimal) {
                // Eight is what Decimal gives when no places are stated; an explicit other value
                // in a core table fails here.
                EXPECT_EQ(c.decimals, 8) << qPrintable(t.Name() + "." + c.name);
            }
        }
    }
}

// A column and its expected zero-based position in the table.
struct PositionCase {
    const char* table;
    const char* column;
    int index;
};

TEST(CoreTables, ColumnsStandWhereTheirTableDefinitionPutsThem)
{
    // The cases favour places where an edit or a table's own tail shifts columns. BRUTKDV at 27
    // follows TEVKIFATORANI at 26 in plain lines, and AMBALAJID at 36 is the last of 37 in
    // TBLALIRSHAREKET. Several others pin the final column, such as CIHAZNO at 85 of 86, so that
    // an append shows up too.
    const PositionCase cases[] = {
        {"TBLSTOKGRUPLAR", "KOD5", 3},       {"TBLSTOKGRUPLAR", "KOD3", 4},
        {"TBLALIRSHAREKET", "PROJEID", 25},  {"TBLALIRSHAREKET", "PROJEBIRIMID", 26},
        {"TBLALIRSHAREKET", "AMBALAJID", 36}, {"TBLSATFATBASLIK", "RECETE", 29},
        {"TBLSATFATIADEBASLIK", "RECETE", 31}, {"TBLALSIPBASLIK", "TERMINTARIHI", 32},
        {"TBLVERSIPBASLIK", "TERMINTARIHI", 35}, {"TBLSATFATHAREKET", "TEVKIFATORANI", 26},
        {"TBLSATFATHAREKET", "BRUTKDV", 27}, {"TBLSATFATBASLIK", "KARTNO", 27},
        {"TBLSATFATBASLIK", "VADE", 28},     {"TBLCARI", "INTERNETSIFRE", 54},
        {"TBLCARI", "CIHAZNO", 85},          {"TBLFATURAPRINTDIZAYN", "PORT", 3},
        {"TBLFATURAPRINTDIZAYN", "FATURADIPNOT", 59}, {"TBLFATURAPRINTDIZAYN", "SERINO", 97},
        {"TBLTAHSILATDIZAYN", "BITERKENYAZ", 18}, {"TBLSTOKLAR", "KDVGRUBU", 39},
        {"TBLBIRIMLEREX", "AGIRLIK", 32},
    };
    const QList<TableDef> tables = CoreGroups();
    for (const PositionCase& c : cases)
        EXPECT_EQ(Table(tables, c.table).IndexOf(c.column), c.index) << c.table << "." << c.column;
}

TEST(CoreTables, LikeNamedColumnsKeepTheTypesOfTheirOwnTable)
{
    // Pairs of equal names with different types: KDV is a decimal in the header but an integer in
    // the lines, and RISKLIMITI is a decimal in TBLCARI but an integer in TBLCARIGRUPLAR. Merging
    // such columns into one shared definition would fail here.
    const QList<TableDef> tables = CoreGroups();
    EXPECT_EQ(Table(tables, "TBLSATFATBASLIK").Find("KDV")->type, LogicalType::Decimal);
    EXPECT_EQ(Table(tables, "TBLSATFATHAREKET").Find("KDV")->type, LogicalType::Int);
    EXPECT_EQ(Table(tables, "IDRESERV").Find("BELGENO")->type, LogicalType::Text);
    EXPECT_EQ(Table(tables, "IDRESERV").Find("BELGENO")->size, 64);
    EXPECT_EQ(Table(tables, "TBLFATURAKAPAT").Find("BELGENO")->type, LogicalType::Int);
    EXPECT_EQ(Table(tables, "TBLCARI").Find("RISKLIMITI")->type, LogicalType::Decimal);
    EXPECT_EQ(Table(tables, "TBLCARIGRUPLAR").Find("RISKLIMITI")->type, LogicalType::Int);
    EXPECT_EQ(Table(tables, "TBLSATFATBASLIK").Find("NOTLAR")->type, LogicalType::Memo);
}

TEST(CoreTables, PrintDesignPlacementsAreTextOf64ButTheFootnote)
{
    // Copied out, since the list it comes from is gone after this statement.
    const TableDef design = Table(CoreGroups(), "TBLFATURAPRINTDIZAYN");
    // Starts behind PORT, which stands at 3 and is checked on its own below; 94 of the 98 columns
    // remain.
    for (int i = 4; i < design.Cols().size(); ++i) {
        const ColumnDef& c = design.Cols()[i];
        EXPECT_EQ(c.type, LogicalType::Text) << qPrintable(c.name);
        EXPECT_EQ(c.size, c.name == "FATURADIPNOT" ? 256 : 64) << qPrintable(c.name);
    }
    EXPECT_EQ(design.Find("PORT")->size, 8);
    EXPECT_TRUE(design.Find("PORT")->defaultValue.isEmpty());
    EXPECT_TRUE(Table(CoreGroups(), "TBLTAHSILATDIZAYN").Find("PORT")->defaultValue.isEmpty());
}

TEST(CoreTables, PasswordColumnsHoldAHashOrAProtectedSecret)
{
    // Both lists are kept in locals because the cases below hold references into them.
    const QList<TableDef> period = CoreGroups();
    const QList<TableDef> main = MainDatabaseTables();
    const struct {
        const TableDef& table;
        const char* column;
        // The smallest width that will do, not the exact one, so a column may be wider. For the
        // secret, 7 prefix characters and 240 of base64 make 247; those 240 carry up to 180 bytes,
        // which leaves 30 for nonce and tag beside the 150 bytes of password.
        int least;
    } cases[] = {
        {Table(period, "TBLUSERS"), "SIFRE", 128},
        {Table(period, "TBLKULLANICILAR"), "PASS", 128},
        {Table(period, "TBLCARI"), "INTERNETSIFRE", 128},
        {Table(main, "TBLKULLANICILAR"), "PASS", 128},
        {Table(main, "TBLREMOTEDATA"), "PASSWORD", 247}, // "zdenc1:" + base64 of nonce, 150 bytes and tag
    };
    for (const auto& c : cases)
        EXPECT_GE(c.table.Find(c.column)->size, c.least) << qPrintable(c.table.Name()) << "." << c.column;
}

TEST(CoreTables, MainDatabaseKeepsItsDefaultsAndPlainTexts)
{
    const QList<TableDef> main = MainDatabaseTables();
    // Points into the list held above, which has to outlive it.
    const ColumnDef* komut = Table(main, "TBLFAVORIMENU").Find("KOMUT");
    EXPECT_EQ(komut->type, LogicalType::AText);
    EXPECT_EQ(komut->size, 32);
    // The default is kept as text, although it reads as a number.
    EXPECT_EQ(komut->defaultValue, "0");
    EXPECT_EQ(Table(main, "TBLFAVORIMENU").Find("PRGPATH")->size, 512);
    // TBLREMOTEDATA is the exception with wide texts; the user names below stay plain.
    EXPECT_EQ(Table(main, "TBLREMOTEDATA").Find("SERVERIP")->type, LogicalType::Text);
    EXPECT_EQ(Table(main, "TBLKULLANICILAR").Find("USERNAME")->type, LogicalType::AText);

    // Guards the index access that follows; a second index would have to be added to this test.
    ASSERT_EQ(MainDatabaseIndexes().size(), 1);
    EXPECT_EQ(MainDatabaseIndexes()[0].name, "TBLFAVORIMENU_USERID");
    EXPECT_EQ(MainDatabaseIndexes()[0].table, "TBLFAVORIMENU");
    EXPECT_EQ(MainDatabaseIndexes()[0].columns, "USERID");
    ASSERT_EQ(AttachmentIndexes().size(), 1);
    EXPECT_EQ(AttachmentIndexes()[0].columns, "MODULID");
}

TEST(CoreTables, PeriodTablesRunInAscendingNameOrderAndHoldEveryCoreTable)
{
    const QList<TableDef> all = PeriodTables();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.first().Name(), "IDRESERV");
    QSet<QString> names;
    for (int i = 0; i < all.size(); ++i) {
        // Two groups that define the same table would be caught here, by name, before the order
        // check.
        EXPECT_FALSE(names.contains(all[i].Name())) << qPrintable(all[i].Name());
        names.insert(all[i].Name());
        if (i > 0) {
            // Strictly less, and with case counted, while the sort itself ignores case; the names
            // have to satisfy both.
            EXPECT_LT(all[i - 1].Name(), all[i].Name());
        }
    }
    // Makes sure that none of the four core groups was left out of the joined list.
    for (const TableDef& t : CoreGroups())
        EXPECT_TRUE(names.contains(t.Name())) << qPrintable(t.Name());
}
