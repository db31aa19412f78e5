/*
 * Lets the user retitle a memo of a shown report: a click without Ctrl and Shift, on another kind
 * of view or in the Administration edition is ignored, and the text changes after the dialog
 * returns true.
 */
#include "framework/forms/reportclick.h"

#include "framework/forms/formhooks.h"
#include "framework/forms/inputdialogs.h"
#include "platform/report/reportobjects.h"

namespace zd {

bool ReportViewClick(ReportObject* view, Qt::KeyboardModifiers modifiers)
{
    if (!view || view->Kind() != ObjectKind::Memo || !(modifiers & Qt::ControlModifier) || !(modifiers & Qt::ShiftModifier)
        || CurrentFormRootEdition() == FormRootEdition::Administration)
        return false;
    // The Kind() test above is what makes this cast valid.
    auto* memo = static_cast<ReportMemo*>(view);
    // "Toplam\r\n" is offered as "Toplam".
    QString shown = memo->text;
    // Only a trailing line break goes; a caption without one keeps all its letters.
    if (shown.endsWith(QStringLiteral("\r\n")))
        shown.chop(2);
    else if (shown.endsWith(QLatin1Char('\n')) || shown.endsWith(QLatin1Char('\r')))
        shown.chop(1);
    QString caption;
    if (!InputText(shown, QStringLiteral("Başlığı Girin"), QStringLiteral("Bu Değer İçin Yeni Başlığı Girin"),
                   QStringLiteral("Başlık"), caption))
        return false;
    memo->text = caption;
    return true;
}

} // namespace zd
