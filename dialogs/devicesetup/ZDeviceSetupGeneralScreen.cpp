#include "dialogs/devicesetup/ZDeviceSetupGeneralScreen.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "gui/ZLastFolderChooser.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommandReply.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "proxies/ZTolvenRequestList.h"
#include "text/ZTextLookup.h"

#include <atomic>

namespace
{
using Look = ZDeviceSetupPageLook;

constexpr int firstSectionTop = 10;
constexpr int nameSectionEnd = 75;
constexpr int sectionHeight = 55;
constexpr int sectionStep = 65;
constexpr int identityHeightWithSerial = 130;
constexpr int identityHeightWithoutSerial = 105;
constexpr int rowOffset = 20;
constexpr int valueLeft = 195;

std::atomic<int> logPollMs { ZDeviceSetupGeneralScreen::defaultLogPollMs };

ZQuarvinePhysicalDevice* quarvineDevice(ZPhysicalDevice* device)
{
    return dynamic_cast<ZQuarvinePhysicalDevice*>(device);
}

void placeInSection(juce::Component& component, juce::Component& page, bool shown, bool enabled)
{
    if (shown)
        page.addAndMakeVisible(component);
    else
        page.removeChildComponent(&component);
    component.setEnabled(shown && enabled);
}
} // namespace

void ZDeviceSetupGeneralScreen::ZsetLogPollInterval(int milliseconds) noexcept
{
    logPollMs = milliseconds > 0 ? milliseconds : defaultLogPollMs;
}

ZDeviceSetupGeneralScreen::ZDeviceSetupGeneralScreen()
{
    nameField.setFont(Look::ZlabelFont());
    Look::ZsetFieldEditable(nameField, false);
    modifyButton.setButtonText(ZgetUIText(220));
    cancelButton.setButtonText(ZgetUIText(80));
    clearPasswordButton.setButtonText(ZgetUIText(222));
    changePasswordButton.setButtonText(ZgetUIText(223));
    diagnosticButton.setButtonText(ZgetUIText(786));
    diagnosticButton.setTooltip(ZgetStatusText(178));
    backupButton.setButtonText(ZgetUIText(822));
    backupButton.setTooltip(ZgetStatusText(186));
    logButton.setButtonText(ZgetUIText(991));
    logButton.setTooltip(ZgetStatusText(234));
    rebootButton.setButtonText(ZgetUIText(218));
    for (auto* button : { &modifyButton, &cancelButton, &clearPasswordButton, &changePasswordButton, &diagnosticButton,
                          &backupButton, &logButton, &rebootButton })
        button->addListener(this);
}

ZDeviceSetupGeneralScreen::~ZDeviceSetupGeneralScreen()
{
    stopTimer();
    nameField.removeListener(this);
    ZDeviceSetupGeneralScreen::ZdetachDevice();
}

