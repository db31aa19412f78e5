/*
 * Sends mail with SendReportMail to a local SmtpTestServer and checks what the server received, or
 * that it received nothing and the error names the cause. The fixture supplies a fixed clock,
 * complete settings and a PDF in a temporary folder; single tests then change what they are about.
 * A server that cannot start skips the test instead of failing it.
 */
#include "reports/mail/smtpmailer.h"
#include "reports/mail/tests/smtptestserver.h"

#include "platform/text/clock.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "reports/mail/tests/qtprint.h"

#include <gtest/gtest.h>

using namespace zd;
using zd::test::SmtpTestServer;

namespace {

class SmtpMailerTest : public ::testing::Test {
protected:
    // SendReportMail takes the time from Clock, and the footer prints its date; without a fixed
    // one the expected body would change every day.
    void SetUp() override { Clock::SetFixed(QDateTime(QDate(2024, 1, 5), QTime(10, 30))); }
    void TearDown() override { Clock::SetFixed(QDateTime()); }

    // The recipients are one bare and one named address, parted by a semicolon. The Turkish
    // letters in subject, signature and company take the text through both the header encoding and
    // cp1254.
    TMailData Settings(int port, bool useSSL) const
    {
        TMailData data;
        data.Addr = QStringLiteral("muhasebe@musteri.com; Ayşe Kaya <ayse@musteri.com>");
        data.subject = QStringLiteral("Aylık satış raporu");
        data.Mail = QStringLiteral("Merhaba,\r\nRapor ektedir.");
        data.signature = QStringLiteral("Ali Veli\r\nŞirket Müdürü");
        data.fromCompany = QStringLiteral("Örnek Ticaret A.Ş.");
        data.fromName = QStringLiteral("Ali Veli");
        data.fromMail = QStringLiteral("ali@ornek.com");
        data.smtpHost = QStringLiteral("127.0.0.1");
        data.smtpPort = port;
        data.userName = SmtpTestServer::User();
        data.PassWord = SmtpTestServer::Password();
        data.useSSL = useSSL;
        return data;
    }

