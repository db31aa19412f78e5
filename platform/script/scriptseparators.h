#pragma once

#include <QChar>
#include <QString>

namespace zd {

// The separator switch of scripts that build SQL text: while on, the numbers scripts turn
// into text (FloatToStr, FormatFloat, implicit conversion) are written with "." as
// decimal separator and no thousands separator, and StrToFloat reads "."; off, the
// program's own "," and ".". Each thread has its own switch, so a background script that
// builds SQL never changes the numbers the window thread shows or reads; work a script has
// done on the window thread (RunOnWindowThread) runs under that script's switch. It changes
// no locale and no other formatter.
class ScriptSeparators {
public:
    // Switches on; a second call before Update changes nothing.
    static void Save();
    // Back to the program's separators; nothing when not switched.
    static void Update();
    static bool Switched();
    static QChar DecimalSeparator();
    static QChar ThousandSeparator(); // a null character when none
    // A number written by the display formatter ("," decimals, "." thousands) in the
    // separators in force; other characters are left alone.
    static QString FromDisplay(const QString& text);
};

} // namespace zd
