#include "panels/ZControlBaseComponent.h"

#include "app/ZLog.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "definitions/ZTolvenDeviceDefinitionLibrary.h"
#include "dspdata/ZAttributeValueList.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDSPProxy.h"
#include "schematic/ZDSP3rdPartyControlList.h"
#include "schematic/ZDSPModuleComponent.h"
#include "text/ZTextLookup.h"

#include <algorithm>

//==============================================================================
bool ZControlBaseComponent::ZupdateDSPParameterCache(const ZControlBaseComponent& source)
{
    juce::Array<ZDSPParameterID*> identities;
    for (const auto& identity : source.parameters)
        identities.add(identity.get());
    return ZupdateDSPParameterCache(identities);
}

bool ZControlBaseComponent::ZupdateDSPParameterCache(const juce::Array<ZDSPParameterID*>& source)
{
    ZASSERT_MESSAGE_THREAD();

    if (kind == thirdPartyKind)
        return false;

    bool added = false;
    for (auto* identity : source)
        if (identity != nullptr)
            added = zadoptIdentity(*identity) || added;

    if (parameters.empty())
    {
        ZwriteLog(ZLOG_ERROR, "ZControlBaseComponent::ZupdateDSPParameterCache: Parameter ID not found");
        return added;
    }

    zobtainDSPParameterCache(parameters.front().get());
    // On line the new parameters need their proxies too.
    if (added && onlineMode == 1)
        zremapAllDSPProxy();
    ZmarkModified(true);
    return added;
}

bool ZControlBaseComponent::zadoptIdentity(const ZDSPParameterID& identity)
{
    const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(&identity);
    int family = 0;
    if (dynamic_cast<const ZDSPKelbrandorParameterID*>(&identity) != nullptr)
        family = kelbrandorKind;
    else if (dynamic_cast<const ZDSPZanvorParameterID*>(&identity) != nullptr)
        family = zanvorKind;
    else if (generic != nullptr)
        family =
            ZTolvenDeviceDefinitionLibrary::ZisDriverID((int) generic->ZgetProtocol()) ? luaDriverKind : genericKind;

    if (parameters.empty() && family != 0)
        kind = family;

    // Generic and Lua-driver parameters are one family: the control's kind says which it is.
    const bool sameFamily = family == kind || (generic != nullptr && (kind == genericKind || kind == luaDriverKind));
    if (! sameFamily)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZControlBaseComponent::ZupdateDSPParameterCache: Parameter ID of another kind "
                        "ignored, control kind "
                            + juce::String(kind));
        return false;
    }

    // A key not computed yet would compare equal to every other one not computed.
    const_cast<ZDSPParameterID&>(identity).ZgetParamKey();
    for (const auto& held : parameters)
        if (held->ZisEqual(identity))
            return false;

    auto copy = zmakeIdentityOfKind();
    copy->ZcopyFrom(&identity);
    zappendParameter(std::move(copy));
    return true;
}

//==============================================================================
void ZControlBaseComponent::ZremapControlParameters(ZProjectContainer* project, const ZDeviceTables& tables)
{
    ZASSERT_MESSAGE_THREAD();

    if (toAllDevices)
    {
        zremapToAllDevices(tables);
    }
    else
    {
        for (auto& identity : parameters)
        {
            const auto permId = identity->ZgetDevicePermID();
            if (permId == 0)
                continue;

            int compId = permId;
            if (permId == 0xFFFF || permId == 0xFFFE)
            {
                const int option = permId == 0xFFFF ? ZProjectOptionDeviceInterface::scheduleOption
                                                    : ZProjectOptionDeviceInterface::controllerOption;
                compId = project != nullptr ? project->ZgetOptionDeviceCompID(option) : 0;
            }

            auto* generic = dynamic_cast<ZDSPGenericParameterID*>(identity.get());
            if (compId != 0 && tables.targetIds.contains(compId))
            {
                identity->ZsetDeviceID(tables.targetIds[compId]);
            }
            else if (generic != nullptr)
            {
                // A generic device id is the parameter's saved address: 0 would become "0.0.0.0"
                // in the project, although the device may be mapped again later.
                ZwriteLogString(ZLOG_ERROR,
                                "ZControlBaseComponent::ZremapControlParameters: Device " + juce::String(permId)
                                    + " is not mapped, keeping the address " + generic->ZgetIPAddress());
                continue;
            }
            else
            {
                identity->ZsetDeviceID(0);
            }
            identity->ZupdateParamKey();
        }
        ZlinkGenericParameterPanel(tables.controlDriverAttributes);
    }

    // The proxies are keyed by device: the ones held may belong to the devices of before.
    if (onlineMode == 1)
        zremapAllDSPProxy();
}