//==============================================================================
void ZDeviceSetupGeneralScreen::ZsetDevice(ZPhysicalDevice* newDevice)
{
    ZDeviceSetupScreen::ZsetDevice(newDevice);
    auto* device = ZgetDevice();
    if (device == nullptr)
        return;

    const bool online = device->ZisOnline();
    auto* quarvine = quarvineDevice(device);
    const bool accessGranted = quarvine != nullptr && quarvine->ZisAccessGranted();
    auto* dspProxy = dynamic_cast<ZTolvenDSPPhysicalDevice*>(device) != nullptr ? zgetProxyAs<ZTolvenDSPDeviceProxy>() : nullptr;

    const auto* familyProxy = zgetProxyAs<ZQuarvineDeviceProxy>();
    const auto hasCapability = [familyProxy](ZQuarvineDeviceProxy::Capability capability)
    { return familyProxy != nullptr && familyProxy->ZhasCapability(capability); };

    sectionShown = {};
    sectionShown[nameSection] = true;
    sectionShown[identitySection] = true;
    sectionShown[securitySection] =
        quarvine != nullptr && hasCapability(ZQuarvineDeviceProxy::capabilitySetPassword);
    sectionShown[backupSection] = dspProxy != nullptr && dspProxy->ZhasProjectBackup() && accessGranted;
    sectionShown[diagnosticSection] = dspProxy != nullptr && dspProxy->ZhasDiagnosticReport();
    sectionShown[logSection] = dynamic_cast<ZTolvenDSPPhysicalDevice*>(device) != nullptr
        || dynamic_cast<ZZWPMertoPhysicalDevice*>(device) != nullptr;
    sectionShown[resetSection] =
        quarvine != nullptr && hasCapability(ZQuarvineDeviceProxy::capabilityRemoteReset) && accessGranted;
    sectionTop = {};

    int y = firstSectionTop;
    sectionTop[nameSection] = y;
    addAndMakeVisible(nameField);
    nameField.setText(device->ZgetDeviceName(), juce::dontSendNotification);
    if (! editingName)
        Look::ZsetFieldEditable(nameField, false);
    placeInSection(modifyButton, *this, true, online && accessGranted);
    if (! editingName)
        removeChildComponent(&cancelButton);
    y = nameSectionEnd;

    sectionTop[identitySection] = y;
    serialNumberShown = device->ZgetSerialNumber().isNotEmpty();
    identityHeight = serialNumberShown ? identityHeightWithSerial : identityHeightWithoutSerial;
    y += 10 + identityHeight;

    if (sectionShown[securitySection])
    {
        const auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
        deviceHasPassword = proxy != nullptr && proxy->ZhasDevicePassword();
        changePasswordButton.setButtonText(ZgetUIText(deviceHasPassword ? 223 : 224));
        sectionTop[securitySection] = y;
        y += sectionStep;
    }
    placeInSection(changePasswordButton, *this, sectionShown[securitySection], online);
    placeInSection(clearPasswordButton, *this, sectionShown[securitySection], online && deviceHasPassword);

    for (auto [section, button] :
         { std::pair { backupSection, &backupButton }, std::pair { diagnosticSection, &diagnosticButton } })
    {
        if (sectionShown[section])
        {
            sectionTop[section] = y;
            y += sectionStep;
        }
        placeInSection(*button, *this, sectionShown[section], online);
    }

    resetLogRequest();
    if (sectionShown[logSection])
    {
        sectionTop[logSection] = y;
        y += sectionStep;
    }
    placeInSection(logButton, *this, sectionShown[logSection], online);

    if (sectionShown[resetSection])
    {
        sectionTop[resetSection] = y;
        y += sectionStep;
    }
    placeInSection(rebootButton, *this, sectionShown[resetSection], online);

    setBounds(0, 0, getWidth(), y);
    resized();
    repaint();
}

void ZDeviceSetupGeneralScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    if (editingName)
        ZrestoreDeviceName();
    resetLogRequest();
    ZDeviceSetupScreen::ZdetachDevice();
}

void ZDeviceSetupGeneralScreen::resetLogRequest()
{
    stopTimer();
    logRequestPending = false;
    logArchiveReady = false;
    // A poll still out answers a request that is over: its answer is dropped on arrival.
    logPollOut = false;
    ++logRequestNumber;
    setLogButton(991, 234, true);
}

void ZDeviceSetupGeneralScreen::setLogButton(int textId, int tooltipId, bool enabled)
{
    logButton.setButtonText(ZgetUIText(textId));
    logButton.setTooltip(tooltipId >= 0 ? ZgetStatusText(tooltipId) : juce::String());
    logButton.setEnabled(enabled);
}

