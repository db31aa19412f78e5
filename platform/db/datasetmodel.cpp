/*
 * Presents a dataset to Qt views without keeping rows of its own; reads go straight to the dataset
 * when a view asks. The dataset's LayoutReset becomes a model reset and its RowChanged a
 * dataChanged over one row. An edit in a view goes through the dataset's own edit and post, so its
 * handlers and checks apply there too.
 */
#include "platform/db/datasetmodel.h"

namespace zd {

TDataSetModel::TDataSetModel(TDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    // The signal comes after the rows have changed, so both halves of the reset run together.
    connect(dataSet, &TDataSet::LayoutReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(dataSet, &TDataSet::RowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells have no children. A closed or destroyed dataset shows
    // as an empty table.
    return (parent.isValid() || !m_dataSet || !m_dataSet->Active()) ? 0 : m_dataSet->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return (parent.isValid() || !m_dataSet || !m_dataSet->Active()) ? 0 : m_dataSet->FieldCount();
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    // Also covers a closed dataset, whose counts are 0, before any field is touched.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return QVariant();
    const TField& field = m_dataSet->Fields(index.column());
    const QVariant& raw = m_dataSet->RawValueAt(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole: return field.DisplayTextOf(raw);
    case Qt::EditRole: return field.TypedValue(raw);
    case Qt::TextAlignmentRole:
        if (IsFloatType(field.DataType()) || IsIntegerType(field.DataType()))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant();
    default: return QVariant();
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return QVariant();
    return m_dataSet->Fields(section).DisplayLabel();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const TField& field = m_dataSet->Fields(index.column());
    // An ftAutoInc field stays uneditable even when it is not marked read-only.
    if (!m_dataSet->ReadOnly() && !field.ReadOnly() && field.DataType() != ftAutoInc) f |= Qt::ItemIsEditable;
    return f;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    try {
        // Moving to another row posts a pending edit there, which may raise, so it belongs inside
        // the try.
        m_dataSet->SetRecNo(index.row() + 1);
        m_dataSet->Edit();
        m_dataSet->Fields(index.column()).SetValue(value);
        m_dataSet->Post();
        m_lastError.clear();
        return true;
    } catch (const std::exception& e) {
        // A handler's own failure too: nothing may leave the view's edit unhandled.
        m_lastError = QString::fromUtf8(e.what());
        // A failed post leaves the dataset in its edit state; this restores the old values. In
        // browse state it does nothing.
        m_dataSet->Cancel();
        return false;
    }
}

}  // namespace zd
