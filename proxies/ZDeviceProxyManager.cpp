#include "proxies/ZDeviceProxyManager.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZBaseObject.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZQuarvineFamilyDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "platform/ZPlatformTime.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZProxyListener.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace
{
std::atomic<ZDeviceProxyManager::DeviceRemovedHook>& deviceRemovedHook()
{
    static std::atomic<ZDeviceProxyManager::DeviceRemovedHook> hook { nullptr };
    return hook;
}

void addListenerOnce(std::vector<ZProxyListener*>& list, ZProxyListener* listener)
{
    if (listener != nullptr && std::find(list.begin(), list.end(), listener) == list.end())
        list.push_back(listener);
}

void removeListener(std::vector<ZProxyListener*>& list, ZProxyListener* listener)
{
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}
} // namespace

void ZDeviceProxyManager::ZsetDeviceRemovedHook(DeviceRemovedHook hook) noexcept
{
    deviceRemovedHook() = hook;
}

ZDeviceProxyManager::ZDeviceProxyManager(const char* className)
    : managerName(className), self(std::make_shared<std::atomic<ZDeviceProxyManager*>>(this))
{
}

ZDeviceProxyManager::~ZDeviceProxyManager()
{
    self->store(nullptr);
    zremoveAllProxies();
}

//==============================================================================
void ZDeviceProxyManager::ZaddProxyAddedListener(ZProxyListener* listener)
{
    const ZScopedLock sl(lock);
    addListenerOnce(addedListeners, listener);
}

void ZDeviceProxyManager::ZaddProxyRemovedListener(ZProxyListener* listener)
{
    const ZScopedLock sl(lock);
    addListenerOnce(removedListeners, listener);
}

void ZDeviceProxyManager::ZremoveProxyAddedListener(ZProxyListener* listener)
{
    const ZScopedLock sl(lock);
    removeListener(addedListeners, listener);
}

void ZDeviceProxyManager::ZremoveProxyRemovedListener(ZProxyListener* listener)
{
    const ZScopedLock sl(lock);
    removeListener(removedListeners, listener);
}

std::vector<ZProxyListener*> ZDeviceProxyManager::copyOf(const std::vector<ZProxyListener*>& list) const
{
    const ZScopedLock sl(lock);
    return list;
}

//==============================================================================
ZDeviceProxy* ZDeviceProxyManager::ZgetDeviceProxy(juce::int64 deviceId) const
{
    const ZScopedLock sl(lock);
    return zfindProxyLocked(deviceId);
}

int ZDeviceProxyManager::ZgetNumProxies() const
{
    const ZScopedLock sl(lock);
    int count = 0;
    zvisitProxiesLocked([&count](ZDeviceProxy&) { ++count; });
    return count;
}

ZDeviceProxy* ZDeviceProxyManager::zfindProxyLocked(juce::int64 deviceId) const
{
    const auto found = proxies.find(deviceId);
    return found != proxies.end() ? found->second.get() : nullptr;
}

std::unique_ptr<ZDeviceProxy> ZDeviceProxyManager::ztakeProxyLocked(juce::int64 deviceId)
{
    const auto found = proxies.find(deviceId);
    if (found == proxies.end())
        return nullptr;
    auto taken = std::move(found->second);
    proxies.erase(found);
    return taken;
}

void ZDeviceProxyManager::zvisitProxiesLocked(const std::function<void(ZDeviceProxy&)>& visit) const
{
    for (const auto& [id, proxy] : proxies)
        visit(*proxy);
}

std::vector<juce::int64> ZDeviceProxyManager::ZgetDeviceIds() const
{
    const ZScopedLock sl(lock);
    std::vector<juce::int64> ids;
    zvisitProxiesLocked([&ids](ZDeviceProxy& proxy) { ids.push_back(proxy.ZgetDeviceID64()); });
    std::sort(ids.begin(), ids.end());
    return ids;
}

ZDeviceProxyManager::Timestamps ZDeviceProxyManager::ZgetTimestamps(juce::int64 deviceId) const
{
    const ZScopedLock sl(lock);
    const auto found = timestamps.find(deviceId);
    return found != timestamps.end() ? found->second : Timestamps();
}

