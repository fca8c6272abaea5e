#include "dialogs/devicesetup/ZDanteDeviceSetupNetworkScreen.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZAddressFields.h"
#include "gui/ZGUIColours.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
using Look = ZDeviceSetupPageLook;
namespace Colours = ZGUIColours::DeviceSetup;

/** The first dotted number in the most significant byte, as the Dante layer takes addresses. */
std::uint32_t danteAddressValue(const std::array<std::uint8_t, 4>& address)
{
    return ((std::uint32_t) address[0] << 24) | ((std::uint32_t) address[1] << 16) | ((std::uint32_t) address[2] << 8)
        | (std::uint32_t) address[3];
}
} // namespace

ZDanteDeviceSetupNetworkScreen::ZDanteDeviceSetupNetworkScreen()
{
    for (auto& column : columns)
    {
        for (auto* field : { &column.ip, &column.mask, &column.gateway })
        {
            field->setFont(Look::ZlabelFont());
            field->setColour(juce::TextEditor::textColourId, juce::Colour(Colours::labelText));
            Look::ZsetFieldEditable(*field, false);
            field->addListener(this);
        }
        column.dhcp.setEnabled(false);
        column.dhcp.addListener(this);
    }
    changeButton.setButtonText(ZgetUIText(228));
    applyButton.setButtonText(ZgetUIText(225));
    cancelButton.setButtonText(ZgetUIText(80));
    resetErrorsButton.setButtonText(ZgetUIText(357));
    for (auto* button : { &changeButton, &applyButton, &cancelButton, &resetErrorsButton })
        button->addListener(this);
}

ZDanteDeviceSetupNetworkScreen::~ZDanteDeviceSetupNetworkScreen()
{
    ZDanteDeviceSetupNetworkScreen::ZdetachDevice();
    for (auto& column : columns)
    {
        for (auto* field : { &column.ip, &column.mask, &column.gateway })
            field->removeListener(this);
        column.dhcp.removeListener(this);
    }
}

//==============================================================================
juce::String ZDanteDeviceSetupNetworkScreen::ZutilisationText(int kilobitsPerSecond)
{
    if (kilobitsPerSecond < 1000)
        return juce::String(kilobitsPerSecond) + "Kbps";
    return juce::String(kilobitsPerSecond / 1000) + "Mbps";
}

juce::String ZDanteDeviceSetupNetworkScreen::ZgetStatisticText(int interfaceNumber, bool transmit) const
{
    const auto* device = zgetPhysicalDevice();
    const bool known = device != nullptr && isShownInterface(interfaceNumber);
    if (transmit)
        return ZutilisationText(known ? device->ZgetDanteInterfaceTxUtil(interfaceNumber) : 0)
            + "  Error: " + juce::String(known ? device->ZgetDanteInterfaceTxError(interfaceNumber) : 0);
    // The receive line has always had a blank before its colon.
    return ZutilisationText(known ? device->ZgetDanteInterfaceRxUtil(interfaceNumber) : 0)
        + "  Error : " + juce::String(known ? device->ZgetDanteInterfaceRxError(interfaceNumber) : 0);
}

juce::String ZDanteDeviceSetupNetworkScreen::ZgetMacText(int interfaceNumber) const
{
    const auto* device = zgetPhysicalDevice();
    const auto* mac =
        device != nullptr && isShownInterface(interfaceNumber) ? device->ZgetDanteDeviceMac(interfaceNumber) : nullptr;
    if (mac == nullptr)
        return {};
    juce::StringArray pairs;
    for (int k = 0; k < 6; ++k)
        pairs.add(juce::String::toHexString((int) mac[k]).paddedLeft('0', 2).toUpperCase());
    return pairs.joinIntoString("-");
}

//==============================================================================
void ZDanteDeviceSetupNetworkScreen::ZsetDanteDevice(ZDanteConnectionDetailDevice* detail, bool standalone)
{
    ZASSERT_MESSAGE_THREAD();
    // A device the page leaves for another one is not polled on its behalf any more.
    if (detail != nullptr)
    {
        setPolling(false);
        polledDeviceId = 0;
    }
    ZDanteDeviceSetupScreen::ZsetDanteDevice(detail, standalone);
    if (ZgetDanteDevice() == nullptr)
        return;

    auto* device = zgetPhysicalDevice();
    sectionShown.fill(true);
    interfaceCount = device != nullptr ? device->ZgetDanteNumInterface() : 0;
    editing = false;
    for (int i = 0; i < maxInterfaces; ++i)
    {
        auto& column = columns[(size_t) i];
        column.shown = i < interfaceCount;
        for (auto* control :
             std::initializer_list<juce::Component*> { &column.ip, &column.mask, &column.gateway, &column.dhcp })
            Look::ZshowOnPage(*control, *this, column.shown);
        if (column.shown)
        {
            loadColumn(i);
            applyEditingRule(i, false);
        }
    }

    sectionTop[networkSection] = networkTop;
    sectionTop[statisticsSection] = statisticsTop;
    showButtons();
    addAndMakeVisible(resetErrorsButton);
    setBounds(getX(), getY(), getWidth(), statisticsTop + 115);
    resized();
    repaint();

    ZgetDanteDevice()->ZaddDanteDetailListener(this);
    if (device != nullptr)
        polledDeviceId = device->ZgetDeviceID64();
    setPolling(true);
}

void ZDanteDeviceSetupNetworkScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    setPolling(false);
    polledDeviceId = 0;
    editing = false;
    ZDanteDeviceSetupScreen::ZdetachDevice();
    sectionShown.fill(false);
}

void ZDanteDeviceSetupNetworkScreen::zremoveDanteListener(ZDanteConnectionDetailDevice& object)
{
    object.ZremoveDanteDetailListener(this);
}

void ZDanteDeviceSetupNetworkScreen::setPolling(bool poll)
{
    // The device is found again by its number: the detail object may be gone by now, and the
    // device with it.
    if (polledDeviceId == 0)
        return;
    if (auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(polledDeviceId))
        device->ZsetDanteIfstatPolling(poll);
}

//==============================================================================
ZDanteDeviceSetupNetworkScreen::Address
ZDanteDeviceSetupNetworkScreen::deviceAddressOf(int interfaceNumber, const juce::TextEditor& field) const
{
    const auto* device = zgetPhysicalDevice();
    if (device == nullptr || interfaceNumber < 0 || interfaceNumber >= maxInterfaces)
        return {};
    const auto& column = columns[(size_t) interfaceNumber];
    if (&field == &column.ip)
        return ZaddressBytesOf(device->ZgetDanteDeviceIp(interfaceNumber));
    if (&field == &column.mask)
        return ZaddressBytesOf(device->ZgetDanteDeviceSubnetMask(interfaceNumber));
    return ZaddressBytesOf(device->ZgetDanteDeviceGateway(interfaceNumber));
}

ZDanteDeviceSetupNetworkScreen::Address* ZDanteDeviceSetupNetworkScreen::workingAddressOf(const juce::TextEditor& field,
                                                                                          int& interfaceNumber) noexcept
{
    for (int i = 0; i < maxInterfaces; ++i)
    {
        auto& column = columns[(size_t) i];
        interfaceNumber = i;
        if (&field == &column.ip)
            return &column.workingIP;
        if (&field == &column.mask)
            return &column.workingMask;
        if (&field == &column.gateway)
            return &column.workingGateway;
    }
    return nullptr;
}

ZQuarvinePhysicalDevice* ZDanteDeviceSetupNetworkScreen::makerProtocolDevice() const
{
    auto* device = zgetPhysicalDevice();
    if (device == nullptr || ! device->ZhasDanteProxy()
        || dynamic_cast<ZTolvenDeviceProxy*>(device->ZgetProxy()) != nullptr)
        return nullptr;
    return dynamic_cast<ZQuarvinePhysicalDevice*>(device);
}

//==============================================================================
void ZDanteDeviceSetupNetworkScreen::refresh()
{
    if (editing || ZgetDanteDevice() == nullptr || interfaceCount <= 0)
        return;
    for (int i = 0; i < maxInterfaces; ++i)
        if (columns[(size_t) i].shown)
            loadColumn(i);
}

void ZDanteDeviceSetupNetworkScreen::loadColumn(int interfaceNumber)
{
    auto& column = columns[(size_t) interfaceNumber];
    const auto* device = zgetPhysicalDevice();
    column.workingIP = deviceAddressOf(interfaceNumber, column.ip);
    column.workingMask = deviceAddressOf(interfaceNumber, column.mask);
    column.workingGateway = deviceAddressOf(interfaceNumber, column.gateway);
    column.workingDHCP = device != nullptr && device->ZgetDanteDeviceDHCP(interfaceNumber);
    column.ip.setText(ZipToText(column.workingIP.data()), juce::dontSendNotification);
    column.mask.setText(ZipToText(column.workingMask.data()), juce::dontSendNotification);
    column.gateway.setText(ZipToText(column.workingGateway.data()), juce::dontSendNotification);
    column.dhcp.setToggleState(column.workingDHCP, juce::dontSendNotification);
}

