#pragma once

namespace juce
{
class Component;
}

/** Told by a title-bar panel what its user asked for: the main window for its top-level panels, an
    editor panel for the child windows it opened. The panel argument is the panel's component; a
    listener that needs the panel itself casts it to ZBaseTitleBarPanel. A panel calls its listeners
    from the last registered to the first, on the message thread; a listener may delete the panel
    from inside a call. */
class ZPanelListener
{
public:
    virtual ~ZPanelListener() = default;

    /** The save button of the panel's title bar. */
    virtual void ZpanelSaveHandler(juce::Component* panel) = 0;
    /** The close button: the listener decides whether the panel is hidden, closed or kept. */
    virtual void ZpanelCloseHandler(juce::Component* panel) = 0;
    /** The selection of the panel's display changed: the panel is the one in use now. */
    virtual void ZpanelActivateHandler(juce::Component* panel) = 0;
    /** A value of the display's selection was copied into, or removed from, that preset. */
    virtual void ZpanelPresetHandler(int presetNumber) = 0;
};
