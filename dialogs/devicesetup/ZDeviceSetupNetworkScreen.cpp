#include "dialogs/devicesetup/ZDeviceSetupNetworkScreen.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "app/ZSystemSettings.h"
#include "app/ZTimeUtilities.h"
#include "app/ZTimeZones.h"
#include "dialogs/ZNetworkInterfaceSelectionDialog.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZModalDialogWindow.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommandReply.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

#include <algorithm>
#include <atomic>

namespace
{
using Look = ZDeviceSetupPageLook;
namespace Colours = ZGUIColours::DeviceSetup;

constexpr int networkPageTop = 10;
constexpr int networkSectionStep = 190, timeSectionStep = 215, testSectionStep = 250;
constexpr int networkFrameHeight = 180, timeFrameHeight = 205, testFrameHeight = 240;
constexpr int networkFieldLeft = 195;
constexpr int numChartColumns = ZQuarvineDeviceProxy::numResponseTimeCounters;
constexpr juce::uint32 barColour = 0xffadd8e6;
constexpr juce::uint32 slowBarColour = 0xffff0000;
// Columns from here on (the 1000 and 2000 ms bounds and the failed replies) are drawn in red.
constexpr int firstSlowColumn = 10;
constexpr int barScale = 98;

std::atomic<int> networkClockPollMs { ZDeviceSetupNetworkScreen::defaultClockPollMs };

void showInNetworkPage(juce::Component& component, juce::Component& page, bool shown)
{
    if (shown)
        page.addAndMakeVisible(component);
    else
    {
        page.removeChildComponent(&component);
        component.setVisible(false);
    }
}

std::array<std::uint8_t, 4> addressBytesOf(const std::uint8_t* bytes)
{
    std::array<std::uint8_t, 4> address {};
    if (bytes != nullptr)
        std::copy(bytes, bytes + 4, address.begin());
    return address;
}

juce::String testStateText(int state)
{
    switch (state)
    {
        case ZQuarvineDeviceProxy::testReady:
            return ZgetMessageText(56);
        case ZQuarvineDeviceProxy::testRunning:
            return ZgetMessageText(60);
        case ZQuarvineDeviceProxy::testPassed:
            return ZgetMessageText(57);
        case ZQuarvineDeviceProxy::testFailed:
            return ZgetMessageText(58);
        default:
            return ZgetMessageText(59);
    }
}

/** A column's text box: the column's own, widened about its centre when the column is narrower
    than a label ("Failed", "100.0%") needs, so a narrow page does not cut the text short. */
juce::Rectangle<int> chartTextBox(int x, int y, int columnWidth)
{
    constexpr int textWidth = 44;
    const auto box = juce::Rectangle<int>(x, y, columnWidth, 20);
    return columnWidth >= textWidth ? box : box.withSizeKeepingCentre(textWidth, 20);
}

juce::String statisticButtonText(bool running)
{
    return ZgetUIText(running ? 771 : 770) + ZgetUIText(772);
}
} // namespace

void ZDeviceSetupNetworkScreen::ZsetClockPollInterval(int milliseconds) noexcept
{
    networkClockPollMs = milliseconds > 0 ? milliseconds : defaultClockPollMs;
}

ZDeviceSetupNetworkScreen::ZDeviceSetupNetworkScreen()
{
    for (auto* field : { &ipField, &maskField, &gatewayField, &networkDNSField, &timeDNSField, &customTimeZoneField })
    {
        field->setFont(Look::ZlabelFont());
        // Dark text, readable on the light background of an edit as on the grey of the view.
        field->setColour(juce::TextEditor::textColourId, juce::Colour(Colours::labelText));
        Look::ZsetFieldEditable(*field, false);
        field->addListener(this);
    }
    for (int row = 0; row < ZNUM_TIME_ZONES; ++row)
        timeZoneChoice.addItem(juce::String::fromUTF8(ZgetTimeZone(row).displayName), row + 1);
    timeZoneChoice.addListener(this);
    daylightSavingBox.setEnabled(false);

    changeNetworkButton.setButtonText(ZgetUIText(228));
    networkApplyButton.setButtonText(ZgetUIText(225));
    networkCancelButton.setButtonText(ZgetUIText(80));
    changeTimeButton.setButtonText(ZgetUIText(691));
    timeApplyButton.setButtonText(ZgetUIText(225));
    timeCancelButton.setButtonText(ZgetUIText(80));
    tcpTestButton.setButtonText(ZgetUIText(226));
    udpTestButton.setButtonText(ZgetUIText(227));
    statisticButton.setButtonText(statisticButtonText(false));
    // The daylight-saving box only shows the chosen zone's flag: the page does not listen to it.
    for (auto* button : std::initializer_list<juce::Button*> {
             &dhcpBox, &ntpBox, &changeNetworkButton, &networkApplyButton, &networkCancelButton, &changeTimeButton,
             &timeApplyButton, &timeCancelButton, &tcpTestButton, &udpTestButton, &statisticButton })
        button->addListener(this);
}

