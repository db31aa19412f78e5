#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace zd::test {

// A real SMTP server on loopback (the Debian aiosmtpd package under the system Python)
// that decodes what it receives with Python's own mail parser.
class SmtpTestServer {
public:
    // Plain: AUTH without TLS. StartTls: STARTTLS required before AUTH, with a
    // certificate for 127.0.0.1 from a CA made for the test. NoAuth: neither TLS nor AUTH.
    enum Mode { Plain, StartTls, NoAuth };

    ~SmtpTestServer();
    // False, with the reason, when Python, aiosmtpd or openssl is missing.
    bool Start(Mode mode, QString* why);
    int Port() const { return FPort; }
    QString CaFile() const;  // the CA of a StartTls server
    // The messages received so far, waiting up to timeoutMs for at least count of them.
    QList<QJsonObject> Messages(int count, int timeoutMs = 10000) const;
    // The NOOP commands received so far: a client sends none, so each one was smuggled in.
    QStringList Noops() const;

    static QString User() { return QStringLiteral("rapor"); }
    static QString Password() { return QStringLiteral("gizli"); }
    // A loopback port where nothing listens.
    static int RefusedPort();

private:
    bool MakeCertificates(QString* why);

    QTemporaryDir FDir;
    std::unique_ptr<QProcess> FProcess;
    int FPort = 0;
};

}  // namespace zd::test
