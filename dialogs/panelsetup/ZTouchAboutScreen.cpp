#include "dialogs/panelsetup/ZTouchAboutScreen.h"

#include "app/ZSystemSettings.h"
#include "gui/ZDialogLook.h"

ZTouchAboutScreen::ZTouchAboutScreen()
{
    const float heights[] = { 24.0f, 18.0f, 16.0f };
    int i = 0;
    for (auto* label : { &firstLabel, &secondLabel, &thirdLabel })
    {
        label->setFont(juce::Font(heights[i++]));
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        label->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(*label);
    }
    firstLabel.setText(ZSystemSettings::Zget().ZgetApplicationName(), juce::dontSendNotification);
    button.setButtonText(ZDialogLook::ZgetOkText());
    button.addListener(this);
    addAndMakeVisible(button);
}

ZTouchAboutScreen::~ZTouchAboutScreen() = default;

void ZTouchAboutScreen::ZsetTexts(const juce::String& first, const juce::String& second, const juce::String& third)
{
    firstLabel.setText(first, juce::dontSendNotification);
    secondLabel.setText(second, juce::dontSendNotification);
    thirdLabel.setText(third, juce::dontSendNotification);
}

void ZTouchAboutScreen::zupdateLayout()
{
    const int w = getWidth();
    const int h = getHeight();
    const bool landscape = ZisLandscape();
    const int base = landscape ? ZgetContentColumnWidth() : w;
    const int lw = static_cast<int>((landscape ? 0.268 : 0.468) * base);
    const int lh = lw * 123 / 527;
    const int labelWidth = static_cast<int>(0.9 * base);
    const int labelX = (base - labelWidth) / 2;
    const int d = h - lh - (landscape ? 260 : 290);
    const int gap = landscape ? (d >= 112 ? 15 : d / 7) : (d >= 217 ? 30 : d / 7);
    const int top = (d - 5 * gap) / 2;

    logoBounds = { (base - lw) / 2, top, lw, lh };
    firstBounds = { labelX, top + lh + 2 * gap + 25, labelWidth, 30 };
    secondBounds = { labelX, firstBounds.getBottom() + gap, labelWidth, 140 };
    thirdBounds = { labelX, secondBounds.getBottom() + gap, labelWidth, 40 };
    if (landscape)
    {
        const int column = ZgetButtonColumnWidth();
        const int buttonWidth = static_cast<int>(0.8 * column);
        buttonBounds = { base + (column - buttonWidth) / 2, (h - 55) / 2, buttonWidth, 55 };
        versionBounds = { (base - 350) / 2, thirdBounds.getBottom() + gap, 350, 25 };
    }
    else
    {
        const int buttonWidth = static_cast<int>(0.8 * w);
        buttonBounds = { (w - buttonWidth) / 2, thirdBounds.getBottom() + gap, buttonWidth, 55 };
        versionBounds = { (w - 350) / 2, h - top / 2, 350, 25 };
    }
}

void ZTouchAboutScreen::resized()
{
    zupdateLayout();
    firstLabel.setBounds(firstBounds);
    secondLabel.setBounds(secondBounds);
    thirdLabel.setBounds(thirdBounds);
    button.setBounds(buttonBounds);
}

void ZTouchAboutScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(backgroundColour));
    const auto& logo = ZgetImage(logoImage);
    if (logo.isValid())
        g.drawImage(logo, logoBounds.toFloat());
    g.setColour(juce::Colour(versionColour));
    g.setFont(juce::Font(15.0f));
    g.drawText("V " + ZSystemSettings::Zget().ZgetVersion(), versionBounds, juce::Justification::centredTop, true);
}

void ZTouchAboutScreen::buttonClicked(juce::Button* clicked)
{
    if (clicked == &button)
        ZnotifyScreenResult(applyOrClose);
}
