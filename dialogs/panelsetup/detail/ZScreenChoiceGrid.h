#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

class ZGUIComponent;
class ZGUIThumb;

/** The cells of a choice of screens, shared by the control-panel and the touch-panel choice: per
    screen a picture with its caption under it and a thumb on the picture's corner whose press
    picks the screen. Cells run left to right, 20 pixels apart and from the edges, and wrap when
    the next one would not fit the width; the page is as high as its rows (a row that the last
    cell opened counts). The grid adds its parts to the page it is made for. Message thread only. */
class ZScreenChoiceGrid final
{
public:
    static constexpr int gap = 20;
    static constexpr int captionHeight = 20;

    struct Look
    {
        juce::Colour thumbColour;
        juce::Colour captionColour;
        float captionFontHeight;
    };

    ZScreenChoiceGrid(juce::Component& page, int cellWidth, int cellHeight, Look look);
    ~ZScreenChoiceGrid();

    /** Appends a screen; its thumb and its picture report a press to `thumbOwner` (not owned)
        with `thumbIndex`. */
    void Zadd(const juce::Image& picture, const juce::String& caption, ZGUIComponent* thumbOwner, int thumbIndex);

    /** Removes every screen. */
    void Zclear();

    /** Places every cell for the width and returns the page's height; nothing (and no height)
        when there are no thumbs or the thumb and picture lists differ in length. */
    std::optional<int> Zplace(int width);

    int Zsize() const noexcept { return (int) thumbs.size(); }
    int ZgetCellWidth() const noexcept { return cellWidth; }
    int ZgetCellHeight() const noexcept { return cellHeight; }
    ZGUIThumb* ZgetThumb(int index) const;
    juce::ImageComponent* ZgetPicture(int index) const;
    juce::Label* ZgetCaption(int index) const;

    /** One cell per display of the computer, in the framework's order: a drawing of the display's
        shape with its number, captioned with its number and size. */
    static void ZdescribeDisplays(int cellWidth, int cellHeight, juce::Array<juce::Image>& pictures,
                                  juce::StringArray& captions);

private:
    /** For the tests of the layout's guard: drops the last picture alone. */
    friend struct ZScreenChoiceGridAccess;

    juce::Component& page;
    const int cellWidth;
    const int cellHeight;
    const Look look;
    std::vector<std::unique_ptr<ZGUIThumb>> thumbs;
    std::vector<std::unique_ptr<juce::ImageComponent>> pictures;
    std::vector<std::unique_ptr<juce::Label>> captions;

    JUCE_DECLARE_NON_COPYABLE(ZScreenChoiceGrid)
};
