#pragma once

#include "platform/db/connection.h"
#include "platform/db/fieldtype.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace zd {

class TDataSet;

// One column of an open dataset, typed from the declared column type. Reads and writes
// go to the dataset's current row.
class TField {
public:
    TField(TDataSet* dataSet, int index, const ColumnInfo& info);

    const QString& FieldName() const { return m_info.name; }
    TFieldType DataType() const { return m_info.type; }
    TFieldKind FieldKind() const { return fkData; }
    int Size() const { return m_info.size; }  // characters of a text field, else 0
    int DataSize() const;                     // bytes of the stored value
    int Precision() const { return m_info.precision; }
    int Scale() const { return m_info.scale; }
    int Index() const { return m_index; }
    const ColumnInfo& Info() const { return m_info; }
    // The column's default as the table declares it (empty when none or not a table column).
    QString DefaultExpression() const;

    bool IsNull() const;
    QVariant Value() const;  // typed: int/qint64, double, QString, bool, QDateTime, QDate, QTime, QByteArray
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;

    void SetValue(const QVariant& value);  // needs edit or insert state
    void Clear() { SetValue(QVariant()); }
    // Into the held row only: no state change, no events, nothing sent to the database.
    void WriteBuffer(const QVariant& value);

    // Float and date fields shown through the suite's display patterns ("#,#0.#0").
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format) { m_displayFormat = format; }
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_info.name : m_displayLabel; }
    void SetDisplayLabel(const QString& label) { m_displayLabel = label; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    QString DisplayText() const;

    // The same readings of a stored value of this field that is not the current row's.
    QVariant TypedValue(const QVariant& raw) const;
    qint64 LargeIntOf(const QVariant& raw) const;
    double FloatOf(const QVariant& raw) const;
    // Whether a stored value already stands as TypedValue gives it (a null one as none).
    bool IsTyped(const QVariant& raw) const;
    QString TextOf(const QVariant& raw) const;
    QString DisplayTextOf(const QVariant& raw) const;
    QVariant ToStored(const QVariant& value) const;  // what SetValue keeps

private:
    TDataSet* m_dataSet;
    int m_index;
    ColumnInfo m_info;
    int m_typedType;  // the meta type TypedValue gives the field's values
    QString m_displayFormat;
    QString m_displayLabel;
    bool m_readOnly = false;
    mutable std::optional<QString> m_default;
};

// A stored date-time as text ("yyyy-MM-dd HH:mm:ss", with "T", with or without time) or value.
QDateTime StoredDateTime(const QVariant& raw);
// The number a held Double, LongLong or Int is, read in place (QVariant's own conversions go
// through the meta-type system, which a store reading every cell of its rows pays for each);
// false for any other value.
bool ReadHeldNumber(const QVariant& raw, double* number);

}  // namespace zd
