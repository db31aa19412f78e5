/*
 * Appends a line of time, kind and text, parted by tabs, to the trace file while tracing is on.
 * The text passes through the password mask first.
 */
#include "platform/db/sqltrace.h"

#include "platform/db/ownerfile.h"
#include "platform/text/clock.h"

#include <QRegularExpression>

namespace zd {

QString SqlTrace::MaskSecrets(const QString& text)
{
    // An underscore may stand before the key, so ISC_DPB_PASSWORD=x is masked too. A quote left
    // open masks to the end of the text.
    static const QRegularExpression secret(
        QStringLiteral("(?<![A-Za-z0-9])(password|pwd)(\\s*=\\s*)"
                       "('(?:[^']|'')*'?|\"(?:[^\"]|\"\")*\"?|\\{(?:[^}]|\\}\\})*\\}?|[^;\\s,)]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(secret, QStringLiteral("\\1\\2***"));
    return masked;
}

void SqlTrace::Write(const QString& kind, const QString& text) const
{
    if (!Enabled()) return;
    const QString line = Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                         u'\t' + kind + u'\t' + MaskSecrets(text) + u'\n';
    WriteOwnerOnlyFile(m_fileName, line.toUtf8(), true);
}

}  // namespace zd
