// The parameter, preset and 3rd-party images of ZDSPCompilableComponent.

#include "schematic/ZDSPCompilableComponent.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPParameterDefinition.h"
#include "definitions/ZDSPType.h"
#include "dspdata/ZDSPKelbrandorNetlist.h"
#include "dspdata/ZDSPKelbrandorPreset.h"
#include "dspdata/ZDSPParamAddress.h"
#include "dspdata/ZDSPQuarvineNetlist.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZDSPTolvenPreset.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "schematic/detail/ZNetlistLimits.h"
#include "schematic/detail/ZParameterPlacement.h"

#include <cstdio>

namespace
{
/** The module types whose values the device reads back for display. */
bool isMeterModuleType(juce::uint8 moduleType) noexcept
{
    return moduleType == 1 || moduleType == 5 || moduleType == 9;
}

/** A value's text for a string segment or control entry; the device takes no empty value. */
juce::String valueText(int valueType, const juce::var& value)
{
    auto text = ZvarToText(valueType, value);
    return text.isEmpty() ? juce::String(" ") : text;
}

/** Whether the device's channel limits leave the parameter out of pass `pass`: mic preamp and USB
    parameters exist on the first inputs only (USB ones on even channels), logic outputs on the
    first outputs only. */
bool isBeyondChannelLimits(const ZParameterDefinition& parameter, int pass, int inputLimit, int outputLimit)
{
    const auto* dsp = dynamic_cast<const ZDSPParameterDefinition*>(&parameter);
    if (dsp == nullptr)
        return false;
    return (dsp->ZisMicPreampParameter() && pass >= inputLimit)
        || (dsp->ZisHardwareLogicOutputParameter() && pass >= outputLimit)
        || (dsp->ZisUSBControlParameter() && (pass >= inputLimit || pass % 2 != 0));
}

/** "0x%016llx" of the device's control word of one parameter instance. */
juce::String controlWordText(juce::uint16 sequenceNumber, juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter)
{
    const juce::uint64 word = ((((juce::uint64) sequenceNumber & 0x3FF) << 24) | ((juce::uint64) channel << 16)
                               | ((juce::uint64) aux << 8) | parameter)
                            << 29;
    char text[24];
    std::snprintf(text, sizeof(text), "0x%016llx", (unsigned long long) word);
    return text;
}

void setIdentityAddress(ZDSPZanvorParameterID& identity, int processorKind, juce::uint8 moduleType, juce::uint8 channel,
                        juce::uint8 aux, juce::uint8 parameter)
{
    // The processor kind is set per parameter: one identity serves every entry, and a binary
    // parameter's "/D_B/" must not carry over to the parameters after it.
    if (identity.ZgetProcessorKind() != processorKind)
        identity.ZsetProcessorKind(processorKind);
    identity.ZsetModuleType(moduleType);
    identity.ZsetChannelID(channel);
    identity.ZsetAuxID(aux);
    identity.ZsetParamID(parameter);
    identity.ZupdateParamKey();
}
} // namespace

//==============================================================================
int ZDSPCompilableComponent::zparameterChannelCount() const
{
    if (ZisCardBasedDSPType(dspType))
        return juce::jmax(1, ZgetInputChannelCount());
    if (dspType != ZDSPType::quarvine)
        return 0;

    if (const int physicalInputs = ZgetPhysicalInputCount(); physicalInputs >= 1 && physicalInputs != ZgetNumInputPoints())
        return physicalInputs;
    if (const int physicalOutputs = ZgetPhysicalOutputCount();
        physicalOutputs >= 1 && physicalOutputs != ZgetNumOutputPoints())
        return physicalOutputs;
    return juce::jmax(1, ZgetInputChannelCount());
}

int ZDSPCompilableComponent::zparameterAuxCount() const
{
    return juce::jmax(1, ZgetOutputChannelCount() >= 1 ? ZgetOutputChannelCount() : ZgetFrequencyCount());
}

void ZDSPCompilableComponent::zprepareParameterIdentity(ZDSPZanvorParameterID& identity) const
{
    identity.ZsetDSPType(dspType);
    identity.ZsetModuleID(ZgetCompID());
    if (const auto* definition = ZgetModuleDefinition())
        identity.ZsetModuleName(definition->ZgetName());
}

