/*
 * Checks the rows returned by PeriodIndexes() against the definitions returned by PeriodTables().
 * The tests cover the totals, unique names, columns that exist, the order of the rows, the link
 * between an index name and its columns, and some rows spelled out in full. Rows that break the
 * naming pattern stand in two exception lists, and NamingRule also fails when an exception no
 * longer matches a row. Adding or removing an index therefore means updating the totals here, and
 * sometimes an exception list or the expected first and last names.
 */
#include "schema/tables/indextables.h"
#include "schema/tables/tablegroups.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

using namespace zd::schema;

namespace {

// Indexes the definitions by table name so that the tests can look up columns. QHash::insert
// overwrites, so of two definitions with the same name only the later one would be kept.
QHash<QString, TableDef> PeriodTablesByName()
{
    QHash<QString, TableDef> tables;
    for (const TableDef& t : PeriodTables())
        tables.insert(t.Name(), t);
    return tables;
}

// Index names whose table part is not the indexed table.
const QSet<QString> kForeignNames = {
    "TBLISEMRIHAREKET_ISEMRINO",
    "TBLSTOKURUNCAGACI_STOK",
    "TBLSTOKURUNCAGACIDETAY_BASLIK",
    "TBLURETIMECIKISPBASLIK_PERSONELTARIH",
};

// Indexes named after a column of their table that do not cover that column.
const QHash<QString, QString> kStatedColumns = {
    {"TBLKULLANICITANIMLIDEGERLER_MODULIDKARTNO", "MODULID"},
    {"TBLTEZGAHATKIDOKUMA_TEZGAH", "TEZGAHID"},
    {"TBLTEZGAHDOKUMA_TEZGAHTARIH", "TEZGAH"},
    {"TBLBARKODGIRISCIKIS_BASLIKID", "BELGETIPI"},
    {"TBLFIYATLISTELERI_CARIIDKALITEID", "CARIID"},
    {"TBLHALISEVIYELER_INDEXID", "KALITEID"},
    {"TBLSEVKIYATEMRIHAREKET_INDEX", "KALITEID"},
};

} // namespace

TEST(PeriodIndexes, CountsAndUniqueNames)
{
    const QList<IndexDef>& indexes = PeriodIndexes();
    EXPECT_EQ(indexes.size(), 457);
    QSet<QString> names, tables;
    for (const IndexDef& ix : indexes) {
        // Names are compared in upper case, so two that differ only in letter case count as
        // duplicates. The check must come before the insert, or each name would find itself.
        EXPECT_FALSE(names.contains(ix.name.toUpper())) << ix.name.toStdString();
        names.insert(ix.name.toUpper());
        tables.insert(ix.table);
    }
    EXPECT_EQ(tables.size(), 174);
}

TEST(PeriodIndexes, EveryColumnExistsInItsTable)
{
    const QHash<QString, TableDef> tables = PeriodTablesByName();
    for (const IndexDef& ix : PeriodIndexes()) {
        // A failed ASSERT ends the test here, because looking up an unknown table below would give
        // a default-made definition and report its columns as missing too.
        ASSERT_TRUE(tables.contains(ix.table)) << ix.table.toStdString();
        // The split keeps empty parts, so "A,,B" or an empty column list yields an empty name, and
        // "A, B" yields " B" with a space. The first check in the loop reports both.
        const QStringList columns = ix.columns.split(',');
        for (const QString& column : columns) {
            EXPECT_FALSE(column.isEmpty() || column.contains(' ')) << ix.name.toStdString();
            EXPECT_NE(tables[ix.table].Find(column), nullptr)
                << ix.name.toStdString() << ": no column " << column.toStdString() << " in "
                << ix.table.toStdString();
        }
    }
}

// Tables ascend by name, each table's indexes stand together, and the make step and
// the drop step share this order.
TEST(PeriodIndexes, TablesAscendAndStayTogether)
{
    const QList<IndexDef>& indexes = PeriodIndexes();
    for (qsizetype i = 1; i < indexes.size(); ++i) {
        // Comparing neighbours is enough: when names never fall from one row to the next, equal
        // names must be adjacent.
        EXPECT_LE(indexes[i - 1].table, indexes[i].table) << indexes[i].name.toStdString();
    }
    EXPECT_EQ(indexes.first().name, "TBLALFATBASLIK_CARIID");
    EXPECT_EQ(indexes.last().name, "TBLZIYARET_PERSONELKARTNO");
}

