#pragma once

#include <QLineEdit>
#include <QString>

namespace zd {

// The number field of the handheld. With the focus it shows the bare number to type over;
// on leaving, the text becomes the value, rounded to the field's decimals, checked against
// the range and shown with digit groups ("1,234.50"; '.' is always the decimal point).
// The handheld keypad's '#' types the point.
class CSayiEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CSayiEdit(QWidget* parent = nullptr);

    void SetFormat(int decimals, bool groupDigits);
    void SetRange(double lowest, double highest);
    // Ignored when the range check is on and the value is outside it.
    void SetValue(double value);
    double GetValue() const { return m_value; }
    int Decimals() const { return m_decimals; }

    void SetPrefix(const QString& prefix) { m_prefix = prefix; }
    void SetSuffix(const QString& suffix) { m_suffix = suffix; }

    // The control's dialog id: its object name as a number.
    int ControlId() const;

signals:
    void SayiEditChar(int id);      // after every keystroke but '#', accepted or not
    void SayiEditKillFocus(int id); // after a typed value was taken on leaving the field
    void SayiEditSetFocus(int id);  // when the field got the focus and shows the bare number

protected:
    virtual bool IsCharAllowed(QChar c, int selectionStart) const;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Display { Formatted, Plain };
    void ShowValue(Display display);
    Display CurrentDisplay() const;
    bool InRange(double value) const;
    void TypeCharacter(QKeyEvent* event, QChar c);

    bool m_hasPoint = false;
    bool m_rangeCheck = false;
    int m_decimals = 2;
    bool m_groupDigits = true;
    double m_value = 0.0;
    double m_lowest = 0.0;
    double m_highest = 0.0;
    bool m_showsValue = true;
    QString m_prefix;
    QString m_suffix;
};

} // namespace zd
