/*
 * Runs the deletions on small sets of rows and compares balances, counters, document states,
 * deleted marks and log rows with figures worked out by hand. The first tests need no rows: they
 * fix the SQL texts and the table of document kinds. The others build on DeletionTest, and two
 * derived fixtures add a common starting state for invoices and for vouchers. Refusals are
 * recognised by the text of the last box and by the confirmation not having been asked. The
 * direction of a reversal depends on the document: deleting a sales invoice lowers the balance,
 * deleting its return raises it.
 */
#include "framework/data/basetable.h"
#include "framework/data/dm.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/zdislemler.h"
#include "framework/core/userrights.h"
#include "masterdata/sqlbase/belgetanimlari.h"
#include "masterdata/sqlbase/postings.h"
#include "masterdata/sqlbase/tests/deletionfixture.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// Shared by the error box for commercial documents and the information box for vouchers, which
// differ in their headings and not in this text.
const QString kKapatmada = QStringLiteral("Bu Belge Fatura Kapatmada Kullanılmış\r\n\r\nSilinemez!");

TEST(DeletionTexts, TheStockReversalKeepsItsSqlServerText)
{
    TMSSQLTable ms;
    // The builder alone decides the dialect, so the SQL Server text can be checked without a
    // server.
    EXPECT_EQ(StokSayacSql(ms, StokSayac::Cikan, -1),
              "UPDATE TBLSTOKLAR\nSET CIKAN = ISNULL(CIKAN, 0) - :MIKTAR WHERE KARTNO = :KARTNO");
    EXPECT_EQ(StokSayacSql(ms, StokSayac::Giren, +1),
              "UPDATE TBLSTOKLAR\nSET GIREN = ISNULL(GIREN, 0) + :MIKTAR WHERE KARTNO = :KARTNO");
}

// The line's amount is in the bank's currency: its lira value is TUTAR times the bank's
// rate, the account's amount that divided by the account's rate.
TEST(DeletionTexts, TheWireUpdateValuesTheLineAtTheBanksRateInEachDialect)
{
    TMSSQLTable ms;
    // Currency 2 is the bank's and is written in as a number, while the account's own currency is
    // taken from the row being updated. The date is day first, 5 March, to match the SET
    // DATEFORMAT at the start.
    EXPECT_EQ(HavaleSql(ms, QDate(2024, 3, 5), 2, -1).toStdString(),
              "SET DATEFORMAT DMY UPDATE TBLCARI SET BAKIYE = ISNULL(BAKIYE, 0) - ROUND(:TUTAR * "
              "Coalesce((Select MAX(NULLIF(SATIS, 0)) FROM TBLKURLAR WITH(INDEX=TBLKURLAR_TARIH) WHERE DOVIZID = 2 AND "
              "TARIH = '05.03.2024 00:00:00'), 1) / Coalesce((Select MAX(NULLIF(SATIS, 0)) FROM TBLKURLAR WITH(INDEX=TBLKURLAR_TARIH) "
              "WHERE DOVIZID = TBLCARI.DOVIZID AND TARIH = '05.03.2024 00:00:00'), 1), 2), TLBAKIYE = ISNULL(TLBAKIYE, 0) - "
              "ROUND(:TLTUTAR * Coalesce((Select MAX(NULLIF(SATIS, 0)) FROM TBLKURLAR WITH(INDEX=TBLKURLAR_TARIH) "
              "WHERE DOVIZID = 2 AND TARIH = '05.03.2024 00:00:00'), 1), 2) WHERE KARTNO = :KARTNO");
    TSQLiteTable lite;
    // In SQLite the same update has no date format prefix and no index hints, and its date is
    // written year first. A bank currency of 0 is looked up like any other.
    EXPECT_EQ(HavaleSql(lite, QDate(2024, 3, 5), 0, +1).toStdString(),
              "UPDATE TBLCARI SET BAKIYE = Coalesce(BAKIYE,0) + ROUND(:TUTAR * Coalesce((Select MAX(NULLIF(SATIS, 0)) "
              "FROM TBLKURLAR WHERE DOVIZID = 0 AND TARIH = '2024-03-05 00:00:00'), 1) / Coalesce((Select "
              "MAX(NULLIF(SATIS, 0)) FROM TBLKURLAR WHERE DOVIZID = TBLCARI.DOVIZID AND TARIH = '2024-03-05 00:00:00'), "
              "1), 2), TLBAKIYE = Coalesce(TLBAKIYE,0) + ROUND(:TLTUTAR * Coalesce((Select MAX(NULLIF(SATIS, 0)) FROM "
              "TBLKURLAR WHERE DOVIZID = 0 AND TARIH = '2024-03-05 00:00:00'), 1), 2) WHERE KARTNO = :KARTNO");
}

