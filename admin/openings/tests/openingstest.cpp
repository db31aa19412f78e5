/*
 * Runs the opening-balance editors against a real SQLite period database. A test inserts cards and
 * openings, opens a form, types into its grid or applies a picked record, triggers the save and
 * then reads the tables back. The SQL Server texts are compared as strings instead. Openings of
 * all kinds share TBLDEVIR and differ by MODULID: 1 for accounts, 2 for stock, 3 for banks and 35
 * for cash boxes. Besides the stored rows, the tests check the balances and stock counters
 * recomputed from them, and that a failed save leaves the old state.
 */
#include "admin/openings/bankakasadevir.h"
#include "admin/openings/caridevirtutar.h"
#include "admin/openings/devirsql.h"
#include "admin/openings/stokdevir.h"
#include "admin/openings/tests/periodtoolfixture.h"
#include "framework/data/basetable.h"
#include "framework/data/recompute.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/stock/birimsec.h"
#include "masterdata/stock/registerstock.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridrows.h"
#include "testsupport/screenshot.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class OpeningsTest : public PeriodToolTest {
protected:
    void TearDown() override
    {
        // The hook outlives a test, so a picker registered in one would enable the unit button in
        // the next.
        OperationHooks().SelectBirim = nullptr;
        PeriodToolTest::TearDown();
    }

    void AddCari(int kartNo, const QString& kod, int dovizId = 0, int deleted = 0)
    {
        // Balances start at zero, so a value found later comes from a recompute or from the test's
        // own update.
        Insert("TBLCARI", {{"KARTNO", kartNo}, {"FIRMAKODU", kod}, {"FIRMAADI", kod + " Ltd."}, {"DELETED", deleted},
                           {"DOVIZID", dovizId}, {"BAKIYE", 0}, {"TLBAKIYE", 0}});
    }
    void AddDevir(const QVariantMap& values) { Insert("TBLDEVIR", values); }
    // A card with its main unit; the unit's first sales price in the currency given.
    void AddStok(int kartNo, const QString& kod, int birimKartNo, double carpan = 1, int pb = 0, double fiyat = 0,
                 int deleted = 0)
    {
        // ANABIRIM points at the unit inserted just below, so the card is complete after one call.
        Insert("TBLSTOKLAR", {{"KARTNO", kartNo}, {"STOKKODU", kod}, {"CINSI", kod + " cinsi"}, {"ANABIRIM", birimKartNo},
                              {"DELETED", deleted}, {"GIREN", 0}, {"CIKAN", 0}});
        AddBirim(birimKartNo, kartNo, "ADET", carpan, pb, fiyat);
    }
    void AddBirim(int kartNo, int stokId, const QString& adi, double carpan, int pb = 0, double fiyat = 0)
    {
        // CARPAN is how many base units one of this unit holds; a box of 12 has 12.
        Insert("TBLBIRIMLEREX", {{"KARTNO", kartNo}, {"STOKID", stokId}, {"BIRIMADI", adi}, {"CARPAN", carpan},
                                 {"SATISFIYATIPB1", pb}, {"SATISFIYATI1", fiyat}, {"BARKOD", "869" + QString::number(kartNo)}});
    }
    // Types the value into the cell of the focused grid row, as the user would.
    static bool Type(TcxGrid& grid, int record, const QString& field, const QVariant& value)
    {
        // The view's column number is not the model's: Sections() lists the view's columns in
        // model order, so the position of the number in it is the model column.
        const int column = grid.ColumnIndex(field);
        const QModelIndex cell = grid.Model().IndexOfRecord(record).siblingAtColumn(
            static_cast<int>(grid.Model().Sections().indexOf(column)));
        // The cell's row has to be the current one before the value is set, since the edit goes to
        // the focused record.
        grid.Site()->setCurrentIndex(cell);
        return grid.Model().setData(cell, value, Qt::EditRole);
    }
    static QVariant Work(TDataSet& work, int record, const char* field)
    {
        // Grid records count from 0 and RecNo from 1. This moves the dataset's cursor, and the
        // focused record stays there after the call.
        work.SetRecNo(record + 1);
        return work.FieldByName(QString::fromLatin1(field)).Value();
    }
    QList<QVariantMap> Devir(int modul)
    {
        // The order makes the result's indexes predictable: by card first, then by amount.
        return Rows(QStringLiteral("Select KARTNO, DEVIR, TLDEVIR, DOVIZDEVIR, PB, KUR, BIRIMID, DEPO From TBLDEVIR "
                                   "Where MODULID = %1 Order By KARTNO, DEVIR").arg(modul));
    }
};

