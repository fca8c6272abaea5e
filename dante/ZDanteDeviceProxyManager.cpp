#include "dante/ZDanteDeviceProxyManager.h"

#include "app/ZLog.h"
#include "dante/ZDanteBase.h"
#include "definitions/ZObjectFactory.h"
#include "proxies/ZProxyListener.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <utility>

namespace
{
/** The proxies this thread holds in use: a removal on such a thread must not wait for them. */
thread_local int danteProxiesHeldByThisThread = 0;

juce::String danteManagerQuoted(juce::int64 deviceId, const juce::String& deviceName)
{
    return "\"" + juce::String(deviceId) + "\" device Name \"" + deviceName + "\"";
}

/** An interface report carries the address with the first octet most significant. */
std::uint32_t danteManagerPackedAddress(const std::uint8_t* octets)
{
    if (octets == nullptr)
        return 0;
    return ((std::uint32_t) octets[0] << 24) | ((std::uint32_t) octets[1] << 16) | ((std::uint32_t) octets[2] << 8)
        | (std::uint32_t) octets[3];
}

std::vector<juce::int64> danteManagerVectorOf(const juce::Array<juce::int64>& values)
{
    return { values.begin(), values.end() };
}
} // namespace

//==============================================================================
ZDanteDeviceProxyManager::InUse::InUse(ZDanteDeviceProxyManager& managerToUse, ZDanteDeviceProxy* proxyToHold)
    : manager(&managerToUse), proxy(proxyToHold)
{
    if (proxy == nullptr)
        return;
    const std::lock_guard<std::mutex> guard(manager->useLock);
    ++manager->inUse[proxy];
    ++danteProxiesHeldByThisThread;
}

ZDanteDeviceProxyManager::InUse::InUse(InUse&& other) noexcept
    : manager(std::exchange(other.manager, nullptr)), proxy(std::exchange(other.proxy, nullptr))
{
}

ZDanteDeviceProxyManager::InUse& ZDanteDeviceProxyManager::InUse::operator=(InUse&& other) noexcept
{
    if (this != &other)
    {
        release();
        manager = std::exchange(other.manager, nullptr);
        proxy = std::exchange(other.proxy, nullptr);
    }
    return *this;
}

ZDanteDeviceProxyManager::InUse::~InUse()
{
    release();
}

void ZDanteDeviceProxyManager::InUse::release()
{
    if (proxy == nullptr)
        return;
    {
        const std::lock_guard<std::mutex> guard(manager->useLock);
        auto found = manager->inUse.find(proxy);
        if (found != manager->inUse.end() && --found->second <= 0)
            manager->inUse.erase(found);
        --danteProxiesHeldByThisThread;
    }
    manager->useReleased.notify_all();
    proxy = nullptr;
}

ZDanteDeviceProxyManager::EventScope::EventScope(ZDanteDeviceProxyManager& managerToUse) : manager(managerToUse)
{
    const std::lock_guard<std::mutex> guard(manager.useLock);
    ++manager.runningEvents;
}

ZDanteDeviceProxyManager::EventScope::~EventScope()
{
    {
        const std::lock_guard<std::mutex> guard(manager.useLock);
        --manager.runningEvents;
    }
    manager.useReleased.notify_all();
}

//==============================================================================
ZDanteDeviceProxyManager::ZDanteDeviceProxyManager() : ZSingleDeviceProxyManager("ZDanteDeviceProxyManager")
{
    temporaryIDs.ZsetLargestID((juce::uint64) firstTemporaryID);
}

ZDanteDeviceProxyManager::~ZDanteDeviceProxyManager()
{
    ZunregisterFromDanteBase();
    {
        // An event that was already under way when the engine let go of the manager.
        std::unique_lock<std::mutex> guard(useLock);
        useReleased.wait(guard, [this] { return runningEvents == 0; });
    }

    std::vector<std::unique_ptr<ZDanteDeviceProxy>> taken;
    {
        const ZScopedLock sl(lock);
        taken.swap(owned);
        byId.clear();
        byName.clear();
    }
    for (auto& proxy : taken)
    {
        const auto id = proxy->ZgetDeviceID64();
        zremoveTakenProxy(id, std::move(proxy));
    }
}

void ZDanteDeviceProxyManager::ZregisterWithDanteBase()
{
    if (auto* engine = ZDanteBase::ZgetInstance())
        engine->ZaddDanteNetworkListener(this);
}

void ZDanteDeviceProxyManager::ZunregisterFromDanteBase()
{
    if (auto* engine = ZDanteBase::ZgetInstanceIfExists())
        engine->ZremoveDanteNetworkListener(this);
}

//==============================================================================
ZDeviceProxy* ZDanteDeviceProxyManager::zfindProxyLocked(juce::int64 deviceId) const
{
    if (const auto found = byId.find(deviceId); found != byId.end())
        return found->second;
    // A proxy that has not learnt its own id yet is still known by its temporary one.
    for (const auto& proxy : owned)
        if (proxy->ZgetDeviceID64() == deviceId)
            return proxy.get();
    return nullptr;
}