ZDeviceSetupNetworkScreen::~ZDeviceSetupNetworkScreen()
{
    ZDeviceSetupNetworkScreen::ZdetachDevice();
    releaseInterfaceChoice();
    stopTimer();
    for (auto* field : { &ipField, &maskField, &gatewayField, &networkDNSField, &timeDNSField, &customTimeZoneField })
        field->removeListener(this);
    timeZoneChoice.removeListener(this);
}

//==============================================================================
ZQuarvinePhysicalDevice* ZDeviceSetupNetworkScreen::quarvineDevice() const
{
    return dynamic_cast<ZQuarvinePhysicalDevice*>(ZgetDevice());
}

ZDeviceSetupNetworkScreen::Address ZDeviceSetupNetworkScreen::deviceDNSAddress() const
{
    auto* device = quarvineDevice();
    return addressBytesOf(device != nullptr ? device->ZgetDNSAddress() : nullptr);
}

ZDeviceSetupNetworkScreen::Address ZDeviceSetupNetworkScreen::deviceAddress(const juce::TextEditor& field) const
{
    const auto* proxy = zgetProxyAs<ZDeviceProxy>();
    if (&field == &networkDNSField || &field == &timeDNSField)
        return deviceDNSAddress();
    if (proxy == nullptr)
        return {};
    if (&field == &ipField)
        return addressBytesOf(proxy->ZgetIPAddress());
    if (&field == &maskField)
        return addressBytesOf(proxy->ZgetSubnetMask());
    return addressBytesOf(proxy->ZgetGateway());
}

ZDeviceSetupNetworkScreen::Address* ZDeviceSetupNetworkScreen::pendingAddressOf(const juce::TextEditor& field) noexcept
{
    if (&field == &ipField)
        return &pendingIP;
    if (&field == &maskField)
        return &pendingMask;
    if (&field == &gatewayField)
        return &pendingGateway;
    if (&field == &networkDNSField || &field == &timeDNSField)
        return &pendingDNS;
    return nullptr;
}

//==============================================================================
void ZDeviceSetupNetworkScreen::ZsetDevice(ZPhysicalDevice* newDevice)
{
    releaseClockProxy();
    ZDeviceSetupScreen::ZsetDevice(newDevice);
    auto* device = ZgetDevice();
    if (device == nullptr)
        return;

    auto* quarvine = quarvineDevice();
    dnsInNetworkSection = dynamic_cast<ZTolvenPhysicalDevice*>(device) != nullptr;

    clockProxy = zgetProxyAs<ZTolvenDSPDeviceProxy>();
    if (clockProxy != nullptr)
        clockProxy->addActionListener(this);

    networkEditing = false;
    timeEditing = false;

    const auto* familyProxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    const auto hasCapability = [familyProxy](ZQuarvineDeviceProxy::Capability capability)
    { return familyProxy != nullptr && familyProxy->ZhasCapability(capability); };
    sectionShown[networkSection] = quarvine != nullptr;
    sectionShown[testSection] = hasCapability(ZQuarvineDeviceProxy::capabilityNetworkTest);
    sectionShown[timeSection] = hasCapability(ZQuarvineDeviceProxy::capabilityCheckClock);
    networkSetupSupported = hasCapability(ZQuarvineDeviceProxy::capabilitySetNetwork);
    sectionTop = {};

    const bool online = device->ZisOnline();
    int y = networkPageTop;

    const bool networkShown = sectionShown[networkSection];
    if (networkShown)
    {
        sectionTop[networkSection] = y;
        y += networkSectionStep;
    }
    for (auto* component : std::initializer_list<juce::Component*> { &ipField, &maskField, &gatewayField, &dhcpBox })
        showInNetworkPage(*component, *this, networkShown);
    showInNetworkPage(networkDNSField, *this, networkShown && dnsInNetworkSection);
    showInNetworkPage(changeNetworkButton, *this, networkShown);
    showInNetworkPage(networkApplyButton, *this, false);
    showInNetworkPage(networkCancelButton, *this, false);
    if (networkShown)
    {
        loadNetworkValues();
        applyNetworkRule(false);
        changeNetworkButton.setEnabled(online && networkSetupSupported);
        changeNetworkButton.setTooltip(networkSetupSupported ? juce::String() : ZgetStatusText(177));
    }

    const bool timeShown = sectionShown[timeSection];
    if (timeShown)
    {
        sectionTop[timeSection] = y;
        y += timeSectionStep;
    }
    showInNetworkPage(timeDNSField, *this, timeShown && ! dnsInNetworkSection);
    for (auto* component :
         std::initializer_list<juce::Component*> { &ntpBox, &timeZoneChoice, &customTimeZoneField, &daylightSavingBox })
        showInNetworkPage(*component, *this, timeShown);
    showInNetworkPage(changeTimeButton, *this, timeShown);
    showInNetworkPage(timeApplyButton, *this, false);
    showInNetworkPage(timeCancelButton, *this, false);
    if (timeShown)
    {
        loadTimeValues();
        applyTimeRule(false);
        loadNetworkValues();
        changeTimeButton.setEnabled(online);
    }

    const bool testShown = sectionShown[testSection];
    if (testShown)
    {
        sectionTop[testSection] = y;
        y += testSectionStep;
        statisticRunning = false;
        statisticButton.setButtonText(statisticButtonText(false));
    }
    for (auto* button : { &tcpTestButton, &udpTestButton, &statisticButton })
    {
        showInNetworkPage(*button, *this, testShown);
        button->setEnabled(testShown && online);
    }

    startTimer(networkClockPollMs.load());
    setBounds(0, 0, getWidth(), y);
    resized();
    repaint();
}

void ZDeviceSetupNetworkScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    if (statisticRunning)
    {
        statisticRunning = false;
        statisticButton.setButtonText(statisticButtonText(false));
        if (auto* device = quarvineDevice())
            device->ZstopNetworkTest();
    }
    // A choice still open answers a page that has no device any more: its result is not wanted.
    releaseInterfaceChoice();
    releaseClockProxy();
    networkEditing = false;
    timeEditing = false;
    stopTimer();
    ZDeviceSetupScreen::ZdetachDevice();
}

//==============================================================================
void ZDeviceSetupNetworkScreen::loadNetworkValues()
{
    if (networkEditing || quarvineDevice() == nullptr)
        return;
    const auto* proxy = zgetProxyAs<ZDeviceProxy>();
    pendingIP = deviceAddress(ipField);
    pendingMask = deviceAddress(maskField);
    pendingGateway = deviceAddress(gatewayField);
    pendingDHCP = proxy != nullptr && proxy->ZgetDHCP();
    ipField.setText(ZipToText(pendingIP.data()), juce::sendNotification);
    maskField.setText(ZipToText(pendingMask.data()), juce::sendNotification);
    gatewayField.setText(ZipToText(pendingGateway.data()), juce::sendNotification);
    dhcpBox.setToggleState(pendingDHCP, juce::dontSendNotification);
    if (dnsInNetworkSection)
        if (const auto* dns = quarvineDevice()->ZgetDNSAddress())
        {
            pendingDNS = addressBytesOf(dns);
            networkDNSField.setText(ZipToText(pendingDNS.data()), juce::sendNotification);
        }
}

void ZDeviceSetupNetworkScreen::loadTimeValues()
{
    if (timeEditing || quarvineDevice() == nullptr)
        return;
    const auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    if (! dnsInNetworkSection)
        pendingDNS = deviceDNSAddress();
    pendingNTP = proxy != nullptr && proxy->ZgetNTPEnabled();
    const int index = ZfindTimeZoneByTZText(proxy != nullptr ? proxy->ZgetTimeZone() : juce::String());
    pendingTimeZone = juce::String::fromUTF8(ZgetTimeZoneTZText(index));
    if (! dnsInNetworkSection)
        timeDNSField.setText(ZipToText(pendingDNS.data()), juce::sendNotification);
    ntpBox.setToggleState(pendingNTP, juce::dontSendNotification);
    customTimeZoneField.setText(pendingTimeZone, juce::sendNotification);
    // The choice is applied at once rather than through the box's notification, which does not
    // come when the row is already the selected one and would leave daylight saving as it was.
    timeZoneChoice.setSelectedId(index + 1, juce::dontSendNotification);
    chooseTimeZone(index);
}

