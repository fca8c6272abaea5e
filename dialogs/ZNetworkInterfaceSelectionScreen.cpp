#include "dialogs/ZNetworkInterfaceSelectionScreen.h"

#include "dialogs/detail/ZDialogLook.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

ZNetworkInterfaceSelectionScreen::ZNetworkInterfaceSelectionScreen()
{
    ZDialogLook::ZstyleLabel(promptLabel, ZgetStandardFontHeights().h15, juce::Justification::centred);
    promptLabel.setText(ZgetMessageText(27), juce::dontSendNotification);
    ZDialogLook::ZstyleChoiceList(choiceList);
    addAndMakeVisible(promptLabel);
    addAndMakeVisible(choiceList);
    setSize(width, contentHeight);
}

ZNetworkInterfaceSelectionScreen::~ZNetworkInterfaceSelectionScreen() = default;

void ZNetworkInterfaceSelectionScreen::ZsetWidth(int newWidth)
{
    width = newWidth;
    updateHeight();
    setSize(width, contentHeight);
}

void ZNetworkInterfaceSelectionScreen::updateHeight()
{
    // The parent is the scroll window's view area.
    const int viewHeight = getParentHeight();
    if (viewHeight <= neededHeight)
    {
        contentHeight = neededHeight;
        topOffset = 0;
    }
    else
    {
        contentHeight = viewHeight;
        topOffset = (viewHeight - neededHeight) / 2;
    }
}

void ZNetworkInterfaceSelectionScreen::resized()
{
    const int available = getWidth();
    const int used = available > maxUsedWidth ? maxUsedWidth : available;
    const int margin = available > maxUsedWidth ? (available - maxUsedWidth) / 2 : 0;
    promptLabel.setBounds(margin, topOffset + 20, used, 90);
    choiceList.setBounds(margin + 50, topOffset + 130, used - 100, 25);
}
