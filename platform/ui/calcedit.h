#pragma once

#include <QLineEdit>
#include <optional>

namespace zd {

// A number entry that also works out a sum typed into it ("12,5*4+1" is 51): numbers with
// "," as the decimal separator (a lone "." is taken as one too), + - * / and brackets.
// "=" or Enter puts the result in place of the sum.
class TcxCalcEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TcxCalcEdit(QWidget* parent = nullptr);

    // The worked-out text; none when it is empty or no sum.
    std::optional<double> Value() const { return Evaluate(text()); }
    void SetValue(double value);
    static std::optional<double> Evaluate(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zd
