#pragma once

#include "dialogs/panelsetup/detail/ZControlConfigPage.h"

#include <array>

/** The first page of the control-panel configuration: the user-interface language, the program's
    version, the network address the panel uses and the hardware address last used. Reads the
    settings when it is made and when `ZreadSettings` runs; writes nothing itself. Message thread
    only. */
class ZControlConfigScreen final : public ZControlConfigPage,
                                   public juce::Button::Listener,
                                   public juce::Slider::Listener
{
public:
    static constexpr int minimumHeight = 220;

    ZControlConfigScreen();
    ~ZControlConfigScreen() override;

    /** Offers the edition's languages (item id = language slot + 1) with the current one chosen,
        and the computer's addresses with the last used one chosen (kept in the list when the
        computer no longer has it, so an unchanged choice reads back as it was). */
    void ZreadSettings();

    /** Replaces the offered addresses (for a computer whose interfaces a caller lists). */
    void ZsetInterfaces(const juce::StringArray& addresses, const juce::String& chosen);

    /** The chosen language's item id; 0 when none is chosen. */
    int ZgetLanguageId() const { return languageBox.getSelectedId(); }
    /** The address shown. */
    juce::String ZgetInterfaceText() const { return interfaceBox.getText(); }

    juce::Label& ZgetCaption(int row) noexcept { return captions[(size_t) row]; }
    juce::ComboBox& ZgetLanguageBox() noexcept { return languageBox; }
    juce::Label& ZgetVersionLabel() noexcept { return versionLabel; }
    juce::ComboBox& ZgetInterfaceBox() noexcept { return interfaceBox; }
    juce::Label& ZgetMacLabel() noexcept { return macLabel; }

    void resized() override;
    void buttonClicked(juce::Button*) override {}
    void sliderValueChanged(juce::Slider*) override {}

private:
    std::array<juce::Label, 4> captions;
    juce::ComboBox languageBox;
    juce::Label versionLabel;
    juce::ComboBox interfaceBox;
    juce::Label macLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlConfigScreen)
};
