/*
 * Checks the schema definitions returned by thirteen table group functions against expected values
 * written out by hand in this test program. Group functions are called directly where membership
 * matters; the other checks on real tables read one cached list joined from the groups. Lookups by
 * name go through that list, and column types and column orders are turned into short texts so
 * they can be compared with literals. The checks start with counts and keys, then cover unique
 * names, column order, placement and types, and end with the helper that moves a column. A
 * deliberate schema change therefore needs a matching change in the expectation arrays.
 */
#include "schema/tables/periodfamilies.h"
#include "schema/tables/tablegroups.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

using namespace zd::schema;

namespace {

using GroupFunction = QList<TableDef> (*)();

// Ties a group function to the number of tables it must return. The function is kept as a pointer,
// so building the array runs no schema code; the tables are made when a test calls it.
struct GroupCase {
    // Printed when the count is wrong, since a function pointer would not tell the reader which
    // group failed.
    const char* name;
    GroupFunction tables;
    // Written by hand rather than derived from the function, so that a table added or dropped by
    // accident shows up as a mismatch.
    int count;
};

// How many tables each group defines; together the rest of the period database.
const GroupCase kGroups[] = {
    {"WarehouseTables", WarehouseTables, 18},
    {"VoucherTables", VoucherTables, 17},
    {"ChequeTables", ChequeTables, 7},
    {"BankTables", BankTables, 18},
    {"CashTables", CashTables, 6},
    {"CashRegisterTables", CashRegisterTables, 9},
    {"ProtocolPersonnelTables", ProtocolPersonnelTables, 22},
    {"DeviceServiceTables", DeviceServiceTables, 16},
    {"ProjectTables", ProjectTables, 7},
    {"YarnFabricTables", YarnFabricTables, 18},
    {"CarpetDocumentTables", CarpetDocumentTables, 17},
    {"ProductionTables", ProductionTables, 13},
    {"CarpetMasterTables", CarpetMasterTables, 16},
};

// Joins the groups into one list in the order of kGroups, on the first call, and hands out the
// same list afterwards. Callers may keep references to its elements for the rest of the run,
// because the list is const and lives until the program ends.
const QList<TableDef>& AllGroupTables()
{
    // The lambda runs once, when control first passes here. Filling the list inside it lets the
    // variable itself be const, so no test can alter what a later test sees.
    static const QList<TableDef> all = [] {
        QList<TableDef> tables;
        for (const GroupCase& g : kGroups)
            tables += g.tables();
        return tables;
    }();
    return all;
}

// Finds a table by its exact name, case included, with a linear search through the joined list.
// The reference points into that static list, so it stays valid after the call, and two results
// can be held side by side, as the comparison of received and own documents does.
const TableDef& Table(const QString& name)
{
    for (const TableDef& t : AllGroupTables()) {
        if (t.Name() == name)
            return t;
    }
    // A name that is not found is thrown rather than returned as null, so callers can chain Find
    // or Cols directly. GoogleTest reports the exception as a failure of the running test with
    // this text, and the remaining rows of that test's loop are not reached.
    throw std::runtime_error(("no table " + name).toStdString());
}

// Texts as std::string so that a failing comparison prints them readably.
std::string Describe(const ColumnDef& c)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators can point
    // here when a logical type is added. The texts must match those in kTypes letter for letter.
    switch (c.type) {
    case LogicalType::AutoInc: return "autoinc";
    case LogicalType::Int: return "int";
    // Size comes first and decimals second: a column with size 8 and decimals 8 becomes
    // "decimal(8,8)". Both numbers are part of the text, so a change to either one fails the
    // comparison.
    case LogicalType::Decimal: return QString("decimal(%1,%2)").arg(c.size).arg(c.decimals).toStdString();
    case LogicalType::DateTime: return "datetime";
    case LogicalType::Text: return QString("text(%1)").arg(c.size).toStdString();
    // AText gets its own prefix, so a column of size 16 reads "atext(16)" and cannot pass for a
    // Text column of the same length.
    case LogicalType::AText: return QString("atext(%1)").arg(c.size).toStdString();
    case LogicalType::Memo: return "memo";
    case LogicalType::AMemo: return "amemo";
    case LogicalType::Blob: return "blob";
    }
    // Reached only by a value that none of the cases names. It matches no expected text, so such a
    // column fails its comparison.
    return "?";
}

// Joins the column names in declared order with commas and no spaces, for example "ID,B,C,A". One
// string comparison then checks names, number and order together, and the expected literals must
// keep to the same form.
std::string ColumnNames(const TableDef& t)
{
    QStringList names;
    for (const ColumnDef& c : t.Cols())
        names << c.name;
    return names.join(',').toStdString();
}

// Expected shape of one table: the group it belongs to, its number of columns and its key column.
// The group is stored per row so that a table moved to another group is noticed even though the
// joined list would still contain it.
struct CountCase {
    GroupFunction group;
    const char* table;
    int columns;
    // Rows with three values take this default. TBLLIMANCIKIS overrides it with "IND", and
    // TBLURETIMSIPARISSEPETI with the empty text.
    const char* key = "ID"; // empty: no autoinc column, no primary key
};