TEST(PeriodIndexes, NamingRule)
{
    const QHash<QString, TableDef> tables = PeriodTablesByName();
    QSet<QString> foreignSeen, statedSeen;
    for (const IndexDef& ix : PeriodIndexes()) {
        // These names fail the prefix check below by design, so they are only ticked off here.
        if (kForeignNames.contains(ix.name)) {
            foreignSeen.insert(ix.name);
            continue;
        }
        ASSERT_TRUE(ix.name.startsWith(ix.table + "_")) << ix.name.toStdString();
        // The part after the underscore, for example "TBLCARI_KARTNO" on "TBLCARI" gives mid(8),
        // which is "KARTNO".
        const QString suffix = ix.name.mid(ix.table.size() + 1);
        // This case comes before the column lookup because an index with this suffix is expected
        // on CARIID even if its table has a VADE column.
        if (suffix == "VADE") {
            EXPECT_EQ(ix.columns, "CARIID") << ix.name.toStdString();
        } else if (kStatedColumns.contains(ix.name)) {
            statedSeen.insert(ix.name);
            EXPECT_EQ(ix.columns, kStatedColumns[ix.name]) << ix.name.toStdString();
        } else if (tables[ix.table].Find(suffix) != nullptr) {
            // The suffix must be one of the covered columns, not the only one. A suffix that is no
            // column of the table, such as two names run together, passes unchecked.
            EXPECT_TRUE(ix.columns.split(',').contains(suffix)) << ix.name.toStdString();
        }
    }
    // Fails when an exception has gone from the index list. Comparing sizes is enough for the
    // second list, since only its own keys are ever put into statedSeen.
    EXPECT_EQ(foreignSeen, kForeignNames);
    EXPECT_EQ(statedSeen.size(), kStatedColumns.size());
}

// An expected row. The columns are compared as one string, so their order and the commas without
// spaces count too.
struct IndexCase {
    const char* name;
    const char* table;
    const char* columns;
};

// Spot checks of rows the views and queries name, and of the irregular rows.
const IndexCase kIndexCases[] = {
    {"TBLCARI_KARTNO", "TBLCARI", "KARTNO"},
    {"TBLSTOKLAR_KARTNO", "TBLSTOKLAR", "KARTNO"},
    {"TBLBIRIMLEREX_KARTNO", "TBLBIRIMLEREX", "KARTNO"},
    {"TBLKURLAR_TARIH", "TBLKURLAR", "TARIH"},
    {"TBLSATFATBASLIK_PERSONELTARIH", "TBLSATFATBASLIK", "TARIH,PERSONELID"},
    {"TBLDEVIR_INDEX", "TBLDEVIR", "MODULID,KARTNO"},
    {"TBLCARIMUADILKODLAR_INDEX", "TBLCARIMUADILKODLAR", "KALITEID,EBATID,DESENID,RENKID,CARIID"},
    {"TBLFATURAKAPAT_INDEX", "TBLFATURAKAPAT", "ISLEM,BELGENO,KAPATBELGETIPI"},
    {"TBLURETIMECIKISPBASLIK_PERSONELTARIH", "TBLURETIMECIKISBASLIK", "TARIH,PERSONELID"},
    {"TBLURETIMECIKISBASLIK_PERSONELTARIH", "TBLURETIMECIKISBASLIK", "TARIH,PERSONELID"},
    {"TBLISEMRIHAREKET_ISEMRINO", "TBLSTOKURETIMISEMRIHAREKET", "ISEMRINO"},
    {"TBLSTOKURUNCAGACI_STOK", "TBLSTOKURUNAGACI", "CIKISSTOK"},
    {"TBLSTOKURUNCAGACIDETAY_BASLIK", "TBLSTOKURUNAGACIDETAY", "BASLIKID"},
    {"TBLTEZGAHATKIDOKUMA_TEZGAHTARIH", "TBLTEZGAHATKIDOKUMA", "TEZGAHID"},
    {"TBLETIKETTEMP_MUSTERINO", "TBLETIKETTEMP", "MUSTERINO,MUSTERISERINO"},
    {"TBLSENDMAIL_INDEX", "TBLSENDMAIL", "MODULID,KARTNO,SENDMAIL"},
};

TEST(PeriodIndexes, StatedRows)
{
    QHash<QString, IndexDef> byName;
    for (const IndexDef& ix : PeriodIndexes())
        byName.insert(ix.name, ix);
    for (const IndexCase& c : kIndexCases) {
        ASSERT_TRUE(byName.contains(c.name)) << c.name;
        EXPECT_EQ(byName[c.name].table, c.table) << c.name;
        EXPECT_EQ(byName[c.name].columns, c.columns) << c.name;
    }
}

// Within a table the order is the fixed one, not an alphabetical one.
TEST(PeriodIndexes, OrderWithinATable)
{
    QStringList cari;
    for (const IndexDef& ix : PeriodIndexes()) {
        if (ix.table == "TBLCARI")
            cari << ix.name;
    }
    EXPECT_EQ(cari, QStringList({"TBLCARI_FIRMAKODU", "TBLCARI_KARTNO", "TBLCARI_FIRMAADI"}));
}
