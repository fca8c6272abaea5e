#include "mainwindow/ZNVDanteDeviceGUIComponent.h"

#include "dialogs/devicesetup/ZDeviceSetupDialogChoice.h"
#include "text/ZTextLookup.h"

ZNVDanteDeviceGUIComponent::ZNVDanteDeviceGUIComponent(ZPhysicalDevice* deviceToShow)
    : ZNVDeviceGUIComponent(deviceToShow)
{
}

bool ZNVDanteDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    // UI text 29 "Device Setup...".
    menu.addItem(deviceSetupItem, ZgetUIText(29), true);
    menu.addSeparator();
    return ZNVDeviceGUIComponent::ZfillPopupMenu(menu);
}

void ZNVDanteDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    if (itemId == deviceSetupItem)
        ZshowDeviceSetupDialog(ZgetPhysicalDevice());
    else
        ZNVDeviceGUIComponent::ZperformPopupAction(itemId);
}
