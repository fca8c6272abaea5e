#include "platform/ZSocketCalls.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace
{
/** A connected pair of stream sockets on loopback, closed when it goes. */
struct StreamPair
{
    int a = -1, b = -1;

    StreamPair()
    {
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        a = fds[0];
        b = fds[1];
    }
    ~StreamPair()
    {
        closeEnd(a);
        closeEnd(b);
    }
    static void closeEnd(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    int fds[2] { -1, -1 };
};

int boundUDPSocket(int port, bool reuse)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (reuse)
    {
        EXPECT_TRUE(ZsetSocketReuseAddress(fd));
    }
    sockaddr_in where {};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

int boundPort(int fd)
{
    sockaddr_in where {};
    socklen_t size = sizeof(where);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &size);
    return ntohs(where.sin_port);
}
} // namespace

TEST(ZSocketCalls, aReadTellsWaitingBytesNothingWaitingAndAClosedPeerApart)
{
    StreamPair pair;
    char buffer[8];
    EXPECT_EQ(ZsocketWaitReady(pair.a, true, 0), 0);
    EXPECT_EQ(ZsocketReceiveNow(pair.a, buffer, sizeof(buffer)), ZSOCKET_NOTHING_WAITING);

    EXPECT_EQ(ZsocketSend(pair.b, "abcdefghij", 10), 10);
    EXPECT_EQ(ZsocketWaitReady(pair.a, true, 1000), 1);
    EXPECT_EQ(ZsocketReceiveNow(pair.a, buffer, sizeof(buffer)), 8); // never more than the capacity
    EXPECT_EQ(ZsocketReceiveNow(pair.a, buffer, sizeof(buffer)), 2);

    StreamPair::closeEnd(pair.b);
    EXPECT_EQ(ZsocketWaitReady(pair.a, true, 1000), 1);
    EXPECT_EQ(ZsocketReceiveNow(pair.a, buffer, sizeof(buffer)), ZSOCKET_PEER_CLOSED);
    EXPECT_EQ(ZsocketWaitReady(-1, true, 0), -1);
    EXPECT_EQ(ZsocketReceiveNow(-1, buffer, sizeof(buffer)), ZSOCKET_FAILED);
}

TEST(ZSocketCalls, aWriteToAClosedPeerFailsWithoutEndingTheProcess)
{
    // The test main ignores SIGPIPE; this write must not depend on that.
    struct sigaction deflt
    {
    }, previous {};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    sigaction(SIGPIPE, &deflt, &previous);

    StreamPair pair;
    StreamPair::closeEnd(pair.b);
    EXPECT_EQ(ZsocketSend(pair.a, "x", 1), -1);
    EXPECT_EQ(ZsocketWaitReady(pair.a, false, 0), 1);

    sigaction(SIGPIPE, &previous, nullptr);
}

TEST(ZSocketCalls, addressReuseLetsASecondSocketBindTheSamePort)
{
    const int first = boundUDPSocket(0, true);
    ASSERT_GE(first, 0);
    const int port = boundPort(first);

    const int refused = boundUDPSocket(port, false);
    EXPECT_LT(refused, 0);
    const int second = boundUDPSocket(port, true);
    EXPECT_GE(second, 0);

    ::close(first);
    if (refused >= 0)
        ::close(refused);
    if (second >= 0)
        ::close(second);
}
