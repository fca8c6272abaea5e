#include "dialogs/devicesetup/ZIP232DeviceSetupNetworkScreen.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZIP232SetupSupport.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

namespace
{
using Look = ZDeviceSetupPageLook;
using namespace ZIP232Setup;

constexpr int bridgeNetworkTop = 10;
constexpr int bridgeNetworkFrameHeight = 155;
constexpr int bridgeNetworkButtonRow = 120;
} // namespace

ZIP232DeviceSetupNetworkScreen::ZIP232DeviceSetupNetworkScreen()
{
    for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
    {
        ZprepareValueField(*field);
        field->addListener(this);
    }
    ZprepareEditButtons(changeButton, 228, applyButton, cancelButton, *this);
}

ZIP232DeviceSetupNetworkScreen::~ZIP232DeviceSetupNetworkScreen()
{
    ZIP232DeviceSetupNetworkScreen::ZdetachDevice();
    for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
        field->removeListener(this);
}

//==============================================================================
void ZIP232DeviceSetupNetworkScreen::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    ZDeviceSetupScreen::ZsetDevice(newDevice);
    auto* device = ZgetDevice();
    workingIdentity = ZcopyBridgeIdentity(device);
    deviceShown = workingIdentity != nullptr;
    editing = false;
    sectionY = bridgeNetworkTop;
    for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
        ZshowOnPage(*field, *this, deviceShown);
    ZshowOnPage(changeButton, *this, deviceShown);
    ZshowOnPage(applyButton, *this, false);
    ZshowOnPage(cancelButton, *this, false);
    if (deviceShown)
    {
        loadValues();
        for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
            Look::ZsetFieldEditable(*field, false);
        changeButton.setEnabled(device->ZisOnline());
    }
    setSize(getWidth(), deviceShown ? pageHeight : emptyPageHeight);
    resized();
    repaint();
}

void ZIP232DeviceSetupNetworkScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    editing = false;
    ZDeviceSetupScreen::ZdetachDevice();
    workingIdentity = nullptr;
}

//==============================================================================
ZIP232DeviceSetupNetworkScreen::Address
ZIP232DeviceSetupNetworkScreen::bridgeAddress(const juce::TextEditor& field) const
{
    const auto* device = ZgetDevice();
    if (device == nullptr)
        return {};
    if (&field == &maskField)
        return ZaddressOf(device->ZgetProxySubnetMask());
    if (&field == &gatewayField)
        return ZaddressOf(device->ZgetProxyGateway());
    const auto* proxy = device->ZgetProxy();
    return ZaddressOf(proxy != nullptr ? proxy->ZgetIPAddress() : nullptr);
}

ZIP232DeviceSetupNetworkScreen::Address*
ZIP232DeviceSetupNetworkScreen::storedAddressOf(const juce::TextEditor& field) noexcept
{
    if (&field == &ipField)
        return &ip;
    if (&field == &maskField)
        return &mask;
    if (&field == &gatewayField)
        return &gateway;
    return nullptr;
}

void ZIP232DeviceSetupNetworkScreen::loadValues()
{
    if (editing || ZgetDevice() == nullptr)
        return;
    ip = bridgeAddress(ipField);
    mask = bridgeAddress(maskField);
    gateway = bridgeAddress(gatewayField);
    const auto* bridge = ZbridgeIdentityOf(ZgetDevice());
    devicePort = bridge != nullptr ? bridge->ZgetDevicePort() : 0;
    ipField.setText(ZipToText(ip.data()), juce::dontSendNotification);
    portField.setText(juce::String(devicePort), juce::dontSendNotification);
    maskField.setText(ZipToText(mask.data()), juce::dontSendNotification);
    gatewayField.setText(ZipToText(gateway.data()), juce::dontSendNotification);
}

void ZIP232DeviceSetupNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    loadValues();
    repaint();
}

