#pragma once

#include "dialogs/devicesetup/ZWallPlateSetupScreen.h"

/** The page of a USB wall plate ("ZWP-IO-USB"): the port's name and connection type, which the
    user edits between Modify and Apply, and the port's switch, which acts at once.

    The values come from the device's identity, which the proxy fills with command 42 (read on
    attach and after every apply). Requests go through the page's queue of Tolven requests: the
    switch as one command, an apply (name, type, ConfigApply) as another; the page never waits
    for the device and a failed request only leaves a log line. Message thread only. */
class ZDeviceSetupUSBScreen : public ZWallPlateSetupScreen,
                              public juce::TextEditor::Listener,
                              public juce::ComboBox::Listener
{
public:
    ZDeviceSetupUSBScreen();
    ~ZDeviceSetupUSBScreen() override;

    static constexpr int pageHeight = 185;
    static constexpr juce::uint32 portOnColour = 0xFF008000;

    void ZsetDevice(ZPhysicalDevice* device) override;
    void ZdeviceStatusUpdated(ZPhysicalDevice* device) override;

    bool ZisEditing() const noexcept { return editMode; }
    bool ZisPortEnabled() const noexcept { return portEnabled; }
    const juce::String& ZgetStoredName() const noexcept { return storedName; }

    // The page's controls, for the tests and the pictures of the page.
    juce::TextEditor& ZgetNameEditor() noexcept { return nameEditor; }
    juce::ComboBox& ZgetTypeBox() noexcept { return typeBox; }
    juce::TextButton& ZgetPortButton() noexcept { return portButton; }
    juce::TextButton& ZgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& ZgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox*) override {}
    void textEditorReturnKeyPressed(juce::TextEditor&) override { zcheckPortName(); }
    void textEditorEscapeKeyPressed(juce::TextEditor&) override { zcheckPortName(); }
    void textEditorFocusLost(juce::TextEditor&) override { zcheckPortName(); }

protected:
    void zloadFromDevice();
    void zupdateControls();
    /** True when the editor holds a valid name; otherwise the warning and the stored name back. */
    bool zcheckPortName();

private:
    void showPortSwitch();
    void apply();

    bool editMode = false;
    bool portEnabled = false;
    juce::String storedName;

    juce::TextEditor nameEditor;
    juce::ComboBox typeBox;
    juce::TextButton cancelButton, modifyButton, applyButton, portButton;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupUSBScreen)
};
