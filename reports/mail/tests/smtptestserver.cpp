/*
 * Runs a Python SMTP server as a child process for tests and reads back what reached it. Start
 * checks the Python setup, makes certificates when the mode is StartTls, launches the script and
 * takes the port from its first line of output. The temporary folder FDir links the two sides: its
 * path goes to the script, and Messages and Noops read files from it by fixed names. Start must
 * succeed before Port has a usable value, and the destructor ends the process.
 */
#include "reports/mail/tests/smtptestserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

namespace zd::test {

namespace {

// Debian's python3 carries python3-aiosmtpd; another python on PATH may not.
QString PythonProgram()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Blocks until the program ends. why is written only on failure, with the command line and what
// the program printed to standard error.
bool Run(const QString& program, const QStringList& arguments, const QString& folder, QString* why)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started, so a wrong path
    // ends here like a timeout or a non-zero exit code.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *why = program + u' ' + arguments.join(u' ') + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

}  // namespace

// Closing the write channel gives the child end of input, so it can leave by itself; kill follows
// only after five seconds. FProcess is null when Start returned before launching. FDir is declared
// before FProcess and so is destroyed after it.
SmtpTestServer::~SmtpTestServer()
{
    if (FProcess) {
        FProcess->closeWriteChannel();
        if (!FProcess->waitForFinished(5000)) {
            FProcess->kill();
            FProcess->waitForFinished(2000);
        }
    }
}

QString SmtpTestServer::CaFile() const
{
    return FDir.filePath(QStringLiteral("ca.pem"));
}

// Makes a self-signed CA, then a server key with its request, then the certificate signed by that
// CA. Each step reads files the one before it wrote, so the && chain stops at the first failure.
bool SmtpTestServer::MakeCertificates(QString* why)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        *why = QStringLiteral("openssl is not installed");
        return false;
    }
    QFile ext(FDir.filePath(QStringLiteral("server.ext")));
    ext.open(QIODevice::WriteOnly);
    // The tests' address is a bare IP, and a client checking the certificate needs it as an IP
    // entry here; the CN holds only localhost.
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    ext.close();
    const QString dir = FDir.path();
    // Without -nodes openssl would ask for a passphrase to encrypt the new key.
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    return Run(openssl,
               QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                   QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                               QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                               QStringLiteral("-subj"), QStringLiteral("/CN=Zandrel Test CA")},
               dir, why) &&
           Run(openssl,
               QStringList{QStringLiteral("req")} + ec +
                   QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                               QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")},
               dir, why) &&
           Run(openssl,
               {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
                QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")},
               dir, why);
}

bool SmtpTestServer::Start(Mode mode, QString* why)
{
    const QString python = PythonProgram();
    if (python.isEmpty()) {
        *why = QStringLiteral("python3 is not installed");
        return false;
    }
    // execute waits for the import and returns a negative value if Python cannot start or crashes,
    // so any non-zero result counts as missing.
    if (QProcess::execute(python, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")}) != 0) {
        *why = QStringLiteral("python3-aiosmtpd is not installed");
        return false;
    }
    if (mode == StartTls && !MakeCertificates(why))
        return false;
    // Indexed by Mode, so the order must stay that of the enum: StartTls is 1 and gives
    // "starttls".
    static const char* const kModes[] = {"plain", "starttls", "noauth"};
    QStringList arguments{QStringLiteral(ZD_SMTP_SERVER_SCRIPT), FDir.path(), QString::fromLatin1(kModes[mode])};
    if (mode == StartTls)
        arguments << FDir.filePath(QStringLiteral("server.pem")) << FDir.filePath(QStringLiteral("server.key"));
    FProcess = std::make_unique<QProcess>();
    // The child's errors go to the test's own error output, which leaves standard output for the
    // port line alone.
    FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess->start(python, arguments);
    QElapsedTimer timer;
    timer.start();
    // Ends on a whole line, after 20 seconds or when the process exits, whichever comes first.
    // Waiting for a whole line keeps a port from being read in part.
    while (!FProcess->canReadLine() && timer.elapsed() < 20000 && FProcess->state() != QProcess::NotRunning)
        FProcess->waitForReadyRead(200);
    // An empty or non-numeric line becomes 0, which the next check treats as a failed start.
    FPort = FProcess->readLine().trimmed().toInt();
    if (FPort <= 0) {
        *why = QStringLiteral("the SMTP server did not start");
        return false;
    }
    return true;
}

// Rereads mail-1.json, mail-2.json and so on in each pass, up to the first number that cannot be
// opened. At least one pass is made even with a timeout of 0, and on timeout the list may be
// shorter than count.
QList<QJsonObject> SmtpTestServer::Messages(int count, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    QList<QJsonObject> messages;
    do {
        messages.clear();
        for (int n = 1;; ++n) {
            QFile file(FDir.filePath(QStringLiteral("mail-%1.json").arg(n)));
            if (!file.open(QIODevice::ReadOnly))
                break;
            messages << QJsonDocument::fromJson(file.readAll()).object();
        }
        if (messages.size() >= count)
            break;
        // Lets a client that lives on this thread's event loop go on sending while the test waits
        // here.
        QCoreApplication::processEvents();
        QThread::msleep(50);
    } while (timer.elapsed() < timeoutMs);
    return messages;
}

QStringList SmtpTestServer::Noops() const
{
    QFile file(FDir.filePath(QStringLiteral("noop.txt")));
    // No file counts as no command received.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

int SmtpTestServer::RefusedPort()
{
    QTcpServer probe;
    // No port is given, so the system picks a free one. The number must be read before close,
    // after which serverPort returns 0.
    probe.listen(QHostAddress::LocalHost);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace zd::test
