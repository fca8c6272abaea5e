#pragma once

#include "ZTestSupport.h"
#include "dante/ZDanteBase.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "dante/ZDanteEngineTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "net/ZNetworkTestSupport.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <gtest/gtest.h>

/** The program's Dante side on a simulated network, for its lifetime: the engine, the Dante proxy
    manager and the device manager tracking, with the test's thread as the message thread, and a
    connection view (container) for the detail objects the tests show. Message thread. */
class ZTestDanteProgram
{
public:
    /** listener: told of the devices added and removed from the start (null: nobody). */
    explicit ZTestDanteProgram(ZDanteSimulatedNetwork network, ZPhysicalDeviceListener* listener = nullptr)
        : simulation(std::move(network))
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZallowRestart();
        devices = ZPhysicalDeviceManager::ZgetInstance();
        if (listener != nullptr)
        {
            devices->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, listener);
            devices->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::removedListeners, listener);
        }
        devices->ZstartDeviceTracking();
        ZDanteDeviceProxyManager::ZgetInstance()->ZregisterWithDanteBase();
        ZDanteBase::ZgetInstance()->ZstartDanteProcessing();
    }

    ~ZTestDanteProgram()
    {
        container.reset();
        // The processing thread may be inside the Dante manager: it ends first; the devices hold
        // Dante proxies and go before the Dante manager.
        ZDanteBase::ZgetInstance()->ZstopDanteProcessing();
        // An earlier test may have ended the process's Tolven manager for good: then it holds no proxy.
        if (auto* tolven = ZTolvenDeviceProxyManager::ZgetInstance())
            ZTestProxyManagerAccess::removeAll(*tolven);
        devices->ZstopDeviceTracking();
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZdeleteInstance();
        ZDanteDeviceProxyManager::ZallowRestart();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** The Dante-only device of a simulated device, once it is there with its channels; null when
        it does not come within the bound. */
    ZDantePhysicalDevice* danteDevice(const juce::String& name)
    {
        ZDantePhysicalDevice* found = nullptr;
        ZpumpMessagesUntil(
            [&]
            {
                found = nullptr;
                devices->ZforEachPhysicalDevice(
                    [&](ZPhysicalDevice& device)
                    {
                        if (device.ZisDanteOnlyDevice() && device.ZgetDanteDeviceName() == name)
                            found = dynamic_cast<ZDantePhysicalDevice*>(&device);
                    });
                return found != nullptr && found->ZgetDanteTransmitChannelName(0).isNotEmpty();
            },
            20000);
        return found;
    }

    /** A detail object of the connection view, mapped to the device (the view owns it). */
    ZDanteConnectionDetailDevice* show(ZPhysicalDevice& physical)
    {
        auto detail = std::make_unique<ZDanteConnectionDetailDevice>(&physical);
        detail->ZsetDefinitionID(ZDanteConnectionDetailDevice::definitionId);
        detail->ZobjectInitialize();
        EXPECT_TRUE(detail->ZreConstructIOPointsFromDefinition());
        EXPECT_TRUE(detail->ZsetCustomMasterCardConfig(0, physical.ZgetDanteReceiveChannelCount(),
                                                       physical.ZgetDanteTransmitChannelCount()));
        return container->ZadoptChild(std::move(detail));
    }

    ZScopedHandTicksOnly handTicks;
    ZTestDanteSimulation simulation;
    ZPhysicalDeviceManager* devices = nullptr;
    std::unique_ptr<ZDanteConnectionDetailContainer> container = std::make_unique<ZDanteConnectionDetailContainer>();

    JUCE_DECLARE_NON_COPYABLE(ZTestDanteProgram)
};
