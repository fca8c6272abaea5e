#pragma once

#include "app/ZLog.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZParameterDefinition.h"

#include <juce_core/juce_core.h>

#include <type_traits>

/** Where a parameter of a duplication policy has an instance: in pass `pass` of `channels` + 1
    passes (passes below `channels` are the channels, pass `channels` the module-wide one) and aux
    index `aux`. False when it has none there; otherwise the channel (0xFF for module-wide) and aux
    bytes of its address. The current values and the control netlist walk the same table. */
inline bool ZplaceParameterInstance(ZDuplicatePolicy policy, int pass, int channels, int aux, juce::uint8& channel,
                                    juce::uint8& auxByte) noexcept
{
    constexpr juce::uint8 moduleWide = 0xFF;
    const bool modulePass = pass == channels;
    switch (policy)
    {
        case ZDUPLICATE_MODULE:
            channel = moduleWide, auxByte = 0;
            return modulePass && aux == 0;
        case ZDUPLICATE_CHANNEL:
            channel = (juce::uint8) pass, auxByte = 0;
            return ! modulePass && aux == 0;
        case ZDUPLICATE_AUX:
            channel = moduleWide, auxByte = (juce::uint8) aux;
            return modulePass;
        case ZDUPLICATE_AUX_CHNL0:
            channel = 0, auxByte = (juce::uint8) aux;
            return modulePass;
        case ZDUPLICATE_CHANNEL_AUX:
            channel = (juce::uint8) pass, auxByte = (juce::uint8) aux;
            return ! modulePass;
        case ZDUPLICATE_NONE:
        default:
            return false;
    }
}

/** Walks the parameter instances of a block in the order that its current values and the control
    netlist share: pass 0 to `channels` (the last one module-wide), aux 0 to `auxes` - 1, the
    definition's parameter order, each parameter placed by its duplication policy. Parameters kept
    out of the current values are skipped; a listed number without definition is logged
    (`missingLog` followed by the number) and skipped. `visit` (parameter, number, channel, aux,
    and the pass when it takes a fifth argument) answers false to stop the walk, which then answers
    false. */
template <typename Visit>
bool ZforEachParameterInstance(const ZDSPModuleDefinition& definition, int channels, int auxes, const char* missingLog,
                               Visit&& visit)
{
    const auto& numbers = definition.ZgetParameterNumbers();
    for (int pass = 0; pass <= channels; ++pass)
    {
        for (int aux = 0; aux < auxes; ++aux)
        {
            for (const auto number : numbers)
            {
                const auto* parameter = definition.ZgetParameterDefinition(number);
                if (parameter == nullptr)
                {
                    ZwriteLogString(ZLOG_ERROR, missingLog + juce::String((int) number));
                    continue;
                }
                if (parameter->ZisNotCurrentValue())
                    continue;

                juce::uint8 channel = 0, auxByte = 0;
                if (! ZplaceParameterInstance(parameter->ZgetDuplicatePolicy(), pass, channels, aux, channel, auxByte))
                    continue;

                bool goOn = false;
                if constexpr (std::is_invocable_v<Visit&, const ZParameterDefinition&, int, juce::uint8, juce::uint8, int>)
                    goOn = visit(*parameter, (int) number, channel, auxByte, pass);
                else
                    goOn = visit(*parameter, (int) number, channel, auxByte);
                if (! goOn)
                    return false;
            }
        }
    }
    return true;
}
