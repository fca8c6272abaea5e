#include "panels/ZControlBaseComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZSaturatingConversions.h"
#include "definitions/ZAWDSPModuleDefinition.h"
#include "definitions/ZPanelVocabulary.h"
#include "definitions/ZParameterIDVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZDefinitionAccess.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZCompilableComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ControlBaseKeys = ZXMLKeys::ControlBaseComponent;

ZControlBaseComponent::ZControlBaseComponent() = default;

ZControlBaseComponent::~ZControlBaseComponent()
{
    // Before the identities go: no proxy or module may call back into a control that is going.
    ZreleaseDSPProxies();
    zleaveModules();
}

//==============================================================================
void ZControlBaseComponent::ZobjectInitialize()
{
    ZDragableComponent::ZobjectInitialize();
    ZsetSize(controlWidth, controlHeight);
    ZaddOptionFlags(controlOptionFlags);

    moduleTypeOne = false;
    connected = true;
    onlineDisabled = false;
    kind = zanvorKind;
    onlineMode = 1;
    zclearParameters();
    for (auto& graph : graphs)
        graph.reset();
    showUnit = true;
    maximum = noMaximum;
    minimum = noMinimum;
    step = noStep;
    fixedValue = noValue;
    description.clear();
    nonControllable = false;
    toAllDevices = false;
    allDeviceIds.clear();
    allDSPTypes.clear();
    repeatSend = false;
    currentRawValue = 0;
    currentRealValue = 0.0;
    currentDisplayValue = 0.0;
    valueText.clear();
    currentValue = noValue;
    label.clear();
    labelFromParameter = false;
    networkDelay = noNetworkDelay;
    moduleAttached = false;
    useAux = false;
    alwaysOnline = false;
    definitionCache = nullptr;
}

juce::String ZControlBaseComponent::ZgetElementTag() const
{
    return ZNameTables::COMPONENT;
}

ZDSPParameterID* ZControlBaseComponent::ZgetParameter(int index) const noexcept
{
    return index >= 0 && index < (int) parameters.size() ? parameters[(size_t) index].get() : nullptr;
}

const ZGraphControlParameters* ZControlBaseComponent::ZgetGraphDefinition(int graphKind) const noexcept
{
    return graphKind >= 0 && graphKind < numGraphKinds ? graphs[(size_t) graphKind].get() : nullptr;
}

//==============================================================================
void ZControlBaseComponent::zclearParameters()
{
    // The 3rd-party and generic caches point into the list; they go with it.
    thirdPartyCache = nullptr;
    genericCache = nullptr;
    parameters.clear();
    addresses.clear();
}

void ZControlBaseComponent::zappendParameter(std::unique_ptr<ZDSPParameterID> identity)
{
    identity->ZupdateParamKey();
    addresses.insert(identity->ZupdateAddress());
    parameters.push_back(std::move(identity));
}

std::unique_ptr<ZDSPParameterID> ZControlBaseComponent::zmakeIdentityOfKind() const
{
    switch (kind)
    {
        case zanvorKind:
            return std::make_unique<ZDSPZanvorParameterID>();
        case thirdPartyKind:
            return std::make_unique<ZDSP3rdPartyParameterID>();
        case genericKind:
        case luaDriverKind:
            return std::make_unique<ZDSPGenericParameterID>();
        case kelbrandorKind:
            return std::make_unique<ZDSPKelbrandorParameterID>();
        default:
            return nullptr;
    }
}

//==============================================================================
void ZControlBaseComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDragableComponent::ZobjectClone(target, deepCopy);

    auto* control = zcloneTargetAs<ZControlBaseComponent>(target, "ZControlBaseComponent");
    if (control == nullptr)
        return;

    control->moduleTypeOne = moduleTypeOne;
    control->kind = kind;
    control->onlineDisabled = onlineDisabled;
    control->showUnit = showUnit;
    control->maximum = maximum;
    control->minimum = minimum;
    control->step = step;
    control->fixedValue = fixedValue;
    control->description = description;
    control->currentValue = currentValue;
    control->nonControllable = nonControllable;
    control->moduleAttached = moduleAttached;
    control->networkDelay = networkDelay;
    control->toAllDevices = toAllDevices;
    control->allDeviceIds = allDeviceIds;
    control->allDSPTypes = allDSPTypes;
    control->useAux = useAux;
    control->alwaysOnline = alwaysOnline;
    control->label = label;
    control->labelFromParameter = labelFromParameter;

    control->zclearParameters();
    if (kind < zanvorKind || kind > kelbrandorKind)
    {
        ZwriteLog(ZLOG_ERROR, "ZControlBaseComponent::ZobjectClone: Invalid Control Type");
        return;
    }

    for (const auto& identity : parameters)
    {
        auto copy = control->zmakeIdentityOfKind();
        copy->ZcopyFrom(identity.get());
        control->zappendParameter(std::move(copy));
    }
    if (! control->parameters.empty())
        control->zobtainDSPParameterCache(control->parameters.front().get());

    for (size_t index = 0; index < graphs.size(); ++index)
    {
        control->graphs[index].reset();
        if (graphs[index] != nullptr)
        {
            control->graphs[index] = std::make_unique<ZGraphControlParameters>();
            control->graphs[index]->ZcopyFrom(graphs[index].get());
        }
    }
}

void ZControlBaseComponent::ZcloneDynamicDisplayNames(ZBaseObject& target)
{
    ZDragableComponent::ZcloneDynamicDisplayNames(target);

    auto* control = dynamic_cast<ZControlBaseComponent*>(&target);
    if (control == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZExpandableComponent::ZcloneDynamicDisplayNames: Invalid object type!");
        return;
    }

    control->maximum = maximum;
    control->minimum = minimum;
    control->step = step;
}

void ZControlBaseComponent::ZclearDynamicDisplayNames()
{
    ZDragableComponent::ZclearDynamicDisplayNames();
    maximum = noMaximum;
    minimum = noMinimum;
    step = noStep;
    fixedValue = noValue;
}

//==============================================================================
bool ZControlBaseComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    ZASSERT_MESSAGE_THREAD();

    if (! ZDragableComponent::ZloadXMLAttribute(element))
        return false;

    // A control read again starts from no parameters: what it had must not survive under the
    // parameters of the element.
    ZreleaseDSPProxies();
    zclearParameters();
    for (auto& graph : graphs)
        graph.reset();

    const auto flag = [&element](const ZXMLKey& key) { return ZxmlToBool(element.getStringAttribute(key)); };

    if (flag(ControlBaseKeys::THIRD_PARTY) || flag(ControlBaseKeys::OLDER_3RD_PARTY))
        kind = thirdPartyKind;
    else if (flag(ControlBaseKeys::GENERIC))
        kind = genericKind;
    else if (flag(ControlBaseKeys::LUA_DRIVER))
        kind = luaDriverKind;
    else if (flag(ControlBaseKeys::KELBRANDOR))
        kind = kelbrandorKind;
    else
        kind = zanvorKind;

    showUnit = element.getStringAttribute(ControlBaseKeys::SHOW_UNIT) != ZboolToXML(false);
    maximum = ZreadIntAttribute(element, ControlBaseKeys::MAX, noMaximum);
    minimum = ZreadIntAttribute(element, ControlBaseKeys::MIN, noMinimum);
    step = ZreadIntAttribute(element, ControlBaseKeys::STEP, noStep);
    fixedValue = ZreadIntAttribute(element, ControlBaseKeys::VALUE, noValue);
    description = element.getStringAttribute(ControlBaseKeys::CTRL_DESC);
    nonControllable = flag(ControlBaseKeys::NON_CONTROLLABLE);
    onlineDisabled = flag(ControlBaseKeys::ONLINE_DISABLE);
    useAux = flag(ControlBaseKeys::USE_AUX);
    alwaysOnline = flag(ControlBaseKeys::ALWAYS_ONLINE);
    networkDelay = ZreadIntAttribute(element, ControlBaseKeys::NET_DELAY, noNetworkDelay);
    toAllDevices = flag(ControlBaseKeys::TO_ALL_DEVICES);
    zreadAllDeviceLists(element);

    // The older file format keeps the control's one Zanvor parameter in the control's own
    // attributes.
    if (element.getStringAttribute(ZXMLKeys::DSPParameterID::MOD_DEF_NAME).isNotEmpty())
    {
        auto identity = std::make_unique<ZDSPZanvorParameterID>();
        if (! identity->ZloadXML(element))
        {
            ZwriteLog(ZLOG_ERROR,
                      "ZControlBaseComponent->ZloadXMLAttribute: Error loading old version parameter ID "
                      "from XML. XML read aborted!");
            return false;
        }
        auto* first = identity.get();
        zappendParameter(std::move(identity));
        zobtainDSPParameterCache(first);
    }

    return true;
}