// One row per table, grouped in the order of kGroups. A new table needs a row here, a higher count
// in kGroups and a higher total in the first test; leaving out any of the three makes a test fail.
const CountCase kCounts[] = {
    {WarehouseTables, "TBLDEPOHAREKETBASLIK", 34}, {WarehouseTables, "TBLDEPOHAREKETHAREKET", 36},
    {WarehouseTables, "TBLDEPOKABULBASLIK", 34}, {WarehouseTables, "TBLDEPOKABULHAREKET", 36},
    {WarehouseTables, "TBLSTOKHAREKETBASLIK", 35}, {WarehouseTables, "TBLSTOKHAREKETHAREKET", 36},
    {WarehouseTables, "TBLSERVISBASLIK", 30}, {WarehouseTables, "TBLSERVISHAREKET", 35},
    {WarehouseTables, "TBLBAKIMBASLIK", 50}, {WarehouseTables, "TBLBAKIMHAREKET", 35},
    {WarehouseTables, "TBLBAKIMLISTESI", 2}, {WarehouseTables, "TBLPCPOSBASLIK", 33},
    {WarehouseTables, "TBLPCPOSHAREKET", 35}, {WarehouseTables, "TBLSEVKIYATEMRIBASLIK", 37},
    {WarehouseTables, "TBLSEVKIYATEMRIHAREKET", 35}, {WarehouseTables, "TBLSEVKIYATKOLI", 8},
    {WarehouseTables, "TBLSEVKIYATSEKILLERI", 4}, {WarehouseTables, "TBLSEVKIYATGONDERIFIYATLARI", 4},

    {VoucherTables, "TBLCARIGIRIS", 24}, {VoucherTables, "TBLCARIGIRISDETAY", 11},
    {VoucherTables, "TBLCARICIKIS", 22}, {VoucherTables, "TBLCARICIKISDETAY", 12},
    {VoucherTables, "TBLCARIGIRISTAHSIL", 22}, {VoucherTables, "TBLCARIGIRISTAHSILDETAY", 13},
    {VoucherTables, "TBLCARIGIRISIADE", 22}, {VoucherTables, "TBLCARIGIRISIADEDETAY", 12},
    {VoucherTables, "TBLCARICIKISTAHSIL", 22}, {VoucherTables, "TBLCARICIKISTAHSILDETAY", 13},
    {VoucherTables, "TBLCARICIKISIADE", 22}, {VoucherTables, "TBLCARICIKISIADEDETAY", 12},
    {VoucherTables, "TBLZIMMET", 20}, {VoucherTables, "TBLZIMMETDETAY", 12},
    {VoucherTables, "TBLCARIVIRMAN", 24}, {VoucherTables, "TBLCARIVIRMANDETAY", 7},
    {VoucherTables, "TBLCARIGELIRGIDER", 10},

    {ChequeTables, "TBLCEKGIRIS", 20}, {ChequeTables, "TBLSAHSICEK", 19}, {ChequeTables, "TBLSENETGIRIS", 22},
    {ChequeTables, "TBLSAHSISENET", 21}, {ChequeTables, "TBLVISAGIRIS", 15}, {ChequeTables, "TBLSAHSIVISA", 15},
    {ChequeTables, "TBLKREDIKARTLARI", 9},

    {BankTables, "TBLBANKALAR", 26}, {BankTables, "TBLBANKANAKITGIRIS", 18},
    {BankTables, "TBLBANKANAKITGIRISDETAY", 6}, {BankTables, "TBLBANKANAKITCIKIS", 18},
    {BankTables, "TBLBANKANAKITCIKISDETAY", 6}, {BankTables, "TBLBANKAGELENHAVALE", 19},
    {BankTables, "TBLBANKAGELENHAVALEDETAY", 6}, {BankTables, "TBLBANKAGIDENHAVALE", 19},
    {BankTables, "TBLBANKAGIDENHAVALEDETAY", 6}, {BankTables, "TBLBANKATAHSILAT", 18},
    {BankTables, "TBLBANKATAHSILATDETAY", 9}, {BankTables, "TBLBANKAODEME", 18},
    {BankTables, "TBLBANKAODEMEDETAY", 9}, {BankTables, "TBLBANKAVIRMAN", 19},
    {BankTables, "TBLBANKAVIRMANDETAY", 6}, {BankTables, "TBLBANKATAKAS", 18},
    {BankTables, "TBLBANKATAKASDETAY", 9}, {BankTables, "TBLBANKAGELIRGIDER", 6},

    {CashTables, "TBLKASALAR", 5}, {CashTables, "TBLKASAISLEMLER", 5}, {CashTables, "TBLKASAHAREKET", 7},
    {CashTables, "TBLDOVIZLER", 7}, {CashTables, "TBLKURLAR", 5}, {CashTables, "TBLDEVIR", 13},

    {CashRegisterTables, "TBLYAZARKASALAR", 6}, {CashRegisterTables, "TBLYAZARKASASUBELER", 5},
    {CashRegisterTables, "TBLYAZARKASAKASIYERLER", 9}, {CashRegisterTables, "TBLYAZARKASAKDVDEPARTMANLAR", 3},
    {CashRegisterTables, "TBLYAZARKASAKREDIKARTLARI", 2}, {CashRegisterTables, "TBLYAZARKASAMESAJLAR", 4},
    {CashRegisterTables, "TBLPOSCIHAZLAR", 5}, {CashRegisterTables, "TBLPOSCIHAZBANKALAR", 4},
    {CashRegisterTables, "TBLPOSCIHAZHAREKET", 5},

    {ProtocolPersonnelTables, "TBLPROTOKOLBASLIK", 7}, {ProtocolPersonnelTables, "TBLPROTOKOLCARI", 5},
    {ProtocolPersonnelTables, "TBLPROTOKOLSTOK", 12}, {ProtocolPersonnelTables, "TBLPROTOKOLKAMPANYA", 14},
    {ProtocolPersonnelTables, "TBLPRIMPROTOKOL", 11}, {ProtocolPersonnelTables, "TBLPRIMPROTOKOLDETAY", 4},
    {ProtocolPersonnelTables, "TBLPERSONEL", 93}, {ProtocolPersonnelTables, "TBLPERSONELCALISMASAATLERI", 5},
    {ProtocolPersonnelTables, "TBLPERSONELEGITIM", 7}, {ProtocolPersonnelTables, "TBLPERSONELHAREKET", 7},
    {ProtocolPersonnelTables, "TBLPERSONELIZIN", 4}, {ProtocolPersonnelTables, "TBLPERSONELRAPOR", 4},
    {ProtocolPersonnelTables, "TBLPERSONELZIMMET", 7}, {ProtocolPersonnelTables, "TBLDEMIRBAS", 11},
    {ProtocolPersonnelTables, "TBLARACLAR", 21}, {ProtocolPersonnelTables, "TBLBOLGELER", 7},
    {ProtocolPersonnelTables, "TBLBOLGECARILER", 5}, {ProtocolPersonnelTables, "TBLZIYARET", 8},
    {ProtocolPersonnelTables, "TBLTERMINALLOG", 6}, {ProtocolPersonnelTables, "TBLTERMINALOKUNAN", 7},
    {ProtocolPersonnelTables, "TBLTEMSILCIPOZISYON", 3},
    {ProtocolPersonnelTables, "TBLKOYLER", 4},

    {DeviceServiceTables, "TBLCIHAZLAR", 6}, {DeviceServiceTables, "TBLCIHAZBAKIM", 4},
    {DeviceServiceTables, "TBLCIHAZBAKIMBASLIK", 7}, {DeviceServiceTables, "TBLCIHAZBAKIMDETAY", 5},
    {DeviceServiceTables, "TBLMASALAR", 5}, {DeviceServiceTables, "TBLMASAAKTIF", 5},
    {DeviceServiceTables, "TBLMASAAKTIFDETAY", 6}, {DeviceServiceTables, "TBLMASAHAREKET", 8},
    {DeviceServiceTables, "TBLMASAHAREKETDETAY", 6}, {DeviceServiceTables, "TBLRESTORANGRUPYAZICILAR", 3},
    {DeviceServiceTables, "TBLRESTORANSTOKYAZICILAR", 3}, {DeviceServiceTables, "TBLYEMEKKARTLARI", 2},
    {DeviceServiceTables, "TBLOTOBOLUMLER", 2}, {DeviceServiceTables, "TBLOTOISCILIKLER", 4},
    {DeviceServiceTables, "TBLOTOISEMRI", 13}, {DeviceServiceTables, "TBLOTOISEMRIHAREKET", 8},

    {ProjectTables, "TBLPROJEBASLIK", 62}, {ProjectTables, "TBLPROJEHAREKET", 36},
    {ProjectTables, "TBLPROJEISCILIK", 9}, {ProjectTables, "TBLPROJEMALZEME", 11},
    {ProjectTables, "TBLPROJEONAY", 4}, {ProjectTables, "TBLPROJETALEPBASLIK", 8},
    {ProjectTables, "TBLPROJETALEPDETAY", 7},

    {YarnFabricTables, "TBLIPLIKALFATBASLIK", 30}, {YarnFabricTables, "TBLIPLIKALFATHAREKET", 35},
    {YarnFabricTables, "TBLIPLIKALFATIADEBASLIK", 30}, {YarnFabricTables, "TBLIPLIKALFATIADEHAREKET", 35},
    {YarnFabricTables, "TBLIPLIKSATFATBASLIK", 30}, {YarnFabricTables, "TBLIPLIKSATFATHAREKET", 35},
    {YarnFabricTables, "TBLIPLIKSATFATIADEBASLIK", 30}, {YarnFabricTables, "TBLIPLIKSATFATIADEHAREKET", 35},
    {YarnFabricTables, "TBLKUMASDOKUMACIKISBASLIK", 34}, {YarnFabricTables, "TBLKUMASDOKUMACIKISHAREKET", 35},
    {YarnFabricTables, "TBLKUMASDOKUMAGIRISBASLIK", 45}, {YarnFabricTables, "TBLKUMASDOKUMAGIRISHAREKET", 39},
    {YarnFabricTables, "TBLKUMASBOYAMACIKISBASLIK", 34}, {YarnFabricTables, "TBLKUMASBOYAMACIKISHAREKET", 39},
    {YarnFabricTables, "TBLKUMASBOYAMAGIRISBASLIK", 34}, {YarnFabricTables, "TBLKUMASBOYAMAGIRISHAREKET", 38},
    {YarnFabricTables, "TBLKUMASISEMRIBASLIK", 18}, {YarnFabricTables, "TBLKUMASISEMRIHAREKET", 24},

    {CarpetDocumentTables, "TBLURETIMSATFATBASLIK", 35}, {CarpetDocumentTables, "TBLURETIMSATFATHAREKET", 41},
    {CarpetDocumentTables, "TBLURETIMSATFATIADEBASLIK", 34},
    {CarpetDocumentTables, "TBLURETIMSATFATIADEHAREKET", 41},
    {CarpetDocumentTables, "TBLURETIMALFATBASLIK", 34}, {CarpetDocumentTables, "TBLURETIMALFATHAREKET", 41},
    {CarpetDocumentTables, "TBLURETIMALFATIADEBASLIK", 34},
    {CarpetDocumentTables, "TBLURETIMALFATIADEHAREKET", 41},
    {CarpetDocumentTables, "TBLURETIMALSIPBASLIK", 40}, {CarpetDocumentTables, "TBLURETIMALSIPHAREKET", 41},
    {CarpetDocumentTables, "TBLURETIMVERSIPBASLIK", 37}, {CarpetDocumentTables, "TBLURETIMVERSIPHAREKET", 41},
    {CarpetDocumentTables, "TBLURETIMECIKISBASLIK", 32}, {CarpetDocumentTables, "TBLURETIMECIKISHAREKET", 35},
    {CarpetDocumentTables, "TBLURETIMSATFATLINK", 3}, {CarpetDocumentTables, "TBLURETIMSIPARISSEPETI", 6, ""},
    {CarpetDocumentTables, "TBLLIMANCIKIS", 41, "IND"},

    {ProductionTables, "TBLSTOKURUNAGACI", 6}, {ProductionTables, "TBLSTOKURUNAGACIDETAY", 8},
    {ProductionTables, "TBLSTOKURETIMISISTASYONLARI", 4}, {ProductionTables, "TBLSTOKURETIMOPERASYONLAR", 4},
    {ProductionTables, "TBLSTOKURETIMISEMRI", 18}, {ProductionTables, "TBLSTOKURETIMISEMRIDETAY", 5},
    {ProductionTables, "TBLSTOKURETIMISEMRIHAREKET", 17},
    {ProductionTables, "TBLSTOKURETIMISEMRIHAREKETDETAY", 5},
    {ProductionTables, "TBLSTOKURETIMISEMRIHAREKETARIZALIGELEN", 6},
    {ProductionTables, "TBLSTOKURETIMISEMRIHAREKETISLEMSIZGELEN", 5},
    {ProductionTables, "TBLSTOKURETIMISEMRIHAREKETAKSESUAR", 4}, {ProductionTables, "TBLSTOKURETIMECIKIS", 5},
    {ProductionTables, "TBLSTOKURETIMDENGIRIS", 4},

    {CarpetMasterTables, "TBLKALITELER", 19}, {CarpetMasterTables, "TBLIPLIK", 6},
    {CarpetMasterTables, "TBLEBATLAR", 7}, {CarpetMasterTables, "TBLDESENLER", 8},
    {CarpetMasterTables, "TBLDESENRENKYUZDELERI", 4}, {CarpetMasterTables, "TBLHALISEVIYELER", 7},
    {CarpetMasterTables, "TBLHALISAYIM", 7}, {CarpetMasterTables, "TBLLARKTANGIRIS", 13},
    {CarpetMasterTables, "TBLURUNAGACI", 5}, {CarpetMasterTables, "TBLURUNAGACIDETAY", 8},
    {CarpetMasterTables, "TBLOPERASYONLAR", 4}, {CarpetMasterTables, "TBLTEZGAHLAR", 7},
    {CarpetMasterTables, "TBLTEZGAHDOKUMA", 9}, {CarpetMasterTables, "TBLTEZGAHATKIDOKUMA", 5},
    {CarpetMasterTables, "TBLEXTRAISLER", 3}, {CarpetMasterTables, "TBLEXTRAUCRETLER", 5},
};

} // namespace

