#include "dialogs/ZNetworkInterfaceSelectionScreen.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

ZNetworkInterfaceSelectionScreen::ZNetworkInterfaceSelectionScreen() : ZCentredDialogScreen(460, 250)
{
    ZDialogStyle::ZstyleLabel(promptLabel, ZgetStandardFontHeights().h15, juce::Justification::centred);
    promptLabel.setText(ZgetMessageText(27), juce::dontSendNotification);
    ZDialogStyle::ZstyleChoiceList(choiceList);
    addAndMakeVisible(promptLabel);
    addAndMakeVisible(choiceList);
}

ZNetworkInterfaceSelectionScreen::~ZNetworkInterfaceSelectionScreen() = default;

void ZNetworkInterfaceSelectionScreen::resized()
{
    const int available = getWidth();
    const int used = available > maxUsedWidth ? maxUsedWidth : available;
    const int margin = available > maxUsedWidth ? (available - maxUsedWidth) / 2 : 0;
    const int top = ZgetTopOffset();
    promptLabel.setBounds(margin, top + 20, used, 90);
    choiceList.setBounds(margin + 50, top + 130, used - 100, 25);
}
