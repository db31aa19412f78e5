/*
 * Checks the account windows against a small database: the monthly summary, the settings, the
 * credit note, the balance listing and the two printed forms. A test fills public fields such as
 * FCariID before show(), then reads labels, grids and charts, or triggers cmdOK and looks at the
 * table again. Where a window must not write, the connection's SQL trace goes to a file that is
 * searched for the statement. The fixtures build on one another: the first adds two cards, one
 * derived from it adds cards for the listing, and the other replaces the report preview and fixes
 * the clock.
 */
#include "masterdata/accounts/carikartayar.h"
#include "masterdata/accounts/carilist.h"
#include "masterdata/accounts/carimutabakat.h"
#include "masterdata/accounts/hesapdetay.h"
#include "masterdata/accounts/istihbarat.h"

#include "framework/commands/stdconst.h"
#include "framework/core/appoptions.h"
#include "framework/core/readerwriter.h"
#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/zdapplication.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/accounts/tests/accountsfixture.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/text/clock.h"
#include "platform/ui/dbchart.h"
#include "platform/ui/dbcontrols.h"
#include "testsupport/screenshot.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class AccountWindowsTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // Card 1 points here through DOVIZID 3, which is where the GBP in the expected texts comes
        // from.
        Insert("TBLDOVIZLER", {{"KARTNO", 3}, {"SEMBOL", "GBP"}});
        // The two balances have opposite signs on purpose of the label tests: 2000 has to show as
        // a B balance and -300 as an A balance.
        AddCard({{"KARTNO", 1}, {"FIRMAKODU", "C1"}, {"FIRMAADI", "Ahmet Ticaret"}, {"FIRMAUNVANI", "Ahmet Tic. Ltd"},
                 {"DOVIZID", 3}, {"BAKIYE", 2000}, {"TLBAKIYE", -300}, {"SATISYAPILMASIN", 0},
                 {"ISTIHBARAT", "Ödemeleri düzenli"}, {"KOD1", "A"}});
        // This card names no currency, so the listing has to show TL for it.
        AddCard({{"KARTNO", 2}, {"FIRMAKODU", "C2"}, {"FIRMAADI", "Borçlu Ltd"}, {"BAKIYE", 500}, {"KOD1", "B"}});
    }
    // A movement of the account in a month: debit (BORC) or credit in the document's
    // currency at the rate, with VAT.
    void Move(int id, int cari, int ay, double borc, double alacak, double kur = 1, int islemTipi = 2, double kdv = 0)
    {
        // The TL columns are the document amounts times the rate: a debit of 100 at rate 2 is
        // stored as BORC 100 and TLBORC 200. The year is fixed at 2024, so tests that depend on
        // the current year need the clock set to it.
        Insert("CARIDOKUM", {{"ID", id}, {"CARIID", cari}, {"KARTNO", id}, {"ISLEMTIPI", islemTipi}, {"AY", ay},
                             {"YIL", 2024}, {"BORC", borc}, {"ALACAK", alacak}, {"TLBORC", borc * kur},
                             {"TLALACAK", alacak * kur}, {"KUR", kur}, {"KDV", kdv}});
    }
    // Starts recording SQL from this call on. Statements run earlier, such as those of a window
    // already shown, are not part of what Traced returns.
    void TraceTo(const QString& name)
    {
        Conn().Trace().SetFileName(pathInProgramFolder(name));
        Conn().Trace().SetEnabled(true);
    }
    QString Traced(const QString& name)
    {
        // Recording stops before the file is read, so the text covers just the steps between
        // TraceTo and this call. A file that cannot be opened gives an empty string.
        Conn().Trace().SetEnabled(false);
        QFile file(pathInProgramFolder(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Returns the stored numbers of a column in row order, unformatted, while Shown gives the
    // texts a grid displays. The rows are addressed by number, so no loop over the cursor is
    // needed.
    static QList<double> Column(TDataSet& q, const char* field)
    {
        QList<double> values;
        for (int row = 0; row < q.RecordCount(); ++row)
            values << q.RawValueAt(row, q.FieldByName(field).Index()).toDouble();
        return values;
    }
};

TEST_F(AccountWindowsTest, TheMonthlySummaryShowsTwelveMonthsOnBothPages)
{
    // Two debits fall in March: 100 at rate 2 and 50 at rate 1. They must add up to 150 in the
    // document currency and to 100 * 2 + 50 = 250 in TL.
    Move(1, 1, 3, 100, 0, 2);
    Move(2, 1, 3, 50, 0);
    Move(3, 1, 11, 0, 30);
    // Belongs to the other card in the same month; if the query ignored FCariID, March would show
    // 1149 instead of 150.
    Move(4, 2, 3, 999, 0);
    ThesapDetayForm form(main.get());
    form.FCariID = 1;
    form.FCariCaption = "C1, Ahmet Ticaret, Ahmet Tic. Ltd";
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cari Kart Hesap Özeti"));
    EXPECT_EQ(form.captionLabel->text(), form.FCariCaption);
    EXPECT_EQ(form.okButton->text(), QStringLiteral("Kapat"));
    ASSERT_EQ(form.hesapQ->RecordCount(), 12);
    // Lists are indexed from 0, so March is element 2 and November element 10. The remaining
    // months must be present as zeros, not left out.
    QList<double> borc(12, 0), alacak(12, 0), tlBorc(12, 0);
    borc[2] = 150;
    tlBorc[2] = 250;
    alacak[10] = 30;
    EXPECT_EQ(Column(*form.hesapQ, "BORC"), borc);
    EXPECT_EQ(Column(*form.hesapQ, "ALACAK"), alacak);
    EXPECT_EQ(Column(*form.hesapQ, "TLBORC"), tlBorc);
    EXPECT_EQ(Shown(*form.bakiyeGrid, "BORC")[2], QStringLiteral("150,00"));
    EXPECT_EQ(Shown(*form.tlBakiyeGrid, "TLBORC")[2], QStringLiteral("250,00"));
    EXPECT_EQ(form.pages->tabText(0), QStringLiteral("Bakiye Özeti"));
    EXPECT_EQ(form.pages->tabText(1), QStringLiteral("TL Bakiye Özeti"));
    for (TDBChart* chart : {form.bakiyeChart, form.tlBakiyeChart}) {
        ASSERT_EQ(chart->SeriesCount(), 2);
        EXPECT_EQ(chart->Points(0).size(), 12);
        EXPECT_EQ(chart->AxisTitle(Qt::Horizontal), QStringLiteral("Ay"));
        EXPECT_EQ(chart->AxisTitle(Qt::Vertical), QStringLiteral("Tutar"));
        EXPECT_EQ(chart->ValueText(1234.5), QStringLiteral("1.234,50"));
    }
    EXPECT_EQ(form.bakiyeChart->SeriesTitle(0), QStringLiteral("Alacak"));
    EXPECT_EQ(form.bakiyeChart->SeriesTitle(1), QStringLiteral("Borç"));
    EXPECT_EQ(form.tlBakiyeChart->SeriesTitle(0), QStringLiteral("TL Alacak"));
    EXPECT_EQ(form.tlBakiyeChart->SeriesTitle(1), QStringLiteral("TL Borç"));
    // The x value is the month number, not the index: element 2 of the debit series is the point
    // (3, 150).
    EXPECT_EQ(form.bakiyeChart->Points(1).at(2), QPointF(3, 150));
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("hesap-ozeti")).isEmpty());
}

