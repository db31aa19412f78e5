#include "handheld/sales/fiyatedit.h"

#include "platform/text/sqltext.h"

namespace zd {

bool CFiyatEdit::IsCharAllowed(QChar c, int selectionStart) const
{
    if (c == u'*')
        return selectionStart == 0 && !text().startsWith(u'*');
    return CSayiEdit::IsCharAllowed(c, selectionStart);
}

void CFiyatEdit::focusOutEvent(QFocusEvent* event)
{
    if (text().startsWith(u'*') && m_yildizKodu) {
        // The bare number, which the number field then takes as typed.
        if (const std::optional<double> fiyat = m_yildizKodu(text().mid(1)))
            setText(FloatToSQLText(*fiyat, Decimals()));
    }
    CSayiEdit::focusOutEvent(event);
}

} // namespace zd
