/*
 * Tests the report engine from layout to output: preparing pages, datasets and variables, saving
 * and loading, barcodes, cross-tabs, preview and printing. A test builds a layout in code or loads
 * it from XML, calls Prepare and compares the prepared items or their texts, so most checks need
 * no rendered page. Prepare has to succeed before there are pages to look at, to export or to
 * print. The fixture supplies a sample database and a fixed clock, because dates and times are
 * part of the expected texts.
 */
#include "platform/db/query.h"
#include "platform/report/barcode.h"
#include "platform/report/crosstab.h"
#include "platform/report/report.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reportpreview.h"
#include "platform/text/clock.h"
#include "reporttestsupport.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/unwritablefolder.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zd;
using namespace zd::test;

namespace {

// Gives the tests a sample database in the program folder, a clock standing at 15.03.2024 10:00
// and an empty report.
class ReportTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Clock::SetFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        m_db = std::make_unique<SampleDatabase>(pathInProgramFolder(QStringLiteral("ornek.db")));
    }
    void TearDown() override
    {
        // The database file lies in the program folder, so the connection is dropped before the
        // base class tears that down.
        m_db.reset();
        Clock::SetFixed(QDateTime());
        ProgramFolderTest::TearDown();
    }

    // The page a text is printed on, -1 when it is not printed.
    static int PageOf(const QList<QStringList>& pages, const QString& text)
    {
        // QStringList::contains compares whole texts, so the text passed in must be all that one
        // item prints. The first page wins, counted from 0.
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].contains(text))
                return i;
        return -1;
    }

    std::unique_ptr<SampleDatabase> m_db;
    TReport report;
};

// Three groups of 40 rows run over three pages, so group ends and page ends fall in different
// places.
TEST_F(ReportTest, GroupedListPreparesIntoPagesWithGroupSumsAndPageNumbers)
{
    BuildGroupedList(report, &m_db->connection);
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    const QList<QStringList> pages = PageTexts(report);
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The total of 3 has to be right on the first page too, although it is only known once the
        // last page is laid out.
        EXPECT_TRUE(pages[i].contains(QStringLiteral("%1 / 3").arg(i + 1))) << i;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Stok Listesi"))) << "page header on every page";
        EXPECT_TRUE(pages[i].contains(QStringLiteral("15.03.2024 tarihinde yazdırıldı")));
    }
    EXPECT_EQ(PageOf(pages, QStringLiteral("Grup = Gıda")), 0);
    EXPECT_EQ(PageOf(pages, QStringLiteral("Grup = Züccaciye")), 1);
    EXPECT_EQ(PageOf(pages, QStringLiteral("Genel Toplam: 7.290,00")), 2);

    // each group's footer follows its last row and shows that group's sum and count
    QStringList all;
    // The pages are joined into one list because a group may end on a later page than it starts;
    // only the order of the texts counts from here on.
    for (const auto& p : pages)
        all += p;
    // The group sums add up to the grand total: 830 + 2430 + 4030 = 7290.
    const struct {
        const char* lastRow;
        const char* footer;
        const char* sum;
        const char* next;
    } groups[] = {
        {"STK0040", "Gıda Toplamı (40 kalem)", "830,00", "Grup = Temizlik"},
        {"STK0080", "Temizlik Toplamı (40 kalem)", "2.430,00", "Grup = Züccaciye"},
        {"STK0120", "Züccaciye Toplamı (40 kalem)", "4.030,00", "Genel Toplam: 7.290,00"},
    };
    for (const auto& g : groups) {
        const qsizetype row = all.indexOf(QString::fromUtf8(g.lastRow));
        const qsizetype footer = all.indexOf(QString::fromUtf8(g.footer));
        // This one has to be an ASSERT: with the last row missing, row would be -1 and the order
        // check below could pass for the wrong reason.
        ASSERT_GE(row, 0) << g.lastRow;
        EXPECT_GT(footer, row) << g.footer;
        // value() returns an empty string past the end of the list, so a footer without a sum
        // fails here instead of crashing. The sum is expected as the very next text after the
        // footer's caption.
        EXPECT_EQ(all.value(footer + 1), QString::fromUtf8(g.sum)) << g.footer;
        EXPECT_LT(footer, all.indexOf(QString::fromUtf8(g.next))) << g.footer;
    }
    // Three pages, three headers: the page header is not repeated within a page.
    EXPECT_EQ(all.count(QStringLiteral("Stok Listesi")), 3);

    // the outline lists the groups where they start
    const auto& outline = report.Prepared().outline.children;
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_EQ(outline[0]->text, QStringLiteral("Gıda"));
    EXPECT_EQ(outline[2]->text, QStringLiteral("Züccaciye"));
    // Outline pages count from 0, so this is the second page, the same one PageOf gives for that
    // group's header.
    EXPECT_EQ(outline[2]->page, 1);
}

