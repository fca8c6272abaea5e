#include "app/Console.h"

#include "app/ZAlerts.h"
#include "app/ZEditionTables.h"
#include "app/ZImageRecords.h"
#include "app/ZLog.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "dialogs/ZConsoleDeviceUSBUpgradeDialog.h"
#include "dspdata/ZZanvorFirmware.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZLastFolderChooser.h"
#include "gui/ZModalDialogWindow.h"
#include "model/ZDefinitionAccess.h"
#include "net/ZSerialPort.h"
#include "physical/ZFirmwareFileModelID.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int recoveryFirmwareFileText = 215, invalidRecoveryFirmwareText = 298, usbRecoveryWarningText = 244;
constexpr int tolvenUpdateWarningText = 350, supportOnlyWarningText = 478, boardUpdateWarningText = 479;
constexpr int normalFirmwareFirstText = 221, diagnosticFirmwareText = 355, recoveryModeWarningText = 493;
constexpr int diagnosticTestWarningText = 333, recoveryModelChoiceText = 258, recoveryPortChoiceText = 245;
constexpr int recoveryModelChoiceTitle = 682, recoveryPortChoiceTitle = 679;

constexpr const char* recoveryBootModel = "TOLVEN_KD";
constexpr const char* allEditionsTag = "OEM_ALL";
/** The model ids of the wall-plate and amplifier boards, kinds 9 to 13 in order. */
constexpr std::uint16_t firstBoardModelID = 24864;
constexpr int firstBoardKind = 9, lastBoardKind = 13;

/** The designations sold under the model of that id, in the model's order; empty when the loaded
    definitions hold no such model. */
juce::StringArray designationsOfModel(std::uint16_t modelId)
{
    const auto* model =
        dynamic_cast<const ZDeviceModelDefinition*>(ZDefinitionAccess::Zget()->ZgetDeviceModelByBootID(modelId));
    return model != nullptr ? model->ZcopyModelNameList() : juce::StringArray();
}

/** The model id in the trailer of an image file; false when the file cannot be read or its
    trailer is not valid. The file is read by the firmware reader, with its size bound. */
bool readImageModelID(const juce::File& file, std::uint16_t& modelId)
{
    ZZanvorFirmware::Ptr image(new ZZanvorFirmware());
    juce::String errorText;
    if (! image->ZloadFirmwareFile(0, file, errorText))
        return false;
    int size = 0;
    const auto* data = image->ZgetData(size);
    int recordCount = 0, recordLength = 0;
    std::uint8_t first = 0, second = 0;
    if (data == nullptr
        || ! ZreadImageTrailer(reinterpret_cast<const char*>(data), size, recordCount, recordLength, first, second))
        return false;
    modelId = std::uint16_t((first << 8) | second);
    return true;
}

/** Whether a definition's edition list names the brand; a list for every edition does, and
    every list does for an edition without a brand. */
bool offeredByEdition(const juce::String& editions, const juce::String& brand)
{
    return brand.isEmpty() || editions == allEditionsTag || editions.contains(brand);
}

bool isNonEmptyRecoveryFile(const juce::File& file)
{
    return file.existsAsFile() && file.getSize() > 0;
}

/** The file of a recovery path; none for a path that is not absolute. */
juce::File recoveryFileOfPath(const juce::String& path)
{
    return juce::File::isAbsolutePath(path) ? juce::File(path) : juce::File();
}

void logRecoveryDebug(const juce::String& text)
{
    ZwriteLogString(ZLOG_DEBUG, "Console->XmodalDialogResultCallback " + text);
}

/** A stand-alone pair for a recovery: a new identity of the family, the proxy given the model's
    definition and the physical device on it, in place of the pair the recovery device held. */
template <typename Identity, typename Proxy, typename Device>
void replaceRecoveryPair(ZRecoveryDevice& recovery, const ZObjectDefinition& definition)
{
    auto proxy = std::make_unique<Proxy>(new Identity());
    proxy->ZsetDeviceDefinitionCache(&definition);
    auto device = std::make_unique<Device>(proxy.get());
    recovery.Zreplace(std::move(proxy), std::move(device));
}

