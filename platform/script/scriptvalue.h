#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

namespace zd {

// An error of a script or expression: the message and the position (0-based character
// offset in the source, -1 when unknown). Line and column (from 1) are filled in by the
// script the position belongs to.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const QString& message, int position = -1);
    QString Message() const { return m_message; }
    int Position() const { return m_position; }
    int Line() const { return m_line; }
    int Column() const { return m_column; }
    bool Located() const { return m_line > 0; }
    void Locate(int line, int column)
    {
        m_line = line;
        m_column = column;
    }

private:
    QString m_message;
    int m_position;
    int m_line = 0;
    int m_column = 0;
};

class ScriptObject;
class ScriptArray;

// The value of the script language: integer (32 bits, wrapping), float, Boolean, text,
// date-time (days since 30 December 1899, the fraction being the time of day), an object,
// an array, or null (also nil and an unassigned Variant).
class ScriptValue {
public:
    enum Type { Null, Integer, Float, Bool, String, DateTime, Object, Array };

    ScriptValue() = default;
    ScriptValue(int v) : m_type(Integer), m_int(v) {}
    ScriptValue(qint64 v); // a value outside 32 bits becomes a float
    ScriptValue(double v) : m_type(Float), m_float(v) {}
    ScriptValue(bool v) : m_type(Bool), m_int(v ? 1 : 0) {}
    ScriptValue(const QString& v) : m_type(String), m_text(v) {}
    ScriptValue(QString&& v) : m_type(String), m_text(std::move(v)) {}
    ScriptValue(const char* v) : m_type(String), m_text(QString::fromUtf8(v)) {}
    ScriptValue(std::shared_ptr<ScriptObject> object); // null pointer: Null
    ScriptValue(std::shared_ptr<ScriptArray> array);
    static ScriptValue FromDays(double days);
    static ScriptValue FromDateTime(const QDateTime& value);
    static ScriptValue FromDate(const QDate& value);
    static ScriptValue FromVariant(const QVariant& value);

    Type type() const { return m_type; }
    bool IsNull() const { return m_type == Null; }
    bool IsNumeric() const { return m_type == Integer || m_type == Float; }

    // Conversions as the script language makes them; a text that is no number raises.
    qint64 ToInt() const;
    qint32 ToInt32() const { return static_cast<qint32>(static_cast<quint32>(ToInt())); }
    double ToFloat() const;
    bool ToBool() const;
    QString ToString() const;
    double ToDays() const;
    QDateTime ToDateTime() const;
    QVariant ToVariant() const;
    // The object, raising for nil and for an object already freed.
    ScriptObject& ToObject() const;
    ScriptObject* ObjectOrNull() const; // no check
    ScriptArray& ToArray() const;

    // Direct access for the interpreter's fast paths.
    qint32 IntValue() const { return static_cast<qint32>(m_int); }
    double FloatValue() const { return m_float; }
    const QString& TextValue() const { return m_text; }
    QString& TextValue() { return m_text; }
    void SetInt(qint32 v)
    {
        if (m_type != Integer) {
            *this = ScriptValue();
            m_type = Integer;
        }
        m_int = v;
    }

    bool operator==(const ScriptValue& other) const;

    static double DaysFromDateTime(const QDateTime& value);
    static QDateTime DateTimeFromDays(double days);
    // Integer arithmetic of the language: 32 bits, two's complement wrap.
    static qint32 Wrap(qint64 v) { return static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(v))); }
    // Float to integer without undefined behaviour: NaN gives 0, the ends are clamped.
    static qint64 RoundToInt(double v);
    static qint64 TruncToInt(double v);
    // The program's way of showing a float without a pattern: shortest form with the
    // decimal separator in force (",", or "." while switched for SQL).
    static QString FloatToStr(double value);
    // Reads "12,5" or "12.5"; false when the text is not a number.
    static bool TryTextToFloat(const QString& text, double* value);

private:
    Type m_type = Null;
    union {
        qint64 m_int = 0;
        double m_float;
    };
    QString m_text;
    std::shared_ptr<ScriptObject> m_object;
};

} // namespace zd
