#include "platform/ui/pivotgrid.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/displayformat.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zd {
namespace {

QList<PivotField> FieldsOf(const TPivotGrid& pivot, PivotArea area)
{
    QList<PivotField> fields;
    for (const QString& name : pivot.AreaFields(area))
        for (const PivotField& f : pivot.fields)
            if (f.fieldName == name && f.area == area && f.visible && pivot.dataSet && pivot.dataSet->FindField(name))
                fields << f;
    return fields;
}

QVariantList ValuesAt(const TDataSet& dataSet, int record, const QList<PivotField>& fields)
{
    QVariantList values;
    for (const PivotField& f : fields) {
        const TField* field = dataSet.FindField(f.fieldName);
        values << field->TypedValue(dataSet.RawValueAt(record, field->Index()));
    }
    return values;
}

}  // namespace

// ---------------------------------------------------------------- summary

QString TPivotSummary::Key(const QVariantList& path)
{
    QStringList parts;
    for (const QVariant& v : path)
        parts << v.toString();
    return QString::number(path.size()) + u':' + parts.join(QChar(0x1F));
}

void TPivotSummary::Insert(Node& root, const QVariantList& values)
{
    Node* node = &root;
    for (const QVariant& value : values) {
        const QString key = value.isNull() ? QStringLiteral("\x01") : value.toString();
        auto it = node->index.find(key);
        if (it == node->index.end()) {
            node->children << Node{value, {}, {}};
            it = node->index.insert(key, int(node->children.size()) - 1);
        }
        node = &node->children[*it];
    }
}

void TPivotSummary::Sort(Node& node)
{
    std::stable_sort(node.children.begin(), node.children.end(),
                     [](const Node& a, const Node& b) { return CompareGridValues(a.value, b.value) < 0; });
    node.index.clear();
    for (Node& child : node.children)
        Sort(child);
}

void TPivotSummary::Build(const TPivotGrid& pivot)
{
    m_rows.fields = FieldsOf(pivot, PivotArea::Row);
    m_columns.fields = FieldsOf(pivot, PivotArea::Column);
    m_data = FieldsOf(pivot, PivotArea::Data);
    m_rows.root = Node();
    m_columns.root = Node();
    m_sums.clear();
    if (!pivot.dataSet || !pivot.dataSet->Active())
        return;
    const TDataSet& ds = *pivot.dataSet;
    for (int r = 0; r < ds.RecordCount(); ++r) {
        const QVariantList rowValues = ValuesAt(ds, r, m_rows.fields);
        const QVariantList columnValues = ValuesAt(ds, r, m_columns.fields);
        const QVariantList data = ValuesAt(ds, r, m_data);
        Insert(m_rows.root, rowValues);
        Insert(m_columns.root, columnValues);
        for (int i = 0; i <= rowValues.size(); ++i)
            for (int j = 0; j <= columnValues.size(); ++j) {
                QVariantList& sums = m_sums[Key(rowValues.mid(0, i)) + QChar(0x1E) + Key(columnValues.mid(0, j))];
                sums.resize(data.size());
                for (int d = 0; d < data.size(); ++d)
                    if (!data[d].isNull())
                        sums[d] = sums[d].toDouble() + data[d].toDouble();
            }
    }
    Sort(m_rows.root);
    Sort(m_columns.root);
}

int TPivotSummary::Levels(PivotArea area) const { return int(AxisOf(area).fields.size()); }

const QList<PivotField>& TPivotSummary::AreaFields(PivotArea area) const
{
    return area == PivotArea::Data ? m_data : AxisOf(area).fields;
}

void TPivotSummary::AddHeaders(const Axis& axis, const Node& node, QVariantList& path, QList<Header>& headers) const
{
    for (const Node& child : node.children) {
        path << child.value;
        const bool expandable = !child.children.isEmpty();
        const bool expanded = expandable && !axis.collapsed.contains(Key(path));
        if (expanded) {
            AddHeaders(axis, child, path, headers);
            headers << Header{path, true, true, true};
        } else {
            headers << Header{path, false, expandable, false};
        }
        path.removeLast();
    }
}

QList<TPivotSummary::Header> TPivotSummary::Headers(PivotArea area) const
{
    const Axis& axis = AxisOf(area);
    QList<Header> headers;
    QVariantList path;
    AddHeaders(axis, axis.root, path, headers);
    headers << Header{{}, true, false, false};
    return headers;
}

QVariant TPivotSummary::Value(const QVariantList& rowPath, const QVariantList& columnPath, int data) const
{
    const auto it = m_sums.constFind(Key(rowPath) + QChar(0x1E) + Key(columnPath));
    return it == m_sums.constEnd() ? QVariant() : it->value(data);
}

bool TPivotSummary::Expanded(PivotArea area, const QVariantList& path) const
{
    return !AxisOf(area).collapsed.contains(Key(path));
}

