/*
 * Runs the two report windows against the BuiltinReportsTest fixture and checks what reaches the
 * shared report: query parameters, SQL lines, memo texts, result rows and page counts. One test
 * class opens TzdRaporForm, the other TmainRaporFrm, which shares most of its entries. A test
 * starts an entry by its caption through Run; the answers to the dialogs come from fixture fields
 * such as pickId, searchCondition, evrakKinds and cancelDialogs, so these have to be set before
 * the run. The report outlives a run, which is why tests that look for leftovers clear it in
 * between.
 */
#include "reports/builtin/mainrapor.h"
#include "reports/builtin/raporsql.h"
#include "reports/builtin/tests/builtinfixture.h"
#include "reports/builtin/zdrapor.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "platform/report/report.h"
#include "platform/report/reportdataset.h"
#include "platform/ui/navbar.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using namespace zd;

namespace {

class ZdRaporTest : public BuiltinReportsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the window takes main as its parent. Showing
        // the window here runs FormShow, which writes the status text that the first test reads.
        BuiltinReportsTest::SetUp();
        form = std::make_unique<TzdRaporForm>(main.get());
        form->show();
    }
};

// The main window's toolbar pictures from the skins library, then the window shown anew so
// that it takes them.
void ShowWithIconSets(TzdRaporForm& window, TCommonMainForm& main, const QString& library)
{
    // QFile::copy does not overwrite, so a library left by an earlier call is removed first. A
    // failing ASSERT returns from this helper alone; the calling test goes on.
    QFile::remove(library);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZD_SKINS_LIBRARY), library));
    main.LoadIconSets();
    // The entries use picture index 40, so at least 41 small pictures must be there.
    ASSERT_GT(main.tbSmall.Count(), 40);
    // FormShow hands the image lists to the bar. Calling show on a window that is already visible
    // would not run it again, hence the hide.
    window.hide();
    window.show();
}

// Link texts of one group in bar order. The group number counts from zero, in the order in which
// the groups were added.
QStringList Captions(TNavBar& bar, int group)
{
    QStringList captions;
    for (QToolButton* link : bar.Links(group))
        captions << link->text();
    return captions;
}

TEST_F(ZdRaporTest, TheWindowOffersItsGroupsWithStockOpenAndNamesItselfInTheStatusBar)
{
    EXPECT_EQ(form->windowTitle(), "Zandrel Raporlar");
    EXPECT_EQ(main->StatusText(), "ZANDREL Rapor");
    TNavBar& bar = *form->navigationBar();
    QStringList groups;
    for (int g = 0; g < bar.GroupCount(); ++g) {
        groups << bar.GroupCaption(g);
        // Stok is the one group that BuildNavigation expands. The comparison checks both
        // directions: Stok open and the others closed.
        EXPECT_EQ(bar.Expanded(g), bar.GroupCaption(g) == "Stok") << bar.GroupCaption(g).toStdString();
    }
    EXPECT_EQ(groups, QStringList({"Finansman", "Sipariş", "Sevkiyatlar", "Karlılık Raporları", "Stok", "Personel"}));
    // Index 4 is Stok, the fifth group. Its last two links are there because this window asks
    // StandardEntries for the purchase entries.
    EXPECT_EQ(Captions(bar, 4), QStringList({"Depo Durumu", "Depo Durum Analiz", "Detaylı Satış Raporu",
                                             "Firma Bazlı Günlük Satış Raporu", "Firma Bazlı Günlük Alım Raporu",
                                             "Stok Bazlı Günlük Satış Raporu", "Stok Bazlı Günlük İade Raporu",
                                             "Stok Bazlı Satış Raporu", "Detaylı Alım Raporu", "Teklif"}));
    // The action's data holds the tag, not a position. Teklif has tag 0 in OnRaporlar, the same as
    // Depo Durumu, while the dated statement has 15 although it is the third link of its group.
    EXPECT_EQ(form->Entry("Teklif")->data().toInt(), 0);
    EXPECT_EQ(form->Entry("Hesap Ekstresi (Tarihli)")->data().toInt(), 15);
    EXPECT_TRUE(IsFormClassRegistered("TzdRaporForm"));
    EXPECT_TRUE(IsFormClassRegistered("TmainRaporFrm"));
}

