#pragma once

#include "dialogs/panelsetup/ZTouchBaseScreen.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The touch About page: on black, the logo, three lines of text that the opener sets (the first
    is the application's name until then), the program version in grey and a button that reports
    `applyOrClose`. */
class ZTouchAboutScreen final : public ZTouchBaseScreen
{
public:
    static constexpr juce::uint32 versionColour = 0xFFC0C0C0;

    ZTouchAboutScreen();
    ~ZTouchAboutScreen() override;

    void ZsetTexts(const juce::String& first, const juce::String& second, const juce::String& third);

    juce::Rectangle<int> ZgetLogoBounds() const noexcept { return logoBounds; }
    juce::Rectangle<int> ZgetVersionBounds() const noexcept { return versionBounds; }
    juce::Label& ZgetLabel(int index) noexcept
    {
        return index == 0 ? firstLabel : index == 1 ? secondLabel : thirdLabel;
    }
    juce::TextButton& ZgetButton() noexcept { return button; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* clicked) override;

private:
    void zupdateLayout();

    juce::Label firstLabel;
    juce::Label secondLabel;
    juce::Label thirdLabel;
    juce::TextButton button;
    juce::Rectangle<int> logoBounds, firstBounds, secondBounds, thirdBounds, buttonBounds, versionBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchAboutScreen)
};
