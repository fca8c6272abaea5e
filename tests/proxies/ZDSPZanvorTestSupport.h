#pragma once

#include "dspdata/ZDSPZanvorParameterID.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZDeviceProxyManager.h"

#include <juce_core/juce_core.h>

#include <memory>

class ZQuarvineService;
class ZTolvenService;

/** What the tests and benchmarks of the Zanvor DSP proxies share: device proxies of their own for
    the simulated devices, a DSP proxy manager that uses them and the test's services, and
    parameters of both families. */

/** A family manager that holds one device proxy per identity the test gives it. */
class ZTestZanvorDevices final : public ZDeviceProxyManager
{
public:
    ZTestZanvorDevices() : ZDeviceProxyManager("ZTestZanvorDevices") {}
    ~ZTestZanvorDevices() override { zremoveAllProxies(); }

    ZDeviceProxy* add(ZDeviceID* identity)
    {
        auto* device = zaddProxy(identity->ZgetDeviceID64(), std::make_unique<ZDeviceProxy>(identity));
        device->ZsetOnlineFlag(true);
        return device;
    }
    using ZDeviceProxyManager::zremoveProxy;
};

/** A fresh DSP proxy manager that talks to the test's services and finds the test's device
    proxies; declared after the services' fixtures, it goes (leaving their lists) before them. */
struct ZTestZanvorManager
{
    ZTestZanvorManager(ZTolvenService* tolven, ZQuarvineService* quarvine)
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        manager = ZDSPProxyManager::ZgetInstance();
        manager->ZsetFamilyManagerLookup(
            [this](const ZDSPProxy& proxy) -> ZDeviceProxyManager*
            {
                const auto* zanvor = dynamic_cast<const ZDSPZanvorProxy*>(&proxy);
                if (zanvor == nullptr)
                    return nullptr;
                return zanvor->ZgetRoad() == ZDSPZanvorProxy::Road::quarvine ? &quarvineDevices : &tolvenDevices;
            });
        manager->ZuseZanvorServices(tolven, quarvine);
        manager->ZstartProxyManager();
    }
    ~ZTestZanvorManager()
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    /** The proxy of the identity on the device, its use counted as a control's. */
    ZDSPProxy* proxy(juce::int64 deviceId, ZDSPZanvorParameterID& identity)
    {
        auto* made = manager->ZgetDSPProxyObject(deviceId, &identity);
        if (made != nullptr)
            made->ZincrementPendingCount();
        return made;
    }

    ZTestZanvorDevices tolvenDevices, quarvineDevices;
    ZDSPProxyManager* manager = nullptr;
};

inline std::unique_ptr<ZDSPZanvorParameterID> ZtestTolvenParameter(int dspType, int processorKind,
                                                                   juce::uint8 parameter)
{
    auto identity = std::make_unique<ZDSPZanvorParameterID>();
    identity->ZsetDSPType(dspType);
    identity->ZsetProcessorKind(processorKind);
    identity->ZsetModuleName(juce::String("Gain"));
    identity->ZsetModuleID(12);
    identity->ZsetModuleType(5);
    identity->ZsetParamID(parameter);
    identity->ZupdateParamKey();
    return identity;
}

inline std::unique_ptr<ZDSPZanvorParameterID> ZtestQuarvineParameter(juce::uint8 parameter)
{
    auto identity = std::make_unique<ZDSPZanvorParameterID>();
    identity->ZsetDSPType(ZDSPType::quarvine);
    identity->ZsetModuleName(juce::String("EQ"));
    identity->ZsetModuleID(258);
    identity->ZsetModuleType(3);
    identity->ZsetChannelID(1);
    identity->ZsetParamID(parameter);
    identity->ZupdateParamKey();
    return identity;
}

/** What an untouched parameter of the simulated Quarvine device holds. */
inline int ZquarvineSimValue(int module, int channel, int aux, int parameter)
{
    return module * 1000 + channel * 100 + aux * 10 + parameter - 50000;
}
