#pragma once

#include "testsupport/scriptedpresenter.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

// The detail dialogs driven through the scripted presenter: shown, typed into, confirmed.
template <class Dialog>
void OnDialogShown(ScriptedPresenter& presenter, const QString& name, std::function<int(Dialog&)> handler)
{
    presenter.OnDialog(name, [handler](QDialog& dialog) {
        dialog.show();
        return handler(static_cast<Dialog&>(dialog));
    });
}

inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

inline int ClickOk(QDialog& dialog)
{
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    return dialog.result();
}
