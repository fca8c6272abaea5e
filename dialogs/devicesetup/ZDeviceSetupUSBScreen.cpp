#include "dialogs/devicesetup/ZDeviceSetupUSBScreen.h"

#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZWallPlatePage.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
namespace Plate = ZWallPlatePage;
using Word = ZTolvenRequestList::Word;
} // namespace

ZDeviceSetupUSBScreen::ZDeviceSetupUSBScreen() : ZWallPlateSetupScreen("ZDeviceSetupUSBScreen")
{
    typeBox.addItem("Speakerphone: Disable Computer AEC", 1);
    typeBox.addItem("Speakerphone: Enabled Computer AEC", 2);
    typeBox.addItem("Line In/Out", 3);
    Plate::ZsetUpEditButtons(cancelButton, modifyButton, applyButton, ZgetUIText(80), ZgetUIText(615), ZgetUIText(225));
    showPortSwitch();

    nameEditor.addListener(this);
    typeBox.addListener(this);
    for (auto* button : { &cancelButton, &modifyButton, &applyButton, &portButton })
        button->addListener(this);
}

ZDeviceSetupUSBScreen::~ZDeviceSetupUSBScreen()
{
    ZdetachDevice();
}

void ZDeviceSetupUSBScreen::ZsetDevice(ZPhysicalDevice* device)
{
    auto* plate = zattachWallPlate(device);
    if (plate == nullptr)
        return;
    editMode = false;
    const bool access = Plate::ZhasAccess(device);
    for (auto* shown : std::initializer_list<juce::Component*> { &nameEditor, &portButton, &typeBox, &modifyButton })
        addAndMakeVisible(shown);
    addChildComponent(applyButton);
    addChildComponent(cancelButton);
    if (plate->ZisOnline())
        plate->ZrequestUSBInfo();
    zloadFromDevice();
    zupdateControls();
    portButton.setEnabled(access);
    modifyButton.setEnabled(access);
    setBounds(0, 0, getWidth(), pageHeight);
}

void ZDeviceSetupUSBScreen::ZdeviceStatusUpdated(ZPhysicalDevice*)
{
    zloadFromDevice();
    repaint();
}

void ZDeviceSetupUSBScreen::zloadFromDevice()
{
    if (Plate::ZasWallPlate(ZgetDevice()) == nullptr)
        return;
    if (auto* identity = Plate::ZgetTolvenIdentity(ZgetDevice()))
    {
        const auto usb = identity->ZgetUSBSettings();
        portEnabled = usb.portEnabled;
        storedName = usb.portName;
        typeBox.setSelectedId(usb.connectionType + 1, juce::dontSendNotification);
    }
    nameEditor.setText(storedName, juce::dontSendNotification);
    showPortSwitch();
}

void ZDeviceSetupUSBScreen::zupdateControls()
{
    ZDeviceSetupPageLook::ZsetFieldEditable(nameEditor, editMode);
    Plate::ZsetBoxEditable(typeBox, editMode);
    Plate::ZshowEditButtons(cancelButton, modifyButton, applyButton, editMode);
}

bool ZDeviceSetupUSBScreen::zcheckPortName()
{
    return Plate::ZcheckName(nameEditor, "USB ", storedName);
}

void ZDeviceSetupUSBScreen::showPortSwitch()
{
    Plate::ZshowSwitch(portButton, "USB port ", portEnabled, portOnColour);
}

void ZDeviceSetupUSBScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    const bool usable = Plate::ZisUsable(ZgetDevice());
    if (button == &portButton)
    {
        if (usable)
        {
            portEnabled = ! portEnabled;
            showPortSwitch();
            // The identity keeps the device's own value until command 42 reads it again.
            if (Plate::ZgetRequestProxy(ZgetDevice()) != nullptr)
                requests.Zenqueue(Word::set, "/CPU/USB/Enable", Plate::ZflagText(portEnabled));
        }
    }
    else if (button == &modifyButton)
    {
        if (usable)
        {
            editMode = true;
            zupdateControls();
        }
    }
    else if (button == &applyButton)
        apply();
    else if (button == &cancelButton)
    {
        editMode = false;
        if (usable)
            zloadFromDevice();
        zupdateControls();
    }
    repaint();
}

void ZDeviceSetupUSBScreen::apply()
{
    const bool usable = Plate::ZisUsable(ZgetDevice());
    // A click on Apply need not take the focus from the editor, so the name is checked here too:
    // an empty or overlong name never goes out.
    if (usable && ! zcheckPortName())
        return;
    editMode = false;
    zupdateControls();
    if (! usable || Plate::ZgetRequestProxy(ZgetDevice()) == nullptr)
        return;
    ZTolvenRequestList::Ptr list(new ZTolvenRequestList());
    list->Zadd(Word::setString, "/CPU/USB/Name", nameEditor.getText());
    if (typeBox.getSelectedId() > 0)
        list->Zadd(Word::set, "/CPU/USB/ID", juce::String(typeBox.getSelectedId() - 1));
    list->Zadd(Word::set, "/CPU/USB/ConfigApply", "1");
    juce::Component::SafePointer<ZDeviceSetupUSBScreen> page(this);
    requests.Zenqueue(list,
                      [page]
                      {
                          if (page == nullptr)
                              return;
                          if (auto* plate = Plate::ZasWallPlate(page->ZgetDevice()))
                              if (plate->ZisOnline())
                                  plate->ZrequestUSBInfo();
                      });
}

void ZDeviceSetupUSBScreen::resized()
{
    nameEditor.setBounds(195, 30, 265, 18);
    typeBox.setBounds(195, 55, 265, 18);
    cancelButton.setBounds(155, 85, 100, 20);
    modifyButton.setBounds(225, 85, 100, 20);
    applyButton.setBounds(295, 85, 100, 20);
    portButton.setBounds(195, 130, 265, 18);
}

void ZDeviceSetupUSBScreen::paint(juce::Graphics& g)
{
    using Look = ZDeviceSetupPageLook;
    const int width = getWidth();
    Look::ZfillPage(g, *this);
    Look::ZdrawSectionFrame(g, width, 10, 155);
    Plate::ZdrawInnerFrame(g, { 65, 27, width - 170, 90 });
    Look::ZdrawHeading(g, "USB Configuration", 10);
    zdrawPending(g, 10);
    Look::ZdrawLabel(g, "USB Device Name", Look::labelLeft, 30);
    Look::ZdrawLabel(g, "Connection Type", Look::labelLeft, 55);
    Look::ZdrawLabel(g, "USB Port Enable", Look::labelLeft, 130);
}
