#pragma once

#include "dialogs/panelsetup/detail/ZControlConfigPage.h"
#include "dialogs/panelsetup/detail/ZPanelBasicFields.h"

/** The first page of the control-panel configuration: the fields of `ZPanelBasicFields` in
    caption and field columns. Reads the settings when it is made and when `ZreadSettings` runs;
    writes nothing itself. Message thread only. */
class ZControlConfigScreen final : public ZControlConfigPage,
                                   public ZPanelBasicFields,
                                   public juce::Button::Listener,
                                   public juce::Slider::Listener
{
public:
    static constexpr int minimumHeight = 220;

    ZControlConfigScreen();
    ~ZControlConfigScreen() override;

    /** Offers the edition's languages with the current one chosen, and the computer's addresses
        with the last used one chosen (kept in the list when the computer no longer has it, so an
        unchanged choice reads back as it was). */
    void ZreadSettings();

    void resized() override;
    void buttonClicked(juce::Button*) override {}
    void sliderValueChanged(juce::Slider*) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlConfigScreen)
};
