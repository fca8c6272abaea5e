#include "mainwindow/ZTolvenControlDeviceGUIComponent.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZObjectDefinition.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "gui/ZLastFolderChooser.h"
#include "model/ZBaseContainer.h"
#include "model/ZDocumentContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int controlMapMenuText = 246;
constexpr int controlPhysicalMenuText = 827;
constexpr int controlAssociateMenuText = 828;
constexpr int controlNoDeviceText = 255;
constexpr int controlSaveTitleMessage = 135;
constexpr int controlSaveFailedMessage = 136;
constexpr int controlSavedMessage = 137;
constexpr const char* controlMapLogText =
    "ZTolvenControlDeviceGUIComponent->ZperformPopupAction Unable to map device : ";
} // namespace

void ZTolvenControlDeviceGUIComponent::collectAssociableDevices()
{
    associableDevices.clearQuick();
    auto* model = ZgetDataModel();
    auto* project = model != nullptr ? dynamic_cast<ZBaseContainer*>(model->ZgetProjectContainer()) : nullptr;
    if (project == nullptr)
        return;
    int iterator = 0;
    while (auto* child = project->ZgetNextChild(iterator))
        if (auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(child))
            associableDevices.add(dsp);
}

bool ZTolvenControlDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    auto* device = ZgetDevice();
    if (ZgetDisplayMode() == 1)
        return true;
    if (device != nullptr && device->ZneedsConfigMap())
    {
        juce::PopupMenu physicalEntries;
        const int found = zaddSeriesEntries(physicalEntries);
        collectAssociableDevices();
        juce::PopupMenu dspEntries;
        for (int i = 0; i < associableDevices.size(); ++i)
        {
            auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(associableDevices.getUnchecked(i));
            const auto* definition = dsp->ZgetDefinition();
            dspEntries.addItem(firstAssociationItem + i,
                               dsp->ZgetName() + " ("
                                   + (definition != nullptr ? definition->ZgetName() : juce::String()) + ")",
                               true, dsp->ZisLinkedControlDevice(dynamic_cast<ZBaseObject*>(device)));
        }
        if (found > 0 && dspEntries.getNumItems() > 0)
        {
            juce::PopupMenu mapMenu;
            mapMenu.addSubMenu(ZgetUIText(controlPhysicalMenuText), physicalEntries);
            mapMenu.addSubMenu(ZgetUIText(controlAssociateMenuText), dspEntries);
            menu.addSubMenu(ZgetUIText(controlMapMenuText), mapMenu);
        }
        else if (found > 0)
            menu.addSubMenu(ZgetUIText(controlMapMenuText), physicalEntries);
        else if (dspEntries.getNumItems() > 0)
            menu.addSubMenu(ZgetUIText(controlAssociateMenuText), dspEntries);
        else
        {
            juce::PopupMenu none;
            none.addItem(noDeviceItem, ZgetUIText(controlNoDeviceText), false);
            menu.addSubMenu(ZgetUIText(controlMapMenuText), none);
        }
        menu.addSeparator();
    }
    if (ZSystemSettings::Zget().ZisSuperUser())
    {
        menu.addItem(exportControlPanelItem, "Export Universal Control Panel");
        menu.addSeparator();
    }
    return ZDeviceGUIComponent::ZfillPopupMenu(menu);
}

void ZTolvenControlDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    ZASSERT_MESSAGE_THREAD();
    if (itemId == exportControlPanelItem)
    {
        exportControlPanel();
        return;
    }
    if (itemId == noDeviceItem)
    {
        ZwriteLogString(ZLOG_DEBUG, "ZTolvenControlDeviceGUIComponent->ZperformPopupAction ID pressed : 1000");
        return;
    }
    if (itemId >= firstAssociationItem)
    {
        toggleAssociation(itemId - firstAssociationItem);
        return;
    }
    if (! zperformMappingItem(itemId, controlMapLogText))
        ZDeviceGUIComponent::ZperformPopupAction(itemId);
}

void ZTolvenControlDeviceGUIComponent::toggleAssociation(int index)
{
    auto* self = dynamic_cast<ZBaseObject*>(ZgetDataModel());
    if (self == nullptr || ! juce::isPositiveAndBelow(index, associableDevices.size()))
    {
        ZwriteLogString(ZLOG_DEBUG, controlMapLogText + juce::String(index));
        return;
    }
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(associableDevices.getUnchecked(index));
    if (dsp == nullptr)
        return;
    // The processor's lists refuse a panel they hold already, by pointer or by component id.
    if (dsp->ZisLinkedControlDevice(self))
        dsp->ZunlinkControlDevice(self);
    else if (dynamic_cast<ZTolvenControlDevice*>(self) != nullptr)
        dsp->ZlinkControlDevice(self);
    repaint();
}

void ZTolvenControlDeviceGUIComponent::exportControlPanel()
{
    auto* control = dynamic_cast<ZTolvenControlDevice*>(ZgetDataModel());
    if (control == nullptr)
        return;
    juce::File file;
    if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::save, ZgetMessageText(controlSaveTitleMessage),
                                  "*.xml", file))
        return;
    if (control->ZexportUniversalControlDesign(file))
        ZshowInformation(ZgetMessageText(controlSavedMessage));
    else
        ZwarnOkCancel(ZgetMessageText(controlSaveFailedMessage));
}
