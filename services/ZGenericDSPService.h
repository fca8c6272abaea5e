#pragma once

#include "net/ZConcurrentListenerList.h"
#include "net/ZGenericProtocolListener.h"
#include "platform/ZCriticalSection.h"
#include "services/ZGenericDSPServiceListener.h"
#include "thirdparty/protocol/ZGenericMessageSchedule.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class ZAttributeValueList;
class ZDSPGenericParameterID;
class ZGenericMessageDescription;
class ZGenericProtocolDescription;
class ZTCPGenericClient;
class ZUDPClient;
class ZUDPGenericServer;

/** Puts protocol descriptions of other makers' devices to work for concrete device addresses. A
    registration binds a description to an address: it opens the description's UDP server when it
    needs one, builds the sets of messages the description lists (report messages to match, TCP
    start messages, periodic messages) and sends the start messages. The service's thread sends the
    periodic messages on a 200 ms tick; every framed message that such a device sends (through the
    generic TCP client or a generic UDP server) is matched against the report messages, and the
    values found go to the DSP listeners. Without periodic messages the thread sleeps. Parameter writes and reads go out through
    ZsendDSPUDPCommand and ZsendDSPTCPCommand.

    Registrations are keyed by the text address ":" port (the remote port for TCP, the UDP server
    port for UDP); a TCP message is keyed by its connection's address and a UDP one by the server's
    configured address, and the servers take datagrams from that address only, so no other host can
    speak for a registered device.

    Locks, in order: the registration lock, the send lock, the table lock. The registration lock
    makes registrations and clearings take turns, the start of their UDP servers and the sending of
    their TCP start messages included. The table lock guards every map, the sets' retired flags and
    the enabled flag; it is held only for map work, never while sending, while adding the service to
    a transport's listeners or while calling listeners (the transports' threads take it inside their
    listener passes). A set is used outside the table lock by whoever marked it busy; clearing only
    retires a set and the purge deletes it once it is no longer busy. The clients are swapped under a lock of their own and used through counted
    references, so a command racing a shutdown finds a stopped client rather than a deleted one.

    Start-up: ZstartService (clients, a clearing with the stop flag set, the thread). Shutdown:
    ZstopService.
*/
class ZGenericDSPService final : public juce::Thread, public ZGenericProtocolListener
{
public:
    static constexpr const char* threadName = "Generic Control Network Service";

    /** The process's service, made on first use; null after ZshutdownInstance. Any thread. */
    static ZGenericDSPService* ZgetInstance();
    /** Stops the process's service (as the shutdown does) and deletes it. Message thread. */
    static void ZshutdownInstance();
    /** Lets ZgetInstance make a service again after ZshutdownInstance (tests). */
    static void ZallowRestart();

    /** Builds the service without clients and without running its thread. */
    ZGenericDSPService();
    /** Stops the thread, clears every registration and deletes the clients when the owner has not. */
    ~ZGenericDSPService() override;

    //==============================================================================
    /** ZcreateClients, a clearing with the stop flag set, then the thread. */
    void ZstartService();
    /** Stop flag set, a clearing, the thread stopped (up to its stop limit), the clients deleted. */
    void ZstopService();

    /** Replaces the clients: a TCP client whose connections that do not keep their connection go
        after 500 ms idle, and a UDP client on any local port; both started. */
    void ZcreateClients();
    /** Stops and deletes both clients. */
    void ZshutdownClients();

    //==============================================================================
    /** Registers the description for the device address (device key values: the device's
        attribute values, may be null). False with a text for the user in error when the UDP
        server could not start, another TCP description holds the address and port, or the TCP
        start messages could not be sent; what was entered before such a failure stays until the
        next clearing. Registering the same description again builds nothing new. Any thread. */
    bool ZregisterGenericProtocolProcessing(const juce::String& address, const ZGenericProtocolDescription* description,
                                            const ZAttributeValueList* deviceKeyValues, juce::String& error);

    /** Forgets every registration: connections inactivated, UDP servers stopped and deleted, sets
        retired (and deleted when not busy), periodic sending off until the next registration.
        Always true. Any thread but a UDP server's or a TCP connection's. */
    bool ZclearGenericProtocolProcessing();

    /** Sends a message of the description to the identity's device by UDP, from the description's
        UDP server when one is bound on the local port, else through the UDP client. No reply is
        awaited. */
    bool ZsendDSPUDPCommand(const ZGenericProtocolDescription* description,
                            const ZGenericMessageDescription* outMessage, ZDSPGenericParameterID* identity,
                            const ZAttributeValueList* deviceKeyValues, const juce::var& value);

    /** Sends a message of the description to the identity's registered device by TCP (after the
        start messages when this opens the connection). With a reply description it waits for one
        framed reply and reports the values found in it through a copy of the identity. */
    bool ZsendDSPTCPCommand(const ZGenericProtocolDescription* description,
                            const ZGenericMessageDescription* outMessage,
                            const ZGenericMessageDescription* replyMessage, ZDSPGenericParameterID* identity,
                            const ZAttributeValueList* deviceKeyValues, const juce::var& value);

    //==============================================================================
    /** Listeners: null and duplicates are ignored; removal waits for calls in progress on other
        threads. Calls go from the last added to the first. Any thread. */
    void ZaddDSPServiceListener(ZGenericDSPServiceListener* listener) { dspListeners.Zadd(listener); }
    void ZremoveDSPServiceListener(ZGenericDSPServiceListener* listener) { dspListeners.Zremove(listener); }