TEST_F(AccountWindowsTest, AnAccountWithoutMovementsHasTwelveZeroMonthsAndTwoWindowsKeepTheirOwnTables)
{
    ThesapDetayForm first(main.get());
    first.FCariID = 2;
    first.show();
    {
        // The second window opens and is destroyed while the first is still open. Reopening the
        // first one's query afterwards fails if both had shared one month table that the nested
        // window dropped or emptied.
        ThesapDetayForm nested(main.get());
        nested.FCariID = 2;
        nested.show();
        EXPECT_EQ(nested.hesapQ->RecordCount(), 12);
    }
    first.hesapQ->Close();
    first.hesapQ->Open();
    EXPECT_EQ(first.hesapQ->RecordCount(), 12);
    EXPECT_EQ(Column(*first.hesapQ, "BORC"), QList<double>(12, 0));
    EXPECT_EQ(Column(*first.hesapQ, "TLALACAK"), QList<double>(12, 0));
}

TEST_F(AccountWindowsTest, TheSettingsShowTheBalancesAndWriteOnlyAChangedFlag)
{
    // The flag can be ticked only with an edit right, so the right has to be there before the
    // windows are made.
    App().activeUser->RightList().AddRight(1, RightAll);
    {
        TcariKartAyarForm form(main.get());
        form.FCariID = 1;
        form.show();
        // The sign is not printed but turned into a letter: 2000 ends in B, and -300 becomes
        // 300,00 with an A.
        EXPECT_EQ(form.bakiyeLabel->text(), QStringLiteral("2.000,00 GBP B"));
        EXPECT_EQ(form.tlBakiyeLabel->text(), QStringLiteral("300,00 TL A"));
        EXPECT_TRUE(form.satisYapilmasinCB->isEnabled());
        // Recording starts after show(), so the trace holds what OK itself runs. With nothing
        // changed there must be no UPDATE in it.
        TraceTo("ok.trace");
        form.cmdOK->trigger();
        EXPECT_FALSE(Traced("ok.trace").contains("UPDATE", Qt::CaseInsensitive));
    }
    {
        TcariKartAyarForm form(main.get());
        form.FCariID = 1;
        form.show();
        form.satisYapilmasinCB->click();
        // Leaving by reject() has to drop the ticked flag, so the table still holds 0.
        form.reject();
        EXPECT_EQ(Value("Select SATISYAPILMASIN From TBLCARI Where KARTNO = 1").toInt(), 0);
    }
    {
        TcariKartAyarForm form(main.get());
        form.FCariID = 1;
        form.show();
        form.satisYapilmasinCB->click();
        form.cmdOK->trigger();
        EXPECT_EQ(Value("Select SATISYAPILMASIN From TBLCARI Where KARTNO = 1").toInt(), 1);
        // Storing the flag must not add a row to the log table.
        EXPECT_EQ(Count("Select COUNT(*) from TBLLOG"), 0);
    }
    // A new window on the same card reads the flag back from the database, which shows that the
    // stored value and the check box agree.
    TcariKartAyarForm form(main.get());
    form.FCariID = 1;
    form.show();
    EXPECT_TRUE(form.satisYapilmasinCB->isChecked());
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("cari-kart-ayar")).isEmpty());
}

