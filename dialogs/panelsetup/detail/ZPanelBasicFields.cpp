#include "dialogs/panelsetup/detail/ZPanelBasicFields.h"

#include "app/ZSystemSettings.h"
#include "dialogs/panelsetup/detail/ZPanelSettingsChoices.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr std::array<int, 4> basicFieldCaptionTexts { 209, 191, 210, 211 };
} // namespace

ZPanelBasicFields::ZPanelBasicFields()
{
    for (size_t row = 0; row < captions.size(); ++row)
        captions[row].setText(ZgetUIText(basicFieldCaptionTexts[row]), juce::dontSendNotification);
}

ZPanelBasicFields::~ZPanelBasicFields() = default;

void ZPanelBasicFields::ZsetInterfaces(const juce::StringArray& addresses, const juce::String& chosen)
{
    ZPanelSettingsChoices::ZfillInterfaces(interfaceBox, addresses, chosen);
}

void ZPanelBasicFields::zreadFields(const juce::StringArray& addresses)
{
    const auto& settings = ZSystemSettings::Zget();
    ZPanelSettingsChoices::ZfillLanguages(languageBox);
    ZsetInterfaces(addresses, settings.ZgetLastUsedIP());
    versionLabel.setText(settings.ZgetVersion(), juce::dontSendNotification);
    macLabel.setText(settings.ZgetLastUsedMAC(), juce::dontSendNotification);
}
