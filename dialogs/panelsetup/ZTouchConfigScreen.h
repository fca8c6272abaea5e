#pragma once

#include "dialogs/panelsetup/detail/ZPanelBasicFields.h"
#include "dialogs/panelsetup/detail/ZTouchConfigPage.h"

/** The basic page of the touch configuration: the fields of `ZPanelBasicFields`, each under its
    caption in the middle column. Reads the settings when it is made and when `ZreadSettings`
    runs; writes nothing itself. Message thread only. */
class ZTouchConfigScreen final : public ZTouchConfigPage, public ZPanelBasicFields, public juce::Slider::Listener
{
public:
    ZTouchConfigScreen();
    ~ZTouchConfigScreen() override;

    /** Offers the edition's languages with the current one chosen, and the settings' interfaces
        with the last used address chosen. */
    void ZreadSettings();

    void resized() override;
    void sliderValueChanged(juce::Slider*) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchConfigScreen)
};
