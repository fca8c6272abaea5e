#include "proxies/ZDeviceProxyManager.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZProxyListener.h"

#include <algorithm>
#include <atomic>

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

ZDeviceProxyManager::ZDeviceProxyManager(const char* className) : managerName(className) {}

ZDeviceProxyManager::~ZDeviceProxyManager()
{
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
