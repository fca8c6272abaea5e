#pragma once

#include "editors/ZDocumentEditor.h"

class ZDSPModuleComponent;
class ZSchematicContainer;
class ZTolvenDeviceDefinition;

/** The editor of one DSP schematic: the signal-processing design of a DSP device, built from the
    modules and system components dragged in from the component library or pasted. It zooms, and it
    keeps the device's rules while the design is built:
    - a device with a fixed architecture takes no new modules and lets none be deleted;
    - a module the device's processor or sampling rate does not run is placed, marked unsupported
      and reported;
    - a limited module type is refused beyond its number (per core on the platform, and in total);
    - a module type refuses to join a design that holds a type it excludes;
    - an object sticking out over the right or bottom edge is pulled back inside.
    It also guards the sampling rate (which may require other option cards) and the card choice
    of each card slot.

    The hosting panel names the device's physical model and processor (ZsetDefinitionNames) right
    after making the editor; until then no device rule applies and no module is supported.
    Message thread only. */
class ZSchematicEditor : public ZDocumentEditor
{
public:
    static constexpr int samplingRateProperty = 43;
    static constexpr int firstCardSlotProperty = 114;
    static constexpr int lastCardSlotProperty = 137;

    /** Message texts of the placement rules. */
    static constexpr int moduleTypeMessage = 122;
    static constexpr int notSupportedByModelMessage = 123;
    static constexpr int willStillPlaceMessage = 124;
    static constexpr int maximumReachedMessage = 164;
    static constexpr int forThisDesignMessage = 165;
    static constexpr int notSupportedForRateMessage = 373;
    static constexpr int fixedArchitectureMessage = 381;

    explicit ZSchematicEditor(ZBaseContainer* container = nullptr);
    ~ZSchematicEditor() override;

    using ZDocumentEditor::ZsetDefinitionNames;
    void ZsetDefinitionNames(const juce::String& physicalModel, const juce::String& processor) override;
    const juce::String& ZgetPhysicalModelName() const noexcept { return physicalModelName; }
    const juce::String& ZgetProcessorName() const noexcept { return processorName; }

    /** The placement rules; every drop and paste goes through them. False when the object was
        refused (it stays the caller's). */
    bool ZdropOrPasteComponentToContainer(ZBaseObject* object) override;

    /** The sampling rate and the card slots are checked with the device first. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** On a device with a fixed architecture no view is deleted (links alone still are). */
    void ZdeleteSelection() override;

    //==============================================================================
    /** Modules, AW super modules and system components; a link drawn from a point only so that
        the panel scrolls under it. */
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

protected:
    int zgetOfferedLibraryKind() const override;

private:
    const ZTolvenDeviceDefinition* fixedArchitectureDefinition() const;
    bool acceptModule(ZDSPModuleComponent& module, ZSchematicContainer& schematic);
    bool guardSamplingRate(ZSchematicContainer& schematic, const juce::var& value);
    void addMissingProjectPresets(ZSchematicContainer& schematic);

    juce::String physicalModelName;
    juce::String processorName;
    bool offersNoLibrary = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSchematicEditor)
};
