#pragma once

#include <QString>

namespace zd {

class TAppOptions;

struct TLoginPair {
    QString name;
    QString password;
};

// The installation's administrator password in [GUVENLIK], kept protected; the set-up
// generates it.
inline const QString kAdminPasswordKey = QStringLiteral("KVT705");

// The administrator of the options file: [GUVENLIK] KULLANICIADI (default "ADMIN") and
// KULLANICISIFRESI, else the installation's password (both kept protected). There is no
// built-in password: with neither set nobody is admitted.
TLoginPair AdminLoginPair(TAppOptions& options);

// The typed pair against an expected one: the name without regard to letter case (by
// Turkish rules, or by plain Unicode ones so that "admin" is "ADMIN"), the password exactly. An expected name or password that is empty admits nobody,
// nor does a typed password that PasswordRefusal refuses.
bool CheckPresetLogin(const TLoginPair& expected, const QString& userName, const QString& password);

}  // namespace zd
