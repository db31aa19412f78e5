#pragma once

#include "handheld/sales/faturadialog.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zd {

// A customer combo's entry carries its customer's key, so that two customers of one title
// stay apart.
void AddMusteriEntry(QComboBox& combo, const QString& unvan, const CMusteriAnahtari& anahtar);
// The key of the chosen entry; table empty when there is none.
CMusteriAnahtari MusteriOfEntry(const QComboBox& combo);
// Selects the entry of that customer (by DBIND), added first when the combo lacks it.
void SelectMusteriEntry(QComboBox& combo, const QString& unvan, const CMusteriAnahtari& anahtar);

// The small controls of the entry dialogs: a button that never takes Enter and a read-only
// right-aligned field, both sharing the row's width.
QPushButton* KucukButon(const QString& text, QWidget* parent);
QLineEdit* SaltOkunurAlan(QWidget* parent);

} // namespace zd
