/*
 * Delivers one message through libcurl's SMTP client and blocks until the conversation ends.
 * SendReportMail checks the recipients, has the whole message built in memory and lets curl pull
 * it through ReadChunk. Failures before the connection and curl's own codes both become text in
 * MailResult::error; ok is set only when curl reports success.
 */
#include "reports/mail/smtpmailer.h"

#include "framework/core/appoptions.h"
#include "platform/text/clock.h"

#include <QDir>
#include <curl/curl.h>
#include <mutex>

namespace zd {

namespace {

// The message and how much of it curl has taken; sent never passes data.size(). It must outlive
// curl_easy_perform, which reads through its address.
struct Upload {
    QByteArray data;
    qsizetype sent = 0;
};

size_t ReadChunk(char* buffer, size_t size, size_t count, void* userData)
{
    auto* upload = static_cast<Upload*>(userData);
    // The smaller of curl's buffer and what is left: 40000 bytes through a buffer of 16384 go as
    // 16384, 16384 and 7232. The next call returns 0, which tells curl the message is complete.
    const size_t n = std::min<size_t>(size * count, size_t(upload->data.size() - upload->sent));
    memcpy(buffer, upload->data.constData() + upload->sent, n);
    upload->sent += qsizetype(n);
    return n;
}

QString CurlFailure(CURLcode code, const QString& host, int port)
{
    const QString server = host + u':' + QString::number(port);
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Mail sunucusunun adı bulunamadı: %1").arg(host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Mail sunucusuna bağlanılamadı: %1").arg(server);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Mail sunucusu zamanında yanıt vermedi: %1").arg(server);
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Mail sunucusu şifreli bağlantıyı (STARTTLS) desteklemiyor: %1").arg(server);
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Mail sunucusunun sertifikası doğrulanamadı: %1").arg(server);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Mail sunucusuyla şifreli bağlantı kurulamadı: %1").arg(server);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Mail sunucusu kullanıcı adını veya şifreyi kabul etmedi");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Mail sunucusuyla bağlantı koptu: %1").arg(server);
    // Every code not listed above reads as a refusal by the server; the detail the caller appends
    // tells the cases apart.
    default:
        return QStringLiteral("Mail sunucusu maili kabul etmedi: %1").arg(server);
    }
}

void EnsureCurl()
{
    static std::once_flag once;
    // Mails can start on several threads; call_once makes the others wait until the one
    // initialisation is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Reads two values from the options file; timeoutSeconds is not read and keeps its default.
MailTransport ReadMailTransport()
{
    TAppOptions options(scIniFile);
    options.SetValue(OptionsFileName());
    TBaseReaderWriter* rw = options.ReaderWriter();
    MailTransport transport;
    transport.caFile = rw->ReadString(QStringLiteral("RAPOR"), QStringLiteral("MAILCAFILE"), QString());
    transport.productUrl = rw->ReadString(QStringLiteral("RAPOR"), QStringLiteral("MAILPRODUCTURL"),
                                          QStringLiteral("https://www.brumelka.com.tr"));
    return transport;
}

QString MailErrorRemark()
{
    return QStringLiteral("Mail Gönderirken Hata oluştu");
}

MailResult SendReportMail(const TMailData& data, const QList<MailAttachment>& attachments,
                          const MailTransport& transport)
{
    MailResult result;
    const QStringList recipients = ParseAddressList(data.Addr);
    if (recipients.isEmpty()) {
        result.error = QStringLiteral("Alıcı mail adresi boş");
        return result;
    }
    Upload upload;
    // Built before any curl handle exists, so an unreadable attachment costs no connection and its
    // reason is already in result.error.
    upload.data = BuildMailMessage(data, attachments, transport.productUrl, Clock::Now(), &result.error);
    if (upload.data.isEmpty())
        return result;

    EnsureCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = QStringLiteral("Mail gönderimi başlatılamadı");
        return result;
    }
    // Zeroed, so it still reads as an empty text when curl fails without writing a detail.
    char detail[CURL_ERROR_SIZE] = {};
    const QString host = data.smtpHost.trimmed();
    const QByteArray url = (QStringLiteral("smtp://") + (host.contains(u':') ? u'[' + host + u']' : host) + u':' +
                            QString::number(data.smtpPort))
                               .toUtf8();
    // The address as the header has it: a line break would start a command of its own.
    const QByteArray from = '<' + ParseAddressList(data.fromMail).value(0).toUtf8() + '>';
    curl_slist* rcpt = nullptr;
    for (const QString& address : recipients)
        rcpt = curl_slist_append(rcpt, ('<' + address.toUtf8() + '>').constData());
    const QByteArray user = data.userName.toUtf8();
    const QByteArray password = data.PassWord.toUtf8();
    const QByteArray caFile = transport.caFile.toUtf8();

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(transport.timeoutSeconds));
    // Less than one byte a second for timeoutSeconds ends the transfer as a timeout. The total
    // time has no limit, so a large attachment on a slow line can still finish.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(transport.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadChunk);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Without a user name no credentials are set, for servers that take mail without a login.
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    if (data.useSSL) {
        // Nothing, the credentials least of all, goes out before STARTTLS succeeded.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        // The first option checks the certificate's chain, the second that the certificate was
        // issued for this host; either alone would let a wrong server pass.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
            // CAINFO replaces curl's default bundle, so the system's directory is named as well to
            // keep its certificates valid beside the configured one.
            if (QDir(QStringLiteral("/etc/ssl/certs")).exists())
                curl_easy_setopt(curl, CURLOPT_CAPATH, "/etc/ssl/certs");
        }
    } else {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
    }

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        result.ok = true;
    } else {
        result.error = CurlFailure(code, host, data.smtpPort);
        // The text for the user comes first, then in brackets on a new line curl's detail, or its
        // general text for the code when there is none.
        const QString own = QString::fromUtf8(detail).trimmed();
        result.error += QStringLiteral("\r\n(") + (own.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : own) +
                        u')';
    }
    // curl keeps only the pointer to this list, so it may be freed only after the transfer.
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace zd