//==============================================================================
void ZIP232DeviceSetupNetworkScreen::resized()
{
    const int width = getWidth();
    juce::TextEditor* fields[] = { &ipField, &portField, &maskField, &gatewayField };
    for (int row = 0; row < 4; ++row)
        fields[row]->setBounds(fieldLeft, sectionY + firstRow + row * rowStep, width - fieldRightMargin, fieldHeight);
    changeButton.setBounds((width - 150) / 2, sectionY + bridgeNetworkButtonRow, 150, 25);
    applyButton.setBounds(width / 2 - 130, sectionY + bridgeNetworkButtonRow, 80, 25);
    cancelButton.setBounds(width / 2 + 50, sectionY + bridgeNetworkButtonRow, 80, 25);
}

void ZIP232DeviceSetupNetworkScreen::paint(juce::Graphics& g)
{
    Look::ZfillPage(g, *this);
    if (! deviceShown)
        return;
    Look::ZdrawSectionFrame(g, getWidth(), sectionY, bridgeNetworkFrameHeight);
    Look::ZdrawHeading(g, ZgetUIText(604), sectionY + 2);
    const int labels[] = { 22, 612, 231, 232 };
    for (int row = 0; row < 4; ++row)
        Look::ZdrawLabel(g, ZgetUIText(labels[row]), Look::labelLeft, sectionY + firstRow + row * rowStep);
}

//==============================================================================
void ZIP232DeviceSetupNetworkScreen::buttonClicked(juce::Button* button)
{
    if (button == &changeButton)
        startEditing();
    else if (button == &applyButton)
        apply();
    else if (button == &cancelButton)
    {
        editing = false;
        loadValues();
        endEditing();
    }
}

void ZIP232DeviceSetupNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (editing)
        readField(editor);
}

void ZIP232DeviceSetupNetworkScreen::startEditing()
{
    editing = true;
    for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
        Look::ZsetFieldEditable(*field, true);
    ZshowOnPage(changeButton, *this, false);
    ZshowOnPage(applyButton, *this, true);
    ZshowOnPage(cancelButton, *this, true);
    if (ipField.isShowing())
        ipField.grabKeyboardFocus();
}

void ZIP232DeviceSetupNetworkScreen::endEditing()
{
    editing = false;
    for (auto* field : { &ipField, &portField, &maskField, &gatewayField })
        Look::ZsetFieldEditable(*field, false);
    ZshowOnPage(changeButton, *this, deviceShown);
    ZshowOnPage(applyButton, *this, false);
    ZshowOnPage(cancelButton, *this, false);
    repaint();
}

bool ZIP232DeviceSetupNetworkScreen::readField(juce::TextEditor& field)
{
    if (&field == &portField)
    {
        if (ZparsePortText(portField.getText(), devicePort))
            return true;
        ZwarnOkCancel(ZgetMessageText(53));
        portField.setText(juce::String(devicePort), juce::dontSendNotification);
        return false;
    }
    auto* stored = storedAddressOf(field);
    if (stored == nullptr)
        return false;
    if (ZparseIPText(field.getText(), stored->data()))
        return true;
    ZwarnOkCancel(ZgetMessageText(53));
    *stored = bridgeAddress(field);
    field.setText(ZipToText(stored->data()), juce::dontSendNotification);
    return false;
}

bool ZIP232DeviceSetupNetworkScreen::readControls()
{
    return readField(ipField) && readField(portField) && readField(maskField) && readField(gatewayField);
}

void ZIP232DeviceSetupNetworkScreen::apply()
{
    ZASSERT_MESSAGE_THREAD();
    // Held here: a warning box runs the message loop, in which the bridge may go.
    const auto working = workingIdentity;
    if (working != nullptr && ZbridgeIdentityOf(ZgetDevice()) != nullptr)
    {
        const bool read = readControls();
        editing = false;
        if (read)
        {
            working->ZsetIPAddress(ip.data());
            working->ZsetSubnetMask(mask.data());
            working->ZupdateBroadcastAddress();
            working->ZsetGateway(gateway.data());
            working->ZsetDevicePort(devicePort);
            if (! ZsendConfiguration(ZgetDevice(), *working))
                loadValues();
        }
        else
        {
            // Nothing went out: the read-only page shows what the bridge holds.
            loadValues();
        }
    }
    endEditing();
}
