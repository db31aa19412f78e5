/*
 * Tests both counts from the parser up to the windows. The SQL Server statements are compared as
 * text, while the windows run against a period database whose rows the fixtures insert. CountsTest
 * fixes the clock and adds warehouses, cards, units and purchases; CarpetCountTest builds on it
 * with qualities, variants, pieces and shipment readings. The window tests insert their data
 * first, open the form, act on its widgets and then read the grid or the stored rows.
 */
#include "admin/counts/halisayimfisi.h"
#include "admin/counts/registercounts.h"
#include "admin/counts/sayimfisi.h"
#include "admin/counts/sayimlist.h"
#include "admin/counts/sayimsql.h"
#include "admin/openings/registeropenings.h"
#include "admin/openings/tests/periodtoolfixture.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/data/basetable.h"
#include "platform/text/clock.h"
#include "platform/ui/buttonedit.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QTimeEdit>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// ---------------------------------------------------------------- the count file

TEST(SayimList, LinesAreReadByTheirSeparatorAndNumberRules)
{
    // A row with kept false expects the line to be dropped; its barkod and miktar are then not
    // compared.
    const struct {
        const char* line;
        bool kept;
        const char* barkod;
        double miktar;
    } cases[] = {
        {"8690001;2.5", true, "8690001", 2.5},   {"8690001 3", true, "8690001", 3},
        {"8690001;12", true, "8690001", 12},     {" 8690002 ; 4 ", true, "8690002", 4},
        {"8690001 ;7;8", false, "", 0},          {"8690001;abc", false, "", 0},
        {"8690001", false, "", 0},               {"8690001;1,5", false, "", 0},
        {"8690001;1.000.5", false, "", 0},       {"", false, "", 0},
    };
    for (const auto& c : cases) {
        TSayimList list;
        list.LoadFromLines({QString::fromUtf8(c.line)});
        // An assertion, since Items(0) below would throw on an empty list.
        ASSERT_EQ(list.Count(), c.kept ? 1 : 0) << c.line;
        if (c.kept) {
            EXPECT_EQ(list.Items(0).Barkod, QString::fromLatin1(c.barkod)) << c.line;
            EXPECT_EQ(list.Items(0).Miktar, c.miktar) << c.line;
        }
    }
}

TEST(SayimList, AMissingFileReadsNothing)
{
    TSayimList list;
    // One line is loaded first, so that the count of 0 shows the failed load also clears what was
    // there.
    list.LoadFromLines({"1;1"});
    EXPECT_FALSE(list.LoadFromFile("/nowhere/sayim.txt"));
    EXPECT_EQ(list.Count(), 0);
}

// ---------------------------------------------------------------- the SQL Server texts

