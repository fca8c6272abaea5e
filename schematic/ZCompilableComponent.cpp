#include "schematic/ZCompilableComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZObjectVocabulary.h"
#include "definitions/ZSchematicVocabulary.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/ZComponentEditingAttributes.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDeviceValueSource.h"
#include "schematic/detail/ZParameterPlacement.h"

namespace
{
constexpr int presetDefinitionId = 230000;

const char* const parameterNotFoundLog = "ZCompilableComponent::zreGenerateCurrentValueList: Not able to locate "
                                         "parameter Definition for ID:";
} // namespace

ZCompilableComponent::ZCompilableComponent() = default;
ZCompilableComponent::~ZCompilableComponent() = default;

void ZCompilableComponent::ZobjectInitialize()
{
    editingAttributes.reset();
    auxCount = 0;
    dspType = ZDSPType::quarvine;
    valueListDimensions = { -1, -1, -1 };
    currentValues.reset();
    for (auto& preset : presets)
        preset.reset();
    ZModuleConnectivityComponent::ZobjectInitialize();
}

void ZCompilableComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZModuleConnectivityComponent::ZobjectClone(target, deepCopy);

    auto* block = zcloneTargetAs<ZCompilableComponent>(target, "ZCompilableComponent");
    if (block == nullptr)
        return;

    block->auxCount = auxCount;
    block->dspType = dspType;
    block->currentValues.reset();
    if (currentValues != nullptr)
    {
        block->currentValues = block->zmakePreset(currentValuesID);
        if (block->currentValues != nullptr)
            currentValues->ZobjectClone(*block->currentValues, deepCopy);
    }

    for (int n = 0; n < numPresets; ++n)
    {
        if (presets[(size_t) n] == nullptr)
        {
            block->ZdeletePreset(n);
            continue;
        }
        block->zcreateEmptyPreset(n);
        if (auto* copy = block->ZgetPreset(n))
            presets[(size_t) n]->ZobjectClone(*copy, deepCopy);
    }
}

bool ZCompilableComponent::ZloadXML(const juce::XmlElement& element)
{
    if (! ZModuleConnectivityComponent::ZloadXML(element))
        return false;

    for (const auto* child : element.getChildWithTagNameIterator(ZXMLKeys::ModulePreset::element))
    {
        auto preset = ZcreateObjectAs<ZModulePreset>(presetDefinitionId, this);
        if (preset == nullptr || ! preset->ZloadXML(*child))
        {
            ZwriteLog(ZLOG_ERROR, "ZCompilableComponent->ZloadXML: Error loading Preset data!");
            return false;
        }

        const int number = preset->ZgetPresetID();
        if (number == currentValuesID || (number == olderCurrentValuesID && dspType == ZDSPType::quarvine))
        {
            preset->ZsetPresetID(currentValuesID);
            currentValues = std::move(preset);
        }
        else if (number >= numPresets)
        {
            ZwriteLogString(ZLOG_ERROR, "ZCompilableComponent->ZloadXML: Invalid Preset id:" + juce::String(number));
            return false;
        }
        else
        {
            presets[(size_t) number] = std::move(preset);
        }
    }

    if (currentValues != nullptr)
    {
        const auto* definition = ZgetModuleDefinition();
        valueListDimensions = { zvalueListChannels(), zvalueListAuxes(),
                                definition != nullptr ? definition->ZgetParameterNumbers().size() : 0 };
    }
    else
    {
        zreGenerateCurrentValueList(true, false, 0);
    }

    for (const auto* child : element.getChildWithTagNameIterator(ZXMLKeys::EDIT_ATTR))
    {
        editingAttributes = ZcreateObjectAs<ZComponentEditingAttributes>(ZreadDefinitionID(*child), this);
        // An object of another class (a crafted DEF_ID naming a container or a device) was deleted
        // by the factory call already; the block never keeps it.
        if (editingAttributes == nullptr || ! editingAttributes->ZloadXMLAttribute(*child))
        {
            ZwriteLog(ZLOG_ERROR, "ZCompilableComponent->ZloadXML: Error loading Editing Attriubte!");
            editingAttributes.reset();
            return false;
        }
    }
    return true;
}

