#include "gui/ZBooleanCheckBox.h"

ZBooleanCheckBox::ZBooleanCheckBox()
{
    button.addListener(this);
    button.setVisible(false);
    button.setButtonText(offText);
}

ZBooleanCheckBox::~ZBooleanCheckBox()
{
    button.removeListener(this);
}

void ZBooleanCheckBox::ZsetEnabled(bool shouldBeEnabled)
{
    button.setEnabled(shouldBeEnabled);
}

void ZBooleanCheckBox::ZshowMixedValue()
{
    button.setButtonText(ZmixedValueText);
}

void ZBooleanCheckBox::ZcommitToggle(juce::Button& clicked)
{
    const bool ticked = clicked.getToggleState();
    if (ticked == state)
        return;
    state = ticked;
    showState();
    zreportValue(ticked);
}

void ZBooleanCheckBox::ZsetValue(bool value)
{
    // A box that showed the mixed label and is now given, for one object, the state it held
    // must lose that label as well.
    if (value == state && ! ZisMixed() && button.getButtonText() != ZmixedValueText)
        return;
    state = value;
    button.setToggleState(value, juce::dontSendNotification);
    showState();
}

void ZBooleanCheckBox::buttonClicked(juce::Button* clicked)
{
    if (clicked == &button)
        ZcommitToggle(button);
}

void ZBooleanCheckBox::showState()
{
    button.setButtonText(state ? onText : offText);
}
