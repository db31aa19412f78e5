/*
 * Checks the series rules as plain functions first, then the dialogs that use them, on a test
 * database with a fixed day. A dialog test registers a handler by dialog name and then calls the
 * function that opens the dialog; the handler types, checks and closes it, and the test compares
 * the record that comes back. Handlers must be in place before the call, also for a dialog that
 * another dialog opens. Expected rates, bank lists and dates rest on the rows and the clock set in
 * SetUp.
 */
#include "finance/portfolio/belgetipi.h"
#include "finance/portfolio/cekbilgi.h"
#include "finance/portfolio/senetbilgi.h"
#include "finance/portfolio/siralibilgi.h"
#include "finance/portfolio/siralievrak.h"
#include "finance/portfolio/visabilgi.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationhooks.h"
#include "finance/portfolio/registerportfolio.h"
#include "platform/text/clock.h"
#include "platform/ui/calcedit.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "finance/portfolio/tests/dialogsteps.h"
#include "testsupport/screenshot.h"
#include "testsupport/tradefixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Midnight matches what NextVade returns, so whole QDateTime values can be compared and not just
// their dates.
QDateTime Day(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

}  // namespace

TEST(SeriesRulesTest, MonthlyDueDatesKeepTheStartDayShortenedAtMonthEnd)
{
    TSiraliEvrak evrak;
    evrak.baslamaVade = Day(2024, 1, 31);
    QList<QDate> dates{evrak.baslamaVade.date()};
    // Each date is computed from the one before it, as a real series does. This is what shows that
    // the 29 of February does not stick: with the day taken from the previous date, March would
    // come out as the 29th.
    for (int i = 1; i < 5; ++i)
        dates << NextVade(evrak, QDateTime(dates.last(), QTime(0, 0))).date();
    EXPECT_EQ(dates, (QList<QDate>{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31), QDate(2024, 4, 30),
                                   QDate(2024, 5, 31)}));
    evrak.baslamaVade = Day(2023, 1, 31);
    EXPECT_EQ(NextVade(evrak, evrak.baslamaVade), Day(2023, 2, 28));

    // Without a start date the day comes from the previous date: the 30th, shortened to 29 in
    // February 2024.
    evrak.baslamaVade = QDateTime();
    EXPECT_EQ(NextVade(evrak, Day(2024, 1, 30)), Day(2024, 2, 29));

    evrak.baslamaVade = Day(2024, 11, 15);
    // 11 + 14 = 25 months, less 12 twice, is month 1 of 2026, so the year has to advance by two.
    evrak.VadeAralik = 14;
    EXPECT_EQ(NextVade(evrak, evrak.baslamaVade), Day(2026, 1, 15));

    // In days mode the start date plays no part and no day is shortened: 30 days from 31 March is
    // 30 April by plain counting. The last check starts at 15:20 and still expects midnight, so
    // the time of day is dropped.
    evrak.AralikTip = 0;
    evrak.VadeAralik = 30;
    evrak.baslamaVade = Day(2024, 3, 1);
    EXPECT_EQ(NextVade(evrak, evrak.baslamaVade), Day(2024, 3, 31));
    EXPECT_EQ(NextVade(evrak, Day(2024, 3, 31)), Day(2024, 4, 30));
    EXPECT_EQ(NextVade(evrak, QDateTime(QDate(2024, 3, 31), QTime(15, 20))), Day(2024, 4, 30));
}

TEST(SeriesRulesTest, WholeNumbersCountOnOtherNumbersTakeTheirPlace)
{
    // A10 is not a whole number, so the place is appended to the first number: A101, then A102 and
    // not A1012. The eleven nines do not fit in 32 bits and must grow by a digit. For 000 the sum
    // is 001, and dropping the leading zeros leaves 1.
    const struct {
        const char* first;
        QStringList expected;
    } cases[] = {
        {"00120", {"00120", "121", "122"}},
        {"100", {"100", "101", "102"}},
        {"A10", {"A10", "A101", "A102"}},
        {"A-5", {"A-5", "A-51", "A-52"}},
        {"99999999999", {"99999999999", "100000000000", "100000000001"}},
        {"000", {"000", "1", "2"}},
    };
    for (const auto& c : cases) {
        QStringList numbers{QLatin1String(c.first)};
        // The first document has place 0 and is already in the list, so the places asked for are 1
        // and 2.
        for (int k = 1; k < 3; ++k)
            numbers << NextSeriesNumber(numbers.first(), numbers.last(), k);
        EXPECT_EQ(numbers, c.expected) << c.first;
    }
}