// ---------------------------------------------------------------- the texts

TEST(OpeningTexts, SqlServerFormsAreKeptAsText)
{
    TMSSQLTable ms;
    // These forms hold index hints and a "#" table name that SQLite does not take, so they are
    // compared as text. The CASE pairs split a signed amount: a DEVIR of -150 gives CARIALACAK 150
    // and CARIBORC 0, while 250 gives 0 and 250.
    EXPECT_EQ(CariDevirLoadText(ms, "#TMPDEVIRALACAKLAR_4"),
              "INSERT INTO #TMPDEVIRALACAKLAR_4(  KARTNO, PB, KUR, CARIALACAK, CARIBORC, ALACAK, BORC)  Select    D.KARTNO, "
              "PB, KUR,    CASE WHEN DEVIR < 0 THEN -1 * DEVIR ELSE 0 END AS CARIALACAK,    CASE WHEN DEVIR < 0 THEN 0 "
              "ELSE DEVIR END AS CARIBORC,    CASE WHEN DOVIZDEVIR < 0 THEN -1 * DOVIZDEVIR ELSE 0 END AS ALACAK,    "
              "CASE WHEN DOVIZDEVIR < 0 THEN 0 ELSE DOVIZDEVIR END AS BORC  from TBLDEVIR D WITH(INDEX=TBLDEVIR_INDEX)  "
              "WHERE MODULID = 1");
    // The aliases swap the names: the opening's KARTNO becomes STOKKARTNO and its BIRIMID becomes
    // KARTNO. The outer joins keep an opening whose unit, card or currency is not found, and a
    // card with DELETED other than 0 counts as not found.
    EXPECT_EQ(StokDevirLoadText(ms, "#TMPDEVIRALACAKLAR_5"),
              "INSERT INTO #TMPDEVIRALACAKLAR_5(STOKKODU, CINSI, STOKKARTNO, KARTNO, BIRIMADI, FIYATI, PB, PBID, DEVIR, "
              "DEPO, AMBALAJID, RENKID, LOTNO)  Select S.STOKKODU, S.CINSI, D.KARTNO AS STOKKARTNO, D.BIRIMID AS KARTNO, "
              "B.BIRIMADI, D.TLDEVIR AS FIYATI, ISNULL(DV.SEMBOL, 'TL') AS PB, D.PB AS PBID, D.DEVIR, D.DEPO, "
              "D.AMBALAJID, D.RENKID, D.LOTNO  from TBLDEVIR D WITH(INDEX=TBLDEVIR_INDEX) LEFT OUTER JOIN TBLBIRIMLEREX B "
              "WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON B.KARTNO = D.BIRIMID  LEFT OUTER JOIN TBLSTOKLAR S "
              "WITH(INDEX=TBLSTOKLAR_KARTNO) ON S.KARTNO = D.KARTNO AND S.DELETED = 0  LEFT OUTER JOIN TBLDOVIZLER DV ON "
              "DV.KARTNO = D.PB  WHERE D.MODULID = 2");
    EXPECT_EQ(BankaDevirSelectText(), "Select ID, KARTNO, DEVIR, MODULID From TBLDEVIR Where MODULID = 3");
    EXPECT_EQ(KasaDevirSelectText(), "Select ID, KARTNO, DEVIR, PB, MODULID From TBLDEVIR Where MODULID = 35");
}

// ---------------------------------------------------------------- accounts