std::unique_ptr<ZDeviceProxy> ZDanteDeviceProxyManager::ztakeProxyLocked(juce::int64 deviceId)
{
    const auto* proxy = zfindProxyLocked(deviceId);
    if (proxy == nullptr)
        return nullptr;
    removeFromIndexesLocked(static_cast<const ZDanteDeviceProxy*>(proxy));
    const auto found = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == proxy; });
    auto taken = std::move(*found);
    owned.erase(found);
    if (ZisTemporaryID(taken->ZgetDeviceID64()))
        releaseTemporaryIDLocked(taken->ZgetDeviceID64());
    return taken;
}

void ZDanteDeviceProxyManager::zvisitProxiesLocked(const std::function<void(ZDeviceProxy&)>& visit) const
{
    for (const auto& proxy : owned)
        visit(*proxy);
}

void ZDanteDeviceProxyManager::zwaitUntilUnused(ZDeviceProxy& proxy)
{
    if (danteProxiesHeldByThisThread > 0)
    {
        // Waiting here would wait for this very thread: a listener removed a proxy from inside a
        // Dante event. The proxy is already out of the tables; its event ends before it goes.
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteDeviceProxyManager::zremoveDeviceProxy: Removal from inside a Dante event; "
                  "the proxy is removed without waiting for it.");
        jassertfalse;
        return;
    }
    std::unique_lock<std::mutex> guard(useLock);
    useReleased.wait(guard, [&] { return inUse.find(&proxy) == inUse.end(); });
}

void ZDanteDeviceProxyManager::removeFromIndexesLocked(const ZDanteDeviceProxy* proxy)
{
    for (auto it = byId.begin(); it != byId.end();)
        it = it->second == proxy ? byId.erase(it) : std::next(it);
    for (auto it = byName.begin(); it != byName.end();)
        it = it->second == proxy ? byName.erase(it) : std::next(it);
}

void ZDanteDeviceProxyManager::releaseTemporaryIDLocked(juce::int64 deviceId)
{
    temporaryIDs.ZremoveID((juce::uint64) deviceId);
}

//==============================================================================
ZDanteDeviceProxy* ZDanteDeviceProxyManager::zfindDeviceProxyByName(const ZDanteProcessDevice* device) const
{
    return device != nullptr ? zfindDeviceProxyByName(device->ZgetName()) : nullptr;
}

ZDanteDeviceProxy* ZDanteDeviceProxyManager::zfindDeviceProxyByName(const juce::String& deviceName) const
{
    if (deviceName.isEmpty())
        return nullptr;
    const ZScopedLock sl(lock);
    const auto found = byName.find(deviceName);
    return found != byName.end() ? found->second : nullptr;
}

ZDanteDeviceProxy* ZDanteDeviceProxyManager::ZgetDanteDeviceProxy(juce::int64 deviceId) const
{
    return static_cast<ZDanteDeviceProxy*>(ZgetDeviceProxy(deviceId));
}

int ZDanteDeviceProxyManager::ZgetNumOwnedProxies() const
{
    const ZScopedLock sl(lock);
    return (int) owned.size();
}

bool ZDanteDeviceProxyManager::takeAnnouncementLocked(ZDanteDeviceProxy* proxy)
{
    if (! proxy->ZisIOCountReceived() || ! proxy->ZisManufacturerReceived() || proxy->ZisAnnounced())
        return false;
    proxy->ZsetAnnounced();
    return true;
}

void ZDanteDeviceProxyManager::zaddDeviceProxy(juce::int64 deviceId, const juce::String& deviceName,
                                               ZDanteDeviceProxy* proxy, bool& announce)
{
    announce = false;
    const ZScopedLock sl(lock);
    if (proxy == nullptr || std::none_of(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == proxy; }))
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteDeviceProxyManager->zaddDeviceProxy: The proxy is not one of the manager's.");
        return;
    }

    if (! ZisTemporaryID(deviceId))
    {
        auto& entry = byId[deviceId];
        if (entry != nullptr && entry != proxy)
            // The other proxy stays in the list (and under its name): it is not lost, only no
            // longer found by this id.
            ZwriteLogString(ZLOG_WARNING,
                            "ZDanteDeviceProxyManager->zaddDeviceProxy: try to add in duplicate device ID "
                                + danteManagerQuoted(deviceId, deviceName));
        entry = proxy;
    }

    if (deviceName.isNotEmpty())
    {
        auto& entry = byName[deviceName];
        if (entry != nullptr && entry != proxy)
            ZwriteLogString(ZLOG_WARNING,
                            "ZDanteDeviceProxyManager->zaddDeviceProxy: try to add in duplicate device Name "
                                + danteManagerQuoted(deviceId, deviceName));
        else if (entry == nullptr)
            ZwriteLogString(ZLOG_DEBUG,
                            "ZDanteDeviceProxyManager->zaddDeviceProxy: Add in Name list device ID "
                                + danteManagerQuoted(deviceId, deviceName));
        entry = proxy;
    }
    announce = takeAnnouncementLocked(proxy);
}