TEST(ChooserListsTest, EveryListInItsOrder)
{
    EXPECT_EQ(EvrakTipiOptions(etCikis), (QStringList{"Nakit", "Çek Ciro", "Şahsi Çek", "Senet Ciro", "Şahsi Senet",
                                                       "Şahsi VİSA", "Dekont"}));
    EXPECT_EQ(EvrakTipiOptions(etGiris), (QStringList{"Nakit", "Çek", "Senet", "VİSA", "Dekont", "Taksit"}));
    EXPECT_EQ(EvrakTipiOptions(etBankaOdeme), (QStringList{"Şahsi Çek", "Şahsi Senet", "Şahsi VİSA"}));
    EXPECT_EQ(EvrakTipiOptions(etKarmaFatura).size(), 5);
    // Values on either side of the known kinds give an empty list instead of failing; the chooser
    // test below opens a dialog on such a value.
    EXPECT_TRUE(EvrakTipiOptions(14).isEmpty());
    EXPECT_TRUE(EvrakTipiOptions(-1).isEmpty());
    EXPECT_FALSE(IsStokTipiList(etBankaOdeme));
    EXPECT_TRUE(IsStokTipiList(etKumasDokumaGiris));
    EXPECT_TRUE(IsStokTipiList(etKarmaFatura));
}

// The main window on the period database with the bank cards and the document tables;
// "today" is 11 March 2025, with a dollar buying rate of 35.1.
class PortfolioDialogTest : public TradeDataTest {
protected:
    // The base fixture is set up before its connection is used. The rate row carries the same day
    // as the fixed clock, which is how a test can expect today's rate to be 35.1; moving one means
    // moving the other.
    void SetUp() override
    {
        TradeDataTest::SetUp();
        Clock::SetFixed(QDateTime(QDate(2025, 3, 11), QTime(9, 0)));
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLBANKALAR", "TBLCEKGIRIS", "TBLSAHSICEK", "TBLSENETGIRIS", "TBLVISAGIRIS"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Insert("TBLKURLAR", {{"TARIH", "2025-03-11 00:00:00"}, {"DOVIZID", 1}, {"ALIS", 35.1}, {"SATIS", 35.4}});
        Insert("TBLBANKALAR", {{"KARTNO", 5}, {"BANKAKODU", "ZB"}, {"BANKAADI", "Ziraat"}, {"SUBE", "Kızılay"},
                               {"HESAPNO", "111"}, {"DELETED", 0}});
        // This card leaves DELETED unset, while card 7 is marked deleted. The own cheque test
        // expects two banks, so an unset mark has to count as live.
        Insert("TBLBANKALAR", {{"KARTNO", 6}, {"BANKAKODU", "IS"}, {"BANKAADI", "İş Bankası"}, {"SUBE", "Ulus"},
                               {"HESAPNO", "222"}});
        Insert("TBLBANKALAR", {{"KARTNO", 7}, {"BANKAKODU", "XX"}, {"BANKAADI", "Kapalı"}, {"DELETED", 1}});
    }
    void TearDown() override
    {
        // The clock is not part of the fixture object, so 11 March would otherwise stay set for
        // the tests that run afterwards.
        Clock::SetFixed(QDateTime());
        TradeDataTest::TearDown();
    }

    // Binds the shared helper to this fixture's presenter. The handler runs later, when the tested
    // code opens the dialog of that name, so locals it captures by reference must still be alive
    // then.
    template <class Dialog>
    void OnShown(const QString& name, std::function<int(Dialog&)> handler)
    {
        OnDialogShown<Dialog>(presenter, name, handler);
    }
};

