#include "dialogs/panelsetup/ZTouchScreenSelectionScreen.h"

namespace
{
constexpr juce::uint32 touchChoiceThumbColour = 0xFF7B68EE;
constexpr float touchChoiceCaptionFontHeight = 18.0f;
} // namespace

ZTouchScreenSelectionScreen::ZTouchScreenSelectionScreen(int cellWidth, int cellHeight)
    : grid(*this, cellWidth, cellHeight,
           { juce::Colour(touchChoiceThumbColour), juce::Colours::white, touchChoiceCaptionFontHeight })
{
}

ZTouchScreenSelectionScreen::~ZTouchScreenSelectionScreen() = default;

void ZTouchScreenSelectionScreen::ZaddChoice(const juce::Image& picture, const juce::String& caption,
                                             ZGUIComponent* thumbOwner, int thumbIndex)
{
    grid.Zadd(picture, caption, thumbOwner, thumbIndex);
    zupdateLayout();
}

void ZTouchScreenSelectionScreen::ZclearChoices()
{
    grid.Zclear();
}

void ZTouchScreenSelectionScreen::ZsetScreenWidth(int width)
{
    layoutWidth = width;
    zupdateLayout();
}

void ZTouchScreenSelectionScreen::zupdateLayout()
{
    if (const auto height = grid.Zplace(layoutWidth))
        setBounds(0, 0, layoutWidth, *height);
}