void ZDeviceSetupNetworkScreen::applyNetworkRule(bool editing)
{
    const bool addressesEditable = editing && ! pendingDHCP;
    for (auto* field : { &ipField, &maskField, &gatewayField })
        Look::ZsetFieldEditable(*field, addressesEditable);
    dhcpBox.setEnabled(editing);
    Look::ZsetFieldEditable(networkDNSField, editing);
}

void ZDeviceSetupNetworkScreen::applyTimeRule(bool editing)
{
    Look::ZsetFieldEditable(timeDNSField, editing);
    ntpBox.setEnabled(editing);
    timeZoneChoice.setEnabled(editing);
    timeZoneChoice.setColour(juce::ComboBox::backgroundColourId,
                             juce::Colour(editing ? Colours::editedFieldBackground : Colours::readOnlyFieldBackground));
    Look::ZsetFieldEditable(customTimeZoneField, editing && timeZoneIndex == 0);
    daylightSavingBox.setEnabled(false);
}

void ZDeviceSetupNetworkScreen::chooseTimeZone(int index)
{
    timeZoneIndex = index;
    if (index == 0)
    {
        pendingTimeZone = customTimeZoneField.getText();
        pendingDaylightSaving = false;
    }
    else
    {
        pendingTimeZone = juce::String::fromUTF8(ZgetTimeZoneTZText(index));
        pendingDaylightSaving = ZisTimeZoneDaylightSaving(index);
        customTimeZoneField.setText(pendingTimeZone, juce::sendNotification);
    }
    daylightSavingBox.setToggleState(pendingDaylightSaving, juce::dontSendNotification);
    applyTimeRule(timeEditing);
}

//==============================================================================
void ZDeviceSetupNetworkScreen::paint(juce::Graphics& g)
{
    Look::ZfillPage(g, *this);
    const int width = getWidth();
    static constexpr int frameHeights[numSections] = { networkFrameHeight, timeFrameHeight, testFrameHeight };
    static constexpr int headings[numSections] = { 229, 685, 230 };
    for (int section = 0; section < numSections; ++section)
    {
        if (! sectionShown[(size_t) section])
            continue;
        const int top = sectionTop[(size_t) section];
        Look::ZdrawSectionFrame(g, width, top, frameHeights[section]);
        Look::ZdrawHeading(g, ZgetUIText(headings[section]), top + 2);
    }

    if (sectionShown[networkSection])
    {
        const int top = sectionTop[networkSection];
        Look::ZdrawLabel(g, ZgetUIText(22), Look::labelLeft, top + 20);
        Look::ZdrawLabel(g, ZgetUIText(231), Look::labelLeft, top + 45);
        Look::ZdrawLabel(g, ZgetUIText(232), Look::labelLeft, top + 70);
        Look::ZdrawLabel(g, ZgetUIText(233), Look::labelLeft, top + 95);
        if (dnsInNetworkSection)
            Look::ZdrawLabel(g, ZgetUIText(686), Look::labelLeft, top + 120);
    }
    if (sectionShown[timeSection])
    {
        const int top = sectionTop[timeSection];
        if (clockProxy != nullptr)
            Look::ZdrawLabel(g, ZgetUIText(350), Look::labelLeft, top + 20);
        if (! dnsInNetworkSection)
            Look::ZdrawLabel(g, ZgetUIText(686), Look::labelLeft, top + 45);
        Look::ZdrawLabel(g, ZgetUIText(687), Look::labelLeft, top + 70);
        Look::ZdrawLabel(g, ZgetUIText(688), Look::labelLeft, top + 95);
        Look::ZdrawLabel(g, ZgetUIText(689), Look::labelLeft, top + 120);
        Look::ZdrawLabel(g, ZgetUIText(690), Look::labelLeft, top + 145);
    }

    if (ZgetDevice() == nullptr)
        return;
    if (sectionShown[timeSection] && clockProxy != nullptr)
    {
        bool outOfRange = false;
        const auto text = ZgetClockText(outOfRange);
        g.setColour(juce::Colour(outOfRange ? 0xffff0000 : Colours::labelText));
        g.setFont(Look::ZlabelFont());
        g.drawText(text, networkFieldLeft, sectionTop[timeSection] + 20, width - 265, 20,
                   juce::Justification::centredLeft, true);
    }
    if (sectionShown[testSection])
        paintTestSection(g, width);
}