bool ZControlBaseComponent::zreadAllDeviceLists(const juce::XmlElement& element)
{
    allDeviceIds.clear();
    allDSPTypes.clear();
    if (! toAllDevices)
        return true;

    juce::StringArray ids, types;
    ids.addTokens(element.getStringAttribute(ControlBaseKeys::ALL_DEVICE_ID), " \n\r\t", {});
    types.addTokens(element.getStringAttribute(ControlBaseKeys::ALL_DSP_TYPE), " \n\r\t", {});
    ids.removeEmptyStrings();
    types.removeEmptyStrings();

    const int count = juce::jmin(ids.size(), types.size());
    for (int index = 0; index < count; ++index)
    {
        allDeviceIds.add(ZreadInteger(ids[index], ControlBaseKeys::ALL_DEVICE_ID.name));
        allDSPTypes.add((int) ZreadInteger(types[index], ControlBaseKeys::ALL_DSP_TYPE.name,
                                           std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return true;
}

bool ZControlBaseComponent::ZloadXML(const juce::XmlElement& element)
{
    ZASSERT_MESSAGE_THREAD();

    if (! ZDragableComponent::ZloadXML(element))
        return false;

    if (! zreadParameterChildren(element) || ! zreadGraphChildren(element) || ! zreadOwnGraphs(element))
        return false;

    return zremapAllDSPProxy();
}

bool ZControlBaseComponent::zreadParameterChildren(const juce::XmlElement& element)
{
    struct ChildKind
    {
        const char* tag;
        std::unique_ptr<ZDSPParameterID> (*make)();
        const char* failure;
    };

    static const ChildKind childKinds[] {
        { ZXMLKeys::DSPParameterID::element,
          []() -> std::unique_ptr<ZDSPParameterID> { return std::make_unique<ZDSPZanvorParameterID>(); },
          "ZControlBaseComponent->ZloadXML: Error loading parameter ID from XML. XML read aborted!" },
        { ZXMLKeys::ThirdPartyParameterID::element,
          []() -> std::unique_ptr<ZDSPParameterID> { return std::make_unique<ZDSP3rdPartyParameterID>(); },
          "ZControlBaseComponent->ZloadXML: Error loading 3rd party parameter ID from XML. XML read aborted!" },
        { ZXMLKeys::ThirdPartyParameterID::olderElement,
          []() -> std::unique_ptr<ZDSPParameterID> { return std::make_unique<ZDSP3rdPartyParameterID>(); },
          "ZControlBaseComponent->ZloadXML: Error loading 3rd party parameter ID from XML. XML read aborted!" },
        { ZXMLKeys::GenericParameterID::element,
          []() -> std::unique_ptr<ZDSPParameterID> { return std::make_unique<ZDSPGenericParameterID>(); },
          "ZControlBaseComponent->ZloadXML: Error loading generic parameter ID from XML. XML read aborted!" },
        { ZXMLKeys::KelbrandorParameterID::element,
          []() -> std::unique_ptr<ZDSPParameterID> { return std::make_unique<ZDSPKelbrandorParameterID>(); },
          "ZControlBaseComponent->ZloadXML: Error loading kelbrandor parameter ID from XML. XML read aborted!" },
    };

    // A template of a control for all devices becomes one parameter per device. Each template
    // replaces what the one before it made, so only the last is expanded: once, not once per
    // template, which would cost templates times devices.
    const bool expands = toAllDevices && ! allDeviceIds.isEmpty();
    std::unique_ptr<ZDSPParameterID> lastTemplate;

    for (const auto& childKind : childKinds)
    {
        for (const auto* child : element.getChildWithTagNameIterator(childKind.tag))
        {
            auto identity = childKind.make();
            if (! identity->ZloadXML(*child))
            {
                ZwriteLog(ZLOG_ERROR, childKind.failure);
                return false;
            }

            if (auto* generic = dynamic_cast<ZDSPGenericParameterID*>(identity.get()))
                if (generic->ZgetDescName().isEmpty())
                    generic->ZsetDescName(description);

            if (expands && dynamic_cast<ZDSPZanvorParameterID*>(identity.get()) != nullptr)
            {
                lastTemplate = std::move(identity);
                continue;
            }

            const bool first = parameters.empty();
            auto* taken = identity.get();
            zappendParameter(std::move(identity));
            if (first)
                zobtainDSPParameterCache(taken);
        }

        // The templates are the first kind read; the others join the expanded parameters.
        if (lastTemplate != nullptr)
        {
            ZexpandToAllDevices(*static_cast<ZDSPZanvorParameterID*>(lastTemplate.get()));
            lastTemplate.reset();
            if (! parameters.empty())
                zobtainDSPParameterCache(parameters.front().get());
        }
    }
    return true;
}

bool ZControlBaseComponent::zreadGraphChildren(const juce::XmlElement& element)
{
    namespace GraphKeys = ZXMLKeys::GraphControlParameters;

    for (const auto* child : element.getChildWithTagNameIterator(GraphKeys::element))
    {
        // The kind is the record's index: a kind from outside never reaches the array unchecked.
        const int graphKind = ZreadIntAttribute(*child, GraphKeys::GRAPH_TYPE, 0);
        if (graphKind < 0 || graphKind >= numGraphKinds)
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZControlBaseComponent->ZloadXML: Invalid graph type definition ID:"
                                + juce::String(graphKind));
            continue;
        }

        auto record = std::make_unique<ZGraphControlParameters>();
        if (! record->ZloadXML(*child))
        {
            ZwriteLog(ZLOG_ERROR,
                      "ZControlBaseComponent->ZloadXML: Error loading graph ID from XML. XML read aborted!");
            return false;
        }

        auto& slot = graphs[(size_t) graphKind];
        if (slot != nullptr)
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZControlBaseComponent->ZloadXML: Duplicate graph type definition ID:"
                                + juce::String(graphKind));
            continue;
        }
        record->graphKind = graphKind;
        slot = std::move(record);
    }
    return true;
}