//==============================================================================
void ZDeviceSetupGeneralScreen::paint(juce::Graphics& g)
{
    Look::ZfillPage(g, *this);
    auto* device = ZgetDevice();
    if (device == nullptr)
        return;
    const int width = getWidth();

    static constexpr int headings[numSections] = { 131, 196, 217, 820, 821, 994, 198 };
    for (int section = 0; section < numSections; ++section)
    {
        if (! sectionShown[(size_t) section])
            continue;
        const int top = sectionTop[(size_t) section];
        Look::ZdrawSectionFrame(g, width, top, section == identitySection ? identityHeight : sectionHeight);
        Look::ZdrawHeading(g, ZgetUIText(headings[section]), top + 2);
    }

    Look::ZdrawLabel(g, ZgetUIText(188), Look::labelLeft, sectionTop[nameSection] + rowOffset);

    // The identity is read again at every paint: a proxy thread may have changed it since. Every
    // value is a copy made under the identity's lock (the MAC bytes are only shown).
    const int top = sectionTop[identitySection];
    const int shift = serialNumberShown ? 0 : 25;
    const int valueWidth = width - 265;
    const auto* proxy = device->ZgetProxy();
    const struct
    {
        int labelId;
        int y;
        juce::String value;
        bool shown;
    } rows[] = {
        { 957, top + 20, device->ZgetSerialNumber(), serialNumberShown },
        { 21, top - shift + 45, proxy != nullptr ? ZmacToText(proxy->ZgetMacAddress()) : juce::String(), true },
        { 23, top - shift + 70, device->ZgetModelName(), true },
        { 192, top - shift + 95, device->ZgetFirmwareVersion(), true },
    };
    for (const auto& row : rows)
    {
        if (! row.shown)
            continue;
        Look::ZdrawLabel(g, ZgetUIText(row.labelId), Look::labelLeft, row.y);
        Look::ZdrawLabel(g, row.value, valueLeft, row.y, valueWidth);
    }

    if (sectionShown[securitySection])
        Look::ZdrawLabel(g, ZgetMessageText(deviceHasPassword ? 39 : 38), Look::labelLeft,
                         sectionTop[securitySection] + rowOffset, width - 325);
}

void ZDeviceSetupGeneralScreen::resized()
{
    const int width = getWidth();
    const int nameRow = sectionTop[nameSection] + rowOffset;
    nameField.setBounds(valueLeft, nameRow, width - 370, 20);
    modifyButton.setBounds(width - 170, nameRow, 50, 25);
    cancelButton.setBounds(width - 120, nameRow, 50, 25);

    const int securityRow = sectionTop[securitySection] + rowOffset;
    clearPasswordButton.setBounds(width - 250, securityRow, 90, 25);
    changePasswordButton.setBounds(width - 160, securityRow, 90, 25);

    backupButton.setBounds((width - 200) / 2, sectionTop[backupSection] + rowOffset, 200, 25);
    diagnosticButton.setBounds((width - 200) / 2, sectionTop[diagnosticSection] + rowOffset, 200, 25);
    logButton.setBounds((width - 200) / 2, sectionTop[logSection] + rowOffset, 200, 25);
    rebootButton.setBounds((width - 150) / 2, sectionTop[resetSection] + rowOffset, 150, 25);
}

//==============================================================================
void ZDeviceSetupGeneralScreen::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetDevice() == nullptr)
        return;
    if (button == &rebootButton)
        rebootDevice();
    else if (button == &diagnosticButton)
        downloadDiagnosticReport();
    else if (button == &backupButton)
        downloadProjectBackup();
    else if (button == &logButton)
        pressLogButton();
    else if (button == &modifyButton)
    {
        if (! editingName)
            startEditingName();
        else if (! ZapplyDeviceName())
            ZrestoreDeviceName();
    }
    else if (button == &cancelButton)
        ZrestoreDeviceName();
    else if (button == &clearPasswordButton)
        clearPassword();
    else if (button == &changePasswordButton)
        changePassword();
}

void ZDeviceSetupGeneralScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameField && editingName && ! ZapplyDeviceName())
        ZrestoreDeviceName();
}

void ZDeviceSetupGeneralScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &nameField && editingName)
        ZrestoreDeviceName();
}

//==============================================================================
void ZDeviceSetupGeneralScreen::startEditingName()
{
    editingName = true;
    modifyButton.setButtonText(ZgetUIText(225));
    Look::ZsetFieldEditable(nameField, true);
    nameField.addListener(this);
    addAndMakeVisible(cancelButton);
    cancelButton.setEnabled(true);
    if (isShowing())
        nameField.grabKeyboardFocus();
}

void ZDeviceSetupGeneralScreen::endEditingName()
{
    Look::ZsetFieldEditable(nameField, false);
    modifyButton.setButtonText(ZgetUIText(220));
    removeChildComponent(&cancelButton);
}

