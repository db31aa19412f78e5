/*
 * Stores the sender and server part of a mail record in the options file, and reads it back with a
 * conversion error logged instead of passed on.
 */
#include "framework/mailsettings/mailsettings.h"

#include "framework/core/appoptions.h"
#include "framework/core/logfile.h"

#include <QRegularExpression>

namespace zd {

bool WriteMailData(const TMailData& data)
{
    TAppOptions options(scIniFile);
    options.SetValue(OptionsFileName());
    TBaseReaderWriter* rw = options.ReaderWriter();
    const QString section = QStringLiteral("RAPOR");
    QString signature;
    // CR LF stands first in the pattern so that it counts as one break; "a\r\nb" would otherwise
    // split into three lines.
    QStringList lines = data.signature.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A closing break leaves an empty last piece, which is no line: "a\nb\n" gives a and b. An
    // empty signature likewise ends with no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
        signature += line + QStringLiteral("#&#&#");
    bool ok = rw->WriteString(section, QStringLiteral("SENDERCOMPANY"), data.fromCompany);
    // The write stands left of && so that it still runs after an earlier one returned false.
    ok = rw->WriteString(section, QStringLiteral("SENDER"), data.fromName) && ok;
    ok = rw->WriteString(section, QStringLiteral("SENDERMAIL"), data.fromMail) && ok;
    ok = rw->WriteInteger(section, QStringLiteral("MAILSERVERPORT"), data.smtpPort) && ok;
    ok = rw->WriteBool(section, QStringLiteral("MAILUSESSL"), data.useSSL) && ok;
    ok = rw->WriteString(section, QStringLiteral("MAILUSERNAME"), EncodeHexText(data.userName)) && ok;
    ok = rw->WritePassword(section, QStringLiteral("MAILPASSWORD"), data.PassWord) && ok;
    ok = rw->WriteString(section, QStringLiteral("MAILSERVER"), EncodeHexText(data.smtpHost)) && ok;
    ok = rw->WriteString(section, QStringLiteral("MAILSIGNATURE"), signature) && ok;
    return ok;
}

void ReadMailSettings(TMailData& data)
{
    try {
        ReadMailData(data);
    } catch (const EConvertError& error) {
        ProgramLog().Add(QStringLiteral("Error"), QStringLiteral("[RAPOR] mail ayarı okunamadı: ") + error.Message());
    }
}

}  // namespace zd
