/*
 * Tests the windows that list cheques, bonds, instalments and receipts, from the rows they select
 * to the operations that open them. One fixture inserts a small set of documents whose states, due
 * dates and accounts differ, and each test reads a window's query and grid against that set.
 * Detail windows are replaced by hooks that write down the document asked for. The last test goes
 * through the operations object and checks the view right before each window.
 */
#include "finance/lists/portfoyler.h"
#include "finance/lists/sahsievraklar.h"
#include "finance/lists/tests/listfixture.h"
#include "finance/lists/tumevraklar.h"
#include "finance/lists/registerlists.h"
#include "framework/operations/zdislemler.h"

#include "framework/operations/operationhooks.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridbands.h"
#include "platform/ui/gridrows.h"
#include "testsupport/screenshot.h"

#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Collection 1 of account 1 brought in cheques 1 (due January 2025), 2 (January 2026) and
// 3, endorsed since to account 2 by payment 1, a bond, an instalment and a bank receipt;
// payment 1 also gave own cheque 1 on bank 1.
class PortfolioTest : public FinanceListTest {
protected:
    void SetUp() override
    {
        FinanceListTest::SetUp();
        Insert("TBLCARIGIRIS", {{"KARTNO", 1}, {"CARIID", 1}, {"TARIH", "2025-01-02 00:00:00"}, {"DELETED", 0}});
        Insert("TBLCARICIKIS", {{"KARTNO", 1}, {"CARIID", 2}, {"TARIH", "2025-02-03 00:00:00"}, {"DELETED", 0}});
        const struct {
            int id;
            const char* vade;
            double tutari;
            int status;
        } cheques[] = {{1, "2025-01-15", 100, 0}, {2, "2026-01-20", 200, 0}, {3, "2025-01-25", 300, 3}};
        // Each cheque is written twice, as a document and as a line of collection 1, with the same
        // status in both. Cheque 3 has status 3, which keeps it out of the lists that ask for
        // status 0.
        for (const auto& c : cheques) {
            Insert("TBLCEKGIRIS", {{"ID", c.id}, {"BASLIKID", 1}, {"STATUS", c.status}, {"PORTFOYNO", QStringLiteral("B%1").arg(c.id)},
                                   {"TUTARI", c.tutari}, {"VADE", QStringLiteral("%1 00:00:00").arg(c.vade)}, {"DOVIZID", 0}});
            Insert("TBLCARIGIRISDETAY", {{"ID", c.id}, {"BASLIKID", 1}, {"ISLEM", 1}, {"STATUS", c.status},
                                         {"PORTFOYNO", QStringLiteral("B%1").arg(c.id)}, {"TUTAR", c.tutari}});
        }
        // This payment line points to cheque 3 through EVRAKID; payment 1 belongs to account 2, so
        // that account becomes the receiving side of the endorsement.
        Insert("TBLCARICIKISDETAY", {{"ID", 1}, {"BASLIKID", 1}, {"ISLEM", 9}, {"EVRAKID", 3}, {"TUTAR", 300}});
        // Document keys run per table: this bond has ID 1 just like the first cheque, although its
        // collection line below is number 4. A document is therefore identified by kind and key
        // together.
        Insert("TBLSENETGIRIS", {{"ID", 1}, {"BASLIKID", 1}, {"STATUS", 0}, {"PORTFOYNO", "B4"}, {"TUTARI", 40},
                                 {"VADE", "2025-03-01 00:00:00"}, {"DOVIZID", 0}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 4}, {"BASLIKID", 1}, {"ISLEM", 2}, {"STATUS", 0}, {"PORTFOYNO", "B4"},
                                     {"TUTAR", 40}});
        // Instalments and bank receipts have no document row of their own, so their due date
        // stands on the collection line.
        Insert("TBLCARIGIRISDETAY", {{"ID", 5}, {"BASLIKID", 1}, {"ISLEM", 8}, {"STATUS", 0}, {"PORTFOYNO", "B5"},
                                     {"TUTAR", 50}, {"VADE", "2025-04-01 00:00:00"}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 6}, {"BASLIKID", 1}, {"ISLEM", 7}, {"STATUS", 0}, {"PORTFOYNO", "B6"},
                                     {"TUTAR", 60}, {"VADE", "2025-04-02 00:00:00"}});
        Insert("TBLBANKALAR", {{"KARTNO", 1}, {"BANKAKODU", "BNK"}, {"BANKAADI", "Anadolu Bankası"}, {"DELETED", 0}});
        // BASLIKID 1 means payment 1 here, so the own cheque was given to account 2 and is drawn
        // on bank 1.
        Insert("TBLSAHSICEK", {{"ID", 1}, {"BASLIKID", 1}, {"STATUS", 0}, {"PORTFOYNO", "B7"}, {"TUTARI", 70},
                               {"BANKAID", 1}, {"VADE", "2025-05-01 00:00:00"}, {"DOVIZID", 0}});
        // The own flag is written as 1 or 0: "cek 1 1" is own cheque 1 and "cek 3 0" is received
        // cheque 3.
        OperationHooks().ShowCekBilgi = [this](int id, bool own) { details << QStringLiteral("cek %1 %2").arg(id).arg(own); };
        OperationHooks().ShowSenetBilgi = [this](int id, bool own) { details << QStringLiteral("senet %1 %2").arg(id).arg(own); };
    }
    void TearDown() override
    {
        // Both hooks capture this fixture and must not outlive it.
        OperationHooks().ShowCekBilgi = nullptr;
        OperationHooks().ShowSenetBilgi = nullptr;
        FinanceListTest::TearDown();
    }

    // Serves the portfolio window and the own documents window alike, since both take a module and
    // a kind before they are shown.
    template <class Form>
    std::unique_ptr<Form> OpenList(TPortfoyType type)
    {
        auto list = std::make_unique<Form>(main.get());
        list->SetIslemModul(29);
        list->SetIslemListe(type);
        list->show();
        return list;
    }

    // Leaves the query at its end, so a test that needs a particular record has to Locate it
    // afterwards.
    static QStringList Rows(TDataSet& rows, const QStringList& fields)
    {
        QStringList texts;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QStringList cells;
            for (const QString& field : fields)
                cells << rows.FieldByName(field).AsString();
            texts << cells.join(u'/');
        }
        return texts;
    }

    QStringList details;
};