bool ZControlBaseComponent::zreadOwnGraphs(const juce::XmlElement& element)
{
    const int graphType = ZreadIntAttribute(element, ControlBaseKeys::GRAPH_TYPE, -1);
    if (graphType == -1)
        return true;

    const auto moduleId = ZreadIntegerAttribute<juce::uint16>(element, ControlBaseKeys::DEVICE_PERM_ID, 0);

    if (graphType == loudspeakerGraphType)
    {
        // Index 0 counts as taken too: the three records replace nothing that is already there.
        static constexpr int loudspeakerKinds[] { 0, 5, 6 };
        if (graphs[0] != nullptr || graphs[5] != nullptr || graphs[6] != nullptr || graphs[7] != nullptr)
        {
            ZwriteLog(ZLOG_ERROR,
                      "ZControlBaseComponent->ZloadXML: Error loading QuarConsole LoudSpeaker Graph ID: Duplicate ID");
            return false;
        }

        std::array<std::unique_ptr<ZGraphControlParameters>, 3> records;
        for (size_t index = 0; index < records.size(); ++index)
        {
            records[index] = std::make_unique<ZGraphControlParameters>();
            records[index]->graphKind = loudspeakerKinds[index];
            if (! records[index]->ZloadXML(element))
            {
                ZwriteLog(ZLOG_ERROR,
                          "ZControlBaseComponent->ZloadXML: Error loading QuarConsole LoudSpeaker Graph ID:");
                return false;
            }
            records[index]->moduleId = moduleId;
            records[index]->moduleDefinitionName = records[0]->moduleDefinitionName;
        }
        for (size_t index = 0; index < records.size(); ++index)
            graphs[(size_t) loudspeakerKinds[index]] = std::move(records[index]);
        return true;
    }

    if (graphType < 0 || graphType >= numGraphKinds)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZControlBaseComponent->ZloadXML: Invalid QuarConsole graph type definition ID:"
                            + juce::String(graphType));
        return true;
    }

    auto record = std::make_unique<ZGraphControlParameters>();
    if (! record->ZloadXML(element))
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZControlBaseComponent->ZloadXML: Error loading QuarConsole graph ID from XML. XML read aborted!");
        return false;
    }
    record->moduleId = moduleId;

    auto& slot = graphs[(size_t) graphType];
    if (slot != nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZControlBaseComponent->ZloadXML: Duplicate QuarConsole graph type definition ID:"
                            + juce::String(graphType));
        return true;
    }
    slot = std::move(record);
    return true;
}

//==============================================================================
bool ZControlBaseComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    if (! ZwriteText(juce::String("\n<") + ZNameTables::COMPONENT, stream)
        || ! ZDragableComponent::ZwriteXML(stream, mode, contextA, contextB))
        return false;

    // A control for all devices keeps its template only: the other parameters are made from it.
    const size_t written = toAllDevices ? juce::jmin<size_t>(1, parameters.size()) : parameters.size();
    for (size_t index = 0; index < written; ++index)
        if (! parameters[index]->ZwriteXML(stream))
            return false;

    for (const auto& graph : graphs)
        if (graph != nullptr && ! graph->ZwriteXML(stream))
            return false;

    return ZwriteText(juce::String("\n</") + ZNameTables::COMPONENT + ">", stream);
}

bool ZControlBaseComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZDragableComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    const struct
    {
        const ZXMLKey& key;
        int kindOf;
    } kindMarkers[] { { ControlBaseKeys::THIRD_PARTY, thirdPartyKind },
                      { ControlBaseKeys::GENERIC, genericKind },
                      { ControlBaseKeys::LUA_DRIVER, luaDriverKind },
                      { ControlBaseKeys::KELBRANDOR, kelbrandorKind } };
    for (const auto& marker : kindMarkers)
        if (kind == marker.kindOf && ! ZwriteAttribute(stream, marker.key, true))
            return false;

    if (! showUnit && ! ZwriteAttribute(stream, ControlBaseKeys::SHOW_UNIT, false))
        return false;

    const struct
    {
        const ZXMLKey& key;
        int value;
        int unset;
    } numbers[] { { ControlBaseKeys::MAX, maximum, noMaximum },
                  { ControlBaseKeys::MIN, minimum, noMinimum },
                  { ControlBaseKeys::STEP, step, noStep },
                  { ControlBaseKeys::VALUE, fixedValue, noValue } };
    for (const auto& number : numbers)
        if (number.value != number.unset && ! ZwriteAttribute(stream, number.key, number.value))
            return false;

    if (description.isNotEmpty() && ! ZwriteAttribute(stream, ControlBaseKeys::CTRL_DESC, description))
        return false;

    const struct
    {
        const ZXMLKey& key;
        bool set;
    } flags[] { { ControlBaseKeys::NON_CONTROLLABLE, nonControllable },
                { ControlBaseKeys::ONLINE_DISABLE, onlineDisabled },
                { ControlBaseKeys::USE_AUX, useAux },
                { ControlBaseKeys::ALWAYS_ONLINE, alwaysOnline } };
    for (const auto& entry : flags)
        if (entry.set && ! ZwriteAttribute(stream, entry.key, true))
            return false;

    if (networkDelay != noNetworkDelay && ! ZwriteAttribute(stream, ControlBaseKeys::NET_DELAY, networkDelay))
        return false;

    if (toAllDevices)
    {
        juce::StringArray ids, types;
        for (const auto id : allDeviceIds)
            ids.add(juce::String(id));
        for (const auto type : allDSPTypes)
            types.add(juce::String(type));

        if (! ZwriteAttribute(stream, ControlBaseKeys::TO_ALL_DEVICES, true)
            || ! ZwriteAttribute(stream, ControlBaseKeys::ALL_DEVICE_ID, ids.joinIntoString(" "))
            || ! ZwriteAttribute(stream, ControlBaseKeys::ALL_DSP_TYPE, types.joinIntoString(" ")))
            return false;
    }

    if (contextA != 0 && zisDSPModuleKind() && definitionCache != nullptr)
        return zwriteExportAttributes(stream);

    return true;
}

bool ZControlBaseComponent::zwriteExportAttributes(juce::OutputStream& stream)
{
    const int lowest = ZgetMinValue();
    const int highest = ZgetMaxValue();
    const int stepSize = ZgetStep();

    if (! ZwriteAttribute(stream, ControlBaseKeys::D_MAX, highest)
        || ! ZwriteAttribute(stream, ControlBaseKeys::D_MIN, lowest)
        || ! ZwriteAttribute(stream, ControlBaseKeys::D_STEP, stepSize)
        || ! ZwriteAttribute(stream, ControlBaseKeys::UNIT, definitionCache->ZgetUnit())
        || ! ZwriteAttribute(stream, ControlBaseKeys::PRECISION, (int) definitionCache->ZgetPrecision()))
        return false;

    if (definitionCache->ZhasValueTexts() && ! ZwriteAttribute(stream, ControlBaseKeys::MAP_STR, true))
        return false;

    // Counted in 64 bits, so a range that ends at the largest int ends; a step of 0 or below would
    // never advance, so it ends after the first text.
    for (juce::int64 rawValue = lowest; rawValue <= highest; rawValue += stepSize)
    {
        const auto key = juce::String(ControlBaseKeys::valueTextPiece) + juce::String(rawValue);
        if (! ZwriteText(ZcomposedKeyPrefix(key) + ZescapeXML(ZgetValueText((int) rawValue)) + ZXMLKeys::closingQuote,
                         stream))
            return false;
        if (stepSize <= 0)
            break;
    }
    return true;
}

//==============================================================================
void ZControlBaseComponent::ZaddControlListener(ZControlComponentListener* listener)
{
    controlListeners.Zadd(listener);
}

void ZControlBaseComponent::ZremoveControlListener(ZControlComponentListener* listener)
{
    controlListeners.Zremove(listener);
}