void ZDanteDeviceProxyManager::zremoveDeviceProxy(juce::int64 deviceId)
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        // Views and pages may still read the proxy: it goes on the message thread only.
        juce::MessageManager::callAsync(
            [deviceId]
            {
                if (auto* manager = ZgetInstance())
                    manager->zremoveDeviceProxy(deviceId);
            });
        return;
    }

    std::unique_ptr<ZDeviceProxy> taken;
    {
        const ZScopedLock sl(lock);
        // Also a proxy still known by its temporary id (a placeholder that gave way).
        if (zfindProxyLocked(deviceId) == nullptr)
        {
            ZwriteLog(ZLOG_ERROR,
                      "ZDanteDeviceProxyManager::zremoveDeviceProxy: Cannot find Dante Device Proxy to delete");
            return;
        }
        taken = ztakeProxyLocked(deviceId);
    }
    zremoveTakenProxy(deviceId, std::move(taken));
}

bool ZDanteDeviceProxyManager::renameLocked(ZDanteDeviceProxy* proxy, const juce::String& oldName,
                                            const juce::String& newName)
{
    if (oldName.isEmpty() || newName.isEmpty())
        return false;
    const auto old = byName.find(oldName);
    if (old == byName.end() || old->second != proxy || byName.find(newName) != byName.end())
        return false;
    byName.erase(old);
    byName[newName] = proxy;
    return true;
}

bool ZDanteDeviceProxyManager::ZrenameDeviceProxy(ZDanteDeviceProxy* proxy, const juce::String& oldName,
                                                  const juce::String& newName)
{
    if (proxy == nullptr)
        return false;
    {
        const ZScopedLock sl(lock);
        if (! renameLocked(proxy, oldName, newName))
            return false;
    }
    proxy->ZrenameDevice(newName);
    return true;
}

bool ZDanteDeviceProxyManager::ZrenameDanteDevice(ZDanteDeviceProxy* proxy, const juce::String& newName,
                                                  const std::function<bool(const juce::String&)>& sendRename)
{
    if (proxy == nullptr)
        return false;
    const auto oldName = proxy->ZgetDeviceName();
    {
        const ZScopedLock sl(lock);
        if (! renameLocked(proxy, oldName, newName))
            return false;
        ++renamingFrom[oldName];
    }
    proxy->ZrenameDevice(newName);

    const bool sent = sendRename(oldName);

    bool restored = false;
    {
        const ZScopedLock sl(lock);
        if (--renamingFrom[oldName] <= 0)
            renamingFrom.erase(oldName);
        // The device keeps its old name: so does its proxy, unless the name was taken meanwhile.
        restored = ! sent && renameLocked(proxy, newName, oldName);
    }
    if (restored)
        proxy->ZrenameDevice(oldName);
    return true;
}