TEST(DeletionTable, EveryCommercialDocumentHasItsRow)
{
    const QList<int> operations = {2,  31, 3,  4,  5,  24,  25,  54,  55,  63,  172, 173, 174, 175,
                                   241, 10, 6, 7, 26, 56, 89, 153, 156, 157, 158, 242, 243};
    // The number is printed on failure, since the loop would not otherwise tell which operation
    // has no entry.
    for (int islem : operations)
        EXPECT_TRUE(BelgeSilmeTanimiOf(islem).has_value()) << islem;
    // An unknown operation must give no value at all, not a default entry that would point to some
    // table.
    EXPECT_FALSE(BelgeSilmeTanimiOf(0).has_value());
    const auto iade = *BelgeSilmeTanimiOf(4);
    EXPECT_EQ(iade.BaslikTablosu(), "TBLSATFATIADEBASLIK");
    // A sales return is looked for on the closing side alone, under document type 2; the test with
    // return 8 below blocks it with just such a row.
    EXPECT_EQ(iade.kapatIslem, BelgeSilmeTanimi::kSadeceKapatan);
    EXPECT_EQ(iade.kapatBelgeTipi, 2);
    // Operation 157 has neither a closing test nor an audit module. The waybill test below shows
    // the effect: the question comes, but no log row is written.
    EXPECT_FALSE(BelgeSilmeTanimiOf(157)->KapatmaTesti());
    EXPECT_EQ(BelgeSilmeTanimiOf(157)->auditModul, -1);
}

// ---------------------------------------------------------------- commercial documents

class InvoiceDeletion : public DeletionTest {
protected:
    void SetUp() override
    {
        DeletionTest::SetUp();
        AddCari(5, 500, 1000, 1);
        AddStok(1, 200, 100);
        AddBirim(10, 1, 12);
        AddBirim(11, 1, 1);
        // The figures for the tests below: the account amount is 80, the lira amount 100 x 2.5 =
        // 250, and the lines hold 2 x 12 + 3 x 1 = 27 base units.
        AddBelge("SATFAT", 7, 5, 100, 2.5, 80);
        AddSatir("SATFAT", 7, 1, 10, 2);
        AddSatir("SATFAT", 7, 1, 11, 3);
    }
    // One text of the balances, the counters, the deleted mark and the log. Equal texts before and
    // after a call show that it left no change in any of them.
    QString Rows()
    {
        return Snapshot("Select BAKIYE, TLBAKIYE From TBLCARI") + "|" + Snapshot("Select GIREN, CIKAN From TBLSTOKLAR") +
               "|" + Snapshot("Select DELETED From TBLSATFATBASLIK") + "|" + Snapshot("Select * From TBLLOG");
    }
};

