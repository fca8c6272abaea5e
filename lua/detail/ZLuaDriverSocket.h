#pragma once

#include "lua/ZLuaDeviceDriverProcessor.h"
#include "net/ZLuaNetworkListener.h"
#include "net/ZTCPLuaClient.h"
#include "net/ZTCPLuaServer.h"
#include "net/ZUDPClient.h"
#include "net/ZUDPLuaServer.h"

#include <atomic>
#include <memory>

/** One TCP server, TCP client or UDP server of a driver script, and the processor's listener on
    it. The flag open lets a transport thread that waits for ZLuaGlobalLock give up once the script
    closed the socket: the closer usually holds that lock (it is the script) and then waits for the
    transport's threads. The flag is shared with the closed-connection events that wait in the
    processor's queue, so that none of a closed server reaches the script.

    Deleting the record stops the transport and waits (bounded) for its threads. */
class ZLuaDeviceDriverProcessor::DriverSocket final : public ZLuaNetworkListener
{
public:
    DriverSocket(ZLuaDeviceDriverProcessor& processor, std::unique_ptr<ZTCPLuaServer> server);
    DriverSocket(ZLuaDeviceDriverProcessor& processor, std::unique_ptr<ZTCPLuaClient> client);
    DriverSocket(ZLuaDeviceDriverProcessor& processor, std::unique_ptr<ZUDPLuaServer> server);
    ~DriverSocket() override;

    /** Files the id in the transport and starts listening to it. */
    void attach(juce::uint32 socketId);

    /** No event of the socket enters the script from now on, and the processor stops listening
        (waiting for the deliveries of other threads in progress, which give up at once). */
    void detach();

    /** Whether the calling thread is inside one of this socket's events: a close from there must
        not wait for the thread it runs on. */
    bool isDeliveringOnThisThread() const noexcept;

    void ZtcpServerConnectionCreatedHandler(juce::uint32 serverId, int connectionNumber, ZTCPProcessor* processor,
                                            int port) override;
    void ZtcpServerConnectionClosedHandler(juce::uint32 serverId, int connectionNumber, ZTCPProcessor* processor,
                                           int port) override;
    void ZtcpServerMessageHandler(juce::uint32 serverId, int connectionId, const juce::MemoryBlock& message,
                                  int length) override;
    void ZtcpClientMessageHandler(juce::uint32 clientId, const void* data, int length) override;
    void ZudpServerMessageHandler(juce::uint32 serverId, const void* data, int length) override;

    ZLuaDeviceDriverProcessor& owner;
    juce::uint32 id = 0;
    const std::shared_ptr<std::atomic<bool>> open = std::make_shared<std::atomic<bool>>(true);
    std::unique_ptr<ZTCPLuaServer> tcpServer;
    std::unique_ptr<ZTCPLuaClient> tcpClient;
    std::unique_ptr<ZUDPLuaServer> udpServer;

private:
    /** Marks the calling thread as delivering this socket's event for its lifetime. */
    class Delivery;

    void shutDown();

    JUCE_DECLARE_NON_COPYABLE(DriverSocket)
};

/** Closes a socket whose own event asked for it: that event's thread cannot wait for itself. The
    processor waits for its closers when it closes its connections. */
class ZLuaDeviceDriverProcessor::SocketCloser final : public juce::Thread
{
public:
    explicit SocketCloser(std::unique_ptr<DriverSocket> closing)
        : juce::Thread("Lua Driver Socket Closer"), socket(std::move(closing))
    {
    }

    ~SocketCloser() override { waitForThreadToExit(-1); }

    void run() override { socket.reset(); }

private:
    std::unique_ptr<DriverSocket> socket;

    JUCE_DECLARE_NON_COPYABLE(SocketCloser)
};
