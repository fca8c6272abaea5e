#pragma once

#include "dspdata/ZUniqueAudioIOBufferID.h"

/** The audio buffer allocator of Quarvine-family compiles, laid out from the processor definition's
    MAX_AUDIO_IO (A), MAX_NETWORK_IO (N) and MAX_RESERVED_IO (X): analog inputs 0 to A-1, network
    inputs A to A+N-1, analog outputs A+N to 2A+N-1, network outputs 2A+N to 2A+2N-1, then X ids left
    out, the empty input and output ids, and the shared range. */
class ZUniqueQuarvineAudioIOBufferID : public ZUniqueAudioIOBufferID
{
public:
    ZUniqueQuarvineAudioIOBufferID(int maxAudioIO, int maxNetworkIO, int maxReservedIO);

    juce::uint16 ZgetNextAnalogInputID() override;
    juce::uint16 ZgetNextNetworkInputID() override;
    juce::uint16 ZgetNextAnalogOutputID() override;
    juce::uint16 ZgetNextNetworkOutputID() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUniqueQuarvineAudioIOBufferID)
};
