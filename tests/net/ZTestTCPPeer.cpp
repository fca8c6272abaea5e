#include "ZTestTCPPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace
{
int listenAt(const std::string& address, int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    sockaddr_in where {};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1
        || ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0 || ::listen(fd, 16) != 0)
    {
        ::close(fd);
        return -1;
    }
    socklen_t size = sizeof(where);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &size);
    port = ntohs(where.sin_port);
    return fd;
}

bool waitReadable(int fd, int timeoutMs)
{
    pollfd entry { fd, POLLIN, 0 };
    return ::poll(&entry, 1, timeoutMs) > 0;
}

long long peerNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

std::string ZTestTCPPeer::Connection::readExactly(size_t count, int timeoutMs)
{
    std::string bytes;
    const auto end = peerNowMs() + timeoutMs;
    while (bytes.size() < count && ! stop && peerNowMs() < end)
    {
        if (! waitReadable(fd, 10))
            continue;
        char buffer[65536];
        const auto got = ::recv(fd, buffer, std::min(sizeof(buffer), count - bytes.size()), 0);
        if (got <= 0)
            break;
        bytes.append(buffer, size_t(got));
    }
    return bytes;
}

std::string ZTestTCPPeer::Connection::readThrough(char last, long long& arrivedMs, int timeoutMs)
{
    if (! stamping)
    {
        const int on = 1;
        stamping = ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof(on)) == 0;
    }
    arrivedMs = -1;
    std::string bytes;
    const auto end = peerNowMs() + timeoutMs;
    while ((bytes.empty() || bytes.back() != last) && ! stop && peerNowMs() < end)
    {
        if (! waitReadable(fd, 10))
            continue;
        // One byte at a time: what follows `last` stays for the next read. Each read reports the
        // stamp of the segment its byte came in.
        char byte = 0;
        iovec part { &byte, 1 };
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec)) * 2];
        msghdr message {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        if (::recvmsg(fd, &message, 0) <= 0)
            break;
        bytes += byte;
        arrivedMs = -1;
        for (auto* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header))
            if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_TIMESTAMPNS)
            {
                timespec stamp {};
                std::memcpy(&stamp, CMSG_DATA(header), sizeof(stamp));
                arrivedMs = static_cast<long long>(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000;
            }
    }
    return bytes;
}

bool ZTestTCPPeer::Connection::send(const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        const auto n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

bool ZTestTCPPeer::Connection::waitFor(const std::atomic<bool>& release, int timeoutMs)
{
    const auto end = peerNowMs() + timeoutMs;
    while (! release && ! stop && peerNowMs() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return release.load();
}

void ZTestTCPPeer::Connection::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

ZTestTCPPeer::ZTestTCPPeer(Handler connectionHandler, const std::string& listenAddress, int listenPort)
    : handler(std::move(connectionHandler)), address(listenAddress), port(listenPort)
{
    listener = listenAt(address, port);
    if (listener >= 0)
        thread = std::thread([this] { run(); });
}

ZTestTCPPeer::~ZTestTCPPeer()
{
    stopping = true;
    if (thread.joinable())
        thread.join();
    if (listener >= 0)
        ::close(listener);
}

int ZTestTCPPeer::ZfindClosedPort(const std::string& address)
{
    int port = 0; // any free one
    const int fd = listenAt(address, port);
    if (fd < 0)
        return 0;
    ::close(fd);
    return port;
}

void ZTestTCPPeer::run()
{
    while (! stopping)
    {
        if (! waitReadable(listener, 10))
            continue;
        const int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        Connection connection(fd, stopping);
        connection.index = accepted++;
        handler(connection);
        connection.close();
        ++handled;
    }
}