TEST(CountTexts, SqlServerFormsAreKeptAsText)
{
    TMSSQLTable ms;
    // The instance name is passed on purpose: SQL Server must ignore it and use #SAYIM.
    const TCountTable t = CountTable(ms, "#SAYIM_3");
    EXPECT_EQ(t.name, "#SAYIM");
    // The seconds are not 0, so the expected texts show that the moment reaches the statement in
    // full.
    const QDateTime moment(QDate(2025, 6, 10), QTime(14, 30, 5));
    EXPECT_EQ(SayimCreateText(ms, t),
              "Create Table #SAYIM(BARKOD VARCHAR(64), STOKID INT, DEPO Decimal(18, 4), SAYIM Decimal(18, 4))");
    EXPECT_EQ(CountClearText(ms, t), "TRUNCATE TABLE #SAYIM");
    EXPECT_EQ(CountDropText(ms, t), "Drop Table #SAYIM");
    EXPECT_EQ(SayimInsertText(ms, t, 2, moment),
              "Set DateFormat DMY INSERT INTO #SAYIM(BARKOD, STOKID, DEPO, SAYIM) Select B.BARKOD, S.KARTNO, "
              "ISNULL((SELECT SUM(ISNULL(GIREN, 0)) - SUM(ISNULL(CIKAN, 0)) FROM STOKDURUMU WHERE STOKKARTNO = S.KARTNO "
              "AND DEPOID = 2 AND KAYITTARIHI <= '10.06.2025 14:30:05'), 0), :MIKTAR * B.CARPAN FROM TBLBIRIMLEREX B "
              "WITH(INDEX=TBLBIRIMLEREX_BARKOD) INNER JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE B.BARKOD = :BARKOD");
    // The day alone is passed, so the time part of the text is midnight.
    EXPECT_EQ(SayimSaveText(ms, moment.date(), 1),
              "SET DATEFORMAT DMY INSERT INTO TBLSAYIM(TARIH, BIRIMID, MIKTAR, DEPOID)  Select '10.06.2025 00:00:00', "
              ":BIRIMID, :MIKTAR, 1");
    EXPECT_EQ(HaliSayimCreateText(ms, t),
              "Create Table #SAYIM(ID INTEGER NOT NULL IDENTITY, KALITEID INT,  EBATID INT, DESENID INT, RENKID INT,  "
              "DEPO Decimal(18, 4), SAYIM Decimal(18, 4)  PRIMARY KEY(ID))");
    EXPECT_EQ(HaliSayimFillText(t, 4),
              "INSERT INTO #SAYIM(KALITEID, EBATID, DESENID, RENKID, DEPO, SAYIM)  Select DISTINCT KALITEID, EBATID, "
              "DESENID, RENKID, 0, 0 from TBLMUADILKODLAR WHERE KALITEID = 4");
    // Without fatura the update must end after the stock expression, which the full comparison of
    // stock[1] proves.
    const QStringList stock = HaliSayimStockTexts(ms, t, moment, false);
    ASSERT_EQ(stock.size(), 3);
    EXPECT_EQ(stock[0], "Update #SAYIM SET SAYIM = 0");
    EXPECT_EQ(stock[1],
              "Set DateFormat DMY Declare @Tarih DateTime Set @Tarih = '10.06.2025 14:30:05' Update #SAYIM SET DEPO = "
              "ISNULL((SELECT SUM(ISNULL(U.GIREN, 0)) - SUM(ISNULL(U.CIKAN, 0)) FROM URETIMDEPODURUMU U WHERE "
              "U.KALITEID = #SAYIM.KALITEID AND U.DESENID = #SAYIM.DESENID AND U.EBATID = #SAYIM.EBATID AND "
              "U.RENKID = #SAYIM.RENKID AND U.KAYITTARIHI <= @Tarih), 0)");
    EXPECT_EQ(stock[2], "Update #SAYIM SET SAYIM = DEPO WHERE DEPO > -1.0");
    // With fatura just the added condition is looked for, as the rest is compared above.
    EXPECT_TRUE(HaliSayimStockTexts(ms, t, moment, true)[1].contains(
        "R.BELGETIPI = 59 AND E.FATURAKESILDI = 0 AND E.DELETED = 0 AND R.TARIH <= @Tarih"));
    EXPECT_EQ(HaliSayimSaveText(ms, t, moment),
              "SET DATEFORMAT DMY INSERT INTO TBLHALISAYIM(KALITEID, EBATID, DESENID, RENKID, MIKTAR, TARIH)  Select "
              "KALITEID, EBATID, DESENID, RENKID, SAYIM - DEPO AS FARK, '10.06.2025 14:30:05' FROM #SAYIM  WHERE "
              "DEPO - SAYIM <> 0");
}

// ---------------------------------------------------------------- the counts on a period

