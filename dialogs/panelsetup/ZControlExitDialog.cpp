#include "dialogs/panelsetup/ZControlExitDialog.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZDialogLook.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int questionText = 17;
constexpr int exitText = 14;
} // namespace

ZControlExitDialog::ZControlExitDialog()
{
    questionLabel.setText(ZgetMessageText(questionText), juce::dontSendNotification);
    ZDialogStyle::ZstyleLabel(questionLabel, 18.0f, juce::Justification::centred);
    leftButton.setButtonText(ZDialogLook::ZgetCancelText());
    rightButton.setButtonText(ZgetUIText(exitText));
    for (auto* button : { &leftButton, &rightButton })
        button->addListener(this);
    addAndMakeVisible(questionLabel);
    addAndMakeVisible(leftButton);
    addAndMakeVisible(rightButton);
    setSize(dialogWidth, dialogHeight);
}

ZControlExitDialog::~ZControlExitDialog() = default;

void ZControlExitDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // The label's box starts at the middle: the question sits just above the buttons.
    questionLabel.setBounds(0, h / 2, w, 30);
    leftButton.setBounds(w / 2 - 110, h - 40, 70, 30);
    rightButton.setBounds(w / 2 + 40, h - 40, 70, 30);
}

void ZControlExitDialog::buttonClicked(juce::Button* button)
{
    if (button == &leftButton)
        ZcloseDialog(stay);
    else if (button == &rightButton)
        ZcloseDialog(leave);
}
