#include "mainwindow/ZNVQuarvineDeviceGUIComponent.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "dialogs/devicesetup/ZDeviceSetupDialogChoice.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZLastFolderChooser.h"
#include "gui/ZModalDialogWindow.h"
#include "gui/ZSharedGUIResources.h"
#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "net/ZSerialPort.h"
#include "physical/ZDeviceID.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
const juce::String quarvineTileName = "ZNVQuarvineDeviceGUIComponent";

constexpr std::uint32_t flashingFlag = 0x2;
constexpr std::uint32_t mutedFlag = 0x4;
constexpr std::uint32_t clockOutOfStepFlag = 0x2;
constexpr std::uint32_t outdatedFirmwareFlag = 0x4;
constexpr std::uint32_t incompatibleFirmwareFlag = 0x8;

constexpr int imageFirmwareType = 1;
} // namespace

void ZNVQuarvineDeviceGUIComponent::ZsetSerialPortSource(std::function<juce::StringPairArray()> source)
{
    ZsetOfferedSerialPortSource(std::move(source));
}

ZNVQuarvineDeviceGUIComponent::ZNVQuarvineDeviceGUIComponent(ZPhysicalDevice* deviceToShow)
    : ZNVDeviceGUIComponent(deviceToShow)
{
}

ZNVQuarvineDeviceGUIComponent::~ZNVQuarvineDeviceGUIComponent()
{
    ZremoveModalDialogResultListener(this);
}

//==============================================================================
ZQuarvinePhysicalDevice* ZNVQuarvineDeviceGUIComponent::zgetQuarvineDevice() const
{
    return dynamic_cast<ZQuarvinePhysicalDevice*>(ZgetPhysicalDevice());
}

ZQuarvineDeviceProxy* ZNVQuarvineDeviceGUIComponent::zgetQuarvineProxy() const
{
    auto* device = ZgetPhysicalDevice();
    return device != nullptr ? dynamic_cast<ZQuarvineDeviceProxy*>(device->ZgetProxy()) : nullptr;
}

bool ZNVQuarvineDeviceGUIComponent::zhasCapability(ZQuarvineDeviceProxy::Capability capability) const
{
    auto* proxy = zgetQuarvineProxy();
    return proxy != nullptr && proxy->ZhasCapability(capability);
}

int ZNVQuarvineDeviceGUIComponent::zgetDataState() const
{
    auto* device = ZgetPhysicalDevice();
    return device != nullptr && device->ZgetProxy() != nullptr ? device->ZgetProxy()->ZgetState() : 0;
}

bool ZNVQuarvineDeviceGUIComponent::zisLoggedIn() const
{
    auto* device = zgetQuarvineDevice();
    return device != nullptr && device->ZisAccessGranted();
}

//==============================================================================
bool ZNVQuarvineDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    zfillFamilyMenu(menu);
    return true;
}

