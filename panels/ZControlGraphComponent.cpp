#include "panels/ZControlGraphComponent.h"

#include "app/ZLog.h"
#include "app/ZSaturatingConversions.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZParameterDefinition.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZDSPComponentEditingAttributes.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/ZDSPModuleComponent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace
{
using Graph = ZControlGraphComponent;

// Kind 0 is the parametric equaliser of up to 8 bands, 7 the graphic equaliser of 10 to 31 bands,
// 8 and 9 take their bands from module-level parameters (AUX 0); the others draw one band.
constexpr std::array<Graph::KindLimits, Graph::numKinds> kindLimits { {
    { 1, 8, true },
    { 1, 1, true },
    { 1, 1, true },
    { 1, 1, true },
    { 1, 1, true },
    { 1, 1, true },
    { 1, 1, true },
    { 10, 31, true },
    { 1, 10, false },
    { 1, 10, false },
} };

static_assert(std::all_of(kindLimits.begin(), kindLimits.end(),
                          [](const Graph::KindLimits& limits) { return limits.maximumBands <= Graph::numInstances; }),
              "a kind's bands must fit the instances of the value table");

constexpr juce::uint8 everyChannel = 255;

/** A band count held in the kind's range: above it the maximum, else at least the minimum. */
int heldInRange(int kind, int count)
{
    const auto& limits = kindLimits[(size_t) kind];
    return count > limits.maximumBands ? limits.maximumBands : juce::jmax(count, limits.minimumBands);
}

bool sameBytes(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    // Compared by hand: the framework's comparison hands memcmp a null pointer for empty blocks.
    return a.getSize() == b.getSize() && (a.getSize() == 0 || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}

juce::MemoryBlock bytesOf(const juce::var& value)
{
    const auto* block = value.getBinaryData();
    if (block == nullptr || block->isEmpty())
        return {};
    return *block;
}

} // namespace

//==============================================================================
const Graph::KindLimits& ZControlGraphComponent::ZgetKindLimits(int kind)
{
    return kindLimits[(size_t) juce::jlimit(0, numKinds - 1, kind)];
}

bool ZControlGraphComponent::ZhasSlot(int kind, int slot)
{
    return kind >= 0 && kind < numKinds && slot >= 0 && slot < numSlots
        && ZGraphControlParameters::kindTable[(size_t) kind][(size_t) slot];
}

bool ZControlGraphComponent::ZisValidIndex(int kind, int slot, int instance) noexcept
{
    return kind >= 0 && kind < numKinds && slot >= 0 && slot < numSlots && instance >= 0 && instance < numInstances;
}

int ZControlGraphComponent::ZflatIndex(int kind, int slot, int instance) noexcept
{
    return (kind * numSlots + slot) * numInstances + instance;
}

ZControlGraphComponent::ZControlGraphComponent()
    : rawValues((size_t) tableSize, 0), dataValues((size_t) tableSize), realValues((size_t) tableSize, 0.0),
      displayValues((size_t) tableSize, 0.0), valueTexts((size_t) tableSize)
{
}

ZControlGraphComponent::~ZControlGraphComponent()
{
    // The base's destructor leaves only the base's own proxies and its own module lists.
    ZreleaseDSPProxies();
    if (auto* module = dynamic_cast<ZDSPModuleComponent*>(ZgetBoundModule()))
        module->ZremoveDSPModuleListener(this);
}

//==============================================================================
void ZControlGraphComponent::ZobjectInitialize()
{
    ZreleaseDSPProxies();
    bandCounts.fill(0);
    for (int kind = 0; kind < numKinds; ++kind)
        zclearKind(kind);
    ZControlBaseComponent::ZobjectInitialize();
    zsetConnected(false);
}

void ZControlGraphComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    auto* graph = zcloneTargetAs<ZControlGraphComponent>(target, "ZControlGraphComponent");
    if (graph == nullptr || graph == this)
        return;

    graph->bandCounts = bandCounts;
    if (! deepCopy)
        return;
    for (int kind = 0; kind < numKinds; ++kind)
        if (const auto* record = graph->ZgetGraphDefinition(kind); record != nullptr && record->bandCount > 0)
            graph->zexpandDSPParameterBasedOnBand(kind);
}

