#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace zd {

// An error of a script or expression: the message and the position (0-based character
// offset in the source, -1 when unknown).
class ScriptError : public std::runtime_error {
public:
    ScriptError(const QString& message, int position = -1);
    QString Message() const { return m_message; }
    int Position() const { return m_position; }

private:
    QString m_message;
    int m_position;
};

// The value of the script language: integer, float, Boolean, text, date-time (days since
// 30 December 1899, the fraction being the time of day) or null.
class ScriptValue {
public:
    enum Type { Null, Integer, Float, Bool, String, DateTime };

    ScriptValue() = default;
    ScriptValue(int v) : m_type(Integer), m_int(v) {}
    ScriptValue(qint64 v) : m_type(Integer), m_int(v) {}
    ScriptValue(double v) : m_type(Float), m_float(v) {}
    ScriptValue(bool v) : m_type(Bool), m_int(v ? 1 : 0) {}
    ScriptValue(const QString& v) : m_type(String), m_text(v) {}
    ScriptValue(const char* v) : m_type(String), m_text(QString::fromUtf8(v)) {}
    static ScriptValue FromDays(double days);
    static ScriptValue FromDateTime(const QDateTime& value);
    static ScriptValue FromDate(const QDate& value);
    static ScriptValue FromVariant(const QVariant& value);

    Type type() const { return m_type; }
    bool IsNull() const { return m_type == Null; }
    bool IsNumeric() const { return m_type == Integer || m_type == Float; }

    // Conversions as the script language makes them; a text that is no number raises.
    qint64 ToInt() const;
    double ToFloat() const;
    bool ToBool() const;
    QString ToString() const;
    double ToDays() const;
    QDateTime ToDateTime() const;
    QVariant ToVariant() const;

    bool operator==(const ScriptValue& other) const;

    static double DaysFromDateTime(const QDateTime& value);
    static QDateTime DateTimeFromDays(double days);
    // The program's way of showing a float without a pattern: shortest form, "," decimals.
    static QString FloatToStr(double value);
    // Reads "12,5" or "12.5"; false when the text is not a number.
    static bool TryTextToFloat(const QString& text, double* value);

private:
    Type m_type = Null;
    qint64 m_int = 0;
    double m_float = 0;
    QString m_text;
};

} // namespace zd