TEST_F(OpeningsTest, AccountBalancesLoadSplitIntoTheirDebitOrCreditSide)
{
    AddCari(1, "A");
    AddCari(2, "B");
    // The pair covers both signs: 250 belongs on the debit side, -150 on the credit side.
    AddDevir({{"MODULID", 1}, {"KARTNO", 1}, {"DEVIR", 250}, {"DOVIZDEVIR", 250}, {"PB", 0}, {"KUR", 1}});
    AddDevir({{"MODULID", 1}, {"KARTNO", 2}, {"DEVIR", -150}, {"DOVIZDEVIR", -150}, {"PB", 0}, {"KUR", 1}});
    // A stock opening with the same KARTNO; the count of 2 below proves that it is left out.
    AddDevir({{"MODULID", 2}, {"KARTNO", 2}, {"DEVIR", 9}});
    auto form = Open<TcariDevirTutar>();
    TDataSet& work = form->WorkQ();
    ASSERT_EQ(work.RecordCount(), 2);
    const struct {
        double cariBorc, cariAlacak, borc, alacak;
    } expected[] = {{250, 0, 250, 0}, {0, 150, 0, 150}};
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(Work(work, r, "CARIBORC").toDouble(), expected[r].cariBorc);
        EXPECT_EQ(Work(work, r, "CARIALACAK").toDouble(), expected[r].cariAlacak);
        EXPECT_EQ(Work(work, r, "BORC").toDouble(), expected[r].borc);
        EXPECT_EQ(Work(work, r, "ALACAK").toDouble(), expected[r].alacak);
    }
    const TGridTableView& view = form->cxGrid1->View();
    EXPECT_EQ(GridCellText(view, 0, view.columns[0]), "A");
    EXPECT_EQ(GridCellText(view, 1, view.columns[1]), "B Ltd.");
    EXPECT_EQ(GridCellText(view, 0, view.columns[2]), "TL");
    // The sum of 0 and 150, with a decimal comma.
    EXPECT_EQ(form->cxGrid1->FooterText("CARIALACAK"), "150,00");
    EXPECT_EQ(form->windowTitle(), "Cari Devir Tutarları");
    EXPECT_EQ(form->okButton->text(), "Kaydet");
}

TEST_F(OpeningsTest, ANewAccountRowTakesItsDefaultsAndTheCurrencyAmountIsCopiedWhileTheAccountsIsZero)
{
    AddCari(1, "A");
    auto form = Open<TcariDevirTutar>();
    TcxGrid& grid = *form->cxGrid1;
    ASSERT_TRUE(grid.AppendRecord());
    // Choosing the account is what the defaults below are checked after: a rate of 1, currency 0
    // and zero amounts.
    ASSERT_TRUE(Type(grid, 0, "KARTNO", 1));
    TDataSet& work = form->WorkQ();
    EXPECT_EQ(Work(work, 0, "KUR").toDouble(), 1);
    EXPECT_EQ(Work(work, 0, "PB").toInt(), 0);
    EXPECT_EQ(Work(work, 0, "BORC").toDouble(), 0);
    // CARIBORC is still zero here, so the 10 is copied into it.
    ASSERT_TRUE(Type(grid, 0, "BORC", 10));
    EXPECT_EQ(Work(work, 0, "CARIBORC").toDouble(), 10);
    // Once the account's amount is 300 it stands by itself: the 12 typed next into BORC must not
    // overwrite it.
    ASSERT_TRUE(Type(grid, 0, "CARIBORC", 300));
    ASSERT_TRUE(Type(grid, 0, "BORC", 12));
    EXPECT_EQ(Work(work, 0, "CARIBORC").toDouble(), 300);
    // The credit side follows the same rule by itself; its account amount is still zero although
    // the debit side is filled.
    ASSERT_TRUE(Type(grid, 0, "ALACAK", 4));
    EXPECT_EQ(Work(work, 0, "CARIALACAK").toDouble(), 4);
    // Posted at once into the work table.
    EXPECT_EQ(Period().Fetch("Select CARIBORC From " + form->WorkTable()).rows.at(0).at(0).toDouble(), 300);
}

