/*
 * Saving a transfer must raise the source account by the sum of the lines and lower each target by
 * its own, both in the account's currency and in lira. The first test compares generated SQL text
 * for two servers; the rest open the editor on an SQLite database, add lines, save, and read
 * balances and stored rows back. Editing or cancelling a stored transfer has to undo the earlier
 * movement before anything new counts, so many expectations are running totals. Those figures rest
 * on the rates and opening balances of the fixture, and changing either shifts them throughout.
 */
#include "finance/vouchers/carikartvirman.h"
#include "finance/vouchers/carikartvirmansql.h"
#include "finance/vouchers/tests/testvoucher.h"

#include "framework/data/basetable.h"
#include "framework/operations/operationhooks.h"
#include "framework/forms/editorparts.h"
#include "finance/vouchers/registervouchers.h"
#include "framework/mainwindow/formclasses.h"
#include "masterdata/sqlbase/deletions.h"
#include "platform/db/connection.h"
#include "testsupport/screenshot.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zd;

namespace {

TEST(TransferSqlTest, BalanceStatementsSumEveryLineOfAnAccountOnBothServers)
{
    TMSSQLTable server;
    TSQLiteTable sqlite;
    const struct {
        const TBaseTable* builder;
        // Text of the statement that lowers the targets. Lines with EDITSTATUS 3 are left out of
        // both the sums and the account list. That list matters: SUM over no rows is NULL, so
        // without the outer IN an account with no line would have its balance set to NULL.
        const char* apply;
        // Text of the statement that adds the amounts of stored document 7 back. It rounds each
        // line before summing, exactly as the apply text does, so the two cancel out. Only the SQL
        // Server form carries an index hint.
        const char* reverse;
    } cases[] = {
        {&server,
         "Update TBLCARI SET BAKIYE = ISNULL(BAKIYE, 0) - (Select SUM(ROUND(ISNULL(TUTAR, 0), 2)) FROM #HARDETAY WHERE "
         "EDITSTATUS <> 3 AND CARIID = TBLCARI.KARTNO), TLBAKIYE = ISNULL(TLBAKIYE, 0) - (Select SUM(ROUND(ISNULL(TUTAR, "
         "0) * ISNULL(KUR, 0), 2)) FROM #HARDETAY WHERE EDITSTATUS <> 3 AND CARIID = TBLCARI.KARTNO) WHERE KARTNO "
         "IN(SELECT CARIID FROM #HARDETAY WHERE EDITSTATUS <> 3)",
         "Update TBLCARI SET BAKIYE = ISNULL(BAKIYE, 0) + (Select SUM(ROUND(ISNULL(TUTAR, 0), 2)) FROM TBLCARIVIRMANDETAY "
         "WITH(INDEX=TBLCARIVIRMANDETAY_BASLIKID) WHERE BASLIKID = 7 AND CARIID = TBLCARI.KARTNO), TLBAKIYE = "
         "ISNULL(TLBAKIYE, 0) + (Select SUM(ROUND(ISNULL(TUTAR, 0) * ISNULL(KUR, 0), 2)) FROM TBLCARIVIRMANDETAY "
         "WITH(INDEX=TBLCARIVIRMANDETAY_BASLIKID) WHERE BASLIKID = 7 AND CARIID = TBLCARI.KARTNO) WHERE KARTNO IN(SELECT "
         "CARIID FROM TBLCARIVIRMANDETAY WITH(INDEX=TBLCARIVIRMANDETAY_BASLIKID) WHERE BASLIKID = 7)"},
        {&sqlite,
         "Update TBLCARI SET BAKIYE = Coalesce(BAKIYE,0) - (Select SUM(ROUND(Coalesce(TUTAR,0), 2)) FROM #HARDETAY WHERE "
         "EDITSTATUS <> 3 AND CARIID = TBLCARI.KARTNO), TLBAKIYE = Coalesce(TLBAKIYE,0) - (Select "
         "SUM(ROUND(Coalesce(TUTAR,0) * Coalesce(KUR,0), 2)) FROM #HARDETAY WHERE EDITSTATUS <> 3 AND CARIID = "
         "TBLCARI.KARTNO) WHERE KARTNO IN(SELECT CARIID FROM #HARDETAY WHERE EDITSTATUS <> 3)",
         "Update TBLCARI SET BAKIYE = Coalesce(BAKIYE,0) + (Select SUM(ROUND(Coalesce(TUTAR,0), 2)) FROM TBLCARIVIRMANDETAY "
         "WHERE BASLIKID = 7 AND CARIID = TBLCARI.KARTNO), TLBAKIYE = Coalesce(TLBAKIYE,0) + (Select "
         "SUM(ROUND(Coalesce(TUTAR,0) * Coalesce(KUR,0), 2)) FROM TBLCARIVIRMANDETAY WHERE BASLIKID = 7 AND CARIID = "
         "TBLCARI.KARTNO) WHERE KARTNO IN(SELECT CARIID FROM TBLCARIVIRMANDETAY WHERE BASLIKID = 7)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirmanApplyLinesSQL(*c.builder, QStringLiteral("#HARDETAY")), QString::fromUtf8(c.apply));
        EXPECT_EQ(VirmanReverseLinesSQL(*c.builder, 7), QString::fromUtf8(c.reverse));
    }
    // The source, here 5, is excluded from its own list of targets, as are deleted accounts.
    EXPECT_EQ(VirmanTargetAccountsSQL(5),
              QStringLiteral("Select KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI from TBLCARI WHERE DELETED = 0 AND KARTNO <> 5"));
    // The insert and select lists pair up by position, with the document number 4 standing in for
    // BASLIKID, so a new column has to go into both at the same place.
    EXPECT_EQ(VirmanInsertLinesSQL(QStringLiteral("temp.HARDETAY"), 4),
              QStringLiteral("INSERT INTO TBLCARIVIRMANDETAY(BASLIKID, CARIID, TUTAR, ACIKLAMA, KUR, SIRANO)  SELECT 4, "
                             "CARIID, TUTAR, ACIKLAMA, KUR, SIRANO  FROM temp.HARDETAY"));
}

// Account 1 in lira at 250, 2 in dollars (35 today), 3 and 4 in euros (35.5 today) at 0.
class TransferTest : public VoucherTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the steps below write through Conn(), and the last one
        // updates account 2, which is not inserted here.
        VoucherTest::SetUp();
        zd::TDbSchemaConnection conn(Conn());
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table : {"TBLCARIVIRMAN", "TBLCARIVIRMANDETAY"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Insert("TBLDOVIZLER", {{"ID", 2}, {"KARTNO", 2}, {"SEMBOL", "EUR"}, {"DELETED", 0}});
        // The two rates differ on purpose. The tests expect 35.5, so a line that picked up SATIS
        // would give 3600 instead of 3550 for 100 euros.
        Insert("TBLKURLAR", {{"TARIH", "2025-03-11 00:00:00"}, {"DOVIZID", 2}, {"ALIS", 35.5}, {"SATIS", 36.0}});
        for (int kartNo : {3, 4})
            Insert("TBLCARI", {{"KARTNO", kartNo}, {"FIRMAKODU", QStringLiteral("E00%1").arg(kartNo)},
                               {"FIRMAADI", QStringLiteral("Euro Firma %1").arg(kartNo)}, {"DOVIZID", 2}, {"BAKIYE", 0},
                               {"TLBAKIYE", 0}, {"DELETED", 0}});
        Conn().Execute(QStringLiteral("Update TBLCARI Set KURUYGULAMATIPI = 0 Where KARTNO = 2"));
    }

    // A belgeId of -1 starts a new transfer and a stored number opens that one for editing. The
    // source is account 1 unless a test passes another.
    std::unique_ptr<TcariKartVirmanFrm> OpenTransfer(int belgeId, int kartNo = 1)
    {
        return ShowVoucher<TcariKartVirmanFrm>(belgeId, kartNo);
    }

    // A line to the account of the amount, the rate left as the account's reaction set it.
    static void AddTarget(TcariKartVirmanFrm& form, int cariId, double tutar)
    {
        // This does not always append: a line still waiting for its account is reused, so calling
        // AddTarget after AddLineDetached fills that line.
        form.AddLineDetached();
        // The account goes in first because it brings the currency and rate with it. A test that
        // wants another rate must set KUR after this, as the dollar source test does with 38.
        SetLine(form, "CARIID", cariId);
        SetLine(form, "TUTAR", tutar);
    }

    // Each field gets its own Edit and Post, so the header total is already up to date when this
    // returns and tests can read TUTARI straight away.
    static void SetLine(TcariKartVirmanFrm& form, const char* field, const QVariant& value)
    {
        form.detayQ->Edit();
        form.Line(QLatin1String(field)).SetValue(value);
        form.detayQ->Post();
    }

    int SaveTransfer(const QList<std::pair<int, double>>& lines, int source = 1)
    {
        auto form = OpenTransfer(-1, source);
        for (const auto& [cariId, tutar] : lines)
            AddTarget(*form, cariId, tutar);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. After a failed save the caller still carries on with whatever FIslemNo
        // holds.
        EXPECT_TRUE(form->SaveDocument());
        return form->FIslemNo;
    }

    // Rows are joined with commas and the queries join fields with slashes. A query without a
    // Where therefore also proves how many rows the table has.
    QString Stored(const QString& sql) { return Column(sql).join(u','); }
};

TEST_F(TransferTest, ATargetInAnotherCurrencyMovesBothAccountsAndAnEditMovesThemAgain)
{
    auto form = OpenTransfer(-1);
    AddTarget(*form, 3, 100);
    EXPECT_EQ(form->Line(QStringLiteral("PB")).AsInteger(), 2);
    EXPECT_EQ(form->Line(QStringLiteral("PBSTR")).AsString(), QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(form->Line(QStringLiteral("KUR")).AsFloat(), 35.5);
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 3550.0);
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    // 100 euros at 35.5 are 3550 lira: the source goes from 250 to 3800, and the target falls by
    // 100 in its own currency and by 3550 in lira.
    EXPECT_EQ(Balance(1), (QVariantList{3800.0, 3800.0}));
    EXPECT_EQ(Balance(3), (QVariantList{-100.0, -3550.0}));
    EXPECT_EQ(Stored("Select CARIID || '/' || TUTARI || '/' || CARIDOVIZTUTARI || '/' || YIL || '/' || AY From TBLCARIVIRMAN"),
              QStringLiteral("1/3550/3550/2025/3"));
    EXPECT_EQ(Count("Select COUNT(*) From TBLLOG Where MODUL = 80 AND ISLEM = 1"), 1);

    auto edit = OpenTransfer(kartNo);
    ASSERT_EQ(edit->detayQ->RecordCount(), 1);
    EXPECT_EQ(edit->Line(QStringLiteral("PBSTR")).AsString(), QStringLiteral("EUR"));
    // With one stored line numbered 1, the counter stands one past it.
    EXPECT_EQ(edit->FLineCount, 2);
    SetLine(*edit, "TUTAR", 50.0);
    EXPECT_DOUBLE_EQ(edit->Baslik(QStringLiteral("TUTARI")).AsFloat(), 1775.0);
    ASSERT_TRUE(edit->SaveDocument());
    edit.reset();
    // The first 3550 is taken back before the new 1775 is added, giving 2025. Without the reversal
    // the source would end at 5575.
    EXPECT_EQ(Balance(1), (QVariantList{2025.0, 2025.0}));
    EXPECT_EQ(Balance(3), (QVariantList{-50.0, -1775.0}));
    EXPECT_EQ(Stored("Select TUTAR || '/' || KUR || '/' || SIRANO From TBLCARIVIRMANDETAY"), QStringLiteral("50/35.5/1"));
}

TEST_F(TransferTest, AStoredTransferMovedToAnotherSourceGivesTheOldOneItsAmountsBack)
{
    Insert("TBLCARI", {{"KARTNO", 5}, {"FIRMAKODU", "C005"}, {"FIRMAADI", "Yeni Kaynak"}, {"DOVIZID", 0}, {"BAKIYE", 0},
                       {"TLBAKIYE", 0}, {"DELETED", 0}});
    const int kartNo = SaveTransfer({{3, 10}});
    auto edit = OpenTransfer(kartNo);
    // Replaces the account card held by the open form, which makes 5 the source. The save must
    // still take the 355 back from account 1, the source it was stored with.
    ReadCari(5, QStringLiteral("KARTNO"), edit->FCariKart);
    ASSERT_TRUE(edit->SaveDocument());
    edit.reset();
    EXPECT_EQ(Balance(1), (QVariantList{250.0, 250.0}));
    EXPECT_EQ(Balance(5), (QVariantList{355.0, 355.0}));
    EXPECT_EQ(Balance(3), (QVariantList{-10.0, -355.0}));
    EXPECT_EQ(Stored("Select CARIID From TBLCARIVIRMAN"), QStringLiteral("5"));
}

TEST_F(TransferTest, LinesOfOneAccountAreSummedAndLinesWithoutAccountMoveNothing)
{
    SaveTransfer({{3, 30}, {3, 70}, {4, 1}});
    EXPECT_EQ(Balance(3), (QVariantList{-100.0, -3550.0}));
    EXPECT_EQ(Balance(4), (QVariantList{-1.0, -35.5}));
    // The lines come to 30 + 70 + 1 = 101 euros, or 3585.5 lira.
    EXPECT_EQ(Balance(1), (QVariantList{250.0 + 3585.5, 250.0 + 3585.5}));

    auto form = OpenTransfer(-1);
    form->AddLineDetached();
    form->AddLineDetached();
    // A second request for a line while one is still without an account adds nothing.
    EXPECT_EQ(form->detayQ->RecordCount(), 1);
    AddTarget(*form, 4, 2);
    EXPECT_EQ(form->detayQ->RecordCount(), 1) << "the waiting line took the account";
    form->AddLineDetached();
    form->AddLineDetached();
    EXPECT_EQ(form->detayQ->RecordCount(), 2);
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    // In SQL a NULL makes the whole concatenation NULL, so Coalesce puts "yok" in its place and
    // the empty line stays visible. That line is stored with its own number but moves no balance.
    EXPECT_EQ(Stored(QStringLiteral("Select Coalesce(CARIID, 'yok') || '/' || Coalesce(TUTAR, 'yok') || '/' || SIRANO From "
                                    "TBLCARIVIRMANDETAY Where BASLIKID = %1 Order By SIRANO").arg(kartNo)),
              QStringLiteral("4/2/1,yok/yok/2"));
    EXPECT_EQ(Balance(4), (QVariantList{-3.0, -106.5}));
}

TEST_F(TransferTest, ALineRemovedFromAStoredTransferGivesItsAccountBackAndLeavesTheTable)
{
    const int kartNo = SaveTransfer({{3, 10}, {4, 20}});
    auto edit = OpenTransfer(kartNo);
    ASSERT_TRUE(edit->detayQ->Locate(QStringLiteral("CARIID"), {4}));
    // The answer has to be queued before the command runs, because the question is asked inside
    // it.
    presenter.QueueAnswer(0);
    edit->cmdSatirSilExecute();
    EXPECT_DOUBLE_EQ(edit->Baslik(QStringLiteral("TUTARI")).AsFloat(), 355.0);
    ASSERT_TRUE(edit->SaveDocument());
    edit.reset();
    EXPECT_EQ(Stored("Select CARIID || '/' || TUTAR From TBLCARIVIRMANDETAY"), QStringLiteral("3/10"));
    EXPECT_EQ(Balance(4), (QVariantList{0.0, 0.0}));
    EXPECT_EQ(Balance(3), (QVariantList{-10.0, -355.0}));
    EXPECT_EQ(Balance(1), (QVariantList{605.0, 605.0}));
}

TEST_F(TransferTest, CancellingAStoredTransferGivesEveryAccountBackExactlyWhatItsSaveMoved)
{
    const QStringList before = Snapshot({"TBLCARI"});
    // Amounts whose lira values have more than two decimals on each line.
    const int kartNo = SaveTransfer({{3, 33.333}, {3, 33.333}, {4, 0.017}});
    // Each line is rounded before summing: 33.333 becomes 33.33, twice 66.66, where rounding the
    // sum would give 66.67. The lira value comes from the unrounded amount, 33.333 * 35.5 =
    // 1183.3215, so 1183.32 twice is 2366.64.
    EXPECT_EQ(Balance(3), (QVariantList{-66.66, -2366.64}));
    presenter.QueueAnswer(0);
    ASSERT_TRUE(DeleteCariVirman(kartNo));
    EXPECT_EQ(Snapshot({"TBLCARI"}), before);
    EXPECT_EQ(Count("Select COUNT(*) From TBLCARIVIRMAN Where DELETED = 1"), 1);

    // Halves of a cent, which the database and the program must round alike.
    for (const QList<std::pair<int, double>>& lines :
         {QList<std::pair<int, double>>{{3, 1.005}, {4, 2.675}}, {{3, -1.005}, {4, 0.125}, {4, 1.115}}}) {
        const QList<int> accounts{1, 3, 4};
        QList<QVariantList> start;
        // Read afresh for each set of lines, because tiny floating remainders of the previous set
        // may still be in the balances. The 1e-9 tolerance below absorbs these, yet a cent rounded
        // differently would fail.
        for (int kartNo : accounts)
            start << Balance(kartNo);
        const int id = SaveTransfer(lines);
        presenter.QueueAnswer(0);
        ASSERT_TRUE(DeleteCariVirman(id));
        // Compared to a trace of the floating sum, not to the cent.
        for (int a = 0; a < accounts.size(); ++a)
            for (int column : {0, 1})
                EXPECT_NEAR(Balance(accounts[a]).value(column).toDouble(), start[a].value(column).toDouble(), 1e-9)
                    << accounts[a] << ' ' << column;
    }
}

TEST_F(TransferTest, TheSourceIsNoTargetAndATransferWithoutLinesStoresZero)
{
    auto form = OpenTransfer(-1);
    QStringList offered;
    for (form->cariQ->First(); !form->cariQ->Eof(); form->cariQ->Next())
        offered << form->cariQ->FieldByName(QStringLiteral("KARTNO")).AsString();
    // Account 1 is missing because it is the source.
    EXPECT_EQ(offered, (QStringList{"2", "3", "4"}));
    EXPECT_FALSE(form->mainGrid->RowByName(QStringLiteral("rowCARIDOVIZTUTARI"))->Visible());
    EXPECT_FALSE(form->detayGrid->isVisibleTo(form.get()));
    ASSERT_TRUE(form->SaveDocument());
    form.reset();
    EXPECT_EQ(Stored("Select TUTARI || '/' || CARIDOVIZTUTARI From TBLCARIVIRMAN"), QStringLiteral("0/0"));
    EXPECT_EQ(Count("Select COUNT(*) From TBLCARIVIRMANDETAY"), 0);
    EXPECT_EQ(Balance(1), (QVariantList{250.0, 250.0}));
}

TEST_F(TransferTest, ASourceInDollarsRisesInDollarsWhenTheHeaderIsInLira)
{
    auto form = OpenTransfer(-1, 2);
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("KUR")).AsFloat(), 35.0);
    // Puts the header in lira at rate 1 while the source account stays in dollars. The amount for
    // the account must then be found by dividing by the account's own rate of 35, not by the
    // header's.
    EditRow(*form->baslikQ);
    form->Baslik(QStringLiteral("DOVIZID")).SetValue(0);
    form->Baslik(QStringLiteral("KUR")).SetValue(1.0);
    form->baslikQ->Post();
    AddTarget(*form, 3, 100);
    SetLine(*form, "KUR", 38.0);
    EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 3800.0);
    EXPECT_NEAR(form->Baslik(QStringLiteral("CARIDOVIZTUTARI")).AsFloat(), 3800.0 / 35, 1e-9);
    ASSERT_TRUE(form->SaveDocument());
    form.reset();
    const QVariantList balance = Balance(2);
    // The editor holds 3800 / 35 unrounded, but the balance moves by the rounded 108.57. The
    // tolerance is tight enough to tell that from 108.5714.
    EXPECT_NEAR(balance.value(0).toDouble(), -1234.5 + 108.57, 1e-6);
    EXPECT_NEAR(balance.value(1).toDouble(), -37035.0 + 3800, 1e-6);
    EXPECT_EQ(Balance(3), (QVariantList{-100.0, -3800.0}));
}

