/*
 * Turns a grid view, or a ready table of cell texts, into Excel XML, plain XML, tabbed text or
 * HTML, as bytes or straight into a file. ExportRows flattens the view's group tree into a list of
 * ExportRow, and one writer per format walks that list, so the formats agree on rows and order.
 * GridCellsExportBytes builds the same list from a table and shares the writers, except for XML,
 * where it has no view to take field names from. Both file functions end in WriteExport.
 */
#include "platform/ui/gridexport.h"

#include "platform/db/dataset.h"
#include "platform/db/ownerfile.h"
#include "platform/text/codepage.h"
#include "platform/ui/gridrows.h"

#include <QXmlStreamWriter>

namespace zd {

namespace {

// One line of the export: a caption row, a group row, a record or a summary row.
struct ExportRow {
    // Which fields are filled depends on the kind. Record is the default, and the table export
    // relies on it by never setting the kind.
    enum Kind { Header, Group, Record, Summary };
    Kind kind = Record;
    int level = 0;            // grouping depth, for indenting
    QString groupText;        // Group
    QStringList cells;        // Header, Record, Summary: one per visible column
    // May be shorter than cells or empty; the writers read it with value(i), which gives an
    // invalid QVariant past the end.
    QList<QVariant> numbers;  // Record: the number of a numeric cell, else invalid
};

// Gives one cell per visible column, so that totals stand under their columns. A column without a
// summary gets an empty cell; several summaries of one column are joined with a space.
QStringList SummaryCells(const TGridTableView& view, const QList<int>& columns, const QList<GridSummaryItem>& items,
                         const QList<int>& records)
{
    QStringList cells;
    for (int c : columns) {
        QStringList texts;
        for (const GridSummaryItem& item : items)
            if (item.fieldName.compare(view.columns[c].fieldName, Qt::CaseInsensitive) == 0)
                texts << GridSummaryText(view, item, records);
        cells << texts.join(QLatin1Char(' '));
    }
    return cells;
}

// Captions come first, then the tree in display order, then the grand totals if the view has any.
// Record and summary cells follow the order of VisibleColumns, which XmlDocument relies on to
// match cells with fields.
QList<ExportRow> ExportRows(const TGridTableView& view)
{
    const QList<int> columns = view.VisibleColumns();
    QList<ExportRow> rows;
    ExportRow header;
    header.kind = ExportRow::Header;
    for (int c : columns)
        header.cells << view.columns[c].caption;
    rows << header;
    // The tree has to outlive the loop, which works on pointers to its nodes, and its root
    // supplies the records for the footer below.
    const auto root = BuildGridTree(view);
    for (const GridNode* node : FlattenGridTree(*root)) {
        ExportRow row;
        // A record is one step deeper than the group holding it: under a group of level 1 it gets
        // 2. Without a parent it gets 0.
        row.level = node->kind == GridNode::Record ? (node->parent ? node->parent->level + 1 : 0) : node->level;
        if (node->kind == GridNode::Group) {
            row.kind = ExportRow::Group;
            row.groupText = GroupRowText(view, *node);
        } else if (node->kind == GridNode::GroupFooter) {
            row.kind = ExportRow::Summary;
            row.cells = SummaryCells(view, columns, view.groupSummaries, node->records);
        } else {
            for (int c : columns) {
                const GridColumn& column = view.columns[c];
                row.cells << GridCellText(view, node->record, column);
                const QVariant value = view.Value(node->record, column);
                // The number travels beside the formatted text so that a writer can choose. A null
                // stays invalid, so that an empty numeric cell isn't exported as 0.
                row.numbers << (IsNumericColumn(view, column) && !value.isNull() ? QVariant(value.toDouble()) : QVariant());
            }
        }
        rows << row;
    }
    if (!view.footerSummaries.isEmpty()) {
        ExportRow footer;
        footer.kind = ExportRow::Summary;
        footer.cells = SummaryCells(view, columns, view.footerSummaries, root->records);
        rows << footer;
    }
    return rows;
}

// Writes the Excel 2003 XML format. The rows carry their texts already formatted; numbers are
// written raw for Excel to calculate with.
QByteArray Spreadsheet(const QList<ExportRow>& rows, int columnCount)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Tells Windows and Office that this XML file belongs to Excel.
    xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    xml.writeStartElement(QStringLiteral("Workbook"));
    // The same namespace is declared twice: as default for the element names and as "ss" for the
    // attributes, because a default namespace doesn't apply to attributes.
    xml.writeDefaultNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"));
    xml.writeNamespace(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("ss"));
    xml.writeStartElement(QStringLiteral("Styles"));
    for (const char* id : {"header", "group", "summary"}) {
        xml.writeStartElement(QStringLiteral("Style"));
        xml.writeAttribute(QStringLiteral("ss:ID"), QString::fromLatin1(id));
        // The attribute written next still belongs to this empty element, which takes no end call;
        // the writeEndElement below closes Style.
        xml.writeEmptyElement(QStringLiteral("Font"));
        xml.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Worksheet"));
    xml.writeAttribute(QStringLiteral("ss:Name"), QStringLiteral("Sayfa1"));
    xml.writeStartElement(QStringLiteral("Table"));
    for (const ExportRow& row : rows) {
        xml.writeStartElement(QStringLiteral("Row"));
        // Writes one cell. A valid number wins over the text and sets the type to match.
        const auto cell = [&](const QString& text, const QVariant& number, const QString& style, int mergeAcross) {
            xml.writeStartElement(QStringLiteral("Cell"));
            if (!style.isEmpty())
                xml.writeAttribute(QStringLiteral("ss:StyleID"), style);
            // MergeAcross counts the extra cells: a group row over 5 columns passes 4. With one
            // column it is 0 and left out.
            if (mergeAcross > 0)
                xml.writeAttribute(QStringLiteral("ss:MergeAcross"), QString::number(mergeAcross));
            xml.writeStartElement(QStringLiteral("Data"));
            xml.writeAttribute(QStringLiteral("ss:Type"), number.isValid() ? QStringLiteral("Number") : QStringLiteral("String"));
            // QString::number ignores the locale and writes a decimal point, as the format
            // requires, so a cell displayed as "1.234,50" goes out as 1234.5. Fifteen digits hide
            // binary rounding noise such as 0.30000000000000004.
            xml.writeCharacters(number.isValid() ? QString::number(number.toDouble(), 'g', 15) : text);
            xml.writeEndElement();
            xml.writeEndElement();
        };
        switch (row.kind) {
        case ExportRow::Group: cell(row.groupText, QVariant(), QStringLiteral("group"), columnCount - 1); break;
        case ExportRow::Header:
        case ExportRow::Summary:
            for (const QString& text : row.cells)
                cell(text, QVariant(), row.kind == ExportRow::Header ? QStringLiteral("header") : QStringLiteral("summary"), 0);
            break;
        case ExportRow::Record:
            for (int i = 0; i < row.cells.size(); ++i)
                cell(row.cells[i], row.numbers.value(i), QString(), 0);
            break;
        }
        xml.writeEndElement();
    }
    // Also closes the elements still open: Table, Worksheet and Workbook.
    xml.writeEndDocument();
    return out;
}

// The rows must come from ExportRows for this same view with unchanged columns, since a cell finds
// its field name by position alone.
QByteArray XmlDocument(const TGridTableView& view, const QList<ExportRow>& rows)
{
    const QList<int> columns = view.VisibleColumns();
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Grid"));
    // Shared by records and summaries, which both hold one text per visible column.
    const auto cells = [&](const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i) {
            xml.writeStartElement(QStringLiteral("Cell"));
            xml.writeAttribute(QStringLiteral("Field"), view.columns[columns[i]].fieldName);
            xml.writeCharacters(texts[i]);
            xml.writeEndElement();
        }
    };
    for (const ExportRow& row : rows) {
        switch (row.kind) {
        case ExportRow::Header:
            xml.writeStartElement(QStringLiteral("Columns"));
            for (int i = 0; i < row.cells.size(); ++i) {
                xml.writeEmptyElement(QStringLiteral("Column"));
                xml.writeAttribute(QStringLiteral("Field"), view.columns[columns[i]].fieldName);
                xml.writeAttribute(QStringLiteral("Caption"), row.cells[i]);
            }
            xml.writeEndElement();
            break;
        case ExportRow::Group:
            xml.writeStartElement(QStringLiteral("Group"));
            xml.writeAttribute(QStringLiteral("Level"), QString::number(row.level));
            xml.writeCharacters(row.groupText);
            xml.writeEndElement();
            break;
        case ExportRow::Record:
        case ExportRow::Summary:
            xml.writeStartElement(row.kind == ExportRow::Record ? QStringLiteral("Row") : QStringLiteral("Summary"));
            cells(row.cells);
            xml.writeEndElement();
            break;
        }
    }
    xml.writeEndDocument();
    return out;
}

// Builds a page with one table. Captions, group texts and cells are escaped, so a "<" in the data
// shows as text and can't break the markup.
QByteArray Html(const QList<ExportRow>& rows, int columnCount)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<style>table{border-collapse:collapse;font-family:Tahoma,sans-serif;font-size:9pt}"
                                  "td,th{border:1px solid #a0a0a0;padding:2px 4px}th{background:#dde5f0}"
                                  "tr.group td{background:#eef2f8;font-weight:bold}tr.summary td{font-weight:bold}</style>\n"
                                  "</head>\n<body>\n<table>\n");
    for (const ExportRow& row : rows) {
        switch (row.kind) {
        case ExportRow::Header:
            html += QStringLiteral("<tr>");
            for (const QString& text : row.cells)
                html += QStringLiteral("<th>") + text.toHtmlEscaped() + QStringLiteral("</th>");
            break;
        case ExportRow::Group:
            // Indents 16 pixels per level on top of the normal 4, so level 2 gets 36. The group
            // text is appended after both arg calls; otherwise a "%1" within it could be taken for
            // a placeholder.
            html += QStringLiteral("<tr class=\"group\"><td colspan=\"%1\" style=\"padding-left:%2px\">")
                        .arg(columnCount).arg(4 + 16 * row.level)
                    + row.groupText.toHtmlEscaped() + QStringLiteral("</td>");
            break;
        case ExportRow::Record:
        case ExportRow::Summary:
            html += row.kind == ExportRow::Record ? QStringLiteral("<tr>") : QStringLiteral("<tr class=\"summary\">");
            for (int i = 0; i < row.cells.size(); ++i)
                html += (row.numbers.value(i).isValid() || row.kind == ExportRow::Summary ? QStringLiteral("<td align=\"right\">")
                                                                                           : QStringLiteral("<td>"))
                        + row.cells[i].toHtmlEscaped() + QStringLiteral("</td>");
            break;
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    // Must stay UTF-8 to agree with the charset named in the page's head.
    return html.toUtf8();
}

// Separates cells with tabs and ends lines with CR LF. Group rows are indented two spaces per
// level, so level 2 starts with four.
QByteArray Text(const QList<ExportRow>& rows)
{
    QString text;
    for (const ExportRow& row : rows) {
        if (row.kind == ExportRow::Group)
            text += QString(row.level * 2, QLatin1Char(' ')) + row.groupText;
        else
            text += row.cells.join(QLatin1Char('\t'));
        text += QStringLiteral("\r\n");
    }
    // Encoded in the Turkish Windows code page, not in UTF-8.
    return EncodeText(text, CodePage::Cp1254);
}

} // namespace