TEST_F(ZdRaporTest, TheDatedStatementCarriesTheEarlierSumsOverAndRunsTheBalance)
{
    Run(*form, "Hesap Ekstresi (Tarihli)");
    ASSERT_GT(Pages(), 0);
    // 100 sold and 40 returned before the start; 50 sold, 20 returned and 30 sold inside
    EXPECT_EQ(Rows("ekstreQ", "BELGENO"), QStringList({"NAKİL", "B2", "I2", "B3"}));
    EXPECT_EQ(Rows("ekstreQ", "TLBORC"), QStringList({"100", "50", "0", "30"}));
    EXPECT_EQ(Rows("ekstreQ", "TLALACAK"), QStringList({"40", "0", "20", "0"}));
    // A balance is the one above plus debit minus credit: 100 - 40 = 60, 60 + 50 = 110, 110 - 20 =
    // 90, 90 + 30 = 120. These positive balances carry the letter B.
    EXPECT_EQ(Rows("ekstreQ", "TLDURUM"), QStringList({"60,00 B", "110,00 B", "90,00 B", "120,00 B"}));
    // The carry-over row sums up several documents and so has fixed values of its own: KUR 1 and
    // ISLEMTIPI -1.
    EXPECT_EQ(Rows("ekstreQ", "KUR").first(), "1");
    EXPECT_EQ(Rows("ekstreQ", "ISLEMTIPI").first(), "-1");
    EXPECT_EQ(MemoText("firmaKoduLabel"), "C001");
    EXPECT_EQ(MemoText("firmaAdiLabel"), "Akın Ticaret");
    EXPECT_EQ(MemoText("firmaUnvaniLabel"), "Akın Ticaret Ltd. Şti.");
    // SQLite lists temporary tables in sqlite_temp_master. The work tables of the statement must
    // be gone from the connection once the entry has returned.
    EXPECT_EQ(Count("Select COUNT(*) from sqlite_temp_master Where name LIKE 'EKSTRE%'"), 0);
}

TEST_F(ZdRaporTest, AnAccountWithoutEarlierMovementsGetsAZeroCarryOver)
{
    // The account selection answers with pickId. Account 2 has no movements before the range or
    // inside it, so the carry-over is the single row.
    pickId = 2;
    Run(*form, "Hesap Ekstresi (Tarihli)");
    EXPECT_EQ(Rows("ekstreQ", "BELGENO"), QStringList({"NAKİL"}));
    EXPECT_EQ(Rows("ekstreQ", "TLBORC"), QStringList({"0"}));
    // The amount is empty rather than 0 in this row, and a zero balance gets a dash where the
    // others have a letter.
    EXPECT_EQ(Rows("ekstreQ", "TUTARI"), QStringList({""}));
    EXPECT_EQ(Rows("ekstreQ", "TLDURUM"), QStringList({"0,00 -"}));
}

TEST_F(ZdRaporTest, AFailingStatementStepLeavesNoWorkTableAndShowsNothing)
{
    // The dated statement depends on this view, so dropping it makes a step fail after the layout
    // is loaded. Ekstre then returns before Show, which is why there are no pages.
    Conn().Execute("Drop View CARIDOKUM");
    Run(*form, "Hesap Ekstresi (Tarihli)");
    EXPECT_EQ(Pages(), 0);
    EXPECT_FALSE(presenter.Shown().isEmpty()) << "the failing statement is reported";
    // A failure halfway has to clean up as well, since a temporary table would otherwise stay for
    // as long as the connection does.
    EXPECT_EQ(Count("Select COUNT(*) from sqlite_temp_master Where name LIKE 'EKSTRE%'"), 0);
}

