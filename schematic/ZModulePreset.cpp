#include "schematic/ZModulePreset.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "definitions/ZSchematicVocabulary.h"
#include "platform/ZThreadCheck.h"

void ZModulePreset::ZobjectInitialize()
{
    ZBaseObject::ZobjectInitialize();
    presetNumber = 0;
}

void ZModulePreset::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZBaseObject::ZobjectClone(target, deepCopy);

    auto* preset = zcloneTargetAs<ZModulePreset>(target, "ZModulePreset");
    if (preset == nullptr)
        return;

    preset->presetNumber = presetNumber;
    std::vector<std::unique_ptr<ZModuleValue>> copies;
    values.forEach([&copies](juce::uint32, ZModuleValue* value) {
        copies.push_back(std::make_unique<ZZanvorModuleValue>());
        copies.back()->ZcopyFrom(*value);
        return true;
    });
    preset->zaddValuesInWalkOrder(std::move(copies));
}

bool ZModulePreset::ZloadXML(const juce::XmlElement& element)
{
    ZloadXMLAttribute(element);

    std::vector<std::unique_ptr<ZModuleValue>> loaded;
    for (const auto* child : element.getChildWithTagNameIterator(ZXMLKeys::ModuleValue::element))
    {
        loaded.push_back(std::make_unique<ZZanvorModuleValue>());
        loaded.back()->ZloadXML(*child);
    }
    zaddValuesInWalkOrder(std::move(loaded));
    return true;
}

void ZModulePreset::zaddValuesInWalkOrder(std::vector<std::unique_ptr<ZModuleValue>> ordered)
{
    ZASSERT_MESSAGE_THREAD();
    values.addInWalkOrder(
        std::move(ordered), [](ZModuleValue& value) { return (juce::uint32) value.ZgetAddress(); },
        [](ZModuleValue&) { zlogAddValueError(); });
}

bool ZModulePreset::ZloadXMLAttribute(const juce::XmlElement& element)
{
    presetNumber = ZreadIntAttribute(element, ZXMLKeys::ModulePreset::ID, 0);
    return true;
}

bool ZModulePreset::ZwriteXML(juce::OutputStream& stream, int, int contextA, int contextB)
{
    using namespace ZXMLKeys::ModulePreset;

    if (! (ZwriteOpeningTag(element, stream) && ZwriteXMLAttribute(stream, contextA, contextB)
           && ZwriteASCII(">", stream)))
        return false;

    if (! values.forEach([&stream](juce::uint32, ZModuleValue* value) { return value->ZwriteXML(stream); }))
        return false;

    return ZwriteASCII("\n", stream) && ZwriteClosingTag(element, stream);
}

bool ZModulePreset::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZBaseObject::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, ZXMLKeys::ModulePreset::ID, ZgetPresetID());
}

//==============================================================================
void ZModulePreset::ZsetPresetID(int number)
{
    ZASSERT_MESSAGE_THREAD();
    if ((juce::uint16) number < numStoredPresets || (juce::int16) number == currentValuesID)
    {
        presetNumber = number;
        return;
    }

    ZwriteLogString(ZLOG_ERROR, "ZModulePreset::ZsetPresetID: Error Setting preset ID:" + juce::String(number));
}

bool ZModulePreset::ZaddValue(std::unique_ptr<ZModuleValue>& newValue)
{
    ZASSERT_MESSAGE_THREAD();
    if (newValue == nullptr || ! values.add((juce::uint32) newValue->ZgetAddress(), newValue))
    {
        zlogAddValueError();
        return false;
    }
    return true;
}

void ZModulePreset::zlogAddValueError()
{
    ZwriteLog(ZLOG_ERROR, "ZModulePreset::ZaddValue: Error adding DSP value to preset");
}

bool ZModulePreset::ZaddValueCopy(const ZModuleValue& source)
{
    auto copy = std::unique_ptr<ZModuleValue>(std::make_unique<ZZanvorModuleValue>());
    copy->ZcopyFrom(source);
    return ZaddValue(copy);
}

bool ZModulePreset::ZremoveValue(juce::int32 address)
{
    ZASSERT_MESSAGE_THREAD();
    if (values.remove((juce::uint32) address))
        return true;

    ZwriteLog(ZLOG_ERROR, "ZModulePreset::ZremoveValue: Error removing DSP value from preset");
    return false;
}

std::unique_ptr<ZModuleValue> ZModulePreset::ZtakeValue(juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                                                        juce::uint8 parameter)
{
    ZASSERT_MESSAGE_THREAD();
    return values.take((juce::uint32) ZDSPParamAddress { moduleType, channel, aux, parameter }.ZcomputeAddress());
}

bool ZModulePreset::ZhasValue(juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter) const
{
    return ZhasValueByAddress(ZDSPParamAddress { moduleType, channel, aux, parameter }.ZcomputeAddress());
}

bool ZModulePreset::ZhasValueByAddress(juce::int32 address) const
{
    return values.contains((juce::uint32) address);
}

bool ZModulePreset::ZgetValue(juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                              juce::var& result) const
{
    return ZgetValueByAddress(ZDSPParamAddress { moduleType, channel, aux, parameter }.ZcomputeAddress(), result);
}

