#include "proxies/ZDSPProxyManager.h"

#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZTimeUtilities.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZParameterIdentityCopy.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "platform/ZPlatformTime.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPZanvorState.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZRemoteCommands.h"
#include "services/ZQuarvineService.h"
#include "services/ZTolvenService.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace
{
struct ManagerInstance
{
    ZCriticalSection lock;
    std::unique_ptr<ZDSPProxyManager> manager;
    bool shutDown = false;
};

ManagerInstance& managerInstance()
{
    // The Lua driver manager's slot first: made before this one, it is destroyed after it, so the
    // manager can leave its listeners at the end of the program. The same for the services the
    // Zanvor proxies join.
    static const bool luaManagerFirst = ZLuaDeviceDriverManager::ZgetInstance() != nullptr;
    static const bool familyServicesFirst = (ZDSPProxyManager::ZprepareFamilyServices(), true);
    static const bool servicesFirst =
        ZTolvenService::ZgetInstance() != nullptr && ZQuarvineService::ZgetInstance() != nullptr;
    juce::ignoreUnused(luaManagerFirst, familyServicesFirst, servicesFirst);
    static ManagerInstance instance;
    return instance;
}

std::atomic<bool>& cleanupFlag()
{
    static std::atomic<bool> flag { false };
    return flag;
}

/** The factory id of the proxy class that serves an identity's class; 0 for none. */
int proxyClassOf(const ZDSPParameterID& identity)
{
    if (dynamic_cast<const ZDSPKelbrandorLocalParameterID*>(&identity) != nullptr)
        return ZDSPKelbrandorLocalProxy::definitionId;
    if (dynamic_cast<const ZDSPKelbrandorParameterID*>(&identity) != nullptr)
        return ZDSPKelbrandorProxy::definitionId;
    if (dynamic_cast<const ZDSPZanvorParameterID*>(&identity) != nullptr)
        return ZDSPZanvorProxy::definitionId;
    if (dynamic_cast<const ZDSP3rdPartyParameterID*>(&identity) != nullptr)
        return ZDSP3rdPartyProxy::definitionId;
    if (dynamic_cast<const ZDSPGenericParameterID*>(&identity) != nullptr)
        return ZDSPGenericProxy::definitionId;
    return 0;
}

/** The alias a local identity is found by besides its key; empty for every other identity. */
juce::String aliasOf(const ZDSPParameterID& identity)
{
    if (const auto* local = dynamic_cast<const ZDSPKelbrandorLocalParameterID*>(&identity))
        return local->alias;
    return {};
}

/** The family manager whose device proxy decides a DSP proxy's on-line flag: Zanvor parameters
    follow the Quarvine (DSP type 0) or Tolven device, Kelbrandor controls the Kelbrandor device. */
ZDeviceProxyManager* familyManagerOf(const ZDSPProxy& proxy)
{
    if (dynamic_cast<const ZDSPKelbrandorLocalProxy*>(&proxy) != nullptr)
        return nullptr;
    if (dynamic_cast<const ZDSPKelbrandorProxy*>(&proxy) != nullptr)
        return ZKelbrandorDeviceProxyManager::ZgetInstance();
    if (dynamic_cast<const ZDSPZanvorProxy*>(&proxy) != nullptr)
    {
        const auto* identity = dynamic_cast<const ZDSPZanvorParameterID*>(proxy.ZgetParameterID());
        if (identity != nullptr && identity->ZgetDSPType() == 0)
            return ZQuarvineDeviceProxyManager::ZgetInstance();
        return ZTolvenDeviceProxyManager::ZgetInstance();
    }
    return nullptr;
}

/** A 3rd-party or generic proxy whose parameter can be asked for its value and wants to be
    (PERIODIC_READ). 3rd-party values are read by TCP only; drivers report theirs themselves. */
bool isPeriodicallyRead(const ZDSPProxy& proxy)
{
    if (const auto* thirdParty = dynamic_cast<const ZDSP3rdPartyParameterID*>(proxy.ZgetParameterID()))
        return thirdParty->ZgetReadEnable() && thirdParty->ZgetPeriodicRead()
            && thirdParty->ZgetTransport() == ZDSP3rdPartyParameterID::transportTCP;
    if (const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(proxy.ZgetParameterID()))
        return generic->ZgetReadMsgID() != 0 && generic->ZgetPeriodicRead()
            && ! ZDSPGenericProxy::ZisLuaDriverProtocol(generic->ZgetProtocol());
    return false;
}

/** Where within the interval a proxy's periodic reads fall. The time-seeded number alone would
    give every proxy made in the same millisecond the same place, so the proxy's own key is mixed
    in: proxies made together still read in different ticks. */
std::int64_t periodicReadOffset(juce::int64 deviceId, juce::int64 key, int intervalMs)
{
    auto mixed = (juce::uint64)(juce::uint32) ZgetTimeSeededRandom();
    for (const auto part : { (juce::uint64) deviceId, (juce::uint64) key })
    {
        mixed ^= part + 0x9e3779b97f4a7c15ULL + (mixed << 6) + (mixed >> 2);
        mixed *= 0xff51afd7ed558ccdULL;
        mixed ^= mixed >> 33;
    }
    return (std::int64_t)(mixed % (juce::uint64) std::max(1, intervalMs));
}

int periodicReadIntervalFromSettings()
{
    const int seconds = ZSystemSettings::Zget().ZgetDSP3rdPartyPeriodicRead();
    return seconds > 0 ? seconds * 1000 : ZDSPProxyManager::defaultPeriodicReadMs;
}
} // namespace

