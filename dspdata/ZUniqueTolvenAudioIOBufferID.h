#pragma once

#include "dspdata/ZUniqueAudioIOBufferID.h"

/** The audio buffer allocator of Tolven-family compiles: no per-kind ranges, the empty input and
    output ids at the start S and S + 1, shared ids from S + 2. The DSP compile uses S = 4096, the
    control-schematic compile and the project save S = 0. */
class ZUniqueTolvenAudioIOBufferID : public ZUniqueAudioIOBufferID
{
public:
    explicit ZUniqueTolvenAudioIOBufferID(int start);

    /** Tolven devices have no per-kind ranges: each of these logs and gives 0xFFFF. */
    juce::uint16 ZgetNextAnalogInputID() override;
    juce::uint16 ZgetNextNetworkInputID() override;
    juce::uint16 ZgetNextAnalogOutputID() override;
    juce::uint16 ZgetNextNetworkOutputID() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUniqueTolvenAudioIOBufferID)
};
