#include "dialogs/panelsetup/ZTouchConfigAdvanceScreen.h"

#include "app/ZSystemSettings.h"
#include "dialogs/panelsetup/detail/ZPanelSettingsChoices.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr std::array<int, 4> advancedPageCaptionTexts { 265, 667, 273, 534 };
constexpr std::array<int, 4> advancedPageHelpCodes { ZTouchBaseScreen::helpOfflineInterval,
                                                     ZTouchBaseScreen::helpReadMode,
                                                     ZTouchBaseScreen::helpResyncInterval,
                                                     ZTouchBaseScreen::helpPollingInterval };
} // namespace

ZTouchConfigAdvanceScreen::ZTouchConfigAdvanceScreen() : ZTouchConfigPage(0, 4)
{
    const auto& icon = ZgetImage(helpImage);
    for (size_t row = 0; row < captions.size(); ++row)
    {
        captions[row].setText(ZgetUIText(advancedPageCaptionTexts[row]), juce::dontSendNotification);
        zstyleCaption(captions[row], juce::Justification::centredLeft);
        helpButtons[row].setImages(false, true, true, icon, 1.0f, {}, icon, 0.8f, {}, icon, 0.6f, {});
        helpButtons[row].setTooltip(captions[row].getText());
        helpButtons[row].addListener(this);
        addAndMakeVisible(captions[row]);
        addAndMakeVisible(helpButtons[row]);
        addAndMakeVisible(boxes[row]);
    }
    ZreadSettings();
}

ZTouchConfigAdvanceScreen::~ZTouchConfigAdvanceScreen() = default;

void ZTouchConfigAdvanceScreen::ZreadSettings()
{
    const auto& settings = ZSystemSettings::Zget();
    ZPanelSettingsChoices::ZfillOfflineChoices(boxes[offlineRow]);
    ZPanelSettingsChoices::ZfillReadModeChoices(boxes[readModeRow]);
    ZPanelSettingsChoices::ZfillPeriodicChoices(boxes[resyncRow], settings.ZgetDSPPeriodicRead());
    ZPanelSettingsChoices::ZfillPeriodicChoices(boxes[pollingRow], settings.ZgetDSP3rdPartyPeriodicRead());
}

bool ZTouchConfigAdvanceScreen::ZisAllParametersMode() const
{
    return ZgetReadModeId() == ZPanelSettingsChoices::allParametersId;
}

int ZTouchConfigAdvanceScreen::ZgetHelpCode(int row) noexcept
{
    return row >= 0 && row < (int) advancedPageHelpCodes.size() ? advancedPageHelpCodes[(size_t) row] : -1;
}

void ZTouchConfigAdvanceScreen::resized()
{
    const auto span = ZcontentSpanFor(getWidth());
    const int x = span.getStart();
    const int k = span.getLength();
    int y = topMargin;
    for (size_t row = 0; row < captions.size(); ++row)
    {
        captions[row].setBounds(x + 30, y, k - 60, 25);
        helpButtons[row].setBounds(x + k - 30, y - 3, helpIconSize, helpIconSize);
        y += rowGap + 25;
        boxes[row].setBounds(x, y, k, 40);
        y += sectionGap + 40;
    }
}

void ZTouchConfigAdvanceScreen::buttonClicked(juce::Button* button)
{
    for (size_t row = 0; row < helpButtons.size(); ++row)
        if (button == &helpButtons[row])
        {
            ZnotifyScreenResult(advancedPageHelpCodes[row]);
            return;
        }
}
