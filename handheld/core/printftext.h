#pragma once

#include <QList>
#include <QString>
#include <type_traits>
#include <variant>

namespace zd {

// One argument of HandheldFormat: a whole number, a floating-point number or a text.
class CFormatArg {
public:
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    CFormatArg(T value) : m_value(qint64(value))
    {
    }
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    CFormatArg(T value) : m_value(double(value))
    {
    }
    CFormatArg(const QString& value) : m_value(value) {}
    CFormatArg(const char* value) : m_value(QString::fromUtf8(value)) {}

    const std::variant<qint64, double, QString>& Value() const { return m_value; }

private:
    std::variant<qint64, double, QString> m_value;
};

// The printf formatter of the handheld's screen, paper and SQL texts: %d, %f, %s and %% with
// the flags '-' and '0', a width and a precision ('*' takes them from the arguments), as the C
// library writes them in its "C" locale: the decimal point is always '.', whatever the locale.
// %f takes whole numbers too; a conversion it does not know, a missing or surplus argument or
// an argument of the wrong kind raises std::invalid_argument.
QString HandheldFormatArgs(const QString& pattern, const QList<CFormatArg>& args);

template <class... Args>
QString HandheldFormat(const QString& pattern, const Args&... args)
{
    return HandheldFormatArgs(pattern, QList<CFormatArg>{CFormatArg(args)...});
}

} // namespace zd
