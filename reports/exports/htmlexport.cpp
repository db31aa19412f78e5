/*
 * Writes the prepared pages as HTML in two ways: as tables, where text is sorted into rows and
 * columns, or as boxes placed at the coordinates the page gives them. Both collect lines in a
 * string list and join them into UTF-8 at the end, and both pass cell or item text through
 * HtmlText. Pictures and lines have no output of their own, since only items with text reach the
 * result.
 */
#include "reports/exports/exportwriters.h"
#include "reports/exports/textcells.h"

#include <QStringList>

namespace zd {

namespace {

// Escaping must come first; the other way round the inserted tags would be escaped too. "a<b", a
// line break and "c" become "a&lt;b<br>c".
QString HtmlText(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

// One decimal with a point whatever the locale, as CSS needs: 12.34 gives "12.3px".
QString Px(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral("px");
}

}  // namespace

QByteArray HtmlTableDocument(const PreparedReport& prepared)
{
    QStringList html{QStringLiteral("<html>"), QStringLiteral("<head><meta http-equiv=\"Content-Type\" "
                                                              "content=\"text/html; charset=utf-8\"></head>"),
                     QStringLiteral("<body>")};
    for (const PreparedPage& page : prepared.pages) {
        // A table per page, so column widths are worked out from that page alone.
        const TextTable table = BuildTextTable({&page});
        html << QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" width=\"%1\">")
                    .arg(int(page.width));
        for (const auto& row : table.rows) {
            QString line = QStringLiteral("<tr>");
            // Reads row[c] up to the table's column count, so rows must not be shorter than that.
            // The text is the last argument put in; a later arg call would replace a "%1"
            // contained in it.
            for (int c = 0; c < table.ColumnCount(); ++c)
                line += QStringLiteral("<td width=\"%1\">%2</td>")
                            .arg(int(table.columnWidths[size_t(c)]))
                            .arg(HtmlText(row[size_t(c)]));
            html << line + QStringLiteral("</tr>");
        }
        html << QStringLiteral("</table>") << QStringLiteral("<hr>");
    }
    html << QStringLiteral("</body>") << QStringLiteral("</html>");
    return html.join(u'\n').toUtf8();
}

// Every text where the page has it, each page a box of the paper's size.
QByteArray HtmlDivDocument(const PreparedReport& prepared, bool html5)
{
    QStringList html;
    if (html5)
        html << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html>")
             << QStringLiteral("<head><meta charset=\"utf-8\">");
    else
        html << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                               "\"http://www.w3.org/TR/html4/strict.dtd\">")
             << QStringLiteral("<html>")
             << QStringLiteral("<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
    // The page is position:relative so that the absolute boxes inside it count from its corner.
    // pre-wrap keeps runs of spaces, and overflow:hidden cuts text at the edge of its box.
    html << QStringLiteral("<style type=\"text/css\">.page{position:relative;margin:8px auto;background:#fff;"
                           "border:1px solid #ccc;overflow:hidden}.t{position:absolute;white-space:pre-wrap;"
                           "overflow:hidden}</style></head>")
         << QStringLiteral("<body style=\"background:#eee\">");
    for (const PreparedPage& page : prepared.pages) {
        html << QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">").arg(Px(page.width), Px(page.height));
        for (const PreparedItem& item : page.items) {
            // Items without text are left out together with their fill.
            const QString text = PlainTextOf(item);
            if (text.isEmpty())
                continue;
            QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                .arg(Px(item.rect.left()), Px(item.rect.top()), Px(item.rect.width()),
                                     Px(item.rect.height()));
            // Without a style the browser's own font and colour apply.
            if (item.style) {
                const QFont& font = item.style->font;
                style += QStringLiteral(";font-family:'%1';font-size:%2pt;color:%3")
                             .arg(font.family().toHtmlEscaped(), QString::number(font.pointSizeF()),
                                  item.style->color.name());
                if (font.bold())
                    style += QStringLiteral(";font-weight:bold");
                if (font.italic())
                    style += QStringLiteral(";font-style:italic");
                // Right is tested before centre; left needs no rule because it is the default.
                if (item.style->alignment & Qt::AlignRight)
                    style += QStringLiteral(";text-align:right");
                else if (item.style->alignment & Qt::AlignHCenter)
                    style += QStringLiteral(";text-align:center");
            }
            // A fully transparent fill has a valid colour too, and its name would paint a solid
            // box.
            if (item.fill.isValid() && item.fill.alpha() > 0)
                style += QStringLiteral(";background:") + item.fill.name();
            // Both values go in with one arg call, so percent signs in the text are not taken for
            // place marks.
            html << QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>").arg(style, HtmlText(text));
        }
        html << QStringLiteral("</div>");
    }
    html << QStringLiteral("</body>") << QStringLiteral("</html>");
    return html.join(u'\n').toUtf8();
}

}  // namespace zd
