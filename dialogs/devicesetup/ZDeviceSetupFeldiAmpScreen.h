#pragma once

#include "dialogs/devicesetup/ZWallPlateSetupScreen.h"
#include "physical/ZTolvenDeviceID.h"

#include <array>
#include <cstdint>

/** The page of the four-channel amplifier wall plate ("FELDI-AMP"): its status (input power,
    amplifier state and faults, microphone-port power, standby), the channel names and speaker
    settings edited between Modify and Apply, and the tests: a test tone per channel with its
    signal and volume, and the automatic speaker detection, besides the mutes and standby.

    The values come from the device's identity, which the proxy fills with command 44: on attach
    and then once a tick while the page is shown and nothing is being edited. Every change goes
    through the page's queue of Tolven requests: a button, one step of the tone box or one step of
    the volume slider is one command, an apply is one command, and they reach the device in the
    order the user made them, never waiting on the message thread. The page writes each sent
    value into the identity at once (but the speaker settings), so the page shows it until the
    device is read again. Message thread only. */
class ZDeviceSetupFeldiAmpScreen : public ZWallPlateSetupScreen,
                                   public juce::TextEditor::Listener,
                                   public juce::ComboBox::Listener,
                                   public juce::Slider::Listener,
                                   public juce::Timer
{
public:
    ZDeviceSetupFeldiAmpScreen();
    ~ZDeviceSetupFeldiAmpScreen() override;

    static constexpr int numChannels = ZTolvenAmplifierSettings::numChannels;
    static constexpr int pageHeight = 530;
    static constexpr int statusTop = 10, configurationTop = 150, loudspeakersTop = 295;

    /** How often the page reads the amplifier while it is shown. */
    static constexpr int defaultPollMs = 1000;
    /** Tests shorten the poll; 0 or less puts the default back. */
    static void ZsetPollInterval(int milliseconds) noexcept;

    /** The amplifier state of the status word: the text of its first fault bit (red), else of the
        warning bit (yellow), else "Active" (green). */
    struct AmpState
    {
        juce::String text;
        juce::uint32 colour = 0;
    };
    static AmpState ZgetAmpState(std::uint32_t statusWord);
    /** "PoE", "PoE+" or "PoE++" for 0, 1 and 2; empty for any other value. */
    static juce::String ZgetInputPowerText(int inputPower);

    void ZsetDevice(ZPhysicalDevice* device) override;
    /** Stops the poll, drops the requests not yet answered, then detaches. */
    void ZdetachDevice() override;
    void ZdeviceStatusUpdated(ZPhysicalDevice* device) override;

    bool ZisEditing() const noexcept { return editMode; }
    std::uint32_t ZgetStatusWord() const noexcept { return statusWord; }
    /** The page's copy of the amplifier values. */
    const ZTolvenAmplifierSettings& ZgetValues() const noexcept { return values; }

    // The page's controls, for the tests and the pictures of the page.
    juce::TextButton& ZgetStandbyButton() noexcept { return standbyButton; }
    juce::TextEditor& ZgetNameEditor(int channel) noexcept { return nameEditors[(size_t) channel]; }
    juce::ComboBox& ZgetSpeakerBox(int channel) noexcept { return speakerBoxes[(size_t) channel]; }
    juce::TextButton& ZgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& ZgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }
    juce::TextButton& ZgetDetectButton() noexcept { return detectButton; }
    juce::TextButton& ZgetMasterMuteButton() noexcept { return masterMuteButton; }
    juce::TextButton& ZgetMuteButton(int channel) noexcept { return muteButtons[(size_t) channel]; }
    juce::TextButton& ZgetTestButton(int channel) noexcept { return testButtons[(size_t) channel]; }
    juce::ComboBox& ZgetToneBox() noexcept { return toneBox; }
    juce::Slider& ZgetVolumeSlider() noexcept { return volumeSlider; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override { zcheckChannelName(editor); }
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override { zcheckChannelName(editor); }
    void textEditorFocusLost(juce::TextEditor& editor) override { zcheckChannelName(editor); }
    void timerCallback() override;

protected:
    void zloadFromDevice();
    void zupdateControls();
    /** True when the editor holds a valid channel name; otherwise the warning and the page's name
        of the channel back. */
    bool zcheckChannelName(juce::TextEditor& editor);

private:
    void apply();
    void toggleButton(juce::Button* button);
    /** One Set of a usable device: the value in the page's copy and the identity first (change),
        then the request behind those queued before. */
    void sendSet(const juce::String& path, int value, const std::function<void(ZTolvenAmplifierSettings&)>& change);
    void requestAmpInfo();
    void paintStatus(juce::Graphics& g, bool usable);

    bool editMode = false;
    std::uint32_t statusWord = 0;
    ZTolvenAmplifierSettings values;
    // The volume the slider last stood at: a move sends every step between it and the new one.
    int sliderVolume = 0;

    juce::TextButton standbyButton;
    std::array<juce::TextEditor, numChannels> nameEditors;
    std::array<juce::ComboBox, numChannels> speakerBoxes;
    juce::TextButton modifyButton, applyButton, cancelButton, detectButton, masterMuteButton;
    std::array<juce::TextButton, numChannels> muteButtons, testButtons;
    juce::ComboBox toneBox;
    juce::Slider volumeSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupFeldiAmpScreen)
};
