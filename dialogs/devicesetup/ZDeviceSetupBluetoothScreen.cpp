#include "dialogs/devicesetup/ZDeviceSetupBluetoothScreen.h"

#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZWallPlatePage.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
namespace Plate = ZWallPlatePage;
using Word = ZTolvenRequestList::Word;
} // namespace

ZDeviceSetupBluetoothScreen::ZDeviceSetupBluetoothScreen() : ZWallPlateSetupScreen("ZDeviceSetupBluetoothScreen")
{
    modeBox.addItem("Manual - Always require pairing button press", 1);
    modeBox.addItem("Reconnect - Allow reconnection from host device", 2);
    profileBox.addItem("HFP", 1);
    profileBox.addItem("A2DP + AVRCP", 2);
    profileBox.addItem("HFP + A2DP + AVRCP", 3);
    Plate::ZsetUpEditButtons(cancelButton, modifyButton, applyButton, ZgetUIText(80), ZgetUIText(615), ZgetUIText(225));
    clearButton.setButtonText(ZgetUIText(963));
    disconnectButton.setButtonText(ZgetUIText(964));
    showSwitches();

    nameEditor.addListener(this);
    pinEditor.addListener(this);
    modeBox.addListener(this);
    profileBox.addListener(this);
    for (auto* button : { &radioSwitch, &pinSwitch, &cancelButton, &modifyButton, &applyButton, &pairingSwitch,
                          &ledSwitch, &clearButton, &disconnectButton })
        button->addListener(this);
}

ZDeviceSetupBluetoothScreen::~ZDeviceSetupBluetoothScreen()
{
    ZdetachDevice();
}

void ZDeviceSetupBluetoothScreen::ZsetDevice(ZPhysicalDevice* device)
{
    auto* plate = zattachWallPlate(device);
    if (plate == nullptr)
        return;
    editMode = false;
    const bool access = Plate::ZhasAccess(device);
    for (auto* shown : std::initializer_list<juce::Component*> { &radioSwitch, &nameEditor, &pairingSwitch, &modeBox,
                                                                 &ledSwitch, &profileBox, &pinSwitch, &pinEditor,
                                                                 &clearButton, &disconnectButton, &modifyButton })
        addAndMakeVisible(shown);
    addChildComponent(applyButton);
    addChildComponent(cancelButton);
    // The proxy logs it when no processor thread is free for the read.
    if (plate->ZisOnline())
        if (auto* proxy = dynamic_cast<ZTolvenZWPIODeviceProxy*>(plate->ZgetProxy()))
            proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::readBluetoothInfo);
    zloadFromDevice();
    zupdateControls();
    for (auto* button : { &radioSwitch, &pairingSwitch, &ledSwitch, &clearButton, &disconnectButton, &modifyButton })
        button->setEnabled(access);
    setBounds(0, 0, getWidth(), pageHeight);
}

void ZDeviceSetupBluetoothScreen::ZdeviceStatusUpdated(ZPhysicalDevice*)
{
    zloadFromDevice();
    repaint();
}

void ZDeviceSetupBluetoothScreen::zloadFromDevice()
{
    if (Plate::ZasWallPlate(ZgetDevice()) == nullptr)
        return;
    if (auto* identity = Plate::ZgetTolvenIdentity(ZgetDevice()))
    {
        const auto bluetooth = identity->ZgetBluetoothSettings();
        radioOn = bluetooth.radioOn;
        storedName = bluetooth.broadcastName;
        pairingOn = bluetooth.pairing;
        ledOn = bluetooth.ledOn;
        pinOn = bluetooth.pinRequired;
        modeBox.setSelectedId(bluetooth.connectionMode + 1, juce::dontSendNotification);
        profileBox.setSelectedId(bluetooth.supportedProfile + 1, juce::dontSendNotification);
        pinEditor.setText(bluetooth.pinCode, juce::dontSendNotification);
    }
    else
        pinEditor.clear();
    showSwitches();
    nameEditor.setText(storedName, juce::dontSendNotification);
}

void ZDeviceSetupBluetoothScreen::zupdateControls()
{
    ZDeviceSetupPageLook::ZsetFieldEditable(nameEditor, editMode);
    ZDeviceSetupPageLook::ZsetFieldEditable(pinEditor, editMode);
    Plate::ZsetBoxEditable(modeBox, editMode);
    Plate::ZsetBoxEditable(profileBox, editMode);
    pinSwitch.setEnabled(editMode);
    Plate::ZshowEditButtons(cancelButton, modifyButton, applyButton, editMode);
}

bool ZDeviceSetupBluetoothScreen::zcheckBroadcastName()
{
    return Plate::ZcheckName(nameEditor, "Bluetooth ", storedName);
}

