#pragma once

#include <QLineEdit>
#include <QList>

class QAction;
class QIcon;

namespace zd {

// A line edit with buttons at its right end; a click reports the button's index.
class TcxButtonEdit : public QLineEdit {
    Q_OBJECT
public:
    // Starts with one "…" button.
    explicit TcxButtonEdit(QWidget* parent = nullptr);
    int AddButton(const QString& caption); // its index
    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    QAction* Button(int index) const { return m_buttons.value(index, nullptr); }

signals:
    void ButtonClick(int index);

private:
    QList<QAction*> m_buttons;
};

// The picture of a button that has only a caption: line edits show their actions by icon.
QIcon ButtonCaptionIcon(const QString& caption, const QWidget& edit);

} // namespace zd