/** The recovery-proxy step of the board launchers: with the model's definition the Tolven-family
    pair of the launcher's classes replaces the recovery pair and the answer is true. */
template <typename Proxy, typename Device>
bool replaceWithBoardPair(ZRecoveryDevice& recovery, const juce::String& model, const char* launcher)
{
    const auto* definition = ZDefinitionAccess::ZfindDefinitionByName(model);
    if (definition == nullptr)
    {
        ZwriteLogString(ZLOG_DEBUG,
                        juce::String("Console->") + launcher
                            + ": Cannot obtain device definition for model : " + model);
        return false;
    }
    replaceRecoveryPair<ZTolvenDeviceID, Proxy, Device>(recovery, *definition);
    return true;
}
} // namespace

//==============================================================================
bool Console::chooseRecoveryFirmware(const juce::String& pattern, juce::File& chosen)
{
    return ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::open, ZgetMessageText(recoveryFirmwareFileText),
                                   pattern, chosen);
}

bool Console::takeBoardFirmware(int warningText, int kind)
{
    if (! ZaskYesCancel(ZgetMessageText(warningText)) || ! ZaskOkCancel(ZgetMessageText(recoveryFirmwareFileText)))
        return false;
    juce::File chosen;
    if (! chooseRecoveryFirmware("*.xfw", chosen) || ! chosen.existsAsFile())
        return false;
    recoveryFirmwarePath = chosen.getFullPathName();
    recoveryKind = kind;
    return true;
}

bool Console::takeFirstDesignation()
{
    const auto designations = designationsOfModel(recoveryModelId);
    if (designations.isEmpty())
    {
        ZwarnOkCancel(ZgetMessageText(invalidRecoveryFirmwareText));
        return false;
    }
    recoveryModel = designations[0];
    return true;
}

void Console::ZstartTolvenBoardRecovery(int kind)
{
    ZASSERT_MESSAGE_THREAD();
    if (kind < 2 || kind > 5)
    {
        ZwriteLogString(ZLOG_ERROR, "Console->ZstartTolvenBoardRecovery: Invalid recovery kind " + juce::String(kind));
        return;
    }
    if (kind == 3 && ! ZaskOkCancel(ZgetMessageText(supportOnlyWarningText)))
        return;
    if (! takeBoardFirmware(tolvenUpdateWarningText, kind))
        return;
    recoveryModelId = ZreadFirmwareFileModelID(recoveryFirmwarePath);
    if (recoveryModelId == 0)
    {
        ZwarnOkCancel(ZgetMessageText(invalidRecoveryFirmwareText));
        return;
    }
    // The logic board and the front panel are loaded through the kernel of the main board.
    if (kind == 4 || kind == 5)
        recoveryModel = recoveryBootModel;
    else if (! takeFirstDesignation())
        return;
    if (replaceWithBoardPair<ZTolvenDeviceProxy, ZTolvenPhysicalDevice>(recoveryDevice, recoveryModel,
                                                                        "ZstartTolvenBoardRecovery"))
        showSerialPortChoice(tolvenRecoveryPortDialogId);
}

void Console::ZstartBoardRecovery(int kind)
{
    ZASSERT_MESSAGE_THREAD();
    if (! takeBoardFirmware(boardUpdateWarningText, kind))
        return;
    if (kind < firstBoardKind || kind > lastBoardKind)
    {
        ZwarnOkCancel("Invalid device model.");
        return;
    }
    recoveryModelId = std::uint16_t(firstBoardModelID + (kind - firstBoardKind));
    if (! takeFirstDesignation())
        return;
    const bool replaced = kind == firstBoardKind
        ? replaceWithBoardPair<ZZWPMertoDeviceProxy, ZZWPMertoPhysicalDevice>(recoveryDevice, recoveryModel,
                                                                              "ZstartBoardRecovery")
        : replaceWithBoardPair<ZTolvenZWPIODeviceProxy, ZTolvenZWPIOPhysicalDevice>(recoveryDevice, recoveryModel,
                                                                                    "ZstartBoardRecovery");
    if (replaced)
        showSerialPortChoice(boardRecoveryPortDialogId);
}

