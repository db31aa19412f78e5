/*
 * Drives the mail dialog through GetMailData and looks at the form, the returned record and the
 * options file. A scripted presenter takes the place of the modal loop: Answer registers a
 * callback that shows the form, runs the test's checks and clicks a button. Store and Stored reach
 * the RAPOR section directly, so a test can plant values in their stored form and see exactly what
 * the dialog wrote.
 */
#include "framework/mailsettings/maildata.h"
#include "framework/mailsettings/mailsettings.h"

#include "framework/core/appoptions.h"
#include "platform/text/inifile.h"
#include "testsupport/programfolderfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace zd;

namespace {

class MailDataDialogTest : public ProgramFolderTest {
protected:
    static void Store(const char* key, const QString& value)
    {
        // ASSERT_TRUE needs a void function and ends only Store when it fails; the calling test
        // runs on.
        ASSERT_TRUE(IniFile(OptionsFileName()).WriteString(QStringLiteral("RAPOR"), QString::fromLatin1(key), value));
    }
    // A missing key reads as an empty string here, so an empty result does not tell an absent key
    // from an empty value.
    static QString Stored(const char* key)
    {
        return IniFile(OptionsFileName()).ReadString(QStringLiteral("RAPOR"), QString::fromLatin1(key), QString());
    }

    // Shows the dialog as the modal loop would, lets the check look at it, then answers.
    void Answer(std::function<void(TmailDataFrm&)> check, bool ok)
    {
        // Both arguments are captured by copy because the callback runs later, inside GetMailData,
        // when Answer has already returned.
        m_presenter.OnDialog(QStringLiteral("TmailDataFrm"), [check, ok](QDialog& dialog) {
            auto& form = static_cast<TmailDataFrm&>(dialog);
            // Showing the form is what fills its fields from the options, so it has to come before
            // the check.
            form.show();
            check(form);
            (ok ? form.okButton : form.cancelButton)->click();
            return form.result();
        });
    }

