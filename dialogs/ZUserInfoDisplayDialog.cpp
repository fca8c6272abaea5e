#include "dialogs/ZUserInfoDisplayDialog.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZDialogLook.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"


ZUserInfoDisplayDialog::ZUserInfoDisplayDialog() : scrollWindow(std::make_unique<ZScrollWindow>())
{
    titleLabel.setJustificationType(juce::Justification::centred);
    titleLabel.setColour(juce::Label::textColourId, juce::Colour(titleColour));
    titleLabel.setFont(juce::Font(ZgetStandardFontHeights().h18));
    addAndMakeVisible(titleLabel);

    // Top-left: a short note reads from the top of its box, not from its middle.
    textLabel.setJustificationType(juce::Justification::topLeft);
    textLabel.setColour(juce::Label::backgroundColourId, juce::Colour(textBackground));
    textLabel.setColour(juce::Label::textColourId, juce::Colour(textColour));
    textLabel.setFont(juce::Font(ZgetStandardFontHeights().h15));
    scrollWindow->setViewedComponent(&textLabel, false);
    // The whole box reads as the text's field, also below a short text.
    scrollWindow->ZsetBackgroundColour(juce::Colour(textBackground));
    scrollWindow->ZsetFillBackground(true);
    addAndMakeVisible(*scrollWindow);

    okButton.setButtonText(ZgetUIText(ZDialogLook::okTextId));
    okButton.addListener(this);
    addAndMakeVisible(okButton);
    setSize(dialogWidth, dialogHeight);
}

ZUserInfoDisplayDialog::~ZUserInfoDisplayDialog()
{
    scrollWindow->setViewedComponent(nullptr, false);
}

void ZUserInfoDisplayDialog::ZsetText(const juce::String& title, const juce::String& newText)
{
    titleLabel.setText(title, juce::dontSendNotification);
    textLabel.setText(newText, juce::dontSendNotification);
    ZDialogStyle::ZfitLabelToText(textLabel, dialogWidth - 80, 20);
    setSize(dialogWidth, dialogHeight);
    resized();
}

void ZUserInfoDisplayDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        ZcloseDialog(0);
}

void ZUserInfoDisplayDialog::paint(juce::Graphics& g)
{
    ZDialogLook::ZpaintBackground(g, getLocalBounds());
}

void ZUserInfoDisplayDialog::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    titleLabel.setBounds(30, 30, w - 60, 30);
    // The text ends 10 pixels above "Ok", which it would otherwise run under.
    scrollWindow->setBounds(30, 65, w - 60, juce::jmax(0, h - 135));
    ZDialogStyle::ZfitLabelToText(textLabel, w - 80, 20);
    okButton.setBounds((w - 70) / 2, h - 60, 70, 30);
}
