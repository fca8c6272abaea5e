#pragma once

#include "dialogs/panelsetup/ZTouchBaseScreen.h"
#include "dialogs/panelsetup/detail/ZScreenChoiceGrid.h"

class ZGUIComponent;
class ZGUIThumb;

/** The touch choice of a screen: the grid of `ZScreenChoiceGrid` on the touch screens' black,
    captions in white. Its buttons report nothing; the thumbs report to their owner. Message
    thread only. */
class ZTouchScreenSelectionScreen final : public ZTouchBaseScreen
{
public:
    ZTouchScreenSelectionScreen(int cellWidth, int cellHeight);
    ~ZTouchScreenSelectionScreen() override;

    /** Appends a choice; its thumb reports to `thumbOwner` (not owned) with `thumbIndex`. */
    void ZaddChoice(const juce::Image& picture, const juce::String& caption, ZGUIComponent* thumbOwner, int thumbIndex);
    void ZclearChoices();

    /** Stores the layout width and places the cells again. */
    void ZsetScreenWidth(int width);

    int ZgetNumChoices() const noexcept { return grid.Zsize(); }
    ZGUIThumb* ZgetThumb(int index) const { return grid.ZgetThumb(index); }
    juce::ImageComponent* ZgetPicture(int index) const { return grid.ZgetPicture(index); }
    juce::Label* ZgetCaption(int index) const { return grid.ZgetCaption(index); }

private:
    /** Places the cells and sets the page's height; with no choices, or lists of different
        lengths, the page keeps its layout and height. */
    void zupdateLayout();

    /** For the tests of the layout's guard. */
    friend struct ZTouchScreenSelectionScreenAccess;

    ZScreenChoiceGrid grid;
    int layoutWidth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchScreenSelectionScreen)
};