TEST_F(ZdRaporTest, TheUndatedStatementListsEveryMovementWithItsBalance)
{
    Run(*form, "Hesap Ekstresi");
    ASSERT_GT(Pages(), 0);
    // Without a range there is no NAKİL row. The early documents B1 and I1 are listed themselves,
    // and the last balance comes to the same 120,00 B as in the dated statement.
    EXPECT_EQ(Rows("ekstreQ", "BELGENO"), QStringList({"B1", "I1", "B2", "I2", "B3"}));
    EXPECT_EQ(Rows("ekstreQ", "TLDURUM").last(), "120,00 B");
    EXPECT_EQ(MemoText("firmaKoduLabel"), "C001");
}

TEST_F(ZdRaporTest, DatedBalanceListsTakeTheDialectDateAndTheirHeading)
{
    struct Case {
        const char* entry;
        const char* kind;
        QStringList rows;
    };
    // Both entries run through DatedBalanceList and differ in the layout and in the word that goes
    // into the heading.
    const Case cases[] = {
        {"Borçlular Listesi (Tarihli)", "Borçlular", {"C001"}},
        {"Alacaklılar Listesi (Tarihli)", "Alacaklılar", {"C004"}},
    };
    for (const Case& c : cases) {
        Run(*form, QString::fromUtf8(c.entry));
        // The query gets the chosen day itself at midnight, without the extra day that the range
        // reports add.
        EXPECT_EQ(ParamValue("MusteriQ", "TARIH"), "2024-03-04 00:00:00") << c.entry;
        EXPECT_EQ(MemoText("Memo1"), "ZANDREL 04.03.2024 'e kadar " + QString::fromUtf8(c.kind) + " Raporu");
        EXPECT_EQ(Rows("MusteriQ", "FIRMAKODU"), c.rows) << c.entry;
        EXPECT_GT(Pages(), 0);
    }
}

TEST_F(ZdRaporTest, DailyAndDetailedReportsPassTheDayAfterTheChosenEnd)
{
    struct Case {
        const char* entry;
        const char* memo;
        const char* heading;
    };
    // The detailed layouts have their heading in Memo1 and leave the product name out; the daily
    // ones use headerView and start with it.
    const Case cases[] = {
        {"Detaylı Satış Raporu", "Memo1", "04.03.2024 ile 10.03.2024 Arası Detaylı Satış Raporu"},
        {"Detaylı Alım Raporu", "Memo1", "04.03.2024 ile 10.03.2024 Arası Detaylı Alış Raporu"},
        {"Firma Bazlı Günlük Satış Raporu", "headerView", "ZANDREL 04.03.2024 ile 10.03.2024 Arası Satış Raporu"},
        {"Firma Bazlı Günlük Alım Raporu", "headerView", "ZANDREL 04.03.2024 ile 10.03.2024 Arası Alış Raporu"},
        {"Stok Bazlı Günlük Satış Raporu", "headerView", "ZANDREL 04.03.2024 ile 10.03.2024 Arası Stok Satış Raporu"},
        {"Stok Bazlı Günlük İade Raporu", "headerView", "ZANDREL 04.03.2024 ile 10.03.2024 Arası Stok İade Raporu"},
    };
    for (const Case& c : cases) {
        Run(*form, QString::fromUtf8(c.entry));
        EXPECT_EQ(ParamValue("baslikQ", "TARIH1"), "2024-03-04 00:00:00") << c.entry;
        // The chosen end is 10.03.2024. The query gets midnight of the 11th, while the heading
        // still prints the 10th.
        EXPECT_EQ(ParamValue("baslikQ", "TARIH2"), "2024-03-11 00:00:00") << c.entry;
        EXPECT_EQ(MemoText(QString::fromUtf8(c.memo)), QString::fromUtf8(c.heading));
        EXPECT_GT(Pages(), 0) << c.entry;
    }
    Run(*form, "Detaylı Satış Raporu");
    EXPECT_EQ(Rows("baslikQ", "BELGENO"), QStringList({"B2", "B3"})) << "the chosen end day is included";
}

