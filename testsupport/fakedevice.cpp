/*
 * Imitates a device that is absent, or whose copy fails or hangs once a set number of bytes is
 * reached.
 */
#include "testsupport/fakedevice.h"

#include <chrono>
#include <thread>

QString FakeDevice::CheckReady() const
{
    return m_connected ? zd::TDeviceFolder::CheckReady() : QStringLiteral("Cihaz bağlı değil");
}

bool FakeDevice::BeforeChunk(qint64 copied, const std::atomic_bool& cancelled)
{
    ++m_chunks;
    if (copied >= m_failAfter)
        return false;
    if (copied >= m_stallAfter) {
        // Blocks the copying thread, so cancelled must be set from another one.
        while (!cancelled)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return false;
    }
    return true;
}
