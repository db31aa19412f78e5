#pragma once

#include <QLineEdit>
#include <QString>

namespace zd {

// A text entry that takes only texts the whole of which the regular expression matches;
// a text it is still on the way to is let through while typing.
class TcxMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TcxMaskEdit(QWidget* parent = nullptr);
    void SetRegExpMask(const QString& expression);
    // True when the expression matches the whole text.
    static bool MaskAccepts(const QString& expression, const QString& text);
};

}  // namespace zd
