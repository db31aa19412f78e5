#include "masterdata/stock/stokedit.h"
#include "masterdata/stock/stokozet.h"
#include "masterdata/stock/tests/stockfixture.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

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
        Conn().Execute("UPDATE TBLSTOKLAR SET STOKTIPI = 0, GIREN = 150, CIKAN = 30, ANABIRIM = 12 WHERE KARTNO = 1");
        Conn().Execute("UPDATE TBLSTOKLAR SET STOKTIPI = 4 WHERE KARTNO = 3");
        Conn().Execute("UPDATE TBLSTOKLAR SET DELETED = 1 WHERE KARTNO = 4");
        Insert("STOKHAREKET", {{"STOKID", 1}, {"GIREN", 150}, {"CIKAN", 30}, {"ISLEMTIPI", 1}});
    }
    std::unique_ptr<TstokOzetFrm> Summary()
    {
        auto list = std::make_unique<TstokOzetFrm>(main.get());
        list->show();
        return list;
    }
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
    EXPECT_FALSE(list->mainQ->Locate("KARTNO", {2}));
}

}  // namespace