// Compares three separately kept figures: the count of each group, the length of the joined list
// and the number of rows in kCounts.
TEST(TableGroups, EachGroupDefinesItsTablesAndTogetherTheRestOfThePeriodDatabase)
{
    int total = 0;
    for (const GroupCase& g : kGroups) {
        EXPECT_EQ(g.tables().size(), g.count) << g.name;
        // Adds the expected count, not the actual one, so the total below checks the hand-written
        // array itself: 18 + 17 + 7 + 18 + 6 + 9 + 22 + 16 + 7 + 18 + 17 + 13 + 16 = 184.
        total += g.count;
    }
    EXPECT_EQ(total, 184);
    // Catches a group that returns too many or too few tables even if its count in kGroups was
    // changed to agree with it.
    EXPECT_EQ(AllGroupTables().size(), 184);
    // std::size yields an unsigned value; the cast keeps the comparison with the int literal free
    // of a signed and unsigned mix.
    EXPECT_EQ(int(std::size(kCounts)), 184);
}

// Works in both directions: each row must find its table in the named group, and afterwards each
// defined table must have had a row.
TEST(TableGroups, EveryTableHasItsColumnCountAndKeyInItsGroup)
{
    // Collects the names seen in kCounts for the reverse check at the end. Being a set, it
    // swallows a repeated row, which then shows up as some other table lacking its count case when
    // the totals agree.
    QSet<QString> covered;
    for (const CountCase& c : kCounts) {
        SCOPED_TRACE(c.table);
        covered << c.table;
        // The returned list is kept in a local because the search needs begin and end of the same
        // container, and the iterator is used further down. Calling the function once for each end
        // would give iterators into two different temporary lists.
        const QList<TableDef> group = c.group();
        const auto it = std::find_if(group.begin(), group.end(), [&](const TableDef& t) { return t.Name() == c.table; });
        // Must be an ASSERT: it leaves the test before the end iterator is dereferenced below. The
        // price is that later rows are not checked in that run.
        ASSERT_NE(it, group.end()) << "not in its group";
        EXPECT_EQ(it->Cols().size(), c.columns);
        // Looks at the first character, which is the terminating zero for an empty text. The
        // pointer itself is never null, so testing the pointer would not tell the two cases apart.
        if (*c.key) {
            // Stops before the next line reads the name through a null pointer.
            ASSERT_NE(it->Key(), nullptr);
            EXPECT_EQ(it->Key()->name.toStdString(), c.key);
            // The key must also be the first column. Key alone would still find an autoinc column
            // that had slipped to a later place.
            EXPECT_EQ(it->Cols().first().name.toStdString(), c.key);
        } else {
            // A table declared without a key must really have none, so adding an autoinc column to
            // it fails here as well as in the column count.
            EXPECT_EQ(it->Key(), nullptr);
        }
    }
    // The reverse direction: a table that exists in a group but was forgotten in kCounts is named
    // here, where the loop above could not notice it.
    for (const TableDef& t : AllGroupTables())
        EXPECT_TRUE(covered.contains(t.Name())) << qPrintable(t.Name()) << " has no count case";
}

