/*
 * Tests mailing a report from the viewer, from the command to the closing message box, against a
 * local SMTP test server. The fixture prepares a sample report, shows a viewer on it and replaces
 * user dialogs with scripted answers. A test stores mail settings for the server's port, scripts
 * the settings dialog, triggers the command and runs the event loop until a box appears. It then
 * checks the box, what the server received and that no temporary folder remains.
 */
#include "reports/viewer/tests/viewertestsupport.h"

#include "framework/core/tools.h"
#include "framework/mailsettings/maildata.h"
#include "framework/mailsettings/mailsettings.h"
#include "platform/report/report.h"
#include "platform/text/clock.h"
#include "platform/text/inifile.h"
#include "framework/core/appoptions.h"
#include "reports/exports/tests/samplereport.h"
#include "reports/mail/tests/smtptestserver.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;
using namespace zd::test;

namespace {

// Needs the pdftotext program; the "-" argument sends the text to standard output. If the program
// cannot run, the result is empty and the caller's expectation fails.
QString PdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Members are destroyed in reverse order, so the viewer goes before the presenter and before the
// data module whose report it shows.
class ViewerMailTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The mail body contains the date, so the clock is held at 8 March 2024 to make
        // "08.03.2024" predictable.
        Clock::SetFixed(QDateTime(QDate(2024, 3, 8), QTime(9, 0)));
        BuildSampleReport(m_dataModule.report(), 30);
        m_dataModule.report().fileName = QStringLiteral("C:\\Raporlar\\STOKLISTESI.fr3");
        ASSERT_TRUE(m_dataModule.report().Prepare());
        // Set before show(): otherwise FormShow() would clear the report that has just been
        // prepared.
        m_viewer.FReportLoaded = true;
        m_viewer.show();
    }
    void TearDown() override
    {
        Clock::SetFixed(QDateTime());
        ProgramFolderTest::TearDown();
    }

    // The stored settings, as the settings dialog keeps them.
    void StoreSettings(int port, bool useSSL)
    {
        TMailData settings;
        settings.fromCompany = QStringLiteral("Örnek Ticaret");
        settings.fromName = QStringLiteral("Ali Veli");
        settings.fromMail = QStringLiteral("ali@ornek.com");
        settings.smtpHost = QStringLiteral("127.0.0.1");
        settings.smtpPort = port;
        settings.useSSL = useSSL;
        settings.userName = SmtpTestServer::User();
        settings.PassWord = SmtpTestServer::Password();
        settings.signature = QStringLiteral("Ali Veli\r\nMuhasebe");
        ASSERT_TRUE(WriteMailData(settings));
    }

    // The user fills in the recipient, the subject and the message and presses OK.
    void AnswerSettingsDialog(const QString& addr)
    {
        m_presenter.OnDialog(QStringLiteral("TmailDataFrm"), [addr](QDialog& dialog) {
            dialog.show();
            dialog.findChild<QLineEdit*>(QStringLiteral("mailaddr"))->setText(addr);
            dialog.findChild<QLineEdit*>(QStringLiteral("subject"))->setText(QStringLiteral("Stok listesi"));
            dialog.findChild<QPlainTextEdit*>(QStringLiteral("mail"))->setPlainText(QStringLiteral("Merhaba\r\nListe ektedir"));
            // Goes through the real OK button, so the dialog's own handling decides the result
            // that is returned to the viewer.
            dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            return dialog.result();
        });
    }

    // Runs the window's events until one more box has been shown.
    bool WaitForBox(int shownBefore)
    {
        QElapsedTimer timer;
        timer.start();
        // The sending ends through the event loop, so events have to be processed while waiting.
        // The loop gives up after 20 seconds, and the count then makes the method return false, as
        // it does if two boxes came at once.
        while (m_presenter.Shown().size() == shownBefore && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return m_presenter.Shown().size() == shownBefore + 1;
    }

    int MailFoldersLeft() const
    {
        // The pattern matches the "mailXXXXXX" folders that MailReportAsPDF creates.
        return int(QDir(GetTempDir()).entryList({QStringLiteral("mail*")}, QDir::Dirs | QDir::NoDotAndDotDot).size());
    }

    TBaseDataModule m_dataModule;
    ScriptedPresenter m_presenter;
    ScopedPresenter m_scope{m_presenter};
    ViewerOn<TraporForm> m_viewer{m_dataModule};
};

