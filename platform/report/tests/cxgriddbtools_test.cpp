/*
 * Tests the conversion of a grid or pivot grid into a report, from the generated layout to the
 * printed texts. The fixture fills a small SQLite table, describes a grid over it and hands grid
 * and report to the builder; a test adjusts the grid, calls CreateReport and then inspects the
 * bands and objects or prepares the report and reads its pages. Changes to the grid have to come
 * before CreateReport, which is where the layout and its in-memory table are made.
 */
#include "platform/db/query.h"
#include "platform/report/cxgriddbtools.h"
#include "platform/text/clock.h"
#include "testsupport/programfolderfixture.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

// A groupIndex of -1 leaves the column ungrouped; 0 is the outermost group level.
GridColumn Column(const QString& caption, const QString& field, int width, bool visible = true, int groupIndex = -1)
{
    GridColumn c;
    c.caption = caption;
    c.fieldName = field;
    c.width = width;
    c.visible = visible;
    c.groupIndex = groupIndex;
    return c;
}

GridSummaryItem Summary(const QString& field, GridSummaryKind kind)
{
    GridSummaryItem item;
    item.fieldName = field;
    item.kind = kind;
    return item;
}

// A stock list grid grouped by GRUP and ALTGRUP over a real SQLite query.
class GridToReportTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The page footer prints the date, so the clock is pinned to make its text predictable.
        Clock::SetFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        conn.Settings().driver = DbDriver::SQLite;
        conn.Settings().database = pathInProgramFolder(QStringLiteral("grid.db"));
        // The rows are deliberately out of group order: Temizlik comes first and again last, with
        // Gıda between. A report that merely followed the table would start the Temizlik group
        // twice.
        conn.Execute(QStringLiteral(
            "CREATE TABLE STOK (GRUP VARCHAR(20), ALTGRUP VARCHAR(20), STOKKODU VARCHAR(20), MIKTAR INTEGER, TUTAR FLOAT, NOTU VARCHAR(20));"
            "INSERT INTO STOK VALUES ('Temizlik', 'Sabun', 'S1', 1234, 1234.5, 'x'), ('Gıda', 'Çay', 'C1', 10, 2.25, 'y'),"
            " ('Gıda', 'Çay', 'C2', 5, 1, 'z'), ('Gıda', 'Un', 'U1', 7, 3.5, 'w'), ('Temizlik', 'Sabun', 'S2', 1, 0.5, 'v')"));
        query = std::make_unique<TQuery>(&conn);
        query->SetSQLText(QStringLiteral("SELECT * FROM STOK"));
        query->Open();
        view.dataSet = query.get();
        // Besides the two group columns and three plain ones there is a hidden column (Not) and a
        // visible one without a field (Hesaplanan). Neither may reach the report's data, yet the
        // second still takes up width.
        view.columns = {
            Column(QStringLiteral("Grup"), QStringLiteral("GRUP"), 80, true, 0),
            Column(QStringLiteral("Alt Grup"), QStringLiteral("ALTGRUP"), 80, true, 1),
            Column(QStringLiteral("Stok Kodu"), QStringLiteral("STOKKODU"), 100),
            Column(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 60),
            Column(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 80),
            Column(QStringLiteral("Not"), QStringLiteral("NOTU"), 50, false),
            Column(QStringLiteral("Hesaplanan"), QString(), 50),
        };
        // TUTAR is summed and averaged, and NOTU is a hidden column, so the list also covers
        // summaries that get no place of their own in a footer.
        view.groupSummaries = {Summary(QStringLiteral("MIKTAR"), GridSummaryKind::Sum),
                               Summary(QStringLiteral("TUTAR"), GridSummaryKind::Sum),
                               Summary(QStringLiteral("STOKKODU"), GridSummaryKind::Count),
                               Summary(QStringLiteral("TUTAR"), GridSummaryKind::Average),
                               Summary(QStringLiteral("NOTU"), GridSummaryKind::Sum)};
        view.footerSummaries = {Summary(QStringLiteral("TUTAR"), GridSummaryKind::Sum), Summary(QStringLiteral("NOTU"), GridSummaryKind::Sum)};
        builder.FReport = &report;
        builder.FcxGrid = &view;
    }
    // An invalid QDateTime lifts the fixed time, so that it does not carry over into other tests.
    void TearDown() override
    {
        Clock::SetFixed(QDateTime());
        ProgramFolderTest::TearDown();
    }

    // Reads the bands in layout order, which the tests compare along with the names.
    QStringList BandNames() const
    {
        QStringList names;
        for (const auto& b : report.Pages().front()->bands)
            names << b->name;
        return names;
    }
    // Collects only the text items, in the order they were prepared; lines, boxes and pictures are
    // left out.
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& page : report.Prepared().pages)
            for (const auto& item : page.items)
                if (item.kind == PreparedItem::Text)
                    texts << item.text;
        return texts;
    }
    // The background shape of a band is found by the band's name plus RECT. An invalid colour
    // comes back when there is none, so a missing shape fails the comparison instead of crashing.
    QColor RectColor(const QString& band) const
    {
        const auto* shape = dynamic_cast<const ReportShape*>(report.FindObject(band + QStringLiteral("RECT")));
        return shape ? shape->fill : QColor();
    }

    // The order matters on destruction, which runs from the bottom up: the builder goes before the
    // report and view it points to, the view before its query, and the query before its
    // connection.
    Connection conn;
    std::unique_ptr<TQuery> query;
    TGridTableView view;
    TReport report;
    TCxGridToFastReport builder;
};

