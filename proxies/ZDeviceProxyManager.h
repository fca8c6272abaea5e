#pragma once

#include "physical/ZDeviceID.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class ZDeviceProxy;
class ZProxyListener;

/** What every device-proxy manager shares: the proxies it owns by device id, the times it last
    heard of each id, and the listeners told when a proxy comes or goes.

    Threads: service threads add, replace and remove proxies; the message thread asks and removes
    off-line ones. The table is guarded by a re-entrant lock. No listener is called, nothing is
    posted to the message thread and no other manager is asked while that lock is held, and the
    lock is never held while a proxy joins or leaves the network tick (ZrefreshOnline,
    ZsetDeviceOnlineStatus) or waits for its commands: a tick or a listener may come back into
    the manager from another thread.

    Removal is always in this order: the proxy leaves the table under the lock; then, without it,
    the manager's own threads still working on the proxy are waited for, the removed-listeners are
    told, the device-removed hook runs (the DSP proxy manager drops the
    device's parameters), the proxy leaves the tick and its running commands are waited for
    (they see its abort flag), and only then is it deleted.
*/
class ZDeviceProxyManager
{
public:
    /** When each id was last heard of, on the monotonic clock, and the heartbeats counted since a
        proxy was last made for it. */
    struct Timestamps
    {
        /** Milliseconds of the manager's clock; valid once the flag beside them is set. */
        std::int64_t firstHeartbeat = 0;
        std::int64_t lastHeartbeat = 0;
        std::int64_t lastInformationRequest = 0;
        bool heard = false;
        bool requested = false;
        int missedHeartbeats = 0;
    };

    /** The clock the managers compare heartbeat and request times on: monotonic milliseconds. */
    using Clock = std::function<std::int64_t()>;

    /** Runs after the removed-listeners with the id of a removed proxy; set by the DSP proxy
        manager. One hook for all managers. */
    using DeviceRemovedHook = void (*)(juce::int64 deviceId);
    static void ZsetDeviceRemovedHook(DeviceRemovedHook hook) noexcept;

    /** How long a removal waits for a proxy's commands before it logs that it still waits. */
    static constexpr int commandWaitLogMs = 10000;

    virtual ~ZDeviceProxyManager();

    /** The class name that starts the manager's log lines. */
    const char* ZgetManagerName() const noexcept { return managerName; }

    //==============================================================================
    /** Null is ignored; a listener is added once. Any thread. */
    void ZaddProxyAddedListener(ZProxyListener* listener);
    void ZaddProxyRemovedListener(ZProxyListener* listener);
    void ZremoveProxyAddedListener(ZProxyListener* listener);
    void ZremoveProxyRemovedListener(ZProxyListener* listener);

    //==============================================================================
    /** The proxy of the id, or null. The proxy stays owned by the manager. */
    ZDeviceProxy* ZgetDeviceProxy(juce::int64 deviceId) const;
    int ZgetNumProxies() const;
    /** The ids of the proxies held now, in id order. */
    std::vector<juce::int64> ZgetDeviceIds() const;

    /** Removes the proxy of an off-line device: false and a level 2 line ("Device Not found!" or
        "Device is ONLINE!" with the id) when there is none or it is on line. */
    bool ZremoveOfflineProxy(juce::int64 deviceId);

    /** While the device monitor is on, writes one on-line line per on-line proxy: name, MAC text
        and IP text. */
    void ZtraceOnlineDevices() const;

    /** The times kept for an id; all zero for one not heard of. */
    Timestamps ZgetTimestamps(juce::int64 deviceId) const;

    /** Replaces the monotonic clock (tests drive time by hand); null restores it. Before the
        manager hears of devices, or while no service calls it. */
    void ZsetClock(Clock clock);

    /** The ids of the devices whose identity named no usable proxy class and that got the family's
        base proxy instead (each logged once). */
    std::vector<juce::int64> ZgetFallbackDeviceIds() const;

protected:
    explicit ZDeviceProxyManager(const char* className);

    /** Enters the proxy under the id and tells the added-listeners. A proxy already held under
        the id is replaced, and goes through the whole removal path first. Null is ignored. */
    ZDeviceProxy* zaddProxy(juce::int64 deviceId, std::unique_ptr<ZDeviceProxy> proxy);

