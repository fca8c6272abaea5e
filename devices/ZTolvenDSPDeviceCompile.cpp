#include "devices/ZTolvenDSPDevice.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "model/ZProjectContainer.h"
#include "model/ZSystemIO.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZControlSchematicContainer.h"
#include "schematic/ZSchematicContainer.h"

#include <algorithm>

namespace
{
/** Option slots a Tolven netlist's card table has room for. */
constexpr int cardTableSlots = ZDSPCardFamilyNetlist::maxCardConfigWords;

/** The identity record the processor's Tolven DSP proxy holds; null without one. */
const ZTolvenDeviceID* reportedIdentity(ZTolvenDSPPhysicalDevice& processor)
{
    auto* proxy = dynamic_cast<ZTolvenDSPDeviceProxy*>(processor.ZgetProxy());
    return proxy != nullptr ? dynamic_cast<const ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity()) : nullptr;
}
} // namespace

//==============================================================================
bool ZTolvenDSPDevice::ZholdsImages() const noexcept
{
    return netlistImage != nullptr || presetImage != nullptr || schematicImage != nullptr || configImage != nullptr;
}

void ZTolvenDSPDevice::zreleaseImages()
{
    netlistImage = nullptr;
    presetImage = nullptr;
    schematicImage = nullptr;
    configImage = nullptr;
}

void ZTolvenDSPDevice::zmakeFamilyImages()
{
    netlistImage = new ZDSPTolvenNetlist();
    presetImage = new ZDSPTolvenPreset();
}

ZTolvenDSPDevice::ImageCompile ZTolvenDSPDevice::zcompileImages(const ZDeviceTables& tables, ZPhysicalDevice* processor,
                                                                bool& ready, juce::String& targetName,
                                                                juce::String& errorText, ZPushStatusCode& statusCode)
{
    ZASSERT_MESSAGE_THREAD();
    ZProjectContainer* project = nullptr;
    const auto start = zstartDeviceCompile(processor != nullptr, ready, targetName, statusCode, project);
    const auto* definition = ZgetTolvenDefinition();
    if (start == CompileStart::ready && definition == nullptr)
        statusCode = ZpushStatusFailed;
    if (start == CompileStart::skipped)
        return ImageCompile::skipped;
    if (start != CompileStart::ready || definition == nullptr)
    {
        // Images of an earlier compile no longer describe the design: a push must not send them.
        zreleaseImages();
        return ImageCompile::failed;
    }

    juce::Array<juce::uint64> addresses;
    for (juce::HashMap<int, juce::int64>::Iterator entry(tables.dspTargetIds); entry.next();)
        addresses.add((juce::uint64) entry.getValue());

    const auto deviceId = (juce::uint64) ZgetMappedDeviceID64();
    zmakeFamilyImages();
    netlistImage->ZinitializeNetlistHeader(deviceId, (unsigned int) definition->ZgetNumCores());
    zmakeExtraImages(deviceId);
    presetImage->ZinitializePresets(deviceId);
    schematicImage = new ZDSPZanvorSchematic();
    schematicImage->ZsetDeviceInfo(deviceId, project->ZgetProjectID(), project->ZgetPowerOnPreset());
    schematicImage->ZaddGroupDeviceIDs(addresses);
    configImage = new ZDSPTolven3rdPartyControlConfig();
    configImage->ZsetDeviceID(deviceId);

    zfillPresetSlots(*presetImage, *project->ZgetPresetContainer(), presetSlots);
    bindControlDevice();

    if (auto* controlSchematic = dynamic_cast<ZControlSchematicContainer*>(project->ZgetControlSchematic());
        controllerFlag && controlSchematic != nullptr)
    {
        juce::uint32 parameters = 0, meters = 0;
        int level = statusCode;
        const bool generated =
            controlSchematic->ZgenerateNetlistParam(parameters, meters, 0, 0, *netlistImage, level, errorText);
        statusCode = (ZPushStatusCode) level;
        if (! generated)
        {
            zreleaseImages();
            return ImageCompile::failed;
        }
    }

    if (! ZgenericCompileDSPDevice(*this, ZgetChildren(), ZgetName(), processor, *netlistImage, *presetImage,
                                   *schematicImage, *configImage, boundDevices, touchConfigHash, statusCode, errorText))
    {
        zreleaseImages();
        return ImageCompile::failed;
    }

    netlistImage->ZsetOptionFlags((juce::uint8) webFlag, (juce::uint8) scheduleFlag, (juce::uint8) controllerFlag);
    ZwriteCardListToNetlist(*netlistImage);
    return ImageCompile::compiled;
}

