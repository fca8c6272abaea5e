#pragma once

#include "dialogs/panelsetup/detail/ZControlConfigPage.h"
#include "dialogs/panelsetup/detail/ZPanelSettingsChoices.h"

#include <array>

/** The second page of the control-panel configuration: four rows of a caption, a choice and a
    description below it: the offline detection interval, the DSP re-sync interval, the polling
    interval of other makers' devices and the DSP parameter read mode. Item ids count from 1 in the
    order of the value tables of `ZPanelSettingsChoices`; the page reads the settings when it is made and when
    `ZreadSettings` runs and writes nothing itself. Message thread only. */
class ZControlConfigAdvanceScreen final : public ZControlConfigPage
{
public:
    static constexpr int minimumHeight = 292;
    static constexpr int rowPitch = 68;
    static constexpr int descriptionHeight = 38;

    ZControlConfigAdvanceScreen();
    ~ZControlConfigAdvanceScreen() override;

    /** Chooses the items of the current settings; a value no item has leaves its box empty. */
    void ZreadSettings();

    int ZgetOfflineToleranceId() const { return boxes[0].getSelectedId(); }
    int ZgetDSPReadId() const { return boxes[1].getSelectedId(); }
    int ZgetThirdPartyReadId() const { return boxes[2].getSelectedId(); }
    int ZgetReadModeId() const { return boxes[3].getSelectedId(); }
    /** True only with "All Parameters" chosen. */
    bool ZisFullParameterRead() const { return boxes[3].getSelectedId() == ZPanelSettingsChoices::allParametersId; }

    juce::Label& ZgetCaption(int row) noexcept { return captions[(size_t) row]; }
    juce::Label& ZgetDescription(int row) noexcept { return descriptions[(size_t) row]; }
    juce::ComboBox& ZgetChoice(int row) noexcept { return boxes[(size_t) row]; }

    void resized() override;

private:
    std::array<juce::Label, 4> captions;
    std::array<juce::Label, 4> descriptions;
    std::array<juce::ComboBox, 4> boxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlConfigAdvanceScreen)
};
