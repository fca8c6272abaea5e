#pragma once

#include "net/ZNetworkTickRegistration.h"
#include "net/ZNetworkTimerListener.h"
#include "net/ZTCPClientConnectionBase.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

/** What every TCP client shares (the plain one, and the Tolven, generic, controller and Lua ones):
    one connection per peer in a table keyed by a key text ("host:port", the Tolven client puts the
    device id in front), a failure table that refuses an address whose connect failed for the
    next 30 ticks, the network tick that retires idle and inactive connections, and start, stop and
    inactivation.

    Keys are the texts themselves, never a hash of them: two peers whose key texts hash alike never
    share a connection. The class name a subclass gives heads its log texts.

    Connecting happens outside the client's lock, so other callers of the client and the tick on
    the message thread do not wait for a peer that does not answer. Lock order: the client's lock,
    then a connection's busy count; a connection's socket lock is taken alone, or inside the
    client's lock by the tick for a connection nobody holds.
*/
class ZTCPClientBase : public ZNetworkTimerListener
{
public:
    /** Unregisters from the tick when ZstopClient has not; deletes what is left in the table. */
    ~ZTCPClientBase() override;

    /** Registers with the network tick (when there is one) and lets requests through. */
    void ZstartClient();

    /** Refuses new requests, waits (polling) until no request is in flight, then ends every
        connection. Any thread but the message thread while requests may be in flight. */
    void ZstopClient();

    /** The same without waiting the requests in flight out: new requests are refused, then every
        connection is inactivated (ZinactivateAllConnections), for a stop that must not wait for a
        device. */
    void ZstopClientNow();

    /** Marks every connection inactive, also one that a request is connecting meanwhile (that
        request fails); their sockets stay open until the next tick retires them. On the plain and
        the Tolven connections a request waiting for its reply fails at its next read step. */
    void ZinactivateAllConnections();

    /** Retires what zisRetirable says, and counts the failure table down. Message thread. */
    void ZnetworkTimerCallback() override;

    /** Idle milliseconds after which a connection that retires when idle goes (2000; -1: every
        connection nobody holds goes at the next tick). */
    void ZsetIdleLimit(int milliseconds) noexcept { idleLimit = milliseconds; }
    /** Where the protocol of this client keeps secrets: every connection it opens masks them in the
        capture. */
    void ZsetTraceMasker(ZTraceMasker masker) noexcept { traceMasker = masker; }
    int ZgetIdleLimit() const noexcept { return idleLimit.load(); }

    bool ZisRunning() const;
    int ZgetNumConnections() const;
    /** Addresses refused at once because their connect failed lately. */
    int ZgetNumRefusedAddresses() const;

protected:
    explicit ZTCPClientBase(const char* className);

    using Opener = std::function<std::unique_ptr<ZTCPClientConnectionBase>()>;
    /** Asked under the client's lock about a connection found in the table: false refuses it (the
        caller gets null). */
    using Accept = std::function<bool(ZTCPClientConnectionBase&)>;

    /** The connection for the key, opened by open() when there is none and the key is not in the
        failure table; its busy count already incremented, its retire-when-idle flag set. Null when
        the client is not running (logged), the key's last connect failed lately, the connect fails,
        or the connection is inactive. An empty open() only finds. created (when given) tells
        whether this call tried to open a connection. Hand it back with zreleaseConnection. */
    ZTCPClientConnectionBase* zgetConnection(const juce::String& key, const Opener& open, bool retireWhenIdle,
                                             bool* created = nullptr, const Accept& accept = {});

    /** Takes every table entry that holds the connection out and ends it (zdisposeConnection).
        Null, or a connection not in the table, does nothing. */
    void zremoveConnection(ZTCPClientConnectionBase* connection);

    /** True while running, when the table holds the key. */
    bool zhasConnection(const juce::String& key) const;

    /** Asked by ZstopClient, outside the client's lock, for every connection until all say they
        are done: a connection with a thread stops it here. The default has nothing to stop. */
    virtual bool zstopConnectionWork(ZTCPClientConnectionBase& connection);

    /** Hands back a connection that zgetConnection gave. */
    void zreleaseConnection(ZTCPClientConnectionBase* connection);

    /** Ends a connection taken out of the table. By default it is deleted on the calling thread;
        clients whose connections own a thread hand it to the thread clean-up instead. Called
        without the client's lock. */
    virtual void zdisposeConnection(std::unique_ptr<ZTCPClientConnectionBase> connection);

    juce::String zlogHead(const char* operation) const;

private:
    ZTCPClientConnectionBase* holdLocked(ZTCPClientConnectionBase& connection, bool retireWhenIdle);
    void stop(bool cutRequests);
    void disposeAll(std::vector<std::unique_ptr<ZTCPClientConnectionBase>>& connections);
    /** Moves every connection the predicate picks out of the table into out. Under the lock. */
    void takeOutLocked(const std::function<bool(ZTCPClientConnectionBase&)>& taken,
                       std::vector<std::unique_ptr<ZTCPClientConnectionBase>>& out);

    const char* const className;
    mutable ZCriticalSection lock;
    std::map<juce::String, std::unique_ptr<ZTCPClientConnectionBase>> connections;
    std::map<juce::String, int> failures; // key -> ticks left before the next try
    std::atomic<int> idleLimit { 2000 };
    std::atomic<ZTraceMasker> traceMasker { nullptr };
    bool running = false;
    /** Counts ZinactivateAllConnections, so that a connection opened across one is inactivated too. */
    std::uint64_t inactivations = 0;
    ZNetworkTickRegistration tick { *this };

    JUCE_DECLARE_NON_COPYABLE(ZTCPClientBase)
};
