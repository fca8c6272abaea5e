#pragma once

#include "controlblocks/ZCTLNetworkComponent.h"
#include "dspdata/ZUnique32BitID.h"
#include "net/ZGenericProtocolListener.h"
#include "net/ZServerListener.h"

#include <atomic>
#include <map>
#include <memory>

class ZTCPControllerClient;
class ZTCPProcessor;
class ZTCPServer;

/** TCP Server (Binary Input), BTCPIN_C: a TCP server on its port for raw-data connections; what
    any connection sends comes out of its output, one message per run, and the input's bytes go to
    every connection or to the one that delivered last ("Tx Dest."). Idle connections close after
    the "Connection Timeout". Parameters: 0 Tx bytes, 1 Rx bytes, 2 the port (1024), 3 Tx Dest. (0
    to all, 1 to the last delivering), 4 the time-out (0 10 s, 1 1 min, 2 5 min, 3 never).

    The connection map (connection id to processor) changes on the server's threads and is read by
    the runs: the receive lock guards it, with the connection ids and the last delivering one. */
class ZCTLBTCPIN_CComponent : public ZCTLNetworkComponent, public ZServerListener
{
public:
    static constexpr int defaultTimeoutMs = 10000;

    ZCTLBTCPIN_CComponent();
    ~ZCTLBTCPIN_CComponent() override;

    void ZinitializeProcessControl() override;
    /** The server stopped (its connections closed first) and deleted, the settings and traffic back
        to their start. */
    void ZterminateProcessControl() override;
    /** While messages wait or when the input's buffer changed. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;
    /** Channel 255: 3 sends to all for "0"; 4 the time-out by its choice (others leave it), taken by
        the running server at once. Any thread. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length, juce::MemoryBlock& reply,
                            int& replyLength, bool& flag) override;
    void ZudpMessageHandler(const juce::MemoryBlock&, int, bool& flag, const juce::String&, int) override
    {
        flag = false;
    }

    /** The time-out of a "Connection Timeout" choice; -1 for a value that is none. */
    static int ZtimeoutOfChoice(int choice) noexcept;

    bool ZisSendingToAll() const noexcept { return sendToAll.load(); }
    int ZgetTimeout() const noexcept { return timeoutMs.load(); }
    int ZgetNumConnections() const;
    int ZgetLastConnection() const;
    bool ZhasServer() const;
    /** The running server's port and idle time-out; -1 without one. */
    int ZgetServerPort() const;
    int ZgetServerIdleTimeout() const;

private:
    std::unique_ptr<ZTCPServer> server; // made and deleted by the runner's thread under the block lock
    int port = defaultPort;
    std::atomic<bool> sendToAll { false };
    std::atomic<int> timeoutMs { defaultTimeoutMs };
    juce::String txPath, rxPath;
    // Guarded by the receive lock (zgetReceiveLock).
    std::map<int, ZTCPProcessor*> connections;
    ZUnique32BitID connectionIds;
    int lastConnection = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLBTCPIN_CComponent)
};

//==============================================================================
/** TCP Client Connection (Input/Output), BTCPOUTC: the input's bytes go on a connection to the
    remote address and port, opened when needed and kept (or closed when idle: "Keep Connected");
    what the peer sends comes out of "Rx", one message per run; "Connecting" shows whether the
    run tried to open the connection, "Connected" whether it is up. Parameters: 0 Tx bytes, 1 Rx
    bytes, 2 Connecting, 3 Connected, 4 the address, 5 the port (1024), 6 keep connected (1).
    Runs in every pass. */
class ZCTLBTCPOUTCComponent : public ZCTLNetworkComponent, public ZGenericProtocolListener
{
public:
    /** Output positions: the points are made kind by kind, so the two logic outputs come before
        the byte string. */
    static constexpr int connectingOutput = 0;
    static constexpr int connectedOutput = 1;
    static constexpr int rxOutput = 2;

    ZCTLBTCPOUTCComponent();
    ~ZCTLBTCPOUTCComponent() override;

    void ZinitializeProcessControl() override;
    /** The client's connections marked inactive, the client stopped (closing them) and deleted,
        the settings, states and traffic back to their start. */
    void ZterminateProcessControl() override;
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    /** Every message a connection reads (the transport's thread). */
    void ZgenericMessageHandler(int transport, const juce::String& address, int port, const void* data,
                                int length) override;

    bool ZhasClient() const noexcept { return client != nullptr; }
    bool ZisKeepingConnected() const noexcept { return keepConnected; }

private:
    std::unique_ptr<ZTCPControllerClient> client;
    juce::String address;
    int port = defaultPort;
    bool keepConnected = true;
    bool lastConnecting = false, lastConnected = false;
    juce::String txPath, rxPath, connectingPath, connectedPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLBTCPOUTCComponent)
};
