#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZUtility.h"
#include "app/ZZipUtilities.h"
#include "model/ZGoOnlineRecord.h"
#include "model/ZNamedComponent.h"
#include "model/ZProjectCompile.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "model/ZProjectScheduleContainer.h"
#include "platform/ZProcessSetup.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

// Going on line: the project compiles every device and its shared documents, checks the found
// devices that will receive the design, and pushes what the user chose in the go-online dialog.

namespace
{
/** The MD5 text of a compiled file as the device will report it; empty when there is none. */
juce::String pushFileHash(const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (! file.existsAsFile() || ! file.loadFileAsData(bytes))
        return {};
    return ZUtility::ZgetMD5HexText(bytes.getData(), bytes.getSize());
}

/** "\n" + "Device \"" + name + the message's rest. */
void appendDeviceLine(juce::String& message, const juce::String& name, int messageId)
{
    message << "\n" << ZgetMessageText(12) << name << ZgetMessageText(messageId);
}

/** Removes the project archive when the push is done with it, however it ends. */
struct ProjectArchiveRemover
{
    ~ProjectArchiveRemover() { ZProjectContainer::ZgetProjectArchiveFile().deleteFile(); }
};
} // namespace

//==============================================================================
juce::File ZProjectContainer::ZgetProjectArchiveFile()
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
        .getChildFile("TempProjectXML_" + juce::String(ZgetProcessID()) + ".zip");
}

bool ZProjectContainer::ZcompileProjectForPush(ZGoOnlineRecord& record, juce::String& message, int& severity)
{
    return ZcompileProject(record, message, severity) && ZcheckDevicesBeforePush(severity, message);
}

bool ZProjectContainer::ZcompileProject(ZGoOnlineRecord& record, juce::String& message, int& severity)
{
    ZASSERT_MESSAGE_THREAD();
    ZProjectCompile compile(*this, record);
    auto step = ZProjectCompile::Step::more;
    while (step == ZProjectCompile::Step::more)
        step = compile.ZcompileNext(message, severity);
    return step == ZProjectCompile::Step::done;
}

bool ZProjectContainer::zfinishProjectCompile(ZGoOnlineRecord& record, juce::String& message, int& severity)
{
    ZASSERT_MESSAGE_THREAD();
    juce::String schedulerHash;
    if (scheduleContainer != nullptr)
    {
        juce::String path;
        int code = 0;
        const bool written = scheduleContainer->ZcompileScheduler(path, code, message);
        severity = juce::jmax(severity, code);
        if (! written)
            return false;
        schedulerHash = pushFileHash(ZProjectScheduleContainer::ZgetSchedulerCompileFile());
    }

    juce::String controllerHash;
    if (controlSchematic != nullptr)
    {
        juce::String text;
        int level = 0;
        const bool written = ZcompileControlSchematic(text, level, message);
        severity = juce::jmax(severity, level);
        if (! written)
            return false;
        controllerHash = pushFileHash(ZgetControlSchematicCompileFile());
    }

    record.backupPossible = ZcheckProjectBackupFile(record.backupText);

    // A device that holds this design still needs the load when it disagrees about which device
    // runs the scheduler or the controller, or runs another one.
    for (auto& row : record.devices)
    {
        auto* child = dynamic_cast<ZBaseObject*>(row.device);
        auto* tolven = dynamic_cast<ZTolvenDSPDeviceInterface*>(child);
        auto* options = dynamic_cast<ZProjectOptionDeviceInterface*>(child);
        if (tolven == nullptr || options == nullptr || row.needsLoad)
            continue;
        const auto report = tolven->ZgetMasterReport();
        if (! report.known)
            continue;
        const bool scheduler = options->ZhasProjectOption(ZProjectOptionDeviceInterface::scheduleOption);
        const bool controller = options->ZhasProjectOption(ZProjectOptionDeviceInterface::controllerOption);
        if (report.schedulerMaster != scheduler || (scheduler && report.schedulerHash != schedulerHash)
            || report.controllerMaster != controller || (controller && report.controllerHash != controllerHash))
            row.needsLoad = true;
    }

    if (record.backupPossible)
        for (auto& row : record.devices)
        {
            auto* child = dynamic_cast<ZBaseObject*>(row.device);
            auto* options = dynamic_cast<ZProjectOptionDeviceInterface*>(child);
            row.schedulerMaster = dynamic_cast<ZTolvenDSPDeviceInterface*>(child) != nullptr && options != nullptr
                && options->ZhasProjectOption(ZProjectOptionDeviceInterface::scheduleOption);
        }
    return true;
}