void ZControlBaseComponent::zremapToAllDevices(const ZDeviceTables& tables)
{
    // In component-id order: the hash map's walk order would make the saved lists change from
    // save to save.
    juce::Array<int> compIds;
    for (juce::HashMap<int, juce::int64>::Iterator entry(tables.dspTargetIds); entry.next();)
        compIds.add(entry.getKey());
    compIds.sort();

    allDeviceIds.clear();
    allDSPTypes.clear();
    for (const int compId : compIds)
    {
        allDeviceIds.add(tables.dspTargetIds[compId]);
        allDSPTypes.add(tables.dspTypes.contains(compId) ? tables.dspTypes[compId] : 0);
    }

    auto* first = dynamic_cast<ZDSPZanvorParameterID*>(ZgetParameter(0));
    if (first == nullptr || allDeviceIds.isEmpty())
        return;
    first->ZsetDeviceID(allDeviceIds.getFirst());
    first->ZupdateParamKey();

    // The expansion replaces every parameter: those of other families are kept aside and join
    // the expanded ones again.
    std::vector<std::unique_ptr<ZDSPParameterID>> others;
    for (auto& identity : parameters)
        if (dynamic_cast<ZDSPZanvorParameterID*>(identity.get()) == nullptr)
            others.push_back(std::move(identity));
    parameters.erase(std::remove(parameters.begin(), parameters.end(), nullptr), parameters.end());
    thirdPartyCache = nullptr;
    genericCache = nullptr;

    ZDSPZanvorParameterID templateIdentity;
    templateIdentity.ZcopyFrom(parameters.front().get());
    ZexpandToAllDevices(templateIdentity);
    for (auto& identity : others)
        zappendParameter(std::move(identity));
    ZlinkGenericParameterPanel(tables.controlDriverAttributes);

    // A processor module may have changed its name with the DSP type; the value stays.
    const auto kept = currentValue;
    zobtainDSPParameterCache(parameters.front().get());
    currentValue = kept;
    zcomputeValueFields();
}

void ZControlBaseComponent::ZlinkGenericParameterPanel(const juce::HashMap<int, ZAttributeValueList*>& panels)
{
    if (dynamic_cast<ZDSPGenericParameterID*>(ZgetParameter(0)) == nullptr)
        return;

    for (auto& identity : parameters)
        if (auto* generic = dynamic_cast<ZDSPGenericParameterID*>(identity.get()))
        {
            const int compId = generic->ZgetDevicePermID();
            if (const auto* attributes = panels.contains(compId) ? panels[compId] : nullptr)
                generic->ZgetDeviceAttributes().ZcopyFrom(attributes);
        }
}

void ZControlBaseComponent::ZcollectParameterKeys(std::set<juce::int64>& keys) const
{
    if (kind != zanvorKind)
        return;

    for (const auto& identity : parameters)
        if (auto* zanvor = dynamic_cast<ZDSPZanvorParameterID*>(identity.get()))
            keys.insert(zanvor->ZgetParamKey());
}

void ZControlBaseComponent::ZsetZanvorDeviceOfType12(juce::uint16 permId, juce::int64 deviceId)
{
    if (kind != zanvorKind)
        return;

    for (auto& identity : parameters)
        if (auto* zanvor = dynamic_cast<ZDSPZanvorParameterID*>(identity.get());
            zanvor != nullptr && (zanvor->ZgetDSPType() == 1 || zanvor->ZgetDSPType() == 2))
        {
            zanvor->ZsetDevicePermID(permId);
            zanvor->ZsetDeviceID(deviceId);
            zanvor->ZupdateParamKey();
        }
}

void ZControlBaseComponent::ZsetGenericDriverID(int driverId)
{
    ZASSERT_MESSAGE_THREAD();

    auto* generic = dynamic_cast<ZDSPGenericParameterID*>(ZgetParameter(0));
    if (generic == nullptr)
        return;

    kind = luaDriverKind;
    bool changed = false;
    generic->ZsetProtocol((juce::uint32) driverId, changed);
    if (changed)
        ZmarkModified(true);
}

//==============================================================================
void ZControlBaseComponent::zcreateParameter(int newKind, std::unique_ptr<ZDSPParameterID> identity)
{
    ZASSERT_MESSAGE_THREAD();

    // A control's parameters are all of its kind: what it had goes.
    ZclearParameters();
    kind = newKind;
    auto* taken = identity.get();
    zappendParameter(std::move(identity));
    zobtainDSPParameterCache(taken);
    ZmarkModified(true);
}

