/*
 * Turns dataset rows into a pivoted table of positioned text cells. LayoutCrossTab first reads
 * each row into a row key, a column key and its values. It then sorts the keys, drops duplicates
 * and adds the values into a grid of sums with one extra row and column for totals. Last, it emits
 * the header rows, the data rows and the grand total row. KeyLess decides both the order of the
 * keys and which of them are equal, so sorting, merging and lookup must all go through it.
 */
#include "platform/report/crosstab.h"
#include "platform/text/displayformat.h"
#include "platform/text/turkish.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace zd {

namespace {

using Key = QList<QVariant>;

// Numbers compare by value only when neither side is stored as text: 9 sorts before 10, but the
// texts "9" and "10" are compared as text. A result of zero is what makes two key parts count as
// the same.
int CompareValues(const QVariant& a, const QVariant& b)
{
    bool an = false, bn = false;
    const double x = a.toDouble(&an), y = b.toDouble(&bn);
    if (an && bn && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return x < y ? -1 : (x > y ? 1 : 0);
    return TurkishCompareText(a.toString(), b.toString());
}

// The first differing part decides, so (A, 2) comes before (B, 1). If one key is the start of the
// other, the shorter comes first.
bool KeyLess(const Key& a, const Key& b)
{
    for (int i = 0; i < a.size() && i < b.size(); ++i) {
        const int c = CompareValues(a[i], b[i]);
        if (c != 0)
            return c < 0;
    }
    return a.size() < b.size();
}

struct Sums {
    std::vector<double> values;
    std::vector<bool> fractional;
};

QString KeyText(const Key& key)
{
    QStringList parts;
    for (const auto& v : key)
        parts << v.toString();
    return parts.join(QStringLiteral(" / "));
}

} // namespace

std::vector<CrossTabRow> LayoutCrossTab(const ReportCrossTab& crossTab, const ReportDataset& dataset, double width)
{
    const auto indexes = [&](const QStringList& names) {
        std::vector<int> result;
        for (const auto& n : names)
            result.push_back(dataset.FieldIndex(n));
        return result;
    };
    const std::vector<int> rowFields = indexes(crossTab.rowFields);
    const std::vector<int> columnFields = indexes(crossTab.columnFields);
    const std::vector<int> cellFields = indexes(crossTab.cellFields);
    const int cellCount = std::max<int>(1, static_cast<int>(cellFields.size()));

    std::vector<Key> rowKeys, columnKeys;
    std::vector<std::pair<std::pair<Key, Key>, std::vector<double>>> entries;
    bool anyFraction = false;
    for (int r = 0; r < dataset.RowCount(); ++r) {
        Key rk, ck;
        for (int f : rowFields)
            rk << dataset.Value(r, f);
        for (int f : columnFields)
            ck << dataset.Value(r, f);
        std::vector<double> values;
        for (int f : cellFields) {
            const double v = dataset.Value(r, f).toDouble();
            // One flag serves the whole table: a single 2.5 in one cell field gives all sums the
            // pattern with decimals.
            anyFraction = anyFraction || v != std::trunc(v);
            values.push_back(v);
        }
        if (cellFields.empty())
            values.push_back(1); // no cell field: the cells count rows
        entries.push_back({{rk, ck}, values});
        rowKeys.push_back(rk);
        columnKeys.push_back(ck);
    }
    const auto unique = [](std::vector<Key>& keys) {
        std::sort(keys.begin(), keys.end(), KeyLess);
        // std::unique drops only equal neighbours, hence the sort before it. Keys are equal when
        // neither is less than the other.
        keys.erase(std::unique(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return !KeyLess(a, b) && !KeyLess(b, a); }),
                   keys.end());
    };
    unique(rowKeys);
    unique(columnKeys);
    // Every key looked up went into the list while the rows were read, so lower_bound lands on its
    // equal and needs no check for the end.
    const auto position = [](const std::vector<Key>& keys, const Key& k) {
        return static_cast<int>(std::lower_bound(keys.begin(), keys.end(), k, KeyLess) - keys.begin());
    };

