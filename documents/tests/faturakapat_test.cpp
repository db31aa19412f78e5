/*
 * Settles invoices against vouchers, return invoices and invoices of the other direction, and
 * checks both the lists on screen and the rows left in TBLFATURAKAPAT. A test stores its documents
 * first, because the dialog reads its two lists when it opens and again after a closing of its
 * own, not when another connection writes. Side 0 means sales invoices and side 1 purchase
 * invoices, in the dialog, in KapatSecim and in the ISLEM column alike. The last test needs no
 * database and compares only the text of the statements.
 */
#include "documents/faturakapat.h"
#include "documents/faturakapatsql.h"
#include "documents/tests/documenttables.h"
#include "framework/core/userrights.h"
#include "framework/data/basetable.h"
#include "framework/operations/operationhooks.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

// The tests insert into TBLSATFATBASLIK and TBLFATURAKAPAT although SetUp does not list them, so
// both have to come from the base fixture.
class FaturaKapatTest : public TradeDataTest {
protected:
    void SetUp() override
    {
        // The base goes first, since creating tables and setting rights use the connection and
        // user it prepares.
        TradeDataTest::SetUp();
        CreateSchemaTables(Conn(), {"TBLALFATBASLIK", "TBLSATFATIADEBASLIK", "TBLALFATIADEBASLIK", "TBLCARIGIRIS",
                                    "TBLCARICIKIS", "TBLBANKAGELENHAVALE", "TBLBANKAGELENHAVALEDETAY"});
        // Module 12 guards closing sales invoices and module 13 purchase invoices; the test of the
        // edit right later takes these grants back.
        SetRight(12, RightView | RightEdit);
        SetRight(13, RightView | RightEdit);
    }

    // An invoice, return invoice or voucher of the account in its currency.
    void Document(const char* table, int kartNo, double amount, const char* belgeNo, const char* tarih,
                  const QVariantMap& extra = {})
    {
        // Both amounts are equal, so what remains in the account's currency starts at the given
        // amount.
        QVariantMap row{{"KARTNO", kartNo}, {"CARIID", 1}, {"BELGENO", belgeNo}, {"TARIH", tarih},
                        {"TUTARI", amount}, {"CARIDOVIZTUTARI", amount}, {"DELETED", 0}};
        // Only the invoice headers get a due date; the voucher tables are filled without one. As
        // it defaults to the document date, the invoice list, which sorts by VADE, follows the
        // dates passed in.
        if (QLatin1String(table).endsWith(QLatin1String("BASLIK")))
            row.insert(QStringLiteral("VADE"), tarih);
        // Applied last so that a test can override a default, such as DELETED or CARIID, as well
        // as add a column.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row[it.key()] = it.value();
        Insert(QLatin1String(table), row);
    }

    // Opens the closing dialog for account 1. Account and side have to be set before show(),
    // because the header, the labels and both lists depend on them.
    std::unique_ptr<TfaturaKapatFrm> Dialog(int tip)
    {
        auto dialog = std::make_unique<TfaturaKapatFrm>(main.get());
        ReadCari(1, QStringLiteral("KARTNO"), dialog->FCari);
        dialog->FTip = tip;
        dialog->show();
        return dialog;
    }

    // The pair chosen in both lists, then "Seçimi Kapat".
    static void Close(TfaturaKapatFrm& dialog, int fatura, int odemeTip, int odeme)
    {
        // A failed ASSERT here leaves only this helper, not the calling test, so the expectations
        // after the call still run.
        ASSERT_TRUE(dialog.faturaQ->Locate(QStringLiteral("KARTNO"), {fatura}));
        // The payment list mixes several tables whose card numbers can coincide, so a row is found
        // by kind and number together.
        ASSERT_TRUE(dialog.odemeQ->Locate(QStringLiteral("ISLEMTIP;KARTNO"), {odemeTip, odeme}));
        dialog.cxButton1->click();
    }