ZDSPProxyManager* ZDSPProxyManager::ZgetInstance()
{
    auto& instance = managerInstance();
    const ZScopedLock scope(instance.lock);
    if (instance.shutDown)
        return nullptr;
    if (instance.manager == nullptr)
        instance.manager.reset(new ZDSPProxyManager());
    return instance.manager.get();
}

void ZDSPProxyManager::ZshutdownInstance()
{
    std::unique_ptr<ZDSPProxyManager> going;
    {
        auto& instance = managerInstance();
        const ZScopedLock scope(instance.lock);
        instance.shutDown = true;
        going = std::move(instance.manager);
    }
    going.reset();
}

void ZDSPProxyManager::ZallowRestart()
{
    auto& instance = managerInstance();
    const ZScopedLock scope(instance.lock);
    instance.shutDown = false;
}

ZDSPProxyManager::ZDSPProxyManager() : zanvor(std::make_unique<ZanvorState>())
{
    if (auto* drivers = ZLuaDeviceDriverManager::ZgetInstance())
        drivers->ZaddListener(this);
    ZDeviceProxyManager::ZsetDeviceRemovedHook(&ZDSPProxyManager::deviceRemovedHook);
}

ZDSPProxyManager::~ZDSPProxyManager()
{
    ZstopProxyManager();
    if (auto* drivers = ZLuaDeviceDriverManager::ZgetInstance())
        drivers->ZremoveListener(this);

    // Every command has ended before a proxy goes, and no look-up can find one any more.
    std::map<Key, Entry> going;
    {
        const ZScopedLock scope(lock);
        going.swap(proxies);
        devices.clear();
    }
    for (auto& [key, entry] : going)
        entry.proxy->ZabortAndWaitForCommands();
}

void ZDSPProxyManager::deviceRemovedHook(juce::int64 deviceId)
{
    // Under the instance lock: the manager cannot go while a removal reaches its proxies.
    auto& instance = managerInstance();
    const ZScopedLock scope(instance.lock);
    if (instance.manager != nullptr)
        instance.manager->ZnotifyDeviceRemoved(deviceId);
}

//==============================================================================
void ZDSPProxyManager::ZstartProxyManager()
{
    ZDeviceValueSource::ZinstallSource(this);
    periodicReadMs = periodicReadIntervalFromSettings();
    periodicRead = false;
    zjoinFamilyServices();
    // A run without network has no devices to clean up after or read from, and no network tick.
    if (! started.exchange(true) && ! ZSystemSettings::Zget().ZisNoNetwork())
    {
        tick.Zregister();
        zjoinZanvorServices();
    }
}

