#include "dialogs/panelsetup/ZTouchConfigScreen.h"

#include "app/ZSystemSettings.h"
#include "dialogs/panelsetup/detail/ZPanelSettingsChoices.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr std::array<int, 4> basicPageCaptionTexts { 209, 191, 210, 211 };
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
        captions[row].setText(ZgetUIText(basicPageCaptionTexts[row]), juce::dontSendNotification);
        zstyleCaption(captions[row], juce::Justification::centredLeft);
        addAndMakeVisible(captions[row]);
    }
    basicPageStyleValueLabel(versionLabel);
    basicPageStyleValueLabel(macLabel);
    for (juce::Component* control :
         std::initializer_list<juce::Component*> { &languageBox, &versionLabel, &interfaceBox, &macLabel })
        addAndMakeVisible(control);
    ZreadSettings();
}

ZTouchConfigScreen::~ZTouchConfigScreen() = default;

void ZTouchConfigScreen::ZreadSettings()
{
    const auto& settings = ZSystemSettings::Zget();
    ZPanelSettingsChoices::ZfillLanguages(languageBox);
    ZsetInterfaces(settings.ZgetNetworkInterfaceAddresses(), settings.ZgetLastUsedIP());
    versionLabel.setText(settings.ZgetVersion(), juce::dontSendNotification);
    macLabel.setText(settings.ZgetLastUsedMAC(), juce::dontSendNotification);
}

void ZTouchConfigScreen::ZsetInterfaces(const juce::StringArray& addresses, const juce::String& chosen)
{
    ZPanelSettingsChoices::ZfillInterfaces(interfaceBox, addresses, chosen);
}

void ZTouchConfigScreen::resized()
{
    const auto span = ZcontentSpanFor(getWidth());
    const int x = span.getStart();
    const int k = span.getLength();
    int y = topMargin;
    const std::array<juce::Component*, 4> controls { &languageBox, &versionLabel, &interfaceBox, &macLabel };
    for (size_t row = 0; row < controls.size(); ++row)
    {
        captions[row].setBounds(x, y, k, 25);
        y += rowGap + 25;
        controls[row]->setBounds(x, y, k, 40);
        y += sectionGap + 40;
    }
}
