#pragma once

#include "gui/controls/ZGUIControlComponent.h"

/** The placeholder views of mini-panel and CAN-bus keypad pages: one per physical key or knob.
    They are operated by the hardware, not on screen; in the editor a placeholder takes its
    parameter from control views dragged onto it and shows at a glance whether it has one (green
    when assigned, pink when not). Outside operate mode the popup clears the assignment.

    The button and dial of each family narrow which dragged controls they take: a control of the
    family's DSP type whose parameter is marked for keys or knobs, and, on a CAN page, one of the
    page's own device. A mini key also takes a project preset, which it then recalls on all
    devices. Message thread only. */
class ZGUIControlMiniControlComponent : public ZGUIControlComponent
{
public:
    static constexpr int clearControlItem = 90;

    using ZGUIControlComponent::ZGUIControlComponent;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

    /** The base's face, the assignment tint over the painted area, then the mini label. */
    void paint(juce::Graphics& g) override;
};

class ZGUIControlMiniButtonComponent : public ZGUIControlMiniControlComponent
{
public:
    using ZGUIControlMiniControlComponent::ZGUIControlMiniControlComponent;

    /** Controls of keys; also a project preset while the key has no parameter. */
    bool ZisInterestedInControlDrop(const ZDragAndDropData* data) override;

    /** A preset makes the key recall it on all devices. An empty key takes its switching from the
        first dropped control (toggles switch, anything else sends its minimum), then the
        parameters are merged as on any control. */
    bool ZcontrolDropped(const ZDragAndDropData* data) override;
};

class ZGUIControlMiniDialComponent : public ZGUIControlMiniControlComponent
{
public:
    using ZGUIControlMiniControlComponent::ZGUIControlMiniControlComponent;

    bool ZisInterestedInControlDrop(const ZDragAndDropData* data) override;
};

class ZGUIControlCANControlComponent : public ZGUIControlComponent
{
public:
    using ZGUIControlComponent::ZGUIControlComponent;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;

    /** The base's face and the assignment tint; a CAN placeholder shows no text. */
    void paint(juce::Graphics& g) override;
};

class ZGUIControlCANButtonComponent : public ZGUIControlCANControlComponent
{
public:
    using ZGUIControlCANControlComponent::ZGUIControlCANControlComponent;

    bool ZisInterestedInControlDrop(const ZDragAndDropData* data) override;
};

class ZGUIControlCANDialComponent : public ZGUIControlCANControlComponent
{
public:
    using ZGUIControlCANControlComponent::ZGUIControlCANControlComponent;

    bool ZisInterestedInControlDrop(const ZDragAndDropData* data) override;
};
