/*
 * Decides who shows the boxes and turns a MessageRequest into a task dialog. The built-in
 * presenter fills a TZDTaskDialog, executes it and copies the user's choices back. An installed
 * presenter is held as a bare pointer, so it must be taken out with SetPresenter before it is
 * destroyed.
 */
#include "framework/messages/presenter.h"

#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"

#include <QApplication>

namespace zd {

namespace {

// Shows real windows.
class DialogPresenter : public MessagePresenter {
public:
    int Present(const MessageRequest& request, MessageChoices* choices) override
    {
        return PresentTaskDialog(request, choices);
    }

    int RunDialog(QDialog& dialog) override { return dialog.exec(); }
};

MessagePresenter* g_presenter = nullptr;

}  // namespace

int PresentTaskDialog(const MessageRequest& request, MessageChoices* choices)
{
    TZDTaskDialog dialog(QApplication::activeWindow());
    if (!request.caption.isEmpty())
        dialog.Caption = request.caption;
    dialog.Inst = request.instruction;
    dialog.Remark = request.remark;
    dialog.Content = request.text;
    dialog.Glyph = LargeGlyph(request.glyph);
    // Captions travel as one text with a line each, so a caption must not contain a line break
    // itself.
    dialog.Buttons = request.buttons.join(QLatin1Char('\n'));
    dialog.Footer = request.footer;
    dialog.FooterGlyph = SmallGlyph(request.footerGlyph);
    dialog.Radios = request.radios.join(QLatin1Char('\n'));
    dialog.RadioValue = request.radioValue;
    dialog.CheckBoxes = request.checkBoxes.join(QLatin1Char('\n'));
    dialog.CheckValue = request.checkValue;
    dialog.Verify = request.verify;
    dialog.AddExtraHeight = request.extraHeight;
    const int answer = dialog.Execute();
    // Callers interested only in the button pass null. The values are read after Execute because
    // before it they hold the request's settings.
    if (choices)
        *choices = MessageChoices{dialog.RadioValue, dialog.CheckValue, dialog.VerifyChecked};
    return answer;
}

void SetPresenter(MessagePresenter* presenter)
{
    g_presenter = presenter;
    InstallScriptPresenter();
}

MessagePresenter& Presenter()
{
    static DialogPresenter real;
    return g_presenter ? *g_presenter : real;
}

}  // namespace zd
