#include "devices/ZQuarvineDSPDevice.h"

#include "app/ZLog.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/detail/ZPanelSideFiles.h"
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

ZQuarvineDSPDevice::ZQuarvineDSPDevice(ZPhysicalDevice* physicalDevice)
    : ZQuarvineDevice(physicalDevice)
{
    zsetAcceptedChildTags(ZNameTables::dspDeviceChildTags);
}

ZQuarvineDSPDevice::~ZQuarvineDSPDevice()
{
    images.Zrelease();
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
    const auto* definition = ZgetTolvenDefinition();
    auto* added = zadoptTemplateSchematic(definition != nullptr ? definition->ZgetDefaultChildren() : juce::String(),
                                          "ZQuarvineDSPDevice::ZcreateDefaultChild: Error creating child schematic");
    if (added != nullptr)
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
    zsetIOModulePoints(definition->ZgetNumInputs(), definition->ZgetNumOutputs(), definition->ZgetNumNetworkInputs(),
                       definition->ZgetNumNetworkOutputs(), definition->ZgetNumLogicInputs(),
                       definition->ZgetNumLogicOutputs());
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
    ZProjectContainer* project = nullptr;
    const auto start = zstartDeviceCompile(processor != nullptr, ready, targetName, statusCode, project);
    if (start != CompileStart::ready)
    {
        // Images of an earlier compile no longer describe the design: a push must not send them.
        if (start == CompileStart::failed)
            images.Zrelease();
        return start == CompileStart::skipped;
    }

    const auto* definition = ZgetTolvenDefinition();
    const auto cores = (unsigned int) (definition != nullptr ? definition->ZgetNumCores() : 1);
    if (! ZcompileImages(*this, zgetSchematics().getFirst(), ZgetName(), processor,
                         (juce::uint64) ZgetMappedDeviceID64(), *project, cores, images, statusCode, errorText))
        return false;

    if (! processor->ZisOnline())
        return true;

    online = true;
    targetKind = compareWithProcessor(*processor);
    return true;
}

ZPushTargetKind ZQuarvineDSPDevice::compareWithProcessor(ZQuarvineDSPPhysicalDevice& processor)
{
    // juce::String compares by content, and two empty texts are equal.
    if (images.netlist->ZgetHash() != processor.ZgetNetlistHash()
        || images.schematic->ZgetHash() != processor.ZgetSchematicHash())
        return ZpushTargetDiffers;

    const ZQuarvineFamilyDeviceID* identity = nullptr;
    if (auto* proxy = dynamic_cast<ZQuarvineDSPDeviceProxy*>(processor.ZgetProxy()))
        identity = dynamic_cast<const ZQuarvineFamilyDeviceID*>(proxy->ZgetDeviceIdentity());

    return zpresetHashesDiffer(*images.presets, identity, presetSlots) ? ZpushTargetDiffers : ZpushTargetUpToDate;
}

bool ZQuarvineDSPDevice::ZcompileImages(ZSchematicCompileDevice& device, ZSchematicContainer* schematic,
                                        const juce::String& deviceName, ZPhysicalDevice* mappedDevice,
                                        juce::uint64 deviceId, ZProjectContainer& project, unsigned int cores,
                                        Images& images, ZPushStatusCode& statusCode, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    images.netlist = new ZDSPQuarvineNetlist();
    images.netlist->ZinitializeNetlistHeader(deviceId, cores);
    images.presets = new ZDSPQuarvinePreset();
    images.presets->ZinitializePresets(deviceId);
    images.schematic = new ZDSPZanvorSchematic();
    images.schematic->ZsetDeviceInfo(deviceId, {}, project.ZgetPowerOnPreset());
    images.config = new ZDSPQuarvine3rdPartyControlConfig();
    images.config->ZsetDeviceID(deviceId);

    if (auto* projectPresets = project.ZgetPresetContainer())
        zfillPresetSlots(*images.presets, *projectPresets, presetSlots);

    if (! ZgenericPushProjectToPhysicalDevice(device, schematic, deviceName, mappedDevice, *images.netlist,
                                              *images.presets, *images.schematic, *images.config, statusCode,
                                              errorText))
    {
        images.Zrelease();
        return false;
    }
    return true;
}