bool ZControlGraphComponent::ZloadXML(const juce::XmlElement& element)
{
    ZASSERT_MESSAGE_THREAD();

    if (! ZControlBaseComponent::ZloadXML(element))
        return false;

    for (int kind = 0; kind < numKinds; ++kind)
        if (const auto* record = ZgetGraphDefinition(kind); record != nullptr && record->bandCount != 0)
        {
            bandCounts[(size_t) kind] = record->bandCount;
            zexpandDSPParameterBasedOnBand(kind);
        }

    // A proxy that cannot be had has logged; the graph itself is read.
    zremapAllDSPProxy();
    return true;
}

//==============================================================================
void ZControlGraphComponent::zclearKind(int kind)
{
    std::vector<ZDSPProxy*> left;
    for (int slot = 0; slot < numSlots; ++slot)
    {
        auto& proxies = proxyLists[(size_t) zslotIndex(kind, slot)];
        left.insert(left.end(), proxies.begin(), proxies.end());
        proxies.clear();
        identities[(size_t) zslotIndex(kind, slot)].clear();
        slotDefinitions[(size_t) zslotIndex(kind, slot)] = nullptr;
    }
    zleaveProxies(left);

    const auto first = (size_t) ZflatIndex(kind, 0, 0), end = first + (size_t) (numSlots * numInstances);
    std::fill(rawValues.begin() + (long) first, rawValues.begin() + (long) end, 0);
    std::fill(realValues.begin() + (long) first, realValues.begin() + (long) end, 0.0);
    std::fill(displayValues.begin() + (long) first, displayValues.begin() + (long) end, 0.0);
    for (auto index = first; index < end; ++index)
    {
        valueTexts[index].clear();
        dataValues[index].reset();
    }
    addressSets[(size_t) kind].clear();
}

void ZControlGraphComponent::zexpandDSPParameterBasedOnBand(int kind)
{
    ZASSERT_MESSAGE_THREAD();

    if (kind < 0 || kind >= numKinds)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZControlGraphComponent->zexpandDSPParameterBasedOnBand: Invalid graph type:"
                            + juce::String(kind));
        return;
    }

    // What the kind held goes first, also when nothing replaces it: identities of a parameter that
    // is gone must not keep following its device.
    zclearKind(kind);

    auto* first = ZgetParameter(0);
    if (first == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZControlGraphComponent::zexpandDSPParameterBasedOnBand: NO Control Parameter detected! "
                  "ignore controlling of graph");
        return;
    }

    const auto* record = ZgetGraphDefinition(kind);
    if (record == nullptr)
        return;
    if (record->graphKind != kind)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZControlGraphComponent->zexpandDSPParameterBasedOnBand: Invalid mismatch graphType:"
                            + juce::String(record->graphKind));
        return;
    }

    const int bands = bandCounts[(size_t) kind];
    if (bands == 0)
        return;

    const auto& limits = kindLimits[(size_t) kind];
    const auto* zanvorFirst = dynamic_cast<const ZDSPZanvorParameterID*>(first);
    const auto* module =
        dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionAccess::ZfindDefinitionByName(record->moduleDefinitionName));

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const int parameter = record->parameterIds[(size_t) slot];
        if (! ZhasSlot(kind, slot) || parameter < 0)
            continue;

        auto& list = identities[(size_t) zslotIndex(kind, slot)];
        for (int instance = 0; instance < limits.maximumBands; ++instance)
        {
            auto identity = std::make_unique<ZDSPZanvorParameterID>();
            identity->ZsetDeviceID(first->ZgetDeviceID());
            identity->ZsetDevicePermID(first->ZgetDevicePermID());
            identity->ZsetModuleID(record->moduleId);
            identity->ZsetModuleName(record->moduleDefinitionName);
            identity->ZsetModuleType(first->ZgetModuleType());
            identity->ZsetChannelID(everyChannel);
            identity->ZsetAuxID((juce::uint8)(limits.auxByBand ? instance : 0));
            // The parameter number is eight bits in the identity, as in every parameter address.
            identity->ZsetParamID((juce::uint8) parameter);
            if (zanvorFirst != nullptr)
            {
                identity->ZsetDSPType(zanvorFirst->ZgetDSPType());
                identity->ZsetProcessorKind(zanvorFirst->ZgetProcessorKind());
            }
            identity->ZupdateParamKey();
            addressSets[(size_t) kind].insert(identity->ZupdateAddress());
            if (instance == 0 && module != nullptr)
                slotDefinitions[(size_t) zslotIndex(kind, slot)] =
                    module->ZgetParameterDefinition((std::int8_t) identity->ZgetParamID());
            list.push_back(std::move(identity));

            if (instance + 1 >= bands)
                break;
        }
    }
}