QByteArray GridExportBytes(const TGridTableView& view, GridExportKind kind)
{
    const QList<ExportRow> rows = ExportRows(view);
    // The same column list as in ExportRows, so group rows span exactly the width of the record
    // rows.
    const int columnCount = static_cast<int>(view.VisibleColumns().size());
    switch (kind) {
    case GridExportKind::Excel: return Spreadsheet(rows, columnCount);
    case GridExportKind::Xml: return XmlDocument(view, rows);
    case GridExportKind::Text: return Text(rows);
    case GridExportKind::Html: return Html(rows, columnCount);
    }
    // Reached for a value outside the four kinds; the result is then empty.
    return QByteArray();
}

namespace {

// The error text is optional and is written on failure alone, so a caller's string is unchanged
// after success.
bool WriteExport(const QByteArray& bytes, const QString& fileName, QString* error)
{
    if (WriteOwnerOnlyFile(fileName, bytes, false))
        return true;
    if (error)
        *error = fileName + QStringLiteral(" dosyasına yazılamadı");
    return false;
}

// Writes cells without field names or row kinds, as a bare table has neither.
QByteArray CellsXml(const QList<ExportRow>& rows)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Grid"));
    for (const ExportRow& row : rows) {
        xml.writeStartElement(QStringLiteral("Row"));
        for (const QString& text : row.cells)
            xml.writeTextElement(QStringLiteral("Cell"), text);
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return out;
}

} // namespace