class CountsTest : public PeriodToolTest {
protected:
    void SetUp() override
    {
        // Set before the base SetUp and before a window opens, as the window takes its count
        // moment from the current time: 10 June, 12:00.
        Clock::SetFixed(QDateTime(QDate(2025, 6, 10), QTime(12, 0)));
        PeriodToolTest::SetUp();
    }
    void TearDown() override
    {
        PeriodToolTest::TearDown();
        Clock::SetFixed(QDateTime());
    }
    void AddDepo(int kartNo, const QString& adi)
    {
        Insert("TBLDEPOLAR", {{"KARTNO", kartNo}, {"KOD", "D" + QString::number(kartNo)}, {"ACIKLAMA", adi}, {"DELETED", 0}});
    }
    // A card whose main unit is unit kartNo * 10 with the multiplier.
    void AddStok(int kartNo, double carpan = 1, int deleted = 0)
    {
        // Unit numbers follow from the card: card 2 gets unit 20, whose barcode is "86920".
        const int birim = kartNo * 10;
        Insert("TBLSTOKLAR", {{"KARTNO", kartNo}, {"STOKKODU", QString("S%1").arg(kartNo)}, {"CINSI", "Mal"},
                              {"ANABIRIM", birim}, {"DELETED", deleted}, {"GIREN", 0}, {"CIKAN", 0}});
        AddBirim(birim, kartNo, carpan);
    }
    void AddBirim(int kartNo, int stokId, double carpan)
    {
        // The barcode is "869" followed by the unit's number, so unit 11 is read from a file as
        // "86911".
        Insert("TBLBIRIMLEREX", {{"KARTNO", kartNo}, {"STOKID", stokId}, {"BIRIMADI", "BR"}, {"CARPAN", carpan},
                                 {"BARKOD", "869" + QString::number(kartNo)}});
    }
    // A purchase of the quantity of the unit into the warehouse, on 1 June.
    void Buy(int stokId, int birimId, double miktar, int depo)
    {
        // Static, so the numbers run on through the whole test run; each purchase gets its own
        // header.
        static int faturaNo = 0;
        ++faturaNo;
        // Registered on 1 June at 09:00, before the fixed count moment, so the purchase counts as
        // book stock.
        Insert("TBLALFATBASLIK", {{"KARTNO", faturaNo}, {"CARIID", 1}, {"DELETED", 0}, {"TARIH", "2025-06-01 00:00:00"},
                                  {"KAYITTARIHI", "2025-06-01 09:00:00"}});
        Insert("TBLALFATHAREKET", {{"FATURAID", faturaNo}, {"STOKID", stokId}, {"BIRIMID", birimId}, {"MIKTARI", miktar},
                                   {"DEPOID", depo}, {"FIYATI", 1}, {"ISKONTOTOPLAMI", 0}});
    }
    QString CountFile(const QStringList& lines)
    {
        const QString name = pathInProgramFolder("sayim.txt");
        QFile file(name);
        // Truncate makes a second call replace the previous file, as the name stays the same.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join("\n").toUtf8());
        return name;
    }
    static QVariant Row(TDataSet& grid, const QString& stokKodu, const char* field)
    {
        // Searches by stock code, so a test does not depend on row order. It moves the grid's
        // current record.
        for (int r = 0; r < grid.RecordCount(); ++r) {
            grid.SetRecNo(r + 1);
            if (grid.FieldByName("STOKKODU").AsString() == stokKodu)
                return grid.FieldByName(QString::fromLatin1(field)).Value();
        }
        // An invalid value means the card is not listed, which differs from a listed 0.
        return QVariant();
    }
    // Changing the index also starts the window's refresh of the book stock.
    void SelectDepo(TsayimFisiDlg& form, int kartNo) { form.depoLB->setCurrentIndex(form.depoLB->findData(kartNo)); }
};

// Card 1 gets 3 * 1 from its main unit, 2 * 12 from the box and 1.5 * 1 from the repeated barcode,
// 28.5 together. Barcode 999999 belongs to no unit and "x" is no quantity, so neither adds a row.
TEST_F(CountsTest, ALoadedFileAddsTheLinesOfABarcodeInBaseUnitsAndDropsUnknownBarcodes)
{
    AddDepo(1, "Merkez");
    AddStok(1);
    AddBirim(11, 1, 12);  // a box of 12 of card 1
    AddStok(2);
    auto form = Open<TsayimFisiDlg>();
    // Set before loading, because LoadFile reads the box once; otherwise card 2 would be listed
    // with a count of 0.
    form->cbSayimStok->setChecked(true);
    form->LoadFile(CountFile({"86910;3", "86911 2", "86910;1.5", "999999;4", "86920;x"}));
    TDataSet& grid = form->sayimQ;
    ASSERT_EQ(grid.RecordCount(), 1);
    EXPECT_EQ(Row(grid, "S1", "SAYIM").toDouble(), 28.5);
    // Nothing was bought, so the stock is 0 and the difference equals the count.
    EXPECT_EQ(Row(grid, "S1", "FARK").toDouble(), 28.5);
    EXPECT_EQ(form->cxGrid1->View().columns[form->cxGrid1->ColumnIndex("SAYIM")].displayFormat, "#,#0.#0");
}

