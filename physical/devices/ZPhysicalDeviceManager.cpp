#include "physical/devices/ZPhysicalDeviceManager.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "model/ZBaseObject.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/ZDeviceIDAttributes.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZQuarvineFamilyDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZDeviceListFile.h"
#include "physical/devices/ZIP232PhysicalDevice.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZIP232DeviceProxy.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <algorithm>
#include <cstring>

namespace
{
std::unique_ptr<ZPhysicalDeviceManager>& instanceSlot()
{
    static std::unique_ptr<ZPhysicalDeviceManager> manager;
    return manager;
}

ZCriticalSection& instanceLock()
{
    static ZCriticalSection lock;
    return lock;
}

/** A copy of a Quarvine-family identity of the same class, for the remembered list. */
ZDeviceID::Ptr copyOfListedIdentity(const ZDeviceID& identity)
{
    ZDeviceID::Ptr copy;
    if (dynamic_cast<const ZTolvenDeviceID*>(&identity) != nullptr)
        copy = new ZTolvenDeviceID();
    else if (dynamic_cast<const ZQuarvineDeviceID*>(&identity) != nullptr)
        copy = new ZQuarvineDeviceID();
    if (copy != nullptr)
        copy->ZcopyFrom(identity, false);
    return copy;
}

bool sameNonZeroBytes(const std::uint8_t* a, const std::uint8_t* b, std::size_t size)
{
    if (a == nullptr || b == nullptr || std::memcmp(a, b, size) != 0)
        return false;
    return std::any_of(a, a + size, [](std::uint8_t byte) { return byte != 0; });
}

/** A maker's device owns the Dante interface: a Tolven device by the Dante MACs it reports, a
    Quarvine device by the addresses it gave its Dante interfaces. */
bool danteIdentityBelongsTo(const ZDeviceID& maker, const ZDanteDeviceID& dante)
{
    for (int danteInterface = 0; danteInterface < ZDanteDeviceID::numInterfaces; ++danteInterface)
        for (int own = 1; own <= ZTolvenDeviceID::numDanteInterfaces; ++own)
        {
            if (const auto* tolven = dynamic_cast<const ZTolvenDeviceID*>(&maker))
            {
                if (sameNonZeroBytes(tolven->ZgetDanteMac(own), dante.ZgetDanteDeviceMac(danteInterface), 6))
                    return true;
            }
            else if (const auto* quarvine = dynamic_cast<const ZQuarvineDeviceID*>(&maker))
            {
                if (sameNonZeroBytes(quarvine->ZgetDanteIP(own), dante.ZgetDanteDeviceIP(danteInterface), 4))
                    return true;
            }
        }
    return false;
}

const ZDanteDeviceID* danteIdentityOf(const ZPhysicalDevice& device)
{
    const auto* source = device.ZgetDanteDeviceProxy();
    return source != nullptr ? source->ZgetDanteIdentity() : nullptr;
}
} // namespace

ZPhysicalDeviceManager* ZPhysicalDeviceManager::ZgetInstance()
{
    const ZScopedLock sl(instanceLock());
    auto& slot = instanceSlot();
    if (slot == nullptr)
        slot.reset(new ZPhysicalDeviceManager());
    return slot.get();
}

ZPhysicalDeviceManager* ZPhysicalDeviceManager::ZgetExistingInstance()
{
    const ZScopedLock sl(instanceLock());
    return instanceSlot().get();
}

void ZPhysicalDeviceManager::ZdeleteInstance()
{
    std::unique_ptr<ZPhysicalDeviceManager> manager;
    {
        const ZScopedLock sl(instanceLock());
        manager = std::move(instanceSlot());
    }
    manager.reset();
}

ZPhysicalDeviceManager::~ZPhysicalDeviceManager()
{
    cancelPendingUpdate();
    if (tracking)
        for (auto* proxyManager : proxyManagers())
        {
            proxyManager->ZremoveProxyAddedListener(this);
            proxyManager->ZremoveProxyRemovedListener(this);
        }

    DeviceMap going;
    {
        const ZScopedLock sl(mapLock);
        going.swap(devices);
        order.clear();
    }
    going.clear();
}

