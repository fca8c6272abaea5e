#include "dialogs/devicesetup/ZDeviceSetupForceDanteNetworkScreen.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZAddressFields.h"
#include "gui/ZGUIColours.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
using Look = ZDeviceSetupPageLook;
namespace Colours = ZGUIColours::DeviceSetup;

/** The primary Dante interface (the first of the device's Dante getters) and the one kept. */
constexpr int forcedInterface = 0;
constexpr int keptInterface = 1;

} // namespace

ZDeviceSetupForceDanteNetworkScreen::ZDeviceSetupForceDanteNetworkScreen()
{
    for (auto* field : { &ipField, &maskField, &gatewayField })
    {
        field->setFont(Look::ZlabelFont());
        field->setColour(juce::TextEditor::textColourId, juce::Colour(Colours::labelText));
        Look::ZsetFieldEditable(*field, false);
        field->addListener(this);
    }
    changeButton.setButtonText(ZgetUIText(228));
    applyButton.setButtonText(ZgetUIText(225));
    cancelButton.setButtonText(ZgetUIText(80));
    for (auto* button : std::initializer_list<juce::Button*> { &dhcpBox, &changeButton, &applyButton, &cancelButton })
        button->addListener(this);
}

ZDeviceSetupForceDanteNetworkScreen::~ZDeviceSetupForceDanteNetworkScreen()
{
    ZDeviceSetupForceDanteNetworkScreen::ZdetachDevice();
    for (auto* field : { &ipField, &maskField, &gatewayField })
        field->removeListener(this);
}

//==============================================================================
void ZDeviceSetupForceDanteNetworkScreen::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    ZDeviceSetupScreen::ZsetDevice(newDevice);
    auto* device = ZgetDevice();
    if (device == nullptr)
        return;

    // The page opens in the viewing state on every attach: an edit left open from another device
    // would otherwise hold back loading without offering Apply.
    editing = false;
    sectionShown = true;
    loadValues();
    for (auto* control : std::initializer_list<juce::Component*> { &ipField, &maskField, &gatewayField, &dhcpBox })
        addAndMakeVisible(control);
    applyEditingRule(false);

    sectionTop = attachedSectionTop;
    showButtons();
    changeButton.setEnabled(device->ZisOnline());
    setBounds(0, 0, getWidth(), attachedHeight);
    resized();
    repaint();
}

void ZDeviceSetupForceDanteNetworkScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    editing = false;
    ZDeviceSetupScreen::ZdetachDevice();
}

//==============================================================================
ZDeviceSetupForceDanteNetworkScreen::Address
ZDeviceSetupForceDanteNetworkScreen::deviceAddressOf(const juce::TextEditor& field) const
{
    const auto* device = ZgetDevice();
    if (device == nullptr)
        return {};
    if (&field == &ipField)
        return ZaddressBytesOf(device->ZgetDanteDeviceIp(forcedInterface));
    if (&field == &maskField)
        return ZaddressBytesOf(device->ZgetDanteDeviceSubnetMask(forcedInterface));
    return ZaddressBytesOf(device->ZgetDanteDeviceGateway(forcedInterface));
}

ZDeviceSetupForceDanteNetworkScreen::Address*
ZDeviceSetupForceDanteNetworkScreen::pendingAddressOf(const juce::TextEditor& field) noexcept
{
    if (&field == &ipField)
        return &pendingIP;
    if (&field == &maskField)
        return &pendingMask;
    if (&field == &gatewayField)
        return &pendingGateway;
    return nullptr;
}

void ZDeviceSetupForceDanteNetworkScreen::loadValues()
{
    const auto* device = ZgetDevice();
    if (editing || device == nullptr)
        return;
    pendingIP = deviceAddressOf(ipField);
    pendingMask = deviceAddressOf(maskField);
    pendingGateway = deviceAddressOf(gatewayField);
    pendingDHCP = device->ZgetDanteDeviceDHCP(forcedInterface);
    ipField.setText(ZipToText(pendingIP.data()), juce::sendNotification);
    maskField.setText(ZipToText(pendingMask.data()), juce::sendNotification);
    gatewayField.setText(ZipToText(pendingGateway.data()), juce::sendNotification);
    dhcpBox.setToggleState(pendingDHCP, juce::dontSendNotification);
}

void ZDeviceSetupForceDanteNetworkScreen::applyEditingRule(bool editingNow)
{
    dhcpBox.setEnabled(editingNow);
    const bool editable = editingNow && ! pendingDHCP;
    for (auto* field : { &ipField, &maskField, &gatewayField })
        Look::ZsetFieldEditable(*field, editable);
}

void ZDeviceSetupForceDanteNetworkScreen::showButtons()
{
    Look::ZshowOnPage(changeButton, *this, sectionShown && ! editing);
    Look::ZshowOnPage(applyButton, *this, sectionShown && editing);
    Look::ZshowOnPage(cancelButton, *this, sectionShown && editing);
}