void Console::ZstartQuarvineUSBRecovery()
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZaskOkCancel(ZgetMessageText(usbRecoveryWarningText))
        || ! ZaskOkCancel(ZgetMessageText(recoveryFirmwareFileText)))
        return;
    juce::File chosen;
    if (! chooseRecoveryFirmware("*.img", chosen) || ! isNonEmptyRecoveryFile(chosen))
        return;

    recoveryFirmwarePath = chosen.getFullPathName();
    recoveryKind = 0;
    std::uint16_t modelId = 0;
    if (! readImageModelID(chosen, modelId))
        return;
    recoveryModelId = modelId;
    const auto* model = ZDefinitionAccess::Zget()->ZgetDeviceModelByBootID(modelId);
    if (dynamic_cast<const ZDeviceModelDefinition*>(model) == nullptr)
        return;

    // Only the designations this edition sells, so that a board is never loaded with another
    // brand's firmware; the list shown is the list the chosen index is read from.
    const juce::String brand = ZgetEditionBrandId(ZgetEditionIndex());
    recoveryModelChoices.clear();
    for (const auto& name : designationsOfModel(modelId))
    {
        const auto* definition =
            dynamic_cast<const ZTolvenDeviceDefinition*>(ZDefinitionAccess::ZfindDefinitionByName(name));
        if (definition != nullptr && offeredByEdition(definition->ZgetEditionList(), brand))
            recoveryModelChoices.add(name);
    }
    if (! recoveryModelChoices.isEmpty())
        showRecoveryModelChoice();
}

void Console::ZstartQuarvineDiagnosticUpgrade()
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZaskOkCancel(ZgetMessageText(usbRecoveryWarningText))
        || ! ZaskOkCancel(ZgetMessageText(normalFirmwareFirstText)))
        return;
    juce::File normal;
    if (! chooseRecoveryFirmware("*.img", normal) || ! isNonEmptyRecoveryFile(normal))
        return;
    std::uint16_t modelId = 0;
    if (! readImageModelID(normal, modelId))
        return;
    recoveryModelId = modelId;
    recoveryModelChoices = designationsOfModel(modelId);
    if (recoveryModelChoices.isEmpty() || ! ZaskOkCancel(ZgetMessageText(diagnosticFirmwareText)))
        return;

    juce::File diagnostic;
    if (! chooseRecoveryFirmware("*.img", diagnostic))
        return;
    recoveryFirmwarePath = diagnostic.getFullPathName();
    recoveryKind = 1;
    if (diagnostic.existsAsFile())
        showRecoveryModelChoice();
}

void Console::ZstartRecoveryBoot()
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZaskYesCancel(ZgetMessageText(recoveryModeWarningText)))
        return;
    recoveryKind = 6;
    showSerialPortChoice(recoveryBootPortDialogId);
}

void Console::ZstartDiagnosticBoot(bool quick)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZaskOkCancel(ZgetMessageText(diagnosticTestWarningText)))
        return;
    recoveryKind = quick ? 7 : 8;
    showSerialPortChoice(recoveryBootPortDialogId);
}

//==============================================================================
void Console::showRecoveryModelChoice()
{
    auto* dialog = ZAsyncUserSelectionDialog::ZgetInstance();
    dialog->ZsetChoices(ZgetMessageText(recoveryModelChoiceText), recoveryModelChoices);
    awaitedDialog = recoveryModelDialogId;
    ZaddModalDialogResultListener(this);
    ZshowModalDialog(dialog, ZgetUIText(recoveryModelChoiceTitle), true, false, recoveryModelDialogId);
}

void Console::showSerialPortChoice(int dialogId)
{
    recoveryPorts = ZlistOfferedSerialPorts();
    auto* dialog = ZAsyncUserSelectionDialog::ZgetInstance();
    dialog->ZsetChoices(ZgetMessageText(recoveryPortChoiceText), recoveryPorts.getAllKeys());
    awaitedDialog = dialogId;
    ZaddModalDialogResultListener(this);
    ZshowModalDialog(dialog, ZgetUIText(recoveryPortChoiceTitle), true, false, dialogId);
}

