#pragma once

#include "dspdata/detail/ZIOBufferAllocatorBase.h"

/** Hands out the numbered audio buffers that carry signal paths between compiled blocks: per-kind
    ranges for the device's analog and network points (Quarvine family) and one shared range for
    everything else, plus the two fixed ids of an unconnected input and output.

    An allocator lives for one compile. The compile makes one of its device family, makes it the
    class-wide current allocator (ZScopedIOBufferAllocators), and the blocks take and release shared
    ids through the class-wide operations. 0xFFFF means "no buffer" and is what every getter returns
    when it cannot hand out an id; ids of 0xFFF4 and above are never handed out. Message thread only.
*/
class ZUniqueAudioIOBufferID : public ZIOBufferAllocatorBase<ZUniqueAudioIOBufferID>
{
public:
    static constexpr const char* className = "ZUniqueAudioIOBufferID";

    virtual juce::uint16 ZgetNextAnalogInputID() = 0;
    virtual juce::uint16 ZgetNextNetworkInputID() = 0;
    virtual juce::uint16 ZgetNextAnalogOutputID() = 0;
    virtual juce::uint16 ZgetNextNetworkOutputID() = 0;

protected:
    ZUniqueAudioIOBufferID() = default;

    ZIOBufferRange analogInputs, networkInputs, analogOutputs, networkOutputs;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUniqueAudioIOBufferID)
};
