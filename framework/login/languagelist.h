#pragma once

#include "platform/ui/imagecombobox.h"

#include <QList>
#include <QString>

namespace zd {

// The folder LANG of the program folder, created when missing.
QString LanguageFolder();

// "Orjinal" (no file: the built-in texts), then one item per "*.lng" file of the folder
// LANG by name: the name without extension shown, the file name as value.
QList<TcxImageComboBoxItem> LanguageItems();

// The item whose file name is the stored [GENEL] DIL, ASCII case ignored; else 0.
int LanguageIndex(const QList<TcxImageComboBoxItem>& items, const QString& dil);

// The language file of a stored name inside LANG; empty for the built-in texts.
QString LanguageFilePath(const QString& fileName);

}  // namespace zd
