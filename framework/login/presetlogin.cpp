/*
 * Reads the administrator's pair from the options and compares a typed pair with an expected one.
 */
#include "framework/login/presetlogin.h"

#include "framework/core/appoptions.h"
#include "framework/core/passwordhash.h"
#include "platform/text/turkish.h"

namespace zd {

TLoginPair AdminLoginPair(TAppOptions& options)
{
    const QString section = QStringLiteral("GUVENLIK");
    TBaseReaderWriter* rw = options.ReaderWriter();
    QString password = rw->ReadPassword(section, QStringLiteral("KULLANICISIFRESI"));
    // KULLANICISIFRESI wins when it is set. With both empty the pair keeps an empty password,
    // which CheckPresetLogin turns away for every name.
    if (password.isEmpty())
        password = rw->ReadPassword(section, kAdminPasswordKey);
    return {rw->ReadString(section, QStringLiteral("KULLANICIADI"), QStringLiteral("ADMIN")), password};
}

bool CheckPresetLogin(const TLoginPair& expected, const QString& userName, const QString& password)
{
    // Comes before the comparison, since an empty expected password would otherwise equal an empty
    // typed one.
    if (expected.name.isEmpty() || expected.password.isEmpty() || !PasswordRefusal(password).isEmpty())
        return false;
    // A name of plain Latin capitals ("ADMIN") is also typed in small letters with a dotted i.
    const bool sameName = TurkishSameText(expected.name, userName)
                       || expected.name.compare(userName, Qt::CaseInsensitive) == 0;
    return sameName && SamePassword(expected.password, password);
}

}  // namespace zd
