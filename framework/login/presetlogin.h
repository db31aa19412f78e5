#pragma once

#include <QString>

namespace zd {

class TAppOptions;

struct TLoginPair {
    QString name;
    QString password;
};

// The administrator of the options file: [GUVENLIK] KULLANICIADI and KULLANICISIFRESI
// (kept protected). There is no built-in administrator.
TLoginPair AdminLoginPair(TAppOptions& options);

// The typed pair against an expected one: the name without regard to Turkish letter
// case, the password exactly. An expected name or password that is empty admits nobody,
// nor does a typed password that PasswordRefusal refuses.
bool CheckPresetLogin(const TLoginPair& expected, const QString& userName, const QString& password);

}  // namespace zd