//==============================================================================
ZDanteDeviceProxyManager::InUse ZDanteDeviceProxyManager::findOrCreateLocked(Event event,
                                                                             const juce::String& deviceName,
                                                                             juce::int64 deviceId, bool& announce,
                                                                             Takeover* takeover)
{
    announce = false;
    if (deviceName.isEmpty())
    {
        // Every later event would make yet another proxy: a device is known by its name.
        ZwriteLog(ZLOG_ERROR, "ZDanteDeviceProxyManager: A Dante device without a name is left out.");
        return {};
    }
    const bool carriesId = event == Event::interfaceAddress || event == Event::interfaceLink;
    // The layer's own placeholder ids (2^48 and up, or -1) say nothing about the device.
    const bool ownId = carriesId && deviceId > 0 && ! ZisTemporaryID(deviceId);

    ZDanteDeviceProxy* proxy = nullptr;
    if (deviceName.isNotEmpty())
        if (const auto found = byName.find(deviceName); found != byName.end())
            proxy = found->second;

    ZDanteDeviceProxy* withId = nullptr;
    if (ownId)
        if (const auto found = byId.find(deviceId); found != byId.end())
            withId = found->second;

    if (proxy == nullptr && renamingFrom.count(deviceName) > 0)
    {
        // The old name of a device the program is renaming: its proxy has the new name already.
        ZwriteLogString(ZLOG_DEBUG,
                        "ZDanteDeviceProxyManager: A report of the old name " + deviceName.quoted()
                            + " of a device being renamed is left out.");
        return {};
    }

    juce::String renamedTo;
    if (proxy == nullptr && withId != nullptr)
    {
        // The device's name changed: its id still finds its proxy, which takes the new name.
        proxy = withId;
        if (event == Event::interfaceAddress && renameLocked(proxy, proxy->ZgetDeviceName(), deviceName))
            renamedTo = deviceName;
    }
    else if (proxy != nullptr && ownId && proxy != withId && takeover != nullptr)
    {
        // The device's own id is what tells devices apart; the name only says where it is now.
        if (withId != nullptr)
        {
            // The device of this id reports the name of another proxy: the events that came under
            // the name went to that proxy, and the device's own proxy takes the name over.
            if (ZisTemporaryID(proxy->ZgetDeviceID64()))
                takeover->droppedPlaceholder = proxy->ZgetDeviceID64();
            else
                takeover->leftOffLine = InUse(*this, proxy);
            proxy = withId;
            takeNameLocked(proxy, deviceName, *takeover);
            renamedTo = deviceName;
        }
        else if (! ZisTemporaryID(proxy->ZgetDeviceID64()))
        {
            // Another unit under a known name (a spare put in the place of one that went): the
            // proxy of the name keeps its own id, off line, and the unit gets a proxy of its own.
            takeover->leftOffLine = InUse(*this, proxy);
            takeover->replay = true;
            byName.erase(deviceName);
            ZwriteLogString(ZLOG_WARNING,
                            "ZDanteDeviceProxyManager: Another device reports the name " + deviceName.quoted()
                                + ": device ID \"" + juce::String(deviceId) + "\" takes it, device ID \""
                                + juce::String(proxy->ZgetDeviceID64()) + "\" stays off line.");
            proxy = nullptr;
        }
    }

    if (proxy == nullptr)
    {
        const auto temporaryId = (juce::int64) temporaryIDs.ZgetNextID();
        ZDanteDeviceID::Ptr identity(new ZDanteDeviceID());
        identity->ZsetDeviceID64(temporaryId);
        identity->ZsetDeviceName(deviceName);
        std::unique_ptr<ZBaseObject> made(ZObjectFactory::Zget().ZcreateObject(ZDanteDeviceProxy::definitionId, nullptr,
                                                                               ZFactoryArgument(identity.get())));
        auto* created = dynamic_cast<ZDanteDeviceProxy*>(made.get());
        if (created == nullptr)
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZDanteDeviceProxyManager: Cannot create the Dante device proxy of " + deviceName.quoted());
            releaseTemporaryIDLocked(temporaryId);
            return {};
        }
        made.release();
        owned.emplace_back(created);
        proxy = created;
        if (event == Event::manufacturer)
            proxy->ZsetManufacturerReceived();
        bool ignored = false;
        zaddDeviceProxy(temporaryId, deviceName, proxy, ignored);
    }

    if (ownId && byId.find(deviceId) == byId.end())
    {
        const auto currentId = proxy->ZgetDeviceID64();
        if (ZisTemporaryID(currentId))
            releaseTemporaryIDLocked(currentId);
        else if (const auto old = byId.find(currentId); old != byId.end() && old->second == proxy)
            byId.erase(old); // an id finds only the proxy that has it
        proxy->ZsetDeviceID(deviceId);
        bool ignored = false;
        zaddDeviceProxy(deviceId, proxy->ZgetDeviceName(), proxy, ignored);
    }

    if (renamedTo.isNotEmpty())
        proxy->ZrenameDevice(renamedTo);

    announce = takeAnnouncementLocked(proxy);
    return InUse(*this, proxy);
}

void ZDanteDeviceProxyManager::takeNameLocked(ZDanteDeviceProxy* proxy, const juce::String& deviceName,
                                              Takeover& takeover)
{
    ZwriteLogString(ZLOG_WARNING,
                    "ZDanteDeviceProxyManager: Device ID \"" + juce::String(proxy->ZgetDeviceID64())
                        + "\" reports the name " + deviceName.quoted() + " that another proxy held; it takes it over.");
    for (auto it = byName.begin(); it != byName.end();)
        it = it->second == proxy ? byName.erase(it) : std::next(it);
    byName[deviceName] = proxy;
    takeover.replay = true;
}

ZDanteDeviceProxyManager::InUse ZDanteDeviceProxyManager::proxyForName(const juce::String& deviceName,
                                                                       const char* operationToLog)
{
    {
        const ZScopedLock sl(lock);
        if (deviceName.isNotEmpty())
            if (const auto found = byName.find(deviceName); found != byName.end())
                return InUse(*this, found->second);
    }
    if (operationToLog != nullptr)
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZDanteDeviceProxyManager->") + operationToLog
                            + ": Cannot find device Proxy: " + deviceName);
    return {};
}

ZDanteDeviceProxyManager::InUse ZDanteDeviceProxyManager::proxyFor(const ZDanteProcessDevice* device,
                                                                   const char* operationToLog)
{
    if (device == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZDanteDeviceProxyManager->")
                            + (operationToLog != nullptr ? operationToLog : "event") + ": Null process device. Abort!");
        return {};
    }
    return proxyForName(device->ZgetName(), operationToLog);
}

void ZDanteDeviceProxyManager::announce(ZDanteDeviceProxy* proxy)
{
    for (auto* listener : zgetAddedListeners())
        listener->ZproxyAddedHandler(proxy);
}

