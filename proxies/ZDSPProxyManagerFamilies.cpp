#include "proxies/ZDSPProxyManager.h"

#include "app/ZLog.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZServiceMembership.h"
#include "proxies/ZUnknownReportLimiter.h"
#include "services/Z3rdPartyService.h"
#include "services/ZGenericDSPService.h"
#include "services/ZKelbrandorService.h"

namespace
{
/** Reports of devices or parameters nobody follows: at most one line per device and second. */
ZUnknownReportLimiter& unknownReports()
{
    static ZUnknownReportLimiter limiter;
    return limiter;
}

struct FamilyMemberships
{
    ZServiceMembership<ZKelbrandorService, ZKelbrandorDSPServiceListener, ZDSPListenerList> kelbrandor;
    ZServiceMembership<ZGenericDSPService, ZGenericDSPServiceListener, ZDSPListenerList> generic;
    ZServiceMembership<Z3rdPartyService, Z3rdPartyDSPServiceListener, ZDSPListenerList> thirdParty;
};

FamilyMemberships& familyMemberships()
{
    static FamilyMemberships memberships;
    return memberships;
}

bool isKelbrandorProxy(const ZDSPProxy& proxy)
{
    return dynamic_cast<const ZDSPKelbrandorProxy*>(&proxy) != nullptr
        || dynamic_cast<const ZDSPKelbrandorLocalProxy*>(&proxy) != nullptr;
}
} // namespace

//==============================================================================
void ZDSPProxyManager::ZprepareFamilyServices()
{
    familyMemberships();
    ZKelbrandorService::ZgetInstance();
    ZGenericDSPService::ZgetInstance();
    Z3rdPartyService::ZgetInstance();
}

void ZDSPProxyManager::zjoinFamilyServices()
{
    auto& memberships = familyMemberships();
    memberships.kelbrandor.Zjoin(nullptr, this);
    memberships.generic.Zjoin(nullptr, this);
    memberships.thirdParty.Zjoin(nullptr, this);
}

void ZDSPProxyManager::zleaveFamilyServices()
{
    // Each removal waits for a call in progress on the service's thread: never under the lock.
    auto& memberships = familyMemberships();
    memberships.kelbrandor.Zleave(this);
    memberships.generic.Zleave(this);
    memberships.thirdParty.Zleave(this);
}

//==============================================================================
void ZDSPProxyManager::ZDSPKelbrandorDataUpdated(juce::int64 deviceId, const juce::String& key,
                                                 const juce::String& value)
{
    const auto converted = ZDSPKelbrandorProxy::ZvalueOfText(value);
    {
        // The proxy is stored under the manager's lock, so the clean-up cannot delete it meanwhile;
        // its holders hear of the value later, through its change message on the message thread.
        const ZScopedLock scope(lock);
        // The device's own controls by the key's hash, its local parameters by their alias, then the
        // program's own parameters (device id 0) that mirror a device's values.
        for (const auto device : { deviceId, juce::int64(0) })
        {
            const auto tables = devices.find(device);
            if (tables == devices.end())
                continue;
            for (auto [at, end] = tables->second.keys.equal_range(key.hashCode64()); at != end; ++at)
            {
                if (isKelbrandorProxy(*at->second))
                {
                    at->second->ZsetValueFromDevice(converted);
                    return;
                }
            }
            if (const auto alias = tables->second.aliases.find(key); alias != tables->second.aliases.end())
            {
                alias->second->ZsetValueFromDevice(converted);
                return;
            }
        }
    }
    unknownReports().ZlogUnknown(deviceId, "ZDSPProxyManager->ZDSPKelbrandorDataUpdated: No DSP proxy for " + key);
}

void ZDSPProxyManager::ZDSPGenericDataUpdated(ZDSPGenericParameterID* identity, const juce::var& value, bool create)
{
    if (identity == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPProxyManager->ZDSPGenericDataUpdated: Generic Parameter Parameter ID not valid");
        return;
    }

    // The key first: computing it also sets the device id from the address.
    const auto parameterKey = identity->ZgetParamKey();
    const auto deviceId = identity->ZgetDeviceID();
    {
        const ZScopedLock scope(lock);
        const Key key { deviceId, ZDSPGenericProxy::definitionId, parameterKey };
        const auto found = proxies.find(key);
        auto* proxy = found != proxies.end() ? found->second.proxy.get() : nullptr;
        if (proxy == nullptr && create)
            proxy = makeLocked(key, deviceId, *identity);
        if (proxy != nullptr)
        {
            if (! value.isVoid())
                proxy->ZsetValueFromDevice(value);
            return;
        }
    }
    unknownReports().ZlogUnknown(deviceId,
                                 "ZDSPProxyManager->ZDSPGenericDataUpdated: No DSP proxy for a report of "
                                     + identity->ZgetIPAddress());
}

void ZDSPProxyManager::ZDSP3rdPartyDataUpdated(ZDSP3rdPartyParameterID* parameter, const juce::MemoryBlock& reply)
{
    if (parameter == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPProxyManager->ZDSP3rdPartyDataUpdated: Parameter ID not valid");
        return;
    }

    const auto parameterKey = parameter->ZgetParamKey();
    const auto deviceId = parameter->ZgetDeviceID();
    juce::int32 value = 0;
    if (! parameter->ZreadValueFromReply(reply, value))
    {
        unknownReports().ZlogUnknown(deviceId,
                                     "ZDSPProxyManager->ZDSP3rdPartyDataUpdated: A reply of "
                                         + parameter->ZgetIPAddress() + " holds no value");
        return;
    }
    {
        const ZScopedLock scope(lock);
        const auto found = proxies.find({ deviceId, ZDSP3rdPartyProxy::definitionId, parameterKey });
        if (found != proxies.end())
        {
            found->second.proxy->ZsetValueFromDevice(juce::var(value));
            return;
        }
    }
    unknownReports().ZlogUnknown(deviceId,
                                 "ZDSPProxyManager->ZDSP3rdPartyDataUpdated: No DSP proxy for a reply of "
                                     + parameter->ZgetIPAddress());
}
