/*
 * Saves collection and payment vouchers against a real SQLite database and checks the account's
 * balance, the header, the lines and the log together. A collection lowers the balance and a
 * payment raises it, and an edit moves only the difference from what was stored before. The later
 * tests make single steps of the save fail, or kill the process halfway, and expect the tables to
 * be just as they were. Account 1 starts at 250 in both balances, which the expected figures build
 * on.
 */
#include "finance/vouchers/tests/testvoucher.h"

#include "framework/data/basedatamod.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "testsupport/killtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The tables compared before and after a failed save. The payment tables and the log are among
// them, so a write to the wrong place shows up as well.
const QStringList kVoucherTables{"TBLCARI", "TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCARICIKIS", "TBLCARICIKISDETAY",
                                 "TBLLOG"};

class VoucherSaveTest : public VoucherTest {
protected:
    // In the order shown, so a count taken earlier can be passed to mid() to get only the newer
    // messages.
    QStringList Remarks() const
    {
        QStringList remarks;
        for (const MessageRequest& request : presenter.Shown())
            remarks << request.remark;
        return remarks;
    }
};

TEST_F(VoucherSaveTest, CollectionCreditsTheAccountAndAnEditMovesOnlyTheDifference)
{
    const int kartNo = SaveCash(ftCariGiris, {100});
    // 250 - 100 = 150.
    EXPECT_EQ(Balance(1), (QVariantList{150.0, 150.0}));
    EXPECT_EQ(Column("Select CARIID || '/' || TUTARI || '/' || CARIDOVIZTUTARI || '/' || YIL || '/' || AY || '/' || KASA "
                     "From TBLCARIGIRIS Where KARTNO = " + QString::number(kartNo)),
              QStringList{"1/100/100/2025/3/1"});
    EXPECT_EQ(Column("Select ISLEM || '/' || TUTAR || '/' || KUR || '/' || SIRANO || '/' || STATUS From TBLCARIGIRISDETAY "
                     "Where BASLIKID = " + QString::number(kartNo)),
              QStringList{"0/100/1/1/0"});
    EXPECT_EQ(Count("Select COUNT(*) From TBLLOG Where ISLEM = 1"), 1);

    auto edit = Open(ftCariGiris, kartNo);
    EXPECT_EQ(edit->Line(QStringLiteral("IZAHAT")).AsString(), QStringLiteral("NAKİT"));
    edit->SetAmount(80);
    ASSERT_TRUE(edit->SaveDocument());
    edit.reset();
    // The old 100 is given back and the new 80 taken: 150 + 100 - 80 = 170. The payment below then
    // adds 100 and gives 270.
    EXPECT_EQ(Balance(1), (QVariantList{170.0, 170.0}));
    EXPECT_EQ(Count("Select COUNT(*) From TBLCARIGIRISDETAY"), 1);
    EXPECT_EQ(Value("Select TUTAR From TBLCARIGIRISDETAY").toDouble(), 80.0);

    SaveCash(ftCariCikis, {100});
    EXPECT_EQ(Balance(1), (QVariantList{270.0, 270.0}));
}

// The old account must be credited with the stored amount of 100 and the new one charged with the
// edited amount of 60. Mixing up the two amounts would leave account 1 at 210 or account 3 at
// -100.
TEST_F(VoucherSaveTest, AVoucherMovedToAnotherAccountGivesTheOldOneItsAmountBack)
{
    Insert("TBLCARI", {{"KARTNO", 3}, {"FIRMAKODU", "C003"}, {"FIRMAADI", "Yeni Firma"}, {"DOVIZID", 0}, {"BAKIYE", 0},
                       {"TLBAKIYE", 0}, {"DELETED", 0}});
    const int kartNo = SaveCash(ftCariGiris, {100});
    auto edit = Open(ftCariGiris, kartNo);
    TSelectCari other;
    ReadCari(3, QStringLiteral("KARTNO"), other);
    // The form holds the account twice, as the loaded card and as CARIID in the header, and the
    // test changes both together.
    edit->FCariKart = other;
    edit->baslikQ->Edit();
    edit->Baslik(QStringLiteral("CARIID")).SetValue(3);
    edit->baslikQ->Post();
    edit->SetAmount(60);
    ASSERT_TRUE(edit->SaveDocument());
    EXPECT_EQ(Balance(1), (QVariantList{250.0, 250.0}));
    EXPECT_EQ(Balance(3), (QVariantList{-60.0, -60.0}));
    EXPECT_EQ(Value("Select CARIID From TBLCARIGIRIS").toInt(), 3);
}

