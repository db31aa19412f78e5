/*
 * Keeps protocol fields in one growing byte array and moves that array through a socket. Writing
 * and reading share the cursor, so a buffer is filled, rewound and then read; the end mark follows
 * the last write or receive and bounds the readers. A failure sticks: later puts and gets do
 * nothing until Rewind clears it, so a caller can handle a run of fields and test Failed once at
 * the end. The send and receive calls do not block; poll does the waiting, for the time left to
 * the deadline.
 */
#include "exchange/online/onlinetampon.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <poll.h>
#include <sys/socket.h>

namespace zd {

namespace {

constexpr qint64 kMaxCapacity = 0x7FFFFFFF;

// Milliseconds left until the deadline, never below 0.
int RemainingMs(OnlineDeadline deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<qint64>(left.count(), 0x7FFFFFFF));
}

// False when the deadline passed before the socket was ready.
bool WaitFor(int socket, short events, OnlineDeadline deadline)
{
    for (;;) {
        pollfd entry{socket, events, 0};
        // A signal interrupts poll with EINTR; the loop then waits again, but only for the time
        // still left.
        const int ready = ::poll(&entry, 1, RemainingMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

COnlineTampon::COnlineTampon()
    : m_storage(new unsigned char[kInitialCapacity]())
    , m_capacity(kInitialCapacity)
{
}

COnlineTampon::~COnlineTampon() = default;

void COnlineTampon::Rewind()
{
    m_cursor = 0;
    m_failed = false;
}

bool COnlineTampon::Reserve(qint64 n)
{
    const qint64 free = m_capacity - m_cursor;
    if (n <= free)
        return true;
    // Rounds the shortfall up to whole steps: with capacity 32, cursor 30 and n 40, 38 bytes are
    // missing, which takes 2 steps and gives 96.
    const qint64 steps = (n - free + kGrowth - 1) / kGrowth;
    const qint64 capacity = m_capacity + steps * kGrowth;
    if (capacity > kMaxCapacity) {
        Fail();
        return false;
    }
    std::unique_ptr<unsigned char[]> storage(new (std::nothrow) unsigned char[capacity]);
    if (!storage) {
        Fail();
        return false;
    }
    std::memcpy(storage.get(), m_storage.get(), m_capacity);
    // Frees the old array, so pointers handed out by GetString do not survive a growth.
    m_storage = std::move(storage);
    m_capacity = static_cast<int>(capacity);
    return true;
}

void COnlineTampon::Write(const void* bytes, int n)
{
    if (m_failed || !Reserve(n))
        return;
    std::memcpy(m_storage.get() + m_cursor, bytes, n);
    m_cursor += n;
    // Bytes left beyond the cursor from an earlier use stop being readable here.
    m_end = m_cursor;
}

void COnlineTampon::PutByte(unsigned char byte)
{
    Write(&byte, 1);
}

void COnlineTampon::PutInt32(qint32 value)
{
    const quint32 bits = static_cast<quint32>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    Write(bytes, 4);
}

void COnlineTampon::PutString(const char* text)
{
    if (!text) {
        PutByte(0);
        return;
    }
    const size_t length = std::strlen(text);
    // A long field takes 6 bytes beyond its text: the 0xFF mark, four length bytes and the
    // terminating zero.
    if (length >= static_cast<size_t>(kMaxCapacity - 6)) {
        Fail();
        return;
    }
    // The prefix counts the zero: 252 characters give the single byte 253, while 253 characters
    // give 0xFF and the int32 254. A text of no characters gives 1, which keeps it apart from the
    // absent string's 0.
    if (length >= 253) {
        PutByte(0xFF);
        PutInt32(static_cast<qint32>(length + 1));
    } else {
        PutByte(static_cast<unsigned char>(length + 1));
    }
    Write(text, static_cast<int>(length + 1));
}

void COnlineTampon::Append(const COnlineTampon& other)
{
    if (other.m_failed)
        Fail();
    // Takes what stands before the other buffer's cursor, so that buffer must not be rewound
    // first.
    Write(other.m_storage.get(), other.m_cursor);
}

bool COnlineTampon::CanRead(qint64 n)
{
    if (!m_failed && n >= 0 && n <= m_end - m_cursor)
        return true;
    Fail();
    return false;
}

unsigned char COnlineTampon::GetByte()
{
    return CanRead(1) ? m_storage[m_cursor++] : 0;
}

qint32 COnlineTampon::GetInt32()
{
    if (!CanRead(4))
        return 0;
    const unsigned char* p = m_storage.get() + m_cursor;
    m_cursor += 4;
    return static_cast<qint32>(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
}

const char* COnlineTampon::GetString(int* length)
{
    if (length)
        *length = 0;
    if (!CanRead(1))
        return nullptr;
    qint64 size = m_storage[m_cursor++];
    if (size == 0)
        return nullptr;
    if (size == 0xFF)
        size = GetInt32();
    // A field without its terminating zero would be read past its end by text routines.
    if (size <= 0 || !CanRead(size) || m_storage[m_cursor + size - 1] != 0) {
        Fail();
        return nullptr;
    }
    const char* text = reinterpret_cast<const char*>(m_storage.get() + m_cursor);
    m_cursor += static_cast<int>(size);
    if (length)
        *length = static_cast<int>(size);
    return text;
}

std::vector<const char*> COnlineTampon::GetStringList()
{
    const qint32 count = GetInt32();
    // Every string field takes at least one byte.
    if (m_failed || count < 0 || count > m_end - m_cursor) {
        Fail();
        return {};
    }
    std::vector<const char*> texts;
    texts.reserve(count);
    for (qint32 i = 0; i < count && !m_failed; ++i)
        texts.push_back(GetString());
    // A list cut short is dropped whole, so a nullptr inside a returned list is an absent string.
    if (m_failed)
        return {};
    return texts;
}

int COnlineTampon::SendAll(int socket, OnlineDeadline deadline)
{
    int sent = 0;
    while (sent < m_cursor) {
        // Sends first and polls only when the socket's send buffer is full; an error other than an
        // interruption ends the loop with a short count.
        const ssize_t n = ::send(socket, m_storage.get() + sent, m_cursor - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(socket, POLLOUT, deadline))
            continue;
        break;
    }
    return sent;
}

int COnlineTampon::ReceiveExact(int socket, int n, OnlineDeadline deadline)
{
    m_lastReceived = 0;
    m_totalReceived = 0;
    if (n <= 0 || !Reserve(n))
        return 0;
    while (m_totalReceived < n) {
        if (!WaitFor(socket, POLLIN, deadline))
            break;
        const ssize_t got = ::recv(socket, m_storage.get() + m_cursor + m_totalReceived, n - m_totalReceived,
                                   MSG_DONTWAIT);
        m_lastReceived = static_cast<int>(got);
        if (got > 0) {
            m_totalReceived += static_cast<int>(got);
            continue;
        }
        // Poll can report a socket that recv then finds empty, which means another wait; 0 (the
        // peer closed) and other errors end the loop.
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        break;
    }
    // Set after a short receive too, so readers reach just what arrived.
    m_end = m_cursor + m_totalReceived;
    return m_totalReceived;
}

} // namespace zd
