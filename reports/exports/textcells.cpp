/*
 * Lays the drawn texts of prepared pages on a grid for the exports. BuildTextTable takes each
 * item's plain text, gathers the left edges of all given pages into one set of columns, then walks
 * page by page and puts each text into a row and column. Positions up to kTolerance apart count as
 * the same edge.
 */
#include "reports/exports/textcells.h"

#include <QTextDocumentFragment>
#include <algorithm>

namespace zd {

namespace {

// Texts of one band start within about a millimetre of one another.
constexpr double kTolerance = 4.0;

struct Placed {
    double top, left, right;
    QString text;
};

// Searches from the right for the last start that value reaches, less the tolerance. With starts 0
// and 120, 117 gives 1 and 50 gives 0; a value left of them all also gives 0.
int ClusterIndex(const std::vector<double>& clusters, double value)
{
    for (int i = int(clusters.size()) - 1; i >= 0; --i)
        if (value >= clusters[size_t(i)] - kTolerance)
            return i;
    return 0;
}

}  // namespace

QString PlainTextOf(const PreparedItem& item)
{
    QString text;
    if (item.kind == PreparedItem::Text)
        text = item.text;
    else if (item.kind == PreparedItem::RichText)
        text = QTextDocumentFragment::fromHtml(item.text).toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Control characters have no place in the XML and text formats.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\n' && c != u'\t'; });
    // Text of blanks alone becomes empty here, and BuildTextTable then leaves the item out.
    return text.trimmed();
}

// The pointers refer into prepared, which must outlive them.
std::vector<const PreparedPage*> AllPages(const PreparedReport& prepared)
{
    std::vector<const PreparedPage*> pages;
    for (const PreparedPage& page : prepared.pages)
        pages.push_back(&page);
    return pages;
}

TextTable BuildTextTable(const std::vector<const PreparedPage*>& pages)
{
    std::vector<std::vector<Placed>> perPage;
    std::vector<double> lefts;
    for (const PreparedPage* page : pages) {
        std::vector<Placed> placed;
        for (const PreparedItem& item : page->items) {
            const QString text = PlainTextOf(item);
            if (text.isEmpty())
                continue;
            placed.push_back({item.rect.top(), item.rect.left(), item.rect.right(), text});
            lefts.push_back(item.rect.left());
        }
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            return a.top < b.top - kTolerance || (std::abs(a.top - b.top) <= kTolerance && a.left < b.left);
        });
        perPage.push_back(std::move(placed));
    }

    TextTable table;
    std::sort(lefts.begin(), lefts.end());
    // The lefts are sorted, so each need only be compared with the latest column start: 0, 3 and
    // 120 give columns at 0 and 120.
    for (double left : lefts)
        if (table.columnLefts.empty() || left > table.columnLefts.back() + kTolerance)
            table.columnLefts.push_back(left);
    // Without texts there are no columns, and the code below needs at least one for its
    // last-column width.
    if (table.columnLefts.empty())
        return table;
    const size_t columns = table.columnLefts.size();
    table.columnWidths.assign(columns, 0);
    for (size_t i = 0; i + 1 < columns; ++i)
        table.columnWidths[i] = table.columnLefts[i + 1] - table.columnLefts[i];

    for (const std::vector<Placed>& placed : perPage) {
        // Reset for each page, so a page's first text opens a new row even at the height of the
        // previous page's last one.
        double rowTop = -1e9;
        for (const Placed& p : placed) {
            if (table.rows.empty() || p.top > rowTop + kTolerance) {
                table.rows.emplace_back(columns);
                rowTop = p.top;
            }
            const int column = ClusterIndex(table.columnLefts, p.left);
            QString& cell = table.rows.back()[size_t(column)];
            // Texts that share a cell are joined with a blank, so none is lost.
            cell = cell.isEmpty() ? p.text : cell + u' ' + p.text;
            if (size_t(column) == columns - 1)
                table.columnWidths.back() = std::max(table.columnWidths.back(), p.right - p.left);
        }
    }
    return table;
}

}  // namespace zd
