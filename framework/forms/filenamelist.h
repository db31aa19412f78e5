#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <vector>

namespace zd {

class TBaseReaderWriter;

// One entry of a window's report or template menu.
struct TFileNameObject {
    QString FCaption;
    QString FFileName;
};

// A menu list as the options file keeps it: section grpName, "COUNT" and for each entry
// i "CAPTION"i and "FILENAME"i.
class TFileNameList {
public:
    TFileNameList() = default;
    TFileNameList(const TFileNameList&) = delete;
    TFileNameList& operator=(const TFileNameList&) = delete;
    ~TFileNameList() { Reset(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    TFileNameObject& Items(int index) const { return *FItems.at(static_cast<size_t>(index)); }

    TFileNameObject* AddNewItem();
    TFileNameObject* InsertNewItem(int aPos);  // a position past the end appends
    void DeleteItem(int aPos);
    void Reset();

    void Load(TBaseReaderWriter& O, const QString& grpName);
    // Keys of a longer earlier list stay behind COUNT; false when a value was not stored.
    bool Save(TBaseReaderWriter& O, const QString& grpName) const;

private:
    std::vector<std::unique_ptr<TFileNameObject>> FItems;
};

// An editable grid's data over one owned list: column 0 the caption, 1 the file name.
class TFileNameDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TFileNameDataSource(QObject* parent = nullptr);

    TFileNameList& List() { return FList; }
    void Load(TBaseReaderWriter& O, const QString& grpName);
    void DataChanged();  // the list was changed directly

    int AppendRecord();
    int InsertRecord(int aPos);
    void DeleteRecord(int aPos);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    TFileNameList FList;
};

} // namespace zd
