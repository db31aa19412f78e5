/*
 * Checks how ReadMailData fills a mail record from the RAPOR section of the options file. The
 * tests put values into that file first, then call ReadMailData and look at the record or at the
 * exception. They cover absent values, the plain and encoded forms of the keys, a protected
 * password and a value that cannot be decoded.
 */
#include "framework/commands/stdconst.h"

#include "framework/core/appoptions.h"
#include "framework/core/readerwriter.h"
#include "platform/text/inifile.h"
#include "testsupport/programfolderfixture.h"

using namespace zd;

namespace {

class ReadMailDataTest : public ProgramFolderTest {
protected:
    void Write(const char* key, const QString& value)
    {
        // A failed ASSERT leaves only this helper, so the calling test still runs on.
        ASSERT_TRUE(IniFile(OptionsFileName()).WriteString(QStringLiteral("RAPOR"), QString::fromLatin1(key), value));
    }

    // What the caller set before reading stays.
    static TMailData CallerRecord()
    {
        TMailData data;
        data.Addr = QStringLiteral("alici@ornek.com");
        data.subject = QStringLiteral("Konu");
        data.Mail = QStringLiteral("Mesaj");
        // Reading must replace this leftover name, so ExpectCallerFieldsKept does not look at it.
        data.userName = QStringLiteral("eski");
        return data;
    }

    static void ExpectCallerFieldsKept(const TMailData& data)
    {
        EXPECT_EQ(data.Addr, QStringLiteral("alici@ornek.com"));
        EXPECT_EQ(data.subject, QStringLiteral("Konu"));
        EXPECT_EQ(data.Mail, QStringLiteral("Mesaj"));
    }
};

TEST_F(ReadMailDataTest, MissingOptionsFileGivesDefaults)
{
    TMailData data = CallerRecord();
    ReadMailData(data);
    EXPECT_EQ(data.smtpPort, 25);
    EXPECT_FALSE(data.useSSL);
    // userName held "eski" before the call, so an absent key has to clear the field, not skip it.
    for (const QString* text : {&data.fromCompany, &data.fromName, &data.fromMail, &data.userName, &data.PassWord,
                                &data.smtpHost, &data.signature})
        EXPECT_TRUE(text->isEmpty());
    ExpectCallerFieldsKept(data);
}

TEST_F(ReadMailDataTest, ReadsEveryKeyInItsForm)
{
    Write("SENDERCOMPANY", QStringLiteral("Örnek Ticaret"));
    Write("SENDER", QStringLiteral("Şükrü"));
    Write("SENDERMAIL", QStringLiteral("sukru@ornek.com"));
    Write("MAILSERVERPORT", QStringLiteral("587"));
    Write("MAILUSESSL", QStringLiteral("1"));
    Write("MAILUSERNAME", EncodeHexText(QStringLiteral("şükrü")));
    Write("MAILPASSWORD", QStringLiteral("736563726574"));  // an older file's hex password
    // The host is stored as hex: 41 42 43 are the codes of A, B and C.
    Write("MAILSERVER", QStringLiteral("414243"));
    // Each #&#&# becomes one CR LF, the last one included.
    Write("MAILSIGNATURE", QStringLiteral("line1#&#&#line2#&#&#"));

    TMailData data = CallerRecord();
    ReadMailData(data);
    EXPECT_EQ(data.fromCompany, QStringLiteral("Örnek Ticaret"));
    EXPECT_EQ(data.fromName, QStringLiteral("Şükrü"));
    EXPECT_EQ(data.fromMail, QStringLiteral("sukru@ornek.com"));
    EXPECT_EQ(data.smtpPort, 587);
    EXPECT_TRUE(data.useSSL);
    EXPECT_EQ(data.userName, QStringLiteral("şükrü"));
    EXPECT_EQ(data.PassWord, QStringLiteral("secret"));
    EXPECT_EQ(data.smtpHost, QStringLiteral("ABC"));
    EXPECT_EQ(data.signature, QStringLiteral("line1\r\nline2\r\n"));
    ExpectCallerFieldsKept(data);
}

TEST_F(ReadMailDataTest, ProtectedPasswordIsRecovered)
{
    TIniReaderWriter rw(OptionsFileName());
    ASSERT_TRUE(rw.WritePassword(QStringLiteral("RAPOR"), QStringLiteral("MAILPASSWORD"), QStringLiteral("gizli'şifre")));
    // The raw text must differ from the password, or the test would pass with nothing protected.
    ASSERT_NE(rw.ReadString(QStringLiteral("RAPOR"), QStringLiteral("MAILPASSWORD"), QString()),
              QStringLiteral("gizli'şifre"));

    TMailData data;
    ReadMailData(data);
    EXPECT_EQ(data.PassWord, QStringLiteral("gizli'şifre"));
}

TEST_F(ReadMailDataTest, UnreadableHexValueRaises)
{
    // A host in plain text is not valid hex, and the error has to reach the caller.
    Write("MAILSERVER", QStringLiteral("smtp.ornek.com"));
    TMailData data;
    EXPECT_THROW(ReadMailData(data), EConvertError);
}

}  // namespace