juce::String ZDeviceSetupNetworkScreen::ZgetClockText(bool& outOfRange) const
{
    outOfRange = false;
    if (clockProxy == nullptr)
        return {};
    const auto clock = clockProxy->ZgetDeviceClockText();
    bool ahead = false;
    if (ZisClockWithinRange(clock, ahead))
        return clock;
    outOfRange = true;
    return clock + " (" + ZgetStatusText(31) + ")";
}

void ZDeviceSetupNetworkScreen::paintTestSection(juce::Graphics& g, int width)
{
    const int top = sectionTop[testSection];
    const int lineWidth = width - 265;
    const auto* proxy = quarvineDevice() != nullptr ? zgetProxyAs<ZQuarvineDeviceProxy>() : nullptr;

    g.setFont(Look::ZlabelFont());
    g.setColour(juce::Colour(Colours::labelText));
    g.drawText(ZgetTestStateLine(false), networkFieldLeft, top + 20, lineWidth, 20, juce::Justification::centredLeft,
               true);
    g.drawText(ZgetTestStateLine(true), networkFieldLeft, top + 45, lineWidth, 20, juce::Justification::centredLeft,
               true);
    if (! statisticRunning || quarvineDevice() == nullptr)
        return;

    // The proxy's threads count while the page paints: "sent" is read once, and a count read
    // after it that has run ahead is drawn as every message sent, never above it.
    const int sent = proxy != nullptr ? proxy->ZgetUDPMessagesSent() : 0;
    const int failed = proxy != nullptr ? proxy->ZgetUDPMessagesFailed() : 0;
    g.drawText(ZgetUIText(767) + juce::String(sent) + "      " + ZgetUIText(768) + " : " + juce::String(failed),
               networkFieldLeft, top + 70, lineWidth, 20, juce::Justification::centredLeft, true);

    const juce::Rectangle<int> chart(networkFieldLeft, top + 95, lineWidth, 115);
    g.setColour(juce::Colours::white);
    g.fillRect(chart);
    g.setColour(juce::Colours::black);
    g.drawRect(chart, 1);

    g.setFont(juce::Font(ZgetStandardFontHeights().h11));
    g.drawText(ZgetUIText(769), Look::labelLeft, top + 210, 120, 20, juce::Justification::centredRight, true);
    const int column = ZgetChartColumnWidth();
    for (int i = 0; i < numChartColumns; ++i)
    {
        const bool last = i == numChartColumns - 1;
        g.setColour(last ? juce::Colours::red : juce::Colours::black);
        const auto label =
            last ? ZgetUIText(768) : juce::String(ZQuarvineDeviceProxy::responseTimeBoundsMs[(size_t) i]);
        g.drawText(label, chartTextBox(networkFieldLeft + i * column, top + 210, column), juce::Justification::centred,
                   false);
    }

    // Nothing sent yet: there is nothing to divide by, and no bar to draw.
    if (sent <= 0 || proxy == nullptr)
        return;
    for (int i = 0; i < numChartColumns; ++i)
    {
        const int count = juce::jlimit(0, sent, proxy->ZgetResponseTimeCount(i));
        const auto colour = juce::Colour(i >= firstSlowColumn ? slowBarColour : barColour);
        const int height = (int) ((juce::int64) count * barScale / sent);
        const int barTop = top + 209 - height;
        g.setColour(colour);
        g.fillRect(196 + i * column, barTop, column - 2, height);
        if (count > 0)
            g.drawText(ZformatReplyShare(count, sent), chartTextBox(196 + i * column, barTop - 15, column),
                       juce::Justification::centred, false);
    }
}

juce::String ZDeviceSetupNetworkScreen::ZgetTestStateLine(bool udp) const
{
    const auto* proxy = quarvineDevice() != nullptr ? zgetProxyAs<ZQuarvineDeviceProxy>() : nullptr;
    if (proxy == nullptr)
        return ZgetMessageText(59);
    return testStateText(udp ? proxy->ZgetUDPTestState() : proxy->ZgetTCPTestState());
}

juce::String ZDeviceSetupNetworkScreen::ZformatReplyShare(int count, int sent)
{
    if (count <= 0 || sent <= 0)
        return {};
    // The whole percentage written with one decimal, as the chart has always shown it; built
    // from integers, so no locale enters.
    const auto percent = (juce::int64) juce::jmin(count, sent) * 100 / sent;
    return juce::String(percent) + ".0%";
}

