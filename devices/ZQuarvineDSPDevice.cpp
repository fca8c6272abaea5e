#include "devices/ZQuarvineDSPDevice.h"

#include "app/ZLog.h"
#include "app/ZScratchFileNames.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "model/ZIO.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "physical/ZQuarvineFamilyDeviceID.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
/** IO slots (system point kinds) of the IO modules the definition's counts reach. */
constexpr int networkSlot = 2, audioSlot = 4, logicSlot = 5;

/** Removes the file when the scope ends, whatever path the compile took. */
struct ScratchFile
{
    explicit ScratchFile(juce::File target) : file(std::move(target)) {}
    ~ScratchFile() { file.deleteFile(); }
    juce::File file;
};
} // namespace

ZQuarvineDSPDevice::ZQuarvineDSPDevice(ZPhysicalDevice* physicalDevice)
    : ZQuarvineDevice(physicalDevice)
{
    zsetAcceptedChildTags(ZNameTables::dspDeviceChildTags);
}

ZQuarvineDSPDevice::~ZQuarvineDSPDevice()
{
    releaseImages();
}

//==============================================================================
juce::String ZQuarvineDSPDevice::ZgetElementTag() const
{
    return ZNameTables::QUARVINE_DEVICE;
}

bool ZQuarvineDSPDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB);
}

bool ZQuarvineDSPDevice::ZloadXML(const juce::XmlElement& element)
{
    if (! ZQuarvineDevice::ZloadXML(element))
        return false;

    ZapplyDefinitionToSchematics();
    zrecountThirdPartyConfigs();
    return true;
}

//==============================================================================
bool ZQuarvineDSPDevice::ZisThirdPartyControlNameFree(juce::uint16, const juce::String& name)
{
    return zforwardIsThirdPartyControlNameFree(name);
}

int ZQuarvineDSPDevice::ZgetThirdPartyControlCount(juce::uint16)
{
    return zforwardGetThirdPartyControlCount();
}

bool ZQuarvineDSPDevice::ZsetThirdPartyControl(int parameterAddress, juce::uint16, juce::uint16 moduleCompId,
                                               const juce::String& name)
{
    return zforwardSetThirdPartyControl(parameterAddress, moduleCompId, name);
}

bool ZQuarvineDSPDevice::ZremoveThirdPartyControl(int parameterAddress, juce::uint16, juce::uint16 moduleCompId)
{
    return zforwardRemoveThirdPartyControl(parameterAddress, moduleCompId);
}

//==============================================================================
bool ZQuarvineDSPDevice::ZpropagatePointLabel(bool, ZIO* point, ZIO*, const juce::String& text, juce::String&)
{
    return zlabelDevicePoint(point, text);
}

bool ZQuarvineDSPDevice::ZcheckLinkTag(bool, ZIO* point, ZIO*, const juce::String& text)
{
    return zlabelSchematicPoint(point, text);
}

void ZQuarvineDSPDevice::zsetLabelledModulePointLabel(ZSchematicContainer& schematic, int pointType, int direction,
                                                      int ordinal, const juce::String& text)
{
    schematic.ZsetIOModulePointLabel(pointType, direction, ordinal, text);
}

//==============================================================================
bool ZQuarvineDSPDevice::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                             juce::OwnedArray<ZBaseObject>& editors)
{
    return zcreateSchematicEditor(editorParent, panelType, editors, "ZQuarvineDSPDevice");
}

std::unique_ptr<ZBaseObject> ZQuarvineDSPDevice::ZcreateObjectEditorForChild(ZBaseObject* editorParent,
                                                                             ZBaseObject* child)
{
    return zcreateSchematicEditorForChild(editorParent, child, "ZQuarvineDSPDevice");
}

ZBaseObject* ZQuarvineDSPDevice::ZcreateDefaultChild()
{
    ZASSERT_MESSAGE_THREAD();
    auto schematic = ZcreateObjectAs<ZSchematicContainer>(ZSchematicContainer::definitionId, this);
    const auto* definition = ZgetTolvenDefinition();
    if (schematic == nullptr || definition == nullptr || definition->ZgetDefaultChildren().isEmpty()
        || ! schematic->ZloadContainerXMLFromResource(definition->ZgetDefaultChildren()))
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineDSPDevice::ZcreateDefaultChild: Error creating child schematic");
        return nullptr;
    }

    auto* added = ZadoptChild(std::move(schematic));
    ZapplyDefinitionToSchematics();
    return added;
}