    /** Enters a proxy made for an id that had none and tells the added-listeners; when a proxy
        came for the id meanwhile, nothing is entered and null is answered (the caller updates
        that one instead). Never removes a proxy, so a service thread may call it. */
    ZDeviceProxy* zaddNewProxy(juce::int64 deviceId, std::unique_ptr<ZDeviceProxy>& proxy);

    /** The proxy class a family chose for an identity, with what configures the proxy. */
    struct ProxyChoice
    {
        int classId = 0;
        /** Gives a new or updated proxy what the identity's model says (definition, view type,
            remote flag); runs without the manager's lock. */
        std::function<void(ZDeviceProxy&)> configure;
    };

    /** A device reported its identity (identityCopy is the manager's own copy, never the
        service's record). A proxy of the chosen class takes it over in place and sends "e". A new
        id gets a proxy of the class, on line at once, announced to the added-listeners. A proxy of
        another class is replaced on the message thread (posted from any other thread): the old
        one is removed completely before the new one is announced. The login password the user
        entered and the status words stay with the device. */
    void zacceptIdentity(juce::int64 deviceId, ZDeviceID::Ptr identityCopy, ProxyChoice choice);

    /** A proxy of the class on the identity through the factory; null (logged) when the class is no
        device proxy. */
    std::unique_ptr<ZDeviceProxy> zmakeProxy(int classId, ZDeviceID* identity) const;

    /** Runs the work on the message thread later, unless the manager is gone by then. */
    void zpostToMessageThread(std::function<void(ZDeviceProxyManager&)> work);

    /** A proxy held for the length of one call from a service thread: a removal waits until every
        such use has ended before it tells anyone or deletes the proxy. Empty when the id has none. */
    class ProxyUse
    {
    public:
        ProxyUse() = default;
        ProxyUse(ProxyUse&& other) noexcept;
        ProxyUse& operator=(ProxyUse&& other) noexcept;
        ~ProxyUse();
        ZDeviceProxy* get() const noexcept { return proxy; }
        ZDeviceProxy* operator->() const noexcept { return proxy; }
        explicit operator bool() const noexcept { return proxy != nullptr; }

    private:
        friend class ZDeviceProxyManager;
        ProxyUse(const ZDeviceProxyManager* owner, ZDeviceProxy* used) noexcept : manager(owner), proxy(used) {}
        const ZDeviceProxyManager* manager = nullptr;
        ZDeviceProxy* proxy = nullptr;
    };

    /** The id's proxy, held until the returned use ends. Any thread, not under the lock. */
    ProxyUse zuseProxy(juce::int64 deviceId) const;

    /** The manager's clock now, in milliseconds. */
    std::int64_t znow() const;

    /** True the first time for an id, so the fall-back to the base proxy class is logged once. */
    bool zfirstFallbackOf(juce::int64 deviceId);

    /** Takes the id's proxy out and removes it in the fixed order; false when there is none. */
    bool zremoveProxy(juce::int64 deviceId);

    /** Removes every proxy (the managers' deletion). Derived destructors call it first, while
        their own overrides still exist. */
    void zremoveAllProxies();

    /** A device service the proxies talk through is about to be deleted: the identities being
        accepted now are waited for (their proxies may be configured with it), then every proxy is
        handed to detach under the lock, which takes the service away from it, and the commands it
        had running are waited for (long transfers see the abort flag meanwhile). The proxies stay
        and take commands again afterwards; without a service those fail. The caller has made sure
        that no identity accepted from now on gets the service. */
    void zdetachProxiesFromService(const std::function<void(ZDeviceProxy&)>& detach);

    /** The same for a family's service: every proxy of the family class gives the service back
        through its detach operation, the others are left alone. */
    template <typename FamilyProxy, typename Service>
    void zdetachProxiesFromService(Service& service, void (FamilyProxy::*detach)(Service&) noexcept)
    {
        zdetachProxiesFromService(
            [&service, detach](ZDeviceProxy& proxy)
            {
                if (auto* family = dynamic_cast<FamilyProxy*>(&proxy))
                    (family->*detach)(service);
            });
    }

    /** The id's timestamps, made on first use; under the manager's lock (the caller holds it). */
    Timestamps& ztimestamps(juce::int64 deviceId);

    //==============================================================================
    // Where the proxies are kept. The base keeps them in one map by id; a manager whose proxies
    // change their id on the way keeps them itself and answers these instead. Each is called
    // with the lock held.