void ZDSPProxyManager::ZstopProxyManager()
{
    if (ZDeviceValueSource::Zget() == this)
        ZDeviceValueSource::ZinstallSource(nullptr);
    zleaveFamilyServices();
    // Leaving the tick waits for a tick in progress: never under the manager's lock.
    if (started.exchange(false))
        tick.Zunregister();
    zleaveZanvorServices();
}

void ZDSPProxyManager::ZsetPeriodicRead(bool on)
{
    periodicReadMs = periodicReadIntervalFromSettings();
    periodicRead = on;
}

//==============================================================================
ZDSPProxy* ZDSPProxyManager::findLocked(const Key& key) const
{
    const auto found = proxies.find(key);
    if (found == proxies.end())
        return nullptr;
    // Handed out: whoever takes it gets a whole tick to count its use. A later pass looks again.
    if (found->second.unusedLastPass)
    {
        found->second.unusedLastPass = false;
        ZraiseCleanupFlag();
    }
    return found->second.proxy.get();
}

ZDSPProxy* ZDSPProxyManager::makeLocked(const Key& key, juce::int64 deviceId, const ZDSPParameterID& identity)
{
    auto proxy = ZBaseObject::ZcreateObjectAs<ZDSPProxy>(std::get<1>(key), nullptr);
    auto copy = ZcopyParameterIdentity(identity);
    if (proxy == nullptr || copy == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPProxyManager->ZgetDSPProxyObject: Cannot create DSP proxy");
        return nullptr;
    }

    const auto alias = aliasOf(*copy);
    proxy->ZsetParameterID(std::move(copy), deviceId);
    auto* made = proxy.get();
    proxies[key].proxy = std::move(proxy);

    auto& tables = devices[deviceId];
    tables.keys.emplace(std::get<2>(key), made);
    if (alias.isNotEmpty())
        tables.aliases.emplace(alias, made);
    zzanvorProxyMadeLocked(*made);
    return made;
}

void ZDSPProxyManager::forgetLocked(const Key& key, ZDSPProxy& proxy)
{
    zzanvorProxyForgottenLocked(proxy);
    const auto deviceId = std::get<0>(key);
    if (const auto device = devices.find(deviceId); device != devices.end())
    {
        auto& tables = device->second;
        for (auto [at, end] = tables.keys.equal_range(std::get<2>(key)); at != end; ++at)
        {
            if (at->second == &proxy)
            {
                tables.keys.erase(at);
                break;
            }
        }
        for (auto at = tables.aliases.begin(); at != tables.aliases.end();)
            at = at->second == &proxy ? tables.aliases.erase(at) : std::next(at);
        if (tables.keys.empty() && tables.aliases.empty())
            devices.erase(device);
    }
}

ZDSPProxy* ZDSPProxyManager::ZgetDSPProxyObject(juce::int64 deviceId, ZDSPParameterID* identity)
{
    if (identity == nullptr)
        return nullptr;

    const int proxyClass = proxyClassOf(*identity);
    if (proxyClass == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type");
        return nullptr;
    }

    const Key key { deviceId, proxyClass, identity->ZgetParamKey() };
    const ZScopedLock scope(lock);
    if (auto* found = findLocked(key))
        return found;
    return makeLocked(key, deviceId, *identity);
}

ZDSPProxy* ZDSPProxyManager::ZfindDSPProxy(juce::int64 deviceId, ZDSPParameterID* identity) const
{
    if (identity == nullptr)
        return nullptr;

    const Key key { deviceId, proxyClassOf(*identity), identity->ZgetParamKey() };
    const ZScopedLock scope(lock);
    return findLocked(key);
}

ZDSPProxy* ZDSPProxyManager::ZfindDSPProxyByAlias(juce::int64 deviceId, const juce::String& alias) const
{
    const ZScopedLock scope(lock);
    const auto device = devices.find(deviceId);
    if (device == devices.end())
        return nullptr;
    const auto found = device->second.aliases.find(alias);
    if (found == device->second.aliases.end())
        return nullptr;
    auto* identity = found->second->ZgetParameterID();
    return findLocked({ deviceId, ZDSPKelbrandorLocalProxy::definitionId, identity->ZgetParamKey() });
}

