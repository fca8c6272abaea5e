#pragma once

#include "lua/ZLuaDeviceDriverListener.h"
#include "net/ZNetworkTickRegistration.h"
#include "net/ZNetworkTimerListener.h"
#include "physical/ZDeviceID.h"
#include "platform/ZCriticalSection.h"
#include "schematic/ZDeviceValueSource.h"
#include "services/Z3rdPartyDSPServiceListener.h"
#include "services/ZGenericDSPServiceListener.h"
#include "services/ZKelbrandorDSPServiceListener.h"
#include "services/ZQuarvineDSPServiceListener.h"
#include "services/ZTolvenDSPServiceListener.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class ZDSPParameterID;
class ZDSPProxy;
class ZDeviceProxyManager;
class ZQuarvineService;
class ZTolvenService;

/** The process-wide owner of the DSP proxies: one proxy per device id, identity family and parameter
    key, made on first request through the object factory (310001 to 310005 by the identity's class)
    and kept until the clean-up removes the unused ones.

    Per device it keeps two tables: the parameter keys (the 64-bit keys the services deliver) and
    the aliases of local Kelbrandor parameters (by their text, so two aliases of one hash never
    merge). A device with tables "has DSP parameters"; a key in them is "subscribed".

    Clean-up, on the network tick: when the process-wide flag is up (a use count fell to 0), a pass
    marks the proxies nobody uses; the next pass deletes those still unused, with no command
    running. A proxy handed out by a look-up loses its mark, so a holder that takes a proxy and
    then counts its use always has a whole tick to do so. Proxies are deleted on the message thread
    after their commands have ended, outside the manager's lock.

    It is also the one device-value look-up of the compilable blocks (ZDeviceValueSource), installed
    while started, and a listener of the Lua driver manager from its creation to its destruction.

    Locks: ZLuaGlobalLock before the manager's lock (driver reports come with it held); the
    manager's lock before a DSP proxy's lock and before a family manager's lock (the tick reads
    device proxies under it, which keeps a removed device's proxy alive until its removal hook has
    run here). No listener is called and no thread is waited for while the lock is held. A proxy
    found without a use count is touched only under the manager's lock or on the message thread.
*/
class ZDSPProxyManager : public ZDeviceValueSource,
                         public ZLuaDeviceDriverListener,
                         public ZNetworkTimerListener,
                         public ZTolvenDSPServiceListener,
                         public ZQuarvineDSPServiceListener,
                         public ZKelbrandorDSPServiceListener,
                         public ZGenericDSPServiceListener,
                         public Z3rdPartyDSPServiceListener
{
public:
    /** The periodic-read interval when the setting gives none. */
    static constexpr int defaultPeriodicReadMs = 5000;

    /** The manager, made on first use; null after ZshutdownInstance. */
    static ZDSPProxyManager* ZgetInstance();

    /** Stops the manager and deletes it with every proxy; later calls of ZgetInstance answer null. */
    static void ZshutdownInstance();

    /** Lets ZgetInstance make a manager again after ZshutdownInstance. */
    static void ZallowRestart();

    /** Makes the process's Kelbrandor, generic and 3rd-party services before the manager, so that
        they go after it at the end of the program and a manager still joined to them can leave
        them. The manager's own instance does this first; nothing else needs to. */
    static void ZprepareFamilyServices();

    ~ZDSPProxyManager() override;

    /** Installs the manager as the blocks' device-value look-up, takes the periodic-read interval
        from DSP_3RD_PARTY_PERIODIC_READ, switches periodic reading off and, when the program runs
        with network, joins the network tick. Message thread. */
    void ZstartProxyManager();

    /** Leaves what the start joined; the network tick itself goes on. Message thread. */
    void ZstopProxyManager();

    bool ZisStarted() const noexcept { return started.load(); }

    /** Switches the periodic reading of generic and 3rd-party values on or off; the interval is
        taken from the setting again. */
    void ZsetPeriodicRead(bool on);
    bool ZisPeriodicReadOn() const noexcept { return periodicRead.load(); }
    /** Milliseconds between two periodic reads. */
    int ZgetPeriodicReadInterval() const noexcept { return periodicReadMs.load(); }

    //==============================================================================
    /** The proxy of the parameter on the device, made when there is none. Null for a null identity
        and, with the log line "ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type",
        for an identity of a class no proxy serves. The proxy keeps its own copy of the identity. */
    ZDSPProxy* ZgetDSPProxyObject(juce::int64 deviceId, ZDSPParameterID* identity);

    /** The proxy of the parameter on the device, or null; never makes one. */
    ZDSPProxy* ZfindDSPProxy(juce::int64 deviceId, ZDSPParameterID* identity) const;

    /** The local proxy registered under an alias text on the device, or null. */
    ZDSPProxy* ZfindDSPProxyByAlias(juce::int64 deviceId, const juce::String& alias) const;

    /** True when the device has tables here and the identity's key (or, for a local identity, its
        alias) is in them. */
    bool ZisParameterSubscribed(juce::int64 deviceId, ZDSPParameterID* identity) const;

    /** Sets `has` to whether the manager holds a proxy of the device. Any thread. */
    void ZhasDSPParameters(juce::uint64 deviceId, bool& has) override;

    /** The number of proxies held. */
    int ZgetNumProxies() const;

    /** Every proxy of the device goes off line (ZdeviceRemoved); the family managers call it
        through their removal hook before they delete the device's proxy. Any thread. */
    void ZnotifyDeviceRemoved(juce::int64 deviceId);

    /** The process-wide clean-up flag: raised when a proxy's use count falls to 0. */
    static void ZraiseCleanupFlag() noexcept;
    static bool ZisCleanupFlagRaised() noexcept;

    //==============================================================================
    /** A driver's value: the generic proxy of the identity (made, with its key entered, when
        `create` is set) takes it and comes back in `proxy`; null when there is none. A null
        identity is logged and gives null. */
    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameterID, const juce::var& value, bool create,
                                     ZUseCountedProxy*& proxy) override;
    /** The generic proxy's current value, or "" when there is none or it holds no value yet; a null
        identity is logged and leaves the value. */
    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameterID, juce::var& value) override;
    void ZLuaDeviceDriverLogUpdated(const juce::String&) override {}

    //==============================================================================
    /** What the services report, on their threads. */
    void ZDSPValueUpdated(juce::uint64 deviceId, juce::uint64 pathKey, const juce::String& value) override;
    void ZgetSubscriptionList(juce::uint64 deviceId, juce::StringArray& paths) override;
    void ZDSPQuarvineDataUpdated(juce::uint64 deviceId, const ZDSPZanvorParameterID* parameter,
                                 juce::int32 value) override;
    void ZDSPKelbrandorDataUpdated(juce::int64 deviceId, const juce::String& key, const juce::String& value) override;
    void ZDSPGenericDataUpdated(ZDSPGenericParameterID* identity, const juce::var& value, bool create) override;
    void ZDSP3rdPartyDataUpdated(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& reply) override;

    //==============================================================================
    /** The clean-up, the periodic read and the on-line flags of the device-bound proxies. Message
        thread. */
    void ZnetworkTimerCallback() override;

    /** Finds the family manager that holds the device proxy a DSP proxy follows; null for proxies
        that follow none. */
    using FamilyManagerLookup = std::function<ZDeviceProxyManager*(const ZDSPProxy&)>;
    /** Replaces the look-up (tests use managers of their own); null restores the family managers. */
    void ZsetFamilyManagerLookup(FamilyManagerLookup lookup);

    /** The identity of the device proxy that a DSP proxy's family manager holds for the proxy's
        device, held counted, so that it stays valid for a request that runs while the device is
        removed; null when the family manager holds no such device. Any thread. */
    ZDeviceID::Ptr ZgetDeviceIdentityOf(const ZDSPProxy& proxy) const;

    /** Monotonic milliseconds for the periodic read; tests drive it. Null restores the clock. */
    using Clock = std::function<std::int64_t()>;
    void ZsetClock(Clock clock);

    //==============================================================================
    /** The current value of the device's proxy of the parameter, copied under the proxy's lock;
        false when there is no such proxy or it holds no value yet. */
    bool ZgetDeviceValue(juce::uint64 deviceId, ZDSPZanvorParameterID& identity, juce::var& value) const override;

    //==============================================================================
    // The Zanvor proxies (Quarvine and Tolven devices): proxies/ZDSPProxyManagerZanvor.cpp.

    /** The services the Zanvor proxies talk through and whose reports the manager takes: null for
        the process's own. A started manager leaves the services it joined and joins these; devices
        already watched are registered with the new Quarvine service. Tests run services of their
        own and give them here before they start the manager. Message thread. */
    void ZuseZanvorServices(ZTolvenService* tolven, ZQuarvineService* quarvine);
    /** The services in use; null when the process's own is shut down. Any thread. */
    ZTolvenService* ZgetTolvenService() const;
    ZQuarvineService* ZgetQuarvineService() const;

    /** Brings a Tolven device's subscriptions to the paths its subscribed parameters want: one
        Subscribe of the new paths and one Unsubscribe of the dropped ones, on a worker thread, one
        sync of a device at a time (a change meanwhile makes it look again). Any thread. */
    void ZsyncTolvenSubscriptions(juce::int64 deviceId);

    /** The periodic multi-reads handed to the workers so far. */
    int ZgetZanvorMultiReadCount() const noexcept;

