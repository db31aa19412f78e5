/*
 * Sends script messages, errors and dialogs through one process-wide set of hooks, looked up at
 * the moment of the call. Setting hooks replaces the whole set, so a member left empty returns to
 * its Qt fallback.
 */
#include "platform/script/scriptuser.h"

#include <QDebug>
#include <QDialog>

namespace zd {

namespace {

ScriptUserHooks& Hooks()
{
    static ScriptUserHooks hooks;
    return hooks;
}

}  // namespace

void SetScriptUserHooks(ScriptUserHooks hooks)
{
    Hooks() = std::move(hooks);
}

void ScriptShowMessage(const QString& text)
{
    if (Hooks().showMessage)
        Hooks().showMessage(text);
    else
        qInfo().noquote() << text;
}

void ScriptShowError(const QString& text)
{
    if (Hooks().showError)
        Hooks().showError(text);
    else
        qWarning().noquote() << text;
}

int ScriptRunDialog(QDialog& dialog)
{
    return Hooks().runDialog ? Hooks().runDialog(dialog) : dialog.exec();
}

}  // namespace zd
