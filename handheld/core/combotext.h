#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;

namespace zd {

// The handheld's sorted drop-down lists: entries in Turkish order, each text once; an empty
// text is no entry.
QStringList SortedComboTexts(QStringList texts);
// Adds the entry at its place in Turkish order.
void AddSortedComboItem(QComboBox& combo, const QString& text, const QVariant& data = {});
// Selects the first entry that starts with the text, Turkish letter case ignored; true when found.
// An empty text selects nothing.
bool SelectComboByStart(QComboBox& combo, const QString& text);

} // namespace zd