    QString Attachment()
    {
        const QString path = m_dir.filePath(QStringLiteral("SATIS.PDF"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // 16 bytes of heading and 5000 of filling make 5016, enough to spread the base64 over 88
        // lines.
        file.write(QByteArray("%PDF-1.4 deneme\n") + QByteArray(5000, 'x'));
        // The file is closed as the function returns, so its content is on disk before the mail
        // reads it. A later call in the same test writes the same path again.
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(SmtpMailerTest, DeliversTheMessageAsBuiltOverPlainAndStartTls)
{
    // The middle case leaves message and signature empty, so the body consists of the fixed lines
    // alone.
    const struct {
        const char* name;
        SmtpTestServer::Mode mode;
        bool useSSL;
        bool emptyTexts;
    } cases[] = {
        {"plain", SmtpTestServer::Plain, false, false},
        {"plain, no message and no signature", SmtpTestServer::Plain, false, true},
        {"starttls with the test CA", SmtpTestServer::StartTls, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer server;
        QString why;
        if (!server.Start(c.mode, &why))
            GTEST_SKIP() << why.toStdString();
        TMailData data = Settings(server.Port(), c.useSSL);
        if (c.emptyTexts)
            data.Mail = data.signature = QString();
        MailTransport transport;
        transport.productUrl = QStringLiteral("https://urun.example");
        // The test server's certificate is not signed by a CA the system knows, so the encrypted
        // case has to name it.
        if (c.mode == SmtpTestServer::StartTls)
            transport.caFile = server.CaFile();
        const QString pdf = Attachment();

        const MailResult result = SendReportMail(data, {{pdf, QStringLiteral("application/pdf")}}, transport);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QList<QJsonObject> messages = server.Messages(1);
        ASSERT_EQ(messages.size(), 1);
        const QJsonObject m = messages[0];
        EXPECT_EQ(m["mail_from"].toString(), "ali@ornek.com");
        // Both recipients reach the envelope in the order of the list, the second without its
        // display name.
        EXPECT_EQ(m["rcpt_tos"].toArray(), QJsonArray({"muhasebe@musteri.com", "ayse@musteri.com"}));
        EXPECT_EQ(m["from_name"].toString(), QStringLiteral("Örnek Ticaret A.Ş. (Ali Veli)"));
        EXPECT_EQ(m["from_addr"].toString(), "ali@ornek.com");
        EXPECT_EQ(m["subject"].toString(), QStringLiteral("Aylık satış raporu"));
        EXPECT_TRUE(m["x_priority"].toString().startsWith(u'1'));
        EXPECT_EQ(m["charset"].toString(), "windows-1254");
        // Shows that the connection was really upgraded when asked for, and stayed plain
        // otherwise.
        EXPECT_EQ(m["tls"].toBool(), c.useSSL);
        EXPECT_TRUE(m["authenticated"].toBool());
        const QStringList expectedLines =
            MailBodyLines(data, transport.productUrl, QDate(2024, 1, 5));
        QStringList received = m["html"].toString().split(QRegularExpression(QStringLiteral("\r?\n")));
        // The body ends with a line break, so the split leaves one empty piece at the end; it has
        // to go before the lines are compared.
        ASSERT_EQ(received.takeLast(), QString());
        EXPECT_EQ(received, expectedLines);
        // The expected lines come from MailBodyLines itself, so this checks the date against a
        // written text as well.
        EXPECT_TRUE(m["html"].toString().contains(QStringLiteral("05.01.2024 tarihinde")));
        const QJsonArray attachments = m["attachments"].toArray();
        ASSERT_EQ(attachments.size(), 1);
        EXPECT_EQ(attachments[0]["name"].toString(), "SATIS.PDF");
        EXPECT_EQ(attachments[0]["type"].toString(), "application/pdf");
        QFile receivedPdf(attachments[0]["file"].toString()), sentPdf(pdf);
        ASSERT_TRUE(receivedPdf.open(QIODevice::ReadOnly) && sentPdf.open(QIODevice::ReadOnly));
        // Compared byte for byte: base64 and the line breaks between its pieces must leave the
        // file unchanged.
        EXPECT_EQ(receivedPdf.readAll(), sentPdf.readAll());
    }
}

TEST_F(SmtpMailerTest, FailsWithAReasonAndSendsNothingItShouldNot)
{
    // Each case has one cause of failure and a piece of the text CurlFailure gives for it, so a
    // failure for another reason does not pass.
    const struct {
        const char* name;
        SmtpTestServer::Mode mode;  // NoAuth offers no STARTTLS
        bool useSSL;
        bool trustTestCa;
        bool refused;
        const char* reason;
    } cases[] = {
        {"certificate from an unknown CA", SmtpTestServer::StartTls, true, false, false, "sertifikası doğrulanamadı"},
        {"TLS asked, server without STARTTLS", SmtpTestServer::NoAuth, true, false, false, "STARTTLS"},
        {"nothing listens", SmtpTestServer::Plain, false, false, true, "bağlanılamadı"},
        {"wrong password", SmtpTestServer::Plain, false, false, false, "şifreyi kabul etmedi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer server;
        QString why;
        if (!c.refused && !server.Start(c.mode, &why))
            GTEST_SKIP() << why.toStdString();
        // In the refused case no server was started, and the port comes from RefusedPort. In the
        // StartTls case caFile stays empty, which leaves the test CA unknown.
        TMailData data = Settings(c.refused ? SmtpTestServer::RefusedPort() : server.Port(), c.useSSL);
        // The user name stays right, so only the password can be what the server turns down.
        if (QString(c.name) == "wrong password")
            data.PassWord = QStringLiteral("yanlis");
        MailTransport transport;
        // A server that hangs holds the test for about 10 seconds instead of the default 60.
        transport.timeoutSeconds = 10;
        const MailResult result = SendReportMail(data, {{Attachment(), QStringLiteral("application/pdf")}}, transport);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.reason))) << result.error.toStdString();
        if (!c.refused) {
            // An error alone is not enough: the server must not have taken a message either.
            EXPECT_TRUE(server.Messages(0, 0).isEmpty());
        }
    }
}

TEST_F(SmtpMailerTest, AnUnreadableAttachmentIsAnErrorBeforeConnecting)
{
    // Nothing answers on this port, so had the code connected first, the error would speak of the
    // connection and not of the file.
    TMailData data = Settings(SmtpTestServer::RefusedPort(), false);
    const MailResult result =
        SendReportMail(data, {{m_dir.filePath(QStringLiteral("yok.pdf")), QStringLiteral("application/pdf")}}, {});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("Ek dosya okunamadı"))) << result.error.toStdString();
}

// Line breaks in the sender's address must not add commands to the SMTP conversation.
TEST_F(SmtpMailerTest, ALineBreakInTheSenderAddressAddsNoCommand)
{
    const char* const senders[] = {
        "ali@ornek.com\r\nNOOP x",
        "ali@ornek.com>\r\nNOOP <x",
        "ali@ornek.com\nNOOP x",
        "ali@ornek.com\rNOOP x",
    };
    for (const char* sender : senders) {
        SCOPED_TRACE(sender);
        SmtpTestServer server;
        QString why;
        if (!server.Start(SmtpTestServer::NoAuth, &why))
            GTEST_SKIP() << why.toStdString();
        TMailData data = Settings(server.Port(), false);
        // With no user name no login is tried, so the conversation with this server goes straight
        // on to the sender's address.
        data.userName.clear();
        data.fromMail = QString::fromLatin1(sender);
        MailTransport transport;
        transport.timeoutSeconds = 10;
        // The result is ignored, since the server may accept or refuse such an address; what
        // counts is that it saw no NOOP.
        SendReportMail(data, {{Attachment(), QStringLiteral("application/pdf")}}, transport);
        EXPECT_EQ(server.Noops(), QStringList());
    }
}

}  // namespace
