/*
 * Writes the prepared pages as plain text, CSV and RTF from the grid that BuildTextTable makes.
 * Plain text and RTF build a table per page, so columns are fitted page by page; CSV builds one
 * for all pages, which gives its rows the same fields throughout. Plain text and CSV are encoded
 * in cp1254 at the end, while RTF escapes what is not ASCII as it goes.
 */
#include "reports/exports/exportwriters.h"
#include "reports/exports/textcells.h"

#include "platform/text/codepage.h"

#include <QStringList>

namespace zd {

namespace {

// Quotes only a field that holds a separator, a quote or a line break, and doubles the quotes
// within: a"b becomes "a""b".
QString CsvField(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// RTF keeps 8-bit text in its code page; what cp1254 lacks goes as \u.
QString RtfText(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (c == u'\n')
            out += QStringLiteral("\\line ");
        else if (c == u'\t')
            out += QStringLiteral("\\tab ");
        else if (c.unicode() < 0x80)
            out += c;
        else if (CanEncode(QString(c), CodePage::Cp1254))
            out += QStringLiteral("\\'%1").arg(uchar(EncodeText(QString(c), CodePage::Cp1254)[0]), 2, 16, QChar(u'0'));
        else
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

}  // namespace

// Columns as wide as their widest text, each page's rows, pages split by a form feed.
QByteArray PlainTextDocument(const PreparedReport& prepared)
{
    QStringList pages;
    for (const PreparedPage& page : prepared.pages) {
        TextTable table = BuildTextTable({&page});
        // A cell's lines go on one line, and the column is as wide as that.
        std::vector<int> widths(size_t(table.ColumnCount()), 0);
        for (auto& row : table.rows)
            for (size_t c = 0; c < row.size(); ++c)
                widths[c] = std::max(widths[c], int(row[c].replace(u'\n', u' ').size()));
        QStringList lines;
        for (const auto& row : table.rows) {
            QString line;
            for (size_t c = 0; c < row.size(); ++c)
                line += row[c].leftJustified(widths[c] + 1);
            while (line.endsWith(u' '))
                line.chop(1);
            lines << line;
        }
        pages << lines.join(QStringLiteral("\r\n"));
    }
    // The form feed comes after a page's last line break, so it stands at the start of the next
    // page's first line.
    return EncodeText(pages.join(QStringLiteral("\r\n\f")) + QStringLiteral("\r\n"), CodePage::Cp1254);
}

QByteArray CsvDocument(const PreparedReport& prepared)
{
    const TextTable table = BuildTextTable(AllPages(prepared));
    QString csv;
    for (const auto& row : table.rows) {
        QStringList fields;
        for (const QString& cell : row)
            fields << CsvField(cell);
        csv += fields.join(u';') + QStringLiteral("\r\n");
    }
    return EncodeText(csv, CodePage::Cp1254);
}

QByteArray RtfDocument(const PreparedReport& prepared)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset162 Arial;}}"
                                 "\\f0\\fs20\n");
    bool first = true;
    for (const PreparedPage& page : prepared.pages) {
        if (!first)
            rtf += QStringLiteral("\\page\n");
        first = false;
        const TextTable table = BuildTextTable({&page});
        QString cells;
        double right = 0;
        for (double width : table.columnWidths) {
            right += width;
            // \cellx wants a cell's right edge measured from the row's start, not its width, hence
            // the running sum: widths of 100 and 50 pixels give 1500 and 2250.
            cells += QStringLiteral("\\cellx%1").arg(int(right * 15));  // pixels at 96 dpi to twips
        }
        for (const auto& row : table.rows) {
            // \trowd resets the row settings, so the cell edges are repeated for each row.
            rtf += QStringLiteral("\\trowd\\trgaph60") + cells + u'\n';
            for (const QString& cell : row)
                rtf += QStringLiteral("\\pard\\intbl ") + RtfText(cell) + QStringLiteral("\\cell\n");
            rtf += QStringLiteral("\\row\n");
        }
        rtf += QStringLiteral("\\pard\\par\n");
    }
    rtf += u'}';
    // RtfText has escaped everything beyond ASCII, so Latin-1 loses nothing.
    return rtf.toLatin1();
}

}  // namespace zd
