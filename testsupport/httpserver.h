#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

// Serves GET requests on 127.0.0.1 from a table of paths; a path not in it answers 404.
// Runs on the test's own event loop, which the client's wait keeps turning.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    LoopbackHttpServer();

    // "http://127.0.0.1:<port>", no trailing slash.
    QString Address() const;
    void Serve(const QString& path, const QByteArray& body) { m_bodies[path] = body; }
    // Announces the whole length but closes the connection halfway through the body.
    void CutShort(const QString& path) { m_cut.insert(path, true); }
    // Stops listening: later connections are refused.
    void Refuse() { m_server.close(); }
    const QStringList& Requests() const { return m_requests; }

private:
    void Answer(QTcpSocket* socket);

    QTcpServer m_server;
    quint16 m_port = 0;
    QHash<QString, QByteArray> m_bodies;
    QHash<QString, bool> m_cut;
    QStringList m_requests;
};