    // KARTNO:KALAN of each row of a list.
    static QStringList Rows(TQuery& query, bool withKind = false)
    {
        // With the kind in front, a collection voucher 20 with 60 left reads "4:20:60.00". Two
        // fixed decimals keep the comparison free of floating point noise. The loop leaves the
        // cursor at the end, which is harmless to Close because it locates its rows anew.
        QStringList rows;
        for (query.First(); !query.Eof(); query.Next())
            rows << (withKind ? query.FieldByName(QStringLiteral("ISLEMTIP")).AsString() + u':' : QString()) +
                        query.FieldByName(QStringLiteral("KARTNO")).AsString() + u':' +
                        QString::number(query.FieldByName(QStringLiteral("KALAN")).AsFloat(), 'f', 2);
        return rows;
    }

    // One text per stored closing, in the order written: side, invoice, kind of payment, payment
    // number, amount. "0:10:4:20:60.00" is sales invoice 10 closed with 60 from voucher 20.
    QStringList Closings()
    {
        return Column(QStringLiteral("SELECT ISLEM || ':' || BELGENO || ':' || KAPATBELGETIPI || ':' || KAPATBELGENO || ':' || "
                                     "printf('%.2f', TUTAR) FROM TBLFATURAKAPAT ORDER BY ID"));
    }
};

}  // namespace

// A closing takes the smaller of the two open amounts: min(100, 60) = 60 leaves 40 on the invoice,
// then min(40, 50) = 40 leaves 10 on the second voucher.
TEST_F(FaturaKapatTest, PairAfterPairClosesTheSmallerRemainingAmount)
{
    Document("TBLSATFATBASLIK", 10, 100, "SF10", "2024-03-01 00:00:00");
    Document("TBLCARIGIRIS", 20, 60, "T20", "2024-03-02 00:00:00");
    Document("TBLCARIGIRIS", 21, 50, "T21", "2024-03-03 00:00:00");
    auto dialog = Dialog(0);
    EXPECT_EQ(dialog->myPanel->Header(), QStringLiteral("Satış Faturası Kapat"));
    EXPECT_EQ(dialog->musLabel->text(), QStringLiteral("C001, Deniz Gıda, Deniz Gıda Ltd."));
    EXPECT_TRUE(dialog->cxButton1->isEnabled());
    EXPECT_EQ(Rows(*dialog->odemeQ, true), (QStringList{"4:20:60.00", "4:21:50.00"}));
    SaveScreenshot(*dialog, QStringLiteral("fatura_kapat"));

    Close(*dialog, 10, 4, 20);
    // Voucher 20 is used up and drops out of the payment list, while the invoice stays with its
    // rest.
    EXPECT_EQ(Closings(), QStringList{QStringLiteral("0:10:4:20:60.00")});
    EXPECT_EQ(Rows(*dialog->faturaQ), QStringList{QStringLiteral("10:40.00")});
    EXPECT_EQ(Rows(*dialog->odemeQ, true), QStringList{QStringLiteral("4:21:50.00")});

    Close(*dialog, 10, 4, 21);
    EXPECT_EQ(Closings().last(), QStringLiteral("0:10:4:21:40.00"));
    EXPECT_TRUE(dialog->faturaQ->IsEmpty());
    EXPECT_EQ(Rows(*dialog->odemeQ, true), QStringList{QStringLiteral("4:21:10.00")});
    // A payment of 10 is still open, but without an invoice to pair it with the button is
    // disabled.
    EXPECT_FALSE(dialog->cxButton1->isEnabled());
}