void ZDeviceSetupBluetoothScreen::showSwitches()
{
    Plate::ZshowSwitch(radioSwitch, "Radio ", radioOn, switchOnColour);
    Plate::ZshowSwitch(pinSwitch, "PIN Code ", pinOn, switchOnColour);
    Plate::ZshowSwitch(pairingSwitch, "Pairing Button ", pairingOn, switchOnColour);
    Plate::ZshowSwitch(ledSwitch, "Bluetooth LED ", ledOn, switchOnColour);
}

void ZDeviceSetupBluetoothScreen::sendFlag(const char* path, bool on)
{
    if (Plate::ZgetRequestProxy(ZgetDevice()) != nullptr)
        requests.Zenqueue(Word::set, path, Plate::ZflagText(on));
}

void ZDeviceSetupBluetoothScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    const bool usable = Plate::ZisUsable(ZgetDevice());
    if (button == &applyButton)
        apply();
    else if (button == &cancelButton)
    {
        editMode = false;
        if (usable)
            zloadFromDevice();
        zupdateControls();
    }
    else if (usable)
    {
        // The switches change no field of the identity: the device's values come back with the
        // next read.
        if (button == &radioSwitch)
            sendFlag("/CPU/BT/Enable", radioOn = ! radioOn);
        else if (button == &pairingSwitch)
            sendFlag("/CPU/BT/Pairing", pairingOn = ! pairingOn);
        else if (button == &ledSwitch)
            sendFlag("/CPU/BT/LED", ledOn = ! ledOn);
        else if (button == &pinSwitch)
            pinOn = ! pinOn; // sent by the next apply
        else if (button == &clearButton)
            sendFlag("/CPU/BT/ClearPairing", true);
        else if (button == &disconnectButton)
            sendFlag("/CPU/BT/Disconnect", true);
        else if (button == &modifyButton)
        {
            editMode = true;
            zupdateControls();
        }
        showSwitches();
    }
    repaint();
}

void ZDeviceSetupBluetoothScreen::apply()
{
    const bool usable = Plate::ZisUsable(ZgetDevice());
    // A click on Apply need not take the focus from the editor, so the name is checked here too.
    if (usable && ! zcheckBroadcastName())
        return;
    editMode = false;
    zupdateControls();
    if (! usable || Plate::ZgetRequestProxy(ZgetDevice()) == nullptr)
        return;
    storedName = nameEditor.getText();
    ZTolvenRequestList::Ptr list(new ZTolvenRequestList());
    list->Zadd(Word::setString, "/CPU/BT/BroadcastName", storedName);
    if (modeBox.getSelectedId() > 0)
        list->Zadd(Word::set, "/CPU/BT/ConnectionMode", juce::String(modeBox.getSelectedId() - 1));
    if (profileBox.getSelectedId() > 0)
        list->Zadd(Word::set, "/CPU/BT/SupportedProfile", juce::String(profileBox.getSelectedId() - 1));
    list->Zadd(Word::setString, "/CPU/BT/PinCode", pinEditor.getText());
    list->Zadd(Word::set, "/CPU/BT/PIN", Plate::ZflagText(pinOn));
    list->Zadd(Word::set, "/CPU/BT/ConfigApply", "1");
    requests.Zenqueue(list);
}

void ZDeviceSetupBluetoothScreen::resized()
{
    radioSwitch.setBounds(195, 30, 100, 18);
    nameEditor.setBounds(195, 55, 265, 18);
    modeBox.setBounds(195, 80, 265, 18);
    profileBox.setBounds(195, 105, 265, 18);
    pinSwitch.setBounds(195, 130, 100, 18);
    pinEditor.setBounds(305, 130, 155, 18);
    cancelButton.setBounds(155, 160, 100, 20);
    modifyButton.setBounds(225, 160, 100, 20);
    applyButton.setBounds(295, 160, 100, 20);
    pairingSwitch.setBounds(195, 205, 265, 18);
    ledSwitch.setBounds(195, 230, 265, 18);
    clearButton.setBounds(195, 255, 130, 18);
    disconnectButton.setBounds(330, 255, 130, 18);
}

void ZDeviceSetupBluetoothScreen::paint(juce::Graphics& g)
{
    using Look = ZDeviceSetupPageLook;
    const int width = getWidth();
    Look::ZfillPage(g, *this);
    Look::ZdrawSectionFrame(g, width, 10, 280);
    Plate::ZdrawInnerFrame(g, { 70, 50, width - 170, 140 });
    Look::ZdrawHeading(g, ZgetUIText(962), 10);
    zdrawPending(g, 10);
    Look::ZdrawLabel(g, ZgetUIText(966), Look::labelLeft, 55);
    Look::ZdrawLabel(g, ZgetUIText(968), Look::labelLeft, 80);
    Look::ZdrawLabel(g, ZgetUIText(970), Look::labelLeft, 105);
}
