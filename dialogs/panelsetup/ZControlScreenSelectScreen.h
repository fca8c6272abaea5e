#pragma once

#include "dialogs/panelsetup/detail/ZScreenChoiceGrid.h"
#include "gui/ZWorkAreaWindow.h"

class ZGUIComponent;
class ZGUIThumb;

/** The grid of screens a control panel can show (`ZScreenChoiceGrid`): per screen a picture with
    its caption under it and a thumb on the picture's corner; a press on either picks the screen. Message
    thread only. */
class ZControlScreenSelectScreen final : public ZWorkAreaWindow
{
public:
    static constexpr int gap = ZScreenChoiceGrid::gap;
    static constexpr int captionHeight = ZScreenChoiceGrid::captionHeight;

    ZControlScreenSelectScreen(int cellWidth, int cellHeight);
    ~ZControlScreenSelectScreen() override;

    /** Appends a screen; its thumb reports to `thumbOwner` (not owned) with `thumbIndex`, which
        the dialog turns into its result (index + 1). */
    void ZaddScreen(const juce::Image& picture, const juce::String& caption, ZGUIComponent* thumbOwner, int thumbIndex);

    /** Removes every screen. */
    void ZclearScreens();

    /** Stores the width and places the cells again. */
    void ZsetScreenWidth(int width);

    int ZgetNumScreens() const noexcept { return grid.Zsize(); }
    ZGUIThumb* ZgetThumb(int index) const { return grid.ZgetThumb(index); }
    juce::ImageComponent* ZgetPicture(int index) const { return grid.ZgetPicture(index); }
    juce::Label* ZgetCaption(int index) const { return grid.ZgetCaption(index); }

protected:
    /** Places every cell and sets the page's height; nothing when the grid cannot be placed (the
        page then keeps its bounds). */
    void zupdateLayout();

    /** For the tests of the layout's guard. */
    friend struct ZControlScreenSelectScreenAccess;

private:
    ZScreenChoiceGrid grid;
    int width = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlScreenSelectScreen)
};