bool ZTolvenDSPDevice::ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                                      ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode)
{
    auto* processor = zgetMappedProcessor();
    const auto compiled = zcompileImages(tables, processor, ready, targetName, errorText, statusCode);
    if (compiled != ImageCompile::compiled)
        return compiled == ImageCompile::skipped;

    if (! processor->ZisOnline())
        return true;

    online = true;
    targetKind = compareWithProcessor(*processor);
    return true;
}

ZPushTargetKind ZTolvenDSPDevice::compareWithProcessor(ZTolvenDSPPhysicalDevice& processor)
{
    // Another mode runs another design whatever the hashes say; the user decides on the switch.
    if (ZgetSchematicMode() != processor.ZgetSamplingRate())
        return ZpushTargetSamplingRateDiffers;

    const auto* identity = reportedIdentity(processor);
    const auto reported = [identity](juce::String (ZTolvenDeviceID::*field)() const)
    { return identity != nullptr ? (identity->*field)() : juce::String(); };

    // juce::String compares by content, and two empty texts are equal.
    if (netlistImage->ZgetHash() != reported(&ZTolvenDeviceID::ZgetNetlistHash)
        || schematicImage->ZgetHash() != reported(&ZTolvenDeviceID::ZgetSchematicHash)
        || touchConfigHash != reported(&ZTolvenDeviceID::ZgetZTHash))
        return ZpushTargetDiffers;

    return zpresetHashesDiffer(*presetImage, identity, presetSlots) ? ZpushTargetDiffers : ZpushTargetUpToDate;
}

void ZTolvenDSPDevice::ZwriteCardListToNetlist(ZDSPZanvorNetlist& netlist)
{
    auto* tolvenNetlist = dynamic_cast<ZDSPCardFamilyNetlist*>(&netlist);
    const auto* definition = ZgetTolvenDefinition();
    if (tolvenNetlist == nullptr || definition == nullptr
        || ! (definition->ZareCardsConfigurable() || definition->ZareCardsHardcoded()))
        return;

    tolvenNetlist->ZclearCardConfig();
    if (definition->ZareCardsHardcoded())
    {
        // More ids than the table holds: the device gets no list rather than a cut one.
        const auto& ids = definition->ZgetHardcodedCardIDs();
        if (ids.size() > cardTableSlots)
            return;
        juce::Array<juce::uint32> words;
        for (const auto id : ids)
            words.add((juce::uint32) id);
        tolvenNetlist->ZsetCardConfig(words.size(), words.getRawDataPointer(), words.size());
        return;
    }

    const int slots = juce::jmin(definition->ZgetMaximumCardCount(), cardTableSlots);
    for (int slot = 0; slot < slots; ++slot)
        tolvenNetlist->ZaddCardConfig((juce::uint32) ZgetSlotCardID(slot));
}

//==============================================================================
bool ZTolvenDSPDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                                           juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    auto* physical = ZgetMappedPhysicalDevice();
    if (ZgetMappedDeviceID64() == 0 || physical == nullptr)
    {
        zreleaseImages();
        projectBackup.reset();
        ZPanelSideFiles::ZappendNotMappedLine(errorText, ZgetName());
        return false;
    }

    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    if (netlistImage != nullptr)
    {
        writeNetworkSources(*netlistImage);
        if (auto* controlSchematic = project != nullptr ? project->ZgetControlSchematic() : nullptr;
            controllerFlag && controlSchematic != nullptr)
            writeGenericProtocols(*netlistImage, *controlSchematic);
    }

    const auto projectText = project != nullptr ? project->ZgetProjectID() : juce::String();
    const bool accepted = zloadImagesToProcessor(physical, projectText, pushedDevices, loadFlag, errorText);
    // The proxy holds its own references while the load runs, and its own copy of the backup.
    zreleaseImages();
    projectBackup.reset();
    return accepted && ZTolvenDevice::ZprepareProjectPush(pushedDevices, loadFlag, skipDante, errorText);
}

