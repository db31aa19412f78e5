#pragma once

#include "framework/messages/presenter.h"

#include <QString>
#include <QStringList>

namespace zd {

// The support text of the footers and of the header panels' remark: [GENEL] DESTEKADRESI
// of the options, "Sistem Yöneticinize Başvurun" when not set or empty.
QString SupportAddress();

// A box as every message routine builds it: the application title as caption, the
// footer "Daha Fazla Bilgi için " + the support address with its small icon.
MessageRequest StandardMessageRequest(const QString& instruction, const QString& remark, int glyph,
                                      const QString& text, const QStringList& buttons);

// One "Kapat" button; the index of the pressed button.
int ShowMessageBox(const QString& instruction, const QString& remark, int glyph, const QString& text);
// Written to the program's log first, then shown with the instruction "Hata".
void ShowErrorBox(const QString& remark, const QString& text);
// True when the first button (EVET) is pressed.
bool AskYesNo(const QString& remark, const QString& content);
bool AskYesNoWarning(const QString& remark, const QString& content);
void ShowMsg(const QString& instruction, const QString& remark, const QString& content, int icon);
void ShowError(const QString& remark, const QString& text);
// Scripts' messages ("Bilgi"), their unhandled errors (as ShowError with "Hata") and
// their modal windows go through the presenter in use. The program start runs it.
void InstallScriptPresenter();

bool ConfirmDelete();
bool ConfirmExit();

}  // namespace zd
