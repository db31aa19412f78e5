/*
 * Answers HTTP requests on the local machine from a table of bodies by path and records each path
 * asked for. The work is driven by Qt signals, so the owning thread must run an event loop. Each
 * answer closes its connection.
 */
#include "testsupport/httpserver.h"

#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer()
{
    // Without a port argument the system picks a free one, so the number can be read only after
    // listening.
    m_server.listen(QHostAddress::LocalHost);
    m_port = m_server.serverPort();
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackHttpServer::Address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void LoopbackHttpServer::Answer(QTcpSocket* socket)
{
    const QByteArray request = socket->readAll();
    if (!request.contains("\r\n\r\n"))
        return;
    // "GET /a.xml HTTP/1.1" gives "/a.xml"; a line without a second word gives an empty path.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() > 1 ? QString::fromLatin1(words.at(1)) : QString();
    m_requests.append(path);
    if (!m_bodies.contains(path)) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const QByteArray body = m_bodies.value(path);
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n");
    // The header has already announced the full length, so a cut body of 10 bytes stops after 5
    // and the client sees a broken transfer.
    socket->write(m_cut.contains(path) ? body.left(body.size() / 2) : body);
    socket->flush();
    socket->disconnectFromHost();
}