TEST_F(OpeningsTest, SavingWritesTheOpeningsInTheAccountsAndTheRowsCurrencyAndDropsZeroRows)
{
    for (int k = 1; k <= 4; ++k)
        AddCari(k, QString("C%1").arg(k));
    // An opening that the test does not touch. Saving rewrites the whole set, so it must come back
    // with its 77.
    AddDevir({{"MODULID", 1}, {"KARTNO", 4}, {"DEVIR", 77}, {"DOVIZDEVIR", 77}, {"PB", 0}, {"KUR", 1}});
    auto form = Open<TcariDevirTutar>();
    TcxGrid& grid = *form->cxGrid1;
    // Row 1 is a plain debit of 10 at a rate of 30, hence 300; row 2 has no amounts; row 3 has 100
    // on opposite sides.
    const struct {
        int kartNo;
        double borc, alacak, kur, cariBorc, cariAlacak;
    } rows[] = {{1, 10, 0, 30, 300, 0}, {2, 0, 0, 1, 0, 0}, {3, 100, 0, 1, 0, 100}};
    for (const auto& row : rows) {
        ASSERT_TRUE(grid.AppendRecord());
        // Appending makes the new record the current one, so its number comes from the dataset
        // rather than from the loop; account 4 already holds record 0.
        const int r = form->WorkQ().RecNo() - 1;
        Type(grid, r, "KARTNO", row.kartNo);
        Type(grid, r, "KUR", row.kur);
        // BORC is typed before CARIBORC because it fills an empty CARIBORC with a copy. In row 3
        // the copied 100 is then put back to 0.
        Type(grid, r, "BORC", row.borc);
        Type(grid, r, "CARIBORC", row.cariBorc);
        Type(grid, r, "CARIALACAK", row.cariAlacak);
    }
    form->cmdOK->trigger();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The account of 3 is 100 in currency and -100 in its own terms: not kept; 2 is empty.
    const QList<QVariantMap> stored = Devir(1);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].value("KARTNO").toInt(), 1);
    EXPECT_EQ(stored[0].value("DEVIR").toDouble(), 300);
    EXPECT_EQ(stored[0].value("TLDEVIR").toDouble(), 300);
    // DOVIZDEVIR keeps the 10 in the row's currency, while DEVIR and TLDEVIR both hold 300, as
    // this account is kept in TL.
    EXPECT_EQ(stored[0].value("DOVIZDEVIR").toDouble(), 10);
    EXPECT_EQ(stored[1].value("KARTNO").toInt(), 4);
    EXPECT_EQ(Value("Select BAKIYE From TBLCARI Where KARTNO = 1").toDouble(), 300);
    EXPECT_EQ(Value("Select BAKIYE From TBLCARI Where KARTNO = 4").toDouble(), 77);
}

TEST_F(OpeningsTest, ABalanceIsRecomputedInTheAccountsCurrency)
{
    Insert("TBLDOVIZLER", {{"KARTNO", 1}, {"SEMBOL", "USD"}, {"ACIKLAMA", "Dolar"}, {"DELETED", 0}});
    // Account 1 is kept in currency 1. Account 2 is marked deleted and shows which accounts the
    // recompute skips.
    AddCari(1, "USDCARI", 1);
    AddCari(2, "SILINEN", 0, 1);
    // An invoice of 3000 in TL that counts as 100 in the account's currency.
    Insert("TBLSATFATBASLIK", {{"KARTNO", 1}, {"CARIID", 1}, {"TUTARI", 3000}, {"CARIDOVIZTUTARI", 100}, {"KUR", 1},
                               {"DELETED", 0}, {"TARIH", "2025-02-01 00:00:00"}});
    // Stale values on both accounts, so that a recomputed balance can be told from one left alone.
    Period().Execute("Update TBLCARI Set BAKIYE = 5, TLBAKIYE = 5");
    auto form = Open<TcariDevirTutar>();
    TcxGrid& grid = *form->cxGrid1;
    ASSERT_TRUE(grid.AppendRecord());
    Type(grid, 0, "KARTNO", 1);
    Type(grid, 0, "PB", 1);
    Type(grid, 0, "KUR", 30);
    Type(grid, 0, "BORC", 100);
    form->cmdOK->trigger();
    // 100 from the invoice and 100 from the opening.
    EXPECT_EQ(Value("Select BAKIYE From TBLCARI Where KARTNO = 1").toDouble(), 200);
    // 3000 from the invoice and 100 at a rate of 30 from the opening, which is another 3000.
    EXPECT_EQ(Value("Select TLBAKIYE From TBLCARI Where KARTNO = 1").toDouble(), 6000);
    // Only live accounts are recomputed.
    EXPECT_EQ(Value("Select BAKIYE From TBLCARI Where KARTNO = 2").toDouble(), 5);
}

