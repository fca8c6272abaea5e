#include "mainwindow/ZNVZwallDeviceGUIComponent.h"

#include "mainwindow/ZNVDeviceActions.h"
#include "mainwindow/ZNVTolvenActions.h"
#include "physical/ZDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "text/ZTextLookup.h"

namespace
{
// UI text 753 "Firmware Recovery".
constexpr int zwallFirmwareRecoveryText = 753;
} // namespace

bool ZNVZwallDeviceGUIComponent::runsRecoveryFirmware() const
{
    auto* id = identity();
    return id != nullptr && (id->ZgetStatusWord1() & recoveryFirmwareBit) != 0;
}

bool ZNVZwallDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    // Recovery firmware understands nothing but a new firmware: no other item, not even removal.
    if (runsRecoveryFirmware())
    {
        menu.addItem(ZNVDeviceActions::firmwareRecoveryItem, ZgetUIText(zwallFirmwareRecoveryText),
                     ZisDeviceOnline());
        return true;
    }
    return ZNVTolvenControlDeviceGUIComponent::ZfillPopupMenu(menu);
}

void ZNVZwallDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    if (itemId == ZNVDeviceActions::firmwareRecoveryItem && ZgetPhysicalDevice() != nullptr)
        ZNVTolvenActions::ZrecoverFirmware(*ZgetPhysicalDevice(), ZNVTolvenActions::wallPanelRecovery,
                                           "ZNVZwallDeviceGUIComponent::ZperformPopupAction");
    else
        ZNVTolvenControlDeviceGUIComponent::ZperformPopupAction(itemId);
}

void ZNVZwallDeviceGUIComponent::paint(juce::Graphics& g)
{
    ZNVTolvenControlDeviceGUIComponent::paint(g);
    if (ZisUpdateInProgress())
        zpaintFirmwareUpdateOverlay(g);
}
