#pragma once

#include "dspdata/ZDSPSegmentPreset.h"

#include <array>
#include <memory>

/** The preset image of a Kelbrandor device: the Tolven slot layout, and per slot a text of JSON
    value entries; a slot holds a preset when its text is not empty. */
class ZDSPKelbrandorPreset : public ZDSPSegmentPreset
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPKelbrandorPreset>;

    ZDSPKelbrandorPreset() : ZDSPSegmentPreset("ZDSPKelbrandorPreset") {}

    void ZinitializePresets(juce::uint64 deviceId) override;
    bool ZhasPreset(int n) const override;

    /** Appends `      {"key":"value"}` to preset text n, after ",\n" when it holds entries. */
    bool ZwriteNextPresetText(int n, const juce::String& key, const juce::String& value);
    juce::String ZgetPresetText(int n) const;

private:
    /** The UTF-8 text of each slot; none until the slot's first entry. */
    std::array<std::unique_ptr<juce::MemoryOutputStream>, maxSlotCount> presetTexts;
};