TEST_F(VoucherSaveTest, EditsOfAForeignCurrencyVoucherLeaveNoRemainderOnTheAccount)
{
    const auto save = [this](int belgeId) {
        auto form = Open(ftCariGiris, belgeId, 2);
        if (belgeId == -1) {
            form->baslikQ->Edit();
            // 33.33 x 35.12345 = 1170.6645885, which does not fit two decimals. If giving back and
            // taking again rounded differently, the remainder would grow with each of the ten
            // edits.
            form->Baslik(QStringLiteral("KUR")).SetValue(35.12345);
            form->baslikQ->Post();
            form->AddCashLine();
            form->SetAmount(33.33);
        }
        // ASSERT_TRUE cannot be used here, since it returns without a value and this lambda
        // returns the voucher's number.
        EXPECT_TRUE(form->SaveDocument());
        return form->FIslemNo;
    };
    const QVariantList before = Balance(2);
    const int kartNo = save(-1);
    const QVariantList once = Balance(2);
    // Proves that the first save moved the balance. Without it the last comparison would also pass
    // if nothing were ever written.
    EXPECT_NE(once, before);
    for (int edit = 0; edit < 10; ++edit)
        save(kartNo);
    EXPECT_EQ(Balance(2), once);
}

TEST_F(VoucherSaveTest, ARiskLimitIsWarnedOfByWhatTheVoucherDoesToTheBalance)
{
    Conn().Execute(QStringLiteral("Update TBLCARI Set BAKIYE = 900, TLBAKIYE = 900 Where KARTNO = 1"));
    // From a balance of 900 a payment of 150 leads to 1050 and is warned of, while a collection of
    // the same amount leads to 750 and is not.
    for (const auto& [kind, warned] : {std::pair{ftCariCikis, true}, std::pair{ftCariGiris, false}}) {
        auto form = Open(kind);
        const qsizetype shown = presenter.Shown().size();
        form->AddCashLine();
        form->SetAmount(150);
        EXPECT_EQ(form->IsWithinRiskLimit(), !warned) << kind;
        EXPECT_EQ(Remarks().mid(shown).contains(QStringLiteral("Müşteri Limiti Aşıldı")), warned) << kind;
    }
    auto settlement = Open(ftCariCikisTahsil);
    settlement->baslikQ->Edit();
    settlement->Baslik(QStringLiteral("TUTARI")).SetValue(5000.0);
    // Even 5000 passes, because a settlement does not move the account's balance.
    EXPECT_TRUE(settlement->IsWithinRiskLimit());
}

TEST_F(VoucherSaveTest, AVoucherWithoutAnAmountIsRefused)
{
    auto form = Open(ftCariGiris);
    // Adding a line and removing it again makes sure that both totals are worked out anew and fall
    // back to 0.
    form->AddCashLine();
    presenter.QueueAnswer(0);
    form->cmdSatirSilExecute();
    EXPECT_EQ(form->detayQ->RecordCount(), 0);
    EXPECT_EQ(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 0.0);
    EXPECT_EQ(form->Baslik(QStringLiteral("CARIDOVIZTUTARI")).AsFloat(), 0.0);
    EXPECT_FALSE(form->SaveDocument());
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Belge Tutarı"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Belge Tutarı 0 (Sıfır) veya daha küçük olamaz.\r\nBelge Saklanamaz"));
    EXPECT_EQ(Count("Select COUNT(*) From TBLCARIGIRIS"), 0);
    EXPECT_EQ(Balance(1), (QVariantList{250.0, 250.0}));
}

