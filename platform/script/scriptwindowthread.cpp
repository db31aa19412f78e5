/*
 * Hands work from a background thread to the thread that owns the QCoreApplication, and carries
 * the separator switch over and a failure back.
 */
#include "platform/script/scriptwindowthread.h"

#include "platform/script/scriptseparators.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>

namespace zd {

namespace {

// The window thread takes on the caller's separator switch for the work and then its own again.
class CallerSeparators {
public:
    explicit CallerSeparators(bool callerSwitched) : m_own(ScriptSeparators::Switched()) { Apply(callerSwitched); }
    ~CallerSeparators() { Apply(m_own); }
    CallerSeparators(const CallerSeparators&) = delete;
    CallerSeparators& operator=(const CallerSeparators&) = delete;

private:
    static void Apply(bool on) { on ? ScriptSeparators::Save() : ScriptSeparators::Update(); }
    bool m_own;
};

} // namespace

bool OnWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application there is no event loop to wait for, so the current thread counts as
    // the window thread.
    return !app || QThread::currentThread() == app->thread();
}

void RunOnWindowThread(const std::function<void()>& work)
{
    if (OnWindowThread()) {
        work();
        return;
    }
    std::exception_ptr failure;
    // Read before the hop, while still on the caller's thread.
    const bool switched = ScriptSeparators::Switched();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            const CallerSeparators separators(switched);
            try {
                work();
            } catch (...) {
                // The exception is kept and rethrown after the wait, as it must not escape into
                // Qt's event loop.
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace zd