    // The presenter is declared before the scope built from it: members are destroyed in reverse
    // order, so the scope goes first.
    ScriptedPresenter m_presenter;
    ScopedPresenter m_scope{m_presenter};
};

TEST_F(MailDataDialogTest, FirstUseOffersTheDefaults)
{
    Answer([](TmailDataFrm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Mail Bilgileri"));
        EXPECT_EQ(form.pages->currentIndex(), 0);
        // The 25 comes from reading the settings, not from the record itself: a cleared record
        // holds port 0, as the cancel test shows.
        EXPECT_EQ(form.srvrPort->value(), 25);
        EXPECT_FALSE(form.sslCheck->isChecked());
        for (QLineEdit* edit : {form.mailaddr, form.subject, form.company, form.msender, form.senderMail,
                                form.srvrAddr, form.userName, form.passWord})
            EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
        EXPECT_EQ(form.passWord->echoMode(), QLineEdit::Password);
    }, false);
    TMailData data;
    EXPECT_FALSE(GetMailData(data, mtNormal));
}

TEST_F(MailDataDialogTest, OkReturnsTheRecordAndStoresTheSettings)
{
    Store("SENDERCOMPANY", QStringLiteral("Örnek"));
    // Two hex digits per letter: 41, 42 and 43 are A, B and C, the text expected in the field
    // below.
    Store("MAILSERVER", QStringLiteral("414243"));
    Store("MAILPASSWORD", EncodeHexText(QStringLiteral("eski")));  // an older file's hex password
    Store("MAILSIGNATURE", QStringLiteral("line1#&#&#line2#&#&#"));
    Answer([](TmailDataFrm& form) {
        EXPECT_EQ(form.company->text(), QStringLiteral("Örnek"));
        EXPECT_EQ(form.srvrAddr->text(), QStringLiteral("ABC"));
        EXPECT_EQ(form.passWord->text(), QStringLiteral("eski"));
        // The stored signature has a marker after its second line as well; two blocks show that no
        // empty third line reaches the memo.
        EXPECT_EQ(form.signature->document()->blockCount(), 2);
        form.mailaddr->setText(QStringLiteral("alici@musteri.com"));
        form.subject->setText(QStringLiteral("Rapor"));
        form.mail->setPlainText(QStringLiteral("Merhaba\nRapor ektedir"));
        form.srvrPort->setValue(587);
        form.sslCheck->setChecked(true);
        form.userName->setText(QStringLiteral("kullanıcı"));
    }, true);
    TMailData data;
    // Left over from an earlier use of the record; the address typed in the dialog must take its
    // place.
    data.Addr = QStringLiteral("önceki");
    ASSERT_TRUE(GetMailData(data, mtNormal));
    EXPECT_EQ(data.Addr, QStringLiteral("alici@musteri.com"));
    EXPECT_EQ(data.subject, QStringLiteral("Rapor"));
    // Typed with a plain line feed, the message comes back with CR LF.
    EXPECT_EQ(data.Mail, QStringLiteral("Merhaba\r\nRapor ektedir"));
    EXPECT_EQ(data.fromCompany, QStringLiteral("Örnek"));
    EXPECT_EQ(data.smtpHost, QStringLiteral("ABC"));
    EXPECT_EQ(data.smtpPort, 587);
    EXPECT_TRUE(data.useSSL);
    EXPECT_EQ(data.PassWord, QStringLiteral("eski"));
    // The record has no break after line2, yet the stored form checked below still ends with a
    // marker.
    EXPECT_EQ(data.signature, QStringLiteral("line1\r\nline2"));

    EXPECT_EQ(Stored("MAILSERVER"), QStringLiteral("414243"));
    EXPECT_EQ(Stored("MAILSERVERPORT"), QStringLiteral("587"));
    EXPECT_EQ(Stored("MAILUSERNAME"), EncodeHexText(QStringLiteral("kullanıcı")));
    EXPECT_EQ(Stored("MAILSIGNATURE"), QStringLiteral("line1#&#&#line2#&#&#"));
    EXPECT_NE(Stored("MAILPASSWORD"), EncodeHexText(QStringLiteral("eski")));  // now protected
    // The protected value must also be readable again, which a changed stored text alone would not
    // prove.
    TMailData reread;
    ReadMailSettings(reread);
    EXPECT_EQ(reread.PassWord, QStringLiteral("eski"));
    EXPECT_TRUE(Stored("SENDER").isEmpty());
    // Recipient, subject and message are asked each time, never stored.
    QFile file(OptionsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are searched, so the address and the message would be found under whatever key
    // they had been written.
    const QByteArray options = file.readAll();
    EXPECT_FALSE(options.contains("alici@musteri.com"));
    EXPECT_FALSE(options.contains("Merhaba"));
}

TEST_F(MailDataDialogTest, TheServiceKindHidesRecipientSubjectAndMessage)
{
    const struct {
        TMailType type;
        bool shown;
    } cases[] = {{mtNormal, true}, {mtService, false}};
    for (const auto& c : cases) {
        // Capturing c by reference works because GetMailData runs the callback within the same
        // turn of the loop.
        Answer([&](TmailDataFrm& form) {
            // isVisible also depends on the parents: it can be true here because the form is shown
            // and FormShow has selected the general page.
            EXPECT_EQ(form.mailaddr->isVisible(), c.shown);
            EXPECT_EQ(form.subject->isVisible(), c.shown);
            EXPECT_EQ(form.pages->isTabVisible(form.pages->indexOf(form.mail)), c.shown);
            EXPECT_TRUE(form.pages->isTabVisible(form.pages->indexOf(form.signature)));
            // The sender group stands where the recipient stood.
            if (!c.shown) {
                // Qt lays widgets out again on a posted event; until it is delivered the sender
                // group may still have its former place.
                QCoreApplication::sendPostedEvents();
                // Both y values are relative to the general page, and the hidden box keeps the
                // position it last had.
                EXPECT_LE(form.senderGroup->y(), form.mailaddr->parentWidget()->y());
            }
        }, true);
        TMailData data;
        EXPECT_TRUE(GetMailData(data, c.type));
    }
}

TEST_F(MailDataDialogTest, CancelLeavesAnEmptyRecordAndTheFileAsItWas)
{
    Store("SENDERCOMPANY", QStringLiteral("Örnek"));
    QFile file(OptionsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The typed company must reach neither the record nor the file.
    Answer([](TmailDataFrm& form) { form.company->setText(QStringLiteral("Başka")); }, false);
    TMailData data;
    data.Addr = QStringLiteral("önceki@ornek.com");
    data.smtpPort = 99;
    EXPECT_FALSE(GetMailData(data, mtNormal));
    EXPECT_TRUE(data.Addr.isEmpty());
    // The preset 99 gives way to the 0 of a fresh record.
    EXPECT_EQ(data.smtpPort, 0);
    // The dialog had read the stored company into its own record; cancelling must not pass that
    // on.
    EXPECT_TRUE(data.fromCompany.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

}  // namespace