void ZControlGraphComponent::zexpandDSPParameterBasedOnBand()
{
    ZreleaseDSPProxies();
    if (ZgetParameter(0) == nullptr)
    {
        for (int kind = 0; kind < numKinds; ++kind)
            zclearKind(kind);
        ZwriteLog(ZLOG_ERROR,
                  "ZControlGraphComponent::zexpandDSPParameterBasedOnBand: NO Control Parameter detected! "
                  "ignore controlling of graph");
        return;
    }
    for (int kind = 0; kind < numKinds; ++kind)
        zexpandDSPParameterBasedOnBand(kind);
}

void ZControlGraphComponent::ZsetBandCount(int count)
{
    ZASSERT_MESSAGE_THREAD();

    const int wanted = juce::jlimit(0, 255, count);
    for (int kind = 0; kind < numKinds; ++kind)
    {
        auto* record = zgetGraphDefinition(kind);
        if (record == nullptr)
            continue;
        const int bands = heldInRange(kind, wanted);
        bandCounts[(size_t) kind] = (juce::uint8) bands;
        record->bandCount = (juce::uint8) bands;
    }

    // The identities of before go with their proxies; a graph on line follows its new ones.
    const bool followedProxies = zholdsAnyProxy();
    zexpandDSPParameterBasedOnBand();
    if (followedProxies && ZgetOnlineMode() == 1)
        zremapAllDSPProxy();
    ZsendChangeMessage();
}

//==============================================================================
bool ZControlGraphComponent::zstoreValue(int kind, int slot, int instance, const juce::var& value)
{
    const auto index = (size_t) ZflatIndex(kind, slot, instance);
    if (slot == blockSlot)
    {
        auto bytes = bytesOf(value);
        if (sameBytes(bytes, dataValues[index]))
            return false;
        dataValues[index] = std::move(bytes);
        if (slotDefinitions[(size_t) zslotIndex(kind, slot)] != nullptr)
        {
            realValues[index] = displayValues[index] = 0.0;
            valueTexts[index].clear();
        }
        return true;
    }

    const int raw = zintOf(value);
    if (raw == rawValues[index])
        return false;
    zsetValueForms(kind, slot, instance, raw);
    return true;
}

void ZControlGraphComponent::zsetValueForms(int kind, int slot, int instance, int raw)
{
    const auto index = (size_t) ZflatIndex(kind, slot, instance);
    rawValues[index] = raw;
    const auto* definition = slotDefinitions[(size_t) zslotIndex(kind, slot)];
    if (definition == nullptr || slot == blockSlot)
        return;
    realValues[index] = definition->ZgetScaledValue(raw);
    displayValues[index] = definition->ZgetRoundedValue(raw);
    valueTexts[index] = definition->ZgetMappedString(raw) + definition->ZgetUnit();
}

