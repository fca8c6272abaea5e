#pragma once

#include "gui/ZOwnerSafeListenerList.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Told when the user presses the left button on a work area's own background. */
class ZWorkAreaWindowListener
{
public:
    virtual ~ZWorkAreaWindowListener() = default;

    virtual void ZworkAreaClicked() = 0;
};

/** The plain surface many screens are built on: children sit on it, and a left press on its
    background (not on a child) tells the listeners, which screens use to drop a selection or close
    an open editor. Transparent unless a background is asked for.

    Message thread only; listeners are not owned and must be removed before they are destroyed. A
    listener may close the screen, deleting the work area, from its call; the listeners after it
    are then not called.
*/
class ZWorkAreaWindow : public juce::Component
{
public:
    ZWorkAreaWindow();
    ~ZWorkAreaWindow() override;

    /** Null and a listener already present are ignored. */
    void ZaddWorkAreaWindowListener(ZWorkAreaWindowListener* listener);
    void ZremoveWorkAreaWindowListener(ZWorkAreaWindowListener* listener);

    void ZsetBackgroundColour(juce::Colour colour);
    void ZsetFillBackground(bool shouldFill);
    juce::Colour ZgetBackgroundColour() const noexcept { return backgroundColour; }
    bool ZgetFillBackground() const noexcept { return fillBackground; }

    void mouseDown(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

private:
    bool fillBackground = false;
    juce::Colour backgroundColour = juce::Colours::transparentBlack;
    ZOwnerSafeListenerList<ZWorkAreaWindowListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZWorkAreaWindow)
};
