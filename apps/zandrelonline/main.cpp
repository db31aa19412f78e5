/*
 * Runs the online server as a console process until SIGINT or SIGTERM arrives. Settings are read
 * first, then the server file is ensured in their folder, and only then does the server start. A
 * failure in one of these steps goes through Refuse, which logs the reason, prints it and supplies
 * exit code 1.
 */
#include "exchange/datafile/createdatafile.h"
#include "exchange/online/onlineserver.h"
#include "exchange/online/onlineserverfile.h"
#include "exchange/online/onlineserversettings.h"
#include "framework/core/logfile.h"
#include "platform/text/localzone.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

namespace {

int Refuse(const QString& reason)
{
    zd::ProgramLog().Add(QStringLiteral("ZandrelOnline"), reason);
    std::fprintf(stderr, "%s\n", reason.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    zd::CacheLocalZone();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZandrelOnline"));
    // The connection threads inherit the mask, so only this thread takes the stop signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QString error;
    const std::optional<zd::TOnlineServerSettings> settings =
        zd::ReadOnlineServerSettings(zd::OnlineServerSettingsFileName(), &error);
    if (!settings)
        return Refuse(error);
    try {
        zd::EnsureOnlineServerFile(settings->folder);
    } catch (const zd::DataFileError& failure) {
        return Refuse(failure.Message());
    }
    zd::TOnlineServer server(*settings);
    if (!server.Start(&error))
        return Refuse(error);
    int signal = 0;
    // Sleeps until a blocked stop signal is pending. Without the mask, the signal's default action
    // would end the process before Stop could run.
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