TEST_F(OpeningsTest, AFailingAccountSaveChangesNothingAndKeepsTheDialogOpen)
{
    AddCari(1, "A");
    AddDevir({{"MODULID", 1}, {"KARTNO", 1}, {"DEVIR", 40}, {"DOVIZDEVIR", 40}, {"PB", 0}, {"KUR", 1}});
    // The balance agrees with the opening of 40, so any trace of the failed save would show as a
    // difference.
    Period().Execute("Update TBLCARI Set BAKIYE = 40");
    auto form = Open<TcariDevirTutar>();
    // This edit reaches the work table alone; TBLDEVIR still holds 40 until the save.
    Type(*form->cxGrid1, 0, "CARIBORC", 90);
    // The batch has deleted and inserted the openings when the balances fail.
    FailWritesTo("TBLCARI", "bakiye yazılamadı");
    form->cmdOK->trigger();
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_TRUE(form->isVisible());
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, "Hata");
    // The database's own message has to reach the user, not just a general one.
    EXPECT_TRUE(presenter.Last().text.contains("bakiye yazılamadı"));
    const QList<QVariantMap> stored = Devir(1);
    ASSERT_EQ(stored.size(), 1);
    // The old opening is back although the batch had already replaced it: the whole save is one
    // transaction.
    EXPECT_EQ(stored[0].value("DEVIR").toDouble(), 40);
    EXPECT_EQ(Value("Select BAKIYE From TBLCARI").toDouble(), 40);
    // The typed 90 is still in the grid, so the user can try again without entering it anew.
    EXPECT_EQ(Work(form->WorkQ(), 0, "CARIBORC").toDouble(), 90);
}

TEST_F(OpeningsTest, RecomputingAnAccountSetLeavesTheOthers)
{
    AddCari(1, "A");
    AddCari(2, "B");
    AddDevir({{"MODULID", 1}, {"KARTNO", 1}, {"DEVIR", 12.345}, {"DOVIZDEVIR", 12.345}, {"TLDEVIR", 12.345}, {"PB", 0}});
    // Account 2 has an opening too, so its balance would become 8 if the recompute went beyond the
    // set it is given.
    AddDevir({{"MODULID", 1}, {"KARTNO", 2}, {"DEVIR", 8}, {"DOVIZDEVIR", 8}, {"PB", 0}});
    // The set names account 1 alone.
    RecomputeCariBakiyeleri(Period(), TSQLiteTable(), {1});
    // 12.345 is rounded to two decimals.
    EXPECT_EQ(Value("Select BAKIYE From TBLCARI Where KARTNO = 1").toDouble(), 12.35);
    EXPECT_EQ(Value("Select BAKIYE From TBLCARI Where KARTNO = 2").toDouble(), 0);
}

// ---------------------------------------------------------------- banks and cash boxes

