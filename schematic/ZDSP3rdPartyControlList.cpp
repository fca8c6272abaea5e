#include "schematic/ZDSP3rdPartyControlList.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "definitions/ZSchematicVocabulary.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "app/ZUniqueName.h"
#include "platform/ZThreadCheck.h"
#include "schematic/detail/ZNumberOrder.h"

namespace
{
struct ListingOrder
{
    static int compareElements(const ZDSP3rdPartyControlConfigEntry* a, const ZDSP3rdPartyControlConfigEntry* b)
    {
        return ZDSP3rdPartyControlConfigEntry::ZcompareForListing(a, b);
    }
};

const ZDSPParameterDefinition* findParameter(const ZDSPModuleDefinition* moduleDefinition, juce::uint8 number)
{
    if (moduleDefinition == nullptr)
        return nullptr;
    return dynamic_cast<const ZDSPParameterDefinition*>(
        moduleDefinition->ZgetParameterDefinition((std::int8_t) number));
}

void setAddress(ZDSPParamAddress& address, juce::int32 packed) noexcept
{
    address.moduleType = (juce::uint8) ((juce::uint32) packed >> 24);
    address.channel = (juce::uint8) (packed >> 16);
    address.aux = (juce::uint8) (packed >> 8);
    address.parameter = (juce::uint8) packed;
    address.cachedAddress = ZDSPParamAddress::addressNotComputed;
}
} // namespace

//==============================================================================
ZDSP3rdPartyControlConfigEntry::ZDSP3rdPartyControlConfigEntry(juce::int32 packedAddress, const juce::String& entryName)
    : name(entryName)
{
    setAddress(address, packedAddress);
}

void ZDSP3rdPartyControlConfigEntry::ZcopyFrom(const ZDSP3rdPartyControlConfigEntry& other)
{
    name = other.name;
    address.moduleType = other.address.moduleType;
    address.channel = other.address.channel;
    address.aux = other.address.aux;
    address.parameter = other.address.parameter;
    address.cachedAddress = ZDSPParamAddress::addressNotComputed;
}

bool ZDSP3rdPartyControlConfigEntry::ZwriteConfigData(juce::uint16 moduleIdToWrite,
                                                      ZDSPZanvor3rdPartyControlConfig& image,
                                                      const ZDSPModuleDefinition* moduleDefinition)
{
    const auto* parameter = findParameter(moduleDefinition, address.parameter);
    if (parameter == nullptr)
        return false;

    // The parts are added, not or-ed: a THIRD_TYPE of 4 or more carries into the MODTYPE bit, and
    // that is the byte the devices read.
    const int flags = (parameter->ZisThirdPartyToggle() ? 1 : 0) + (parameter->ZisThirdPartyIncrement() ? 2 : 0)
                    + (parameter->ZgetThirdPartyType() << 2) + (parameter->ZgetModuleTypeCode() != 1 ? 16 : 0);
    const int decimals = parameter->ZgetDisplayDecimals();
    const auto scale = (juce::uint32) parameter->ZgetScaleFactor();

    if (auto* quarvine = dynamic_cast<ZDSPQuarvine3rdPartyControlConfig*>(&image))
        return quarvine->ZwriteQuarvineNextConfigValue(name, flags, parameter->ZgetThirdPartyStringType(), decimals,
                                                       scale, parameter->ZgetMinimum(), parameter->ZgetMaximum(),
                                                       moduleIdToWrite, address.channel, address.aux,
                                                       address.parameter);

    if (auto* tolven = dynamic_cast<ZDSPTolven3rdPartyControlConfig*>(&image))
    {
        const int pathKind = parameter->ZgetValueType() != 0 ? ZDSPZanvorParameterID::dataBusProcessor
                                                              : ZDSPZanvorParameterID::dspProcessor;
        const auto path = ZmakeDSPParameterPath(pathKind, moduleDefinition->ZgetName(), moduleIdToWrite,
                                                parameter->ZgetModuleTypeCode(), address.channel, address.aux,
                                                address.parameter);
        return tolven->ZwriteTolvenNextConfigValue(name, flags, parameter->ZgetThirdPartyStringType(), decimals, scale,
                                                   parameter->ZgetMinimum(), parameter->ZgetMaximum(), path);
    }

    return false;
}

