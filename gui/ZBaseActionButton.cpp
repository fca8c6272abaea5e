#include "gui/ZBaseActionButton.h"

ZBaseActionButton::ZBaseActionButton()
{
    button.addListener(this);
    button.setVisible(false);
}

ZBaseActionButton::~ZBaseActionButton()
{
    button.removeListener(this);
}

void ZBaseActionButton::ZsetEnabled(bool shouldBeEnabled)
{
    button.setEnabled(shouldBeEnabled);
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(shouldBeEnabled ? enabledColour : disabledColour));
}

void ZBaseActionButton::ZshowMixedValue()
{
    button.setEnabled(false);
}

void ZBaseActionButton::ZsetText(const juce::String& newText)
{
    text = newText;
    button.setButtonText(newText);
}

void ZBaseActionButton::buttonClicked(juce::Button* clicked)
{
    if (clicked == &button)
        zreportValue(text);
}