TEST_F(OpeningsTest, ANewBankOrCashRowBelongsToItsModuleAndIsStoredWhenPosted)
{
    Insert("TBLBANKALAR", {{"KARTNO", 5}, {"BANKAKODU", "ZB"}, {"BANKAADI", "Ziraat"}, {"DELETED", 0}});
    Insert("TBLKASALAR", {{"KASAADI", "Merkez"}, {"ACIKLAMA", "Ana kasa"}, {"DELETED", 0}});
    // The cash box was inserted without an ID, so the one the database gave it is read back.
    const int kasaId = Value("Select ID From TBLKASALAR Where KASAADI = 'Merkez'").toInt();
    {
        auto banka = Open<TbankaDevirFrm>();
        // Rows go straight into TBLDEVIR when posted. There is nothing left to save or cancel, so
        // one button remains and it reads "Kapat".
        EXPECT_TRUE(banka->cancelButton->isHidden());
        EXPECT_EQ(banka->okButton->text(), "Kapat");
        ASSERT_TRUE(banka->cxGrid1->AppendRecord());
        ASSERT_TRUE(Type(*banka->cxGrid1, 0, "KARTNO", 5));
        // The row is stored as soon as the bank is chosen, before it has an amount, and already
        // carries its module.
        EXPECT_EQ(Value("Select MODULID From TBLDEVIR Where KARTNO = 5").toInt(), 3);
        ASSERT_TRUE(Type(*banka->cxGrid1, 0, "DEVIR", 1500));
        EXPECT_EQ(Value("Select DEVIR From TBLDEVIR Where MODULID = 3").toDouble(), 1500);
        EXPECT_EQ(GridCellText(banka->cxGrid1->View(), 0, banka->cxGrid1->View().columns[0]), "ZB");
    }
    // The bank form is gone by now, as its block has ended.
    auto kasa = Open<TkasaDevirFrm>();
    ASSERT_TRUE(kasa->cxGrid1->AppendRecord());
    ASSERT_TRUE(Type(*kasa->cxGrid1, 0, "KARTNO", kasaId));
    ASSERT_TRUE(Type(*kasa->cxGrid1, 0, "DEVIR", 250));
    // Found by its amount, which the bank row's 1500 does not share, so the module number is what
    // is being tested.
    EXPECT_EQ(Value("Select MODULID From TBLDEVIR Where DEVIR = 250").toInt(), 35);
    EXPECT_EQ(GridCellText(kasa->cxGrid1->View(), 0, kasa->cxGrid1->View().columns[0]), "Merkez");
}

// ---------------------------------------------------------------- stock

TEST_F(OpeningsTest, AStockOpeningRoundTripsWithItsUnitAndADeletedCardsRowSurvives)
{
    // Card 7 has two units: 11 is the main one and 12 a box of 12. Its opening is in boxes, so a
    // load that fell back on the main unit would be noticed.
    AddStok(7, "S7", 11);
    AddBirim(12, 7, "KOLİ", 12);
    // Card 8 is marked deleted but still has an opening.
    AddStok(8, "S8", 21, 1, 0, 0, 1);
    AddDevir({{"MODULID", 2}, {"KARTNO", 7}, {"BIRIMID", 12}, {"DEVIR", 3}, {"TLDEVIR", 40}, {"DEPO", 1}, {"PB", 0}});
    AddDevir({{"MODULID", 2}, {"KARTNO", 8}, {"BIRIMID", 21}, {"DEVIR", 5}, {"TLDEVIR", 2}, {"DEPO", 1}, {"PB", 0}});
    auto form = Open<TstokDevirFrm>();
    TDataSet& work = form->WorkQ();
    ASSERT_EQ(work.RecordCount(), 2);
    // KARTNO in the work row is the unit, 12, and not the card, 7.
    EXPECT_EQ(Work(work, 0, "KARTNO").toInt(), 12);
    EXPECT_EQ(Work(work, 0, "BIRIMADI").toString(), "KOLİ");
    EXPECT_EQ(Work(work, 0, "PB").toString(), "TL");
    // The join passes over the deleted card, so its code is empty, yet STOKKARTNO comes from the
    // opening itself and still says 8. That number is what lets the row be stored again.
    EXPECT_EQ(Work(work, 1, "STOKKODU").toString(), "");
    EXPECT_EQ(Work(work, 1, "STOKKARTNO").toInt(), 8);
    // Saved without an edit: what was loaded must come out the same.
    form->cmdOK->trigger();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QList<QVariantMap> stored = Devir(2);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].value("BIRIMID").toInt(), 12);
    EXPECT_EQ(stored[0].value("DEVIR").toDouble(), 3);
    EXPECT_EQ(stored[1].value("KARTNO").toInt(), 8);
    // Three boxes of 12 in base units.
    EXPECT_EQ(Value("Select GIREN From TBLSTOKLAR Where KARTNO = 7").toDouble(), 36);
}