// The engine creates every table on SQL Server and SQLite: names must not clash.
TEST(TableGroups, TableNamesAreUniqueAndColumnNamesUniqueWithinATable)
{
    QSet<QString> tables;
    for (const TableDef& t : AllGroupTables()) {
        // Names are compared in upper case because SQLite ignores case in table and column names,
        // and SQL Server does so under its usual collations; "Tblx" and "TBLX" would clash there.
        // The lookup has to come before the insertion, or each name would find itself.
        EXPECT_FALSE(tables.contains(t.Name().toUpper())) << "table twice: " << qPrintable(t.Name());
        tables << t.Name().toUpper();
        // Starts empty for each table, since columns such as ID and ACIKLAMA rightly recur from
        // table to table.
        QSet<QString> columns;
        int keys = 0;
        for (const ColumnDef& c : t.Cols()) {
            EXPECT_FALSE(columns.contains(c.name.toUpper())) << qPrintable(t.Name() + "." + c.name);
            columns << c.name.toUpper();
            // The comparison adds 1 for an autoinc column and 0 for any other.
            keys += c.type == LogicalType::AutoInc;
        }
        // At most one, not exactly one, because TBLURETIMSIPARISSEPETI is expected to have no
        // autoinc column.
        EXPECT_LE(keys, 1) << qPrintable(t.Name());
    }
}

// Rules that hold for the columns of the joined list whatever their table, so a new table is
// covered without adding a row anywhere.
TEST(TableGroups, ColumnsHaveNoDefaultsAndTheDeclaredSizes)
{
    for (const TableDef& t : AllGroupTables()) {
        for (const ColumnDef& c : t.Cols()) {
            SCOPED_TRACE(qPrintable(t.Name() + "." + c.name));
            // A column given a default value in one of these groups fails here, even if its name,
            // type and place are right.
            EXPECT_TRUE(c.defaultValue.isEmpty());
            // Only the two text types with a length are checked; memo and blob columns carry no
            // size that Describe would show. A text column left at size 0 is caught here.
            if (c.type == LogicalType::Text || c.type == LogicalType::AText) {
                EXPECT_GT(c.size, 0);
            }
            if (c.type == LogicalType::Decimal) {
                // One decimal format is used throughout these groups, which is why "decimal(8,8)"
                // is the only decimal text found in kTypes. Introducing a second format means
                // relaxing this check.
                EXPECT_EQ(c.size, 8);
                EXPECT_EQ(c.decimals, 8);
            }
        }
    }
}