void ZQuarvineDSPDevice::ZapplyDefinitionToSchematics()
{
    const auto* definition = ZgetTolvenDefinition();
    if (definition == nullptr)
        return;

    zapplyModelToSchematics(*definition);
    if (definition->ZgetDSPType() != ZDSPType::quarvine)
        return;
    for (auto* schematic : zgetSchematics())
    {
        schematic->ZsetIOModulePoints(audioSlot, definition->ZgetNumInputs(), definition->ZgetNumOutputs());
        schematic->ZsetIOModulePoints(networkSlot, definition->ZgetNumNetworkInputs(),
                                      definition->ZgetNumNetworkOutputs());
        schematic->ZsetIOModulePoints(logicSlot, definition->ZgetNumLogicInputs(), definition->ZgetNumLogicOutputs());
    }
}

//==============================================================================
bool ZQuarvineDSPDevice::ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText)
{
    int status = statusCode;
    const bool passed = zprecheckAllSchematics(status, errorText);
    statusCode = (ZPushStatusCode) status;
    return passed;
}

bool ZQuarvineDSPDevice::ZregenerateCurrentValues(int, int)
{
    auto* processor = mappedProcessor();
    return processor == nullptr || ! processor->ZisOnline()
        || zregenerateSchematicValues((juce::uint64) ZgetMappedDeviceID64());
}

//==============================================================================
bool ZQuarvineDSPDevice::ZcompileDevice(const ZDeviceTables&, bool& ready, juce::String& targetName, bool& online,
                                        ZPushTargetKind& targetKind, juce::String& errorText,
                                        ZPushStatusCode& statusCode)
{
    ZASSERT_MESSAGE_THREAD();
    auto* processor = mappedProcessor();
    if (ZgetMappedDeviceID64() == 0 || processor == nullptr)
    {
        ready = false;
        statusCode = ZpushStatusSkipped;
        return true;
    }

    ready = true;
    targetName = ZgetMappedDeviceName();

    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    auto* projectPresets = project != nullptr ? project->ZgetPresetContainer() : nullptr;
    if (projectPresets == nullptr)
    {
        statusCode = ZpushStatusFailed;
        return false;
    }

    const auto deviceId = (juce::uint64) ZgetMappedDeviceID64();
    const auto* definition = ZgetTolvenDefinition();
    netlistImage = new ZDSPQuarvineNetlist();
    netlistImage->ZinitializeNetlistHeader(deviceId, (unsigned int) (definition != nullptr ? definition->ZgetNumCores() : 1));
    presetImage = new ZDSPQuarvinePreset();
    presetImage->ZinitializePresets(deviceId);
    schematicImage = new ZDSPZanvorSchematic();
    schematicImage->ZsetDeviceInfo(deviceId, {}, project->ZgetPowerOnPreset());
    configImage = new ZDSPQuarvine3rdPartyControlConfig();
    configImage->ZsetDeviceID(deviceId);

    for (int n = 0; n < presetSlots; ++n)
    {
        const auto name = projectPresets->ZgetPresetName((juce::uint16) n);
        const auto* preset = projectPresets->ZgetProjectPreset((juce::uint16) n);
        if (name.isNotEmpty() && preset != nullptr)
            presetImage->ZenablePreset(n, name, preset->ZgetNoMute());
        else
            presetImage->ZclearPreset(n);
    }

    if (! ZgenericPushProjectToPhysicalDevice(*this, ZgetName(), processor, *netlistImage, *presetImage,
                                              *schematicImage, *configImage, statusCode, errorText))
    {
        releaseImages();
        return false;
    }

    if (! processor->ZisOnline())
        return true;

    online = true;
    targetKind = compareWithProcessor(*processor);
    return true;
}

