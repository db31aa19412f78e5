#pragma once

#include <QString>
#include <QStringList>

class QDialog;

namespace zd {

// One message box as the routines ask for it.
struct MessageRequest {
    QString caption;      // window title; the application title when empty
    QString instruction;  // the bold line ("Hata" for errors)
    QString remark;       // the line under it
    QString text;         // the content, lines separated by line breaks
    int glyph = -1;       // number in the large image list, -1 for none
    QStringList buttons;  // in order; the answer is an index into it
    QString footer;
    int footerGlyph = -1; // number in the small image list, -1 for none
    QStringList radios;
    int radioValue = -1;  // shown selected
    QStringList checkBoxes;
    int checkValue = -1;  // bit mask shown ticked
    QString verify;       // caption of the verification check box, empty for none
    int extraHeight = 0;
};

// The state of the box's controls when it was answered.
struct MessageChoices {
    int radioValue = -1;  // -1: none selected
    int checkValue = -1;  // bit mask, -1: none ticked
    bool verifyChecked = false;
};

// Shows every message box and runs every modal dialog of the programs; tests put a
// scripted one in its place.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // The index of the pressed button.
    virtual int Present(const MessageRequest& request, MessageChoices* choices = nullptr) = 0;
    // Runs the dialog modally; its result code.
    virtual int RunDialog(QDialog& dialog) = 0;
};

// Shows the request as a task dialog whose window runs through Presenter().RunDialog:
// what the real presenter does for every box.
int PresentTaskDialog(const MessageRequest& request, MessageChoices* choices = nullptr);

// The presenter in use; nullptr returns to the one that shows real windows. The caller
// keeps ownership. Also runs InstallScriptPresenter.
void SetPresenter(MessagePresenter* presenter);
MessagePresenter& Presenter();

}  // namespace zd