TEST_F(GridToReportTest, GroupedGridGivesTheBandsObjectsAndColours)
{
    builder.CreateReport();
    EXPECT_EQ(BandNames(), (QStringList{QStringLiteral("ZDPAGEHEADER"), QStringLiteral("ZDGROUPHEADER0"), QStringLiteral("ZDGROUPHEADER1"),
                                        QStringLiteral("ZDMASTERDATA"), QStringLiteral("ZDGROUPFOOTER0"), QStringLiteral("ZDGROUPFOOTER1"),
                                        QStringLiteral("ZDREPORTSUMMARY"), QStringLiteral("ZDPAGEFOOTER")}));
    // Heights are in centimetres and go through Cm before the comparison. The width of 19 cm is a
    // 21 cm wide sheet less a margin of 1 cm on both sides.
    const struct {
        const char* band;
        double height;
    } heights[] = {{"ZDPAGEHEADER", 1.5}, {"ZDGROUPHEADER0", 0.7}, {"ZDGROUPHEADER1", 0.7}, {"ZDMASTERDATA", 0.5},
                   {"ZDGROUPFOOTER0", 1.0}, {"ZDGROUPFOOTER1", 1.7}, {"ZDREPORTSUMMARY", 1.1}, {"ZDPAGEFOOTER", 1.5}};
    for (const auto& h : heights) {
        const ReportBand* band = report.FindBand(QLatin1String(h.band));
        ASSERT_TRUE(band) << h.band;
        EXPECT_NEAR(band->height, Cm(h.height), 1e-9) << h.band;
        EXPECT_NEAR(band->width, Cm(19), 1e-9) << h.band;
    }
    const ReportPage& page = *report.Pages().front();
    EXPECT_EQ(page.name, QStringLiteral("Sayfa"));
    EXPECT_FALSE(page.landscape);
    EXPECT_EQ(page.marginLeft, 10);
    // Expressions and bands refer to the dataset by its user name, ZDGRIDDATA, and not by its own
    // name, which is checked further down.
    EXPECT_EQ(report.FindBand(QStringLiteral("ZDGROUPHEADER1"))->condition, QStringLiteral("ZDGRIDDATA.\"ALTGRUP\""));
    EXPECT_EQ(report.FindBand(QStringLiteral("ZDMASTERDATA"))->dataset, QStringLiteral("ZDGRIDDATA"));
    EXPECT_TRUE(report.showOutline);

    EXPECT_EQ(RectColor(QStringLiteral("ZDGROUPHEADER0")), QColor(Qt::yellow));
    EXPECT_EQ(RectColor(QStringLiteral("ZDGROUPHEADER1")), QColor(Qt::red));
    EXPECT_EQ(RectColor(QStringLiteral("ZDGROUPFOOTER0")), QColor(Qt::red)) << "the inner level's footer comes first";
    EXPECT_EQ(RectColor(QStringLiteral("ZDGROUPFOOTER1")), QColor(Qt::yellow));
    // This is the same colour as group level 2 in the list below, the first level not taken by the
    // two groups.
    EXPECT_EQ(RectColor(QStringLiteral("ZDREPORTSUMMARY")), QColor(0x80, 0x80, 0x00));
    // From level 6 on the colour stays #e4e4e4, so deeper grouping does not run past the end of
    // the palette.
    for (int level = 0; level < 9; ++level)
        EXPECT_EQ(TCxGridToFastReport::GroupColor(level).name(),
                  QStringList({"#ffff00", "#ff0000", "#808000", "#0000ff", "#00ff00", "#ff00ff", "#e4e4e4", "#e4e4e4", "#e4e4e4"})[level]);

    // Headers are numbered from the outside in and footers from the inside out, so header 0 and
    // footer 1 both belong to GRUP.
    EXPECT_EQ(report.FindMemo(QStringLiteral("ZDGROUPHEADER0TEXT"))->text, QStringLiteral("Grup = <b>[ZDGRIDDATA.\"GRUP\"]</b>"));
    EXPECT_EQ(report.FindMemo(QStringLiteral("ZDGROUPFOOTER1TEXT"))->text, QStringLiteral("<b>[ZDGRIDDATA.\"GRUP\"]</b> Toplamı"));
    EXPECT_EQ(report.FindMemo(QStringLiteral("STOKKODULABEL"))->text, QStringLiteral("<b>Stok Kodu</b>"));
    EXPECT_EQ(report.FindMemo(QStringLiteral("TUTARVIEW"))->text, QStringLiteral("[ZDGRIDDATA.\"TUTAR\"]"));
    EXPECT_FALSE(report.FindMemo(QStringLiteral("GRUPLABEL"))) << "grouped columns print in the group rows";
    EXPECT_FALSE(report.FindMemo(QStringLiteral("NOTULABEL")));

    // the scale counts every visible column, the unbound one (50 px) too
    const double scale = Cm(19) / (104 + 64 + 84 + 54) / kPixelsPerCm;
    // The scale is in centimetres per grid pixel. The columns count 4 px more than their width,
    // 306 px together, so 19 cm / 306 is about 0.0621 and the 100 px column becomes about 6.21 cm
    // wide.
    const ReportMemo* code = report.FindMemo(QStringLiteral("STOKKODULABEL"));
    const ReportMemo* amount = report.FindMemo(QStringLiteral("MIKTARLABEL"));
    EXPECT_NEAR(code->width, Cm(100 * scale), 1e-9);
    // The second column starts where the first ends plus a fixed gap of 0.10582 cm, which is not
    // scaled.
    EXPECT_NEAR(amount->left, Cm(100 * scale + 0.10582), 1e-9);
    EXPECT_NEAR(code->top, Cm(0.5), 1e-9);
    EXPECT_GT(scale, 1 / kPixelsPerCm) << "a narrow grid is enlarged";
    // The pattern follows the field's type: no decimals for the integer MIKTAR, two for the float
    // TUTAR.
    EXPECT_EQ(report.FindMemo(QStringLiteral("MIKTARVIEW"))->format.pattern, QStringLiteral("#,#0"));
    EXPECT_EQ(report.FindMemo(QStringLiteral("TUTARVIEW"))->format.pattern, QStringLiteral("#,#0.#0"));
    EXPECT_TRUE(report.FindMemo(QStringLiteral("TUTARVIEW"))->alignment & Qt::AlignRight);
    // A sum needs the field as an expression, while a count names the data band whose rows it
    // counts.
    EXPECT_EQ(report.FindMemo(QStringLiteral("ZDGROUPFOOTER0MIKTARSUMMARY"))->text, QStringLiteral("<b>[SUM(<ZDGRIDDATA.\"MIKTAR\">)]</b>"));
    EXPECT_EQ(report.FindMemo(QStringLiteral("ZDGROUPFOOTER0STOKKODUSUMMARY"))->text, QStringLiteral("<b>[COUNT(ZDMASTERDATA)]</b>"));
    // A summary lines up with the column it belongs to, whichever footer it is in.
    EXPECT_EQ(report.FindMemo(QStringLiteral("ZDGROUPFOOTER0TUTARSUMMARY"))->left, report.FindMemo(QStringLiteral("TUTARVIEW"))->left);
    EXPECT_FALSE(report.FindObject(QStringLiteral("ZDGROUPFOOTER0NOTUSUMMARY"))) << "a hidden column gets no summary";
    EXPECT_EQ(report.FindMemo(QStringLiteral("ZDPAGEFOOTERTEXT"))->text,
              QStringLiteral("[Date] Tarihinde <b>Zandrel</b> (www.zandrel.com.tr) ile Yazdırılmıştır"));
    // The page number takes the last 100 px of the band, so it moves with the page width.
    EXPECT_NEAR(report.FindMemo(QStringLiteral("ZDPAGENO"))->left, Cm(19) - 100, 1e-9);
    EXPECT_EQ(report.FindMemo(QStringLiteral("ZDPAGENO"))->text, QStringLiteral("Sayfa: [Page#] / [TotalPages#]"));

    ASSERT_EQ(report.Datasets().size(), 1);
    EXPECT_EQ(report.Datasets().front()->Name(), QStringLiteral("ZDMASTERDATASOURCE"));
    EXPECT_EQ(report.Datasets().front()->UserName(), QStringLiteral("ZDGRIDDATA"));
    EXPECT_EQ(builder.FMemTable->Name(), QStringLiteral("ZDMASTERDATATABLE"));
    // Only visible columns with a field are copied: NOTU is hidden and Hesaplanan has no field.
    EXPECT_EQ(builder.FMemTable->FieldNames(), (QStringList{QStringLiteral("GRUP"), QStringLiteral("ALTGRUP"), QStringLiteral("STOKKODU"),
                                                            QStringLiteral("MIKTAR"), QStringLiteral("TUTAR")}));
}

