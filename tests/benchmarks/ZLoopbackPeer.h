#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/** A device's side for the benchmarks, on the system's socket calls at 10.77.0.2 (inside the test
    namespace): answer(pending) cuts the whole requests off the front of what arrived and appends
    the answer to each (none for a request the device does not answer). While recording is set it
    keeps every request it took, so that a plain copy can send the same frames. One thread per
    connection. */
struct ZLoopbackPeer
{
    using Answer = std::function<bool(std::string& pending, std::string& answers, std::vector<std::string>& taken)>;

    explicit ZLoopbackPeer(Answer answerToUse) : answer(std::move(answerToUse))
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where {};
        where.sin_family = AF_INET;
        ::inet_pton(AF_INET, "10.77.0.2", &where.sin_addr);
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

    ~ZLoopbackPeer()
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

    void serve(int fd)
    {
        std::vector<char> chunk(1 << 16);
        std::string pending, answers;
        std::vector<std::string> requests;
        for (;;)
        {
            const auto n = ::recv(fd, chunk.data(), chunk.size(), 0);
            if (n <= 0)
                return;
            pending.append(chunk.data(), size_t(n));
            answers.clear();
            requests.clear();
            if (! answer(pending, answers, requests))
                return;
            // Kept before the answers go: once the client has its answer, the request is recorded.
            if (recording)
            {
                const std::lock_guard<std::mutex> guard(lock);
                for (auto& r : requests)
                    recorded.push_back(std::move(r));
            }
            if (! sendAll(fd, answers.data(), answers.size()))
                return;
        }
    }

    static bool sendAll(int fd, const char* bytes, size_t size)
    {
        size_t sent = 0;
        while (sent < size)
        {
            const auto n = ::send(fd, bytes + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += size_t(n);
        }
        return true;
    }

    /** Stops recording once count requests came (a request the device does not answer may still be
        on its way), or after two seconds, and hands them out. */
    std::vector<std::string> takeRecorded(size_t count)
    {
        for (int waited = 0; waited < 2000; ++waited)
        {
            {
                const std::lock_guard<std::mutex> guard(lock);
                if (recorded.size() >= count)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        recording = false;
        const std::lock_guard<std::mutex> guard(lock);
        return std::exchange(recorded, {});
    }

    Answer answer;
    int listener = -1;
    int port = 0;
    std::atomic<bool> recording { false };
    std::mutex lock;
    std::vector<std::string> recorded; // guarded by lock
    std::vector<int> connections;
    std::vector<std::thread> servers;
    std::thread acceptor;
};

/** A client connection to the peer's port, without Nagle's delay; -1 when it cannot connect. */
inline int ZconnectToLoopbackPeer(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where {};
    where.sin_family = AF_INET;
    where.sin_port = htons(std::uint16_t(port));
    ::inet_pton(AF_INET, "10.77.0.2", &where.sin_addr);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof(where)) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}
