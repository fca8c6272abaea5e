#pragma once

#include "model/ZComponent.h"

/** One project preset: a number (0 .. 199) that every DSP device keeps its snapshot under, a name
    and whether recalling it may skip muting. Owned by the project's preset container. Message
    thread only. */
class ZProjectPreset : public ZComponent
{
public:
    static constexpr int definitionId = 78101;

    /** Numbers that never belong to a preset: "no preset" (what a missing attribute reads as) and
        "none chosen". */
    static constexpr juce::uint16 noPresetId = 200;
    static constexpr juce::uint16 noneChosenId = 1000;
    static constexpr int presetCount = 200;

    ZProjectPreset() = default;
    ~ZProjectPreset() override = default;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    const juce::String& ZgetPresetName() const noexcept { return name; }
    void ZsetPresetName(const juce::String& newName) { name = newName; }
    juce::uint16 ZgetPresetID() const noexcept { return presetId; }
    void ZsetPresetID(juce::uint16 id) noexcept { presetId = id; }
    bool ZgetNoMute() const noexcept { return noMute; }
    void ZsetNoMute(bool flag) noexcept { noMute = flag; }

private:
    juce::String name;
    juce::uint16 presetId = noneChosenId;
    bool noMute = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProjectPreset)
};