void ZDSP3rdPartyControlConfigEntry::ZfillListing(int index, juce::uint16 deviceComponentIdToShow,
                                                  const juce::String& deviceNameToShow, juce::uint16 moduleIdToShow,
                                                  const juce::String& moduleNameToShow,
                                                  const ZDSPModuleDefinition* moduleDefinition)
{
    listingIndex = index;
    deviceName = deviceNameToShow;
    moduleName = moduleNameToShow;
    deviceComponentId = deviceComponentIdToShow;
    moduleId = moduleIdToShow;
    channel = address.channel;
    moduleTypeOne = address.moduleType == 1;

    // Without the parameter (no definition, or a library that lost it) the parameter's fields go
    // back to their empty state rather than keep what an older definition said.
    aux = 0;
    parameterName = {};
    thirdPartyType = 0;
    toggle = increment = false;
    maximum = minimum = 0;
    maximumText = minimumText = {};

    if (const auto* parameter = findParameter(moduleDefinition, address.parameter))
    {
        aux = moduleDefinition->ZusesAux() ? (int) address.aux : -1;
        parameterName = parameter->ZgetName();
        thirdPartyType = parameter->ZgetThirdPartyType();
        toggle = parameter->ZisThirdPartyToggle();
        increment = parameter->ZisThirdPartyIncrement();
        maximum = parameter->ZgetMaximum();
        minimum = parameter->ZgetMinimum();
        maximumText = parameter->ZgetMappedString(maximum);
        minimumText = parameter->ZgetMappedString(minimum);
    }
    listingFilled = true;
}

int ZDSP3rdPartyControlConfigEntry::ZcompareForListing(const ZDSP3rdPartyControlConfigEntry* a,
                                                       const ZDSP3rdPartyControlConfigEntry* b)
{
    if (const int order = a->deviceName.compare(b->deviceName); order != 0)
        return order;
    if (const int order = a->moduleName.compare(b->moduleName); order != 0)
        return order;
    if (const int order = ZcompareNumbers(a->channel, b->channel); order != 0)
        return order;
    if (const int order = ZcompareNumbers(a->aux, b->aux); order != 0)
        return order;
    return ZcompareNumbers(a->address.parameter, b->address.parameter);
}

//==============================================================================
void ZDSP3rdPartyControlList::ZobjectInitialize()
{
    ZBaseObject::ZobjectInitialize();
    limit = defaultLimit;
}

void ZDSP3rdPartyControlList::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZBaseObject::ZobjectClone(target, deepCopy);

    auto* list = zcloneTargetAs<ZDSP3rdPartyControlList>(target, "ZDSP3rdPartyControlList");
    if (list == nullptr)
        return;

    list->limit = limit;
    std::vector<std::unique_ptr<ZDSP3rdPartyControlConfigEntry>> copies;
    entries.forEach([&copies](juce::uint32, ZDSP3rdPartyControlConfigEntry* entry) {
        copies.push_back(std::make_unique<ZDSP3rdPartyControlConfigEntry>());
        copies.back()->ZcopyFrom(*entry);
        return true;
    });
    list->zaddConfigsInWalkOrder(std::move(copies));
}

