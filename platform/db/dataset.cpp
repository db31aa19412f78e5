/*
 * Keeps fetched rows in memory and runs a cursor, edit states and a client filter over them. A
 * shown row number passes through StoredIndex to reach its place in m_rows, so the same navigation
 * serves filtered and unfiltered sets. Edits change the held row in place: Post hands it to the
 * derived class's Apply methods, and Cancel puts the old row back. Moves and inserts first go
 * through CheckBrowseMode, which posts a pending edit. A new generation is taken before views are
 * told of a change, so what they kept from the old one is already stale.
 */
#include "platform/db/dataset.h"

#include "platform/text/turkish.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zd {
namespace {

// One shared null, so RawValueAt can return a reference even for a row that does not exist.
const QVariant& NullVariant()
{
    static const QVariant null;
    return null;
}

bool IsNullVariant(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Counted over every dataset, so no two states of any datasets share a number.
quint64 NextGeneration()
{
    // The atomic increment keeps numbers distinct when datasets live on different threads. The
    // first number given is 1, so 0 can stand for "nothing read yet" in a reader.
    static std::atomic<quint64> last{0};
    return ++last;
}

}  // namespace

TDataSet::TDataSet(QObject* parent) : QObject(parent), m_generation(NextGeneration()) {}

TDataSet::~TDataSet() = default;

void TDataSet::Open()
{
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(*this);
    // Fetched into a local first: if the derived class raises, nothing here has changed and the
    // dataset stays closed.
    ResultSet result = InternalOpen();
    m_fields.clear();
    m_fields.reserve(size_t(result.columns.size()));
    m_fieldIndex.clear();
    // A column is entered under its name as written and under the folded one, so "Tarih" answers
    // to both "Tarih" and "tarih".
    for (qsizetype i = 0; i < result.columns.size(); ++i) {
        m_fields.push_back(std::make_unique<TField>(this, int(i), result.columns.at(i)));
        // The first of two equal names is the one found.
        const QString& name = m_fields.back()->FieldName();
        for (const QString& key : {name, name.toCaseFolded()})
            if (!m_fieldIndex.contains(key)) m_fieldIndex.insert(key, int(i));
    }
    m_rows = std::move(result.rows);
    // The flags belong to the rows just replaced; empty means no cell differs from what was
    // fetched.
    m_written.clear();
    m_state = dsBrowse;
    m_modified = false;
    // There is no earlier row to return to, so the first shown row becomes current. This comes
    // before AfterOpen, whose handler may already read or move.
    Rebuild(-1);
    if (AfterOpen) AfterOpen(*this);
    NotifyReset();
    Scrolled();
}

// A pending edit or insert is dropped here without a post; a caller that wants it kept must post
// first, as Refresh does.
void TDataSet::Close()
{
    if (!Active()) return;
    m_state = dsInactive;
    m_generation = NextGeneration();
    // The dataset owns its fields, so pointers from FindField end here. Open makes new objects,
    // and anything set on the old ones has to be set again.
    m_fields.clear();
    m_fieldIndex.clear();
    m_rows.clear();
    m_written.clear();
    m_view.clear();
    m_current = -1;
    m_eof = m_bof = true;
    m_modified = false;
    NotifyReset();
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    const int recNo = RecNo();
    {
        // Holds back the notices of both the close and the open, so views see one reset instead of
        // an empty table in between. The scope ends before SetRecNo, so that reset comes before
        // the move.
        ControlsGuard guard(*this);
        Close();
        Open();
    }
    // With fewer rows than before, the last one is taken: row 10 of an earlier 12 becomes row 7
    // when 7 come back.
    if (recNo > 0 && RecordCount() > 0) SetRecNo(std::min(recNo, RecordCount()));
}

// Views look fields up for every cell they show: the name as written, else case folded.
TField* TDataSet::FindField(const QString& name) const
{
    auto it = m_fieldIndex.constFind(name);
    if (it == m_fieldIndex.cend()) it = m_fieldIndex.constFind(name.toCaseFolded());
    return it == m_fieldIndex.cend() ? nullptr : m_fields[size_t(*it)].get();
}

TField& TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f) throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(name));
    return *f;
}

// A row outside the shown ones reads as null, but the field index must be valid. The reference
// holds only until the rows change.
const QVariant& TDataSet::RawValueAt(int row, int field) const
{
    if (row < 0 || row >= RecordCount()) return NullVariant();
    return m_rows[size_t(StoredIndex(row))].at(field);
}

