#include "mainwindow/ZQuarvineDeviceGUIComponent.h"

#include "app/ZAlerts.h"
#include "app/ZDSPDesignInfo.h"
#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "devices/ZBaseDevice.h"
#include "devices/ZFamilyDevices.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "dialogs/devicesetup/ZDeviceCardConfigWarningDialog.h"
#include "dialogs/devicesetup/ZDeviceCardConfigWarningScreen.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZConsoleDesignTemplateSelectionDialog.h"
#include "gui/ZConsoleNewPresetDialog.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLastFolderChooser.h"
#include "gui/ZModalDialogWindow.h"
#include "model/ZDSPBaseDevice.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

#include <array>

namespace
{
constexpr int copyToPresetMenuText = 311;
constexpr int createNewPresetText = 299;
constexpr int removeFromCurrentPresetText = 242;
constexpr int removeThirdPartyText = 505;
constexpr int itemsText = 506;
constexpr int importTemplateText = 853;
constexpr int importFileText = 248;
constexpr int importDeviceText = 249;
constexpr int exportFileText = 250;
constexpr int noDeviceText = 255;
constexpr int mapMenuText = 246;
constexpr int cardWarningText = 675;
constexpr int deviceChoiceTitleText = 546;
constexpr int overwriteQuestion = 138;
constexpr int chooseDesignFileMessage = 139;
constexpr int importedMessage = 141;
constexpr int badSignatureMessage = 142;
constexpr int noFileMessage = 395;
constexpr int chooseSaveFileMessage = 135;
constexpr int saveFailedMessage = 136;
constexpr int savedMessage = 137;
constexpr int notOnlineMessage = 284;
constexpr int loadedFromDeviceMessage = 285;
constexpr const char* mapLogText = "ZQuarvineDeviceGUIComponent->ZperformPopupAction Unable to map device : ";

juce::String macOf(const ZPhysicalDevice& physical)
{
    const auto* proxy = physical.ZgetProxy();
    const auto* identity = proxy != nullptr ? proxy->ZgetDeviceIdentity() : nullptr;
    return identity != nullptr ? ZDeviceGUIComponent::ZformatMacAddress(juce::MACAddress(identity->ZgetMacAddress()))
                               : juce::String();
}

bool isOnline(const ZPhysicalDevice& physical)
{
    const auto* proxy = physical.ZgetProxy();
    return proxy != nullptr ? proxy->ZisOnline() : physical.ZisOnline();
}

/** A design file chosen in the last used folder, which then becomes the chosen file's folder. */
bool chooseDesignFile(ZAlertHandler::FileRequest::Mode mode, int titleMessage, juce::File& file)
{
    return ZchooseFileInLastFolder(mode, ZgetMessageText(titleMessage), "*.sxml", file);
}
} // namespace

ZQuarvineDeviceGUIComponent::~ZQuarvineDeviceGUIComponent() = default;

ZDSPBaseDevice* ZQuarvineDeviceGUIComponent::zgetDSPDevice() const
{
    auto* device = ZgetDevice();
    auto* dsp = dynamic_cast<ZDSPBaseDevice*>(ZgetDataModel());
    return device != nullptr && dsp != nullptr && device->ZisDSPDevice() ? dsp : nullptr;
}

ZProjectContainer* ZQuarvineDeviceGUIComponent::zgetProject()
{
    auto* model = ZgetDataModel();
    return model != nullptr ? dynamic_cast<ZProjectContainer*>(model->ZgetProjectContainer()) : nullptr;
}

int ZQuarvineDeviceGUIComponent::ZgetPresetCount() const
{
    auto* device = ZgetDevice();
    return device != nullptr && device->ZgetDSPType() == 0 ? presetsDSPType0 : presets;
}

juce::String ZQuarvineDeviceGUIComponent::ZmappingEntryText(const juce::String& name, const juce::String& mac,
                                                             bool online, bool cardsDiffer)
{
    if (cardsDiffer)
        return name + " <" + mac + "> " + (online ? "" : "[OFF] ") + ZgetUIText(cardWarningText);
    return name + " <" + mac + ">" + (online ? "" : " [OFF]");
}

