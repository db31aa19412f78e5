/*
 * Builds a mail as the bytes of a multipart/mixed MIME message. BuildMailMessage reads the
 * attachments first, then writes the headers, the HTML part from MailBodyLines and one base64 part
 * for each file. Names, subject and addresses lose their line breaks on the way into a header,
 * through SingleLine or the functions that call it. ParseAddressList also serves the SMTP side, so
 * the envelope and the headers carry the same bare addresses.
 */
#include "reports/mail/mailmessage.h"

#include "platform/text/codepage.h"
#include "platform/text/displayformat.h"
#include "platform/text/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace zd {

namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// A TStrings-like split: CR LF, LF or CR end a line; a last empty line is no line.
QStringList TextLines(const QString& text)
{
    // The CR LF pair stands first in the pattern; after the single characters it would count as
    // two breaks and add an empty line.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Only one empty line goes: "a\n\n" still gives "a" and "". An empty text splits into one
    // empty line and so ends as no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString SingleLine(const QString& text)
{
    QString line = text;
    // A whole run of breaks becomes one space, so "Ali\r\nVeli" gives "Ali Veli".
    line.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
    return line;
}

// Printable ASCII only: a tab or another control character also sends the text down the encoded
// way. An empty text counts as plain.
bool IsPlainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

QByteArray Base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray out;
    // MIME allows 76 characters in a base64 line, which hold 57 bytes: 100 bytes become 136
    // characters, in lines of 76 and 60. Empty input gives no line.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + kCrLf;
    return out;
}

QByteArray QuotedDisplayName(const QString& name)
{
    const QString line = SingleLine(name);
    // Encoded words go out without quotes, since a reader does not decode them inside a quoted
    // string.
    if (!IsPlainAscii(line))
        return EncodeHeaderText(line);
    QString quoted = line;
    // Backslashes are doubled before quotes are escaped. The other way round, the backslash put
    // before a quote would be doubled too, and the quote would end the string early.
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
    return '"' + quoted.toLatin1() + '"';
}

// RFC 2231 for a file name that is not plain ASCII.
QByteArray FileNameParameter(const QString& parameter, const QString& fileName)
{
    // A quote or a backslash also takes the percent form, so the quoted form needs no escaping.
    // With the parameter "name", "ek ş.pdf" goes out as name*=UTF-8''ek%20%C5%9F.pdf.
    if (IsPlainAscii(fileName) && !fileName.contains(u'"') && !fileName.contains(u'\\'))
        return parameter.toLatin1() + "=\"" + fileName.toLatin1() + '"';
    return parameter.toLatin1() + "*=UTF-8''" + fileName.toUtf8().toPercentEncoding();
}

// The HTML body in cp1254, as its content type says; a character cp1254 has no byte for
// goes as a numeric character reference instead of a '?'.
QByteArray Cp1254Html(const QString& html)
{
    QString text;
    text.reserve(html.size());
    // Goes by code point, not by QChar, so a character made of two surrogates gives one reference:
    // U+1F600 becomes &#128512;.
    for (const char32_t c : html.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        text += CanEncode(one, CodePage::Cp1254) ? one : QStringLiteral("&#%1;").arg(quint32(c));
    }
    return EncodeText(text, CodePage::Cp1254);
}

QByteArray NewBoundary()
{
    // "=_" cannot occur in base64 text, so no body line can match the boundary. Because of the "="
    // the Content-Type header has to quote it.
    return "=_zd_" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) +
           QByteArray::number(QRandomGenerator::system()->generate64(), 36);
}

QByteArray MessageId(const QString& fromMail)
{
    QString domain = fromMail.section(u'@', 1).trimmed();
    if (domain.isEmpty() || !IsPlainAscii(domain) || domain.contains(u'>'))
        domain = QStringLiteral("localhost");
    return '<' + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + '.' +
           QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 16) + '@' + domain.toLatin1() + '>';
}

QByteArray HeaderDate(const QDateTime& now)
{
    // The offset in minutes; its sign is written apart from its size, so -210 gives "-0330".
    const int offset = now.offsetFromUtc() / 60;
    const QByteArray zone = QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', qAbs(offset) / 60, qAbs(offset) % 60).toLatin1();
    // The C locale keeps the day and month names English, as the Date header requires, whatever
    // the user's language.
    return QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + ' ' + zone;
}

}  // namespace

QString MailAttachmentName(const QString& layoutFile)
{
    const QString name = QFileInfo(FromStoredPath(layoutFile)).fileName();
    if (name.isEmpty())
        return QStringLiteral(".PDF");
    // Only the last extension goes: "SATIS.v2.rpt" gives "SATIS.v2.PDF". A name whose only dot
    // comes first is kept whole, so ".rpt" gives ".rpt.PDF".
    const int dot = name.lastIndexOf(u'.');
    return CleanFileName((dot > 0 ? name.left(dot) : name) + QStringLiteral(".PDF"));
}

