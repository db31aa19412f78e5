/*
 * Keeps an ordered list of caption and file name pairs, reads and writes it through a
 * TBaseReaderWriter, and shows it to Qt views as an editable two-column table. The list owns its
 * entries and knows nothing of views. The table model wraps one list and puts Qt's begin and end
 * calls around its own row changes, so attached views stay in step. Code that changes the list
 * through List() bypasses those calls and has to call DataChanged() afterwards.
 */
#include "framework/forms/filenamelist.h"

#include "framework/core/readerwriter.h"

namespace zd {

TFileNameObject* TFileNameList::AddNewItem()
{
    // Entries are separate heap objects, so the returned pointer stays valid when the vector
    // grows; it ends with DeleteItem or Reset, as the list keeps ownership.
    FItems.push_back(std::make_unique<TFileNameObject>());
    return FItems.back().get();
}

TFileNameObject* TFileNameList::InsertNewItem(int aPos)
{
    // With three entries, -1 inserts at 0 and 9 at 3, the end position, which insert accepts.
    const int pos = qBound(0, aPos, Count());
    return FItems.insert(FItems.begin() + pos, std::make_unique<TFileNameObject>())->get();
}

void TFileNameList::DeleteItem(int aPos)
{
    if (aPos >= 0 && aPos < Count())
        FItems.erase(FItems.begin() + aPos);
}

void TFileNameList::Reset()
{
    FItems.clear();
}

void TFileNameList::Load(TBaseReaderWriter& O, const QString& grpName)
{
    Reset();
    // The default of -1 keeps the loop from running, so the list is then left empty.
    const int count = O.ReadInteger(grpName, QStringLiteral("COUNT"), -1);
    for (int i = 0; i < count; ++i) {
        TFileNameObject* item = AddNewItem();
        item->FCaption = O.ReadString(grpName, QStringLiteral("CAPTION") + QString::number(i), QString());
        item->FFileName = O.ReadString(grpName, QStringLiteral("FILENAME") + QString::number(i), QString());
    }
}

bool TFileNameList::Save(TBaseReaderWriter& O, const QString& grpName) const
{
    bool ok = O.WriteInteger(grpName, QStringLiteral("COUNT"), Count());
    for (int i = 0; i < Count(); ++i) {
        // The write stands left of && so that it still runs after an earlier failure; the other
        // way round, one failure would skip all later values.
        ok = O.WriteString(grpName, QStringLiteral("CAPTION") + QString::number(i), Items(i).FCaption) && ok;
        ok = O.WriteString(grpName, QStringLiteral("FILENAME") + QString::number(i), Items(i).FFileName) && ok;
    }
    return ok;
}

TFileNameDataSource::TFileNameDataSource(QObject* parent) : QAbstractTableModel(parent) {}

void TFileNameDataSource::Load(TBaseReaderWriter& O, const QString& grpName)
{
    beginResetModel();
    FList.Load(O, grpName);
    endResetModel();
}

void TFileNameDataSource::DataChanged()
{
    // The list has already changed by now; the empty reset makes views drop what they hold and
    // read everything again.
    beginResetModel();
    endResetModel();
}

int TFileNameDataSource::AppendRecord()
{
    // The new row's index is the count before the append, so this has to run before the list
    // grows.
    beginInsertRows(QModelIndex(), FList.Count(), FList.Count());
    FList.AddNewItem();
    endInsertRows();
    return FList.Count() - 1;
}

int TFileNameDataSource::InsertRecord(int aPos)
{
    // Clamped before the announcement, because the row told to the views must be the one where the
    // entry lands.
    const int pos = qBound(0, aPos, FList.Count());
    beginInsertRows(QModelIndex(), pos, pos);
    FList.InsertNewItem(pos);
    endInsertRows();
    return pos;
}

void TFileNameDataSource::DeleteRecord(int aPos)
{
    // DeleteItem ignores a bad position by itself, but by then the views would have been told that
    // a row went away.
    if (aPos < 0 || aPos >= FList.Count())
        return;
    beginRemoveRows(QModelIndex(), aPos, aPos);
    FList.DeleteItem(aPos);
    endRemoveRows();
}

int TFileNameDataSource::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FList.Count();
}

int TFileNameDataSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TFileNameDataSource::data(const QModelIndex& index, int role) const
{
    // The edit role gets the same text as the display role, so an editor opens with the current
    // value.
    if (!index.isValid() || index.row() >= FList.Count() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const TFileNameObject& item = FList.Items(index.row());
    return index.column() == 0 ? item.FCaption : item.FFileName;
}

QVariant TFileNameDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == 0 ? QStringLiteral("Başlık") : QStringLiteral("Dosya Adı");
}

Qt::ItemFlags TFileNameDataSource::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

bool TFileNameDataSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= FList.Count())
        return false;
    TFileNameObject& item = FList.Items(index.row());
    (index.column() == 0 ? item.FCaption : item.FFileName) = value.toString();
    emit dataChanged(index, index);
    return true;
}

} // namespace zd