//==============================================================================
bool ZQuarvineDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    auto* device = ZgetDevice();
    if (ZgetDisplayMode() == 1 || device == nullptr)
        return true;

    if (auto* dsp = zgetDSPDevice())
    {
        menu.addSeparator();
        addPresetItems(menu, *dsp);
        if (dynamic_cast<ZQuarvineDevice*>(device) != nullptr && device->ZgetDSPType() == 0)
        {
            menu.addSeparator();
            if (dsp->ZhasThirdPartyConfig())
                menu.addItem(removeThirdPartyItem, ZgetUIText(removeThirdPartyText) + " - ("
                                                       + juce::String(dsp->ZgetThirdPartyConfigCount()) + " "
                                                       + ZgetUIText(itemsText) + ")");
            else
                menu.addItem(removeThirdPartyItem, ZgetUIText(removeThirdPartyText), false);
        }
        menu.addSeparator();
        addDesignItems(menu, *device);
    }
    if (device->ZneedsConfigMap())
        addMappingItems(menu, *device);
    return ZDeviceGUIComponent::ZfillPopupMenu(menu);
}

void ZQuarvineDeviceGUIComponent::addPresetItems(juce::PopupMenu& menu, ZDSPBaseDevice& dsp)
{
    auto* project = zgetProject();
    if (project == nullptr)
        return;
    juce::PopupMenu presetMenu;
    if (auto* names = project->ZgetPresetContainer())
    {
        bool someUnnamed = false;
        for (int n = 0; n < ZgetPresetCount(); ++n)
        {
            const auto name = names->ZgetPresetNameEntry(n);
            if (name.isEmpty())
            {
                someUnnamed = true;
                continue;
            }
            presetMenu.addItem(firstPresetItem + n, "(" + juce::String(n + 1) + ") - " + name, true, dsp.ZhasPreset(n));
        }
        if (someUnnamed)
        {
            presetMenu.addSeparator();
            presetMenu.addItem(newPresetItem, ZgetUIText(createNewPresetText));
        }
    }
    menu.addSubMenu(ZgetUIText(copyToPresetMenuText), presetMenu);
    const int current = project->ZgetCurrentPreset();
    menu.addItem(removeFromCurrentPresetItem, ZgetUIText(removeFromCurrentPresetText),
                 current != ZProjectContainer::noCurrentPreset && dsp.ZhasPreset(current));
}

void ZQuarvineDeviceGUIComponent::addDesignItems(juce::PopupMenu& menu, ZBaseDevice& device)
{
    // The import items follow the import flag and the export item the export flag.
    importCandidates.clearQuick();
    bool any = false;
    if (device.ZcanImportDesign())
    {
        if (ZDSPDesignInfo::ZgetInstance().ZhasTemplateForModel(device.ZgetModelName())
            || ZDSPDesignInfo::ZgetInstance().ZhasTemplateForModel(device.ZgetPhysicalModel()))
            menu.addItem(importFromTemplateItem, ZgetUIText(importTemplateText));
        menu.addItem(importFromFileItem, ZgetUIText(importFileText));
        if (auto* manager = ZPhysicalDeviceManager::ZgetInstance(); manager != nullptr)
            manager->ZfindPhysicalDevicesByModelName(device.ZgetPhysicalModel(), importCandidates);
        if (! importCandidates.isEmpty())
            menu.addItem(importFromDeviceItem, ZgetUIText(importDeviceText));
        any = true;
    }
    if (device.ZcanExportDesign())
    {
        menu.addItem(exportToFileItem, ZgetUIText(exportFileText));
        any = true;
    }
    if (any)
        menu.addSeparator();
}

