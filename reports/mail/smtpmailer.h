#pragma once

#include "framework/commands/stdconst.h"
#include "reports/mail/mailmessage.h"

#include <QList>
#include <QString>

namespace zd {

// What the transport needs beyond the mail settings, from [RAPOR] of the options file.
struct MailTransport {
    QString caFile;        // MAILCAFILE: trusted beside the system's certificates; empty for none
    QString productUrl;    // MAILPRODUCTURL: the link of the footer
    int timeoutSeconds = 60;  // connecting, and any stall of the conversation
};

MailTransport ReadMailTransport();

struct MailResult {
    bool ok = false;
    QString error;  // a Turkish text with the transport's own detail; empty when sent
};

// The remark of the error box of a mail that could not be sent.
QString MailErrorRemark();

// Sends one message over SMTP and waits for the end; safe on any thread. With useSSL
// the connection must be upgraded with STARTTLS before anything else is sent, and the
// server's certificate must verify. Every address of data.Addr is a recipient.
MailResult SendReportMail(const TMailData& data, const QList<MailAttachment>& attachments,
                          const MailTransport& transport);

}  // namespace zd
