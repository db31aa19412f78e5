/*
 * Adds password handling on top of a plain string store and forwards typed reads and writes to an
 * INI file. ReadPassword and WritePassword go through the virtual ReadString and WriteString, so a
 * derived store gets encryption without code of its own. Failures are logged by section and key,
 * without the password.
 */
#include "framework/core/readerwriter.h"

#include "framework/core/logfile.h"
#include "framework/core/passwordprotector.h"

namespace zd {

namespace {

void LogPasswordError(const QString& section, const QString& key, const QString& what)
{
    // The three values are filled in by one arg call, so a "%2" inside a section name is not
    // replaced in turn.
    ProgramLog().Add(QStringLiteral("Hata: "),
                     QStringLiteral("Seçenekler [%1] %2: %3").arg(section, key, what));
}

}  // namespace

QString TBaseReaderWriter::ReadPassword(const QString& section, const QString& key)
{
    // A missing key yields the empty default, which has no prefix and comes back as an empty
    // password without a log entry.
    const std::optional<QString> password = RecoverPassword(ReadString(section, key, QString()));
    if (password)
        return *password;
    LogPasswordError(section, key,
                     QStringLiteral("Şifre çözülemedi; kurulum anahtarı kayıp ya da değişmiş olabilir. "
                                    "Şifreyi yeniden girin."));
    // The caller cannot tell this from a password that was never set; only the log shows the
    // difference.
    return QString();
}

bool TBaseReaderWriter::WritePassword(const QString& section, const QString& key, const QString& password)
{
    const std::optional<QString> stored = ProtectPassword(password);
    if (!stored) {
        LogPasswordError(section, key,
                         QStringLiteral("Şifre korunamadığı için kaydedilmedi; kurulum anahtarı okunamıyor."));
        // WriteString was not reached, so the store still holds its former value.
        return false;
    }
    return WriteString(section, key, *stored);
}

TIniReaderWriter::TIniReaderWriter(const QString& fileName)
    : FIniFile(fileName)
{
}

QString TIniReaderWriter::ReadString(const QString& section, const QString& key, const QString& defaultValue)
{
    return FIniFile.ReadString(section, key, defaultValue);
}

int TIniReaderWriter::ReadInteger(const QString& section, const QString& key, int defaultValue)
{
    return FIniFile.ReadInteger(section, key, defaultValue);
}

bool TIniReaderWriter::ReadBool(const QString& section, const QString& key, bool defaultValue)
{
    return FIniFile.ReadBool(section, key, defaultValue);
}

bool TIniReaderWriter::WriteString(const QString& section, const QString& key, const QString& value)
{
    return FIniFile.WriteString(section, key, value);
}

bool TIniReaderWriter::WriteInteger(const QString& section, const QString& key, int value)
{
    return FIniFile.WriteInteger(section, key, value);
}

bool TIniReaderWriter::WriteBool(const QString& section, const QString& key, bool value)
{
    return FIniFile.WriteBool(section, key, value);
}

}  // namespace zd
