#include "dialogs/detail/ZChoiceSetupDialog.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZDialogLook.h"
#include "gui/ZLookAndFeel.h"
#include "text/ZTextLookup.h"

ZChoiceSetupDialog::ZChoiceSetupDialog(const juce::String& prompt)
{
    promptLabel.setText(prompt, juce::dontSendNotification);
    ZDialogStyle::ZstyleLabel(promptLabel, ZgetStandardFontHeights().h15, juce::Justification::centred);
    ZDialogStyle::ZstyleChoiceList(choiceList);
    okButton.setButtonText(ZgetUIText(79));
    okButton.addListener(this);
    addAndMakeVisible(promptLabel);
    addAndMakeVisible(choiceList);
    addAndMakeVisible(okButton);
    setSize(dialogWidth, dialogHeight);
}

ZChoiceSetupDialog::~ZChoiceSetupDialog() = default;

void ZChoiceSetupDialog::zfillChoices(const std::vector<ZPickListItem>& items)
{
    choiceList.clear(juce::dontSendNotification);
    for (const auto& item : items)
        if (item.text != nullptr && *item.text != 0)
            choiceList.addItem(juce::String::fromUTF8(item.text), item.id);
    if (choiceList.getNumItems() > 0)
        choiceList.setSelectedItemIndex(0, juce::sendNotificationAsync);
}

int ZChoiceSetupDialog::zgetSelectedPosition() const
{
    return choiceList.getSelectedId() - 1;
}

void ZChoiceSetupDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(zgetSelectedPosition());
}

void ZChoiceSetupDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZChoiceSetupDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    promptLabel.setBounds(0, 20, w, 90);
    choiceList.setBounds(50, 110, w - 100, 25);
    okButton.setBounds((w - 70) / 2, h - 40, 70, 30);
}
