/*
 * Finds SQL Server instances by sending a one-byte UDP request and collecting the answers until
 * the time-out. ListSqlServers checks and strips the header of an answer, and
 * ParseSqlBrowserAnswer turns the rest into names.
 */
#include "admin/wizard/serverlist.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace zd {

namespace {

constexpr char kBroadcastRequest = 0x02;  // CLNT_BCAST_EX
constexpr char kResponse = 0x05;          // SVR_RESP

}  // namespace

QStringList ParseSqlBrowserAnswer(const QByteArray& data)
{
    // "ServerName;S;InstanceName;I;IsClustered;No;Version;V;tcp;1433;;" once per instance.
    QStringList servers;
    // An empty value also produces ";;": "ServerName;;InstanceName;BOS" splits into "ServerName"
    // and "InstanceName;BOS". Neither piece yields a server, so both are dropped below.
    const QStringList instances = QString::fromLatin1(data).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    for (const QString& instance : instances) {
        const QStringList parts = instance.split(QLatin1Char(';'));
        QString server, name;
        // Keys stand at even positions, and a last key without a value is ignored.
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            if (parts[i].compare(QLatin1String("ServerName"), Qt::CaseInsensitive) == 0)
                server = parts[i + 1].trimmed();
            else if (parts[i].compare(QLatin1String("InstanceName"), Qt::CaseInsensitive) == 0)
                name = parts[i + 1].trimmed();
        }
        if (server.isEmpty())
            continue;
        const bool named = !name.isEmpty() && name.compare(QLatin1String("MSSQLSERVER"), Qt::CaseInsensitive) != 0;
        servers << (named ? server + QLatin1Char('\\') + name : server);
    }
    return servers;
}

QStringList ListSqlServers(const QHostAddress& address, quint16 port, int timeoutMs)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::AnyIPv4, 0))
        return {};
    socket.writeDatagram(QByteArray(1, kBroadcastRequest), address, port);
    QStringList servers;
    // One deadline covers the whole search, so answers do not extend it. The loop keeps waiting
    // after an answer, since more servers may follow.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        while (socket.hasPendingDatagrams()) {
            const QByteArray answer = socket.receiveDatagram().data();
            if (answer.size() < 3 || answer[0] != kResponse)
                continue;
            // A server that answers more than once is listed once, at its first place.
            for (const QString& server : ParseSqlBrowserAnswer(answer.mid(3)))
                if (!servers.contains(server))
                    servers << server;
        }
    }
    return servers;
}

}  // namespace zd
