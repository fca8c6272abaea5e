#pragma once

#include "dialogs/panelsetup/detail/ZTouchConfigPage.h"

#include <array>

/** The basic page of the touch configuration: the user-interface language, the program's
    version, the network address the panel uses and the hardware address last used, each under
    its caption. Reads the settings when it is made and when `ZreadSettings` runs; writes nothing
    itself. Message thread only. */
class ZTouchConfigScreen final : public ZTouchConfigPage, public juce::Slider::Listener
{
public:
    ZTouchConfigScreen();
    ~ZTouchConfigScreen() override;

    /** Offers the edition's languages (item id = language slot + 1) with the current one chosen,
        and the settings' interfaces with the last used address chosen. */
    void ZreadSettings();

    /** Replaces the offered addresses; `chosen` stays in the list (see `ZPanelSettingsChoices`). */
    void ZsetInterfaces(const juce::StringArray& addresses, const juce::String& chosen);

    /** The chosen language's item id. */
    int ZgetLanguageId() const { return languageBox.getSelectedId(); }
    /** The address shown. */
    juce::String ZgetInterfaceText() const { return interfaceBox.getText(); }

    juce::Label& ZgetCaption(int row) noexcept { return captions[(size_t) row]; }
    juce::ComboBox& ZgetLanguageBox() noexcept { return languageBox; }
    juce::Label& ZgetVersionLabel() noexcept { return versionLabel; }
    juce::ComboBox& ZgetInterfaceBox() noexcept { return interfaceBox; }
    juce::Label& ZgetMacLabel() noexcept { return macLabel; }

    void resized() override;
    void sliderValueChanged(juce::Slider*) override {}

private:
    std::array<juce::Label, 4> captions;
    juce::ComboBox languageBox;
    juce::Label versionLabel;
    juce::ComboBox interfaceBox;
    juce::Label macLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTouchConfigScreen)
};
