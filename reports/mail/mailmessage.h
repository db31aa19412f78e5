#pragma once

#include "framework/commands/stdconst.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zd {

struct MailAttachment {
    QString path;         // the file as it is on disk
    QString contentType;  // "application/pdf"
};

// The file name a mailed report's PDF gets: the layout's file name without its folder,
// its extension replaced by ".PDF"; ".PDF" for a report without a layout file.
QString MailAttachmentName(const QString& layoutFile);

// The lines of the HTML body: the message, the signature and the footer with the date
// and the product's link, each message and signature line in its own <br> pair.
QStringList MailBodyLines(const TMailData& data, const QString& productUrl, const QDate& today);

// The addresses of a recipient list separated by "," or ";" (not inside a quoted name
// or an angle address), each with or without a display name ("Ali <ali@ornek.com>");
// the bare addresses.
QStringList ParseAddressList(const QString& list);

// A header value as RFC 2047 encoded words when it is not plain ASCII; line breaks
// never reach the header.
QByteArray EncodeHeaderText(const QString& text);

// The whole message as it goes to the server: sender, recipients, subject, highest
// priority, the body in cp1254 as its content type says, then the attachments.
// Empty, with the reason in error, when an attachment cannot be read.
QByteArray BuildMailMessage(const TMailData& data, const QList<MailAttachment>& attachments,
                            const QString& productUrl, const QDateTime& now, QString* error);

}  // namespace zd