    /** The proxy the id names, or null. */
    virtual ZDeviceProxy* zfindProxyLocked(juce::int64 deviceId) const;
    /** Takes the id's proxy out of the manager's tables; null when there is none. */
    virtual std::unique_ptr<ZDeviceProxy> ztakeProxyLocked(juce::int64 deviceId);
    virtual void zvisitProxiesLocked(const std::function<void(ZDeviceProxy&)>& visit) const;

    /** The first step of every removal, without the lock, once the proxy has left the tables: a
        manager whose own threads may still be working on the proxy waits for them here. */
    virtual void zwaitUntilUnused(ZDeviceProxy&) {}

    /** Removes a proxy taken out of the tables in the fixed order (see the class comment). */
    void zremoveTakenProxy(juce::int64 deviceId, std::unique_ptr<ZDeviceProxy> proxy);

    /** A copy of the added-listeners, to be called without the lock. */
    std::vector<ZProxyListener*> zgetAddedListeners() const { return copyOf(addedListeners); }

    mutable ZCriticalSection lock;

private:
    /** Tests enter proxies the way a service report would, without a service. */
    friend struct ZTestProxyManagerAccess;

    std::vector<ZProxyListener*> copyOf(const std::vector<ZProxyListener*>& list) const;

    const char* managerName;
    std::map<juce::int64, std::unique_ptr<ZDeviceProxy>> proxies; // guarded by lock
    std::map<juce::int64, Timestamps> timestamps; // guarded by lock
    std::vector<ZProxyListener*> addedListeners, removedListeners; // guarded by lock
    std::map<juce::int64, int> fallbackLogged; // guarded by lock

    // Uses of proxies by service threads (ProxyUse), counted per proxy.
    mutable std::mutex useLock;
    mutable std::condition_variable useEnded;
    mutable std::map<const ZDeviceProxy*, int> uses; // guarded by useLock
    int accepting = 0; // identities being accepted; guarded by useLock, waited for with useEnded
    void endUse(const ZDeviceProxy* proxy) const;
    void waitForUses(const ZDeviceProxy* proxy) const;

    void updateInPlace(ZDeviceProxy& proxy, const ZDeviceID::Ptr& identityCopy, const ProxyChoice& choice);
    void acceptIdentity(juce::int64 deviceId, ZDeviceID::Ptr identityCopy, ProxyChoice choice, bool mayReplace);

    mutable std::mutex clockLock;
    Clock clock; // guarded by clockLock; null: the monotonic clock

    // Posted work finds the manager through this; the manager is deleted on the message thread,
    // where the work runs, so the check there cannot race the deletion.
    std::shared_ptr<std::atomic<ZDeviceProxyManager*>> self;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceProxyManager)
};

/** The process-wide instance of one family's manager: made on first use, deleted with its
    proxies by ZdeleteInstance at shutdown; from then on ZgetInstance answers null, so a late
    service callback does not bring a manager back while the program ends. */
template <typename Manager>
class ZSingleDeviceProxyManager : public ZDeviceProxyManager
{
public:
    static Manager* ZgetInstance()
    {
        Manager::zprepareFirstInstance();
        const std::lock_guard<std::mutex> guard(singleInstanceLock());
        auto& held = singleInstance();
        if (held.manager == nullptr && ! held.deleted)
            held.manager.reset(new Manager());
        return held.manager.get();
    }

    static void ZdeleteInstance()
    {
        std::unique_ptr<Manager> ending;
        {
            const std::lock_guard<std::mutex> guard(singleInstanceLock());
            singleInstance().deleted = true;
            ending = std::move(singleInstance().manager);
        }
        // Outside the instance lock: the proxies' removal waits for their commands.
    }

    /** Lets ZgetInstance make a manager again after ZdeleteInstance (tests of the shutdown). */
    static void ZallowRestart()
    {
        const std::lock_guard<std::mutex> guard(singleInstanceLock());
        singleInstance().deleted = false;
    }

protected:
    using ZDeviceProxyManager::ZDeviceProxyManager;

    /** Runs before the process-wide slot is first made: a manager that joins another
        process-wide object while it is made makes that object here first, so that at the end of
        the program the manager is destroyed before it. */
    static void zprepareFirstInstance() {}

private:
    struct Held
    {
        std::unique_ptr<Manager> manager;
        bool deleted = false;
    };

    static Held& singleInstance()
    {
        static Held held;
        return held;
    }

    static std::mutex& singleInstanceLock()
    {
        static std::mutex mutex;
        return mutex;
    }
};