void ZControlBaseComponent::ztellConnection()
{
    ztellConnection(connected && ! onlineDisabled);
}

void ZControlBaseComponent::ztellConnection(bool usable)
{
    controlListeners.ZcallLastToFirst([this, usable](ZControlComponentListener& listener)
                                      { listener.ZcontrolConnectionChanged(*this, usable); });
}

void ZControlBaseComponent::ztellValueChanged()
{
    controlListeners.ZcallLastToFirst([this](ZControlComponentListener& listener)
                                      { listener.ZcontrolValueChanged(*this); });
}

//==============================================================================
ZParameterDefinition* ZControlBaseComponent::zobtainDSPParameterCache(ZDSPParameterID* identity)
{
    if (identity == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZControlBaseComponent->zobtainDSPParameterCache: Error obtaining parameter definition");
        definitionCache = nullptr;
        return nullptr;
    }

    if (zisDSPModuleKind())
    {
        thirdPartyCache = nullptr;
        genericCache = nullptr;
        definitionCache = nullptr;

        auto* module =
            dynamic_cast<ZDSPModuleDefinition*>(ZDefinitionAccess::ZfindDefinitionByName(identity->ZgetModuleName()));
        if (kind == zanvorKind)
        {
            moduleTypeOne = identity->ZgetModuleType() == 1;
            if (module != nullptr)
                definitionCache = module->ZgetParameterDefinition((std::int8_t) identity->ZgetParamID());
        }
        else
        {
            // A Kelbrandor module's parameters are named by the device's control names.
            auto* awModule = dynamic_cast<ZAWDSPModuleDefinition*>(module);
            auto* kelbrandor = dynamic_cast<ZDSPKelbrandorParameterID*>(identity);
            if (awModule != nullptr && kelbrandor != nullptr)
                definitionCache = awModule->ZfindParameterByName(kelbrandor->ZgetDescriptor().controlName);
            if (definitionCache == nullptr)
                ZwriteLog(
                    ZLOG_ERROR,
                    "ZControlBaseComponent->zobtainDSPParameterCache: Error obtaining Kelbrandor parameter cache");
        }

        if (definitionCache != nullptr)
        {
            currentValue = definitionCache->ZgetDefaultValue();
            zcomputeValueFields();
        }
        return definitionCache;
    }

    definitionCache = nullptr;
    thirdPartyCache = nullptr;
    genericCache = nullptr;
    if (kind == thirdPartyKind)
        thirdPartyCache = dynamic_cast<ZDSP3rdPartyParameterID*>(identity);
    else
        genericCache = dynamic_cast<ZDSPGenericParameterID*>(identity);

    if (thirdPartyCache == nullptr && genericCache == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZControlBaseComponent->zobtainDSPParameterCache: Error obtaining 3rd party parameter cache");
        return nullptr;
    }

    // The device value that the current raw value stands for in the control's range.
    const int raw = currentRawValue;
    currentValue = thirdPartyCache != nullptr ? thirdPartyCache->ZmapRangeToDSPValue(maximum, minimum, raw)
                                              : genericCache->ZmapRangeToDSPValue(maximum, minimum, raw);
    zsetFieldsFromDevice(raw, thirdPartyCache == nullptr);
    return nullptr;
}

//==============================================================================
double ZControlBaseComponent::zscaleFactor() const
{
    // A PRECISION beyond what a double holds scales to infinity, which the saturating
    // conversions take to the limits.
    return std::pow(10.0, (double) definitionCache->ZgetPrecision());
}

int ZControlBaseComponent::zintOf(const juce::var& value)
{
    if (value.isDouble())
        return ZSaturatingConversions::ZtruncateToInt32((double) value);
    if (value.isInt64())
        return ZSaturatingConversions::ZclampToInt32((juce::int64) value);
    return (int) value;
}

void ZControlBaseComponent::zsetFieldsFromDefinition(int raw)
{
    currentRawValue = raw;
    currentRealValue = definitionCache->ZgetScaledValue(raw);
    currentDisplayValue = definitionCache->ZgetRoundedValue(raw);
    valueText = definitionCache->ZgetMappedString(raw) + (showUnit ? definitionCache->ZgetUnit() : juce::String());
}

void ZControlBaseComponent::zsetFieldsFromDevice(int raw, bool generic)
{
    currentRawValue = raw;
    if (generic)
    {
        currentRealValue = currentDisplayValue = genericCache->ZDSPValueToReal(raw);
        valueText = genericCache->ZgetDSPValueText(raw) + (showUnit ? genericCache->ZgetDSPUnit() : juce::String());
    }
    else
    {
        currentRealValue = currentDisplayValue = thirdPartyCache->ZDSPValueToReal(raw);
        valueText =
            thirdPartyCache->ZgetDSPValueText(raw) + (showUnit ? thirdPartyCache->ZgetDSPUnit() : juce::String());
    }
}

void ZControlBaseComponent::zcomputeValueFields()
{
    if (definitionCache != nullptr)
        zsetFieldsFromDefinition(zintOf(currentValue));
    else if (kind == thirdPartyKind && thirdPartyCache != nullptr)
        zsetFieldsFromDevice(thirdPartyCache->ZmapDSPValueToRange(maximum, minimum, zintOf(currentValue)), false);
    else if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
        zsetFieldsFromDevice(genericCache->ZmapDSPValueToRange(maximum, minimum, zintOf(currentValue)), true);
}

void ZControlBaseComponent::ZsetCurrentValue(const juce::var& value)
{
    if (value == currentValue && value.hasSameTypeAs(currentValue))
        return;

    currentValue = value;
    zcomputeValueFields();
    ztellValueChanged();
}

void ZControlBaseComponent::ZrecomputeValueFields()
{
    zcomputeValueFields();
    ztellValueChanged();
}

//==============================================================================
int ZControlBaseComponent::ZgetMinValue() const
{
    return definitionCache != nullptr ? definitionCache->ZgetEffectiveMin(minimum) : minimum;
}

int ZControlBaseComponent::ZgetMaxValue() const
{
    return definitionCache != nullptr ? definitionCache->ZgetEffectiveMax(maximum) : maximum;
}

int ZControlBaseComponent::ZgetStep() const
{
    return definitionCache != nullptr ? definitionCache->ZgetEffectiveStep(step) : step;
}

int ZControlBaseComponent::ZgetMinimum() const
{
    if (definitionCache != nullptr)
        return definitionCache->ZgetMinimum();
    if (kind == thirdPartyKind && thirdPartyCache != nullptr)
        return thirdPartyCache->ZgetDSPMin();
    if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
        return genericCache->ZgetDSPMin();
    return minimum;
}

int ZControlBaseComponent::ZgetMaximum() const
{
    if (definitionCache != nullptr)
        return definitionCache->ZgetMaximum();
    if (kind == thirdPartyKind && thirdPartyCache != nullptr)
        return thirdPartyCache->ZgetDSPMax();
    if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
        return genericCache->ZgetDSPMax();
    return maximum;
}

void ZControlBaseComponent::ZsetMinimum(int newMinimum)
{
    minimum = definitionCache != nullptr ? juce::jmax(newMinimum, definitionCache->ZgetMinimum()) : newMinimum;
}

void ZControlBaseComponent::ZsetMaximum(int newMaximum)
{
    maximum = definitionCache != nullptr ? juce::jmin(newMaximum, definitionCache->ZgetMaximum()) : newMaximum;
}

void ZControlBaseComponent::ZsetStep(int newStep)
{
    step = definitionCache != nullptr && newStep != noStep ? juce::jmax(newStep, definitionCache->ZgetStep()) : newStep;
}

