#include "mainwindow/ZNVIP232DeviceGUIComponent.h"

#include "dialogs/devicesetup/ZDeviceSetupDialogChoice.h"
#include "text/ZTextLookup.h"

ZNVIP232DeviceGUIComponent::ZNVIP232DeviceGUIComponent(ZPhysicalDevice* deviceToShow)
    : ZNVDeviceGUIComponent(deviceToShow)
{
}

bool ZNVIP232DeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    // UI text 29 "Device Setup...".
    menu.addItem(deviceSetupItem, ZgetUIText(29), true);
    menu.addSeparator();
    return ZNVDeviceGUIComponent::ZfillPopupMenu(menu);
}

void ZNVIP232DeviceGUIComponent::ZperformPopupAction(int itemId)
{
    if (itemId == deviceSetupItem)
        ZshowDeviceSetupDialog(ZgetPhysicalDevice());
    else
        ZNVDeviceGUIComponent::ZperformPopupAction(itemId);
}