void ZNVQuarvineDeviceGUIComponent::zfillFamilyMenu(juce::PopupMenu& menu)
{
    using namespace ZNVDeviceActions;
    using Q = ZQuarvineDeviceProxy;
    auto* device = zgetQuarvineDevice();
    auto* proxy = zgetQuarvineProxy();
    if (device != nullptr && proxy != nullptr)
    {
        const bool online = ZisDeviceOnline();
        auto* identity = proxy->ZgetDeviceIdentity();
        const std::uint32_t word1 = identity != nullptr ? identity->ZgetStatusWord1() : 0;
        const std::uint32_t word2 = device->ZgetModeFlags();
        const bool muted = (word1 & mutedFlag) != 0;
        const bool flashing = (word1 & flashingFlag) != 0;
        const bool clearing = zhasCapability(Q::capabilityClearData);
        const bool upgrading = zhasCapability(Q::capabilityFirmwareUpgrade);

        if (proxy->ZsupportsLogin())
        {
            const bool loggedIn = zisLoggedIn();
            menu.addItem(loginItem, ZgetUIText(27), online && ! loggedIn);
            menu.addItem(logoutItem, ZgetUIText(28), online && loggedIn);
            menu.addSeparator();
        }
        menu.addItem(deviceSetupItem, ZgetUIText(29), true);
        menu.addSeparator();
        if (zhasCapability(Q::capabilityMute))
        {
            menu.addItem(muteItem, ZgetUIText(31), online && ! muted);
            menu.addItem(unmuteItem, ZgetUIText(32), online && muted);
            menu.addSeparator();
        }
        if (zhasCapability(Q::capabilityFlash))
        {
            menu.addItem(flashItem, ZgetUIText(33), online && ! flashing);
            menu.addItem(stopFlashItem, ZgetUIText(34), online && flashing);
            menu.addSeparator();
        }
        if (clearing)
            menu.addItem(clearUserDataItem, ZgetUIText(36), online);
        if (zhasCapability(Q::capabilityCheckClock) && (word2 & clockOutOfStepFlag) != 0)
            menu.addItem(clockSyncItem, ZgetUIText(684), online);
        if (upgrading)
        {
            menu.addSeparator();
            menu.addItem(firmwareUpdateItem, ZgetUIText(30), online);
        }
        if (zoffersCardAndBiosUpgrades())
        {
            if (zhasCapability(Q::capabilityFrontPanelFirmwareUpgrade))
                menu.addItem(biosUpgradeItem, "Front Panel BIOS Upgrade", online);
            if (zhasCapability(Q::capabilityIOFirmwareUpgrade))
            {
                menu.addItem(ioCardUpdateAllItem, ZgetUIText(985), online);
                menu.addItem(ioCardUpdateSingleItem, ZgetUIText(986), online);
            }
        }
        if (device->ZcanTarskRecover() && ZSystemSettings::Zget().ZgetAdvancedManagement())
        {
            menu.addSeparator();
            menu.addItem(recoveryBootItem, ZgetUIText(765), online);
        }
        if (upgrading && ! online && device->ZgetFirmwareType() == imageFirmwareType)
            menu.addItem(usbRecoveryItem, ZgetUIText(678), true);
        if (clearing || upgrading)
            menu.addSeparator();
        if (online && zgetDataState() == ZDeviceProxy::stateTCPError)
        {
            menu.addItem(resynchroniseItem, ZgetUIText(783), true);
            menu.addSeparator();
        }
        if (proxy->ZisRemoteDevice())
        {
            menu.addItem(reconnectWanItem, ZgetUIText(931), ! online);
            menu.addSeparator();
        }
        if (zhasCapability(Q::capabilityRemoteReset))
        {
            menu.addItem(rebootItem, ZgetUIText(37), online);
            menu.addSeparator();
        }
    }
    ZNVDeviceGUIComponent::ZfillPopupMenu(menu);
}

//==============================================================================
void ZNVQuarvineDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    ZASSERT_MESSAGE_THREAD();
    using namespace ZNVDeviceActions;
    auto* device = zgetQuarvineDevice();
    if (device == nullptr)
    {
        ZNVDeviceGUIComponent::ZperformPopupAction(itemId);
        return;
    }
    switch (itemId)
    {
        case loginItem:
        case logoutItem:
            ZperformCommonAction(itemId, *device, quarvineTileName);
            ZrefreshControls();
            repaint();
            return;
        case deviceSetupItem:
            ZshowDeviceSetupDialog(device);
            return;
        case firmwareUpdateItem:
            startFirmwareUpgrade();
            return;
        case exportDesignItem:
            ZwriteLogString(ZLOG_DEBUG,
                            quarvineTileName + "->ZperformPopupAction ID pressed : " + juce::String(itemId));
            return;
        case usbRecoveryItem:
            startUSBRecovery();
            return;
        case resynchroniseItem:
            if (auto* proxy = zgetQuarvineProxy())
                proxy->ZsetDataSynchronised(false);
            return;
        case reconnectWanItem:
        {
            juce::String errorText;
            if (! device->ZreconnectWanDevice(errorText) && errorText.isNotEmpty())
                ZwarnOkCancel(errorText);
            return;
        }
        default:
            if (! ZperformCommonAction(itemId, *device, quarvineTileName))
                ZNVDeviceGUIComponent::ZperformPopupAction(itemId);
            return;
    }
}

