#pragma once

#include "framework/messages/presenter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QDialog;

// Stands in for the real presenter: records every box, answers from a queue the test
// fills (the rightmost button when it is empty) and answers modal dialogs through the
// handler registered for their class name or object name, without a modal loop.
class ScriptedPresenter : public zd::MessagePresenter {
public:
    struct Answer {
        int button = 0;
        zd::MessageChoices choices;
    };
    // Sets the dialog's fields as a user would and returns its result code.
    using DialogHandler = std::function<int(QDialog&)>;

    void QueueAnswer(int button, zd::MessageChoices choices = {});
    // Class name with or without namespace ("zd::TZDTaskDialogForm", "TZDTaskDialogForm")
    // or object name.
    void OnDialog(const QString& classOrObjectName, DialogHandler handler);

    // Called with each box as it is shown, before it is answered.
    std::function<void(const zd::MessageRequest&)> whenShown;

    const QList<zd::MessageRequest>& Shown() const { return m_shown; }
    const zd::MessageRequest& Last() const { return m_shown.last(); }
    // Class names of the dialogs run, in order.
    const QStringList& DialogsRun() const { return m_dialogsRun; }

    int Present(const zd::MessageRequest& request, zd::MessageChoices* choices = nullptr) override;
    // A dialog without a handler is refused as its Escape key would (reject()).
    int RunDialog(QDialog& dialog) override;

private:
    QList<zd::MessageRequest> m_shown;
    QList<Answer> m_answers;
    std::map<QString, DialogHandler> m_handlers;
    QStringList m_dialogsRun;
};

// Installs a presenter for one scope and puts the previous one back.
class ScopedPresenter {
public:
    explicit ScopedPresenter(zd::MessagePresenter& presenter);
    ~ScopedPresenter();

    ScopedPresenter(const ScopedPresenter&) = delete;
    ScopedPresenter& operator=(const ScopedPresenter&) = delete;

private:
    zd::MessagePresenter* m_previous;
};