//==============================================================================
ZPhysicalDevice* ZPhysicalDeviceManager::ZgetPhysicalDevice(juce::int64 deviceId)
{
    const ZScopedLock sl(mapLock);
    if (const auto found = devices.find(deviceId); found != devices.end())
        return found->second.get();

    // A proxy may be announced under a temporary id that it later replaces: find the device by
    // its live id and keep it under that id from now on.
    for (auto it = devices.begin(); it != devices.end(); ++it)
    {
        if (it->first == deviceId || it->second->ZgetDeviceID64() != deviceId)
            continue;
        auto device = std::move(it->second);
        devices.erase(it);
        auto* moved = device.get();
        devices.emplace(deviceId, std::move(device));
        return moved;
    }
    return nullptr;
}

ZPhysicalDevice* ZPhysicalDeviceManager::ZaddPhysicalDevice(std::unique_ptr<ZPhysicalDevice> device)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZPhysicalDeviceManager::ZaddPhysicalDevice: No device");
        return nullptr;
    }
    return insertDevice(std::move(device));
}

ZPhysicalDevice* ZPhysicalDeviceManager::insertDevice(std::unique_ptr<ZPhysicalDevice> device)
{
    auto* added = device.get();
    std::unique_ptr<ZPhysicalDevice> replaced;
    {
        const ZScopedLock sl(mapLock);
        auto& slot = devices[added->ZgetDeviceID64()];
        replaced = std::move(slot);
        slot = std::move(device);
        if (replaced != nullptr)
            order.erase(std::remove(order.begin(), order.end(), replaced.get()), order.end());
        order.push_back(added);
    }
    // Deleted outside the lock: its listeners are told now.
    replaced.reset();
    return added;
}

std::unique_ptr<ZPhysicalDevice> ZPhysicalDeviceManager::takeDevice(ZPhysicalDevice* device)
{
    const ZScopedLock sl(mapLock);
    for (auto it = devices.begin(); it != devices.end(); ++it)
    {
        if (it->second.get() != device)
            continue;
        auto taken = std::move(it->second);
        devices.erase(it);
        order.erase(std::remove(order.begin(), order.end(), device), order.end());
        return taken;
    }
    return nullptr;
}

bool ZPhysicalDeviceManager::ZremovePhysicalDevice(juce::int64 deviceId)
{
    ZASSERT_MESSAGE_THREAD();
    auto* device = ZgetPhysicalDevice(deviceId);
    if (device == nullptr)
        return false;
    takeDevice(device).reset();
    return true;
}

int ZPhysicalDeviceManager::ZgetNumPhysicalDevices() const
{
    const ZScopedLock sl(mapLock);
    return (int) devices.size();
}

//==============================================================================
bool ZPhysicalDeviceManager::ZfindPhysicalDevicesByModelName(const juce::String& modelName,
                                                             juce::Array<juce::int64>& ids) const
{
    bool found = false;
    ZforEachPhysicalDevice(
        [&](ZPhysicalDevice& device)
        {
            // String == compares exactly, case included.
            if (device.ZgetProxy() != nullptr && device.ZgetModelName() == modelName)
            {
                ids.add(device.ZgetDeviceID64());
                found = true;
            }
        });
    return found;
}

ZPhysicalDevice* ZPhysicalDeviceManager::ZfindPhysicalDeviceByMac(const juce::String& macText) const
{
    ZPhysicalDevice* found = nullptr;
    ZforEachPhysicalDevice(
        [&](ZPhysicalDevice& device)
        {
            const auto* identity = device.ZgetProxy() != nullptr ? device.ZgetProxy()->ZgetDeviceIdentity() : nullptr;
            if (found == nullptr && identity != nullptr && identity->ZgetMacText() == macText)
                found = &device;
        });
    return found;
}

