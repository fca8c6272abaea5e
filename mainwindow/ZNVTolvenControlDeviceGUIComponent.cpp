#include "mainwindow/ZNVTolvenControlDeviceGUIComponent.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "dialogs/devicesetup/ZDeviceSetupDialog.h"
#include "gui/ZModalDialogWindow.h"
#include "mainwindow/ZNVTolvenActions.h"
#include "physical/ZDeviceID.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
using Item = ZNVDeviceActions::Item;
using Capability = ZQuarvineDeviceProxy::Capability;

const juce::String controlOwner = "ZNVTolvenControlDeviceGUIComponent";

// Status word 1 bits.
constexpr std::uint32_t flashingBit = 0x2;
constexpr std::uint32_t mutedBit = 0x4;
// Message 207: a firmware upgrade erases all data on the device.
constexpr int upgradeWarningText = 207;
// UI text 216 "Device Setup".
constexpr int deviceSetupTitle = 216;
} // namespace

ZNVTolvenControlDeviceGUIComponent::ZNVTolvenControlDeviceGUIComponent(ZPhysicalDevice* deviceToShow)
    : ZNVDeviceGUIComponent(deviceToShow)
{
}

ZNVTolvenControlDeviceGUIComponent::~ZNVTolvenControlDeviceGUIComponent()
{
    ZremoveModalDialogResultListener(this);
}

ZQuarvinePhysicalDevice* ZNVTolvenControlDeviceGUIComponent::zgetQuarvineDevice() const
{
    return dynamic_cast<ZQuarvinePhysicalDevice*>(ZgetPhysicalDevice());
}

ZQuarvineDeviceProxy* ZNVTolvenControlDeviceGUIComponent::zgetQuarvineProxy() const
{
    auto* device = ZgetPhysicalDevice();
    return device != nullptr ? dynamic_cast<ZQuarvineDeviceProxy*>(device->ZgetProxy()) : nullptr;
}

bool ZNVTolvenControlDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    auto* device = zgetQuarvineDevice();
    auto* proxy = zgetQuarvineProxy();
    const bool online = ZisDeviceOnline();
    const auto has = [proxy](Capability capability) { return proxy != nullptr && proxy->ZhasCapability(capability); };
    auto* id = identity();
    const std::uint32_t word1 = id != nullptr ? id->ZgetStatusWord1() : 0;

    if (proxy != nullptr && device != nullptr && proxy->ZsupportsLogin())
    {
        const bool loggedIn = device->ZisAccessGranted();
        menu.addItem(Item::loginItem, ZgetUIText(27), online && ! loggedIn);
        menu.addItem(Item::logoutItem, ZgetUIText(28), online && loggedIn);
        menu.addSeparator();
    }
    menu.addItem(Item::deviceSetupItem, ZgetUIText(29), true);
    menu.addSeparator();
    if (has(Capability::capabilityMute))
    {
        menu.addItem(Item::muteItem, ZgetUIText(31), online && (word1 & mutedBit) == 0);
        menu.addItem(Item::unmuteItem, ZgetUIText(32), online && (word1 & mutedBit) != 0);
        menu.addSeparator();
    }
    if (has(Capability::capabilityFlash))
    {
        menu.addItem(Item::flashItem, ZgetUIText(33), online && (word1 & flashingBit) == 0);
        menu.addItem(Item::stopFlashItem, ZgetUIText(34), online && (word1 & flashingBit) != 0);
        menu.addSeparator();
    }
    const bool clears = has(Capability::capabilityClearData);
    const bool upgrades = has(Capability::capabilityFirmwareUpgrade);
    if (clears)
        menu.addItem(Item::clearUserDataItem, ZgetUIText(36), online);
    if (upgrades)
        menu.addItem(Item::firmwareUpdateItem, ZgetUIText(30), online);
    if (device != nullptr && device->ZcanTarskRecover() && ZSystemSettings::Zget().ZgetAdvancedManagement())
    {
        menu.addSeparator();
        menu.addItem(Item::recoveryBootItem, ZgetUIText(765), online);
    }
    if (clears || upgrades)
        menu.addSeparator();
    if (proxy != nullptr && proxy->ZisRemoteDevice())
    {
        menu.addItem(Item::reconnectWanItem, ZgetUIText(931), ! online);
        menu.addSeparator();
    }
    if (has(Capability::capabilityRemoteReset))
    {
        menu.addItem(Item::rebootItem, ZgetUIText(37), online);
        menu.addSeparator();
    }
    return ZNVDeviceGUIComponent::ZfillPopupMenu(menu);
}

void ZNVTolvenControlDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    ZASSERT_MESSAGE_THREAD();
    auto* device = zgetQuarvineDevice();
    if (device == nullptr)
    {
        ZNVDeviceGUIComponent::ZperformPopupAction(itemId);
        return;
    }
    switch (itemId)
    {
        case Item::deviceSetupItem:
        {
            // The plain setup dialog: control devices have no Dante part.
            auto* dialog = ZDeviceSetupDialog::ZgetInstance();
            dialog->ZsetDevice(device);
            ZshowModalDialog(dialog, ZgetUIText(deviceSetupTitle), true, true, 0);
            break;
        }
        case Item::firmwareUpdateItem:
            if (ZaskOkCancel(ZgetMessageText(upgradeWarningText)))
                startFirmwareUpgrade(*device);
            break;
        case Item::reconnectWanItem:
        {
            juce::String errorText;
            if (! device->ZreconnectWanDevice(errorText))
                ZwarnOkCancel(errorText);
            break;
        }
        case Item::recoveryBootItem:
            ZNVTolvenActions::ZbootIntoRecovery(*device);
            break;
        default:
            if (! ZNVDeviceActions::ZperformCommonAction(itemId, *device, controlOwner))
                ZNVDeviceGUIComponent::ZperformPopupAction(itemId);
            else
                repaint();
            break;
    }
}

void ZNVTolvenControlDeviceGUIComponent::startFirmwareUpgrade(ZQuarvinePhysicalDevice& device)
{
    awaitingFirmwareChoice = true;
    firmwareChoice.Zstart(*this, device.ZgetBootID(), firmwareVersionPrompt);
}

void ZNVTolvenControlDeviceGUIComponent::ZmodalDialogResultCallback(int dialogId, int result)
{
    if (dialogId != firmwareVersionPrompt || ! awaitingFirmwareChoice)
        return;
    ZremoveModalDialogResultListener(this);
    awaitingFirmwareChoice = false;
    // Only Ok goes on: Cancel is 1, and the window's close button gives the cancel code too.
    if (result == 0)
        finishFirmwareUpgrade();
}

void ZNVTolvenControlDeviceGUIComponent::finishFirmwareUpgrade()
{
    auto* device = zgetQuarvineDevice();
    if (device == nullptr)
        return;
    const int firmwareType = device->ZgetFirmwareType();
    const auto owner = controlOwner + "->ZmodalDialogResultCallback";
    // Control devices also take the packages of type 4.
    const auto pattern = ZNVFirmwareChoice::ZpatternForType(firmwareType, true, owner);
    if (pattern.isEmpty())
        return;
    const auto file = firmwareChoice.ZtakeFile(pattern, owner);
    if (file != juce::File())
        ZNVFirmwareChoice::Zupgrade(*device, firmwareType, firmwarePart, file);
}