TEST_F(AccountWindowsTest, WithoutTheEditRightTheStopSaleFlagCannotBeTicked)
{
    App().activeUser->RightList().AddRight(1, RightView);
    TcariKartAyarForm form(main.get());
    form.FCariID = 1;
    form.show();
    EXPECT_FALSE(form.satisYapilmasinCB->isEnabled());
    // Qt ignores click() on a disabled button, so the box stays as it was and OK finds nothing to
    // store.
    form.satisYapilmasinCB->click();
    form.cmdOK->trigger();
    EXPECT_EQ(Value("Select SATISYAPILMASIN From TBLCARI Where KARTNO = 1").toInt(), 0);
}

TEST_F(AccountWindowsTest, BalanceTextsOfTheSettings)
{
    const struct {
        double value;
        const char* symbol;
        const char* text;
    } cases[] = {
        {-1250.5, "USD", "1.250,50 USD A"}, {2000, "GBP", "2.000,00 GBP B"}, {0, "TL", "0.00 TL"}, {0.004, "EUR", "0,00 EUR B"}};
    for (const auto& c : cases)
        EXPECT_EQ(AyarBakiyeText(c.value, c.symbol), QString::fromUtf8(c.text)) << c.value;

    // A row with neither a currency nor a TL balance: the label has to fall back to TL, and -10
    // shows as 10,00 TL A.
    Insert("TBLCARI", {{"KARTNO", 5}, {"FIRMAKODU", "C5"}, {"DELETED", 0}, {"BAKIYE", -10}});
    TcariKartAyarForm form(main.get());
    form.FCariID = 5;
    form.show();
    EXPECT_EQ(form.bakiyeLabel->text(), QStringLiteral("10,00 TL A"));
}