// Reads the exported file back with a text extractor, which shows what a reader of the PDF gets
// and not just what was prepared.
TEST_F(ReportTest, PdfHoldsTheTextsWithoutMarkupTags)
{
    BuildGroupedList(report, &m_db->connection);
    ASSERT_TRUE(report.Prepare());
    const QString pdf = pathInProgramFolder(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(report.ExportToPdf(pdf));
    const QString text = PdfText(pdf);
    // The extractor puts a form feed after a page, which can leave an empty last part, so the
    // count is checked as a minimum.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Grup = Gıda")));
    // pdftotext closes up the blanks around the slash
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pages[i].contains(QRegularExpression(QStringLiteral("%1 ?/ ?3\\s*$").arg(i + 1)))) << i;
    EXPECT_TRUE(text.contains(QStringLiteral("Gıda Toplamı (40 kalem)")));
    EXPECT_TRUE(text.contains(QStringLiteral("4.030,00")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Genel Toplam: 7.290,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("STK0001")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ürün 120")));
    // The memos' tags must have become font styles; if they were drawn as they stand, they would
    // turn up in the extracted text.
    EXPECT_FALSE(text.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(text.contains(QStringLiteral("</b>")));

    // Only when this environment variable names a folder is the first page saved as an image, for
    // looking at by eye. Nothing is checked here.
    if (const QByteArray dir = qgetenv("ZD_REPORT_SCREENS"); !dir.isEmpty())
        RenderPreparedPage(report.Prepared().pages.front(), 110).save(QString::fromUtf8(dir) + QStringLiteral("/grouped-page1.png"));
}

// The same tags go through two memos, one with markup off and one with it on, to show that the
// switch alone decides.
TEST_F(ReportTest, MarkupIsPrintedAsTextWhenTheMemoDoesNotAllowIt)
{
    ReportPage* page = report.AddPage(QStringLiteral("P"));
    ReportBand* band = page->AddBand(ReportBand::ReportTitle, QStringLiteral("T"));
    band->height = 40;
    auto* plain = band->Add<ReportMemo>(QStringLiteral("Duz"));
    plain->SetRect(0, 0, 300, 20);
    plain->text = QStringLiteral("<b>kalın</b>");
    auto* marked = band->Add<ReportMemo>(QStringLiteral("Isaretli"));
    marked->SetRect(0, 20, 300, 20);
    marked->markup = true;
    marked->text = QStringLiteral("a <b>kalın</b> <i>eğik [1+1]</i>");
    ASSERT_TRUE(report.Prepare());
    const auto& items = report.Prepared().pages[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, QStringLiteral("<b>kalın</b>"));
    EXPECT_TRUE(items[0].runs.empty());
    // The expression is worked out as well as the tags removed, so [1+1] counts as the single
    // character 2.
    EXPECT_EQ(items[1].text, QStringLiteral("a kalın eğik 2"));
    ASSERT_EQ(items[1].runs.size(), 2u);
    // Runs count in the printed text and not in the source. In "a kalın eğik 2" the word kalın
    // starts at 2 and is 5 long, and "eğik 2" is 6 long because the result of the expression is
    // part of the italic run.
    EXPECT_EQ(items[1].runs[0].start, 2);
    EXPECT_EQ(items[1].runs[0].length, 5);
    EXPECT_EQ(items[1].runs[0].style, TextRun::Bold);
    EXPECT_EQ(items[1].runs[1].style, TextRun::Italic);
    EXPECT_EQ(items[1].runs[1].length, 6);
}

// Covers the two ways a query parameter gets its value: from an expression over the variables, and
// from the current row of another dataset.
TEST_F(ReportTest, QueryParameterBoundToAVariableAndDetailBoundToItsMaster)
{
    report.defaultConnection = &m_db->connection;
    ReportQuery* header = report.CreateQuery(QStringLiteral("baslikQ"));
    header->SetSql(QStringLiteral("SELECT KARTNO, BELGENO, CARI FROM FATURA WHERE KARTNO >= :KARTNO ORDER BY KARTNO"));
    ReportParam& p = header->Param(QStringLiteral("KARTNO"));
    // The expression names BelgeNo while the variable is set as BELGENO, so this binding also
    // depends on lookups that ignore case.
    p.binding = ReportParam::Expression;
    p.value = QStringLiteral("<BelgeNo>");
    ReportQuery* lines = report.CreateQuery(QStringLiteral("detayQ"));
    lines->SetSql(QStringLiteral("SELECT FATURAID, CINSI, MIKTARI FROM FATURAHAREKET WHERE FATURAID = :KARTNO ORDER BY CINSI"));
    ReportParam& m = lines->Param(QStringLiteral("KARTNO"));
    // With this binding the parameter takes the field of the same name, KARTNO, from the master's
    // current row, so the lines are fetched anew for each invoice.
    m.binding = ReportParam::Master;
    m.master = QStringLiteral("baslikQ");
    // The query asks for KARTNO >= 2, so the first invoice must not print.
    report.Variables().Set(QStringLiteral("BELGENO"), 2);

    ReportPage* page = report.AddPage(QStringLiteral("Sayfa"));
    ReportBand* master = page->AddBand(ReportBand::MasterData, QStringLiteral("MasterData1"));
    master->dataset = QStringLiteral("baslikQ");
    master->height = 20;
    master->Add<ReportMemo>(QStringLiteral("Belge"))->text = QStringLiteral("[baslikQ.\"BELGENO\"] [baslikQ.\"CARI\"]");
    ReportBand* detail = page->AddBand(ReportBand::DetailData, QStringLiteral("DetailData1"));
    detail->dataset = QStringLiteral("detayQ");
    detail->height = 20;
    detail->Add<ReportMemo>(QStringLiteral("Satir"))->text = QStringLiteral("- [detayQ.\"CINSI\"] x [detayQ.\"MIKTARI\"] ([Line#])");
    // A group footer without a group header. It must not stop the report: it prints nothing and is
    // named in the notes.
    ReportBand* footer = page->AddBand(ReportBand::GroupFooter, QStringLiteral("Yetim"));
    footer->height = 10;
    for (const auto& o : {master->objects.front().get(), detail->objects.front().get()})
        o->SetRect(0, 0, 400, 20);

    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    // The detail lines follow their own invoice, and [Line#] starts at 1 again under the next one.
    EXPECT_EQ(PageTexts(report).front(), (QStringList{
                                             QStringLiteral("B0000002 İzmir Tekstil"),
                                             QStringLiteral("- Kumaş x 10 (1)"),
                                             QStringLiteral("B0000003 Çorum Un"),
                                             QStringLiteral("- Maya x 1 (1)"),
                                             QStringLiteral("- Tuz x 3 (2)"),
                                             QStringLiteral("- Un x 50 (3)"),
                                         }));
    EXPECT_TRUE(report.Notes().join(QLatin1Char('\n')).contains(QStringLiteral("Yetim")));
    EXPECT_FALSE(header->IsOpen()) << "the report closes what it opened";

    // Other spelling, same variable: it now holds 3. The second Prepare has to work out the
    // parameter and run the query again, otherwise invoice 2 would still come first.
    report.Variables().Set(QStringLiteral("belgeno"), 3);
    ASSERT_TRUE(report.Prepare());
    EXPECT_EQ(PageTexts(report).front().first(), QStringLiteral("B0000003 Çorum Un"));
}

// Covers the kinds of variable values: a quoted text, a number, an expression, a text that is no
// expression, a date and an empty one.
TEST_F(ReportTest, VariablesHoldExpressionsAndQuotedTexts)
{
    ReportVariables& v = report.Variables();
    v.Set(QStringLiteral("AYADI"), QStringLiteral("'OCAK'"));
    v.Set(QStringLiteral("YIL"), 2024);
    v.Set(QStringLiteral("ETIKET"), QStringLiteral("<Yil> + 1"));
    // Two bare words do not form an expression, so this value is expected to print as it stands.
    v.Set(QStringLiteral("ACIKLAMA"), QStringLiteral("Kira Ödemesi"));
    v.Set(QStringLiteral("TARIH"), QDate(2024, 1, 31));
    v.Create(QStringLiteral("BOS"));
    v.Create(QStringLiteral("yil"));
    // Seven calls leave six variables, because yil is already there as YIL. Create also leaves its
    // value at 2024, as the next check shows.
    EXPECT_EQ(v.Count(), 6);
    EXPECT_EQ(v.Value(QStringLiteral("Yil")).toInt(), 2024);
    ReportPage* page = report.AddPage(QStringLiteral("P"));
    ReportBand* band = page->AddBand(ReportBand::ReportTitle, QStringLiteral("T"));
    band->height = 20;
    // Worked through: 'OCAK' gives OCAK with or without angle brackets, <Yil> + 1 gives 2025, the
    // date prints as 31.01.2024, the empty variable leaves nothing before the bar, and the time is
    // that of the fixed clock.
    band->Add<ReportMemo>(QStringLiteral("M"))->text =
        QStringLiteral("[AyAdi] [<ayadi>] [Etiket] [Aciklama] [Tarih] [<Bos>]|[Time]");
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    EXPECT_EQ(PageTexts(report)[0][0], QStringLiteral("OCAK OCAK 2025 Kira Ödemesi 31.01.2024 |10:00:00"));
    v.Remove(QStringLiteral("ETIKET"));
    v.Clear();
    EXPECT_EQ(v.Count(), 0);
}

// An error must name the memo it happened in as well as its cause, as a layout can hold many
// expressions.
TEST_F(ReportTest, ErrorsStopPreparingAndSayWhere)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[Bilinmeyen]", "Bilinmeyen ad: Bilinmeyen"},
        {"[1 div 0]", "Sıfıra bölme"},
        {"[Yok.\"ALAN\"]", "Yok"},
    };
    for (const auto& c : cases) {
        // Clear removes the page of the previous case, whose faulty memo would otherwise stop this
        // one first.
        report.Clear();
        ReportBand* band = report.AddPage(QStringLiteral("P"))->AddBand(ReportBand::ReportTitle, QStringLiteral("T"));
        band->Add<ReportMemo>(QStringLiteral("HataliMemo"))->text = QString::fromUtf8(c.text);
        EXPECT_FALSE(report.Prepare()) << c.text;
        EXPECT_TRUE(report.LastError().contains(QStringLiteral("HataliMemo"))) << report.LastError().toStdString();
        EXPECT_TRUE(report.LastError().contains(QString::fromUtf8(c.expected))) << report.LastError().toStdString();
        // A failed Prepare leaves no half-finished pages behind to be shown or printed.
        EXPECT_TRUE(report.Prepared().pages.empty());
    }
    report.Clear();
    ReportQuery* bad = report.CreateQuery(QStringLiteral("hataliQ"));
    bad->SetConnection(&m_db->connection);
    bad->SetSql(QStringLiteral("SELECT * FROM OLMAYAN"));
    // No band uses the query, and still its missing table stops Prepare: the datasets are opened
    // whether or not something prints from them.
    report.AddPage(QStringLiteral("P"));
    EXPECT_FALSE(report.Prepare());
    EXPECT_TRUE(report.LastError().contains(QStringLiteral("OLMAYAN")));
}

// A dataset that was open before Prepare is used as it is and left open, while one that Prepare
// opens is also closed by it.
TEST_F(ReportTest, HostOpenedDatasetsPrintAsTheyStandAndHooksFillTables)
{
    ReportQuery* q = report.CreateQuery(QStringLiteral("ekstreQ"));
    q->SetConnection(&m_db->connection);
    q->SetSql(QStringLiteral("SELECT KARTNO, TUTAR FROM STOK WHERE KARTNO <= 3 ORDER BY KARTNO"));
    q->Open();
    // The amounts become 0, 100 and 200 in the open rows only. Running the query again would bring
    // back the database's amounts, so the printed values show that it was not run.
    for (int r = 0; r < q->RowCount(); ++r)
        q->SetValue(r, QStringLiteral("TUTAR"), r * 100); // computed by the host after opening
    ReportMemTable* table = report.CreateTable(QStringLiteral("bakiyeT"));
    table->AddField({QStringLiteral("AD"), ftString, 20});
    int hookRuns = 0;
    // The hook fills the table at the moment the report opens it. The cast holds because the hook
    // is set on a ReportMemTable and is called with that dataset.
    table->AfterOpen = [&](ReportDataset& ds) {
        ++hookRuns;
        static_cast<ReportMemTable&>(ds).AppendRow({QStringLiteral("kancadan")});
    };
    ReportPage* page = report.AddPage(QStringLiteral("P"));
    ReportBand* band = page->AddBand(ReportBand::MasterData, QStringLiteral("M1"));
    band->dataset = QStringLiteral("ekstreQ");
    band->height = 20;
    // The band steps through ekstreQ alone; bakiyeT stays on its single row, so the same text
    // repeats on the three lines.
    band->Add<ReportMemo>(QStringLiteral("V"))->text = QStringLiteral("[ekstreQ.\"KARTNO\"]=[ekstreQ.\"TUTAR\"] [bakiyeT.\"AD\"]");
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    EXPECT_EQ(PageTexts(report)[0], (QStringList{QStringLiteral("1=0 kancadan"), QStringLiteral("2=100 kancadan"), QStringLiteral("3=200 kancadan")}));
    EXPECT_TRUE(q->IsOpen()) << "the host's dataset stays open";
    EXPECT_FALSE(table->IsOpen());
    // One run of the hook means one opening; a second would have added a second row.
    EXPECT_EQ(hookRuns, 1);
}

// OpenWith takes over the rows of a query the host has already opened, including what the host
// changed in them.
TEST_F(ReportTest, AQueryOpenedOnTheHostsRowsShowsThemWithoutReadingAgain)
{
    const QString sql = QStringLiteral("SELECT KARTNO, STOKKODU, TUTAR FROM STOK WHERE KARTNO <= 3 ORDER BY KARTNO");
    ReportQuery* q = report.CreateQuery(QStringLiteral("stokQ"));
    q->SetConnection(&m_db->connection);
    q->SetSql(sql);
    q->Open();
    const int rows = q->RowCount();
    ASSERT_EQ(rows, 3);
    // A snapshot of an ordinary fetch, which later serves as the measure for both values and
    // types.
    QList<QVariantList> fetched;
    for (int r = 0; r < rows; ++r)
        fetched.append({q->Value(r, 0), q->Value(r, 1), q->Value(r, 2)});

    TQuery host(&m_db->connection);
    host.SetSQLText(sql);
    host.Open();
    // WriteBuffer changes the current row, so moving to the last row first decides that row 3
    // carries the computed text.
    host.Last();
    host.FieldByName(QStringLiteral("STOKKODU")).WriteBuffer(QStringLiteral("hesaplandı"));  // the host's own column
    // With the table emptied, a query that was run again would return no rows, so the three rows
    // below can only be the host's.
    m_db->connection.Execute(QStringLiteral("DELETE FROM STOK"));
    // The generation number is noted so that the check below can see OpenWith raise it by exactly
    // one.
    const int generation = q->Generation();
    q->OpenWith(host);

    EXPECT_FALSE(host.Active()) << "the rows were taken over, not copied";
    EXPECT_EQ(q->Generation(), generation + 1);
    EXPECT_EQ(q->FieldNames(), (QStringList{QStringLiteral("KARTNO"), QStringLiteral("STOKKODU"), QStringLiteral("TUTAR")}));
    ASSERT_EQ(q->RowCount(), rows) << "the deleted rows are the host's, not read again";
    // The expected rows differ from the fetched ones in one place only: the text the host wrote
    // into the last row.
    fetched.last()[1] = QStringLiteral("hesaplandı");
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(q->Value(r, f), fetched[r][f]) << r << "," << f;
            // Types are compared separately because QVariant treats equal numbers of different
            // types as equal; an int 3 and a double 3.0 would pass the check above.
            EXPECT_EQ(q->Value(r, f).typeId(), fetched[r][f].typeId()) << "typed as a fetch types them: " << r << "," << f;
        }
    ReportPage* page = report.AddPage(QStringLiteral("P"));
    ReportBand* band = page->AddBand(ReportBand::MasterData, QStringLiteral("M1"));
    band->dataset = QStringLiteral("stokQ");
    band->height = 20;
    band->Add<ReportMemo>(QStringLiteral("V"))->text = QStringLiteral("[stokQ.\"KARTNO\"] [stokQ.\"STOKKODU\"]");
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    ASSERT_FALSE(PageTexts(report).isEmpty());
    EXPECT_EQ(PageTexts(report)[0].last(), QStringLiteral("3 hesaplandı"));

    // The taken-over rows are good for that one opening. Open goes back to the SQL, and the table
    // is empty by now.
    q->Open();
    EXPECT_EQ(q->RowCount(), 0) << "a later open runs the query";
}

