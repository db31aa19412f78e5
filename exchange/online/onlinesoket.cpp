/*
 * Exchanges length-prefixed messages over a socket with one buffer for both directions: Send
 * frames the payload written so far, and Receive overwrites it with the reply.
 */
#include "exchange/online/onlinesoket.h"

namespace zd {

bool IsTransportFailure(int status)
{
    return status == kOnlineNotSent || status == kOnlineNoLength || status == kOnlineShortReply
        || status == kOnlineNotConnected || status == kOnlineTooLarge;
}

void COnlineSoket::Frame()
{
    m_frame.Rewind();
    m_frame.PutInt32(Size());
    m_frame.Append(*this);
    // Rewind clears the failure, so it is saved first and set again; a failed buffer then takes no
    // bytes from Append. A 3-byte payload ends as 7 bytes: 3, 0, 0, 0, then the payload.
    const bool failed = Failed();
    Rewind();
    if (failed)
        Fail();
    Append(m_frame);
}

int COnlineSoket::Send(int socket, OnlineDeadline deadline)
{
    Frame();
    if (Failed())
        return kOnlineNotSent;
    return SendAll(socket, deadline) == Size() ? kOnlineOk : kOnlineNotSent;
}

int COnlineSoket::Receive(int socket, OnlineDeadline deadline)
{
    Rewind();
    m_replyLength = 0;
    if (ReceiveExact(socket, 4, deadline) < 4)
        return kOnlineNoLength;
    const qint32 length = GetInt32();
    m_replyLength = length;
    if (length > kMaxOnlinePayload)
        return kOnlineTooLarge;
    if (length < 0 || !Reserve(length))
        return kOnlineShortReply;
    const int arrived = length == 0 ? 0 : ReceiveExact(socket, length, deadline);
    // After a short read this holds the bytes still missing: 10 announced and 6 arrived leave 4.
    m_replyLength -= arrived;
    if (arrived != length)
        return kOnlineShortReply;
    // Reading the length again puts the cursor at byte 4, the payload's start.
    Rewind();
    m_replyLength = GetInt32();
    return kOnlineOk;
}

int COnlineSoket::Transact(int socket, std::chrono::milliseconds timeout)
{
    const OnlineDeadline deadline = std::chrono::steady_clock::now() + timeout;
    const int sent = Send(socket, deadline);
    return sent == kOnlineOk ? Receive(socket, deadline) : sent;
}

} // namespace zd