// Each step of the save failing in turn: the account, the header or the lines refuse.
TEST_F(VoucherSaveTest, AFailingStepLeavesTheDatabaseAsItWasAndTheEditorOpen)
{
    const int stored = SaveCash(ftCariGiris, {100});
    // The first three cases save a new voucher, the last three edit the stored one. Each names the
    // table and the event that is refused, the text expected in the message and the file the
    // failed statement is written to.
    const struct {
        const char* table;
        const char* event;
        bool edit;
        const char* stepText;
        const char* dump;
    } cases[] = {
        {"TBLCARI", "UPDATE", false, "", ""},
        {"TBLCARIGIRIS", "INSERT", false, "Başlık bilgileri saklanamadı", "Finansman.SQL"},
        {"TBLCARIGIRISDETAY", "INSERT", false, "Hareket bilgileri saklanamadı", "hareket.SQL"},
        {"TBLCARI", "UPDATE", true, "", ""},
        {"TBLCARIGIRIS", "UPDATE", true, "Başlık bilgileri saklanamadı", "baslik.SQL"},
        {"TBLCARIGIRISDETAY", "UPDATE", true, "Hareket bilgileri saklanamadı", "hareket.SQL"},
    };
    for (const auto& c : cases) {
        const QString label = QStringLiteral("%1 %2 %3").arg(c.table, c.event).arg(c.edit);
        // Taken before the editor opens, so a write while opening would be noticed too.
        const QStringList before = Snapshot(kVoucherTables);
        auto form = Open(ftCariGiris, c.edit ? stored : -1);
        if (!c.edit)
            form->AddCashLine();
        form->SetAmount(75);
        // A temporary trigger belongs to this connection and is not kept in the database file.
        // ABORT undoes only the refused statement and leaves the transaction open, so the steps
        // before it are undone only if the save itself rolls back.
        Conn().Execute(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE %1 ON main.%2 BEGIN SELECT RAISE(ABORT, 'engel'); END")
                           .arg(QLatin1String(c.event), QLatin1String(c.table)));
        const qsizetype shown = presenter.Shown().size();
        form->cmdSave->setVisible(true);
        // A disabled action ignores trigger(), and the test would then pass without having tried
        // to save.
        form->cmdSave->setEnabled(true);
        form->cmdSave->trigger();
        // Dropped before the first ASSERT, which could leave the test early, and before the second
        // save, which has to succeed.
        Conn().Execute(QStringLiteral("DROP TRIGGER refuse"));
        EXPECT_EQ(Snapshot(kVoucherTables), before) << label.toStdString();
        EXPECT_TRUE(form->isVisible()) << label.toStdString();
        EXPECT_FALSE(form->FSaved) << label.toStdString();
        ASSERT_EQ(form->detayQ->RecordCount(), 1) << label.toStdString();
        // The entered amount is still in the editor although nothing was stored.
        EXPECT_EQ(form->Line(QStringLiteral("TUTAR")).AsFloat(), 75.0) << label.toStdString();
        ASSERT_GT(presenter.Shown().size(), shown) << label.toStdString();
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Belge saklanamadı")) << label.toStdString();
        EXPECT_TRUE(presenter.Last().text.contains(QString::fromUtf8(c.stepText))) << label.toStdString();
        if (*c.dump) {
            const QFileInfo dump(pathInProgramFolder(QLatin1String(c.dump)));
            EXPECT_TRUE(dump.exists()) << label.toStdString();
            // The dump holds the voucher's data, so neither the group nor others may read it.
            EXPECT_EQ(dump.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions()) << label.toStdString();
        }
        // The user may correct and save again.
        EXPECT_TRUE(form->cmdSave->isEnabled()) << label.toStdString();
        EXPECT_TRUE(form->SaveDocument()) << label.toStdString();
        const int kartNo = form->FIslemNo;
        form.reset();
        if (!c.edit) {
            // Removes the new voucher that the second save stored and gives its 75 back to both
            // balances, so that the next case starts with only the voucher saved at the top.
            Conn().Execute(QStringLiteral("Delete From TBLCARIGIRISDETAY Where BASLIKID = %1").arg(kartNo));
            Conn().Execute(QStringLiteral("Delete From TBLCARIGIRIS Where KARTNO = %1").arg(kartNo));
            Conn().Execute(QStringLiteral("Update TBLCARI Set BAKIYE = BAKIYE + 75, TLBAKIYE = TLBAKIYE + 75 Where KARTNO = 1"));
        }
    }
}