TEST_F(InvoiceDeletion, ASalesInvoiceTakesBackItsBalanceAndItsIssuesInBaseUnits)
{
    Yes();
    EXPECT_TRUE(DeleteBelge(7, 2));
    EXPECT_TRUE(Asked());
    // The 27 base units come off CIKAN, the counter a sale raised; GIREN keeps its 200.
    EXPECT_DOUBLE_EQ(Value("Select CIKAN From TBLSTOKLAR").toDouble(), 100 - 27);
    EXPECT_DOUBLE_EQ(Value("Select GIREN From TBLSTOKLAR").toDouble(), 200);
    // 500 - 80 in the account's currency, and below it 1000 - 250 in lira.
    EXPECT_DOUBLE_EQ(Value("Select BAKIYE From TBLCARI").toDouble(), 420);
    EXPECT_DOUBLE_EQ(Value("Select TLBAKIYE From TBLCARI").toDouble(), 750);
    EXPECT_EQ(Value("Select DELETED From TBLSATFATBASLIK").toInt(), 1);
    EXPECT_EQ(Logs(), (QList<QList<int>>{{12, 7, 3}}));
}

TEST_F(InvoiceDeletion, ADeclinedQuestionChangesNothing)
{
    const QString before = Rows();
    No();
    EXPECT_FALSE(DeleteBelge(7, 2));
    EXPECT_EQ(Rows(), before);
}