// Checks the aggregates per group and over the whole report, with and without a band named in the
// call.
TEST_F(ReportTest, AggregatesOverNamedAndDefaultBands)
{
    ReportMemTable* t = report.CreateTable(QStringLiteral("T"));
    t->AddField({QStringLiteral("G"), ftString});
    t->AddField({QStringLiteral("V"), ftInteger});
    // Group a has 1 and 5: sum 6, count 2, average 3, smallest 1, largest 5. Group b has 7, 0 and
    // 2, and its smallest value must be 0, so a zero may not pass for a missing value.
    for (const auto& [g, v] : std::vector<std::pair<QString, int>>{{"a", 1}, {"a", 5}, {"b", 7}, {"b", 0}, {"b", 2}})
        t->AppendRow({g, v});
    // A group whose only value is null: the row still counts as 1, sum and average give 0, and MIN
    // and MAX print nothing.
    t->AppendRow({QStringLiteral("c"), QVariant()});
    ReportPage* page = report.AddPage(QStringLiteral("P"));
    ReportBand* gh = page->AddBand(ReportBand::GroupHeader, QStringLiteral("GH"));
    gh->condition = QStringLiteral("T.\"G\"");
    gh->height = 10;
    ReportBand* data = page->AddBand(ReportBand::MasterData, QStringLiteral("Veri"));
    data->dataset = QStringLiteral("T");
    data->height = 10;
    ReportBand* gf = page->AddBand(ReportBand::GroupFooter, QStringLiteral("GF"));
    gf->height = 10;
    // COUNT and AVG name the band Veri, while SUM, MIN and MAX leave it out and must fall back on
    // the same data band.
    gf->Add<ReportMemo>(QStringLiteral("F"))->text =
        QStringLiteral("[T.\"G\"]: [SUM(<T.\"V\">)] [COUNT(Veri)] [AVG(<T.\"V\">, Veri)] [MIN(<T.\"V\">)] [MAX(<T.\"V\">)]");
    ReportBand* summary = page->AddBand(ReportBand::ReportSummary, QStringLiteral("S"));
    summary->height = 10;
    // The summary runs over all groups: 6 + 9 + 0 = 15 in 2 + 3 + 1 = 6 rows. The lower-case names
    // show that case does not matter, and count() works without an argument.
    summary->Add<ReportMemo>(QStringLiteral("Top"))->text = QStringLiteral("[sum(<T.\"V\">)]/[count()]");
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    EXPECT_EQ(PageTexts(report)[0], (QStringList{QStringLiteral("a: 6 2 3 1 5"), QStringLiteral("b: 9 3 3 0 7"),
                                                 QStringLiteral("c: 0 1 0  "), QStringLiteral("15/6")}));
    // Written as a memo's field, the condition groups alike.
    const QList<QStringList> plain = PageTexts(report);
    // Square brackets and surrounding blanks must be stripped before the condition is evaluated,
    // or the groups would come out differently.
    gh->condition = QStringLiteral(" [T.\"G\"] ");
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    EXPECT_EQ(PageTexts(report), plain);
}

