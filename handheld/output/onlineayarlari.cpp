#include "handheld/output/onlineayarlari.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/settings.h"
#include "platform/text/numbertext.h"

namespace zd {

std::optional<COnlineAyarlari> ReadOnlineAyarlari(const QString& sql)
{
    CLocalQuery query = LocalDatabase().ExecQuery(sql);
    if (query.Eof() || !HasBit(query.GetInt(0), kProgramDataOnline))
        return std::nullopt;
    COnlineAyarlari ayarlar{query.GetText(1), query.GetText(2), query.GetText(3), query.GetText(4), QString()};
    if (query.ColumnCount() > 5)
        ayarlar.depoId = query.GetText(5);
    return ayarlar;
}

QString OnlineDatabasePath(const QString& appPath)
{
    return appPath + QStringLiteral("Online\\Online.lum");
}

quint16 OnlinePort(const QString& text)
{
    const int port = StrToIntDef(text, 0);
    return port > 0 && port <= 65535 ? static_cast<quint16>(port) : 0;
}

std::optional<qint64> OnlineInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace zd
