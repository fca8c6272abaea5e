#pragma once

#include "net/ZConcurrentListenerList.h"
#include "net/ZMessageFilterListener.h"
#include "net/ZServerListener.h"
#include "net/ZTolvenProtocolListener.h"
#include "physical/ZDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "platform/ZCriticalSection.h"
#include "services/ZTolvenControlCommandListener.h"
#include "services/ZTolvenDSPServiceListener.h"
#include "services/ZTolvenDeviceServiceListener.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>

class ZTCPTolvenClient;
class ZTolvenMessage;
class ZUDPClient;
class ZUDPTolvenServer;

/** The program's side of the Tolven text protocol: discovery from heartbeats on UDP port 19153,
    requests on each device's control connection, subscriptions and pushed values on its update
    connection, and the commands that reach the program as if it were a device.

    It owns its transports: the UDP server (heartbeats, UDP tests, Reset and SetEthernet), a UDP
    client for broadcasts, the control client (request mode) and the update client (asynchronous
    mode), both sending a bare KeepAlive as their periodic message. What arrives is reported to
    three listener lists, which it does not own.

    Start-up: ZstartTCPClients, ZstartService with the program's own identity, readCurrentDSPValues
    set, then startThread. Shutdown: ZstopService, stopThread (it ends within one wait step),
    ZstopTCPClients. Each start first tears down what it is about to create.

    Threads: the UDP handlers run on the server's processor threads, ZtolvenMessageHandler on the
    clients' connection threads, requests on their callers' threads (any thread once started). The
    listener lists may change while messages are delivered; once a remove returns, the listener is
    not called any more. The transports are swapped under a lock of their own and used through
    counted references, so a request racing a stop finds a stopped client (and fails with its log
    line) rather than a deleted one. No listener pass is open while a request waits for a device.
*/
class ZTolvenService final : public juce::Thread,
                             public ZServerListener,
                             public ZTolvenProtocolListener,
                             public ZMessageFilterListener
{
public:
    static constexpr const char* threadName = "Tolven Network Service";
    /** Where devices send heartbeats and where broadcasts go. */
    static constexpr int defaultUDPPort = 19153;
    /** The control port whose KeepAlive answers count: KeepAlive frames from any other port (the
        update connections) are dropped. */
    static constexpr int keepAliveControlPort = 19150;
    /** Status bit: set while the device wants no update connection. */
    static constexpr int statusNoUpdateConnection = 0x20;
    /** A KeepAlive answer from this device id never opens an update connection. */
    static constexpr juce::uint64 noUpdateConnectionDeviceId = 99;
    /** The reply buffer a request starts with (the client grows it to the reply). */
    static constexpr int replyBufferBytes = 1024;
    /** The destination that addresses every listener. */
    static constexpr const char* everyListenerMac = "00-00-00-00-00-00";

    /** The process's service, made on first use; null after ZshutdownInstance. Any thread. */
    static ZTolvenService* ZgetInstance();
    /** Stops everything of the process's service (as the shutdown does) and deletes it. Message
        thread. */
    static void ZshutdownInstance();
    /** Lets ZgetInstance make a service again after ZshutdownInstance (tests). */
    static void ZallowRestart();

    /** Builds the service without transports and without running its thread. */
    ZTolvenService();
    /** Stops the service, its thread and its clients when the owner has not. */
    ~ZTolvenService() override;

    //==============================================================================
    /** Rebuilds the control client, the update client and the UDP client and starts them. */
    void ZstartTCPClients();

    /** Takes the own identity (held counted; only its MAC is read, now), rebuilds the DevInfo
        request, and opens the UDP server. False, with the port appended to failedPorts, when the
        port could not be opened: requests still work, discovery does not. */
    bool ZstartService(ZDeviceID* ownIdentity, juce::Array<int>& failedPorts);

    /** Stops and deletes the UDP server (waiting for its thread) and asks the service thread to
        end. Deliveries in progress finish first. */
    void ZstopService();

    /** Stops and deletes the three clients; true also when they never ran. */
    bool ZstopTCPClients();

    /** The UDP port of the server and the broadcasts (defaultUDPPort); tests move it to a free
        port so that test processes running side by side do not share one. Before ZstartService. */
    void ZsetUDPPort(int port) noexcept { udpPort = port; }
    int ZgetUDPPort() const noexcept { return udpPort.load(); }

    /** Whether the Tolven DSP proxies read a device's current values back when it comes on line:
        the start-up sets it after ZstartService. */
    std::atomic<bool> readCurrentDSPValues { false };

    //==============================================================================
    /** Listeners: null and duplicates are ignored; removal takes the first match and waits for
        calls in progress on other threads. Calls go from the last added to the first. Any thread. */
    void ZaddDeviceServiceListener(ZTolvenDeviceServiceListener* listener) { deviceListeners.Zadd(listener); }
    void ZremoveDeviceServiceListener(ZTolvenDeviceServiceListener* listener) { deviceListeners.Zremove(listener); }
    void ZaddDSPServiceListener(ZTolvenDSPServiceListener* listener) { dspListeners.Zadd(listener); }
    void ZremoveDSPServiceListener(ZTolvenDSPServiceListener* listener) { dspListeners.Zremove(listener); }
    void ZaddControlCommandListener(ZTolvenControlCommandListener* listener) { controlListeners.Zadd(listener); }
    void ZremoveControlCommandListener(ZTolvenControlCommandListener* listener) { controlListeners.Zremove(listener); }

    //==============================================================================
    /** One datagram of the UDP server: HeartBeat, Run, Reset and SetEthernet are handled, anything
        else is logged and dropped. */
    void ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool& flag, const juce::String& senderAddress,
                            int senderPort) override;
    /** The UDP server takes no TCP connections: these do nothing. */
    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) override;
    void ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length, juce::MemoryBlock& reply,
                            int& replyLength, bool& flag) override;
    /** Drops nothing. */
    void ZfilterMessage(int kind, const void* frame, int length, bool& ignore) override;

    /** A heartbeat read into message: reports the device, asks it for its identity when the
        listeners want it. A heartbeat whose /Sys/Ip is not its sender is refused, so that no host
        can point the program's connections at another. False only when the identity request
        failed. */
    bool zhandleHeartBeatMessage(ZTolvenMessage& message, const juce::String& senderAddress);

    /** A DevInfo reply read into message: a fresh identity for the device listeners and the update
        connection. False when the reply is not addressed to the program or lacks the device id,
        address or a port. The address is not compared with anything: a device behind a router
        reports its own. */
    bool zhandleDeviceInfoMessage(ZTolvenMessage& message);

    /** The same for the answer to a WAN identity query, read into the caller's identity; false
        also when the reply names another device than expectedDeviceId. */
    bool zhandleWanDeviceInfoMessage(ZTolvenMessage& message, juce::uint64 expectedDeviceId,
                                     const ZTolvenDeviceID::Ptr& identity);

    /** A UDP test request is answered with a Run broadcast; an answer is reported. Always true. */
    bool zhandleUdpTestMessage(ZTolvenMessage& message);
    /** The first Reset addressed to the program reaches the control-command listeners; later ones
        do not. Whether one has arrived. */
    bool zhandleResetMessage(ZTolvenMessage& message);
    /** A SetEthernet addressed to the program with valid addresses reaches the control-command
        listeners. */
    bool zhandleSetEthernetMessage(ZTolvenMessage& message);

    /** To the service's port: from every interface of the settings' list to its directed
        broadcast address (false only when the message is empty), or, with an empty list, once to
        the empty host text (false when that send fails). */
    bool zudpSendBroadcastCommandToAllInterfaces(const ZTolvenMessage& message);
    /** To 255.255.255.255 from the given interface when it is in the settings' list, else from
        any. */
    bool zudpSendBroadcastCommandToSpecificInterfaces(const juce::String& interfaceAddress,
                                                      const ZTolvenMessage& message);
    /** To 255.255.255.255 from any interface. */
    bool zudpSendBroadcastCommandtoUniverse(const ZTolvenMessage& message);

    //==============================================================================
    /** Sends on the control connection and waits for the reply: true only for a non-empty Ok
        reply, which is in reply (grown as needed) with its length in replyLength. device must be a
        ZTolvenDeviceID. */
    bool ztcpSendControlCommandAndGetReply(ZDeviceID* device, const ZTolvenMessage& message, juce::MemoryBlock& reply,
                                           int& replyLength);
    /** Writes on the control connection without waiting. */
    bool ztcpSendControlCommandNoReply(ZDeviceID* device, const ZTolvenMessage& message);
    /** Writes on the update connection, opening (and subscribing) it first when needed; what the
        device answers arrives through ZtolvenMessageHandler. */
    bool ztcpSendAysncCommand(ZDeviceID* device, const ZTolvenMessage& message);

    /** A numeric Set of one path, with and without waiting for the reply. */
    bool ZsendTCPCommand(ZDeviceID* device, const juce::String& path, const juce::String& value);
    bool ZsendTCPCommandNoReply(ZDeviceID* device, const juce::String& path, const juce::String& value);
    /** A text message of the given command with one segment, with and without waiting. */
    bool ZsendTCPStringCommand(ZDeviceID* device, int command, const juce::String& path, const juce::String& value);
    bool ZsendTCPStringCommandNoReply(ZDeviceID* device, int command, const juce::String& path,
                                      const juce::String& value);
    /** A SetStr with one segment per pair, as many as the shorter list holds. */
    bool ZsendTCPMultiSegmentStringCommand(ZDeviceID* device, const juce::StringArray& paths,
                                           const juce::StringArray& values);
    /** A binary message of the given command with one segment, waiting for the reply. */
    bool ZsendTCPBinaryCommand(ZDeviceID* device, int command, const juce::String& path, const void* data,
                               int byteCount);
    /** An Upload with one segment, without waiting. */
    bool ZsendTCPBinaryCommandNoReply(ZDeviceID* device, const juce::String& path, const void* data, int byteCount);

    /** Subscribe / Unsubscribe of every path (empty values) on the update connection; an empty
        list sends nothing and fails. */
    bool ZsendDSPSubscriptionMessage(ZDeviceID* device, const juce::StringArray& paths);
    bool ZsendDSPUnsubscriptionMessage(ZDeviceID* device, const juce::StringArray& paths);

    /** Opens the device's update connection when there is none, with a Subscribe of the paths the
        DSP listeners want (a KeepAlive when they want none). False when the connection existed
        (one lookup), could not be opened, or there is no update client or device id. */
    bool zcheckAndCreateUpdateTCPConnection(juce::uint64 deviceId, const juce::String& address, int updatePort);
    /** Unsubscribes every path the DSP listeners want, when the update connection exists. */
    bool zunscribeAllforUpdateTCPConnection(juce::uint64 deviceId, const juce::String& address, int updatePort);

    /** A frame that answers no request: the control connections' KeepAlive answers (from
        keepAliveControlPort only: status, update connection) and the pushed Update and UpdateStr
        values. */
    void ZtolvenMessageHandler(juce::uint64 deviceId, const juce::String& address, int port,
                               const juce::MemoryBlock& frame, int length) override;

    //==============================================================================
    /** Reads a DSP value (Get) / a control-logic text (GetStr) of one path. The reply counts only
        when the hash of its first segment's path equals expectedKey; value is set only on success
        (leading integer of the text, 0 when empty / the text). */
    bool ZsendDSPRead(ZDeviceID* device, const juce::String& path, juce::uint64 expectedKey, int& value);
    bool ZsendCTLRead(ZDeviceID* device, const juce::String& path, juce::uint64 expectedKey, juce::String& value);

    /** The Get / Set of a path as text, without its start and stop bytes ("Get /Dev/Mute:"). */
    static void ZobtainDSPReadCommandString(const juce::String& path, juce::String& text);
    static void ZobtainDSPWriteCommandString(const juce::String& path, int value, juce::String& text);

    /** The MAC text of the own identity ("" without one) and the DevInfo request as built from it. */
    juce::String ZgetOwnMacText() const;
    juce::MemoryBlock ZgetDeviceInfoRequest() const;
    /** The UDP server's bound port, -1 without one (tests). */
    int ZgetBoundUDPPort() const;

