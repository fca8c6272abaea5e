#include "mainwindow/ZNVTolvenDSPDeviceGUIComponent.h"

#include "app/ZAlerts.h"
#include "gui/ZModalDialogResultListener.h"
#include "mainwindow/ZNVDeviceActions.h"
#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "mainwindow/ZNVTolvenActions.h"
#include "physical/ZDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

namespace
{
using TolvenItem = ZNVDeviceActions::Item;

// UI text 570 "Open Device Configuration".
constexpr int tolvenOpenText = 570;
// UI text 753 "Firmware Recovery", UI text 250 "Export Device Design to File ...".
constexpr int tolvenRecoveryText = 753;
constexpr int tolvenExportText = 250;
// Message 207: a firmware upgrade erases all data on the device.
constexpr int tolvenUpgradeWarning = 207;
// The proxy's data state once the device's data has been read.
constexpr int tolvenDataReady = 1;

const juce::String tolvenDSPOwner = "ZNVTolvenDSPDeviceGUIComponent";
} // namespace

//==============================================================================
ZTolvenPhysicalDevice* ZNVTolvenDeviceGUIComponent::zgetTolvenDevice() const
{
    return dynamic_cast<ZTolvenPhysicalDevice*>(ZgetPhysicalDevice());
}

void ZNVTolvenDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    // The family offers the recovery boot where the model allows it; only a Tolven device can
    // be sent it.
    if (itemId == TolvenItem::recoveryBootItem && zgetTolvenDevice() != nullptr)
        ZNVTolvenActions::ZbootIntoRecovery(*zgetTolvenDevice());
    else
        ZNVQuarvineDeviceGUIComponent::ZperformPopupAction(itemId);
}

//==============================================================================
ZNVTolvenDSPDeviceGUIComponent::ZNVTolvenDSPDeviceGUIComponent(ZPhysicalDevice* deviceToShow)
    : ZNVTolvenDeviceGUIComponent(deviceToShow), openButton(ZgetUIText(tolvenOpenText))
{
    openButton.setEnabled(false);
    openButton.addListener(this);
    addAndMakeVisible(openButton);
}

ZNVTolvenDSPDeviceGUIComponent::~ZNVTolvenDSPDeviceGUIComponent()
{
    openButton.removeListener(this);
}

bool ZNVTolvenDSPDeviceGUIComponent::zrunsRecoveryFirmware() const
{
    auto* id = identity();
    return id != nullptr && (id->ZgetStatusWord1() & recoveryFirmwareBit) != 0;
}

bool ZNVTolvenDSPDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    const bool online = ZisDeviceOnline();
    // Recovery firmware understands nothing but a new firmware: no other item, not even removal.
    if (zrunsRecoveryFirmware())
    {
        menu.addItem(TolvenItem::firmwareRecoveryItem, ZgetUIText(tolvenRecoveryText), online);
        return true;
    }
    // Only a processor holds a design to export (a ZWP plate shows this tile too).
    if (dynamic_cast<ZTolvenDSPPhysicalDevice*>(ZgetPhysicalDevice()) != nullptr)
    {
        menu.addItem(TolvenItem::exportDesignItem, ZgetUIText(tolvenExportText),
                     online && zgetDataState() == tolvenDataReady);
        menu.addSeparator();
    }
    zfillFamilyMenu(menu);
    return true;
}

void ZNVTolvenDSPDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    ZASSERT_MESSAGE_THREAD();
    auto* device = zgetTolvenDevice();
    if (device == nullptr)
    {
        ZNVTolvenDeviceGUIComponent::ZperformPopupAction(itemId);
        return;
    }
    switch (itemId)
    {
        case TolvenItem::firmwareUpdateItem:
            if (ZaskOkCancel(ZgetMessageText(tolvenUpgradeWarning)))
                startFirmwareUpgrade(mainFirmwarePart, device->ZgetBootID());
            break;
        case TolvenItem::ioCardUpdateAllItem:
            startFirmwareUpgrade(allCardsPart, ioCardFirmwareList);
            break;
        case TolvenItem::ioCardUpdateSingleItem:
        case TolvenItem::biosUpgradeItem:
            // No list of versions: straight to the file chooser.
            startFirmwareUpgrade(singleCardOrBiosPart, 0);
            break;
        case TolvenItem::muteItem:
        case TolvenItem::unmuteItem:
            ZNVDeviceActions::ZconfirmAndMuteDevice(*device, itemId == TolvenItem::muteItem);
            break;
        case TolvenItem::exportDesignItem:
            if (auto* processor = dynamic_cast<ZTolvenDSPPhysicalDevice*>(device))
                zexportDesign([processor](const juce::File& file)
                              { return processor->ZexportDeviceSchamaticAndPresetToFile(file); });
            break;
        case TolvenItem::firmwareRecoveryItem:
            ZNVTolvenActions::ZrecoverFirmware(*device, ZNVTolvenActions::processorRecovery,
                                               tolvenDSPOwner + "->ZperformPopupAction");
            break;
        default:
            ZNVTolvenDeviceGUIComponent::ZperformPopupAction(itemId);
            break;
    }
}

void ZNVTolvenDSPDeviceGUIComponent::startFirmwareUpgrade(int part, std::uint16_t listKey)
{
    firmwarePart = part;
    awaitingFirmwareChoice = true;
    firmwareChoice.Zstart(*this, listKey, firmwareVersionPrompt);
}

void ZNVTolvenDSPDeviceGUIComponent::ZmodalDialogResultCallback(int dialogId, int result)
{
    // The family's own prompts share id 1; this one is told apart by the tile waiting for it.
    if (dialogId != firmwareVersionPrompt || ! awaitingFirmwareChoice)
    {
        ZNVTolvenDeviceGUIComponent::ZmodalDialogResultCallback(dialogId, result);
        return;
    }
    ZremoveModalDialogResultListener(this);
    awaitingFirmwareChoice = false;
    if (result == 0)
        finishFirmwareUpgrade();
}

void ZNVTolvenDSPDeviceGUIComponent::finishFirmwareUpgrade()
{
    auto* device = zgetTolvenDevice();
    if (device == nullptr)
        return;
    const int firmwareType = device->ZgetFirmwareType();
    // Single cards and the front panel take ".xfw" images, the main board and all cards packages.
    const juce::String pattern = firmwarePart == singleCardOrBiosPart ? "*.xfw" : "*.zip";
    const auto file = firmwareChoice.ZtakeFile(pattern, tolvenDSPOwner + "->ZmodalDialogResultCallback");
    if (file != juce::File())
        ZNVFirmwareChoice::Zupgrade(*device, firmwareType, firmwarePart, file);
}

//==============================================================================
void ZNVTolvenDSPDeviceGUIComponent::ZrefreshControls()
{
    ZNVTolvenDeviceGUIComponent::ZrefreshControls();
    zrefreshConfigurationButton(openButton);
}

void ZNVTolvenDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button != &openButton)
    {
        ZNVTolvenDeviceGUIComponent::buttonClicked(button);
        return;
    }
    if (auto* device = ZgetPhysicalDevice())
        zcallListeners([this, device](ZNVDeviceGUIComponentListener& listener)
                       { listener.ZopenDeviceDesignRequest(device, getX(), getY()); });
}

void ZNVTolvenDSPDeviceGUIComponent::resized()
{
    ZNVTolvenDeviceGUIComponent::resized();
    openButton.setBounds(70, getHeight() - 30, getWidth() - 140, 20);
}
