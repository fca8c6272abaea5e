#pragma once

#include "gui/ZPropertyInputBox.h"

/** A check box for a boolean property, labelled "ON" or "OFF" by its state. A click reports the
    new state. Mixed, it says so in its label; it still shows the state it was last given. */
class ZBooleanCheckBox : public ZPropertyInputBox, public juce::Button::Listener
{
public:
    ZBooleanCheckBox();
    ~ZBooleanCheckBox() override;

    /** Enables the button; its look does not change otherwise. */
    void ZsetEnabled(bool shouldBeEnabled) override;
    juce::Component* ZgetComponent() override { return &button; }
    /** The label becomes the mixed placeholder; the tick stays. */
    void ZshowMixedValue() override;

    /** The button was clicked: reports its tick when it differs from the state. */
    void ZcommitToggle(juce::Button& button);

    /** Ticks the box or not and labels it; nothing is reported. A mixed box shows the value too. */
    void ZsetValue(bool value);

    bool ZgetState() const noexcept { return state; }
    juce::ToggleButton& ZgetButton() noexcept { return button; }

    void buttonClicked(juce::Button* clicked) override;

private:
    void showState();

    juce::ToggleButton button;
    juce::String onText { "ON" }, offText { "OFF" };
    bool state = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBooleanCheckBox)
};
