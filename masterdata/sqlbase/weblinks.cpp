/*
 * Turns typed card text into a QUrl that can be opened, or an empty QUrl when the text is not
 * acceptable; the two functions are independent and share no state.
 */
#include "masterdata/sqlbase/weblinks.h"

#include <QRegularExpression>

namespace zd {

QUrl CariWebUrl(const QString& url)
{
    const QString text = url.trimmed();
    if (text.isEmpty())
        return QUrl();
    // A scheme is letters up to a colon; "host:8080" has a port, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const QRegularExpressionMatch match = scheme.match(text);
    QUrl result;
    if (match.hasMatch()) {
        const QString name = match.captured(1).toLower();
        if (name != u"http" && name != u"https")
            return QUrl();
        result = QUrl(text, QUrl::StrictMode);
    } else {
        // Text such as localhost:8080 lands here, since a digit after the colon keeps the pattern
        // from matching.
        result = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
    }
    // Catches http:foo, which parses but has no host.
    if (!result.isValid() || result.host().isEmpty())
        return QUrl();
    return result;
}

QUrl CariMailUrl(const QString& email)
{
    const QString text = email.trimmed();
    // Barring ? and & keeps extra mailto fields out.
    static const QRegularExpression address(QStringLiteral("^[^@\\s:/?#&]+@[^@\\s:/?#&]+$"));
    if (!address.match(text).hasMatch())
        return QUrl();
    return QUrl(QStringLiteral("mailto:") + text);
}

}  // namespace zd