void ZDeviceSetupNetworkScreen::resized()
{
    const int width = getWidth();
    const int fieldWidth = width - 265;
    const int t1 = sectionTop[networkSection];
    ipField.setBounds(networkFieldLeft, t1 + 20, fieldWidth, 20);
    maskField.setBounds(networkFieldLeft, t1 + 45, fieldWidth, 20);
    gatewayField.setBounds(networkFieldLeft, t1 + 70, fieldWidth, 20);
    dhcpBox.setBounds(networkFieldLeft, t1 + 95, fieldWidth, 20);
    networkDNSField.setBounds(networkFieldLeft, t1 + 120, fieldWidth, 20);
    changeNetworkButton.setBounds((width - 150) / 2, t1 + 145, 150, 25);
    networkApplyButton.setBounds(width / 2 - 130, t1 + 145, 80, 25);
    networkCancelButton.setBounds(width / 2 + 50, t1 + 145, 80, 25);

    const int t2 = sectionTop[timeSection];
    timeDNSField.setBounds(networkFieldLeft, t2 + 45, fieldWidth, 20);
    ntpBox.setBounds(networkFieldLeft, t2 + 70, fieldWidth, 20);
    timeZoneChoice.setBounds(networkFieldLeft, t2 + 95, fieldWidth, 20);
    customTimeZoneField.setBounds(networkFieldLeft, t2 + 120, fieldWidth, 20);
    daylightSavingBox.setBounds(networkFieldLeft, t2 + 145, fieldWidth, 20);
    changeTimeButton.setBounds((width - 150) / 2, t2 + 170, 150, 25);
    timeApplyButton.setBounds(width / 2 - 130, t2 + 170, 80, 25);
    timeCancelButton.setBounds(width / 2 + 50, t2 + 170, 80, 25);

    const int t3 = sectionTop[testSection];
    tcpTestButton.setBounds(Look::labelLeft, t3 + 20, 100, 20);
    udpTestButton.setBounds(Look::labelLeft, t3 + 45, 100, 20);
    statisticButton.setBounds(Look::labelLeft, t3 + 70, 100, 20);
}

//==============================================================================
void ZDeviceSetupNetworkScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetDevice() == nullptr)
        return;
    if (button == &changeNetworkButton)
        startNetworkEdit();
    else if (button == &dhcpBox)
    {
        pendingDHCP = dhcpBox.getToggleState();
        applyNetworkRule(networkEditing);
    }
    else if (button == &networkApplyButton)
        applyNetworkEdit();
    else if (button == &networkCancelButton)
    {
        networkEditing = false;
        loadNetworkValues();
        endNetworkEdit();
    }
    else if (button == &changeTimeButton)
        startTimeEdit();
    else if (button == &ntpBox)
        repaint();
    else if (button == &timeApplyButton)
        applyTimeEdit();
    else if (button == &timeCancelButton)
    {
        timeEditing = false;
        loadTimeValues();
        endTimeEdit();
    }
    else if (button == &tcpTestButton)
        runDeviceTest(ZRemoteCommand::tcpTest);
    else if (button == &udpTestButton)
        runDeviceTest(ZRemoteCommand::udpTest);
    else if (button == &statisticButton)
        pressStatisticButton();
}

void ZDeviceSetupNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    auto* pending = pendingAddressOf(editor);
    if (pending == nullptr || quarvineDevice() == nullptr)
        return;
    parseAddressField(editor);
}

void ZDeviceSetupNetworkScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (box == &timeZoneChoice)
        chooseTimeZone(timeZoneChoice.getSelectedId() - 1);
}

void ZDeviceSetupNetworkScreen::actionListenerCallback(const juce::String& message)
{
    if (message.upToFirstOccurrenceOf("@", false, false)
        == juce::String::charToString(ZDeviceProxy::ZgetActionLetter(ZDeviceProxy::actionClockRead)))
        repaint();
}

void ZDeviceSetupNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    loadNetworkValues();
    loadTimeValues();
    repaint();
}

void ZDeviceSetupNetworkScreen::timerCallback()
{
    ZASSERT_MESSAGE_THREAD();
    if (clockProxy == nullptr)
        return;
    auto* device = ZgetDevice();
    // A proxy the device has let go of is not asked.
    if (device == nullptr || device->ZgetProxy() != clockProxy)
        return;
    clockProxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::readDeviceClock);
}

//==============================================================================
bool ZDeviceSetupNetworkScreen::parseAddressField(juce::TextEditor& field)
{
    auto* pending = pendingAddressOf(field);
    if (pending == nullptr)
        return false;
    if (ZparseIPText(field.getText(), pending->data()))
        return true;
    ZwarnOkCancel(ZgetMessageText(53));
    // The page may have left its device while the box was up.
    *pending = ZgetDevice() != nullptr ? deviceAddress(field) : Address {};
    field.setText(ZipToText(pending->data()), juce::sendNotification);
    return false;
}