void ZControlGraphComponent::ztellGraphValuesChanged(int kind)
{
    graphListeners.ZcallLastToFirst([this, kind](ZControlGraphComponentListener& listener)
                                    { listener.ZgraphValuesChanged(*this, kind); });
}

bool ZControlGraphComponent::ZupdateNetworkDSPValue(int kind, int slot, int instance, int rawValue)
{
    ZASSERT_MESSAGE_THREAD();

    if (! ZisValidIndex(kind, slot, instance))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZControlGraphComponent->ZupdateNetworkDSPValue: Invalid graph index " + juce::String(kind)
                            + "/" + juce::String(slot) + "/" + juce::String(instance));
        return false;
    }

    const auto index = (size_t) ZflatIndex(kind, slot, instance);
    if (rawValue == rawValues[index] && ! ZisRepeatSend())
        return true;
    zsetValueForms(kind, slot, instance, rawValue);

    const auto slotIndex = (size_t) zslotIndex(kind, slot);
    switch (ZgetOnlineMode())
    {
        case 1:
            if (instance < proxyLists[slotIndex].size())
            {
                auto* proxy = proxyLists[slotIndex][instance];
                proxy->ZsetNetworkDelay(ZgetNetworkDelay());
                proxy->ZupdateNetwork(rawValue, ZisRepeatSend(), &ZasChangeListener());
            }
            break;
        case 0:
        {
            auto* module = ZgetBoundModule();
            const auto& list = identities[slotIndex];
            if (module != nullptr && (size_t) instance < list.size())
                module->ZsetCurrentValue(list[(size_t) instance]->ZgetAddress(), rawValue);
            else
                ZwriteLog(ZLOG_ERROR,
                          "ZControlGraphComponent->ZupdateNetworkDSPValue: Error DSP module object null "
                          "under offline edit mode");
            break;
        }
        default:
            ZwriteLog(ZLOG_ERROR, "ZControlGraphComponent->ZupdateNetworkDSPValue: Invalid Data Value Mode");
            break;
    }
    return true;
}

bool ZControlGraphComponent::ZstoreGraphValue(int kind, int slot, int instance, int rawValue)
{
    ZASSERT_MESSAGE_THREAD();

    if (! ZisValidIndex(kind, slot, instance))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZControlGraphComponent->ZstoreGraphValue: Invalid graph index " + juce::String(kind) + "/"
                            + juce::String(slot) + "/" + juce::String(instance));
        return false;
    }
    if (rawValues[(size_t) ZflatIndex(kind, slot, instance)] != rawValue)
        zsetValueForms(kind, slot, instance, rawValue);
    return true;
}

int ZControlGraphComponent::ZrealToDSPValue(double real, int kind, int slot) const
{
    const auto* definition = kind >= 0 && kind < numKinds && slot >= 0 && slot < numSlots
        ? slotDefinitions[(size_t) zslotIndex(kind, slot)]
        : nullptr;
    if (definition == nullptr)
        return ZSaturatingConversions::ZtruncateToInt32(std::round(real));

    const auto scaled =
        ZSaturatingConversions::ZroundHalfUp64(real * std::pow(10.0, (double) definition->ZgetPrecision()));
    if (scaled > definition->ZgetMaximum())
        return definition->ZgetMaximum();
    if (scaled < definition->ZgetMinimum())
        return definition->ZgetMinimum();
    return (int) scaled;
}

std::array<juce::uint8, ZControlGraphComponent::numKinds> ZControlGraphComponent::ZgetBandFlags() const
{
    std::array<juce::uint8, numKinds> flags {};
    for (int kind = 0; kind < numKinds; ++kind)
        flags[(size_t) kind] = ZgetGraphDefinition(kind) != nullptr ? 1 : 0;
    return flags;
}