TEST_F(OpeningsTest, PickedCardsTakeTheirMainUnitAndPriceAndAZeroQuantityIsNotStored)
{
    Insert("TBLDOVIZLER", {{"KARTNO", 2}, {"SEMBOL", "EUR"}, {"ACIKLAMA", "Avro"}, {"DELETED", 0}});
    // Card 1 has a price without a currency, card 2 one in EUR, and card 3 gets no opening at all.
    AddStok(1, "S1", 101, 1, 0, 7.5);
    AddStok(2, "S2", 201, 1, 2, 3);
    AddStok(3, "S3", 301);
    // Wrong counters on all three cards, to be replaced by the save.
    Period().Execute("Update TBLSTOKLAR Set GIREN = 99, CIKAN = 98");
    auto form = Open<TstokDevirFrm>();
    TcxGrid& grid = *form->cxGrid1;
    // Card 2 gets a quantity of 0, so it is filled in completely and still must not be stored.
    const struct {
        int kartNo, birim, pb;
        const char *kod, *pbText;
        double fiyat, devir;
    } cards[] = {{1, 101, 0, "S1", "TL", 7.5, 4}, {2, 201, 2, "S2", "EUR", 3, 0}};
    for (const auto& c : cards) {
        ASSERT_TRUE(grid.AppendRecord());
        TSelectStok stok;
        stok.KartNo = c.kartNo;
        stok.StokKodu = c.kod;
        stok.AnaBirimKartNo = c.birim;
        stok.AnaBirim = "ADET";
        stok.SatisFiat1PB = c.pb;
        // Card 1 hands over an empty symbol with currency 0, and the form has to turn that into
        // "TL".
        stok.SatisPB1 = c.pb ? c.pbText : "";
        // The prices 7.5 and 3 are exact in a float, so the comparison with a double below can be
        // an exact one.
        stok.SatisFiati1 = float(c.fiyat);
        // Called directly with the record a picker would return, so no dialog is needed.
        form->ApplyStok(stok);
        // Read before Work() is used, while the cursor is still on the appended row.
        const int r = form->WorkQ().RecNo() - 1;
        EXPECT_EQ(Work(form->WorkQ(), r, "PB").toString(), c.pbText);
        EXPECT_EQ(Work(form->WorkQ(), r, "FIYATI").toDouble(), c.fiyat);
        Type(grid, r, "DEVIR", c.devir);
    }
    form->cmdOK->trigger();
    const QList<QVariantMap> stored = Devir(2);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].value("KARTNO").toInt(), 1);
    EXPECT_EQ(stored[0].value("BIRIMID").toInt(), 101);
    EXPECT_EQ(stored[0].value("TLDEVIR").toDouble(), 7.5);
    // Every card's counters, not only the edited ones.
    EXPECT_EQ(Value("Select GIREN From TBLSTOKLAR Where KARTNO = 1").toDouble(), 4);
    // Card 3 has no opening, so 99 and 98 both go back to 0.
    EXPECT_EQ(Value("Select GIREN + CIKAN From TBLSTOKLAR Where KARTNO = 3").toDouble(), 0);
}

