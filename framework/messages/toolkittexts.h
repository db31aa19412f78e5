#pragma once

#include <QString>

namespace zd {

class TXMLConfig;

// Which program the texts are for: the administration program does without the grid's
// column and footer menu, the ribbon customisation commands and the find prompt.
enum class ToolkitEdition { Desktop, Administration };

// Run once at start-up, before any window: Qt's own texts from Qt's Turkish translation,
// our widgets' texts reset to their Turkish texts. False when Qt's translation could not
// be loaded (its texts then stay English).
bool InstallToolkitTexts(ToolkitEdition edition = ToolkitEdition::Desktop);

// The text our widgets show for an identifier (compared without regard to case); empty
// for an identifier the table does not have.
QString ToolkitText(const QString& identifier);

// Overrides from the language file's STRINGS, by identifier. An identifier the table
// does not have, or one that cannot be overridden, changes nothing; an empty text is
// ignored.
void ApplyToolkitOverrides(const TXMLConfig& strings);

// Sets one overridable text; false when the table has no such identifier.
bool UpdateToolkitText(const QString& identifier, const QString& value);

}  // namespace zd