// Covers what is repeated at the top of a new page and what forces one. The numbers are chosen so
// that one break comes from lack of space and the other from a new group.
TEST_F(ReportTest, PagesBreakRepeatHeadersAndStartNewPages)
{
    ReportMemTable* t = report.CreateTable(QStringLiteral("T"));
    t->AddField({QStringLiteral("G"), ftString});
    t->AddField({QStringLiteral("N"), ftInteger});
    // Group A gets the rows 0 to 19 and group B the rows 20 to 29.
    for (int i = 0; i < 30; ++i)
        t->AppendRow({i < 20 ? QStringLiteral("A") : QStringLiteral("B"), i});
    ReportPage* page = report.AddPage(QStringLiteral("P"));
    page->paperHeight = 100; // mm: 80 mm of content
    ReportBand* title = page->AddBand(ReportBand::ReportTitle, QStringLiteral("Title"));
    title->height = 20;
    title->Add<ReportMemo>(QStringLiteral("TitleText"))->text = QStringLiteral("Başlık");
    ReportBand* column = page->AddBand(ReportBand::ColumnHeader, QStringLiteral("Col"));
    column->height = 20;
    column->Add<ReportMemo>(QStringLiteral("ColText"))->text = QStringLiteral("Sütun");
    ReportBand* gh = page->AddBand(ReportBand::GroupHeader, QStringLiteral("GH"));
    gh->height = 20;
    gh->condition = QStringLiteral("<T.\"G\">");
    gh->reprintOnNewPage = true;
    // For the first group this must not leave an empty page behind: Grup A is expected on page
    // one, right under the title and the column header.
    gh->startNewPage = true;
    gh->Add<ReportMemo>(QStringLiteral("GHText"))->text = QStringLiteral("Grup [T.\"G\"]");
    ReportBand* data = page->AddBand(ReportBand::MasterData, QStringLiteral("D"));
    data->dataset = QStringLiteral("T");
    data->height = 20;
    data->Add<ReportMemo>(QStringLiteral("DText"))->text = QStringLiteral("[T.\"N\"]");
    ASSERT_TRUE(report.Prepare());
    const QList<QStringList> pages = PageTexts(report);
    // 302.4 px of content: title or column header, group header and rows of 20 px
    ASSERT_EQ(pages.size(), 3);
    // Title, column header and group header take 60 px, which leaves 242.4 px, enough for 12 rows
    // of 20 px: 0 to 11.
    EXPECT_EQ(pages[0].mid(0, 4), (QStringList{QStringLiteral("Başlık"), QStringLiteral("Sütun"), QStringLiteral("Grup A"), QStringLiteral("0")}));
    // The title does not come back, while the column header and group header do. They take 40 px,
    // so 13 rows would fit, but only the 8 rows 12 to 19 are left in group A.
    EXPECT_EQ(pages[1].mid(0, 3), (QStringList{QStringLiteral("Sütun"), QStringLiteral("Grup A"), QStringLiteral("12")}));
    EXPECT_EQ(pages[2].mid(0, 3), (QStringList{QStringLiteral("Sütun"), QStringLiteral("Grup B"), QStringLiteral("20")}));
    EXPECT_EQ(pages.count(QStringList()), 0);
    EXPECT_EQ(PageOf(pages, QStringLiteral("19")), 1) << "group B starts a new page";
}