void TPivotSummary::SetExpanded(PivotArea area, const QVariantList& path, bool expanded)
{
    if (expanded)
        AxisOf(area).collapsed.remove(Key(path));
    else
        AxisOf(area).collapsed.insert(Key(path));
}

void TPivotSummary::CollectKeys(const Node& node, QVariantList& path, int levels, QSet<QString>& keys)
{
    if (int(path.size()) >= levels - 1)
        return;
    for (const Node& child : node.children) {
        path << child.value;
        keys.insert(Key(path));
        CollectKeys(child, path, levels, keys);
        path.removeLast();
    }
}

void TPivotSummary::ExpandAll(PivotArea area) { AxisOf(area).collapsed.clear(); }

void TPivotSummary::CollapseAll(PivotArea area)
{
    Axis& axis = AxisOf(area);
    QVariantList path;
    CollectKeys(axis.root, path, int(axis.fields.size()), axis.collapsed);
}

// ---------------------------------------------------------------- view

TcxPivotGrid::TcxPivotGrid(QWidget* parent) : QWidget(parent), m_table(new QTableWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) { ToggleCell(row, column); });
}

void TcxPivotGrid::SetDataSet(TDataSet* dataSet)
{
    m_pivot.dataSet = dataSet;
    LayoutChanged();
}

PivotField& TcxPivotGrid::AddField(const QString& fieldName, const QString& caption, PivotArea area, int areaIndex)
{
    if (areaIndex < 0) {
        areaIndex = 0;
        for (const PivotField& f : m_pivot.fields)
            if (f.area == area)
                areaIndex = std::max(areaIndex, f.areaIndex + 1);
    }
    m_pivot.fields << PivotField{fieldName, caption, area, areaIndex, QString(), true};
    return m_pivot.fields.last();
}

void TcxPivotGrid::CreateAllFields()
{
    if (!m_pivot.dataSet)
        return;
    for (int i = 0; i < m_pivot.dataSet->FieldCount(); ++i) {
        const TField& field = m_pivot.dataSet->Fields(i);
        AddField(field.FieldName(), field.DisplayLabel(), PivotArea::Filter).displayFormat = field.DisplayFormat();
    }
    LayoutChanged();
}

void TcxPivotGrid::RemoveAllFields()
{
    m_pivot.fields.clear();
    LayoutChanged();
}

bool TcxPivotGrid::MoveField(const QString& fieldName, PivotArea area, int areaIndex)
{
    const auto it = std::find_if(m_pivot.fields.begin(), m_pivot.fields.end(), [&](const PivotField& f) {
        return f.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0;
    });
    if (it == m_pivot.fields.end())
        return false;
    PivotField moved = *it;
    m_pivot.fields.erase(it);
    QList<PivotField*> inArea;
    for (PivotField& f : m_pivot.fields)
        if (f.area == area)
            inArea << &f;
    std::sort(inArea.begin(), inArea.end(), [](const PivotField* a, const PivotField* b) { return a->areaIndex < b->areaIndex; });
    if (areaIndex < 0 || areaIndex > inArea.size())
        areaIndex = int(inArea.size());
    for (int i = 0; i < inArea.size(); ++i)
        inArea[i]->areaIndex = i < areaIndex ? i : i + 1;
    moved.area = area;
    moved.areaIndex = areaIndex;
    m_pivot.fields << moved;
    LayoutChanged();
    return true;
}

void TcxPivotGrid::SetShowHeaders(PivotArea area, bool show)
{
    if (show)
        m_hiddenHeaders.remove(int(area));
    else
        m_hiddenHeaders.insert(int(area));
    Render();
}

void TcxPivotGrid::LayoutChanged()
{
    m_summary.Build(m_pivot);
    Render();
}

void TcxPivotGrid::FullExpand()
{
    m_summary.ExpandAll(PivotArea::Row);
    m_summary.ExpandAll(PivotArea::Column);
    Render();
}

void TcxPivotGrid::FullCollapse()
{
    m_summary.CollapseAll(PivotArea::Row);
    m_summary.CollapseAll(PivotArea::Column);
    Render();
}

QString TcxPivotGrid::HeaderText(const TPivotSummary::Header& header, int level) const
{
    if (header.path.isEmpty())
        return level == 0 ? QStringLiteral("Genel Toplam") : QString();
    if (level != header.path.size() - 1)
        return QString();
    const QString value = header.path.last().toString();
    if (header.total)
        return value + QStringLiteral(" Toplam");
    return header.expandable ? QStringLiteral("+ ") + value : value;
}

