#pragma once

#include "finance/portfolio/cekbilgi.h"
#include "finance/portfolio/siralibilgi.h"
#include "platform/ui/calcedit.h"
#include "testsupport/scriptedpresenter.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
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

// The next cheque dialog is answered with a series of the count: Halkbank, numbers from 100,
// 100 each, due monthly from the voucher's date.
inline void AnswerChequeSeries(ScriptedPresenter& presenter, int count)
{
    OnDialogShown<zd::TSiraliBilgi>(presenter, QStringLiteral("TSiraliBilgi"), [count](zd::TSiraliBilgi& d) {
        d.evrakSayisi->setValue(count);
        TypeInto(d.Tutar, QStringLiteral("100"));
        return ClickOk(d);
    });
    OnDialogShown<zd::TcekBilgi>(presenter, QStringLiteral("TcekBilgi"), [](zd::TcekBilgi& d) {
        d.Banka->setEditText(QStringLiteral("Halkbank"));
        TypeInto(d.Belge, QStringLiteral("100"));
        d.siraButton->click();
        return ClickOk(d);
    });
}
