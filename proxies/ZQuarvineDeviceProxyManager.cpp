#include "proxies/ZQuarvineDeviceProxyManager.h"

#include "app/ZLog.h"
#include "model/ZDefinitionAccess.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommands.h"
#include "services/ZQuarvineService.h"

#include <algorithm>
#include <array>

namespace
{
/** The classes a Quarvine identity may sit in. */
constexpr std::array<int, 6> quarvineClasses {
    ZQuarvineDeviceProxyManager::baseProxyClass, ZQuarvineDSPDeviceProxy::definitionId,
    ZQuarvineMiniDeviceProxy::definitionId,      ZQuarvineTouchDeviceProxy::definitionId,
    ZQuarvinePCDeviceProxy::definitionId,        ZQuarvineSMDeviceProxy::definitionId
};

std::optional<ZDeviceModelFacts> modelOfBootID(std::uint16_t bootId)
{
    const auto* access = ZDefinitionAccess::Zget();
    if (const auto* model = access->ZgetDeviceModelByBootID(bootId))
        return access->ZgetDeviceModelFacts(*model);
    return std::nullopt;
}
} // namespace

ZQuarvineDeviceProxyManager::ZQuarvineDeviceProxyManager() : ZSingleDeviceProxyManager("ZQuarvineDeviceProxyManager") {}

ZQuarvineDeviceProxyManager::~ZQuarvineDeviceProxyManager()
{
    ZdetachFromService();
    zremoveAllProxies();
}

void ZQuarvineDeviceProxyManager::zprepareFirstInstance()
{
    ZQuarvineService::ZgetInstance();
}

void ZQuarvineDeviceProxyManager::ZregisterWithService(ZQuarvineService* service)
{
    ZQuarvineDeviceProxy::ZsetOnlineReadMode(0);
    membership.Zjoin(service, this);
}

void ZQuarvineDeviceProxyManager::ZdetachFromService()
{
    membership.Zleave(this);
}

void ZQuarvineDeviceProxyManager::ZDeviceServiceEnding(ZQuarvineService& service)
{
    membership.ZserviceEnding(service, this);
    zdetachProxiesFromService(service, &ZQuarvineDeviceProxy::ZdetachQuarvineService);
}

bool ZQuarvineDeviceProxyManager::ZshouldRequestDeviceInfo(int missed) noexcept
{
    if (missed <= 0)
        return false;
    if (missed <= 128)
        return (missed & (missed - 1)) == 0;
    return missed % 128 == 0;
}

int ZQuarvineDeviceProxyManager::ZchooseProxyClass(std::uint16_t bootId, bool& fellBack)
{
    const auto facts = modelOfBootID(bootId);
    const int named = facts.has_value() ? facts->proxyTypeId : 0;
    fellBack = std::find(quarvineClasses.begin(), quarvineClasses.end(), named) == quarvineClasses.end();
    return fellBack ? baseProxyClass : named;
}

//==============================================================================
void ZQuarvineDeviceProxyManager::ZDeviceHeartBeatReceived(juce::uint64 deviceId, std::uint16_t status)
{
    const auto id = (juce::int64) deviceId;
    if (auto use = zuseProxy(id))
    {
        auto* identity = use->ZgetDeviceIdentity();
        const bool changed = identity != nullptr && identity->ZgetStatusWord1() != status;
        if (auto* quarvine = dynamic_cast<ZQuarvineDeviceID*>(identity))
            quarvine->ZsetStatusWord(status);
        else if (identity != nullptr)
            identity->ZsetStatusWord1(status);
        use->ZrefreshOnline();
        if (changed)
            use->ZsendActionCode(ZDeviceProxy::actionStatusChanged);
        return;
    }

    bool ask = false;
    {
        const ZScopedLock sl(lock);
        auto& times = ztimestamps(id);
        times.lastHeartbeat = znow();
        if (! times.heard)
            times.firstHeartbeat = times.lastHeartbeat;
        times.heard = true;
        ask = ZshouldRequestDeviceInfo(++times.missedHeartbeats);
        if (ask)
        {
            times.requested = true;
            times.lastInformationRequest = times.lastHeartbeat;
        }
    }
    // Sent without our lock: the service may call us back on its threads while it sends.
    if (ask)
        if (auto* service = membership.Zget())
        {
            ++infoRequests;
            service->ZsendDeviceInfoRequest();
        }
}

