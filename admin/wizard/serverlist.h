#pragma once

#include <QHostAddress>
#include <QStringList>

namespace zd {

// The port SQL Server's browser answers on.
inline constexpr quint16 kSqlBrowserPort = 1434;

// The SQL Server instances that answer a resolution-protocol request sent to the address
// (a broadcast address asks the whole network) within the time-out: "SERVER" for a default
// instance, "SERVER\INSTANCE" for a named one, in the order they answered; entries without
// a server name are left out. An empty network gives an empty list.
QStringList ListSqlServers(const QHostAddress& address, quint16 port = kSqlBrowserPort, int timeoutMs = 1500);

// The instances of one answer of the protocol (its data after the three-byte header).
QStringList ParseSqlBrowserAnswer(const QByteArray& data);

}  // namespace zd
