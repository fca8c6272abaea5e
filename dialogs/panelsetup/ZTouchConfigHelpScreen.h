#pragma once

#include "dialogs/panelsetup/detail/ZTouchConfigPage.h"

/** The help page of the touch configuration: the title of one advanced setting beside the help
    icon, its explanation in a framed box, and a button that reports `backFromHelp`. Message
    thread only. */
class ZTouchConfigHelpScreen final : public ZTouchConfigPage
{
public:
    static constexpr juce::uint32 frameColour = 0xFF7B68EE;
    static constexpr int textHeight = 250;

    ZTouchConfigHelpScreen();
    ~ZTouchConfigHelpScreen() override;

    void ZsetHelpText(const juce::String& title, const juce::String& text);

    juce::Label& ZgetTitleLabel() noexcept { return titleLabel; }
    juce::Label& ZgetTextLabel() noexcept { return textLabel; }
    juce::TextButton& ZgetBackButton() noexcept { return backButton; }
    /** The framed area of the explanation. */
    juce::Rectangle<int> ZgetTextArea() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    juce::Range<int> contentSpan() const;

    juce::Label titleLabel;
    juce::Label textLabel;
    juce::TextButton backButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchConfigHelpScreen)
};
