#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The fields of the basic page that both panel configurations show, under the same captions:
    the user-interface language, the program's version, the network address the panel uses and
    the hardware address last used. The page that derives from this adds, styles and places them;
    the fields read the settings and write nothing. Message thread only. */
class ZPanelBasicFields
{
public:
    /** Replaces the offered addresses; `chosen` stays in the list (see `ZPanelSettingsChoices`). */
    void ZsetInterfaces(const juce::StringArray& addresses, const juce::String& chosen);

    /** The chosen language's item id (language slot + 1); 0 when none is chosen. */
    int ZgetLanguageId() const { return languageBox.getSelectedId(); }
    /** The address shown. */
    juce::String ZgetInterfaceText() const { return interfaceBox.getText(); }

    juce::Label& ZgetCaption(int row) noexcept { return captions[(size_t) row]; }
    juce::ComboBox& ZgetLanguageBox() noexcept { return languageBox; }
    juce::Label& ZgetVersionLabel() noexcept { return versionLabel; }
    juce::ComboBox& ZgetInterfaceBox() noexcept { return interfaceBox; }
    juce::Label& ZgetMacLabel() noexcept { return macLabel; }

protected:
    ZPanelBasicFields();
    ~ZPanelBasicFields();

    /** The edition's languages with the current one chosen, the addresses with the last used one
        chosen, the version and the last hardware address. */
    void zreadFields(const juce::StringArray& addresses);

    /** The controls of the rows, top to bottom, each under its caption. */
    std::array<juce::Component*, 4> zgetRowControls() noexcept
    {
        return { &languageBox, &versionLabel, &interfaceBox, &macLabel };
    }

    std::array<juce::Label, 4> captions;
    juce::ComboBox languageBox;
    juce::Label versionLabel;
    juce::ComboBox interfaceBox;
    juce::Label macLabel;

private:
    JUCE_DECLARE_NON_COPYABLE(ZPanelBasicFields)
};
