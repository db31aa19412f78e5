#pragma once

#include <QString>
#include <optional>

namespace zd {

class COnlineIstemci;

struct COnlineLogin {
    QString user;
    QString password;
};

// The online login of the device: [Online] KULLANICI and SIFRE of the device configuration file,
// read at each login. SIFRE is kept protected with the installation key; a plain value is used
// this once and replaced by its protected form. std::nullopt when the stored password cannot be
// recovered (key lost or value damaged). Neither value is ever shown or logged.
std::optional<COnlineLogin> ReadOnlineLogin();

// Logs the client in with the device's login; false when there is none or the server refuses it.
bool LoginOnline(COnlineIstemci& client);

} // namespace zd