bool ZTolvenDSPDevice::zloadImagesToProcessor(ZPhysicalDevice* physical, const juce::String& projectText,
                                              juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                              juce::String& errorText)
{
    return ZpushImagesToPhysicalDevice(ZgetName(), projectText, ZgetChildren(), physical, netlistImage.get(),
                                       presetImage.get(), schematicImage.get(), configImage.get(),
                                       ! boundDevices.isEmpty(), pushedDevices, loadFlag, errorText, projectBackup);
}

ZTolvenDSPDeviceInterface::MasterReport ZTolvenDSPDevice::ZgetMasterReport() const
{
    MasterReport report;
    auto* processor = dynamic_cast<ZTolvenDSPPhysicalDevice*>(ZgetMappedPhysicalDevice());
    auto* proxy = processor != nullptr ? dynamic_cast<ZTolvenDSPDeviceProxy*>(processor->ZgetProxy()) : nullptr;
    if (ZgetMappedDeviceID64() == 0 || proxy == nullptr)
        return report;
    report.known = true;
    report.schedulerMaster = proxy->ZgetItemValue(ZTolvenDSPDeviceProxy::itemSchedulerMaster) != 0;
    report.controllerMaster = proxy->ZgetItemValue(ZTolvenDSPDeviceProxy::itemControllerMaster) != 0;
    report.schedulerHash = proxy->ZgetItemText(ZTolvenDSPDeviceProxy::itemSchedulerHash);
    report.controllerHash = proxy->ZgetItemText(ZTolvenDSPDeviceProxy::itemControllerHash);
    return report;
}

void ZTolvenDSPDevice::writeNetworkSources(ZDSPCardFamilyNetlist& netlist)
{
    constexpr int entries = ZDSPCardFamilyNetlist::networkConfigEntries;
    int logic = 0, voltage = 0;
    for (auto* point : ZgetInputPoints())
    {
        auto* networkPoint = dynamic_cast<ZSystemIO*>(point);
        if (networkPoint == nullptr)
            continue;

        const int type = networkPoint->ZgetPointType();
        const bool isLogic = type == ZSystemIO::networkLogicPointType && logic < entries;
        const bool isVoltage = type == ZSystemIO::networkControlPointType && voltage < entries;
        if (! isLogic && ! isVoltage)
            continue;

        juce::int64 sourceId = 0;
        int sourcePoint = 0;
        networkPoint->ZgetNetworkSource(sourceId, sourcePoint);
        if (isLogic)
            netlist.ZsetNetworkLogicConfig(logic++, (juce::uint64) sourceId, (juce::uint32) sourcePoint);
        else
            netlist.ZsetNetworkVoltageConfig(voltage++, (juce::uint64) sourceId, (juce::uint32) sourcePoint);
    }

    // Entries of an earlier push must not survive behind the points the device has now.
    for (; logic < entries; ++logic)
        netlist.ZsetNetworkLogicConfig(logic, 0, 0);
    for (; voltage < entries; ++voltage)
        netlist.ZsetNetworkVoltageConfig(voltage, 0, 0);
}

void ZTolvenDSPDevice::writeGenericProtocols(ZDSPCardFamilyNetlist& netlist, ZBaseObject& controlSchematic)
{
    auto* schematic = dynamic_cast<ZControlSchematicContainer*>(&controlSchematic);
    if (schematic == nullptr)
        return;

    juce::Array<int> used;
    schematic->ZcollectIOModuleProtocolIDs(used);
    netlist.ZclearGenericProtocolData();
    if (! used.isEmpty())
    {
        juce::MemoryBlock bytes;
        ZPanelSideFiles::ZexportGenericProtocols(ZgetMappedDeviceID64(), used, bytes);
        if (bytes.getSize() > 0 && bytes.getSize() <= std::numeric_limits<juce::uint32>::max())
            if (auto* data = netlist.ZallocateGenericProtocolData((juce::uint32) bytes.getSize()))
                bytes.copyTo(data, 0, bytes.getSize());
    }

    juce::Array<int> installed;
    schematic->ZcollectProtocolIDs(installed);
    juce::StringArray texts;
    for (const auto id : installed)
        texts.add(juce::String(id));
    netlist.ZsetProtocolIDText(texts.joinIntoString(" "));
}