//==============================================================================
void ZDanteDeviceProxyManager::onlineStatusChanged(const juce::String& deviceName, bool online)
{
    bool toAnnounce = false;
    InUse proxy;
    {
        const ZScopedLock sl(lock);
        proxy = findOrCreateLocked(Event::keepAlive, deviceName, 0, toAnnounce);
    }
    if (! proxy)
        return;
    proxy->ZupdateOnlineStatus(deviceName, online);
    if (toAnnounce)
        announce(proxy.get());
}

void ZDanteDeviceProxyManager::manufacturerInfoChanged(const juce::String& deviceName, const juce::String& vendorName,
                                                       juce::int64 manufacturerId, const juce::String& productType,
                                                       juce::int64 modelId, const juce::String& productVersion)
{
    bool toAnnounce = false;
    InUse proxy;
    {
        const ZScopedLock sl(lock);
        proxy = findOrCreateLocked(Event::manufacturer, deviceName, 0, toAnnounce);
    }
    if (! proxy)
        return;
    proxy->ZupdateManufacturerInfo(deviceName, vendorName, manufacturerId, productType, modelId, productVersion);
    {
        // The mark follows the data, so listeners told below find the data in the identity.
        const ZScopedLock sl(lock);
        proxy->ZsetManufacturerReceived();
        toAnnounce = takeAnnouncementLocked(proxy.get()) || toAnnounce;
    }
    if (toAnnounce)
        announce(proxy.get());
}

void ZDanteDeviceProxyManager::interfaceReported(Event event, const ZDanteProcessDevice* record,
                                                 const juce::String& deviceName, juce::int64 deviceId,
                                                 const std::function<void(ZDanteDeviceProxy&)>& update)
{
    bool toAnnounce = false;
    InUse proxy;
    Takeover takeover;
    {
        const ZScopedLock sl(lock);
        // A remembered device (no record) enters only under a name and id nobody holds.
        proxy = findOrCreateLocked(event, deviceName, deviceId, toAnnounce, record != nullptr ? &takeover : nullptr);
    }
    if (takeover.leftOffLine)
        takeover.leftOffLine->ZupdateOnlineStatus(takeover.leftOffLine->ZgetDeviceName(), false);
    takeover.leftOffLine = {};
    if (takeover.droppedPlaceholder != 0)
        zremoveDeviceProxy(takeover.droppedPlaceholder);
    if (! proxy)
        return;
    update(*proxy.get());
    if (toAnnounce)
        announce(proxy.get());
    if (takeover.replay && record != nullptr)
        replayRecord(*record);
}

void ZDanteDeviceProxyManager::interfaceAddressChanged(const ZDanteProcessDevice* record,
                                                       const juce::String& deviceName, juce::int64 deviceId,
                                                       int interfaceCount, int interfaceIndex, const std::uint8_t* mac,
                                                       std::uint32_t address)
{
    interfaceReported(Event::interfaceAddress, record, deviceName, deviceId,
                      [&](ZDanteDeviceProxy& proxy)
                      { proxy.ZdeviceInterfaceUpdateHandler(interfaceCount, interfaceIndex, mac, address); });
}

void ZDanteDeviceProxyManager::interfaceLinkChanged(const ZDanteProcessDevice* record, const juce::String& deviceName,
                                                    juce::int64 deviceId, int interfaceIndex, bool linkUp,
                                                    std::uint32_t linkSpeed)
{
    interfaceReported(Event::interfaceLink, record, deviceName, deviceId,
                      [&](ZDanteDeviceProxy& proxy)
                      { proxy.ZdeviceInterfaceOnlineStatusUpdateHandler(interfaceIndex, linkUp, linkSpeed); });
}