void ZQuarvineDeviceGUIComponent::addMappingItems(juce::PopupMenu& menu, ZBaseDevice& device)
{
    zcollectFoundPhysicalDevices();
    // A processor on the network is compared with the design's cards (none where the design has
    // no option slots) and its Dante card.
    std::array<int, ZCardConnectivityComponent::numSlots> designCards {};
    int danteCard = 0;
    auto* cards = dynamic_cast<ZCardConnectivityComponent*>(ZgetDataModel());
    if (cards != nullptr)
    {
        if (dynamic_cast<ZQuarvineDevice*>(&device) != nullptr && cards->ZhasOptionCards())
            for (int slot = 0; slot < ZCardConnectivityComponent::numSlots; ++slot)
                designCards[(size_t) slot] = cards->ZgetSlotCardID(slot);
        danteCard = cards->ZgetDanteOptionCardID();
    }

    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    juce::PopupMenu mapMenu;
    for (int i = 0; i < foundPhysicalDevices.size(); ++i)
    {
        const auto id = foundPhysicalDevices.getUnchecked(i);
        auto* physical = manager != nullptr ? manager->ZgetPhysicalDevice(id) : nullptr;
        if (physical == nullptr)
        {
            cardMatchFlags.add(0);
            continue;
        }
        auto* tolven = dynamic_cast<ZTolvenPhysicalDevice*>(physical);
        const bool differ =
            tolven != nullptr && ! tolven->ZcompareCardConfig(designCards.data(), (int) designCards.size(), danteCard);
        cardMatchFlags.add(differ ? 0 : 1);
        const bool mapped = device.ZgetMappedDeviceID64() == id;
        mapMenu.addItem(firstFoundDeviceItem + i,
                        ZmappingEntryText(physical->ZgetDeviceName(), macOf(*physical), isOnline(*physical), differ),
                        true, mapped);
    }
    if (foundPhysicalDevices.isEmpty())
        mapMenu.addItem(noDeviceItem, ZgetUIText(noDeviceText), false);
    menu.addSubMenu(ZgetUIText(mapMenuText), mapMenu);
    menu.addSeparator();
}

//==============================================================================
void ZQuarvineDeviceGUIComponent::await(int dialogId)
{
    awaitedDialog = dialogId;
    ZaddModalDialogResultListener(this);
}

void ZQuarvineDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    ZASSERT_MESSAGE_THREAD();
    if (itemId >= firstPresetItem && itemId <= lastPresetItem)
    {
        zcallGUIComponentListeners([itemId](ZGUIComponentListener& l)
                                   { l.ZcopyValueToPreset(itemId - firstPresetItem); });
        return;
    }
    switch (itemId)
    {
        case newPresetItem:
            if (auto* project = zgetProject(); project != nullptr && project->ZgetPresetContainer() != nullptr
                                               && zgetDSPDevice() != nullptr)
            {
                await(newPresetDialog);
                ZConsoleNewPresetDialog::ZshowForNewPreset(project->ZgetPresetContainer(),
                                                           static_cast<unsigned int>(ZgetPresetCount()), true);
            }
            return;
        case removeFromCurrentPresetItem:
            if (auto* project = zgetProject())
                if (const int current = project->ZgetCurrentPreset(); current != ZProjectContainer::noCurrentPreset)
                    zcallGUIComponentListeners([current](ZGUIComponentListener& l) { l.ZremovePreset(current); });
            return;
        case removeThirdPartyItem:
            if (auto* dsp = zgetDSPDevice())
                dsp->ZremoveThirdPartyConfig(-1, 0);
            return;
        case importFromTemplateItem:
            if (dynamic_cast<ZTolvenDevice*>(ZgetDevice()) != nullptr && ZaskYesNo(ZgetMessageText(overwriteQuestion)))
            {
                // The template replaces the design while the dialog is up: the window opens on
                // the result.
                closeDesignWindow();
                await(templateDialog);
                ZConsoleDesignTemplateSelectionDialog::ZshowForDevice(ZgetDevice(), templateDialog);
            }
            return;
        case importFromFileItem:
            importFromFile();
            return;
        case importFromDeviceItem:
            chooseImportDevice();
            return;
        case exportToFileItem:
            exportToFile();
            return;
        case noDeviceItem:
            ZwriteLogString(ZLOG_DEBUG, "ZQuarvineDeviceGUIComponent->ZperformPopupAction ID pressed : 1000");
            return;
        default:
            break;
    }
    if (itemId >= firstFoundDeviceItem)
    {
        mapFoundDevice(itemId);
        return;
    }
    ZDeviceGUIComponent::ZperformPopupAction(itemId);
}