TEST_F(PortfolioDialogTest, ChooserAnswersThePositionAndRebuildsItsList)
{
    int shown = 0;
    OnShown<TbelgeTipi>(QStringLiteral("TbelgeTipi"), [&](TbelgeTipi& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Belge Tipi"));
        EXPECT_EQ(dialog.myPanel->Header(), QStringLiteral("Belge Tipi"));
        EXPECT_EQ(dialog.Items(), EvrakTipiOptions(etCikis));
        EXPECT_EQ(dialog.EvrakTipiRB->title(), QStringLiteral(" Seçenekler "));
        return ClickOk(dialog);
    });
    // The handler confirms without choosing anything, so the answer is the preselected first
    // position, 0.
    EXPECT_EQ(ChooseEvrakTipi(etCikis), 0);

    TbelgeTipi dialog(main.get());
    dialog.SetEvrakTipi(etCikis);
    dialog.show();
    // Position 4 exists in the seven outgoing kinds but not in the two of the next list. Reusing
    // the same dialog shows that the rebuilt list starts again at 0 and does not carry the old
    // position over.
    dialog.SetItemIndex(4);
    dialog.hide();
    dialog.SetEvrakTipi(etTakas);
    dialog.show();
    EXPECT_EQ(dialog.Items(), (QStringList{"Çek", "Senet"}));
    EXPECT_EQ(dialog.ItemIndex(), 0);
    dialog.cmdCancel->trigger();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    dialog.SetEvrakTipi(etKumasBoyamaCikis);
    dialog.show();
    EXPECT_EQ(dialog.myPanel->Header(), QStringLiteral("Stok Tipi"));
    EXPECT_EQ(dialog.myPanel->Remark(), QStringLiteral("Eklenecek Stok Tipini Seçin"));
    dialog.hide();
    // With no entries there is nothing to preselect, so the position is -1 and not 0.
    dialog.SetEvrakTipi(TEvrakTipi(14));
    dialog.show();
    EXPECT_TRUE(dialog.Items().isEmpty());
    EXPECT_EQ(dialog.ItemIndex(), -1);
    dialog.hide();

    // Registered under the same name, this handler answers the next chooser in place of the first
    // one, which is why shown stays at 1. Cancelling gives -1, which cannot be mistaken for the
    // first position.
    presenter.OnDialog(QStringLiteral("TbelgeTipi"), [](QDialog& d) {
        d.show();
        d.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        return d.result();
    });
    EXPECT_EQ(ChooseEvrakTipi(etGiris), -1);
    EXPECT_EQ(shown, 1);
}

TEST_F(PortfolioDialogTest, SeriesAmountsFollowEachOtherByPlainDivision)
{
    TSiraliEvrak series;
    series.baslamaVade = Day(2025, 4, 1);
    series.Tutar = 50;
    OnShown<TSiraliBilgi>(QStringLiteral("TSiraliBilgi"), [](TSiraliBilgi& d) {
        EXPECT_TRUE(d.ayRadio->isChecked());
        EXPECT_EQ(d.ToplamTutar->text(), QStringLiteral("50,00"));
        EXPECT_EQ(d.ParaBirimi->currentText(), QStringLiteral("TL"));
        // The count is set before the total is typed, so 100 is divided by 3. The record keeps the
        // full quotient and only the field shows 33,33; reading the amount back from the text
        // would lose the rest.
        d.evrakSayisi->setValue(3);
        TypeInto(d.ToplamTutar, QStringLiteral("100"));
        EXPECT_EQ(d.GetEvrak().Tutar, 100.0 / 3);
        EXPECT_EQ(d.Tutar->text(), QStringLiteral("33,33"));
        // The other direction: 20 times 3 documents makes the total 60, replacing the 100 typed
        // before.
        TypeInto(d.Tutar, QStringLiteral("20"));
        EXPECT_EQ(d.ToplamTutar->text(), QStringLiteral("60,00"));
        d.GunRadio->setChecked(true);
        d.VadeAralik->setValue(10);
        return ClickOk(d);
    });
    ASSERT_TRUE(ShowSiraliBilgi(series));
    EXPECT_EQ(series.Tutar, 20);
    EXPECT_EQ(series.EvrakSayisi, 3);
    EXPECT_EQ(series.AralikTip, 0);
    EXPECT_EQ(series.VadeAralik, 10);
    EXPECT_EQ(series.DovizID, 0);
    EXPECT_EQ(series.baslamaVade, Day(2025, 4, 1));

    // Cancelling must leave the caller's record alone: the dialog holds 5 documents when it is
    // rejected, yet the series still has the 3 confirmed earlier.
    presenter.OnDialog(QStringLiteral("TSiraliBilgi"), [](QDialog& d) {
        d.show();
        static_cast<TSiraliBilgi&>(d).evrakSayisi->setValue(5);
        d.reject();
        return d.result();
    });
    EXPECT_FALSE(ShowSiraliBilgi(series));
    EXPECT_EQ(series.EvrakSayisi, 3);
}

