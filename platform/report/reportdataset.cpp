/*
 * Keeps a report's rows in memory and fills them on open from one of several sources: the host
 * itself for an in-memory table, another report dataset, a host dataset or an SQL query. Open runs
 * the subclass's DoOpen, which sets up m_fields and m_rows where there is something to fetch, and
 * then marks the dataset open. Readers work on the rows held here, not on the source. A query's
 * parameters need their current values before Open, because DoOpen only passes them on.
 */
#include "platform/report/reportdataset.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

#include <utility>

namespace zd {

ReportDataset::ReportDataset(const QString& name) : m_name(name) {}

ReportDataset::~ReportDataset() = default;

void ReportDataset::Open()
{
    if (m_open)
        Close();
    DoOpen();
    // Set only once DoOpen has returned, so an open that throws leaves the dataset closed.
    m_open = true;
    // A new generation makes holders of cached field indexes look them up again. The state is
    // complete before AfterOpen runs, so a hook that calls AppendRow finds the table open and does
    // not open it again.
    ++m_generation;
    m_current = 0;
    if (AfterOpen)
        AfterOpen(*this);
}

void ReportDataset::Close()
{
    if (!m_open)
        return;
    // Only the rows go; the field list stays, so field names still resolve on a closed dataset.
    DoClose();
    m_open = false;
    m_current = 0;
}

void ReportDataset::DoClose()
{
    m_rows.clear();
}

QStringList ReportDataset::FieldNames() const
{
    QStringList names;
    for (const auto& f : m_fields)
        names << f.name;
    return names;
}

int ReportDataset::FieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportDataset::Value(int row, int field) const
{
    if (row < 0 || row >= RowCount() || field < 0 || field >= m_rows[size_t(row)].size())
        return {};
    return m_rows[size_t(row)][field];
}

QVariant ReportDataset::Value(int row, const QString& field) const
{
    return Value(row, FieldIndex(field));
}

void ReportDataset::SetValue(int row, int field, const QVariant& value)
{
    if (row >= 0 && row < RowCount() && field >= 0 && field < m_fields.size()) {
        QVariantList& cells = m_rows[size_t(row)];
        cells.resize(m_fields.size());
        cells[field] = value;
    }
}

void ReportDataset::SetValue(int row, const QString& field, const QVariant& value)
{
    SetValue(row, FieldIndex(field), value);
}

ReportParam* ReportDataset::FindParam(const QString& name)
{
    for (auto& p : m_params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

ReportParam& ReportDataset::Param(const QString& name)
{
    if (ReportParam* p = FindParam(name))
        return *p;
    ReportParam param;
    param.name = name;
    // Appending can move the list's storage, so a reference or pointer from an earlier Param or
    // FindParam call must not be kept across this one.
    m_params.append(param);
    return m_params.last();
}

bool ReportDataset::DependsOnMaster() const
{
    for (const auto& p : m_params)
        if (p.binding != ReportParam::Value)
            return true;
    return false;
}

void ReportMemTable::ClearFields()
{
    Close();
    m_fields.clear();
}

void ReportMemTable::AddField(const ReportField& field)
{
    m_fields.append(field);
    // Rows already present get a null cell for the new field, keeping them as wide as the field
    // list.
    for (auto& row : m_rows)
        row.resize(m_fields.size());
}

void ReportMemTable::SetFields(const QList<ReportField>& fields)
{
    ClearFields();
    m_fields = fields;
}

void ReportMemTable::AppendRow(const QVariantList& values)
{
    // Checked first because Open on an open table would drop the rows appended so far.
    if (!IsOpen())
        Open();
    // Missing values stay null and surplus ones are dropped.
    QVariantList row(m_fields.size());
    for (int i = 0; i < row.size() && i < values.size(); ++i)
        row[i] = values[i];
    m_rows.push_back(std::move(row));
}

void ReportQuery::SetSql(const QString& text)
{
    // Splitting an empty text yields one empty line, so the list is cleared to leave no lines at
    // all.
    m_sql = text.split(QLatin1Char('\n'));
    if (text.isEmpty())
        m_sql.clear();
}

namespace {

QList<ReportField> FieldsOf(const TDataSet& source)
{
    QList<ReportField> fields;
    for (int f = 0; f < source.FieldCount(); ++f) {
        const TField& field = source.Fields(f);
        fields.append(ReportField{field.FieldName(), field.DataType(), field.Size(), false});
    }
    return fields;
}

// Typed values of every row, as the dataset's fields read them; the dataset keeps its own.
void CopyRows(const TDataSet& source, std::vector<QVariantList>& rows)
{
    rows.clear();
    const int count = source.RecordCount();
    rows.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        QVariantList row(source.FieldCount());
        for (int f = 0; f < row.size(); ++f)
            row[f] = source.Fields(f).TypedValue(source.RawValueAt(r, f));
        rows.push_back(std::move(row));
    }
}

// The rows of a dataset that is done with them, without a copy.
void TakeRows(TDataSet& source, QList<ReportField>& fields, std::vector<QVariantList>& rows)
{
    if (!source.Active())
        source.Open();
    // The fields are read before the rows are taken, since taking them leaves the source closed.
    fields = FieldsOf(source);
    rows = source.TakeTypedRows();
}

} // namespace

void ReportDatasetLink::DoOpen()
{
    if (!m_source)
        throw DbError(QStringLiteral("%1 veri kümesinin kaynağı yok").arg(Name()));
    if (!m_source->IsOpen())
        m_source->Open();
    m_fields = m_source->Fields();
    // A snapshot cell by cell: later changes in the source show only after the next open, and the
    // source's current row is not moved.
    m_rows.clear();
    m_rows.reserve(size_t(m_source->RowCount()));
    for (int r = 0; r < m_source->RowCount(); ++r) {
        QVariantList row(m_fields.size());
        for (int f = 0; f < row.size(); ++f)
            row[f] = m_source->Value(r, f);
        m_rows.push_back(std::move(row));
    }
}

void ReportDbDataset::DoOpen()
{
    if (!m_source)
        throw DbError(QStringLiteral("%1 veri kümesinin kaynağı yok").arg(Name()));
    if (!m_source->Active())
        m_source->Open();
    m_fields = FieldsOf(*m_source);
    CopyRows(*m_source, m_rows);
}

void ReportQuery::OpenWith(TDataSet& rows)
{
    m_fetched = &rows;
    Open();
}

void ReportQuery::DoOpen()
{
    // The pointer is cleared before the rows are taken, so it serves one open only, even if taking
    // them throws.
    if (TDataSet* const fetched = std::exchange(m_fetched, nullptr)) {
        TakeRows(*fetched, m_fields, m_rows);
        return;
    }
    TQuery query(m_connection);
    query.SetSQLText(SqlText());
    // Names are matched without regard to case, and a report parameter that the SQL does not
    // mention is passed over.
    const QStringList names = query.ParamNames();
    for (const auto& p : Params())
        for (const QString& name : names)
            if (name.compare(p.name, Qt::CaseInsensitive) == 0)
                query.ParamByName(name) = p.current;
    TakeRows(query, m_fields, m_rows);
}

} // namespace zd