TEST_F(InvoiceDeletion, AFailureAfterTheFirstReversalLeavesEveryRowAsItWas)
{
    const QString before = Rows();
    // The trigger makes the stock update fail while the account update would still succeed, so a
    // deletion outside one transaction could leave part of its work behind. Being temporary, it
    // exists on this connection alone and goes away with it.
    Conn().Execute("CREATE TEMP TRIGGER FAIL_STOK BEFORE UPDATE ON TBLSTOKLAR BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    Yes();
    EXPECT_FALSE(DeleteBelge(7, 2));
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(presenter.Last().instruction, "Hata");
    // The database's own message has to reach the box, not just a general failure text.
    EXPECT_TRUE(presenter.Last().text.contains("disk dolu")) << presenter.Last().text.toStdString();
}

TEST_F(InvoiceDeletion, ASecondStationDeletingTheSameInvoiceGetsFalseAndTheBalanceMovesOnce)
{
    // A second data module plays the other station.
    TmainDM other;
    bool nested = false;
    bool otherResult = false;
    // Runs while the first station's question is on screen and deletes the same invoice from
    // there. That deletion asks its own question and so comes back here; nested is set before the
    // call to stop it from starting yet another one.
    presenter.whenShown = [&](const MessageRequest& box) {
        if (nested || box.remark != QStringLiteral("İşlem Silme Onayı"))
            return;
        nested = true;
        otherResult = TBelgeSilici(other).DeleteBelge(7, 2);
    };
    // Two answers are queued because both deletions ask: one for the station in the callback, one
    // for the station that asked first.
    Yes();
    Yes();
    EXPECT_FALSE(DeleteBelge(7, 2));
    // The callback refers to local variables of this test, so it is removed before they go out of
    // scope.
    presenter.whenShown = nullptr;
    EXPECT_TRUE(otherResult);
    EXPECT_EQ(presenter.Last().text, "Belge bulunamadı veya daha önce silinmiş");
    EXPECT_EQ(presenter.Last().remark, "Hatalı İşlem");
    // One reversal leaves 420 and 73; a second one would have made them 340 and 46.
    EXPECT_DOUBLE_EQ(Value("Select BAKIYE From TBLCARI").toDouble(), 420);
    EXPECT_DOUBLE_EQ(Value("Select CIKAN From TBLSTOKLAR").toDouble(), 73);
    EXPECT_EQ(Logs().size(), 1);
}

TEST_F(InvoiceDeletion, OnlyTheInvoicesOwnClosingRowsCount)
{
    // The same number 7, but with ISLEM 1 and type 5 it belongs to another kind of document, so it
    // must not block the sales invoice.
    Insert("TBLFATURAKAPAT", {{"ISLEM", 1}, {"BELGENO", 7}, {"KAPATBELGETIPI", 5}, {"KAPATBELGENO", 3}});
    Yes();
    EXPECT_TRUE(DeleteBelge(7, 2));
    // With ISLEM 0 the row is the sales invoice's own. No answer is queued for this deletion,
    // since the refusal comes before the question.
    Insert("TBLFATURAKAPAT", {{"ISLEM", 0}, {"BELGENO", 8}, {"KAPATBELGETIPI", 4}, {"KAPATBELGENO", 3}});
    AddBelge("SATFAT", 8, 5, 10, 1, 10);
    EXPECT_FALSE(DeleteBelge(8, 2));
    EXPECT_EQ(presenter.Last().text, kKapatmada);
}

TEST_F(DeletionTest, AUsedSalesReturnIsRefusedBeforeAnyQuestionAndAMissingUnitReversesNothing)
{
    AddCari(5, 0, 0);
    AddStok(1, 0, 50);
    AddBirim(11, 1, 1);
    AddBelge("SATFATIADE", 8, 5, 30, 1, 30);
    // The return stands on the closing side here: type 2 and number 8 name it, while BELGENO 3 is
    // the document it closed.
    Insert("TBLFATURAKAPAT", {{"ISLEM", 0}, {"BELGENO", 3}, {"KAPATBELGETIPI", 2}, {"KAPATBELGENO", 8}});
    EXPECT_FALSE(DeleteBelge(8, 4));
    // Exactly one box means that the refusal was shown and nothing was asked.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, "Hata");
    EXPECT_EQ(presenter.Last().remark, "Hatalı İşlem");
    EXPECT_EQ(presenter.Last().glyph, 140);
    EXPECT_EQ(presenter.Last().text, kKapatmada);
    EXPECT_EQ(Value("Select DELETED From TBLSATFATIADEBASLIK").toInt(), 0);

    AddBelge("SATFATIADE", 9, 5, 30, 1, 30);
    AddSatir("SATFATIADE", 9, 1, 11, 4);
    // Unit 99 does not exist, so these 6 move nothing while the 4 of the line above count in full.
    AddSatir("SATFATIADE", 9, 1, 99, 6);
    Yes();
    EXPECT_TRUE(DeleteBelge(9, 4));
    // A return had lowered CIKAN, so deleting it raises the counter: 50 + 4 = 54. The balance
    // likewise goes up by 30.
    EXPECT_DOUBLE_EQ(Value("Select CIKAN From TBLSTOKLAR").toDouble(), 54);
    EXPECT_DOUBLE_EQ(Value("Select BAKIYE From TBLCARI").toDouble(), 30);
    EXPECT_EQ(Logs(), (QList<QList<int>>{{14, 9, 3}}));
}

TEST_F(DeletionTest, AWaybillOnlyGetsItsDeletedMark)
{
    AddCari(5, 100, 100);
    // The waybill has an account and an amount, so the unchanged balance below shows that its
    // deletion posts nothing.
    Insert("TBLSATIRSBASLIK", {{"KARTNO", 4}, {"CARIID", 5}, {"TUTARI", 50}, {"KUR", 1}, {"DELETED", 0}});
    Yes();
    EXPECT_TRUE(DeleteBelge(4, 157));
    EXPECT_TRUE(Asked());
    EXPECT_EQ(Value("Select DELETED From TBLSATIRSBASLIK").toInt(), 1);
    EXPECT_DOUBLE_EQ(Value("Select BAKIYE From TBLCARI").toDouble(), 100);
    EXPECT_TRUE(Logs().isEmpty());
}

TEST_F(DeletionTest, AStockMovementLowersTheCounterItsTypeNames)
{
    AddBirim(11, 1, 1);
    Insert("TBLSTOKHAREKETTANIMLAR", {{"ID", 1}, {"GIRIS", 1}});
    Insert("TBLSTOKHAREKETTANIMLAR", {{"ID", 2}, {"GIRIS", 0}});
    struct Case {
        QVariant tip;
        double giren, cikan;
    };
    // The movement has 5 base units. Type 1 has GIRIS 1 and lowers GIREN; type 2 has GIRIS 0 and
    // lowers CIKAN; a movement without a type is treated like type 2.
    const QList<Case> cases = {{1, 95, 100}, {2, 100, 95}, {QVariant(), 100, 95}};
    int kartNo = 0;
    for (const Case& c : cases) {
        // The item is made anew so that each case starts from 100 and 100, and each case also gets
        // a card number of its own because the earlier movements are already marked deleted.
        Conn().Execute("Delete From TBLSTOKLAR");
        AddStok(1, 100, 100);
        ++kartNo;
        Insert("TBLSTOKHAREKETBASLIK", {{"KARTNO", kartNo}, {"ISLEMTIPI", c.tip}, {"DELETED", 0}});
        AddSatir("STOKHAREKET", kartNo, 1, 11, 5);
        Yes();
        EXPECT_TRUE(DeleteBelge(kartNo, 241));
        EXPECT_DOUBLE_EQ(Value("Select GIREN From TBLSTOKLAR").toDouble(), c.giren) << kartNo;
        EXPECT_DOUBLE_EQ(Value("Select CIKAN From TBLSTOKLAR").toDouble(), c.cikan) << kartNo;
    }
    EXPECT_EQ(Logs().size(), 3);
    EXPECT_EQ(Logs().front(), (QList<int>{110, 1, 3}));
}

// ---------------------------------------------------------------- vouchers

class VoucherDeletion : public DeletionTest {
protected:
    void SetUp() override
    {
        DeletionTest::SetUp();
        AddCari(5, 500, 500);
        // The cheque 30 came in on line P1 of collection voucher 40.
        Insert("TBLCEKGIRIS", {{"ID", 30}, {"BASLIKID", 40}, {"PORTFOYNO", "P1"}, {"STATUS", 3}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 1}, {"BASLIKID", 40}, {"PORTFOYNO", "P1"}, {"ISLEM", 1}, {"STATUS", 3}});
        // A second line of the same voucher under another PORTFOYNO. It must keep its 3 when
        // cheque P1 is put back, which shows that the voucher number alone does not select the
        // line.
        Insert("TBLCARIGIRISDETAY", {{"ID", 2}, {"BASLIKID", 40}, {"PORTFOYNO", "P2"}, {"ISLEM", 1}, {"STATUS", 3}});
    }
    // With a rate of 1 and equal amounts, both balances move by the same figure.
    void AddVoucher(const QString& table, int kartNo, double tutar)
    {
        Insert(table, {{"KARTNO", kartNo}, {"CARIID", 5}, {"TUTARI", tutar}, {"KUR", 1}, {"CARIDOVIZTUTARI", tutar},
                       {"DELETED", 0}});
    }
};

