#include "devices/ZSchematicDSPDevice.h"

#include "app/ZFileUtilities.h"
#include "app/ZScratchFileNames.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "devices/ZTolvenBaseDevice.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "dspdata/ZDSPZanvor3rdPartyControlConfig.h"
#include "dspdata/ZDSPZanvorNetlist.h"
#include "dspdata/ZDSPZanvorPreset.h"
#include "dspdata/ZDSPZanvorSchematic.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "physical/ZDeviceID.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZProcessSetup.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
juce::File applicationFolder()
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder());
}
} // namespace

juce::File ZSchematicDSPDevice::ZgetTouchConfigFile(juce::int64 deviceId)
{
    return applicationFolder().getChildFile(ZgetTouchConfigScratchFileName(deviceId));
}

void ZSchematicDSPDevice::ZremoveTouchConfigFiles()
{
    // Every device id's file of this process: the name ends in this process's part.
    const auto pattern = "*" + ZgetTouchConfigScratchFileName(0).fromFirstOccurrenceOf("0", false, false);
    for (const auto& entry : juce::RangedDirectoryIterator(applicationFolder(), false, pattern, juce::File::findFiles))
        entry.getFile().deleteFile();
}

//==============================================================================
ZSchematicDSPDevice::CompileStart ZSchematicDSPDevice::zstartDeviceCompile(bool processorMapped, bool& ready,
                                                                           juce::String& targetName,
                                                                           ZPushStatusCode& statusCode,
                                                                           ZProjectContainer*& project)
{
    if (! processorMapped)
    {
        ready = false;
        statusCode = ZpushStatusSkipped;
        return CompileStart::skipped;
    }

    ready = true;
    targetName = zgetSchematicHolder().ZgetMappedDeviceName();
    project = dynamic_cast<ZProjectContainer*>(zgetSchematicHolderComponent().ZgetProjectContainer());
    if (project == nullptr || project->ZgetPresetContainer() == nullptr)
    {
        statusCode = ZpushStatusFailed;
        return CompileStart::failed;
    }
    return CompileStart::ready;
}

bool ZSchematicDSPDevice::zcompileSchematicImages(ZSchematicCompileDevice& device, ZSchematicContainer* schematic,
                                                  const juce::String& deviceName, ZDSPZanvorNetlist& netlist,
                                                  ZDSPZanvorPreset& presets, ZDSPZanvorSchematic& compiledSchematic,
                                                  ZDSPZanvor3rdPartyControlConfig& config, ZPushStatusCode& statusCode,
                                                  juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (schematic == nullptr)
    {
        ZPanelSideFiles::ZappendDeviceLine(errorText, noDesignMessage, deviceName);
        statusCode = ZpushStatusFailed;
        return false;
    }

    juce::String moduleList;
    if (! schematic->ZvalidateDSPModules(&device, moduleList))
    {
        // Appended, not replacing: the text carries the lines of the devices compiled before.
        errorText << ZgetMessageText(unsupportedModulesMessage) << "\"" << deviceName << "\"\n\n"
                  << moduleList << ZgetMessageText(removeModulesMessage);
        return false;
    }

    int status = statusCode;
    const bool compiled = schematic->ZcompileSchematic(&device, &netlist, &presets, &config, status, errorText);
    statusCode = (ZPushStatusCode) status;
    if (! compiled)
        return false;

    // The compiled-schematic image holds exactly the bytes a saved schematic file would: they are
    // made in memory, as a round trip through a scratch file would only add a synced write and a
    // read per device while the window waits.
    juce::MemoryBlock bytes;
    if (! schematic->ZwriteSchematicXML(bytes, false))
    {
        ZPanelSideFiles::ZappendDeviceLine(errorText, cannotSaveDesignMessage, deviceName);
        statusCode = ZpushStatusFailed;
        return false;
    }
    if (bytes.getSize() > (size_t) std::numeric_limits<int>::max())
    {
        ZPanelSideFiles::ZappendDeviceLine(errorText, noCompiledDataMessage, deviceName);
        statusCode = ZpushStatusFailed;
        return false;
    }

    ZPanelSideFiles::ZsetSchematicData(compiledSchematic, bytes);
    return true;
}