//==============================================================================
void ZDeviceSetupForceDanteNetworkScreen::paint(juce::Graphics& g)
{
    Look::ZfillPage(g, *this);
    const int width = getWidth();
    const int top = sectionTop;
    if (sectionShown)
    {
        Look::ZdrawSectionFrame(g, width, top, frameHeight);
        Look::ZdrawHeading(g, ZgetUIText(187), top + 2);
    }

    g.setColour(juce::Colour(0xffff0000));
    g.setFont(Look::ZlabelFont());
    g.drawFittedText(ZgetUIText(654), ZgetNoteBounds(), juce::Justification::centred, 10);

    if (! sectionShown)
        return;
    g.setColour(juce::Colour(Colours::labelText));
    g.drawText(ZgetUIText(168) + juce::String(1), fieldLeft, top + 20, fieldWidth(), 20, juce::Justification::centred,
               true);
    Look::ZdrawLabel(g, ZgetUIText(22), Look::labelLeft, top + 45);
    Look::ZdrawLabel(g, ZgetUIText(231), Look::labelLeft, top + 70);
    Look::ZdrawLabel(g, ZgetUIText(232), Look::labelLeft, top + 95);
    Look::ZdrawLabel(g, ZgetUIText(233), Look::labelLeft, top + 120);
}

void ZDeviceSetupForceDanteNetworkScreen::resized()
{
    if (! sectionShown)
        return;
    const int width = getWidth();
    const int top = sectionTop;
    ipField.setBounds(fieldLeft, top + 45, fieldWidth(), 20);
    maskField.setBounds(fieldLeft, top + 70, fieldWidth(), 20);
    gatewayField.setBounds(fieldLeft, top + 95, fieldWidth(), 20);
    dhcpBox.setBounds(fieldLeft, top + 120, fieldWidth(), 20);
    changeButton.setBounds((width - 150) / 2, top + 145, 150, 25);
    applyButton.setBounds(width / 2 - 130, top + 145, 80, 25);
    cancelButton.setBounds(width / 2 + 50, top + 145, 80, 25);
}

//==============================================================================
void ZDeviceSetupForceDanteNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    loadValues();
}

void ZDeviceSetupForceDanteNetworkScreen::ZdanteDetailChangedHandler()
{
    loadValues();
    repaint();
}

void ZDeviceSetupForceDanteNetworkScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetDevice() == nullptr)
        return;
    if (button == &dhcpBox)
    {
        pendingDHCP = dhcpBox.getToggleState();
        applyEditingRule(editing);
        repaint();
    }
    else if (button == &changeButton)
    {
        editing = true;
        applyEditingRule(true);
        if (isShowing())
            ipField.grabKeyboardFocus();
        showButtons();
        repaint();
    }
    else if (button == &applyButton)
        apply();
    else if (button == &cancelButton)
    {
        editing = false;
        loadValues();
        endEdit();
    }
}

void ZDeviceSetupForceDanteNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (ZgetDevice() != nullptr)
        parseField(editor);
}

bool ZDeviceSetupForceDanteNetworkScreen::parseField(juce::TextEditor& field)
{
    auto* pending = pendingAddressOf(field);
    return pending != nullptr && ZparseAddressField(field, *pending, [&] { return deviceAddressOf(field); });
}

//==============================================================================
void ZDeviceSetupForceDanteNetworkScreen::apply()
{
    const auto* shown = ZgetDevice();
    const auto name = shown != nullptr ? shown->ZgetDanteDeviceName() : juce::String();
    if (! ZaskOkCancel(ZgetMessageText(108) + name + ZgetMessageText(36)))
    {
        endEdit();
        return;
    }
    // DHCP leaves the fields read-only, but they are still parsed and go out with the flag.
    if (! parseField(ipField) || ! parseField(maskField) || ! parseField(gatewayField))
    {
        endEdit();
        return;
    }
    pendingDHCP = dhcpBox.getToggleState();

    // The box may have taken the page's device away.
    if (auto* device = dynamic_cast<ZQuarvinePhysicalDevice*>(ZgetDevice()))
    {
        // The secondary interface keeps what the device holds for it: the page forces only the
        // primary one, and a redundant interface's static setup must survive.
        const auto secondIP = ZaddressBytesOf(device->ZgetDanteDeviceIp(keptInterface));
        const auto secondMask = ZaddressBytesOf(device->ZgetDanteDeviceSubnetMask(keptInterface));
        const auto secondGateway = ZaddressBytesOf(device->ZgetDanteDeviceGateway(keptInterface));
        const bool secondDHCP = device->ZgetDanteDeviceDHCP(keptInterface);
        if (device->ZsetNetworkConfig(pendingIP.data(), pendingMask.data(), pendingGateway.data(), pendingDHCP,
                                      secondIP.data(), secondMask.data(), secondGateway.data(), secondDHCP))
        {
            ZshowInformation(ZgetMessageText(231));
            if (auto* stillShown = ZgetDevice())
                stillShown->ZcleanupAndDisconnectDevice();
        }
        else
            ZshowInformation(ZgetMessageText(55));
    }
    endEdit();
}

void ZDeviceSetupForceDanteNetworkScreen::endEdit()
{
    editing = false;
    applyEditingRule(false);
    showButtons();
    repaint();
}
