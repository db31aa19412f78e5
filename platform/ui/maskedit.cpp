/*
 * Uses a regular expression for two checks: a validator that limits typing, and a static test of a
 * finished text, which answers false for an invalid expression.
 */
#include "platform/ui/maskedit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace zd {

TcxMaskEdit::TcxMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TcxMaskEdit::SetRegExpMask(const QString& expression)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(expression), this));
}

bool TcxMaskEdit::MaskAccepts(const QString& expression, const QString& text)
{
    const QRegularExpression whole(QRegularExpression::anchoredPattern(expression));
    return whole.isValid() && whole.match(text).hasMatch();
}

}  // namespace zd