//==============================================================================
int ZControlBaseComponent::ZrealToValue(double real) const
{
    if (definitionCache != nullptr)
        return ZSaturatingConversions::ZroundHalfUp32(real * zscaleFactor());
    if (kind == thirdPartyKind && thirdPartyCache != nullptr)
        return thirdPartyCache->ZrealToDSPValue(real);
    if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
        return genericCache->ZrealToDSPValue(real);
    return currentRawValue;
}

int ZControlBaseComponent::ZrealToValueInRange(double real) const
{
    const int rawValue = ZrealToValue(real);
    const int lowest = definitionCache != nullptr ? ZgetMinValue() : minimum;
    const int highest = definitionCache != nullptr ? ZgetMaxValue() : maximum;
    return rawValue < lowest || rawValue > highest ? currentRawValue : rawValue;
}

juce::var ZControlBaseComponent::ZrealToRawValue(double real)
{
    if (definitionCache != nullptr)
    {
        const int rawValue = ZSaturatingConversions::ZroundHalfUp32(real * zscaleFactor());
        if (rawValue >= ZgetMinValue() && rawValue <= ZgetMaxValue())
            currentValue = rawValue;
    }
    else if (kind == thirdPartyKind && thirdPartyCache != nullptr)
    {
        currentValue = thirdPartyCache->ZrangeRealToDSPValue(real, maximum, minimum);
    }
    else if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
    {
        currentValue = genericCache->ZrangeRealToDSPValue(real, maximum, minimum);
    }
    return currentValue;
}

double ZControlBaseComponent::ZvalueToReal(int rawValue) const
{
    if (definitionCache != nullptr)
        return definitionCache->ZgetRoundedValue(rawValue);
    if (kind == thirdPartyKind && thirdPartyCache != nullptr)
        return thirdPartyCache->ZDSPValueToReal(rawValue);
    if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
        return genericCache->ZDSPValueToReal(rawValue);
    return 0.0;
}

double ZControlBaseComponent::ZvalueToDisplayReal(int rawValue) const
{
    if (definitionCache != nullptr)
        return definitionCache->ZgetRoundedValue(rawValue);
    if (kind == thirdPartyKind && thirdPartyCache != nullptr)
        return thirdPartyCache->ZDSPValueToRangeReal(maximum, minimum, rawValue);
    if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
        return genericCache->ZDSPValueToRangeReal(maximum, minimum, rawValue);
    return currentRealValue;
}

void ZControlBaseComponent::ZgetOwnRange(int& ownMaximum, int& ownMinimum, int& ownStep) const
{
    ownMaximum = maximum;
    ownMinimum = minimum;
    ownStep = step;
}

bool ZControlBaseComponent::ZgetDefinitionRange(int& definitionMaximum, int& definitionMinimum,
                                                int& definitionStep) const
{
    if (definitionCache == nullptr)
        return false;
    definitionMaximum = definitionCache->ZgetMaximum();
    definitionMinimum = definitionCache->ZgetMinimum();
    definitionStep = definitionCache->ZgetStep();
    return true;
}

double ZControlBaseComponent::ZrawToDisplayValue(int raw) const
{
    const bool converts = definitionCache != nullptr || (kind == thirdPartyKind && thirdPartyCache != nullptr)
        || ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr);
    return converts ? ZvalueToDisplayReal(raw) : (double) raw;
}

int ZControlBaseComponent::ZgetParameterValueType() const
{
    return definitionCache != nullptr ? definitionCache->ZgetValueType() : -1;
}

juce::String ZControlBaseComponent::ZgetValueText(int rawValue) const
{
    if (definitionCache != nullptr)
    {
        const auto& names = ZgetDisplayNames();
        if (ZhasDisplayNames() && rawValue >= 0 && rawValue < names.size() && names[rawValue].isNotEmpty())
            return names[rawValue];
        return definitionCache->ZgetMappedString(rawValue) + definitionCache->ZgetUnit();
    }
    if (kind == thirdPartyKind && thirdPartyCache != nullptr)
        return thirdPartyCache->ZgetDSPValueText(rawValue);
    if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
        return genericCache->ZgetDSPValueText(rawValue);
    return {};
}

juce::String ZControlBaseComponent::ZgetScaledValueText(int rawValue) const
{
    if (definitionCache != nullptr)
        return ZgetValueText(rawValue);
    if (kind == thirdPartyKind && thirdPartyCache != nullptr)
        return thirdPartyCache->ZgetRangeValueText(maximum, minimum, rawValue);
    if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
        return genericCache->ZgetRangeValueText(maximum, minimum, rawValue);
    return {};
}

juce::String ZControlBaseComponent::ZgetCurrentValueText() const
{
    return valueText;
}

juce::StringArray ZControlBaseComponent::ZgetValueListTexts() const
{
    return definitionCache != nullptr ? definitionCache->ZgetValueListTexts() : juce::StringArray();
}

juce::Array<int> ZControlBaseComponent::ZgetValueListIDs() const
{
    return definitionCache != nullptr ? definitionCache->ZgetValueListItemIDs() : juce::Array<int>();
}

juce::String ZControlBaseComponent::ZgetPrecisionText() const
{
    static const char* const texts[] { "No decimal (value x 1)", "1 decimal place (value x 10)",
                                       "2 decimal places (value x 100)", "3 decimal places (value x 1000)",
                                       "4 decimal places (value x 10000)" };

    if (! zisDSPModuleKind() || dynamic_cast<ZDSPZanvorParameterID*>(ZgetParameter(0)) == nullptr)
        return {};
    if (definitionCache == nullptr)
        return texts[0];

    const int precision = definitionCache->ZgetPrecision();
    return precision >= 0 && precision <= 4 ? texts[precision] : juce::String();
}

//==============================================================================
void ZControlBaseComponent::ZsetDSPType(int type)
{
    if (! zisDSPModuleKind())
        return;

    for (auto& identity : parameters)
        if (auto* zanvor = dynamic_cast<ZDSPZanvorParameterID*>(identity.get()))
            if (zanvor->ZgetDSPType() != type)
                zanvor->ZsetDSPType(type); // marks the path and recomputes the key
}

void ZControlBaseComponent::ZsetDevicePermID(juce::uint16 permId)
{
    for (auto& identity : parameters)
        identity->ZsetDevicePermID(permId);
}

void ZControlBaseComponent::ZsetModuleID(juce::uint16 moduleId)
{
    for (auto& identity : parameters)
    {
        identity->ZsetModuleID(moduleId);
        identity->ZupdateParamKey();
    }
}

void ZControlBaseComponent::ZsetDSPParameterChannelID(juce::uint8 channel)
{
    zsetSingleParameterPart(
        "ZControlBaseComponent::ZsetDSPParameterChannelID: Cannot setup Channel ID for multiple DSP paremeter",
        [channel](ZDSPParameterID& identity) { identity.ZsetChannelID(channel); });
}

void ZControlBaseComponent::ZsetDSPParameterAuxID(juce::uint8 aux)
{
    zsetSingleParameterPart("ZControlBaseComponent::ZsetDSPParameterAuxID: Cannot setup Aux ID for multiple DSP paremeter",
                            [aux](ZDSPParameterID& identity) { identity.ZsetAuxID(aux); });
}