private:
    ZDSPProxyManager();

    /** Device id, proxy class, parameter key: keys of different families can be equal (3rd-party
        and generic keys are both hashes of byte texts), and each family needs its own proxy. */
    using Key = std::tuple<juce::int64, int, juce::int64>;

    struct Entry
    {
        std::unique_ptr<ZDSPProxy> proxy;
        /** Found unused by the last clean-up pass; cleared whenever a look-up hands it out. */
        mutable bool unusedLastPass = false;
    };

    /** The two tables of one device. */
    struct DeviceTables
    {
        std::multimap<juce::int64, ZDSPProxy*> keys;
        std::map<juce::String, ZDSPProxy*> aliases;
    };

    ZDSPProxy* findLocked(const Key& key) const;
    ZDSPProxy* makeLocked(const Key& key, juce::int64 deviceId, const ZDSPParameterID& identity);
    void forgetLocked(const Key& key, ZDSPProxy& proxy);
    void cleanUp();
    void readPeriodically();
    void updateOnlineFlags();
    std::int64_t now() const;
    static void deviceRemovedHook(juce::int64 deviceId);
    /** Joins and leaves the DSP listener lists of the Kelbrandor, generic and 3rd-party services. */
    void zjoinFamilyServices();
    void zleaveFamilyServices();

    struct ZanvorState;
    void zjoinZanvorServices();
    void zleaveZanvorServices();
    void zaddZanvorWork(std::function<void()> work);
    void zzanvorProxyMadeLocked(ZDSPProxy& proxy);
    void zzanvorProxyForgottenLocked(ZDSPProxy& proxy);
    /** The Zanvor proxy a report names, without handing it out (its clean-up mark stays). */
    ZDSPProxy* zfindReportedLocked(juce::int64 deviceId, juce::int64 key) const;
    /** Adds the paths of the device's subscribed Tolven parameters; answers one of its Tolven
        proxies (null when it has none). */
    ZDSPProxy* zsubscribedPathsLocked(juce::int64 deviceId, juce::StringArray& paths) const;
    void zrunSubscriptionSync(juce::int64 deviceId);
    void zreadZanvorPeriodically();

    mutable ZCriticalSection lock;
    std::map<Key, Entry> proxies; // guarded by lock
    std::map<juce::int64, DeviceTables> devices; // guarded by lock
    int markedUnused = 0; // guarded by lock
    FamilyManagerLookup familyLookup; // guarded by lock
    Clock clock; // guarded by lock
    /** When each periodically read proxy is read next: its own offset within the interval, kept,
        then every interval. */
    std::map<Key, std::int64_t> periodicReadDue; // guarded by lock

    std::atomic<bool> started { false };
    std::atomic<bool> periodicRead { false };
    std::atomic<int> periodicReadMs { defaultPeriodicReadMs };
    ZNetworkTickRegistration tick { *this };
    std::unique_ptr<ZanvorState> zanvor;

    JUCE_DECLARE_NON_COPYABLE(ZDSPProxyManager)
};