bool ZModulePreset::ZgetValueByAddress(juce::int32 address, juce::var& result) const
{
    const auto* value = ZfindValue(address);
    if (value == nullptr)
        return false;

    result = value->ZgetValue();
    return true;
}

ZModuleValue* ZModulePreset::ZfindValue(juce::int32 address) const
{
    return values.find((juce::uint32) address);
}

bool ZModulePreset::ZsetValue(juce::int32 address, const juce::var& newValue)
{
    ZASSERT_MESSAGE_THREAD();
    if (auto* value = ZfindValue(address))
    {
        value->ZsetValue(newValue);
        return true;
    }

    auto added = std::unique_ptr<ZModuleValue>(std::make_unique<ZZanvorModuleValue>(address, newValue));
    return ZaddValue(added);
}

bool ZModulePreset::ZsetValueByParts(juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                                     juce::uint8 parameter, const juce::var& newValue)
{
    return ZsetValue(ZDSPParamAddress { moduleType, channel, aux, parameter }.ZcomputeAddress(), newValue);
}

juce::Array<juce::int32> ZModulePreset::ZgetAddresses() const
{
    juce::Array<juce::int32> addresses;
    for (const auto key : values.keys())
        addresses.add((juce::int32) key);
    return addresses;
}

void ZModulePreset::ZremoveValuesNotIn(const ZModulePreset& other)
{
    ZASSERT_MESSAGE_THREAD();
    for (const auto key : values.keys())
        if (! other.values.contains(key))
            values.remove(key);
}

void ZModulePreset::ZcopyPreset(const ZModulePreset& other)
{
    if (&other == this)
        return;

    ZremoveValuesNotIn(other);
    other.values.forEach([this](juce::uint32 key, ZModuleValue* value) {
        ZsetValue((juce::int32) key, value->ZgetValue());
        return true;
    });
}

void ZModulePreset::ZapplyPreset(ZModulePreset& target) const
{
    values.forEach([&target](juce::uint32 key, ZModuleValue* value) {
        if (target.ZhasValueByAddress((juce::int32) key))
            target.ZsetValue((juce::int32) key, value->ZgetValue());
        else
            ZwriteLogString(ZLOG_ERROR, "ZModulePreset::ZapplyPreset: Error applying preset value key:"
                                            + juce::String::toHexString((juce::int64) key).paddedLeft('0', 8));
        return true;
    });
}

int ZModulePreset::ZcountValuesSetToOne(int parameter) const
{
    int count = 0;
    values.forEach([&count, parameter](juce::uint32, ZModuleValue* value) {
        if (const auto* zanvor = dynamic_cast<const ZZanvorModuleValue*>(value))
            if (zanvor->ZgetParameter() == parameter && (int) zanvor->ZgetValue() == 1)
                ++count;
        return true;
    });
    return count;
}

void ZModulePreset::zcollectReportValues(juce::Array<ZModuleValue*>& list, const juce::String& groupText,
                                         const juce::String& moduleName,
                                         const ZDSPModuleDefinition* moduleDefinition) const
{
    values.forEach([&](juce::uint32, ZModuleValue* value) {
        auto* zanvor = dynamic_cast<ZZanvorModuleValue*>(value);
        if (zanvor == nullptr || moduleDefinition == nullptr)
            return true;

        const auto* parameter = dynamic_cast<const ZDSPParameterDefinition*>(
            moduleDefinition->ZgetParameterDefinition((std::int8_t) zanvor->ZgetParameter()));
        if (parameter == nullptr)
            return true;

        zanvor->ZfillReport(groupText, moduleName, zanvor->ZgetChannel(),
                            moduleDefinition->ZusesAux() ? (int) zanvor->ZgetAux() : -1, parameter->ZgetName(),
                            parameter->ZgetMappedString((int) zanvor->ZgetValue()) + parameter->ZgetUnit());

        if (parameter->ZgetModuleTypeCode() != 1 && ! parameter->ZisNoPreset())
            ZModuleValue::ZinsertSortedForReport(list, zanvor);
        return true;
    });
}

void ZModulePreset::ZremoveAllValues()
{
    ZASSERT_MESSAGE_THREAD();
    values.clear();
}

//==============================================================================
ZModuleParamCopyBuffer& ZModuleParamCopyBuffer::ZgetInstance()
{
    static ZModuleParamCopyBuffer* const buffer = [] {
        static ZModuleParamCopyBuffer instance;
        instance.ZobjectInitialize();
        return &instance;
    }();
    return *buffer;
}

void ZModuleParamCopyBuffer::ZclearAll()
{
    // The source goes too: an emptied buffer must not offer itself for pasting to modules of the
    // kind it last held.
    auto& buffer = ZgetInstance();
    buffer.ZremoveAllValues();
    buffer.ZsetSource({}, 0, 0, 0);
}

void ZModuleParamCopyBuffer::ZsetSource(const juce::String& definitionName, int numIn, int numOut, int auxCount)
{
    ZASSERT_MESSAGE_THREAD();
    sourceDefinitionName = definitionName;
    sourceNumIn = numIn;
    sourceNumOut = numOut;
    sourceAuxCount = auxCount;
}