TEST_F(VoucherDeletion, APaymentVoucherWhoseChequeCameBackIsRefusedOneStillEndorsedIsDeleted)
{
    AddVoucher("TBLCARICIKIS", 20, 50);
    // State 4 is pdIade: the cheque has moved on since it was given away, so its voucher can no
    // longer be taken back.
    Insert("TBLCARICIKISDETAY", {{"BASLIKID", 20}, {"ISLEM", 1}, {"EVRAKID", 30}, {"STATUS", 4}});
    EXPECT_FALSE(DeleteCariCikis(20));
    EXPECT_FALSE(Asked());
    EXPECT_EQ(presenter.Last().text, "Cari Çıkıştaki Evraklar İşlem Görmüş\r\n\r\nSilinemez!");
    EXPECT_EQ(presenter.Last().remark, "Hatalı İşlem");

    // State 3 is pdCiro, the state of a cheque that is still where the voucher sent it, and this
    // makes the deletion possible.
    Conn().Execute("Update TBLCARICIKISDETAY Set STATUS = 3");
    Yes();
    EXPECT_TRUE(DeleteCariCikis(20));
    EXPECT_EQ(Value("Select STATUS From TBLCEKGIRIS").toInt(), 0);
    EXPECT_EQ(Snapshot("Select ID, STATUS From TBLCARIGIRISDETAY Order By ID"), "1,0;2,3");
    // Taking back a payment lowers the balance: 500 - 50.
    EXPECT_DOUBLE_EQ(Value("Select BAKIYE From TBLCARI").toDouble(), 450);
    EXPECT_EQ(Value("Select DELETED From TBLCARICIKIS").toInt(), 1);
    EXPECT_EQ(Logs(), (QList<QList<int>>{{10, 20, 3}}));
}