bool ZCompilableComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZModuleConnectivityComponent::ZloadXMLAttribute(element))
        return false;

    dspType = ZreadIntAttribute(element, ZXMLKeys::CompilableComponent::DSP_TYPE, 0);
    return true;
}

bool ZCompilableComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    if (! ZModuleConnectivityComponent::ZwriteXML(stream, mode, contextA, contextB))
        return false;

    if (mode == 0)
        return true;

    if (currentValues != nullptr && ! currentValues->ZwriteXML(stream, mode, contextA, contextB))
        return false;

    for (auto& preset : presets)
        if (preset != nullptr && ! preset->ZwriteXML(stream, mode, contextA, contextB))
            return false;

    return editingAttributes == nullptr || editingAttributes->ZwriteXML(stream, mode, contextA, contextB);
}

bool ZCompilableComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZModuleConnectivityComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, ZXMLKeys::CompilableComponent::DSP_TYPE, dspType);
}

bool ZCompilableComponent::ZreConstructIOPointsFromDefinition()
{
    const bool rebuilt = ZModuleConnectivityComponent::ZreConstructIOPointsFromDefinition();
    if (rebuilt)
    {
        zreGenerateCurrentValueList(false, false, 0);
        if (const auto* definition = ZgetModuleDefinition(); definition != nullptr && definition->ZhasDefinedParameters())
        {
            juce::String error;
            ZimportCurrentValueFromResource(definition->ZgetName() + "_Param_xml", error);
        }
    }
    return rebuilt;
}

//==============================================================================
const ZDSPModuleDefinition* ZCompilableComponent::ZgetModuleDefinition() const
{
    return dynamic_cast<const ZDSPModuleDefinition*>(ZgetDefinition());
}

int ZCompilableComponent::zvalueListChannels() const
{
    return juce::jmax(1, ZgetInputChannelCount());
}

int ZCompilableComponent::zvalueListAuxes() const
{
    return juce::jmax(1, ZgetOutputChannelCount() > 0 ? ZgetOutputChannelCount() : auxCount);
}

juce::String ZCompilableComponent::zvalueLogSuffix(int channel, int parameter) const
{
    return ZgetName() + "(" + ZgetDefinitionName() + ")" + " Channel:" + juce::String(channel) + " Parameter ID:"
         + juce::String(parameter);
}

std::unique_ptr<ZModulePreset> ZCompilableComponent::zmakePreset(int number)
{
    auto preset = ZcreateObjectAs<ZModulePreset>(presetDefinitionId, this);
    if (preset != nullptr)
        preset->ZsetPresetID(number);
    return preset;
}

