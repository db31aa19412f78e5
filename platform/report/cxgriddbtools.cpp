/*
 * Copies what a grid or pivot grid shows into an in-memory table and builds a printable layout for
 * it inside the caller's report. CreateReport drives the work: it clears the report, registers the
 * link to the table, fills the table, adds the page with its header, lays out the grid or a
 * cross-tab, and ends with the page footer. The layout methods share FPage, the page being built,
 * and FYPos, the top of the next band, which they move down as they add bands. Field names tie
 * table, value texts and summaries together. The caller sets FReport and the grid beforehand.
 */
#include "platform/report/cxgriddbtools.h"
#include "platform/db/dataset.h"

#include <QHash>

namespace zd {

namespace {

// The link's user name, the bands' dataset name and the field references in expressions all use
// this one text, so they have to change together.
const QString kUserName = QStringLiteral("ZDGRIDDATA");
// This makes 718.2 / 19 = 37.8 pixels per cm.
constexpr double kBandWidth = 718.2; // 19 cm

// Decides which columns are right-aligned and get a number format; other types keep the defaults
// of AddText.
bool IsNumeric(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
    case ftFMTBcd:
    case ftLongWord:
    case ftShortint:
    case ftByte:
    case ftExtended:
    case ftSingle:
        return true;
    default:
        return false;
    }
}

// Called only for types that IsNumeric accepts, so the default branch covers the fractional ones,
// such as float, currency and BCD.
QString NumberFormat(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
        return QStringLiteral("#,#0");
    default:
        return QStringLiteral("#,#0.#0");
    }
}

ReportMemo* AddText(ReportBand* band, const QString& name, double left, double top, double width, double height, const QString& text)
{
    auto* memo = band->Add<ReportMemo>(name);
    memo->SetRect(left, top, width, height);
    memo->text = text;
    memo->markup = true;
    memo->wordWrap = false;
    return memo;
}

// The corners of the rectangle are the ends of the line, so width 0 gives a vertical line and
// height 0 a horizontal one.
void AddLine(ReportBand* band, const QString& name, double left, double top, double width, double height)
{
    band->Add<ReportLine>(name)->SetRect(left, top, width, height);
}

// Spans the whole band, so band->width must be set before the call; AddBand does that.
void AddRectangle(ReportBand* band, const QString& name, double top, double height, const QColor& color)
{
    auto* shape = band->Add<ReportShape>(name);
    shape->SetRect(0, top, band->width, height);
    shape->fill = color;
}

// Vertical lines down both edges of a band.
void AddBorders(ReportBand* band, double height)
{
    AddLine(band, band->name + QStringLiteral("LEFTLINE"), 0, 0, 0, height);
    AddLine(band, band->name + QStringLiteral("RIGHTLINE"), band->width, 0, 0, height);
}

ReportBand* AddBand(ReportPage* page, ReportBand::Type type, const QString& name, double top, double height, double width)
{
    ReportBand* band = page->AddBand(type, name);
    band->top = top;
    band->height = height;
    band->width = width;
    return band;
}

struct ValueText {
    double left = 0, width = 0;
    TFieldType type = ftString;
};

// A sum or count under the value text of its column; other kinds print nothing.
void AddSummaryText(ReportBand* band, const GridSummaryItem& item, const ValueText& value, double top)
{
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    if (item.kind == GridSummaryKind::Sum) {
        // For a field AMOUNT the expression is SUM(<ZDGRIDDATA."AMOUNT">), printed bold. Its angle
        // brackets lie inside the [ ] field, which CompiledText::Compile cuts out before it looks
        // for style tags.
        text = QStringLiteral("<b>[SUM(<%1>)]</b>").arg(TCxGridToFastReport::FieldReference(item.fieldName));
        alignment = Qt::AlignRight | Qt::AlignTop;
    } else if (item.kind == GridSummaryKind::Count) {
        // COUNT refers to the data band by name, so this must match the band that CreateGridLayout
        // adds.
        text = QStringLiteral("<b>[COUNT(ZDMASTERDATA)]</b>");
    } else {
        return;
    }
    ReportMemo* memo = AddText(band, band->name + item.fieldName + QStringLiteral("SUMMARY"), value.left, top, value.width, Cm(0.5), text);
    memo->alignment = alignment;
    if (item.kind == GridSummaryKind::Sum)
        memo->format = {ReportDisplayFormat::Number, QStringLiteral("#,#0.#0")};
}

} // namespace