bool ZDSP3rdPartyControlList::ZloadXML(const juce::XmlElement& element)
{
    ZloadXMLAttribute(element);

    std::vector<std::unique_ptr<ZDSP3rdPartyControlConfigEntry>> loaded;
    for (const auto* child : element.getChildWithTagNameIterator(ZXMLKeys::DSP3rdPartyEntry::element))
    {
        loaded.push_back(std::make_unique<ZDSP3rdPartyControlConfigEntry>());
        loaded.back()->ZsetName(child->getStringAttribute(ZXMLKeys::DSP3rdPartyEntry::N));
        loaded.back()->ZgetAddressBytes().ZloadXMLAttribute(*child);
    }
    zaddConfigsInWalkOrder(std::move(loaded));
    return true;
}

void ZDSP3rdPartyControlList::zaddConfigsInWalkOrder(std::vector<std::unique_ptr<ZDSP3rdPartyControlConfigEntry>> ordered)
{
    ZASSERT_MESSAGE_THREAD();
    entries.addInWalkOrder(
        std::move(ordered), [](ZDSP3rdPartyControlConfigEntry& entry) { return entry.ZgetAddressKey(); },
        [](ZDSP3rdPartyControlConfigEntry&) { zlogAddConfigError(); });
}

bool ZDSP3rdPartyControlList::ZloadXMLAttribute(const juce::XmlElement& element)
{
    limit = ZreadIntAttribute(element, ZXMLKeys::DSP3rdPartyControlList::MAX_CONFIG, defaultLimit);
    return true;
}

bool ZDSP3rdPartyControlList::ZwriteXML(juce::OutputStream& stream, int, int contextA, int contextB)
{
    using namespace ZXMLKeys;

    if (! (ZwriteOpeningTag(DSP3rdPartyControlList::element, stream) && ZwriteXMLAttribute(stream, contextA, contextB)
           && ZwriteASCII(">", stream)))
        return false;

    const bool written = entries.forEach([&stream](juce::uint32, ZDSP3rdPartyControlConfigEntry* entry) {
        return ZwriteOpeningTag(DSP3rdPartyEntry::element, stream)
            && entry->ZgetAddressBytes().ZwriteXMLAttribute(stream)
            && ZwriteAttribute(stream, DSP3rdPartyEntry::N, entry->ZgetName()) && ZwriteASCII(">", stream)
            && ZwriteClosingTag(DSP3rdPartyEntry::element, stream);
    });

    return written && ZwriteASCII("\n", stream) && ZwriteClosingTag(DSP3rdPartyControlList::element, stream);
}

bool ZDSP3rdPartyControlList::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZBaseObject::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, ZXMLKeys::DSP3rdPartyControlList::MAX_CONFIG, limit);
}

//==============================================================================
bool ZDSP3rdPartyControlList::ZsetConfig(juce::int32 address, const juce::String& name, ZUniqueName& names, int& count)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* entry = ZfindConfig(address))
    {
        if (entry->ZgetName() == name)
            return true;
        if (names.ZhasName(name))
            return false;

        names.ZremoveName(entry->ZgetName());
        names.ZaddName(name);
        entry->ZsetName(name);
        return true;
    }

    if (names.ZhasName(name) || count >= limit)
        return false;

    auto entry = std::make_unique<ZDSP3rdPartyControlConfigEntry>(address, name);
    if (! zaddConfig(entry))
        return false;

    names.ZaddName(name);
    ++count;
    return true;
}

bool ZDSP3rdPartyControlList::ZremoveConfigByAddress(juce::int32 address, ZUniqueName& names, int& count)
{
    ZASSERT_MESSAGE_THREAD();
    auto* entry = ZfindConfig(address);
    if (entry == nullptr)
        return false;

    const auto name = entry->ZgetName();
    if (! zremoveConfig(entry))
        return false;

    names.ZremoveName(name);
    if (count > 0)
        --count;
    return true;
}

bool ZDSP3rdPartyControlList::ZremoveAllConfigs(ZUniqueName& names, int& count)
{
    ZASSERT_MESSAGE_THREAD();
    entries.forEach([&](juce::uint32, ZDSP3rdPartyControlConfigEntry* entry) {
        names.ZremoveName(entry->ZgetName());
        if (count > 0)
            --count;
        return true;
    });
    entries.clear();
    return true;
}