//==============================================================================
bool ZDSPCompilableComponent::ZwriteNetlistParam(juce::uint32& parameterCounter, juce::uint32& meterCounter,
                                                 ZDSPZanvorNetlist* netlist)
{
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr || netlist == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZwriteNetlistParam: Cannot obtain Module Definition. Netlist build failed");
        return false;
    }

    auto* quarvine = dspType == ZDSPType::quarvine ? dynamic_cast<ZDSPQuarvineNetlist*>(netlist) : nullptr;
    auto* tolven = dspType == ZDSPType::tolven ? dynamic_cast<ZDSPTolvenNetlist*>(netlist) : nullptr;
    auto* kelbrandor = dspType == ZDSPType::kelbrandor ? dynamic_cast<ZDSPKelbrandorNetlist*>(netlist) : nullptr;

    // A type that names no family writes its entries within the Quarvine limits.
    const auto limits = ZnetlistLimitsOf(ZisCardBasedDSPType(dspType) ? dspType : ZDSPType::quarvine);
    const int channels = zparameterChannelCount();
    const juce::uint16 moduleId = ZgetCompID();

    ZDSPZanvorParameterID identity;
    zprepareParameterIdentity(identity);

    const auto writeEntry = [&](const ZParameterDefinition& parameter, juce::uint8 moduleType, juce::uint8 channel,
                                juce::uint8 aux, juce::uint8 number, const juce::var& value)
    {
        if (quarvine != nullptr)
            return quarvine->ZaddParamModuleID(moduleId) && quarvine->ZaddParamModType(moduleType)
                && quarvine->ZaddParamChannel(channel) && quarvine->ZaddParamAux(aux)
                && quarvine->ZaddParamNumber(number) && quarvine->ZaddParamDefault((juce::uint32) (int) value);

        const int valueType = parameter.ZgetValueType();
        setIdentityAddress(identity, ZgetParamProcessorKind(valueType), moduleType, channel, aux, number);
        if (tolven != nullptr)
            return valueType == ZParameterDefinition::integerValue
                     ? tolven->ZaddNextNumericSegment(identity.ZgetParameterPath(), (int) value)
                     : tolven->ZaddNextStringSegment(identity.ZgetParameterPath(), valueText(valueType, value));

        juce::String alias = "/DSP/" + ZgetName() + "/Ch" + juce::String((int) channel + 1);
        if (definition->ZusesAux())
            alias << "/" << definition->ZgetAuxName() << juce::String((int) aux + 1);
        alias << "/" << parameter.ZgetName();
        return kelbrandor->ZwriteControlJSON(identity.ZgetParameterPath(), alias,
                                             controlWordText(ZgetModuleSequenceNumber(), channel, aux, number), core,
                                             valueText(valueType, value), juce::String(parameter.ZgetMinimum()),
                                             juce::String(parameter.ZgetMaximum()));
    };

    const bool written = ZforEachParameterInstance(
        *definition, channels, zparameterAuxCount(),
        "ZDSPCompilableComponent::ZwriteNetlistParam: Not able to locate parameter Definition for ID:",
        [&](const ZParameterDefinition& parameter, int number, juce::uint8 channel, juce::uint8 aux, int pass)
        {
            if (isBeyondChannelLimits(parameter, pass, inputChannelLimit, outputChannelLimit))
                return true;
            if (parameterCounter++ > limits.parameters)
                return false;

            if (quarvine == nullptr && tolven == nullptr && kelbrandor == nullptr)
            {
                ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZwriteNetlistParam: Cannot determine what netlist to write to");
                return false;
            }

            const auto moduleType = (juce::uint8) parameter.ZgetModuleTypeCode();
            const auto parameterByte = (juce::uint8) number;
            juce::var value;
            if (! ZgetCurrentValue(ZDSPParamAddress { moduleType, channel, aux, parameterByte }.ZcomputeAddress(), value))
                value = parameter.ZgetDefaultValue();

            return writeEntry(parameter, moduleType, channel, aux, parameterByte, value)
                && ! (isMeterModuleType(moduleType) && meterCounter++ > limits.meters);
        });
    if (! written)
        return false;

    if (! netlist->ZaddModuleID(moduleId) || ! netlist->ZaddModuleNumber(ZgetModuleSequenceNumber())
        || (quarvine != nullptr && ! quarvine->ZaddModuleName(definition->ZgetName())))
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZwriteNetlistParam: Cannot write module ID or name. Netlist build failed");
        return false;
    }
    return true;
}