void ZDanteDeviceProxyManager::replayRecord(const ZDanteProcessDevice& record)
{
    const auto name = record.ZgetName();
    if (record.ZisOnline())
        onlineStatusChanged(name, true);
    if (record.ZisManufacturerInfoReceived())
        manufacturerInfoChanged(name, record.ZgetManufacturerName(), record.ZgetManufacturerID(),
                                record.ZgetProductTypeName(), record.ZgetModelID(), record.ZgetProductVersion());
    const int receiveCount = record.ZgetReceiveChannelCount();
    const int transmitCount = record.ZgetTransmitChannelCount();
    if (receiveCount > 0 || transmitCount > 0)
        channelCountsChanged(name, receiveCount, transmitCount);

    auto proxy = proxyForName(name, nullptr);
    if (! proxy)
        return;
    if (record.ZgetModelName().isNotEmpty() || record.ZgetSoftwareVersion().isNotEmpty())
        proxy->ZupdateVersionInfo(record.ZgetModelName(), record.ZgetSoftwareVersion(), record.ZgetFirmwareVersion(),
                                  (std::uint32_t) record.ZgetCapabilityMask());
    if (record.ZgetSamplingRate() > 0)
        proxy->ZupdateSamplingRate(record.ZgetSamplingRate(), record.ZgetAvailableSamplingRates());
    if (record.ZgetEncoding() > 0)
        proxy->ZupdateEncoding(record.ZgetEncoding(), record.ZgetAvailableEncodings());
    proxy->ZupdateClockingInfo(record.ZgetClockState(), record.ZisPreferredLeader(), record.ZgetClockingFirstValue(),
                               record.ZgetClockingSecondValue(), record.ZgetClockingThirdValue());
    proxy->ZupdateProperties(record.ZgetRoutingValue(0), record.ZgetRoutingValue(1), record.ZgetRoutingValue(2));
    for (int i = 0; i < std::min(transmitCount, ZDanteProcessDevice::numChannels); ++i)
    {
        proxy->ZdeviceDanteTransmitChannelNameChanged(i, record.ZgetTransmitChannelName(i),
                                                      record.ZgetTransmitChannelLabel(i));
        proxy->ZdeviceDanteTransmitChannelInfoChanged(i, record.ZgetTransmitChannelSamplingRate(i),
                                                      record.ZisTransmitChannelEnabled(i),
                                                      record.ZisTransmitChannelMuted(i));
    }
    for (int i = 0; i < std::min(receiveCount, ZDanteProcessDevice::numChannels); ++i)
    {
        proxy->ZdeviceDanteReceiveChannelNameChanged(i, record.ZgetReceiveChannelName(i));
        proxy->ZdeviceDanteReceiveChannelConnectionChanged(i, record.ZgetReceiveChannelSubscription(i));
        proxy->ZdeviceDanteReceiveChannelInfoChanged(i, record.ZgetReceiveChannelSamplingRate(i),
                                                     record.ZisReceiveChannelMuted(i));
    }
    for (int i = 0; i < std::min(record.ZgetInterfaceCount(), ZDanteDeviceID::numInterfaces); ++i)
    {
        const auto mac = record.ZgetInterfaceMac(i);
        proxy->ZdeviceInterfaceUpdateHandler(record.ZgetInterfaceCount(), i, mac.data(), record.ZgetInterfaceIP(i));
        proxy->ZdeviceInterfaceDetailUpdate(i, record.ZgetInterfaceSubnet(i), record.ZgetInterfaceGateway(i),
                                            record.ZgetInterfaceDNS(i), record.ZgetInterfaceDHCP(i));
    }
}

void ZDanteDeviceProxyManager::channelCountsChanged(const juce::String& deviceName, int receiveCount, int transmitCount)
{
    auto proxy = proxyForName(deviceName, "ZdeviceNumberOfDanteIOUpdateHandler");
    if (! proxy)
        return;
    proxy->ZupdateIOCount(receiveCount, transmitCount);
    bool toAnnounce = false;
    {
        const ZScopedLock sl(lock);
        proxy->ZsetIOCountReceived();
        if (std::any_of(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == proxy.get(); }))
            zaddDeviceProxy(proxy->ZgetDeviceID64(), deviceName, proxy.get(), toAnnounce);
    }
    if (toAnnounce)
        announce(proxy.get());
}

void ZDanteDeviceProxyManager::ZaddDeviceFromIdentity(juce::int64 deviceId, const ZDanteDeviceID& identity)
{
    const auto name = identity.ZgetDeviceName();
    if (name.isEmpty())
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZDanteDeviceProxyManager->ZaddDeviceFromIdentity: A remembered Dante device without a "
                  "name is left out.");
        return;
    }
    {
        const ZScopedLock sl(lock);
        if (byName.find(name) != byName.end() || byId.find(deviceId) != byId.end())
        {
            ZwriteLogString(ZLOG_DEBUG,
                            "ZDanteDeviceProxyManager->ZaddDeviceFromIdentity: Device already known: " + name);
            return;
        }
    }

    const EventScope scope(*this);
    const int interfaceCount = std::clamp(identity.ZgetDanteNumInterface(), 0, ZDanteDeviceID::numInterfaces);
    // The interfaces first, so the device is announced under its own id rather than a temporary one.
    for (int i = 0; i < interfaceCount; ++i)
    {
        interfaceAddressChanged(nullptr, name, deviceId, interfaceCount, i, identity.ZgetDanteDeviceMac(i),
                                danteManagerPackedAddress(identity.ZgetDanteDeviceIP(i)));
        interfaceLinkChanged(nullptr, name, deviceId, i, false, 0);
    }
    manufacturerInfoChanged(name, identity.ZgetDanteVendorName(), identity.ZgetDanteManufacturerID(),
                            identity.ZgetDanteProductType(), identity.ZgetDanteModelID(),
                            identity.ZgetDanteProductVersion());
    if (auto proxy = proxyForName(name, nullptr))
    {
        // What the device list remembers beyond the manufacturer data and the addresses.
        for (int i = 0; i < interfaceCount; ++i)
            proxy->ZdeviceInterfaceDetailUpdate(i, danteManagerPackedAddress(identity.ZgetDanteDeviceSubnetMask(i)),
                                                danteManagerPackedAddress(identity.ZgetDanteDeviceGateway(i)),
                                                danteManagerPackedAddress(identity.ZgetDanteDeviceDNS(i)),
                                                identity.ZgetDanteDeviceDHCP(i));
        proxy->ZupdateVersionInfo(identity.ZgetDanteModelName(), identity.ZgetDanteSoftwareVersion(),
                                  identity.ZgetDanteFirmwareVersion(), identity.ZgetDanteCapabilityMask());
        proxy->ZupdateSamplingRate(identity.ZgetDanteSamplingRate(),
                                   danteManagerVectorOf(identity.ZgetDanteAvailableSamplingRates()));
        proxy->ZupdateEncoding(identity.ZgetDanteEncoding(),
                               danteManagerVectorOf(identity.ZgetDanteAvailableEncodings()));
        if (auto* own = proxy->ZgetDanteIdentity())
        {
            own->ZsetDanteClockPreferredMaster(identity.ZgetDanteClockPreferredMaster());
            own->ZsetDanteClockSlaveOnly(identity.ZgetDanteClockSlaveOnly());
        }
    }
    channelCountsChanged(name, identity.ZgetDanteNumIn(), identity.ZgetDanteNumOut());
}

