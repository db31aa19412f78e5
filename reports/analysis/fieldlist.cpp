/*
 * Turns the ';' separated field and caption lists of report scripts into grid columns and puts
 * summaries under them. ShowFieldsInGrid parses the lists, adds the columns and only then attaches
 * the dataset. CreateGridSummary has to come after it, because it looks the field up among the
 * grid's columns and does nothing for one it can't find.
 */
#include "reports/analysis/fieldlist.h"

#include "platform/ui/cxgrid.h"

#include <QStringList>
#include <optional>

namespace zd {

namespace {

const QString kNumberFormat = QStringLiteral("#,#0.#0");

// An empty result means the number names no kind, so the caller can fall back to the column's own.
std::optional<GridSummaryKind> SummaryKindOf(int tip)
{
    static constexpr GridSummaryKind kKinds[] = {GridSummaryKind::Sum, GridSummaryKind::Count, GridSummaryKind::Average,
                                                 GridSummaryKind::Min, GridSummaryKind::Max};
    if (tip < 0 || tip > 4)
        return std::nullopt;
    return kKinds[tip];
}

// Keeps one item per field, matched without regard to case: a second call for "Tutar" after
// "TUTAR" changes the kind and adds nothing.
void SetSummary(QList<GridSummaryItem>& items, const QString& field, GridSummaryKind kind)
{
    for (GridSummaryItem& item : items)
        if (item.fieldName.compare(field, Qt::CaseInsensitive) == 0) {
            item.kind = kind;
            item.format = kNumberFormat;
            return;
        }
    items << GridSummaryItem{field, kind, kNumberFormat};
}

}  // namespace

QList<TPageField> ParsePageFields(const QString& Fields, const QString& Captions)
{
    const QStringList entries = Fields.split(u';');
    const QStringList captions = Captions.split(u';');
    QList<TPageField> result;
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        TPageField field;
        // With Fields "KOD:0;AD" and Captions "Kod", the first entry becomes column KOD, hidden,
        // captioned Kod. The second has no colon, so it is visible, and no caption of its own, so
        // it is headed AD.
        const qsizetype colon = entry.indexOf(u':');
        field.column = (colon < 0 ? entry : entry.left(colon)).trimmed();
        field.visible = colon < 0 || entry.mid(colon + 1) == QLatin1String("1");
        field.caption = i < captions.size() && !captions[i].isEmpty() ? captions[i] : entry;
        result << field;
    }
    return result;
}

void ShowFieldsInGrid(TcxGrid& grid, TDataSet& dataSet, const QString& Fields, const QString& Captions, bool tableView)
{
    grid.SetViewKind(tableView ? GridViewKind::Table : GridViewKind::Card);
    for (const TPageField& field : ParsePageFields(Fields, Captions))
        grid.AddColumn(field.column, field.caption).visible = field.visible;
    grid.SetEditable(false);
    if (tableView) {
        grid.SetColumnAutoWidth(true);
        grid.SetHeaderFilterButtons(true);
    }
    grid.SetDataSet(&dataSet);
    grid.LayoutChanged();
    grid.BestFit(-1);
}

void CreateGridSummary(TcxGrid& grid, const QString& Field, int Tip)
{
    if (grid.ViewKind() != GridViewKind::Table || grid.ColumnIndex(Field) < 0)
        return;
    TGridTableView& view = grid.View();
    view.showGroupFooters = true;
    const GridSummaryKind kind = SummaryKindOf(Tip).value_or(grid.FooterSummaryKind(Field));
    SetSummary(view.footerSummaries, Field, kind);
    SetSummary(view.groupSummaries, Field, kind);
    grid.SetShowFooter(true);
    grid.LayoutChanged();
}

}  // namespace zd