void ZNVQuarvineDeviceGUIComponent::awaitPrompt(int dialogId)
{
    awaitedPrompt = dialogId;
    ZaddModalDialogResultListener(this);
}

void ZNVQuarvineDeviceGUIComponent::startFirmwareUpgrade()
{
    auto* device = zgetQuarvineDevice();
    if (device == nullptr || ! ZaskOkCancel(ZgetMessageText(207)))
        return;
    awaitedPrompt = firmwareVersionPrompt;
    firmwareChoice.Zstart(*this, device->ZgetBootID(), firmwareVersionPrompt);
}

void ZNVQuarvineDeviceGUIComponent::finishFirmwareUpgrade()
{
    auto* device = zgetQuarvineDevice();
    if (device == nullptr)
        return;
    const int type = device->ZgetFirmwareType();
    const auto pattern = ZNVFirmwareChoice::ZpatternForType(type, false, quarvineTileName);
    if (pattern.isEmpty())
        return;
    const auto file = firmwareChoice.ZtakeFile(pattern, quarvineTileName);
    if (file != juce::File())
        ZNVFirmwareChoice::Zupgrade(*device, type, 1, file);
}

void ZNVQuarvineDeviceGUIComponent::startUSBRecovery()
{
    if (zgetQuarvineDevice() == nullptr)
        return;
    if (! ZaskOkCancel(ZgetMessageText(244)) || ! ZaskOkCancel(ZgetMessageText(215)))
        return;
    juce::File chosen;
    if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::open, ZgetMessageText(215), "*.img", chosen))
        return;
    usbRecoveryFile = chosen;

    usbPorts = ZlistOfferedSerialPorts();
    auto* dialog = ZAsyncUserSelectionDialog::ZgetInstance();
    dialog->ZsetChoices(ZgetMessageText(245), usbPorts.getAllKeys());
    awaitPrompt(serialPortPrompt);
    ZshowModalDialog(dialog, ZgetUIText(679), true, false, serialPortPrompt);
}

void ZNVQuarvineDeviceGUIComponent::finishUSBRecovery()
{
    auto* device = zgetQuarvineDevice();
    const int index = ZAsyncUserSelectionDialog::ZgetInstance()->ZgetSelectedIndex();
    if (device == nullptr || ! juce::isPositiveAndBelow(index, usbPorts.size()))
        return;
    // The port by its device path: the friendly name is only what the user reads.
    const auto port = usbPorts.getAllValues()[index];
    if (! usbRecoveryFile.existsAsFile())
    {
        ZwriteLogString(ZLOG_DEBUG,
                        quarvineTileName + "->ZmodalDialogResultCallback Cannot locate firmware file: "
                            + usbRecoveryFile.getFileName());
        return;
    }
    juce::String errorText;
    if (! device->ZupgradeFirmwareOverUSB(0, port, usbRecoveryFile, errorText))
    {
        ZwarnOkCancel(errorText);
        return;
    }
    auto* dialog = ZConsoleDeviceUSBUpgradeDialog::ZgetInstance();
    dialog->ZsetBoard(device, 0);
    awaitPrompt(usbProgressPrompt);
    ZshowModalDialog(dialog, ZgetUIText(ZConsoleDeviceUSBUpgradeDialog::titleText), true, false, usbProgressPrompt);
}