    /** One framed message of a registered device (transport 0 TCP, 1 UDP). Messages of addresses
        without registration, and those that arrive while the previous one of the same set is
        still being handled, are dropped. */
    void ZgenericMessageHandler(int transport, const juce::String& address, int port, const void* data,
                                int length) override;

    /** Walks a message of the legacy processor format, filling the identity's key fields and
        reporting each value it completes. False when an argument is missing, the length is 0 or the
        first byte is not 1. */
    bool zdecodeLegacyMessage(const ZGenericProtocolDescription* description, ZDSPGenericParameterID* identity,
                              const void* data, int length);

    /** Opens the description's UDP server for the address and reports the port it bound. False
        (logged) when the address and port have one already or the port cannot be bound. Under the
        registration lock. */
    bool zstartUDPServer(const juce::String& address, const ZGenericProtocolDescription* description, int& boundPort);

    /** Deletes the retired sets that are not busy. */
    void zpurgeRetiredSets();

    //==============================================================================
    /** "address:port", the key text of every map. */
    static juce::String ZkeyOf(const juce::String& address, int port);

    /** The sets built and not yet deleted (tests). */
    int ZgetNumMessageSets() const;
    /** The port the server registered for address and UDP server port bound, or -1 (tests). */
    int ZgetBoundPort(const juce::String& address, int udpServerPort) const;
    /** Whether a server is filed under the bound port (tests). */
    bool ZhasServerOnPort(int boundPort) const;
    bool ZisEnabled() const noexcept { return enabled.load(); }
    /** The TCP client now in use, or null (tests tick it by hand). */
    std::shared_ptr<ZTCPGenericClient> ZgetTCPClient() const { return getTCPClient(); }
    void ZsetStopFlag(bool stop) noexcept { stopFlag = stop; }

private:
    struct MessageSet
    {
        MessageSet(const ZGenericProtocolDescription* description, const juce::String& address, int port, int localPort)
            : schedule(description, address, port, localPort)
        {
        }
        ZGenericMessageSchedule schedule; // tag: the local UDP port its messages leave from
        bool retired = false; // under the table lock
    };
    using SetMap = std::map<juce::String, MessageSet*>;
    enum class SetKind
    {
        incoming,
        start,
        periodic
    };

    void run() override;

    std::shared_ptr<ZTCPGenericClient> getTCPClient() const;
    std::shared_ptr<ZUDPClient> getUDPClient() const;

    /** Builds the set of the kind for the key unless the map holds one. Under the table lock. */
    void buildSet(SetKind kind, bool tcp, SetMap& map, const juce::String& key, const juce::String& stateKey,
                  const juce::String& address, int port, int localPort, const ZGenericProtocolDescription& description,
                  const ZAttributeValueList* deviceKeyValues);
    bool registerTCP(const juce::String& address, const ZGenericProtocolDescription& description,
                     const ZAttributeValueList* deviceKeyValues, juce::String& error);
    /** Whether the thread has anything to tick for: periodic messages while enabled, or retired
        sets to purge. Takes the table lock. */
    bool hasRetiredSets() const;
    bool hasPeriodicWork() const;
    std::vector<MessageSet*> collectPeriodicSets(bool tcp);
    void sendPeriodicSet(MessageSet& set, bool tcp, ZTCPGenericClient* tcpClient, ZUDPClient* udpClient);
    /** From the server bound on localPort when there is one, else through the client. Under the send
        lock. */
    bool sendUDPLocked(const juce::String& address, int port, int localPort, const void* data, int size,
                       ZUDPClient* udpClient);
    void matchReportMessages(MessageSet& set, const ZGenericProtocolDescription& description, const void* data,
                             int length);
    void report(ZDSPGenericParameterID* identity, const juce::var& value, bool create);
    /** Loads and generates a message from the identity with the key's message state; null (the
        operation's line logged) when that failed. Takes the table lock for the state. */
    std::unique_ptr<ZGenericMessage> buildCommand(const char* operation, const ZGenericMessageDescription* outMessage,
                                                  const ZDSPGenericParameterID& identity,
                                                  std::map<juce::String, juce::int32>& states, const juce::String& key,
                                                  const juce::var& value, const juce::var& portValue);
    void retireAllLocked();

    std::atomic<bool> stopFlag { false };
    std::atomic<bool> enabled { false };

    mutable std::mutex clientLock;
    std::shared_ptr<ZTCPGenericClient> tcpClient;
    std::shared_ptr<ZUDPClient> udpClient;

    std::mutex registrationLock; // before sendLock
    ZCriticalSection sendLock; // before tableLock
    mutable ZCriticalSection tableLock;
    std::map<juce::String, const ZGenericProtocolDescription*> tcpProtocols, udpProtocols;
    std::map<juce::String, juce::int32> tcpMessageStates, udpMessageStates;
    std::map<juce::String, std::unique_ptr<ZUDPGenericServer>> udpServers;
    std::map<juce::String, int> boundPorts;
    std::map<int, ZUDPGenericServer*> serversByPort;
    SetMap tcpIncomingSets, tcpStartSets, tcpPeriodicSets, udpIncomingSets, udpPeriodicSets;
    std::vector<std::unique_ptr<MessageSet>> messageSets;

    ZConcurrentListenerList<ZGenericDSPServiceListener> dspListeners;

    JUCE_DECLARE_NON_COPYABLE(ZGenericDSPService)
};
