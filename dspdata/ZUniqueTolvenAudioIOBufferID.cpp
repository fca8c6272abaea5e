#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"

#include "dspdata/detail/ZIOBufferMisuse.h"

namespace
{
constexpr const char* ownName = "ZUniqueTolvenAudioIOBufferID";
} // namespace

ZUniqueTolvenAudioIOBufferID::ZUniqueTolvenAudioIOBufferID(int start)
{
    shared.setLayout(start, ownName);
}

juce::uint16 ZUniqueTolvenAudioIOBufferID::ZgetNextAnalogInputID()
{
    return ZrefusePerKindIOBufferID(ownName, "ZgetNextAnalogInputID");
}

juce::uint16 ZUniqueTolvenAudioIOBufferID::ZgetNextNetworkInputID()
{
    return ZrefusePerKindIOBufferID(ownName, "ZgetNextNetworkInputID");
}

juce::uint16 ZUniqueTolvenAudioIOBufferID::ZgetNextAnalogOutputID()
{
    return ZrefusePerKindIOBufferID(ownName, "ZgetNextAnalogOutputID");
}

juce::uint16 ZUniqueTolvenAudioIOBufferID::ZgetNextNetworkOutputID()
{
    return ZrefusePerKindIOBufferID(ownName, "ZgetNextNetworkOutputID");
}