void ZDeviceProxyManager::ZsetClock(Clock newClock)
{
    const std::lock_guard<std::mutex> guard(clockLock);
    clock = std::move(newClock);
}

std::int64_t ZDeviceProxyManager::znow() const
{
    {
        const std::lock_guard<std::mutex> guard(clockLock);
        if (clock != nullptr)
            return clock();
    }
    return ZmonotonicMilliseconds();
}

bool ZDeviceProxyManager::zfirstFallbackOf(juce::int64 deviceId)
{
    const ZScopedLock sl(lock);
    return ++fallbackLogged[deviceId] == 1;
}

std::vector<juce::int64> ZDeviceProxyManager::ZgetFallbackDeviceIds() const
{
    const ZScopedLock sl(lock);
    std::vector<juce::int64> ids;
    for (const auto& entry : fallbackLogged)
        ids.push_back(entry.first);
    return ids;
}

//==============================================================================
ZDeviceProxyManager::ProxyUse::ProxyUse(ProxyUse&& other) noexcept : manager(other.manager), proxy(other.proxy)
{
    other.manager = nullptr;
    other.proxy = nullptr;
}

ZDeviceProxyManager::ProxyUse& ZDeviceProxyManager::ProxyUse::operator=(ProxyUse&& other) noexcept
{
    if (this != &other)
    {
        if (manager != nullptr && proxy != nullptr)
            manager->endUse(proxy);
        manager = std::exchange(other.manager, nullptr);
        proxy = std::exchange(other.proxy, nullptr);
    }
    return *this;
}

ZDeviceProxyManager::ProxyUse::~ProxyUse()
{
    if (manager != nullptr && proxy != nullptr)
        manager->endUse(proxy);
}

ZDeviceProxyManager::ProxyUse ZDeviceProxyManager::zuseProxy(juce::int64 deviceId) const
{
    const ZScopedLock sl(lock);
    auto* proxy = zfindProxyLocked(deviceId);
    if (proxy == nullptr)
        return {};
    // Counted under the table's lock, so a removal that takes the proxy out after this sees it.
    const std::lock_guard<std::mutex> guard(useLock);
    ++uses[proxy];
    return ProxyUse(this, proxy);
}

void ZDeviceProxyManager::endUse(const ZDeviceProxy* proxy) const
{
    {
        const std::lock_guard<std::mutex> guard(useLock);
        const auto found = uses.find(proxy);
        if (found != uses.end() && --found->second <= 0)
            uses.erase(found);
    }
    useEnded.notify_all();
}

void ZDeviceProxyManager::waitForUses(const ZDeviceProxy* proxy) const
{
    std::unique_lock<std::mutex> guard(useLock);
    useEnded.wait(guard, [this, proxy] { return uses.find(proxy) == uses.end(); });
}

ZDeviceProxyManager::Timestamps& ZDeviceProxyManager::ztimestamps(juce::int64 deviceId)
{
    const ZScopedLock sl(lock);
    return timestamps[deviceId];
}

bool ZDeviceProxyManager::ZremoveOfflineProxy(juce::int64 deviceId)
{
    std::unique_ptr<ZDeviceProxy> taken;
    {
        const ZScopedLock sl(lock);
        const auto* proxy = zfindProxyLocked(deviceId);
        if (proxy == nullptr)
        {
            ZwriteLogString(ZLOG_WARNING,
                            juce::String(managerName)
                                + "::ZremoveOfflineProxy: Device Not found! Device ID:" + juce::String(deviceId));
            return false;
        }
        if (proxy->ZisOnline())
        {
            ZwriteLogString(ZLOG_WARNING,
                            juce::String(managerName)
                                + "::ZremoveOfflineProxy: Device is ONLINE! Device ID:" + juce::String(deviceId));
            return false;
        }
        taken = ztakeProxyLocked(deviceId);
    }
    zremoveTakenProxy(deviceId, std::move(taken));
    return true;
}

void ZDeviceProxyManager::ZtraceOnlineDevices() const
{
    if (! ZisHeartbeatMonitorOn())
        return;

    const ZScopedLock sl(lock);
    zvisitProxiesLocked(
        [](ZDeviceProxy& proxy)
        {
            if (! proxy.ZisOnline())
                return;
            // The proxy's own accessors: a family may keep the device's addresses elsewhere than in
            // the identity's plain fields.
            const auto* mac = proxy.ZgetMacAddress();
            const auto* ip = proxy.ZgetIPAddress();
            ZtraceDeviceStatus(ZDEVICE_ONLINE, proxy.ZgetDeviceName(),
                               mac != nullptr ? ZmacToText(mac) : juce::String(),
                               ip != nullptr ? ZipToText(ip) : juce::String());
        });
}

