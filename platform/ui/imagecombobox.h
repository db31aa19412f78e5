#pragma once

#include <QComboBox>
#include <QString>
#include <QVariant>

namespace zd {

struct TcxImageComboBoxItem {
    QString Description;
    QVariant Value;
    int ImageIndex = -1;
};

// A combo box whose items each carry a shown description, a value and the number of a
// picture.
class TcxImageComboBox : public QComboBox {
public:
    explicit TcxImageComboBox(QWidget* parent = nullptr);

    void ClearItems();
    void AddItem(const TcxImageComboBoxItem& item);
    int ItemCount() const { return count(); }
    TcxImageComboBoxItem Item(int index) const;

    // The value of the chosen item; invalid when none is chosen.
    QVariant EditValue() const;
};

}  // namespace zd
