// The control netlist segments of ZCTLCompilableComponent.

#include "controlblocks/ZCTLCompilableComponent.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPType.h"
#include "dspdata/ZDSPCardFamilyNetlist.h"
#include "dspdata/ZDSPParamAddress.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "schematic/detail/ZParameterPlacement.h"

namespace
{
/** The module types whose values the device polls (read from the DSP, or broadcast on change). */
bool isPolledModuleType(juce::uint8 moduleType) noexcept
{
    return moduleType == 1 || moduleType == 5 || moduleType == 9;
}
} // namespace

bool ZCTLCompilableComponent::ZwriteNetlistParam(juce::uint32& parameterCounter, juce::uint32& polledCounter,
                                                 ZDSPZanvorNetlist* netlist)
{
    if (moduleDefinition == nullptr || netlist == nullptr)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZCTLCompilableComponent::ZwriteNetlistParam: Cannot obtain Module Definition. Netlist build failed");
        return false;
    }

    // Tolven and Kelbrandor netlists share the string area; a netlist without one cannot take the
    // segments, and answering true would leave the device without its control parameters.
    auto* stringArea = dynamic_cast<ZDSPCardFamilyNetlist*>(netlist);
    if (stringArea == nullptr)
    {
        ZwriteLog(
            ZLOG_ERROR,
            "ZCTLCompilableComponent::ZwriteNetlistParam: Netlist has no parameter string area. Netlist build failed");
        return false;
    }

    const int channels = juce::jmax(1, ZgetInputChannelCount());
    const int auxes = ZgetOutputChannelCount() > 0 ? ZgetOutputChannelCount() : 1;
    const auto* values = ZgetCurrentValues();

    ZDSPZanvorParameterID scratch;
    scratch.ZsetDSPType(ZDSPType::tolven);
    scratch.ZsetProcessorKind(ZDSPZanvorParameterID::controlProcessor);
    scratch.ZsetModuleName(moduleDefinition->ZgetName());
    scratch.ZsetModuleID(ZgetCompID());

    return ZforEachParameterInstance(
        *moduleDefinition, channels, auxes,
        "ZCTLCompilableComponent::ZwriteNetlistParam: Not able to locate parameter Definition for ID:",
        [&](const ZParameterDefinition& parameter, int number, juce::uint8 channel, juce::uint8 auxByte)
        {
            if (parameterCounter++ > maxParameterSegments)
                return false;

            const auto moduleType = (juce::uint8) parameter.ZgetModuleTypeCode();
            const auto parameterByte = (juce::uint8) number;
            juce::var value;
            if (values == nullptr
                || ! ZgetCurrentValue(
                    ZDSPParamAddress { moduleType, channel, auxByte, parameterByte }.ZcomputeAddress(), value))
                value = parameter.ZgetDefaultValue();

            auto valueText = ZvarToText(parameter.ZgetValueType(), value);
            if (valueText.isEmpty())
                valueText = " ";

            scratch.ZsetModuleType(moduleType);
            scratch.ZsetChannelID(channel);
            scratch.ZsetAuxID(auxByte);
            scratch.ZsetParamID(parameterByte);
            scratch.ZupdateParamKey();

            return stringArea->ZaddNextStringSegment(scratch.ZgetParameterPath(), valueText)
                && ! (isPolledModuleType(moduleType) && polledCounter++ > maxPolledParameters);
        });
}
