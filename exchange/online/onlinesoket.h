#pragma once

#include "exchange/online/onlinetampon.h"

namespace zd {

// Statuses of one exchange; the client adds kOnlineNotConnected, the server its own.
enum OnlineStatus : int {
    kOnlineOk = 0,
    kOnlineNotSent = 1,      // the request did not go out whole
    kOnlineNoLength = 2,     // the reply's 4 length bytes did not arrive
    kOnlineShortReply = 3,   // the payload did not arrive whole, or its fields run past it
    kOnlineNotConnected = 5, // nothing was sent
    kOnlineTooLarge = 6,     // the reply announces more than kMaxOnlinePayload bytes
};

constexpr qint32 kMaxOnlinePayload = 1048576;

// True for the statuses after which the rest of the stream cannot be trusted.
bool IsTransportFailure(int status);

// One framed message: an int32 payload length, then the payload.
class COnlineSoket : public COnlineTampon {
public:
    // Puts the payload's length in front of it.
    void Frame();
    int Send(int socket, OnlineDeadline deadline);
    // On kOnlineOk the cursor stands at the first payload byte and ReplyLength() is its length.
    int Receive(int socket, OnlineDeadline deadline);
    // Send, then Receive, both within one time-out.
    int Transact(int socket, std::chrono::milliseconds timeout);
    qint32 ReplyLength() const { return m_replyLength; }

private:
    COnlineTampon m_frame;
    qint32 m_replyLength = 0;
};

} // namespace zd
