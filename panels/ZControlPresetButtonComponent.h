#pragma once

#include "model/ZProjectPresetContainerListener.h"
#include "panels/ZControlBaseComponent.h"

class ZProjectPresetContainer;

/** The model of a preset button: a control whose value is the number of a project preset, sent
    on every press (the device recalls it again too). It keeps the preset's name for its views and
    follows renames and removals as a listener of the project's preset container.

    It listens to the container of the project it lies in: from its initialisation, its reading
    or cloning, and whenever its panel takes it in; it leaves that container when it leaves its
    panel, is destroyed, or the container goes first, so no preset change reaches a button that
    is gone.

    Message thread only. */
class ZControlPresetButtonComponent : public ZControlBaseComponent, public ZProjectPresetContainerListener
{
public:
    /** 200 and 1000 stand for the last power-off value; 1000 is a new button's. */
    static constexpr juce::uint16 lastPowerOffPreset = 1000;
    static constexpr int presetButtonWidth = 80;
    static constexpr int presetButtonHeight = 40;

    ZControlPresetButtonComponent() = default;
    ~ZControlPresetButtonComponent() override;

    //==============================================================================
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** The base's rows without the range and the step: the button sends one fixed number. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;

    /** The page entry: "PresetButton", the base's fields, the device list of a button for all
        devices, the preset number and name. False without parameters: nothing to recall on. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    /** Leaving its panel, the button leaves the project's presets too. */
    void Zdisconnect() override;

    //==============================================================================
    /** The presets changed: the name is the container's name of the preset id ("Last Power Off
        Value", or "Invalid Preset" for a preset that is gone); the views hear of it by an
        asynchronous change message. */
    void ZprojectPresetsChanged(ZComponent* presetContainer) override;
    void ZprojectPresetChanged(ZComponent* presetContainer) { ZprojectPresetsChanged(presetContainer); }

    /** The preset container gone first is forgotten; the base's modules as before. */
    void ZcomponentDestroyed(ZComponent& component) override;

    /** Listens to the preset container of the project the button lies in now (none outside a
        project), leaving any other. */
    void ZfollowProjectPresets();

    //==============================================================================
    /** The preset the button recalls, as a dropped preset names it. */
    void ZsetPreset(juce::uint16 id, const juce::String& name)
    {
        presetId = id;
        presetName = name;
    }
    const juce::String& ZgetPresetName() const noexcept { return presetName; }
    juce::uint16 ZgetPresetID() const noexcept { return presetId; }

    /** The container the button listens to; null when none. */
    ZProjectPresetContainer* ZgetFollowedPresets() const noexcept { return followedPresets; }

protected:
    bool zshowsParameterIdentityRows() const override { return true; }

private:
    void zleaveProjectPresets();
    juce::String zwebFields() const;

    juce::String presetName;
    juce::uint16 presetId = lastPowerOffPreset;
    ZProjectPresetContainer* followedPresets = nullptr;
    ZComponent* followedComponent = nullptr; // the same object, as the destroyed-listeners name it

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlPresetButtonComponent)
};
