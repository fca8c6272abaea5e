#pragma once

#include "gui/ZOwnerSafeListenerList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <utility>

/** Told what happens on a panel's title bar. The panels of the main window implement it and decide
    what a button index, zoom or preset id means. Calls come on the message thread, last registered
    listener first; a listener may remove itself, or delete the bar's panel, from inside a call. */
class ZTitleBarListener
{
public:
    virtual ~ZTitleBarListener() = default;

    /** After a left-button press on the bar (and after ZtitleBarClicked). */
    virtual void ZtitleBarPressed() = 0;
    virtual void ZtitleBarReleased() = 0;
    /** The pointer's distance from where it was pressed, rounded to whole pixels. */
    virtual void ZtitleBarDragged(int dx, int dy) = 0;
    /** Kept in its place for panels that implement it; no title bar calls it. */
    virtual void ZtitleBarReserved() {}
    /** First of the calls of a left-button press, before the bar makes itself active. */
    virtual void ZtitleBarClicked() = 0;
    /** A bar button by its index (ZTitleBar::ButtonIndex). */
    virtual void ZtitleButtonActionHandler(int index) = 0;
    /** A preset chosen on the project bar: its item id (1 to 200, or 201 for none). */
    virtual void ZtitleComboBoxActionHandler(int itemId) = 0;
    /** The zoom slider moved by the user, 0.3 to 1.0. */
    virtual void ZtitleZoomChanged(double zoom) = 0;
};

/** The strip on top of a main-window panel: its title, a row of small picture buttons from the
    right edge, an optional zoom slider, and the mouse gestures that move the panel.

    Buttons and the slider are made the first time they are shown and hidden afterwards, never
    deleted before the bar. Showing or hiding does not move anything; the next layout
    (`resized`) does. A bar that is not active is drawn dimmed. Message thread only; listeners
    are not owned.
*/
class ZTitleBar : public juce::Component, public juce::Button::Listener, public juce::Slider::Listener
{
public:
    /** The button slots, right to left on the bar. Slots 11 and 12 have no button of their own;
        12 is what the project and Lua-editor bars report for their mode button. */
    enum ButtonIndex
    {
        closeButton = 0,
        saveButton = 1,
        pinButton = 2,
        pinnedButton = 3,
        tileButton = 4,
        tileResumeButton = 5,
        muteButton = 6,
        unmuteButton = 7,
        maximizeButton = 8,
        minimizeButton = 9,
        resumeButton = 10,
        modeButton = 12,
        deviceResourceButton = 13,
        buttonSlots = 14
    };

    static constexpr juce::uint32 defaultBackground = 0xFF555555;
    static constexpr int buttonSize = 13;
    static constexpr int buttonStep = 14;
    static constexpr double minimumZoom = 0.3;
    static constexpr double maximumZoom = 1.0;

    /** The mode button of the project and Lua-editor bars: on line or testing, and design mode;
        the plate behind the title while on line or testing. */
    static constexpr juce::uint32 liveModeButtonColour = 0xFFADD8E6;
    static constexpr juce::uint32 designModeButtonColour = 0xFFFF0000;
    static constexpr juce::uint32 liveModePlateColour = 0xFFFFC0CB;

    ZTitleBar();
    ~ZTitleBar() override;

    void ZsetTitle(const juce::String& title);
    const juce::String& ZgetTitle() const noexcept { return title; }
    void ZsetBackgroundColour(juce::Colour colour);
    juce::Colour ZgetBackgroundColour() const noexcept { return background; }
    void ZsetActive(bool shouldBeActive);
    bool ZisActive() const noexcept { return active; }

    /** Null and a listener already present are ignored. */
    void ZaddTitleBarListener(ZTitleBarListener* listener);
    void ZremoveTitleBarListener(ZTitleBarListener* listener);

    /** 1.0 once the slider exists; what the slider or ZsetPanelZoomFactor set last. */
    double ZgetZoom() const noexcept { return zoom; }