void TcxPivotGrid::Render()
{
    const int rowLevels = m_summary.Levels(PivotArea::Row);
    const int columnLevels = m_summary.Levels(PivotArea::Column);
    const QList<PivotField>& data = m_summary.DataFields();
    const int dataCount = std::max(1, int(data.size()));
    m_rowHeaders = m_summary.Headers(PivotArea::Row);
    m_columnHeaders = m_summary.Headers(PivotArea::Column);
    const bool captionRow = (ShowHeaders(PivotArea::Row) && rowLevels > 0) || (ShowHeaders(PivotArea::Column) && columnLevels > 0);
    const bool dataRow = data.size() > 1 || (ShowHeaders(PivotArea::Data) && !data.isEmpty());
    const int valueRows = std::max(1, columnLevels);
    m_headerRows = int(captionRow) + valueRows + int(dataRow);
    m_headerColumns = std::max(1, rowLevels);
    m_valueRowStart = int(captionRow);
    m_dataCount = dataCount;

    m_table->clear();
    m_table->setRowCount(m_headerRows + int(m_rowHeaders.size()));
    m_table->setColumnCount(m_headerColumns + int(m_columnHeaders.size()) * dataCount);
    auto put = [this](int row, int column, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
        if (text.isEmpty())
            return;
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(align | Qt::AlignVCenter);
        m_table->setItem(row, column, item);
    };
    if (captionRow) {
        if (ShowHeaders(PivotArea::Row))
            for (int l = 0; l < rowLevels; ++l)
                put(0, l, m_summary.AreaFields(PivotArea::Row)[l].caption);
        if (ShowHeaders(PivotArea::Column) && columnLevels > 0) {
            QStringList captions;
            for (const PivotField& f : m_summary.AreaFields(PivotArea::Column))
                captions << f.caption;
            put(0, m_headerColumns, captions.join(QStringLiteral(" / ")));
        }
    }
    // A value's text stands on the first header of its run only.
    auto shown = [](const QList<TPivotSummary::Header>& headers, int i, int level) {
        const TPivotSummary::Header& h = headers[i];
        if (h.path.isEmpty() || level >= h.path.size())
            return QVariantList();
        if (level == h.path.size() - 1)
            return h.path;
        if (i > 0 && headers[i - 1].path.mid(0, level + 1) == h.path.mid(0, level + 1))
            return QVariantList();
        return h.path.mid(0, level + 1);
    };
    for (int c = 0; c < m_columnHeaders.size(); ++c) {
        const int column = m_headerColumns + c * dataCount;
        for (int l = 0; l < valueRows; ++l) {
            const QVariantList path = shown(m_columnHeaders, c, l);
            const TPivotSummary::Header& h = m_columnHeaders[c];
            QString text = HeaderText(h, l);
            if (text.isEmpty() && !path.isEmpty())
                text = QStringLiteral("- ") + path.last().toString();
            put(int(captionRow) + l, column, text);
        }
        if (dataRow)
            for (int d = 0; d < data.size(); ++d)
                put(m_headerRows - 1, column + d, data[d].caption);
    }
    for (int r = 0; r < m_rowHeaders.size(); ++r) {
        const int row = m_headerRows + r;
        const TPivotSummary::Header& h = m_rowHeaders[r];
        for (int l = 0; l < m_headerColumns; ++l) {
            const QVariantList path = shown(m_rowHeaders, r, l);
            QString text = HeaderText(h, l);
            if (text.isEmpty() && !path.isEmpty())
                text = QStringLiteral("- ") + path.last().toString();
            put(row, l, text);
        }
        for (int c = 0; c < m_columnHeaders.size(); ++c)
            for (int d = 0; d < data.size(); ++d) {
                const QVariant value = m_summary.Value(h.path, m_columnHeaders[c].path, d);
                if (value.isNull())
                    continue;
                const QString& format = data[d].displayFormat;
                put(row, m_headerColumns + c * dataCount + d,
                    format.isEmpty() ? value.toString() : FormatFloat(format, value.toDouble()), Qt::AlignRight);
            }
    }
}

bool TcxPivotGrid::ToggleCell(int row, int column)
{
    PivotArea area;
    QVariantList path;
    if (row >= m_headerRows && column < m_headerColumns && row - m_headerRows < m_rowHeaders.size()) {
        const TPivotSummary::Header& h = m_rowHeaders[row - m_headerRows];
        area = PivotArea::Row;
        path = h.path.mid(0, column + 1);
        if (h.path.size() <= column || (!h.expandable && path.size() == h.path.size()))
            return false;
    } else if (row < m_headerRows && column >= m_headerColumns && !Text(row, column).isEmpty()) {
        const int level = row - m_valueRowStart;
        const TPivotSummary::Header& h = m_columnHeaders[(column - m_headerColumns) / m_dataCount];
        area = PivotArea::Column;
        path = h.path.mid(0, level + 1);
        if (level < 0 || h.path.size() <= level || (!h.expandable && path.size() == h.path.size()))
            return false;
    } else {
        return false;
    }
    m_summary.SetExpanded(area, path, !m_summary.Expanded(area, path));
    Render();
    return true;
}

int TcxPivotGrid::RowCount() const { return m_table->rowCount(); }

int TcxPivotGrid::ColumnCount() const { return m_table->columnCount(); }

QString TcxPivotGrid::Text(int row, int column) const
{
    const QTableWidgetItem* item = m_table->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace zd