ZPushTargetKind ZQuarvineDSPDevice::compareWithProcessor(ZQuarvineDSPPhysicalDevice& processor)
{
    // juce::String compares by content, and two empty texts are equal.
    if (netlistImage->ZgetHash() != processor.ZgetNetlistHash()
        || schematicImage->ZgetHash() != processor.ZgetSchematicHash())
        return ZpushTargetDiffers;

    const ZQuarvineFamilyDeviceID* identity = nullptr;
    if (auto* proxy = dynamic_cast<ZQuarvineDSPDeviceProxy*>(processor.ZgetProxy()))
        identity = dynamic_cast<const ZQuarvineFamilyDeviceID*>(proxy->ZgetDeviceIdentity());

    presetImage->ZgenerateAllHashes();
    for (int n = 0; n < presetSlots; ++n)
    {
        const auto reported = identity != nullptr ? identity->ZgetNumberedText(n) : juce::String();
        if (presetImage->ZgetHash(n) != reported)
            return ZpushTargetDiffers;
    }
    return ZpushTargetUpToDate;
}

juce::File ZQuarvineDSPDevice::ZgetScratchSchematicFile(juce::int64 deviceId)
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
        .getChildFile(ZgetScratchFileName(deviceId, "Schematic", ".xml"));
}

bool ZQuarvineDSPDevice::ZgenericPushProjectToPhysicalDevice(ZSchematicCompileDevice& device,
                                                             const juce::String& deviceName,
                                                             ZPhysicalDevice* mappedDevice, ZDSPQuarvineNetlist& netlist,
                                                             ZDSPQuarvinePreset& presets,
                                                             ZDSPZanvorSchematic& compiledSchematic,
                                                             ZDSPQuarvine3rdPartyControlConfig& config,
                                                             ZPushStatusCode& statusCode, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    auto* processor = dynamic_cast<ZQuarvineDSPPhysicalDevice*>(mappedDevice);
    if (processor == nullptr)
    {
        appendLine(errorText, deviceQuote, deviceName, quoteNotMapped);
        return false;
    }

    auto* schematic = zgetSchematics().getFirst();
    if (schematic == nullptr)
    {
        appendLine(errorText, noDesign, deviceName);
        statusCode = ZpushStatusFailed;
        return false;
    }

    juce::String moduleList;
    if (! schematic->ZvalidateDSPModules(&device, moduleList))
    {
        // Appended, not replacing: the text carries the lines of the devices compiled before.
        errorText << ZgetMessageText(unsupportedModules) << "\"" << deviceName << "\"\n\n" << moduleList
                  << ZgetMessageText(removeModules);
        return false;
    }

    int status = statusCode;
    const bool compiled = schematic->ZcompileSchematic(&device, &netlist, &presets, &config, status, errorText);
    statusCode = (ZPushStatusCode) status;
    if (! compiled)
        return false;

    const auto proxyId = processor->ZgetProxy() != nullptr ? processor->ZgetDeviceID64() : 0;
    ScratchFile scratch(ZgetScratchSchematicFile(proxyId));
    scratch.file.deleteFile();
    if (! scratch.file.getParentDirectory().createDirectory() || ! scratch.file.create()
        || ! schematic->ZsaveSchematicXML(scratch.file, false))
    {
        appendLine(errorText, cannotSaveDesign, deviceName);
        statusCode = ZpushStatusFailed;
        return false;
    }

    if (! scratch.file.existsAsFile())
    {
        ZwriteLog(ZLOG_ERROR, "ZQuarvineDSPDevice::ZgenericPushProjectToPhysicalDevice: Schematic temp file not found. Abort!");
        errorText << ZgetMessageText(internalError) << "DSP0001\n";
        statusCode = ZpushStatusFailed;
        return false;
    }

    juce::MemoryBlock bytes;
    if (! scratch.file.loadFileAsData(bytes) || bytes.getSize() > (size_t) std::numeric_limits<int>::max())
    {
        appendLine(errorText, noCompiledData, deviceName);
        statusCode = ZpushStatusFailed;
        return false;
    }

    compiledSchematic.ZallocateData((int) bytes.getSize());
    int size = 0;
    if (auto* data = compiledSchematic.ZgetData(size); data != nullptr && size > 0)
        std::copy_n(static_cast<const juce::uint8*>(bytes.getData()), (size_t) size, data);
    compiledSchematic.ZgenerateHash();
    return true;
}

//==============================================================================
bool ZQuarvineDSPDevice::ZholdsImages() const noexcept
{
    return netlistImage != nullptr || presetImage != nullptr || schematicImage != nullptr || configImage != nullptr;
}

