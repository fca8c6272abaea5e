#pragma once

#include "net/ZConcurrentListenerList.h"
#include "net/ZServerListener.h"
#include "physical/ZIP232DeviceID.h"
#include "services/ZIP232DeviceServiceListener.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>

class ZUDPClient;
class ZUDPIP232Server;

/** Finds and configures the serial-to-IP bridges: a 40-byte discovery broadcast to UDP port 1500
    every 10 s, the bridges' 35-byte replies taken in by a ZUDPIP232Server on port 1500 and turned
    into ZIP232DeviceID records for the device listeners, and the 40-byte configuration datagram.

    The datagrams leave from the reply server's own socket while it runs. A second socket bound to
    port 1500 (the sender's) would take the unicast replies of the bridges away from the server: the
    system hands a datagram for a port that several sockets share to the one bound last. The sender
    (a ZUDPClient on local port 1500) serves only when the server could not be set up.

    A reply whose network block names another bridge address than the one the datagram came from is
    refused: an unconfigured bridge answers from the address it reports, so only forged or stray
    replies fall.

    Start-up: ZcreateUDPClient, ZstartUDPServer, startThread. Shutdown: ZstopService (server,
    thread, sender). Threads: the service's own (discovery), the reply server's processors
    (ZudpMessageHandler and the listeners), callers of ZsendIP232Config (proxy threads). The
    transports are swapped under transportLock and used outside it through counted references.
*/
class ZIP232Service final : public juce::Thread, public ZServerListener
{
public:
    static constexpr const char* threadName = "IP232 Network Service";
    static constexpr int defaultPort = 1500;
    static constexpr const char* broadcastAddress = "255.255.255.255";
    /** The first 40 characters are the discovery datagram. */
    static constexpr const char* fixedText = "0123456789012345678901234567890123456789110415";
    static constexpr int discoveryBytes = 40;

    /** The service's waits; tests shorten them. */
    struct Timing
    {
        int discoveryIntervalMs = 10000;
        /** Between a configuration datagram and the discovery that asks for the new settings. */
        int configFollowUpMs = 100;
        /** How long the shutdown waits for the service thread. */
        int threadStopLimitMs = 10000;
    };

    static ZIP232Service* ZgetInstance();
    static void ZshutdownInstance();
    static void ZallowRestart();

    ZIP232Service();
    ~ZIP232Service() override;

    void ZsetTiming(const Timing& newTiming);
    Timing ZgetTiming() const;

    /** The local port of the server and the sender, and the port the datagrams go to (both 1500);
        tests move them to free ports. Before ZcreateUDPClient and ZstartUDPServer. */
    void ZsetPorts(int localPort, int bridgePort);
    /** The port the reply server is bound to, -1 without one. */
    int ZgetBoundPort() const;

    //==============================================================================
    /** Replaces the sender by a started ZUDPClient on the local port. */
    void ZcreateUDPClient();
    /** Makes the next discovery go out at once and opens the reply server with the service as its
        listener; false (logged by the server) when the port could not be bound: the discovery
        still runs through the sender. interfaceAddress: the interface chosen at start-up. */
    bool ZstartUDPServer(const juce::String& interfaceAddress);
    /** Stops the reply server (waiting for deliveries in progress), the thread and the sender. */
    void ZstopService();

    void ZaddDeviceServiceListener(ZIP232DeviceServiceListener* listener) { listeners.Zadd(listener); }
    void ZremoveDeviceServiceListener(ZIP232DeviceServiceListener* listener) { listeners.Zremove(listener); }

    //==============================================================================
    /** The discovery broadcast; false, logged, without a sender or when the send failed. */
    bool zsendDiscoveryMessage();
    /** The configuration datagram of the identity, then after configFollowUpMs a discovery (which
        leaves the 10 s rhythm as it is). False, logged, without identity or sender or when the
        configuration could not be sent. Blocks its caller for the follow-up wait. */
    bool ZsendIP232Config(ZIP232DeviceID* identity);

    /** A bridge's reply: 35 bytes or more give an identity for every listener, last added first. */
    void ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool& flag, const juce::String& senderAddress,
                            int senderPort) override;
    void ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length, juce::MemoryBlock& reply,
                            int& replyLength, bool& flag) override;
    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}

    /** The interface given to ZstartUDPServer. */
    juce::String ZgetInterfaceAddress() const;

private:
    void run() override;

    enum class SendResult
    {
        sent,
        noSender,
        failed
    };
    SendResult sendDatagram(const void* data, int size);

    mutable std::mutex transportLock; // the transports, the interface and the timing
    std::shared_ptr<ZUDPIP232Server> server;
    std::shared_ptr<ZUDPClient> sender;
    juce::String interfaceAddress;
    Timing timing;

    std::atomic<int> localPort { defaultPort };
    std::atomic<int> bridgePort { defaultPort };
    std::atomic<bool> stopRequested { false };
    /** Set by the start: the loop's next pass sends a discovery at once. */
    std::atomic<bool> discoveryDue { true };

    ZConcurrentListenerList<ZIP232DeviceServiceListener> listeners;

    JUCE_DECLARE_NON_COPYABLE(ZIP232Service)
};
