/*
 * Holds the sheet model's cell access, the step from a text grid to a sheet, and the translation
 * of formulas between A1 and OpenDocument notation. SheetOf copies widths and texts from a
 * TextTable; At grows the sheet as needed, while Find only looks. The two formula functions share
 * helpers that leave quoted texts alone and rewrite just the matched references.
 */
#include "reports/exports/workbook.h"

#include <QRegularExpression>

namespace zd {

int WorkbookSheet::ColumnCount() const
{
    // Rows may differ in length and may be wider than the list of widths, so the largest of them
    // counts.
    size_t columns = columnWidths.size();
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    return int(columns);
}

const WorkbookCell* WorkbookSheet::Find(int row, int column) const
{
    if (row < 0 || column < 0 || size_t(row) >= rows.size() || size_t(column) >= rows[size_t(row)].size())
        return nullptr;
    return &rows[size_t(row)][size_t(column)];
}

// Creates missing rows and cells up to the given place; both indexes must be zero or more. Growing
// can move the stored cells, so a reference from an earlier call may no longer be valid.
WorkbookCell& WorkbookSheet::At(int row, int column)
{
    if (rows.size() <= size_t(row))
        rows.resize(size_t(row) + 1);
    auto& cells = rows[size_t(row)];
    if (cells.size() <= size_t(column))
        cells.resize(size_t(column) + 1);
    return cells[size_t(column)];
}

WorkbookSheet SheetOf(const TextTable& table, const QString& name)
{
    WorkbookSheet sheet;
    sheet.name = name;
    sheet.columnWidths = table.columnWidths;
    sheet.rows.reserve(table.rows.size());
    for (const auto& row : table.rows) {
        std::vector<WorkbookCell> cells(row.size());
        for (size_t c = 0; c < row.size(); ++c)
            if (!row[c].isEmpty())
                cells[c].value = row[c];
        sheet.rows.push_back(std::move(cells));
    }
    return sheet;
}

namespace {

// Rewrites the parts of a formula outside its quoted texts.
template <class Rewrite>
QString OutsideQuotes(const QString& formula, Rewrite rewrite)
{
    QString result;
    // Splitting at the quotes puts text outside them at even indexes and quoted text at odd ones.
    // A doubled quote inside a text adds an empty even part, so the count stays right.
    const QStringList parts = formula.split(u'"');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            result += u'"';
        result += i % 2 == 0 ? rewrite(parts[i]) : parts[i];
    }
    return result;
}

// The text with each match of the pattern replaced by what the function makes of it.
template <class Replace>
QString ReplaceMatches(const QString& text, const QRegularExpression& pattern, Replace replace)
{
    QString out;
    qsizetype last = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(last, match.capturedStart() - last) + replace(match);
        last = match.capturedEnd();
    }
    // What follows the last match is added here; without a match that is the whole text.
    return out + text.mid(last);
}

}  // namespace

// SUM(A1:B2,C3) becomes SUM([.A1:.B2];[.C3]). No "of:=" prefix is added.
QString OdfFormula(const QString& a1)
{
    static const QRegularExpression reference(QStringLiteral("(\\$?[A-Z]{1,3}\\$?[0-9]+)(?::(\\$?[A-Z]{1,3}\\$?[0-9]+))?"));
    return OutsideQuotes(a1, [](QString part) {
        return ReplaceMatches(part.replace(u',', u';'), reference, [](const QRegularExpressionMatch& match) {
            return QStringLiteral("[.") + match.captured(1) +
                   (match.captured(2).isEmpty() ? QString() : QStringLiteral(":.") + match.captured(2)) + u']';
        });
    });
}

QString A1Formula(const QString& odf)
{
    static const QRegularExpression reference(QStringLiteral("\\[\\.([^\\]:]+)(?::\\.([^\\]]+))?\\]"));
    QString text = odf;
    // The prefix goes before the equals sign, as in "of:=", and either may be absent.
    // "of:=SUM([.A1:.B2];[.C3])" comes back as SUM(A1:B2,C3).
    if (text.startsWith(QStringLiteral("of:")))
        text = text.mid(3);
    if (text.startsWith(u'='))
        text = text.mid(1);
    return OutsideQuotes(text, [](const QString& part) {
        return ReplaceMatches(part, reference, [](const QRegularExpressionMatch& match) {
                   return match.captured(1) + (match.captured(2).isEmpty() ? QString() : u':' + match.captured(2));
               }).replace(u';', u',');
    });
}

}  // namespace zd
