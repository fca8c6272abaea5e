#pragma once

#include "gui/ZPropertyInputBox.h"

/** A button for a property that is an action ("Detail Config", "Load Coefficients"): a click
    reports the button's text. Mixed, it is disabled. */
class ZBaseActionButton : public ZPropertyInputBox, public juce::Button::Listener
{
public:
    static constexpr juce::uint32 enabledColour = 0xFFEDEDED;
    static constexpr juce::uint32 disabledColour = 0xFF9A9A9A;

    ZBaseActionButton();
    ~ZBaseActionButton() override;

    void ZsetEnabled(bool shouldBeEnabled) override;
    juce::Component* ZgetComponent() override { return &button; }
    void ZshowMixedValue() override;

    /** The text the button shows and reports. */
    void ZsetText(const juce::String& text);
    const juce::String& ZgetText() const noexcept { return text; }

    juce::TextButton& ZgetButton() noexcept { return button; }

    void buttonClicked(juce::Button* clicked) override;

private:
    juce::TextButton button;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBaseActionButton)
};