bool ZQuarvineDSPDevice::ZgenericPushProjectToPhysicalDevice(
    ZSchematicCompileDevice& device, ZSchematicContainer* schematic, const juce::String& deviceName,
    ZPhysicalDevice* mappedDevice, ZDSPQuarvineNetlist& netlist, ZDSPQuarvinePreset& presets,
    ZDSPZanvorSchematic& compiledSchematic, ZDSPQuarvine3rdPartyControlConfig& config, ZPushStatusCode& statusCode,
    juce::String& errorText)
{
    auto* processor = dynamic_cast<ZQuarvineDSPPhysicalDevice*>(mappedDevice);
    if (processor == nullptr)
    {
        ZPanelSideFiles::ZappendNotMappedLine(errorText, deviceName);
        return false;
    }

    return zcompileSchematicImages(device, schematic, deviceName, netlist, presets, compiledSchematic, config,
                                   statusCode, errorText);
}

//==============================================================================
bool ZQuarvineDSPDevice::Images::ZholdsAny() const noexcept
{
    return netlist != nullptr || presets != nullptr || schematic != nullptr || config != nullptr;
}

bool ZQuarvineDSPDevice::Images::ZholdsAll() const noexcept
{
    return netlist != nullptr && presets != nullptr && schematic != nullptr && config != nullptr;
}

void ZQuarvineDSPDevice::Images::Zrelease() noexcept
{
    netlist = nullptr;
    presets = nullptr;
    schematic = nullptr;
    config = nullptr;
}

bool ZQuarvineDSPDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                             bool skipDante, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZgetMappedDeviceID64() == 0 || ZgetMappedPhysicalDevice() == nullptr)
    {
        images.Zrelease();
        ZPanelSideFiles::ZappendNotMappedLine(errorText, ZgetName());
        return false;
    }

    const bool accepted = ZpushImagesToPhysicalDevice(ZgetName(), ZgetChildren(), ZgetMappedPhysicalDevice(), images,
                                                      pushedDevices, loadFlag, errorText);
    images.Zrelease();
    return accepted && ZQuarvineDevice::ZprepareProjectPush(pushedDevices, loadFlag, skipDante, errorText);
}

bool ZQuarvineDSPDevice::ZpushImagesToPhysicalDevice(const juce::String& deviceName,
                                                     const juce::Array<ZBaseObject*>& children,
                                                     ZPhysicalDevice* mappedDevice, const Images& images,
                                                     juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                                     juce::String& errorText)
{
    auto* processor = dynamic_cast<ZQuarvineDSPPhysicalDevice*>(mappedDevice);
    const bool hasSchematic = std::any_of(children.begin(), children.end(),
                                          [](auto* child) { return dynamic_cast<ZSchematicContainer*>(child); });
    return zhandImagesToProcessor(deviceName, processor, images.ZholdsAll(), hasSchematic, pushedDevices, errorText,
                                  [&]
                                  {
                                      return processor->ZloadNetlistPresetSchematic(
                                          images.netlist.get(), images.presets.get(), images.schematic.get(),
                                          images.config.get(), deviceName, loadFlag);
                                  });
}

//==============================================================================
bool ZQuarvineDSPDevice::ZexportSchematic(const juce::File& target)
{
    return zexportFirstSchematic(target);
}

bool ZQuarvineDSPDevice::ZimportSchematic(const juce::File& source, juce::String& errorText)
{
    const auto* definition = ZgetTolvenDefinition();
    if (definition == nullptr)
    {
        errorText = ZgetMessageText(importRetry);
        return false;
    }
    return zimportDesign(source, definition->ZgetDSPType(), errorText, [this] { ZapplyDefinitionToSchematics(); });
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
