#pragma once

#include "dialogs/devicesetup/ZDeviceSetupScreen.h"
#include "physical/ZIP232DeviceID.h"

#include <array>
#include <cstdint>

/** The Serial Interface page of the bridge setup dialog: the bridge's operating mode, its serial
    line settings (baud rate, data size, stop bits, parity) and, in the serial-to-TCP mode, the
    address and port of the device it sends to.

    The page shows the bridge's values read-only until "Modify Config"; Apply writes the lists and
    editors into the page's own copy of the bridge's identity and sends that copy as the bridge's
    configuration, Cancel shows the bridge's values again. Changing the mode list while editing
    shows or hides the target section at once. A value the bridge reports that has no entry in its
    list leaves the list without a selection, and Apply then sends the bridge's own value for it.
    Message thread only. */
class ZIP232DeviceSetupSerialScreen : public ZDeviceSetupScreen,
                                      public juce::TextEditor::Listener,
                                      public juce::ComboBox::Listener
{
public:
    /** The modes the lists offer: the bridge turns serial commands into TCP messages to its
        target, or passes TCP messages to its serial port. */
    static constexpr std::uint8_t serialToTCPMode = 1;
    static constexpr std::uint8_t tcpToSerialMode = 3;
    /** The page's height with all three sections. */
    static constexpr int pageHeight = 420;

    ZIP232DeviceSetupSerialScreen();
    ~ZIP232DeviceSetupSerialScreen() override;

    /** Attaches the bridge, copies its identity as the working one and shows its values. */
    void ZsetDevice(ZPhysicalDevice* device) override;
    /** Ends the edit, detaches and lets go of the working identity. */
    void ZdetachDevice() override;

    bool ZisEditing() const noexcept { return editing; }
    bool ZisTargetShown() const noexcept { return targetShown; }
    int ZgetModeTop() const noexcept { return modeY; }
    int ZgetSerialTop() const noexcept { return serialY; }
    int ZgetTargetTop() const noexcept { return targetY; }
    int ZgetButtonsTop() const noexcept { return buttonsY; }
    /** The mode the page holds (the bridge's, or the one chosen while editing). */
    std::uint8_t ZgetMode() const noexcept { return mode; }
    /** The page's copy of the bridge's identity; null while detached or for a device that is not
        a bridge. */
    ZIP232DeviceID* ZgetWorkingIdentity() const noexcept { return workingIdentity.get(); }
    /** The description drawn under the mode list (message 206 or 205), empty for another mode. */
    juce::String ZgetModeDescription() const;

    juce::ComboBox& ZgetModeList() noexcept { return modeList; }
    juce::ComboBox& ZgetBaudRateList() noexcept { return baudList; }
    juce::ComboBox& ZgetDataSizeList() noexcept { return dataList; }
    juce::ComboBox& ZgetStopBitsList() noexcept { return stopList; }
    juce::ComboBox& ZgetParityList() noexcept { return parityList; }
    juce::TextEditor& ZgetTargetIPField() noexcept { return targetIPField; }
    juce::TextEditor& ZgetTargetPortField() noexcept { return targetPortField; }
    juce::TextButton& ZgetModifyButton() noexcept { return modifyButton; }
    juce::TextButton& ZgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;

private:
    using Address = std::array<std::uint8_t, 4>;

    void loadValues();
    void layOut(bool editingNow);
    void showReadOnlyButtons();
    void startEditing();
    void apply();
    void cancel();
    /** Parses the target editor into the stored address; a malformed text warns and puts the
        bridge's target back. */
    bool readTargetIP();
    /** Parses the port editor into the stored port; a port outside 1..65535 warns and shows the
        stored one again. */
    bool readTargetPort();
    bool readControls();

    ZIP232DeviceID::Ptr workingIdentity;
    bool modeShown = false, serialShown = false, targetShown = false;
    int modeY = 0, serialY = 0, targetY = 0, buttonsY = 0;
    bool editing = false;

    // What the page holds; the lists' stored values stay in these when a list has no selection.
    std::uint16_t targetPort = 0;
    Address targetIP {};
    std::uint8_t mode = tcpToSerialMode;
    std::uint32_t baudRate = 115200;
    std::uint8_t serialParameter = 3;

    juce::ComboBox modeList, baudList, dataList, stopList, parityList;
    juce::TextEditor targetIPField, targetPortField;
    juce::TextButton modifyButton, applyButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE(ZIP232DeviceSetupSerialScreen)
};