bool ZControlGraphComponent::ZapplyGraphRange(int showMagnitude, int showPhase, double maximum, double minimum)
{
    ZASSERT_MESSAGE_THREAD();

    auto* module = ZgetBoundModule();
    if (module == nullptr)
        return false;

    // A DSP module makes its editing attributes through the factory when it has none yet.
    auto* attributes = dynamic_cast<ZDSPComponentEditingAttributes*>(module->ZgetEditingAttributes());
    if (attributes == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZControlGraphComponent::ZapplyGraphRange: Module has no DSP editing attributes");
        return false;
    }
    if (attributes->ZsetGraphSettings(maximum, minimum, showMagnitude, showPhase))
        module->ZmarkModified(true);
    return false;
}

void ZControlGraphComponent::ZaddGraphListener(ZControlGraphComponentListener* listener)
{
    graphListeners.Zadd(listener);
}

void ZControlGraphComponent::ZremoveGraphListener(ZControlGraphComponentListener* listener)
{
    graphListeners.Zremove(listener);
}

//==============================================================================
int ZControlGraphComponent::ZgetBandCount(int kind) const noexcept
{
    return kind >= 0 && kind < numKinds ? bandCounts[(size_t) kind] : 0;
}

int ZControlGraphComponent::ZgetRawValue(int kind, int slot, int instance) const noexcept
{
    return ZisValidIndex(kind, slot, instance) ? rawValues[(size_t) ZflatIndex(kind, slot, instance)] : 0;
}

double ZControlGraphComponent::ZgetRealValue(int kind, int slot, int instance) const noexcept
{
    return ZisValidIndex(kind, slot, instance) ? realValues[(size_t) ZflatIndex(kind, slot, instance)] : 0.0;
}

double ZControlGraphComponent::ZgetDisplayValue(int kind, int slot, int instance) const noexcept
{
    return ZisValidIndex(kind, slot, instance) ? displayValues[(size_t) ZflatIndex(kind, slot, instance)] : 0.0;
}

juce::String ZControlGraphComponent::ZgetBandValueText(int kind, int slot, int instance) const
{
    return ZisValidIndex(kind, slot, instance) ? valueTexts[(size_t) ZflatIndex(kind, slot, instance)] : juce::String();
}

const juce::MemoryBlock& ZControlGraphComponent::ZgetDataValue(int kind, int slot, int instance) const noexcept
{
    static const juce::MemoryBlock none;
    return ZisValidIndex(kind, slot, instance) ? dataValues[(size_t) ZflatIndex(kind, slot, instance)] : none;
}

int ZControlGraphComponent::ZgetIdentityCount(int kind, int slot) const noexcept
{
    return ZisValidIndex(kind, slot, 0) ? (int) identities[(size_t) zslotIndex(kind, slot)].size() : 0;
}

ZDSPZanvorParameterID* ZControlGraphComponent::ZgetGeneratedIdentity(int kind, int slot, int instance) const noexcept
{
    if (! ZisValidIndex(kind, slot, instance))
        return nullptr;
    const auto& list = identities[(size_t) zslotIndex(kind, slot)];
    return (size_t) instance < list.size() ? list[(size_t) instance].get() : nullptr;
}

int ZControlGraphComponent::ZgetSlotProxyCount(int kind, int slot) const noexcept
{
    return ZisValidIndex(kind, slot, 0) ? proxyLists[(size_t) zslotIndex(kind, slot)].size() : 0;
}

ZDSPProxy* ZControlGraphComponent::ZgetSlotProxy(int kind, int slot, int instance) const noexcept
{
    return ZisValidIndex(kind, slot, instance) ? proxyLists[(size_t) zslotIndex(kind, slot)][instance] : nullptr;
}

ZParameterDefinition* ZControlGraphComponent::ZgetSlotDefinition(int kind, int slot) const noexcept
{
    return ZisValidIndex(kind, slot, 0) ? slotDefinitions[(size_t) zslotIndex(kind, slot)] : nullptr;
}

