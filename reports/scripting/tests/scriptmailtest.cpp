/*
 * Runs report scripts that send mail and checks what a local SMTP test server receives from them.
 * Each test starts the server, stores mail settings that point at its port, runs a one-statement
 * script and then looks at the messages, the error boxes or the temporary folders. The settings
 * must be stored before the script runs, because the script call carries just the file, subject,
 * body and addresses. The fixture fixes the clock and saves a small layout, so that the expected
 * body and PDF text are known in advance.
 */
#include "reports/scripting/tests/scriptlibraryfixture.h"

#include "framework/core/tools.h"
#include "framework/mailsettings/mailsettings.h"
#include "platform/report/report.h"
#include "platform/text/clock.h"
#include "reports/mail/mailmessage.h"
#include "reports/mail/smtpmailer.h"
#include "reports/mail/tests/smtptestserver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zd;
using namespace zd::test;

namespace {

// Printed by the layout and looked for in the PDF text; the letters ı, ş and Ö show that Turkish
// characters survive the export.
const QString kTitle = QStringLiteral("Aylık Satış Özeti");

class ScriptMailTest : public ScriptLibraryTest {
protected:
    void SetUp() override
    {
        ScriptLibraryTest::SetUp();
        // The mail body depends on the date: the first test hands the same 8 March 2024 to
        // MailBodyLines for the expected text.
        Clock::SetFixed(QDateTime(QDate(2024, 3, 8), QTime(9, 0)));
        TReport layout;
        ReportPage* page = layout.AddPage(QStringLiteral("Sayfa1"));
        ReportBand* header = page->AddBand(ReportBand::PageHeader, QStringLiteral("PageHeader1"));
        header->height = 40;
        auto* title = header->Add<ReportMemo>(QStringLiteral("Baslik"));
        title->SetRect(0, 0, 400, 30);
        title->text = kTitle;
        // The base name matters: the attachment is expected as SATIS.PDF.
        m_layout = m_dir.filePath(QStringLiteral("SATIS.fr3"));
        ASSERT_TRUE(layout.SaveToFile(m_layout));
    }
    void TearDown() override
    {
        // A null time replaces the fixed one, so that 8 March 2024 does not leak into later tests.
        Clock::SetFixed(QDateTime());
        ScriptLibraryTest::TearDown();
    }
    // Returns what it stored, so that a test can build the expected mail body from the same data.
    // The default password is the one the server knows; other values drive the tests where nothing
    // may be sent.
    TMailData StoreSettings(int port, const QString& password = SmtpTestServer::Password())
    {
        TMailData settings;
        settings.fromCompany = QStringLiteral("Örnek Ticaret");
        settings.fromName = QStringLiteral("Ali Veli");
        settings.fromMail = QStringLiteral("ali@ornek.com");
        settings.smtpHost = QStringLiteral("127.0.0.1");
        settings.smtpPort = port;
        settings.userName = SmtpTestServer::User();
        settings.PassWord = password;
        settings.signature = QStringLiteral("Ali Veli\r\nMuhasebe");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // one to return.
        EXPECT_TRUE(WriteMailData(settings));
        return settings;
    }
    // Makes the call the single statement of a script. A failed ASSERT here leaves only this
    // helper, so the calling test still goes on to its own checks.
    void RunScript(const QString& call)
    {
        Script script;
        QString error;
        ASSERT_TRUE(Run(script, QStringLiteral("begin\n  %1;\nend.").arg(call), &error)) << error.toStdString();
    }
    // Writes the path with backslashes, so /tmp/x/SATIS.fr3 is passed as \tmp\x\SATIS.fr3 and has
    // to be found all the same. Both values go into one arg call, so a "%2" within the path is not
    // taken for the second placeholder.
    QString ReportCall(const QString& addresses)
    {
        return QStringLiteral("SendMailReport('%1', 'Satış raporu', 'Merhaba' + #13#10 + 'Rapor ektedir', '%2')")
            .arg(QString(m_layout).replace(QLatin1Char('/'), QLatin1Char('\\')), addresses);
    }
    // Counts folders by their "mail" prefix; 0 after a script means that the sending cleared away
    // its working folder.
    int MailFoldersLeft() const
    {
        return int(QDir(GetTempDir()).entryList({QStringLiteral("mail*")}, QDir::Dirs | QDir::NoDotAndDotDot).size());
    }