//==============================================================================
// ZDanteNetworkListener

#define ZDANTE_MANAGER_DEVICE_NAME(operation)                                                          \
    const EventScope scope(*this);                                                                     \
    if (device == nullptr)                                                                             \
    {                                                                                                  \
        ZwriteLog(ZLOG_ERROR, "ZDanteDeviceProxyManager->" operation ": Null process device. Abort!"); \
        return;                                                                                        \
    }

void ZDanteDeviceProxyManager::ZdeviceDanteOnlineStatusChangedHandler(ZDanteProcessDevice* device, bool online)
{
    ZDANTE_MANAGER_DEVICE_NAME("ZdeviceDanteOnlineStatusChangedHandler")
    onlineStatusChanged(device->ZgetName(), online);
}

void ZDanteDeviceProxyManager::ZdeviceDanteManufacturerInfoChangedHandler(
    ZDanteProcessDevice* device, const juce::String& manufacturerName, juce::int64 manufacturerId,
    const juce::String& productTypeName, juce::int64 modelId, const juce::String& productVersion)
{
    ZDANTE_MANAGER_DEVICE_NAME("ZdeviceDanteManufacturerInfoChangedHandler")
    manufacturerInfoChanged(device->ZgetName(), manufacturerName, manufacturerId, productTypeName, modelId,
                            productVersion);
}

void ZDanteDeviceProxyManager::ZdeviceDanteInterfaceAddressChangedHandler(ZDanteProcessDevice* device,
                                                                          juce::int64 deviceId, int interfaceCount,
                                                                          int interfaceIndex,
                                                                          const ZDanteProcessDevice::MacAddress& mac,
                                                                          std::uint32_t address)
{
    ZDANTE_MANAGER_DEVICE_NAME("ZdeviceDanteInterfaceAddressChangedHandler")
    interfaceAddressChanged(device, device->ZgetName(), deviceId, interfaceCount, interfaceIndex, mac.data(), address);
}

void ZDanteDeviceProxyManager::ZdeviceDanteInterfaceLinkHandler(ZDanteProcessDevice* device, juce::int64 deviceId,
                                                                int interfaceIndex, bool linkUp,
                                                                std::uint32_t linkSpeed)
{
    ZDANTE_MANAGER_DEVICE_NAME("ZdeviceDanteInterfaceLinkHandler")
    interfaceLinkChanged(device, device->ZgetName(), deviceId, interfaceIndex, linkUp, linkSpeed);
}

// The events of one proxy: found by the record's name, held in use while it is updated; a device
// without a proxy is dropped, or logged when the operation is named.
#define ZDANTE_MANAGER_PROXY_EVENT(operation, logged, call)          \
    const EventScope scope(*this);                                   \
    if (auto proxy = proxyFor(device, logged ? operation : nullptr)) \
        proxy->call;

void ZDanteDeviceProxyManager::ZdeviceDanteInterfaceConfigChangedHandler(ZDanteProcessDevice* device,
                                                                         int interfaceIndex, std::uint32_t mask,
                                                                         std::uint32_t gateway, std::uint32_t dnsServer,
                                                                         bool dhcp)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteInterfaceConfigChangedHandler", false,
                               ZdeviceInterfaceDetailUpdate(interfaceIndex, mask, gateway, dnsServer, dhcp))
}

void ZDanteDeviceProxyManager::ZdeviceDanteVersionInfoChangedHandler(ZDanteProcessDevice* device,
                                                                     const juce::String& modelName,
                                                                     const juce::String& softwareVersion,
                                                                     const juce::String& firmwareVersion,
                                                                     std::uint32_t capabilityMask)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteVersionInfoChangedHandler", false,
                               ZupdateVersionInfo(modelName, softwareVersion, firmwareVersion, capabilityMask))
}