TEST_F(ZdRaporTest, TheAccountListPutsTheSearchConditionBeforeItsOwn)
{
    // The OR is what makes this a real test: AND binds tighter in SQL, so a condition joined
    // without brackets could let a deleted account through.
    searchCondition = "KOD1 = 'A' OR KOD1 = 'B'";
    Run(*form, "Cari Kart Listesi");
    ASSERT_GT(Pages(), 0);
    EXPECT_EQ(Rows("musteriQ", "FIRMAKODU"), QStringList({"C001", "C002"})) << "the deleted C003 stays out";
    ASSERT_EQ(searchLists.size(), 4);
    // The recorded lists hold field names first and captions second, the other way round from the
    // arguments in CariListesi. Both have thirteen items that belong together by position.
    EXPECT_EQ(searchLists[0], "FIRMAKODU;FIRMAADI;FIRMAUNVANI;RISKLIMITI;VERGIDAIRESI;VERGINO;URL;EMAIL;KOD1;KOD2;KOD3;KOD4;KOD5");
    EXPECT_EQ(searchLists[1], "Firma Kodu; Firma Adı;Ünvanı;Risk Limiti;Vergi Dairesi;Vergi Nosu;WEB Adresi;E-Mail;"
                              "Özel Kod 1;Özel Kod 2;Özel Kod 3;Özel Kod 4;Özel Kod 5");
    EXPECT_EQ(searchLists[2], "FIRMAKODU; FIRMAADI; FIRMAUNVANI");
    EXPECT_EQ(searchLists[3], "Firma Kodu;Firma Adı;Ünvanı") << "the list columns keep their captions";
    // With an empty condition the SQL stays as the layout has it. The condition of the first run
    // is gone because the entry loads the layout again.
    searchCondition.clear();
    Run(*form, "Cari Kart Listesi");
    EXPECT_EQ(Rows("musteriQ", "FIRMAKODU"), QStringList({"C001", "C002", "C004"}));
}

TEST_F(ZdRaporTest, StockSalesAppendTheirLineForTheChosenStock)
{
    Run(*form, "Stok Bazlı Satış Raporu");
    ASSERT_GT(Pages(), 0);
    const QStringList sql = Report().FindQuery("stokQ")->Sql();
    // The expected line comes from StokSatisWhere itself, called for stock 1. The test therefore
    // fixes where the line goes, at the end of the SQL, and leaves its wording to that function.
    EXPECT_EQ(sql.last(), StokSatisWhere(TSQLiteTable(), 1, Start(), End()));
    EXPECT_EQ(Rows("stokQ", "BELGENO"), QStringList({"B2", "B3"}));
}

TEST_F(ZdRaporTest, DocumentEntriesListTheTickedKindsOnly)
{
    Run(*form, "Evrak Girişler");
    ASSERT_GT(Pages(), 0);
    // The ticked kind ends up between the brackets, in a line of its own after the SQL of the
    // layout.
    EXPECT_EQ(Report().FindQuery("baslikQ")->Sql().last(), "AND E.ISLEM In (1)");
    EXPECT_EQ(Rows("baslikQ", "BELGENO"), QStringList({"CK1"}));
    EXPECT_EQ(MemoText("headerView"), "ZANDREL 04.03.2024 ile 10.03.2024 Arası Evrak Giriş Raporu");

    // The report still holds baslikQ from the run above. It is cleared so that the null below
    // proves that an empty choice returns before Load.
    evrakKinds = {};
    Report().Clear();
    Run(*form, "Evrak Girişler");
    EXPECT_EQ(Report().FindQuery("baslikQ"), nullptr) << "no layout is loaded without a kind";
}

