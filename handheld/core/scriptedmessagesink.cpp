/*
 * Stands in for the user: while an object lives it receives messages and dialogs, logs them and
 * replies from queues the caller fills beforehand. Destroying it resets the sink, so two objects
 * should not overlap.
 */
#include "handheld/core/scriptedmessagesink.h"

#include <QDialog>

namespace zd {

CScriptedMessageSink::CScriptedMessageSink()
{
    SetMessageSink(this);
}

CScriptedMessageSink::~CScriptedMessageSink()
{
    SetMessageSink(nullptr);
}

CMessageAnswer CScriptedMessageSink::ShowMessage(QWidget*, const QString& text, const QString& caption,
                                                 CMessageButtons buttons)
{
    messages.append({text, caption, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return buttons == CMessageButtons::YesNo ? CMessageAnswer::Yes : CMessageAnswer::Ok;
}

int CScriptedMessageSink::RunModal(QDialog& dialog)
{
    dialogs.append(dialog.objectName());
    dialog.show();
    // The script leaves the queue before it runs, so a dialog it opens itself takes the next one.
    const int result = dialogScripts.isEmpty() ? int(QDialog::Rejected) : dialogScripts.takeFirst()(dialog);
    dialog.hide();
    return result;
}

QStringList CScriptedMessageSink::Texts() const
{
    QStringList texts;
    for (const Message& message : messages)
        texts.append(message.text);
    return texts;
}

} // namespace zd