void ZQuarvineDeviceGUIComponent::mapFoundDevice(int itemId)
{
    const int index = itemId - firstFoundDeviceItem;
    if (! juce::isPositiveAndBelow(index, cardMatchFlags.size()))
    {
        zperformMappingItem(itemId, mapLogText); // logs the index outside the list
        return;
    }
    const auto id = foundPhysicalDevices[index];
    zperformMappingItem(itemId, mapLogText);
    auto* tolvenDevice = dynamic_cast<ZTolvenDevice*>(ZgetDevice());
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    auto* physical = manager != nullptr ? dynamic_cast<ZTolvenPhysicalDevice*>(manager->ZgetPhysicalDevice(id)) : nullptr;
    if (cardMatchFlags[index] == 0 && tolvenDevice != nullptr && physical != nullptr
        && tolvenDevice->ZgetMappedDeviceID64() == id)
    {
        auto* warning = ZDeviceCardConfigWarningDialog::ZgetInstance();
        warning->ZgetScreen().ZsetDevice(tolvenDevice, physical);
        ZshowModalDialog(warning, ZgetUIText(ZDeviceCardConfigWarningDialog::titleTextId), true, true, 0);
    }
}

void ZQuarvineDeviceGUIComponent::importFromFile()
{
    auto* dsp = zgetDSPDevice();
    auto* device = ZgetDevice();
    if (dsp == nullptr || ! ZaskYesNo(ZgetMessageText(overwriteQuestion)))
        return;
    juce::File file;
    if (! chooseDesignFile(ZAlertHandler::FileRequest::Mode::open, chooseDesignFileMessage, file))
        return;
    if (! file.existsAsFile())
    {
        ZwarnOkCancel(ZgetMessageText(noFileMessage));
        return;
    }
    if (device->ZhasFixedArchitecture() && ! ZverifyFileHash(file))
    {
        ZwarnOkCancel(ZgetMessageText(badSignatureMessage));
        return;
    }
    juce::String error;
    if (replaceDesign(*dsp, file, error))
        ZshowInformation(ZgetMessageText(importedMessage));
    else
        ZwarnOkCancel(error);
}

void ZQuarvineDeviceGUIComponent::exportToFile()
{
    auto* dsp = zgetDSPDevice();
    if (dsp == nullptr)
        return;
    juce::File file;
    if (! chooseDesignFile(ZAlertHandler::FileRequest::Mode::save, chooseSaveFileMessage, file))
        return;
    if (dsp->ZexportSchematic(file))
        ZshowInformation(ZgetMessageText(savedMessage));
    else
        ZwarnOkCancel(ZgetMessageText(saveFailedMessage));
}

void ZQuarvineDeviceGUIComponent::chooseImportDevice()
{
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    juce::StringArray texts;
    for (const auto id : importCandidates)
    {
        auto* physical = manager != nullptr ? manager->ZgetPhysicalDevice(id) : nullptr;
        texts.add(physical != nullptr ? physical->ZgetDeviceName() + " <" + macOf(*physical) + ">"
                                      : juce::String("Unknown device."));
    }
    auto* dialog = ZAsyncUserSelectionDialog::ZgetInstance();
    dialog->ZsetChoices(ZgetUIText(importDeviceText), texts);
    await(importChoiceDialog);
    ZshowModalDialog(dialog, ZgetUIText(deviceChoiceTitleText), true, false, importChoiceDialog);
}