namespace {

// The complete column list of one table, written the way ColumnNames builds it: commas, no spaces,
// declared order.
struct OrderCase {
    const char* table;
    const char* columns;
};

// Long lists are split into adjacent literals, which the compiler joins with nothing between them,
// so each piece but the last must end in a comma. Without it "OZELKOD1," and "OZELKOD2" would
// become one name. Order needs its own check because counts do not see it: TBLBANKATAHSILATDETAY
// and TBLBANKAODEMEDETAY hold the same nine columns, but TUTARI stands last in the first and fifth
// in the second.
const OrderCase kOrders[] = {
    {"TBLCARIGIRIS", "ID,ACIKLAMA,BELGENO,TARIH,CARIID,PERSONELID,DOVIZID,KUR,TUTARI,CARIDOVIZTUTARI,OZELKOD1,"
                     "OZELKOD2,OZELKOD3,OZELKOD4,OZELKOD5,KAYITTARIHI,DELETED,YIL,AY,KARTNO,SENDSERVER,ENTEGRE,KASA,"
                     "NOTLAR"},
    {"TBLCARICIKIS", "ID,ACIKLAMA,BELGENO,TARIH,CARIID,PERSONELID,DOVIZID,KUR,TUTARI,CARIDOVIZTUTARI,OZELKOD1,"
                     "OZELKOD2,OZELKOD3,OZELKOD4,OZELKOD5,KAYITTARIHI,DELETED,YIL,AY,KARTNO,KASA,NOTLAR"},
    {"TBLZIMMET", "ID,ACIKLAMA,BELGENO,TARIH,CARIID,PERSONELID,DOVIZID,KUR,TUTARI,CARIDOVIZTUTARI,OZELKOD1,"
                  "OZELKOD2,OZELKOD3,OZELKOD4,OZELKOD5,KAYITTARIHI,DELETED,YIL,AY,KARTNO"},
    {"TBLCARICIKISDETAY", "ID,BASLIKID,PORTFOYNO,ACIKLAMA,VADE,TUTAR,DOVIZID,KUR,SIRANO,STATUS,ISLEM,EVRAKID"},
    {"TBLCARIGIRISDETAY", "ID,BASLIKID,PORTFOYNO,ACIKLAMA,VADE,TUTAR,DOVIZID,KUR,SIRANO,STATUS,ISLEM"},
    {"TBLCARIGIRISTAHSILDETAY",
        "ID,BASLIKID,PORTFOYNO,ACIKLAMA,VADE,TUTAR,DOVIZID,KUR,SIRANO,STATUS,ISLEM,EVRAKID,OLDSTATUS"},
    {"TBLSAHSICEK", "ID,BASLIKID,BANKA,SUBE,HESAPNO,BELGENO,PORTFOYNO,KESIDEYERI,KESIDEEDEN,TUTARI,VADE,"
                    "KESIDETARIHI,KUR,DOVIZID,STATUS,KAYITTARIHI,SIRANO,ODENEN,BANKAID"},
    {"TBLBANKAGELENHAVALE", "ID,ACIKLAMA,BELGENO,TARIH,BANKAID,TUTARI,OZELKOD1,OZELKOD2,OZELKOD3,OZELKOD4,"
                            "OZELKOD5,KAYITTARIHI,DELETED,YIL,AY,KARTNO,NOTLAR,BASLIKKURU,ENTEGRE"},
    {"TBLBANKANAKITGIRISDETAY", "ID,BASLIKID,KASAID,TUTAR,ACIKLAMA,KUR"},
    {"TBLBANKAGIDENHAVALEDETAY", "ID,BASLIKID,CARIID,TUTAR,ACIKLAMA,KUR"},
    {"TBLBANKAVIRMANDETAY", "ID,BASLIKID,BANKAID,TUTAR,ACIKLAMA,KUR"},
    {"TBLBANKATAHSILATDETAY", "ID,BASLIKID,ISLEM,EVRAKID,ACIKLAMA,SIRANO,OLDSTATUS,KUR,TUTARI"},
    {"TBLBANKAODEMEDETAY", "ID,BASLIKID,ISLEM,EVRAKID,TUTARI,ACIKLAMA,SIRANO,OLDSTATUS,KUR"},
    {"TBLSTOKHAREKETHAREKET", "ID,FATURAID,STOKID,BIRIMID,MIKTARI,KDV,KDVTUTARI,ISKONTO1,ISKONTO2,ISKONTO3,"
                              "ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,SERINO,TESLIMALINAN,KOD1,KOD2,KOD3,"
                              "KOD4,KOD5,DEPOID,PERSONEL,ACIKLAMA,MALIYET,TEVKIFATORANI,BRUTKDV,RENKID,BEDENID,"
                              "LOTNO,TAKIPNO,PALETADET,BOBINADET,AMBALAJID"},
    {"TBLSEVKIYATEMRIHAREKET", "ID,FATURAID,STOKID,BIRIMID,KALITEID,EBATID,RENKID,DESENID,MIKTARI,KDV,KDVTUTARI,"
                               "ISKONTO1,ISKONTO2,ISKONTO3,ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,SERINO,"
                               "M2,UZUNLUK,OYMALI,KOD1,KOD2,KOD3,KOD4,KOD5,DEPOID,PERSONEL,ACIKLAMA,MALIYET,BRUTKDV,"
                               "TEVKIFATORANI"},
    {"TBLPROJEBASLIK", "ID,CARIID,TUTARI,BELGENO,ACIKLAMA,TARIH,ISKONTOTIP,ALTISKONTO1Y,ALTISKONTO2Y,ALTISKONTO1,"
                       "ALTISKONTO2,SATIRISKONTOSU,OZELKOD1,OZELKOD2,OZELKOD3,OZELKOD4,OZELKOD5,DOVIZID,KUR,DEPOID,"
                       "PERSONELID,CARIDOVIZTUTARI,KDV,AY,YIL,DELETED,KAYITTARIHI,KARTNO,VADE,SENDSERVER,ENTEGRE,"
                       "MASRAF,NOTLAR,ONAYLANDI,ORGKARTNO,LASTREVIZEID,BASLAMATARIHI,BITISTARIHI,PROJESORUMLUSU,"
                       "SAHASORUMLUSU,REFERANSNO,IHALEKAYITNO,IHALEADI,IHALETARIHI,IHALESAATI,"
                       "KESINLESENIHALETARIHI,SONITIRAZTARIHI,SOZLESMEDAVETTARIHI,GECICITEMINATALISTARIHI,"
                       "GECICITEMINATSONTESLIMTARIHI,GECICITEMINATTUTARI,GECICITEMINATNOSU,GECICITEMINATBANKA,"
                       "GECICITEMINATIADE,KESINLESENTEMINATALISTARIHI,KESINLESENTEMINATSONTESLIMTARIHI,"
                       "KESINLESENTEMINATTUTARI,KESINLESENTEMINATNOSU,KESINLESENTEMINATBANKA,ISLETMEDEGERLERI,"
                       "PROFORMAACIKLAMASI,GENELKESIF"},
    {"TBLPROJEHAREKET", "ID,FATURAID,STOKID,BIRIMID,MIKTARI,KDV,KDVTUTARI,ISKONTO1,ISKONTO2,ISKONTO3,ISKONTO4,"
                        "FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,SERINO,KOD1,KOD2,KOD3,KOD4,KOD5,DEPOID,PERSONEL,"
                        "ACIKLAMA,MINKARORANI,MALIYET,TEVKIFATORANI,BRUTKDV,RENKID,BEDENID,LOTNO,TAKIPNO,PALETADET,"
                        "BOBINADET,AMBALAJID"},
    {"TBLIPLIKSATFATIADEHAREKET", "ID,FATURAID,STOKID,BIRIMID,MIKTARI,KDV,KDVTUTARI,ISKONTO1,ISKONTO2,ISKONTO3,"
                                  "ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,SERINO,RENKID,KOD1,KOD2,KOD3,"
                                  "KOD4,KOD5,DEPOID,PERSONEL,ACIKLAMA,MALIYET,LOTNO,AMBALAJID,TEVKIFATORANI,BRUTKDV,"
                                  "BEDENID,TAKIPNO,PALETADET,BOBINADET"},
    {"TBLKUMASDOKUMACIKISHAREKET", "ID,FATURAID,STOKID,BIRIMID,MIKTARI,KDV,KDVTUTARI,ISKONTO1,ISKONTO2,ISKONTO3,"
                                   "ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,SERINO,KOD1,KOD2,KOD3,KOD4,"
                                   "KOD5,DEPOID,PERSONEL,ACIKLAMA,MALIYET,LOTNO,AMBALAJID,RENKID,TEVKIFATORANI,"
                                   "BRUTKDV,BEDENID,TAKIPNO,PALETADET,BOBINADET"},
    {"TBLKUMASBOYAMAGIRISHAREKET", "ID,FATURAID,STOKID,BIRIMID,MIKTARI,KDV,KDVTUTARI,ISKONTO1,ISKONTO2,ISKONTO3,"
                                   "ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,SERINO,KOD1,KOD2,KOD3,KOD4,"
                                   "KOD5,DEPOID,PERSONEL,ACIKLAMA,MALIYET,LOTNO,AMBALAJID,RENKID,TEVKIFATORANI,"
                                   "BRUTKDV,POLYESTERID,LIKRAID,CIKISSTOKNO,TAKIPNO,BEDENID,PALETADET,BOBINADET"},
    {"TBLKUMASBOYAMACIKISHAREKET", "ID,FATURAID,STOKID,BIRIMID,MIKTARI,KDV,KDVTUTARI,ISKONTO1,ISKONTO2,ISKONTO3,"
                                   "ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,SERINO,KOD1,KOD2,KOD3,KOD4,"
                                   "KOD5,DEPOID,PERSONEL,ACIKLAMA,MALIYET,LOTNO,AMBALAJID,RENKID,TEVKIFATORANI,"
                                   "BRUTKDV,POLYESTERID,LIKRAID,CIKISSTOKNO,TAKIPNO,BEDENID,PALETADET,BOBINADET,"
                                   "STOKTIPI"},
    {"TBLKUMASDOKUMAGIRISHAREKET", "ID,FATURAID,STOKTIPI,STOKID,BIRIMID,MIKTARI,KDV,KDVTUTARI,ISKONTO1,ISKONTO2,"
                                   "ISKONTO3,ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,SERINO,KOD1,KOD2,KOD3,"
                                   "KOD4,KOD5,DEPOID,PERSONEL,ACIKLAMA,MALIYET,LOTNO,AMBALAJID,RENKID,TEVKIFATORANI,"
                                   "BRUTKDV,POLYESTERID,LIKRAID,TAKIPNO,CIKISSTOKNO,BEDENID,PALETADET,BOBINADET"},
    {"TBLURETIMALFATIADEHAREKET", "ID,FATURAID,STOKID,BIRIMID,KALITEID,EBATID,RENKID,DESENID,MIKTARI,KDV,KDVTUTARI,"
                                  "ISKONTO1,ISKONTO2,ISKONTO3,ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,"
                                  "SERINO,M2,UZUNLUK,OYMALI,KOD1,KOD2,KOD3,KOD4,KOD5,DEPOID,PERSONEL,ACIKLAMA,"
                                  "MALIYET,TEVKIFATORANI,BRUTKDV,LOTNO,TAKIPNO,PALETADET,BOBINADET,BEDENID,"
                                  "AMBALAJID"},
    {"TBLURETIMSATFATIADEHAREKET", "ID,FATURAID,STOKID,BIRIMID,KALITEID,EBATID,RENKID,DESENID,MIKTARI,KDV,"
                                   "KDVTUTARI,ISKONTO1,ISKONTO2,ISKONTO3,ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,"
                                   "SIRANO,SERINO,UZUNLUK,M2,OYMALI,KOD1,KOD2,KOD3,KOD4,KOD5,DEPOID,PERSONEL,"
                                   "ACIKLAMA,MALIYET,TEVKIFATORANI,BRUTKDV,LOTNO,TAKIPNO,PALETADET,BOBINADET,"
                                   "BEDENID,AMBALAJID"},
    {"TBLURETIMVERSIPHAREKET", "ID,FATURAID,STOKID,BIRIMID,MIKTARI,KDV,KDVTUTARI,ISKONTO1,ISKONTO2,ISKONTO3,"
                               "ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,KALITEID,EBATID,DESENID,RENKID,"
                               "SERINO,SEVKEDILEN,M2,OYMALI,KOD1,KOD2,KOD3,KOD4,KOD5,DEPOID,PERSONEL,ACIKLAMA,"
                               "MALIYET,TEVKIFATORANI,BRUTKDV,LOTNO,TAKIPNO,PALETADET,BOBINADET,BEDENID,AMBALAJID"},
    {"TBLURETIMECIKISHAREKET", "ID,FATURAID,STOKID,BIRIMID,RENKID,MIKTARI,KDV,KDVTUTARI,ISKONTO1,ISKONTO2,"
                               "ISKONTO3,ISKONTO4,FIYATI,DOVIZID,KUR,ISKONTOTOPLAMI,SIRANO,SERINO,KOD1,KOD2,KOD3,"
                               "KOD4,KOD5,DEPOID,PERSONEL,ACIKLAMA,MALIYET,AMBALAJID,LOTNO,TEVKIFATORANI,BRUTKDV,"
                               "BEDENID,TAKIPNO,PALETADET,BOBINADET"},
    {"TBLURETIMVERSIPBASLIK", "ID,CARIID,TUTARI,BELGENO,ACIKLAMA,TARIH,ISKONTOTIP,ALTISKONTO1Y,ALTISKONTO2Y,"
                              "ALTISKONTO1,ALTISKONTO2,SATIRISKONTOSU,OZELKOD1,OZELKOD2,OZELKOD3,OZELKOD4,OZELKOD5,"
                              "DOVIZID,KUR,DEPOID,PERSONELID,CARIDOVIZTUTARI,KDV,AY,YIL,DELETED,KAYITTARIHI,KARTNO,"
                              "VADE,KAPANDI,M2,BARKODID,GONDERISEKLI,TERMINTARIHI,MASRAF,SEVKADRESI,NOTLAR"},
    {"TBLMASAHAREKET", "ID,GARSON,BASLAMA,MASAID,BITIS,FATURAID,TAHSILATID,MASANOTU"},
    {"TBLURETIMSIPARISSEPETI", "CARIID,KALITEID,EBATID,DESENID,RENKID,MIKTAR"},
};

// Columns that stand between two others, where the family they come from puts
// something else.
struct PlaceCase {
    // Pins one column by its direct neighbours, which is shorter than a complete list when only a
    // few places in a wide table matter.
    const char* table;
    // Required in each row: the test reads the column in front, so a table's first column cannot
    // be described this way.
    const char* before;
    const char* column;
    // Null means that nothing follows and the column must be the last one.
    const char* after;
};

// A table may appear more than once, and rows can overlap to pin a longer run. The two rows for
// TBLURETIMECIKISBASLIK together fix DEPOID, ISLEMTIPI, CIKISYERI, PERSONELID, CARIDOVIZTUTARI in
// that order.
const PlaceCase kPlaces[] = {
    {"TBLDEPOHAREKETBASLIK", "DEPOID", "GIRDEPOID", "PERSONELID"},
    {"TBLDEPOKABULBASLIK", "DEPOID", "GIRDEPOID", "PERSONELID"},
    {"TBLSTOKHAREKETBASLIK", "NOTLAR", "ISLEMTIPI", nullptr},
    {"TBLDEPOHAREKETHAREKET", "SERINO", "TESLIMALINAN", "KOD1"},
    {"TBLDEPOKABULHAREKET", "SERINO", "TESLIMALINAN", "KOD1"},
    {"TBLBAKIMBASLIK", "VADE", "SIKAYET", "YAPILACAKIS"},
    {"TBLBAKIMBASLIK", "FILTREDEGISIMONCESITDS", "NOTLAR", nullptr},
    {"TBLPCPOSBASLIK", "ENTEGRE", "RECETE", "NOTLAR"},
    {"TBLSEVKIYATEMRIBASLIK", "MASRAF", "BARKOD", "NOTLAR"},
    {"TBLKUMASDOKUMACIKISBASLIK", "KUR", "FASONUCRETI", "DEPOID"},
    {"TBLKUMASBOYAMAGIRISBASLIK", "KUR", "FASONUCRETI", "DEPOID"},
    {"TBLKUMASDOKUMAGIRISBASLIK", "NOTLAR", "CIKISBASLIKNO", "CIKISGRAMAJ"},
    {"TBLKUMASDOKUMAGIRISBASLIK", "POLYESTERLOTNO", "LIKRALOTNO", nullptr},
    {"TBLIPLIKALFATBASLIK", "VADE", "NOTLAR", nullptr},
    {"TBLURETIMSATFATBASLIK", "MASRAF", "PRIMORANI", "ENTEGRE"},
    {"TBLURETIMALFATBASLIK", "M2", "MASRAF", "ENTEGRE"},
    {"TBLURETIMALSIPBASLIK", "NOTLAR", "TESLIMATATAHSILAT", nullptr},
    {"TBLURETIMECIKISBASLIK", "DEPOID", "ISLEMTIPI", "CIKISYERI"},
    {"TBLURETIMECIKISBASLIK", "CIKISYERI", "PERSONELID", "CARIDOVIZTUTARI"},
    {"TBLSTOKURETIMISEMRIHAREKET", "KAYITTARIHI", "PARCASAYISI", nullptr},
};

} // namespace

