#include "proxies/ZIP232DeviceProxyManager.h"

#include "proxies/ZIP232DeviceProxy.h"
#include "services/ZIP232Service.h"

ZIP232DeviceProxyManager::~ZIP232DeviceProxyManager()
{
    ZdetachFromService();
    zremoveAllProxies();
}

void ZIP232DeviceProxyManager::zprepareFirstInstance()
{
    ZIP232Service::ZgetInstance();
}

void ZIP232DeviceProxyManager::ZregisterWithService(ZIP232Service* service)
{
    membership.Zjoin(service, this);
}

void ZIP232DeviceProxyManager::ZdetachFromService()
{
    membership.Zleave(this);
}

void ZIP232DeviceProxyManager::ZDeviceInfoReceived(juce::uint64 deviceId, const ZIP232DeviceID::Ptr& identity, bool)
{
    if (identity == nullptr)
        return;
    ZIP232DeviceID::Ptr copy(new ZIP232DeviceID());
    copy->ZcopyFrom(*identity, false);
    auto* service = membership.Zget();
    zacceptIdentity((juce::int64) deviceId, copy,
                    ProxyChoice { proxyClass,
                                  [service](ZDeviceProxy& proxy)
                                  {
                                      if (auto* bridge = dynamic_cast<ZIP232DeviceProxy*>(&proxy))
                                          bridge->ZsetIP232Service(service);
                                  } });
}
