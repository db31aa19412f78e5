#pragma once

#include "platform/db/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace zd {

// Shows a dataset's rows (after its filter) in Qt views, one column per field. An edited
// cell is written through the dataset: the row becomes current, the field is set and posted.
class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSet* dataSet, QObject* parent = nullptr);

    TDataSet* DataSet() const { return m_dataSet; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const QString& LastError() const { return m_lastError; }  // of the last refused edit

private:
    QPointer<TDataSet> m_dataSet;
    QString m_lastError;
};

}  // namespace zd
