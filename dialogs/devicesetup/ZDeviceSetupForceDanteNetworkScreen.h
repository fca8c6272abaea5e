#pragma once

#include "devices/ZDanteDetailListener.h"
#include "dialogs/devicesetup/ZDeviceSetupScreen.h"

#include <array>
#include <cstdint>

/** The Dante network page of a device whose model has a Dante interface that was not found on
    the network: it pushes an address, mask, gateway and DHCP setting for the device's primary
    Dante interface through the device's own protocol (command 5), which works without a Dante
    connection. A red note at the top says why the page exists.

    Until a device is attached only the note is drawn; from then on one framed section shows the
    primary interface's values as the device reports them (for a device without a found Dante
    part, as its own identity holds them), read-only until "Change Network Configuration" opens
    the edit. The secondary interface goes out as the device holds it, so a redundant setup is
    kept. The page refreshes from the device's change messages; nothing registers it as a Dante
    detail listener, but it answers one. Message thread only. */
class ZDeviceSetupForceDanteNetworkScreen : public ZDeviceSetupScreen,
                                            public ZDanteDetailListener,
                                            public juce::TextEditor::Listener
{
public:
    static constexpr int initialSectionTop = 70;
    static constexpr int attachedSectionTop = 80;
    static constexpr int attachedHeight = 270;

    ZDeviceSetupForceDanteNetworkScreen();
    ~ZDeviceSetupForceDanteNetworkScreen() override;

    /** Shows the section, loads the primary interface's values and lays out in the viewing state;
        "Change Network Configuration" is enabled while the device is on line. */
    void ZsetDevice(ZPhysicalDevice* device) override;
    /** Ends the edit and detaches. */
    void ZdetachDevice() override;

    bool ZisSectionShown() const noexcept { return sectionShown; }
    int ZgetSectionTop() const noexcept { return sectionTop; }
    bool ZisEditing() const noexcept { return editing; }
    /** Where the red note is fitted. */
    juce::Rectangle<int> ZgetNoteBounds() const { return { 50, 20, getWidth() - 100, 50 }; }

    // The page's controls, for the tests and the pictures of the page.
    juce::TextEditor& ZgetIPField() noexcept { return ipField; }
    juce::TextEditor& ZgetMaskField() noexcept { return maskField; }
    juce::TextEditor& ZgetGatewayField() noexcept { return gatewayField; }
    juce::ToggleButton& ZgetDHCPBox() noexcept { return dhcpBox; }
    juce::TextButton& ZgetChangeButton() noexcept { return changeButton; }
    juce::TextButton& ZgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void ZdanteDetailChangedHandler() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;

private:
    using Address = std::array<std::uint8_t, 4>;

    static constexpr int fieldLeft = 195;
    static constexpr int frameHeight = 180;

    int fieldWidth() const noexcept { return (getWidth() - 265) / 2 - 5; }
    /** The device's primary Dante value behind the field (0.0.0.0 when it reports none). */
    Address deviceAddressOf(const juce::TextEditor& field) const;
    Address* pendingAddressOf(const juce::TextEditor& field) noexcept;

    void loadValues();
    void applyEditingRule(bool editingNow);
    void showButtons();
    void apply();
    void endEdit();
    /** Parses the field into its pending value; a malformed text warns (message 53) and puts the
        device's value back into both. */
    bool parseField(juce::TextEditor& field);

    bool sectionShown = false;
    int sectionTop = initialSectionTop;
    bool editing = false;
    Address pendingIP {}, pendingMask {}, pendingGateway {};
    bool pendingDHCP = false;

    juce::TextEditor ipField, maskField, gatewayField;
    juce::ToggleButton dhcpBox;
    juce::TextButton changeButton, applyButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupForceDanteNetworkScreen)
};
