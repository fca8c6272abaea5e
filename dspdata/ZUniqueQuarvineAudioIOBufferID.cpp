#include "dspdata/ZUniqueQuarvineAudioIOBufferID.h"

namespace
{
constexpr const char* quarvineAudioName = "ZUniqueQuarvineAudioIOBufferID";
} // namespace

ZUniqueQuarvineAudioIOBufferID::ZUniqueQuarvineAudioIOBufferID(int maxAudioIO, int maxNetworkIO, int maxReservedIO)
{
    // Counted in int, not wrapped at 16 bits: a layout too large for the id space must not fold back
    // onto the low ids and hand one buffer to two paths.
    const int a = juce::jmax(0, maxAudioIO);
    const int n = juce::jmax(0, maxNetworkIO);
    const int x = juce::jmax(0, maxReservedIO);

    analogInputs.setRange(0, a);
    networkInputs.setRange(a, n);
    analogOutputs.setRange(a + n, a);
    networkOutputs.setRange(2 * a + n, n);
    shared.setLayout(2 * a + 2 * n + x, quarvineAudioName);
}

juce::uint16 ZUniqueQuarvineAudioIOBufferID::ZgetNextAnalogInputID()
{
    return ztakeFrom(analogInputs, quarvineAudioName, "ZgetNextAnalogInputID");
}

juce::uint16 ZUniqueQuarvineAudioIOBufferID::ZgetNextNetworkInputID()
{
    return ztakeFrom(networkInputs, quarvineAudioName, "ZgetNextNetworkInputID");
}

juce::uint16 ZUniqueQuarvineAudioIOBufferID::ZgetNextAnalogOutputID()
{
    return ztakeFrom(analogOutputs, quarvineAudioName, "ZgetNextAnalogOutputID");
}

juce::uint16 ZUniqueQuarvineAudioIOBufferID::ZgetNextNetworkOutputID()
{
    return ztakeFrom(networkOutputs, quarvineAudioName, "ZgetNextNetworkOutputID");
}