    const int nRows = static_cast<int>(rowKeys.size()), nCols = static_cast<int>(columnKeys.size());
    // cells[row][column][cell]; the extra row and column hold the totals
    std::vector<std::vector<std::vector<double>>> cells(nRows + 1, std::vector<std::vector<double>>(nCols + 1, std::vector<double>(cellCount, 0)));
    for (const auto& e : entries) {
        const int r = position(rowKeys, e.first.first), c = position(columnKeys, e.first.second);
        for (int k = 0; k < cellCount; ++k) {
            const double v = e.second[k];
            // Each value goes into its own cell, the row total, the column total and the grand
            // total. With 2 row keys and 3 column keys, a 5 at row 0, column 1 is added at [0][1],
            // [0][3], [2][1] and [2][3].
            cells[r][c][k] += v;
            cells[r][nCols][k] += v;
            cells[nRows][c][k] += v;
            cells[nRows][nCols][k] += v;
        }
    }

    const QString pattern = anyFraction ? QStringLiteral("#,#0.#0") : QStringLiteral("#,#0");
    const int headerColumns = std::max<int>(1, static_cast<int>(rowFields.size()));
    const int dataColumns = (nCols + 1) * cellCount;
    // All columns are equally wide. With 700 pixels, one row field, two column keys and two cell
    // fields there are 1 + (2 + 1) * 2 = 7 columns of 100 pixels.
    const double columnWidth = width / (headerColumns + dataColumns);
    const auto cellX = [&](int column) { return columnWidth * column; };

    std::vector<CrossTabRow> rows;
    const int headerLevels = std::max<int>(1, static_cast<int>(columnFields.size()));
    for (int level = 0; level < headerLevels; ++level) {
        CrossTabRow row;
        row.header = true;
        if (level == headerLevels - 1)
            for (int i = 0; i < static_cast<int>(crossTab.rowFields.size()); ++i)
                row.cells.push_back({crossTab.rowFields[i], cellX(i), columnWidth, true});
        // equal leading parts of neighbouring column keys share one header cell
        int c = 0;
        while (c < nCols) {
            int end = c + 1;
            // The comparison covers all levels down to this one, so equal values under different
            // parents stay apart. Keys (A, X) and (B, X) give two X cells on level 1, while (A, X)
            // and (A, Y) share one A on level 0.
            while (end < nCols && [&] {
                       for (int l = 0; l <= level && l < columnKeys[c].size(); ++l)
                           if (CompareValues(columnKeys[c][l], columnKeys[end][l]) != 0)
                               return false;
                       return true;
                   }())
                ++end;
            // A key has one part per column field, so the second choice is reached only without
            // column fields, where the joined text is empty.
            const QString text = level < columnKeys[c].size() ? columnKeys[c][level].toString() : KeyText(columnKeys[c]);
            row.cells.push_back({text, cellX(headerColumns + c * cellCount), columnWidth * (end - c) * cellCount, true,
                                 Qt::AlignCenter});
            c = end;
        }
        if (level == 0)
            row.cells.push_back({QStringLiteral("Toplam"), cellX(headerColumns + nCols * cellCount), columnWidth * cellCount, true,
                                 Qt::AlignCenter});
        rows.push_back(row);
    }
    if (cellCount > 1) {
        CrossTabRow row;
        row.header = true;
        for (int c = 0; c <= nCols; ++c)
            for (int k = 0; k < cellCount; ++k)
                row.cells.push_back({crossTab.cellFields[k], cellX(headerColumns + c * cellCount + k), columnWidth, true, Qt::AlignCenter});
        rows.push_back(row);
    }
    // With no dataset rows nRows is 0, and only the total row is made, with zero sums.
    for (int r = 0; r <= nRows; ++r) {
        CrossTabRow row;
        if (r < nRows) {
            // A part equal to the one above is left out, but once a part of this row is printed,
            // those after it are too. After (A, X), the row (A, Y) prints only Y, while (B, X)
            // prints both parts.
            for (int i = 0; i < rowKeys[r].size(); ++i)
                if (r == 0 || CompareValues(rowKeys[r][i], rowKeys[r - 1][i]) != 0 || (i > 0 && row.cells.size() > 0))
                    row.cells.push_back({rowKeys[r][i].toString(), cellX(i), columnWidth, true});
        } else {
            row.cells.push_back({QStringLiteral("Toplam"), 0, columnWidth * headerColumns, true});
        }
        for (int c = 0; c <= nCols; ++c)
            for (int k = 0; k < cellCount; ++k)
                row.cells.push_back({FormatFloat(pattern, cells[r][c][k]), cellX(headerColumns + c * cellCount + k), columnWidth,
                                     r == nRows || c == nCols, Qt::AlignRight | Qt::AlignVCenter});
        rows.push_back(row);
    }
    return rows;
}

} // namespace zd