bool ZPhysicalDeviceManager::ZfindDanteDevicesByChannelCounts(int receiveCount, int transmitCount,
                                                              juce::Array<juce::int64>& ids) const
{
    bool found = false;
    ZforEachPhysicalDevice(
        [&](ZPhysicalDevice& device)
        {
            if (! device.ZisDanteOnlyDevice())
                return;
            const auto* identity = danteIdentityOf(device);
            const int in = identity != nullptr ? identity->ZgetDanteNumIn() : 0;
            const int out = identity != nullptr ? identity->ZgetDanteNumOut() : 0;
            if (in == receiveCount && out == transmitCount)
            {
                ids.add(device.ZgetDeviceID64());
                found = true;
            }
        });
    return found;
}

ZPhysicalDevice* ZPhysicalDeviceManager::ZfindPhysicalDeviceByDanteMac(const juce::String& macText) const
{
    const auto matches = [&macText](const std::uint8_t* mac) { return mac != nullptr && ZmacToText(mac) == macText; };
    ZPhysicalDevice* found = nullptr;
    ZforEachPhysicalDevice(
        [&](ZPhysicalDevice& device)
        {
            if (found != nullptr)
                return;
            if (const auto* dante = danteIdentityOf(device))
                for (int i = 0; i < ZDanteDeviceID::numInterfaces; ++i)
                    if (matches(dante->ZgetDanteDeviceMac(i)))
                        found = &device;
            const auto* identity = device.ZgetProxy() != nullptr ? device.ZgetProxy()->ZgetDeviceIdentity() : nullptr;
            if (const auto* tolven = dynamic_cast<const ZTolvenDeviceID*>(identity))
                for (int i = 1; i <= ZTolvenDeviceID::numDanteInterfaces; ++i)
                    if (found == nullptr && matches(tolven->ZgetDanteMac(i)))
                        found = &device;
        });
    return found;
}

bool ZPhysicalDeviceManager::ZisDeviceNameFree(const juce::String& name) const
{
    bool free = true;
    ZforEachPhysicalDevice(
        [&](ZPhysicalDevice& device)
        {
            if (device.ZgetProxy() != nullptr && device.ZgetDeviceName() == name)
                free = false;
        });
    return free;
}

void ZPhysicalDeviceManager::ZforEachPhysicalDevice(const std::function<void(ZPhysicalDevice&)>& function) const
{
    const ZScopedLock sl(mapLock);
    for (auto* device : order)
        function(*device);
}

//==============================================================================
std::vector<ZDeviceProxyManager*> ZPhysicalDeviceManager::proxyManagers() const
{
    std::vector<ZDeviceProxyManager*> managers { ZQuarvineDeviceProxyManager::ZgetInstance(),
                                                 ZTolvenDeviceProxyManager::ZgetInstance(),
                                                 ZDanteDeviceProxyManager::ZgetInstance(),
                                                 ZIP232DeviceProxyManager::ZgetInstance(),
                                                 ZKelbrandorDeviceProxyManager::ZgetInstance() };
    for (const auto& source : extraManagerSources)
        managers.push_back(source());
    managers.erase(std::remove(managers.begin(), managers.end(), nullptr), managers.end());
    return managers;
}

void ZPhysicalDeviceManager::ZaddProxyManagerSource(std::function<ZDeviceProxyManager*()> source)
{
    ZASSERT_MESSAGE_THREAD();
    if (source != nullptr)
        extraManagerSources.push_back(std::move(source));
}

