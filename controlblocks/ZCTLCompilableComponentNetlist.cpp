// The control netlist segments of ZCTLCompilableComponent.

#include "controlblocks/ZCTLCompilableComponent.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZDSPModuleDefinition.h"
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
        ZwriteLog(ZLOG_ERROR, "ZCTLCompilableComponent::ZwriteNetlistParam: Cannot obtain Module Definition. Netlist build failed");
        return false;
    }

    // Tolven and Kelbrandor netlists share the string area; a netlist without one cannot take the
    // segments, and answering true would leave the device without its control parameters.
    auto* stringArea = dynamic_cast<ZDSPCardFamilyNetlist*>(netlist);
    if (stringArea == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZCTLCompilableComponent::ZwriteNetlistParam: Netlist has no parameter string area. Netlist build failed");
        return false;
    }

    const int channels = juce::jmax(1, ZgetInputChannelCount());
    const int auxes = ZgetOutputChannelCount() > 0 ? ZgetOutputChannelCount() : 1;
    const auto numbers = moduleDefinition->ZgetParameterNumbers();
    const auto* values = ZgetCurrentValues();

    ZDSPZanvorParameterID scratch;
    scratch.ZsetDSPType(1);
    scratch.ZsetProcessorKind(ZDSPZanvorParameterID::controlProcessor);
    scratch.ZsetModuleName(moduleDefinition->ZgetName());
    scratch.ZsetModuleID(ZgetCompID());

    for (int pass = 0; pass <= channels; ++pass)
    {
        for (int aux = 0; aux < auxes; ++aux)
        {
            for (const auto number : numbers)
            {
                const auto* parameter = moduleDefinition->ZgetParameterDefinition(number);
                if (parameter == nullptr)
                {
                    ZwriteLogString(ZLOG_ERROR, "ZCTLCompilableComponent::ZwriteNetlistParam: Not able to locate parameter "
                                                "Definition for ID:" + juce::String((int) (juce::uint8) number));
                    continue;
                }
                if (parameter->ZisNotCurrentValue())
                    continue;

                juce::uint8 channel = 0, auxByte = 0;
                if (! ZplaceParameterInstance(parameter->ZgetDuplicatePolicy(), pass, channels, aux, channel, auxByte))
                    continue;

                if (parameterCounter++ > maxParameterSegments)
                    return false;

                const auto moduleType = (juce::uint8) parameter->ZgetModuleTypeCode();
                const auto parameterByte = (juce::uint8) number;
                juce::var value;
                if (values == nullptr
                    || ! ZgetCurrentValue(ZDSPParamAddress { moduleType, channel, auxByte, parameterByte }.ZcomputeAddress(), value))
                    value = parameter->ZgetDefaultValue();

                auto valueText = ZvarToText(parameter->ZgetValueType(), value);
                if (valueText.isEmpty())
                    valueText = " ";

                scratch.ZsetModuleType(moduleType);
                scratch.ZsetChannelID(channel);
                scratch.ZsetAuxID(auxByte);
                scratch.ZsetParamID(parameterByte);
                scratch.ZupdateParamKey();

                if (! stringArea->ZaddNextStringSegment(scratch.ZgetParameterPath(), valueText))
                    return false;

                if (isPolledModuleType(moduleType) && polledCounter++ > maxPolledParameters)
                    return false;
            }
        }
    }
    return true;
}
