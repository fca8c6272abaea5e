#pragma once

#include "gui/ZDialogScreenListener.h"
#include "gui/ZOwnerSafeListenerList.h"
#include "gui/ZWorkAreaWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class ZTouchLookAndFeel;

/** What the touch-panel setup pages share: their pictures (the maker's logo and a help icon),
    the row metrics their layouts compute from the height they are given, the landscape and
    portrait columns, and the list of dialogs their buttons report to.

    Every button of a page reports a numbered result (`ZnotifyScreenResult`) to every listener,
    the last registered first; a listener may close the dialog, and with it the page, during its
    call. Pages are drawn with the touch look. Message thread only. */
class ZTouchBaseScreen : public ZWorkAreaWindow, public juce::Button::Listener
{
public:
    /** The results the pages of this family report. */
    enum ScreenResult
    {
        applyOrClose = 0,
        cancel = 3,
        select = 4,
        helpOfflineInterval = 8,
        helpResyncInterval = 9,
        helpPollingInterval = 10,
        helpReadMode = 11,
        backFromHelp = 12,
        passwordEntered = 13
    };

    enum ImageSlot
    {
        logoImage = 0,
        helpImage = 4
    };

    static constexpr int imageCount = 5;
    static constexpr int helpIconSize = 30;
    static constexpr juce::uint32 backgroundColour = 0xFF000000;

    ZTouchBaseScreen();
    ~ZTouchBaseScreen() override;

    /** Null and a listener already present are ignored; listeners are not owned. */
    void ZaddScreenListener(ZDialogScreenListener* listener);
    void ZremoveScreenListener(ZDialogScreenListener* listener);
    int ZgetScreenListenerCount() const { return listeners.Zsize(); }
    void ZnotifyScreenResult(int code);

    /** Sizes the page for the height its dialog offers below `topOffset` and tells where the
        dialog's buttons begin; pages without rows leave `buttonTop` as it was. */
    virtual void ZfitToHeight(int availableHeight, int topOffset, int& buttonTop);

    /** The metrics of a page of `firstRows + secondRows` rows (a caption, a control and their
        gaps each) in `availableHeight` below `topOffset`: the gaps grow with the room up to 15
        and 30, and shrink to 7 and 15 at least. Returns the page's height. No rows gives the
        smallest form. */
    virtual int ZcomputeRowMetrics(int availableHeight, int topOffset, int firstRows, int secondRows, int& buttonTop);

    /** The metrics of the fixed form of the confirmation page for a height; returns the page's
        height, never below 353. */
    int ZcomputeFormMetrics(int height);

    int ZgetTopMargin() const noexcept { return topMargin; }
    int ZgetRowGap() const noexcept { return rowGap; }
    int ZgetSectionGap() const noexcept { return sectionGap; }

    const juce::Image& ZgetImage(int slot) const;

    /** The columns of the family's layout for the page's current size. */
    bool ZisLandscape() const noexcept { return getWidth() > getHeight(); }
    int ZgetContentColumnWidth() const noexcept { return (13 * getWidth()) / 20; }
    int ZgetButtonColumnWidth() const noexcept { return getWidth() - ZgetContentColumnWidth(); }
    /** A landscape button in the right-hand column: x and width. */
    juce::Range<int> ZgetColumnButtonSpan() const noexcept { return ZcolumnButtonSpanFor(getWidth()); }
    /** The portrait content: x and width. */
    juce::Range<int> ZgetPortraitContentSpan() const noexcept { return ZportraitContentSpanFor(getWidth()); }

    /** The same for a dialog `width` wide that lays out its pages and buttons itself. */
    static juce::Range<int> ZcolumnButtonSpanFor(int width) noexcept;
    static juce::Range<int> ZportraitContentSpanFor(int width) noexcept;

    void buttonClicked(juce::Button* button) override;

protected:
    ZTouchLookAndFeel& zgetTouchLook() noexcept { return *look; }
    /** The height a page may fill: its holder's, or the main display's while it has none. */
    int zgetOfferedHeight() const;

    int topMargin = 0;
    int rowGap = 0;
    int sectionGap = 0;

private:
    std::unique_ptr<ZTouchLookAndFeel> look;
    std::array<juce::Image, imageCount> images;
    ZOwnerSafeListenerList<ZDialogScreenListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchBaseScreen)
};