// Labels fill the sheet row by row, from left to right and then down.
TEST_F(ReportTest, MultiColumnBandsLayLabelsAcrossTheSheet)
{
    ReportMemTable* t = report.CreateTable(QStringLiteral("T"));
    t->AddField({QStringLiteral("N"), ftInteger});
    for (int i = 1; i <= 7; ++i)
        t->AppendRow({i});
    ReportBand* data = report.AddPage(QStringLiteral("P"))->AddBand(ReportBand::MasterData, QStringLiteral("Etiket"));
    data->dataset = QStringLiteral("T");
    data->height = 50;
    data->columns = 3;
    data->columnWidth = 200;
    data->columnGap = 10;
    data->Add<ReportMemo>(QStringLiteral("E"))->text = QStringLiteral("[T.\"N\"]");
    ASSERT_TRUE(report.Prepare());
    const auto& items = report.Prepared().pages[0].items;
    ASSERT_EQ(items.size(), 7u);
    // The first label sits at the page's margins of 10 mm, converted to pixels.
    const double left = 10 * kPixelsPerMm, top = 10 * kPixelsPerMm;
    for (int i = 0; i < 7; ++i) {
        // The step across is the column width plus the gap, 200 + 10 = 210 px, and the step down
        // is the band height of 50 px. Label 5 (i = 4) lands in column 1 of row 1, and label 7 (i
        // = 6) in column 0 of row 2.
        EXPECT_NEAR(items[i].rect.left(), left + (i % 3) * 210, 1e-6) << i;
        EXPECT_NEAR(items[i].rect.top(), top + (i / 3) * 50, 1e-6) << i;
    }
}

// Saves a layout, loads it into a second report and expects the same pages from it. An extra page
// adds object kinds, variables and a query parameter to the grouped list, so that their properties
// make the trip as well.
TEST_F(ReportTest, SavedLayoutLoadsBackAndPreparesTheSamePages)
{
    BuildGroupedList(report, &m_db->connection);
    ReportBand* title = report.AddPage(QStringLiteral("Ek"))->AddBand(ReportBand::ReportTitle, QStringLiteral("EkBaslik"));
    title->height = Cm(5);
    auto* code = title->Add<ReportBarcode>(QStringLiteral("Barkod"));
    code->SetRect(0, 0, 200, 80);
    code->text = QStringLiteral("8690000000012");
    auto* box = title->Add<ReportCheckBox>(QStringLiteral("Onay"));
    box->SetRect(210, 0, 20, 20);
    box->expression = QStringLiteral("1 = 1");
    auto* gradient = title->Add<ReportGradient>(QStringLiteral("Zemin"));
    gradient->SetRect(0, 90, 300, 20);
    gradient->orientation = Qt::Vertical;
    auto* rich = title->Add<ReportRichText>(QStringLiteral("Zengin"));
    rich->SetRect(0, 120, 300, 40);
    rich->html = QStringLiteral("<p>Sayfa <b>[Page#]</b></p>");
    auto* picture = title->Add<ReportPicture>(QStringLiteral("Logo"));
    picture->SetRect(300, 0, 40, 40);
    // A small plain image is enough to show that picture data is stored in the layout itself.
    picture->image = QImage(8, 8, QImage::Format_RGB32);
    picture->image.fill(Qt::blue);
    report.Variables().Set(QStringLiteral("AYADI"), QStringLiteral("'OCAK'"));
    report.Variables().Set(QStringLiteral("YIL"), 2024);
    ReportQuery* q = report.FindQuery(QStringLiteral("stokQ"));
    q->Param(QStringLiteral("KARTNO")).binding = ReportParam::Expression;
    q->Param(QStringLiteral("KARTNO")).value = QStringLiteral("<YIL>");

    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    const QList<QStringList> before = PageTexts(report);
    // Texts alone would not show an object that has moved, so the rectangles are kept page by page
    // as well.
    std::vector<std::vector<QRectF>> rects;
    for (const auto& p : report.Prepared().pages) {
        rects.emplace_back();
        for (const auto& item : p.items)
            rects.back().push_back(item.rect);
    }
    const QString path = pathInProgramFolder(QStringLiteral("liste.fr3"));
    ASSERT_TRUE(report.SaveToFile(path));

    TReport loaded;
    // The loaded report needs a connection from its host before its queries can be opened.
    loaded.defaultConnection = report.defaultConnection;
    ASSERT_TRUE(loaded.LoadFromFile(path)) << loaded.LastError().toStdString();
    // A note would mean that the loader met something it does not know, in a file this same code
    // has written.
    EXPECT_TRUE(loaded.Notes().isEmpty()) << loaded.Notes().join(QLatin1Char('\n')).toStdString();
    // A dataset is found by its user name as well as by its own name in other case, and both ways
    // must lead to the same object.
    EXPECT_EQ(loaded.FindDataset(QStringLiteral("Stoklar")), loaded.FindQuery(QStringLiteral("STOKQ")));
    EXPECT_EQ(loaded.Variables().Value(QStringLiteral("yil")).toInt(), 2024);
    EXPECT_TRUE(loaded.showOutline);
    ASSERT_TRUE(loaded.Prepare()) << loaded.LastError().toStdString();
    EXPECT_EQ(PageTexts(loaded), before);
    // The sizes are asserted before the loops because the items are then read by index from both
    // sides.
    ASSERT_EQ(loaded.Prepared().pages.size(), rects.size());
    for (size_t p = 0; p < rects.size(); ++p) {
        const auto& items = loaded.Prepared().pages[p].items;
        ASSERT_EQ(items.size(), rects[p].size());
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i].rect, rects[p][i]) << p << "/" << i;
    }
    // Comparing the written text also catches properties that do not show on the pages, such as
    // the parameter's binding.
    EXPECT_EQ(loaded.SaveToXml(), report.SaveToXml());
}