TEST_F(AccountWindowsTest, TheCreditNoteNeverWritesAndWindowsWithoutACardStoreNothing)
{
    {
        TistihbaratForm form(main.get());
        form.FCariID = 1;
        form.show();
        EXPECT_EQ(form.istihbaratMemo->toPlainText(), QStringLiteral("Ödemeleri düzenli"));
        EXPECT_EQ(form.satisYapilmasinCB->text(), QStringLiteral("Satış yapılmayacak"));
        EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("cari-istihbarat")).isEmpty());
        TraceTo("note.trace");
        // Changes both the note in the dataset and the check box, so that OK would have something
        // to store if the window wrote at all.
        form.istihbaratQ->Edit();
        form.istihbaratQ->FieldByName("ISTIHBARAT").SetValue("Değişti");
        form.satisYapilmasinCB->click();
        form.cmdOK->trigger();
        EXPECT_FALSE(Traced("note.trace").contains("UPDATE", Qt::CaseInsensitive));
    }
    // Reads the table directly, since the dataset of the window held the changed text.
    EXPECT_EQ(Value("Select ISTIHBARAT From TBLCARI Where KARTNO = 1").toString(), QStringLiteral("Ödemeleri düzenli"));
    // With full rights granted, a missing statement below comes from the missing card and not from
    // a missing right.
    App().activeUser->RightList().AddRight(1, RightAll);
    // Recording begins before the windows exist and ends after both are destroyed, so loading, OK
    // and closing are all covered. Even a SELECT on TBLCARI would make the check fail.
    TraceTo("none.trace");
    {
        TistihbaratForm note(main.get());
        note.show();
        EXPECT_FALSE(note.istihbaratQ->Active());
        note.cmdOK->trigger();
        TcariKartAyarForm settings(main.get());
        settings.show();
        EXPECT_FALSE(settings.ayarQ->Active());
        EXPECT_TRUE(settings.bakiyeLabel->text().isEmpty());
        settings.satisYapilmasinCB->click();
        settings.cmdOK->trigger();
    }
    const QString traced = Traced("none.trace");
    EXPECT_FALSE(traced.contains("TBLCARI", Qt::CaseInsensitive)) << traced.toStdString();
}

class BalanceListingTest : public AccountWindowsTest {
protected:
    void SetUp() override
    {
        AccountWindowsTest::SetUp();
        // Type 9 has no caption, so its cell in the type column must stay empty. The negative
        // balance belongs in the ALACAK column as 75,00.
        AddCard({{"KARTNO", 3}, {"FIRMAKODU", "C3"}, {"FIRMAADI", "Alacaklı"}, {"BAKIYE", -75}, {"FIRMATIPI", 9}});
        AddCard({{"KARTNO", 4}, {"FIRMAKODU", "C4"}, {"FIRMAADI", "Sıfır"}, {"BAKIYE", 0}, {"ANAHESAP", 1}});
        // Hangs under card 1 like C4 does, but is marked deleted, so it must stay out of the lists
        // even when its main account passes a filter.
        AddCard({{"KARTNO", 5}, {"FIRMAKODU", "C5"}, {"FIRMAADI", "Silinmiş"}, {"BAKIYE", 10}, {"ANAHESAP", 1},
                 {"DELETED", 1}});
    }
};

TEST_F(BalanceListingTest, EachChoiceKeepsItsRowsAndSetsItsRemark)
{
    TcariListFrm form(main.get());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cari Kartlar Listesi"));
    TcxGrid& grid = *form.cariGrid;
    EXPECT_EQ(Shown(grid, "FIRMAKODU"), QStringList({"C1", "C2", "C3", "C4"}));
    // One balance is split over two columns by its sign: 2000 goes to BORC with 0 in ALACAK, while
    // -75 gives 0 and 75.
    EXPECT_EQ(Shown(grid, "BORC"), QStringList({"2.000,00", "500,00", "0,00", "0,00"}));
    EXPECT_EQ(Shown(grid, "ALACAK"), QStringList({"0,00", "0,00", "75,00", "0,00"}));
    EXPECT_EQ(Shown(grid, "PARABIRIMI"), QStringList({"GBP", "TL", "TL", "TL"}));
    EXPECT_EQ(Shown(grid, "FIRMATIPI"), QStringList({"Alıcı/Satıcı", "Alıcı/Satıcı", "", "Alıcı/Satıcı"}));
    // The main account is shown by its FIRMAUNVANI and not by its FIRMAADI, which for card 1 is
    // Ahmet Ticaret.
    EXPECT_EQ(Shown(grid, "ANAHESAP"), QStringList({"", "", "", "Ahmet Tic. Ltd"}));
    EXPECT_EQ(grid.FooterText("FIRMAADI"), QStringLiteral("4 Adet"));
    EXPECT_EQ(grid.FooterText("BORC"), QStringLiteral("2.500,00"));
    EXPECT_EQ(form.myPanel->Remark(), QStringLiteral("Tüm Cari Kartlar Listesi"));
    struct Case {
        int choice;
        QStringList codes;
        const char* remark;
    } const cases[] = {
        {1, {"C4"}, "Hesabı SIFIR OLan Cari Kartlar Listesi"},
        {3, {"C3"}, "Alacaklı Cariler Listesi"},
        {0, {"C1", "C2", "C3", "C4"}, "Tüm Cari Kartlar Listesi"},
        {2, {"C1", "C2"}, "Borçlu Cariler Listesi"},
    };
    for (const Case& c : cases) {
        form.listelemeButtons->button(c.choice)->click();
        EXPECT_EQ(Shown(grid, "FIRMAKODU"), c.codes) << c.choice;
        EXPECT_EQ(form.myPanel->Remark(), QString::fromUtf8(c.remark));
    }
    // Choice 2 is still active here, and its two cards alone give 2000 + 500, so the footer
    // follows the filtered rows.
    EXPECT_EQ(grid.FooterText("BORC"), QStringLiteral("2.500,00"));
    form.resize(1100, 460);
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("cari-listesi")).isEmpty());
}