TEST_F(TransferTest, AStoredTransferWithoutLinesTakesTheSourcesRateWhenLinesAreAdded)
{
    // Account 2 in dollars at 35: a stored total of 0 tells no account rate.
    const struct {
        int source;
        double bakiye;
        double tlBakiye;
    } cases[] = {{1, 250.0 + 3550, 250.0 + 3550}, {2, -1234.5 + 3550 / 35.0, -37035.0 + 3550}};
    for (const auto& c : cases) {
        // Both passes use account 3, so its starting balance is read again each time.
        const QVariantList target = Balance(3);
        const int kartNo = SaveTransfer({}, c.source);
        auto edit = OpenTransfer(kartNo, c.source);
        AddTarget(*edit, 3, 100);
        ASSERT_TRUE(edit->SaveDocument()) << c.source;
        edit.reset();
        const QVariantList balance = Balance(c.source);
        // The expected value uses 3550 / 35 = 101.4286 unrounded while the balance moves by whole
        // cents, hence the tolerance of 0.01.
        EXPECT_NEAR(balance.value(0).toDouble(), c.bakiye, 0.01) << c.source;
        EXPECT_NEAR(balance.value(1).toDouble(), c.tlBakiye, 0.01) << c.source;
        EXPECT_EQ(Balance(3), (QVariantList{target.value(0).toDouble() - 100, target.value(1).toDouble() - 3550}))
            << c.source;
    }
}