TEST_F(VoucherDeletion, ACollectionVoucherWhoseAmountClosedAnInvoiceIsRefusedWithTheInformationBox)
{
    AddVoucher("TBLCARIGIRIS", 21, 70);
    Insert("TBLCARIGIRISDETAY", {{"BASLIKID", 21}, {"ISLEM", 0}, {"STATUS", 0}});
    // The voucher is on the closing side, type 4 and number 21, so its amount has been used to
    // close invoice 7.
    Insert("TBLFATURAKAPAT", {{"ISLEM", 0}, {"BELGENO", 7}, {"KAPATBELGETIPI", 4}, {"KAPATBELGENO", 21}});
    EXPECT_FALSE(DeleteCariGiris(21));
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, "Bilgi");
    EXPECT_EQ(presenter.Last().remark, "Bilgi");
    EXPECT_EQ(presenter.Last().glyph, 140);
    EXPECT_EQ(presenter.Last().text, kKapatmada);

    Conn().Execute("Delete From TBLFATURAKAPAT");
    Yes();
    EXPECT_TRUE(DeleteCariGiris(21));
    // A collection is taken back in the other direction than a payment: 500 + 70.
    EXPECT_DOUBLE_EQ(Value("Select BAKIYE From TBLCARI").toDouble(), 570);
    EXPECT_EQ(Logs(), (QList<QList<int>>{{9, 21, 3}}));
}

TEST_F(VoucherDeletion, APaymentOfIssuedDocumentsRestoresTheirFormerStates)
{
    // Own cheque 70 without a former state, received cheque 30 that was in the portfolio.
    Insert("TBLSAHSICEK", {{"ID", 70}, {"STATUS", 1}});
    // The own cheque has no BASLIKID or PORTFOYNO here, so what ties this line to it is EVRAKID
    // 70.
    Insert("TBLCARICIKISDETAY", {{"ID", 5}, {"BASLIKID", 99}, {"ISLEM", 4}, {"EVRAKID", 70}, {"STATUS", 1}});
    for (int kartNo : {60, 61})
        Insert("TBLCARICIKISTAHSIL", {{"KARTNO", kartNo}, {"DELETED", 0}});
    // This line stores no OLDSTATUS, and its cheque is expected to fall back to 3. The next line
    // stores 0, and its cheque goes back to exactly that.
    Insert("TBLCARICIKISTAHSILDETAY", {{"BASLIKID", 60}, {"ISLEM", 4}, {"EVRAKID", 70}});
    Insert("TBLCARICIKISTAHSILDETAY", {{"BASLIKID", 60}, {"ISLEM", 1}, {"EVRAKID", 30}, {"OLDSTATUS", 0}});

    // Called directly, this deletion neither asks nor logs; the second half of the test shows that
    // going through IslemSil does both.
    EXPECT_TRUE(DeleteCariCikisTahsilat(60));
    EXPECT_TRUE(presenter.Shown().isEmpty());
    EXPECT_TRUE(Logs().isEmpty());
    EXPECT_EQ(Value("Select STATUS From TBLSAHSICEK").toInt(), 3);
    EXPECT_EQ(Value("Select STATUS From TBLCARICIKISDETAY Where ID = 5").toInt(), 3);
    EXPECT_EQ(Value("Select STATUS From TBLCEKGIRIS").toInt(), 0);
    EXPECT_EQ(Snapshot("Select ID, STATUS From TBLCARIGIRISDETAY Order By ID"), "1,0;2,3");
    EXPECT_EQ(Value("Select DELETED From TBLCARICIKISTAHSIL Where KARTNO = 60").toInt(), 1);

    // The user gets the right for operation 16 and the setting below it before IslemSil is tried,
    // so that the queued No is what stops the first attempt.
    main->ActiveUser().RightList().AddRight(IslemRightModul(16), RightAll);
    main->ActiveUser().SetGeriyeDonukIslem(true);
    TZdIslemler islemler;
    No();
    // Declining leaves voucher 61 in place, so the same number can be deleted after the Yes.
    EXPECT_FALSE(islemler.IslemSil(16, 61));
    EXPECT_TRUE(Asked());
    EXPECT_EQ(Value("Select DELETED From TBLCARICIKISTAHSIL Where KARTNO = 61").toInt(), 0);
    Yes();
    EXPECT_TRUE(islemler.IslemSil(16, 61));
    EXPECT_EQ(Logs(), (QList<QList<int>>{{24, 61, 3}}));
}

