#pragma once

#include "dialogs/devicesetup/ZWallPlateSetupScreen.h"

/** The page of a Bluetooth wall plate ("ZWP-IO-BT"): the radio, pairing-button and LED switches
    and the clear and disconnect actions, which act at once, and the broadcast name, connection
    mode, profile, PIN code and PIN switch, which the user edits between Modify and Apply.

    The values come from the device's identity, which the proxy fills with command 41 (read on
    attach); the page does not poll. Requests go through the page's queue of Tolven requests, one
    command for each switch or action and one for an apply, so the page never waits for the
    device. The PIN code is a secret: the page never writes it to the log. Message thread only. */
class ZDeviceSetupBluetoothScreen : public ZWallPlateSetupScreen,
                                    public juce::TextEditor::Listener,
                                    public juce::ComboBox::Listener
{
public:
    ZDeviceSetupBluetoothScreen();
    ~ZDeviceSetupBluetoothScreen() override;

    static constexpr int pageHeight = 310;
    static constexpr juce::uint32 switchOnColour = 0xFF0000FF;

    void ZsetDevice(ZPhysicalDevice* device) override;
    void ZdeviceStatusUpdated(ZPhysicalDevice* device) override;

    bool ZisEditing() const noexcept { return editMode; }
    bool ZisRadioOn() const noexcept { return radioOn; }
    bool ZisPairingOn() const noexcept { return pairingOn; }
    bool ZisLEDOn() const noexcept { return ledOn; }
    bool ZisPINOn() const noexcept { return pinOn; }
    const juce::String& ZgetStoredName() const noexcept { return storedName; }

    // The page's controls, for the tests and the pictures of the page.
    juce::TextButton& ZgetRadioSwitch() noexcept { return radioSwitch; }
    juce::TextEditor& ZgetNameEditor() noexcept { return nameEditor; }
    juce::ComboBox& ZgetModeBox() noexcept { return modeBox; }
    juce::ComboBox& ZgetProfileBox() noexcept { return profileBox; }
    juce::TextButton& ZgetPINSwitch() noexcept { return pinSwitch; }
    juce::TextEditor& ZgetPINEditor() noexcept { return pinEditor; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }
    juce::TextButton& ZgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& ZgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& ZgetPairingSwitch() noexcept { return pairingSwitch; }
    juce::TextButton& ZgetLEDSwitch() noexcept { return ledSwitch; }
    juce::TextButton& ZgetClearButton() noexcept { return clearButton; }
    juce::TextButton& ZgetDisconnectButton() noexcept { return disconnectButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox*) override {}
    // Either editor checks the name editor: the PIN code is not checked.
    void textEditorReturnKeyPressed(juce::TextEditor&) override { zcheckBroadcastName(); }
    void textEditorEscapeKeyPressed(juce::TextEditor&) override { zcheckBroadcastName(); }
    void textEditorFocusLost(juce::TextEditor&) override { zcheckBroadcastName(); }

protected:
    void zloadFromDevice();
    void zupdateControls();
    /** True when the name editor holds a valid name; otherwise the warning and the stored name
        back. */
    bool zcheckBroadcastName();

private:
    void showSwitches();
    void apply();
    /** A switch or action of a usable device: one Set of the path. */
    void sendFlag(const char* path, bool on);

    bool editMode = false;
    bool radioOn = false, pairingOn = false, ledOn = false, pinOn = false;
    juce::String storedName;

    juce::TextButton radioSwitch;
    juce::TextEditor nameEditor;
    juce::ComboBox modeBox, profileBox;
    juce::TextButton pinSwitch;
    juce::TextEditor pinEditor;
    juce::TextButton cancelButton, modifyButton, applyButton, pairingSwitch, ledSwitch, clearButton, disconnectButton;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupBluetoothScreen)
};
