/*
 * Copies one file to or from a device folder on a worker thread while the calling thread runs a
 * local event loop. CopyDeviceFile checks the device, the path and the source first, then starts
 * RunCopy. The two threads meet in CopyState: the worker counts bytes and reports its end, and a
 * timer on the calling side reads these, moves the bar and cancels a copy that stalls.
 */
#include "platform/device/devicecopy.h"

#include "platform/device/copyprogress.h"
#include "platform/device/devicefolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>

namespace zd {

namespace {

constexpr qint64 kChunk = 64 * 1024;

// The atomics are used by both threads during the copy; ok and error are read by the caller only
// after join().
struct CopyState {
    std::atomic<qint64> copied{0};
    std::atomic_bool cancelled{false};
    std::atomic_bool finished{false};
    bool ok = false;
    std::mutex mutex;
    QString error;

    void Fail(const QString& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The first reason is kept, as later ones would only be consequences of it.
        if (error.isEmpty())
            error = text;
    }
};

// The copy thread: QSaveFile writes a temporary file beside the target and renames it
// only on commit.
void RunCopy(TDeviceFolder& device, const QString& source, const QString& target, CopyState& state)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        state.Fail(QStringLiteral("Dosya okunamadı: ") + source);
        return;
    }
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        state.Fail(QStringLiteral("Dizin oluşturulamadı: ") + QFileInfo(target).absolutePath());
        return;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        state.Fail(QStringLiteral("Dosya yazılamadı: ") + target);
        return;
    }
    QByteArray buffer;
    while (!in.atEnd()) {
        // Checked before every read, so a cancelled copy ends at the next chunk and
        // cancelWriting() drops the temporary file.
        if (state.cancelled || !device.BeforeChunk(state.copied, state.cancelled)) {
            out.cancelWriting();
            state.Fail(QStringLiteral("Kopyalama kesildi: ") + target);
            return;
        }
        buffer = in.read(kChunk);
        // An empty read alone is not a failure; only the file's error state tells a broken read
        // from the end of the data.
        if (buffer.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            state.Fail(QStringLiteral("Dosya okunamadı: ") + source);
            return;
        }
        if (out.write(buffer) != buffer.size()) {
            out.cancelWriting();
            state.Fail(QStringLiteral("Dosya yazılamadı: ") + target);
            return;
        }
        state.copied += buffer.size();
    }
    // A cancel that arrived during the last chunk is caught here, before the rename. An empty
    // source skips the loop and commits an empty target.
    if (state.cancelled || !out.commit()) {
        state.Fail(QStringLiteral("Dosya yazılamadı: ") + target);
        return;
    }
    state.ok = true;
}

}  // namespace

bool CopyDeviceFile(TDeviceFolder& device, DeviceCopyDirection direction, const QString& devicePath,
                    const QString& desktopFile, QString* error, const DeviceCopyOptions& options)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // The device is asked first, so an unset or missing folder is reported as such and not as a
    // bad path.
    const QString ready = device.CheckReady();
    if (!ready.isEmpty())
        return fail(ready);
    const QString devicePathLocal = device.LocalPath(devicePath);
    if (devicePathLocal.isEmpty())
        return fail(QStringLiteral("Geçersiz cihaz yolu: ") + devicePath);
    const bool toDevice = direction == DeviceCopyDirection::ToDevice;
    const QString source = toDevice ? desktopFile : devicePathLocal;
    const QString target = toDevice ? devicePathLocal : desktopFile;
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return fail(QStringLiteral("Kaynak dosya bulunamadı: ") + source);

    CopyState state;
    TCopyProgressDialog progress(QFileInfo(target).fileName(), options.progressParent);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.show();
    std::thread worker([&] {
        RunCopy(device, source, target, state);
        // Set after RunCopy has returned on every path, so the poll ends the loop for failures as
        // well as for success.
        state.finished = true;
    });
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    // No real count is -1, so the first poll always draws the bar, even at 0 bytes.
    qint64 lastCopied = -1;
    bool timedOut = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const qint64 copied = state.copied;
        if (copied != lastCopied) {
            lastCopied = copied;
            sinceProgress.restart();
            progress.SetProgress(copied, sourceInfo.size());
        }
        if (state.finished) {
            loop.quit();
        } else if (sinceProgress.elapsed() >= options.stallTimeoutMs) {
            // The stall clock restarts with each change of the count, so a slow but moving copy of
            // any length does not time out.
            timedOut = true;
            state.cancelled = true;
            loop.quit();
        }
    });
    poll.start(20);
    loop.exec();
    // The worker uses this function's locals by reference, so it must end before they go. After a
    // timeout this waits for RunCopy to see the cancel, which is why a BeforeChunk that blocks has
    // to watch its cancelled flag.
    worker.join();
    progress.close();
    // Tested before ok, so that the user reads about the timeout and not the worker's own message
    // about being interrupted.
    if (timedOut)
        return fail(QStringLiteral("Cihaz yanıt vermiyor (zaman aşımı): ") + target);
    if (!state.ok)
        return fail(state.error);
    return true;
}

}  // namespace zd