//==============================================================================
ZDeviceProxy* ZDeviceProxyManager::zaddProxy(juce::int64 deviceId, std::unique_ptr<ZDeviceProxy> proxy)
{
    if (proxy == nullptr)
        return nullptr;

    auto* added = proxy.get();
    std::unique_ptr<ZDeviceProxy> replaced;
    {
        const ZScopedLock sl(lock);
        auto& slot = proxies[deviceId];
        replaced = std::move(slot);
        slot = std::move(proxy);
        ztimestamps(deviceId).missedHeartbeats = 0;
    }

    if (replaced != nullptr)
        zremoveTakenProxy(deviceId, std::move(replaced));

    for (auto* listener : copyOf(addedListeners))
        listener->ZproxyAddedHandler(added);
    return added;
}

ZDeviceProxy* ZDeviceProxyManager::zaddNewProxy(juce::int64 deviceId, std::unique_ptr<ZDeviceProxy>& proxy)
{
    if (proxy == nullptr)
        return nullptr;

    auto* added = proxy.get();
    ProxyUse announcing;
    {
        const ZScopedLock sl(lock);
        if (zfindProxyLocked(deviceId) != nullptr)
            return nullptr;
        proxies[deviceId] = std::move(proxy);
        ztimestamps(deviceId).missedHeartbeats = 0;
        // Held until the listeners know it: a removal from the message thread (an off-line proxy
        // may be removed at any time) waits, so no listener hears of a proxy already deleted.
        const std::lock_guard<std::mutex> guard(useLock);
        ++uses[added];
        announcing = ProxyUse(this, added);
    }
    // Told without the lock: a listener may ask us again from another thread.
    for (auto* listener : copyOf(addedListeners))
        listener->ZproxyAddedHandler(added);
    return added;
}

bool ZDeviceProxyManager::zremoveProxy(juce::int64 deviceId)
{
    std::unique_ptr<ZDeviceProxy> taken;
    {
        const ZScopedLock sl(lock);
        const auto found = proxies.find(deviceId);
        if (found == proxies.end())
            return false;
        taken = std::move(found->second);
        proxies.erase(found);
    }
    zremoveTakenProxy(deviceId, std::move(taken));
    return true;
}

void ZDeviceProxyManager::zremoveAllProxies()
{
    std::map<juce::int64, std::unique_ptr<ZDeviceProxy>> taken;
    {
        const ZScopedLock sl(lock);
        taken.swap(proxies);
    }
    for (auto& [id, proxy] : taken)
        zremoveTakenProxy(id, std::move(proxy));
}

void ZDeviceProxyManager::zremoveTakenProxy(juce::int64 deviceId, std::unique_ptr<ZDeviceProxy> proxy)
{
    if (proxy == nullptr)
        return;
    waitForUses(proxy.get());
    zwaitUntilUnused(*proxy);
    for (auto* listener : copyOf(removedListeners))
        listener->ZproxyRemovedHandler(proxy.get());

    if (auto hook = deviceRemovedHook().load())
        hook(deviceId);

    proxy->ZleaveNetworkTick();
    // A long transfer sees the abort flag and gives up; the transport time-outs bound the rest.
    while (! proxy->ZabortAndWaitForCommands(commandWaitLogMs))
        ZwriteLogString(ZLOG_ERROR,
                        juce::String(managerName) + "::zremoveProxy: Still waiting for the commands of device "
                            + juce::String(deviceId));
    proxy.reset();
}