TEST_F(VoucherDeletion, ATransferTakesBackTheHeadersAccountAndEveryLinesAccount)
{
    AddCari(6, 0, 0);
    AddCari(7, 0, 0);
    Insert("TBLCARIVIRMAN", {{"KARTNO", 3}, {"CARIID", 5}, {"TUTARI", 100}, {"KUR", 2}, {"CARIDOVIZTUTARI", 100},
                             {"DELETED", 0}});
    Insert("TBLCARIVIRMANDETAY", {{"BASLIKID", 3}, {"CARIID", 6}, {"TUTAR", 40}, {"KUR", 2}});
    Insert("TBLCARIVIRMANDETAY", {{"BASLIKID", 3}, {"CARIID", 7}, {"TUTAR", 60}, {"KUR", 1.5}});
    Yes();
    EXPECT_TRUE(DeleteCariVirman(3));
    // The header's account loses its amount, 500 - 100 and 500 - 100 x 2, while the lines'
    // accounts gain theirs: 40 and 40 x 2 = 80 for card 6, 60 and 60 x 1.5 = 90 for card 7. Each
    // line uses its own rate.
    EXPECT_EQ(Snapshot("Select KARTNO, BAKIYE, TLBAKIYE From TBLCARI Order By KARTNO"), "5,400,300;6,40,80;7,60,90");
    EXPECT_EQ(Logs(), (QList<QList<int>>{{80, 3, 3}}));
}

// ---------------------------------------------------------------- bank documents

TEST_F(DeletionTest, ABankCollectionPutsItsDocumentsBackIntoClearing)
{
    Insert("TBLCEKGIRIS", {{"ID", 30}, {"STATUS", 1}});
    Insert("TBLVISAGIRIS", {{"ID", 31}, {"STATUS", 1}});
    Insert("TBLBANKATAHSILAT", {{"KARTNO", 90}, {"DELETED", 0}});
    Insert("TBLBANKATAHSILATDETAY", {{"BASLIKID", 90}, {"ISLEM", 1}, {"EVRAKID", 30}});
    Insert("TBLBANKATAHSILATDETAY", {{"BASLIKID", 90}, {"ISLEM", 3}, {"EVRAKID", 31}});
    Insert("TBLBANKATAKASDETAY", {{"ID", 1}, {"BASLIKID", 80}, {"ISLEM", 1}, {"EVRAKID", 30}, {"OLDSTATUS", 0}});
    Insert("TBLBANKATAKASDETAY", {{"ID", 2}, {"BASLIKID", 80}, {"ISLEM", 3}, {"EVRAKID", 31}, {"OLDSTATUS", 0}});
    Yes();
    EXPECT_TRUE(DeleteBankaHareket(22, 90));
    // The cheque goes back to 7, pdTakasta, and the card document to 0, while the OLDSTATUS of
    // both clearing lines becomes 7.
    EXPECT_EQ(Value("Select STATUS From TBLCEKGIRIS").toInt(), 7);
    EXPECT_EQ(Value("Select STATUS From TBLVISAGIRIS").toInt(), 0);
    EXPECT_EQ(Snapshot("Select OLDSTATUS From TBLBANKATAKASDETAY Order By ID"), "7;7");
    EXPECT_EQ(Logs(), (QList<QList<int>>{{41, 90, 3}}));

    // Cancelling the clearing voucher puts its documents back where it found them.
    Insert("TBLBANKATAKAS", {{"KARTNO", 80}, {"DELETED", 0}});
    // The first deletion changed these values to 7; they are set back to 0 so that cancelling the
    // clearing has a former state to restore.
    Conn().Execute("Update TBLBANKATAKASDETAY Set OLDSTATUS = 0");
    Yes();
    EXPECT_TRUE(DeleteBankaHareket(163, 80));
    EXPECT_EQ(Value("Select STATUS From TBLCEKGIRIS").toInt(), 0);
    EXPECT_EQ(Value("Select DELETED From TBLBANKATAKAS").toInt(), 1);
}

