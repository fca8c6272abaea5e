#pragma once

#include "gui/ZWorkAreaWindow.h"

/** What the two pages of the control-panel configuration share: the width the dialog gives, a
    height of at least the page's minimum that fills the view around it, the content moved down by
    half the spare height, and the column placement of captions and fields. Message thread only. */
class ZControlConfigPage : public ZWorkAreaWindow
{
public:
    static constexpr int captionWidth = 120;
    static constexpr int rowHeight = 25;

    ~ZControlConfigPage() override;

    /** Stores the width, takes the height again and sets the bounds (0, 0, width, height). */
    void ZsetScreenWidth(int width);

    /** The height from the parent's (or, without a parent, the monitor's) height: that height
        and the content centred when it is above the minimum, else the minimum and no offset. */
    void ZupdateHeight();

    int ZgetVerticalOffset() const noexcept { return verticalOffset; }
    int ZgetScreenHeight() const noexcept { return height; }

    /** The caption column's left edge and the field column's width for a page width: narrow pages
        use the whole width, wide ones a 450-pixel column in the middle. */
    static int ZgetCaptionX(int width) noexcept { return width <= 450 ? 20 : (width - 450) / 2 + 20; }
    static int ZgetFieldWidth(int width) noexcept { return width <= 450 ? width - 160 : 290; }

protected:
    explicit ZControlConfigPage(int minimumHeight);

    /** A caption in the pages' label look. */
    static void zstyleCaption(juce::Label& label, float fontHeight);

    int zgetX0() const noexcept { return ZgetCaptionX(getWidth()); }
    int zgetW1() const noexcept { return ZgetFieldWidth(getWidth()); }

private:
    const int minimumHeight;
    int width = 0;
    int height = 0;
    int verticalOffset = 0;

    JUCE_DECLARE_NON_COPYABLE(ZControlConfigPage)
};
