#include "proxies/ZIP232DeviceProxyManager.h"

#include "proxies/ZIP232DeviceProxy.h"
#include "services/ZIP232Service.h"

ZIP232DeviceProxyManager::~ZIP232DeviceProxyManager()
{
    ZdetachFromService();
    zremoveAllProxies();
}

void ZIP232DeviceProxyManager::ZregisterWithService(ZIP232Service* service)
{
    if (service == nullptr)
        service = ZIP232Service::ZgetInstance();
    if (service == nullptr)
        return;
    if (auto* previous = joined.exchange(service); previous != nullptr && previous != service)
        previous->ZremoveDeviceServiceListener(this);
    service->ZaddDeviceServiceListener(this);
}

void ZIP232DeviceProxyManager::ZdetachFromService()
{
    if (auto* service = joined.exchange(nullptr))
        service->ZremoveDeviceServiceListener(this);
}

void ZIP232DeviceProxyManager::ZDeviceInfoReceived(juce::uint64 deviceId, const ZIP232DeviceID::Ptr& identity, bool)
{
    if (identity == nullptr)
        return;
    ZIP232DeviceID::Ptr copy(new ZIP232DeviceID());
    copy->ZcopyFrom(*identity, false);
    zacceptIdentity((juce::int64) deviceId, copy, ProxyChoice { proxyClass, nullptr });
}