TEST_F(ZdRaporTest, LabelsPrintTheTickedAccountsAndOneAccountNeedsNoPicker)
{
    Run(*form, "Etiket Yazdır");
    ASSERT_GT(Pages(), 0);
    // The SQL of the layout is replaced as a whole, so the complete line list can be compared with
    // what EtiketSQL gives for the three accounts.
    EXPECT_EQ(Report().FindQuery("CariQ")->Sql(), EtiketSQL("1, 2, 4"));
    EXPECT_EQ(Rows("CariQ", "FIRMAKODU"), QStringList({"C001", "C002", "C004"}));
    EXPECT_EQ(picked.size(), 1);

    // Two deleted accounts leave one record for the picker. Etiket then reads the ID from that
    // record, and nothing may be added to picked.
    Conn().Execute("Update TBLCARI Set DELETED = 1 Where KARTNO IN (2, 4)");
    picked.clear();
    Run(*form, "Etiket Yazdır");
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_EQ(Rows("CariQ", "FIRMAKODU"), QStringList({"C001"}));
}

TEST_F(ZdRaporTest, ACancelledInputEndsTheEntrySilently)
{
    cancelDialogs = true;
    // These entries ask before they load a layout, so a cancel has to leave the report without
    // datasets. Cari Kart Listesi and Detaylı Cari Hesap Raporu load first and would fail this
    // check.
    for (const char* entry : {"Hesap Ekstresi", "Etiket Yazdır", "Detaylı Satış Raporu", "Evrak Girişler",
                              "Stok Bazlı Satış Raporu", "Personel Satış Raporu", "Müşteri Bazlı Günlük Çeki Listesi",
                              "Stok Değer Raporu"}) {
        Report().Clear();
        Run(*form, QString::fromUtf8(entry));
        EXPECT_TRUE(Report().Datasets().isEmpty()) << entry;
        EXPECT_EQ(Pages(), 0) << entry;
    }
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(ZdRaporTest, AMissingLayoutShowsTheLoadersBox)
{
    // Load fails on the missing file and Show is skipped. The handler adds no message of its own,
    // so exactly one is expected.
    QFile::remove(programFolder() + "/RAPOR/DepoDurumu.fr3");
    Run(*form, "Depo Durumu");
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, "Hatalı İşlem");
    EXPECT_EQ(presenter.Last().text, "Rapor Dosyası Bulunamadı");
    EXPECT_EQ(Pages(), 0);
}