void ZControlBaseComponent::zsetSingleParameterPart(const char* refusal,
                                                    const std::function<void(ZDSPParameterID&)>& change)
{
    if (parameters.size() > 1)
    {
        ZwriteLog(ZLOG_ERROR, refusal);
        return;
    }
    if (parameters.empty())
        return;

    change(*parameters.front());
    parameters.front()->ZupdateParamKey();
    // The address holds the channel and aux numbers, so the set follows it.
    ZrebuildAddressSet();
}

void ZControlBaseComponent::ZsetKelbrandorResourceNumber(juce::uint8 number)
{
    for (auto& identity : parameters)
        if (auto* kelbrandor = dynamic_cast<ZDSPKelbrandorParameterID*>(identity.get()))
            if (kelbrandor->ZgetDescriptor().offset != number)
                kelbrandor->ZsetAWOffset(number); // rebuilds the resource name
}

void ZControlBaseComponent::ZrebuildAddressSet()
{
    addresses.clear();
    for (auto& identity : parameters)
        addresses.insert(identity->ZupdateAddress());
}

int ZControlBaseComponent::ZgetBoundParameterDSPType() const
{
    if (zisDSPModuleKind())
        if (const auto* zanvor = dynamic_cast<const ZDSPZanvorParameterID*>(ZgetParameter(0)))
            return zanvor->ZgetDSPType();
    return 3;
}

void ZControlBaseComponent::ZcollectDeviceIDs(juce::Array<juce::int64>& deviceIds) const
{
    if (kind != zanvorKind)
        return;

    for (const auto& identity : parameters)
        if (dynamic_cast<const ZDSPZanvorParameterID*>(identity.get()) != nullptr)
            deviceIds.addIfNotAlreadyThere(identity->ZgetDeviceID());
}

void ZControlBaseComponent::ZexpandToAllDevices(const ZDSPZanvorParameterID& templateIdentity)
{
    if (! toAllDevices || allDeviceIds.isEmpty())
        return;

    // The template may be one of the parameters that are about to go.
    ZDSPZanvorParameterID kept;
    kept.ZcopyFrom(&templateIdentity);

    ZreleaseDSPProxies();
    ZunbindModule();
    zclearParameters();

    for (int index = 0; index < allDeviceIds.size(); ++index)
    {
        auto identity = std::make_unique<ZDSPZanvorParameterID>();
        identity->ZcopyFrom(&kept);
        identity->ZsetDeviceID(allDeviceIds[index]);

        const int dspType = allDSPTypes[index];
        if (identity->ZgetDSPType() != dspType)
            identity->ZsetDSPType(dspType);

        // The processor module of a design is named by family.
        const auto moduleName = identity->ZgetModuleName();
        if ((dspType == 1 || dspType == 2) && moduleName == "CPU____0")
            identity->ZsetModuleName(juce::String("TOLCPU_0"));
        else if (dspType == 0 && moduleName == "TOLCPU_0")
            identity->ZsetModuleName(juce::String("CPU____0"));

        zappendParameter(std::move(identity));
    }
}

//==============================================================================
void ZControlBaseComponent::ZreleaseDSPProxies()
{
    for (auto* proxy : proxies)
    {
        proxy->removeChangeListener(&ZasChangeListener());
        proxy->removeActionListener(&ZasActionListener());
        zsubscribeProxy(*proxy, false);
        proxy->ZdecrementPendingCount();
    }
    proxies.clear();
}

bool ZControlBaseComponent::zattachProxy(juce::int64 deviceId, ZDSPParameterID& identity, const char* failure)
{
    auto* manager = ZDSPProxyManager::ZgetInstance();
    auto* proxy = manager != nullptr ? manager->ZgetDSPProxyObject(deviceId, &identity) : nullptr;
    if (proxy == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, failure);
        return false;
    }

    // The broadcasters add a listener once, whatever the number of parameters on one proxy.
    proxy->addChangeListener(&ZasChangeListener());
    proxy->addActionListener(&ZasActionListener());
    proxy->ZincrementPendingCount();
    zsubscribeProxy(*proxy, true);
    proxies.add(proxy);
    return true;
}

void ZControlBaseComponent::zsettleConnection()
{
    bool now = true;
    if (toAllDevices)
        now = std::any_of(proxies.begin(), proxies.end(), [](const ZDSPProxy* proxy) { return proxy->ZisOnline(); });
    else if (! alwaysOnline)
        now = std::all_of(proxies.begin(), proxies.end(), [](const ZDSPProxy* proxy) { return proxy->ZisUsable(); });

    connected = now;
    ztellConnection();
}

bool ZControlBaseComponent::zremapAllDSPProxy()
{
    ZreleaseDSPProxies();
    if (parameters.empty())
        return true;

    // A parameter that has no current value on the device is not followed.
    if (definitionCache != nullptr && definitionCache->ZisNotCurrentValue())
    {
        connected = false;
        ztellConnection();
        return true;
    }

    for (auto& identity : parameters)
        if (! zattachProxy(identity->ZgetDeviceID(), *identity,
                           "ZControlBaseComponent::zremapAllDSPProxy: Cannot obtain DSP Proxy"))
            return false;

    ZrefreshFromProxy();
    zsettleConnection();
    return true;
}

bool ZControlBaseComponent::zremapAllDSPProxyToNewDevice(juce::int64 deviceId, const ZGenericValueTable* driverTable)
{
    ZreleaseDSPProxies();
    if (parameters.empty())
        return true;

    if (definitionCache != nullptr && definitionCache->ZisNotCurrentValue())
    {
        connected = false;
        ztellConnection();
        return true;
    }

    for (size_t index = 0; index < parameters.size(); ++index)
    {
        auto* identity = parameters[index].get();
        if (identity == nullptr)
        {
            ZwriteLog(ZLOG_ERROR, "ZControlBaseComponent::zremapAllDSPProxyToNewDevice: Cannot obtain DSP Parameter");
            return false;
        }

        if (auto* generic = dynamic_cast<ZDSPGenericParameterID*>(identity);
            generic != nullptr && driverTable != nullptr)
            generic->ZsetValueTable(driverTable);
        identity->ZsetDeviceID(deviceId);
        identity->ZupdateParamKey();

        if (! zattachProxy(identity->ZgetDeviceID(), *identity,
                           "ZControlBaseComponent::zremapAllDSPProxyToNewDevice: Cannot obtain DSP Proxy"))
            return false;
    }

    ZrefreshFromProxy();
    zsettleConnection();
    return true;
}

void ZControlBaseComponent::ZrefreshFromProxy()
{
    if (! proxies.isEmpty())
        changeListenerCallback(proxies.getFirst());
}

bool ZControlBaseComponent::zisProxyConnected(const ZDSPProxy& notifying) const
{
    if (toAllDevices)
        return std::any_of(proxies.begin(), proxies.end(), [](const ZDSPProxy* proxy) { return proxy->ZisOnline(); });
    if (alwaysOnline)
        return true;
    return notifying.ZisUsable()
        && (proxies.size() <= 1
            || std::all_of(proxies.begin(), proxies.end(), [](const ZDSPProxy* proxy) { return proxy->ZisUsable(); }));
}

void ZControlBaseComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    ZASSERT_MESSAGE_THREAD();

    if (onlineMode == 0)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZControlBaseComponent::changeListenerCallback: Received DSP proxy update while NOT in online mode!");
        return;
    }

    // Only the proxies the control holds count; a message of one it has left is stale.
    auto* proxy = dynamic_cast<ZDSPProxy*>(source);
    if (proxy == nullptr || ! proxies.contains(proxy))
        return;

    const bool now = zisProxyConnected(*proxy);
    if (now != connected)
    {
        connected = now;
        ztellConnection();
    }

    // A proxy that has heard nothing from its device yet has no value to give.
    if (proxy->ZhasValue())
        ZsetCurrentValue(proxy->ZgetCurrentValue());
}

