#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace zd {

// Number as it enters SQL text: "." as decimal separator, no grouping, exactly
// `decimals` decimals, whatever the C or Qt locale is. NaN and infinities give "0".
QString FloatToSQLText(double value, int decimals);
// The number that text stands for, as a bound value: FloatToSQLText(value, decimals) read
// back, without building the text when the value already has no more decimals.
double FloatToSQLValue(double value, int decimals);

// Whole numbers as an SQL list, "1, 2, 3": program ids, which need no quoting.
template <typename Number>
QString SqlNumberList(const QList<Number>& numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (const Number number : numbers)
        texts << QString::number(number);
    return texts.join(QLatin1String(", "));
}

// Texts holding a NUL character are refused, literal or bound: SQLite ends the statement at
// it and runs what came before, the servers' client libraries cut their C strings there.
// Why `text` cannot enter SQL, naming `field` (a column or parameter) when one is given;
// empty when it can.
QString SqlTextRefusal(const QString& text, const QString& field = QString());
// The same for a value bound as a parameter: only a text is refused, a blob keeps its bytes.
QString SqlValueRefusal(const QVariant& value, const QString& field);
// Whether SqlValueRefusal refuses the value, without building its message: a batch asks it
// of every value.
bool IsRefusedValue(const QVariant& value);

// A text refused by SqlTextRefusal, raised before any statement is sent.
class SqlTextError : public std::runtime_error {
public:
    explicit SqlTextError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

// The one quoting function for text literals: wraps in single quotes, inner quotes doubled.
// Raises SqlTextError for a text SqlTextRefusal refuses.
QString QuotedStr(const QString& text, const QString& field = QString());

// Where a LIKE pattern lets any text around the one searched for.
enum class LikeMatch { StartsWith, EndsWith, Contains };

// The LIKE pattern that finds `text` literally, quoted, with its ESCAPE clause: "%" and "_",
// SQL Server's "[" and the escape character itself are escaped, one text for every server.
QString QuotedLikePattern(const QString& text, LikeMatch match, const QString& field = QString());

} // namespace zd
