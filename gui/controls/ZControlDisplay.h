#pragma once

#include "gui/ZSelectableDisplay.h"
#include "gui/controls/ZGUIDrawingPageButtonListener.h"

#include <vector>

class ZControlPanelContainer;
class ZControlPanelPageChangeListener;

/** One page of a control panel shown for operation: the panel's widget views always in run mode
    (display mode 1, not interactive), its background picture or colour, a uniform zoom, and live
    value updates that the hosting panel switches on and off. It is no editor: requests to change
    the display mode are ignored, and nothing here changes the panel.

    The page and log-out buttons of the page report to the display, which passes their requests on
    to the hosting panels (`ZControlPanelPageChangeListener`), last registered first. The
    background picture is scaled to the panel's size once and the display's rendering is buffered,
    so a repaint copies only the area asked for. Listeners are not owned. Message thread only. */
class ZControlDisplay : public ZSelectableDisplay, public ZGUIDrawingPageButtonListener
{
public:
    static constexpr int runMode = 1;

    /** How a page paints behind its widgets, from its colour text and whether it has a picture. */
    struct ZBackgroundFill
    {
        bool fill = false;
        juce::Colour colour;
        bool opaque = false;
    };

    /** "transparentBlack" exactly (or nothing) paints nothing; a picture covers the page; the
        three transparent names in any other case fill transparent black; any other text fills the
        named colour (unknown: transparent black), which covers the page. */
    static ZBackgroundFill ZbackgroundFillFor(const juce::String& colourText, bool hasPicture);

    /** Shows the container; a control panel gives its background picture and colour. */
    explicit ZControlDisplay(ZBaseContainer* container);
    ~ZControlDisplay() override;

    //==============================================================================
    /** The base's handling; a view is then put into run mode, not interactive, and a page button
        reports its releases here. */
    void ZaddChild(ZBaseObject* child) override;

    /** A lent view is taken into run mode and reports here just as an owned one. */
    void ZaddLentChild(ZGUISizableComponent* view) override;

    /** A page button stops reporting here; then the base's handling. */
    void ZremoveChild(ZBaseObject* child) override;

    /** Nothing: the display always shows the panel for operation. */
    void ZsetDisplayMode(int mode) override;

    /** Reloads the picture and sets the colour from the text. */
    void ZcontainerBackgroundChanged(const juce::String& colour, const juce::String& imageName) override;

    //==============================================================================
    /** Scales the whole display uniformly by the factor. */
    void ZsetZoom(float factor);

    /** Live updates run only while the hosting panel is shown and on line; a change subscribes or
        unsubscribes the control of every run-mode widget view, in view order. */
    void ZsetLiveUpdates(bool shown, bool online);
    bool ZgetLiveUpdates() const noexcept { return liveUpdates; }

    /** Multi-page panels going on line against a found device (a non-zero id) move every widget's
        control to that device's DSP proxies; with 0 each control returns to its own remembered
        module and the view takes its label again. The address is the device's as the host found
        it; the proxies are found by the id. */
    void ZbindControlsToDevice(juce::int64 deviceId, const juce::String& address);

    /** The controls of the run-mode views subscribe to live values, or stop, in view order. */
    static void ZsetViewsSubscribed(const juce::Array<ZGUIComponent*>& views, bool subscribed);

    /** The control of every control view moves to the device, or (0) back to its own module. */
    static void ZbindViewsToDevice(const juce::Array<ZGUIComponent*>& views, juce::int64 deviceId);

    /** Read by the hosting panel to show its zoom slider. */
    bool ZisZoomable() const noexcept { return zoomable; }

    /** The background picture at the panel's size; invalid when there is none. */
    const juce::Image& ZgetBackgroundImage() const noexcept { return backgroundImage; }

    //==============================================================================
    /** Null and listeners already registered are ignored. */
    void ZaddPageChangeListener(ZControlPanelPageChangeListener* listener);
    void ZremovePageChangeListener(ZControlPanelPageChangeListener* listener);

    void ZpageButtonReleased(const juce::String& pageName) override;
    void ZpageLogoutButtonReleased() override;
    void ZpanelLogoutButtonReleased() override;

    void paint(juce::Graphics& g) override;

private:
    ZControlPanelContainer* panel() const;
    /** Puts a view that has just been shown into run mode, not interactive; a page button then
        reports its releases here. */
    void takeForOperation(ZBaseObject* view);
    void loadBackgroundImage();
    void setBackgroundColour(const juce::String& colourText);
    /** The background picture at the scale's pixel size of the display: the picture itself, or a
        copy rescaled once per size. */
    const juce::Image& pictureForScale(float scale);

    /** Calls `call` for every listener still registered, last first; stops when a listener deleted
        the display. */
    template <typename Call>
    void tellPageChangeListeners(Call&& call);

    bool liveUpdates = false;
    bool zoomable = true;
    juce::Image backgroundImage;
    juce::Image scaledBackground;
    std::vector<ZControlPanelPageChangeListener*> pageChangeListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlDisplay)
};