bool ZTolvenDSPDevice::ZpushImagesToPhysicalDevice(const juce::String& deviceName, const juce::String& projectText,
                                                   const juce::Array<ZBaseObject*>& children,
                                                   ZPhysicalDevice* mappedDevice, ZDSPZanvorNetlist* netlist,
                                                   ZDSPZanvorPreset* presets, ZDSPZanvorSchematic* compiledSchematic,
                                                   ZDSPZanvor3rdPartyControlConfig* config, bool hasTouchPanels,
                                                   juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                                   juce::String& errorText, const juce::MemoryBlock& projectBackup)
{
    auto* processor = dynamic_cast<ZTolvenDSPPhysicalDevice*>(mappedDevice);
    const bool imagesComplete =
        netlist != nullptr && presets != nullptr && compiledSchematic != nullptr && config != nullptr;
    const bool hasSchematic = std::any_of(children.begin(), children.end(),
                                          [](auto* child) { return dynamic_cast<ZSchematicContainer*>(child); });
    return zhandImagesToProcessor(deviceName, processor, imagesComplete, hasSchematic, pushedDevices, errorText,
                                  [&]
                                  {
                                      return processor->ZloadNetlistPresetSchematic(
                                          netlist, presets, compiledSchematic, config, hasTouchPanels, deviceName,
                                          projectText, loadFlag, projectBackup);
                                  });
}

//==============================================================================
std::unique_ptr<ZSchematicContainer> ZTolvenDSPDevice::makeExportCopy(ZSchematicContainer& schematic)
{
    auto copy = ZcreateObjectAs<ZSchematicContainer>(ZSchematicContainer::definitionId, this);
    if (copy == nullptr)
        return nullptr;

    // The schematic's own attributes (mode, cores, name) first: the copied modules take the DSP
    // type of the schematic they join, and the design keeps its sampling-rate mode.
    juce::MemoryOutputStream attributes;
    if (! ZwriteASCII("<SCHEMATIC", attributes) || ! schematic.ZwriteXMLAttribute(attributes, 0, 0)
        || ! ZwriteASCII("/>", attributes))
        return nullptr;
    const auto element = ZXMLReader::ZreadXMLText(attributes.toUTF8(), "ZTolvenDSPDevice::ZexportSchematic");
    if (element == nullptr || ! copy->ZloadXMLAttribute(*element) || ! schematic.ZcloneChildrenInto(*copy))
        return nullptr;

    const auto* definition = ZgetTolvenDefinition();
    if (definition == nullptr || ! definition->ZareCardsHardcoded())
        for (int slot = 1; slot <= cardTableSlots; ++slot)
            copy->zclearCardModuleFromSchematic(slot);
    return copy;
}

bool ZTolvenDSPDevice::ZexportSchematic(const juce::File& target)
{
    ZASSERT_MESSAGE_THREAD();
    auto* schematic = dynamic_cast<ZSchematicContainer*>(ZgetChildAt(0));
    if (schematic == nullptr)
        return false;

    auto copy = makeExportCopy(*schematic);
    if (copy == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTolvenDSPDevice::ZexportSchematic: Error writing schematic XML");
        return false;
    }

    // The embedded control device's passwords travel in the design: the file is private, and it
    // replaces the destination only complete.
    return ZPanelSideFiles::ZwriteSideFile(
        target, ZXML_TYPE_SCHEMATIC, "ZTolvenDSPDevice::ZexportSchematic", "Error writing schematic XML",
        [&](juce::OutputStream& stream)
        {
            return copy->ZwriteXML(stream, 1, 0, 0)
                && (controlDevice == nullptr || controlDevice->ZwriteXML(stream, 0, 0, 0));
        });
}
