#include "dialogs/panelsetup/ZTouchConfigHelpScreen.h"

#include "gui/ZDialogLook.h"

namespace
{
constexpr float helpPageTextFontHeight = 20.0f;
} // namespace

ZTouchConfigHelpScreen::ZTouchConfigHelpScreen() : ZTouchConfigPage(4, 0)
{
    // The page draws its frame and icon over the dialog's black, not over a fill of its own.
    ZsetFillBackground(false);
    zstyleCaption(titleLabel, juce::Justification::centredLeft);
    textLabel.setFont(juce::Font(helpPageTextFontHeight));
    textLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    textLabel.setJustificationType(juce::Justification::topLeft);
    textLabel.setBorderSize(juce::BorderSize<int>(12));
    textLabel.setMinimumHorizontalScale(1.0f);
    backButton.setButtonText(ZDialogLook::ZgetOkText());
    backButton.addListener(this);
    addAndMakeVisible(titleLabel);
    addAndMakeVisible(textLabel);
    addAndMakeVisible(backButton);
}

ZTouchConfigHelpScreen::~ZTouchConfigHelpScreen() = default;

void ZTouchConfigHelpScreen::ZsetHelpText(const juce::String& title, const juce::String& text)
{
    titleLabel.setText(title, juce::dontSendNotification);
    textLabel.setText(text, juce::dontSendNotification);
}

juce::Range<int> ZTouchConfigHelpScreen::contentSpan() const
{
    return ZcontentSpanFor(ZisLandscape() ? ZgetContentColumnWidth() : getWidth());
}

juce::Rectangle<int> ZTouchConfigHelpScreen::ZgetTextArea() const
{
    const auto span = contentSpan();
    return { span.getStart(), topMargin + rowGap + 25, span.getLength(), textHeight };
}

void ZTouchConfigHelpScreen::resized()
{
    const auto span = contentSpan();
    const int x = span.getStart();
    const int k = span.getLength();
    titleLabel.setBounds(x + 30, topMargin, k - 60, 25);
    textLabel.setBounds(ZgetTextArea());
    if (ZisLandscape())
    {
        const auto button = ZgetColumnButtonSpan();
        backButton.setBounds(button.getStart(), (getHeight() - 55) / 2, button.getLength(), 55);
    }
    else
    {
        backButton.setBounds(x, topMargin + rowGap + 25 + textHeight + rowGap, k, 55);
    }
}

void ZTouchConfigHelpScreen::paint(juce::Graphics& g)
{
    const auto span = contentSpan();
    g.drawImageAt(ZgetImage(helpImage), span.getEnd() - helpIconSize, topMargin - 3);
    g.setColour(juce::Colour(frameColour));
    g.drawRoundedRectangle(ZgetTextArea().toFloat(), 10.0f, 2.0f);
}

void ZTouchConfigHelpScreen::buttonClicked(juce::Button* button)
{
    if (button == &backButton)
        ZnotifyScreenResult(backFromHelp);
}
