/*
 * Stores a customer's key in the item data of a combo box entry, so that the choice is read back
 * without searching by title, and builds two small widgets.
 */
#include "handheld/sales/musterikombo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace zd {

namespace {

// Separate roles let findData search for the DBIND alone.
constexpr int kRolTablo = Qt::UserRole;
constexpr int kRolId = Qt::UserRole + 1;
constexpr int kRolDbind = Qt::UserRole + 2;

} // namespace

void AddMusteriEntry(QComboBox& combo, const QString& unvan, const CMusteriAnahtari& anahtar)
{
    combo.addItem(unvan);
    const int index = combo.count() - 1;
    combo.setItemData(index, anahtar.tablo, kRolTablo);
    combo.setItemData(index, anahtar.id, kRolId);
    combo.setItemData(index, anahtar.dbind, kRolDbind);
}

CMusteriAnahtari MusteriOfEntry(const QComboBox& combo)
{
    const int index = combo.currentIndex();
    // Without a current entry the caller gets a default key.
    if (index < 0)
        return {};
    return {combo.itemData(index, kRolTablo).toString(), combo.itemData(index, kRolId).toInt(),
            combo.itemData(index, kRolDbind).toString()};
}

void SelectMusteriEntry(QComboBox& combo, const QString& unvan, const CMusteriAnahtari& anahtar)
{
    // Matching by DBIND keeps customers with equal titles apart; an entry already there keeps its
    // title, table and ID.
    const int index = combo.findData(anahtar.dbind, kRolDbind);
    if (index >= 0) {
        combo.setCurrentIndex(index);
        return;
    }
    AddMusteriEntry(combo, unvan, anahtar);
    combo.setCurrentIndex(combo.count() - 1);
}

QPushButton* KucukButon(const QString& text, QWidget* parent)
{
    auto* buton = new QPushButton(text, parent);
    // Otherwise Enter in a dialog field could press this button.
    buton->setAutoDefault(false);
    // The ignored width lets a layout make the button narrower than its text.
    buton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return buton;
}

QLineEdit* SaltOkunurAlan(QWidget* parent)
{
    auto* alan = new QLineEdit(parent);
    alan->setReadOnly(true);
    alan->setAlignment(Qt::AlignRight);
    alan->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return alan;
}

} // namespace zd
