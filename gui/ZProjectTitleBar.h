#pragma once

#include "gui/ZTitleBar.h"

/** The title bar of the project panel: the project's name in a rounded plate, the mode button
    that loads the design to the devices and goes back to design mode, a label that names the
    mode, the project preset selector, and the close, save, tile and mute buttons.

    The project panel cannot be moved by its bar, so presses and drags report nothing. The
    buttons report the plain bar's indexes (close 0, save 1, tile 4, tile resume 5, mute 6,
    unmute 7) and the mode button 12; tile and tile resume, mute and unmute take each other's
    place. Without a network interface at start the mode button is not shown. Message thread only.
*/
class ZProjectTitleBar : public ZTitleBar, public juce::ComboBox::Listener
{
public:
    static constexpr int presetCount = 200;
    /** The selector's item when no preset is chosen or none is defined. */
    static constexpr int noPresetItemId = 201;
    /** The active preset number while no preset list was given. */
    static constexpr juce::uint16 noPresetList = 1000;
    /** The active preset number after "Select Preset" was chosen. */
    static constexpr juce::uint16 noActivePreset = 200;

    ZProjectTitleBar();
    ~ZProjectTitleBar() override;

    /** Switches between on-line control (true) and design mode: mode button, label and plate. */
    void ZsetOnlineMode(bool online);
    bool ZisOnlineMode() const noexcept { return online; }

    /** Fills the selector with the presets that have a name, numbered from 1, and selects the
        active one (0 to 199). Missing names count as empty. The selection reaches the bar as a
        posted message, as a user's choice would: after a list without names it reports 201
        once; after one with names the active preset arrives unchanged and reports nothing. */
    void ZsetPresetList(const juce::StringArray& names, int activeIndex);

    /** 0 to 199 for a preset, 200 after "Select Preset", 1000 before a list with names. */
    juce::uint16 ZgetActivePreset() const noexcept { return activePreset; }

    /** 1 save, 4 tile, 5 tile resume, 6 mute, 7 unmute; every kind lays the bar out again. */
    void ZshowButton(int kind) override;
    void ZhideButton(int kind) override;

    juce::ComboBox& ZgetPresetSelector() noexcept { return presetSelector; }
    juce::TextButton& ZgetModeButton() noexcept { return modeTextButton; }
    juce::Label& ZgetModeLabel() noexcept { return modeLabel; }
    /** The picture button of a kind (0 close, 1, 4, 5, 6, 7); null for others or a missing picture. */
    juce::ImageButton* ZgetProjectButton(int kind) const noexcept;

    void mouseDown(const juce::MouseEvent&) override {}
    void mouseDrag(const juce::MouseEvent&) override {}
    void mouseUp(const juce::MouseEvent&) override {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;

private:
    /** A picture button of the bar, or null when its picture is missing. */
    std::unique_ptr<juce::ImageButton> makeButton(const char* imageName, int tooltipId);
    void showOwnButton(juce::ImageButton* button);
    void removeOwnButton(juce::ImageButton* button);
    bool isShownChild(const juce::ImageButton* button) const;
    void presetSelectionArrived();

    bool online = false;
    std::unique_ptr<juce::ImageButton> closeImageButton, saveImageButton, muteImageButton, unmuteImageButton,
        tileImageButton, tileResumeImageButton;
    juce::TextButton modeTextButton;
    juce::Label modeLabel;
    juce::ComboBox presetSelector;
    juce::uint16 activePreset = noPresetList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZProjectTitleBar)
};