private:
    void run() override;

    std::shared_ptr<ZTCPTolvenClient> getControlClient() const;
    std::shared_ptr<ZTCPTolvenClient> getUpdateClient() const;
    std::shared_ptr<ZUDPClient> getUDPClient() const;

    /** The device fields every request needs, read once under the record's lock. */
    struct Target
    {
        juce::uint64 deviceId = 0;
        juce::String address;
        int controlPort = 0;
        int updatePort = 0;
    };
    static bool targetOf(ZDeviceID* device, Target& target);

    bool sendWithReply(const char* operation, ZTolvenMessage& message, ZDeviceID* device);
    bool sendNoReply(const char* operation, ZTolvenMessage& message, ZDeviceID* device);
    bool sendSubscription(const char* operation, int command, ZDeviceID* device, const juce::StringArray& paths);
    juce::StringArray collectSubscriptions(juce::uint64 deviceId);
    bool readDeviceInfo(ZTolvenMessage& message, ZTolvenDeviceID& identity, juce::uint64 expectedDeviceId, bool wan);
    void handleKeepAlive(juce::uint64 deviceId, const juce::String& address, const juce::MemoryBlock& frame,
                         int length);
    void handleUpdate(int command, juce::uint64 deviceId, const juce::MemoryBlock& frame, int length);
    template <typename Value>
    bool readOne(const char* operation, int command, ZDeviceID* device, const juce::String& path,
                 juce::uint64 expectedKey, Value& value);
    bool sendBroadcast(const juce::String& host, const juce::String& localAddress, const ZTolvenMessage& message);

    // Each transport is swapped under transportLock and used outside it through its own reference.
    mutable std::mutex transportLock;
    std::shared_ptr<ZTCPTolvenClient> controlClient, updateClient;
    std::shared_ptr<ZUDPClient> udpClient;
    std::unique_ptr<ZUDPTolvenServer> udpServer; // made and deleted by the start and stop only

    mutable ZCriticalSection identityLock; // the own identity, its MAC text and the DevInfo request
    ZDeviceID::Ptr ownIdentity;
    juce::String ownMacText;
    juce::MemoryBlock deviceInfoRequest;
    juce::MemoryBlock keepAliveMessage; // fixed: built once by the constructor

    std::atomic<int> udpPort { defaultUDPPort };
    std::atomic<bool> stopRequested { false };
    std::atomic<bool> deviceInfoRequestsEnabled { false };
    std::atomic<bool> resetReceived { false };

    ZConcurrentListenerList<ZTolvenDeviceServiceListener> deviceListeners;
    ZConcurrentListenerList<ZTolvenDSPServiceListener> dspListeners;
    ZConcurrentListenerList<ZTolvenControlCommandListener> controlListeners;

    JUCE_DECLARE_NON_COPYABLE(ZTolvenService)
};