TEST_F(PortfolioTest, EachKindListsItsDocumentsStillInPortfolio)
{
    // Rows come in order of due date, which puts bond B4 (March 2025) between cheques B1 (January
    // 2025) and B2 (January 2026). The list of all kinds holds cheques and bonds; instalment B5
    // and receipt B6 appear under their own kinds. Endorsed cheque B3 is in none of them.
    const struct {
        TPortfoyType type;
        const char* caption;
        QStringList rows;
        bool toolbar;
    } cases[] = {
        {ptAll, "Tüm Portföyüm", {"1/B1/C001", "2/B4/C001", "1/B2/C001"}, true},
        {ptCek, "Çek Portföyüm", {"1/B1/C001", "1/B2/C001"}, true},
        {ptSenet, "Senet Portföyüm", {"2/B4/C001"}, true},
        {ptTaksit, "Taksit Alacaklarım", {"8/B5/C001"}, false},
        {ptDekont, "Dekontlar", {"7/B6/C001"}, false},
    };
    for (const auto& c : cases) {
        auto list = OpenList<TportfoylerFrm>(c.type);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(Rows(*list->mainQ, {"ISLEM", "PORTFOYNO", "FIRMAKODU"}), c.rows) << c.caption;
        // Instalments and receipts have no document to open, and their lists hide the toolbar.
        EXPECT_EQ(list->mainBCommands->isVisible(), c.toolbar) << c.caption;
        EXPECT_FALSE(list->cmdNew->isVisible());
        EXPECT_FALSE(list->cmdDelete->isVisible());
        if (c.type == ptCek) {
            // Two cheques remain, B1 and B2, and 100 + 200 gives the 300 in the amount footer.
            EXPECT_EQ(list->miniGrid->FooterText(QStringLiteral("PORTFOYNO")), QStringLiteral("2 Adet"));
            EXPECT_EQ(list->miniGrid->FooterText(QStringLiteral("TUTARI")), QStringLiteral("300,00"));
            list->resize(1000, 360);
            SaveScreenshot(*list, QStringLiteral("cekportfoyum"));
        }
    }
}

