/*
 * Gives each thread the database connection its script queries run on: a thread-local pointer for
 * background threads, one atomic pointer for the window thread. RunScriptInBackground copies the
 * window connection's settings before the new thread starts; that thread then sets, uses and
 * clears its own pointer around `work`.
 */
#include "platform/script/scriptdatabase.h"

#include "platform/db/connection.h"
#include "platform/script/scriptuser.h"
#include "platform/script/scriptwindowthread.h"

#include <QThread>
#include <atomic>
#include <memory>

namespace zd {

namespace {
std::atomic<Connection*> g_windowConnection{nullptr};
thread_local Connection* g_threadConnection = nullptr;

// Big enough for the deepest script calls the runtime allows.
constexpr uint kBackgroundStackBytes = 16u * 1024 * 1024;
} // namespace

void ScriptDatabase::SetConnection(Connection* connection)
{
    g_windowConnection.store(connection);
}

Connection* ScriptDatabase::Current()
{
    if (g_threadConnection)
        return g_threadConnection;
    return OnWindowThread() ? g_windowConnection.load() : nullptr;
}

QThread* RunScriptInBackground(std::function<void()> work)
{
    ConnectionSettings settings;
    if (Connection* window = g_windowConnection.load())
        settings = window->Settings();
    QThread* thread = QThread::create([work = std::move(work), settings] {
        auto own = std::make_unique<Connection>();
        own->Settings() = settings;
        // With no driver set the pointer stays null, so Current() gives nullptr inside `work`.
        g_threadConnection = settings.driver == DbDriver::None ? nullptr : own.get();
        try {
            work();
        } catch (const std::exception& error) {
            const QString text = QString::fromStdString(error.what());
            RunOnWindowThread([text] { ScriptShowError(text); });
        }
        // Cleared before `own` is closed and destroyed, so Current() cannot return a closed
        // connection.
        g_threadConnection = nullptr;
        own->Close();
    });
    thread->setStackSize(kBackgroundStackBytes);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

} // namespace zd
