#include "physical/devices/ZDeviceNetworkSequence.h"

#include "app/ZAlerts.h"
#include "dante/ZDanteDeviceProxyManager.h"
#include "net/ZNetworkTiming.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZFamilyProxyManagers.h"
#include "proxies/ZProxyProcessorPool.h"
#include "services/Z3rdPartyService.h"
#include "services/ZGenericDSPService.h"
#include "services/ZIP232Service.h"
#include "services/ZKelbrandorService.h"
#include "services/ZQuarvineService.h"
#include "services/ZTolvenService.h"
#include "text/ZTextLookup.h"

namespace
{
/** One box per service: message 116, a line per port, message 117. */
void warnAboutPorts(const juce::Array<int>& failedPorts)
{
    if (failedPorts.isEmpty())
        return;
    auto text = ZgetMessageText(116);
    for (const int port : failedPorts)
        text << "    " << port << "\n";
    ZwarnOkCancel(text + ZgetMessageText(117));
}
} // namespace

void ZstartDeviceServices(ZQuarvineDeviceID& own)
{
    ZASSERT_MESSAGE_THREAD();
    juce::Array<int> failedPorts;
    if (auto* quarvine = ZQuarvineService::ZgetInstance())
    {
        quarvine->ZcreateClients();
        failedPorts.clearQuick();
        quarvine->ZstartService(&own, failedPorts);
        warnAboutPorts(failedPorts);
        quarvine->startThread();
    }
    if (auto* tolven = ZTolvenService::ZgetInstance())
    {
        tolven->ZstartTCPClients();
        failedPorts.clearQuick();
        tolven->ZstartService(&own, failedPorts);
        warnAboutPorts(failedPorts);
        tolven->readCurrentDSPValues = true;
        tolven->startThread();
    }
    if (auto* bridges = ZIP232Service::ZgetInstance())
    {
        // Without its reply server the service still discovers through its sender (logged by the
        // server).
        bridges->ZcreateUDPClient();
        bridges->ZstartUDPServer(own.ZgetIPText());
        bridges->startThread();
    }
    if (auto* thirdParty = Z3rdPartyService::ZgetInstance())
        thirdParty->ZstartService();
    if (auto* generic = ZGenericDSPService::ZgetInstance())
        generic->ZstartService();
    if (auto* kelbrandor = ZKelbrandorService::ZgetInstance())
    {
        failedPorts.clearQuick();
        kelbrandor->ZstartService(failedPorts);
        warnAboutPorts(failedPorts);
        kelbrandor->startThread();
    }
}

void ZstopDeviceServices()
{
    ZASSERT_MESSAGE_THREAD();
    const int threadStopLimitMs = ZgetNetworkTiming().threadStopLimitMs;
    if (auto* quarvine = ZQuarvineService::ZgetInstance())
    {
        quarvine->ZstopService();
        quarvine->stopThread(threadStopLimitMs);
        quarvine->ZstopClients();
    }
    if (auto* tolven = ZTolvenService::ZgetInstance())
    {
        tolven->ZstopService();
        tolven->stopThread(threadStopLimitMs);
        tolven->ZstopTCPClients();
    }
    if (auto* bridges = ZIP232Service::ZgetInstance())
        bridges->ZstopService();
    if (auto* thirdParty = Z3rdPartyService::ZgetInstance())
    {
        thirdParty->ZstopService();
        thirdParty->ZshutdownClients();
    }
    if (auto* generic = ZGenericDSPService::ZgetInstance())
        generic->ZstopService();
    if (auto* kelbrandor = ZKelbrandorService::ZgetInstance())
    {
        kelbrandor->ZstopService();
        kelbrandor->stopThread(threadStopLimitMs);
    }
}

void ZdeleteDeviceServices()
{
    ZASSERT_MESSAGE_THREAD();
    ZQuarvineService::ZshutdownInstance();
    ZTolvenService::ZshutdownInstance();
    ZIP232Service::ZshutdownInstance();
    Z3rdPartyService::ZshutdownInstance();
    ZGenericDSPService::ZshutdownInstance();
    ZKelbrandorService::ZshutdownInstance();
}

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
    if (auto* kelbrandor = ZKelbrandorDeviceProxyManager::ZgetInstance())
        kelbrandor->ZregisterWithService(services.kelbrandor);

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
    if (auto* kelbrandor = ZKelbrandorDeviceProxyManager::ZgetInstance())
        kelbrandor->ZdetachFromService();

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
