#include "proxies/ZTolvenDeviceProxyManager.h"

#include "app/ZLog.h"
#include "model/ZDefinitionAccess.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZTolvenService.h"

#include <algorithm>
#include <array>

namespace
{
/** The classes a Tolven identity may sit in: the base class and the Tolven-line proxies a device
    model may name (the WAN proxy belongs to its dialog, never to the manager). */
constexpr std::array<int, 7> tolvenClasses {
    ZTolvenDeviceProxyManager::baseProxyClass, ZTolvenDSPDeviceProxy::definitionId,
    ZTolvenControlDeviceProxy::definitionId,   ZZtouchDeviceProxy::definitionId,
    ZZwallDeviceProxy::definitionId,           ZZWPMertoDeviceProxy::definitionId,
    ZTolvenZWPIODeviceProxy::definitionId
};

struct ModelOfName
{
    const ZObjectDefinition* deviceDefinition = nullptr;
    std::optional<ZDeviceModelFacts> facts;
};

ModelOfName modelOfName(const juce::String& modelName)
{
    ModelOfName found;
    found.deviceDefinition = ZDefinitionAccess::ZfindDefinitionByName(modelName);
    if (found.deviceDefinition != nullptr)
        if (const auto* model = ZDefinitionAccess::Zget()->ZgetDeviceModelOf(*found.deviceDefinition))
            found.facts = ZDefinitionAccess::Zget()->ZgetDeviceModelFacts(*model);
    return found;
}
} // namespace

ZTolvenDeviceProxyManager::ZTolvenDeviceProxyManager() : ZSingleDeviceProxyManager("ZTolvenDeviceProxyManager")
{
    membership.Zjoin(nullptr, this);
}

void ZTolvenDeviceProxyManager::zprepareFirstInstance()
{
    // The process's service is made before the manager's own process-wide slot, so at the end of
    // the program the manager goes first and can still leave it.
    ZTolvenService::ZgetInstance();
}

ZTolvenDeviceProxyManager::~ZTolvenDeviceProxyManager()
{
    ZdetachFromService();
    zremoveAllProxies();
}

void ZTolvenDeviceProxyManager::ZregisterWithService(ZTolvenService* service)
{
    ZQuarvineDeviceProxy::ZsetOnlineReadMode(0);
    ZTolvenDeviceProxy::ZsetSecondModeValue(0);
    membership.Zjoin(service, this);
}

void ZTolvenDeviceProxyManager::ZdetachFromService()
{
    membership.Zleave(this);
}

void ZTolvenDeviceProxyManager::ZDeviceServiceEnding(ZTolvenService& service)
{
    membership.ZserviceEnding(service, this);
    zdetachProxiesFromService(service, &ZTolvenDeviceProxy::ZdetachTolvenService);
}

int ZTolvenDeviceProxyManager::ZchooseProxyClass(const juce::String& modelName, bool& fellBack)
{
    const auto found = modelOfName(modelName);
    const int named = found.facts.has_value() ? found.facts->proxyTypeId : 0;
    fellBack = std::find(tolvenClasses.begin(), tolvenClasses.end(), named) == tolvenClasses.end();
    return fellBack ? baseProxyClass : named;
}

bool ZTolvenDeviceProxyManager::ZgetDSPDeviceProxies(juce::Array<ZTolvenDSPDeviceProxy*>& found) const
{
    const ZScopedLock sl(lock);
    const auto before = found.size();
    zvisitProxiesLocked(
        [&found](ZDeviceProxy& proxy)
        {
            if (auto* dsp = dynamic_cast<ZTolvenDSPDeviceProxy*>(&proxy))
                found.add(dsp);
        });
    return found.size() > before;
}

//==============================================================================
void ZTolvenDeviceProxyManager::ZDeviceHeartBeatReceived(juce::uint64 deviceId, bool& ignore, bool& unknownDevice,
                                                         bool& requestDeviceInfo)
{
    const auto id = (juce::int64) deviceId;
    const auto now = znow();
    const ZScopedLock sl(lock);
    auto& times = ztimestamps(id);
    // Only the heartbeats taken count: a device that sends faster than the gap is thinned to one
    // per gap instead of being ignored for good.
    if (times.heard && now - times.lastHeartbeat < heartbeatGapMs)
    {
        ignore = true;
        unknownDevice = false;
        requestDeviceInfo = false;
        return;
    }
    if (! times.heard)
        times.firstHeartbeat = now;
    times.heard = true;
    times.lastHeartbeat = now;

    ignore = false;
    unknownDevice = zfindProxyLocked(id) == nullptr;
    requestDeviceInfo =
        unknownDevice || ! times.requested || now - times.lastInformationRequest > informationRequestIntervalMs;
    if (requestDeviceInfo)
    {
        times.requested = true;
        times.lastInformationRequest = now;
    }
}

