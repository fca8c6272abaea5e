#pragma once

#include "ZTestSupport.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZQuarvineFamilyDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "proxies/ZProxyTestSupport.h" // tests/proxies
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace ZNVTileTest
{
/** The remote commands a recording proxy took since the last call, as "command" or "command
    argument ..." (booleans as 0 and 1), once its queue is done. */
template <typename Proxy>
juce::StringArray takenCommands(Proxy& proxy, size_t& seen)
{
    proxy.ZinterruptAndWaitForCommands(5000);
    juce::StringArray lines;
    const auto performed = proxy.getPerformed();
    for (size_t i = seen; i < performed.size(); ++i)
    {
        juce::String line(performed[i].command);
        for (const auto& argument : performed[i].arguments)
            if (! argument.isObject())
                line << " " << (argument.isBool() ? juce::String((bool) argument ? 1 : 0) : argument.toString());
        lines.add(line);
    }
    seen = performed.size();
    return lines;
}

/** Found devices of one model whose proxies write the commands down, in a fresh physical-device
    manager. Message thread. */
template <typename Proxy = ZQuarvineDeviceProxy>
class RecordedDevices
{
public:
    RecordedDevices()
    {
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        manager = ZPhysicalDeviceManager::ZgetInstance();
    }

    ~RecordedDevices()
    {
        for (auto& proxy : proxies)
            proxy->ZabortAndWaitForCommands(5000);
        for (auto& proxy : workingProxies)
            proxy->ZabortAndWaitForCommands(5000);
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        for (auto& proxy : proxies)
        {
            proxy->ZsetOnlineFlag(false);
            proxy->ZleaveNetworkTick();
        }
        for (auto& proxy : workingProxies)
        {
            proxy->ZsetOnlineFlag(false);
            proxy->ZleaveNetworkTick();
        }
    }

    /** A device whose proxy carries its commands out (a transfer over a serial port, say) instead
        of writing them down. */
    ZQuarvinePhysicalDevice* addWorking(juce::int64 id, const juce::String& name, const ZObjectDefinition* model,
                                        bool online)
    {
        ZDeviceID::Ptr identity(new ZQuarvineDeviceID());
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        workingProxies.push_back(std::make_unique<ZQuarvineDeviceProxy>(identity.get()));
        workingProxies.back()->ZsetDeviceDefinitionCache(model);
        workingProxies.back()->ZsetOnlineFlag(online);
        return static_cast<ZQuarvinePhysicalDevice*>(
            manager->ZaddPhysicalDevice(std::make_unique<ZQuarvinePhysicalDevice>(workingProxies.back().get())));
    }

    /** A device of the class on a recording proxy with the model and an identity of the proxy's
        line. */
    template <typename Device = ZQuarvinePhysicalDevice>
    Device* add(juce::int64 id, const juce::String& name, const ZObjectDefinition* model, bool online = true)
    {
        ZDeviceID::Ptr identity;
        if constexpr (std::is_base_of_v<ZTolvenDeviceProxy, Proxy>)
            identity = new ZTolvenDeviceID();
        else
            identity = new ZQuarvineDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        identity->ZsetStatusWord1(0);
        identity->ZsetStatusWord2(0);
        proxies.push_back(std::make_unique<ZTestRecordingProxy<Proxy>>(identity.get()));
        seen.push_back(0);
        proxies.back()->ZsetDeviceDefinitionCache(model);
        proxies.back()->ZsetOnlineFlag(online);
        return static_cast<Device*>(manager->ZaddPhysicalDevice(std::make_unique<Device>(proxies.back().get())));
    }

    /** The commands the i-th device's proxy took since the last call. */
    juce::StringArray taken(size_t i) { return takenCommands(*proxies[i], seen[i]); }

    static ZQuarvineFamilyDeviceID& identityOf(ZPhysicalDevice& device)
    {
        return *dynamic_cast<ZQuarvineFamilyDeviceID*>(device.ZgetProxy()->ZgetDeviceIdentity());
    }

    std::vector<std::unique_ptr<ZTestRecordingProxy<Proxy>>> proxies;
    std::vector<std::unique_ptr<ZQuarvineDeviceProxy>> workingProxies;
    std::vector<size_t> seen;
    ZPhysicalDeviceManager* manager = nullptr;
};
} // namespace ZNVTileTest