TEST_F(GridToReportTest, PreparedGridShowsGroupsOutlineAndTotals)
{
    // Field 2 is STOKKODU. Refusing U1 removes the only row of the Un sub-group, so its header,
    // its footer and its amounts must all be missing below.
    view.filter = [&](int record) { return query->Fields(2).TypedValue(query->RawValueAt(record, 2)).toString() != QStringLiteral("U1"); };
    builder.CreateReport();
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    const QStringList texts = Texts();
    // Gıda prints before Temizlik although the table starts with Temizlik. The footers show 10 + 5
    // = 15 and 2.25 + 1 = 3.25 over 2 rows, and the grand total is 3.25 + 1235 = 1238.25. The
    // average of TUTAR and the sum of the hidden NOTU print nowhere.
    const QStringList expected = {
        QStringLiteral("Stok Kodu"), QStringLiteral("Miktar"), QStringLiteral("Tutar"),
        QStringLiteral("Grup = Gıda"), QStringLiteral("Alt Grup = Çay"),
        QStringLiteral("C1"), QStringLiteral("10"), QStringLiteral("2,25"),
        QStringLiteral("C2"), QStringLiteral("5"), QStringLiteral("1,00"),
        QStringLiteral("Çay Toplamı"), QStringLiteral("15,00"), QStringLiteral("3,25"), QStringLiteral("2"),
        QStringLiteral("Gıda Toplamı"), QStringLiteral("15,00"), QStringLiteral("3,25"), QStringLiteral("2"),
        QStringLiteral("Grup = Temizlik"), QStringLiteral("Alt Grup = Sabun"),
        QStringLiteral("S1"), QStringLiteral("1.234"), QStringLiteral("1.234,50"),
        QStringLiteral("S2"), QStringLiteral("1"), QStringLiteral("0,50"),
        QStringLiteral("Sabun Toplamı"), QStringLiteral("1.235,00"), QStringLiteral("1.235,00"), QStringLiteral("2"),
        QStringLiteral("Temizlik Toplamı"), QStringLiteral("1.235,00"), QStringLiteral("1.235,00"), QStringLiteral("2"),
        QStringLiteral("Genel Toplam"), QStringLiteral("1.238,25"),
        QStringLiteral("15.03.2024 Tarihinde Zandrel (www.zandrel.com.tr) ile Yazdırılmıştır"), QStringLiteral("Sayfa: 1 / 1"),
    };
    EXPECT_EQ(texts, expected);
    const auto& outline = report.Prepared().outline.children;
    // The outline follows the groups: one node per GRUP value, with its ALTGRUP values as
    // children.
    ASSERT_EQ(outline.size(), 2u);
    EXPECT_EQ(outline[0]->text, QStringLiteral("Gıda"));
    ASSERT_EQ(outline[0]->children.size(), 1u);
    EXPECT_EQ(outline[0]->children[0]->text, QStringLiteral("Çay"));
    EXPECT_EQ(outline[1]->children[0]->text, QStringLiteral("Sabun"));
}

