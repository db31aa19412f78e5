/*
 * Puts caption-only buttons inside a line edit by drawing each caption into a small icon, and
 * reports a click by the button's position in the list.
 */
#include "platform/ui/buttonedit.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>

namespace zd {

QIcon ButtonCaptionIcon(const QString& caption, const QWidget& edit)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(edit.palette().color(QPalette::Text));
    painter.setFont(edit.font());
    painter.drawText(picture.rect(), Qt::AlignCenter, caption);
    return QIcon(picture);
}

TcxButtonEdit::TcxButtonEdit(QWidget* parent) : QLineEdit(parent)
{
    AddButton(QStringLiteral("…"));
}

int TcxButtonEdit::AddButton(const QString& caption)
{
    auto* action = new QAction(ButtonCaptionIcon(caption, *this), caption, this);
    // Taken before the action is appended, so it is the action's own position: the second button
    // gets 1. The lambda keeps this copy.
    const int index = static_cast<int>(m_buttons.size());
    connect(action, &QAction::triggered, this, [this, index] { emit ButtonClick(index); });
    addAction(action, QLineEdit::TrailingPosition);
    m_buttons << action;
    return index;
}

} // namespace zd
