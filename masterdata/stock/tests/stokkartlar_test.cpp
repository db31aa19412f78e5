/*
 * Checks the two stock card windows, the summary and the card list, against one small set of cards
 * in the test database. The fixture lays down that set, and a test opens a window through Summary
 * or CardList, moves its query to a card with Locate and then reads fields, deletes the card or
 * opens a document. Questions go through the fixture's presenter, so an answer has to be queued
 * before the call that asks. The last test replaces the main window with one whose document
 * operations only note their calls.
 */
#include "framework/core/islemler.h"
#include "masterdata/stock/stokkartlar.h"
#include "masterdata/stock/stokozet.h"
#include "masterdata/stock/tests/stockfixture.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"
#include "testsupport/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The document operations answered by the test, each edit noted.
class RecordingIslemler : public TIslemler {
public:
    bool IslemDuzelt(int islemNo, int recordId, int cariKartNo) override
    {
        // Kept as text in argument order, so operation 2, record 3 and a cariKartNo of 0 read as
        // "duzelt 2 3 0".
        calls << QString("duzelt %1 %2 %3").arg(islemNo).arg(recordId).arg(cariKartNo);
        return false;
    }
    QStringList calls;
};

// Cards of every kind: one with movements, one of a type the card list hides, one deleted.
class StokListTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        CreateCardTables();
        AddStok(1, "HAREKETLI", 11);
        AddStok(2, "BOS", 21);
        AddStok(3, "HIZMET", 31);
        AddStok(4, "SILINMIS", 41);
        AddBirim(12, 1, "KOLİ", "", {{"CARPAN", 12}, {"SATISFIYATI1", 240}});
        // 150 in less 30 out leaves 120 base units. ANABIRIM points at unit 12, whose CARPAN is
        // 12, so the same stock is 10 KOLİ. The summary is expected to show the first figure and
        // the card list the second.
        Conn().Execute("UPDATE TBLSTOKLAR SET STOKTIPI = 0, GIREN = 150, CIKAN = 30, ANABIRIM = 12 WHERE KARTNO = 1");
        Conn().Execute("UPDATE TBLSTOKLAR SET STOKTIPI = 2 WHERE KARTNO = 2");
        // Type 4 separates the two windows: the summary lists this card and the card list does
        // not, while type 2 on BOS appears in both.
        Conn().Execute("UPDATE TBLSTOKLAR SET STOKTIPI = 4 WHERE KARTNO = 3");
        Conn().Execute("UPDATE TBLSTOKLAR SET DELETED = 1 WHERE KARTNO = 4");
        Insert("STOKHAREKET", {{"STOKID", 1}, {"GIREN", 150}, {"CIKAN", 30}, {"ISLEMTIPI", 1}});
    }
    // The record number, document number and both dates come from the id, so rising ids run in
    // date order: id 3 gives B3 on 2024-01-03. The id must be a single digit, because the date
    // pattern puts a fixed 0 before it.
    void Move(int id, int stokId, int islemTipi, double giren, double cikan)
    {
        Insert("STOKDURUMU", {{"ID", id}, {"STOKKARTNO", stokId}, {"KARTNO", id}, {"ISLEMTIPI", islemTipi},
                              {"GIREN", giren}, {"CIKAN", cikan}, {"BELGENO", QString("B%1").arg(id)},
                              {"TARIH", QString("2024-01-0%1 00:00:00").arg(id)},
                              {"KAYITTARIHI", QString("2024-01-0%1 09:00:00").arg(id)}});
    }
    std::unique_ptr<TstokKartlariFrm> CardList()
    {
        auto list = std::make_unique<TstokKartlariFrm>(main.get());
        list->show();
        return list;
    }
    std::unique_ptr<TstokOzetFrm> Summary()
    {
        auto list = std::make_unique<TstokOzetFrm>(main.get());
        list->show();
        return list;
    }
    // Walks the query from first to last row and leaves it past the end, so a caller has to locate
    // a card again before reading its fields.
    static QStringList Codes(TDataSet& q)
    {
        QStringList codes;
        for (q.First(); !q.Eof(); q.Next())
            codes << q.FieldByName("STOKKODU").AsString();
        return codes;
    }
};

TEST_F(StokListTest, TheSummaryListsEveryLiveCardWithItsStockInBaseUnits)
{
    auto list = Summary();
    // The expected order follows the card code, not KARTNO, which would put HAREKETLI first.
    EXPECT_EQ(Codes(*list->mainQ), QStringList({"BOS", "HAREKETLI", "HIZMET"}));
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {1}));
    EXPECT_DOUBLE_EQ(list->mainQ->FieldByName("DEPO").AsFloat(), 120);
    EXPECT_EQ(list->mainQ->FieldByName("BIRIMADI").AsString(), "KOLİ");
    EXPECT_DOUBLE_EQ(list->mainQ->FieldByName("SATISFIYATI1").AsFloat(), 240);
    EXPECT_EQ(list->miniGrid->FindEdit()->placeholderText(), "Aranacak Stok Bilgisini Girin");
    EXPECT_FALSE(list->okButton->isVisibleTo(list.get()));
    EXPECT_EQ(list->EditDialogClass(), "TstokKartEditDialog");
    SaveScreenshot(*list, "stokozet");
}

