#pragma once

#include "dialogs/panelsetup/ZTouchBaseScreen.h"

/** What the pages of the touch configuration share: a height from the row metrics of their own
    row counts (`ZfitToHeight`), the width their dialog gives (`ZsetScreenWidth`), the 350-pixel
    content column in the middle and the white captions of the touch screens. Message thread
    only. */
class ZTouchConfigPage : public ZTouchBaseScreen
{
public:
    ~ZTouchConfigPage() override;

    /** The height from the row metrics for the offered height below `topOffset`; the bounds
        become (0, 0, screen width, that height). */
    void ZfitToHeight(int availableHeight, int topOffset, int& buttonTop) override;

    /** Stores the width and sets the bounds (0, 0, width, screen height). */
    void ZsetScreenWidth(int width);

    int ZgetScreenWidth() const noexcept { return screenWidth; }
    int ZgetScreenHeight() const noexcept { return screenHeight; }

    /** The content column for a base width: min(350, 90 %) wide, in the middle. */
    static juce::Range<int> ZcontentSpanFor(int baseWidth) noexcept;

protected:
    ZTouchConfigPage(int firstRows, int secondRows);

    static void zstyleCaption(juce::Label& label, juce::Justification justification);

private:
    const int firstRows;
    const int secondRows;
    int screenWidth = 0;
    int screenHeight = 0;

    JUCE_DECLARE_NON_COPYABLE(ZTouchConfigPage)
};
