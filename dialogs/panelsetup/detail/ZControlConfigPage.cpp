#include "dialogs/panelsetup/detail/ZControlConfigPage.h"

#include "gui/ZGUIColours.h"

ZControlConfigPage::ZControlConfigPage(int minimum) : minimumHeight(minimum), height(minimum) {}

ZControlConfigPage::~ZControlConfigPage() = default;

void ZControlConfigPage::ZsetScreenWidth(int newWidth)
{
    width = newWidth;
    ZupdateHeight();
    setBounds(0, 0, width, height);
}

void ZControlConfigPage::ZupdateHeight()
{
    int available = 0;
    if (auto* parent = getParentComponent())
        available = parent->getHeight();
    else if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        available = display->userArea.getHeight();

    if (available > minimumHeight)
    {
        height = available;
        verticalOffset = (available - minimumHeight) / 2;
    }
    else
    {
        height = minimumHeight;
        verticalOffset = 0;
    }
}

void ZControlConfigPage::zstyleCaption(juce::Label& label, float fontHeight)
{
    label.setFont(juce::Font(fontHeight));
    label.setJustificationType(juce::Justification::centredLeft);
    // Long captions wrap instead of being squeezed, so every caption of a page keeps one size; a
    // thin border leaves a 25-pixel row room for two lines.
    label.setMinimumHorizontalScale(1.0f);
    label.setBorderSize(juce::BorderSize<int>(0, 2, 0, 2));
    label.setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::PanelSetup::labelText));
}
