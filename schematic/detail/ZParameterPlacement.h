#pragma once

#include "definitions/ZParameterDefinition.h"

#include <juce_core/juce_core.h>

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
