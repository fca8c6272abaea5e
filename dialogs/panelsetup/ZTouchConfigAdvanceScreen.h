#pragma once

#include "dialogs/panelsetup/detail/ZTouchConfigPage.h"

#include <array>

/** The advanced page of the touch configuration: the offline detection interval, the DSP
    parameter read mode, the DSP re-sync interval and the device polling interval, each a caption
    with a help button at its right and a choice under it. The help buttons report the help codes
    (8, 11, 9, 10 from the top); item ids follow the tables of `ZPanelSettingsChoices`. Reads the
    settings when it is made and when `ZreadSettings` runs; writes nothing itself. Message thread
    only. */
class ZTouchConfigAdvanceScreen final : public ZTouchConfigPage
{
public:
    enum Row
    {
        offlineRow = 0,
        readModeRow = 1,
        resyncRow = 2,
        pollingRow = 3
    };

    ZTouchConfigAdvanceScreen();
    ~ZTouchConfigAdvanceScreen() override;

    /** Chooses the items of the current settings; a value no item has leaves its box empty. */
    void ZreadSettings();

    int ZgetOfflineIntervalId() const { return boxes[offlineRow].getSelectedId(); }
    int ZgetResyncIntervalId() const { return boxes[resyncRow].getSelectedId(); }
    int ZgetPollingIntervalId() const { return boxes[pollingRow].getSelectedId(); }
    int ZgetReadModeId() const { return boxes[readModeRow].getSelectedId(); }
    /** True only with "All Parameters" chosen. */
    bool ZisAllParametersMode() const;

    /** The help code a row's button reports. */
    static int ZgetHelpCode(int row) noexcept;

    juce::Label& ZgetCaption(int row) noexcept { return captions[(size_t) row]; }
    juce::ImageButton& ZgetHelpButton(int row) noexcept { return helpButtons[(size_t) row]; }
    juce::ComboBox& ZgetChoice(int row) noexcept { return boxes[(size_t) row]; }

    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    std::array<juce::Label, 4> captions;
    std::array<juce::ImageButton, 4> helpButtons;
    std::array<juce::ComboBox, 4> boxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchConfigAdvanceScreen)
};