void ZQuarvineDeviceProxyManager::ZDeviceLocalProgressUpdate(juce::uint64 deviceId, bool, bool finished,
                                                             const juce::String& text, double progress)
{
    auto use = zuseProxy((juce::int64) deviceId);
    auto* family = dynamic_cast<ZQuarvineDeviceProxy*>(use.get());
    if (family == nullptr)
    {
        ZwriteLog(ZLOG_WARNING,
                  "ZQuarvineDeviceProxyManager::ZDeviceLocalProgressUpdate: Error locating device proxy object");
        return;
    }
    family->ZupdateUploadProgress(finished ? 1.0 : juce::jlimit(0.0, 1.0, progress), text);
}

void ZQuarvineDeviceProxyManager::ZDeviceInfoReceived(juce::uint64 deviceId, const ZQuarvineDeviceID::Ptr& identity,
                                                      bool)
{
    if (identity == nullptr)
        return;

    // Our own record: the service's one lives only during this call.
    ZQuarvineDeviceID::Ptr copy(new ZQuarvineDeviceID());
    copy->ZcopyFrom(*identity, false);

    const auto bootId = copy->ZgetBootID();
    const auto facts = modelOfBootID(bootId);
    bool fellBack = false;
    const int classId = ZchooseProxyClass(bootId, fellBack);
    if (fellBack && zfirstFallbackOf((juce::int64) deviceId))
        ZwriteLogString(ZLOG_WARNING,
                        "ZQuarvineDeviceProxyManager::ZDeviceInfoReceived: Boot ID 0x"
                            + juce::String::toHexString((int) bootId).paddedLeft('0', 4)
                            + " names no device proxy class, device " + copy->ZgetMacText() + " gets the base proxy");

    const auto* definition = ZDefinitionAccess::ZfindDefinitionByName(copy->ZgetModelName());
    ProxyChoice choice;
    choice.classId = classId;
    choice.configure = [this, facts, definition](ZDeviceProxy& proxy)
    {
        // Before the proxy goes on line: coming on line reads the device through this service.
        // Asked for now, not when the report came: a service may have ended since.
        if (auto* family = dynamic_cast<ZQuarvineDeviceProxy*>(&proxy))
            family->ZsetQuarvineService(membership.Zget());
        if (facts.has_value() && facts->networkViewTypeId != 0)
            proxy.ZsetProxyType(facts->networkViewTypeId);
        if (auto* family = dynamic_cast<ZQuarvineDeviceProxy*>(&proxy))
        {
            family->ZsetDeviceDefinitionCache(definition);
            family->ZsetDeviceModelFacts(facts.value_or(ZDeviceModelFacts {}));
            family->ZupdateStatusWord2();
        }
    };
    zacceptIdentity((juce::int64) deviceId, copy, std::move(choice));
}

void ZQuarvineDeviceProxyManager::ZDeviceDataChanged(juce::uint64 deviceId)
{
    auto use = zuseProxy((juce::int64) deviceId);
    if (auto* dsp = dynamic_cast<ZQuarvineDSPDeviceProxy*>(use.get()))
        dsp->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::rereadDeviceData);
}

void ZQuarvineDeviceProxyManager::ZDeviceRecheckRequested(juce::uint64 deviceId)
{
    auto use = zuseProxy((juce::int64) deviceId);
    if (auto* dsp = dynamic_cast<ZQuarvineDSPDeviceProxy*>(use.get()))
        dsp->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::recheckDSP);
}

void ZQuarvineDeviceProxyManager::ZDeviceUDPTestResponseReceived(juce::uint64 deviceId)
{
    auto use = zuseProxy((juce::int64) deviceId);
    if (auto* family = dynamic_cast<ZQuarvineDeviceProxy*>(use.get()))
        family->ZcountUDPTestAnswer();
}