void ZDeviceProxyManager::zdetachProxiesFromService(const std::function<void(ZDeviceProxy&)>& detach)
{
    {
        std::unique_lock<std::mutex> guard(useLock);
        useEnded.wait(guard, [this] { return accepting == 0; });
    }
    std::vector<ProxyUse> held;
    {
        const ZScopedLock sl(lock);
        zvisitProxiesLocked(
            [&](ZDeviceProxy& proxy)
            {
                detach(proxy);
                const std::lock_guard<std::mutex> guard(useLock);
                ++uses[&proxy];
                held.push_back(ProxyUse(this, &proxy));
            });
    }
    // Held meanwhile: a removal waits for us before it deletes the proxy.
    for (auto& use : held)
        while (! use->ZinterruptAndWaitForCommands(commandWaitLogMs))
            ZwriteLogString(ZLOG_ERROR,
                            juce::String(managerName) + "::zdetachProxiesFromService: Still waiting for the commands "
                                + "of device " + juce::String(use->ZgetDeviceID64()));
}

//==============================================================================
void ZDeviceProxyManager::zpostToMessageThread(std::function<void(ZDeviceProxyManager&)> work)
{
    juce::MessageManager::callAsync(
        [held = self, work = std::move(work)]
        {
            if (auto* manager = held->load())
                work(*manager);
        });
}

std::unique_ptr<ZDeviceProxy> ZDeviceProxyManager::zmakeProxy(int classId, ZDeviceID* identity) const
{
    auto made = std::unique_ptr<ZBaseObject>(ZObjectFactory::Zget().ZcreateObject(classId, nullptr, identity));
    auto proxy = ZBaseObject::ZtakeObjectAs<ZDeviceProxy>(made);
    if (proxy == nullptr)
        ZwriteLogString(ZLOG_ERROR,
                        juce::String(managerName) + "::zmakeProxy: Definition ID " + juce::String(classId)
                            + " gives no device proxy");
    return proxy;
}

void ZDeviceProxyManager::zacceptIdentity(juce::int64 deviceId, ZDeviceID::Ptr identityCopy, ProxyChoice choice)
{
    acceptIdentity(deviceId, std::move(identityCopy), std::move(choice), ZisOnMessageThread());
}

void ZDeviceProxyManager::acceptIdentity(juce::int64 deviceId, ZDeviceID::Ptr identityCopy, ProxyChoice choice,
                                         bool mayReplace)
{
    if (identityCopy == nullptr)
        return;

    // Counted until the proxy is in the table: a service that ends waits, so it finds the proxy
    // it may have configured.
    struct Accepting
    {
        explicit Accepting(ZDeviceProxyManager& m) : manager(m)
        {
            const std::lock_guard<std::mutex> guard(manager.useLock);
            ++manager.accepting;
        }
        ~Accepting()
        {
            {
                const std::lock_guard<std::mutex> guard(manager.useLock);
                --manager.accepting;
            }
            manager.useEnded.notify_all();
        }
        ZDeviceProxyManager& manager;
    } const inFlight(*this);

    for (int attempt = 0; attempt < 3; ++attempt)
    {
        if (auto use = zuseProxy(deviceId))
        {
            if (use->ZgetDefinitionID() == choice.classId)
            {
                updateInPlace(*use.get(), identityCopy, choice);
                return;
            }
            if (! mayReplace)
            {
                // A removal tells the physical devices and waits for them on the message thread;
                // a service thread must not wait for it there.
                zpostToMessageThread([deviceId, identityCopy, choice](ZDeviceProxyManager& manager)
                                     { manager.acceptIdentity(deviceId, identityCopy, choice, true); });
                return;
            }
            if (auto* family = dynamic_cast<ZQuarvineFamilyDeviceID*>(identityCopy.get()))
                if (const auto* old = dynamic_cast<const ZQuarvineFamilyDeviceID*>(use->ZgetDeviceIdentity()))
                    family->ZcopyLoginPasswordFrom(*old);
        }

        auto proxy = zmakeProxy(choice.classId, identityCopy.get());
        if (proxy == nullptr)
            return;
        if (choice.configure != nullptr)
            choice.configure(*proxy);
        proxy->ZrefreshOnline();

        if (mayReplace)
        {
            // On the message thread: the old proxy (its physical device first, its commands waited
            // for) is gone before the new one is announced.
            zaddProxy(deviceId, std::move(proxy));
            return;
        }
        if (zaddNewProxy(deviceId, proxy) != nullptr)
            return;
        // Another report of the device made its proxy meanwhile: update that one instead. Coming
        // on line, this one may have queued its reads already; they end before it goes (the
        // proxy's own destructor waits too late, after its derived parts are gone).
        proxy->ZleaveNetworkTick();
        proxy->ZabortAndWaitForCommands();
    }
}