void ZTolvenDeviceProxyManager::ZDeviceInfoRequestFailed(juce::uint64 deviceId, const juce::String&,
                                                         const juce::String&, const juce::String&, bool)
{
    if (auto use = zuseProxy((juce::int64) deviceId))
        use->ZsetState(ZDeviceProxy::stateTCPError);
}

void ZTolvenDeviceProxyManager::ZDeviceStatusReceived(juce::uint64 deviceId, int status)
{
    auto use = zuseProxy((juce::int64) deviceId);
    if (! use)
        return;
    auto* identity = use->ZgetDeviceIdentity();
    const bool changed = identity != nullptr && identity->ZgetStatusWord1() != (std::uint32_t) status;
    if (identity != nullptr)
        identity->ZsetStatusWord1((std::uint32_t) status);
    use->ZrefreshOnline();
    if (auto* family = dynamic_cast<ZQuarvineDeviceProxy*>(use.get()))
        family->ZupdateStatusWord2();
    // Every heartbeat brings the word; listeners hear of it when it changed.
    if (changed)
        use->ZsendActionCode(ZDeviceProxy::actionStatusChanged);
}

void ZTolvenDeviceProxyManager::ZDeviceLocalProgressUpdate(juce::uint64 deviceId, bool, bool finished,
                                                           const juce::String& text, double progress)
{
    auto use = zuseProxy((juce::int64) deviceId);
    auto* family = dynamic_cast<ZQuarvineDeviceProxy*>(use.get());
    if (family == nullptr)
    {
        ZwriteLog(ZLOG_WARNING,
                  "ZTolvenDeviceProxyManager::ZDeviceLocalProgressUpdate: Error locating device proxy object");
        return;
    }
    // A finished report completes its step whatever fraction it carried.
    family->ZupdateUploadProgress(finished ? 1.0 : juce::jlimit(0.0, 1.0, progress), text);
}

void ZTolvenDeviceProxyManager::ZDeviceInfoReceived(juce::uint64 deviceId, const ZTolvenDeviceID::Ptr& identity, bool,
                                                    bool wan)
{
    if (identity == nullptr)
        return;

    // Our own record: the service's one is not ours to keep.
    ZTolvenDeviceID::Ptr copy(new ZTolvenDeviceID());
    copy->ZcopyFrom(*identity, false);
    if (wan)
        copy->ZsetRemoteDevice(true);

    const auto modelName = copy->ZgetModelName();
    const auto found = modelOfName(modelName);
    bool fellBack = false;
    const int classId = ZchooseProxyClass(modelName, fellBack);
    if (fellBack && zfirstFallbackOf((juce::int64) deviceId))
        ZwriteLogString(ZLOG_WARNING,
                        "ZTolvenDeviceProxyManager::ZDeviceInfoReceived: Model " + modelName.quoted()
                            + " names no device proxy class, device " + copy->ZgetMacText() + " gets the base proxy");

    ProxyChoice choice;
    choice.classId = classId;
    choice.configure = [this, found, wan](ZDeviceProxy& proxy)
    {
        // Before the proxy goes on line: coming on line reads the device through this service.
        // Asked for now, not when the report came: a service may have ended since.
        if (auto* tolven = dynamic_cast<ZTolvenDeviceProxy*>(&proxy))
            tolven->ZsetTolvenService(membership.Zget());
        if (wan)
            proxy.ZsetRemoteDevice(true);
        if (found.facts.has_value() && found.facts->networkViewTypeId != 0)
            proxy.ZsetProxyType(found.facts->networkViewTypeId);
        if (auto* family = dynamic_cast<ZQuarvineDeviceProxy*>(&proxy))
        {
            family->ZsetDeviceDefinitionCache(found.deviceDefinition);
            family->ZsetDeviceModelFacts(found.facts.value_or(ZDeviceModelFacts {}));
            family->ZupdateStatusWord2();
        }
    };
    zacceptIdentity((juce::int64) deviceId, copy, std::move(choice));
}

void ZTolvenDeviceProxyManager::ZDeviceUdpTestResponse(juce::uint64 deviceId)
{
    auto use = zuseProxy((juce::int64) deviceId);
    if (auto* family = dynamic_cast<ZQuarvineDeviceProxy*>(use.get()))
        family->ZcountUDPTestAnswer();
}