TEST_F(PortfolioTest, DueMonthsAndYearsGroupJanuaryOfTwoYearsApart)
{
    auto list = OpenList<TportfoylerFrm>(ptCek);
    EXPECT_EQ(Rows(*list->mainQ, {"VADEAY", "VADEYIL"}), (QStringList{"OCAK/2025", "OCAK/2026"}));
    TcxGrid& grid = *list->miniGrid;
    // The year is grouped first and the month inside it. That gives two year groups with one
    // January each, four group rows in all, whereas the month alone would merge both Januaries.
    grid.GroupByColumn(grid.ColumnIndex(QStringLiteral("VADEYIL")));
    grid.GroupByColumn(grid.ColumnIndex(QStringLiteral("VADEAY")));
    QStringList groups;
    // The flattened tree also holds the record rows, so group nodes are picked out before
    // counting.
    for (const GridNode* node : FlattenGridTree(grid.Model().Root()))
        if (node->kind == GridNode::Group)
            groups << GroupRowText(grid.View(), *node);
    EXPECT_EQ(groups.size(), 4) << groups.join(u',').toStdString();
    EXPECT_TRUE(groups.filter(QStringLiteral("OCAK")).size() == 2) << groups.join(u',').toStdString();
    // Months run from 1 to 12; the neighbours 0 and 13 give an empty name rather than reading past
    // the names.
    for (int month = 1; month <= 12; ++month)
        EXPECT_FALSE(VadeAyAdi(month).isEmpty());
    EXPECT_EQ(VadeAyAdi(8), QStringLiteral("AĞUSTOS"));
    EXPECT_TRUE(VadeAyAdi(0).isEmpty());
    EXPECT_TRUE(VadeAyAdi(13).isEmpty());
}

TEST_F(PortfolioTest, OwnDocumentsShowTheirBankAndOpenAsOwn)
{
    auto list = OpenList<TsahsiEvraklarFrm>(ptCek);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Şahsi Çeklerim"));
    // Kind 4 is an own cheque, where a received one is kind 1. The account shown is the one
    // payment 1 went to.
    EXPECT_EQ(Rows(*list->mainQ, {"ISLEM", "PORTFOYNO", "BANKAADI", "FIRMAADI"}), QStringList{"4/B7/Anadolu Bankası/Atlas Export"});
    // The index is used unchecked, so the field asked for must have a column, even a hidden one.
    const auto visible = [&](const char* field) {
        return list->miniGrid->View().columns[list->miniGrid->ColumnIndex(QLatin1String(field))].visible;
    };
    EXPECT_TRUE(visible("BANKAADI"));
    EXPECT_FALSE(visible("BANKAKODU"));
    EXPECT_FALSE(visible("FIRMAKODU"));
    list->cmdEvrakDetay->trigger();
    // The trailing 1 tells the detail window to look among the own cheques; received cheque 1 has
    // the same key.
    EXPECT_EQ(details, QStringList{"cek 1 1"});
    EXPECT_EQ(list->miniGrid->FooterText(QStringLiteral("PORTFOYNO")), QStringLiteral("1 Adet"));
}