bool ZControlGraphComponent::ZhasGraphAddress(int kind, juce::int32 address) const
{
    return kind >= 0 && kind < numKinds && addressSets[(size_t) kind].count(address) != 0;
}

//==============================================================================
template <typename Change>
void ZControlGraphComponent::zforEachIdentity(Change&& change)
{
    for (auto& list : identities)
        for (auto& identity : list)
            change(*identity);
}

void ZControlGraphComponent::ZremapControlParameters(ZProjectContainer* project, const ZDeviceTables& tables)
{
    ZASSERT_MESSAGE_THREAD();

    // Moved before the base's part, which takes the proxies again on line.
    zforEachIdentity(
        [&tables](ZDSPZanvorParameterID& identity)
        {
            const int permId = identity.ZgetDevicePermID();
            identity.ZsetDeviceID(tables.targetIds.contains(permId) ? tables.targetIds[permId] : 0);
            identity.ZupdateParamKey();
        });
    ZControlBaseComponent::ZremapControlParameters(project, tables);
}

void ZControlGraphComponent::ZsetDSPType(int type)
{
    ZControlBaseComponent::ZsetDSPType(type);
    // ZsetDSPType marks the path of an identity that changes and computes every key again.
    zforEachIdentity([type](ZDSPZanvorParameterID& identity) { identity.ZsetDSPType(type); });
}

void ZControlGraphComponent::ZsetDevicePermID(juce::uint16 permId)
{
    ZControlBaseComponent::ZsetDevicePermID(permId);
    zforEachIdentity([permId](ZDSPZanvorParameterID& identity) { identity.ZsetDevicePermID(permId); });
}

void ZControlGraphComponent::ZsetModuleID(juce::uint16 moduleId)
{
    ZControlBaseComponent::ZsetModuleID(moduleId);
    zforEachIdentity(
        [moduleId](ZDSPZanvorParameterID& identity)
        {
            identity.ZsetModuleID(moduleId);
            identity.ZupdateParamKey();
        });
    for (int kind = 0; kind < numKinds; ++kind)
        if (auto* record = zgetGraphDefinition(kind))
            record->moduleId = moduleId;
}

//==============================================================================
void ZControlGraphComponent::zleaveProxies(const std::vector<ZDSPProxy*>& left)
{
    // One use per identity that held the proxy; the listener roles, held once per proxy, go when
    // no identity of the graph holds it any more.
    for (auto* proxy : left)
        proxy->ZdecrementPendingCount();
    const std::set<ZDSPProxy*> distinct(left.begin(), left.end());
    for (auto* proxy : distinct)
        if (! zholdsProxy(proxy))
        {
            proxy->removeChangeListener(&ZasChangeListener());
            proxy->removeActionListener(&ZasActionListener());
        }
}

bool ZControlGraphComponent::zholdsProxy(const ZDSPProxy* proxy) const
{
    return std::any_of(proxyLists.begin(), proxyLists.end(),
                       [proxy](const juce::Array<ZDSPProxy*>& list)
                       { return list.contains(const_cast<ZDSPProxy*>(proxy)); });
}

bool ZControlGraphComponent::zholdsAnyProxy() const
{
    return std::any_of(proxyLists.begin(), proxyLists.end(),
                       [](const juce::Array<ZDSPProxy*>& list) { return ! list.isEmpty(); });
}

bool ZControlGraphComponent::zallProxiesUsable() const
{
    return std::all_of(
        proxyLists.begin(), proxyLists.end(),
        [](const juce::Array<ZDSPProxy*>& list)
        { return std::all_of(list.begin(), list.end(), [](const ZDSPProxy* p) { return p->ZisUsable(); }); });
}

void ZControlGraphComponent::ZreleaseDSPProxies()
{
    std::vector<ZDSPProxy*> left;
    for (auto& list : proxyLists)
    {
        left.insert(left.end(), list.begin(), list.end());
        list.clear();
    }
    zleaveProxies(left);
    ZControlBaseComponent::ZreleaseDSPProxies();
}