void ZControlBaseComponent::ZcreateThirdPartyParameter()
{
    zcreateParameter(thirdPartyKind, std::make_unique<ZDSP3rdPartyParameterID>());
}

void ZControlBaseComponent::ZcreateGenericParameter()
{
    zcreateParameter(genericKind, std::make_unique<ZDSPGenericParameterID>());
}

void ZControlBaseComponent::ZcreateLuaDriverParameter()
{
    auto identity = std::make_unique<ZDSPGenericParameterID>();
    identity->ZaddTextValue("Default");
    zcreateParameter(luaDriverKind, std::move(identity));
    ZsyncGenericParameterRange();
}

void ZControlBaseComponent::ZcollectLuaDriverIDs(juce::Array<int>& ids) const
{
    if (kind == luaDriverKind && genericCache != nullptr)
        ids.addIfNotAlreadyThere((int) genericCache->ZgetProtocol());
}

void ZControlBaseComponent::ZcollectGenericProtocolIDs(juce::Array<int>& ids) const
{
    if (kind == genericKind && genericCache != nullptr)
        ids.addIfNotAlreadyThere((int) genericCache->ZgetProtocol());
}

void ZControlBaseComponent::zadoptDeviceRange(juce::int32 dspMax, juce::int32 dspMin)
{
    bool changed = false;
    const auto adopt = [&changed](int& field, int unset, int value)
    {
        if (field == unset && value != unset)
        {
            field = value;
            changed = true;
        }
    };
    adopt(maximum, noMaximum, dspMax);
    adopt(minimum, noMinimum, dspMin);
    adopt(step, noStep, 1);
    if (changed)
        ZmarkModified(true);
}

void ZControlBaseComponent::ZadoptGenericRange()
{
    if (kind == genericKind && genericCache != nullptr)
        zadoptDeviceRange(genericCache->ZgetDSPMax(), genericCache->ZgetDSPMin());
}

void ZControlBaseComponent::ZadoptThirdPartyRange()
{
    if (kind == thirdPartyKind && thirdPartyCache != nullptr)
        zadoptDeviceRange(thirdPartyCache->ZgetDSPMax(), thirdPartyCache->ZgetDSPMin());
}

//==============================================================================
void ZControlBaseComponent::zsubscribeProxy(ZDSPProxy& proxy, bool subscribe) const
{
    // Only the maker's own devices send value updates to subscribers.
    if (! subscribed || dynamic_cast<ZDSPZanvorProxy*>(&proxy) == nullptr)
        return;
    if (subscribe)
        proxy.ZsubscribeValueUpdates();
    else
        proxy.ZunsubscribeValueUpdates();
}

void ZControlBaseComponent::ZsetSubscribed(bool subscribe)
{
    ZASSERT_MESSAGE_THREAD();

    if (subscribe == subscribed)
        return;

    // A proxy held twice (two parameters on one device parameter) is subscribed twice and left
    // twice, so the proxy's count always comes back.
    if (subscribe)
    {
        subscribed = true;
        for (auto* proxy : proxies)
            zsubscribeProxy(*proxy, true);
    }
    else
    {
        for (auto* proxy : proxies)
            zsubscribeProxy(*proxy, false);
        subscribed = false;
    }
}

void ZControlBaseComponent::ZreadValueFromNetwork()
{
    ZASSERT_MESSAGE_THREAD();

    if (proxies.isEmpty())
        return;

    bool readable = false;
    if (kind == thirdPartyKind)
        readable = thirdPartyCache != nullptr && thirdPartyCache->ZgetReadEnable();
    else if (kind == genericKind || kind == luaDriverKind)
        readable = genericCache != nullptr && genericCache->ZgetReadMsgID() != 0;
    else if (zisDSPModuleKind())
        readable = proxies.getFirst()->ZisOnline();

    if (readable)
        proxies.getFirst()->ZreadProxyDSPValueFromNetwork();
}

//==============================================================================
ZDSPModuleComponent* ZControlBaseComponent::zthirdPartyModule(bool offLineOnly) const
{
    if (! zisDSPModuleKind() || parameters.size() != 1)
        return nullptr;
    if (offLineOnly)
        return onlineMode == 0 ? dynamic_cast<ZDSPModuleComponent*>(boundModule) : nullptr;

    // On line the control has left its module but still remembers it.
    return dynamic_cast<ZDSPModuleComponent*>(boundModule != nullptr ? boundModule : rememberedModule);
}

