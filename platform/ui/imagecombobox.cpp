/*
 * Keeps each entry's value and picture number in two item roles beside the text QComboBox shows,
 * so an entry can be read back whole from its index.
 */
#include "platform/ui/imagecombobox.h"

namespace zd {

namespace {
constexpr int kValueRole = Qt::UserRole;
constexpr int kImageIndexRole = Qt::UserRole + 1;
}  // namespace

TcxImageComboBox::TcxImageComboBox(QWidget* parent) : QComboBox(parent) {}

void TcxImageComboBox::ClearItems()
{
    clear();
}

void TcxImageComboBox::AddItem(const TcxImageComboBoxItem& item)
{
    addItem(item.Description);
    const int index = count() - 1;
    setItemData(index, item.Value, kValueRole);
    setItemData(index, item.ImageIndex, kImageIndexRole);
}

TcxImageComboBoxItem TcxImageComboBox::Item(int index) const
{
    // An index out of range gives the default item: empty text, invalid value, ImageIndex -1.
    if (index < 0 || index >= count())
        return {};
    return {itemText(index), itemData(index, kValueRole), itemData(index, kImageIndexRole).toInt()};
}

QVariant TcxImageComboBox::EditValue() const
{
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex(), kValueRole);
}

}  // namespace zd