TEST_F(CountsTest, TheCountFileIsChosenInAnOpenDialogOfCountFiles)
{
    AddStok(1);
    const QString file = CountFile({"86910;5"});
    auto form = Open<TsayimFisiDlg>();
    EXPECT_TRUE(form->fName->isReadOnly());
    // The handler is registered before the button is triggered, as the dialog opens within that
    // call.
    presenter.OnDialog("QFileDialog", [&file](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(files.nameFilters().size(), 2);
        EXPECT_TRUE(files.nameFilters().value(0).contains("*.txt"));
        files.selectFile(file);
        // Accepting makes RunOpenFileDialog report a choice, which leads on to LoadFile.
        return int(QDialog::Accepted);
    });
    // Triggers the button's action, so the signal connection is tested along with the dialog.
    form->fName->Button(0)->trigger();
    EXPECT_EQ(form->fName->text(), file);
    EXPECT_EQ(Row(form->sayimQ, "S1", "SAYIM").toDouble(), 5);
}

// Card 1 has 10 in warehouse 1 and 5 in warehouse 2. The count of 7 is loaded against the first
// and posted against the second, so 7 - 5 = 2 must be stored there.
TEST_F(CountsTest, ACountOfOneWarehousePostsItsDifferenceThereAndUpdatesTheCounters)
{
    AddDepo(1, "Merkez");
    AddDepo(2, "Şube");
    AddStok(1);
    Buy(1, 10, 10, 1);
    Buy(1, 10, 5, 2);
    auto form = Open<TsayimFisiDlg>();
    EXPECT_EQ(form->depoLB->currentText(), "Merkez");
    form->cbSayimStok->setChecked(true);
    form->LoadFile(CountFile({"86910;7"}));
    EXPECT_EQ(Row(form->sayimQ, "S1", "DEPO").toDouble(), 10);
    // The warehouse changes after the load; the count stays while DEPO and FARK follow.
    SelectDepo(*form, 2);
    EXPECT_EQ(Row(form->sayimQ, "S1", "DEPO").toDouble(), 5);
    EXPECT_EQ(Row(form->sayimQ, "S1", "FARK").toDouble(), 2);
    form->cmdOK->trigger();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QList<QVariantMap> stored = Rows("Select TARIH, BIRIMID, MIKTAR, DEPOID From TBLSAYIM");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value("MIKTAR").toDouble(), 2);
    EXPECT_EQ(stored[0].value("DEPOID").toInt(), 2);
    EXPECT_EQ(stored[0].value("BIRIMID").toInt(), 10);
    EXPECT_EQ(stored[0].value("TARIH").toString(), "2025-06-10 00:00:00");
    // The posted 2 raises warehouse 2 from 5 to 7, which is the count, and leaves warehouse 1 at
    // 10.
    EXPECT_EQ(Value("Select DEPO From DEPOSTOKDURUMU Where STOKID = 1 And DEPOID = 2").toDouble(), 7);
    EXPECT_EQ(Value("Select DEPO From DEPOSTOKDURUMU Where STOKID = 1 And DEPOID = 1").toDouble(), 10);
    // The card's counters cover both warehouses: 10 + 5 bought and 2 posted make 17.
    EXPECT_EQ(Value("Select GIREN - CIKAN From TBLSTOKLAR Where KARTNO = 1").toDouble(), 17);
}

