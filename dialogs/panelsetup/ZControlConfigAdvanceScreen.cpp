#include "dialogs/panelsetup/ZControlConfigAdvanceScreen.h"

#include "app/ZSystemSettings.h"
#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZGUIColours.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr std::array<int, 4> advancedCaptionTexts { 265, 273, 534, 667 };
constexpr std::array<int, 4> descriptionTexts { 670, 671, 672, 673 };
constexpr float advancedCaptionFontHeight = 12.0f;
constexpr float advancedDescriptionFontHeight = 11.0f;
} // namespace

ZControlConfigAdvanceScreen::ZControlConfigAdvanceScreen() : ZControlConfigPage(minimumHeight)
{
    for (size_t row = 0; row < captions.size(); ++row)
    {
        captions[row].setText(ZgetUIText(advancedCaptionTexts[row]), juce::dontSendNotification);
        zstyleCaption(captions[row], advancedCaptionFontHeight);
        descriptions[row].setText(ZgetUIText(descriptionTexts[row]), juce::dontSendNotification);
        descriptions[row].setTooltip(ZgetUIText(descriptionTexts[row]));
        zstyleCaption(descriptions[row], advancedDescriptionFontHeight);
        descriptions[row].setJustificationType(juce::Justification::topLeft);
        ZDialogStyle::ZstyleChoiceList(boxes[row]);
        addAndMakeVisible(captions[row]);
        addAndMakeVisible(boxes[row]);
        addAndMakeVisible(descriptions[row]);
    }
    ZreadSettings();
    setSize(400, minimumHeight);
}

ZControlConfigAdvanceScreen::~ZControlConfigAdvanceScreen() = default;

void ZControlConfigAdvanceScreen::ZreadSettings()
{
    const auto& settings = ZSystemSettings::Zget();
    ZPanelSettingsChoices::ZfillOfflineChoices(boxes[0]);
    ZPanelSettingsChoices::ZfillPeriodicChoices(boxes[1], settings.ZgetDSPPeriodicRead());
    ZPanelSettingsChoices::ZfillPeriodicChoices(boxes[2], settings.ZgetDSP3rdPartyPeriodicRead());
    ZPanelSettingsChoices::ZfillReadModeChoices(boxes[3]);
}

void ZControlConfigAdvanceScreen::resized()
{
    const int x0 = zgetX0();
    const int w1 = zgetW1();
    const int o = ZgetVerticalOffset();
    for (int k = 0; k < (int) captions.size(); ++k)
    {
        captions[(size_t) k].setBounds(x0, o + 20 + rowPitch * k, captionWidth, rowHeight);
        boxes[(size_t) k].setBounds(x0 + captionWidth, o + 20 + rowPitch * k, w1, rowHeight);
        descriptions[(size_t) k].setBounds(x0 + captionWidth, o + 47 + rowPitch * k, w1, descriptionHeight);
    }
}
