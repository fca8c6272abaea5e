#include "dspdata/ZDSPKelbrandorPreset.h"

void ZDSPKelbrandorPreset::ZinitializePresets(juce::uint64 newDeviceId)
{
    ZDSPSegmentPreset::ZinitializePresets(newDeviceId);
    for (auto& text : presetTexts)
        text = {};
}

bool ZDSPKelbrandorPreset::ZhasPreset(int n) const
{
    return ZisValidIndex(n) && presetTexts[(size_t) ZtoIndex(n)].isNotEmpty();
}

bool ZDSPKelbrandorPreset::ZwriteNextPresetText(int n, const juce::String& key, const juce::String& value)
{
    if (! ZcheckIndex(n, "ZwriteNextPresetText", className))
        return false;
    auto& text = presetTexts[(size_t) ZtoIndex(n)];
    if (text.isNotEmpty())
        text << ",\n";
    text << "      {\"" << key << "\":\"" << value << "\"}";
    return true;
}

juce::String ZDSPKelbrandorPreset::ZgetPresetText(int n) const
{
    return ZisValidIndex(n) ? presetTexts[(size_t) ZtoIndex(n)] : juce::String();
}
