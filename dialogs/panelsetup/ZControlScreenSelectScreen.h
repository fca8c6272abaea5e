#pragma once

#include "gui/ZWorkAreaWindow.h"

#include <memory>
#include <vector>

class ZGUIComponent;
class ZGUIThumb;

/** The grid of screens a control panel can show: per screen a picture with its caption under it
    and a thumb on the picture's corner whose press picks the screen. Cells run left to right,
    20 pixels apart and from the edges, and wrap when the next one would not fit the width; the
    page is as high as its rows. Message thread only. */
class ZControlScreenSelectScreen final : public ZWorkAreaWindow
{
public:
    static constexpr int gap = 20;
    static constexpr int captionHeight = 20;

    ZControlScreenSelectScreen(int cellWidth, int cellHeight);
    ~ZControlScreenSelectScreen() override;

    /** Appends a screen; its thumb reports to `thumbOwner` (not owned) with `thumbIndex`, which
        the dialog turns into its result (index + 1). */
    void ZaddScreen(const juce::Image& picture, const juce::String& caption, ZGUIComponent* thumbOwner, int thumbIndex);

    /** Removes every screen. */
    void ZclearScreens();

    /** Stores the width and places the cells again. */
    void ZsetScreenWidth(int width);

    int ZgetNumScreens() const noexcept { return (int) thumbs.size(); }
    ZGUIThumb* ZgetThumb(int index) const;
    juce::ImageComponent* ZgetPicture(int index) const;
    juce::Label* ZgetCaption(int index) const;

protected:
    /** Places every cell and sets the page's height; nothing when there are no thumbs or the
        thumb and picture lists differ in length (the page then keeps its bounds). */
    void zupdateLayout();

    /** For the tests of the layout's guard: drops the last picture alone. */
    friend struct ZControlScreenSelectScreenAccess;

private:
    std::vector<std::unique_ptr<ZGUIThumb>> thumbs;
    std::vector<std::unique_ptr<juce::ImageComponent>> pictures;
    std::vector<std::unique_ptr<juce::Label>> captions;
    int width = 0;
    const int cellWidth;
    const int cellHeight;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlScreenSelectScreen)
};