TEST_F(VoucherSaveTest, AVoucherPayingAnInvoiceOpensReadOnly)
{
    const int kartNo = SaveCash(ftCariGiris, {100});
    // The link is made by document kind and number together, here kind 4 with this voucher's
    // number.
    Insert("TBLFATURAKAPAT", {{"ISLEM", 1}, {"BELGENO", 44}, {"KAPATBELGETIPI", 4}, {"KAPATBELGENO", kartNo}});
    const qsizetype shown = presenter.Shown().size();
    auto form = Open(ftCariGiris, kartNo);
    ASSERT_GT(presenter.Shown().size(), shown);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu Belge Fatura Kapatmada Kullanılmış\r\n\r\nDüzenlenemez!"));
    EXPECT_FALSE(form->cmdSave->isVisible());
    // The same number of a payment voucher is another document.
    EXPECT_FALSE(Open(ftCariCikis, kartNo)->IsUsedInClosing());
}

TEST_F(VoucherSaveTest, AStoredVoucherWithoutAnAccountTotalOpensOnTheAccountsRate)
{
    // With an account total of 0 no rate can be derived from the two totals, so the account's own
    // rate of 1.0 is used and the total is filled in as 40 on loading.
    Insert("TBLCARIGIRIS", {{"KARTNO", 9}, {"CARIID", 1}, {"BELGENO", "V9"}, {"TARIH", "2025-03-01 00:00:00"}, {"DOVIZID", 0},
                            {"KUR", 1.0}, {"TUTARI", 40.0}, {"CARIDOVIZTUTARI", 0.0}, {"DELETED", 0}, {"KASA", 1}});
    Insert("TBLCARIGIRISDETAY", {{"BASLIKID", 9}, {"ISLEM", 0}, {"STATUS", 0}, {"SIRANO", 1}, {"TUTAR", 40.0},
                                 {"KUR", 1.0}, {"DOVIZID", 0}, {"VADE", "2025-02-20 00:00:00"}});
    auto form = Open(ftCariGiris, 9);
    EXPECT_TRUE(form->cmdSave->isVisible());
    ASSERT_EQ(form->detayQ->RecordCount(), 1);
    EXPECT_EQ(form->FCariDovizKuru, 1.0);
    // The line was due nine days before the voucher's date, yet a loaded line counts at least one
    // day.
    EXPECT_EQ(form->Line(QStringLiteral("GUN")).AsInteger(), 1);
    EXPECT_EQ(form->Baslik(QStringLiteral("CARIDOVIZTUTARI")).AsFloat(), 40.0);
    EXPECT_EQ(form->Baslik(QStringLiteral("FIRMAKODU")).AsString(), QStringLiteral("C001"));
}

TEST_F(VoucherSaveTest, TwoEditorsNeverStoreOnePortfolioNumberTwice)
{
    auto first = Open(ftCariGiris);
    auto second = Open(ftCariGiris);
    for (auto* form : {first.get(), second.get()}) {
        form->AddReceiptLine();
        form->SetAmount(10);
        // Both editors offer the same number, since neither has stored anything yet. It is only
        // settled by the save, where the second editor moves on to B00000002.
        EXPECT_EQ(form->Line(QStringLiteral("PORTFOYNO")).AsString(), QStringLiteral("B00000001"));
    }
    ASSERT_TRUE(first->SaveDocument());
    ASSERT_TRUE(second->SaveDocument());
    EXPECT_EQ(Column("Select PORTFOYNO From TBLCARIGIRISDETAY Order By ID"), (QStringList{"B00000001", "B00000002"}));
}