bool ZControlGraphComponent::zremapAllDSPProxy()
{
    ZASSERT_MESSAGE_THREAD();

    ZreleaseDSPProxies();
    auto* manager = ZDSPProxyManager::ZgetInstance();
    for (size_t slotIndex = 0; slotIndex < identities.size(); ++slotIndex)
        for (auto& identity : identities[slotIndex])
        {
            auto* proxy =
                manager != nullptr ? manager->ZgetDSPProxyObject(identity->ZgetDeviceID(), identity.get()) : nullptr;
            if (proxy == nullptr)
            {
                ZwriteLog(ZLOG_ERROR, "ZControlGraphComponent::zremapAllDSPProxy: Cannot obtain DSP Proxy");
                return false;
            }
            // The broadcasters take a listener once, however many identities share the proxy.
            proxy->addChangeListener(&ZasChangeListener());
            proxy->addActionListener(&ZasActionListener());
            proxy->ZincrementPendingCount();
            proxyLists[slotIndex].add(proxy);
        }

    ZrefreshFromProxy();
    const bool now = zallProxiesUsable();
    zsetConnected(now);
    ztellConnection(now);
    return true;
}

bool ZControlGraphComponent::zremapAllDSPProxyToNewDevice(juce::int64 deviceId, const ZGenericValueTable*)
{
    ZASSERT_MESSAGE_THREAD();

    ZreleaseDSPProxies();
    // The control's own parameters move too: the next generation copies the first one's device.
    for (int index = 0; index < ZgetParameterCount(); ++index)
        if (auto* parameter = ZgetParameter(index))
        {
            parameter->ZsetDeviceID(deviceId);
            parameter->ZupdateParamKey();
        }
    zforEachIdentity(
        [deviceId](ZDSPZanvorParameterID& identity)
        {
            identity.ZsetDeviceID(deviceId);
            identity.ZupdateParamKey();
            identity.ZupdateAddress();
        });
    return zremapAllDSPProxy();
}

void ZControlGraphComponent::ZrefreshFromProxy()
{
    changeListenerCallback(nullptr);
}

void ZControlGraphComponent::ZreadValueFromNetwork()
{
    if (ZgetKind() != zanvorKind)
        return;

    std::set<ZDSPProxy*> asked;
    for (const auto& list : proxyLists)
        for (auto* proxy : list)
            if (proxy->ZisOnline() && ! proxy->ZhasValue() && asked.insert(proxy).second)
                proxy->ZreadProxyDSPValueFromNetwork(); // logs when no processor can be had
}

void ZControlGraphComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    ZASSERT_MESSAGE_THREAD();

    if (ZgetOnlineMode() != 1)
    {
        ZwriteLog(
            ZLOG_ERROR,
            "ZControlGraphComponent::changeListenerCallback: Received DSP proxy update while NOT in online mode!");
        return;
    }

    if (auto* proxy = dynamic_cast<ZDSPProxy*>(source))
    {
        // A message of a proxy the graph has left is stale.
        if (! zholdsProxy(proxy))
            return;

        const bool now = proxy->ZisUsable() && (ZisConnected() || zallProxiesUsable());
        if (now != ZisConnected())
        {
            zsetConnected(now);
            ztellConnection(now);
        }

        if (auto* identity = proxy->ZgetParameterID())
        {
            // A proxy that has heard nothing from its device yet has no value to give.
            if (! proxy->ZhasValue())
                return;
            const auto address = identity->ZgetAddress();
            const auto value = proxy->ZgetCurrentValue();
            for (int kind = 0; kind < numKinds; ++kind)
            {
                if (ZgetGraphDefinition(kind) == nullptr || addressSets[(size_t) kind].count(address) == 0)
                    continue;
                for (int slot = 0; slot < numSlots; ++slot)
                {
                    const auto& list = identities[(size_t) zslotIndex(kind, slot)];
                    for (size_t instance = 0; instance < list.size(); ++instance)
                        if (list[instance]->ZgetAddress() == address)
                        {
                            if (zstoreValue(kind, slot, (int) instance, value))
                                ztellGraphValuesChanged(kind);
                            return;
                        }
                }
            }
            return;
        }
    }

    for (int kind = 0; kind < numKinds; ++kind)
    {
        if (ZgetGraphDefinition(kind) == nullptr)
            continue;
        for (int slot = 0; slot < numSlots; ++slot)
        {
            const auto& list = proxyLists[(size_t) zslotIndex(kind, slot)];
            for (int position = 0; position < list.size() && position < numInstances; ++position)
                if (list[position]->ZhasValue())
                    zstoreValue(kind, slot, position, list[position]->ZgetCurrentValue());
        }
    }
    ztellGraphValuesChanged(ZControlGraphComponentListener::allGraphKinds);
}

