#pragma once

#include "gui/ZPropertyInputBox.h"

/** A bar that shows a percentage, with the value written on it ("95.00%"), grey, turning yellow
    at the warning level and red at the alarm level (fractions of 1; 0 turns a level off). It only
    shows; nothing is reported. The bar never reads full (0.9999 at most), and never shows the
    framework's busy animation: a negative or unreadable value shows an empty bar. */
class ZBasePercentageBar : public ZPropertyInputBox
{
public:
    static constexpr juce::uint32 normalColour = 0xFF808080;
    static constexpr juce::uint32 warningColour = 0xFFFFFF00;
    static constexpr juce::uint32 alarmColour = 0xFFFF0000;
    static constexpr double fullProgress = 0.9999;

    ZBasePercentageBar();
    ~ZBasePercentageBar() override;

    void ZsetEnabled(bool shouldBeEnabled) override;
    juce::Component* ZgetComponent() override { return bar.get(); }
    /** Empties the bar. */
    void ZshowMixedValue() override;

    void ZsetPercentage(double percent);
    /** The levels as fractions of 1, for the next value. */
    void ZsetLimits(double warning, double alarm);

    double ZgetProgress() const noexcept { return progress; }
    /** The text on the bar. */
    const juce::String& ZgetText() const noexcept { return text; }
    juce::ProgressBar& ZgetBar() noexcept { return *bar; }

private:
    double progress = 0.0; // the bar reads it: declared before the bar
    double warningLevel = 0.0, alarmLevel = 0.0;
    juce::String text;
    std::unique_ptr<juce::ProgressBar> bar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZBasePercentageBar)
};