// A purchase invoice can pay a sales invoice. What it paid that way and what was closed on its own
// side both have to reduce the same 100.
TEST_F(FaturaKapatTest, AnInvoiceOfTheOtherDirectionPaysAndShowsItsRest)
{
    // Both invoices carry number 10, so a sum that ignored the kind would mix them up.
    Document("TBLSATFATBASLIK", 10, 30, "SF10", "2024-03-01 00:00:00");
    Document("TBLALFATBASLIK", 10, 100, "AF10", "2024-03-02 00:00:00");
    Document("TBLCARICIKIS", 30, 20, "O30", "2024-03-02 00:00:00");
    auto sales = Dialog(0);
    Close(*sales, 10, 1, 10);
    // The sales invoice takes its full 30, which leaves 100 - 30 = 70 of the purchase invoice.
    EXPECT_EQ(Rows(*sales->odemeQ, true), QStringList{QStringLiteral("1:10:70.00")});
    // The same purchase invoice, closed by a payment voucher in its own direction, has 20
    // less to pay with on the sales side too.
    auto purchase = Dialog(1);
    // What it paid with no longer counts as open on its own side.
    EXPECT_EQ(Rows(*purchase->faturaQ), QStringList{QStringLiteral("10:70.00")});
    // The payment voucher is kind 5 and closes 20 of the 70.
    Close(*purchase, 10, 5, 30);
    // The first sales dialog read its lists before this closing, so a new one is opened to see 100
    // - 30 - 20 = 50.
    sales = Dialog(0);
    EXPECT_EQ(Rows(*sales->odemeQ, true), QStringList{QStringLiteral("1:10:50.00")});
    EXPECT_TRUE(sales->faturaQ->IsEmpty());
}

// Invoices 11, 13 and 14 must stay out of the list: one has no amount, one is deleted and one
// belongs to account 2.
TEST_F(FaturaKapatTest, WhatAnInvoiceListsAndWhatLowersIt)
{
    Document("TBLSATFATBASLIK", 10, 100, "SF10", "2024-03-05 00:00:00");
    Document("TBLSATFATBASLIK", 11, 0, "SF11", "2024-03-01 00:00:00");
    Document("TBLSATFATBASLIK", 12, 50, "SF12", "2024-03-02 00:00:00");
    Document("TBLSATFATBASLIK", 13, 50, "SF13", "2024-03-02 00:00:00", {{"DELETED", 1}});
    Document("TBLSATFATBASLIK", 14, 50, "SF14", "2024-03-02 00:00:00", {{"CARIID", 2}});
    // A sales return invoice numbered like invoice 10 settles invoice 12.
    Document("TBLSATFATIADEBASLIK", 10, 30, "SI10", "2024-03-02 00:00:00");
    auto dialog = Dialog(0);
    // Invoice 12 falls due on 2 March and invoice 10 on 5 March, so the order is by due date and
    // not by number.
    EXPECT_EQ(Rows(*dialog->faturaQ), (QStringList{"12:50.00", "10:100.00"}));
    Close(*dialog, 12, 2, 10);
    EXPECT_EQ(Closings(), QStringList{QStringLiteral("0:12:2:10:30.00")});
    // Invoice 12 drops to 50 - 30 = 20. Invoice 10 keeps its 100, which shows that the return
    // invoice's number 10 is not taken for its own.
    EXPECT_EQ(Rows(*dialog->faturaQ), (QStringList{"12:20.00", "10:100.00"}));
    EXPECT_TRUE(dialog->odemeQ->IsEmpty());
}

