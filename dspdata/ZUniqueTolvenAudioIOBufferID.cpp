#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"

#include "dspdata/detail/ZIOBufferMisuse.h"

namespace
{
constexpr const char* tolvenAudioName = "ZUniqueTolvenAudioIOBufferID";
} // namespace

ZUniqueTolvenAudioIOBufferID::ZUniqueTolvenAudioIOBufferID(int start)
{
    shared.setLayout(start, tolvenAudioName);
}

juce::uint16 ZUniqueTolvenAudioIOBufferID::ZgetNextAnalogInputID()
{
    return ZrefusePerKindIOBufferID(tolvenAudioName, "ZgetNextAnalogInputID");
}

juce::uint16 ZUniqueTolvenAudioIOBufferID::ZgetNextNetworkInputID()
{
    return ZrefusePerKindIOBufferID(tolvenAudioName, "ZgetNextNetworkInputID");
}

juce::uint16 ZUniqueTolvenAudioIOBufferID::ZgetNextAnalogOutputID()
{
    return ZrefusePerKindIOBufferID(tolvenAudioName, "ZgetNextAnalogOutputID");
}

juce::uint16 ZUniqueTolvenAudioIOBufferID::ZgetNextNetworkOutputID()
{
    return ZrefusePerKindIOBufferID(tolvenAudioName, "ZgetNextNetworkOutputID");
}