void ZQuarvineDeviceGUIComponent::importFromDevice(int choice)
{
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    auto* dsp = zgetDSPDevice();
    if (! juce::isPositiveAndBelow(choice, importCandidates.size()) || manager == nullptr || dsp == nullptr)
        return;
    const auto id = importCandidates[choice];
    if (id == 0)
        return;
    auto* physical = manager->ZgetPhysicalDevice(id);
    if (physical == nullptr)
        return;
    auto* quarvine = dynamic_cast<ZQuarvineDSPPhysicalDevice*>(physical);
    auto* tolven = dynamic_cast<ZTolvenDSPPhysicalDevice*>(physical);
    if (! isOnline(*physical) || (quarvine == nullptr && tolven == nullptr))
    {
        ZwarnOkCancel(ZgetMessageText(notOnlineMessage));
        return;
    }

    // A file of this process alone: two programs importing from one device never share it.
    juce::TemporaryFile temporary(juce::File::getSpecialLocation(juce::File::tempDirectory)
                                      .getChildFile("zanvor_device_" + juce::String(id) + "_Schematic.xml"));
    const auto file = temporary.getFile();
    const bool written = quarvine != nullptr ? quarvine->ZexportDeviceSchamaticAndPresetToFile(file)
                                             : tolven->ZexportDeviceSchamaticAndPresetToFile(file);
    if (! written || ! file.existsAsFile())
    {
        file.deleteFile();
        ZwarnOkCancel(ZgetMessageText(saveFailedMessage));
        return;
    }
    juce::String error;
    const bool imported = replaceDesign(*dsp, file, error);
    file.deleteFile();
    if (imported)
        ZshowInformation(ZgetMessageText(loadedFromDeviceMessage));
    else
        ZwarnOkCancel(error);
}

bool ZQuarvineDeviceGUIComponent::replaceDesign(ZDSPBaseDevice& dsp, const juce::File& file, juce::String& error)
{
    closeDesignWindow();
    const bool imported = dsp.ZimportSchematic(file, error);
    openDesignWindow();
    return imported;
}

void ZQuarvineDeviceGUIComponent::closeDesignWindow()
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZcloseParameterPanel(this); });
}

void ZQuarvineDeviceGUIComponent::openDesignWindow()
{
    zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZguiComponentDoubleClickHandler(this); });
}

void ZQuarvineDeviceGUIComponent::ZmodalDialogResultCallback(int dialogId, int result)
{
    if (awaitedDialog == 0 || dialogId != awaitedDialog)
        return;
    awaitedDialog = 0;
    ZremoveModalDialogResultListener(this);
    switch (dialogId)
    {
        case newPresetDialog:
            if (result >= 0 && result < presets)
                zcallGUIComponentListeners([result](ZGUIComponentListener& l) { l.ZcopyValueToPreset(result); });
            break;
        case templateDialog:
            openDesignWindow();
            if (auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetExistingInstance();
                dialog != nullptr && dialog->ZwasTemplateApplied())
                ZshowInformation(ZgetMessageText(importedMessage));
            break;
        case importChoiceDialog:
            if (result == ZAsyncUserSelectionDialog::okCode)
                if (auto* dialog = ZAsyncUserSelectionDialog::ZgetExistingInstance())
                    importFromDevice(dialog->ZgetSelectedIndex());
            break;
        default:
            break;
    }
}

//==============================================================================
bool ZQuarvineDSPDeviceGUIComponent::ZholdsAnyPreset() const
{
    auto* dsp = zgetDSPDevice();
    if (dsp == nullptr)
        return false;
    for (int n = 0; n < ZgetPresetCount(); ++n)
        if (dsp->ZhasPreset(n))
            return true;
    return false;
}

void ZQuarvineDSPDeviceGUIComponent::paint(juce::Graphics& g)
{
    ZQuarvineDeviceGUIComponent::paint(g);
    if (ZgetDisplayMode() != 0 || ! ZholdsAnyPreset())
        return;
    g.setColour(juce::Colours::white);
    g.fillRoundedRectangle(2.0f, 2.0f, 8.0f, 8.0f, 1.0f);
    g.setColour(juce::Colours::red);
    g.fillEllipse(3.0f, 3.0f, 6.0f, 6.0f);
}

//==============================================================================
namespace
{
constexpr int webButtonText = 718;
constexpr int schedulerButtonText = 719;
constexpr int controllerButtonText = 720;
constexpr int canButtonText = 867;
constexpr int webTooltip = 34;
constexpr int schedulerTooltip = 35;
constexpr int controllerTooltip = 36;
constexpr int canTooltip = 206;
constexpr int touchPanelButtonText = 825;
constexpr int touchPanelTooltip = 36;
constexpr int editTouchDesignText = 826;
} // namespace

