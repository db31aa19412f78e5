#include "reports/mail/mailmessage.h"

#include "platform/text/codepage.h"
#include "platform/text/displayformat.h"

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
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString SingleLine(const QString& text)
{
    QString line = text;
    line.replace(QRegularExpression(QStringLiteral("[\r\n]+")), QStringLiteral(" "));
    return line;
}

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
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        out += encoded.mid(i, 76) + kCrLf;
    return out;
}

QByteArray QuotedDisplayName(const QString& name)
{
    if (!IsPlainAscii(name))
        return EncodeHeaderText(name);
    QString quoted = name;
    quoted.replace(QStringLiteral("\\"), QStringLiteral("\\\\")).replace(QStringLiteral("\""), QStringLiteral("\\\""));
    return '"' + quoted.toLatin1() + '"';
}

// RFC 2231 for a file name that is not plain ASCII.
QByteArray FileNameParameter(const QString& parameter, const QString& fileName)
{
    if (IsPlainAscii(fileName) && !fileName.contains(u'"') && !fileName.contains(u'\\'))
        return parameter.toLatin1() + "=\"" + fileName.toLatin1() + '"';
    return parameter.toLatin1() + "*=UTF-8''" + fileName.toUtf8().toPercentEncoding();
}

QByteArray NewBoundary()
{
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
    const int offset = now.offsetFromUtc() / 60;
    const QByteArray zone = QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', qAbs(offset) / 60, qAbs(offset) % 60).toLatin1();
    return QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + ' ' + zone;
}

}  // namespace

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
    QStringList addresses;
    static const QRegularExpression angle(QStringLiteral("<([^<>]*)>"));
    for (const QString& part : list.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QRegularExpressionMatch match = angle.match(part);
        const QString address = SingleLine(match.hasMatch() ? match.captured(1) : part).trimmed();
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
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        QString one(line[i]);
        if (line[i].isHighSurrogate() && i + 1 < line.size())
            one += line[++i];
        const QByteArray bytes = one.toUtf8();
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
    message += "From: " + QuotedDisplayName(sender) + " <" + SingleLine(data.fromMail).trimmed().toUtf8() + '>' + kCrLf;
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
    message += Base64Lines(EncodeText(body, CodePage::Cp1254));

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