std::vector<QVariantList> TDataSet::TakeTypedRows()
{
    std::vector<QVariantList> rows;
    if (m_filtered) {
        rows.reserve(m_view.size());
        // Only the shown rows are moved out; the ones the filter hid go away with Close below.
        for (const int stored : m_view) rows.push_back(std::move(m_rows[size_t(stored)]));
    } else {
        rows = std::move(m_rows);
    }
    // Rows in order often repeat a column's text (the day, the account's name): the text
    // is converted once for its run, dates above all cost a local time conversion each.
    struct LastText {
        QString text;
        QVariant typed;
        bool set = false;
    };
    // One remembered conversion per column, since a run of equal texts is a run down a column.
    std::vector<LastText> last(static_cast<size_t>(FieldCount()));
    for (QVariantList& row : rows)
        for (int f = 0; f < FieldCount() && f < row.size(); ++f) {
            const TField& field = Fields(f);
            QVariant& cell = row[f];
            if (field.IsTyped(cell)) continue;
            if (cell.typeId() != QMetaType::QString) {
                cell = field.TypedValue(cell);
                continue;
            }
            LastText& seen = last[size_t(f)];
            const QString& text = *static_cast<const QString*>(cell.constData());
            // Three rows with the same date text convert it once and copy the result twice. The
            // set flag is needed because an empty first text would equal the default one and skip
            // its conversion.
            if (!seen.set || text != seen.text) {
                seen.typed = field.TypedValue(cell);
                // Must be copied before the cell is overwritten below, because text refers to the
                // string inside that cell.
                seen.text = text;
                seen.set = true;
            }
            cell = seen.typed;
        }
    // Comes last because the loop still needs the fields, which Close destroys.
    Close();
    return rows;
}

void TDataSet::WrittenFields(int row, QList<int>& fields) const
{
    fields.clear();
    if (row < 0 || row >= RecordCount() || m_written.empty()) return;
    // A row's flags lie side by side: with 4 fields, stored row 2 owns flags 8 to 11, and a 1 at
    // flag 9 reports field 1.
    const char* first = m_written.data() + WrittenIndex(StoredIndex(row), 0);
    const char* last = first + FieldCount();
    for (const char* flag = first; (flag = static_cast<const char*>(std::memchr(flag, 1, size_t(last - flag)))); ++flag)
        fields << int(flag - first);
}

const QVariant& TDataSet::RawValue(int field) const
{
    // While the filter handler runs, its candidate row stands in for the current one. The index is
    // a stored one and bypasses m_view, which is still being built then.
    if (m_evalRow >= 0) return m_rows[size_t(m_evalRow)].at(field);
    return RawValueAt(m_current, field);
}

// The pointer leads into m_rows, so an insert or erase there makes it invalid.
QVariantList* TDataSet::CurrentRow()
{
    if (m_current < 0 || m_current >= RecordCount()) return nullptr;
    return &m_rows[size_t(StoredIndex(m_current))];
}

void TDataSet::MoveTo(int row)
{
    CheckBrowseMode();
    const int count = RecordCount();
    // The target is held inside the rows and the flags below record the overrun. With 3 rows, Next
    // from row 2 asks for 3, stays on 2 and sets m_eof. An empty set gives -1 and both flags.
    const int target = count == 0 ? -1 : std::clamp(row, 0, count - 1);
    m_bof = row < 0 || count == 0;
    m_eof = row >= count || count == 0;
    // Staying on the same row raises no scroll events, though the flags have been updated by now.
    if (target == m_current) return;
    m_current = target;
    Scrolled();
}

// A jump by number does not count as running off an end, so the flags MoveTo set are cleared
// unless there are no rows.
void TDataSet::SetRecNo(int recNo) { MoveTo(recNo - 1); m_bof = m_eof = RecordCount() == 0; }
// MoveTo(0) alone would leave m_bof false, since row 0 is no overrun; First and Last set their
// end's flag themselves.
void TDataSet::First() { MoveTo(0); m_bof = true; m_eof = RecordCount() == 0; }
void TDataSet::Last() { MoveTo(RecordCount() - 1); m_eof = true; m_bof = RecordCount() == 0; }
void TDataSet::Next() { MoveTo(m_current + 1); }
void TDataSet::Prior() { MoveTo(m_current - 1); }

