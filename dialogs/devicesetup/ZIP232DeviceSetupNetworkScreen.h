#pragma once

#include "dialogs/devicesetup/ZDeviceSetupScreen.h"
#include "physical/ZIP232DeviceID.h"

#include <array>
#include <cstdint>

/** The Network page of the bridge setup dialog: the bridge's own address, port, subnet mask and
    gateway.

    Read-only until "Change Network Configuration"; Apply writes the four values into the page's
    copy of the bridge's identity (with the broadcast address computed again) and sends it as the
    bridge's configuration, so the serial settings go out as the bridge holds them. The device's
    change messages show its values again unless the user is editing. Message thread only. */
class ZIP232DeviceSetupNetworkScreen : public ZDeviceSetupScreen, public juce::TextEditor::Listener
{
public:
    static constexpr int pageHeight = 175;
    static constexpr int emptyPageHeight = 10;

    ZIP232DeviceSetupNetworkScreen();
    ~ZIP232DeviceSetupNetworkScreen() override;

    void ZsetDevice(ZPhysicalDevice* device) override;
    void ZdetachDevice() override;

    bool ZisEditing() const noexcept { return editing; }
    bool ZisDeviceShown() const noexcept { return deviceShown; }
    int ZgetSectionTop() const noexcept { return sectionY; }
    ZIP232DeviceID* ZgetWorkingIdentity() const noexcept { return workingIdentity.get(); }

    juce::TextEditor& ZgetIPField() noexcept { return ipField; }
    juce::TextEditor& ZgetPortField() noexcept { return portField; }
    juce::TextEditor& ZgetMaskField() noexcept { return maskField; }
    juce::TextEditor& ZgetGatewayField() noexcept { return gatewayField; }
    juce::TextButton& ZgetChangeButton() noexcept { return changeButton; }
    juce::TextButton& ZgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;

private:
    using Address = std::array<std::uint8_t, 4>;

    void loadValues();
    void endEditing();
    void startEditing();
    void apply();
    /** The bridge's current value of an address field (0.0.0.0 without one). */
    Address bridgeAddress(const juce::TextEditor& field) const;
    Address* storedAddressOf(const juce::TextEditor& field) noexcept;
    /** Parses the field into its stored value; a bad text warns (message 53) and shows the
        bridge's value (the stored port for the port field) again. */
    bool readField(juce::TextEditor& field);
    bool readControls();

    ZIP232DeviceID::Ptr workingIdentity;
    bool deviceShown = false;
    int sectionY = 0;
    bool editing = false;

    std::uint16_t devicePort = 0;
    Address ip {}, mask {}, gateway {};

    juce::TextEditor ipField, portField, maskField, gatewayField;
    juce::TextButton changeButton, applyButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE(ZIP232DeviceSetupNetworkScreen)
};