TEST_F(ZdRaporTest, ALayoutWithoutTheNamedQueryShowsNothingUnlessTheEntrySkipsIt)
{
    // One memo and no query: such a layout still prints a page when it is shown, so the page count
    // tells whether the handler stopped.
    const QString bare = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zdreport version=\"1\"><page name=\"Sayfa\">"
                         "<band type=\"reporttitle\" name=\"B\" top=\"0\" height=\"30\" width=\"700\">"
                         "<memo name=\"M\" left=\"0\" top=\"0\" width=\"300\" height=\"20\">Boş</memo></band></page></zdreport>";
    struct Case {
        const char* entry;
        const char* layout;
        bool shown;
    };
    // The handlers marked false look up their query and return when it is null. Those marked true
    // set their parameters without that check or, like Cari Kart Listesi, treat the query as
    // optional.
    const Case cases[] = {
        {"Detaylı Satış Raporu", "DetayliSatis", false},
        {"Borçlular Listesi (Tarihli)", "CariBorcluListesiTrh", false},
        {"Hesap Ekstresi (Tarihli)", "HesapEkstresiTrh", false},
        {"Etiket Yazdır", "Etiket", false},
        {"Stok Bazlı Satış Raporu", "StokSatis", false},
        {"Detaylı Cari Hesap Raporu", "personelCariHesap", false},
        {"Sipariş Çeki Listesi", "SiparisCekiListesi", true},
        {"Müşteri Bazlı Günlük Çeki Listesi", "GunlukMusteriCekiListesi", true},
        {"Stok Değer Raporu", "StokDeger", true},
        {"Stok Bazlı Maliyet Karlılık Raporu", "StokBazliKarlilik", true},
        {"Cari Kart Listesi", "Cariler", true},
    };
    for (const Case& c : cases) {
        WriteLayout(QString::fromUtf8(c.layout), bare);
        // Clearing keeps the pages of the case before out of the count when a handler stops early.
        Report().Clear();
        Run(*form, QString::fromUtf8(c.entry));
        EXPECT_EQ(Pages() > 0, c.shown) << c.entry;
    }
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

// The names beside an entry are the memos that its handler fills; the list is empty where the
// handler sets none. The 29 rows match StandardEntries(true) in content and order, so an entry
// added there needs a row here.
const QList<EntryCase> kStandardEntries = {
    {"Cari Kart Listesi", {}},
    {"Hesap Ekstresi", {"firmaKoduLabel", "firmaAdiLabel", "firmaUnvaniLabel"}},
    {"Hesap Ekstresi (Tarihli)", {"firmaKoduLabel", "firmaAdiLabel", "firmaUnvaniLabel"}},
    {"Borçlular Listesi", {}},
    {"Borçlular Listesi (Tarihli)", {"Memo1"}},
    {"Alacaklılar Listesi", {}},
    {"Alacaklılar Listesi (Tarihli)", {"Memo1"}},
    {"Evrak Girişler", {"headerView"}},
    {"Etiket Yazdır", {}},
    {"Sipariş Çeki Listesi", {}},
    {"Çeki Listesi", {}},
    {"Müşteri Bazlı Günlük Çeki Listesi", {"Memo1"}},
    {"Sevkiyat Paket Listesi", {}},
    {"Stok Bazlı Maliyet Karlılık Raporu", {"Memo1"}},
    {"Stok Değer Raporu", {}},
    {"Depo Durumu", {}},
    {"Depo Durum Analiz", {}},
    {"Detaylı Satış Raporu", {"Memo1"}},
    {"Firma Bazlı Günlük Satış Raporu", {"headerView"}},
    {"Firma Bazlı Günlük Alım Raporu", {"headerView"}},
    {"Stok Bazlı Günlük Satış Raporu", {"headerView"}},
    {"Stok Bazlı Günlük İade Raporu", {"headerView"}},
    {"Stok Bazlı Satış Raporu", {}},
    {"Detaylı Alım Raporu", {"Memo1"}},
    {"Teklif", {}},
    {"Detaylı Cari Hesap Raporu", {"Memo1"}},
    {"Personel Satış Raporu", {"headerView"}},
    {"Personel İade Raporu", {"headerView"}},
    {"Personel Tahsilat Raporu", {"headerView"}},
};

TEST_F(ZdRaporTest, EveryEntryShowsItsLayoutOnTheFixture)
{
    RunsEveryEntry(*form, kStandardEntries);
    EXPECT_TRUE(presenter.Shown().isEmpty()) << presenter.Last().text.toStdString();
    // Both sides are addresses: the window has to show the shared report itself and not a copy.
    EXPECT_EQ(form->ShownReport(), &Report());
}

TEST_F(ZdRaporTest, StaffReportsNameTheEmployeeAndTheRange)
{
    Run(*form, "Personel Tahsilat Raporu");
    EXPECT_EQ(ParamValue("baslikQ", "PERSONEL"), "1");
    EXPECT_EQ(ParamValue("baslikQ", "TARIH2"), "2024-03-11 00:00:00");
    EXPECT_EQ(MemoText("headerView"), "ZANDREL Ali Yılmaz 04.03.2024 ile 10.03.2024 Arası Tahsilat Raporu");
    EXPECT_EQ(Rows("baslikQ", "BELGENO"), QStringList({"T2"}));
    Run(*form, "Detaylı Cari Hesap Raporu");
    // This heading names the employee without the dates, although the query gets the range too.
    EXPECT_EQ(MemoText("Memo1"), "ZANDREL Ali Yılmaz Cari Hesap Raporu");
    EXPECT_EQ(ParamValue("cariHesapQ", "TARIH1"), "2024-03-04 00:00:00");
}

TEST_F(ZdRaporTest, TheReportsWindowShowsAStatementBesideItsNavigationBar)
{
    // The pictures are loaded before the run, so that the saved image shows the bar with its
    // icons.
    ShowWithIconSets(*form, *main, pathInProgramFolder("Zandrel.DLL"));
    form->resize(1200, 800);
    Run(*form, "Hesap Ekstresi (Tarihli)");
    ASSERT_GT(Pages(), 0);
    EXPECT_FALSE(SaveScreenshot(*form, "builtin_reports_statement").isEmpty());
}

// Headers in the large toolbar pictures of their subject, every entry in the report picture.
TEST_F(ZdRaporTest, BothWindowsPictureTheirGroupsAndEntriesFromTheToolbarImages)
{
    // These numbers must agree with StandardGroups; Ferunmak is the group that the van sales
    // window adds. A group without a row here stops the test at the ASSERT below.
    const std::map<QString, int> groupImages = {{"Finansman", 32}, {"Sipariş", 10}, {"Sevkiyatlar", 28},
                                                {"Karlılık Raporları", 40}, {"Stok", 7}, {"Personel", 2},
                                                {"Ferunmak", 28}};
    auto vanSales = std::make_unique<TmainRaporFrm>(main.get());
    // A braced list in a range loop needs one element type, so the derived pointer is cast to the
    // base class.
    for (TzdRaporForm* window : {form.get(), static_cast<TzdRaporForm*>(vanSales.get())}) {
        SCOPED_TRACE(window->objectName().toStdString());
        ShowWithIconSets(*window, *main, pathInProgramFolder("Zandrel.DLL"));
        TNavBar& bar = *window->navigationBar();
        // Addresses are compared: the bar has to use the image lists of the main window, not
        // copies of them.
        EXPECT_EQ(bar.SmallImages(), &main->tbSmall);
        EXPECT_EQ(bar.LargeImages(), &main->tbLarge);
        for (int g = 0; g < bar.GroupCount(); ++g) {
            SCOPED_TRACE(bar.GroupCaption(g).toStdString());
            ASSERT_TRUE(groupImages.count(bar.GroupCaption(g)));
            const QToolButton* header = bar.GroupHeader(g);
            // QImage compares by content, whereas two icons made from the same picture are
            // different objects. Headers are compared at 32 pixels and links at 16.
            EXPECT_EQ(header->icon().pixmap(32).toImage(),
                      main->tbLarge.Image(groupImages.at(bar.GroupCaption(g))).toImage());
            for (const QToolButton* link : bar.Links(g))
                EXPECT_EQ(link->icon().pixmap(16).toImage(), main->tbSmall.Image(40).toImage())
                    << link->text().toStdString();
        }
    }
}

class MainRaporTest : public BuiltinReportsTest {
protected:
    void SetUp() override
    {
        BuiltinReportsTest::SetUp();
        window = std::make_unique<TmainRaporFrm>(main.get());
        window->show();
    }
    void TearDown() override
    {
        // The window has main as its parent and a unique_ptr as its owner. Deleting it here takes
        // it off the parent's list of children before the base class tears down, so it cannot be
        // deleted twice.
        window.reset();
        BuiltinReportsTest::TearDown();
    }
    std::unique_ptr<TmainRaporFrm> window;
};

TEST_F(MainRaporTest, TheVanSalesWindowAddsTheSalesmanReportsAndDropsTwoStockEntries)
{
    TNavBar& bar = *window->navigationBar();
    QStringList groups;
    for (int g = 0; g < bar.GroupCount(); ++g)
        groups << bar.GroupCaption(g);
    EXPECT_EQ(groups, QStringList({"Finansman", "Sipariş", "Sevkiyatlar", "Karlılık Raporları", "Stok", "Personel", "Ferunmak"}));
    // Entry returns null for a caption that the window does not have, so null proves that the two
    // purchase entries are left out.
    EXPECT_EQ(window->Entry("Detaylı Alım Raporu"), nullptr);
    EXPECT_EQ(window->Entry("Teklif"), nullptr);
    // Index 6 is Ferunmak, the last of the seven groups.
    EXPECT_EQ(Captions(bar, 6), QStringList({"Müşteri Ziyaretleri", "İşlem Geçmişi"}));
    EXPECT_EQ(Captions(bar, 5).last(), "Borçlu Cari Hesaplar");
    // Tag 102 is not among the tags 0, 2, 3 and 4 that the staff handler of TzdRaporForm knows.
    EXPECT_EQ(window->Entry("Borçlu Cari Hesaplar")->data().toInt(), 102);
}

TEST_F(MainRaporTest, SalesmanReportsFeedTheChosenSalesman)
{
    struct Case {
        const char* entry;
        const char* query;
        const char* heading;
        const char* field;
        QStringList rows;
    };
    // The three entries share the parameter PERSONEL and the memo Memo1. The query, the heading
    // and the column to check differ and are given per case.
    const Case cases[] = {
        {"Müşteri Ziyaretleri", "ziyaretQ", "ZANDREL Ali Yılmaz Ziyaret Raporu", "KONU", {"Sipariş"}},
        {"İşlem Geçmişi", "logQ", "ZANDREL Ali Yılmaz İşlem Geçmişi", "ISLEM", {"Fatura"}},
        {"Borçlu Cari Hesaplar", "musteriQ", "ZANDREL Ali Yılmaz Cari Hesap Raporu", "FIRMAKODU", {"C001"}},
    };
    for (const Case& c : cases) {
        Run(*window, QString::fromUtf8(c.entry));
        EXPECT_GT(Pages(), 0) << c.entry;
        EXPECT_EQ(ParamValue(QString::fromUtf8(c.query), "PERSONEL"), "1") << c.entry;
        EXPECT_EQ(MemoText("Memo1"), QString::fromUtf8(c.heading));
        EXPECT_EQ(Rows(QString::fromUtf8(c.query), QString::fromUtf8(c.field)), c.rows) << c.entry;
    }
}

TEST_F(MainRaporTest, EveryInheritedEntryRunsInTheVanSalesWindowToo)
{
    QList<EntryCase> cases;
    for (const EntryCase& c : kStandardEntries)
        if (window->Entry(QString::fromUtf8(c.entry)))
            cases << c;
    // 29 entries less Detaylı Alım Raporu and Teklif leave 27. The count matters because the
    // filter above would silently skip an entry whose caption had changed.
    EXPECT_EQ(cases.size(), kStandardEntries.size() - 2);
    RunsEveryEntry(*window, cases);
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(MainRaporTest, ACancelledSalesmanPickerShowsNothing)
{
    // A second salesman is added, so that there is a choice to make and thus something to cancel.
    Insert("TBLPERSONEL", {{"KARTNO", 2}, {"AD", "Veli"}, {"SOYAD", "Kaya"}, {"PERSONELTIP", 1}, {"DELETED", 0}});
    cancelDialogs = true;
    Run(*window, "Müşteri Ziyaretleri");
    EXPECT_EQ(Pages(), 0);
    EXPECT_NE(Report().FindQuery("ziyaretQ"), nullptr) << "the layout is loaded before the salesman is asked";
}

}  // namespace
