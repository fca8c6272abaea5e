#include "proxies/ZProxyRegistrations.h"

#include "definitions/ZObjectFactory.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZIP232DeviceProxy.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "proxies/ZTolvenDeviceProxies.h"

namespace
{
template <typename Proxy>
void registerProxy(ZObjectFactory& factory, const char* className)
{
    factory.ZregisterClass(className, [](const ZFactoryArgument& argument) -> ZFactoryObject* {
        return new Proxy(argument.identity);
    });
}

template <typename Proxy>
void registerDSPProxy(ZObjectFactory& factory, const char* className)
{
    factory.ZregisterClass(className, [](const ZFactoryArgument&) -> ZFactoryObject* { return new Proxy(); });
}
} // namespace

void ZregisterProxyClasses(ZObjectFactory& factory)
{
    registerProxy<ZDeviceProxy>(factory, "ZDeviceProxy");
    registerProxy<ZQuarvineDeviceProxy>(factory, "ZQuarvineDeviceProxy");
    registerProxy<ZQuarvineDSPDeviceProxy>(factory, "ZQuarvineDSPDeviceProxy");
    registerProxy<ZQuarvineMiniDeviceProxy>(factory, "ZQuarvineMiniDeviceProxy");
    registerProxy<ZQuarvineTouchDeviceProxy>(factory, "ZQuarvineTouchDeviceProxy");
    registerProxy<ZQuarvinePCDeviceProxy>(factory, "ZQuarvinePCDeviceProxy");
    registerProxy<ZQuarvineSMDeviceProxy>(factory, "ZQuarvineSMDeviceProxy");
    registerProxy<ZTolvenDSPDeviceProxy>(factory, "ZTolvenDSPDeviceProxy");
    registerProxy<ZTolvenControlDeviceProxy>(factory, "ZTolvenControlDeviceProxy");
    registerProxy<ZZtouchDeviceProxy>(factory, "ZZtouchDeviceProxy");
    registerProxy<ZZwallDeviceProxy>(factory, "ZZwallDeviceProxy");
    registerProxy<ZZWPMertoDeviceProxy>(factory, "ZZWPMertoDeviceProxy");
    registerProxy<ZTolvenZWPIODeviceProxy>(factory, "ZTolvenZWPIODeviceProxy");
    registerProxy<ZIP232DeviceProxy>(factory, "ZIP232DeviceProxy");
    registerProxy<ZTolvenWanDeviceProxy>(factory, "ZTolvenWanDeviceProxy");
    registerProxy<ZKelbrandorDSPDeviceProxy>(factory, "ZKelbrandorDSPDeviceProxy");

    registerDSPProxy<ZDSPZanvorProxy>(factory, "ZDSPZanvorProxy");
    registerDSPProxy<ZDSP3rdPartyProxy>(factory, "ZDSP3rdPartyProxy");
    registerDSPProxy<ZDSPGenericProxy>(factory, "ZDSPGenericProxy");
    registerDSPProxy<ZDSPKelbrandorProxy>(factory, "ZDSPKelbrandorProxy");
    registerDSPProxy<ZDSPKelbrandorLocalProxy>(factory, "ZDSPKelbrandorLocalProxy");
}