void ZCompilableComponent::zreGenerateCurrentValueList(bool reset, bool readFromDevice, juce::uint64 deviceId)
{
    ZASSERT_MESSAGE_THREAD();

    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableComponent::zreGenerateCurrentValueList: Module definition not found");
        return;
    }

    const int channels = zvalueListChannels();
    const int auxes = zvalueListAuxes();
    const auto& numbers = definition->ZgetParameterNumbers();
    const std::array<int, 3> dimensions { channels, auxes, numbers.size() };

    const bool inPlace = currentValues != nullptr && dimensions == valueListDimensions;
    std::unique_ptr<ZModulePreset> rebuilt;
    if (! inPlace)
    {
        rebuilt = zmakePreset(currentValuesID);
        if (rebuilt == nullptr)
            return;
    }

    const bool fromDevice = ! reset && readFromDevice && deviceId != 0;
    const auto* source = fromDevice ? ZDeviceValueSource::Zget() : nullptr;

    ZforEachParameterInstance(
        *definition, channels, auxes, parameterNotFoundLog,
        [&](const ZParameterDefinition& parameter, int number, juce::uint8 channel, juce::uint8 auxByte)
        {
            const auto moduleType = parameter.ZgetModuleTypeCode();
            const auto parameterByte = (juce::uint8) number;
            const auto& defaultValue = parameter.ZgetDefaultValue();
            juce::var value = defaultValue;

            if (source != nullptr && moduleType != 1)
            {
                ZDSPZanvorParameterID identity;
                identity.ZsetDeviceID((juce::int64) deviceId);
                identity.ZsetModuleID(ZgetCompID());
                identity.ZsetModuleType(moduleType);
                identity.ZsetChannelID(channel);
                identity.ZsetAuxID(auxByte);
                identity.ZsetParamID(parameterByte);
                identity.ZsetDSPType(dspType);
                identity.ZsetProcessorKind(ZgetParamProcessorKind(parameter.ZgetValueType()));
                identity.ZupdateParamKey();
                juce::var deviceValue;
                if (source->ZgetDeviceValue(deviceId, identity, deviceValue))
                    value = deviceValue;
            }

            if (inPlace)
            {
                if (currentValues->ZhasValue(moduleType, channel, auxByte, parameterByte))
                {
                    if (reset
                        && ! currentValues->ZsetValueByParts(moduleType, channel, auxByte, parameterByte, defaultValue))
                        ZwriteLogString(ZLOG_ERROR,
                                        "ZCompilableComponent::zreGenerateCurrentValueList: Error resetting "
                                        "current value :"
                                            + zvalueLogSuffix(channel, number));
                    if (fromDevice
                        && ! currentValues->ZsetValueByParts(moduleType, channel, auxByte, parameterByte, value))
                        ZwriteLogString(ZLOG_ERROR,
                                        "ZCompilableComponent::zreGenerateCurrentValueList: Error settinbg "
                                        "current value from proxy :"
                                            + zvalueLogSuffix(channel, number));
                }
                else if (! currentValues->ZsetValueByParts(moduleType, channel, auxByte, parameterByte, value))
                {
                    ZwriteLogString(ZLOG_ERROR,
                                    "ZCompilableComponent::zreGenerateCurrentValueList: Error creating "
                                    "current value :"
                                        + zvalueLogSuffix(channel, number));
                }
                return true;
            }

            // A rebuild moves the value objects the old list has; only new addresses are made.
            if (auto moved = currentValues != nullptr
                    ? currentValues->ZtakeValue(moduleType, channel, auxByte, parameterByte)
                    : nullptr)
            {
                if (reset)
                    moved->ZsetValue(defaultValue);
                rebuilt->ZaddValue(moved);
            }
            else if (! rebuilt->ZsetValueByParts(moduleType, channel, auxByte, parameterByte, value))
            {
                ZwriteLogString(ZLOG_ERROR,
                                "ZCompilableComponent::zreGenerateCurrentValueList: Error setting new "
                                "parameter ID:"
                                    + juce::String(number));
            }
            return true;
        });

    if (inPlace)
        return;

    currentValues = std::move(rebuilt);
    valueListDimensions = dimensions;
    for (auto& preset : presets)
        if (preset != nullptr)
            preset->ZremoveValuesNotIn(*currentValues);
}

void ZCompilableComponent::zreGenerateCurrentValueList(int channel)
{
    ZASSERT_MESSAGE_THREAD();

    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr || currentValues == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableComponent::zreGenerateCurrentValueList: Module definition not found");
        return;
    }

    for (const int number : definition->ZgetParameterNumbers())
    {
        const auto* parameter = definition->ZgetParameterDefinition((std::int8_t) number);
        if (parameter == nullptr)
        {
            ZwriteLogString(ZLOG_ERROR, parameterNotFoundLog + juce::String(number));
            continue;
        }

        const auto policy = parameter->ZgetDuplicatePolicy();
        if (! parameter->ZisNoPreset() || (policy != ZDUPLICATE_CHANNEL && policy != ZDUPLICATE_CHANNEL_AUX))
            continue;

        if (! currentValues->ZsetValueByParts(parameter->ZgetModuleTypeCode(), (juce::uint8) channel, 0, (juce::uint8) number,
                                              parameter->ZgetDefaultValue()))
            ZwriteLogString(ZLOG_ERROR, "ZCompilableComponent::zreGenerateCurrentValueList: Error setting parameter ID:"
                                            + juce::String(number));
    }
}