void Console::takeRecoveryResult(int dialogId, int result)
{
    // Cancel, or a window closed without a choice, leaves the recovery values as they are and
    // starts nothing.
    if (result != ZAsyncUserSelectionDialog::okCode)
        return;
    const int index = ZAsyncUserSelectionDialog::ZgetInstance()->ZgetSelectedIndex();
    switch (dialogId)
    {
        case recoveryModelDialogId:
            if (! juce::isPositiveAndBelow(index, recoveryModelChoices.size()))
                return;
            recoveryModel = recoveryModelChoices[index];
            showSerialPortChoice(quarvineRecoveryPortDialogId);
            return;
        case recoveryBootPortDialogId:
            startRecoveryBoot(index);
            return;
        default:
            startUSBRecovery(dialogId, index);
            return;
    }
}

void Console::startUSBRecovery(int dialogId, int portIndex)
{
    if (! juce::isPositiveAndBelow(portIndex, recoveryPorts.size()))
        return;
    const auto firmware = recoveryFileOfPath(recoveryFirmwarePath);
    if (dialogId == quarvineRecoveryPortDialogId)
    {
        if (! firmware.existsAsFile())
        {
            logRecoveryDebug("Cannot locate firmware file: " + recoveryFirmwarePath);
            return;
        }
        const ZObjectDefinition* definition = nullptr;
        for (const char* suffix : { "", "-N", "-ND" })
            if (definition == nullptr)
                definition = ZDefinitionAccess::ZfindDefinitionByName(recoveryModel + suffix);
        if (definition == nullptr)
        {
            logRecoveryDebug("Cannot obtain device definition for model : " + recoveryModel);
            return;
        }
        replaceRecoveryPair<ZQuarvineDeviceID, ZQuarvineDeviceProxy, ZQuarvinePhysicalDevice>(recoveryDevice,
                                                                                              *definition);
    }
    else if (! firmware.existsAsFile() || recoveryDevice.ZgetDevice() == nullptr)
    {
        logRecoveryDebug((dialogId == tolvenRecoveryPortDialogId ? "Cannot locate Tolven firmware file: "
                                                                 : "Cannot locate Merto firmware file: ")
                         + recoveryFirmwarePath);
        return;
    }

    // The port by its device path: the friendly name is only what the user reads.
    const auto port = recoveryPorts.getAllValues()[portIndex];
    juce::String errorText;
    if (! recoveryDevice.ZgetDevice()->ZprepareUSBRecovery(recoveryKind, port, portIndex, firmware, errorText))
    {
        ZwarnOkCancel(errorText);
        return;
    }
    showUSBRecoveryProgress();
}

void Console::startRecoveryBoot(int portIndex)
{
    if (! juce::isPositiveAndBelow(portIndex, recoveryPorts.size()))
        return;
    const auto* definition = ZDefinitionAccess::ZfindDefinitionByName(recoveryBootModel);
    if (definition == nullptr)
    {
        logRecoveryDebug(juce::String("Cannot obtain device definition for model : ") + recoveryBootModel);
        return;
    }
    replaceRecoveryPair<ZTolvenDeviceID, ZTolvenDeviceProxy, ZQuarvinePhysicalDevice>(recoveryDevice, *definition);
    // Queued rather than run at once: opening a serial line must not hold the message thread, and
    // the dialog follows the boot's transfer to its end.
    const auto port = recoveryPorts.getAllValues()[portIndex];
    if (! recoveryDevice.ZgetProxy()->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued,
                                                            ZRemoteCommand::usbRecoveryBoot, { port }))
    {
        ZwriteLogString(ZLOG_ERROR, "Console->XmodalDialogResultCallback: Cannot start the recovery boot on " + port);
        return;
    }
    showUSBRecoveryProgress();
}

void Console::showUSBRecoveryProgress()
{
    // Nobody waits for its result: the dialog itself asks before it aborts a running transfer.
    auto* dialog = ZConsoleDeviceUSBUpgradeDialog::ZgetInstance();
    dialog->ZsetBoard(recoveryDevice.ZgetDevice(), recoveryKind);
    ZshowModalDialog(dialog, ZgetUIText(ZConsoleDeviceUSBUpgradeDialog::titleText), true, false,
                     ZConsoleDeviceUSBUpgradeDialog::dialogId);
}
