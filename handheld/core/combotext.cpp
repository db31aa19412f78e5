/*
 * Prepares text lists for drop-downs and finds entries in them. A list can be sorted and freed of
 * duplicates as a whole before it reaches the widget, or grown entry by entry.
 */
#include "handheld/core/combotext.h"

#include "platform/text/turkish.h"

#include <QComboBox>
#include <QSet>

namespace zd {

QStringList SortedComboTexts(QStringList texts)
{
    texts.removeAll(QString());
    TurkishSort(texts);
    QStringList once;
    QSet<QString> seen;
    for (const QString& text : texts) {
        if (!seen.contains(text)) {
            seen.insert(text);
            once.append(text);
        }
    }
    return once;
}

// The scan stops at the first greater text, so the combo must already be in order. An equal text
// goes after its twin; duplicates are kept here.
void AddSortedComboItem(QComboBox& combo, const QString& text, const QVariant& data)
{
    int index = 0;
    while (index < combo.count() && TurkishCompareText(combo.itemText(index), text) <= 0)
        ++index;
    combo.insertItem(index, text, data);
}

bool SelectComboByStart(QComboBox& combo, const QString& text)
{
    if (text.isEmpty()) {
        combo.setCurrentIndex(-1);
        return false;
    }
    const QString folded = TurkishFold(text);
    for (int index = 0; index < combo.count(); ++index) {
        if (TurkishFold(combo.itemText(index)).startsWith(folded)) {
            combo.setCurrentIndex(index);
            return true;
        }
    }
    // Without a match the current selection stays, unlike with an empty text.
    return false;
}

} // namespace zd