void TDataSet::Scrolled()
{
    // Runs even while controls are disabled; only the signal and OnDataChange are held back.
    if (AfterScroll) AfterScroll(*this);
    if (!ControlsDisabled()) emit CurrentChanged(m_current);
    DataChanged(nullptr);
}

void TDataSet::DataChanged(TField* field)
{
    if (ControlsDisabled()) return;
    if (OnDataChange) OnDataChange(*this, field);
}

void TDataSet::NotifyReset()
{
    if (!ControlsDisabled()) emit LayoutReset();
}

void TDataSet::CheckBrowseMode()
{
    if (!Active()) throw DbError(QStringLiteral("Veri kümesi açık değil"));
    // A post that raises leaves the edit pending and also stops the move, insert or filter change
    // that called this.
    if (m_state == dsEdit || m_state == dsInsert) Post();
}

bool TDataSet::StartInsert(bool append)
{
    CheckBrowseMode();
    if (m_readOnly) throw DbError(QStringLiteral("Veri kümesi salt okunur"));
    if (BeforeInsert && !BeforeInsert(*this)) return false;
    QVariantList row;
    row.resize(FieldCount());
    // An append, or an insert without a current row, goes to the end; otherwise the new row takes
    // the current row's place and pushes it down.
    int stored = append || m_current < 0 ? int(m_rows.size()) : StoredIndex(m_current);
    m_rows.insert(m_rows.begin() + stored, std::move(row));
    // The flags must shift with the rows, or later rows would be read with their neighbour's
    // flags.
    if (!m_written.empty()) m_written.insert(m_written.begin() + WrittenIndex(stored, 0), size_t(FieldCount()), 0);
    m_generation = NextGeneration();
    if (m_filtered) {
        // Stored indexes from the insertion point on move up by one. Inserting at stored row 4
        // turns {1, 4, 6} into {1, 5, 7}, and placing the new row gives {1, 4, 5, 7}. The new row
        // is shown without asking the filter.
        for (int& s : m_view)
            if (s >= stored) ++s;
        const int pos = append || m_current < 0 ? int(m_view.size()) : m_current;
        m_view.insert(m_view.begin() + pos, stored);
        m_current = pos;
    } else {
        m_current = stored;
    }
    m_state = dsInsert;
    m_bof = m_eof = false;
    // The state is already dsInsert, so the handler can set starting values; m_modified is cleared
    // afterwards so that these do not count as an edit.
    if (OnNewRecord) OnNewRecord(*this);
    m_modified = false;
    NotifyReset();
    Scrolled();
    return true;
}

bool TDataSet::Append() { return StartInsert(true); }
bool TDataSet::Insert() { return StartInsert(false); }

void TDataSet::Edit()
{
    if (m_state == dsEdit || m_state == dsInsert) return;
    CheckBrowseMode();
    if (m_readOnly) throw DbError(QStringLiteral("Veri kümesi salt okunur"));
    // When BeforeInsert refuses the append, the dataset stays in browse state and this returns
    // without an error.
    if (IsEmpty()) {
        Append();
        return;
    }
    // Serves both Cancel, which puts it back, and ApplyUpdate, which gets it as the old values.
    m_oldRow = *CurrentRow();
    m_state = dsEdit;
    m_modified = false;
}

void TDataSet::Post()
{
    if (m_state != dsEdit && m_state != dsInsert) return;
    if (BeforePost) BeforePost(*this);
    QVariantList& row = *CurrentRow();
    const QVariantList before = row;  // shares the values: equal at once when the store left them
    // If the store raises, the state and m_oldRow are still in place, so the values can be
    // corrected and posted again or cancelled. An insert is stored even with no field set, an edit
    // only when one was.
    if (m_state == dsInsert) ApplyInsert(row);
    else if (m_modified) ApplyUpdate(row, m_oldRow);
    // Each value counted as a change when it was set; a store that changed the row again (a
    // key it gave, a default) changes what views show.
    if (m_state == dsInsert || row != before) m_generation = NextGeneration();
    m_state = dsBrowse;
    m_modified = false;
    m_oldRow.clear();
    // The filter is not asked again here: a row edited so that it no longer passes stays shown
    // until the view is rebuilt.
    if (!ControlsDisabled()) emit RowChanged(m_current);
    if (AfterPost) AfterPost(*this);
}

