#pragma once

#include <juce_core/juce_core.h>

class ZBaseContainer;
class ZBaseDevice;
class ZComponent;
class ZDSPIOModuleComponent;

/** What an editor asks of the panel that hosts it: open or close the editors and parameter panels
    of the objects behind its views, forget what was opened for a removed component, follow the
    editor's size and scroll while something is dragged over it. Implemented by the hosting panels;
    an editor calls its listeners from the last registered to the first, on the message thread.
*/
class ZEditorListener
{
public:
    virtual ~ZEditorListener() = default;

    /** Opens an editor panel for a container; `panelType` 0 is a plain panel, 1 a multi-page one. */
    virtual void ZeditContainerRequest(juce::uint16 componentId, int panelType, ZBaseContainer* container,
                                       int flag) = 0;
    virtual void ZcloseContainerEditorRequest(juce::uint16 componentId, ZBaseContainer* container) = 0;
    virtual void ZeditDSPParameterRequest(juce::uint16 componentId, ZComponent* module) = 0;
    virtual void ZeditROVOZParameterRequest(juce::uint16 componentId, ZComponent* module) = 0;
    /** The simple parameter panel of a device, over the audio IO module of its schematic. */
    virtual void ZeditSimpleDSPDeviceParameterRequest(juce::uint16 componentId, ZBaseDevice* device,
                                                      const juce::String& deviceName,
                                                      ZDSPIOModuleComponent* audioModule) = 0;
    /** The mic/line preamp panel of an IO card, over the card's three fixed modules. */
    virtual void ZeditDSPMicPreParameterRequest(juce::uint16 componentId, const juce::String& cardName,
                                                ZComponent* first, ZComponent* second, ZComponent* third) = 0;
    /** The resource panel of a device, over two fixed system modules of its schematic (the first
        one's id keys the panel). Sent by the panels among themselves, never by an editor. */
    virtual void ZeditDeviceResourceRequest(juce::uint16 componentId, ZComponent* first, ZComponent* second) = 0;
    virtual void ZcloseParameterEditorRequest(juce::uint16 componentId) = 0;
    /** Sets `isOpen` when the parameter panel of the component is open; leaves it otherwise. */
    virtual void ZisParameterEditorOpenRequest(juce::uint16 componentId, bool& isOpen) = 0;
    virtual void ZeditCTLParameterRequest(juce::uint16 componentId, ZComponent* block) = 0;
    virtual void ZeditDeviceControlContainerRequest(juce::uint16 componentId, ZBaseDevice* device) = 0;
    virtual void ZcloseDeviceControlContainerRequest(juce::uint16 componentId, ZBaseDevice* device) = 0;
    /** The component is being removed: everything opened for it closes. */
    virtual void ZeditComponentRemoveRequest(juce::uint16 componentId) = 0;
    virtual void ZeditorResized(int width, int height) = 0;
    /** Something is dragged over the editor at (x, y), in the editor's coordinates. */
    virtual void ZeditorDragOver(int x, int y) = 0;
};