TEST_F(PortfolioDialogTest, ReceivedChequeTakesTheSeriesAndTodaysRate)
{
    TCekBilgisi cek;
    cek.Banka = QStringLiteral("Halkbank");
    cek.Sube = QStringLiteral("Merkez");
    cek.KesideEden = QStringLiteral("Deniz Gıda");
    cek.Vade = Day(2025, 3, 4);
    cek.DovizID = 0;
    TSiraliEvrak series;
    // This dialog opens from inside the cheque dialog's handler, when the series button is
    // clicked, so both handlers are registered before EditCekBilgi runs. The series was passed in
    // without a start date and takes the cheque's due date, 4 March.
    OnShown<TSiraliBilgi>(QStringLiteral("TSiraliBilgi"), [](TSiraliBilgi& d) {
        EXPECT_EQ(d.GetEvrak().baslamaVade, Day(2025, 3, 4));
        d.evrakSayisi->setValue(3);
        // Both amounts are typed and the later one wins: 100 over 3 documents is replaced by 20
        // each, and 20 is what the cheque receives.
        TypeInto(d.ToplamTutar, QStringLiteral("100"));
        TypeInto(d.Tutar, QStringLiteral("20"));
        SelectComboKey(*d.ParaBirimi, 1);
        return ClickOk(d);
    });
    OnShown<TcekBilgi>(QStringLiteral("TcekBilgi"), [](TcekBilgi& d) {
        EXPECT_TRUE(d.Banka->isVisibleTo(&d));
        EXPECT_FALSE(d.bankaLCB->isVisibleTo(&d));
        EXPECT_EQ(d.Banka->currentText(), QStringLiteral("Halkbank"));
        EXPECT_EQ(d.doviz->currentText(), QStringLiteral("TL"));
        EXPECT_EQ(d.cekSayisi->text(), QStringLiteral("1 adet Çek"));
        // A received cheque cannot be confirmed without an amount, and a typed 0 counts as none.
        // The 20 brought back by the series is what enables the button.
        EXPECT_FALSE(d.okButton->isEnabled());
        TypeInto(d.Tutar, QStringLiteral("0"));
        EXPECT_FALSE(d.okButton->isEnabled());
        d.siraButton->click();
        EXPECT_EQ(d.cekSayisi->text(), QStringLiteral("3 adet Çek"));
        EXPECT_EQ(d.Tutar->text(), QStringLiteral("20,00"));
        EXPECT_TRUE(d.okButton->isEnabled());
        TypeInto(d.Belge, QStringLiteral("00120"));
        return ClickOk(d);
    });
    ASSERT_TRUE(EditCekBilgi(cek, series, true));
    EXPECT_EQ(series.EvrakSayisi, 3);
    EXPECT_EQ(cek.Tutar, 20);
    // Currency 1 was chosen in the series dialog, not here, so it has to travel back together with
    // its symbol and rate. The rate is the buying one, 35.1, not the selling 35.4.
    EXPECT_EQ(cek.DovizID, 1);
    EXPECT_EQ(cek.ParaBirimi, QStringLiteral("USD"));
    EXPECT_EQ(cek.Kur, 35.1);
    EXPECT_EQ(cek.BankaID, 1);
    EXPECT_EQ(cek.Banka, QStringLiteral("Halkbank"));
    EXPECT_EQ(cek.Sube, QStringLiteral("Merkez"));
    EXPECT_EQ(cek.BelgeNo, QStringLiteral("00120"));
    EXPECT_EQ(cek.Vade, Day(2025, 3, 4));
    // The issue date is the fixed clock's day, although the due date of 4 March lies before it;
    // the dialog accepts that order.
    EXPECT_EQ(cek.KesideTarihi, Day(2025, 3, 11));
}

