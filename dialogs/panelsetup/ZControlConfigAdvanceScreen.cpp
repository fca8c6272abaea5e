#include "dialogs/panelsetup/ZControlConfigAdvanceScreen.h"

#include "app/ZSystemSettings.h"
#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZGUIColours.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
constexpr std::array<int, 4> advancedCaptionTexts { 265, 273, 534, 667 };
constexpr std::array<int, 4> descriptionTexts { 670, 671, 672, 673 };
constexpr int secondsText = 599;
constexpr int minutesText = 600;
constexpr int panelDefinedText = 668;
constexpr int allParametersText = 669;
constexpr float advancedCaptionFontHeight = 12.0f;
constexpr float advancedDescriptionFontHeight = 11.0f;

/** "5 sec", "2 min": whole minutes from one minute up. */
juce::String intervalText(int seconds)
{
    if (seconds >= 60 && seconds % 60 == 0)
        return juce::String(seconds / 60) + " " + ZgetUIText(minutesText);
    return juce::String(seconds) + " " + ZgetUIText(secondsText);
}

template <size_t count>
int idOfValue(const std::array<int, count>& values, int value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    return found != values.end() ? (int) (found - values.begin()) + 1 : 0;
}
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
    for (size_t i = 0; i < offlineToleranceValues.size(); ++i)
        boxes[0].addItem(intervalText(offlineToleranceValues[i]), (int) i + 1);
    for (auto* box : { &boxes[1], &boxes[2] })
        for (size_t i = 0; i < periodicReadValues.size(); ++i)
            box->addItem(intervalText(periodicReadValues[i]), (int) i + 1);
    boxes[3].addItem(ZgetUIText(panelDefinedText), 1);
    boxes[3].addItem(ZgetUIText(allParametersText), allParametersId);
    ZreadSettings();
    setSize(400, minimumHeight);
}

ZControlConfigAdvanceScreen::~ZControlConfigAdvanceScreen() = default;

void ZControlConfigAdvanceScreen::ZreadSettings()
{
    const auto& settings = ZSystemSettings::Zget();
    boxes[0].setSelectedId(idOfValue(offlineToleranceValues, settings.ZgetOfflineTolerance()),
                           juce::dontSendNotification);
    boxes[1].setSelectedId(idOfValue(periodicReadValues, settings.ZgetDSPPeriodicRead()), juce::dontSendNotification);
    boxes[2].setSelectedId(idOfValue(periodicReadValues, settings.ZgetDSP3rdPartyPeriodicRead()),
                           juce::dontSendNotification);
    boxes[3].setSelectedId(settings.ZgetFullParamRead() ? allParametersId : 1, juce::dontSendNotification);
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
