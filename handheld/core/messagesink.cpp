/*
 * Routes message boxes and modal dialogs through one replaceable sink. HandheldMessage and
 * RunHandheldDialog ask CurrentMessageSink for the sink at each call, so a change made by
 * SetMessageSink takes effect from the next box on. Without a sink of its own the program gets the
 * widget sink, which shows real Qt boxes.
 */
#include "handheld/core/messagesink.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace zd {

namespace {

// Not owned: whoever sets a sink must reset it to nullptr before destroying it.
CMessageSink* g_sink = nullptr;

} // namespace

CMessageAnswer CWidgetMessageSink::ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                               CMessageButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, parent);
    struct Choice {
        const char* text;
        QMessageBox::ButtonRole role;
        CMessageAnswer answer;
    };
    // The order matters twice: buttons are matched to answers by position, and the last choice is
    // the answer for a closed box, so the refusing one goes last.
    QList<Choice> choices;
    switch (buttons) {
    case CMessageButtons::Ok:
        choices = {{"Tamam", QMessageBox::AcceptRole, CMessageAnswer::Ok}};
        break;
    case CMessageButtons::OkCancel:
        choices = {{"Tamam", QMessageBox::AcceptRole, CMessageAnswer::Ok},
                   {"İptal", QMessageBox::RejectRole, CMessageAnswer::Cancel}};
        break;
    case CMessageButtons::YesNo:
        choices = {{"Evet", QMessageBox::YesRole, CMessageAnswer::Yes},
                   {"Hayır", QMessageBox::NoRole, CMessageAnswer::No}};
        break;
    }
    QList<QAbstractButton*> added;
    for (const Choice& choice : choices)
        added.append(box.addButton(QString::fromUtf8(choice.text), choice.role));
    box.exec();
    // Gives -1 when no added button was clicked.
    const qsizetype chosen = added.indexOf(box.clickedButton());
    // Closing the box without a button counts as its last choice (İptal, Hayır).
    return chosen >= 0 ? choices[chosen].answer : choices.last().answer;
}

int CWidgetMessageSink::RunModal(QDialog& dialog)
{
    return dialog.exec();
}

void SetMessageSink(CMessageSink* sink)
{
    g_sink = sink;
}

CMessageSink& CurrentMessageSink()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static CWidgetMessageSink widgetSink;
    return g_sink ? *g_sink : widgetSink;
}

QString HandheldCaption()
{
    return QStringLiteral("Lumak");
}

CMessageAnswer HandheldMessage(const QString& text, CMessageButtons buttons, const QString& caption, QWidget* parent)
{
    return CurrentMessageSink().ShowMessage(parent, text, caption, buttons);
}

int RunHandheldDialog(QDialog& dialog)
{
    return CurrentMessageSink().RunModal(dialog);
}

} // namespace zd
