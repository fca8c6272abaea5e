#include "ZTestUDPPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

ZTestUDPPeer::ZTestUDPPeer(const std::string& bindAddress, int bindPort) : address(bindAddress)
{
    fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return;
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(bindPort));
    if (::inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1
        || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0)
        return;
    socklen_t length = sizeof(local);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0)
        port = ntohs(local.sin_port);
}

ZTestUDPPeer::~ZTestUDPPeer()
{
    if (fd >= 0)
        ::close(fd);
}

bool ZTestUDPPeer::ZsendTo(const std::string& host, int toPort, const std::string& bytes)
{
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(toPort));
    if (fd < 0 || ::inet_pton(AF_INET, host.c_str(), &to.sin_addr) != 1)
        return false;
    return ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof(to))
        == static_cast<ssize_t>(bytes.size());
}

std::optional<ZTestUDPPeer::Datagram> ZTestUDPPeer::ZreceiveOne(int timeoutMs)
{
    if (fd < 0)
        return std::nullopt;
    pollfd entry { fd, POLLIN, 0 };
    if (::poll(&entry, 1, timeoutMs) != 1)
        return std::nullopt;
    std::vector<char> buffer(65536);
    sockaddr_in from {};
    socklen_t length = sizeof(from);
    const auto n = ::recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0)
        return std::nullopt;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
    return Datagram { std::string(buffer.data(), size_t(n)), text, ntohs(from.sin_port) };
}
