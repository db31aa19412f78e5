#include "platform/ui/buttonedit.h"

#include <QAction>

namespace zd {

TcxButtonEdit::TcxButtonEdit(QWidget* parent) : QLineEdit(parent)
{
    AddButton(QStringLiteral("…"));
}

int TcxButtonEdit::AddButton(const QString& caption)
{
    auto* action = new QAction(caption, this);
    const int index = static_cast<int>(m_buttons.size());
    connect(action, &QAction::triggered, this, [this, index] { emit ButtonClick(index); });
    addAction(action, QLineEdit::TrailingPosition);
    m_buttons << action;
    return index;
}

} // namespace zd
