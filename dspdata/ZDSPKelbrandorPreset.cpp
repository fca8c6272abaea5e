#include "dspdata/ZDSPKelbrandorPreset.h"

void ZDSPKelbrandorPreset::ZinitializePresets(juce::uint64 newDeviceId)
{
    ZDSPSegmentPreset::ZinitializePresets(newDeviceId);
    for (auto& text : presetTexts)
        text.reset();
}

bool ZDSPKelbrandorPreset::ZhasPreset(int n) const
{
    if (! ZisValidIndex(n))
        return false;
    const auto& text = presetTexts[(size_t) ZtoIndex(n)];
    return text != nullptr && text->getDataSize() > 0;
}

bool ZDSPKelbrandorPreset::ZwriteNextPresetText(int n, const juce::String& key, const juce::String& value)
{
    if (! ZcheckIndex(n, "ZwriteNextPresetText", className))
        return false;

    // One growing stream per slot, made when the slot takes its first entry: most of the 200 slots
    // stay empty, and a preset of tens of thousands of values must not copy its text per entry.
    auto& text = presetTexts[(size_t) ZtoIndex(n)];
    if (text == nullptr)
        text = std::make_unique<juce::MemoryOutputStream>();
    else if (text->getDataSize() > 0)
        *text << ",\n";
    *text << "      {\"" << key << "\":\"" << value << "\"}";
    return true;
}

juce::String ZDSPKelbrandorPreset::ZgetPresetText(int n) const
{
    if (! ZisValidIndex(n))
        return {};
    const auto& text = presetTexts[(size_t) ZtoIndex(n)];
    return text != nullptr ? text->toUTF8() : juce::String();
}
