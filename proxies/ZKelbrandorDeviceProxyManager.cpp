#include "proxies/ZKelbrandorDeviceProxyManager.h"

#include "app/ZAddressUtilities.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "services/ZKelbrandorService.h"

ZKelbrandorDeviceProxyManager::~ZKelbrandorDeviceProxyManager()
{
    ZdetachFromService();
    zremoveAllProxies();
}

void ZKelbrandorDeviceProxyManager::zprepareFirstInstance()
{
    ZKelbrandorService::ZgetInstance();
}

void ZKelbrandorDeviceProxyManager::ZregisterWithService(ZKelbrandorService* service)
{
    membership.Zjoin(service, this);
}

void ZKelbrandorDeviceProxyManager::ZdetachFromService()
{
    membership.Zleave(this);
}

void ZKelbrandorDeviceProxyManager::ZDeviceServiceEnding(ZKelbrandorService& service)
{
    membership.ZserviceEnding(service, this);
    zdetachProxiesFromService(service, &ZKelbrandorDSPDeviceProxy::ZdetachKelbrandorService);
}

void ZKelbrandorDeviceProxyManager::ZcheckNewDevice(juce::int64 deviceId, bool& unknownDevice)
{
    if (ZgetDeviceProxy(deviceId) == nullptr)
        unknownDevice = true;
}

void ZKelbrandorDeviceProxyManager::ZDeviceIdentityReceived(juce::int64 deviceId, const juce::String& name,
                                                            const juce::String& address, const juce::String& gateway,
                                                            const juce::String& subnet, int)
{
    ZKelbrandorDeviceID::Ptr identity(new ZKelbrandorDeviceID());
    identity->ZsetDeviceID64(deviceId);
    identity->ZsetDeviceName(name);
    std::uint8_t bytes[4] {};
    if (ZparseIPText(address, bytes))
        identity->ZsetIPAddress(bytes);
    if (ZparseIPText(gateway, bytes))
        identity->ZsetGateway(bytes);
    if (ZparseIPText(subnet, bytes))
        identity->ZsetSubnetMask(bytes);
    ZDeviceInfoReceived(deviceId, identity.get(), false);
}

void ZKelbrandorDeviceProxyManager::ZDeviceHeartBeatReceived(juce::int64 deviceId)
{
    if (auto use = zuseProxy(deviceId))
        use->ZrefreshOnline();
}

void ZKelbrandorDeviceProxyManager::ZDeviceStatusReceived(juce::int64 deviceId, int status)
{
    if (auto use = zuseProxy(deviceId))
        if (auto* proxy = dynamic_cast<ZKelbrandorDSPDeviceProxy*>(use.get()))
            proxy->ZsetDeviceStatus((std::uint32_t) status);
}

void ZKelbrandorDeviceProxyManager::ZDeviceInfoReceived(juce::int64 deviceId, ZKelbrandorDeviceID* identity, bool)
{
    if (identity == nullptr)
        return;
    ZKelbrandorDeviceID::Ptr copy(new ZKelbrandorDeviceID());
    copy->ZcopyFrom(*identity, false);
    // The service is asked for as the proxy is configured, not when the report came: a service
    // may have ended since, and only an acceptance in progress is waited for as it ends.
    zacceptIdentity(deviceId, copy,
                    ProxyChoice { proxyClass,
                                  [this](ZDeviceProxy& proxy)
                                  {
                                      if (auto* kelbrandor = dynamic_cast<ZKelbrandorDSPDeviceProxy*>(&proxy))
                                          kelbrandor->ZsetKelbrandorService(membership.Zget());
                                  } });
}
