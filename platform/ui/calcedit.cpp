/*
 * Works out arithmetic typed into a line edit. "=" or Enter sends the text through a parser that
 * reads it once from left to right with one shared position: each grammar level calls the tighter
 * one below it, and a bracket leads back to the top. A failure at any level travels up as an empty
 * optional, so the text is replaced only when the whole of it was a sum.
 */
#include "platform/ui/calcedit.h"

#include <QKeyEvent>
#include <cmath>

namespace zd {

namespace {

// Recursive descent over sum := term (+|- term)*, term := factor (*|/ factor)*,
// factor := [+|-] (number | "(" sum ")").
class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    std::optional<double> Run()
    {
        const std::optional<double> value = Sum();
        Skip();
        // Text left over after a complete sum fails the whole, so "2 3" gives none and not 2. So
        // does a result that overflowed to infinity.
        if (!value || m_pos != m_text.size() || !std::isfinite(*value))
            return std::nullopt;
        return value;
    }

private:
    void Skip()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    bool Take(QChar c)
    {
        Skip();
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    std::optional<double> Sum()
    {
        std::optional<double> value = Term();
        // Folding each term into the running value groups from the left: "10-4-3" is 6-3, so 3. A
        // failed term empties value and ends the loop.
        while (value) {
            if (Take(u'+')) {
                const auto next = Term();
                value = next ? std::optional<double>(*value + *next) : std::nullopt;
            } else if (Take(u'-')) {
                const auto next = Term();
                value = next ? std::optional<double>(*value - *next) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    std::optional<double> Term()
    {
        std::optional<double> value = Factor();
        while (value) {
            if (Take(u'*')) {
                const auto next = Factor();
                value = next ? std::optional<double>(*value * *next) : std::nullopt;
            } else if (Take(u'/')) {
                const auto next = Factor();
                value = next && *next != 0 ? std::optional<double>(*value / *next) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    std::optional<double> Factor()
    {
        // The sign applies to another factor, so "2*-3" is -6 and "--4" is 4.
        if (Take(u'-')) {
            const auto value = Factor();
            return value ? std::optional<double>(-*value) : std::nullopt;
        }
        if (Take(u'+'))
            return Factor();
        if (Take(u'(')) {
            const auto value = Sum();
            return value && Take(u')') ? value : std::nullopt;
        }
        return Number();
    }
    std::optional<double> Number()
    {
        Skip();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == u',' || m_text.at(m_pos) == u'.'))
            ++m_pos;
        QString token = m_text.mid(start, m_pos - start);
        if (token.isEmpty())
            return std::nullopt;
        // "1.234,5": the points group thousands; without a comma a point is the decimal one.
        if (token.contains(u','))
            token.remove(u'.').replace(u',', u'.');
        bool ok = false;
        // A second comma, as in "1,2,3", has become "1.2.3" by now and fails the conversion.
        const double value = token.toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }

    const QString m_text;
    qsizetype m_pos = 0;
};

}  // namespace

TcxCalcEdit::TcxCalcEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TcxCalcEdit::SetValue(double value)
{
    // Fifteen digits hide binary rounding: 0.1+0.2 shows as 0,3.
    setText(QString::number(value, 'g', 15).replace(u'.', u','));
}

std::optional<double> TcxCalcEdit::Evaluate(const QString& text)
{
    return Parser(text).Run();
}

void TcxCalcEdit::keyPressEvent(QKeyEvent* event)
{
    const bool equals = event->text() == QLatin1String("=");
    if (equals || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        if (const std::optional<double> value = Value())
            SetValue(*value);
    // "=" is swallowed even when the text is no sum; Enter goes on, so the line edit still reports
    // it.
    if (equals)
        return;
    QLineEdit::keyPressEvent(event);
}

}  // namespace zd