// The grid is used when both sources are set. In either case the fields are declared first, then
// the table is opened, then the rows are appended.
void TCxGridDatasetGenerator::CreateData(ReportMemTable* memTable)
{
    if (!memTable)
        return;
    if (FcxGrid) {
        const TGridTableView& view = *FcxGrid;
        // Returning here leaves the table as it was, possibly with rows of an earlier run.
        // CreateGridLayout therefore tests the grid's own record count as well as the table's.
        if (view.columns.isEmpty() || view.RecordCount() == 0)
            return;
        memTable->ClearFields();
        QList<int> columns; // the column of each table field
        // Grouped columns are copied too, because the group headers refer to their fields. A
        // column that is both grouped and visible, or a second column on the same field, is
        // skipped by the FieldIndex test, so each field name occurs once.
        for (const QList<int>& part : {view.GroupedColumns(), view.VisibleColumns()})
            for (int c : part) {
                const TField* field = view.BoundField(view.columns[c]);
                if (!field || memTable->FieldIndex(field->FieldName()) >= 0)
                    continue;
                memTable->AddField({field->FieldName(), field->DataType(), field->Size(), false});
                columns << c;
            }
        memTable->Open();
        // `columns` has one entry per table field in the same order, so each value lands in its
        // own field.
        for (int record : view.ViewRecords()) {
            QVariantList values;
            for (int c : columns)
                values << view.Value(record, view.columns[c]);
            memTable->AppendRow(values);
        }
    } else if (FcxPivotGrid) {
        const TPivotGrid::SummaryData data = FcxPivotGrid->SummaryDataSet();
        memTable->ClearFields();
        for (const auto& f : data.fields)
            memTable->AddField({f.name, f.type, f.size, false});
        memTable->Open();
        for (const auto& row : data.rows)
            memTable->AppendRow(row);
    }
}

TCxGridToFastReport::TCxGridToFastReport()
    : FMemTable(std::make_unique<ReportMemTable>(QStringLiteral("ZDMASTERDATATABLE"))),
      FDataSource(std::make_unique<ReportDatasetLink>(QStringLiteral("ZDMASTERDATASOURCE"), nullptr))
{
    FDataSource->SetUserName(kUserName);
}

TCxGridToFastReport::~TCxGridToFastReport()
{
    // The report holds only a bare pointer to the link, which dies with this object. FReport must
    // therefore still be alive here, or have been set to null, and the report has to be prepared
    // while this object exists.
    if (FReport)
        FReport->RemoveDataset(FDataSource.get());
}

// Levels outside the table use its nearest end: level 9 gets the last grey and -1 gets yellow.
QColor TCxGridToFastReport::GroupColor(int level)
{
    static const QColor colors[] = {QColor(Qt::yellow), QColor(Qt::red), QColor(0x80, 0x80, 0x00), QColor(Qt::blue),
                                    QColor(0x00, 0xFF, 0x00), QColor(0xFF, 0x00, 0xFF), QColor(0xE4, 0xE4, 0xE4)};
    return colors[std::clamp(level, 0, 6)];
}

QString TCxGridToFastReport::FieldReference(const QString& field)
{
    return QStringLiteral("%1.\"%2\"").arg(kUserName, field);
}

// Can be called again: each run starts by clearing the report. With neither grid set, the page
// gets only its header band and footer.
void TCxGridToFastReport::CreateReport()
{
    if (!FReport || !FMemTable || !FDataSource)
        return;
    // Clear forgets the registered datasets, so the link has to be added again after it. It also
    // destroys the pages, so an FPage from an earlier run is invalid until AddPage below sets it
    // anew.
    FReport->Clear();
    FDataSource->SetSource(FMemTable.get());
    FReport->AddDataset(FDataSource.get());

    TCxGridDatasetGenerator generator;
    generator.FcxGrid = FcxGrid;
    // Grid before pivot grid, the same choice as for the layout below, so table and layout come
    // from one source.
    generator.FcxPivotGrid = FcxGrid ? nullptr : FcxPivotGrid;
    generator.CreateData(FMemTable.get());

    FPage = FReport->AddPage(QStringLiteral("Sayfa"));
    FPage->paperWidth = 210;
    FPage->paperHeight = 297;
    FPage->marginLeft = FPage->marginTop = FPage->marginRight = FPage->marginBottom = 10;
    ReportBand* header = AddBand(FPage, ReportBand::PageHeader, QStringLiteral("ZDPAGEHEADER"), 0, Cm(1.5), Cm(19));
    FYPos = header->height;
    if (FcxGrid)
        CreateGridLayout(header);
    else if (FcxPivotGrid)
        CreateCrossTab(header);
    CreatePageFooter();
}