bool ZControlBaseComponent::ZnotifyParameterChanged()
{
    ZASSERT_MESSAGE_THREAD();

    auto* module = zthirdPartyModule(false);
    return module != nullptr && module->ZrequestRemove3rdPartyConfig(parameters.front()->ZgetAddress());
}

bool ZControlBaseComponent::ZisParameterInModuleSet() const
{
    const auto* module = zthirdPartyModule(true);
    const auto* list = module != nullptr ? module->Zget3rdPartyList() : nullptr;
    return list != nullptr && list->ZhasConfig(parameters.front()->ZgetAddress());
}

bool ZControlBaseComponent::ZgetBoundDSPParameterText(juce::String& text) const
{
    text = {};
    const auto* module = zthirdPartyModule(true);
    return module != nullptr && module->Zget3rdPartyControlName(parameters.front()->ZgetAddress(), text);
}

int ZControlBaseComponent::ZgetThirdPartyType() const
{
    const auto* definition =
        zisDSPModuleKind() ? dynamic_cast<const ZDSPParameterDefinition*>(definitionCache) : nullptr;
    return definition != nullptr ? (int) definition->ZgetThirdPartyType() : 0;
}

//==============================================================================
void ZControlBaseComponent::zsetOwnLabel(const juce::String& text)
{
    label = text;
    labelFromParameter = false;
}

void ZControlBaseComponent::ZupdateLabelFromParameter()
{
    if (! zisDSPModuleKind() || parameters.size() != 1 || (label.isNotEmpty() && ! labelFromParameter))
        return;

    auto* zanvor = dynamic_cast<ZDSPZanvorParameterID*>(parameters.front().get());
    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    if (zanvor == nullptr || project == nullptr)
        return;

    const auto name =
        project->ZgetModuleParameterName(zanvor->ZgetDevicePermID(), zanvor->ZgetModuleID(), zanvor->ZgetParamID());
    const int channel = zanvor->ZgetChannelID();
    const int aux = zanvor->ZgetAuxID();

    juce::String built = name;
    if (channel == 255)
    {
        if (aux != 255 && (ZisPerFrequency() || ZisPerOutput()))
            built << " Band " << (aux + 1);
    }
    else if (useAux && aux != 255)
    {
        built << " In " << (channel + 1) << " Out " << (aux + 1);
    }
    else
    {
        built << " Ch " << (channel + 1);
    }

    label = built;
    labelFromParameter = true;
}

juce::String ZControlBaseComponent::ZgetParameterDescription()
{
    const auto unknown = ZgetUIText(60);
    auto* first = ZgetParameter(0);
    if (first == nullptr)
        return unknown;

    if (kind == thirdPartyKind)
    {
        const auto* thirdParty = dynamic_cast<ZDSP3rdPartyParameterID*>(first);
        return thirdParty != nullptr && thirdParty->ZgetDescName().isNotEmpty() ? thirdParty->ZgetDescName() : unknown;
    }

    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    if (project == nullptr)
        return unknown;
    const auto deviceId = first->ZgetDevicePermID();

    if (kind == genericKind || kind == luaDriverKind)
    {
        const auto* generic = dynamic_cast<ZDSPGenericParameterID*>(first);
        if (generic == nullptr)
            return unknown;
        return (deviceId == 0 ? unknown : project->ZgetChildName(deviceId)) + "\n" + generic->ZgetDescName();
    }

    if (kind == zanvorKind)
    {
        if (dynamic_cast<ZDSPZanvorParameterID*>(first) == nullptr)
            return unknown;
        const auto moduleId = first->ZgetModuleID();
        return project->ZgetChildName(deviceId) + "\n" + project->ZgetModuleName(deviceId, moduleId)
            + "\nCh: " + juce::String(first->ZgetChannelID() + 1) + " Aux: " + juce::String(first->ZgetAuxID() + 1)
            + " - " + project->ZgetModuleParameterName(deviceId, moduleId, first->ZgetParamID());
    }

    if (kind == kelbrandorKind)
    {
        // A Kelbrandor parameter is named by its module address and its control's name, not by
        // module and parameter numbers.
        const auto* kelbrandor = dynamic_cast<ZDSPKelbrandorParameterID*>(first);
        if (kelbrandor == nullptr)
            return unknown;
        return project->ZgetChildName(deviceId) + "\n"
            + project->ZgetModuleName(deviceId, kelbrandor->ZgetModuleAddress().moduleId) + " - "
            + kelbrandor->ZgetDescriptor().controlName;
    }

    return unknown;
}
