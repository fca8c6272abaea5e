#include "mainwindow/ZDanteDeviceGUIComponent.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "devices/ZBaseDevice.h"
#include "devices/ZTolvenBaseDevice.h"
#include "dialogs/ZConsoleDeviceIPMappingDialog.h"
#include "model/ZIO.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int danteMapMenuText = 246;
constexpr int danteNoDeviceText = 255;
constexpr int danteMappingMenuText = 637;
constexpr int danteControlIPMenuText = 638;
constexpr int danteSetupIPText = 639;
constexpr int danteInvalidIPMessage = 53;
constexpr const char* danteMapLogText = "ZDanteDeviceGUIComponent->ZperformPopupAction Unable to map device : ";

/** The proxy's MAC as the menus show it; empty without one or for the null address. */
juce::String danteEntryMac(const ZDeviceProxy* proxy)
{
    const auto* bytes = proxy != nullptr ? proxy->ZgetMacAddress() : nullptr;
    if (bytes == nullptr)
        return {};
    const juce::MACAddress mac(bytes);
    return mac.isNull() ? juce::String() : ZDeviceGUIComponent::ZformatMacAddress(mac);
}
} // namespace

ZDanteDeviceGUIComponent::~ZDanteDeviceGUIComponent()
{
    ZremoveModalDialogResultListener(this);
}

juce::String ZDanteDeviceGUIComponent::ZmappingEntryText(const juce::String& name, const juce::String& mac, bool online)
{
    return name + " <" + mac + ">" + (online ? "" : " [OFF]");
}

int ZDanteDeviceGUIComponent::ZgetDantePointCount(int direction) const
{
    auto* device = dynamic_cast<ZConnectivityComponent*>(ZgetDevice());
    if (device == nullptr)
        return 0;
    int count = 0;
    for (auto* point : direction == 1 ? device->ZgetOutputPoints() : device->ZgetInputPoints())
        if (point != nullptr && point->ZgetPointType() == dantePointType)
            ++count;
    return count;
}

bool ZDanteDeviceGUIComponent::zaddDanteItems(juce::PopupMenu& menu)
{
    auto* device = ZgetDevice();
    if (device == nullptr)
        return false;

    juce::PopupMenu mappingMenu, controlMenu;
    const bool mapping = device->ZneedsConfigMap();
    const bool control = device->ZhasControlMap();
    if (mapping)
    {
        foundPhysicalDevices.clearQuick();
        cardMatchFlags.clearQuick();
        auto* manager = ZPhysicalDeviceManager::ZgetInstance();
        if (manager == nullptr
            || ! manager->ZfindDanteDevicesByChannelCounts(ZgetDantePointCount(0), ZgetDantePointCount(1),
                                                           foundPhysicalDevices))
        {
            mappingMenu.addItem(noDeviceItem, ZgetUIText(danteNoDeviceText), false);
        }
        else
        {
            for (int i = 0; i < foundPhysicalDevices.size(); ++i)
            {
                const auto id = foundPhysicalDevices.getUnchecked(i);
                auto* physical = manager->ZgetPhysicalDevice(id);
                if (physical == nullptr)
                    continue;
                const auto* proxy = physical->ZgetProxy();
                const auto name = proxy != nullptr ? proxy->ZgetDeviceName() : juce::String();
                const bool online = proxy != nullptr ? proxy->ZisOnline() : physical->ZisOnline();
                mappingMenu.addItem(firstFoundDeviceItem + i, ZmappingEntryText(name, danteEntryMac(proxy), online),
                                    true, device->ZgetMappedDeviceID64() == id);
            }
        }
    }
    if (control)
    {
        if (device->ZhasMappedControlIP())
            controlMenu.addItem(controlIPItem, "(" + device->ZgetMappedControlIP() + ") - Change IP setting ...", true,
                                true);
        else
            controlMenu.addItem(controlIPItem, ZgetUIText(danteSetupIPText), true, false);
    }
    if (! mapping && ! control)
        return false;

    juce::PopupMenu mapMenu;
    if (mapping)
        mapMenu.addSubMenu(ZgetUIText(danteMappingMenuText), mappingMenu);
    if (control)
        mapMenu.addSubMenu(ZgetUIText(danteControlIPMenuText), controlMenu);
    menu.addSubMenu(ZgetUIText(danteMapMenuText), mapMenu);
    menu.addSeparator();
    return true;
}

bool ZDanteDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    if (ZgetDisplayMode() != 1)
        zaddDanteItems(menu);
    return ZDeviceGUIComponent::ZfillPopupMenu(menu);
}

bool ZDanteDeviceGUIComponent::zperformDanteItem(int itemId)
{
    ZASSERT_MESSAGE_THREAD();
    if (itemId == controlIPItem)
    {
        openIPDialog();
        return true;
    }
    if (itemId == noDeviceItem)
    {
        ZwriteLogString(ZLOG_DEBUG, "ZDanteDeviceGUIComponent->ZperformPopupAction ID pressed : 1000");
        return true;
    }
    // Items between the "none" item and the first candidate cannot come from this menu.
    if (itemId > noDeviceItem && itemId < firstFoundDeviceItem)
    {
        ZwriteLogString(ZLOG_DEBUG, danteMapLogText + juce::String(itemId - firstFoundDeviceItem));
        return true;
    }
    return zperformMappingItem(itemId, danteMapLogText);
}

void ZDanteDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    if (! zperformDanteItem(itemId))
        ZDeviceGUIComponent::ZperformPopupAction(itemId);
}

void ZDanteDeviceGUIComponent::openIPDialog()
{
    auto* device = ZgetDevice();
    if (device == nullptr)
        return;
    ZaddModalDialogResultListener(this);
    awaitingIPDialog = true;
    ZConsoleDeviceIPMappingDialog::ZshowForDevice(device->ZgetMappedControlIP(), device->ZgetControlDriverAttributes(),
                                                  device->ZgetControlDriverDefinition(), ipMappingDialogId);
}

void ZDanteDeviceGUIComponent::ZmodalDialogResultCallback(int dialogId, int result)
{
    ZASSERT_MESSAGE_THREAD();
    if (dialogId != ipMappingDialogId || ! awaitingIPDialog)
        return;
    ZremoveModalDialogResultListener(this);
    awaitingIPDialog = false;
    auto* dialog = ZConsoleDeviceIPMappingDialog::ZgetExistingInstance();
    if (result != ZConsoleDeviceIPMappingDialog::okCode || dialog == nullptr)
    {
        repaint();
        return;
    }
    applyControlIP(dialog->ZgetControlIP());
    repaint();
}

void ZDanteDeviceGUIComponent::applyControlIP(const juce::String& text)
{
    auto* device = dynamic_cast<ZTolvenBaseDevice*>(ZgetDevice());
    if (device == nullptr)
        return;
    if (text.isEmpty())
    {
        device->ZclearMappedControlIP();
        device->ZmarkModified(true);
        return;
    }
    if (text == device->ZgetMappedControlIP())
    {
        device->ZmarkModified(true);
        return;
    }
    juce::String warning = ZgetMessageText(danteInvalidIPMessage);
    std::uint8_t address[4] {};
    if (! ZparseIPText(text, address) || device->ZqueryDevices(text, warning))
    {
        ZwarnOkCancel(warning);
        openIPDialog();
        return;
    }
    device->ZsetMappedControlIP(text);
    device->ZmarkModified(true);
}