ZTolvenDSPDeviceGUIComponent::ZTolvenDSPDeviceGUIComponent(ZComponent* model) : ZTolvenDeviceGUIComponent(model)
{
    const struct
    {
        juce::TextButton& button;
        int text, tooltip;
    } buttons[] = { { webButton, webButtonText, webTooltip },
                    { schedulerButton, schedulerButtonText, schedulerTooltip },
                    { controllerButton, controllerButtonText, controllerTooltip },
                    { canButton, canButtonText, canTooltip },
                    { touchPanelButton, touchPanelButtonText, touchPanelTooltip } };
    for (const auto& b : buttons)
    {
        b.button.setButtonText(ZgetUIText(b.text));
        b.button.setTooltip(ZgetStatusText(b.tooltip));
        b.button.setColour(juce::TextButton::buttonColourId, juce::Colour(ZGUIColours::Editors::buttonPink));
        b.button.setColour(juce::TextButton::textColourOffId, juce::Colours::black);
        b.button.addListener(this);
    }
}

ZTolvenDSPDeviceGUIComponent::~ZTolvenDSPDeviceGUIComponent() = default;

bool ZTolvenDSPDeviceGUIComponent::readOptions()
{
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(ZgetDataModel());
    const bool web = dsp != nullptr && dsp->ZgetWebOption();
    const bool scheduler = dsp != nullptr && dsp->ZgetScheduleOption();
    const bool controller = dsp != nullptr && dsp->ZgetControllerOption();
    const bool can = dsp != nullptr && dsp->ZgetCANController() != nullptr;
    const bool touchPanels = dsp != nullptr && dsp->ZhasLinkedControlDevices();
    const bool changed = web != hasWeb || scheduler != hasScheduler || controller != hasController || can != hasCAN
        || touchPanels != hasTouchPanels;
    hasWeb = web;
    hasScheduler = scheduler;
    hasController = controller;
    hasCAN = can;
    hasTouchPanels = touchPanels;
    // Every shown button keeps its row free under the points.
    baseBottomMargin = buttonHeight
        * ((hasWeb ? 1 : 0) + (hasScheduler ? 1 : 0) + (hasController ? 1 : 0) + (hasCAN ? 1 : 0)
           + (hasTouchPanels ? 1 : 0));
    return changed;
}

void ZTolvenDSPDeviceGUIComponent::placeButtons()
{
    const struct
    {
        juce::TextButton& button;
        bool shown;
    } buttons[] = { { webButton, hasWeb },
                    { schedulerButton, hasScheduler },
                    { controllerButton, hasController },
                    { canButton, hasCAN },
                    { touchPanelButton, hasTouchPanels } };
    for (const auto& b : buttons)
    {
        if (b.shown)
            addAndMakeVisible(b.button);
        else
            removeChildComponent(&b.button);
    }
    resized();
}

void ZTolvenDSPDeviceGUIComponent::ZobjectInitialize()
{
    readOptions();
    ZTolvenDeviceGUIComponent::ZobjectInitialize();
    placeButtons();
}

void ZTolvenDSPDeviceGUIComponent::ZobtainDataFromModel()
{
    const bool changed = readOptions();
    ZTolvenDeviceGUIComponent::ZobtainDataFromModel();
    if (changed)
        placeButtons();
}

void ZTolvenDSPDeviceGUIComponent::resized()
{
    ZTolvenDeviceGUIComponent::resized();
    const int x = (getWidth() - buttonWidth) / 2;
    // The controller sits lowest, above the address line; the others stack upwards from it.
    int y = getHeight() - 12;
    if (hasController)
    {
        y = getHeight() - 32;
        controllerButton.setBounds(x, y, buttonWidth, buttonHeight);
    }
    for (const auto& [button, shown] : { std::pair<juce::TextButton*, bool> { &schedulerButton, hasScheduler },
                                         std::pair<juce::TextButton*, bool> { &canButton, hasCAN },
                                         std::pair<juce::TextButton*, bool> { &webButton, hasWeb },
                                         std::pair<juce::TextButton*, bool> { &touchPanelButton, hasTouchPanels } })
        if (shown)
        {
            y -= buttonHeight;
            button->setBounds(x, y, buttonWidth, buttonHeight);
        }
}

