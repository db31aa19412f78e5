#include "exchange/online/onlineserverfile.h"

#include "exchange/datafile/createdatafile.h"
#include "exchange/online/onlineprintevrak.h"
#include "platform/text/paths.h"

#include <QDir>
#include <QFileInfo>

namespace zd {

const QStringList& OnlineServerTables()
{
    static const QStringList tables = {
        QStringLiteral("Fatura"),        QStringLiteral("FaturaDetay"),      QStringLiteral("Tahsilat"),
        QStringLiteral("NAKIT"),         QStringLiteral("CEK"),              QStringLiteral("SENET"),
        QStringLiteral("VISA"),          QStringLiteral("HARCAMA"),          QStringLiteral("ZIYARET"),
        QStringLiteral("TumMusteriler"), QStringLiteral("TumStoklar"),       QStringLiteral("TumBirimlerEx"),
        QStringLiteral("HAREKETBASLIK"), QStringLiteral("HAREKETDETAY"),     QStringLiteral("DEPOGONDERBASLIK"),
    };
    return tables;
}

bool IsOnlineServerTable(const QString& name)
{
    return OnlineServerTables().contains(name, Qt::CaseInsensitive);
}

QString OnlineServerFilePath(const QString& folder)
{
    return FindFileIgnoringCase(FindFileIgnoringCase(folder, QStringLiteral("Online")), QStringLiteral("Online.lum"));
}

void EnsureOnlineServerFile(const QString& folder)
{
    const QString path = OnlineServerFilePath(folder);
    const QString onlineFolder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(onlineFolder))
        throw DataFileError(QStringLiteral("Online klasörü oluşturulamadı: %1").arg(onlineFolder));
    EnsureDataFileTables(path, OnlineServerTables(), QString());
    EnsureOnlineYazdirTable(path);
}

} // namespace zd