void ZCompilableComponent::ZupdateChannelCurrentValues(int channel)
{
    zreGenerateCurrentValueList(channel);
    znotifyCurrentValueUpdated(0, true);
    ZmarkModified(true);
}

void ZCompilableComponent::ZresetCurrentValuesToDefault()
{
    zreGenerateCurrentValueList(true, false, 0);
    if (const auto* definition = ZgetModuleDefinition(); definition != nullptr && definition->ZhasDefinedParameters())
    {
        juce::String error;
        ZimportCurrentValueFromResource(definition->ZgetName() + "_Param_xml", error);
    }
    znotifyCurrentValueUpdated(0, true);
    ZmarkModified(true);
}

bool ZCompilableComponent::ZreadCurrentValuesFromDevice(juce::uint64 deviceId)
{
    zreGenerateCurrentValueList(false, true, deviceId);
    return true;
}

bool ZCompilableComponent::ZgetCurrentValue(juce::int32 address, juce::var& value) const
{
    return currentValues != nullptr && currentValues->ZgetValueByAddress(address, value);
}

bool ZCompilableComponent::ZsetCurrentValue(juce::int32 address, const juce::var& value)
{
    if (currentValues == nullptr || ! currentValues->ZsetValue(address, value))
        return false;

    znotifyCurrentValueUpdated(address, false);
    ZmarkModified(true);
    return true;
}

bool ZCompilableComponent::ZsetModuleLevelValue(juce::uint8 parameter, const juce::var& value)
{
    return ZsetCurrentValue(ZDSPParamAddress { 0, moduleChannel, 0, parameter }.ZcomputeAddress(), value);
}

void ZCompilableComponent::ZdeleteCurrentValues()
{
    ZASSERT_MESSAGE_THREAD();
    currentValues.reset();
}

int ZCompilableComponent::ZcountActiveLimits() const
{
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr || currentValues == nullptr)
        return 0;

    int count = 0;
    for (const int number : definition->ZgetParameterNumbers())
        if (const auto* parameter = dynamic_cast<const ZDSPParameterDefinition*>(definition->ZgetParameterDefinition((std::int8_t) number));
            parameter != nullptr && parameter->ZisLimited())
            count += currentValues->ZcountValuesSetToOne(number);
    return count;
}

ZModulePreset* ZCompilableComponent::ZgetPreset(int number) const noexcept
{
    return number >= 0 && number < numPresets ? presets[(size_t) number].get() : nullptr;
}

//==============================================================================
void ZCompilableComponent::zcreateEmptyPreset(int number)
{
    ZASSERT_MESSAGE_THREAD();

    if (number < 0 || number >= numPresets)
    {
        ZwriteLogString(ZLOG_ERROR, "ZCompilableComponent::zcreateEmptyPreset: Invalid Preset ID:" + juce::String(number));
        return;
    }

    auto& slot = presets[(size_t) number];
    slot.reset();
    slot = zmakePreset(number);
    if (slot == nullptr)
        ZwriteLogString(ZLOG_ERROR, "ZCompilableComponent::zcreateEmptyPreset: Error creating Preset ID:" + juce::String(number));
}

void ZCompilableComponent::ZdeletePreset(int number)
{
    ZASSERT_MESSAGE_THREAD();
    if (number >= 0 && number < numPresets)
        presets[(size_t) number].reset();
}

bool ZCompilableComponent::ZsetCurrentValueToPreset(int number)
{
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr || definition->ZisNoPreset())
        return true;

    if (currentValues == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZCompilableComponent::ZsetCurrentValueToPreset: Current value does not exists!");
        return false;
    }

    if (! ZhasPreset(number))
        zcreateEmptyPreset(number);

    if (auto* preset = ZgetPreset(number))
    {
        preset->ZcopyPreset(*currentValues);
        return true;
    }

    ZwriteLogString(ZLOG_ERROR, "ZCompilableComponent::ZsetCurrentValueToPreset: Error copying Preset ID:" + juce::String(number));
    return false;
}