namespace
{
/** What the proxy's own reads filled in the held record and a device's identity report does not
    carry: a report refreshes the identity without wiping them until the next read. */
void keepDeviceReads(const ZDeviceID& held, ZDeviceID& report)
{
    const auto* heldFamily = dynamic_cast<const ZQuarvineFamilyDeviceID*>(&held);
    auto* reportFamily = dynamic_cast<ZQuarvineFamilyDeviceID*>(&report);
    if (heldFamily == nullptr || reportFamily == nullptr)
        return;
    const ZScopedLock sl(held.ZgetLock());
    reportFamily->ZsetNetlistHash(heldFamily->ZgetNetlistHash());
    reportFamily->ZsetNetlistSize(heldFamily->ZgetNetlistSize());
    reportFamily->ZsetSchematicHash(heldFamily->ZgetSchematicHash());
    reportFamily->ZsetSchematicSize(heldFamily->ZgetSchematicSize());
    report.ZsetActivePreset(held.ZgetActivePreset());
    for (int n = 0; n < ZDeviceID::numPresetHashes; ++n)
        report.ZsetNumberedText(n, held.ZgetNumberedText(n));
    for (int n = 0; n < ZDeviceID::numPresetNames; ++n)
        report.ZsetPresetName(n, held.ZgetPresetName(n));

    if (dynamic_cast<const ZQuarvineDeviceID*>(&held) != nullptr)
    {
        // A Quarvine device reports these only in its Parvel answer.
        reportFamily->ZsetDNSAddress(heldFamily->ZgetDNSAddress());
        reportFamily->ZsetNTP(heldFamily->ZgetNTP());
        reportFamily->ZsetTimeZone(heldFamily->ZgetTimeZone());
    }
    const auto* heldTolven = dynamic_cast<const ZTolvenDeviceID*>(&held);
    auto* reportTolven = dynamic_cast<ZTolvenDeviceID*>(&report);
    if (heldTolven == nullptr || reportTolven == nullptr)
        return;
    reportTolven->ZsetProjectHash(heldTolven->ZgetProjectHash());
    reportTolven->ZsetController(heldTolven->ZhasController());
    reportTolven->ZsetControllerHash(heldTolven->ZgetControllerHash());
    reportTolven->ZsetScheduler(heldTolven->ZhasScheduler());
    reportTolven->ZsetSchedulerHash(heldTolven->ZgetSchedulerHash());
    reportTolven->ZsetClockText(heldTolven->ZgetClockText());
    for (int i = 0; i < ZTolvenDeviceID::numResourceFigures; ++i)
        reportTolven->ZsetResourceFigure(i, heldTolven->ZgetResourceFigure(i));
    reportTolven->ZsetUSBSettings(heldTolven->ZgetUSBSettings());
    reportTolven->ZsetBluetoothSettings(heldTolven->ZgetBluetoothSettings());
    reportTolven->ZsetAmplifierSettings(heldTolven->ZgetAmplifierSettings());
}
} // namespace

void ZDeviceProxyManager::updateInPlace(ZDeviceProxy& proxy, const ZDeviceID::Ptr& identityCopy,
                                        const ProxyChoice& choice)
{
    if (auto* identity = proxy.ZgetDeviceIdentity(); identity != nullptr && identity != identityCopy.get())
    {
        // What the device does not report stays: the login password the user entered and the two
        // status words, which the heartbeats and the proxy keep.
        if (auto* family = dynamic_cast<ZQuarvineFamilyDeviceID*>(identityCopy.get()))
            if (const auto* held = dynamic_cast<const ZQuarvineFamilyDeviceID*>(identity))
                family->ZcopyLoginPasswordFrom(*held);
        keepDeviceReads(*identity, *identityCopy);
        identityCopy->ZsetStatusWord1(identity->ZgetStatusWord1());
        identityCopy->ZsetStatusWord2(identity->ZgetStatusWord2());
        identity->ZcopyFrom(*identityCopy, false);
    }
    if (choice.configure != nullptr)
        choice.configure(proxy);
    proxy.ZrefreshOnline();
    proxy.ZsendActionCode(ZDeviceProxy::actionStatusChanged);
}
