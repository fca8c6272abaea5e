#pragma once

#include "gui/ZBaseEditor.h"

class ZControlBaseComponent;
class ZControlPanelContainer;
class ZDragAndDropData;

/** The canvas on which one page of a control panel is designed. Widgets come from the component
    library (panel controls, 3rd-party, generic-protocol and Lua-driver controls, project presets as
    preset buttons) and as copies of control views dragged out of other displays; pastes and drops
    take only what the panel's device may carry, and land inside the page. The page's background
    picture or colour is drawn behind the widgets, and an empty page explains how to fill it.

    Turning editing off is the test mode: every control view goes into run mode and its control is
    bound to its device as at run time, live values following while the hosting panel is on line.
    Turning editing on again unbinds the controls and empties their values.

    The decoded background picture is shared with other editors of the same bytes. Message thread
    only. */
class ZControlPanelEditor : public ZBaseEditor
{
public:
    static constexpr int emptyPageHintText = 349;
    static constexpr int unsupportedObjectText = 226;
    static constexpr int someObjectsRefusedText = 227;
    static constexpr int tolvenControlsRefusedText = 340;

    static constexpr juce::uint32 hintColour = 0xFF808080;
    static constexpr float hintFontHeight = 18.0f;
    static constexpr int hintInset = 10;
    static constexpr int hintMaximumLines = 10;

    /** The model made for a dropped project preset. */
    static constexpr int presetButtonDefinitionId = 112012;

    explicit ZControlPanelEditor(ZBaseContainer* container = nullptr);
    ~ZControlPanelEditor() override;

    //==============================================================================
    /** The base's handling; a control view then takes the editor's mode, and the first view
        takes the empty-page hint away. */
    void ZaddChild(ZBaseObject* child) override;

    /** The base's handling; the last view gone brings the hint back. */
    void ZremoveChild(ZBaseObject* child) override;

    /** Editing on is design mode (0), off the test mode (1). */
    void ZsetEditable(bool editable) override;

    /** Every view takes the mode. Test mode binds each control to its device again and shows its
        label; design mode unbinds it and empties its value. */
    void ZsetDisplayMode(int mode) override;

    /** The controls of run-mode views subscribe to live values while the flag is on; the same
        flag again changes nothing. */
    void ZsetLiveUpdates(bool live) override;

    /** The hosting panel's form: live only while shown and on line. */
    void ZsetLiveUpdates(bool shown, bool online) { ZsetLiveUpdates(shown && online); }
    bool ZgetLiveUpdates() const noexcept { return liveUpdates; }

    /** A Lua driver going on line against a device (non-zero id) moves every control to it; 0 brings
        each back to its own module, the view taking its label again. */
    void ZbindControlsToDevice(juce::int64 deviceId, const juce::String& address);

    /** Refuses widgets the panel's device cannot carry (silently); pulls an object that sticks out
        back inside the page; the container's undoable add takes it. */
    bool ZdropOrPasteComponentToContainer(ZBaseObject* object) override;

    //==============================================================================
    void ZcontainerBackgroundChanged(const juce::String& colour, const juce::String& imageName) override;

    /** The decoded background picture; invalid when the page has none. */
    const juce::Image& ZgetBackgroundImage() const noexcept { return backgroundImage; }

    void paint(juce::Graphics& g) override;

    /** Library widgets, dragged views, 3rd-party, generic and Lua-driver controls and project
        presets, while the editor is editable and interactive. */
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails&) override {}
    void itemDropped(const SourceDetails& details) override;

private:
    ZControlPanelContainer* panel() const;
    /** A page whose device does not take Tolven controls. */
    bool refusesTolvenControls() const;
    void zloadBackgroundImage();
    void applyBackgroundColour(const juce::String& colourText);

    void dropDefinition(const ZDragAndDropData& data, juce::Point<int> at);
    void dropBoundControl(const ZDragAndDropData& data, juce::Point<int> at);
    void dropViews(const ZDragAndDropData& data, juce::Point<int> at);
    void dropPreset(const ZDragAndDropData& data, juce::Point<int> at);

    juce::Image backgroundImage;
    bool liveUpdates = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlPanelEditor)
};

/** The editor of a mini or CAN control panel: its fixed key layout comes from its container, so it
    takes no drops. */
class ZMiniControlPanelEditor : public ZBaseEditor
{
public:
    explicit ZMiniControlPanelEditor(ZBaseContainer* container = nullptr) : ZBaseEditor(container) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZMiniControlPanelEditor)
};

/** The editor of a wall-panel page, whose fixed layout comes from its container; no drops. */
class ZWallControlPanelEditor : public ZBaseEditor
{
public:
    explicit ZWallControlPanelEditor(ZBaseContainer* container = nullptr) : ZBaseEditor(container) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZWallControlPanelEditor)
};

/** The editor of a touch-LED panel, whose fixed layout comes from its container; no drops, and it
    zooms. */
class ZTouchLEDPanelEditor : public ZBaseEditor
{
public:
    explicit ZTouchLEDPanelEditor(ZBaseContainer* container = nullptr) : ZBaseEditor(container) { zoomable = true; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchLEDPanelEditor)
};
