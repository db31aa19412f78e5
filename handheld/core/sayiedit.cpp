#include "handheld/core/sayiedit.h"

#include "handheld/core/utilities.h"
#include "platform/text/sqltext.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTimer>

namespace zd {

CSayiEdit::CSayiEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu); // nothing can be pasted into the field
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_hasPoint = text.contains(QLatin1Char('.')); });
}

int CSayiEdit::ControlId() const
{
    return objectName().toInt();
}

void CSayiEdit::SetFormat(int decimals, bool groupDigits)
{
    m_decimals = decimals;
    m_groupDigits = groupDigits;
    ShowValue(CurrentDisplay());
}

void CSayiEdit::SetRange(double lowest, double highest)
{
    m_rangeCheck = true;
    m_lowest = lowest;
    m_highest = highest;
}

void CSayiEdit::SetValue(double value)
{
    if (!InRange(value))
        return;
    m_value = value;
    m_showsValue = true;
    ShowValue(CurrentDisplay());
}

// While the salesman types, the field holds the bare number: the grouped form would read back
// wrong on leaving ("1,500.00" is 1.5 with ',' as the decimal point).
CSayiEdit::Display CSayiEdit::CurrentDisplay() const
{
    return hasFocus() ? Display::Plain : Display::Formatted;
}

bool CSayiEdit::InRange(double value) const
{
    return !m_rangeCheck || (value >= m_lowest && value <= m_highest);
}

void CSayiEdit::ShowValue(Display display)
{
    if (!InRange(m_value))
        return;
    // The locale-free fixed form ("-1234.50"), then the groups put in.
    const QString fixed = FloatToSQLText(m_value, m_decimals);
    const bool negative = fixed.startsWith(QLatin1Char('-'));
    const QString digits = negative ? fixed.mid(1) : fixed;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString integerDigits = point < 0 ? digits : digits.left(point);
    QString text = negative ? QStringLiteral("-") : QString();
    const bool group = display == Display::Formatted && m_groupDigits;
    for (qsizetype i = 0; i < integerDigits.size(); ++i) {
        if (group && i > 0 && (integerDigits.size() - i) % 3 == 0)
            text += QLatin1Char(',');
        text += integerDigits[i];
    }
    if (point >= 0)
        text += digits.mid(point);
    if (display == Display::Formatted)
        text = m_prefix + text + m_suffix;
    setText(text);
}

bool CSayiEdit::IsCharAllowed(QChar c, int selectionStart) const
{
    if (c.isDigit() && c.unicode() < 128)
        return true;
    // Control keys (backspace, delete) edit; format marks and surrogate halves are no keys.
    if (c.category() == QChar::Other_Control)
        return true;
    if (c == QLatin1Char('.'))
        return !m_hasPoint;
    if (c == QLatin1Char('-'))
        return selectionStart == 0;
    return false;
}

void CSayiEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event); // movement and editing keys
        return;
    }
    if (typed.size() > 1) {
        // Several characters in one key (a compose sequence, a scanner, a character beyond
        // 16 bits): each is checked as if typed alone.
        for (const QChar c : typed) {
            QKeyEvent single(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            keyPressEvent(&single);
        }
        event->accept();
        return;
    }
    const QChar c = typed[0];
    if (c == QLatin1Char('#')) {
        // The keypad has no point key: '#' types one, as if '.' had been pressed.
        QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
        TypeCharacter(&point, QLatin1Char('.'));
        event->accept();
        return;
    }
    TypeCharacter(event, c);
}

void CSayiEdit::TypeCharacter(QKeyEvent* event, QChar c)
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (IsCharAllowed(c, start))
        QLineEdit::keyPressEvent(event);
    else
        event->accept();
    emit SayiEditChar(ControlId());
}

void CSayiEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_showsValue)
        ShowValue(Display::Plain);
    emit SayiEditSetFocus(ControlId());
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
    selectAll();
}

void CSayiEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (text().isEmpty()) {
        m_showsValue = false;
        return;
    }
    m_showsValue = true;
    const double typed = RoundToDigits(TextAsDouble(text()), m_decimals);
    if (InRange(typed))
        m_value = typed;
    ShowValue(Display::Formatted);
    emit SayiEditKillFocus(ControlId());
}

void CSayiEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept(); // the selection paste of X11
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CSayiEdit::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void CSayiEdit::dropEvent(QDropEvent* event)
{
    event->ignore();
}

} // namespace zd
