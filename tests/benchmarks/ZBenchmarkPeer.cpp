#include "ZBenchmarkPeer.h"

#include "net/ZTolvenBinaryMessage.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

ZBenchmarkPeer::ZBenchmarkPeer(Serve serveToUse, const char* address) : serve(std::move(serveToUse))
{
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where {};
    where.sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &where.sin_addr);
    socklen_t size = sizeof(where);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0 || ::listen(listener, 4) != 0
        || ::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &size) != 0)
    {
        ::close(listener);
        listener = -1;
        return;
    }
    port = ntohs(where.sin_port);
    acceptor = std::thread(
        [this]
        {
            for (;;)
            {
                const int fd = ::accept(listener, nullptr, nullptr);
                if (fd < 0)
                    return;
                const int on = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
                const std::lock_guard<std::mutex> guard(lock);
                connections.push_back(fd);
                servers.emplace_back([this, fd] { serve(fd); });
            }
        });
}

ZBenchmarkPeer::~ZBenchmarkPeer()
{
    if (listener >= 0)
    {
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
    }
    if (acceptor.joinable())
        acceptor.join();
    const std::lock_guard<std::mutex> guard(lock);
    for (const int fd : connections)
        ::shutdown(fd, SHUT_RDWR);
    for (auto& server : servers)
        server.join();
    for (const int fd : connections)
        ::close(fd);
}

bool ZBenchmarkPeer::ZsendAll(int fd, const void* bytes, size_t size)
{
    size_t sent = 0;
    while (sent < size)
    {
        const auto n = ::send(fd, static_cast<const char*>(bytes) + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

int ZbenchmarkConnect(const char* address, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where {};
    where.sin_family = AF_INET;
    where.sin_port = htons(std::uint16_t(port));
    ::inet_pton(AF_INET, address, &where.sin_addr);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool ZbenchmarkReadTolvenAnswer(int fd, std::vector<char>& buffer)
{
    buffer.clear();
    char chunk[1 << 16];
    for (;;)
    {
        const auto n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n <= 0)
            return false;
        buffer.insert(buffer.end(), chunk, chunk + n);
        if (chunk[n - 1] == '\r')
            return true;
    }
}

std::string ZtolvenSegmentFrame(int command, const juce::String& path, const void* data, int size)
{
    ZTolvenBinaryMessage message;
    message.ZinitializeMessage(command);
    message.ZaddSegment(command, path, data, size);
    return std::string(message.ZgetBuffer(), size_t(message.ZgetLength()));
}

ZTolvenDeviceID::Ptr ZbenchmarkTolvenIdentity(juce::uint64 deviceId, int port)
{
    ZTolvenDeviceID::Ptr identity(new ZTolvenDeviceID());
    std::uint8_t mac[6] {};
    for (int i = 0; i < 6; ++i)
        mac[i] = std::uint8_t(deviceId >> (8 * (5 - i)));
    const std::uint8_t address[4] { 10, 77, 0, 2 };
    identity->ZsetMacAddress(mac);
    identity->ZsetDeviceID64((juce::int64) deviceId);
    identity->ZsetIPAddress(address);
    identity->ZsetControlTCPPort(port);
    return identity;
}