void ZNVQuarvineDeviceGUIComponent::ZmodalDialogResultCallback(int dialogId, int result)
{
    ZASSERT_MESSAGE_THREAD();
    // Every requester hears every answer: only the prompt this tile opened is its own.
    if (dialogId != awaitedPrompt)
        return;
    ZremoveModalDialogResultListener(this);
    awaitedPrompt = 0;
    switch (dialogId)
    {
        case firmwareVersionPrompt:
            if (result == ZAsyncUserSelectionDialog::okCode)
                finishFirmwareUpgrade();
            return;
        case serialPortPrompt:
            if (result == ZAsyncUserSelectionDialog::okCode)
                finishUSBRecovery();
            return;
        case usbProgressPrompt:
            if (result == -1)
                if (auto* device = zgetQuarvineDevice())
                    device->ZabortTransfer();
            return;
        default:
            return;
    }
}

//==============================================================================
void ZNVQuarvineDeviceGUIComponent::ZobtainDataFromModel()
{
    ZNVDeviceGUIComponent::ZobtainDataFromModel();
    ZrefreshControls();
}

void ZNVQuarvineDeviceGUIComponent::ZsetDeviceExtendedStatus(std::uint32_t status)
{
    const bool changed = status != ZgetStatusWord2();
    ZNVDeviceGUIComponent::ZsetDeviceExtendedStatus(status);
    if (! changed)
        return;
    auto* device = zgetQuarvineDevice();
    const auto show = [this](Indicator which, bool visible, int tooltip)
    {
        if (visible)
        {
            zshowIndicator(which, true);
            if (auto* indicator = dynamic_cast<juce::SettableTooltipClient*>(ZgetIndicator(which)))
                indicator->setTooltip(ZgetStatusText(tooltip));
        }
        else
        {
            zshowIndicator(which, false);
        }
    };
    if (device != nullptr && device->ZsupportsRealTimeClock())
    {
        const bool outOfStep = (status & clockOutOfStepFlag) != 0;
        show(clockNotSynchronisedIcon, outOfStep, 31);
        show(clockOkIcon, ! outOfStep, 30);
    }
    show(firmwareOutdatedIcon, (status & outdatedFirmwareFlag) != 0, 24);
    show(firmwareIncompatibleIcon, (status & incompatibleFirmwareFlag) != 0, 25);
    resized();
}

void ZNVQuarvineDeviceGUIComponent::ZrefreshControls()
{
    auto* proxy = zgetQuarvineProxy();
    if (proxy == nullptr || ! proxy->ZsupportsLogin())
        setTooltip({});
    else
        setTooltip(ZgetStatusText(zisLoggedIn() ? 32 : 26));
}

void ZNVQuarvineDeviceGUIComponent::zrefreshConfigurationButton(juce::Button& button) const
{
    const bool online = ZisDeviceOnline();
    const bool ready = zgetDataState() == ZDeviceProxy::stateReady;
    auto* device = zgetQuarvineDevice();
    const bool supported = device != nullptr && device->ZgetModeCode() != 0;
    const bool loggedIn = zisLoggedIn();
    button.setEnabled(online && ready && supported && loggedIn);
    const int tooltip = ! online ? 0 : ! ready ? 1 : ! supported ? 2 : ! loggedIn ? 3 : 4;
    button.setTooltip(ZgetStatusText(tooltip));
}

void ZNVQuarvineDeviceGUIComponent::zexportDesign(const std::function<bool(const juce::File&)>& write)
{
    juce::File chosen;
    if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::save, ZgetMessageText(135), "*.sxml", chosen))
        return;
    if (write(chosen))
        ZshowInformation(ZgetMessageText(137));
    else
        ZwarnOkCancel(ZgetMessageText(136));
}