TEST_F(TransferTest, ANegativeLineMovesTheSourceByTheSameAmount)
{
    const int kartNo = SaveTransfer({{3, 100}, {4, -150}});
    // Stored again unchanged: the header's total stays as the lines give it.
    auto edit = OpenTransfer(kartNo);
    // 100 - 150 = -50 euros, at 35.5 -1775 lira. The sign has to survive the reversal and the
    // second save, or account 1 would not end at -1525.
    EXPECT_DOUBLE_EQ(edit->Baslik(QStringLiteral("TUTARI")).AsFloat(), -1775.0);
    ASSERT_TRUE(edit->SaveDocument());
    edit.reset();
    EXPECT_EQ(Balance(3), (QVariantList{-100.0, -3550.0}));
    EXPECT_EQ(Balance(4), (QVariantList{150.0, 5325.0}));
    EXPECT_EQ(Balance(1), (QVariantList{250.0 - 1775, 250.0 - 1775}));
    EXPECT_EQ(Stored("Select TUTARI || '/' || CARIDOVIZTUTARI From TBLCARIVIRMAN"), QStringLiteral("-1775/-1775"));
}

TEST_F(TransferTest, AFailedSaveKeepsNothingAndLeavesTheEditorOpen)
{
    const struct {
        const char* event;
        const char* table;
        // Empty means the message text is not checked for this case; likewise an empty dump means
        // no file is looked for.
        const char* stepText;
        const char* dump;
    } cases[] = {
        {"INSERT", "TBLCARIVIRMANDETAY", "", ""},
        {"INSERT", "TBLCARIVIRMAN", "Başlık bilgileri saklanamadı\r\n", "Virman.SQL"},
        {"UPDATE", "TBLCARI", "", ""},
    };
    const QStringList tables{"TBLCARI", "TBLCARIVIRMAN", "TBLCARIVIRMANDETAY", "TBLLOG"};
    for (const auto& c : cases) {
        const QString label = QStringLiteral("%1 %2").arg(QLatin1String(c.event), QLatin1String(c.table));
        const QStringList before = Snapshot(tables);
        auto form = OpenTransfer(-1);
        AddTarget(*form, 3, 100);
        // The trigger makes SQLite abort the chosen statement with the text "engel", so the save
        // breaks at a different table in each case. Being temporary, it has to name the table
        // through main.
        Conn().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE %1 ON main.%2 BEGIN SELECT RAISE(ABORT, 'engel'); END")
                           .arg(QLatin1String(c.event), QLatin1String(c.table)));
        form->cmdSave->setVisible(true);
        // An action that is disabled ignores trigger(), and the save would then never be tried.
        form->cmdSave->setEnabled(true);
        form->cmdSave->trigger();
        // Dropped before the checks so that the same form can be saved further down.
        Conn().Execute(QStringLiteral("DROP TRIGGER refuse"));
        // Whichever table refused, all four must read as before, including what earlier steps of
        // the same save had already written.
        EXPECT_EQ(Snapshot(tables), before) << label.toStdString();
        EXPECT_TRUE(form->isVisible()) << label.toStdString();
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Belge saklanamadı")) << label.toStdString();
        EXPECT_TRUE(presenter.Last().text.contains(QString::fromUtf8(c.stepText) + QStringLiteral("engel")) || !*c.stepText)
            << label.toStdString() << presenter.Last().text.toStdString();
        if (*c.dump) {
            const QFileInfo dump(pathInProgramFolder(QLatin1String(c.dump)));
            EXPECT_TRUE(dump.exists()) << label.toStdString();
            // Masks out the read bits for group and others; the dump must have neither.
            EXPECT_EQ(dump.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions()) << label.toStdString();
        }
        EXPECT_EQ(form->detayQ->RecordCount(), 1) << label.toStdString();
        EXPECT_TRUE(form->SaveDocument()) << "saved once corrected: " << label.toStdString();
        form.reset();
        // The successful retry stored a transfer, so its rows are deleted and both balances put
        // back for the next case. TBLLOG needs no clearing because the snapshot is taken anew on
        // each pass.
        Conn().Execute(QStringLiteral("Delete From TBLCARIVIRMANDETAY"));
        Conn().Execute(QStringLiteral("Delete From TBLCARIVIRMAN"));
        Conn().Execute(QStringLiteral("Update TBLCARI Set BAKIYE = 250, TLBAKIYE = 250 Where KARTNO = 1"));
        Conn().Execute(QStringLiteral("Update TBLCARI Set BAKIYE = 0, TLBAKIYE = 0 Where KARTNO = 3"));
    }
}

TEST_F(TransferTest, TheLauncherIsTheOperationsEditorAndShowsTheWindow)
{
    const int kartNo = SaveTransfer({{3, 100}, {4, 20}});
    auto form = OpenTransfer(kartNo);
    form->resize(980, 560);
    SaveScreenshot(*form, QStringLiteral("carikartvirman"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cari Karta Virman"));
    // The same number that the log rows carry in MODUL.
    EXPECT_EQ(form->GetModulNo(), 80);
    // Registration must come before the two checks below, which look for the edit hook and the
    // form class name.
    RegisterVouchers();
    EXPECT_TRUE(static_cast<bool>(OperationHooks().EditCariKartVirman));
    EXPECT_TRUE(IsFormClassRegistered(QStringLiteral("TcariKartVirmanFrm")));
}

}  // namespace