// The open amount has to be read again at the moment of closing, because the list on screen may be
// out of date.
TEST_F(FaturaKapatTest, TwoStationsNeverCloseMoreThanRemains)
{
    Document("TBLSATFATBASLIK", 10, 100, "SF10", "2024-03-01 00:00:00");
    Document("TBLCARIGIRIS", 20, 60, "T20", "2024-03-02 00:00:00");
    Document("TBLCARIGIRIS", 21, 100, "T21", "2024-03-03 00:00:00");
    auto dialog = Dialog(0);
    {
        // The other station closes 60 while this one still shows 100 open.
        StationDataModule station(Conn().Settings().database);
        // A second connection to the same database file plays the other station; the block closes
        // it before the dialog goes on.
        const std::unique_ptr<TBaseTable> builder(CreateTableBuilder(ssSQLite));
        EXPECT_DOUBLE_EQ(KapatSecim(station.conn(), *builder, 0, 10, 4, 20), 60);
    }
    EXPECT_EQ(Rows(*dialog->faturaQ), QStringList{QStringLiteral("10:100.00")});
    // The screen offers 100 against a voucher of 100, yet only 100 - 60 = 40 may be written.
    Close(*dialog, 10, 4, 21);
    EXPECT_EQ(Closings(), (QStringList{"0:10:4:20:60.00", "0:10:4:21:40.00"}));
    // Nothing remains: a further close writes nothing.
    const std::unique_ptr<TBaseTable> builder(CreateTableBuilder(ssSQLite));
    // Voucher 21 still has 60 left, but the invoice has nothing open, so the result is 0 and no
    // empty row is stored.
    EXPECT_DOUBLE_EQ(KapatSecim(Conn(), *builder, 0, 10, 4, 21), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLFATURAKAPAT")), 2);
}

TEST_F(FaturaKapatTest, ClosingNeedsTheEditRightOfTheInvoicesModule)
{
    Document("TBLALFATBASLIK", 10, 100, "AF10", "2024-03-01 00:00:00");
    Document("TBLCARICIKIS", 30, 20, "O30", "2024-03-02 00:00:00");
    // Drops the grants of SetUp, so that module 13 is left with the view right only.
    App().activeUser->RightList().Reset();
    SetRight(13, RightView);
    // The edit right on sales invoices stays, which proves that the check asks for the module of
    // the side being closed.
    SetRight(12, RightView | RightEdit);
    auto dialog = Dialog(1);
    EXPECT_EQ(dialog->myPanel->Header(), QStringLiteral("Alış Faturası Kapat"));
    Close(*dialog, 10, 5, 30);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLFATURAKAPAT")), 0);
}

// The detail window has to resolve closings from different payment tables into one list with kind,
// number and date.
TEST_F(FaturaKapatTest, TheDetailListsEveryClosingOfTheInvoice)
{
    RegisterDocumentForms();
    Document("TBLSATFATBASLIK", 10, 100, "SF10", "2024-03-01 00:00:00", {{"VADE", "2024-03-31 00:00:00"}});
    Document("TBLCARIGIRIS", 20, 60, "T20", "2024-03-02 00:00:00");
    Insert("TBLBANKAGELENHAVALE", {{"KARTNO", 7}, {"BELGENO", "H7"}, {"TARIH", "2024-03-03 00:00:00"}, {"DELETED", 0}});
    Insert("TBLBANKAGELENHAVALEDETAY", {{"ID", 3}, {"BASLIKID", 7}, {"CARIID", 1}, {"TUTAR", 25.0}});
    Insert("TBLFATURAKAPAT", {{"ISLEM", 0}, {"BELGENO", 10}, {"KAPATBELGETIPI", 4}, {"KAPATBELGENO", 20}, {"TUTAR", 60.0}});
    Insert("TBLFATURAKAPAT", {{"ISLEM", 0}, {"BELGENO", 10}, {"KAPATBELGETIPI", 12}, {"KAPATBELGENO", 3}, {"TUTAR", 25.0}});
    // Without this flag the test would pass even if the window never opened, as the expectations
    // sit inside the handler.
    bool shown = false;
    presenter.OnDialog(QStringLiteral("TfaturakapatDetayFrm"), [&shown](QDialog& dialog) {
        auto& detay = static_cast<TfaturakapatDetayFrm&>(dialog);
        detay.show();
        shown = true;
        EXPECT_EQ(detay.windowTitle(), QStringLiteral("Satış Faturası Kapatma Detayları"));
        EXPECT_EQ(detay.firmaLBL->text(), QStringLiteral("C001, Deniz Gıda, Deniz Gıda Ltd."));
        EXPECT_EQ(detay.belgeLBL->text(), QStringLiteral("SF10"));
        EXPECT_EQ(detay.tarihLBL->text(), QStringLiteral("01.03.2024"));
        EXPECT_EQ(detay.VadeLBL->text(), QStringLiteral("31.03.2024"));
        EXPECT_EQ(detay.TutarLBL->text(), QStringLiteral("100,00"));
        // 60 from the voucher and 25 from the transfer make 85, which leaves 15 of 100.
        EXPECT_EQ(detay.odenenLBL->text(), QStringLiteral("85,00"));
        EXPECT_EQ(detay.kalanLBL->text(), QStringLiteral("15,00"));
        QStringList rows;
        for (detay.detayQ->First(); !detay.detayQ->Eof(); detay.detayQ->Next())
            rows << detay.detayQ->FieldByName(QStringLiteral("BELGETIPI")).AsString() + u'|' +
                        detay.detayQ->FieldByName(QStringLiteral("BELGENO")).AsString() + u'|' +
                        detay.detayQ->FieldByName(QStringLiteral("BELGETARIHI")).AsString();
        EXPECT_EQ(rows, (QStringList{"Cari Giriş|T20|02.03.2024", "Gelen Havale|H7|03.03.2024"}));
        EXPECT_EQ(detay.detayView->FooterText(QStringLiteral("TUTAR")), QStringLiteral("85,00"));
        SaveScreenshot(detay, QStringLiteral("kapatma_detay"));
        return int(QDialog::Accepted);
    });
    OperationHooks().ShowKapatmaDetay(0, 10);
    EXPECT_TRUE(shown);
}

// ODENEN sums what was paid on the invoice and KULLANILAN what the invoice itself paid elsewhere;
// both lower KALAN. The statement is compared whole, so a changed space or line break fails too.
TEST(FaturaKapatSqlTest, TheInvoiceStatementCountsOnlyItsOwnTableAsUsed)
{
    EXPECT_EQ(FaturaKapatFaturaSQL(1, 5),
              QStringLiteral(
                  "Select\n"
                  "  KARTNO, BELGENO, CARIDOVIZTUTARI, VADE, ODENEN, CARIDOVIZTUTARI - ODENEN - KULLANILAN AS KALAN From\n"
                  "(Select\n"
                  "  KARTNO, TARIH, BELGENO, CARIDOVIZTUTARI, VADE,\n"
                  "  COALESCE((Select SUM(TUTAR) From TBLFATURAKAPAT WHERE ISLEM = 1 AND BELGENO = B.KARTNO), 0) AS ODENEN,\n"
                  "  COALESCE((Select SUM(TUTAR) From TBLFATURAKAPAT WHERE KAPATBELGETIPI = 1 AND KAPATBELGENO = B.KARTNO), 0) "
                  "AS KULLANILAN from TBLALFATBASLIK B\n"
                  "WHERE B.DELETED = 0 AND CARIDOVIZTUTARI > 0 AND CARIID = 5) AS A\n"
                  "WHERE Round(A.ODENEN, 2) < Round(A.CARIDOVIZTUTARI, 2) AND Round(CARIDOVIZTUTARI - ODENEN - KULLANILAN, 2) > 0\n"
                  "ORDER BY VADE"));
    // The builder only writes SQL text, so the server's form can be checked without a server.
    const std::unique_ptr<TBaseTable> mssql(CreateTableBuilder(ssMSSQL));
    const QString odeme = FaturaKapatOdemeSQL(*mssql, 0, 5);
    EXPECT_TRUE(odeme.contains(QStringLiteral("Select 4 AS ISLEMTIP, KARTNO, TARIH, N'TAHSİLAT' AS ISLEM")));
    // On the sales side a purchase invoice's used amount must also include the closings of its own
    // side, ISLEM = 1.
    EXPECT_TRUE(odeme.contains(QStringLiteral("+ COALESCE((Select SUM(TUTAR) From TBLFATURAKAPAT WHERE ISLEM = 1 AND "
                                              "BELGENO = C.KARTNO), 0) AS ODENEN from TBLALFATBASLIK C")));
    EXPECT_TRUE(odeme.endsWith(QStringLiteral(") AS A\nWHERE A.ODENEN < A.CARIDOVIZTUTARI\nOrder By TARIH")));
    // These are the document kinds a closing can name; each needs a caption for the detail list.
    for (int kind : {0, 1, 2, 3, 4, 5, 12})
        EXPECT_FALSE(KapatBelgeTipiCaption(kind).isEmpty()) << kind;
    EXPECT_EQ(FaturaKapatModul(0), 12);
    EXPECT_EQ(FaturaKapatModul(1), 13);
}