void TDataSet::Cancel()
{
    if (m_state == dsInsert) {
        // Read before anything is erased, because under a filter it comes from m_view.
        const int stored = StoredIndex(m_current);
        m_rows.erase(m_rows.begin() + stored);
        EraseWritten(stored);
        m_generation = NextGeneration();
        if (m_filtered) {
            m_view.erase(m_view.begin() + m_current);
            for (int& s : m_view)
                if (s > stored) --s;
        }
        m_state = dsBrowse;
        m_modified = false;
        // The row that followed moves into this position and becomes current, or the new last row
        // at the end; an emptied set gives -1.
        m_current = std::min(m_current, RecordCount() - 1);
        m_eof = m_bof = RecordCount() == 0;
        NotifyReset();
        Scrolled();
        return;
    }
    if (m_state == dsEdit) {
        *CurrentRow() = m_oldRow;
        m_generation = NextGeneration();
        m_state = dsBrowse;
        m_modified = false;
        if (!ControlsDisabled()) emit RowChanged(m_current);
        DataChanged(nullptr);
    }
}

void TDataSet::Delete()
{
    // The new row was never posted, so dropping it is enough and the store is not asked.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    CheckBrowseMode();
    if (IsEmpty()) throw DbError(QStringLiteral("Silinecek kayıt yok"));
    if (m_readOnly) throw DbError(QStringLiteral("Veri kümesi salt okunur"));
    const int stored = StoredIndex(m_current);
    // The store goes first: if it raises, the held rows and the view are untouched.
    ApplyDelete(m_rows[size_t(stored)]);
    m_rows.erase(m_rows.begin() + stored);
    EraseWritten(stored);
    m_generation = NextGeneration();
    if (m_filtered) {
        m_view.erase(m_view.begin() + m_current);
        for (int& s : m_view)
            if (s > stored) --s;
    }
    m_current = std::min(m_current, RecordCount() - 1);
    m_eof = m_bof = RecordCount() == 0;
    NotifyReset();
    Scrolled();
}

void TDataSet::SetFieldValue(int field, const QVariant& value)
{
    if (m_state != dsEdit && m_state != dsInsert)
        throw DbError(QStringLiteral("Veri kümesi düzenleme ya da ekleme durumunda değil"));
    // A read-only field or a value ToStored refuses raises before the row, the generation or
    // m_modified changes.
    TField& f = Fields(field);
    if (f.ReadOnly()) throw DbError(QStringLiteral("Alan değiştirilemez: %1").arg(f.FieldName()));
    (*CurrentRow())[field] = f.ToStored(value);
    m_generation = NextGeneration();
    m_modified = true;
    if (!ControlsDisabled()) emit RowChanged(m_current);
    DataChanged(&f);
}

// Works in any state that has a current row: it neither marks the row modified nor calls
// OnDataChange or the store.
void TDataSet::WriteBufferValue(int field, const QVariant& value)
{
    QVariantList* row = CurrentRow();
    if (!row) throw DbError(QStringLiteral("Yazılacak kayıt yok"));
    QVariant stored = Fields(field).ToStored(value);
    QVariant& cell = (*row)[field];
    // The same value as a post would compare it: an equal one leaves the cell unwritten.
    if (IsNullVariant(cell) != IsNullVariant(stored) || (!IsNullVariant(stored) && cell != stored)) {
        // The flags are allocated at the first real difference, one zero per cell of all the held
        // rows.
        if (m_written.empty()) m_written.assign(m_rows.size() * size_t(FieldCount()), 0);
        m_written[WrittenIndex(StoredIndex(m_current), field)] = 1;
    }
    // Assigned even when equal, so the cell takes the type ToStored gives, such as a qint64 in
    // place of an equal int.
    cell = std::move(stored);
    m_generation = NextGeneration();
    if (!ControlsDisabled()) emit RowChanged(m_current);
}

void TDataSet::EraseWritten(int stored)
{
    if (m_written.empty()) return;
    const auto from = m_written.begin() + std::ptrdiff_t(WrittenIndex(stored, 0));
    m_written.erase(from, from + FieldCount());
}

void TDataSet::DisableControls() { ++m_controlsDisabled; }

void TDataSet::EnableControls()
{
    // Nested disables are counted, and only the call that brings the count to 0 goes on. A surplus
    // call at 0 is ignored.
    if (m_controlsDisabled == 0 || --m_controlsDisabled > 0) return;
    // What happened in the meantime was not recorded, so everything is announced: the layout, the
    // current row and its data.
    NotifyReset();
    emit CurrentChanged(m_current);
    DataChanged(nullptr);
}

