/*
 * Builds the program's message boxes and questions and sends them to the presenter in use.
 * StandardMessageRequest adds the caption and the footer, and Present returns the index of the
 * pressed button, which the questions turn into yes or no. Title, support address and language
 * texts are fetched anew for each box, so a change shows in the next one.
 */
#include "framework/messages/messages.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/xmlinifile.h"
#include "platform/script/scriptuser.h"

namespace zd {

namespace {

// EVET stands first in the list, so index 0 means yes. Any other result, a negative one included,
// counts as no.
bool Ask(const QString& remark, const QString& content, int glyph)
{
    const QStringList buttons{LanguageText(QStringLiteral("EVET")), LanguageText(QStringLiteral("HAYIR"))};
    return Presenter().Present(
               StandardMessageRequest(LanguageText(QStringLiteral("DANISMA")), remark, glyph, content, buttons)) == 0;
}

}  // namespace

QString SupportAddress()
{
    const QString fallback = QStringLiteral("Sistem Yöneticinize Başvurun");
    // Boxes can be needed while no options are set, so the footer must work without them.
    if (!App().options)
        return fallback;
    const QString address =
        App().options->ReaderWriter()->ReadString(QStringLiteral("GENEL"), QStringLiteral("DESTEKADRESI"), QString());
    // Trimming serves only the test: a setting of blanks counts as empty, while a real address
    // keeps its surrounding spaces.
    return address.trimmed().isEmpty() ? fallback : address;  // an emptied setting would leave the footer half said
}

MessageRequest StandardMessageRequest(const QString& instruction, const QString& remark, int glyph,
                                      const QString& text, const QStringList& buttons)
{
    MessageRequest request;
    request.caption = App().applicationTitle;
    request.instruction = instruction;
    request.remark = remark;
    request.text = text;
    request.glyph = glyph;
    request.buttons = buttons;
    request.footer = QStringLiteral("Daha Fazla Bilgi için ") + SupportAddress();
    request.footerGlyph = glyph::kFooterInfo;
    return request;
}

int ShowMessageBox(const QString& instruction, const QString& remark, int glyph, const QString& text)
{
    return Presenter().Present(StandardMessageRequest(instruction, remark, glyph, text, {QStringLiteral("Kapat")}));
}

void ShowErrorBox(const QString& remark, const QString& text)
{
    // Present returns only once the box is answered, so logging afterwards would lose the entry if
    // the program ended while the box was open.
    ProgramLog().Add(QStringLiteral("Hata: "), text);
    ShowMessageBox(QStringLiteral("Hata"), remark, glyph::kError, text);
}

bool AskYesNo(const QString& remark, const QString& content)
{
    return Ask(remark, content, glyph::kQuestion);
}

bool AskYesNoWarning(const QString& remark, const QString& content)
{
    return Ask(remark, content, glyph::kWarning);
}

void ShowMsg(const QString& instruction, const QString& remark, const QString& content, int icon)
{
    ShowMessageBox(instruction, remark, icon, content);
}

void ShowError(const QString& remark, const QString& text)
{
    ShowErrorBox(remark, text);
}

void InstallScriptPresenter()
{
    // The hooks go by position: message, error, modal dialog. They look up Presenter() when
    // called, so they follow a later change of presenter.
    SetScriptUserHooks({
        [](const QString& text) { ShowMsg(QStringLiteral("Bilgi"), QString(), text, glyph::kInformation); },
        [](const QString& text) { ShowError(QStringLiteral("Hata"), text); },
        [](QDialog& dialog) { return Presenter().RunDialog(dialog); },
    });
}

bool ConfirmDelete()
{
    return AskYesNoWarning(QStringLiteral("İşlem Silme Onayı"), QStringLiteral("Bu işlem silinecektir.\r\n\r\nEmin misiniz?"));
}

bool ConfirmExit()
{
    // The leading line break gives the content an empty first line.
    return AskYesNoWarning(LanguageText(QStringLiteral("PROGRAMSON")),
                           QStringLiteral("\n") + LanguageText(QStringLiteral("PROGRAMSON2")));
}

}  // namespace zd
