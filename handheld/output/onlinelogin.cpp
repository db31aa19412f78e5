/*
 * Fetches the device's stored credentials and logs the online client in with them. ReadOnlineLogin
 * comes first and may rewrite the configuration file on the way; LoginOnline contacts the server
 * only when it returned a login.
 */
#include "handheld/output/onlinelogin.h"

#include "framework/core/passwordprotector.h"
#include "handheld/core/deviceconfig.h"
#include "handheld/output/onlineistemci.h"
#include "platform/text/inifile.h"

namespace zd {

namespace {

const QString kSection = QStringLiteral("Online");
const QString kUserKey = QStringLiteral("KULLANICI");
const QString kPasswordKey = QStringLiteral("SIFRE");

} // namespace

std::optional<COnlineLogin> ReadOnlineLogin()
{
    IniFile ini(DeviceConfigFileName());
    COnlineLogin login;
    login.user = ini.ReadString(kSection, kUserKey, QString());
    const QString stored = ini.ReadString(kSection, kPasswordKey, QString());
    if (IsProtectedPassword(stored)) {
        const std::optional<QString> password = RecoverPassword(stored);
        if (!password)
            return std::nullopt;
        login.password = *password;
        return login;
    }
    login.password = stored;
    // When ProtectPassword gives none, the file keeps the value it has and the login still goes
    // ahead; an empty value is not written back.
    if (const std::optional<QString> protectedForm = ProtectPassword(stored); protectedForm && !stored.isEmpty())
        ini.WriteString(kSection, kPasswordKey, *protectedForm);
    return login;
}

bool LoginOnline(COnlineIstemci& client)
{
    const std::optional<COnlineLogin> login = ReadOnlineLogin();
    return login && client.Login(login->user, login->password);
}

} // namespace zd