bool ZDSP3rdPartyControlList::zaddConfig(std::unique_ptr<ZDSP3rdPartyControlConfigEntry>& entry)
{
    ZASSERT_MESSAGE_THREAD();
    if (entry == nullptr || ! entries.add(entry->ZgetAddressKey(), entry))
    {
        zlogAddConfigError();
        return false;
    }
    return true;
}

void ZDSP3rdPartyControlList::zlogAddConfigError()
{
    ZwriteLog(ZLOG_ERROR, "ZDSP3rdPartyControlList::zaddConfig: Error adding 3rd party config to list");
}

bool ZDSP3rdPartyControlList::zremoveConfig(ZDSP3rdPartyControlConfigEntry* entry)
{
    ZASSERT_MESSAGE_THREAD();
    if (entry == nullptr || entries.find(entry->ZgetAddressKey()) != entry)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSP3rdPartyControlList::zremoveConfig: Error removing 3rd party config from list");
        return false;
    }
    return entries.remove(entry->ZgetAddressKey());
}

void ZDSP3rdPartyControlList::ZcollectConfigs(juce::Array<ZDSP3rdPartyControlConfigEntry*>& sortedList,
                                              int& runningIndex, juce::uint16 deviceComponentId,
                                              const juce::String& deviceName, juce::uint16 moduleId,
                                              const juce::String& moduleName,
                                              const ZDSPModuleDefinition* moduleDefinition)
{
    ListingOrder order;
    entries.forEach([&](juce::uint32, ZDSP3rdPartyControlConfigEntry* entry) {
        entry->ZfillListing(++runningIndex, deviceComponentId, deviceName, moduleId, moduleName, moduleDefinition);
        sortedList.addSorted(order, entry);
        return true;
    });
}

bool ZDSP3rdPartyControlList::ZwriteConfigData(juce::uint16 moduleId, ZDSPZanvor3rdPartyControlConfig& image,
                                               const ZDSPModuleDefinition* moduleDefinition)
{
    return entries.forEach([&](juce::uint32, ZDSP3rdPartyControlConfigEntry* entry) {
        return entry->ZwriteConfigData(moduleId, image, moduleDefinition);
    });
}

//==============================================================================
bool ZDSP3rdPartyControlList::ZgetConfigName(juce::int32 address, juce::String& name) const
{
    const auto* entry = ZfindConfig(address);
    name = entry != nullptr ? entry->ZgetName() : juce::String();
    return entry != nullptr;
}

bool ZDSP3rdPartyControlList::ZhasConfig(juce::int32 address) const
{
    return entries.contains((juce::uint32) address);
}

ZDSP3rdPartyControlConfigEntry* ZDSP3rdPartyControlList::ZfindConfig(juce::int32 address) const
{
    return entries.find((juce::uint32) address);
}

void ZDSP3rdPartyControlList::ZaddAllNames(ZUniqueName& names) const
{
    entries.forEach([&names](juce::uint32, ZDSP3rdPartyControlConfigEntry* entry) {
        names.ZaddName(entry->ZgetName());
        return true;
    });
}

bool ZDSP3rdPartyControlList::ZaddConfigCopy(const ZDSP3rdPartyControlConfigEntry& source)
{
    auto copy = std::make_unique<ZDSP3rdPartyControlConfigEntry>();
    copy->ZcopyFrom(source);
    return zaddConfig(copy);
}

juce::Array<ZDSP3rdPartyControlConfigEntry*> ZDSP3rdPartyControlList::ZgetEntries() const
{
    juce::Array<ZDSP3rdPartyControlConfigEntry*> walk;
    entries.forEach([&walk](juce::uint32, ZDSP3rdPartyControlConfigEntry* entry) {
        walk.add(entry);
        return true;
    });
    return walk;
}
