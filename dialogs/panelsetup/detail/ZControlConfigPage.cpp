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
    label.setMinimumHorizontalScale(0.6f);
    label.setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::PanelSetup::labelText));
}
