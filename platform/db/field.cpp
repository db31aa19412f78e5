/*
 * Converts a cell between the raw value the dataset holds, the typed value callers get and the
 * text people see or type. Reads run from raw through TypedValue to TextOf or DisplayTextOf;
 * writes pass through ToStored, which the dataset calls before changing a cell. A field holds no
 * value itself: its As methods ask the dataset for the current row, or for the row being filtered.
 * On reading, text that is no number gives 0 and text that is no date an invalid one, while
 * ToStored raises for both.
 */
#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/text/displayformat.h"

#include <limits>

namespace zd {
namespace {

QString ProgramNumberText(double value)
{
    // Fifteen significant digits hide the binary remainder, so 0.1 + 0.2 gives "0,3". From sixteen
    // whole digits on, the text turns to exponent form.
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

double NumberFromText(QString text, bool* ok = nullptr)
{
    text = text.trimmed();
    bool plainOk = false;
    // The plain form is tried first: "12.5" is read here as 12.5, while "1.234,5" fails and
    // becomes 1234.5 below.
    const double plain = text.toDouble(&plainOk);
    if (plainOk) {
        if (ok) *ok = true;
        return plain;
    }
    // The program's own notation: "." groups thousands, "," separates decimals.
    text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble(ok);
}

// A number typed by the user; a text that is none is refused rather than stored as 0.
double NumberFromInput(const QString& text)
{
    bool ok = false;
    const double value = NumberFromText(text, &ok);
    if (!ok) throw DbError(QStringLiteral("Geçerli bir sayı değil: '%1'").arg(text));
    return value;
}

bool FitsInt(qint64 value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Integers keep every digit: SQLite integers are 64-bit whatever the declared width.
QVariant IntegerVariant(qint64 value)
{
    return FitsInt(value) ? QVariant(int(value)) : QVariant(value);
}

bool BooleanFromVariant(const QVariant& raw)
{
    // Text is judged by its first character after trimming: "True", "1", "Yes" and "Evet" are
    // true; "0", "Hayır" and an empty text are false.
    if (raw.typeId() == QMetaType::QString) {
        const QString t = raw.toString().trimmed();
        return t.startsWith(u'T', Qt::CaseInsensitive) || t.startsWith(u'1') ||
               t.startsWith(u'Y', Qt::CaseInsensitive) || t.startsWith(u'E', Qt::CaseInsensitive);
    }
    return raw.toLongLong() != 0 || raw.toBool();
}

// The form every date is stored in on SQLite, "yyyy-MM-dd HH:mm:ss", read without the
// general parser: reports read tens of thousands of them.
QDateTime StoredFormDateTime(const QString& text)
{
    // A cheap test of length and separators; any other shape returns an invalid value, and the
    // caller goes on to the slower formats.
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':')
        return {};
    const auto number = [&text](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

// The meta type TypedValue gives a value of the type; integers beyond int stay qint64.
int TypedTypeId(TFieldType t)
{
    // Has to agree with what TypedValue returns, because IsTyped relies on it to pass values
    // through unconverted. ftDate and ftTime are asked before the wider date group, so they keep a
    // bare date or time.
    if (t == ftLargeint) return QMetaType::LongLong;
    if (IsIntegerType(t)) return QMetaType::Int;
    if (IsFloatType(t)) return QMetaType::Double;
    if (t == ftBoolean) return QMetaType::Bool;
    if (t == ftDate) return QMetaType::QDate;
    if (t == ftTime) return QMetaType::QTime;
    if (IsDateTimeType(t)) return QMetaType::QDateTime;
    if (IsBlobType(t)) return QMetaType::QByteArray;
    return QMetaType::QString;
}

}  // namespace

QDateTime StoredDateTime(const QVariant& raw)
{
    switch (raw.typeId()) {
    case QMetaType::QDateTime: return raw.toDateTime();
    // A date alone counts as midnight, so it compares equal to a stored moment at 00:00:00.
    case QMetaType::QDate: return QDateTime(raw.toDate(), QTime(0, 0));
    // Times all stand on one fixed day, which lets them be compared with each other as moments.
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), raw.toTime());
    default: break;
    }
    const QString text = raw.toString().trimmed();
    if (const QDateTime stored = StoredFormDateTime(text); stored.isValid())
        return stored;
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm",
                                          "yyyy-MM-dd", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy"};
    // The whole text has to fit a format, so "2024-03-05" fails the first three and matches the
    // fourth.
    for (const char* format : formats) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid()) return dt;
    }
    // A time alone, as a time is bound: on the day the other time values stand on.
    for (const char* format : {"HH:mm:ss", "HH:mm"}) {
        const QTime time = QTime::fromString(text, QLatin1String(format));
        if (time.isValid()) return QDateTime(QDate(1899, 12, 30), time);
    }
    // Last come the ISO forms, such as those with a "T" between date and time. If nothing fits,
    // the result is invalid and the caller decides what that means.
    QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (iso.isValid()) return iso;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

// The expected meta type is worked out once here, so IsTyped costs one comparison for most cells.
TField::TField(TDataSet* dataSet, int index, const ColumnInfo& info)
    : m_dataSet(dataSet), m_index(index), m_info(info), m_typedType(TypedTypeId(info.type))
{
}

int TField::DataSize() const
{
    switch (m_info.type) {
    case ftSmallint: case ftWord: case ftBoolean: return 2;
    case ftByte: case ftShortint: return 1;
    case ftLargeint: return 8;
    case ftFloat: case ftCurrency: case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: return 8;
    // Text counts one character more than its declared size, at two bytes each when wide: size 10
    // gives 11 for ftString and 22 for ftWideString. Types with no fixed size, such as blobs, give
    // 0.
    case ftString: case ftFixedChar: return m_info.size + 1;
    case ftWideString: case ftFixedWideChar: return (m_info.size + 1) * 2;
    default: return IsIntegerType(m_info.type) ? 4 : 0;
    }
}

QString TField::DefaultExpression() const
{
    // Asked of the derived class on first use and then kept for the life of this field object;
    // reopening the dataset makes new fields, which ask again.
    if (!m_default) m_default = m_dataSet->ColumnDefault(*this);
    return *m_default;
}

bool TField::IsNull() const
{
    const QVariant& raw = m_dataSet->RawValue(m_index);
    return !raw.isValid() || raw.isNull();
}

bool TField::IsTyped(const QVariant& raw) const
{
    // The type first: most held values are of their field's type already.
    const int type = raw.typeId();
    if (type == m_typedType) return !raw.isNull();
    // An invalid value is what TypedValue gives for null, so it is already in final form. A null
    // that carries a type is not, and is turned into an invalid one.
    if (!raw.isValid()) return true;
    if (raw.isNull()) return false;
    // A qint64 in an int field is final only when int cannot hold it: 3000000000 stays as it is,
    // while 5 is still converted to int.
    return m_typedType == QMetaType::Int && type == QMetaType::LongLong && !FitsInt(raw.toLongLong());
}

QVariant TField::TypedValue(const QVariant& raw) const
{
    if (IsTyped(raw)) return raw;
    // Every null leaves here as an invalid value, so TextOf needs to test only isValid.
    if (raw.isNull()) return QVariant();
    const TFieldType t = m_info.type;
    if (t == ftLargeint) return QVariant(raw.toLongLong());
    // Text in an integer field is read as a number and cut toward zero, so "12,7" gives 12.
    if (IsIntegerType(t))
        return IntegerVariant(raw.typeId() == QMetaType::QString ? qint64(NumberFromText(raw.toString()))
                                                                 : raw.toLongLong());
    if (IsFloatType(t)) {
        // A whole amount comes back from SQLite as an integer: converted without the general route.
        if (raw.typeId() == QMetaType::LongLong) return QVariant(double(raw.toLongLong()));
        return QVariant(raw.typeId() == QMetaType::QString ? NumberFromText(raw.toString()) : raw.toDouble());
    }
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
        // A moment at exactly midnight is shown as a date alone, "05.03.2024"; any other time is
        // written out after it.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    if (IsBlobType(t)) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

QString TField::DisplayTextOf(const QVariant& raw) const
{
    // A null is never given to the format, so it shows as empty text rather than as a formatted 0.
    if (m_displayFormat.isEmpty() || !raw.isValid() || raw.isNull()) return TextOf(raw);
    const QVariant v = TypedValue(raw);
    if (IsFloatType(m_info.type) || IsIntegerType(m_info.type)) return FormatFloat(m_displayFormat, v.toDouble());
    // Takes the raw value, since v is a bare date or time for ftDate and ftTime while the format
    // works on a full moment.
    if (IsDateTimeType(m_info.type)) return FormatDateTime(m_displayFormat, StoredDateTime(raw));
    return TextOf(raw);
}

QVariant TField::ToStored(const QVariant& value) const
{
    if (!value.isValid() || value.isNull()) return QVariant();
    const TFieldType t = m_info.type;
    const bool isText = value.typeId() == QMetaType::QString;
    // Blank text clears a number, date or boolean field to null, but in a text or memo field it is
    // kept as text.
    if (isText && !IsTextType(t) && !IsMemoType(t) && value.toString().trimmed().isEmpty()) return QVariant();
    if (IsIntegerType(t)) {
        // Whole numbers are held as qint64 whatever the field's width; TypedValue narrows them on
        // reading.
        if (isText) return QVariant(qint64(NumberFromInput(value.toString())));
        return QVariant(value.toLongLong());
    }
    if (IsFloatType(t)) return QVariant(isText ? NumberFromInput(value.toString()) : value.toDouble());
    if (t == ftBoolean) return QVariant(BooleanFromVariant(value));
    if (IsDateTimeType(t)) {
        const QDateTime dt = StoredDateTime(value);
        if (!dt.isValid()) {
            // An empty date value clears the field; anything else that is no date is refused.
            const int type = value.typeId();
            if (type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime) return QVariant();
            throw DbError(QStringLiteral("Geçerli bir tarih değil: '%1'").arg(value.toString()));
        }
        // An ftDate keeps its time of day in the held value, and TypedValue drops it on reading.
        return t == ftTime ? QVariant(dt.time()) : QVariant(dt);
    }
    if (IsBlobType(t)) return QVariant(value.toByteArray());
    return QVariant(value.toString());
}

QVariant TField::Value() const { return TypedValue(m_dataSet->RawValue(m_index)); }
QString TField::AsString() const
{
    const QVariant& raw = m_dataSet->RawValue(m_index);
    const int type = raw.typeId();
    if (type == QMetaType::UnknownType) return QString();
    // Text held in a text field is returned straight from the variant; everything else goes
    // through TextOf.
    return m_typedType == QMetaType::QString && type == QMetaType::QString ? *static_cast<const QString*>(raw.constData())
                                                                           : TextOf(raw);
}
int TField::AsInteger() const { return int(AsLargeInt()); }

namespace {

bool IsWholeType(int type) { return type == QMetaType::LongLong || type == QMetaType::Int; }

// The caller must have checked that type is Double, LongLong or Int: the last line reads an int
// without asking.
double HeldDouble(const QVariant& v, int type)
{
    if (type == QMetaType::Double) return *static_cast<const double*>(v.constData());
    if (type == QMetaType::LongLong) return double(*static_cast<const qlonglong*>(v.constData()));
    return *static_cast<const int*>(v.constData());
}

qint64 HeldInteger(const QVariant& v, int type)
{
    return type == QMetaType::LongLong ? *static_cast<const qlonglong*>(v.constData()) : *static_cast<const int*>(v.constData());
}

}  // namespace

// On false the number is left as it was, so the caller has to look at the result first. Numeric
// text is not accepted.
bool ReadHeldNumber(const QVariant& raw, double* number)
{
    const int type = raw.typeId();
    if (type != QMetaType::Double && !IsWholeType(type)) return false;
    *number = HeldDouble(raw, type);
    return true;
}

// A held number needs no typed copy to be read: a store reads every cell of its rows.
qint64 TField::AsLargeInt() const { return LargeIntOf(m_dataSet->RawValue(m_index)); }
double TField::AsFloat() const { return FloatOf(m_dataSet->RawValue(m_index)); }

qint64 TField::LargeIntOf(const QVariant& raw) const
{
    const int type = raw.typeId();
    if (type == QMetaType::UnknownType) return 0;
    if (IsFloatType(m_info.type)) {
        // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
        if (type == QMetaType::Double || IsWholeType(type)) return qint64(HeldDouble(raw, type));
        return qint64(TypedValue(raw).toDouble());
    }
    if (IsIntegerType(m_info.type) && IsWholeType(type)) return HeldInteger(raw, type);
    // Text, dates and other forms take the general route, where a null gives 0.
    return TypedValue(raw).toLongLong();
}

double TField::FloatOf(const QVariant& raw) const
{
    const int type = raw.typeId();
    if (type == QMetaType::UnknownType) return 0;
    // A double held in an integer field does not take this short way; it goes through TypedValue
    // and so reads as a whole number, as Value would give it.
    if ((IsFloatType(m_info.type) && (type == QMetaType::Double || IsWholeType(type))) ||
        (IsIntegerType(m_info.type) && IsWholeType(type)))
        return HeldDouble(raw, type);
    return TypedValue(raw).toDouble();
}
// Reads the raw value whatever the field's type; a null gives an invalid moment.
QDateTime TField::AsDateTime() const { return StoredDateTime(m_dataSet->RawValue(m_index)); }
bool TField::AsBoolean() const { return IsNull() ? false : BooleanFromVariant(m_dataSet->RawValue(m_index)); }
QByteArray TField::AsBytes() const { return m_dataSet->RawValue(m_index).toByteArray(); }
QString TField::DisplayText() const { return DisplayTextOf(m_dataSet->RawValue(m_index)); }

// Needs the edit or insert state and marks the row for Post.
void TField::SetValue(const QVariant& value) { m_dataSet->SetFieldValue(m_index, value); }
// Needs only a current row; the change stays in the held row and is noted for WrittenFields.
void TField::WriteBuffer(const QVariant& value) { m_dataSet->WriteBufferValue(m_index, value); }

}  // namespace zd