TEST_F(PortfolioTest, AllDocumentsShowEveryStateUnderTheirBandsAndOpenOnlyDocuments)
{
    // This dialog has no list kind, so it is created directly and not through OpenList.
    TtumEvraklarDlg dialog(main.get());
    dialog.show();
    EXPECT_FALSE(dialog.cancelButton->isVisible());
    const QStringList rows = Rows(*dialog.evrakQ, {"ISLEM", "PORTFOYNO", "EDURUM", "VADEAY"});
    // The endorsed cheque is missing from the portfolio lists but appears here, with its status
    // turned into a word.
    EXPECT_TRUE(rows.contains(QStringLiteral("1/B3/Ciro/OCAK"))) << rows.join(u',').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("1/B1/Portföyde/OCAK"))) << rows.join(u',').toStdString();
    EXPECT_EQ(rows.first(), QStringLiteral("1/B1/Portföyde/OCAK")) << "sorted by due date";
    QStringList bands;
    for (const GridBandSpan& span : dialog.evrakGrid->BandHeader()->Spans())
        bands << span.caption;
    EXPECT_EQ(bands, (QStringList{"Evrak", "Ciro Eden", "Ciro Edilen"}));
    dialog.evrakQ->Locate(QStringLiteral("PORTFOYNO"), {QStringLiteral("B3")});
    // The receiving account comes from payment 1, whose line refers to cheque 3.
    EXPECT_EQ(dialog.evrakQ->FieldByName(QStringLiteral("CFIRMAKODU")).AsString(), QStringLiteral("C002"));
    SaveScreenshot(dialog, QStringLiteral("tumevraklar"));

    // F4 is pressed on four records but only the cheque and the bond open. Instalment B5 and
    // receipt B6 must be passed over silently. Bond B4 reports key 1, its document, and not 4, its
    // collection line.
    for (const char* portfoyNo : {"B3", "B5", "B6", "B4"}) {
        ASSERT_TRUE(dialog.evrakQ->Locate(QStringLiteral("PORTFOYNO"), {QLatin1String(portfoyNo)}));
        QTest::keyClick(&dialog, Qt::Key_F4);
    }
    EXPECT_EQ(details, (QStringList{"cek 3 0", "senet 1 0"}));
}

}  // namespace

namespace {

// The document operations open each window by its class, with its kind, after the view right.
TEST_F(PortfolioTest, TheOperationsOpenEachWindowWithItsKindAfterTheViewRight)
{
    RegisterLists();
    QStringList opened;
    // Each handler stands in for the modal run: it shows the dialog, notes the title and returns
    // at once, so the test does not block. The title is read after show(), when the window has its
    // final caption.
    for (const char* name : {"TportfoylerFrm", "TsahsiEvraklarFrm", "TtumEvraklarDlg", "TfinansmanListFrm"})
        presenter.OnDialog(QLatin1String(name), [&opened](QDialog& dialog) {
            dialog.show();
            opened << dialog.windowTitle();
            return int(QDialog::Accepted);
        });
    TZdIslemler islemler;
    // Both portfolio windows check module 29, the list of all documents checks 9 and the transfer
    // list checks 80.
    const struct {
        int modul;
        std::function<void()> open;
        const char* caption;
    } cases[] = {
        {29, [&] { islemler.ShowPortfoy(ptCek); }, "Çek Portföyüm"},
        {29, [&] { islemler.ShowSahsiEvraklar(ptVISA); }, "Şahsi VISA"},
        {9, [&] { islemler.ShowTumEvraklar(); }, "Tüm Evraklar"},
        {80, [&] { islemler.ShowFinansmanList(167); }, "Tüm Cari Kart Virman Bordroları"},
    };
    for (const auto& c : cases) {
        // With right 0 nothing may open and the error must appear; the same call then succeeds
        // with right 1. Running both in one pass shows that the right alone makes the difference.
        SetRight(c.modul, 0);
        opened.clear();
        c.open();
        EXPECT_TRUE(opened.isEmpty()) << c.caption;
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası")) << c.caption;
        SetRight(c.modul, 1);
        c.open();
        EXPECT_EQ(opened, QStringList{QString::fromUtf8(c.caption)});
    }
}

}  // namespace