void ZQuarvineDSPDevice::releaseImages()
{
    netlistImage = nullptr;
    presetImage = nullptr;
    schematicImage = nullptr;
    configImage = nullptr;
}

bool ZQuarvineDSPDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                             bool skipDante, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetMappedDeviceID64() == 0 || ZgetMappedPhysicalDevice() == nullptr)
    {
        releaseImages();
        appendLine(errorText, deviceQuote, ZgetName(), quoteNotMapped);
        return false;
    }

    const bool accepted = ZpushImagesToPhysicalDevice(ZgetName(), ZgetMappedPhysicalDevice(), pushedDevices, loadFlag,
                                                      errorText);
    releaseImages();
    return accepted && ZQuarvineDevice::ZprepareProjectPush(pushedDevices, loadFlag, skipDante, errorText);
}

bool ZQuarvineDSPDevice::ZpushImagesToPhysicalDevice(const juce::String& deviceName, ZPhysicalDevice* mappedDevice,
                                                     juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                                     juce::String& errorText)
{
    auto* processor = dynamic_cast<ZQuarvineDSPPhysicalDevice*>(mappedDevice);
    if (processor == nullptr)
    {
        appendLine(errorText, deviceQuote, deviceName, quoteNotMapped);
        return false;
    }
    if (netlistImage == nullptr || presetImage == nullptr || schematicImage == nullptr || configImage == nullptr)
    {
        appendLine(errorText, noCompiledData, deviceName);
        return false;
    }
    if (zgetSchematics().isEmpty())
    {
        appendLine(errorText, noDesign, deviceName);
        return false;
    }

    pushedDevices.add(processor);
    if (! processor->ZloadNetlistPresetSchematic(netlistImage.get(), presetImage.get(), schematicImage.get(),
                                                 configImage.get(), deviceName, loadFlag))
    {
        appendLine(errorText, loadRefused, deviceName);
        return false;
    }
    return true;
}

void ZQuarvineDSPDevice::appendLine(juce::String& errorText, int message, const juce::String& name, int closing)
{
    errorText << ZgetMessageText(message) << name;
    if (closing >= 0)
        errorText << ZgetMessageText(closing);
    errorText << "\n";
}

//==============================================================================
bool ZQuarvineDSPDevice::ZexportSchematic(const juce::File& target)
{
    auto* schematic = zgetFirstSchematic();
    return schematic != nullptr && schematic->ZsaveSchematicXML(target, true);
}

bool ZQuarvineDSPDevice::ZimportSchematic(const juce::File& source, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* definition = ZgetTolvenDefinition();
    if (definition == nullptr)
    {
        errorText = ZgetMessageText(importRetry);
        return false;
    }

    auto imported = ZcreateObjectAs<ZSchematicContainer>(ZSchematicContainer::definitionId, this);
    if (imported == nullptr)
    {
        errorText = ZgetMessageText(importRetry);
        return false;
    }
    if (! imported->ZloadSchematicXML(source))
    {
        errorText = ZgetMessageText(importLoadFailed);
        return false;
    }
    if (imported->ZgetDSPType() != definition->ZgetDSPType())
    {
        errorText = ZgetMessageText(importWrongType);
        return false;
    }

    for (auto* child : ZgetChildren())
        ZremoveChild(child);
    ZadoptChild(std::move(imported));
    ZapplyDefinitionToSchematics();
    // The design brings its own 3rd-party entries: names and count follow it, as after a load.
    zrecountThirdPartyConfigs();
    if (auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer()))
        project->ZaddMissingProjectPresets();
    return true;
}

bool ZQuarvineDSPDevice::ZrecallPreset(bool onDevice, int presetNumber, const juce::String& presetName)
{
    if (onDevice)
    {
        auto* processor = mappedProcessor();
        return processor == nullptr || processor->ZrecallPreset(presetNumber, presetName);
    }

    zapplyPresetToSchematics(presetNumber);
    return true;
}

//==============================================================================
ZQuarvineDSPPhysicalDevice* ZQuarvineDSPDevice::mappedProcessor() const
{
    return ZgetMappedDeviceID64() != 0 ? dynamic_cast<ZQuarvineDSPPhysicalDevice*>(ZgetMappedPhysicalDevice()) : nullptr;
}