    QTemporaryDir m_dir;
    QString m_layout;
};

// The "-" makes pdftotext write to standard output instead of a file. If the program cannot be
// started the text is empty, and the caller's search for the title fails.
QString PdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(ScriptMailTest, TheLayoutArrivesAsPdfWithTheMessageLinesAndLeavesNoFileBehind)
{
    SmtpTestServer server;
    QString why;
    if (!server.Start(SmtpTestServer::Plain, &why))
        GTEST_SKIP() << why.toStdString();
    TMailData data = StoreSettings(server.Port());
    RunScript(ReportCall(QStringLiteral("muhasebe@musteri.com")));

    const QList<QJsonObject> messages = server.Messages(1);
    ASSERT_EQ(messages.size(), 1);
    const QJsonObject m = messages[0];
    EXPECT_EQ(m["subject"].toString(), QStringLiteral("Satış raporu"));
    EXPECT_EQ(m["from_name"].toString(), QStringLiteral("Örnek Ticaret (Ali Veli)"));
    // The stored settings carry no body, so the text that the script builds with #13#10 is filled
    // in before MailBodyLines makes the expected lines.
    data.Mail = QStringLiteral("Merhaba\r\nRapor ektedir");
    QStringList received = m["html"].toString().split(QRegularExpression(QStringLiteral("\r?\n")));
    // The body ends with a line break, so the split leaves an empty last part; taking it off lets
    // the rest be compared line by line.
    ASSERT_EQ(received.takeLast(), QString());
    EXPECT_EQ(received, MailBodyLines(data, ReadMailTransport().productUrl, QDate(2024, 3, 8)));
    const QJsonArray attachments = m["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments[0]["name"].toString(), QStringLiteral("SATIS.PDF"));
    EXPECT_EQ(attachments[0]["type"].toString(), QStringLiteral("application/pdf"));
    EXPECT_TRUE(PdfText(attachments[0]["file"].toString()).contains(kTitle));
    EXPECT_EQ(MailFoldersLeft(), 0);
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

// Three reasons to send nothing, one after the other: an empty password, an empty address list and
// a layout file that does not exist. None of them may raise a script error or show a box.
TEST_F(ScriptMailTest, UnmetSettingsSendNothingAndSayNothing)
{
    SmtpTestServer server;
    QString why;
    if (!server.Start(SmtpTestServer::Plain, &why))
        GTEST_SKIP() << why.toStdString();
    StoreSettings(server.Port(), QString());
    RunScript(ReportCall(QStringLiteral("muhasebe@musteri.com")));
    // Full settings again, so that the next two calls can stop only at the address and at the
    // missing file.
    StoreSettings(server.Port());
    RunScript(ReportCall(QString()));
    RunScript(QStringLiteral("SendMailReport('%1', 'K', 'M', 'a@b.com')").arg(m_dir.filePath(QStringLiteral("YOK.fr3"))));
    EXPECT_TRUE(server.Messages(0, 500).isEmpty());
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(ScriptMailTest, ARefusedLoginShowsTheErrorBox)
{
    SmtpTestServer server;
    QString why;
    if (!server.Start(SmtpTestServer::Plain, &why))
        GTEST_SKIP() << why.toStdString();
    StoreSettings(server.Port(), QStringLiteral("yanlis"));
    RunScript(ReportCall(QStringLiteral("muhasebe@musteri.com")));
    // ASSERT, because the lines below read the last box and need one to be there.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, MailErrorRemark());
    EXPECT_FALSE(presenter.Last().text.isEmpty());
    EXPECT_TRUE(server.Messages(0, 0).isEmpty());
    // The working folder has to go after a failed sending too.
    EXPECT_EQ(MailFoldersLeft(), 0);
}

TEST_F(ScriptMailTest, AttachmentsAreTheFirst33ExistingFiles)
{
    SmtpTestServer server;
    QString why;
    if (!server.Start(SmtpTestServer::Plain, &why))
        GTEST_SKIP() << why.toStdString();
    StoreSettings(server.Port());
    QStringList files;
    for (int i = 1; i <= 40; ++i) {
        // Padded to two digits, so the names run from ek01.txt to ek40.txt.
        const QString path = m_dir.filePath(QStringLiteral("ek%1.txt").arg(i, 2, 10, QLatin1Char('0')));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        files << path;
        // The missing file stands second in a list of 41. If it counted towards the 33, the last
        // attachment would be ek32.txt instead of ek33.txt.
        if (i == 1)
            files << m_dir.filePath(QStringLiteral("yok.txt"));
    }
    RunScript(QStringLiteral("SendMailAttachment('%1', 'Ekler', 'Ekte', 'a@b.com')").arg(files.join(QLatin1Char(';'))));
    // A list without an existing file still sends its message, just with no attachments.
    RunScript(QStringLiteral("SendMailAttachment('%1', 'Eksiz', 'Yok', 'a@b.com')").arg(m_dir.filePath(QStringLiteral("yok.txt"))));
    const QList<QJsonObject> messages = server.Messages(2);
    ASSERT_EQ(messages.size(), 2);
    const QJsonArray attachments = messages[0]["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 33);
    EXPECT_EQ(attachments[0]["name"].toString(), QStringLiteral("ek01.txt"));
    EXPECT_EQ(attachments[32]["name"].toString(), QStringLiteral("ek33.txt"));
    EXPECT_TRUE(messages[1]["attachments"].toArray().isEmpty());
}

}  // namespace
