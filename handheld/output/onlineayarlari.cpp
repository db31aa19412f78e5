/*
 * Reads the settings row of the online exchange and turns its texts into the path, port and whole
 * numbers that the server calls need. A text that cannot be used gives 0 or no value, so the
 * caller has to test the result.
 */
#include "handheld/output/onlineayarlari.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/settings.h"
#include "platform/text/numbertext.h"

namespace zd {

std::optional<COnlineAyarlari> ReadOnlineAyarlari(bool depoIle)
{
    const CLocalQuery query = LocalDatabase().ExecQuery(
        depoIle ? QStringLiteral("Select  ProgramData, AppPath, ServerIP, serverPort, OzelKod1, DepoID From Ayarlar")
                : QStringLiteral("Select  ProgramData, AppPath, ServerIP, serverPort, OzelKod1 From Ayarlar"));
    if (query.Eof())
        return std::nullopt;
    // The sixth column exists only in the longer select, so it is read only with depoIle.
    return COnlineAyarlari{HasBit(query.GetInt(0), kProgramDataOnline), query.GetText(1), query.GetText(2),
                           query.GetText(3), query.GetText(4), depoIle ? query.GetText(5) : QString()};
}

QString OnlineDatabasePath(const QString& appPath)
{
    return appPath + QStringLiteral("Online\\Online.lum");
}

quint16 OnlinePort(const QString& text)
{
    const int port = StrToIntDef(text, 0);
    // The range is tested on the int, before the cast: 70000 would otherwise wrap to port 4464.
    return port > 0 && port <= 65535 ? static_cast<quint16>(port) : 0;
}

std::optional<qint64> OnlineInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace zd