bool ZPhysicalDeviceManager::ZremoveOfflineProxy(juce::int64 deviceId)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* proxyManager : proxyManagers())
    {
        if (proxyManager->ZgetDeviceProxy(deviceId) == nullptr)
            continue;
        // The manager logs an on-line device; the removal reaches us through ZproxyRemovedHandler.
        if (! proxyManager->ZremoveOfflineProxy(deviceId))
            return false;

        {
            const ZScopedLock sl(mapLock);
            remembered.erase(deviceId);
        }
        ZsaveDeviceListXML();
        return true;
    }

    ZwriteLogString(ZLOG_WARNING,
                    "ZPhysicalDeviceManager::ZremoveOfflineProxy: Device Not found! Device ID:"
                        + juce::String(deviceId));
    return false;
}

void ZPhysicalDeviceManager::ZstartDeviceTracking()
{
    ZASSERT_MESSAGE_THREAD();
    if (tracking)
        return;
    tracking = true;

    const auto managers = proxyManagers();
    for (auto* proxyManager : managers)
    {
        proxyManager->ZaddProxyAddedListener(this);
        proxyManager->ZaddProxyRemovedListener(this);
    }

    ZloadDeviceListXML();

    // Services start before tracking does: the proxies made since then are adopted here. We
    // listen already, so none can be deleted without telling us first, and that waits for the
    // message thread we run on.
    for (auto* proxyManager : managers)
        for (const auto id : proxyManager->ZgetDeviceIds())
            if (auto* proxy = proxyManager->ZgetDeviceProxy(id))
                applyAdded(proxy, false);
}

void ZPhysicalDeviceManager::ZstopDeviceTracking()
{
    ZASSERT_MESSAGE_THREAD();
    {
        const ZScopedLock sl(workLock);
        workList.clear();
    }
    cancelPendingUpdate();

    for (auto* proxyManager : proxyManagers())
    {
        proxyManager->ZremoveProxyAddedListener(this);
        proxyManager->ZremoveProxyRemovedListener(this);
    }

    if (tracking)
        ZsaveDeviceListXML();
    tracking = false;
}

//==============================================================================
void ZPhysicalDeviceManager::ZaddPhysicalDeviceListener(ListenerList list, ZPhysicalDeviceListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    if (listener != nullptr)
        (list == addedListeners ? deviceAddedListeners : deviceRemovedListeners).addIfNotAlreadyThere(listener);
}

void ZPhysicalDeviceManager::ZremovePhysicalDeviceListener(ListenerList list, ZPhysicalDeviceListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    (list == addedListeners ? deviceAddedListeners : deviceRemovedListeners).removeAllInstancesOf(listener);
}

void ZPhysicalDeviceManager::tell(ListenerList list, void (ZPhysicalDeviceListener::*slot)(ZPhysicalDevice*),
                                  ZPhysicalDevice* device)
{
    // A listener may leave (or another one) while it is told: walk a copy, skip the departed.
    auto& listeners = list == addedListeners ? deviceAddedListeners : deviceRemovedListeners;
    const auto copy = listeners;
    for (auto* listener : copy)
        if (listeners.contains(listener))
            (listener->*slot)(device);
}

