#include "ZTestTCPClientPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace
{
long long clientPeerNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool fillAddress(const std::string& text, int port, sockaddr_in& address)
{
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    return ::inet_pton(AF_INET, text.c_str(), &address.sin_addr) == 1;
}
} // namespace

ZTestTCPClientPeer::ZTestTCPClientPeer(int port, const std::string& serverAddress, const std::string& fromAddress)
{
    const int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    if (handle < 0)
        return;
    sockaddr_in from {};
    sockaddr_in to {};
    if (! fillAddress(fromAddress, 0, from) || ! fillAddress(serverAddress, port, to)
        || ::bind(handle, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0
        || ::connect(handle, reinterpret_cast<sockaddr*>(&to), sizeof(to)) != 0)
    {
        ::close(handle);
        return;
    }
    fd = handle;
}

ZTestTCPClientPeer::~ZTestTCPClientPeer()
{
    Zclose();
}

void ZTestTCPClientPeer::Zclose()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool ZTestTCPClientPeer::Zsend(const std::string& bytes)
{
    size_t sent = 0;
    while (fd >= 0 && sent < bytes.size())
    {
        const auto n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return fd >= 0;
}

std::string ZTestTCPClientPeer::ZreadExactly(size_t count, int timeoutMs)
{
    std::string bytes;
    const auto end = clientPeerNowMs() + timeoutMs;
    while (fd >= 0 && bytes.size() < count && clientPeerNowMs() < end)
    {
        pollfd entry { fd, POLLIN, 0 };
        if (::poll(&entry, 1, 10) <= 0)
            continue;
        char buffer[65536];
        const auto got = ::recv(fd, buffer, std::min(sizeof(buffer), count - bytes.size()), 0);
        if (got <= 0)
            break;
        bytes.append(buffer, size_t(got));
    }
    return bytes;
}

bool ZTestTCPClientPeer::ZwaitForClose(int timeoutMs)
{
    const auto end = clientPeerNowMs() + timeoutMs;
    while (fd >= 0 && clientPeerNowMs() < end)
    {
        pollfd entry { fd, POLLIN, 0 };
        if (::poll(&entry, 1, 10) <= 0)
            continue;
        char buffer[65536];
        const auto got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            return true;
    }
    return false;
}