QStringList MailBodyLines(const TMailData& data, const QString& productUrl, const QDate& today)
{
    QStringList lines{QStringLiteral("<html><body>")};
    for (const QString& line : TextLines(data.Mail))
        lines << QStringLiteral("<br>") + line + QStringLiteral("</br>");
    lines << QString() << QStringLiteral("<br/><hr/><br/>");
    for (const QString& line : TextLines(data.signature))
        lines << QStringLiteral("<br>") + line + QStringLiteral("</br>");
    lines << QStringLiteral("<br/><hr/>");
    lines << QStringLiteral("<br>") + FormatDateTime(QStringLiteral("dd.mm.yyyy"), QDateTime(today, QTime())) +
                 QStringLiteral(" tarihinde <b><a href=\"") + productUrl.toHtmlEscaped() +
                 QStringLiteral("\">BRUMELKA</a></b> ile gönderilmiştir");
    lines << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

QStringList ParseAddressList(const QString& list)
{
    // A separator inside a quoted name ("Kaya, Ayşe") or an angle address parts nothing.
    QStringList parts{QString()};
    bool quoted = false, angled = false;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list[i];
        // An escaped character inside quotes is copied together with its backslash, so \" does not
        // end the quoted name.
        if (quoted && c == u'\\' && i + 1 < list.size()) {
            parts.last() += c;
            parts.last() += list[++i];
            continue;
        }
        if (c == u'"' && !angled)
            quoted = !quoted;
        else if (c == u'<' && !quoted)
            angled = true;
        else if (c == u'>' && !quoted)
            angled = false;
        // A quote or "<" that is never closed keeps the rest of the list in one part.
        if ((c == u',' || c == u';') && !quoted && !angled)
            parts << QString();
        else
            parts.last() += c;
    }
    QStringList addresses;
    static const QRegularExpression angle(QStringLiteral("<([^<>]*)>"));
    for (const QString& part : parts) {
        const QRegularExpressionMatch match = angle.match(part);
        // A part without angle brackets is taken whole. A line break inside becomes a space, which
        // matters because the result goes into headers and SMTP commands.
        const QString address = SingleLine(match.hasMatch() ? match.captured(1) : part).trimmed();
        // Empty parts are dropped here, so ";;" gives no address.
        if (!address.isEmpty())
            addresses << address;
    }
    return addresses;
}

QByteArray EncodeHeaderText(const QString& text)
{
    const QString line = SingleLine(text);
    if (IsPlainAscii(line))
        return line.toLatin1();
    // Encoded words of at most 75 characters, never splitting a character.
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // The words are folded onto lines of their own; a reader drops the white space between
        // neighbouring encoded words, so the text joins up again.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        QString one(line[i]);
        // Both halves of a surrogate pair go together, as one half alone has no UTF-8 form.
        if (line[i].isHighSurrogate() && i + 1 < line.size())
            one += line[++i];
        const QByteArray bytes = one.toUtf8();
        // The base64 length the chunk would reach with this character. At most 45 bytes give 60
        // characters, and the 12 around them make 72, below the limit of 75.
        if ((chunk.size() + bytes.size() + 2) / 3 * 4 > 60)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

QByteArray BuildMailMessage(const TMailData& data, const QList<MailAttachment>& attachments,
                            const QString& productUrl, const QDateTime& now, QString* error)
{
    // Read in full before anything is composed, so a failure returns no half-made message. The
    // order matches attachments, and the loop below relies on the shared index.
    QList<QPair<QString, QByteArray>> files;
    for (const MailAttachment& attachment : attachments) {
        QFile file(attachment.path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("Ek dosya okunamadı: %1 (%2)").arg(attachment.path, file.errorString());
            return {};
        }
        files.append({QFileInfo(attachment.path).fileName(), file.readAll()});
    }

    const QByteArray boundary = NewBoundary();
    QByteArray message;
    const QString sender = data.fromCompany + QStringLiteral(" (") + data.fromName + QStringLiteral(")");
    // Without any address value(0) is an empty string and the header ends in "<>".
    message += "From: " + QuotedDisplayName(sender) + " <" + ParseAddressList(data.fromMail).value(0).toUtf8() + '>' + kCrLf;
    message += "To: " + ParseAddressList(data.Addr).join(QStringLiteral(", ")).toUtf8() + kCrLf;
    message += "Subject: " + EncodeHeaderText(data.subject) + kCrLf;
    message += "Date: " + HeaderDate(now) + kCrLf;
    message += "Message-ID: " + MessageId(data.fromMail) + kCrLf;
    message += "X-Priority: 1 (Highest)" + kCrLf + "Importance: High" + kCrLf;
    message += "MIME-Version: 1.0" + kCrLf;
    message += "Content-Type: multipart/mixed; boundary=\"" + boundary + '"' + kCrLf + kCrLf;

    message += "--" + boundary + kCrLf;
    message += "Content-Type: text/html;charset=windows-1254" + kCrLf;
    message += "Content-Transfer-Encoding: base64" + kCrLf + kCrLf;
    const QString body = MailBodyLines(data, productUrl, now.date()).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // Base64Lines ends its last line with CR LF, so the boundary that follows starts a line of its
    // own, as MIME requires.
    message += Base64Lines(Cp1254Html(body));

    for (int i = 0; i < files.size(); ++i) {
        message += "--" + boundary + kCrLf;
        message += "Content-Type: " + attachments[i].contentType.toLatin1() + "; " +
                   FileNameParameter(QStringLiteral("name"), files[i].first) + kCrLf;
        message += "Content-Transfer-Encoding: base64" + kCrLf;
        message += "Content-Disposition: attachment; " + FileNameParameter(QStringLiteral("filename"), files[i].first) +
                   kCrLf + kCrLf;
        message += Base64Lines(files[i].second);
    }
    message += "--" + boundary + "--" + kCrLf;
    return message;
}

}  // namespace zd
