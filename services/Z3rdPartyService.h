#pragma once

#include "net/ZConcurrentListenerList.h"
#include "services/Z3rdPartyDSPServiceListener.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>

class ZDSP3rdPartyParameterID;
class ZTCPClient;
class ZUDPClient;

/** Sends the raw messages of 3rd-party control parameters (ZDSP3rdPartyParameterID) to other
    makers' devices: by TCP, always waiting for a reply, or by UDP, without one. Serves the
    3rd-party DSP proxies (writes and reads) and the 3rd-party test screen (test writes and reads),
    and hands values read back to its DSP listeners.

    The operations run on their callers' threads (proxy threads, the test processor's thread). The
    clients are swapped under transportLock and used outside it through counted references, so a
    request racing a shutdown finds a stopped client rather than a deleted one. The thread of the
    service does no work: it sleeps until it is stopped.

    A reply never lands past the buffer the parameter prepared for it: the capacity handed to the
    TCP client is the expected reply's size, however long the device's answer.
*/
class Z3rdPartyService final : public juce::Thread
{
public:
    static constexpr const char* threadName = "3rd Party Network Service";
    /** Idle milliseconds after which a connection that is not kept goes at the next tick. */
    static constexpr int tcpIdleLimitMs = 100;
    /** A test write that expects an end byte gives the device at least this much room. */
    static constexpr int testReplyBytes = 100;

    static Z3rdPartyService* ZgetInstance();
    static void ZshutdownInstance();
    static void ZallowRestart();

    Z3rdPartyService();
    ~Z3rdPartyService() override;

    /** Replaces both clients by started ones (TCP with the idle limit, UDP on any local port). */
    void ZcreateClients();
    /** Stops and deletes both clients; requests in flight fail at once. */
    void ZshutdownClients();
    /** ZcreateClients, then the thread, an earlier stop request cleared. */
    void ZstartService();
    /** Asks the thread to end and waits for it (bounded). */
    void ZstopService();

    /** Null and duplicates are ignored; calls go from the last added to the first. Any thread. */
    void ZaddDSPServiceListener(Z3rdPartyDSPServiceListener* listener) { listeners.Zadd(listener); }
    void ZremoveDSPServiceListener(Z3rdPartyDSPServiceListener* listener) { listeners.Zremove(listener); }

    //==============================================================================
    /** Sends message to address:port and collects the reply into reply, at most reply's size bytes
        (it ends early at endByte when useEndByte). Bytes left from an earlier exchange are dropped
        first. reply is resized to what came (emptied for nothing); false, logged, with reply
        emptied, when there is no client or the exchange failed. */
    bool ztcpSendCommandAndGetReply(const juce::String& address, int port, bool keepConnection,
                                    const juce::MemoryBlock& message, juce::MemoryBlock& reply, bool useEndByte,
                                    juce::uint8 endByte);
    /** One datagram; false, logged, without a client or when the send failed. */
    bool zudpSendCommand(const juce::String& address, int port, const juce::MemoryBlock& message);

    /** A parameter write by its transport. A TCP write waits for no reply: what a device answers
        is dropped before the next exchange on the connection, or goes with the connection. */
    bool ZsendDSPWriteCommand(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& message);
    /** A parameter read (TCP only): the reply in the parameter's expected size, its value taken out
        into value and the listeners told. */
    bool ZsendDSPReadCommand(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& message, juce::int32& value);
    /** The test screen's write: the message and (TCP) the raw reply are kept in the parameter's
        test fields. Any transport other than TCP and UDP sends nothing and answers true. */
    bool ZsendDSPTestWriteCommand(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& message);
    /** The test screen's read: as a read on a connection that is not kept, without listeners; the
        message and the reply are kept in the parameter's test fields. A reply that holds no value
        does not fail it. */
    bool ZsendDSPTestReadCommand(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& message,
                                 juce::int32& value);

    /** The read path after the exchange: the value taken out of the reply and, when it holds one
        and tellListeners, every listener told (last added first). False when it holds none. */
    bool ZtakeReadReply(ZDSP3rdPartyParameterID& parameter, const juce::MemoryBlock& reply, juce::int32& value,
                        bool tellListeners);

    /** The clients (tests). */
    std::shared_ptr<ZTCPClient> ZgetTCPClient() const;
    std::shared_ptr<ZUDPClient> ZgetUDPClient() const;

private:
    void run() override;

    mutable std::mutex transportLock;
    std::shared_ptr<ZTCPClient> tcpClient;
    std::shared_ptr<ZUDPClient> udpClient;
    std::atomic<bool> stopRequested { false };

    ZConcurrentListenerList<Z3rdPartyDSPServiceListener> listeners;

    JUCE_DECLARE_NON_COPYABLE(Z3rdPartyService)
};
