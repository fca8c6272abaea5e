#pragma once

#include "devices/ZDanteDetailListener.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupScreen.h"

#include <array>
#include <cstdint>

class ZQuarvinePhysicalDevice;

/** The Dante network page: for each of the device's Dante interfaces (at most two) its MAC, its
    address, mask, gateway and DHCP setting, and its traffic and error counts, which can be reset.

    The addresses are shown read-only until "Change Network Configuration" opens the edit; "Apply"
    checks what the boxes hold and sends it, "Cancel" shows the device's values again. While the
    edit is open the device's updates leave the boxes alone. The Dante part of one of the maker's
    Quarvine devices gets the whole setting through the device's own protocol (command 5), after
    which the device is disconnected because its address changed; any other Dante device gets the
    interfaces that changed through the Dante layer, each followed by the device's reboot.

    The device's interface statistics are polled from attach until "Apply" or detach. Message
    thread only. */
class ZDanteDeviceSetupNetworkScreen : public ZDanteDeviceSetupScreen,
                                       public ZDanteDetailListener,
                                       public juce::TextEditor::Listener
{
public:
    enum Section
    {
        networkSection,
        statisticsSection,
        numSections
    };

    static constexpr int maxInterfaces = 2;

    ZDanteDeviceSetupNetworkScreen();
    ~ZDanteDeviceSetupNetworkScreen() override;

    /** Attaches, reads the interface count, fills the shown columns, lays out in the viewing state
        and switches the statistics polling on. */
    void ZsetDanteDevice(ZDanteConnectionDetailDevice* detail, bool standalone) override;
    /** Switches the statistics polling off, ends the edit and detaches. */
    void ZdetachDevice() override;

    /** A utilisation as the statistics rows write it: "999Kbps", or whole megabits ("1Mbps"). */
    static juce::String ZutilisationText(int kilobitsPerSecond);
    /** The transmit or receive line of an interface's column, as painted. */
    juce::String ZgetStatisticText(int interfaceNumber, bool transmit) const;
    /** The MAC of an interface as painted: six upper-case hex pairs joined by "-", or empty. */
    juce::String ZgetMacText(int interfaceNumber) const;

    bool ZisSectionShown(Section section) const noexcept { return sectionShown[section]; }
    int ZgetSectionTop(Section section) const noexcept { return sectionTop[section]; }
    int ZgetInterfaceCount() const noexcept { return interfaceCount; }
    bool ZisEditing() const noexcept { return editing; }
    /** The x of an interface's column. */
    int ZgetColumnLeft(int interfaceNumber) const noexcept { return valueLeft + interfaceNumber * columnWidth(); }

    // The page's controls, for the tests and the pictures of the page.
    juce::TextEditor& ZgetIPField(int i) noexcept { return columns[(size_t) i].ip; }
    juce::TextEditor& ZgetMaskField(int i) noexcept { return columns[(size_t) i].mask; }
    juce::TextEditor& ZgetGatewayField(int i) noexcept { return columns[(size_t) i].gateway; }
    juce::ToggleButton& ZgetDHCPToggle(int i) noexcept { return columns[(size_t) i].dhcp; }
    juce::TextButton& ZgetChangeButton() noexcept { return changeButton; }
    juce::TextButton& ZgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& ZgetCancelButton() noexcept { return cancelButton; }
    juce::TextButton& ZgetResetErrorsButton() noexcept { return resetErrorsButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void ZdanteDetailChangedHandler() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;

protected:
    void zremoveDanteListener(ZDanteConnectionDetailDevice& object) override;

private:
    using Address = std::array<std::uint8_t, 4>;

    static constexpr int networkTop = 10;
    static constexpr int statisticsTop = 225;
    static constexpr int networkFrameHeight = 205;
    static constexpr int statisticsFrameHeight = 105;
    static constexpr int valueLeft = 195;

    /** One interface's controls and the working values "Apply" sends. */
    struct Column
    {
        juce::TextEditor ip, mask, gateway;
        juce::ToggleButton dhcp;
        Address workingIP {}, workingMask {}, workingGateway {};
        bool workingDHCP = false;
        bool shown = false;
    };

    int columnWidth() const noexcept { return (getWidth() - 265) / 2; }
    bool isShownInterface(int i) const noexcept { return i >= 0 && i < maxInterfaces && columns[(size_t) i].shown; }
    /** The device's current value of the field (0.0.0.0 when it reports none). */
    Address deviceAddressOf(int interfaceNumber, const juce::TextEditor& field) const;
    /** The working value the field parses into; null for a control of no column. */
    Address* workingAddressOf(const juce::TextEditor& field, int& interfaceNumber) noexcept;
    /** The Quarvine device whose Dante part the page shows, when the maker's protocol sets it. */
    ZQuarvinePhysicalDevice* makerProtocolDevice() const;

    void refresh();
    void loadColumn(int interfaceNumber);
    void applyEditingRule(int interfaceNumber, bool editingNow);
    void showButtons();
    void startEdit();
    void apply();
    void endEdit();
    /** Parses the field into its working value; a malformed text warns (message 53) and puts the
        device's value back into both. */
    bool parseField(juce::TextEditor& field);
    bool sendThroughMakerProtocol(ZQuarvinePhysicalDevice& device);
    bool sendThroughDante(ZPhysicalDevice& device);
    void setPolling(bool poll);

    std::array<bool, numSections> sectionShown {};
    std::array<int, numSections> sectionTop {};
    int interfaceCount = 0;
    bool editing = false;
    // The device whose statistics the page switched on, found again by its number to switch them
    // off (0: none).
    juce::int64 polledDeviceId = 0;
    std::array<Column, maxInterfaces> columns;
    juce::TextButton changeButton, applyButton, cancelButton, resetErrorsButton;

    JUCE_DECLARE_NON_COPYABLE(ZDanteDeviceSetupNetworkScreen)
};