//==============================================================================
void ZControlBaseComponent::ZunbindModule()
{
    if (! zisDSPModuleKind())
    {
        moduleAttached = false;
        ZsendChangeMessage();
        return;
    }

    if (boundModule != nullptr)
    {
        boundModule->ZremoveModuleListener(this);
        // The remembered module keeps the control as its destroyed-listener, so its pointer never
        // outlives the module.
        if (boundModule != rememberedModule)
            boundModule->ZremoveListener(this);
        boundModule = nullptr;
    }
}

void ZControlBaseComponent::ZbindModule(ZCompilableComponent* module)
{
    ZASSERT_MESSAGE_THREAD();

    if (! zisDSPModuleKind())
    {
        moduleAttached = true;
        ZsendChangeMessage();
        return;
    }

    if (module == nullptr)
        module = rememberedModule;
    if (module == nullptr || module == boundModule)
        return;

    ZunbindModule();
    // The module remembered before is not followed any more, so its going is no longer news.
    if (rememberedModule != nullptr && rememberedModule != module)
        rememberedModule->ZremoveListener(this);

    boundModule = module;
    rememberedModule = module;
    module->ZaddListener(this);
    module->ZaddModuleListener(this);
}

void ZControlBaseComponent::ZrebindToModule(ZCompilableComponent* module)
{
    ZASSERT_MESSAGE_THREAD();

    ZreleaseDSPProxies();
    onlineMode = 0;
    ZbindModule(module);
    ZcurrentValueUpdatedHandler(0, true);
    ZupdateLabelFromParameter();
    ztellConnection(true);
}

void ZControlBaseComponent::ZgoOnline()
{
    ZASSERT_MESSAGE_THREAD();

    ZunbindModule();
    onlineMode = 1;
    // zremapAllDSPProxy tells the views when it settles the connection; a failure has logged.
    const bool remapped = zremapAllDSPProxy();
    ZupdateLabelFromParameter();
    if (! remapped)
        ztellConnection();
}

void ZControlBaseComponent::ZgoOnlineToDevice(juce::int64 deviceId, const ZGenericValueTable* driverTable)
{
    ZASSERT_MESSAGE_THREAD();

    ZunbindModule();
    onlineMode = 1;
    const bool remapped = zremapAllDSPProxyToNewDevice(deviceId, driverTable);
    ZupdateLabelFromParameter();
    if (! remapped)
        ztellConnection();
}

void ZControlBaseComponent::ZdetachAll()
{
    ZASSERT_MESSAGE_THREAD();

    ZunbindModule();
    ZreleaseDSPProxies();
    ZsetCurrentValue(0);
}

ZComponent* ZControlBaseComponent::ZgetBoundModuleRoot() const
{
    if (! zisDSPModuleKind() || onlineMode != 0 || boundModule == nullptr)
        return nullptr;

    ZComponent* root = boundModule;
    while (auto* parent = root->ZgetParentComponent())
        root = parent;
    return root;
}

//==============================================================================
int ZControlBaseComponent::ZsnapToStepGrid(int value) const
{
    if (definitionCache != nullptr)
        return definitionCache->ZsnapToStep(value, maximum, minimum, step);

    const bool hasIdentityCache = (kind == thirdPartyKind && thirdPartyCache != nullptr)
        || ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr);
    if (! hasIdentityCache || step == noStep || step <= 0 || ! (minimum < value && value < maximum))
        return value;

    return (int) ((juce::int64) value - ((juce::int64) value - minimum) % step);
}

void ZControlBaseComponent::zstoreRawValue(int value)
{
    if (definitionCache != nullptr)
    {
        currentValue = value;
        zsetFieldsFromDefinition(value);
    }
    else if (kind == thirdPartyKind && thirdPartyCache != nullptr)
    {
        currentValue = thirdPartyCache->ZmapRangeToDSPValue(maximum, minimum, value);
        zsetFieldsFromDevice(value, false);
    }
    else if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
    {
        currentValue = genericCache->ZmapRangeToDSPValue(maximum, minimum, value);
        zsetFieldsFromDevice(value, true);
    }
    else
    {
        currentRawValue = value;
        currentValue = value;
    }
}

bool ZControlBaseComponent::zsendCurrentValue(const juce::var& tableValue)
{
    if (onlineMode == 1)
    {
        // A control that repeats its sends forces them past the proxy's own equal-value check.
        for (auto* proxy : proxies)
        {
            proxy->ZsetNetworkDelay(networkDelay);
            proxy->ZupdateNetwork(currentValue, repeatSend, &ZasChangeListener());
        }
        return true;
    }

    if (onlineMode == 0)
    {
        if (boundModule == nullptr)
        {
            ZwriteLog(
                ZLOG_ERROR,
                "ZControlBaseComponent->ZupdateNetworkDSPValue: Error DSP module object null under offline edit mode");
            return false;
        }

        // The module tells its listeners (this control among them) and marks itself modified.
        // The module may go while its listeners are told; the destroyed-listener clears the pointer.
        bool written = true;
        for (const auto& identity : parameters)
        {
            if (boundModule == nullptr)
                return false;
            written = boundModule->ZsetCurrentValue(identity->ZgetAddress(), tableValue) && written;
        }
        return written;
    }

    ZwriteLog(ZLOG_ERROR, "ZControlBaseComponent->ZupdateNetworkDSPValue: Invalid Data Value Mode");
    return false;
}

bool ZControlBaseComponent::ZupdateNetworkDSPValue(int value)
{
    ZASSERT_MESSAGE_THREAD();

    const int adjusted = ZsnapToStepGrid(value);
    if (adjusted == currentRawValue && ! repeatSend)
        return true;

    zstoreRawValue(adjusted);
    return zsendCurrentValue(currentRawValue);
}

juce::String ZControlBaseComponent::zunitText() const
{
    if (! showUnit)
        return {};
    if (definitionCache != nullptr)
        return definitionCache->ZgetUnit();
    if ((kind == genericKind || kind == luaDriverKind) && genericCache != nullptr)
        return genericCache->ZgetDSPUnit();
    return {};
}

bool ZControlBaseComponent::ztakesTypedValue(bool genericToo, const char* refusal) const
{
    const bool generic = (kind == genericKind || kind == luaDriverKind) && genericCache != nullptr;
    if ((genericToo && generic) || (zisDSPModuleKind() && definitionCache != nullptr))
        return true;

    ZwriteLog(ZLOG_ERROR, refusal);
    return false;
}

bool ZControlBaseComponent::ZupdateNetworkDSPValueString(const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();

    if (! ztakesTypedValue(
            true,
            "ZControlBaseComponent->ZupdateNetworkDSPValue: String type not supported other than Generic parameter"))
        return false;

    const juce::var value(text);
    if (value.equalsWithSameType(currentValue) && ! repeatSend)
        return true;

    currentValue = value;
    currentRawValue = 0;
    currentRealValue = currentDisplayValue = 0.0;
    valueText = text + zunitText();
    return zsendCurrentValue(currentValue);
}

bool ZControlBaseComponent::ZupdateNetworkDSPValueDouble(double real)
{
    ZASSERT_MESSAGE_THREAD();

    if (! ztakesTypedValue(
            true,
            "ZControlBaseComponent->ZupdateNetworkDSPValue: Double type not supported other than Generic parameter"))
        return false;

    const juce::var value(real);
    if (value.equalsWithSameType(currentValue) && ! repeatSend)
        return true;

    currentValue = value;
    currentRawValue = ZSaturatingConversions::ZtruncateToInt32(real);
    currentRealValue = currentDisplayValue = real;
    valueText = juce::String(real) + zunitText();
    return zsendCurrentValue(currentValue);
}

