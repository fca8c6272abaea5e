#include "platform/ZSocketCalls.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

int ZsocketSend(int handle, const void* data, int length) noexcept
{
    if (handle < 0 || length < 0)
        return -1;

    for (;;)
    {
        // MSG_NOSIGNAL: a peer that has gone gives EPIPE here instead of ending the process.
        const auto sent = ::send(handle, data, static_cast<size_t>(length), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
            return static_cast<int>(sent);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}

namespace
{
int receiveWithFlags(int handle, void* buffer, int capacity, int flags) noexcept
{
    if (handle < 0 || capacity <= 0)
        return ZSOCKET_FAILED;

    for (;;)
    {
        const auto received = ::recv(handle, buffer, static_cast<size_t>(capacity), MSG_DONTWAIT | flags);
        if (received > 0)
            return static_cast<int>(received);
        if (received == 0)
            return ZSOCKET_PEER_CLOSED;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return ZSOCKET_NOTHING_WAITING;
        return ZSOCKET_FAILED;
    }
}
} // namespace

int ZsocketReceiveNow(int handle, void* buffer, int capacity) noexcept
{
    return receiveWithFlags(handle, buffer, capacity, 0);
}

int ZsocketPeekNow(int handle, void* buffer, int capacity) noexcept
{
    return receiveWithFlags(handle, buffer, capacity, MSG_PEEK);
}

int ZsocketWaitReady(int handle, bool forReading, int timeoutMs) noexcept
{
    if (handle < 0)
        return -1;

    pollfd entry { handle, static_cast<short>(forReading ? POLLIN : POLLOUT), 0 };
    for (;;)
    {
        const int result = ::poll(&entry, 1, timeoutMs < 0 ? 0 : timeoutMs);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0 || (entry.revents & POLLNVAL) != 0)
            return -1;
        if (result == 0)
            return 0;
        // A hang-up or an error makes the socket "readable": the read that follows reports it.
        if (forReading)
            return 1;
        return (entry.revents & POLLOUT) != 0 ? 1 : -1;
    }
}

ZSocketWakeEvent::ZSocketWakeEvent() noexcept : handle(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

ZSocketWakeEvent::~ZSocketWakeEvent()
{
    if (handle >= 0)
        ::close(handle);
}

void ZSocketWakeEvent::Zraise() noexcept
{
    if (handle < 0)
        return;
    const std::uint64_t one = 1;
    // A full counter (never reached in practice) is still raised: the write failing changes nothing.
    while (::write(handle, &one, sizeof(one)) < 0 && errno == EINTR)
    {
    }
}

void ZSocketWakeEvent::Zclear() noexcept
{
    if (handle < 0)
        return;
    std::uint64_t count = 0;
    while (::read(handle, &count, sizeof(count)) < 0 && errno == EINTR)
    {
    }
}

int ZsocketWaitReadableOrWoken(int handle, const ZSocketWakeEvent& wake, int timeoutMs) noexcept
{
    if (handle < 0)
        return -1;

    pollfd entries[2] { { handle, POLLIN, 0 }, { wake.ZgetHandle(), POLLIN, 0 } };
    const nfds_t count = wake.ZisUsable() ? 2 : 1;
    for (;;)
    {
        const int result = ::poll(entries, count, timeoutMs < 0 ? 0 : timeoutMs);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0 || (entries[0].revents & POLLNVAL) != 0)
            return -1;
        if (result == 0)
            return 0;
        if (entries[0].revents != 0)
            return 1;
        return ZSOCKET_WOKEN;
    }
}

namespace
{
/** The token of the poller's own wake event; sockets get theirs from their owners. */
constexpr std::uint64_t wakeToken = ~std::uint64_t(0);
} // namespace

ZSocketPoller::ZSocketPoller() noexcept : handle(::epoll_create1(EPOLL_CLOEXEC))
{
    if (handle >= 0 && wake.ZisUsable())
    {
        epoll_event event {};
        event.events = EPOLLIN;
        event.data.u64 = wakeToken;
        ::epoll_ctl(handle, EPOLL_CTL_ADD, wake.ZgetHandle(), &event);
    }
}

ZSocketPoller::~ZSocketPoller()
{
    if (handle >= 0)
        ::close(handle);
}

bool ZSocketPoller::Zwatch(int socketHandle, std::uint64_t token) noexcept
{
    if (handle < 0 || socketHandle < 0 || token == wakeToken)
        return false;
    epoll_event event {};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.u64 = token;
    if (::epoll_ctl(handle, EPOLL_CTL_ADD, socketHandle, &event) == 0)
        return true;
    return errno == EEXIST && ::epoll_ctl(handle, EPOLL_CTL_MOD, socketHandle, &event) == 0;
}

void ZSocketPoller::Zunwatch(int socketHandle) noexcept
{
    if (handle >= 0 && socketHandle >= 0)
        ::epoll_ctl(handle, EPOLL_CTL_DEL, socketHandle, nullptr);
}

int ZSocketPoller::Zwait(std::uint64_t* tokens, int capacity, int timeoutMs, bool& woken) noexcept
{
    woken = false;
    if (handle < 0)
        return -1;
    constexpr int batch = 64;
    epoll_event events[batch];
    int ready = 0;
    do
        ready = ::epoll_wait(handle, events, std::min(batch, std::max(capacity, 1)), timeoutMs < 0 ? 0 : timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return -1;

    int count = 0;
    for (int i = 0; i < ready; ++i)
    {
        if (events[i].data.u64 == wakeToken)
        {
            wake.Zclear();
            woken = true;
        }
        else if (count < capacity)
            tokens[count++] = events[i].data.u64;
    }
    return count;
}

bool ZsetSocketReuseAddress(int handle) noexcept
{
    const int on = 1;
    return handle >= 0 && ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0;
}

bool ZsetSocketBufferBytes(int handle, int bytes) noexcept
{
    return handle >= 0 && bytes > 0 && ::setsockopt(handle, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof(bytes)) == 0
        && ::setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes)) == 0;
}

bool ZsetSocketBroadcast(int handle) noexcept
{
    const int on = 1;
    return handle >= 0 && ::setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) == 0;
}

bool ZsocketShutdown(int handle) noexcept
{
    return handle >= 0 && ::shutdown(handle, SHUT_RDWR) == 0;
}

bool ZsocketClose(int handle) noexcept
{
    return handle >= 0 && ::close(handle) == 0;
}
