#include "gui/ZBasePercentageBar.h"

#include "app/ZTextUtilities.h"

#include <cmath>

ZBasePercentageBar::ZBasePercentageBar() : bar(std::make_unique<juce::ProgressBar>(progress))
{
    bar->setPercentageDisplay(false);
    bar->setColour(juce::ProgressBar::foregroundColourId, juce::Colour(normalColour));
    bar->setVisible(false);
}

ZBasePercentageBar::~ZBasePercentageBar() = default;

void ZBasePercentageBar::ZsetEnabled(bool shouldBeEnabled)
{
    bar->setEnabled(shouldBeEnabled);
}

void ZBasePercentageBar::ZshowMixedValue()
{
    progress = 0.0;
}

void ZBasePercentageBar::ZsetPercentage(double percent)
{
    text = ZrealToFixedText(percent, 2) + "%";
    bar->setTextToDisplay(text);
    const double fraction = percent / 100.0;
    // The framework animates a negative (or NaN) progress as "busy".
    progress = ! std::isfinite(percent) || fraction <= 0.0 ? 0.0 : juce::jmin(fraction, fullProgress);
    juce::uint32 colour = normalColour;
    if (alarmLevel > 0.0 && progress >= alarmLevel)
        colour = alarmColour;
    else if (warningLevel > 0.0 && progress >= warningLevel)
        colour = warningColour;
    bar->setColour(juce::ProgressBar::foregroundColourId, juce::Colour(colour));
}

void ZBasePercentageBar::ZsetLimits(double warning, double alarm)
{
    warningLevel = warning;
    alarmLevel = alarm;
}