// Label and value text of a column share one left edge and width, and the summaries reuse the
// value's position, so the columns must be placed before any footer is built.
void TCxGridToFastReport::CreateGridLayout(ReportBand* header)
{
    const TGridTableView& view = *FcxGrid;
    AddLine(header, QStringLiteral("ZDPAGEHEADERLINE"), 0, 49.14, kBandWidth, 2);
    // The header line is already in place, so an empty grid prints as a page with just that line
    // and the footer.
    if (view.RecordCount() == 0 || FMemTable->RowCount() == 0)
        return;
    double gridWidth = 0;
    for (int c : view.VisibleColumns())
        gridWidth += view.columns[c].width + 4;
    if (gridWidth <= 0)
        return;
    // The visible columns, each with 4 pixels of spacing, are fitted to the header's width. For a
    // 19 cm header and a gridWidth of 380 pixels the scale is 0.05, so a 96 pixel column becomes
    // 4.8 cm wide.
    const double scale = header->width / gridWidth / kPixelsPerCm; // cm of report per pixel of grid
    const QList<int> grouped = view.GroupedColumns();
    // Clear has reset this to false, so it is set on each run.
    FReport->showOutline = !grouped.isEmpty();

    std::vector<ReportBand*> groupHeaders;
    for (int i = 0; i < grouped.size(); ++i) {
        const GridColumn& column = view.columns[grouped[i]];
        const QString ref = FieldReference(column.fieldName);
        ReportBand* band = AddBand(FPage, ReportBand::GroupHeader, QStringLiteral("ZDGROUPHEADER%1").arg(i), i * Cm(0.7), Cm(0.7), Cm(19));
        // The field is in the table even if the grouped column is not visible, since CreateData
        // copies grouped columns as well.
        band->condition = ref;
        band->outlineText = ref;
        AddBorders(band, band->height);
        AddRectangle(band, band->name + QStringLiteral("RECT"), 0, 20, GroupColor(i));
        AddText(band, band->name + QStringLiteral("TEXT"), 0, 0, Cm(band->width * scale), Cm(0.5),
                column.caption + QStringLiteral(" = ") + QStringLiteral("<b>[") + ref + QStringLiteral("]</b>"));
        groupHeaders.push_back(band);
    }

    ReportBand* data = AddBand(FPage, ReportBand::MasterData, QStringLiteral("ZDMASTERDATA"), FYPos, Cm(0.5), Cm(19));
    data->dataset = kUserName;
    if (!grouped.isEmpty())
        AddBorders(data, data->height);
    FYPos += data->height;

    QHash<QString, ValueText> values;
    double x = 0; // cm
    for (int c : view.VisibleColumns()) {
        const GridColumn& column = view.columns[c];
        // A column without a bound field has no table field to print, so it gets neither label nor
        // value and takes up no room.
        const TField* field = view.BoundField(column);
        if (!field)
            continue;
        const double width = column.width * scale;
        ReportMemo* label = AddText(header, field->FieldName() + QStringLiteral("LABEL"), Cm(x), Cm(0.5), Cm(width), Cm(0.5),
                                    QStringLiteral("<b>") + column.caption + QStringLiteral("</b>"));
        double valueWidth = Cm(width);
        // Wide grids can run past the band's right edge, so the value is cut there. A column that
        // starts beyond the edge gets width 0, never a negative one.
        if (Cm(x) + valueWidth > data->width)
            valueWidth = std::max(0.0, data->width - Cm(x));
        ReportMemo* value = AddText(data, field->FieldName() + QStringLiteral("VIEW"), Cm(x), 0, valueWidth, Cm(0.5),
                                    QStringLiteral("[") + FieldReference(field->FieldName()) + QStringLiteral("]"));
        value->markup = false;
        if (IsNumeric(field->DataType())) {
            label->alignment = value->alignment = Qt::AlignRight | Qt::AlignTop;
            value->format = {ReportDisplayFormat::Number, NumberFormat(field->DataType())};
        }
        // Keyed in upper case, so a summary finds its column whatever the case of its field name.
        // If two visible columns show the same field, the later one replaces the earlier and the
        // summary stands under it.
        values.insert(field->FieldName().toUpper(), ValueText{value->left, value->width, field->DataType()});
        // The gap is a fixed 0.10582 cm, while the scale reserved 4 grid pixels for it. Below
        // 0.10582 / 4 = 0.0265 cm per pixel, that is for a gridWidth above about 718 pixels, the
        // gaps take more than was reserved.
        x += width + 0.10582;
    }
    const auto valueOf = [&](const GridSummaryItem& item) { return values.constFind(item.fieldName.toUpper()); };

    const int levels = static_cast<int>(grouped.size());
    if (levels > 0 && !view.groupSummaries.isEmpty() && view.showGroupFooters) {
        for (int i = 0; i < levels; ++i) {
            const bool last = i == levels - 1;
            // Footers run from the innermost group outwards. With three levels, footer 0 closes
            // level 2, footer 1 level 1 and footer 2 level 0.
            const int level = levels - i - 1; // footer i closes the group header of this level
            ReportBand* band = AddBand(FPage, ReportBand::GroupFooter, QStringLiteral("ZDGROUPFOOTER%1").arg(i), FYPos,
                                       last ? Cm(1.7) : Cm(1), Cm(19));
            FYPos += band->height;
            AddLine(band, band->name + QStringLiteral("LINE"), 0, 5, band->width, 1);
            // The side lines of the outermost footer stop where its coloured bar begins, because
            // no enclosing group goes on below it.
            AddBorders(band, last ? 15.12 : band->height);
            // The colour follows the level, not the footer's number, so a footer matches the
            // header it closes.
            AddRectangle(band, band->name + QStringLiteral("RECT"), 15.12, 22.68, GroupColor(level));
            AddText(band, band->name + QStringLiteral("TEXT"), 0, Cm(0.45), Cm(5.5), Cm(0.5),
                    QStringLiteral("<b>[") + FieldReference(view.columns[grouped[level]].fieldName) + QStringLiteral("]</b> Toplamı"));
            for (const auto& item : view.groupSummaries)
                if (const auto it = valueOf(item); it != values.constEnd())
                    AddSummaryText(band, item, *it, Cm(0.45));
        }
    }

    // The grand total depends only on the footer summaries; it is printed for ungrouped grids too.
    if (!view.footerSummaries.isEmpty()) {
        ReportBand* band = AddBand(FPage, ReportBand::ReportSummary, QStringLiteral("ZDREPORTSUMMARY"), FYPos, Cm(1.1), Cm(19));
        FYPos += band->height;
        AddLine(band, band->name + QStringLiteral("LINE"), 0, 3.78, kBandWidth, 0);
        AddRectangle(band, band->name + QStringLiteral("RECT"), 10, 20, QColor(0x80, 0x80, 0x00));
        AddText(band, band->name + QStringLiteral("TEXT"), 0, Cm(0.3), Cm(5.5), Cm(0.5), QStringLiteral("<b>Genel Toplam</b>"));
        for (const auto& item : view.footerSummaries)
            if (const auto it = valueOf(item); it != values.constEnd())
                AddSummaryText(band, item, *it, Cm(0.3));
    }
}

