#pragma once

#include "definitions/ZQuarvineDeviceDefinition.h"
#include "devices/ZComponentDevice.h"
#include "model/ZModuleConnectivityComponent.h"

extern template class ZComponentDevice<ZModuleConnectivityComponent, ZQuarvineDeviceDefinition>;

/** The base of the console-type project devices: a system-view component whose points come
    straight from its definition (module connectivity, no option cards) answering the device
    questions from its Quarvine device definition, which carries its DSP budget itself (no processor
    definition). Without one every question gets its neutral answer.

    What it shares with the card-based base is ZComponentDevice's. It differs where consoles
    differ: a loaded positive id is always mapped again, the drawing has no mapping line and is
    black, the record no options text, the editors follow the kind of the first child, the point
    counts of audio, network audio and logic points come from the definition, and the project push
    writes the Dante names whatever the skip flag says but never an empty one. Message thread only. */
class ZQuarvineBaseDevice : public ZComponentDevice<ZModuleConnectivityComponent, ZQuarvineDeviceDefinition>
{
public:
    explicit ZQuarvineBaseDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZQuarvineBaseDevice() override;

    /** The device definition, or null when the component's definition is of another kind. */
    const ZQuarvineDeviceDefinition* ZgetQuarvineDefinition() const { return ZgetDeviceDefinition(); }

    //==============================================================================
    /** Outline, caption and picture in black, whatever colour the export passes; no mapping line. */
    bool ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size, int& handleCounter,
                         juce::uint32 colour) override;

    /** The first child decides: a schematic (one editor), a mini panel (one editor), or PC,
        touch or Tolven control pages (an editor per page of that kind in display order, the
        multi-editor type 1). Anything else: logged, false. */
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                             juce::OwnedArray<ZBaseObject>& editors) override;
    /** The editor of one of the device's children, by the child's kind; null (logged) for
        anything else. */
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;

    //==============================================================================
    bool ZhasFixedArchitecture() override;
    bool ZcanExportDesign() override;
    bool ZcanImportDesign() override;
    bool ZneedsConfigMap() override;
    /** Audio (4), network audio (2) and logic (5) points from the definition, column 0 the inputs
        and 1 the outputs; any other kind or column (or no definition) asks the mapped device. */
    int ZgetIOPointCount(int kind, int direction) override;
    /** The design's Dante names and subscriptions, also when the push skips Dante; a label that is
        empty leaves the device's name alone. Always true. */
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;

protected:
    const char* zgetLogClassName() const override { return "ZQuarvineBaseDevice"; }

private:
    JUCE_DECLARE_NON_COPYABLE(ZQuarvineBaseDevice)
};