bool ZProjectContainer::ZcheckDevicesBeforePush(int& severity, juce::String& message)
{
    ZASSERT_MESSAGE_THREAD();
    bool passed = true;
    bool ratesMatch = true;
    juce::int64 firstRate = 0;
    juce::String rateLines;

    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
    {
        auto* device = dynamic_cast<ZProjectDeviceInterface*>(child);
        if (device == nullptr || ! device->ZneedsConfigMap())
            continue;
        const auto report = device->ZgetMappedDeviceReport();
        if (! report.mapped || ! report.online)
            continue;

        auto* named = dynamic_cast<ZNamedComponent*>(child);
        const auto name = named != nullptr ? named->ZgetName() : juce::String();
        if (report.familyDevice)
        {
            if (report.modeCode == 0)
            {
                appendDeviceLine(message, name, 228);
                severity = 2;
                passed = false;
            }
            if (report.locked)
            {
                appendDeviceLine(message, name, 229);
                severity = 2;
                passed = false;
            }
        }
        if (report.dante)
        {
            const auto rate = report.danteSamplingRate;
            if (rate != 0)
            {
                if (firstRate == 0)
                    firstRate = rate;
                else if (rate != firstRate)
                    ratesMatch = false;
            }
            rateLines << "\n" << name << ZgetMessageText(216) << juce::String(rate);
        }
    }

    if (! ratesMatch)
    {
        message << ZgetMessageText(218) << rateLines;
        if (severity == 0)
            severity = 1;
    }
    return passed && ratesMatch;
}

bool ZProjectContainer::ZcheckProjectBackupFile(juce::String& message) const
{
    if (projectFilePath.isEmpty())
    {
        message = ZgetMessageText(459);
        return true;
    }
    const juce::File file(projectFilePath);
    if (! file.existsAsFile())
    {
        message = ZgetMessageText(460) + projectFilePath;
        return false;
    }
    const auto size = file.getSize();
    if (size > maxProjectBackupBytes)
    {
        message = ZgetMessageText(461) + juce::String(size) + ZgetMessageText(462);
        return false;
    }
    message = ZgetMessageText(463);
    return true;
}

juce::File ZProjectContainer::ZgetProjectFileToBackUp() const
{
    juce::String backupMessage;
    return projectFilePath.isNotEmpty() && ZcheckProjectBackupFile(backupMessage) ? juce::File(projectFilePath)
                                                                                    : juce::File();
}

juce::MemoryBlock ZProjectContainer::ZpackProjectArchive(const juce::File& projectFile, const juce::File& archiveFile)
{
    // The archive is read back whole at once, so the pushes send exactly the bytes packed now
    // and the file can go before any device runs.
    juce::MemoryBlock archive;
    archiveFile.deleteFile();
    if (projectFile != juce::File())
    {
        if (! ZzipOneFileAsZipFileEntry(archiveFile, projectFile) || ! archiveFile.loadFileAsData(archive))
        {
            ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZprepareProjectPush: Error packing the project backup");
            archive.reset();
        }
    }
    archiveFile.deleteFile();
    return archive;
}

bool ZProjectContainer::ZprepareProjectPush(const ZGoOnlineRecord& record, juce::Array<ZPhysicalDevice*>& pushedDevices,
                                            juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    const ProjectArchiveRemover remover;
    const auto archive = ZpackProjectArchive(ZgetProjectFileToBackUp(), ZgetProjectArchiveFile());
    return ZprepareProjectPush(record, pushedDevices, errorText, archive);
}

bool ZProjectContainer::ZprepareProjectPush(const ZGoOnlineRecord& record, juce::Array<ZPhysicalDevice*>& pushedDevices,
                                            juce::String& errorText, const juce::MemoryBlock& archive)
{
    ZASSERT_MESSAGE_THREAD();
    juce::Array<ZProjectDeviceInterface*> compiled;
    for (const auto& row : record.devices)
        compiled.add(row.device);

    bool allPushed = true;
    for (const auto& row : record.devices)
    {
        auto* child = dynamic_cast<ZBaseObject*>(row.device);
        if (auto* control = dynamic_cast<ZTolvenControlDeviceInterface*>(child))
            control->ZtakeCompiledDevices(compiled);
        if (row.device == nullptr || ! ZisSelectedForPush(row))
            continue;

        if (auto* tolven = dynamic_cast<ZTolvenDSPDeviceInterface*>(child))
            tolven->ZsetProjectBackup(record.backupPossible && row.schedulerMaster ? archive : juce::MemoryBlock());
        if (! row.device->ZprepareProjectPush(pushedDevices, row.load, record.skipDante, errorText))
            allPushed = false;
    }
    return allPushed;
}