TEST_F(PortfolioDialogTest, OwnChequeIsDrawnOnABankCard)
{
    TCekBilgisi cek;
    cek.Sahsi = true;
    cek.BankaID = 5;
    cek.Sube = QStringLiteral("kept out");
    cek.Tutar = 250;
    cek.KesideEden = QStringLiteral("Deniz");
    TSiraliEvrak series;
    OnShown<TcekBilgi>(QStringLiteral("TcekBilgi"), [](TcekBilgi& d) {
        EXPECT_FALSE(d.Banka->isVisibleTo(&d));
        // Three cards exist and the deleted one is left out. The branch is empty at first, neither
        // the text passed in nor that of card 5; it is filled once another card is selected,
        // together with the account number.
        EXPECT_EQ(d.bankaLCB->count(), 2);
        EXPECT_EQ(d.bankaLCB->currentText(), QStringLiteral("Ziraat"));
        EXPECT_EQ(d.Sube->text(), QString());
        EXPECT_EQ(d.Kesideci->text(), QStringLiteral("ŞAHSİ"));
        EXPECT_TRUE(d.Kesideci->isReadOnly());
        EXPECT_TRUE(d.Sube->isReadOnly());
        EXPECT_TRUE(d.okButton->isEnabled());
        SelectComboKey(*d.bankaLCB, 6);
        EXPECT_EQ(d.Sube->text(), QStringLiteral("Ulus"));
        EXPECT_EQ(d.Hesap->text(), QStringLiteral("222"));
        return ClickOk(d);
    });
    ASSERT_TRUE(EditCekBilgi(cek, series, false));
    EXPECT_EQ(cek.BankaID, 6);
    EXPECT_EQ(cek.Banka, QStringLiteral("İş Bankası"));
    EXPECT_EQ(cek.HesapNo, QStringLiteral("222"));
    // The drawer passed in is replaced for good: the fixed text shown in the read-only field is
    // also what the record returns.
    EXPECT_EQ(cek.KesideEden, QStringLiteral("ŞAHSİ"));
    EXPECT_EQ(cek.Kur, 1);
}

TEST_F(PortfolioDialogTest, ProcessedAndStoredChequesOpenReadOnly)
{
    TCekBilgisi cek;
    cek.Status = 3;
    cek.Tutar = 40;
    TSiraliEvrak series;
    OnShown<TcekBilgi>(QStringLiteral("TcekBilgi"), [](TcekBilgi& d) {
        EXPECT_FALSE(d.okButton->isVisibleTo(&d));
        EXPECT_FALSE(d.siraButton->isVisibleTo(&d));
        EXPECT_EQ(d.cancelButton->text(), QStringLiteral("Kapat"));
        EXPECT_TRUE(d.Tutar->isReadOnly());
        EXPECT_TRUE(d.Vade->isReadOnly());
        EXPECT_FALSE(d.doviz->isEnabled());
        EXPECT_TRUE(d.cekSayisi->isVisibleTo(&d));
        EXPECT_EQ(d.cekSayisi->text(), QStringLiteral("İşlem Gören Evrak Düzeltilemez..."));
        EXPECT_TRUE(d.cekSayisi->font().bold());
        // The OK action exists apart from its hidden button and can still be triggered. It must do
        // nothing here, so the result stays 0 until the dialog is rejected.
        d.cmdOK->trigger();
        EXPECT_EQ(d.result(), 0);
        d.reject();
        return d.result();
    });
    EXPECT_FALSE(EditCekBilgi(cek, series, true));

    // Status 0 would be editable by state alone, so the read-only fields come from opening a
    // stored cheque by its ID. That is also why the notice about processed documents stays hidden
    // this time.
    Insert("TBLCEKGIRIS", {{"ID", 9}, {"BANKA", "Halkbank"}, {"BELGENO", "555"}, {"TUTARI", 75}, {"STATUS", 0},
                           {"VADE", "2025-04-01 00:00:00"}, {"DOVIZID", 0}});
    RegisterPortfolio();
    OnShown<TcekBilgi>(QStringLiteral("TcekBilgi"), [](TcekBilgi& d) {
        EXPECT_EQ(d.Belge->text(), QStringLiteral("555"));
        EXPECT_EQ(d.Vade->date(), QDate(2025, 4, 1));
        EXPECT_TRUE(d.Belge->isReadOnly());
        EXPECT_FALSE(d.cekSayisi->isVisibleTo(&d));
        EXPECT_FALSE(d.okButton->isVisibleTo(&d));
        EXPECT_FALSE(d.siraButton->isVisibleTo(&d));
        EXPECT_EQ(d.cancelButton->text(), QStringLiteral("Kapat"));
        d.reject();
        return d.result();
    });
    ASSERT_TRUE(CallRoutine(OperationHooks().ShowCekBilgi, "ShowCekBilgi", 9, false));
    // Runs are counted under the class name with its namespace, while handlers are registered
    // under the short name. Two means that both openings in this test really reached the dialog.
    EXPECT_EQ(presenter.DialogsRun().count(QStringLiteral("zd::TcekBilgi")), 2);
}

