/*
 * Opens, connects and closes client sockets and converts text between QString and the byte
 * encodings of the link. A caller makes the socket with CreateClientSocket, passes an entry of the
 * returned address list to ConnectSocket, frees the list and later closes the socket. Null texts
 * stay null in the conversions to bytes, which lets the lookup tell a missing host or port from a
 * given one.
 */
#include "exchange/online/socketlayer.h"

#include "platform/text/codepage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zd {

bool SocketStartup()
{
    return true;
}

void SocketCleanup()
{
}

int CreateClientSocket(const QString& port, const QString& host, addrinfo** addresses)
{
    *addresses = nullptr;
    const QByteArray portText = WideToAnsi(port);
    const QByteArray hostText = WideToAnsi(host);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    // With a null host getaddrinfo gives the loopback address; with host and port both null it
    // fails.
    if (::getaddrinfo(hostText.isNull() ? nullptr : hostText.constData(),
                      portText.isNull() ? nullptr : portText.constData(), &hints, addresses) != 0) {
        *addresses = nullptr;
        return kInvalidSocket;
    }
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0) {
        ::freeaddrinfo(*addresses);
        *addresses = nullptr;
        return kInvalidSocket;
    }
    return socket;
}

bool ConnectSocket(int socket, const addrinfo& address, std::chrono::milliseconds timeout)
{
    // Non-blocking mode lets connect return at once with EINPROGRESS, so that poll can bound the
    // wait; the saved flags are put back whether the connection succeeds or not.
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0 || ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) < 0)
        return false;
    bool connected = ::connect(socket, address.ai_addr, address.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd entry{socket, POLLOUT, 0};
        int ready;
        do {
            ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
        } while (ready < 0 && errno == EINTR);
        int error = 0;
        socklen_t size = sizeof(error);
        // A refused connection also makes the socket ready, so SO_ERROR decides.
        connected = ready > 0 && ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::fcntl(socket, F_SETFL, flags);
    return connected;
}

void CloseSocket(int socket)
{
    if (socket >= 0)
        ::close(socket);
}

QByteArray WideToAnsi(const QString& text)
{
    if (text.isNull())
        return QByteArray();
    return EncodeText(text, CodePage::Cp1254);
}

QByteArray WideToUtf8(const QString& text)
{
    if (text.isNull())
        return QByteArray();
    return text.toUtf8();
}

QString Utf8ToWide(const char* bytes, int size)
{
    if (!bytes || size <= 0)
        return QString(QLatin1String(""));
    // The terminating zero may be absent, so the search is bounded by size: "AB", a zero and "C"
    // with size 4 give 2 bytes.
    const int length = static_cast<int>(::strnlen(bytes, static_cast<size_t>(size)));
    QString text = QString::fromUtf8(bytes, length);
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace zd
