#pragma once

#include "model/ZNamedContainer.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainerListener.h"

#include <array>

/** The project presets of a project: up to 200 numbered, named snapshots (0 .. 199) that every
    DSP device keeps under the same number. Gives every preset picker the same choice list (first
    "Last Power Off Value" with choice id 201, then each preset with choice id number + 1),
    remembers the preset last applied on line and off line and tells its listeners of every change.

    Owns its presets; listeners are not owned. Created by the project through the factory. Message
    thread only. */
class ZProjectPresetContainer : public ZNamedContainer
{
public:
    static constexpr int definitionId = 78100;
    static constexpr int lastPowerOffChoiceId = 201;

    ZProjectPresetContainer();
    ~ZProjectPresetContainer() override;

    bool ZaddProjectPresetData(juce::uint16 presetId, const juce::String& name, bool noMute);
    bool ZremoveProjectPresetData(juce::uint16 presetId);
    bool ZmodifyProjectPresetName(juce::uint16 presetId, const juce::String& newName);

    ZProjectPreset* ZgetProjectPreset(juce::uint16 presetId) const;
    juce::String ZgetPresetName(juce::uint16 presetId) const;
    juce::uint16 ZfindPresetIDByName(const juce::String& text) const;

    const juce::StringArray& ZgetPresetChoiceNames() const noexcept { return choiceNames; }
    const juce::Array<int>& ZgetPresetChoiceIDs() const noexcept { return choiceIds; }

    /** The name of the preset that holds the number; empty when none does or the number is 200 or
        above (never used as an index then). */
    juce::String ZgetPresetNameEntry(int presetId) const;

    juce::uint16 ZgetLastOnlinePreset() const noexcept { return lastOnline; }
    void ZsetLastOnlinePreset(juce::uint16 presetId) noexcept { lastOnline = presetId; }
    juce::uint16 ZgetLastOfflinePreset() const noexcept { return lastOffline; }
    void ZsetLastOfflinePreset(juce::uint16 presetId);

    void ZaddPresetListener(ZProjectPresetContainerListener* listener);
    void ZremovePresetListener(ZProjectPresetContainerListener* listener);
    void ZnotifyPresetListeners();

    /** Rebuilds the choice list from the presets (after presets were added directly). */
    void ZrebuildChoiceList() { rebuildChoiceList(); }

    void ZaddChild(ZBaseObject* child) override;
    void ZremoveChild(ZBaseObject* child) override;
    bool ZmatchesContainerKind(int kindMask) const override;

    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** "Last Power Off Value" in the current language (English when it has none). */
    static juce::String ZgetLastPowerOffText();

private:
    void rebuildChoiceList();
    static bool hasTableSlot(const ZProjectPreset& preset) noexcept;

    std::array<const ZProjectPreset*, ZProjectPreset::presetCount> nameTable {};
    juce::StringArray choiceNames;
    juce::Array<int> choiceIds;
    juce::uint16 lastOnline = ZProjectPreset::noneChosenId;
    juce::uint16 lastOffline = ZProjectPreset::noneChosenId;
    juce::Array<ZProjectPresetContainerListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProjectPresetContainer)
};