TEST_F(PortfolioDialogTest, OwnBondDrawerReadsSahsiAndStaysEditable)
{
    TSenetBilgisi senet;
    senet.Sahsi = true;
    senet.KesideEden = QStringLiteral("Deniz");
    senet.Sehir = QStringLiteral("Ankara");
    TSiraliEvrak series;
    OnShown<TsenetBilgi>(QStringLiteral("TsenetBilgi"), [](TsenetBilgi& d) {
        EXPECT_EQ(d.Kesideci->text(), QStringLiteral("ŞAHSİ"));
        // Unlike on an own cheque, the text is only a starting value here: it can be typed over,
        // and the typed name is what comes back.
        EXPECT_FALSE(d.Kesideci->isReadOnly());
        EXPECT_EQ(d.Sehir->currentText(), QStringLiteral("Ankara"));
        EXPECT_EQ(d.senetSayisi->text(), QStringLiteral("1 adet Senet"));
        // No amount was given and the bond can still be confirmed, returning 0; the received
        // cheque dialog refuses the same.
        EXPECT_TRUE(d.okButton->isEnabled());
        TypeInto(d.Kesideci, QStringLiteral("Ahmet"));
        TypeInto(d.TCKimlik, QStringLiteral("12345678901"));
        return ClickOk(d);
    });
    ASSERT_TRUE(EditSenetBilgi(senet, series, true));
    EXPECT_EQ(senet.KesideEden, QStringLiteral("Ahmet"));
    EXPECT_EQ(senet.TCKimlikNo, QStringLiteral("12345678901"));
    EXPECT_EQ(senet.Tutar, 0);
    EXPECT_EQ(senet.ParaBirimi, QStringLiteral("TL"));
    EXPECT_EQ(senet.Kur, 1);
}