void ZDanteDeviceProxyManager::ZdeviceDanteSamplingRateChangedHandler(ZDanteProcessDevice* device, juce::int64 rate,
                                                                      const ZDanteProcessDevice::ValueList& rates)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteSamplingRateChangedHandler", false, ZupdateSamplingRate(rate, rates))
}

void ZDanteDeviceProxyManager::ZdeviceDanteEncodingChangedHandler(ZDanteProcessDevice* device, juce::int64 encoding,
                                                                  const ZDanteProcessDevice::ValueList& encodings)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteEncodingChangedHandler", false, ZupdateEncoding(encoding, encodings))
}

void ZDanteDeviceProxyManager::ZdeviceDanteClockingChangedHandler(ZDanteProcessDevice* device, std::int32_t clockState,
                                                                  bool preferredLeader, std::int32_t firstValue,
                                                                  std::int32_t secondValue, std::int16_t thirdValue)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteClockingChangedHandler", false,
                               ZupdateClockingInfo(clockState, preferredLeader, firstValue, secondValue, thirdValue))
}

void ZDanteDeviceProxyManager::ZdeviceDanteClockStateChangedHandler(ZDanteProcessDevice* device, int port,
                                                                    std::int32_t state)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteClockStateChangedHandler", false, ZdeviceClockingStateUpdate(port, state))
}

void ZDanteDeviceProxyManager::ZdeviceDanteInterfaceStatisticsChangedHandler(
    ZDanteProcessDevice* device, int interfaceIndex, std::int32_t txErrors, std::int32_t txUtilisation,
    std::int32_t rxErrors, std::int32_t rxUtilisation, std::uint16_t flags)
{
    ZDANTE_MANAGER_PROXY_EVENT(
        "ZdeviceDanteInterfaceStatisticsChangedHandler", false,
        ZdeviceIfstatUpdate(interfaceIndex, txErrors, txUtilisation, rxErrors, rxUtilisation, flags))
}

void ZDanteDeviceProxyManager::ZdeviceDanteRoutingPerformanceChangedHandler(ZDanteProcessDevice* device,
                                                                            juce::int64 first, juce::int64 second,
                                                                            juce::int64 third)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteRoutingPerformanceChangedHandler", false,
                               ZupdateProperties(first, second, third))
}

void ZDanteDeviceProxyManager::ZdeviceNumberOfDanteIOUpdateHandler(ZDanteProcessDevice* device, int receiveCount,
                                                                   int transmitCount)
{
    ZDANTE_MANAGER_DEVICE_NAME("ZdeviceNumberOfDanteIOUpdateHandler")
    channelCountsChanged(device->ZgetName(), receiveCount, transmitCount);
}

void ZDanteDeviceProxyManager::ZdeviceDanteTransmitChannelNameChangedHandler(ZDanteProcessDevice* device, int channel,
                                                                             const juce::String& name,
                                                                             const juce::String& label)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteTransmitChannelNameChangedHandler", true,
                               ZdeviceDanteTransmitChannelNameChanged(channel, name, label))
}

void ZDanteDeviceProxyManager::ZdeviceDanteTransmitChannelInfoChangedHandler(ZDanteProcessDevice* device, int channel,
                                                                             std::int32_t samplingRate, bool enabled,
                                                                             bool muted)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteTransmitChannelInfoChangedHandler", true,
                               ZdeviceDanteTransmitChannelInfoChanged(channel, samplingRate, enabled, muted))
}

void ZDanteDeviceProxyManager::ZdeviceDanteReceiveChannelNameChangedHandler(ZDanteProcessDevice* device, int channel,
                                                                            const juce::String& name)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteReceiveChannelNameChangedHandler", true,
                               ZdeviceDanteReceiveChannelNameChanged(channel, name))
}

void ZDanteDeviceProxyManager::ZdeviceDanteReceiveChannelConnectionChangedHandler(ZDanteProcessDevice* device,
                                                                                  int channel,
                                                                                  const juce::String& subscription)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteReceiveChannelConnectionChangedHandler", true,
                               ZdeviceDanteReceiveChannelConnectionChanged(channel, subscription))
}

void ZDanteDeviceProxyManager::ZdeviceDanteReceiveChannelInfoChangedHandler(ZDanteProcessDevice* device, int channel,
                                                                            std::int32_t samplingRate, bool muted)
{
    ZDANTE_MANAGER_PROXY_EVENT("ZdeviceDanteReceiveChannelInfoChangedHandler", true,
                               ZdeviceDanteReceiveChannelInfoChanged(channel, samplingRate, muted))
}

#undef ZDANTE_MANAGER_PROXY_EVENT
#undef ZDANTE_MANAGER_DEVICE_NAME