void ZTolvenDSPDeviceGUIComponent::requestEditor(int kind, ZBaseObject* device)
{
    zcallGUIComponentListeners([this, kind, device](ZGUIComponentListener& l)
                               { l.ZguiComponentEditRequestHandler(this, kind, device); });
}

juce::PopupMenu ZTolvenDSPDeviceGUIComponent::ZgetTouchPanelMenu() const
{
    juce::PopupMenu menu;
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(ZgetDataModel());
    if (dsp == nullptr)
        return menu;
    const auto devices = dsp->ZgetLinkedControlDevices();
    for (int i = 0; i < devices.size(); ++i)
        if (auto* panel = dynamic_cast<ZTolvenControlDevice*>(devices.getUnchecked(i)))
            menu.addItem(i + 1, ZgetUIText(editTouchDesignText) + panel->ZgetName());
    return menu;
}

void ZTolvenDSPDeviceGUIComponent::ZperformTouchPanelAction(int itemId, const juce::Array<juce::uint16>& shownIds)
{
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(ZgetDataModel());
    if (dsp == nullptr || itemId < 1 || itemId > shownIds.size())
        return;
    const auto id = shownIds.getUnchecked(itemId - 1);
    // The lists may have changed while the menu was open: the panel is looked up again by its id.
    const auto ids = dsp->ZgetLinkedControlDeviceIDs();
    const auto devices = dsp->ZgetLinkedControlDevices();
    const int index = ids.indexOf(id);
    auto* panel = index >= 0 && index < devices.size()
        ? dynamic_cast<ZTolvenControlDevice*>(devices.getUnchecked(index))
        : nullptr;
    if (panel == nullptr)
    {
        ZwriteLogString(ZLOG_DEBUG,
                        "ZTolvenDSPDeviceGUIComponent: the chosen touch panel is no longer bound. ID:"
                            + juce::String(id));
        return;
    }
    requestEditor(id == ZTolvenDSPDevice::embeddedControlId ? ownTouchPanelEditor : touchPanelEditor, panel);
}

void ZTolvenDSPDeviceGUIComponent::showTouchPanelMenu()
{
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(ZgetDataModel());
    if (dsp == nullptr)
        return;
    auto menu = ZgetTouchPanelMenu();
    if (menu.getNumItems() == 0)
        return;
    // The block may be deleted before the menu is answered.
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&touchPanelButton),
                       [block = juce::Component::SafePointer<ZTolvenDSPDeviceGUIComponent>(this),
                        ids = dsp->ZgetLinkedControlDeviceIDs()](int itemId)
                       {
                           if (block != nullptr)
                               block->ZperformTouchPanelAction(itemId, ids);
                       });
}

void ZTolvenDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button == &webButton)
        requestEditor(webEditor);
    else if (button == &schedulerButton)
        requestEditor(schedulerEditor);
    else if (button == &controllerButton)
        requestEditor(controllerEditor);
    else if (button == &canButton)
        requestEditor(canEditor);
    else if (button == &touchPanelButton && hasTouchPanels)
        showTouchPanelMenu();
}

bool ZTolvenDSPDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    if (ZgetDisplayMode() != 1)
    {
        if (hasWeb)
            menu.addItem(webItem, ZgetStatusText(webTooltip));
        if (hasScheduler)
            menu.addItem(schedulerItem, ZgetStatusText(schedulerTooltip));
        if (hasController)
            menu.addItem(controllerItem, ZgetStatusText(controllerTooltip));
        if (hasWeb || hasScheduler || hasController)
            menu.addSeparator();
    }
    return ZTolvenDeviceGUIComponent::ZfillPopupMenu(menu);
}

void ZTolvenDSPDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    switch (itemId)
    {
        case webItem:
            requestEditor(webEditor);
            return;
        case schedulerItem:
            requestEditor(schedulerEditor);
            return;
        case controllerItem:
            requestEditor(controllerEditor);
            return;
        default:
            ZTolvenDeviceGUIComponent::ZperformPopupAction(itemId);
    }
}
