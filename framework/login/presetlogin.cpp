#include "framework/login/presetlogin.h"

#include "framework/core/appoptions.h"
#include "framework/core/passwordhash.h"
#include "platform/text/turkish.h"

namespace zd {

TLoginPair AdminLoginPair(TAppOptions& options)
{
    TBaseReaderWriter* rw = options.ReaderWriter();
    return {rw->ReadString(QStringLiteral("GUVENLIK"), QStringLiteral("KULLANICIADI"), QString()),
            rw->ReadPassword(QStringLiteral("GUVENLIK"), QStringLiteral("KULLANICISIFRESI"))};
}

bool CheckPresetLogin(const TLoginPair& expected, const QString& userName, const QString& password)
{
    if (expected.name.isEmpty() || expected.password.isEmpty() || !PasswordRefusal(password).isEmpty())
        return false;
    return TurkishSameText(expected.name, userName) && SamePassword(expected.password, password);
}

}  // namespace zd