bool ZDeviceSetupGeneralScreen::ZapplyDeviceName()
{
    ZASSERT_MESSAGE_THREAD();
    editingName = false;
    nameField.removeListener(this);
    auto* device = quarvineDevice(ZgetDevice());
    if (device == nullptr)
        return false;

    const auto newName = nameField.getText();
    const auto oldName = device->ZgetDeviceName();
    if (newName == oldName)
    {
        ZwarnOkCancel(ZgetMessageText(101));
        return false;
    }
    if (newName.trim().isEmpty())
    {
        ZwarnOkCancel(ZgetMessageText(51));
        nameField.setText(oldName, juce::dontSendNotification);
        return false;
    }
    if (auto* manager = ZPhysicalDeviceManager::ZgetInstance();
        manager != nullptr && ! manager->ZisDeviceNameFree(newName))
    {
        ZwarnOkCancel(ZgetMessageText(52));
        nameField.setText(oldName, juce::dontSendNotification);
        return false;
    }

    bool renamed = false;
    if (ZaskYesNo(ZgetMessageText(103) + newName.quoted() + ZgetMessageText(36)))
    {
        auto* proxy = zgetProxyAs<ZQuarvineDeviceProxy>();
        if (proxy != nullptr
            && proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::renameDevice, { newName }))
        {
            ZshowInformation(ZgetMessageText(49));
            renamed = true;
        }
        else
        {
            ZshowInformation(ZgetMessageText(50));
            // The page may have been detached while the box was up.
            if (auto* still = ZgetDevice())
                nameField.setText(still->ZgetDeviceName(), juce::dontSendNotification);
        }
    }
    endEditingName();
    return renamed;
}

void ZDeviceSetupGeneralScreen::ZrestoreDeviceName()
{
    ZASSERT_MESSAGE_THREAD();
    editingName = false;
    nameField.removeListener(this);
    if (auto* device = ZgetDevice())
        nameField.setText(device->ZgetDeviceName(), juce::dontSendNotification);
    endEditingName();
}

//==============================================================================
bool ZDeviceSetupGeneralScreen::chooseSaveFile(int titleId, const juce::String& pattern, juce::File& chosen)
{
    return ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::save, ZgetUIText(titleId), pattern, chosen);
}

void ZDeviceSetupGeneralScreen::rebootDevice()
{
    auto* device = quarvineDevice(ZgetDevice());
    if (device == nullptr)
        return;
    if (ZaskOkCancel(ZgetMessageText(31) + device->ZgetDeviceName() + ZgetMessageText(477) + ZgetMessageText(36)))
        if (auto* still = quarvineDevice(ZgetDevice()))
            still->ZsendRemoteReset();
}

void ZDeviceSetupGeneralScreen::downloadDiagnosticReport()
{
    if (dynamic_cast<ZTolvenDSPPhysicalDevice*>(ZgetDevice()) != nullptr && ZaskOkCancel(ZgetMessageText(354)))
        downloadDeviceFile<ZTolvenDSPDeviceProxy>(787, "*", ZRemoteCommand::copyDiagnosticReport);
}

void ZDeviceSetupGeneralScreen::downloadProjectBackup()
{
    if (dynamic_cast<ZTolvenDSPPhysicalDevice*>(ZgetDevice()) != nullptr)
        downloadDeviceFile<ZTolvenDSPDeviceProxy>(823, "*.pjxml", ZRemoteCommand::copyProjectBackup);
}

template <typename Proxy>
void ZDeviceSetupGeneralScreen::downloadDeviceFile(int titleId, const juce::String& pattern, int command)
{
    juce::File chosen;
    if (! chooseSaveFile(titleId, pattern, chosen))
        return;
    if (command == ZRemoteCommand::copyLogArchive)
        logButton.setTooltip({});
    // Asked for after the chooser: the page may have left its device while the chooser was up.
    if (auto* proxy = zgetProxyAs<Proxy>())
        proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, command, { chosen.getFullPathName() });
}

void ZDeviceSetupGeneralScreen::pressLogButton()
{
    if (dynamic_cast<ZTolvenPhysicalDevice*>(ZgetDevice()) == nullptr)
        return;
    if (! logRequestPending)
    {
        logRequestPending = true;
        if (auto* proxy = zgetProxyAs<ZTolvenDeviceProxy>())
        {
            // The device's answer to the request decides nothing: the poll finds out whether the
            // archive comes.
            ZTolvenRequestList::Ptr requests(new ZTolvenRequestList());
            requests->Zadd(ZTolvenRequestList::Word::set, "/CPU/Log/Prepare", "1");
            ZRemoteCommandReply::Ptr ignored(
                new ZRemoteCommandReply([](const ZRemoteCommandResult&) { ZASSERT_MESSAGE_THREAD(); }));
            proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::sendTolvenRequests,
                                         { juce::var(requests.get()), juce::var(ignored.get()) });
        }
        startTimer(logPollMs.load());
        return;
    }
    // Until a poll has found the archive there is nothing to download: a second press before the
    // first tick would ask the device for a file it has not packed yet.
    if (logArchiveReady)
        downloadDeviceFile<ZTolvenDeviceProxy>(787, "*.gz", ZRemoteCommand::copyLogArchive);
}

