#pragma once

#include "dialogs/devicesetup/ZDeviceSetupScreen.h"
#include "gui/ZModalDialogResultListener.h"

#include <array>
#include <cstdint>

class ZQuarvineDeviceProxy;
class ZQuarvinePhysicalDevice;
class ZTolvenDSPDeviceProxy;

/** The Network page of the device setup dialogs: the device's own address settings, its name
    server, network time and time zone with its clock, and a connectivity test, each in a framed
    section that the device's model decides.

    The address and the time sections show the device's values read-only until the user opens
    their edit; Apply sends what the fields hold (commands 5, or 26 and 27) and Cancel shows the
    device's values again. While a section is edited the device's change messages leave its fields
    alone. The connectivity test runs the device's TCP and UDP tests and a running UDP statistic,
    whose counters the page reads from the proxy whenever it paints; with several interfaces on
    the computer the user picks one in the interface choice dialog first.

    The page never waits for the device: commands go through the proxy's queue. A Tolven DSP
    device's clock is read once a second while a device is attached, and the page repaints when
    the proxy reports the reading. Message thread only. */
class ZDeviceSetupNetworkScreen : public ZDeviceSetupScreen,
                                  public ZModalDialogResultListener,
                                  public juce::TextEditor::Listener,
                                  public juce::ComboBox::Listener,
                                  public juce::ActionListener,
                                  public juce::Timer
{
public:
    ZDeviceSetupNetworkScreen();
    ~ZDeviceSetupNetworkScreen() override;

    enum Section
    {
        networkSection,
        timeSection,
        testSection,
        numSections
    };

    /** The requester id the page gives the interface choice dialog. */
    static constexpr int interfaceChoiceId = 1;
    /** How often the clock of a Tolven DSP device is read. */
    static constexpr int defaultClockPollMs = 1000;
    /** Tests shorten the clock poll; 0 or less puts the default back. */
    static void ZsetClockPollInterval(int milliseconds) noexcept;

    /** Attaches the device and lays the page out: the sections, the states of the buttons and the
        fields' values are decided here, once per attach. */
    void ZsetDevice(ZPhysicalDevice* device) override;
    /** Stops a running statistic, forgets a pending interface choice, stops the clock poll, then
        detaches. */
    void ZdetachDevice() override;

    bool ZisSectionShown(Section section) const noexcept { return sectionShown[(size_t) section]; }
    int ZgetSectionTop(Section section) const noexcept { return sectionTop[(size_t) section]; }
    bool ZisNetworkEditing() const noexcept { return networkEditing; }
    bool ZisTimeEditing() const noexcept { return timeEditing; }
    bool ZisDNSInNetworkSection() const noexcept { return dnsInNetworkSection; }
    bool ZisStatisticRunning() const noexcept { return statisticRunning; }
    /** The interface choice dialog was shown and its result has not come yet. */
    bool ZisInterfaceChoicePending() const noexcept { return interfaceChoicePending; }
    /** The row of the time-zone table the page holds (0: the custom entry). */
    int ZgetTimeZoneIndex() const noexcept { return timeZoneIndex; }
    const juce::String& ZgetPendingTimeZoneText() const noexcept { return pendingTimeZone; }
    bool ZisPendingDaylightSaving() const noexcept { return pendingDaylightSaving; }
    /** The clock text as the page draws it and whether it is drawn in red. */
    juce::String ZgetClockText(bool& outOfRange) const;
    /** The text of the TCP or the UDP test line: the state the device's proxy reports, or "not
        available" without a Quarvine-family proxy. */
    juce::String ZgetTestStateLine(bool udp) const;
    /** The share of count in sent as the chart writes it above a bar: the whole percentage
        followed by ".0%", at most "100.0%"; empty when there is no bar (count or sent 0). */
    static juce::String ZformatReplyShare(int count, int sent);
    /** The width of one column of the response-time chart. */
    int ZgetChartColumnWidth() const noexcept { return (getWidth() - 265) / 13; }

    // The page's controls, for the dialogs' tests and the pictures of the page.
    juce::TextEditor& ZgetIPField() noexcept { return ipField; }
    juce::TextEditor& ZgetMaskField() noexcept { return maskField; }
    juce::TextEditor& ZgetGatewayField() noexcept { return gatewayField; }
    juce::ToggleButton& ZgetDHCPBox() noexcept { return dhcpBox; }
    juce::TextEditor& ZgetNetworkDNSField() noexcept { return networkDNSField; }
    juce::TextButton& ZgetChangeNetworkButton() noexcept { return changeNetworkButton; }
    juce::TextButton& ZgetNetworkApplyButton() noexcept { return networkApplyButton; }
    juce::TextButton& ZgetNetworkCancelButton() noexcept { return networkCancelButton; }
    juce::TextEditor& ZgetTimeDNSField() noexcept { return timeDNSField; }
    juce::ToggleButton& ZgetNTPBox() noexcept { return ntpBox; }
    juce::ComboBox& ZgetTimeZoneChoice() noexcept { return timeZoneChoice; }
    juce::TextEditor& ZgetCustomTimeZoneField() noexcept { return customTimeZoneField; }
    juce::ToggleButton& ZgetDaylightSavingBox() noexcept { return daylightSavingBox; }
    juce::TextButton& ZgetChangeTimeButton() noexcept { return changeTimeButton; }
    juce::TextButton& ZgetTimeApplyButton() noexcept { return timeApplyButton; }
    juce::TextButton& ZgetTimeCancelButton() noexcept { return timeCancelButton; }
    juce::TextButton& ZgetTCPTestButton() noexcept { return tcpTestButton; }
    juce::TextButton& ZgetUDPTestButton() noexcept { return udpTestButton; }
    juce::TextButton& ZgetStatisticButton() noexcept { return statisticButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void actionListenerCallback(const juce::String& message) override;
    void timerCallback() override;
    /** The interface choice's result: handled only for interfaceChoiceId while the page waits. */
    void ZmodalDialogResultCallback(int dialogId, int result) override;

private:
    using Address = std::array<std::uint8_t, 4>;

    ZQuarvinePhysicalDevice* quarvineDevice() const;
    /** The device's DNS address, 0.0.0.0 when it reports none. */
    Address deviceDNSAddress() const;
    /** The device's IP address, mask or gateway (0.0.0.0 without a proxy). */
    Address deviceAddress(const juce::TextEditor& field) const;
    Address* pendingAddressOf(const juce::TextEditor& field) noexcept;

    void loadNetworkValues();
    void loadTimeValues();
    void applyNetworkRule(bool editing);
    void applyTimeRule(bool editing);
    void chooseTimeZone(int index);

    /** Shows the Change button of a shown section, or its Apply and Cancel buttons while it is
        edited. */
    void showEditButtons(juce::Button& change, juce::Button& apply, juce::Button& cancel, bool editing,
                         bool sectionShown);
    void startNetworkEdit();
    void applyNetworkEdit();
    void endNetworkEdit();
    void startTimeEdit();
    void applyTimeEdit();
    void endTimeEdit();
    /** Queues NTP and the time zone (command 27) and tells the user whether the proxy took them. */
    bool sendTimeSettings(bool ntp, const juce::String& timeZone);
    /** Parses the field into its pending address; on a malformed text warns and shows the
        device's value again. */
    bool parseAddressField(juce::TextEditor& field);

    void setTestButtonsEnabled(bool enabled);
    void runDeviceTest(int command);
    void pressStatisticButton();
    void startStatistic(const juce::String& interfaceAddress);
    void stopStatistic();
    void releaseInterfaceChoice();
    void releaseClockProxy();

    void paintTestSection(juce::Graphics& g, int width);

    std::array<bool, numSections> sectionShown {};
    std::array<int, numSections> sectionTop {};
    bool networkEditing = false;
    bool timeEditing = false;
    bool dnsInNetworkSection = false;
    bool networkSetupSupported = false;
    bool statisticRunning = false;
    bool interfaceChoicePending = false;
    juce::StringArray interfaceList;

    Address pendingIP {}, pendingMask {}, pendingGateway {}, pendingDNS {};
    bool pendingDHCP = false;
    bool pendingNTP = false;
    int timeZoneIndex = 0;
    juce::String pendingTimeZone;
    bool pendingDaylightSaving = false;

    // Not owned: the proxy of the attached device while it is a Tolven DSP proxy, whose clock
    // readings the page hears.
    ZTolvenDSPDeviceProxy* clockProxy = nullptr;

    juce::TextEditor ipField, maskField, gatewayField, networkDNSField, timeDNSField, customTimeZoneField;
    juce::ToggleButton dhcpBox, ntpBox, daylightSavingBox;
    juce::ComboBox timeZoneChoice;
    juce::TextButton changeNetworkButton, networkApplyButton, networkCancelButton, changeTimeButton, timeApplyButton,
        timeCancelButton, tcpTestButton, udpTestButton, statisticButton;

    JUCE_DECLARE_NON_COPYABLE(ZDeviceSetupNetworkScreen)
};
