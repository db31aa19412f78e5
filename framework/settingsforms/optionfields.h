#pragma once

#include "platform/ui/imagecombobox.h"

#include <QList>
#include <QString>

namespace zd {

class Connection;

// A check box or text box of the options dialog and the option it edits.
struct OptionField {
    const char* page;
    const char* name;     // objectName of the control
    const char* label;
    const char* section;
    const char* key;
    const char* defaultValue;  // "1"/"0" for check boxes
};

// The check boxes and the text boxes of the dialog, page by page in the order shown.
const QList<OptionField>& OptionCheckFields();
const QList<OptionField>& OptionTextFields();

// The modules a document-number prefix can be given to, as the "İşlem" column lists them.
const QList<TcxImageComboBoxItem>& BelgeBaslikModules();

// A text box value the program could not read: the Turkish message naming its field, or
// an empty text when the value is fine.
QString OptionTextError(const OptionField& field, const QString& text);

// The prefix row (ID 0 or null for a new one) may be stored: the Turkish message why not,
// or an empty text. A module takes one prefix of at most eight characters.
QString BelgeBaslikRowError(Connection& connection, const QVariant& id, const QVariant& modulId,
                            const QString& baslik);

}  // namespace zd