// The left side of the comparison is a std::string, so the texts are compared and not the
// addresses of the literals. A wrong order does not stop the loop, so one run lists each table
// that differs.
TEST(TableGroups, DerivedTablesHoldTheirColumnsInTheDeclaredOrder)
{
    for (const OrderCase& c : kOrders)
        EXPECT_EQ(ColumnNames(Table(c.table)), c.columns) << c.table;
}

TEST(TableGroups, ColumnsStandWhereTheirTableDefinitionPutsThem)
{
    for (const PlaceCase& c : kPlaces) {
        // The trace carries the column as well as the table, because the table name alone would
        // not identify a row when a table has several.
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const TableDef& t = Table(c.table);
        const int at = t.IndexOf(c.column);
        // Zero is refused along with a negative index, because the next line reads the element at
        // one place less.
        ASSERT_GT(at, 0);
        EXPECT_EQ(t.Cols()[at - 1].name, c.before);
        // With a null neighbour the index itself is checked: ISLEMTIPI closes
        // TBLSTOKHAREKETBASLIK, which has 35 columns, so it must be found at index 34.
        if (c.after)
            EXPECT_EQ(t.Cols()[at + 1].name, c.after);
        else
            EXPECT_EQ(at, t.Cols().size() - 1);
    }
}

namespace {

// Expected type of one column, spelled as Describe spells it, with the size included for text and
// decimal columns.
struct TypeCase {
    const char* table;
    const char* column;
    const char* type;
};

// The same column name can have different types in different tables, so a row must not be copied
// from one table to another unchecked. KDV is a decimal in TBLDEPOHAREKETBASLIK but an int in
// TBLDEPOHAREKETHAREKET, and MIKTAR varies among the TBLSTOKURETIMISEMRI tables.
const TypeCase kTypes[] = {
    // A part payment of 250.75 must keep its kuruş on cheques as on bonds.
    {"TBLCEKGIRIS", "ODENEN", "decimal(8,8)"},
    {"TBLSAHSICEK", "ODENEN", "decimal(8,8)"},
    {"TBLSENETGIRIS", "ODENEN", "decimal(8,8)"},
    {"TBLSAHSISENET", "ODENEN", "decimal(8,8)"},
    {"TBLCEKGIRIS", "TUTARI", "decimal(8,8)"},
    {"TBLSAHSICEK", "TUTARI", "decimal(8,8)"},
    {"TBLVISAGIRIS", "BANKA", "int"},
    {"TBLSAHSIVISA", "BANKA", "text(32)"},
    {"TBLKREDIKARTLARI", "KARTNO", "text(25)"},
    {"TBLKREDIKARTLARI", "HESAPKESIMTARIHI", "int"},
    {"TBLBANKALAR", "KOMISYON", "int"},
    {"TBLBANKALAR", "ISLEMUYARISI", "memo"},
    {"TBLCARIVIRMANDETAY", "CARIID", "int"},
    {"TBLCARIGELIRGIDER", "CARIDOVIZTUTARI", "decimal(8,8)"},
    {"TBLDOVIZLER", "SEMBOL", "text(6)"},
    {"TBLDEVIR", "LOTNO", "text(64)"},
    {"TBLYAZARKASAKASIYERLER", "SIFRE", "text(6)"},
    {"TBLYAZARKASAKASIYERLER", "YETKISEVIYESI", "text(1)"},
    {"TBLYAZARKASALAR", "MESAJDIZINI", "text(256)"},
    {"TBLPOSCIHAZLAR", "GIRISTARIHI", "datetime"},
    {"TBLDEPOHAREKETBASLIK", "KDV", "decimal(8,8)"},
    {"TBLDEPOHAREKETHAREKET", "KDV", "int"},
    {"TBLDEPOHAREKETHAREKET", "TESLIMALINAN", "decimal(8,8)"},
    {"TBLSEVKIYATKOLI", "MIKTARI", "int"},
    {"TBLSEVKIYATEMRIHAREKET", "MIKTARI", "decimal(8,8)"},
    {"TBLSEVKIYATEMRIBASLIK", "BARKOD", "text(40)"},
    {"TBLBAKIMBASLIK", "SIKAYET", "memo"},
    {"TBLBAKIMBASLIK", "TESLIMEDILDI", "int"},
    {"TBLBAKIMLISTESI", "BAKIMADI", "text(100)"},
    {"TBLPERSONEL", "RESIM", "blob"},
    {"TBLPERSONEL", "EHLIYETSINIFI", "text(2)"},
    {"TBLPERSONEL", "MAAS", "decimal(8,8)"},
    {"TBLPERSONEL", "ISLEMUYARISI", "memo"},
    {"TBLPERSONELCALISMASAATLERI", "SAAT", "datetime"},
    {"TBLPERSONELEGITIM", "SAAT", "int"},
    {"TBLPROTOKOLBASLIK", "ACIKLAMA", "memo"},
    {"TBLPROTOKOLKAMPANYA", "HEDEFMIKTAR", "decimal(8,8)"},
    {"TBLCIHAZLAR", "MINBAKIMSURESI", "datetime"},
    {"TBLMASAAKTIF", "MASANOTU", "text(250)"},
    {"TBLOTOISEMRIHAREKET", "ACKLAMA", "text(256)"},
    {"TBLPROJEBASLIK", "IHALEADI", "text(128)"},
    {"TBLPROJEHAREKET", "MINKARORANI", "decimal(8,8)"},
    {"TBLPROJEISCILIK", "MESAI", "datetime"},
    {"TBLKUMASISEMRIHAREKET", "IP1UZUNLUK", "int"},
    {"TBLKUMASISEMRIHAREKET", "EN", "decimal(8,8)"},
    {"TBLKUMASDOKUMAGIRISBASLIK", "PAMUKLOTNO", "text(64)"},
    {"TBLURETIMALSIPBASLIK", "SEVKADRESI", "memo"},
    {"TBLURETIMALSIPHAREKET", "SEVKEDILEN", "decimal(8,8)"},
    {"TBLLIMANCIKIS", "IND", "autoinc"},
    {"TBLLIMANCIKIS", "ALISFIYATI", "text(64)"},
    {"TBLLIMANCIKIS", "ALISTUTARI", "text(64)"},
    {"TBLLIMANCIKIS", "KARMIKTARI", "int"},
    {"TBLLIMANCIKIS", "DONEM", "text(16)"},
    {"TBLKALITELER", "TARAK", "decimal(8,8)"},
    {"TBLKALITELER", "HAV", "decimal(8,8)"},
    {"TBLKALITELER", "GRAMAJ", "int"},
    {"TBLIPLIK", "GRAMAJ", "decimal(8,8)"},
    {"TBLEBATLAR", "EN", "int"},
    {"TBLEBATLAR", "BOY", "int"},
    {"TBLDESENLER", "DESEN14", "blob"},
    {"TBLHALISAYIM", "MIKTAR", "decimal(8,8)"},
    {"TBLTEZGAHDOKUMA", "MIKTAR", "int"},
    {"TBLTEZGAHLAR", "EN", "int"},
    {"TBLSTOKURETIMISEMRIDETAY", "MIKTAR", "int"},
    {"TBLSTOKURETIMISEMRIHAREKETDETAY", "MIKTAR", "int"},
    {"TBLSTOKURETIMISEMRIHAREKETARIZALIGELEN", "MIKTAR", "int"},
    {"TBLSTOKURETIMISEMRIHAREKETISLEMSIZGELEN", "MIKTAR", "int"},
    {"TBLSTOKURETIMISEMRIHAREKETAKSESUAR", "MIKTAR", "decimal(8,8)"},
    {"TBLSTOKURETIMECIKIS", "MIKTARI", "decimal(8,8)"},
    {"TBLSTOKURETIMDENGIRIS", "MIKTARI", "decimal(8,8)"},
    {"TBLSTOKURETIMISEMRI", "MIKTARI", "decimal(8,8)"},
    {"TBLSTOKURETIMISEMRIHAREKET", "PARCASAYISI", "decimal(8,8)"},
};

// The update run re-alters these every time; every other text stays text.
struct AnsiCase {
    // Lists the ANSI columns of one table, atext and amemo alike, in the order the table declares
    // them.
    const char* table;
    const char* columns;
};

// Tables missing from this array are expected to have no ANSI column, so turning a text column
// into an ANSI one anywhere else fails until it is entered here. Keep one row per table, because
// the rows are loaded into a hash by table name.
const AnsiCase kAnsiColumns[] = {
    {"TBLARACLAR", "SAHIBI,VERGIDAIRESI,VERGINOSU,ADRES,PLAKA,MARKA,MODEL,RENK,SASENO,MOTORNO,RUHSATNO,MOTORGUCU,"
                   "ALTMODEL"},
    {"TBLOTOBOLUMLER", "BOLUMADI"},
    {"TBLOTOISEMRI", "BELGENO,PERSONEL,ACIKLAMA,MUHTEVIYAT,SIKAYET"},
    {"TBLKUMASISEMRIBASLIK", "YETKILI,VADE"},
    {"TBLKUMASISEMRIHAREKET", "TERMIN"},
};

} // namespace

