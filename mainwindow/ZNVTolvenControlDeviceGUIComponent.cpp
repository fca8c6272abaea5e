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
using ControlItem = ZNVDeviceActions::Item;
using ControlCapability = ZQuarvineDeviceProxy::Capability;

const juce::String controlOwner = "ZNVTolvenControlDeviceGUIComponent";

// Status word 1 bits.
constexpr std::uint32_t controlFlashingBit = 0x2;
constexpr std::uint32_t controlMutedBit = 0x4;
// Message 207: a firmware upgrade erases all data on the device.
constexpr int controlUpgradeWarning = 207;
// UI text 216 "Device Setup".
constexpr int controlSetupTitle = 216;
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
    const auto has = [proxy](ControlCapability capability)
    { return proxy != nullptr && proxy->ZhasCapability(capability); };
    auto* id = identity();
    const std::uint32_t word1 = id != nullptr ? id->ZgetStatusWord1() : 0;

    if (proxy != nullptr && device != nullptr && proxy->ZsupportsLogin())
    {
        const bool loggedIn = device->ZisAccessGranted();
        menu.addItem(ControlItem::loginItem, ZgetUIText(27), online && ! loggedIn);
        menu.addItem(ControlItem::logoutItem, ZgetUIText(28), online && loggedIn);
        menu.addSeparator();
    }
    menu.addItem(ControlItem::deviceSetupItem, ZgetUIText(29), true);
    menu.addSeparator();
    if (has(ControlCapability::capabilityMute))
    {
        menu.addItem(ControlItem::muteItem, ZgetUIText(31), online && (word1 & controlMutedBit) == 0);
        menu.addItem(ControlItem::unmuteItem, ZgetUIText(32), online && (word1 & controlMutedBit) != 0);
        menu.addSeparator();
    }
    if (has(ControlCapability::capabilityFlash))
    {
        menu.addItem(ControlItem::flashItem, ZgetUIText(33), online && (word1 & controlFlashingBit) == 0);
        menu.addItem(ControlItem::stopFlashItem, ZgetUIText(34), online && (word1 & controlFlashingBit) != 0);
        menu.addSeparator();
    }
    const bool clears = has(ControlCapability::capabilityClearData);
    const bool upgrades = has(ControlCapability::capabilityFirmwareUpgrade);
    if (clears)
        menu.addItem(ControlItem::clearUserDataItem, ZgetUIText(36), online);
    if (upgrades)
        menu.addItem(ControlItem::firmwareUpdateItem, ZgetUIText(30), online);
    if (device != nullptr && device->ZcanTarskRecover() && ZSystemSettings::Zget().ZgetAdvancedManagement())
    {
        menu.addSeparator();
        menu.addItem(ControlItem::recoveryBootItem, ZgetUIText(765), online);
    }
    if (clears || upgrades)
        menu.addSeparator();
    if (proxy != nullptr && proxy->ZisRemoteDevice())
    {
        menu.addItem(ControlItem::reconnectWanItem, ZgetUIText(931), ! online);
        menu.addSeparator();
    }
    if (has(ControlCapability::capabilityRemoteReset))
    {
        menu.addItem(ControlItem::rebootItem, ZgetUIText(37), online);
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
        case ControlItem::deviceSetupItem:
        {
            // The plain setup dialog: control devices have no Dante part.
            auto* dialog = ZDeviceSetupDialog::ZgetInstance();
            dialog->ZsetDevice(device);
            ZshowModalDialog(dialog, ZgetUIText(controlSetupTitle), true, true, 0);
            break;
        }
        case ControlItem::firmwareUpdateItem:
            if (ZaskOkCancel(ZgetMessageText(controlUpgradeWarning)))
                startFirmwareUpgrade(*device);
            break;
        case ControlItem::reconnectWanItem:
        {
            juce::String errorText;
            if (! device->ZreconnectWanDevice(errorText))
                ZwarnOkCancel(errorText);
            break;
        }
        case ControlItem::recoveryBootItem:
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
