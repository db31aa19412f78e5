#pragma once

#include "platform/db/connection.h"
#include "platform/db/field.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace zd {

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };

// Rows held in memory with typed fields, a current row, browse / edit / insert states and
// the events the windows hook into. All rows are fetched at open. A derived class says
// where rows come from and where posted changes go.
class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* parent = nullptr);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return m_state != dsInactive; }
    void Refresh();  // fetches again and keeps the row number
    TDataSetState State() const { return m_state; }
    bool Modified() const { return m_modified; }

    int FieldCount() const { return int(m_fields.size()); }
    TField& Fields(int index) const { return *m_fields.at(size_t(index)); }
    TField* FindField(const QString& name) const;  // case ignored
    TField& FieldByName(const QString& name) const;  // raises DbError when missing

    // Navigation over the rows that pass the filter; RecNo counts from 1 (0: no row).
    int RecordCount() const { return m_filtered ? int(m_view.size()) : int(m_rows.size()); }
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecNo() const { return m_current + 1; }
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }

    bool Append();  // false when BeforeInsert refused
    bool Insert();
    void Edit();    // an empty dataset appends
    void Post();
    void Cancel();
    void Delete();

    // Controls (views, data-change handlers) are not told of changes while disabled;
    // enabling the last time tells them once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_controlsDisabled > 0; }

    // keyFields ";"-separated, one value each; loPartialKey: text fields match on a prefix.
    bool Locate(const QString& keyFields, const QVariantList& values, int options = 0);

    // Client-side filter: the handler sees the dataset positioned on the candidate row.
    std::function<bool(TDataSet&)> OnFilterRecord;
    void SetFiltered(bool filtered);
    bool Filtered() const { return m_filtered; }
    void Refilter();

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    std::function<void(TDataSet&)> BeforeOpen;
    std::function<void(TDataSet&)> AfterOpen;
    std::function<bool(TDataSet&)> BeforeInsert;  // false refuses the new row
    std::function<void(TDataSet&)> OnNewRecord;
    std::function<void(TDataSet&)> BeforePost;    // may raise to stop the post
    std::function<void(TDataSet&)> AfterPost;
    std::function<void(TDataSet&)> AfterScroll;
    std::function<void(TDataSet&, TField*)> OnDataChange;  // a field changed, or nullptr: the row

    // Row access for views, by position among the shown rows (from 0).
    const QVariant& RawValueAt(int row, int field) const;
    const QVariant& RawValue(int field) const;  // current row (or the row being filtered)
    // The fields of a shown row given a different value in the held row only
    // (TField::WriteBuffer) since the rows were fetched, in field order, into a list the
    // caller keeps from row to row: a store that writes such rows back needs only these cells.
    void WrittenFields(int row, QList<int>& fields) const;
    // Hands the shown rows over, every value as its field's TypedValue gives it, and closes
    // the dataset: a reader that keeps the rows needs no copy of its own.
    std::vector<QVariantList> TakeTypedRows();
    // Changes whenever a held value or the shown rows change, to a number no other
    // dataset ever had: views keep what they read from the rows under it.
    quint64 Generation() const { return m_generation; }

signals:
    void LayoutReset();
    void RowChanged(int row);
    void CurrentChanged(int row);

protected:
    // The derived class fetches the rows, or stores one posted change (raising on failure).
    virtual ResultSet InternalOpen() = 0;
    virtual void ApplyInsert(QVariantList& row) = 0;
    virtual void ApplyUpdate(QVariantList& row, const QVariantList& oldRow) = 0;
    virtual void ApplyDelete(const QVariantList& row) = 0;
    virtual QString ColumnDefault(const TField& field) const = 0;

private:
    friend class TField;
    void SetFieldValue(int field, const QVariant& value);
    void WriteBufferValue(int field, const QVariant& value);
    int StoredIndex(int row) const { return m_filtered ? m_view.at(row) : row; }
    size_t WrittenIndex(int stored, int field) const { return size_t(stored) * size_t(FieldCount()) + size_t(field); }
    void EraseWritten(int stored);
    QVariantList* CurrentRow();
    void CheckBrowseMode();
    bool StartInsert(bool append);
    void MoveTo(int row);
    void Scrolled();
    void DataChanged(TField* field);
    void NotifyReset();
    bool Accepts(int stored);
    int CurrentStored() const;
    void Rebuild(int previousStored);  // the shown rows and the current one, no events

    std::vector<std::unique_ptr<TField>> m_fields;
    QHash<QString, int> m_fieldIndex;  // by each name as read and case folded
    std::vector<QVariantList> m_rows;
    // A flag per cell, by stored index and field, beside m_rows; empty until a cell is written,
    // so a walk that writes every row allocates once. Bytes, not bits: a save scans every row.
    std::vector<char> m_written;
    std::vector<int> m_view;  // stored indexes of the shown rows while filtered
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    TDataSetState m_state = dsInactive;
    bool m_modified = false;
    QVariantList m_oldRow;
    int m_controlsDisabled = 0;
    bool m_filtered = false;
    bool m_readOnly = false;
    int m_evalRow = -1;
    quint64 m_generation;
};

// Disables a dataset's controls for a scope.
class ControlsGuard {
public:
    explicit ControlsGuard(TDataSet& dataSet) : m_dataSet(dataSet) { m_dataSet.DisableControls(); }
    ~ControlsGuard() { m_dataSet.EnableControls(); }
    ControlsGuard(const ControlsGuard&) = delete;
    ControlsGuard& operator=(const ControlsGuard&) = delete;

private:
    TDataSet& m_dataSet;
};

}  // namespace zd