void ZDeviceSetupNetworkScreen::setTestButtonsEnabled(bool enabled)
{
    for (auto* button : { &tcpTestButton, &udpTestButton, &statisticButton })
        button->setEnabled(enabled);
}

void ZDeviceSetupNetworkScreen::showEditButtons(juce::Button& change, juce::Button& apply, juce::Button& cancel,
                                                bool editing, bool sectionShown)
{
    showInNetworkPage(change, *this, sectionShown && ! editing);
    for (auto* button : { &apply, &cancel })
    {
        showInNetworkPage(*button, *this, sectionShown && editing);
        button->setEnabled(editing);
    }
    // Opening either edit holds the tests back; closing either gives them back.
    setTestButtonsEnabled(! editing);
    repaint();
}

void ZDeviceSetupNetworkScreen::startNetworkEdit()
{
    networkEditing = true;
    applyNetworkRule(true);
    if (isShowing())
        ipField.grabKeyboardFocus();
    showEditButtons(changeNetworkButton, networkApplyButton, networkCancelButton, true, sectionShown[networkSection]);
}

void ZDeviceSetupNetworkScreen::applyNetworkEdit()
{
    bool failedToSend = false;
    if (auto* device = quarvineDevice())
    {
        bool collected = parseAddressField(ipField) && parseAddressField(maskField) && parseAddressField(gatewayField);
        if (collected)
        {
            pendingDHCP = dhcpBox.getToggleState();
            if (dnsInNetworkSection)
                collected = parseAddressField(networkDNSField);
        }
        if (collected)
        {
            juce::String refusal;
            if (! ZcheckIPSettings(pendingIP.data(), pendingGateway.data(), pendingMask.data(), pendingDHCP, refusal))
            {
                ZwarnOkCancel(refusal);
                return;
            }
            // The box may have taken the page's device away.
            device = quarvineDevice();
            const bool taken = device != nullptr
                && device->ZapplyNetworkConfig(pendingIP.data(), pendingMask.data(), pendingGateway.data(), pendingDHCP,
                                               pendingDNS.data());
            if (taken)
                ZshowInformation(ZgetMessageText(54));
            else
            {
                ZshowInformation(ZgetMessageText(55));
                failedToSend = true;
            }
        }
    }
    networkEditing = false;
    if (failedToSend)
        loadNetworkValues();
    endNetworkEdit();
}

void ZDeviceSetupNetworkScreen::endNetworkEdit()
{
    networkEditing = false;
    applyNetworkRule(false);
    showEditButtons(changeNetworkButton, networkApplyButton, networkCancelButton, false, sectionShown[networkSection]);
}

void ZDeviceSetupNetworkScreen::startTimeEdit()
{
    timeEditing = true;
    applyTimeRule(true);
    if (! dnsInNetworkSection && isShowing())
        timeDNSField.grabKeyboardFocus();
    showEditButtons(changeTimeButton, timeApplyButton, timeCancelButton, true, sectionShown[timeSection]);
}

void ZDeviceSetupNetworkScreen::applyTimeEdit()
{
    bool failedToSend = false;
    if (quarvineDevice() != nullptr)
    {
        const bool collected = dnsInNetworkSection || parseAddressField(timeDNSField);
        if (collected)
        {
            pendingNTP = ntpBox.getToggleState();
            timeZoneIndex = timeZoneChoice.getSelectedId() - 1;
            if (timeZoneIndex == 0)
            {
                pendingTimeZone = customTimeZoneField.getText();
                pendingDaylightSaving = false;
            }
            else
            {
                pendingTimeZone = juce::String::fromUTF8(ZgetTimeZoneTZText(timeZoneIndex));
                pendingDaylightSaving = ZisTimeZoneDaylightSaving(timeZoneIndex);
            }

            auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
            if (proxy == nullptr)
            {
                ZshowInformation(ZgetMessageText(55));
                failedToSend = true;
            }
            else if (dnsInNetworkSection)
                failedToSend = ! sendTimeSettings(pendingNTP, pendingTimeZone);
            else
            {
                // The proxy runs queued commands side by side: the time settings follow once the
                // device has the name server, so it takes the two in the order they were given.
                juce::Component::SafePointer<ZDeviceSetupNetworkScreen> page(this);
                auto* device = ZgetDevice();
                ZRemoteCommandReply::Ptr reply(new ZRemoteCommandReply(
                    [page, device, ntp = pendingNTP, zone = pendingTimeZone](const ZRemoteCommandResult&)
                    {
                        ZASSERT_MESSAGE_THREAD();
                        if (page != nullptr && page->ZgetDevice() == device && page->sendTimeSettings(ntp, zone))
                            return;
                        if (page != nullptr && ! page->timeEditing)
                            page->loadTimeValues();
                    }));
                // The address as one number, first octet most significant: 64 bits, so an address
                // from 128.0.0.0 up reaches the proxy whole.
                const bool taken = proxy->ZprocessRemoteCommand(
                    ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::setDNSAddress,
                    { juce::var((juce::int64) ZipBytesToInt(pendingDNS.data())), juce::var(reply.get()) });
                if (! taken)
                {
                    ZshowInformation(ZgetMessageText(55));
                    failedToSend = true;
                }
            }
        }
    }
    timeEditing = false;
    if (failedToSend)
        loadTimeValues();
    endTimeEdit();
}

