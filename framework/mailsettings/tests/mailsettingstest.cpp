/*
 * Checks the stored forms of the mail settings and the way back from them. The tests write a
 * sample record with WriteMailData, look at single keys through IniFile, and read the record again
 * with ReadMailSettings. Where an older or damaged value is needed, it is put over the written one
 * directly in the file.
 */
#include "framework/mailsettings/mailsettings.h"

#include "framework/core/appoptions.h"
#include "framework/core/passwordprotector.h"
#include "platform/text/inifile.h"
#include "testsupport/programfolderfixture.h"

using namespace zd;

namespace {

class MailSettingsTest : public ProgramFolderTest {
protected:
    static QString Stored(const char* key)
    {
        // The default tells a missing key from an empty value, which the empty signature case
        // below depends on.
        return IniFile(OptionsFileName()).ReadString(QStringLiteral("RAPOR"), QString::fromLatin1(key), QStringLiteral("<yok>"));
    }

    // The names and the password hold Turkish letters, so a round trip that lost characters
    // outside ASCII would show. The signature has no closing break.
    static TMailData Sample()
    {
        TMailData data;
        data.fromCompany = QStringLiteral("Örnek Ticaret A.Ş.");
        data.fromName = QStringLiteral("Şükrü Işık");
        data.fromMail = QStringLiteral("sukru@ornek.com");
        data.smtpHost = QStringLiteral("ABC");
        data.smtpPort = 587;
        data.useSSL = true;
        data.userName = QStringLiteral("şükrü");
        data.PassWord = QStringLiteral("gizli şifre");
        data.signature = QStringLiteral("line1\r\nline2");
        return data;
    }
};

TEST_F(MailSettingsTest, KeysRoundTripInTheirStoredForms)
{
    ASSERT_TRUE(WriteMailData(Sample()));
    // MAILPASSWORD is not in this table, as its protected form has no fixed text to compare with;
    // the next test covers it.
    const struct {
        const char* key;
        QString stored;
    } keys[] = {
        {"SENDERCOMPANY", QStringLiteral("Örnek Ticaret A.Ş.")},
        {"SENDER", QStringLiteral("Şükrü Işık")},
        {"SENDERMAIL", QStringLiteral("sukru@ornek.com")},
        {"MAILSERVERPORT", QStringLiteral("587")},
        {"MAILSERVER", QStringLiteral("414243")},
        {"MAILUSERNAME", EncodeHexText(QStringLiteral("şükrü"))},
        {"MAILSIGNATURE", QStringLiteral("line1#&#&#line2#&#&#")},
    };
    for (const auto& k : keys)
        EXPECT_EQ(Stored(k.key), k.stored) << k.key;

    TMailData read;
    // The address is no stored setting; reading must leave what the record already holds.
    read.Addr = QStringLiteral("alici@ornek.com");
    ReadMailSettings(read);
    const TMailData sample = Sample();
    EXPECT_EQ(read.fromCompany, sample.fromCompany);
    EXPECT_EQ(read.fromName, sample.fromName);
    EXPECT_EQ(read.fromMail, sample.fromMail);
    EXPECT_EQ(read.smtpHost, sample.smtpHost);
    EXPECT_EQ(read.smtpPort, 587);
    EXPECT_TRUE(read.useSSL);
    EXPECT_EQ(read.userName, sample.userName);
    EXPECT_EQ(read.PassWord, sample.PassWord);
    // Reading turns the marker after each line into a break, so the signature gains a closing CR
    // LF that the sample did not have.
    EXPECT_EQ(read.signature, QStringLiteral("line1\r\nline2\r\n"));
    EXPECT_EQ(read.Addr, QStringLiteral("alici@ornek.com"));
}

TEST_F(MailSettingsTest, ThePasswordIsStoredProtectedAndAnOldHexValueStillReads)
{
    ASSERT_TRUE(WriteMailData(Sample()));
    const QString stored = Stored("MAILPASSWORD");
    // The three checks rule out an unprotected form, the clear text and the bare hex text of older
    // files.
    EXPECT_TRUE(IsProtectedPassword(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("gizli")));
    EXPECT_NE(stored, EncodeHexText(QStringLiteral("gizli şifre")));

    // Written through IniFile, because WriteMailData would protect the password again.
    ASSERT_TRUE(IniFile(OptionsFileName()).WriteString(QStringLiteral("RAPOR"), QStringLiteral("MAILPASSWORD"),
                                                       EncodeHexText(QStringLiteral("eski"))));
    TMailData read;
    ReadMailSettings(read);
    EXPECT_EQ(read.PassWord, QStringLiteral("eski"));
}

// The marker closes a line instead of separating two, so "tek" alone gets one. In the last case
// the blank line between a and b is kept: three lines, three markers.
TEST_F(MailSettingsTest, SignatureLinesEachEndWithTheMarker)
{
    const struct {
        const char* signature;
        const char* stored;
    } cases[] = {
        {"", ""},
        {"tek", "tek#&#&#"},
        {"a\nb\n", "a#&#&#b#&#&#"},
        {"a\r\n\r\nb", "a#&#&##&#&#b#&#&#"},
    };
    for (const auto& c : cases) {
        TMailData data = Sample();
        data.signature = QString::fromLatin1(c.signature);
        ASSERT_TRUE(WriteMailData(data));
        EXPECT_EQ(Stored("MAILSIGNATURE"), QString::fromLatin1(c.stored)) << c.signature;
    }
}

TEST_F(MailSettingsTest, ADamagedHexValueReadsAsWhatCouldBeRead)
{
    ASSERT_TRUE(WriteMailData(Sample()));
    // Z is no hex digit, so this user name cannot be decoded.
    ASSERT_TRUE(IniFile(OptionsFileName()).WriteString(QStringLiteral("RAPOR"), QStringLiteral("MAILUSERNAME"),
                                                       QStringLiteral("ZZ")));
    TMailData read;
    ReadMailSettings(read);
    // The damage must not escape as an exception, and the sender address and port must still
    // arrive. Nothing is required of userName.
    EXPECT_EQ(read.fromMail, QStringLiteral("sukru@ornek.com"));
    EXPECT_EQ(read.smtpPort, 587);
}

}  // namespace
