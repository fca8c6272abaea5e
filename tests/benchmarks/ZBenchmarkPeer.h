#pragma once

#include "physical/ZTolvenDeviceID.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/** The device's side of the transfer benchmarks, on the system's socket calls: listens at an
    address of the test namespace on a free port and serves every connection it accepts on a thread
    of its own, so the program's client may keep its connection open while a plain copy opens
    another. Stops and closes everything when it goes. */
class ZBenchmarkPeer
{
public:
    /** Serves one connection until it ends; the peer closes it afterwards. */
    using Serve = std::function<void(int fd)>;

    explicit ZBenchmarkPeer(Serve serve, const char* address = "10.77.0.2");
    ~ZBenchmarkPeer();

    bool ZisListening() const noexcept { return listener >= 0; }
    int ZgetPort() const noexcept { return port; }

    /** Writes everything; false when the other side has gone. */
    static bool ZsendAll(int fd, const void* bytes, size_t size);
    static bool ZsendAll(int fd, const std::string& bytes) { return ZsendAll(fd, bytes.data(), bytes.size()); }

private:
    Serve serve;
    int listener = -1;
    int port = 0;
    std::mutex lock;
    std::vector<int> connections; // guarded by lock
    std::vector<std::thread> servers; // guarded by lock
    std::thread acceptor;

    JUCE_DECLARE_NON_COPYABLE(ZBenchmarkPeer)
};

/** A plain client socket to the address and port, with TCP_NODELAY as the program's clients set
    it; -1 when it cannot connect. */
int ZbenchmarkConnect(const char* address, int port);

/** Reads into buffer (emptied first) until a read ends with a Tolven frame's stop byte: one answer
    of an exchange that never has two in flight. */
bool ZbenchmarkReadTolvenAnswer(int fd, std::vector<char>& buffer);

/** A Tolven frame of one segment, as the service lays it out. */
std::string ZtolvenSegmentFrame(int command, const juce::String& path, const void* data, int size);

/** A Tolven identity the service reaches at 10.77.0.2 on the peer's port; its MAC is the id's low
    six bytes. */
ZTolvenDeviceID::Ptr ZbenchmarkTolvenIdentity(juce::uint64 deviceId, int port);
