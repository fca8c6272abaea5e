#pragma once

#include "gui/ZOwnerSafeListenerList.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZScrollWindow;

/** Told when a scroll window changes size or shows another part of its page. */
class ZScrollWindowListener
{
public:
    virtual ~ZScrollWindowListener() = default;

    /** After the window laid out its page and scroll bars for its new size. */
    virtual void ZscrollWindowResized(ZScrollWindow* window) = 0;

    /** The new top-left corner of the visible area, in the page's coordinates. */
    virtual void ZscrollWindowScrolled(ZScrollWindow* window, int x, int y) = 0;
};

/** A viewport that screens place their pages in and that tells its listeners about its size and
    scroll position, so that rulers, headers and overlays can follow the page.

    Whether the window deletes the page it shows is the caller's choice, through the ownership
    argument of `setViewedComponent`. Message thread only; listeners are not owned and must be
    removed before they are destroyed.
*/
class ZScrollWindow : public juce::Viewport
{
public:
    static constexpr int scrollBarThickness = 12;

    ZScrollWindow();
    ~ZScrollWindow() override;

    /** Null and a listener already present are ignored. */
    void ZaddScrollWindowListener(ZScrollWindowListener* listener);
    void ZremoveScrollWindowListener(ZScrollWindowListener* listener);

    void ZsetBackgroundColour(juce::Colour colour);
    void ZsetFillBackground(bool shouldFill);
    juce::Colour ZgetBackgroundColour() const noexcept { return backgroundColour; }
    bool ZgetFillBackground() const noexcept { return fillBackground; }

    void resized() override;
    void visibleAreaChanged(const juce::Rectangle<int>& newVisibleArea) override;
    void paint(juce::Graphics& g) override;

private:
    bool fillBackground = false;
    juce::Colour backgroundColour = juce::Colours::white;
    ZOwnerSafeListenerList<ZScrollWindowListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZScrollWindow)
};
