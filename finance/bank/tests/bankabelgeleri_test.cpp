/*
 * Saves bank documents through their real forms against the test database and checks what they
 * post to current accounts, cash boxes and lines. Most tests take the balances first, save a
 * document, then edit or cancel it and compare with the start. Rates decide the expected numbers:
 * a USD bank counts 30 per unit on the first day and 33 on the second, a TL bank 1. Questions are
 * answered by queuing the answer on the presenter before the call that asks.
 */
#include "finance/bank/tests/bankafixture.h"

#include "masterdata/sqlbase/deletions.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

const QString kCariId = QStringLiteral("CARIID");

using BankaBelgeTest = BankaTest;

// Every rate is local currency per unit; a line's amount is in the bank account's currency.
TEST_F(BankaBelgeTest, WiresMoveTheAccountsByTheLineValuedAtTheBanksRate)
{
    // An incoming wire lowers the account's balance and an outgoing one raises it. 300 TL from the
    // USD customer are 300 / 30 = 10 USD, so BAKIYE moves by -10 and TLBAKIYE by -300. 100 USD to
    // the TL supplier are 100 * 30 = 3000 in both. An account whose currency has no rate takes the
    // amount one to one.
    const struct {
        const char* name;
        bool incoming;
        int banka, cari;
        double tutar, bakiye, tlBakiye;  // the changes
    } cases[] = {
        {"TL bank, TL customer", true, 1, 1, 100, -100, -100},
        {"TL bank, USD customer", true, 1, 2, 300, -10, -300},
        {"USD bank, TL supplier", false, 2, 3, 100, 3000, 3000},
        {"TL bank, account in a currency without rates", false, 1, 4, 100, 100, 100},
        {"USD bank, USD customer", true, 3, 2, 20, -20, -600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so the last check shows that the cancellation undid this wire
        // completely.
        const QString start = Balances();
        const double bakiye = Bakiye(c.cari);
        const double tlBakiye = TLBakiye(c.cari);
        const int kartNo = SaveWire(c.incoming, c.banka, {{c.cari, c.tutar}});
        EXPECT_NEAR(Bakiye(c.cari) - bakiye, c.bakiye, 1e-6);
        EXPECT_NEAR(TLBakiye(c.cari) - tlBakiye, c.tlBakiye, 1e-6);
        presenter.QueueAnswer(0);
        // 20 is the incoming and 21 the outgoing wire, as in BankaIslemOfModul.
        EXPECT_TRUE(DeleteBankaHareket(c.incoming ? 20 : 21, kartNo));
        EXPECT_EQ(Balances(), start);
    }
}

TEST_F(BankaBelgeTest, AnEditedAmountReplacesWhatWasPosted)
{
    const double bakiye = Bakiye(1);
    const int kartNo = SaveWire(true, 1, {{1, 100}});
    // Opened again from the tables, so the edit works on a stored line and not on the form that
    // created it.
    auto form = OpenStored<TgelenHavaleFrm>(kartNo, 1);
    ASSERT_EQ(form->detayQ->RecordCount(), 1);
    form->detayQ->Edit();
    form->detayQ->FieldByName(QStringLiteral("TUTAR")).SetValue(80.0);
    form->detayQ->Post();
    form->cmdSaveExecute();
    ASSERT_TRUE(form->FSaved);
    // The 100 is taken back before the 80 is posted. Posting on top of it would leave -180,
    // posting nothing would leave -100.
    EXPECT_DOUBLE_EQ(Bakiye(1), bakiye - 80);
    EXPECT_DOUBLE_EQ(TLBakiye(1), bakiye - 80);
    presenter.QueueAnswer(0);
    EXPECT_TRUE(DeleteBankaHareket(20, kartNo));
    EXPECT_DOUBLE_EQ(Bakiye(1), bakiye);
}

// The edit takes back the stored lines at the stored date and bank, as the cancellation
// does, then posts the lines at the new date and bank.
TEST_F(BankaBelgeTest, AnEditToAnotherDateOrBankTakesBackExactlyWhatWasPosted)
{
    // The wire is first saved at bank 2, 10 USD at 30 = 300. Moved to the day of 33 it must end at
    // -330: taking it back at the new rate would give -300 + 330 - 330 = -300. Moved to the TL
    // bank, the line's 10 counts as 10 TL, so 300 - 300 + 10 = 10.
    const struct {
        const char* name;
        bool incoming;
        int cari;
        int newBanka;
        double tlAfter;  // TLBAKIYE change from the start after the edit
    } cases[] = {
        {"USD wire to a TL customer moved to a day of 33", true, 1, 2, -330},
        {"USD wire to a USD customer moved to a day of 33", true, 2, 2, -330},
        {"USD wire to a TL supplier moved to the TL bank", false, 3, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString start = Balances();
        const double tlBakiye = TLBakiye(c.cari);
        const int kartNo = SaveWire(c.incoming, 2, {{c.cari, 10}});
        EXPECT_NEAR(TLBakiye(c.cari) - tlBakiye, c.incoming ? -300 : 300, 1e-6);
        {
            // The outgoing form is held through its base class. The explicit conversion gives both
            // branches of the conditional the same type.
            std::unique_ptr<TgelenHavaleFrm> form =
                c.incoming ? OpenStored<TgelenHavaleFrm>(kartNo, 2)
                           : std::unique_ptr<TgelenHavaleFrm>(OpenStored<TgidenHavaleFrm>(kartNo, 2));
            form->baslikQ->Edit();
            form->Baslik(QStringLiteral("TARIH")).SetValue(QDateTime(Day2(), QTime(0, 0)));
            if (c.newBanka != 2) {
                // The bank's record in the form and the header's BANKAID are set together, so that
                // rate and stored bank agree.
                ReadBanka(c.newBanka, QStringLiteral("KARTNO"), form->FBanka);
                form->Baslik(QStringLiteral("BANKAID")).SetValue(c.newBanka);
            }
            form->cmdSaveExecute();
            ASSERT_TRUE(form->FSaved);
        }
        EXPECT_NEAR(TLBakiye(c.cari) - tlBakiye, c.tlAfter, 1e-6);
        // The second posting must be reversed with its own date and bank too, or the balances
        // would miss the start.
        presenter.QueueAnswer(0);
        EXPECT_TRUE(DeleteBankaHareket(c.incoming ? 20 : 21, kartNo));
        EXPECT_EQ(Balances(), start);
    }
}

TEST_F(BankaBelgeTest, AStoredWireLineUsedInInvoiceClosingStays)
{
    const int kartNo = SaveWire(true, 1, {{1, 100}, {3, 20}});
    // The lower ID is the line shown first, the one that First() selects below.
    const int used = Value("Select MIN(ID) From TBLBANKAGELENHAVALEDETAY").toInt();
    // Invoice closing points to the line's ID, not to the document's KARTNO. Type 12 stands with
    // incoming wires and 13 with outgoing ones.
    Insert("TBLFATURAKAPAT", {{"ISLEM", 2}, {"BELGENO", 9}, {"KAPATBELGETIPI", 12}, {"KAPATBELGENO", used}});
    auto form = OpenStored<TgelenHavaleFrm>(kartNo, 1);
    form->detayQ->First();
    form->cmdSatirSilExecute();
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu Evrak Fatura Kapatmada Kullanılmış\r\n\r\nSilinemez!"));
    EXPECT_EQ(form->detayQ->RecordCount(), 2);
    // The refusal must also leave no work row marked as deleted, because a marked row could vanish
    // from the view and still be there for the save.
    EXPECT_EQ(WorkRows(*form, " Where EDITSTATUS = 3"), 0);
    // The other line goes after the question.
    form->detayQ->Last();
    presenter.QueueAnswer(0);
    form->cmdSatirSilExecute();
    EXPECT_EQ(form->detayQ->RecordCount(), 1);
}

TEST_F(BankaBelgeTest, AWireUsedInInvoiceClosingIsNotCancelled)
{
    const struct {
        bool incoming;
        int kapatTipi;
    } cases[] = {{true, 12}, {false, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kapatTipi);
        const int kartNo = SaveWire(c.incoming, 1, {{1, 100}});
        const QString table = c.incoming ? QStringLiteral("TBLBANKAGELENHAVALE") : QStringLiteral("TBLBANKAGIDENHAVALE");
        const int line = Value(QStringLiteral("Select ID From %1DETAY Where BASLIKID = %2").arg(table).arg(kartNo)).toInt();
        Insert("TBLFATURAKAPAT", {{"ISLEM", 2}, {"BELGENO", 9}, {"KAPATBELGETIPI", c.kapatTipi}, {"KAPATBELGENO", line}});
        // Taken after the wire is posted, since a refused cancellation must keep the posting. The
        // first case's wire stays in the tables during the second.
        const QString posted = Balances();
        EXPECT_FALSE(DeleteBankaHareket(c.incoming ? 20 : 21, kartNo));
        EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu Evrak Fatura Kapatmada Kullanılmış\r\n\r\nSilinemez!"));
        EXPECT_EQ(Value(QStringLiteral("Select DELETED From %1 Where KARTNO = %2").arg(table).arg(kartNo)).toInt(), 0);
        EXPECT_EQ(Balances(), posted);
    }
}

TEST_F(BankaBelgeTest, ATransferLineTakesTheRateOfItsTargetBanksCurrency)
{
    auto form = NewForm<TbankaVirmanFrm>(1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Hesaplar Arası Virman"));
    const struct {
        int target;
        double kur;
    } lines[] = {{3, 30}, {2, 30}, {1, 1}};
    for (const auto& line : lines)
        AddLine(*form, QStringLiteral("BANKAID"), line.target, 100.0);
    // Record numbers start at 1, so this is the line to bank 2. It goes to TL bank 1 and the third
    // line goes the other way, from 1 to 2, so the rate must follow a changed target both from 30
    // to 1 and from 1 to 30.
    form->detayQ->SetRecNo(2);
    form->detayQ->Edit();
    form->detayQ->FieldByName(QStringLiteral("BANKAID")).SetValue(1);
    form->detayQ->Post();
    form->detayQ->SetRecNo(3);
    form->detayQ->Edit();
    form->detayQ->FieldByName(QStringLiteral("BANKAID")).SetValue(2);
    form->detayQ->Post();
    form->cmdSaveExecute();
    ASSERT_TRUE(form->FSaved);
    // Read in the order the lines were added: the untouched first line keeps 30, the edited ones
    // carry the rate of their new bank.
    EXPECT_EQ(Column("Select BANKAID || ':' || KUR From TBLBANKAVIRMANDETAY Order By ID"),
              (QStringList{"3:30", "1:1", "2:30"}));
    // Loaded again with its rates.
    auto stored = OpenStored<TbankaVirmanFrm>(form->FIslemNo, 1);
    stored->detayQ->Last();
    EXPECT_DOUBLE_EQ(stored->detayQ->FieldByName(QStringLiteral("KUR")).AsFloat(), 30);
}

TEST_F(BankaBelgeTest, ACashWithdrawalEntersItsCashBoxOnTheDocumentDate)
{
    auto form = NewForm<TbankaNakitCikisiFrm>(1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Bankadan Kasaya Nakit Çıkışı"));
    AddLine(*form, QStringLiteral("KASAID"), 2, 500.0);
    form->cmdSaveExecute();
    ASSERT_TRUE(form->FSaved);
    // The 500 stands in GIREN of cash box 2 with 0 in CIKAN; the single row also shows that
    // nothing was entered twice.
    EXPECT_EQ(Column("Select KASA || ':' || GIREN || ':' || CIKAN || ':' || TARIH From KASAHAREKET"),
              QStringList{"2:500:0:2024-03-06 00:00:00"});
    // A withdrawal concerns bank and cash box, so current account 1 keeps its balance.
    EXPECT_DOUBLE_EQ(Bakiye(1), 1234.5);
}

}  // namespace