//==============================================================================
int ZPhysicalDeviceManager::ZgetPhysicalDeviceClassFor(const ZDeviceProxy& proxy)
{
    // Most derived classes first: a ZWP Merto proxy is a ZWall proxy, every Tolven proxy a
    // Quarvine one.
    const auto* p = &proxy;
    if (dynamic_cast<const ZTolvenWanDeviceProxy*>(p) != nullptr)
        return 0; // a connection attempt's temporary proxy; the real one follows
    if (dynamic_cast<const ZZWPMertoDeviceProxy*>(p) != nullptr)
        return ZZWPMertoPhysicalDevice::definitionId;
    if (dynamic_cast<const ZZwallDeviceProxy*>(p) != nullptr)
        return ZZwallPhysicalDevice::definitionId;
    if (dynamic_cast<const ZZtouchDeviceProxy*>(p) != nullptr)
        return ZZtouchPhysicalDevice::definitionId;
    if (dynamic_cast<const ZTolvenZWPIODeviceProxy*>(p) != nullptr)
        return ZTolvenZWPIOPhysicalDevice::definitionId;
    if (dynamic_cast<const ZTolvenControlDeviceProxy*>(p) != nullptr)
        return ZTolvenControlPhysicalDevice::definitionId;
    if (dynamic_cast<const ZTolvenDSPDeviceProxy*>(p) != nullptr)
        return ZTolvenDSPPhysicalDevice::definitionId;
    if (dynamic_cast<const ZQuarvineSMDeviceProxy*>(p) != nullptr)
        return ZQuarvineSMPhysicalDevice::definitionId;
    if (dynamic_cast<const ZQuarvinePCDeviceProxy*>(p) != nullptr)
        return ZQuarvinePCPhysicalDevice::definitionId;
    if (dynamic_cast<const ZQuarvineTouchDeviceProxy*>(p) != nullptr)
        return ZQuarvineTouchPhysicalDevice::definitionId;
    if (dynamic_cast<const ZQuarvineMiniDeviceProxy*>(p) != nullptr)
        return ZQuarvineMiniPhysicalDevice::definitionId;
    if (dynamic_cast<const ZQuarvineDSPDeviceProxy*>(p) != nullptr)
        return ZQuarvineDSPPhysicalDevice::definitionId;
    if (dynamic_cast<const ZQuarvineDeviceProxy*>(p) != nullptr)
        return ZQuarvinePhysicalDevice::definitionId;
    if (dynamic_cast<const ZIP232DeviceProxy*>(p) != nullptr)
        return ZIP232PhysicalDevice::definitionId;
    if (dynamic_cast<const ZKelbrandorDSPDeviceProxy*>(p) != nullptr)
        return ZKelbrandorDSPPhysicalDevice::definitionId;
    if (dynamic_cast<const ZDanteDeviceProxy*>(p) != nullptr)
        return ZDantePhysicalDevice::definitionId;
    return ZPhysicalDevice::definitionId;
}

void ZPhysicalDeviceManager::ZproxyAddedHandler(ZDeviceProxy* proxy)
{
    queueAnnouncement(proxy, false);
}

void ZPhysicalDeviceManager::ZproxyUpdatedHandler(ZDeviceProxy* proxy)
{
    queueAnnouncement(proxy, true);
}

void ZPhysicalDeviceManager::queueAnnouncement(ZDeviceProxy* proxy, bool onlyExisting)
{
    if (proxy == nullptr)
        return;
    {
        const ZScopedLock sl(workLock);
        workList.push_back({ proxy, onlyExisting });
    }
    if (ZisOnMessageThread())
        ZapplyPendingAnnouncements();
    else
        triggerAsyncUpdate();
}

void ZPhysicalDeviceManager::handleAsyncUpdate()
{
    ZapplyPendingAnnouncements();
}

void ZPhysicalDeviceManager::ZapplyPendingAnnouncements()
{
    ZASSERT_MESSAGE_THREAD();
    std::vector<Pending> pending;
    {
        const ZScopedLock sl(workLock);
        pending.swap(workList);
    }
    for (const auto& entry : pending)
        applyAdded(entry.proxy, entry.onlyExisting);
}

ZPhysicalDevice* ZPhysicalDeviceManager::findByProxy(const ZDeviceProxy* proxy) const
{
    const ZScopedLock sl(mapLock);
    for (auto* device : order)
        if (device->ZgetProxy() == proxy)
            return device;
    return nullptr;
}

ZPhysicalDevice* ZPhysicalDeviceManager::findByDanteProxy(const ZDeviceProxy* danteProxy) const
{
    const ZScopedLock sl(mapLock);
    for (auto* device : order)
        if (device->ZgetDanteProxy() == danteProxy)
            return device;
    return nullptr;
}