// No warehouse is added, so Depo() falls back to 1, where the purchase was made as well. The
// barcode counted is that of a single piece, while the main unit holds 12.
TEST_F(CountsTest, TheDifferenceIsStoredInTheMainUnitAndWithoutAWarehouseGoesToTheFirst)
{
    AddStok(1, 12);  // the main unit is a box of 12
    AddBirim(11, 1, 1);
    Buy(1, 11, 6, 1);
    auto form = Open<TsayimFisiDlg>();
    EXPECT_EQ(form->depoLB->count(), 0);
    form->cbSayimStok->setChecked(true);
    form->LoadFile(CountFile({"86911;30"}));
    // 30 pieces counted less 6 bought.
    EXPECT_EQ(Row(form->sayimQ, "S1", "FARK").toDouble(), 24);
    form->cmdOK->trigger();
    // 24 pieces are 2 boxes of 12, the main unit.
    EXPECT_EQ(Value("Select MIKTAR From TBLSAYIM").toDouble(), 2);
    EXPECT_EQ(Value("Select DEPOID From TBLSAYIM").toInt(), 1);
    // Multiplied back, the 2 boxes add 24 to the 6 bought, so the stock ends at the 30 counted.
    EXPECT_EQ(Value("Select DEPO From DEPOSTOKDURUMU Where STOKID = 1 And DEPOID = 1").toDouble(), 30);
}

TEST_F(CountsTest, WithoutOnlyCountedEveryUncountedLiveCardIsListedWithCountZero)
{
    AddDepo(1, "Merkez");
    AddStok(1);
    AddStok(2);
    // Card 3 is marked deleted, so it must not appear among the uncounted.
    AddStok(3, 1, 1);
    Buy(2, 20, 4, 1);
    auto form = Open<TsayimFisiDlg>();
    // cbSayimStok is left unticked here, which makes the load add the uncounted cards.
    form->LoadFile(CountFile({"86910;1"}));
    TDataSet& grid = form->sayimQ;
    EXPECT_EQ(grid.RecordCount(), 2);
    EXPECT_EQ(Row(grid, "S2", "SAYIM").toDouble(), 0);
    // Counted 0 against a stock of 4.
    EXPECT_EQ(Row(grid, "S2", "FARK").toDouble(), -4);
    EXPECT_FALSE(Row(grid, "S3", "SAYIM").isValid());
}

// Saving inserts into TBLSAYIM first and updates the counters in TBLSTOKLAR after that. A failure
// in the second table must therefore undo rows already inserted in the first.
TEST_F(CountsTest, AFailingCountSaveChangesNothingAndKeepsTheDialogOpen)
{
    AddDepo(1, "Merkez");
    AddStok(1);
    AddStok(2);
    Buy(1, 10, 3, 1);
    // Gives the counter a known value, so that the check after the failed save can tell it was
    // left alone.
    Period().Execute("Update TBLSTOKLAR Set GIREN = 3 Where KARTNO = 1");
    auto form = Open<TsayimFisiDlg>();
    form->cbSayimStok->setChecked(true);
    form->LoadFile(CountFile({"86910;8", "86920;2"}));
    // Set after the load, so that it meets the save.
    FailWritesTo("TBLSTOKLAR", "sayaç kilitli");
    form->cmdOK->trigger();
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(presenter.Last().instruction, "Hata");
    EXPECT_TRUE(presenter.Last().text.contains("sayaç kilitli"));
    EXPECT_EQ(Value("Select Count(*) From TBLSAYIM").toInt(), 0);
    EXPECT_EQ(Value("Select GIREN From TBLSTOKLAR Where KARTNO = 1").toDouble(), 3);
    // The work table still holds both counted cards, so the save can be tried again.
    EXPECT_EQ(form->sayimQ.RecordCount(), 2);
}

// ---------------------------------------------------------------- carpets

