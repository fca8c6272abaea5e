#include "physical/devices/ZPhysicalDeviceManager.h"

#include "app/ZLog.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"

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
} // namespace

ZPhysicalDeviceManager* ZPhysicalDeviceManager::ZgetInstance()
{
    const ZScopedLock sl(instanceLock());
    auto& slot = instanceSlot();
    if (slot == nullptr)
        slot.reset(new ZPhysicalDeviceManager());
    return slot.get();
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
    std::unordered_map<juce::int64, std::unique_ptr<ZPhysicalDevice>> going;
    {
        const ZScopedLock sl(mapLock);
        going.swap(devices);
    }
    going.clear();
}

ZPhysicalDevice* ZPhysicalDeviceManager::ZgetPhysicalDevice(juce::int64 deviceId) const
{
    const ZScopedLock sl(mapLock);
    const auto found = devices.find(deviceId);
    return found != devices.end() ? found->second.get() : nullptr;
}

ZPhysicalDevice* ZPhysicalDeviceManager::ZaddPhysicalDevice(std::unique_ptr<ZPhysicalDevice> device)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZPhysicalDeviceManager::ZaddPhysicalDevice: No device");
        return nullptr;
    }

    auto* added = device.get();
    std::unique_ptr<ZPhysicalDevice> replaced;
    {
        const ZScopedLock sl(mapLock);
        auto& slot = devices[added->ZgetDeviceID64()];
        replaced = std::move(slot);
        slot = std::move(device);
    }
    // Deleted outside the lock: its listeners are told now.
    replaced.reset();
    return added;
}

bool ZPhysicalDeviceManager::ZremovePhysicalDevice(juce::int64 deviceId)
{
    ZASSERT_MESSAGE_THREAD();
    std::unique_ptr<ZPhysicalDevice> removed;
    {
        const ZScopedLock sl(mapLock);
        const auto found = devices.find(deviceId);
        if (found == devices.end())
            return false;
        removed = std::move(found->second);
        devices.erase(found);
    }
    removed.reset();
    return true;
}

int ZPhysicalDeviceManager::ZgetNumPhysicalDevices() const
{
    const ZScopedLock sl(mapLock);
    return (int) devices.size();
}