void ZDanteDeviceSetupNetworkScreen::applyEditingRule(int interfaceNumber, bool editingNow)
{
    auto& column = columns[(size_t) interfaceNumber];
    column.dhcp.setEnabled(editingNow);
    const bool editable = editingNow && ! column.workingDHCP;
    for (auto* field : { &column.ip, &column.mask, &column.gateway })
        Look::ZsetFieldEditable(*field, editable);
}

void ZDanteDeviceSetupNetworkScreen::showButtons()
{
    const bool attached = ZgetDanteDevice() != nullptr;
    Look::ZshowOnPage(changeButton, *this, attached && ! editing);
    Look::ZshowOnPage(applyButton, *this, attached && editing);
    Look::ZshowOnPage(cancelButton, *this, attached && editing);
}

//==============================================================================
void ZDanteDeviceSetupNetworkScreen::paint(juce::Graphics& g)
{
    Look::ZfillPage(g, *this);
    if (! sectionShown[networkSection])
        return;
    const int width = getWidth();
    const int c = columnWidth();

    const int top = sectionTop[networkSection];
    Look::ZdrawSectionFrame(g, width, top, networkFrameHeight);
    Look::ZdrawHeading(g, ZgetUIText(187), top + 2);
    Look::ZdrawLabel(g, ZgetUIText(21), Look::labelLeft, top + 40);
    Look::ZdrawLabel(g, ZgetUIText(22), Look::labelLeft, top + 65);
    Look::ZdrawLabel(g, ZgetUIText(231), Look::labelLeft, top + 90);
    Look::ZdrawLabel(g, ZgetUIText(232), Look::labelLeft, top + 115);
    Look::ZdrawLabel(g, ZgetUIText(233), Look::labelLeft, top + 140);

    const int statsTop = sectionTop[statisticsSection];
    Look::ZdrawSectionFrame(g, width, statsTop, statisticsFrameHeight);
    Look::ZdrawHeading(g, ZgetUIText(358), statsTop + 2);
    Look::ZdrawLabel(g, ZgetUIText(355), Look::labelLeft, statsTop + 20);
    Look::ZdrawLabel(g, ZgetUIText(356), Look::labelLeft, statsTop + 45);

    for (int i = 0; i < maxInterfaces; ++i)
    {
        if (! columns[(size_t) i].shown)
            continue;
        const int x = ZgetColumnLeft(i);
        g.setColour(juce::Colour(Colours::labelText));
        g.setFont(Look::ZlabelFont());
        g.drawText(ZgetUIText(168) + juce::String(i + 1), x, top + 10, c - 5, 20, juce::Justification::centred, true);
        Look::ZdrawLabel(g, ZgetMacText(i), x, top + 40, c - 5);
        Look::ZdrawLabel(g, ZgetStatisticText(i, true), x, statsTop + 20, c - 5);
        Look::ZdrawLabel(g, ZgetStatisticText(i, false), x, statsTop + 45, c - 5);
    }
}

void ZDanteDeviceSetupNetworkScreen::resized()
{
    const int width = getWidth();
    const int c = columnWidth();
    const int top = sectionTop[networkSection];
    for (int i = 0; i < maxInterfaces; ++i)
    {
        auto& column = columns[(size_t) i];
        const int x = ZgetColumnLeft(i);
        column.ip.setBounds(x, top + 65, c - 5, 20);
        column.mask.setBounds(x, top + 90, c - 5, 20);
        column.gateway.setBounds(x, top + 115, c - 5, 20);
        column.dhcp.setBounds(x, top + 140, c - 5, 20);
    }
    changeButton.setBounds((width - 150) / 2, top + 165, 150, 25);
    applyButton.setBounds(width / 2 - 130, top + 165, 80, 25);
    cancelButton.setBounds(width / 2 + 50, top + 165, 80, 25);
    resetErrorsButton.setBounds((width - 150) / 2, sectionTop[statisticsSection] + 70, 150, 20);
}

//==============================================================================
void ZDanteDeviceSetupNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    refresh();
}

void ZDanteDeviceSetupNetworkScreen::ZdanteDetailChangedHandler()
{
    refresh();
    repaint();
}

void ZDanteDeviceSetupNetworkScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetDanteDevice() == nullptr)
        return;
    if (button == &changeButton)
        startEdit();
    else if (button == &applyButton)
        apply();
    else if (button == &cancelButton)
    {
        editing = false;
        refresh();
        endEdit();
    }
    else if (button == &resetErrorsButton)
    {
        if (auto* target = zgetDanteTarget())
            target->ZsendDeviceIfstatClearError();
        repaint();
    }
    else
        for (int i = 0; i < maxInterfaces; ++i)
        {
            auto& column = columns[(size_t) i];
            if (button == &column.dhcp)
            {
                column.workingDHCP = column.dhcp.getToggleState();
                applyEditingRule(i, editing);
                repaint();
            }
        }
}

void ZDanteDeviceSetupNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (ZgetDanteDevice() != nullptr)
        parseField(editor);
}

bool ZDanteDeviceSetupNetworkScreen::parseField(juce::TextEditor& field)
{
    int interfaceNumber = 0;
    auto* working = workingAddressOf(field, interfaceNumber);
    return working != nullptr
        && ZparseAddressField(field, *working, [&] { return deviceAddressOf(interfaceNumber, field); });
}

//==============================================================================
void ZDanteDeviceSetupNetworkScreen::startEdit()
{
    editing = true;
    for (int i = 0; i < maxInterfaces; ++i)
        if (columns[(size_t) i].shown)
            applyEditingRule(i, true);
    if (columns[0].shown && isShowing())
        columns[0].ip.grabKeyboardFocus();
    showButtons();
    repaint();
}

void ZDanteDeviceSetupNetworkScreen::endEdit()
{
    editing = false;
    for (int i = 0; i < maxInterfaces; ++i)
        if (columns[(size_t) i].shown)
            applyEditingRule(i, false);
    showButtons();
    repaint();
}

void ZDanteDeviceSetupNetworkScreen::apply()
{
    const auto* shownDevice = zgetPhysicalDevice();
    const auto name = shownDevice != nullptr ? shownDevice->ZgetDanteDeviceName() : juce::String();
    // The box may take the page's object away; then there is nothing left to apply.
    if (! ZaskOkCancel(ZgetMessageText(108) + name + ZgetMessageText(36)) || ZgetDanteDevice() == nullptr)
    {
        endEdit();
        return;
    }
    // The statistics stay off until the page is attached again.
    setPolling(false);

    for (int i = 0; i < maxInterfaces; ++i)
    {
        auto& column = columns[(size_t) i];
        if (! column.shown)
            continue;
        if (! parseField(column.ip) || ! parseField(column.mask) || ! parseField(column.gateway))
            return;
        column.workingDHCP = column.dhcp.getToggleState();
    }
    for (const auto& column : columns)
    {
        if (! column.shown)
            continue;
        juce::String refusal;
        if (! ZcheckIPSettings(column.workingIP.data(), column.workingGateway.data(), column.workingMask.data(),
                               column.workingDHCP, refusal))
        {
            ZwarnOkCancel(refusal);
            return;
        }
    }

    if (auto* maker = makerProtocolDevice())
        sendThroughMakerProtocol(*maker);
    else if (auto* target = zgetDanteTarget())
    {
        if (sendThroughDante(*target))
            ZshowInformation(ZgetMessageText(231));
    }
    endEdit();
}

bool ZDanteDeviceSetupNetworkScreen::sendThroughMakerProtocol(ZQuarvinePhysicalDevice& device)
{
    // The record carries both interfaces: one the page does not show goes with what the device
    // uses now, never with bytes nobody set.
    for (int i = 0; i < maxInterfaces; ++i)
        if (! columns[(size_t) i].shown)
            loadColumn(i);
    const auto& first = columns[0];
    const auto& second = columns[1];
    const bool taken = device.ZsetNetworkConfig(
        first.workingIP.data(), first.workingMask.data(), first.workingGateway.data(), first.workingDHCP,
        second.workingIP.data(), second.workingMask.data(), second.workingGateway.data(), second.workingDHCP);
    if (! taken)
    {
        ZshowInformation(ZgetMessageText(55));
        return false;
    }
    ZshowInformation(ZgetMessageText(231));
    // The Dante part's control address has changed: the Dante layer lets go of it.
    if (auto* stillShown = zgetPhysicalDevice())
        stillShown->ZcleanupAndDisconnectDevice();
    return true;
}

bool ZDanteDeviceSetupNetworkScreen::sendThroughDante(ZPhysicalDevice& device)
{
    bool sent = false;
    for (int i = 0; i < maxInterfaces; ++i)
    {
        const auto& column = columns[(size_t) i];
        if (! column.shown)
            continue;
        const bool unchanged = column.workingIP == deviceAddressOf(i, column.ip)
            && column.workingMask == deviceAddressOf(i, column.mask)
            && column.workingGateway == deviceAddressOf(i, column.gateway)
            && column.workingDHCP == device.ZgetDanteDeviceDHCP(i);
        if (unchanged)
            continue;
        if (column.workingDHCP)
            device.ZconfigDeviceInterfaceDynamic(i);
        else
            device.ZconfigDeviceInterfaceStatic(i, danteAddressValue(column.workingIP),
                                                danteAddressValue(column.workingMask), 0,
                                                danteAddressValue(column.workingGateway));
        sent = true;
    }
    return sent;
}