bool ZControlBaseComponent::ZupdateNetworkDSPValueData(const juce::MemoryBlock& data)
{
    ZASSERT_MESSAGE_THREAD();

    if (! ztakesTypedValue(
            false,
            "ZControlBaseComponent->ZupdateNetworkDSPValue: String type not supported other than Generic parameter"))
        return false;

    const auto* held = currentValue.getBinaryData();
    if (held != nullptr && *held == data && ! repeatSend)
        return true;

    currentValue = data;
    valueText = juce::String::toHexString(data.getData(), (int) data.getSize(), 0);
    return zsendCurrentValue(currentValue);
}

//==============================================================================
ZCompilableComponent* ZControlBaseComponent::zpresetModule(int number, const char* operation) const
{
    // The number indexes the module's preset table: one from outside never gets there unchecked.
    if (number < 0 || number >= numModulePresets)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(operation) + ": Invalid Preset ID:" + juce::String(number));
        return nullptr;
    }
    if (! zisDSPModuleKind() || onlineMode != 0)
        return nullptr;
    return boundModule;
}

bool ZControlBaseComponent::ZcopyValuesToPreset(int number)
{
    ZASSERT_MESSAGE_THREAD();
    return zforEachPresetValue(number, "ZControlBaseComponent::ZcopyValuesToPreset",
                               &ZCompilableComponent::ZcopyCurrentValueToPreset);
}

bool ZControlBaseComponent::ZremovePresetValues(int number)
{
    ZASSERT_MESSAGE_THREAD();
    // The module deletes a preset that this leaves empty.
    return zforEachPresetValue(number, "ZControlBaseComponent::ZremovePresetValues",
                               &ZCompilableComponent::ZremovePresetValue);
}

bool ZControlBaseComponent::zforEachPresetValue(int number, const char* operation,
                                                bool (ZCompilableComponent::*step)(int, juce::int32))
{
    auto* module = zpresetModule(number, operation);
    if (module == nullptr)
        return false;
    if (definitionCache != nullptr && definitionCache->ZisNoPreset())
        return true;

    bool all = true;
    for (const auto& identity : parameters)
        all = (module->*step)(number, identity->ZgetAddress()) && all;
    return all;
}

bool ZControlBaseComponent::ZreadPresetValues(int number)
{
    ZASSERT_MESSAGE_THREAD();

    auto* module = zpresetModule(number, "ZControlBaseComponent::ZreadPresetValues");
    if (module == nullptr)
        return false;
    if (definitionCache != nullptr && definitionCache->ZisNoPreset())
        return true;

    const auto* preset = module->ZgetPreset(number);
    if (preset == nullptr)
        return false;

    // Copied first: the module's listeners run while the values are written and may change the
    // presets.
    bool all = true;
    std::vector<std::pair<juce::int32, juce::var>> found;
    for (const auto& identity : parameters)
    {
        juce::var value;
        if (preset->ZgetValueByAddress(identity->ZgetAddress(), value))
            found.emplace_back(identity->ZgetAddress(), value);
        else
            all = false;
    }
    for (const auto& [address, value] : found)
    {
        // A listener may take the module away; the destroyed-listener clears the pointer.
        if (boundModule != module)
            return false;
        all = module->ZsetCurrentValue(address, value) && all;
    }
    return all;
}

bool ZControlBaseComponent::ZhasPresetValue(int number) const
{
    if (boundModule == nullptr)
        return false;
    return std::any_of(parameters.begin(), parameters.end(),
                       [this, number](const auto& identity)
                       { return boundModule->ZpresetHasValue(number, identity->ZgetAddress()); });
}

void ZControlBaseComponent::ZaddDSPParameter(const ZDSPParameterID& identity)
{
    ZASSERT_MESSAGE_THREAD();

    if (! zisDSPModuleKind())
        return;

    auto copy = zmakeIdentityOfKind();
    copy->ZcopyFrom(&identity);
    zappendParameter(std::move(copy));
    zobtainDSPParameterCache(parameters.front().get());
    ZmarkModified(true);
}

bool ZControlBaseComponent::ZremoveDSPParameter(const ZDSPParameterID* identity)
{
    ZASSERT_MESSAGE_THREAD();

    if (kind == thirdPartyKind)
        return false;

    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [identity](const auto& held) { return held.get() == identity; });
    if (found == parameters.end())
        return false;

    // The proxies were taken for the parameters as they were; the caches may point at the one going.
    ZreleaseDSPProxies();
    thirdPartyCache = nullptr;
    genericCache = nullptr;
    parameters.erase(found);
    ZrebuildAddressSet();
    if (! parameters.empty())
        zobtainDSPParameterCache(parameters.front().get());
    else
        definitionCache = nullptr;
    ZmarkModified(true);
    return true;
}

void ZControlBaseComponent::ZclearParameters()
{
    ZASSERT_MESSAGE_THREAD();

    ZreleaseDSPProxies();
    ZunbindModule();
    zclearParameters();
    definitionCache = nullptr;
}

void ZControlBaseComponent::ZclearParameterBinding()
{
    ZclearParameters();
    toAllDevices = false;
    allDeviceIds.clear();
    allDSPTypes.clear();
    ZmarkModified(true);
}

void ZControlBaseComponent::ZsetToAllDevices(bool flag)
{
    ZASSERT_MESSAGE_THREAD();
    toAllDevices = flag;
}

bool ZControlBaseComponent::ZisSameParameter(const ZControlBaseComponent& other) const
{
    if (parameters.empty() || other.parameters.empty())
        return true;
    return parameters.front()->ZisEqual(*other.parameters.front());
}

void ZControlBaseComponent::zleaveModules()
{
    if (boundModule != nullptr)
    {
        boundModule->ZremoveModuleListener(this);
        boundModule->ZremoveListener(this);
    }
    if (rememberedModule != nullptr && rememberedModule != boundModule)
        rememberedModule->ZremoveListener(this);
    boundModule = nullptr;
    rememberedModule = nullptr;
}

void ZControlBaseComponent::ZcomponentDestroyed(ZComponent& component)
{
    if (&component == static_cast<ZComponent*>(boundModule))
        boundModule = nullptr;
    if (&component == static_cast<ZComponent*>(rememberedModule))
        rememberedModule = nullptr;
}

void ZControlBaseComponent::ZcurrentValueUpdatedHandler(juce::int32 address, bool allValues)
{
    if (onlineMode != 0)
        ZwriteLog(
            ZLOG_ERROR,
            "ZControlBaseComponent::ZcurrentValueUpdatedHandler: Received data update while NOT in offline mode!");

    if (! zisDSPModuleKind())
    {
        ZsetCurrentValue(0);
        return;
    }

    if (! allValues && ! ZhasAddress(address))
        return;

    juce::var value;
    if (parameters.empty() || boundModule == nullptr
        || ! boundModule->ZgetCurrentValue(parameters.front()->ZgetAddress(), value))
    {
        ZwriteLog(
            ZLOG_WARNING,
            "ZControlBaseComponent::ZcurrentValueUpdatedHandler: Not able to obtain DSP value from module object");
        return;
    }
    ZsetCurrentValue(value);
}

void ZControlBaseComponent::ZfrequencyCountChangedHandler(int) {}

void ZControlBaseComponent::ZmoduleResourceChangedHandler(ZBaseObject*) {}