//==============================================================================
bool ZDSPCompilableComponent::ZwritePresetData(int presetIndex, ZDSPZanvorPreset* image)
{
    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr || image == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZwritePresetData: Cannot obtain Module Definition. Preset build failed");
        return false;
    }

    auto* quarvine = dspType == ZDSPType::quarvine ? dynamic_cast<ZDSPQuarvinePreset*>(image) : nullptr;
    auto* tolven = dspType == ZDSPType::tolven ? dynamic_cast<ZDSPTolvenPreset*>(image) : nullptr;
    auto* kelbrandor = dspType == ZDSPType::kelbrandor ? dynamic_cast<ZDSPKelbrandorPreset*>(image) : nullptr;
    if (quarvine == nullptr && tolven == nullptr && kelbrandor == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::ZwritePresetData: Cannot determine what preset to write to");
        return false;
    }

    const auto* slot = presetIndex >= 0 && presetIndex < numPresets ? ZgetPreset(presetIndex) : nullptr;
    ZDSPZanvorParameterID identity;
    zprepareParameterIdentity(identity);

    return ZforEachParameterInstance(
        *definition, zparameterChannelCount(), zparameterAuxCount(),
        "ZDSPCompilableComponent::ZwritePresetData: Not able to locate parameter Definition for ID:",
        [&](const ZParameterDefinition& parameter, int number, juce::uint8 channel, juce::uint8 aux, int pass)
        {
            // A Quarvine preset value is matched to its parameter by position: the slot keeps one
            // position for every entry the netlist has, held value or not.
            if (quarvine != nullptr)
            {
                if (isBeyondChannelLimits(parameter, pass, inputChannelLimit, outputChannelLimit))
                    return true;
                if (parameter.ZisNoPreset())
                    return quarvine->ZwriteNextDisabledPresetValue(presetIndex);
            }
            else if (parameter.ZisNoPreset())
            {
                return true;
            }

            const auto moduleType = (juce::uint8) parameter.ZgetModuleTypeCode();
            const auto parameterByte = (juce::uint8) number;
            juce::var value;
            const bool held = slot != nullptr
                           && slot->ZgetValueByAddress(
                               ZDSPParamAddress { moduleType, channel, aux, parameterByte }.ZcomputeAddress(), value);
            if (quarvine != nullptr)
                return held ? quarvine->ZwriteNextPresetValue(presetIndex, (int) value)
                            : quarvine->ZwriteNextDisabledPresetValue(presetIndex);
            if (! held)
                return true;

            setIdentityAddress(identity, ZgetParamProcessorKind(parameter.ZgetValueType()), moduleType, channel, aux,
                               parameterByte);
            if (tolven != nullptr)
                return tolven->ZwriteNextPresetValue(presetIndex, identity.ZgetParameterPath(), (int) value);
            return kelbrandor->ZwriteNextPresetText(presetIndex, identity.ZgetParameterPath(), juce::String((int) value));
        });
}

bool ZDSPCompilableComponent::Zwrite3rdPartyControlConfigData(ZDSPZanvor3rdPartyControlConfig* image)
{
    auto* list = Zget3rdPartyList();
    if (list == nullptr || list->ZisEmpty())
        return true;

    const auto* definition = ZgetModuleDefinition();
    if (definition == nullptr || image == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPCompilableComponent::Zwrite3rdPartyControlConfigData: Cannot obtain Module Definition. "
                              "3rd party control config build failed");
        return false;
    }
    return list->ZwriteConfigData(ZgetCompID(), *image, definition);
}
