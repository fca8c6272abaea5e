#include "proxies/ZDSPProxyManager.h"

#include "app/ZLog.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorLocalParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZParameterIdentityCopy.h"
#include "proxies/ZDSPProxy.h"

#include <atomic>

namespace
{
struct ManagerInstance
{
    ZCriticalSection lock;
    std::unique_ptr<ZDSPProxyManager> manager;
    bool shutDown = false;
};

ManagerInstance& managerInstance()
{
    static ManagerInstance instance;
    return instance;
}

std::atomic<bool>& cleanupFlag()
{
    static std::atomic<bool> flag { false };
    return flag;
}

/** The factory id of the proxy class that serves an identity's class; 0 for none. */
int proxyClassOf(const ZDSPParameterID& identity)
{
    if (dynamic_cast<const ZDSPKelbrandorLocalParameterID*>(&identity) != nullptr)
        return ZDSPKelbrandorLocalProxy::definitionId;
    if (dynamic_cast<const ZDSPKelbrandorParameterID*>(&identity) != nullptr)
        return ZDSPKelbrandorProxy::definitionId;
    if (dynamic_cast<const ZDSPZanvorParameterID*>(&identity) != nullptr)
        return ZDSPZanvorProxy::definitionId;
    if (dynamic_cast<const ZDSP3rdPartyParameterID*>(&identity) != nullptr)
        return ZDSP3rdPartyProxy::definitionId;
    if (dynamic_cast<const ZDSPGenericParameterID*>(&identity) != nullptr)
        return ZDSPGenericProxy::definitionId;
    return 0;
}
} // namespace

ZDSPProxyManager* ZDSPProxyManager::ZgetInstance()
{
    auto& instance = managerInstance();
    const ZScopedLock scope(instance.lock);
    if (instance.shutDown)
        return nullptr;
    if (instance.manager == nullptr)
        instance.manager.reset(new ZDSPProxyManager());
    return instance.manager.get();
}

void ZDSPProxyManager::ZshutdownInstance()
{
    std::unique_ptr<ZDSPProxyManager> going;
    {
        auto& instance = managerInstance();
        const ZScopedLock scope(instance.lock);
        instance.shutDown = true;
        going = std::move(instance.manager);
    }
    going.reset();
}

void ZDSPProxyManager::ZallowRestart()
{
    auto& instance = managerInstance();
    const ZScopedLock scope(instance.lock);
    instance.shutDown = false;
}

ZDSPProxyManager::~ZDSPProxyManager()
{
    ZstopProxyManager();
}

void ZDSPProxyManager::ZstartProxyManager()
{
    ZDeviceValueSource::ZinstallSource(this);
    started = true;
}

void ZDSPProxyManager::ZstopProxyManager()
{
    if (ZDeviceValueSource::Zget() == this)
        ZDeviceValueSource::ZinstallSource(nullptr);
    started = false;
}

ZDSPProxy* ZDSPProxyManager::ZgetDSPProxyObject(juce::int64 deviceId, ZDSPParameterID* identity)
{
    if (identity == nullptr)
        return nullptr;

    const int proxyClass = proxyClassOf(*identity);
    if (proxyClass == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPProxyManager->ZgetDSPProxyObject: Unexpected parameter ID type");
        return nullptr;
    }

    const Key key { deviceId, proxyClass, identity->ZgetParamKey() };
    const ZScopedLock scope(lock);
    if (const auto found = proxies.find(key); found != proxies.end())
        return found->second.get();

    auto proxy = ZBaseObject::ZcreateObjectAs<ZDSPProxy>(proxyClass, nullptr);
    auto copy = ZcopyParameterIdentity(*identity);
    if (proxy == nullptr || copy == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPProxyManager->ZgetDSPProxyObject: Cannot create DSP proxy");
        return nullptr;
    }

    proxy->ZsetParameterID(std::move(copy), deviceId);
    auto* made = proxy.get();
    proxies.emplace(key, std::move(proxy));
    return made;
}

ZDSPProxy* ZDSPProxyManager::ZfindDSPProxy(juce::int64 deviceId, ZDSPParameterID* identity) const
{
    if (identity == nullptr)
        return nullptr;

    const Key key { deviceId, proxyClassOf(*identity), identity->ZgetParamKey() };
    const ZScopedLock scope(lock);
    const auto found = proxies.find(key);
    return found != proxies.end() ? found->second.get() : nullptr;
}

int ZDSPProxyManager::ZgetNumProxies() const
{
    const ZScopedLock scope(lock);
    return (int) proxies.size();
}

void ZDSPProxyManager::ZraiseCleanupFlag() noexcept
{
    cleanupFlag() = true;
}

bool ZDSPProxyManager::ZisCleanupFlagRaised() noexcept
{
    return cleanupFlag().load();
}

bool ZDSPProxyManager::ZgetDeviceValue(juce::uint64 deviceId, ZDSPZanvorParameterID& identity, juce::var& value) const
{
    const auto* proxy = ZfindDSPProxy((juce::int64) deviceId, &identity);
    if (proxy == nullptr || ! proxy->ZhasValue())
        return false;

    value = proxy->ZgetCurrentValue();
    return true;
}