// Run as a child by the kill test: a collection saved and killed once the balances moved.
TEST_F(VoucherSaveTest, DISABLED_KilledSaveChild)
{
    // The DISABLED_ prefix keeps this test out of normal runs, and this check stops it when it is
    // started by hand with disabled tests included.
    ASSERT_TRUE(test::IsKillChild());
    QFile report(qEnvironmentVariable("ZD_VOUCHER_KILL_REPORT"));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    // The path has to be on disk before the save starts, because a killed process can no longer
    // report it.
    report.write(SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8());
    report.close();
    auto form = Open(ftCariGiris);
    form->AddCashLine();
    form->SetAmount(100);
    // Called after the balances have been changed and before the save is complete, the moment at
    // which a half-finished save would do the most harm.
    form->afterBalances = [] { test::KillPoint(); };
    ASSERT_TRUE(form->SaveDocument());
    EXPECT_EQ(Balance(1), (QVariantList{150.0, 150.0}));
    EXPECT_EQ(Count("Select COUNT(*) From TBLCARIGIRISDETAY"), 1);
}

TEST_F(VoucherSaveTest, AKilledSaveLeavesTheDatabaseAsBefore)
{
    const QString reportFile = pathInProgramFolder(QStringLiteral("child.txt"));
    const QStringList env{QStringLiteral("ZD_VOUCHER_KILL_REPORT=") + reportFile};
    const auto childDatabase = [&]() {
        QFile report(reportFile);
        EXPECT_TRUE(report.open(QIODevice::ReadOnly));
        return QString::fromUtf8(report.readAll());
    };
    // Opens the child's file with a connection of its own and returns the integrity result, the
    // two balances and the number of headers and lines. It then deletes the folder around the
    // file, so it can be called only once for each child.
    const auto childState = [&](const QString& file) {
        Connection db;
        db.Settings().driver = DbDriver::SQLite;
        db.Settings().database = file;
        QStringList state{db.Fetch(QStringLiteral("PRAGMA integrity_check")).rows.front().value(0).toString()};
        for (const QVariantList& row : db.Fetch(QStringLiteral("Select BAKIYE, TLBAKIYE From TBLCARI Where KARTNO = 1")).rows)
            state << row.value(0).toString() + u'/' + row.value(1).toString();
        state << db.Fetch(QStringLiteral("Select COUNT(*) From TBLCARIGIRIS")).rows.front().value(0).toString()
              << db.Fetch(QStringLiteral("Select COUNT(*) From TBLCARIGIRISDETAY")).rows.front().value(0).toString();
        // Closed before the folder is removed, as an open file cannot be deleted on Windows.
        db.Close();
        QDir(QFileInfo(file).path()).removeRecursively();
        return state;
    };
    // The first run kills nothing and shows that the save succeeds and passes exactly one kill
    // point. Only then does killing at point 1 below say anything about the save.
    const test::KillChildResult counted =
        test::RunKillChild(QStringLiteral("VoucherSaveTest.DISABLED_KilledSaveChild"), 0, programFolder(), env);
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    ASSERT_EQ(counted.pointsPassed, 1);

    const test::KillChildResult killed =
        test::RunKillChild(QStringLiteral("VoucherSaveTest.DISABLED_KilledSaveChild"), 1, programFolder(), env);
    ASSERT_TRUE(killed.killed) << killed.output.toStdString();
    // The balance is 250 again although it had already been changed when the process died, and
    // neither a header nor a line was left behind.
    EXPECT_EQ(childState(childDatabase()), (QStringList{"ok", "250/250", "0", "0"}));
}

}  // namespace
