/*
 * Reads the server's settings from the ini file, with defaults for missing entries, and turns a
 * plainly typed password into its hash on the way. Reading can therefore write to the file; once
 * the hash is stored, later reads leave it alone.
 */
#include "exchange/online/onlineserversettings.h"

#include "framework/core/passwordhash.h"
#include "platform/text/inifile.h"
#include "platform/text/paths.h"

#include <QDir>

namespace zd {

namespace {

const QString kSection = QStringLiteral("Online");

} // namespace

QString OnlineServerSettingsFileName()
{
    return ProgramFilePath(QStringLiteral("ZandrelOnline.ini"));
}

std::optional<TOnlineServerSettings> ReadOnlineServerSettings(const QString& fileName, QString* error)
{
    IniFile ini(fileName);
    TOnlineServerSettings settings;
    settings.address = ini.ReadString(kSection, QStringLiteral("ADRES"), settings.address).trimmed();
    settings.port = ini.ReadInteger(kSection, QStringLiteral("PORT"), settings.port);
    settings.folder = QDir(FromStoredPath(ini.ReadString(kSection, QStringLiteral("KLASOR"), ProgramFolder())))
                          .absolutePath();
    settings.user = ini.ReadString(kSection, QStringLiteral("KULLANICI"), QString());
    const QString stored = ini.ReadString(kSection, QStringLiteral("SIFRE"), QString());
    if (stored.isEmpty() || IsPasswordHash(stored)) {
        settings.passwordHash = stored;
        return settings;
    }
    settings.passwordHash = HashPassword(stored);
    // An empty hash is the sign of refusal, and the file then keeps its SIFRE as it was. `error`
    // must point to a string, since either failure writes through it.
    if (settings.passwordHash.isEmpty()) {
        *error = QStringLiteral("SIFRE kullanılamıyor: %1").arg(PasswordRefusal(stored));
        return std::nullopt;
    }
    // Settings are handed out only once the hash is in the file, so a failed write does not go
    // unnoticed with the plain password still stored.
    if (!ini.WriteString(kSection, QStringLiteral("SIFRE"), settings.passwordHash)) {
        *error = QStringLiteral("Şifrenin özeti yazılamadı: %1").arg(fileName);
        return std::nullopt;
    }
    return settings;
}

} // namespace zd