bool TDataSet::Locate(const QString& keyFields, const QVariantList& values, int options)
{
    CheckBrowseMode();
    QList<TField*> fields;
    // Spaces around a name are allowed, and an unknown name raises before any row is compared.
    for (const QString& name : keyFields.split(u';', Qt::SkipEmptyParts)) fields.append(&FieldByName(name.trimmed()));
    if (fields.size() != values.size())
        throw DbError(QStringLiteral("Arama alanları ile değerlerin sayısı uyuşmuyor"));
    const bool caseInsensitive = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    auto matches = [&](int row) {
        for (qsizetype k = 0; k < fields.size(); ++k) {
            const TField& f = *fields.at(k);
            const QVariant& raw = RawValueAt(row, f.Index());
            const QVariant& wanted = values.at(k);
            // A null key matches only a null cell, never an empty text or 0.
            if (IsNullVariant(wanted) || IsNullVariant(raw)) {
                if (IsNullVariant(wanted) != IsNullVariant(raw)) return false;
                continue;
            }
            // Both sides are compared as the field's numbers, so the key "12,5" finds a held 12.5.
            if (IsFloatType(f.DataType()) || IsIntegerType(f.DataType())) {
                if (f.TypedValue(raw).toDouble() != f.TypedValue(wanted).toDouble()) return false;
                continue;
            }
            // Compared as moments, so "05.03.2024" finds a row stored as "2024-03-05 00:00:00".
            if (IsDateTimeType(f.DataType())) {
                if (StoredDateTime(raw) != StoredDateTime(wanted)) return false;
                continue;
            }
            QString have = f.TextOf(raw);
            QString want = wanted.toString();
            if (caseInsensitive) {
                // Both sides are folded, because a prefix or equality test needs the same form on
                // each.
                have = TurkishFold(have);
                want = TurkishFold(want);
            }
            if (partial ? !have.startsWith(want) : have != want) return false;
        }
        return true;
    };
    // Scans from the first shown row and stops at the first match; without one the cursor stays
    // where it was.
    for (int row = 0; row < RecordCount(); ++row) {
        if (!matches(row)) continue;
        MoveTo(row);
        m_eof = m_bof = false;
        return true;
    }
    return false;
}

bool TDataSet::Accepts(int stored)
{
    if (!OnFilterRecord) return true;
    m_evalRow = stored;
    bool accepted = false;
    try {
        accepted = OnFilterRecord(*this);
    } catch (...) {
        // Must be undone on a raise too, or RawValue would keep reading this candidate instead of
        // the current row.
        m_evalRow = -1;
        throw;
    }
    m_evalRow = -1;
    return accepted;
}

int TDataSet::CurrentStored() const
{
    return m_current >= 0 && m_current < RecordCount() ? StoredIndex(m_current) : -1;
}

void TDataSet::Rebuild(int previousStored)
{
    m_generation = NextGeneration();
    m_view.clear();
    // Walked in stored order, so m_view stays ascending and shown rows keep the order they were
    // fetched in.
    if (m_filtered)
        for (int s = 0; s < int(m_rows.size()); ++s)
            if (Accepts(s)) m_view.push_back(s);
    int current = previousStored;
    if (m_filtered && previousStored >= 0) {
        // Turns the stored index into a shown position: 5 in {2, 5, 9} gives 1. A row the filter
        // now hides gives -1, and the first shown row takes over.
        const auto it = std::find(m_view.begin(), m_view.end(), previousStored);
        current = it == m_view.end() ? -1 : int(it - m_view.begin());
    }
    if (current < 0 && RecordCount() > 0) current = 0;
    m_current = current;
    m_bof = true;
    m_eof = RecordCount() == 0;
}

void TDataSet::Refilter()
{
    if (Active()) CheckBrowseMode();
    Rebuild(CurrentStored());
    if (!Active()) return;
    NotifyReset();
    Scrolled();
}

void TDataSet::SetFiltered(bool filtered)
{
    if (filtered == m_filtered) return;
    if (Active()) CheckBrowseMode();
    // Read before the flag changes, because m_filtered decides how m_current maps to a stored row.
    const int previous = CurrentStored();
    m_filtered = filtered;
    Rebuild(previous);
    // On a closed dataset only the setting is kept; Open applies it through Rebuild.
    if (!Active()) return;
    NotifyReset();
    Scrolled();
}

}  // namespace zd