void ZPhysicalDeviceManager::applyAdded(ZDeviceProxy* proxy, bool onlyExisting)
{
    if (findByProxy(proxy) != nullptr || findByDanteProxy(proxy) != nullptr)
        return; // announced twice (adopted at start while its manager told us too)

    auto* dante = dynamic_cast<ZDanteDeviceProxy*>(proxy);
    if (dante != nullptr && ! onlyExisting)
    {
        applyDanteAdded(*dante);
        return;
    }

    const int physicalClass = ZgetPhysicalDeviceClassFor(*proxy);
    if (physicalClass == 0)
        return;

    giveRememberedPassword(*proxy);

    if (auto* existing = ZgetPhysicalDevice(proxy->ZgetDeviceID64()))
    {
        if (existing->ZgetDefinitionID() == physicalClass)
        {
            existing->ZreplaceProxy(proxy);
            tell(addedListeners, &ZPhysicalDeviceListener::ZphysicalDeviceAdded, existing);
            absorbMatchingDanteDevice(*existing);
            return;
        }
        // Another kind of device under the same id: the old one goes, the new one is announced.
        removeAndDelete(existing, true);
    }
    if (onlyExisting)
        return;

    if (auto* added = createAndAnnounce(*proxy, physicalClass))
        absorbMatchingDanteDevice(*added);
}

ZPhysicalDevice* ZPhysicalDeviceManager::createAndAnnounce(ZDeviceProxy& proxy, int physicalClass)
{
    auto device = ZBaseObject::ZcreateObjectAs<ZPhysicalDevice>(physicalClass, nullptr,
                                                                ZFactoryArgument(static_cast<ZBaseObject*>(&proxy)));
    if (device == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZPhysicalDeviceManager::ZproxyAddedHandler: Cannot create physical device "
                            + juce::String(physicalClass) + " for device " + juce::String(proxy.ZgetDeviceID64()));
        return nullptr;
    }

    auto* added = insertDevice(std::move(device));
    tell(addedListeners, &ZPhysicalDeviceListener::ZphysicalDeviceUpdated, added);
    tell(addedListeners, &ZPhysicalDeviceListener::ZphysicalDeviceAdded, added);
    return added;
}

void ZPhysicalDeviceManager::applyDanteAdded(ZDanteDeviceProxy& proxy)
{
    ZPhysicalDevice* owner = nullptr;
    if (const auto* dante = proxy.ZgetDanteIdentity())
        ZforEachPhysicalDevice(
            [&](ZPhysicalDevice& device)
            {
                const auto* identity =
                    device.ZgetProxy() != nullptr ? device.ZgetProxy()->ZgetDeviceIdentity() : nullptr;
                if (owner == nullptr && ! device.ZisDanteOnlyDevice() && ! device.ZhasDanteProxy()
                    && identity != nullptr && danteIdentityBelongsTo(*identity, *dante))
                    owner = &device;
            });

    if (owner == nullptr)
    {
        createAndAnnounce(proxy, ZDantePhysicalDevice::definitionId);
        return;
    }
    owner->ZsetDanteProxy(&proxy);
    tell(addedListeners, &ZPhysicalDeviceListener::ZphysicalDeviceAdded, owner);
}

void ZPhysicalDeviceManager::absorbMatchingDanteDevice(ZPhysicalDevice& device)
{
    const auto* identity = device.ZgetProxy() != nullptr ? device.ZgetProxy()->ZgetDeviceIdentity() : nullptr;
    if (identity == nullptr || device.ZisDanteOnlyDevice() || device.ZhasDanteProxy())
        return;

    ZPhysicalDevice* danteOnly = nullptr;
    ZforEachPhysicalDevice(
        [&](ZPhysicalDevice& candidate)
        {
            const auto* dante = candidate.ZisDanteOnlyDevice() ? danteIdentityOf(candidate) : nullptr;
            if (danteOnly == nullptr && dante != nullptr && danteIdentityBelongsTo(*identity, *dante))
                danteOnly = &candidate;
        });
    if (danteOnly == nullptr)
        return;

    auto* danteProxy = danteOnly->ZgetProxy();
    removeAndDelete(danteOnly, true);
    device.ZsetDanteProxy(danteProxy);
    tell(addedListeners, &ZPhysicalDeviceListener::ZphysicalDeviceAdded, &device);
}

