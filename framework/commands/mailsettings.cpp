/*
 * Fills the sender, server and signature fields of a mail record from the options file, decoding
 * the values kept as hex digits and restoring the line breaks of the signature.
 */
#include "framework/commands/stdconst.h"

#include "framework/core/appoptions.h"
#include "framework/core/passwordprotector.h"

namespace zd {

void ReadMailData(TMailData& data)
{
    TAppOptions options(scIniFile);
    options.SetValue(OptionsFileName());
    TBaseReaderWriter* rw = options.ReaderWriter();
    const QString section = QStringLiteral("RAPOR");
    data.fromCompany = rw->ReadString(section, QStringLiteral("SENDERCOMPANY"), QString());
    data.fromName = rw->ReadString(section, QStringLiteral("SENDER"), QString());
    data.fromMail = rw->ReadString(section, QStringLiteral("SENDERMAIL"), QString());
    data.smtpPort = rw->ReadInteger(section, QStringLiteral("MAILSERVERPORT"), 25);
    data.useSSL = rw->ReadBool(section, QStringLiteral("MAILUSESSL"), false);
    data.userName = DecodeHexText(rw->ReadString(section, QStringLiteral("MAILUSERNAME"), QString()));
    const QString password = rw->ReadString(section, QStringLiteral("MAILPASSWORD"), QString());
    // The stored text itself shows its form: a protected one is read again through ReadPassword,
    // another is decoded from hex digits. A non-hex character raises EConvertError, with the
    // fields assigned above already changed.
    data.PassWord = IsProtectedPassword(password) ? rw->ReadPassword(section, QStringLiteral("MAILPASSWORD"))
                                                  : DecodeHexText(password);
    data.smtpHost = DecodeHexText(rw->ReadString(section, QStringLiteral("MAILSERVER"), QString()));
    // The signature is kept on one line: a#&#&#b comes back as two lines.
    data.signature = rw->ReadString(section, QStringLiteral("MAILSIGNATURE"), QString())
                         .replace(QStringLiteral("#&#&#"), QStringLiteral("\r\n"));
}

}  // namespace zd
