#pragma once

#include "platform/device/devicefolder.h"

#include <limits>

// A device folder that fails on demand: not connected, a copy that breaks off after some
// bytes, or one that stops moving (until the copy is given up).
class FakeDevice : public zd::TDeviceFolder {
public:
    using zd::TDeviceFolder::TDeviceFolder;

    void SetConnected(bool connected) { m_connected = connected; }
    void FailAfter(qint64 bytes) { m_failAfter = bytes; }
    void StallAfter(qint64 bytes) { m_stallAfter = bytes; }
    int Chunks() const { return m_chunks; }

    QString CheckReady() const override;
    bool BeforeChunk(qint64 copied, const std::atomic_bool& cancelled) override;

private:
    bool m_connected = true;
    qint64 m_failAfter = std::numeric_limits<qint64>::max();
    qint64 m_stallAfter = std::numeric_limits<qint64>::max();
    int m_chunks = 0;
};
