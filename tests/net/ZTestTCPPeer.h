#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

/** A device-side TCP peer for tests: listens at an address of the test namespace (the device's
    side, 10.77.0.2, unless told otherwise) on a free port and runs a handler for every connection
    it accepts, one connection at a time, on its own thread. Written with the system's socket calls
    only, so it checks the program's transport without sharing its code. Stops (and closes what is
    open) when it goes. */
class ZTestTCPPeer
{
public:
    /** One accepted connection, as the handler sees it. Reads and writes block at most their bound. */
    class Connection
    {
    public:
        explicit Connection(int handle, const std::atomic<bool>& stopping) : fd(handle), stop(stopping) {}

        /** Reads until count bytes came, the peer closed, or timeoutMs passed. */
        std::string readExactly(size_t count, int timeoutMs = 10000);
        /** Reads up to and including the first byte `last` (or until the peer closed or timeoutMs
            passed). arrivedMs gets the time the system received that byte (its receive time
            stamp, real-time clock in ms), which a reading thread held up by a busy machine does
            not shift; -1 when the system gave no stamp. */
        std::string readThrough(char last, long long& arrivedMs, int timeoutMs = 10000);
        /** Writes everything (blocking); false when the program's side has gone. */
        bool send(const std::string& bytes);
        /** Waits until the test releases it or the peer stops; true when released. */
        bool waitFor(const std::atomic<bool>& release, int timeoutMs = 30000);
        /** Closes the connection now. */
        void close();
        int index = 0; // 0 for the first connection accepted

    private:
        int fd;
        const std::atomic<bool>& stop;
        bool stamping = false;
    };

    using Handler = std::function<void(Connection&)>;

    /** Listens at the address on the port (0: a free one). */
    explicit ZTestTCPPeer(Handler handler, const std::string& address = "10.77.0.2", int port = 0);
    ~ZTestTCPPeer();

    bool ZisListening() const noexcept { return listener >= 0; }
    int ZgetPort() const noexcept { return port; }
    const std::string& ZgetAddress() const noexcept { return address; }
    int ZgetNumAccepted() const noexcept { return accepted.load(); }
    /** Connections whose handler has returned. */
    int ZgetNumHandled() const noexcept { return handled.load(); }

    /** A port at the address on which nothing listens (bound once and released). */
    static int ZfindClosedPort(const std::string& address = "10.77.0.2");

private:
    void run();

    Handler handler;
    std::string address;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping { false };
    std::atomic<int> accepted { 0 };
    std::atomic<int> handled { 0 };
    std::thread thread;
};