void ZControlGraphComponent::ZcurrentValueUpdatedHandler(juce::int32 address, bool allValues)
{
    ZASSERT_MESSAGE_THREAD();

    auto* module = ZgetBoundModule();
    if (ZgetOnlineMode() != 0 || module == nullptr)
    {
        ZwriteLog(
            ZLOG_ERROR,
            "ZControlGraphComponent::ZcurrentValueUpdatedHandler: Received data update while NOT in offline mode!");
        return;
    }

    for (int kind = 0; kind < numKinds; ++kind)
    {
        if (ZgetGraphDefinition(kind) == nullptr || (! allValues && addressSets[(size_t) kind].count(address) == 0))
            continue;
        for (int slot = 0; slot < numSlots; ++slot)
        {
            const auto& list = identities[(size_t) zslotIndex(kind, slot)];
            for (size_t instance = 0; instance < list.size(); ++instance)
            {
                const auto instanceAddress = list[instance]->ZgetAddress();
                if (! allValues && instanceAddress != address)
                    continue;
                juce::var value;
                if (! module->ZgetCurrentValue(instanceAddress, value))
                    continue;
                const bool changed = zstoreValue(kind, slot, (int) instance, value);
                if (! allValues)
                {
                    if (changed)
                        ztellGraphValuesChanged(kind);
                    return;
                }
            }
        }
    }
    if (allValues)
        ztellGraphValuesChanged(ZControlGraphComponentListener::allGraphKinds);
}

void ZControlGraphComponent::ZfrequencyCountChangedHandler(int count)
{
    ZsetBandCount(count);
    ZcurrentValueUpdatedHandler(0, true);
}

void ZControlGraphComponent::ZbindModule(ZCompilableComponent* module)
{
    ZControlBaseComponent::ZbindModule(module);
    if (auto* dspModule = dynamic_cast<ZDSPModuleComponent*>(ZgetBoundModule()))
        dspModule->ZaddDSPModuleListener(this);
}

void ZControlGraphComponent::ZunbindModule()
{
    if (auto* dspModule = dynamic_cast<ZDSPModuleComponent*>(ZgetBoundModule()))
        dspModule->ZremoveDSPModuleListener(this);
    ZControlBaseComponent::ZunbindModule();
}

void ZControlGraphComponent::ZmoduleResourceChangedHandler(ZBaseObject* block)
{
    auto* module = ZgetBoundModule();
    if (module == nullptr || block != module)
        return;
    auto* dspModule = dynamic_cast<ZDSPModuleComponent*>(module);
    if (dspModule == nullptr)
        return;

    // Resources change for other reasons too (points rebuilt): only a new band count is followed.
    const int count = juce::jlimit(0, 255, dspModule->ZgetFrequencyCount());
    bool changed = false;
    for (int kind = 0; kind < numKinds; ++kind)
    {
        if (ZgetGraphDefinition(kind) == nullptr)
            continue;
        changed = changed || heldInRange(kind, count) != bandCounts[(size_t) kind];
    }
    if (changed)
        ZfrequencyCountChangedHandler(count);
}