TEST_F(OpeningsTest, TheUnitButtonWaitsForTheUnitPickerAndThenAppliesTheUnitChosenInIt)
{
    AddStok(1, "S1", 101);
    // The unit to be picked later: a box of 12 at a price of 80, without a currency.
    AddBirim(102, 1, "KOLİ", 12, 0, 80);
    auto form = Open<TstokDevirFrm>();
    TcxGrid& grid = *form->cxGrid1;
    const int birim = grid.ColumnIndex("BIRIMADI");
    // No picker is registered yet, so the form was built with the button off.
    EXPECT_FALSE(grid.View().columns[birim].button.enabled);
    ASSERT_TRUE(grid.AppendRecord());
    TSelectStok stok;
    stok.KartNo = 1;
    stok.AnaBirimKartNo = 101;
    form->ApplyStok(stok);
    // With the row and its card in place, the disabled button is the remaining reason for the
    // click to do nothing.
    EXPECT_FALSE(ClickGridColumnButton(grid, birim));

    // The administration program registers the unit picker: the button lists the card's units.
    RegisterStockPicker();
    int listed = 0;
    // The picker runs inside the button's click, so its handler is set up beforehand. It stands in
    // for the user: it goes to the box unit and confirms.
    presenter.OnDialog("BirimSecDlg", [&listed](QDialog& dialog) {
        auto& picker = static_cast<TBirimSecDlg&>(dialog);
        listed = picker.BirimQ->RecordCount();
        // The 1 and the kSatisListesi that cmdBirimSecExecute passes must arrive in the picker.
        EXPECT_EQ(picker.FFiatGrubu, "1");
        EXPECT_EQ(picker.FListeTipi, blfSatis);
        picker.BirimQ->Locate("BIRIMADI", {"KOLİ"});
        picker.cmdOK->trigger();
        return picker.result();
    });
    auto second = Open<TstokDevirFrm>();
    TcxGrid& secondGrid = *second->cxGrid1;
    // Both forms build the same columns in the same order, so the index found in the first one
    // fits here.
    ASSERT_TRUE(secondGrid.View().columns[birim].button.enabled);
    ASSERT_TRUE(secondGrid.AppendRecord());
    second->ApplyStok(stok);
    // The unit picker reads the card from the focused row, so the row is made current before the
    // click.
    secondGrid.Site()->setCurrentIndex(secondGrid.Model().IndexOfRecord(0));
    ASSERT_TRUE(ClickGridColumnButton(secondGrid, birim));
    // The card's main unit and its box.
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(Work(second->WorkQ(), 0, "KARTNO").toInt(), 102);
    EXPECT_EQ(Work(second->WorkQ(), 0, "BIRIMADI").toString(), "KOLİ");
    // The price changes along with the unit, to the box's own 80.
    EXPECT_EQ(Work(second->WorkQ(), 0, "FIYATI").toDouble(), 80);
    // The box has no currency, so the price is in TL.
    EXPECT_EQ(Work(second->WorkQ(), 0, "PB").toString(), "TL");
}

TEST_F(OpeningsTest, AFailingStockSaveKeepsEveryOpening)
{
    AddStok(1, "S1", 101);
    AddDevir({{"MODULID", 2}, {"KARTNO", 1}, {"BIRIMID", 101}, {"DEVIR", 6}, {"DEPO", 1}, {"PB", 0}});
    auto form = Open<TstokDevirFrm>();
    // Set after the form is open, so that loading is not affected. The stock counters are what
    // fails here, not the openings themselves.
    FailWritesTo("TBLSTOKLAR", "sayaç yazılamadı");
    form->cmdOK->trigger();
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(presenter.Last().instruction, "Hata");
    // The 6 is still there, once: the openings are neither lost nor doubled by the failed save.
    ASSERT_EQ(Devir(2).size(), 1);
    EXPECT_EQ(Devir(2)[0].value("DEVIR").toDouble(), 6);
}

TEST_F(OpeningsTest, ScreenshotsOfTheOpeningEditors)
{
    AddCari(1, "ACME");
    AddDevir({{"MODULID", 1}, {"KARTNO", 1}, {"DEVIR", 250}, {"DOVIZDEVIR", 250}, {"PB", 0}, {"KUR", 1}});
    AddStok(1, "S1", 101);
    AddDevir({{"MODULID", 2}, {"KARTNO", 1}, {"BIRIMID", 101}, {"DEVIR", 6}, {"DEPO", 1}, {"PB", 0}});
    Insert("TBLBANKALAR", {{"KARTNO", 5}, {"BANKAKODU", "ZB"}, {"BANKAADI", "Ziraat"}, {"DELETED", 0}});
    AddDevir({{"MODULID", 3}, {"KARTNO", 5}, {"DEVIR", 1500}});
    // Each form is a temporary that lives until its statement ends, so it is closed before the
    // next one opens. The cash form is shown without rows, as no cash box was inserted.
    SaveScreenshot(*Open<TcariDevirTutar>(), "caridevirtutar");
    SaveScreenshot(*Open<TstokDevirFrm>(), "stokdevir");
    SaveScreenshot(*Open<TbankaDevirFrm>(), "bankadevir");
    SaveScreenshot(*Open<TkasaDevirFrm>(), "kasadevir");
}

}  // namespace
