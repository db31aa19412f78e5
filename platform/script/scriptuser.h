#pragma once

#include <QString>
#include <functional>

class QDialog;

namespace zd {

// How a script reaches the user: its messages, the errors it did not handle and the
// modal windows it runs. The program puts its own message boxes and dialog runner here;
// until it does, texts go to the debug output and a window runs with exec().
struct ScriptUserHooks {
    std::function<void(const QString& text)> showMessage;  // ShowMessage
    std::function<void(const QString& text)> showError;    // an error no handler caught
    std::function<int(QDialog& dialog)> runDialog;         // TForm.ShowModal
};

void SetScriptUserHooks(ScriptUserHooks hooks);

void ScriptShowMessage(const QString& text);
void ScriptShowError(const QString& text);
int ScriptRunDialog(QDialog& dialog);

}  // namespace zd