TEST_F(StokListTest, ACardWithMovementsIsNeverDeletedAndAnotherOnlyMarked)
{
    auto list = Summary();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {1}));
    // No answer is queued here: the refusal is a plain message and comes before any question.
    list->DeleteRecord();
    EXPECT_EQ(presenter.Last().remark, "Stok Kartı İşlem Görmüş");
    EXPECT_EQ(presenter.Last().text, "İşlem Gören Stok Kartı Silinemez");
    EXPECT_EQ(Count("Select DELETED from TBLSTOKLAR Where KARTNO = 1"), 0);

    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {2}));
    presenter.QueueAnswer(1);  // "Hayır"
    list->DeleteRecord();
    EXPECT_EQ(Count("Select DELETED from TBLSTOKLAR Where KARTNO = 2"), 0);
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {2}));
    presenter.QueueAnswer(0);  // "Evet"
    list->DeleteRecord();
    EXPECT_EQ(Count("Select DELETED from TBLSTOKLAR Where KARTNO = 2"), 1);
    EXPECT_EQ(Count("Select COUNT(*) from TBLLOG"), 0);
    // The test does not reopen the query, so the marked card can be gone from it only if
    // DeleteRecord read the list again.
    EXPECT_FALSE(list->mainQ->Locate("KARTNO", {2}));
}

TEST_F(StokListTest, TheCardListShowsTradingCardsWithStockInMainUnitsAndTheirMovements)
{
    Move(1, 1, 1, 120, 0);
    // Type 10 is the transfer. If it counted, its 24 would take 2 KOLİ off the running total and
    // B3 would end at 5 instead of 7.
    Move(2, 1, 10, 0, 24);
    Move(3, 1, 2, 0, 36);
    auto list = CardList();
    EXPECT_EQ(Codes(*list->mainQ), QStringList({"BOS", "HAREKETLI"}));
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {1}));
    EXPECT_DOUBLE_EQ(list->masterQ->FieldByName("DEPO").AsFloat(), 10);
    // The comma is the decimal sign: this is ten units with three decimals, followed by the main
    // unit's name.
    EXPECT_EQ(list->masterQ->FieldByName("DEPO").DisplayText(), "10,000 KOLİ");
    EXPECT_EQ(list->masterGrid->RowByName("DEPO")->DisplayText(), "10,000 KOLİ");
    EXPECT_EQ(list->mainLabel->text(), "[ HAREKETLI, HAREKETLI cinsi ]");
    // The transfer is left out; the quantities are in the main unit, summed as they run.
    QStringList rows;
    for (list->detailQ->First(); !list->detailQ->Eof(); list->detailQ->Next())
        rows << list->detailQ->FieldByName("BELGENO").AsString() + ":" + list->detailQ->FieldByName("DURUM").AsString();
    // 120 / 12 gives 10 after B1, and 36 / 12 takes off 3, which leaves 7 after B3.
    EXPECT_EQ(rows, QStringList({"B1:10", "B3:7"}));
    EXPECT_FALSE(list->cmdDepoEnvanter->isEnabled());
    EXPECT_FALSE(list->cmdStokCariIliskisi->isEnabled());
    SaveScreenshot(*list, "stokkartlari");
}

TEST_F(StokListTest, TheCardListDeletesOnlyACardWithoutMovements)
{
    auto list = CardList();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {1}));
    list->DeleteRecord();
    EXPECT_EQ(presenter.Last().remark, "Stok Kartı İşlem Görmüş");
    EXPECT_EQ(Count("Select DELETED from TBLSTOKLAR Where KARTNO = 1"), 0);
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {2}));
    presenter.QueueAnswer(0);
    list->DeleteRecord();
    EXPECT_EQ(Count("Select DELETED from TBLSTOKLAR Where KARTNO = 2"), 1);
    EXPECT_EQ(Codes(*list->mainQ), QStringList({"HAREKETLI"}));
}

TEST_F(StokListTest, AMovementOpensItsDocumentOnceByDoubleClickOrCommand)
{
    RecordingIslemler* islemler = nullptr;
    // The fixture's window goes first, so that only the one built with the recording operations
    // exists. The raw pointer is filled when the factory runs and is good only while the new
    // window keeps the object.
    main.reset();
    main = MakeOfficeMain([&islemler] {
        auto recording = std::make_unique<RecordingIslemler>();
        islemler = recording.get();
        return recording;
    });
    Move(3, 1, 2, 0, 36);
    auto list = CardList();
    ASSERT_TRUE(list->mainQ->Locate("KARTNO", {1}));
    ASSERT_EQ(list->detailQ->RecordCount(), 1);
    emit list->detayGrid->RecordDoubleClicked(0);
    // The double click passes the row's ISLEMTIPI and KARTNO. The command then adds one more call
    // for the same row, which makes two in all.
    EXPECT_EQ(islemler->calls, QStringList({"duzelt 2 3 0"}));
    list->cmdBelgeIncele->trigger();
    EXPECT_EQ(islemler->calls.size(), 2);
}

}  // namespace
