#include "dialogs/devicesetup/ZIP232DeviceSetupGeneralScreen.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "dialogs/devicesetup/detail/ZIP232SetupSupport.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

namespace
{
using Look = ZDeviceSetupPageLook;

using namespace ZIP232Setup;

constexpr int bridgeNameTop = 10, bridgeIdentityTop = 75;
constexpr int bridgeNameFrameHeight = 55, bridgeIdentityFrameHeight = 105;
constexpr int bridgeNameRightMargin = 370;
} // namespace

ZIP232DeviceSetupGeneralScreen::ZIP232DeviceSetupGeneralScreen()
{
    ZprepareValueField(nameField);
    modifyButton.setButtonText(ZgetUIText(220));
    cancelButton.setButtonText(ZgetUIText(80));
    modifyButton.addListener(this);
    cancelButton.addListener(this);
}

ZIP232DeviceSetupGeneralScreen::~ZIP232DeviceSetupGeneralScreen()
{
    ZIP232DeviceSetupGeneralScreen::ZdetachDevice();
    nameField.removeListener(this);
}

//==============================================================================
void ZIP232DeviceSetupGeneralScreen::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    ZDeviceSetupScreen::ZsetDevice(newDevice);
    auto* device = ZgetDevice();
    if (device == nullptr)
        return;
    editing = false;
    nameField.removeListener(this);
    nameShown = identityShown = true;
    nameY = bridgeNameTop;
    identityY = bridgeIdentityTop;
    nameField.setText(device->ZgetDeviceName(), juce::dontSendNotification);
    Look::ZsetFieldEditable(nameField, false);
    addAndMakeVisible(nameField);
    modifyButton.setButtonText(ZgetUIText(220));
    addAndMakeVisible(modifyButton);
    modifyButton.setEnabled(device->ZisOnline());
    ZshowOnPage(cancelButton, *this, false);
    setSize(getWidth(), pageHeight);
    resized();
    repaint();
}

void ZIP232DeviceSetupGeneralScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    if (editing)
        restoreName();
    ZDeviceSetupScreen::ZdetachDevice();
}

juce::StringArray ZIP232DeviceSetupGeneralScreen::ZgetIdentityTexts() const
{
    const auto* device = ZgetDevice();
    const auto* proxy = device != nullptr ? device->ZgetProxy() : nullptr;
    if (proxy == nullptr)
        return {};
    const auto* identity = proxy->ZgetDeviceIdentity();
    return { ZmacToText(proxy->ZgetMacAddress()), identity != nullptr ? identity->ZgetModelName() : juce::String(),
             device->ZgetFirmwareVersion() };
}

void ZIP232DeviceSetupGeneralScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    repaint();
}

//==============================================================================
void ZIP232DeviceSetupGeneralScreen::resized()
{
    const int width = getWidth();
    nameField.setBounds(fieldLeft, nameY + firstRow, width - bridgeNameRightMargin, fieldHeight);
    modifyButton.setBounds(width - 170, nameY + firstRow, 50, 25);
    cancelButton.setBounds(width - 120, nameY + firstRow, 50, 25);
}

void ZIP232DeviceSetupGeneralScreen::paint(juce::Graphics& g)
{
    Look::ZfillPage(g, *this);
    const int width = getWidth();
    if (nameShown)
    {
        Look::ZdrawSectionFrame(g, width, nameY, bridgeNameFrameHeight);
        Look::ZdrawHeading(g, ZgetUIText(131), nameY + 2);
        Look::ZdrawLabel(g, ZgetUIText(188), Look::labelLeft, nameY + firstRow);
    }
    if (identityShown)
    {
        Look::ZdrawSectionFrame(g, width, identityY, bridgeIdentityFrameHeight);
        Look::ZdrawHeading(g, ZgetUIText(196), identityY + 2);
        const int labels[] = { 21, 23, 192 };
        const auto values = ZgetIdentityTexts();
        for (int row = 0; row < 3; ++row)
        {
            const int y = identityY + firstRow + row * rowStep;
            Look::ZdrawLabel(g, ZgetUIText(labels[row]), Look::labelLeft, y);
            if (row < values.size())
                Look::ZdrawLabel(g, values[row], fieldLeft, y, width - fieldRightMargin, fieldHeight);
        }
    }
}

//==============================================================================
void ZIP232DeviceSetupGeneralScreen::buttonClicked(juce::Button* button)
{
    if (button == &modifyButton)
    {
        if (! editing)
            startEditing();
        else
            applyName();
    }
    else if (button == &cancelButton)
        restoreName();
}

void ZIP232DeviceSetupGeneralScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameField && editing)
        applyName();
}

void ZIP232DeviceSetupGeneralScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameField && editing)
        restoreName();
}

void ZIP232DeviceSetupGeneralScreen::startEditing()
{
    editing = true;
    modifyButton.setButtonText(ZgetUIText(225));
    Look::ZsetFieldEditable(nameField, true);
    nameField.addListener(this);
    ZshowOnPage(cancelButton, *this, true);
    if (nameField.isShowing())
        nameField.grabKeyboardFocus();
}

bool ZIP232DeviceSetupGeneralScreen::applyName()
{
    ZASSERT_MESSAGE_THREAD();
    nameField.removeListener(this);
    auto* device = ZgetDevice();
    const auto newName = nameField.getText();
    const auto oldName = device != nullptr ? device->ZgetDeviceName() : juce::String();
    int refusal = 0;
    if (device == nullptr)
        refusal = -1;
    else if (newName == oldName)
        refusal = 101;
    else if (newName.trim().isEmpty())
        refusal = 51;
    else if (auto* manager = ZPhysicalDeviceManager::ZgetInstance();
             manager != nullptr && ! manager->ZisDeviceNameFree(newName))
        refusal = 52;
    if (refusal != 0)
    {
        if (refusal > 0)
            ZwarnOkCancel(ZgetMessageText(refusal));
        restoreName();
        return false;
    }

    if (ZaskYesNo(ZgetMessageText(103) + newName.quoted() + ZgetMessageText(36)))
    {
        // The bridge's protocol has no name and its proxy carries only the configuration
        // command: the rename cannot reach the bridge, and the page must not look as if it had.
        ZshowInformation(ZgetMessageText(50));
        restoreName();
        return false;
    }
    editing = false;
    Look::ZsetFieldEditable(nameField, false);
    modifyButton.setButtonText(ZgetUIText(220));
    ZshowOnPage(cancelButton, *this, false);
    return true;
}

void ZIP232DeviceSetupGeneralScreen::restoreName()
{
    editing = false;
    nameField.removeListener(this);
    Look::ZsetFieldEditable(nameField, false);
    // The page may have been detached while a box was up.
    if (auto* device = ZgetDevice())
        nameField.setText(device->ZgetDeviceName(), juce::dontSendNotification);
    modifyButton.setButtonText(ZgetUIText(220));
    ZshowOnPage(cancelButton, *this, false);
}
