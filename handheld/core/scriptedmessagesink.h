#pragma once

#include "handheld/core/messagesink.h"

#include <QList>
#include <QString>
#include <functional>

namespace zd {

// The sink of tests: records every message and dialog and answers from queues.
class CScriptedMessageSink : public CMessageSink {
public:
    struct Message {
        QString text;
        QString caption;
        CMessageButtons buttons;
    };
    // Works on the shown dialog and returns its result.
    using DialogScript = std::function<int(QDialog&)>;

    CScriptedMessageSink();  // becomes the sink in use
    ~CScriptedMessageSink() override; // returns to the widget sink

    CMessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                               CMessageButtons buttons) override;
    // Shows the dialog without a modal loop, runs the next script on it (none: Rejected) and hides it.
    int RunModal(QDialog& dialog) override;

    // Answers in turn; with the queue empty a message gets its first button's answer.
    QList<CMessageAnswer> answers;
    QList<DialogScript> dialogScripts;

    QList<Message> messages;
    QStringList dialogs; // object names of the dialogs run

    QStringList Texts() const;
};

} // namespace zd