TEST_F(BalanceListingTest, ARestrictedUserSeesCardsWhoseMainAccountPassesButNeverADeletedOne)
{
    // C1 has KOD1 A itself. C4 has no KOD1 but passes through its main account, card 1, while C2
    // has B and C3 has neither.
    App().activeUser->SetCariFiltre(QStringLiteral("KOD1 = 'A'"));
    TcariListFrm form(main.get());
    form.show();
    EXPECT_EQ(Shown(*form.cariGrid, "FIRMAKODU"), QStringList({"C1", "C4"}));
}

class PrintedFormsTest : public AccountWindowsTest {
protected:
    void SetUp() override
    {
        AccountWindowsTest::SetUp();
        QDir(programFolder()).mkpath("RAPOR");
        main->DataMod()->sReportdir = programFolder() + "/RAPOR/";
        FormHooks().designReport = nullptr;
        // Stands in for the preview window: it copies the report variables and counts the call, so
        // no window waits for input. The lambda holds a pointer to this fixture and may not be run
        // after the test object is gone.
        main->DataMod()->report().runDialog = [this](QDialog&) {
            // Values of an earlier preview are overwritten, so previewed describes the latest one
            // only.
            for (const char* name : {"CARIKARTNO", "TARIH", "AY", "AYADI", "YIL"})
                previewed.insert(name, main->DataMod()->report().Variables().Value(name));
            ++previews;
            return 0;
        };
        // Today is 17 May 2024 for the windows, which gives the default date, the month MAYIS and
        // the year 2024 expected below.
        Clock::SetFixed(QDateTime(QDate(2024, 5, 17), QTime(10, 0)));
    }
    void TearDown() override
    {
        // The clock is shared by the whole program, so the fixed time is taken back before the
        // base fixture ends.
        Clock::SetFixed(QDateTime());
        AccountWindowsTest::TearDown();
    }
    // Writes a one-page layout into the folder made by SetUp. The assertion inside ends just this
    // helper; the test that called it runs on with the failure recorded.
    void Layout(const QString& name)
    {
        TReport layout;
        layout.AddPage("Sayfa");
        ASSERT_TRUE(layout.SaveToFile(programFolder() + "/RAPOR/" + name));
    }
    void SetBabsTutari(const QString& text)
    {
        App().options->ReaderWriter()->WriteString("GENEL", "BABSTUTARI", text);
    }
    QVariantMap previewed;
    int previews = 0;
};

TEST_F(PrintedFormsTest, TheReconciliationLetterPreviewsWithTheCardAndToday)
{
    Layout("CARIMUTABAKAT.FR3");
    TcariMutabakatFrm form(main.get());
    form.FCariKart = 1;
    form.show();
    EXPECT_EQ(form.cariKartEdit->text(), QStringLiteral("Ahmet Ticaret"));
    EXPECT_EQ(form.tarihEdit->date(), QDate(2024, 5, 17));
    EXPECT_EQ(form.myPanel->Remark(), QStringLiteral("Hesap Mutabakatı İçin Cari Kart ve Tarih Seçin"));
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("hesap-mutabakati")).isEmpty());
    form.cmdOK->trigger();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(previewed.value("CARIKARTNO").toInt(), 1);
    EXPECT_EQ(previewed.value("TARIH").toDate(), QDate(2024, 5, 17));

    TcariMutabakatFrm dated(main.get());
    // A date given before show() wins over today's date, and without a card number the card field
    // stays blank.
    dated.FTarih = QDate(2024, 1, 31);
    dated.show();
    EXPECT_EQ(dated.tarihEdit->date(), QDate(2024, 1, 31));
    EXPECT_TRUE(dated.cariKartEdit->text().isEmpty());
}

