#include "dialogs/panelsetup/ZControlConfigScreen.h"

#include "app/ZAddressUtilities.h"
#include "app/ZSystemSettings.h"
#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZGUIColours.h"

namespace
{
constexpr float basicFontHeight = 15.0f;

void styleValueLabel(juce::Label& label)
{
    label.setFont(juce::Font(basicFontHeight));
    label.setJustificationType(juce::Justification::centredLeft);
    label.setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::PanelSetup::labelText));
    label.setColour(juce::Label::backgroundColourId, juce::Colour(ZGUIColours::PanelSetup::displayOnlyTextBackground));
}
} // namespace

ZControlConfigScreen::ZControlConfigScreen() : ZControlConfigPage(minimumHeight)
{
    for (size_t row = 0; row < captions.size(); ++row)
    {
        zstyleCaption(captions[row], basicFontHeight);
        addAndMakeVisible(captions[row]);
    }
    for (auto* box : { &languageBox, &interfaceBox })
    {
        ZDialogStyle::ZstyleChoiceList(*box);
        addAndMakeVisible(*box);
    }
    styleValueLabel(versionLabel);
    styleValueLabel(macLabel);
    addAndMakeVisible(versionLabel);
    addAndMakeVisible(macLabel);
    ZreadSettings();
    setSize(400, minimumHeight);
}

ZControlConfigScreen::~ZControlConfigScreen() = default;

void ZControlConfigScreen::ZreadSettings()
{
    juce::StringArray addresses;
    ZfindNetworkInterfaces(addresses);
    zreadFields(addresses);
}

void ZControlConfigScreen::resized()
{
    const int x0 = zgetX0();
    const int w1 = zgetW1();
    const int o = ZgetVerticalOffset();
    for (int k = 0; k < (int) captions.size(); ++k)
        captions[(size_t) k].setBounds(x0, o + 20 + 30 * k, captionWidth, rowHeight);
    languageBox.setBounds(x0 + captionWidth, o + 20, w1, rowHeight);
    versionLabel.setBounds(x0 + captionWidth, o + 50, w1, rowHeight);
    interfaceBox.setBounds(x0 + captionWidth, o + 80, w1, rowHeight);
    macLabel.setBounds(x0 + captionWidth, o + 110, w1, rowHeight);
}