void ZDeviceSetupGeneralScreen::timerCallback()
{
    ZASSERT_MESSAGE_THREAD();
    if (! isShowing())
        stopTimer();
    if (dynamic_cast<ZTolvenPhysicalDevice*>(ZgetDevice()) == nullptr)
        return;
    if (! logArchiveReady)
        setLogButton(992, 235, false);
    // One read at a time: a device slow to answer is not asked again meanwhile.
    if (logPollOut)
        return;
    auto* proxy = zgetProxyAs<ZTolvenDeviceProxy>();
    if (proxy == nullptr)
    {
        logArchiveReady = false;
        setLogButton(992, 235, false);
        return;
    }
    const int number = logRequestNumber;
    juce::Component::SafePointer<ZDeviceSetupGeneralScreen> page(this);
    ZRemoteCommandReply::Ptr reply(new ZRemoteCommandReply(
        [page, number](const ZRemoteCommandResult& result)
        {
            ZASSERT_MESSAGE_THREAD();
            if (page != nullptr && page->logRequestNumber == number)
                page->logPollAnswered(result);
        }));
    logPollOut = proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::readDeviceFileInfo,
                                              { juce::String(logArchivePath), juce::var(reply.get()) });
}

void ZDeviceSetupGeneralScreen::logPollAnswered(const ZRemoteCommandResult& result)
{
    logPollOut = false;
    logArchiveReady = result.succeeded && result.fileSize > 0;
    if (logArchiveReady)
        setLogButton(993, 236, true);
    else
        setLogButton(992, 235, false);
}

//==============================================================================
bool ZDeviceSetupGeneralScreen::checkCurrentPassword()
{
    auto* device = quarvineDevice(ZgetDevice());
    if (device == nullptr)
        return false;
    if (! deviceHasPassword)
        return true;
    juce::String entered;
    if (! ZshowUserInputDialog(ZgetUIText(223), ZgetMessageText(40), entered, true))
        return false;
    // The device's own password is compared as it is: an entry is upper-cased first.
    if (entered.toUpperCase() != device->ZgetDevicePassword())
    {
        ZwarnOkCancel(ZgetMessageText(47));
        return false;
    }
    return true;
}

void ZDeviceSetupGeneralScreen::clearPassword()
{
    if (quarvineDevice(ZgetDevice()) == nullptr || ! checkCurrentPassword())
        return;
    if (! ZaskYesNo(ZgetMessageText(48)))
        return;
    auto* device = quarvineDevice(ZgetDevice());
    if (device == nullptr || ! device->ZsendDevicePassword({}))
    {
        ZshowInformation(ZgetMessageText(44));
        return;
    }
    ZshowInformation(ZgetMessageText(device->ZsetLoginPassword({}, true) ? 45 : 44));
}

void ZDeviceSetupGeneralScreen::changePassword()
{
    if (quarvineDevice(ZgetDevice()) == nullptr || ! checkCurrentPassword())
        return;
    juce::String first, second;
    if (! ZshowUserInputDialog(ZgetUIText(223), ZgetMessageText(41), first, true))
        return;
    if (! ZshowUserInputDialog(ZgetUIText(223), ZgetMessageText(42), second, true))
        return;
    if (first.toUpperCase() != second.toUpperCase())
    {
        ZshowInformation(ZgetMessageText(46));
        return;
    }
    const auto password = first.toUpperCase();
    auto* device = quarvineDevice(ZgetDevice());
    if (device == nullptr || ! device->ZsendDevicePassword(password))
    {
        ZshowInformation(ZgetMessageText(44));
        return;
    }
    ZshowInformation(ZgetMessageText(device->ZsetLoginPassword(password, true) ? 43 : 44));
}