void ZPhysicalDeviceManager::ZproxyRemovedHandler(ZDeviceProxy* proxy)
{
    if (proxy == nullptr)
        return;

    forgetPending(proxy);

    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        applyRemoved(proxy);
        return;
    }

    // The proxy is deleted when we return: its device must be gone by then, removed where its
    // listeners live. The proxy managers call us without their own locks, so the message thread
    // is never waiting for this thread here.
    struct Call
    {
        ZPhysicalDeviceManager* manager;
        ZDeviceProxy* proxy;
    } call { this, proxy };
    messageManager->callFunctionOnMessageThread(
        [](void* data) -> void*
        {
            auto* c = static_cast<Call*>(data);
            c->manager->applyRemoved(c->proxy);
            return nullptr;
        },
        &call);
}

void ZPhysicalDeviceManager::forgetPending(const ZDeviceProxy* proxy)
{
    const ZScopedLock sl(workLock);
    workList.erase(std::remove_if(workList.begin(), workList.end(),
                                  [proxy](const Pending& entry) { return entry.proxy == proxy; }),
                   workList.end());
}

void ZPhysicalDeviceManager::applyRemoved(ZDeviceProxy* proxy)
{
    ZASSERT_MESSAGE_THREAD();
    // An announcement of the proxy may have been queued while we waited for the message thread.
    forgetPending(proxy);
    if (auto* device = findByProxy(proxy))
    {
        // The maker's device goes, its Dante interface may live on: it becomes a device of its own.
        auto* danteProxy = dynamic_cast<ZDanteDeviceProxy*>(device->ZgetDanteProxy());
        removeAndDelete(device, true);
        if (danteProxy != nullptr)
            createAndAnnounce(*danteProxy, ZDantePhysicalDevice::definitionId);
    }
    else if (auto* owner = findByDanteProxy(proxy))
    {
        owner->ZsetDanteProxy(nullptr);
    }
}

void ZPhysicalDeviceManager::removeAndDelete(ZPhysicalDevice* device, bool tellListeners)
{
    if (tellListeners)
        tell(removedListeners, &ZPhysicalDeviceListener::ZphysicalDeviceRemoved, device);
    rememberIdentityOf(*device);
    // Deleted outside the map lock: its destructor tells its status listeners (slot 9).
    takeDevice(device).reset();
}

//==============================================================================
juce::File ZPhysicalDeviceManager::ZgetDeviceListFile()
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()).getChildFile(ZDeviceXML::deviceListFile);
}

void ZPhysicalDeviceManager::ZloadDeviceListXML()
{
    ZASSERT_MESSAGE_THREAD();
    const auto file = ZgetDeviceListFile();
    ZDeviceList list;
    juce::String error;
    bool read = false;
    if (! file.existsAsFile())
    {
        error = "no such file";
    }
    else
    {
        juce::MemoryBlock bytes;
        if (! file.loadFileAsData(bytes))
            error = "cannot be read";
        else
            read = ZparseDeviceList(bytes.getData(), bytes.getSize(), file.getFullPathName(), list, error);
    }

    std::vector<ZDanteDeviceID*> danteDevices;
    {
        const ZScopedLock sl(mapLock);
        remembered.clear();
        for (const auto& identity : list.identities)
        {
            if (identity->ZgetDeviceID64() == 0)
                continue;
            if (auto* dante = dynamic_cast<ZDanteDeviceID*>(identity.get()))
                danteDevices.push_back(dante);
            else
                remembered[identity->ZgetDeviceID64()] = identity;
        }
    }
    // Outside the map lock: the Dante proxy manager announces each device to us at once.
    if (auto* danteManager = ZDanteDeviceProxyManager::ZgetInstance())
        for (auto* dante : danteDevices)
            danteManager->ZaddDeviceFromIdentity(dante->ZgetDeviceID64(), *dante);

    if (! read)
    {
        ZwriteLogString(ZLOG_WARNING,
                        "ZPhysicalDeviceManager::ZloadDeviceListXML: " + file.getFullPathName() + ": " + error
                            + "; no devices remembered");
        return;
    }
    if (list.hadClearPassword)
        ZsaveDeviceListXML();
}