class CarpetCountTest : public CountsTest {
protected:
    void SetUp() override
    {
        CountsTest::SetUp();
        // No ID is given; the variants below refer to the two qualities as 1 and 2.
        for (int id = 1; id <= 2; ++id)
            Insert("TBLKALITELER", {{"KOD", QString("K%1").arg(id)}, {"ACIKLAMA", QString("Kalite %1").arg(id)}});
        Insert("TBLDESENLER", {{"KOD", "DS"}});
        Insert("TBLEBATLAR", {{"KOD", "120x180"}});
        Insert("TBLRENKLER", {{"KOD", "KRM"}});
        // Quality 1: one variant listed twice and one of colour 2; quality 2: one variant.
        for (int renk : {1, 1, 2})
            Variant(1, renk);
        // This variant shows up only when the filter on quality 1 is lifted.
        Variant(2, 1);
    }
    void Variant(int kalite, int renk)
    {
        Insert("TBLMUADILKODLAR", {{"KALITEID", kalite}, {"EBATID", 1}, {"DESENID", 1}, {"RENKID", renk}});
    }
    // A piece is one row, so the stock of a variant is the number of rows dated up to the count
    // moment.
    void Pieces(int kalite, int renk, int count, const QString& tarih = "2025-06-01 10:00:00")
    {
        for (int i = 0; i < count; ++i)
            Insert("TBLLARKTANGIRIS", {{"KALITEID", kalite}, {"EBATID", 1}, {"DESENID", 1}, {"RENKID", renk}, {"TARIH", tarih}});
    }
    void Reading(int baslikId, int renk)
    {
        // 59 is the BELGETIPI the stock statement selects, and 5 June lies before the count
        // moment, so the shipment number alone decides whether a reading is taken off.
        Insert("TBLBARKODGIRISCIKIS", {{"BASLIKID", baslikId}, {"BELGETIPI", 59}, {"KALITEID", 1}, {"EBATID", 1},
                                       {"DESENID", 1}, {"RENKID", renk}, {"TARIH", "2025-06-05 10:00:00"}});
    }
    static QVariant Of(TDataSet& grid, int record, const char* field)
    {
        // Rows are addressed by position, counted from 0, as the carpet list has no stock code and
        // is ordered by ID.
        grid.SetRecNo(record + 1);
        return grid.FieldByName(QString::fromLatin1(field)).Value();
    }
};

// Quality 1 has three entries but two different variants, hence two rows. The piece dated 11 June
// lies after the moment, so colour 1 shows 4 and not 5.
TEST_F(CarpetCountTest, EachVariantOfTheQualityIsListedOnceWithItsStock)
{
    Pieces(1, 1, 4);
    Pieces(1, 1, 1, "2025-06-11 10:00:00");  // after the count moment
    // An earlier count of -3 with no pieces gives colour 2 a negative stock.
    Insert("TBLHALISAYIM", {{"KALITEID", 1}, {"EBATID", 1}, {"DESENID", 1}, {"RENKID", 2}, {"MIKTAR", -3},
                            {"TARIH", "2025-05-01 00:00:00"}});
    auto form = Open<ThaliSayimFisiFrm>();
    EXPECT_FALSE(form->fName->isEnabled());
    EXPECT_FALSE(form->allCB->isChecked());
    TDataSet& grid = form->sayimQ;
    ASSERT_EQ(grid.RecordCount(), 2);
    EXPECT_EQ(Of(grid, 0, "KALITE").toString(), "K1");
    EXPECT_EQ(Of(grid, 0, "DEPO").toDouble(), 4);
    EXPECT_EQ(Of(grid, 0, "SAYIM").toDouble(), 4);
    // Negative stock: the count starts at 0.
    EXPECT_EQ(Of(grid, 1, "DEPO").toDouble(), -3);
    EXPECT_EQ(Of(grid, 1, "SAYIM").toDouble(), 0);
    form->allCB->setChecked(true);
    EXPECT_FALSE(form->kaliteLCB->isEnabled());
    // The two variants of quality 1 and the one of quality 2.
    EXPECT_EQ(grid.RecordCount(), 3);
}

// Three readings, three cases: shipment 1 is not invoiced, 0 means no shipment, and shipment 2 is
// invoiced. The first two are taken off, 5 - 1 - 1 = 3.
TEST_F(CarpetCountTest, UninvoicedShipmentReadingsAreTakenOffTheStock)
{
    Pieces(1, 1, 5);
    Insert("TBLSEVKIYATEMRIBASLIK", {{"KARTNO", 1}, {"FATURAKESILDI", 0}, {"DELETED", 0}});
    Insert("TBLSEVKIYATEMRIBASLIK", {{"KARTNO", 2}, {"FATURAKESILDI", 1}, {"DELETED", 0}});
    Reading(1, 1);
    Reading(0, 1);
    Reading(2, 1);
    auto form = Open<ThaliSayimFisiFrm>();
    // With the box clear the readings do not count.
    EXPECT_EQ(Of(form->sayimQ, 0, "DEPO").toDouble(), 5);
    form->faturaCB->setChecked(true);
    EXPECT_EQ(Of(form->sayimQ, 0, "DEPO").toDouble(), 3);
    // The start count follows the reduced stock, since ticking the box runs the whole compute step
    // again.
    EXPECT_EQ(Of(form->sayimQ, 0, "SAYIM").toDouble(), 3);
}