// The same viewer sends all three mails in turn, so each case also depends on the one before
// having re-enabled the command.
TEST_F(ViewerMailTest, TheReportArrivesAsPdfAndTheSuccessBoxFollows)
{
    const struct {
        const char* name;
        SmtpTestServer::Mode mode;
        const char* layoutFile;
        const char* attachment;
    } cases[] = {
        {"plain", SmtpTestServer::Plain, "C:\\Raporlar\\STOKLISTESI.fr3", "STOKLISTESI.PDF"},
        {"starttls with the CA of the settings", SmtpTestServer::StartTls, "raporlar/stok.listesi.fr3", "stok.listesi.PDF"},
        {"a report without a layout file", SmtpTestServer::Plain, "", ".PDF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer server;
        QString why;
        // A skip leaves the whole test, so the cases after this one are not run either.
        if (!server.Start(c.mode, &why))
            GTEST_SKIP() << why.toStdString();
        StoreSettings(server.Port(), c.mode == SmtpTestServer::StartTls);
        // Written in every case, so the plain case that follows the TLS one does not inherit its
        // CA file.
        IniFile(OptionsFileName())
            .WriteString(QStringLiteral("RAPOR"), QStringLiteral("MAILCAFILE"),
                         c.mode == SmtpTestServer::StartTls ? server.CaFile() : QString());
        m_dataModule.report().fileName = QString::fromLatin1(c.layoutFile);
        AnswerSettingsDialog(QStringLiteral("muhasebe@musteri.com, mudur@musteri.com"));
        const int shownBefore = m_presenter.Shown().size();

        m_viewer.reportExport(11);
        // Checked before any events are processed, while the mail is still under way.
        EXPECT_TRUE(m_viewer.MailOnItsWay());
        EXPECT_FALSE(m_viewer.Action(QStringLiteral("cmdSendMail"))->isEnabled());
        EXPECT_TRUE(m_viewer.isEnabled());  // the window stays usable meanwhile
        ASSERT_TRUE(WaitForBox(shownBefore));
        const MessageRequest& box = m_presenter.Last();
        EXPECT_EQ(box.instruction, QStringLiteral("Bilgi"));
        EXPECT_EQ(box.remark, QStringLiteral("Mail Gönderildi"));
        EXPECT_EQ(box.text, QStringLiteral("Raporunuz muhasebe@musteri.com, mudur@musteri.com adresine başarıyla gönderildi"));
        EXPECT_EQ(box.glyph, 140);
        EXPECT_TRUE(m_viewer.Action(QStringLiteral("cmdSendMail"))->isEnabled());

        const QList<QJsonObject> messages = server.Messages(1);
        ASSERT_EQ(messages.size(), 1);
        const QJsonObject m = messages[0];
        EXPECT_EQ(m["from_name"].toString(), QStringLiteral("Örnek Ticaret (Ali Veli)"));
        EXPECT_EQ(m["subject"].toString(), QStringLiteral("Stok listesi"));
        // The single address line with a comma has to reach the server as two recipients.
        EXPECT_EQ(m["rcpt_tos"].toArray(), QJsonArray({"muhasebe@musteri.com", "mudur@musteri.com"}));
        EXPECT_EQ(m["tls"].toBool(), c.mode == SmtpTestServer::StartTls);
        const QString html = m["html"].toString();
        for (const char* line : {"<br>Merhaba</br>", "<br>Liste ektedir</br>", "<br>Ali Veli</br>", "<br>Muhasebe</br>",
                                 "08.03.2024 tarihinde"})
            EXPECT_TRUE(html.contains(QString::fromUtf8(line))) << line;
        const QJsonArray attachments = m["attachments"].toArray();
        ASSERT_EQ(attachments.size(), 1);
        EXPECT_EQ(attachments[0]["name"].toString(), QString::fromLatin1(c.attachment));
        EXPECT_EQ(attachments[0]["type"].toString(), "application/pdf");
        // Reads the attachment as the server stored it, which shows that the report's content
        // arrived and not merely a file with the right name.
        EXPECT_TRUE(PdfText(attachments[0]["file"].toString()).contains(SampleTitle()));
        EXPECT_EQ(MailFoldersLeft(), 0);  // the PDF is not left behind
    }
}

// Covers two failures at different stages: a server whose certificate is rejected, and a port
// where nothing answers. Each has to end in one error box that names the reason.
TEST_F(ViewerMailTest, AFailedMailShowsTheErrorBox)
{
    const struct {
        const char* name;
        SmtpTestServer::Mode mode;
        bool refused;
        const char* reason;
    } cases[] = {
        {"certificate not trusted without the CA setting", SmtpTestServer::StartTls, false, "sertifika"},
        {"connection refused", SmtpTestServer::Plain, true, "bağlanılamadı"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpTestServer server;
        QString why;
        // In the refused case the server is deliberately not started, and a port that refuses
        // connections is stored instead.
        if (!c.refused && !server.Start(c.mode, &why))
            GTEST_SKIP() << why.toStdString();
        // No CA file is written in this test, which is what makes the TLS case fail on the
        // certificate.
        StoreSettings(c.refused ? SmtpTestServer::RefusedPort() : server.Port(), c.mode == SmtpTestServer::StartTls);
        AnswerSettingsDialog(QStringLiteral("muhasebe@musteri.com"));
        const int shownBefore = m_presenter.Shown().size();
        m_viewer.reportExport(11);
        ASSERT_TRUE(WaitForBox(shownBefore));
        EXPECT_EQ(m_presenter.Last().instruction, QStringLiteral("Hata"));
        EXPECT_EQ(m_presenter.Last().remark, QStringLiteral("Mail Gönderirken Hata oluştu"));
        EXPECT_TRUE(m_presenter.Last().text.contains(QString::fromUtf8(c.reason))) << m_presenter.Last().text.toStdString();
        // There is a server to question only if one was started.
        if (!c.refused) {
            EXPECT_TRUE(server.Messages(0, 0).isEmpty());
        }
        EXPECT_TRUE(m_viewer.Action(QStringLiteral("cmdSendMail"))->isEnabled());
        // The PDF folder has to disappear after a failed sending too, not just after a successful
        // one.
        EXPECT_EQ(MailFoldersLeft(), 0);
    }
}

// Triggers the action itself instead of calling reportExport(11), so the connection made in
// BuildExportActions is tested as well.
TEST_F(ViewerMailTest, ACancelledSettingsDialogExportsAndSendsNothing)
{
    SmtpTestServer server;
    QString why;
    if (!server.Start(SmtpTestServer::Plain, &why))
        GTEST_SKIP() << why.toStdString();
    StoreSettings(server.Port(), false);
    // Counts the calls, to tell a dialog that was cancelled from one that was never opened.
    int asked = 0;
    m_presenter.OnDialog(QStringLiteral("TmailDataFrm"), [&](QDialog&) {
        ++asked;
        return int(QDialog::Rejected);
    });
    m_viewer.Action(QStringLiteral("cmdSendMail"))->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(m_viewer.MailOnItsWay());
    // Gives anything queued by mistake a chance to run before the checks that nothing happened.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_presenter.Shown().isEmpty());
    EXPECT_EQ(MailFoldersLeft(), 0);
    EXPECT_TRUE(server.Messages(0, 500).isEmpty());
}

}  // namespace