// Checks selected columns where the type is easy to get wrong; columns without a row in kTypes are
// covered only by the general size rules.
TEST(TableGroups, SingledOutColumnsHaveTheirTypes)
{
    for (const TypeCase& c : kTypes) {
        const ColumnDef* column = Table(c.table).Find(c.column);
        // Find gives null for an unknown column, so the test has to stop before Describe
        // dereferences the result.
        ASSERT_NE(column, nullptr) << c.table << "." << c.column;
        EXPECT_EQ(Describe(*column), c.type) << c.table << "." << c.column;
    }
}

// Looks at the column's type and size; what is written into it is outside the reach of a schema
// test.
TEST(TableGroups, PasswordOfAPersonHoldsASaltedHash)
{
    const ColumnDef* password = Table("TBLPERSONEL").Find("PASSWORD");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->type, LogicalType::Text);
    // A lower bound, so the column may be widened freely, while shrinking it below 128 fails.
    EXPECT_GE(password->size, 128);
}

// Compares in both directions at once: a listed column that is no longer ANSI and an ANSI column
// that is not listed both change the joined text.
TEST(TableGroups, AnsiTextColumnsAreExactlyTheDeclaredOnes)
{
    // Turns the rows into a lookup by table name, so the loop below can run over the tables and
    // not over the expectations. That is what makes unlisted tables take part in the check.
    QHash<QString, QString> expected;
    for (const AnsiCase& c : kAnsiColumns)
        expected.insert(c.table, c.columns);
    for (const TableDef& t : AllGroupTables()) {
        QStringList ansi;
        for (const ColumnDef& c : t.Cols()) {
            if (c.type == LogicalType::AText || c.type == LogicalType::AMemo)
                ansi << c.name;
        }
        // For a table without a row, value returns an empty string, and joining an empty list
        // gives an empty string too, so the two agree exactly when the table has no ANSI column.
        EXPECT_EQ(ansi.join(',').toStdString(), expected.value(t.Name()).toStdString()) << qPrintable(t.Name());
    }
    // The joined names do not tell amemo from atext and carry no length, so three columns are
    // spot-checked for their exact type.
    EXPECT_EQ(Describe(*Table("TBLARACLAR").Find("ADRES")), "amemo");
    EXPECT_EQ(Describe(*Table("TBLARACLAR").Find("PLAKA")), "atext(16)");
    EXPECT_EQ(Describe(*Table("TBLKUMASISEMRIHAREKET").Find("TERMIN")), "atext(16)");
}