TEST_F(GridToReportTest, EmptyGridPrintsPageHeaderAndFooterOnly)
{
    // The fixture opened the query in SetUp, so it is closed and opened again to fetch with the
    // new condition, which no row meets.
    query->Close();
    query->SetSQLText(QStringLiteral("SELECT * FROM STOK WHERE 1 = 0"));
    query->Open();
    builder.CreateReport();
    // Without rows the data, group and summary bands are not created at all, although the grid
    // still has its groups and summaries.
    EXPECT_EQ(BandNames(), (QStringList{QStringLiteral("ZDPAGEHEADER"), QStringLiteral("ZDPAGEFOOTER")}));
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    EXPECT_EQ(report.Prepared().pages.size(), 1u);
    EXPECT_EQ(Texts().last(), QStringLiteral("Sayfa: 1 / 1"));
}

TEST_F(GridToReportTest, UngroupedGridHasNoGroupBandsOrOutline)
{
    // GRUP and ALTGRUP become ordinary columns here, and without footer summaries the summary band
    // goes too.
    for (auto& c : view.columns)
        c.groupIndex = -1;
    view.footerSummaries.clear();
    builder.CreateReport();
    EXPECT_EQ(BandNames(), (QStringList{QStringLiteral("ZDPAGEHEADER"), QStringLiteral("ZDMASTERDATA"), QStringLiteral("ZDPAGEFOOTER")}));
    EXPECT_FALSE(report.showOutline);
    EXPECT_FALSE(report.FindObject(QStringLiteral("ZDMASTERDATALEFTLINE")));
    // five columns now: the value text of the last one ends at the band's edge
    const ReportMemo* last = report.FindMemo(QStringLiteral("TUTARVIEW"));
    EXPECT_LE(last->left + last->width, Cm(19) + 1e-9);
}