bool ZSchematicDSPDevice::ZgenericCompileDSPDevice(
    ZSchematicCompileDevice& device, const juce::Array<ZBaseObject*>& children, const juce::String& deviceName,
    ZPhysicalDevice* mappedDevice, ZDSPZanvorNetlist& netlist, ZDSPZanvorPreset& presets,
    ZDSPZanvorSchematic& compiledSchematic, ZDSPZanvor3rdPartyControlConfig& config,
    const juce::Array<ZBaseDevice*>& boundDevices, juce::String& touchConfigHash, ZPushStatusCode& statusCode,
    juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (dynamic_cast<ZTolvenDSPPhysicalDevice*>(mappedDevice) == nullptr
        && dynamic_cast<ZKelbrandorDSPPhysicalDevice*>(mappedDevice) == nullptr)
    {
        ZPanelSideFiles::ZappendNotMappedLine(errorText, deviceName);
        return false;
    }

    const auto deviceId = mappedDevice->ZgetProxy() != nullptr ? mappedDevice->ZgetDeviceID64() : 0;
    ZSchematicContainer* schematic = nullptr;
    for (auto* child : children)
        if ((schematic = dynamic_cast<ZSchematicContainer*>(child)) != nullptr)
            break;

    if (! zcompileSchematicImages(device, schematic, deviceName, netlist, presets, compiledSchematic, config,
                                  statusCode, errorText))
        return false;

    // The file of an earlier compile describes panels of an earlier design: the proxy must never
    // send it with this one.
    touchConfigHash = {};
    const auto touchFile = ZgetTouchConfigFile(deviceId);
    touchFile.deleteFile();
    if (boundDevices.isEmpty())
        return true;

    // The control devices' passwords travel in this file: written private, replaced by rename so
    // the proxy never reads half of it.
    const bool written = ZPanelSideFiles::ZwriteSideFile(
        touchFile, ZXML_TYPE_PROJECT, "ZTolvenDSPDevice::ZgenericCompileDSPDevice", "Error writing control device",
        [&](juce::OutputStream& stream)
        {
            for (auto* bound : boundDevices)
                if (auto* controlDevice = dynamic_cast<ZTolvenControlDevice*>(bound))
                    if (! controlDevice->ZwriteXML(stream, 0, 0, 0))
                        return false;
            return true;
        });
    if (! written)
        return false;

    touchConfigHash = ZgetFileMD5HexText(touchFile);
    return true;
}

//==============================================================================
void ZSchematicDSPDevice::zfillPresetSlots(ZDSPZanvorPreset& presets, ZProjectPresetContainer& projectPresets,
                                           int slots)
{
    // Only a preset that exists is asked its name: asking the container for a missing one logs an
    // error, which for the unused slots of every device would write hundreds of log lines.
    for (int n = 0; n < slots; ++n)
    {
        const auto* preset = projectPresets.ZgetProjectPreset((juce::uint16) n);
        const auto name = preset != nullptr ? preset->ZgetPresetName() : juce::String();
        if (name.isNotEmpty())
            presets.ZenablePreset(n, name, preset->ZgetNoMute());
        else
            presets.ZclearPreset(n);
    }
}

bool ZSchematicDSPDevice::zpresetHashesDiffer(ZDSPZanvorPreset& presets, const ZDeviceID* identity, int slots)
{
    presets.ZgenerateAllHashes();
    for (int n = 0; n < slots; ++n)
    {
        // juce::String compares by content, and two empty texts are equal.
        const auto reported = identity != nullptr ? identity->ZgetNumberedText(n) : juce::String();
        if (presets.ZgetHash(n) != reported)
            return true;
    }
    return false;
}

bool ZSchematicDSPDevice::zhandImagesToProcessor(const juce::String& deviceName, ZPhysicalDevice* processor,
                                                 bool imagesComplete, bool hasSchematic,
                                                 juce::Array<ZPhysicalDevice*>& pushedDevices, juce::String& errorText,
                                                 const std::function<bool()>& load)
{
    if (processor == nullptr)
    {
        ZPanelSideFiles::ZappendNotMappedLine(errorText, deviceName);
        return false;
    }
    if (! imagesComplete)
    {
        ZPanelSideFiles::ZappendDeviceLine(errorText, noCompiledDataMessage, deviceName);
        return false;
    }
    if (! hasSchematic)
    {
        ZPanelSideFiles::ZappendDeviceLine(errorText, noDesignMessage, deviceName);
        return false;
    }

    pushedDevices.add(processor);
    if (! load())
    {
        ZPanelSideFiles::ZappendDeviceLine(errorText, loadRefusedMessage, deviceName);
        return false;
    }
    return true;
}
