/*
 * Tests the settings kept in the AYARLAR table and the feature gates that depend on them. The
 * first fixture works on a database and distinguishes an empty table, a row with its defaults and
 * NULL columns, since the readers can answer differently for each. ReadMenuSettings also copies
 * values into the program-wide ProgramSettings(), and the gates are tested by setting that shared
 * object directly, without a database. Because it outlives a single test, the gate fixture resets
 * it after each one.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/featuregates.h"
#include "handheld/core/settings.h"

#include <QVariant>

using namespace zd;

namespace {

class SettingsTest : public DataFileFixture {
protected:
    // Names one column only, so the others get the defaults of the table definition.
    static void InsertRow() { ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (OPSIYON) Values (NULL)")); }
    // Changes every row, and does nothing while the table is empty. The column name is put into
    // the statement text because SQL cannot bind names; the value is bound.
    static void Set(const QString& column, const QVariant& value)
    {
        ExecLocalSQL(QStringLiteral("Update AYARLAR Set %1 = ?").arg(column), {value});
    }
};

TEST_F(SettingsTest, ReadersFallBackToTheirDefaults)
{
    struct Case {
        CAyar ayar;
        QVariant emptyTable;
        QVariant newRow; // the office program's defaults
        QVariant nullValue;
    };
    // NULL is not the same as a missing row: SILME gives 7 without a row but 0 when NULL, while
    // the baud rate and the exchange rates keep their defaults in both cases.
    const Case cases[] = {
        {CAyar::Silme, 7, 7, 0},
        {CAyar::DepoId, -1, -1, 0},
        {CAyar::FiatGrubu, 1, 1, 0},
        {CAyar::TurkcePrinter, 1, 1, 0},
        {CAyar::PrinterType, 0, 0, 0},
        {CAyar::BaudRate, 9600, 9600, 9600},
        {CAyar::ProgramData, 0, 0, 0},
        {CAyar::IlkFatNo, 0, 0, 0},
        {CAyar::DefPort, QStringLiteral("COM4"), QStringLiteral("COM4"), QStringLiteral("COM4")},
        {CAyar::MusteriSiralama, QStringLiteral("Unvani"), QStringLiteral("Unvani"), QStringLiteral("Unvani")},
        {CAyar::OzelKod1, QString(), QString(), QString()},
        {CAyar::DolarKuru, 1.0, 1.0, 1.0},
        {CAyar::EuroKuru, 1.0, 1.0, 1.0},
    };
    auto read = [](const Case& c) -> QVariant {
        // The type of the expected value picks the reader, so a rate has to be written as 1.0; a
        // plain 1 would be read through AyarInt.
        switch (c.emptyTable.typeId()) {
        case QMetaType::QString:
            return AyarText(c.ayar);
        case QMetaType::Double:
            return AyarFloat(c.ayar);
        default:
            return AyarInt(c.ayar);
        }
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c), c.emptyTable) << int(c.ayar);
    InsertRow();
    for (const Case& c : cases)
        EXPECT_EQ(read(c), c.newRow) << int(c.ayar);
    // The columns not named here keep their row defaults, so for those cases nullValue simply
    // repeats newRow.
    ExecLocalSQL(QStringLiteral("Update AYARLAR Set SILME = NULL, DEPOID = NULL, FIATGRUBU = NULL, TurkcePrinter = NULL, "
                                "BaudRate = NULL, DOLARKURU = NULL, EUROKURU = NULL"));
    for (const Case& c : cases)
        EXPECT_EQ(read(c), c.nullValue) << int(c.ayar);
}

TEST_F(SettingsTest, ReadersReadTheFirstRow)
{
    InsertRow();
    InsertRow();
    // Each row gets values made from its own ID, so the result shows which row was read: the
    // second would give 2 and "Plasiyer 2".
    ExecLocalSQL(QStringLiteral("Update AYARLAR Set SILME = ID, OzelKod1 = 'Plasiyer ' || ID, DEFPORT = 'COM' || ID"));
    EXPECT_EQ(AyarInt(CAyar::Silme), 1);
    EXPECT_EQ(AyarText(CAyar::OzelKod1), QStringLiteral("Plasiyer 1"));
    EXPECT_EQ(AyarText(CAyar::DefPort), QStringLiteral("COM1"));
}

TEST_F(SettingsTest, MenuSettingsSetTheProgramWideValues)
{
    InsertRow();
    // PROGRAMDATA 10 is 8 + 2. The 3 set further down is 2 + 1 and switches SeriNoTakibi off
    // again, so bit 2 is not what turns it on.
    ExecLocalSQL(QStringLiteral("Update AYARLAR Set ROOTDISITAHSILAT = 1, ROOTDISISIPARIS = 0, OzelKod1 = 'Ali Işık', "
                                "PROGRAMDATA = 10, PRINTERTYPE = 1, MODULE = 2, TurkcePrinter = 0"));
    const CMenuSettings menu = ReadMenuSettings();
    EXPECT_TRUE(menu.rootDisiTahsilat);
    EXPECT_FALSE(menu.rootDisiSiparis);
    EXPECT_TRUE(menu.online);
    EXPECT_EQ(menu.plasiyerLine, QStringLiteral("Plasiyer Adı: Ali Işık"));
    EXPECT_EQ(ProgramSettings().SeriNoTakibi, 1);
    EXPECT_EQ(ProgramSettings().YaziciTipi, 1);
    // The level kept in ProgramSettings() is not the MODULE number itself: MODULE 2 becomes 3.
    EXPECT_EQ(ProgramSettings().ModulSeviyesi, 3);
    EXPECT_EQ(ProgramSettings().TurkceYazici, 0);

    // A printer type other than 0 and 1 leaves the earlier value.
    Set(QStringLiteral("PRINTERTYPE"), 5);
    Set(QStringLiteral("OzelKod1"), QVariant());
    Set(QStringLiteral("PROGRAMDATA"), 3);
    // This call also refreshes ProgramSettings(), so it has to come before the two checks below.
    // With OzelKod1 NULL the label stands alone.
    EXPECT_EQ(ReadMenuSettings().plasiyerLine, QStringLiteral("Plasiyer Adı: "));
    EXPECT_EQ(ProgramSettings().YaziciTipi, 1);
    EXPECT_EQ(ProgramSettings().SeriNoTakibi, 0);
}

TEST_F(SettingsTest, MenuSettingsWithoutARow)
{
    // Values set beforehand show what a missing row resets and what it leaves: ModulSeviyesi and
    // YaziciTipi go to 0, SeriNoTakibi stays 1. The salesman line is then wholly empty, without
    // even its label.
    ProgramSettings() = {3, 1, 1, 0};
    const CMenuSettings menu = ReadMenuSettings();
    EXPECT_FALSE(menu.rootDisiTahsilat || menu.rootDisiSiparis || menu.online);
    EXPECT_TRUE(menu.plasiyerLine.isEmpty());
    EXPECT_EQ(ProgramSettings().ModulSeviyesi, 0);
    EXPECT_EQ(ProgramSettings().YaziciTipi, 0);
    EXPECT_EQ(ProgramSettings().SeriNoTakibi, 1);
    EXPECT_EQ(ProgramSettings().TurkceYazici, 0);
}

TEST_F(SettingsTest, ProgramDataAndSilmeBits)
{
    EXPECT_FALSE(IsDovizEnabled());
    InsertRow();
    // Only the lowest bit counts: 9 (8 + 1) enables it, 8 does not.
    const std::pair<int, bool> programData[] = {{0, false}, {1, true}, {2, false}, {3, true}, {8, false}, {9, true}};
    for (const auto& [value, doviz] : programData) {
        Set(QStringLiteral("PROGRAMDATA"), value);
        EXPECT_EQ(IsDovizEnabled(), doviz) << value;
    }
    struct Silme {
        int value;
        bool documents, collections, expenses;
    };
    // Bit 1 allows deleting documents and bit 2 collections. Expenses need both: 3 and 7 pass, 1
    // and 2 alone do not.
    const Silme silme[] = {{7, true, true, true}, {1, true, false, false}, {2, false, true, false}, {3, true, true, true},
                           {0, false, false, false}};
    for (const Silme& s : silme) {
        EXPECT_EQ(HasBit(s.value, kSilmeFatura), s.documents) << s.value;
        EXPECT_EQ(HasBit(s.value, kSilmeTahsilat), s.collections) << s.value;
        EXPECT_EQ(CanDeleteExpenses(s.value), s.expenses) << s.value;
    }
}

TEST_F(SettingsTest, RatesReadAndWrittenWithFourDecimals)
{
    EXPECT_DOUBLE_EQ(ReadKurlar().dolar, 1.0);
    WriteKurlar({38.123456, 41.5}); // no row: nothing changes
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From AYARLAR")), 0);

    InsertRow();
    Set(QStringLiteral("DOLARKURU"), QVariant());
    EXPECT_DOUBLE_EQ(ReadKurlar().dolar, 1.0);
    // The fifth decimal decides the rounding: 38.123456 is stored as 38.1235. The NULL set just
    // before is overwritten, so a rate without a value can still be written.
    WriteKurlar({38.123456, 41.5});
    EXPECT_DOUBLE_EQ(ReadKurlar().dolar, 38.1235);
    EXPECT_DOUBLE_EQ(ReadKurlar().euro, 41.5);
}

// The expected sets are written in MODULE values, as the office program sets them.
class FeatureGatesTest : public ::testing::Test {
protected:
    // Puts the shared object back to its defaults, so no module level leaks into the next test.
    void TearDown() override { ProgramSettings() = {}; }
    // Goes through the same conversion from MODULE to level, which lets the tables below be
    // written in MODULE values.
    static void SetModule(int module) { ProgramSettings().ModulSeviyesi = ModulSeviyesiOf(module); }
    // Values -1 to 7; outside 0 to 5 a MODULE acts as 0.
    static bool In(const std::initializer_list<int>& values, int module)
    {
        const int effective = module < 0 || module > 5 ? 0 : module;
        return std::find(values.begin(), values.end(), effective) != values.end();
    }
};

TEST_F(FeatureGatesTest, MenuFeatures)
{
    const std::initializer_list<int> all = {0, 1, 2, 3, 4, 5};
    const std::initializer_list<int> from2 = {2, 3, 4, 5};
    const std::initializer_list<int> from3 = {3, 4, 5};
    // The position in the list is the menu code, 0 to 24, so an entry must not be moved or left
    // out. A higher MODULE does not include all that a lower one allows: code 7 is open for 3 and
    // 4 but not for 5.
    const std::initializer_list<int> expected[] = {
        from2, from3, from3, from3, from3, from3, from3, {3, 4}, from3, from3, {1, 2, 3, 4, 5}, from2,
        {2, 3, 4}, {2, 3, 4}, all, from2, from2, from2, from2, from2, from2, from2, from2, {4}, {4}};
    for (int module = -1; module <= 7; ++module) {
        SetModule(module);
        for (int code = 0; code < int(std::size(expected)); ++code)
            EXPECT_EQ(IsMenuFeatureAllowed(code), In(expected[code], module)) << "MODULE " << module << " code " << code;
        EXPECT_FALSE(IsMenuFeatureAllowed(-1));
    }
}

TEST_F(FeatureGatesTest, DialogFeaturesForEveryDocumentType)
{
    const std::initializer_list<int> all = {0, 1, 2, 3, 4, 5};
    const std::initializer_list<int> from1 = {1, 2, 3, 4, 5};
    const std::initializer_list<int> from2 = {2, 3, 4, 5};
    const std::initializer_list<int> from3 = {3, 4, 5};
    const std::initializer_list<int> none = {};
    const std::initializer_list<int> only4 = {4};
    // The allowed values of one code for document types 0 to 13.
    auto row = [](std::initializer_list<int> sales, std::initializer_list<int> returns, std::initializer_list<int> issue,
                  std::initializer_list<int> purchase, std::initializer_list<int> receipt,
                  std::initializer_list<int> coupon, std::initializer_list<int> only4) {
        // Position in this vector is the document type. Types 0, 8 and 9 share the sales set, 1,
        // 3, 5 and 7 the returns set, 10 and 11 only4, and 12 and 13 the coupon set.
        return std::vector<std::initializer_list<int>>{sales, returns, issue, returns, purchase, returns, receipt,
                                                       returns, sales, sales, only4, only4, coupon, coupon};
    };
    // An initializer_list only points to its elements and copying it does not copy them. The table
    // is valid because the named lists above outlive it; a braced list written directly into a
    // row() call would leave dangling entries.
    std::vector<std::vector<std::initializer_list<int>>> expected(17);
    for (int code : {0, 1, 5})
        expected[code] = row(from3, from3, from3, from3, from3, from2, only4);
    for (int code : {2, 4})
        expected[code] = row(from2, from2, from2, from2, from2, from2, only4);
    expected[3] = row(from2, from2, from2, from3, from2, from2, only4);
    expected[6] = row(all, all, all, all, all, from2, only4);
    for (int code : {7, 8, 10, 11, 12})
        expected[code] = row(all, from1, all, from3, all, from2, only4);
    for (int code : {9, 13})
        expected[code] = row(all, from1, from1, from3, from1, from2, only4);
    for (int code : {14, 15, 16}) {
        expected[code] = row(none, none, none, from3, none, from2, only4);
        // Types 1 and 5 depart from the shared returns set here, so they are replaced after the
        // row is built; types 3 and 7 stay at from3.
        expected[code][1] = from1; // returns of sales and purchases keep it
        expected[code][5] = from1;
    }
    // -1, 6 and 7 are run as well, to check that values outside the range behave like 0.
    for (int module = -1; module <= 7; ++module) {
        SetModule(module);
        for (int code = 0; code < int(expected.size()); ++code) {
            for (int type = 0; type <= 13; ++type)
                EXPECT_EQ(IsModulFeatureAllowed(code, type), In(expected[code][type], module))
                    << "MODULE " << module << " code " << code << " type " << type;
            // Beyond the table, type 22 is allowed at any level tested and -1 at none. The other
            // types need MODULE 4, except code 11 with type 14, which is open to all.
            EXPECT_TRUE(IsModulFeatureAllowed(code, 22)) << code;
            EXPECT_FALSE(IsModulFeatureAllowed(code, -1)) << code;
            for (int type : {14, 15, 16, 21, 23})
                EXPECT_EQ(IsModulFeatureAllowed(code, type), code == 11 && type == 14 ? true : In(only4, module))
                    << "MODULE " << module << " code " << code << " type " << type;
        }
    }
}

// Single cells of the two tables written out as plain values, as a check that does not rely on the
// table building above. Each SetModule holds until the next one.
TEST_F(FeatureGatesTest, EditionExamples)
{
    SetModule(0);
    EXPECT_FALSE(IsModulFeatureAllowed(1, 0)); // "Stok E."
    EXPECT_TRUE(IsModulFeatureAllowed(9, 0));  // "Od./Isk."
    EXPECT_TRUE(IsModulFeatureAllowed(6, 0));  // status line
    EXPECT_FALSE(IsModulFeatureAllowed(10, 1));
    SetModule(1);
    EXPECT_TRUE(IsModulFeatureAllowed(10, 1));
    SetModule(2);
    EXPECT_TRUE(IsMenuFeatureAllowed(0));
    EXPECT_FALSE(IsMenuFeatureAllowed(1));
    EXPECT_FALSE(IsModulFeatureAllowed(3, 4));
    SetModule(3);
    EXPECT_TRUE(IsMenuFeatureAllowed(0));
    EXPECT_TRUE(IsMenuFeatureAllowed(1));
    EXPECT_TRUE(IsModulFeatureAllowed(3, 4));
    // The step from 4 to 5 takes menu codes 7, 12 and 13 away but keeps 11, so the gates cannot be
    // reduced to a minimum level.
    SetModule(5);
    EXPECT_FALSE(IsMenuFeatureAllowed(7));
    EXPECT_FALSE(IsMenuFeatureAllowed(12));
    EXPECT_FALSE(IsMenuFeatureAllowed(13));
    EXPECT_TRUE(IsMenuFeatureAllowed(11));
}

} // namespace
