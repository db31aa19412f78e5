#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>

struct addrinfo;

namespace zd {

constexpr int kInvalidSocket = -1;

// POSIX sockets need no start-up; the pair keeps the online dialogs' order of calls. Sends
// never raise SIGPIPE (MSG_NOSIGNAL).
bool SocketStartup();
void SocketCleanup();

// Looks host and port up (IPv4, stream, TCP) and makes a socket for them; the address list
// goes to the caller, who frees it with freeaddrinfo. kInvalidSocket when the lookup fails.
int CreateClientSocket(const QString& port, const QString& host, addrinfo** addresses);

// Connects within the time-out; the socket stays blocking afterwards.
bool ConnectSocket(int socket, const addrinfo& address, std::chrono::milliseconds timeout);
void CloseSocket(int socket);

// The device's 8-bit code page (cp1254); a null text gives a null array.
QByteArray WideToAnsi(const QString& text);
QByteArray WideToUtf8(const QString& text);
// `size` counts the terminating zero when the caller passes it; bytes after a zero are dropped.
QString Utf8ToWide(const char* bytes, int size);

} // namespace zd