// Content the loader does not know must not make a file unusable: it is skipped and named in the
// notes.
TEST_F(ReportTest, UnknownContentIsSkippedWithNotesAndOleObjectsPrintAsFrames)
{
    // The unknown parts sit at different levels: an element of the report (hologram), an attribute
    // of a known object (sparkle), an object in a band (teleport) and a band type (sideband).
    const QByteArray xml = R"(<?xml version="1.0"?>
<zdreport version="1">
  <hologram/>
  <page name="P">
    <band type="reporttitle" name="T" height="100">
      <memo name="M" left="0" top="0" width="100" height="20" sparkle="1">merhaba</memo>
      <ole name="Belge" left="0" top="30" width="100" height="50" zorder="2" classname="Word.Document" data="0A0B"/>
      <teleport name="X"/>
    </band>
    <band type="sideband" name="Yan"/>
  </page>
</zdreport>)";
    ASSERT_TRUE(report.LoadFromXml(xml));
    const QString notes = report.Notes().join(QLatin1Char('\n'));
    EXPECT_TRUE(notes.contains(QStringLiteral("hologram")));
    EXPECT_TRUE(notes.contains(QStringLiteral("sparkle")));
    EXPECT_TRUE(notes.contains(QStringLiteral("teleport")));
    EXPECT_TRUE(notes.contains(QStringLiteral("band")));
    ASSERT_TRUE(report.Prepare());
    // The embedded object is kept in the layout but cannot be drawn; the note names it, and a
    // plain frame takes its place on the page.
    EXPECT_TRUE(report.Notes().join(QLatin1Char('\n')).contains(QStringLiteral("Belge: ole nesnesi desteklenmiyor")));
    const auto& items = report.Prepared().pages[0].items;
    // Two items remain, the memo and the frame. The skipped parts leave no trace on the page.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, QStringLiteral("merhaba"));
    EXPECT_EQ(items[1].kind, PreparedItem::Box);
    // Written back with its attributes in the file's order.
    EXPECT_TRUE(report.SaveToXml().contains("<ole zorder=\"2\" classname=\"Word.Document\" data=\"0A0B\" name=\"Belge\""))
        << report.SaveToXml().toStdString();

    // XML that is cut off is a real failure, unlike unknown content: loading returns false and
    // leaves an error text.
    EXPECT_FALSE(report.LoadFromXml("<zdreport><page>"));
    EXPECT_FALSE(report.LastError().isEmpty());
    EXPECT_FALSE(report.LoadFromFile(pathInProgramFolder(QStringLiteral("yok.fr3"))));
}

// The place of the datasets in the designer is stored only when it is set, so that files without
// it load and are written back unchanged in this respect.
TEST_F(ReportTest, TheDataPageAndTheDatasetsPlacesLoadBackAndOlderFilesLoadWithoutThem)
{
    report.dataPage = {QStringLiteral("ZDData"), 1000, 1000};
    ReportQuery* q = report.CreateQuery(QStringLiteral("KullaniciQ"));
    q->SetUserName(QStringLiteral("Alanlar"));
    q->left = 100;
    q->top = 100;
    report.CreateTable(QStringLiteral("T"))->left = 250;
    TReport loaded;
    ASSERT_TRUE(loaded.LoadFromXml(report.SaveToXml()));
    EXPECT_TRUE(loaded.Notes().isEmpty()) << loaded.Notes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(loaded.dataPage.name, QStringLiteral("ZDData"));
    EXPECT_EQ(loaded.dataPage.width, 1000);
    EXPECT_EQ(loaded.dataPage.height, 1000);
    // The dataset is looked up by its user name, so that name must have been saved along with the
    // place.
    EXPECT_EQ(loaded.FindDataset(QStringLiteral("Alanlar"))->left, 100);
    EXPECT_EQ(loaded.FindDataset(QStringLiteral("Alanlar"))->top, 100);
    EXPECT_EQ(loaded.FindDataset(QStringLiteral("T"))->left, 250);
    EXPECT_EQ(loaded.SaveToXml(), report.SaveToXml());

    // This goes into the report that already holds the first layout. Loading has to replace the
    // old content, otherwise the data page and the places from before would show through.
    const QByteArray older = R"(<zdreport version="1"><datasets><query name="Q"><sql>SELECT 1</sql></query></datasets></zdreport>)";
    ASSERT_TRUE(loaded.LoadFromXml(older));
    EXPECT_TRUE(loaded.Notes().isEmpty());
    EXPECT_TRUE(loaded.dataPage.name.isEmpty());
    EXPECT_EQ(loaded.FindDataset(QStringLiteral("Q"))->left, 0);
    // Default values are left out of the file, so saving an older layout does not add these
    // entries to it.
    EXPECT_FALSE(loaded.SaveToXml().contains("datapage"));
    EXPECT_FALSE(loaded.SaveToXml().contains("left="));
}