TEST_F(CarpetCountTest, TypedCountsAreSavedAsDifferencesAtTheCountMoment)
{
    Pieces(1, 1, 4);
    auto form = Open<ThaliSayimFisiFrm>();
    // The time is set before the count is typed, because a change of time recomputes the rows and
    // would put the count back to the stock.
    form->saatEdit->setTime(QTime(16, 45, 0));
    TcxGrid& grid = *form->cxGrid1;
    const int sayim = grid.ColumnIndex("SAYIM");
    // ColumnIndex gives the grid's own column number; its place among the model's sections is
    // needed to address the cell.
    const QModelIndex cell = grid.Model().IndexOfRecord(0).siblingAtColumn(static_cast<int>(grid.Model().Sections().indexOf(sayim)));
    ASSERT_TRUE(grid.Model().setData(cell, 6, Qt::EditRole));
    // The first column is one of those added as read-only; counts are typed in "Sayım" alone.
    EXPECT_FALSE(grid.Model().flags(cell.siblingAtColumn(0)) & Qt::ItemIsEditable);
    // The typed count has not been posted explicitly, so this also covers the posting done before
    // the save.
    form->cmdOK->trigger();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QList<QVariantMap> stored = Rows("Select KALITEID, RENKID, MIKTAR, TARIH From TBLHALISAYIM");
    // Colour 2 holds none and is counted none: no difference.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value("RENKID").toInt(), 1);
    // 6 typed less 4 in stock.
    EXPECT_EQ(stored[0].value("MIKTAR").toDouble(), 2);
    EXPECT_EQ(stored[0].value("TARIH").toString(), "2025-06-10 16:45:00");
}

// Checks no values; it opens both windows with a little data and writes their pictures.
TEST_F(CountsTest, ScreenshotsOfTheCountDialogs)
{
    AddDepo(1, "Merkez");
    AddStok(1);
    Buy(1, 10, 10, 1);
    auto sayim = Open<TsayimFisiDlg>();
    sayim->LoadFile(CountFile({"86910;7"}));
    SaveScreenshot(*sayim, "sayimfisi");
    Insert("TBLKALITELER", {{"KOD", "K1"}, {"ACIKLAMA", "Kalite 1"}});
    Insert("TBLMUADILKODLAR", {{"KALITEID", 1}, {"EBATID", 1}, {"DESENID", 1}, {"RENKID", 1}});
    SaveScreenshot(*Open<ThaliSayimFisiFrm>(), "halisayimfisi");
}

TEST_F(CountsTest, TheCompaniesWindowFindsTheSixToolsByName)
{
    // Four of the names come from the opening forms and two from the count forms, so both
    // registrations are needed before the lookup.
    RegisterOpeningForms();
    RegisterCountForms();
    for (const char* name : {"TcariDevirTutar", "TstokDevirFrm", "TbankaDevirFrm", "TkasaDevirFrm", "TsayimFisiDlg",
                             "ThaliSayimFisiFrm"}) {
        // The window has a parent and an owning pointer. Deleting a child first is fine in Qt, as
        // it then leaves its parent's list.
        const std::unique_ptr<QWidget> tool(CreateFormOfClass(QString::fromLatin1(name), main.get()));
        ASSERT_NE(tool, nullptr) << name;
        // The meta object reports the name with its namespace, while the registration uses the
        // bare class name.
        EXPECT_EQ(QString::fromLatin1(tool->metaObject()->className()), QStringLiteral("zd::") + name);
    }
}

}  // namespace