bool ExportGridToFile(const TGridTableView& view, GridExportKind kind, const QString& fileName, QString* error)
{
    return WriteExport(GridExportBytes(view, kind), fileName, error);
}

QByteArray GridCellsExportBytes(const GridCellTable& table, GridExportKind kind)
{
    QList<ExportRow> rows;
    int columnCount = 0;
    for (qsizetype r = 0; r < table.texts.size(); ++r) {
        ExportRow row;
        row.cells = table.texts[r];
        // A table with fewer number lists than rows is allowed: value(r) then gives an empty list,
        // and the row's cells go out as text.
        row.numbers = table.numbers.value(r);
        // Rows may differ in length; the widest counts, so rows of 3 and 5 cells give 5.
        columnCount = std::max(columnCount, int(row.cells.size()));
        rows << row;
    }
    switch (kind) {
    case GridExportKind::Excel: return Spreadsheet(rows, columnCount);
    case GridExportKind::Xml: return CellsXml(rows);
    case GridExportKind::Text: return Text(rows);
    case GridExportKind::Html: return Html(rows, columnCount);
    }
    return QByteArray();
}

bool ExportGridCellsToFile(const GridCellTable& table, GridExportKind kind, const QString& fileName, QString* error)
{
    return WriteExport(GridCellsExportBytes(table, kind), fileName, error);
}

} // namespace zd