bool ZDSPProxyManager::ZisParameterSubscribed(juce::int64 deviceId, ZDSPParameterID* identity) const
{
    if (identity == nullptr)
        return false;

    const auto key = identity->ZgetParamKey();
    const auto alias = aliasOf(*identity);
    const ZScopedLock scope(lock);
    const auto device = devices.find(deviceId);
    if (device == devices.end())
        return false;
    return device->second.keys.count(key) > 0 || (alias.isNotEmpty() && device->second.aliases.count(alias) > 0);
}

void ZDSPProxyManager::ZhasDSPParameters(juce::uint64 deviceId, bool& has)
{
    const ZScopedLock scope(lock);
    has = devices.count((juce::int64) deviceId) > 0;
}

int ZDSPProxyManager::ZgetNumProxies() const
{
    const ZScopedLock scope(lock);
    return (int) proxies.size();
}

void ZDSPProxyManager::ZnotifyDeviceRemoved(juce::int64 deviceId)
{
    const ZScopedLock scope(lock);
    const auto device = devices.find(deviceId);
    if (device == devices.end())
        return;
    for (const auto& [key, proxy] : device->second.keys)
        proxy->ZdeviceRemoved();
}

void ZDSPProxyManager::ZraiseCleanupFlag() noexcept
{
    cleanupFlag() = true;
}

bool ZDSPProxyManager::ZisCleanupFlagRaised() noexcept
{
    return cleanupFlag().load();
}

//==============================================================================
void ZDSPProxyManager::ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameterID, const juce::var& value,
                                                   bool create, ZUseCountedProxy*& proxy)
{
    if (parameterID == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZDSPProxyManager->ZLuaDeviceDriverDataUpdated: Generic Parameter Parameter ID not valid");
        proxy = nullptr;
        return;
    }

    const auto deviceId = parameterID->ZgetDeviceID();
    const Key key { deviceId, ZDSPGenericProxy::definitionId, parameterID->ZgetParamKey() };
    const ZScopedLock scope(lock);
    auto* found = findLocked(key);
    if (found == nullptr && create)
        found = makeLocked(key, deviceId, *parameterID);
    // A registration without a value (an empty one) leaves the proxy without one.
    if (found != nullptr && ! value.isVoid())
        found->ZsetValueFromDevice(value);
    proxy = found;
}

void ZDSPProxyManager::ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameterID, juce::var& value)
{
    if (parameterID == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZDSPProxyManager->ZLuaDeviceDriverDataGetState: Generic Parameter Parameter ID not valid");
        return;
    }

    const Key key { parameterID->ZgetDeviceID(), ZDSPGenericProxy::definitionId, parameterID->ZgetParamKey() };
    const ZScopedLock scope(lock);
    const auto* found = findLocked(key);
    value = found != nullptr && found->ZhasValue() ? found->ZgetCurrentValue() : juce::var(juce::String());
}

//==============================================================================
void ZDSPProxyManager::ZnetworkTimerCallback()
{
    cleanUp();
    readPeriodically();
    zreadZanvorPeriodically();
    updateOnlineFlags();
}

void ZDSPProxyManager::cleanUp()
{
    std::vector<std::unique_ptr<ZDSPProxy>> going;
    {
        const ZScopedLock scope(lock);
        // A pass also runs without the flag while proxies wait for their second look.
        if (! cleanupFlag().exchange(false) && markedUnused == 0)
            return;

        markedUnused = 0;
        for (auto at = proxies.begin(); at != proxies.end();)
        {
            auto& entry = at->second;
            auto& proxy = *entry.proxy;
            // A read or write on a processor thread keeps the proxy until it is over.
            const bool unused =
                proxy.ZgetUseCount() <= 0 && proxy.ZgetRunningCommandCount() == 0 && ! proxy.ZisWriteActive();
            if (unused && entry.unusedLastPass)
            {
                forgetLocked(at->first, proxy);
                going.push_back(std::move(entry.proxy));
                at = proxies.erase(at);
                continue;
            }
            entry.unusedLastPass = unused;
            if (unused)
                ++markedUnused;
            ++at;
        }
    }

    // Out of every table: nothing finds them now. A command that started in between is waited for.
    for (auto& proxy : going)
        proxy->ZabortAndWaitForCommands();
}