bool ZDeviceSetupNetworkScreen::sendTimeSettings(bool ntp, const juce::String& timeZone)
{
    auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    const bool taken = proxy != nullptr
        && proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::setTimeSettings,
                                        { juce::var(ntp), juce::var(timeZone) });
    ZshowInformation(ZgetMessageText(taken ? 486 : 55));
    return taken;
}

void ZDeviceSetupNetworkScreen::endTimeEdit()
{
    timeEditing = false;
    applyTimeRule(false);
    showEditButtons(changeTimeButton, timeApplyButton, timeCancelButton, false, sectionShown[timeSection]);
}

//==============================================================================
void ZDeviceSetupNetworkScreen::runDeviceTest(int command)
{
    if (quarvineDevice() != nullptr)
        if (auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>())
            proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, command);
    repaint();
}

void ZDeviceSetupNetworkScreen::pressStatisticButton()
{
    auto* device = quarvineDevice();
    if (device == nullptr || interfaceChoicePending)
        return;
    if (statisticRunning)
    {
        stopStatistic();
        return;
    }
    interfaceList = ZSystemSettings::Zget().ZgetNetworkInterfaceAddresses();
    if (interfaceList.isEmpty())
        return;
    if (interfaceList.size() == 1)
    {
        startStatistic(interfaceList[0]);
        repaint();
        return;
    }
    auto* dialog = ZNetworkInterfaceSelectionDialog::ZgetInstance();
    if (dialog == nullptr)
        return;
    dialog->ZsetChoices(ZgetMessageText(366), interfaceList);
    interfaceChoicePending = true;
    ZaddModalDialogResultListener(this);
    ZshowModalDialog(dialog, ZgetUIText(206), true, false, interfaceChoiceId);
    repaint();
}

void ZDeviceSetupNetworkScreen::ZmodalDialogResultCallback(int dialogId, int result)
{
    ZASSERT_MESSAGE_THREAD();
    // Every requester hears every result: one that is not this page's choice leaves it waiting.
    if (dialogId != interfaceChoiceId || ! interfaceChoicePending)
        return;
    releaseInterfaceChoice();
    if (result >= 1 && result <= interfaceList.size())
    {
        if (quarvineDevice() != nullptr)
            startStatistic(interfaceList[result - 1]);
        return;
    }
    ZaskOkCancel(ZgetMessageText(365));
}

void ZDeviceSetupNetworkScreen::startStatistic(const juce::String& interfaceAddress)
{
    statisticRunning = true;
    quarvineDevice()->ZstartNetworkTest(interfaceAddress);
    statisticButton.setButtonText(statisticButtonText(true));
}

void ZDeviceSetupNetworkScreen::stopStatistic()
{
    statisticRunning = false;
    if (auto* device = quarvineDevice())
        device->ZstopNetworkTest();
    statisticButton.setButtonText(statisticButtonText(false));
    repaint();
}

void ZDeviceSetupNetworkScreen::releaseClockProxy()
{
    if (clockProxy == nullptr)
        return;
    // The proxy is the device's; one the device no longer holds may be gone already.
    auto* device = ZgetDevice();
    if (device != nullptr && device->ZgetProxy() == clockProxy)
        clockProxy->removeActionListener(this);
    clockProxy = nullptr;
}

void ZDeviceSetupNetworkScreen::releaseInterfaceChoice()
{
    interfaceChoicePending = false;
    ZremoveModalDialogResultListener(this);
}