bool ZPhysicalDeviceManager::ZsaveDeviceListXML()
{
    ZASSERT_MESSAGE_THREAD();
    std::vector<ZDeviceID::Ptr> identities;
    {
        const ZScopedLock sl(mapLock);
        std::vector<juce::int64> present;
        for (auto* device : order)
        {
            auto* identity = device->ZgetProxy() != nullptr ? device->ZgetProxy()->ZgetDeviceIdentity() : nullptr;
            if (identity != nullptr && identity->ZisQuarvineFamilyID() && identity->ZgetDeviceID64() != 0)
            {
                identities.push_back(identity);
                present.push_back(identity->ZgetDeviceID64());
            }
            // A Dante device is remembered by its own id only: a temporary one is not its own.
            auto* source = device->ZgetDanteDeviceProxy();
            auto* dante = source != nullptr ? source->ZgetDanteIdentity() : nullptr;
            if (dante != nullptr && dante->ZgetDeviceID64() != 0
                && ! ZDanteDeviceProxyManager::ZisTemporaryID(dante->ZgetDeviceID64()))
                identities.push_back(dante);
        }
        for (const auto& [id, identity] : remembered)
            if (std::find(present.begin(), present.end(), id) == present.end())
                identities.push_back(identity);
    }

    const auto file = ZgetDeviceListFile();
    ZSafeFileWriter writer(file, ZSafeFileWriter::privateFile);
    if (! writer.ZisOpen() || ! ZwriteDeviceList(identities, writer.ZgetStream()) || ! writer.Zcommit())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZPhysicalDeviceManager::ZsaveDeviceListXML: Error writing " + file.getFullPathName());
        return false;
    }
    return true;
}

void ZPhysicalDeviceManager::ZrememberLoginPassword(const ZQuarvineFamilyDeviceID& identity)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto copy = copyOfListedIdentity(identity))
    {
        const ZScopedLock sl(mapLock);
        remembered[identity.ZgetDeviceID64()] = copy;
    }
    ZsaveDeviceListXML();
}

void ZPhysicalDeviceManager::rememberIdentityOf(const ZPhysicalDevice& device)
{
    const auto* identity = device.ZgetProxy() != nullptr ? device.ZgetProxy()->ZgetDeviceIdentity() : nullptr;
    if (identity == nullptr || identity->ZgetDeviceID64() == 0)
        return;
    if (auto copy = copyOfListedIdentity(*identity))
    {
        const ZScopedLock sl(mapLock);
        remembered[identity->ZgetDeviceID64()] = copy;
    }
}

void ZPhysicalDeviceManager::giveRememberedPassword(ZDeviceProxy& proxy) const
{
    auto* identity = dynamic_cast<ZQuarvineFamilyDeviceID*>(proxy.ZgetDeviceIdentity());
    if (identity == nullptr || identity->ZhasLoginPassword())
        return;
    const auto known = ZgetRememberedIdentity(identity->ZgetDeviceID64());
    if (const auto* family = dynamic_cast<const ZQuarvineFamilyDeviceID*>(known.get()))
        identity->ZcopyLoginPasswordFrom(*family);
}

ZDeviceID::Ptr ZPhysicalDeviceManager::ZgetRememberedIdentity(juce::int64 deviceId) const
{
    const ZScopedLock sl(mapLock);
    const auto found = remembered.find(deviceId);
    return found != remembered.end() ? found->second : nullptr;
}

int ZPhysicalDeviceManager::ZgetNumRememberedIdentities() const
{
    const ZScopedLock sl(mapLock);
    return (int) remembered.size();
}