TEST_F(GridToReportTest, PivotGridBecomesACrossTabOnALandscapePage)
{
    TPivotGrid pivot;
    pivot.dataSet = query.get();
    // The entries give field, caption, area and position within the area. The filter field NOTU is
    // there to show that it stays out of the cross-tab.
    pivot.fields = {{QStringLiteral("GRUP"), QStringLiteral("Grup"), PivotArea::Row, 0},
                    {QStringLiteral("ALTGRUP"), QStringLiteral("Alt Grup"), PivotArea::Column, 0},
                    {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), PivotArea::Data, 0},
                    {QStringLiteral("NOTU"), QStringLiteral("Not"), PivotArea::Filter, 0}};
    // The builder works from the pivot grid once the plain grid is taken away.
    builder.FcxGrid = nullptr;
    builder.FcxPivotGrid = &pivot;
    builder.CreateReport();
    const ReportPage& page = *report.Pages().front();
    EXPECT_TRUE(page.landscape);
    // The sheet lies on its side: 29.7 cm less a margin of 1 cm on both sides leaves 27.7 cm.
    EXPECT_NEAR(report.FindBand(QStringLiteral("ZDPAGEHEADER"))->width, Cm(27.7), 1e-9);
    EXPECT_NEAR(report.FindBand(QStringLiteral("ZDPAGEFOOTER"))->width, Cm(27.7), 1e-9);
    const auto* cross = dynamic_cast<const ReportCrossTab*>(report.FindObject(QStringLiteral("ZDCROSSTAB")));
    ASSERT_TRUE(cross);
    EXPECT_EQ(cross->rowFields, QStringList{QStringLiteral("GRUP")});
    EXPECT_EQ(cross->columnFields, QStringList{QStringLiteral("ALTGRUP")});
    EXPECT_EQ(cross->cellFields, QStringList{QStringLiteral("MIKTAR")});
    // The five stock rows are summed up before they reach the table: Temizlik/Sabun 1234 + 1 =
    // 1235, Gıda/Çay 10 + 5 = 15 and Gıda/Un 7.
    EXPECT_EQ(builder.FMemTable->RowCount(), 3) << "one row per group and sub-group";
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    const QStringList texts = Texts();
    // The grand total of the cross-tab: 1235 + 15 + 7 = 1257, printed with the Turkish thousands
    // point.
    EXPECT_TRUE(texts.contains(QStringLiteral("1.257"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Sabun")));

    // AreaFields places a field at its own index, so position 0 stays in the list as an empty name
    // instead of MIKTAR moving up.
    pivot.fields[2].areaIndex = 1; // a gap at position 0 of the data area
    EXPECT_EQ(pivot.AreaFields(PivotArea::Data), (QStringList{QString(), QStringLiteral("MIKTAR")}));
}

} // namespace
