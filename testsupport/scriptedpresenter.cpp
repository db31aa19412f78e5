/*
 * Answers message boxes and modal dialogs from what a test has set up beforehand, so neither waits
 * for a user. Boxes take queued answers first in, first out, while dialogs go to a handler found
 * by name. A scope object swaps the global presenter, so nested scopes must end in reverse order.
 */
#include "testsupport/scriptedpresenter.h"

#include <QDialog>

int ScriptedPresenter::Present(const zd::MessageRequest& request, zd::MessageChoices* choices)
{
    m_shown.append(request);
    if (whenShown)
        whenShown(request);
    // Buttons count from 0: with three, the default answer is 2, and a request without buttons
    // gives -1.
    Answer answer{static_cast<int>(request.buttons.size()) - 1, {}};
    if (!m_answers.isEmpty())
        answer = m_answers.takeFirst();
    if (choices)
        *choices = answer.choices;
    return answer.button;
}

void ScriptedPresenter::QueueAnswer(int button, zd::MessageChoices choices)
{
    m_answers.append(Answer{button, choices});
}

void ScriptedPresenter::OnDialog(const QString& classOrObjectName, DialogHandler handler)
{
    m_handlers[classOrObjectName] = std::move(handler);
}

int ScriptedPresenter::RunDialog(QDialog& dialog)
{
    const QString className = QString::fromLatin1(dialog.metaObject()->className());
    m_dialogsRun.append(className);
    // In "zd::TZDTaskDialogForm" the last colon is at 3, so the short name starts at 4; without a
    // colon, -1 + 1 keeps the whole name.
    const QString shortName = className.mid(className.lastIndexOf(QLatin1Char(':')) + 1);
    for (const QString& key : {className, shortName, dialog.objectName()}) {
        auto it = m_handlers.find(key);
        if (!key.isEmpty() && it != m_handlers.end()) {
            const int result = it->second(dialog);
            if (dialog.isVisible())
                dialog.hide();
            return result;
        }
    }
    dialog.reject();
    return dialog.result();
}

ScopedPresenter::ScopedPresenter(zd::MessagePresenter& presenter)
    : m_previous(&zd::Presenter())
{
    zd::SetPresenter(&presenter);
}

ScopedPresenter::~ScopedPresenter()
{
    zd::SetPresenter(m_previous);
}