TEST_F(PrintedFormsTest, AMissingLayoutIsNamedAndNothingElseHappens)
{
    TcariMutabakatFrm form(main.get());
    form.FCariKart = 1;
    form.show();
    // This relies on the report folder holding no such layout, so no Layout call may be added
    // here. The command has to stop at the message and never reach the preview.
    form.cmdOK->trigger();
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Dosya Bulunamadı"));
    EXPECT_EQ(presenter.Last().text, "Rapor Dosyası\r" + programFolder() + "/RAPOR/CARIMUTABAKAT.FR3 Bulunamadı\r" +
                                         "Kontrol Edip Tekrar Deneyin");
    EXPECT_EQ(previews, 0);
}

TEST_F(PrintedFormsTest, TheBabsFormPrintsOnlyWhenAMonthReachesTheThreshold)
{
    Layout("BABSMUTABAKATFORMU.FR3");
    Move(1, 1, 5, 3000, 0, 1, 2);
    // The rate counts: 100 at 30 is 3000 TL, which together with the first 3000 makes the 6000
    // expected for the card. Without the conversion the sum would be 3100 and stay under the
    // threshold.
    Move(2, 1, 5, 100, 0, 30, 2);
    Move(3, 1, 5, 9000, 0, 1, 14);  // not an invoice
    // One hundredth below 5000, so the second card has to be refused.
    Move(4, 2, 5, 0, 4999.99, 1, 3);
    EXPECT_EQ(TbabsFrm::BabsToplamlari(5, 2024, 1), std::make_pair(0.0, 6000.0));
    EXPECT_EQ(TbabsFrm::BabsTutari(), 5000);

    TbabsFrm form(main.get());
    form.FCariKart = 1;
    form.show();
    EXPECT_EQ(form.yilEdit->value(), 2024);
    EXPECT_EQ(form.ayCombo->currentText(), QStringLiteral("MAYIS"));
    EXPECT_EQ(form.ayCombo->count(), 12);
    EXPECT_EQ(form.ayCombo->itemText(1), QStringLiteral("ŞUBAT"));
    EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("babs-formu")).isEmpty());
    form.cmdOK->trigger();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(previewed.value("CARIKARTNO").toInt(), 1);
    EXPECT_EQ(previewed.value("AY").toInt(), 5);
    // The month name is handed over with single quotes around it, while the month and the year are
    // plain numbers.
    EXPECT_EQ(previewed.value("AYADI").toString(), QStringLiteral("'MAYIS'"));
    EXPECT_EQ(previewed.value("YIL").toInt(), 2024);

    TbabsFrm below(main.get());
    below.FCariKart = 2;
    below.show();
    below.cmdOK->trigger();
    // The count is still 1 from the first form, so the refused one opened no preview.
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Cari Kartın BA-BS Tutarları Yeterli Değil"));
}

TEST_F(PrintedFormsTest, AThresholdThatIsNoNumberFailsTheCommandAndPrintsNothing)
{
    Layout("BABSMUTABAKATFORMU.FR3");
    // The layout exists and 6000 would reach the threshold, so the unreadable setting is the one
    // thing left that can stop the print.
    Move(1, 1, 5, 6000, 0);
    // The setting is text with a decimal comma, which must read as 2500.5.
    SetBabsTutari("2500,5");
    EXPECT_EQ(TbabsFrm::BabsTutari(), 2500.5);
    SetBabsTutari("abc");
    EXPECT_THROW(TbabsFrm::BabsTutari(), EConvertError);
    TbabsFrm form(main.get());
    form.FCariKart = 1;
    form.show();
    // The exception leaves the lambda before its return, so a false result means that the error
    // was caught and passed on to the presenter as a message.
    EXPECT_FALSE(DeliverGuarded([&] {
        form.PrintLayout();
        return true;
    }));
    EXPECT_EQ(previews, 0);
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_TRUE(presenter.Last().text.contains("abc"));
}

TEST_F(PrintedFormsTest, TheDesignerGestureIsIgnoredWhileNoDesignerIsInstalled)
{
    Layout("CARIMUTABAKAT.FR3");
    TcariMutabakatFrm form(main.get());
    form.FCariKart = 2;
    form.show();
    // SetUp left designReport null, so PrintLayout has to go on to the normal preview and report
    // success.
    EXPECT_TRUE(form.PrintLayout());
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(previewed.value("CARIKARTNO").toInt(), 2);
}

}  // namespace
