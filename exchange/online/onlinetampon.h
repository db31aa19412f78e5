#pragma once

#include <QtGlobal>
#include <chrono>
#include <memory>
#include <vector>

namespace zd {

// Every socket wait of the online link ends at a deadline.
using OnlineDeadline = std::chrono::steady_clock::time_point;

// The growable byte buffer of the online protocol: little-endian int32s, bytes and the
// length-prefixed string fields, written and read at one cursor. Readers never pass the
// bytes the buffer holds (written or received): a field reaching past them, or a growth that
// cannot be had, marks the buffer failed and gives nothing.
class COnlineTampon {
public:
    static constexpr int kInitialCapacity = 32;
    static constexpr int kGrowth = 32;

    COnlineTampon();
    virtual ~COnlineTampon();
    COnlineTampon(const COnlineTampon&) = delete;
    COnlineTampon& operator=(const COnlineTampon&) = delete;

    // Cursor back to the start; the storage keeps its bytes. Clears a failure.
    void Rewind();
    // Room for n more bytes after the cursor, grown in steps of 32; false (and failed) when
    // the storage cannot be enlarged.
    bool Reserve(qint64 n);
    int Size() const { return m_cursor; }
    int Capacity() const { return m_capacity; }
    const unsigned char* Data() const { return m_storage.get(); }

    void PutByte(unsigned char byte);
    void PutInt32(qint32 value);
    // nullptr writes the absent string.
    void PutString(const char* text);
    void Append(const COnlineTampon& other);

    unsigned char GetByte();
    qint32 GetInt32();
    // A pointer into the buffer, terminating zero included; nullptr for the absent string (and
    // on failure). `length` receives the field's length with the zero.
    const char* GetString(int* length = nullptr);
    // A count, then that many strings. A count the bytes left cannot hold fails at once.
    std::vector<const char*> GetStringList();

    // Sends the used bytes, continuing a short send until the deadline; the bytes sent.
    int SendAll(int socket, OnlineDeadline deadline);
    // Receives n bytes at the cursor (which stays) until the deadline; the bytes that arrived.
    int ReceiveExact(int socket, int n, OnlineDeadline deadline);

    bool Failed() const { return m_failed; }
    int LastReceived() const { return m_lastReceived; }
    int TotalReceived() const { return m_totalReceived; }

protected:
    void Fail() { m_failed = true; }

private:
    bool CanRead(qint64 n);
    void Write(const void* bytes, int n);

    std::unique_ptr<unsigned char[]> m_storage;
    int m_capacity = 0;
    int m_cursor = 0;
    int m_end = 0; // the bytes held: readers stop there
    int m_lastReceived = 0;
    int m_totalReceived = 0;
    bool m_failed = false;
};

} // namespace zd