// A failed save must not cost the user the layout that was there before.
TEST_F(ReportTest, ASaveThatCannotBeWrittenLeavesTheOldFileWhole)
{
    BuildGroupedList(report, &m_db->connection);
    const QString folder = pathInProgramFolder(QStringLiteral("raporlar"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/liste.fr3");
    ASSERT_TRUE(report.SaveToFile(path));
    // Taken before the page is added, so from here on the report in memory differs from the file
    // and an unwanted write would show.
    const QByteArray old = report.SaveToXml();
    report.AddPage(QStringLiteral("Ek"));
    {
        // The guard lives only for the length of this block, so the file is read back after it has
        // gone.
        UnwritableFolder locked(folder);
        // Some accounts, root for one, may write regardless of a folder's permissions; the failure
        // cannot be brought about there, so the test is skipped.
        if (!locked.Active())
            GTEST_SKIP() << "the folder stays writable";
        EXPECT_FALSE(report.SaveToFile(path));
    }
    EXPECT_TRUE(report.LastError().contains(QStringLiteral("yazılamadı"))) << report.LastError().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // Hidden files are listed too, so a temporary file left over from the failed save would be
    // found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("liste.fr3")});
}

// Type codes are plain numbers in the file and must be checked before they become a TFieldType, as
// a value outside the enumeration would mislead later type decisions.
TEST_F(ReportTest, FieldTypeCodesOutsideTheKnownOnesLoadAsUnknown)
{
    // The codes include -1, the largest unsigned 32-bit number, which would wrap to -1 in a signed
    // one, and the largest signed one. The codes 6 and 3 are known and must still come through as
    // float and integer.
    const QByteArray xml = R"(<zdreport version="1"><datasets>
  <table name="T"><field name="A" type="-1"/><field name="B" type="4294967295"/><field name="C" type="52"/><field name="D" type="6"/></table>
  <query name="Q"><sql>SELECT 1</sql><param name="P" type="2147483647">5</param><param name="R" type="3">6</param></query>
</datasets></zdreport>)";
    ASSERT_TRUE(report.LoadFromXml(xml));
    QList<TFieldType> fieldTypes;
    for (const ReportField& field : report.FindDataset(QStringLiteral("T"))->Fields())
        fieldTypes << field.type;
    EXPECT_EQ(fieldTypes, (QList<TFieldType>{ftUnknown, ftUnknown, ftUnknown, ftFloat}));
    const QList<ReportParam>& params = report.FindQuery(QStringLiteral("Q"))->Params();
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params[0].type, ftUnknown);
    EXPECT_EQ(params[1].type, ftInteger);
}

// Checks the bars with an independent reader: the code is drawn to an image and the zbarimg
// program has to find the same digits in it.
TEST_F(ReportTest, Ean13BarcodeReadsBackAsTheSameDigits)
{
    const QString digits = QStringLiteral("8690526085265");
    ReportBand* band = report.AddPage(QStringLiteral("P"))->AddBand(ReportBand::ReportTitle, QStringLiteral("T"));
    band->height = 200;
    auto* code = band->Add<ReportBarcode>(QStringLiteral("Barkod"));
    code->SetRect(20, 20, Cm(5), Cm(2.5));
    code->text = QStringLiteral("[Kod]");
    // The quotes make the value a text. Without them the digits would be an expression and come
    // out as a number.
    report.Variables().Set(QStringLiteral("Kod"), QStringLiteral("'%1'").arg(digits));
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    const PreparedItem& item = report.Prepared().pages[0].items[0];
    ASSERT_TRUE(item.barcode && item.barcode->error.isEmpty());
    const QString png = pathInProgramFolder(QStringLiteral("barkod.png"));
    // At 300 dots per inch the narrow bars are several dots wide, which a reader needs to tell
    // them apart.
    ASSERT_TRUE(RenderPreparedPage(report.Prepared().pages[0], 300).save(png));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), png});
    // The wait also fails when the program could not be started, so zbarimg has to be installed
    // where the tests run.
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), digits);

    // The last digit is computed from the first twelve: 38 from the odd places plus 3 x 19 from
    // the even ones makes 95, and 5 more reach 100. The right digit is therefore 5, and 4 must be
    // refused.
    EXPECT_FALSE(EncodeBarcode(QStringLiteral("EAN13"), QStringLiteral("8690526085264"), true)->error.isEmpty()) << "wrong check digit";
    EXPECT_FALSE(EncodeBarcode(QStringLiteral("Hologram"), QStringLiteral("1"), true)->error.isEmpty());
    // Seven digits are one short of a full EAN8, which is accepted because the check digit can be
    // worked out; Code128 takes text of varying length.
    for (const QString& type : {QStringLiteral("EAN8"), QStringLiteral("Code128")})
        EXPECT_TRUE(EncodeBarcode(type, QStringLiteral("1234567"), true)->error.isEmpty()) << type.toStdString();
}

