#include "dialogs/panelsetup/ZControlScreenSelectScreen.h"

#include "gui/ZGUIColours.h"

namespace
{
constexpr juce::uint32 cellThumbColour = 0xFF2060C0;
constexpr float cellCaptionFontHeight = 15.0f;
} // namespace

ZControlScreenSelectScreen::ZControlScreenSelectScreen(int cellW, int cellH)
    : grid(*this, cellW, cellH,
           { juce::Colour(cellThumbColour), juce::Colour(ZGUIColours::Dialogs::titleText), cellCaptionFontHeight })
{
}

ZControlScreenSelectScreen::~ZControlScreenSelectScreen() = default;

void ZControlScreenSelectScreen::ZaddScreen(const juce::Image& picture, const juce::String& caption,
                                            ZGUIComponent* thumbOwner, int thumbIndex)
{
    grid.Zadd(picture, caption, thumbOwner, thumbIndex);
    zupdateLayout();
}

void ZControlScreenSelectScreen::ZclearScreens()
{
    grid.Zclear();
}

void ZControlScreenSelectScreen::ZsetScreenWidth(int newWidth)
{
    width = newWidth;
    zupdateLayout();
}

void ZControlScreenSelectScreen::zupdateLayout()
{
    if (const auto height = grid.Zplace(width))
        setBounds(0, 0, width, *height);
}