TEST_F(PortfolioDialogTest, CollectedCardIsAnnouncedAndShownReadOnly)
{
    TVISABilgisi visa;
    visa.Status = 1;
    visa.Banka = 5;
    visa.Tutari = 300;
    visa.TaksitSayisi = 3;
    OnShown<TVISABilgi>(QStringLiteral("TVISABilgi"), [this](TVISABilgi& d) {
        // One message has already been shown when this handler starts, so the announcement comes
        // before the dialog and not after it closes.
        EXPECT_EQ(presenter.Shown().size(), 1);
        EXPECT_EQ(d.banka->currentText(), QStringLiteral("Ziraat"));
        EXPECT_EQ(d.banka->count(), 1);
        EXPECT_FALSE(d.okButton->isVisibleTo(&d));
        EXPECT_EQ(d.cancelButton->text(), QStringLiteral("Kapat"));
        EXPECT_TRUE(d.KartNo->isReadOnly());
        d.reject();
        return d.result();
    });
    EXPECT_FALSE(EditVISABilgi(visa));
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("VİSA Bilgisi"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Tahsil Edilen VİSA Düzeltilemez"));

    visa.Status = 0;
    visa.IslemTarihi = Day(2025, 3, 11);
    OnShown<TVISABilgi>(QStringLiteral("TVISABilgi"), [](TVISABilgi& d) {
        // Clears the bank selection, which has to come back as 0 and not as the 5 the record held
        // before.
        d.banka->setCurrentIndex(-1);
        TypeInto(d.Tutar, QStringLiteral("0"));
        d.KartAdi->setEditText(QStringLiteral("Bonus"));
        return ClickOk(d);
    });
    ASSERT_TRUE(EditVISABilgi(visa));
    EXPECT_EQ(visa.Banka, 0);
    EXPECT_EQ(visa.Tutari, 0);
    EXPECT_EQ(visa.KartAdi, QStringLiteral("Bonus"));
    EXPECT_EQ(visa.IslemTarihi, Day(2025, 3, 11));
    // The expiry date was never filled in and stays invalid instead of turning into some default
    // day. The message count below is still 1, as an uncollected card is not announced.
    EXPECT_FALSE(visa.SonKullanmaTarihi.isValid());
    EXPECT_EQ(presenter.Shown().size(), 1);
}

TEST_F(PortfolioDialogTest, LookupListsFindTheLocalCurrencyAndLiveBanksOnly)
{
    EXPECT_EQ(CurrencyListSQL(QStringLiteral("TL"), true),
              QStringLiteral("Select KARTNO AS ID, SEMBOL FROM TBLDOVIZLER WHERE DELETED = 0 UNION ALL SELECT '0', 'TL'"));
    // The two forms differ in more than the symbol: this one merges with UNION and a numeric 0,
    // the other with UNION ALL and a quoted '0'. The apostrophe in the symbol must be doubled, or
    // it would end the SQL text early.
    EXPECT_EQ(CurrencyListSQL(QStringLiteral("Y'TL"), false),
              QStringLiteral("Select KARTNO AS ID, SEMBOL FROM TBLDOVIZLER WHERE DELETED = 0 UNION SELECT 0, 'Y''TL'"));
    // The caller supplies the expression for the deleted mark; wrapped like this, a null mark
    // compares as 0 and the bank stays listed.
    EXPECT_EQ(ChequeBankListSQL(QStringLiteral("ISNULL(DELETED, 0)")),
              QStringLiteral("Select ID, KARTNO, BANKAKODU, BANKAADI AS BANKA, SUBE, HESAPNO From TBLBANKALAR "
                             "WHERE ISNULL(DELETED, 0) = 0"));
}

// No handler is needed, since the dialogs are filled and shown directly and not run through the
// presenter. Only a non-empty answer from the save is checked; the look of the dialogs is not
// compared with anything.
TEST_F(PortfolioDialogTest, Screenshots)
{
    TCekBilgisi cek;
    cek.Banka = QStringLiteral("Halkbank");
    cek.Sube = QStringLiteral("Merkez");
    cek.BelgeNo = QStringLiteral("00120");
    cek.KesideEden = QStringLiteral("Deniz Gıda");
    cek.KesideYeri = QStringLiteral("Ankara");
    cek.Tutar = 1250.5;
    cek.Vade = Day(2025, 4, 30);
    TcekBilgi cekDialog(main.get());
    cekDialog.Setcek(cek);
    cekDialog.show();
    EXPECT_FALSE(SaveScreenshot(cekDialog, QStringLiteral("cheque-dialog")).isEmpty());
    cekDialog.hide();

    TSiraliEvrak series;
    series.baslamaVade = Day(2025, 4, 30);
    series.Tutar = 1250.5;
    series.EvrakSayisi = 3;
    TSiraliBilgi seriesDialog(main.get());
    seriesDialog.SetEvrak(series);
    seriesDialog.show();
    EXPECT_FALSE(SaveScreenshot(seriesDialog, QStringLiteral("series-dialog")).isEmpty());
}
