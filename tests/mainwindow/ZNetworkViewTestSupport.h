#pragma once

#include "mainwindow/ZNetworkViewDisplay.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZDeviceProxy.h"

#include <memory>
#include <vector>

namespace ZNetworkViewTest
{
/** Devices that no network reports, in a fresh physical-device manager: each with a proxy made
    here, which outlives the manager and leaves the network tick at the end. Message thread. */
class ScopedDevices
{
public:
    ScopedDevices()
    {
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        manager = ZPhysicalDeviceManager::ZgetInstance();
    }

    ~ScopedDevices()
    {
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        for (auto& proxy : proxies)
        {
            proxy->ZsetOnlineFlag(false);
            proxy->ZleaveNetworkTick();
        }
    }

    /** A device of the class with a proxy of the class, told to the display (when there is one)
        as the manager's tracking tells it of a found device. */
    template <typename Device = ZPhysicalDevice, typename Proxy = ZDeviceProxy>
    Device* add(juce::int64 id, const juce::String& name, bool online, ZNetworkViewDisplay* display)
    {
        ZDeviceID::Ptr identity(new ZTolvenDeviceID());
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        proxies.push_back(std::make_unique<Proxy>(identity.get()));
        proxies.back()->ZsetOnlineFlag(online);
        auto* device = manager->ZaddPhysicalDevice(std::make_unique<Device>(proxies.back().get()));
        if (display != nullptr)
            display->ZphysicalDeviceAdded(device);
        return static_cast<Device*>(device);
    }

    std::vector<std::unique_ptr<ZDeviceProxy>> proxies;
    ZPhysicalDeviceManager* manager = nullptr;

private:
    ScopedDevices(const ScopedDevices&) = delete;
    ScopedDevices& operator=(const ScopedDevices&) = delete;
};
} // namespace ZNetworkViewTest
