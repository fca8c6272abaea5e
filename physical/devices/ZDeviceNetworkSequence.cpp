#include "physical/devices/ZDeviceNetworkSequence.h"

#include "dante/ZDanteDeviceProxyManager.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyProcessorPool.h"

void ZstartDeviceNetwork(const ZDeviceServices& services)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* bridges = ZIP232DeviceProxyManager::ZgetInstance())
        bridges->ZregisterWithService(services.ip232);
    if (services.withDante)
        if (auto* dante = ZDanteDeviceProxyManager::ZgetInstance())
            dante->ZregisterWithDanteBase();
    if (auto* quarvine = ZQuarvineDeviceProxyManager::ZgetInstance())
        quarvine->ZregisterWithService(services.quarvine);
    if (auto* tolven = ZTolvenDeviceProxyManager::ZgetInstance())
        tolven->ZregisterWithService(services.tolven);

    if (auto* physical = ZPhysicalDeviceManager::ZgetInstance())
        physical->ZstartDeviceTracking();
}

void ZstopDeviceNetwork(const ZDeviceServices& services)
{
    ZASSERT_MESSAGE_THREAD();
    // Each leaves the service it joined; the services argument only says which Dante part ran.
    if (auto* bridges = ZIP232DeviceProxyManager::ZgetInstance())
        bridges->ZdetachFromService();
    if (services.withDante)
        if (auto* dante = ZDanteDeviceProxyManager::ZgetInstance())
            dante->ZunregisterFromDanteBase();
    if (auto* quarvine = ZQuarvineDeviceProxyManager::ZgetInstance())
        quarvine->ZdetachFromService();
    if (auto* tolven = ZTolvenDeviceProxyManager::ZgetInstance())
        tolven->ZdetachFromService();

    if (auto* physical = ZPhysicalDeviceManager::ZgetInstance())
        physical->ZstopDeviceTracking();
}

void ZdeleteDeviceNetworkObjects()
{
    ZASSERT_MESSAGE_THREAD();
    ZPhysicalDeviceManager::ZdeleteInstance();
    ZProxyProcessorPool::ZdeleteInstance();
    ZIP232DeviceProxyManager::ZdeleteInstance();
    ZDanteDeviceProxyManager::ZdeleteInstance();
    ZQuarvineDeviceProxyManager::ZdeleteInstance();
    ZTolvenDeviceProxyManager::ZdeleteInstance();
    ZKelbrandorDeviceProxyManager::ZdeleteInstance();
    ZDSPProxyManager::ZshutdownInstance();
}