void ZDSPProxyManager::readPeriodically()
{
    if (! periodicRead.load())
    {
        // Switched on again, the proxies start over at their places after the switch.
        const ZScopedLock scope(lock);
        periodicReadDue.clear();
        return;
    }

    const auto time = now();
    const int interval = periodicReadMs.load();
    const ZScopedLock scope(lock);
    for (auto& [key, entry] : proxies)
    {
        if (! isPeriodicallyRead(*entry.proxy))
            continue;
        auto [due, isNew] = periodicReadDue.try_emplace(key, 0);
        if (isNew)
            due->second = time + periodicReadOffset(std::get<0>(key), std::get<2>(key), interval);
        if (time < due->second)
            continue;
        entry.proxy->ZreadProxyDSPValueFromNetwork();
        // Behind by more than an interval (a stalled tick): read once, not once per missed interval.
        due->second = std::max(due->second + interval, time + 1);
    }
    // Proxies that went (or stopped being read) leave their place.
    for (auto at = periodicReadDue.begin(); at != periodicReadDue.end();)
    {
        const auto proxy = proxies.find(at->first);
        const bool kept = proxy != proxies.end() && isPeriodicallyRead(*proxy->second.proxy);
        at = kept ? std::next(at) : periodicReadDue.erase(at);
    }
}

void ZDSPProxyManager::updateOnlineFlags()
{
    const ZScopedLock scope(lock);
    // One look per device and family manager, however many parameters the device has.
    std::map<std::pair<ZDeviceProxyManager*, juce::int64>, bool> deviceOnline;
    for (auto& [key, entry] : proxies)
    {
        auto& proxy = *entry.proxy;
        if (dynamic_cast<ZDSPKelbrandorLocalProxy*>(&proxy) != nullptr)
        {
            proxy.ZsetOnline(true);
            continue;
        }

        auto* family = familyLookup ? familyLookup(proxy) : familyManagerOf(proxy);
        if (family == nullptr)
            continue;

        const auto deviceId = proxy.ZgetDeviceID64();
        const auto [found, isNew] = deviceOnline.try_emplace({ family, deviceId }, false);
        if (isNew)
        {
            // Under the manager's lock: a removed device proxy is deleted only after its removal
            // hook, which waits for this lock, so the one found here stays alive while it is read.
            const auto* device = family->ZgetDeviceProxy(deviceId);
            found->second = device != nullptr && device->ZisOnline();
        }
        proxy.ZsetOnline(found->second);
    }
}

ZDeviceID::Ptr ZDSPProxyManager::ZgetDeviceIdentityOf(const ZDSPProxy& proxy) const
{
    // Under the manager's lock: a removed device proxy is deleted only after its removal hook,
    // which waits for this lock, so the one found here is alive while its identity is taken.
    const ZScopedLock scope(lock);
    auto* family = familyLookup ? familyLookup(proxy) : familyManagerOf(proxy);
    const auto* device = family != nullptr ? family->ZgetDeviceProxy(proxy.ZgetDeviceID64()) : nullptr;
    return device != nullptr ? ZDeviceID::Ptr(device->ZgetDeviceIdentity()) : ZDeviceID::Ptr();
}

void ZDSPProxyManager::ZsetFamilyManagerLookup(FamilyManagerLookup lookup)
{
    const ZScopedLock scope(lock);
    familyLookup = std::move(lookup);
}

void ZDSPProxyManager::ZsetClock(Clock newClock)
{
    const ZScopedLock scope(lock);
    clock = std::move(newClock);
    periodicReadDue.clear();
}

std::int64_t ZDSPProxyManager::now() const
{
    const ZScopedLock scope(lock);
    return clock ? clock() : ZmonotonicMilliseconds();
}

//==============================================================================
bool ZDSPProxyManager::ZgetDeviceValue(juce::uint64 deviceId, ZDSPZanvorParameterID& identity, juce::var& value) const
{
    // Under the manager's lock: the clean-up cannot take the proxy away while its value is copied.
    const ZScopedLock scope(lock);
    const auto* proxy = ZfindDSPProxy((juce::int64) deviceId, &identity);
    if (proxy == nullptr || ! proxy->ZhasValue())
        return false;

    value = proxy->ZgetCurrentValue();
    return true;
}