void TCxGridToFastReport::CreateCrossTab(ReportBand* header)
{
    // Set before PrintableWidthPx is read, so that the header is sized for the turned page.
    FPage->landscape = true;
    header->width = FPage->PrintableWidthPx();
    ReportBand* data = AddBand(FPage, ReportBand::MasterData, QStringLiteral("ZDMASTERDATA"), FYPos, Cm(10), Cm(19));
    data->dataset = kUserName;
    FYPos += data->height;
    auto* cross = data->Add<ReportCrossTab>(QStringLiteral("ZDCROSSTAB"));
    cross->SetRect(0, 0, data->width, data->height);
    // The cross-tab keeps its own dataset name and reads the rows itself; the band's name is
    // cleared below so that the band does not repeat for every row.
    cross->dataset = kUserName;
    cross->showCorner = false;
    cross->showTitle = false;
    // LayoutCrossTab looks these names up with FieldIndex, so they must be names of fields that
    // CreateData copied from the pivot grid's summary.
    cross->columnFields = FcxPivotGrid->AreaFields(PivotArea::Column);
    cross->rowFields = FcxPivotGrid->AreaFields(PivotArea::Row);
    cross->cellFields = FcxPivotGrid->AreaFields(PivotArea::Data);
    // one cross-tab over all rows: the band prints once
    data->dataset.clear();
    data->rowCount = 1;
}

// Runs after the layout, when the page's orientation is settled, because its width comes from the
// paper.
void TCxGridToFastReport::CreatePageFooter()
{
    // The 2 cm are the left and right margins of 10 mm each set in CreateReport.
    const double width = FPage->PaperWidthPx() - Cm(2);
    ReportBand* footer = AddBand(FPage, ReportBand::PageFooter, QStringLiteral("ZDPAGEFOOTER"), 0, Cm(1.5), width);
    AddLine(footer, QStringLiteral("ZDPAGEFOOTERLINE"), 0, 5, width, 1);
    AddText(footer, QStringLiteral("ZDPAGEFOOTERTEXT"), Cm(0.5), Cm(0.5), Cm(19), Cm(1),
            QStringLiteral("[Date] Tarihinde <b>Zandrel</b> (") + FSupportText + QStringLiteral(") ile Yazdırılmıştır"));
    AddText(footer, QStringLiteral("ZDPAGENO"), width - 100, Cm(0.5), Cm(2), Cm(1), QStringLiteral("Sayfa: [Page#] / [TotalPages#]"));
}

} // namespace zd
