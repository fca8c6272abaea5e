#include "dialogs/panelsetup/ZTouchConfigScreen.h"

#include "app/ZSystemSettings.h"

namespace
{
constexpr juce::uint32 basicPageValueBackground = 0xFF303030;
constexpr float basicPageValueFontHeight = 20.0f;

void basicPageStyleValueLabel(juce::Label& label)
{
    label.setFont(juce::Font(basicPageValueFontHeight));
    label.setJustificationType(juce::Justification::centredLeft);
    label.setColour(juce::Label::textColourId, juce::Colours::white);
    label.setColour(juce::Label::backgroundColourId, juce::Colour(basicPageValueBackground));
}
} // namespace

ZTouchConfigScreen::ZTouchConfigScreen() : ZTouchConfigPage(2, 2)
{
    for (size_t row = 0; row < captions.size(); ++row)
    {
        zstyleCaption(captions[row], juce::Justification::centredLeft);
        addAndMakeVisible(captions[row]);
    }
    basicPageStyleValueLabel(versionLabel);
    basicPageStyleValueLabel(macLabel);
    for (auto* control : zgetRowControls())
        addAndMakeVisible(control);
    ZreadSettings();
}

ZTouchConfigScreen::~ZTouchConfigScreen() = default;

void ZTouchConfigScreen::ZreadSettings()
{
    zreadFields(ZSystemSettings::Zget().ZgetNetworkInterfaceAddresses());
}

void ZTouchConfigScreen::resized()
{
    const auto span = ZcontentSpanFor(getWidth());
    const int x = span.getStart();
    const int k = span.getLength();
    int y = topMargin;
    const auto controls = zgetRowControls();
    for (size_t row = 0; row < controls.size(); ++row)
    {
        captions[row].setBounds(x, y, k, 25);
        y += rowGap + 25;
        controls[row]->setBounds(x, y, k, 40);
        y += sectionGap + 40;
    }
}