    /** Makes the button of the slot (on first use) and shows it. A slot without a picture (11, 12,
        one outside the table, a picture missing from the resources) stays empty and not shown. */
    virtual void ZshowButton(int index);
    virtual void ZhideButton(int index);
    virtual void ZshowZoomSlider();
    virtual void ZhideZoomSlider();

    /** The button of a slot; null while it was never made. */
    juce::ImageButton* ZgetButton(int index) const;
    bool ZisButtonShown(int index) const;
    /** Null until first shown. */
    juce::Slider* ZgetZoomSlider() const noexcept { return zoomSlider.get(); }
    bool ZisZoomSliderShown() const noexcept { return zoomSliderShown; }

    /** The picture resource and tooltip (status text id, 0 for none) of a slot; null picture
        name for a slot without a button. */
    static const char* ZgetButtonImageName(int index);
    static int ZgetButtonTooltipId(int index);

    /** A picture button as every title bar makes them: the picture at 0.7 opacity, fully opaque
        under the pointer, 0.7 while pressed. Null when the picture is not among the resources. */
    static std::unique_ptr<juce::ImageButton> ZmakePictureButton(const char* imageName);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void sliderValueChanged(juce::Slider* slider) override;

protected:
    /** The picture of a slot's button. Tests override it to leave a picture out. */
    virtual juce::Image zgetButtonImage(int index) const;

    /** Every listener's call, last registered first. False when the bar was deleted by one of the
        calls: the caller must then return without touching the bar. */
    template <typename Call>
    bool zcallListeners(Call&& call)
    {
        const juce::Component::SafePointer<ZTitleBar> alive(this);
        listeners.ZcallLastToFirst(std::forward<Call>(call));
        return alive != nullptr;
    }

    /** Every listener's ZtitleButtonActionHandler with the index. */
    void zreportButton(int index);

    /** The zoom value as ZsetPanelZoomFactor stores it: the slider follows without telling. */
    void zsetZoom(double newZoom);

    // The project and Lua-editor bars share one layout: side columns of 18 % of the width each and
    // a rounded plate between them, with the zoom slider and its caption in the right column.

    /** The width of a side column. */
    static int zgetSideWidth(int width) noexcept { return (int) (width * 0.18); }
    /** Fills the bar with its colour and draws the plate in the plate colour. */
    void zpaintModeBarBackground(juce::Graphics& g, juce::Colour plate);
    /** Places the zoom slider, when it exists and `onlyWhenShown` is false or it is shown. */
    void zplaceModeBarZoomSlider(bool onlyWhenShown);
    /** The slider's caption under it, while it is shown, in the graphics' current colour and font. */
    void zpaintModeBarZoomCaption(juce::Graphics& g);
    /** A mode label as it is made: the larger standard font, centred, its text hidden in the bar's
        colour until the first mode is shown. */
    static void zsetUpModeLabel(juce::Label& label, const juce::String& text);
    /** Shows a mode on the mode button and label: live (on line, testing) or design mode. */
    static void zshowMode(juce::TextButton& button, juce::Label& label, bool live, const juce::String& buttonText,
                          const juce::String& tooltip, const juce::String& labelText);

private:
    friend void ZsetPanelZoomFactor(ZTitleBar* titleBar, double zoom);

    juce::String title;
    ZOwnerSafeListenerList<ZTitleBarListener> listeners;
    juce::Colour background { defaultBackground };
    std::unique_ptr<juce::Slider> zoomSlider;
    double zoom = 1.0;
    bool zoomSliderShown = false;
    std::array<std::unique_ptr<juce::ImageButton>, buttonSlots> buttons;
    std::array<bool, buttonSlots> shown {};
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTitleBar)
};

/** Keeps a panel's zoom slider in step after the panel applied a zoom: stores the zoom, limited to
    0.3 .. 1.0, and moves the slider (when it exists) without telling the listeners. A null bar is
    ignored. */
void ZsetPanelZoomFactor(ZTitleBar* titleBar, double zoom);