void ZCompilableComponent::ZapplyPresetToCurrentValues(int number)
{
    const auto* preset = ZgetPreset(number);
    if (preset == nullptr || currentValues == nullptr)
        return;

    preset->ZapplyPreset(*currentValues);
    znotifyCurrentValueUpdated(0, true);
    ZmarkModified(true);
}

bool ZCompilableComponent::ZcopyCurrentValueToPreset(int number, juce::int32 address)
{
    juce::var value;
    if (number < 0 || number >= numPresets || ! ZgetCurrentValue(address, value))
        return false;

    if (! ZhasPreset(number))
        zcreateEmptyPreset(number);
    auto* preset = ZgetPreset(number);
    return preset != nullptr && preset->ZsetValue(address, value);
}

bool ZCompilableComponent::ZsetPresetValue(int number, juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                                           juce::uint8 parameter, const juce::var& value)
{
    if (number < 0 || number >= numPresets)
        return false;

    if (! ZhasPreset(number))
        zcreateEmptyPreset(number);
    if (auto* preset = ZgetPreset(number))
        preset->ZsetValueByParts(moduleType, channel, aux, parameter, value);
    return true;
}

bool ZCompilableComponent::ZpresetHasValue(int number, juce::int32 address) const
{
    const auto* preset = ZgetPreset(number);
    return preset != nullptr && preset->ZhasValueByAddress(address);
}

bool ZCompilableComponent::ZremovePresetValue(int number, juce::int32 address)
{
    auto* preset = ZgetPreset(number);
    if (preset == nullptr || ! preset->ZhasValueByAddress(address))
        return false;

    const bool removed = preset->ZremoveValue(address);
    if (preset->ZisEmpty())
        ZdeletePreset(number);
    return removed;
}

void ZCompilableComponent::ZcollectPresetReportValues(juce::Array<ZModuleValue*>& list, int number,
                                                      const juce::String& groupText) const
{
    if (const auto* preset = ZgetPreset(number))
        preset->zcollectReportValues(list, groupText, ZgetName(), ZgetModuleDefinition());
}

bool ZCompilableComponent::ZcopyParametersToBuffer() const
{
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr || currentValues == nullptr)
        return false;

    auto& buffer = ZModuleParamCopyBuffer::ZgetInstance();
    ZModuleParamCopyBuffer::ZclearAll();
    buffer.ZsetSource(definition->ZgetName(), ZgetInputChannelCount(), ZgetOutputChannelCount(), auxCount);
    buffer.ZcopyPreset(*currentValues);
    return true;
}

bool ZCompilableComponent::ZcanPasteParameters() const
{
    const auto* definition = ZgetModuleDefinition();
    const auto& buffer = ZModuleParamCopyBuffer::ZgetInstance();
    return definition != nullptr && definition->ZgetName() == buffer.ZgetSourceDefinitionName()
        && ZgetInputChannelCount() == buffer.ZgetSourceNumIn() && ZgetOutputChannelCount() == buffer.ZgetSourceNumOut()
        && auxCount == buffer.ZgetSourceAuxCount();
}

bool ZCompilableComponent::ZsupportsPresets() const
{
    const auto* definition = ZgetModuleDefinition();
    return definition != nullptr && ! definition->ZisNoPreset();
}

bool ZCompilableComponent::ZsupportsParameterExport() const
{
    const auto* definition = ZgetModuleDefinition();
    return definition != nullptr && definition->ZsupportsConfigurationExport();
}

//==============================================================================
void ZCompilableComponent::ZaddModuleListener(ZModuleComponentListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZCompilableComponent::ZremoveModuleListener(ZModuleComponentListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void ZCompilableComponent::znotifyCurrentValueUpdated(juce::int32 address, bool allValues)
{
    const auto walk = listeners;
    for (auto* listener : walk)
        if (listeners.contains(listener))
            listener->ZcurrentValueUpdatedHandler(address, allValues);
}