// The editors save an own document by copying the work table made from the
// received table, less ID, the endorser and their own bookkeeping columns.
TEST(TableGroups, OwnDocumentTablesHoldEveryReceivedColumnButTheEndorser)
{
    // Each pair names the received table first and the own table second; the comparison is not
    // symmetrical, since the endorser is taken out of the first one only.
    const std::pair<const char*, const char*> pairs[] = {
        {"TBLCEKGIRIS", "TBLSAHSICEK"}, {"TBLSENETGIRIS", "TBLSAHSISENET"}, {"TBLVISAGIRIS", "TBLSAHSIVISA"}};
    for (const auto& [received, own] : pairs) {
        SCOPED_TRACE(own);
        const TableDef& r = Table(received);
        const TableDef& o = Table(own);
        QStringList expected;
        for (const ColumnDef& c : r.Cols()) {
            // Dropping this one column explains the counts: 20 becomes 19 for cheques and 22
            // becomes 21 for bonds. TBLVISAGIRIS and TBLSAHSIVISA both have 15, so there is
            // nothing to drop in that pair.
            if (c.name != "CIROEDEN")
                expected << c.name;
        }
        // The remaining columns must agree in order as well as in name, since both sides are
        // joined in declared order.
        EXPECT_EQ(ColumnNames(o), expected.join(',').toStdString());
        for (const ColumnDef& c : o.Cols()) {
            // BANKA is left out of the type comparison because it differs on purpose between the
            // card tables: int in TBLVISAGIRIS and text(32) in TBLSAHSIVISA, as kTypes records.
            if (c.name != "BANKA") {
                // Comparing through Describe covers size and decimals too, so a text column
                // shorter in one table than in the other is reported.
                EXPECT_EQ(Describe(c), Describe(*r.Find(c.name))) << qPrintable(c.name);
            }
        }
    }
}

// Uses a small table of its own, independent of the groups, to pin how MoveAfter treats its
// arguments: the second names the column to move, the third the column it must follow.
TEST(TableGroups, MovingAColumnKeepsItAndFailsOnAnUnknownName)
{
    TableDef t("T", {AutoInc("ID"), Int("A"), Text("B", 10), Decimal("C")});
    // A leaves index 1 and lands behind C, the last column, so the move to the very end is
    // covered: ID,A,B,C becomes ID,B,C,A.
    MoveAfter(t, "A", "C");
    EXPECT_EQ(ColumnNames(t), "ID,B,C,A");
    // The whole definition has to travel with the name; a column rebuilt under the same name with
    // another type would pass the order check alone.
    EXPECT_EQ(t.Find("A")->type, LogicalType::Int);
    // Here the column to move is unknown, and in the next line the column to follow. Both must
    // throw, so that a misspelt name in a table definition cannot pass unnoticed.
    EXPECT_THROW(MoveAfter(t, "X", "C"), std::logic_error);
    EXPECT_THROW(MoveAfter(t, "B", "X"), std::logic_error);
    // A failed move must leave the table as it was. If B were taken out before the unknown target
    // was noticed, the list would read ID,C,A here.
    EXPECT_EQ(ColumnNames(t), "ID,B,C,A");
}