//==============================================================================
void ZNVQuarvineDeviceGUIComponent::paint(juce::Graphics& g)
{
    ZNVDeviceGUIComponent::paint(g);
    const int w = getWidth();
    const int h = getHeight();
    if (auto* proxy = zgetQuarvineProxy(); proxy != nullptr && proxy->ZsupportsLogin())
    {
        const bool loggedIn = zisLoggedIn();
        const auto badge = ZSharedGUIResources::ZgetImage(loggedIn ? ZSharedImage::unlockIcon : ZSharedImage::lockIcon);
        g.drawImageAt(badge, w - badge.getWidth() - 5, h - badge.getHeight() - (loggedIn ? 30 : 35));
    }
    if (ZisUpdateInProgress())
        zpaintFirmwareUpdateOverlay(g);
}

//==============================================================================
ZNVQuarvineDSPDeviceGUIComponent::ZNVQuarvineDSPDeviceGUIComponent(ZPhysicalDevice* deviceToShow)
    : ZNVQuarvineDeviceGUIComponent(deviceToShow), openButton(ZgetUIText(570))
{
    openButton.setEnabled(false);
    openButton.addListener(this);
    addAndMakeVisible(openButton);
}

ZNVQuarvineDSPDeviceGUIComponent::~ZNVQuarvineDSPDeviceGUIComponent()
{
    openButton.removeListener(this);
}

bool ZNVQuarvineDSPDeviceGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    menu.addItem(ZNVDeviceActions::exportDesignItem, ZgetUIText(250),
                 ZisDeviceOnline() && zgetDataState() == ZDeviceProxy::stateReady);
    menu.addSeparator();
    return ZNVQuarvineDeviceGUIComponent::ZfillPopupMenu(menu);
}

void ZNVQuarvineDSPDeviceGUIComponent::ZperformPopupAction(int itemId)
{
    using namespace ZNVDeviceActions;
    auto* dsp = dynamic_cast<ZQuarvineDSPPhysicalDevice*>(ZgetPhysicalDevice());
    if (dsp != nullptr && (itemId == muteItem || itemId == unmuteItem))
    {
        ZconfirmAndMuteDevice(*dsp, itemId == muteItem);
        return;
    }
    if (dsp != nullptr && itemId == exportDesignItem)
    {
        zexportDesign([dsp](const juce::File& file) { return dsp->ZexportDeviceSchamaticAndPresetToFile(file); });
        return;
    }
    ZNVQuarvineDeviceGUIComponent::ZperformPopupAction(itemId);
}

void ZNVQuarvineDSPDeviceGUIComponent::ZrefreshControls()
{
    ZNVQuarvineDeviceGUIComponent::ZrefreshControls();
    zrefreshConfigurationButton(openButton);
}

void ZNVQuarvineDSPDeviceGUIComponent::ZdeviceOnlineStatusChanged(ZPhysicalDevice* device, bool online)
{
    ZNVQuarvineDeviceGUIComponent::ZdeviceOnlineStatusChanged(device, online);
    ZrefreshControls();
}

void ZNVQuarvineDSPDeviceGUIComponent::ZdeviceLinkStateChanged(ZPhysicalDevice* device, int state)
{
    ZNVQuarvineDeviceGUIComponent::ZdeviceLinkStateChanged(device, state);
    ZrefreshControls();
}

void ZNVQuarvineDSPDeviceGUIComponent::ZsetSelected(bool selected)
{
    ZNVQuarvineDeviceGUIComponent::ZsetSelected(selected);
    ZrefreshControls();
}

void ZNVQuarvineDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button != &openButton)
    {
        ZNVQuarvineDeviceGUIComponent::buttonClicked(button);
        return;
    }
    if (auto* device = ZgetPhysicalDevice())
        zcallListeners([this, device](ZNVDeviceGUIComponentListener& listener)
                       { listener.ZopenDeviceDesignRequest(device, getX(), getY()); });
}

void ZNVQuarvineDSPDeviceGUIComponent::resized()
{
    ZNVQuarvineDeviceGUIComponent::resized();
    openButton.setBounds(70, getHeight() - 30, getWidth() - 140, 20);
}