TEST_F(DeletionTest, AnOutgoingWireDeletedTakesBackExactlyWhatThePostingPosted)
{
    AddCari(5, 1000, 1000);
    AddCari(6, 50, 1650, 2);
    Insert("TBLBANKALAR", {{"KARTNO", 3}, {"DOVIZID", 1}});
    // The bank's currency 1 has a rate of 30, card 6 is in currency 2 at 33.3333, and card 5 is in
    // currency 0, which has no rate and so counts as 1.
    Insert("TBLKURLAR", {{"DOVIZID", 1}, {"TARIH", "2024-03-05 00:00:00"}, {"SATIS", 30}});
    Insert("TBLKURLAR", {{"DOVIZID", 2}, {"TARIH", "2024-03-05 00:00:00"}, {"SATIS", 33.3333}});
    Insert("TBLBANKAGIDENHAVALE", {{"KARTNO", 95}, {"TARIH", "2024-03-05 00:00:00"}, {"BANKAID", 3}, {"DELETED", 0}});
    Insert("TBLBANKAGIDENHAVALEDETAY", {{"BASLIKID", 95}, {"CARIID", 5}, {"TUTAR", 100}});
    Insert("TBLBANKAGIDENHAVALEDETAY", {{"BASLIKID", 95}, {"CARIID", 6}, {"TUTAR", 10}});
    const QString before = Snapshot("Select BAKIYE, TLBAKIYE From TBLCARI Order By KARTNO");
    const auto builder = main->CreateTableBuilder();
    // Posts the same lines the stored wire has. Card 5 gains 100 x 30 = 3000 in both balances;
    // card 6 gains 300 lira and 300 / 33.3333, rounded to 9.00, in its own currency.
    PostHavaleSatirlari(Conn(), *builder, {{5, 100}, {6, 10}}, QDate(2024, 3, 5), 1, +1);
    // Without this check a posting that changed nothing would also make the comparison at the end
    // succeed.
    ASSERT_NE(Snapshot("Select BAKIYE, TLBAKIYE From TBLCARI Order By KARTNO"), before);
    Yes();
    EXPECT_TRUE(DeleteBankaHareket(21, 95));
    // Both accounts must be back to the earlier figures to the last digit, although the deletion
    // worked from the stored wire and not from the list posted above.
    EXPECT_EQ(Snapshot("Select BAKIYE, TLBAKIYE From TBLCARI Order By KARTNO"), before);
    EXPECT_EQ(Value("Select DELETED From TBLBANKAGIDENHAVALE").toInt(), 1);
    EXPECT_TRUE(Logs().isEmpty());
}

TEST_F(DeletionTest, APersonnelMovementIsRemoved)
{
    Insert("TBLPERSONELHAREKET", {{"ID", 4}, {"PERSONELID", 1}});
    Yes();
    EXPECT_TRUE(DeletePersonelHareket(4));
    // The row itself is gone; unlike the documents above, it is not just marked as deleted.
    EXPECT_EQ(Value("Select COUNT(*) From TBLPERSONELHAREKET").toInt(), 0);
    Yes();
    // A second deletion of the same row finds nothing and has to say so, not report success.
    EXPECT_FALSE(DeletePersonelHareket(4));
    EXPECT_EQ(presenter.Last().text, "Belge bulunamadı veya daha önce silinmiş");
}

}  // namespace
