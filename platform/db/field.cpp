#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/text/displayformat.h"

namespace zd {
namespace {

QString ProgramNumberText(double value)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

double NumberFromText(QString text)
{
    text = text.trimmed();
    bool ok = false;
    const double plain = text.toDouble(&ok);
    if (ok) return plain;
    // The program's own notation: "." groups thousands, "," separates decimals.
    text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

bool BooleanFromVariant(const QVariant& raw)
{
    if (raw.typeId() == QMetaType::QString) {
        const QString t = raw.toString().trimmed();
        return t.startsWith(u'T', Qt::CaseInsensitive) || t.startsWith(u'1') ||
               t.startsWith(u'Y', Qt::CaseInsensitive) || t.startsWith(u'E', Qt::CaseInsensitive);
    }
    return raw.toLongLong() != 0 || raw.toBool();
}

}  // namespace

QDateTime StoredDateTime(const QVariant& raw)
{
    switch (raw.typeId()) {
    case QMetaType::QDateTime: return raw.toDateTime();
    case QMetaType::QDate: return QDateTime(raw.toDate(), QTime(0, 0));
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), raw.toTime());
    default: break;
    }
    const QString text = raw.toString().trimmed();
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm",
                                          "yyyy-MM-dd", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy"};
    for (const char* format : formats) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid()) return dt;
    }
    QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (iso.isValid()) return iso;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

TField::TField(TDataSet* dataSet, int index, const ColumnInfo& info)
    : m_dataSet(dataSet), m_index(index), m_info(info)
{
}

int TField::DataSize() const
{
    switch (m_info.type) {
    case ftSmallint: case ftWord: case ftBoolean: return 2;
    case ftByte: case ftShortint: return 1;
    case ftLargeint: return 8;
    case ftFloat: case ftCurrency: case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: return 8;
    case ftString: case ftFixedChar: return m_info.size + 1;
    case ftWideString: case ftFixedWideChar: return (m_info.size + 1) * 2;
    default: return IsIntegerType(m_info.type) ? 4 : 0;
    }
}

QString TField::DefaultExpression() const
{
    if (!m_default) m_default = m_dataSet->ColumnDefault(*this);
    return *m_default;
}

bool TField::IsNull() const
{
    const QVariant& raw = m_dataSet->RawValue(m_index);
    return !raw.isValid() || raw.isNull();
}

QVariant TField::TypedValue(const QVariant& raw) const
{
    if (!raw.isValid() || raw.isNull()) return QVariant();
    const TFieldType t = m_info.type;
    if (t == ftLargeint) return QVariant(raw.toLongLong());
    if (IsIntegerType(t)) return QVariant(raw.typeId() == QMetaType::QString ? int(NumberFromText(raw.toString()))
                                                                              : raw.toInt());
    if (IsFloatType(t)) return QVariant(raw.typeId() == QMetaType::QString ? NumberFromText(raw.toString())
                                                                            : raw.toDouble());
    if (t == ftBoolean) return QVariant(BooleanFromVariant(raw));
    if (t == ftDate) return QVariant(StoredDateTime(raw).date());
    if (t == ftTime) return QVariant(StoredDateTime(raw).time());
    if (IsDateTimeType(t)) return QVariant(StoredDateTime(raw));
    if (IsBlobType(t)) return QVariant(raw.toByteArray());
    return QVariant(raw.toString());
}

QString TField::TextOf(const QVariant& raw) const
{
    const QVariant v = TypedValue(raw);
    if (!v.isValid()) return QString();
    const TFieldType t = m_info.type;
    if (IsFloatType(t)) return ProgramNumberText(v.toDouble());
    if (t == ftBoolean) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (t == ftDate) return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (t == ftTime) return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (IsDateTimeType(t)) {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    if (IsBlobType(t)) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

QString TField::DisplayTextOf(const QVariant& raw) const
{
    if (m_displayFormat.isEmpty() || !raw.isValid() || raw.isNull()) return TextOf(raw);
    const QVariant v = TypedValue(raw);
    if (IsFloatType(m_info.type) || IsIntegerType(m_info.type)) return FormatFloat(m_displayFormat, v.toDouble());
    if (IsDateTimeType(m_info.type)) return FormatDateTime(m_displayFormat, StoredDateTime(raw));
    return TextOf(raw);
}

QVariant TField::ToStored(const QVariant& value) const
{
    if (!value.isValid() || value.isNull()) return QVariant();
    const TFieldType t = m_info.type;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty() && !IsTextType(t) && !IsMemoType(t))
        return QVariant();
    if (IsIntegerType(t)) {
        if (value.typeId() == QMetaType::QString) return QVariant(qint64(NumberFromText(value.toString())));
        return QVariant(value.toLongLong());
    }
    if (IsFloatType(t))
        return QVariant(value.typeId() == QMetaType::QString ? NumberFromText(value.toString()) : value.toDouble());
    if (t == ftBoolean) return QVariant(BooleanFromVariant(value));
    if (t == ftTime) return QVariant(StoredDateTime(value).time());
    if (IsDateTimeType(t)) return QVariant(StoredDateTime(value));
    if (IsBlobType(t)) return QVariant(value.toByteArray());
    return QVariant(value.toString());
}

QVariant TField::Value() const { return TypedValue(m_dataSet->RawValue(m_index)); }
QString TField::AsString() const { return TextOf(m_dataSet->RawValue(m_index)); }
int TField::AsInteger() const { return int(AsLargeInt()); }

qint64 TField::AsLargeInt() const
{
    const QVariant v = Value();
    return IsFloatType(m_info.type) ? qint64(v.toDouble()) : v.toLongLong();
}

double TField::AsFloat() const { return Value().toDouble(); }
QDateTime TField::AsDateTime() const { return StoredDateTime(m_dataSet->RawValue(m_index)); }
bool TField::AsBoolean() const { return IsNull() ? false : BooleanFromVariant(m_dataSet->RawValue(m_index)); }
QByteArray TField::AsBytes() const { return m_dataSet->RawValue(m_index).toByteArray(); }
QString TField::DisplayText() const { return DisplayTextOf(m_dataSet->RawValue(m_index)); }

void TField::SetValue(const QVariant& value) { m_dataSet->SetFieldValue(m_index, value); }
void TField::WriteBuffer(const QVariant& value) { m_dataSet->WriteBufferValue(m_index, value); }

}  // namespace zd
