/*
 * Builds small documents and collections in a test data file, cancels them with DeleteFatura or
 * DeleteTahsilat, and compares counters, remaining rows and messages with figures worked out by
 * hand. The fixture writes the master data first, a test then adds its document, and ReadCounters
 * is taken before and after the cancel so that the difference is the cancel's own work. Failing
 * cancels are checked by comparing dumps of the tables. The last test does the same with a child
 * process that is killed before one statement after another, on a fresh copy of the file for each
 * kill.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/cancellation.h"
#include "handheld/core/documenthelpers.h"
#include "testsupport/killtest.h"

#include <QDir>
#include <QFile>

using namespace zd;

namespace {

// One customer (Musteri 1 and TumMusteriler 7, DBIND 501), one product (Stok 1 and
// TumStoklar 3, DBIND 901) and one coupon good (Kuponlar 4, DBIND 950), every counter known.
void InsertMasterData()
{
    // The two rows of the customer, and of the product, differ in ID and share the DBIND, so a
    // cancel that took an ID into the wrong table would miss its counter. 'Yeni Büfe' stands in
    // the full list alone.
    for (const char* sql : {
             "Insert Into Musteri (ID, DBIND, Unvani, Bakiye, Satis, Siparis, Tahsilat) "
             "Values (1, '501', 'Ayşe Market', 10, 100, 40, 30)",
             "Insert Into TumMusteriler (ID, DBIND, Unvani, Bakiye, Satis, Siparis, Tahsilat) "
             "Values (7, '501', 'Ayşe Market', 10, 100, 40, 30)",
             "Insert Into TumMusteriler (ID, DBIND, Unvani, Satis) Values (8, '-3', 'Yeni Büfe', 0)",
             "Insert Into Stok (ID, DBIND, StokKodu, Birimi, Satis) Values (1, '901', 'S1', 'ADET', 20)",
             "Insert Into TumStoklar (ID, DBIND, StokKodu, Birimi, Satis) Values (3, '901', 'S1', 'ADET', 20)",
             "Insert Into Kuponlar (ID, DBIND, StokKodu, Satis) Values (4, '950', 'K1', 10)",
         })
        ExecLocalSQL(QString::fromUtf8(sql));
}

// A document of the type with one line; its customer and stock IDs are those of the tables the
// type works on.
void InsertFatura(int id, int tipi, double miktari, double carpan, int araIslem = 0)
{
    const bool fullStock = GetStokTableName(tipi) == QLatin1String("TumStoklar");
    // Type 13 is asked first, as it works on neither stock table: 13 gives 4, type 1 gives 3, type
    // 0 gives 1.
    const int stokId = tipi == 13 ? 4 : (fullStock ? 3 : 1);
    const int musteriId = GetMusteriTableName(tipi, araIslem == 1) == QLatin1String("TumMusteriler") ? 7 : 1;
    // Writes no counter, so a test that reads them afterwards still sees the master data's figures
    // until the cancel.
    ExecLocalSQL(QStringLiteral("Insert Into Fatura (ID, FaturaNo, FaturaTipi, MusteriID, Tutari, KDV, Iskonto1, Iskonto2, "
                                "AraIslem, ToplamKoli) Values (?, ?, ?, ?, 50, 9, 2, 1, ?, 1)"),
                 {id, id, tipi, musteriId, araIslem});
    ExecLocalSQL(QStringLiteral("Insert Into FaturaDetay (FaturaID, StokID, Miktari, Carpan) Values (?, ?, ?, ?)"),
                 {id, stokId, miktari, carpan});
}

// The coupon companion of document d: 3 coupons bought back for 6.00.
void InsertKuponEki(int id, int anaBelge)
{
    // ToplamKoli carries the number of the main document, the link by which cancelling that one
    // finds this one. Customer 7 is the row of the full list, where type 13 looks.
    ExecLocalSQL(QStringLiteral("Insert Into Fatura (ID, FaturaTipi, MusteriID, Tutari, KDV, ToplamKoli) Values (?, 13, 7, 6, 0, ?)"),
                 {id, anaBelge});
    ExecLocalSQL(QStringLiteral("Insert Into FaturaDetay (FaturaID, StokID, Miktari, Carpan) Values (?, 4, 3, 1)"), {id});
}

double Value(const char* sql)
{
    CLocalQuery query = LocalDatabase().ExecQuery(QString::fromUtf8(sql));
    // A missing value gives -999, so that it cannot pass for a counter of 0.
    return query.GetFloat(0, -999);
}

// The figures a cancel may move. Customer and product counters are held in a route table and in
// the full list, and both copies have to change together.
struct Counters {
    double stok, tumStoklar, kupon, musteriSatis, tumSatis, musteriSiparis, tumSiparis, musteriTahsilat, tumTahsilat;
};

Counters ReadCounters()
{
    // The order is that of the struct's members; as they are all double, a swap here would compile
    // unnoticed.
    return {Value("Select Satis From Stok Where ID = 1"),
            Value("Select Satis From TumStoklar Where ID = 3"),
            Value("Select Satis From Kuponlar Where ID = 4"),
            Value("Select Satis From Musteri Where ID = 1"),
            Value("Select Satis From TumMusteriler Where ID = 7"),
            Value("Select Siparis From Musteri Where ID = 1"),
            Value("Select Siparis From TumMusteriler Where ID = 7"),
            Value("Select Tahsilat From Musteri Where ID = 1"),
            Value("Select Tahsilat From TumMusteriler Where ID = 7")};
}

class CancellationTest : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        InsertMasterData();
    }
};

TEST_F(CancellationTest, TablesOfTheDocumentTypes)
{
    // Type 8 mixes the lists: its stock comes from the full one, its customer from the route.
    const struct {
        int tipi;
        const char* stok;
        const char* birim;
        const char* musteri;
    } cases[] = {
        {-1, "Stok", "BIRIMLEREX", "Musteri"},
        {0, "Stok", "BIRIMLEREX", "Musteri"},
        {1, "TumStoklar", "TUMBIRIMLEREX", "TumMusteriler"},
        {8, "TumStoklar", "TUMBIRIMLEREX", "Musteri"},
        {13, "Kuponlar", "KUPONBIRIMLEREX", "TumMusteriler"},
        {14, "Stok", "BIRIMLEREX", "Musteri"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetStokTableName(c.tipi), QLatin1String(c.stok)) << c.tipi;
        EXPECT_EQ(GetBirimTableName(c.tipi), QLatin1String(c.birim)) << c.tipi;
        EXPECT_EQ(GetMusteriTableName(c.tipi), QLatin1String(c.musteri)) << c.tipi;
        EXPECT_EQ(GetMusteriTableName(c.tipi, true), QLatin1String("TumMusteriler")) << c.tipi;
    }
}

TEST_F(CancellationTest, CustomerReaders)
{
    ExecLocalSQL(QStringLiteral("Update TumMusteriler Set Satis = 150 Where ID = 7"));
    // Balance plus sales less collections: 10 + 100 - 30 = 80. Siparis 40 does not count, and an
    // unknown ID gives 0.
    EXPECT_DOUBLE_EQ(GetMusteriBakiye(1, QStringLiteral("Musteri")), 80.0);
    EXPECT_DOUBLE_EQ(GetMusteriBakiye(7, QStringLiteral("TumMusteriler")), 130.0);
    EXPECT_DOUBLE_EQ(GetMusteriBakiye(99, QStringLiteral("Musteri")), 0.0);
    // A table name cannot be bound as a parameter, so text that is not a plain table name is
    // refused with an exception.
    EXPECT_THROW(GetMusteriBakiye(1, QStringLiteral("Musteri; Delete From Musteri")), std::invalid_argument);

    EXPECT_EQ(GetMusteriDBIND(QStringLiteral("Ayşe Market")), 501);
    // -3 is a real DBIND while -1 means not found, so a caller must not take every negative number
    // as a failure.
    EXPECT_EQ(GetMusteriDBIND(QStringLiteral("Yeni Büfe")), -3);
    EXPECT_EQ(GetMusteriDBIND(QStringLiteral("O'Neil")), -1);
    EXPECT_EQ(GetMusteriIDByUnvan(QStringLiteral("Ayşe Market"), 0), 1);
    EXPECT_EQ(GetMusteriIDByUnvan(QStringLiteral("Ayşe Market"), 1), 7);
    // The second argument 0 searches Musteri and 1 TumMusteriler; this customer is missing from
    // the first.
    EXPECT_EQ(GetMusteriIDByUnvan(QStringLiteral("Yeni Büfe"), 0), -1);

    // Open amounts of firm 501: 100 - 30, plus 20 with NULL counted as 0, gives 90. Plain SQL
    // would turn 20 - NULL into NULL and lose the 20. Firm 502 stays out.
    ExecLocalSQL(QStringLiteral("Insert Into ZIMMET (ID, FIRMAIND, KALAN, TAHSILAT) Values (1, 501, 100, 30), (2, 501, 20, NULL), "
                                "(3, 502, 5, 0)"));
    EXPECT_DOUBLE_EQ(GetZimmetBakiye(QStringLiteral("501")), 90.0);
    EXPECT_DOUBLE_EQ(GetZimmetBakiye(QStringLiteral("777")), 0.0);

    EXPECT_EQ(CheckFaturaSayisi(QStringLiteral("Ayşe Market")), 1);
    EXPECT_DOUBLE_EQ(GetFaturaLimiti(QStringLiteral("Ayşe Market")), 1e12);
    EXPECT_DOUBLE_EQ(GetDefaultLimit(), 1e12);
}

TEST_F(CancellationTest, CancellingADocumentPutsTheCountersBack)
{
    // Total 50 + 9 - 2 - 1 = 56; one line of 5 pieces.
    const struct {
        // Types 0, 2 and 5 take their 5 pieces and 56 off the counters, while 1, 4 and 12 add
        // them. 13 works on the coupon goods, 8 and 9 change Siparis alone, and 15 changes
        // nothing.
        int tipi;
        double stok;    // Stok and TumStoklar change
        double kupon;
        double satis;   // the customer's Satis change in both tables
        double siparis; // and Siparis
    } cases[] = {
        {0, -5, 0, -56, 0}, {2, -5, 0, -56, 0}, {5, -5, 0, -56, 0},   {1, 5, 0, 56, 0},
        {4, 5, 0, 56, 0},   {12, 5, 0, 56, 0},  {13, 0, 5, 56, 0},    {8, 0, 0, 0, -56},
        {9, 0, 0, 0, -56},  {15, 0, 0, 0, 0},
    };
    // The master rows are written anew so that each case starts from the same figures; the
    // documents are already gone through the cancel itself.
    for (const auto& c : cases) {
        ExecLocalSQL(QStringLiteral("Delete From Musteri"));
        ExecLocalSQL(QStringLiteral("Delete From TumMusteriler"));
        ExecLocalSQL(QStringLiteral("Delete From Stok"));
        ExecLocalSQL(QStringLiteral("Delete From TumStoklar"));
        ExecLocalSQL(QStringLiteral("Delete From Kuponlar"));
        InsertMasterData();
        InsertFatura(20, c.tipi, 5, 1);
        const Counters before = ReadCounters();
        ASSERT_EQ(DeleteFatura(20, c.tipi), 1) << c.tipi;
        const Counters after = ReadCounters();
        EXPECT_DOUBLE_EQ(after.stok - before.stok, c.stok) << c.tipi;
        EXPECT_DOUBLE_EQ(after.tumStoklar - before.tumStoklar, c.stok) << c.tipi;
        EXPECT_DOUBLE_EQ(after.kupon - before.kupon, c.kupon) << c.tipi;
        EXPECT_DOUBLE_EQ(after.musteriSatis - before.musteriSatis, c.satis) << c.tipi;
        EXPECT_DOUBLE_EQ(after.tumSatis - before.tumSatis, c.satis) << c.tipi;
        EXPECT_DOUBLE_EQ(after.musteriSiparis - before.musteriSiparis, c.siparis) << c.tipi;
        EXPECT_DOUBLE_EQ(after.tumSiparis - before.tumSiparis, c.siparis) << c.tipi;
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Fatura")), 0) << c.tipi;
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From FaturaDetay")), 0) << c.tipi;
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(CancellationTest, LinesCountInBaseUnits)
{
    const struct {
        double miktari;
        double carpan;
        double change;
    } cases[] = {{2, 12, -24}, {1.5, 6, -9}, {3, 0, -3}, {4, -2, -4}, {0.3333, 3, -1.0}};
    // Quantity times Carpan: 2 x 12 = 24. A Carpan of 0 or below counts as 1, so 4 x -2 gives 4,
    // and 0.3333 x 3 = 0.9999 is rounded to 1.
    for (const auto& c : cases) {
        InsertFatura(30, 0, c.miktari, c.carpan);
        // Read in each round, as the counter is not reset and goes on falling.
        const double before = Value("Select Satis From Stok Where ID = 1");
        ASSERT_EQ(DeleteFatura(30, 0), 1);
        EXPECT_DOUBLE_EQ(Value("Select Satis From Stok Where ID = 1") - before, c.change) << c.miktari << " x " << c.carpan;
    }
}

TEST_F(CancellationTest, CouponLinesAreBoughtBackAgainAndTheCompanionGoes)
{
    InsertFatura(1, 0, 5, 1);
    InsertKuponEki(2, 1);
    const Counters before = ReadCounters();
    // Just the main document is named; document 2 has to be found through its ToplamKoli of 1.
    // Document 1 has the same value in that column, so the type must tell them apart.
    ASSERT_EQ(DeleteFatura(1, 0), 1);
    const Counters after = ReadCounters();
    EXPECT_DOUBLE_EQ(after.kupon - before.kupon, 3);
    EXPECT_DOUBLE_EQ(after.stok - before.stok, -5);
    // The save booked the total less the coupons: 56 - 6.
    EXPECT_DOUBLE_EQ(after.musteriSatis - before.musteriSatis, -50);
    EXPECT_DOUBLE_EQ(after.tumSatis - before.tumSatis, -50);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Fatura")), 0);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From FaturaDetay")), 0);
}

TEST_F(CancellationTest, AnOffRouteOrderFindsItsCustomerInTheFullList)
{
    InsertFatura(5, 8, 2, 1, 1);
    // Makes sure the helper chose the full list's row; with ID 1 the test would prove nothing
    // about off-route orders.
    ASSERT_EQ(Value("Select MusteriID From Fatura Where ID = 5"), 7);
    const Counters before = ReadCounters();
    ASSERT_EQ(DeleteFatura(5, 8), 1);
    const Counters after = ReadCounters();
    EXPECT_DOUBLE_EQ(after.musteriSiparis - before.musteriSiparis, -56);
    EXPECT_DOUBLE_EQ(after.tumSiparis - before.tumSiparis, -56);
    EXPECT_DOUBLE_EQ(after.stok, before.stok);
}

TEST_F(CancellationTest, AShipmentGivesItsOrderLineBack)
{
    ExecLocalSQL(QStringLiteral("Insert Into EskiSiparisSatir (ID, SiparisID, DBIND, Sevk) Values (1, 44, '901', 7), "
                                "(2, 45, '901', 7)"));
    InsertFatura(6, 10, 2, 1);
    ExecLocalSQL(QStringLiteral("Update Fatura Set SiparisID = 44 Where ID = 6"));
    ASSERT_EQ(DeleteFatura(6, 10), 1);
    EXPECT_DOUBLE_EQ(Value("Select Sevk From EskiSiparisSatir Where ID = 1"), 5);
    EXPECT_DOUBLE_EQ(Value("Select Sevk From EskiSiparisSatir Where ID = 2"), 7);
    EXPECT_DOUBLE_EQ(Value("Select Satis From Stok Where ID = 1"), 18);
}

TEST_F(CancellationTest, AFailingCancelWritesNothing)
{
    InsertFatura(1, 0, 5, 1);
    InsertKuponEki(2, 1);
    // The trigger lets the companion go and stops at document 1, so whatever the cancel wrote
    // before that point has to be undone.
    ExecLocalSQL(QStringLiteral("Create Trigger Kilit Before Delete On Fatura When old.ID = 1 "
                                "Begin Select Raise(Abort, 'belge kilitli'); End"));
    const QString before = DumpTables();
    EXPECT_EQ(DeleteFatura(1, 0), 0);
    EXPECT_EQ(DumpTables(), before);
    // First the database layer's message with the trigger's text, then the cancel's own.
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[0].text.contains(QStringLiteral("belge kilitli")));
    EXPECT_EQ(sink.messages[1].text, QStringLiteral("Belge iptal edilemedi. Hiçbir değişiklik yazılmadı."));

    ExecLocalSQL(QStringLiteral("Insert Into Tahsilat (ID, MusteriID, Tutari, Modul, AraIslem) Values (9, 1, 25, 1, 0)"));
    ExecLocalSQL(QStringLiteral("Insert Into NAKIT (TahsilatID, Tutari) Values (9, 25)"));
    ExecLocalSQL(QStringLiteral("Create Trigger KilitT Before Delete On Tahsilat Begin Select Raise(Abort, 'kilitli'); End"));
    const QString withCollection = DumpTables();
    EXPECT_EQ(DeleteTahsilat(9, 1), 0);
    EXPECT_EQ(DumpTables(), withCollection);
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Tahsilat iptal edilemedi. Hiçbir değişiklik yazılmadı."));
}

// Adds a collection with a line in each payment table. Its Modul decides what the cancel lowers: 1
// and 3 the customer's Tahsilat, 2 that of the Zimmet row.
class CollectionCancelTest : public CancellationTest {
protected:
    void InsertTahsilat(int modul, double tutari, int araIslem = 0, int faturaId = 17)
    {
        const int musteriId = araIslem == 1 ? 7 : 1;
        // EvrakID 3 is the Zimmet row written below, and FaturaID is by default the document
        // written there as closed, with Kapali 1.
        ExecLocalSQL(QStringLiteral("Insert Into Tahsilat (ID, MusteriID, Tutari, Modul, AraIslem, EvrakID, FaturaID) "
                                    "Values (9, ?, ?, ?, ?, 3, ?)"),
                     {musteriId, tutari, modul, araIslem, faturaId});
        for (const char* table : {"NAKIT", "CEK", "SENET", "VISA"})
            ExecLocalSQL(QStringLiteral("Insert Into %1 (TahsilatID, Tutari) Values (9, 1)").arg(QLatin1String(table)));
        ExecLocalSQL(QStringLiteral("Insert Into NAKIT (TahsilatID, Tutari) Values (10, 1)"));
        ExecLocalSQL(QStringLiteral("Insert Into Fatura (ID, FaturaTipi, Kapali) Values (17, 0, 1)"));
        ExecLocalSQL(QStringLiteral("Insert Into Zimmet (ID, FIRMAIND, KALAN, TAHSILAT) Values (3, 501, 100, 40)"));
    }

    void ExpectLinesGone()
    {
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Tahsilat")), 0);
        EXPECT_EQ(Count(QStringLiteral("Select (Select Count(*) From CEK) + (Select Count(*) From SENET) + "
                                       "(Select Count(*) From VISA)")),
                  0);
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From NAKIT")), 1) << "another collection's line stays";
    }
};

TEST_F(CollectionCancelTest, ANormalCollectionReopensThePaidDocument)
{
    // 12.345 is rounded to 12.35 before it is taken off, so 30 becomes 17.65 in both tables.
    InsertTahsilat(1, 12.345);
    ASSERT_EQ(DeleteTahsilat(9, 17), 1);
    EXPECT_DOUBLE_EQ(Value("Select Tahsilat From Musteri Where ID = 1"), 30 - 12.35);
    EXPECT_DOUBLE_EQ(Value("Select Tahsilat From TumMusteriler Where ID = 7"), 30 - 12.35);
    EXPECT_EQ(Value("Select Kapali From Fatura Where ID = 17"), 0);
    EXPECT_EQ(Value("Select TAHSILAT From Zimmet Where ID = 3"), 40);
    ExpectLinesGone();
}

TEST_F(CollectionCancelTest, AnAssignedDocumentCollectionLowersOnlyItsTahsilat)
{
    InsertTahsilat(2, 15);
    ASSERT_EQ(DeleteTahsilat(9, 17), 1);
    EXPECT_EQ(Value("Select TAHSILAT From Zimmet Where ID = 3"), 25);
    EXPECT_EQ(Value("Select Kapali From Fatura Where ID = 17"), 1);
    EXPECT_EQ(Value("Select Tahsilat From Musteri Where ID = 1"), 30);
    EXPECT_EQ(Value("Select Tahsilat From TumMusteriler Where ID = 7"), 30);
    ExpectLinesGone();
}

TEST_F(CollectionCancelTest, OldBalanceOffRouteAndZeroCollections)
{
    // Modul 3 takes 10 off the customer in both tables, 30 to 20, and leaves the document closed,
    // unlike Modul 1.
    InsertTahsilat(3, 10, 1);
    ASSERT_EQ(DeleteTahsilat(9, 17), 1);
    EXPECT_EQ(Value("Select Tahsilat From Musteri Where ID = 1"), 20) << "found by DBIND through the full list's row";
    EXPECT_EQ(Value("Select Tahsilat From TumMusteriler Where ID = 7"), 20);
    EXPECT_EQ(Value("Select Kapali From Fatura Where ID = 17"), 1);
    ExpectLinesGone();

    // InsertTahsilat uses fixed IDs, so its rows must go before a second call; NAKIT too, or its
    // leftover line would spoil the count of 1.
    ExecLocalSQL(QStringLiteral("Delete From Fatura"));
    ExecLocalSQL(QStringLiteral("Delete From Zimmet"));
    ExecLocalSQL(QStringLiteral("Delete From NAKIT"));
    // An amount of 0 leaves the counter at 20, yet the collection and its lines are deleted.
    InsertTahsilat(1, 0);
    ASSERT_EQ(DeleteTahsilat(9, 17), 1);
    EXPECT_EQ(Value("Select Tahsilat From Musteri Where ID = 1"), 20);
    ExpectLinesGone();
}

// The child of the kill test: cancels document 1 of the file in ZANDREL_HOME, dying before
// the statement its parent chose.
TEST(CancellationKill, DISABLED_Child)
{
    // The DISABLED_ prefix keeps this test out of a normal run; the parent starts it by name. It
    // uses no fixture, because it works on the parent's file.
    ASSERT_TRUE(test::IsKillChild());
    CScriptedMessageSink sink;
    LocalDatabase().Open(QDir(qEnvironmentVariable("ZANDREL_HOME")).filePath(QStringLiteral("Zandrel.lum")));
    LocalDatabase().SetStatementObserver([](const QString&) { test::KillPoint(); });
    EXPECT_EQ(DeleteFatura(1, 0), 1);
    // Removed before closing, so that the close adds no kill point.
    LocalDatabase().SetStatementObserver({});
    LocalDatabase().Close();
}

TEST_F(CancellationTest, AKilledCancelLeavesTheFileAsItWas)
{
    InsertFatura(1, 0, 5, 1);
    ExecLocalSQL(QStringLiteral("Insert Into FaturaDetay (FaturaID, StokID, Miktari, Carpan) Values (1, 1, 2, 12)"));
    InsertKuponEki(2, 1);
    const QString before = DumpTables();
    // Closed so that the copy is complete and the child has the file to itself.
    LocalDatabase().Close();
    const QString pristine = pathInProgramFolder(QStringLiteral("pristine.lum"));
    ASSERT_TRUE(QFile::copy(dataFile, pristine));

    auto restore = [&] {
        // QFile::copy does not overwrite, so the old file has to go first.
        QFile::remove(dataFile);
        ASSERT_TRUE(QFile::copy(pristine, dataFile));
    };
    // 0 names no kill point: the child runs to its end and reports how many it passed.
    const test::KillChildResult counted = test::RunKillChild(QStringLiteral("CancellationKill.DISABLED_Child"), 0, programFolder());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    // Guards the loop below, which would prove nothing if no points were counted.
    ASSERT_GT(counted.pointsPassed, 10);
    LocalDatabase().Open(dataFile);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Fatura")), 0) << "the child's cancel ran to its end";
    LocalDatabase().Close();

    // One child per point, each on a restored file. The last point is included, so the cancel must
    // not have committed before it.
    for (int at = 1; at <= counted.pointsPassed; ++at) {
        restore();
        const test::KillChildResult killed = test::RunKillChild(QStringLiteral("CancellationKill.DISABLED_Child"), at, programFolder());
        EXPECT_TRUE(killed.killed) << at;
        // Opening lets SQLite roll back the transaction the killed child left unfinished.
        LocalDatabase().Open(dataFile);
        CLocalQuery integrity = LocalDatabase().ExecQuery(QStringLiteral("PRAGMA integrity_check"));
        EXPECT_EQ(integrity.GetText(0), QStringLiteral("ok")) << at;
        integrity.Finalize();
        EXPECT_EQ(DumpTables(), before) << "killed before statement " << at;
        LocalDatabase().Close();
    }
    // The fixture's teardown then finds the file open, as after the other tests.
    LocalDatabase().Open(dataFile);
}

} // namespace