// Calls the layout function directly on a table, without a report, bands or pages around it.
TEST_F(ReportTest, CrossTabSumsRowsAndColumnsWithTotals)
{
    ReportMemTable t(QStringLiteral("P"));
    t.AddField({QStringLiteral("BOLGE"), ftString});
    t.AddField({QStringLiteral("YIL"), ftInteger});
    t.AddField({QStringLiteral("TUTAR"), ftFloat});
    // İzmir comes first in the data but Ankara first in the result, so the rows are sorted. The
    // two Ankara rows of 2023 fall into one cell, 5 + 1 = 6.
    for (const auto& [b, y, v] : std::vector<std::tuple<QString, int, double>>{
             {"İzmir", 2023, 10}, {"Ankara", 2023, 5}, {"İzmir", 2024, 2.5}, {"Ankara", 2023, 1}})
        t.AppendRow({b, y, v});
    ReportCrossTab c;
    c.rowFields = {QStringLiteral("BOLGE")};
    c.columnFields = {QStringLiteral("YIL")};
    c.cellFields = {QStringLiteral("TUTAR")};
    const std::vector<CrossTabRow> rows = LayoutCrossTab(c, t, 400);
    const auto texts = [](const CrossTabRow& r) {
        QStringList l;
        for (const auto& cell : r.cells)
            l << cell.text;
        return l;
    };
    // One header row, two regions and the row of totals.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(texts(rows[0]), (QStringList{QStringLiteral("BOLGE"), QStringLiteral("2023"), QStringLiteral("2024"), QStringLiteral("Toplam")}));
    // Ankara has nothing in 2024; the cell still prints as 0,00, which keeps the columns in line.
    EXPECT_EQ(texts(rows[1]), (QStringList{QStringLiteral("Ankara"), QStringLiteral("6,00"), QStringLiteral("0,00"), QStringLiteral("6,00")}));
    EXPECT_EQ(texts(rows[2]), (QStringList{QStringLiteral("İzmir"), QStringLiteral("10,00"), QStringLiteral("2,50"), QStringLiteral("12,50")}));
    // The totals add up both ways: 16 + 2.5 across and 6 + 12.5 down both give 18.5.
    EXPECT_EQ(texts(rows[3]), (QStringList{QStringLiteral("Toplam"), QStringLiteral("16,00"), QStringLiteral("2,50"), QStringLiteral("18,50")}));
    EXPECT_TRUE(rows[0].header);
    // The columns together fill the given width of 400 exactly, apart from rounding.
    EXPECT_NEAR(rows[1].cells.back().x + rows[1].cells.back().width, 400, 1e-6);
}

// A chart and a cross-tab in the same band, one over the other without overlapping: the chart ends
// at 200 and the cross-tab starts at 210.
TEST_F(ReportTest, ChartsAndCrossTabsPrintInsideTheirBands)
{
    ReportMemTable* t = report.CreateTable(QStringLiteral("Satis"));
    t->AddField({QStringLiteral("AY"), ftString});
    t->AddField({QStringLiteral("TUTAR"), ftFloat});
    t->AppendRow({QStringLiteral("Ocak"), 10.0});
    t->AppendRow({QStringLiteral("Şubat"), 20.0});
    ReportBand* band = report.AddPage(QStringLiteral("P"))->AddBand(ReportBand::ReportTitle, QStringLiteral("T"));
    band->height = 300;
    auto* chart = band->Add<ReportChart>(QStringLiteral("Grafik"));
    chart->SetRect(0, 0, 300, 200);
    chart->series << ReportChart::Series{ReportChart::Series::Bar, QStringLiteral("Satis"), QStringLiteral("TUTAR"), QStringLiteral("AY"), QStringLiteral("Satış")};
    auto* cross = band->Add<ReportCrossTab>(QStringLiteral("Capraz"));
    cross->SetRect(0, 210, 300, 80);
    cross->dataset = QStringLiteral("Satis");
    cross->rowFields = {QStringLiteral("AY")};
    // No column fields are set, so the values stand in one column with an empty heading, and the
    // Toplam column next to it repeats them.
    cross->cellFields = {QStringLiteral("TUTAR")};
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    const auto& items = report.Prepared().pages[0].items;
    ASSERT_FALSE(items.empty());
    // The chart was added first and so comes first among the items. It is prepared as a finished
    // picture, so its labels do not appear in the page's texts.
    EXPECT_EQ(items[0].kind, PreparedItem::Picture);
    EXPECT_FALSE(items[0].picture->isNull());
    EXPECT_EQ(PageTexts(report)[0], (QStringList{QStringLiteral("AY"), QStringLiteral(""), QStringLiteral("Toplam"),
                                                 QStringLiteral("Ocak"), QStringLiteral("10"), QStringLiteral("10"),
                                                 QStringLiteral("Şubat"), QStringLiteral("20"), QStringLiteral("20"),
                                                 QStringLiteral("Toplam"), QStringLiteral("30"), QStringLiteral("30")}));
}

// Drives the preview through its methods, without showing a window.
TEST_F(ReportTest, PreviewPagesZoomsAndShowsTheOutline)
{
    BuildGroupedList(report, &m_db->connection);
    ASSERT_TRUE(report.Prepare());
    TReportPreview preview;
    // The size is set before the zoom is tested, because fitting a whole page depends on the room
    // there is.
    preview.resize(800, 600);
    preview.SetPrepared(&report.Prepared());
    EXPECT_EQ(preview.PageCount(), 3);
    preview.NextPage();
    preview.NextPage();
    preview.NextPage();
    // Pages count from 0. The third step finds no further page and stays on the last one, 2.
    EXPECT_EQ(preview.CurrentPage(), 2);
    preview.PriorPage();
    EXPECT_EQ(preview.CurrentPage(), 1);
    preview.SetZoom(1.5);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 1.5);
    preview.SetZoomMode(TReportPreview::WholePage);
    // A page at full size is taller than the 600 px of the widget, so fitting it in has to make it
    // smaller.
    EXPECT_LT(preview.Zoom(), 1.0);
    preview.SetOutlineVisible(true);
    EXPECT_TRUE(preview.OutlineVisible());
    // The tree has one top-level entry for each of the three groups.
    ASSERT_EQ(preview.Outline()->topLevelItemCount(), 3);
    EXPECT_EQ(preview.Outline()->topLevelItem(1)->text(0), QStringLiteral("Temizlik"));
    // Passing null empties the preview: the page count and the outline both have to fall back to
    // nothing, so no entry is left that leads to a page that is gone.
    preview.SetPrepared(nullptr);
    EXPECT_EQ(preview.PageCount(), 0);
    EXPECT_EQ(preview.Outline()->topLevelItemCount(), 0);
}

// Printing to a printer that does not exist must be reported by the return value.
TEST_F(ReportTest, PrintsToAPrinterAndRefusesUnknownPrinters)
{
    BuildGroupedList(report, &m_db->connection);
    ASSERT_TRUE(report.Prepare());
    EXPECT_FALSE(report.PrintTo(QStringLiteral("Olmayan Yazıcı"), false));
    QPrinter printer(QPrinter::HighResolution);
    // With a PDF as its output the printer writes to a file, so the test needs no real device and
    // the result can be read back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = pathInProgramFolder(QStringLiteral("yazici.pdf"));
    printer.setOutputFileName(pdf);
    report.Print(printer);
    const QString text = PdfText(pdf);
    // The text of the last page number shows that printing went through to the end. The blanks
    // around the slash are optional because the extractor may drop them.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("3 ?/ ?3"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Grup = Züccaciye")));
}

} // namespace
