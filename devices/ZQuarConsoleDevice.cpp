#include "devices/ZQuarConsoleDevice.h"

#include "app/ZDefaultNames.h"
#include "app/ZLog.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZStaticNameTables.h"
#include "devices/ZQuarvinePanelDevices.h"
#include "devices/ZQuarvineSMDevice.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/detail/ZPanelSideFiles.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

namespace
{
/** Where MAX_DM, MAX_PM and MAX_EM stand in the schematic's memory list. */
constexpr size_t consoleDataMemory = 0, consoleProgramMemory = 2, consoleExternalMemory = 6;

/** The page children of the panel roles: class, definition id and the text of a failure. */
struct PanelPage
{
    ZCompileType role;
    int definitionId;
    bool fromTemplate; // loaded from the definition's CHILD resource; otherwise a page "Page 1"
    const char* failureText;
};

constexpr PanelPage panelPages[] = {
    { ZCOMPILE_QUARVINE_TOUCH, 130013, false,
      "ZQuarConsoleDevice::ZcreateDefaultChild: Error creating child touch panel" },
    { ZCOMPILE_QUARVINE_MINI, 130008, true,
      "ZQuarConsoleDevice::ZcreateDefaultChild: Error creating child mini panel" },
    { ZCOMPILE_QUARVINE_PC, 130007, false, "ZQuarConsoleDevice::ZcreateDefaultChild: Error creating child PC panel" },
    { ZCOMPILE_TOLVEN_CONTROL, 130020, false,
      "ZQuarConsoleDevice::ZcreateDefaultChild: Error creating child touch panel" },
};

const PanelPage* panelPageOf(ZCompileType role)
{
    for (const auto& page : panelPages)
        if (page.role == role)
            return &page;
    return nullptr;
}

/** Message 71 and the code: the lines of an internal error. */
void appendConsoleInternalError(juce::String& errorText, const char* code)
{
    errorText << ZgetMessageText(ZSchematicDSPDevice::internalErrorMessage) << code << "\n";
}

/** The device a panel or Tolven control console presents itself as in its side file: the file's
    name as the device knows it, its file type, the element and the writer's second argument. */
struct ConsoleSideFile
{
    juce::String fileName;
    int fileType;
    juce::String element;
    int contextA;
};

ConsoleSideFile consoleSideFileOf(ZCompileType role)
{
    using Kind = ZQuarvinePanelDevice::Kind;
    const auto ofPanel = [](Kind kind, int contextA)
    {
        const auto& member = ZQuarvinePanelDevice::ZgetMember(kind);
        return ConsoleSideFile { member.sideFileName, member.sideFileType, member.elementTag, contextA };
    };
    switch (role)
    {
        case ZCOMPILE_QUARVINE_TOUCH:
            return ofPanel(Kind::touch, 1);
        case ZCOMPILE_QUARVINE_MINI:
            return ofPanel(Kind::mini, 0);
        case ZCOMPILE_QUARVINE_PC:
            return ofPanel(Kind::pc, 0);
        default:
            return ConsoleSideFile { ZTolvenControlDevice::sideFileName, ZTolvenControlDevice::sideFileType,
                                     ZNameTables::TOLVEN_CONTROL_DEVICE, 1 };
    }
}

bool hasConsolePageRole(ZCompileType role)
{
    return role >= ZCOMPILE_QUARVINE_TOUCH && role <= ZCOMPILE_TOLVEN_CONTROL;
}
} // namespace

//==============================================================================
ZQuarConsoleDevice::ZQuarConsoleDevice(ZPhysicalDevice* physicalDevice) : ZQuarvineBaseDevice(physicalDevice)
{
    zsetBlockSize(blockWidth, blockHeight);
}

// The images go with the device; a proxy still loading one keeps its own reference.
ZQuarConsoleDevice::~ZQuarConsoleDevice() = default;

bool ZQuarConsoleDevice::ZholdsImages() const noexcept
{
    return dspImages.ZholdsAny() || panelConfig != nullptr || miniPanelConfig != nullptr || webFileList != nullptr
        || panelImages != nullptr;
}

void ZQuarConsoleDevice::releaseImages() noexcept
{
    dspImages.Zrelease();
    panelConfig = nullptr;
    miniPanelConfig = nullptr;
    webFileList = nullptr;
    panelImages = nullptr;
}

ZCompileType ZQuarConsoleDevice::ZgetRole() const
{
    const auto* definition = ZgetQuarvineDefinition();
    const auto type = definition != nullptr ? definition->ZgetCompileType() : ZCOMPILE_NONE;
    return type == ZCOMPILE_TOLVEN_DSP ? ZCOMPILE_NONE : type;
}

//==============================================================================
juce::String ZQuarConsoleDevice::ZgetElementTag() const
{
    return ZNameTables::QUARCONSOLE_DEVICE;
}

bool ZQuarConsoleDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    const juce::String tag = ZNameTables::QUARCONSOLE_DEVICE;
    return ZwriteText("\n<" + tag, stream) && ZConnectivityComponent::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText("\n</" + tag + ">", stream);
}

bool ZQuarConsoleDevice::ZloadXML(const juce::XmlElement& element)
{
    if (! ZQuarvineBaseDevice::ZloadXML(element))
        return false;

    ZapplyDefinitionToSchematics();
    if (zhasDSPRole())
        zrecountThirdPartyConfigs();
    return true;
}

//==============================================================================
std::unique_ptr<ZBaseObject> ZQuarConsoleDevice::zcreateChildObject(int definitionId)
{
    return ZcreateObject(definitionId, this);
}

ZBaseObject* ZQuarConsoleDevice::ZcreateDefaultChild()
{
    ZASSERT_MESSAGE_THREAD();
    const auto* definition = ZgetQuarvineDefinition();
    const auto role = ZgetRole();
    if (definition == nullptr || role == ZCOMPILE_NONE)
        return nullptr;

    if (role == ZCOMPILE_QUARVINE_SITE_MANAGER)
        return ZQuarvineSMDevice::ZaddSiteManagerContainers(
            *this, [this](int definitionId) { return zcreateChildObject(definitionId); },
            "ZQuarConsoleDevice::ZcreateDefaultChild: Error creating child web panel");

    if (role == ZCOMPILE_QUARVINE_DSP)
    {
        auto* added =
            zadoptTemplateSchematic(definition->ZgetDefaultChildren(),
                                    "ZQuarConsoleDevice::ZcreateDefaultChild: Error creating child schematic");
        if (added != nullptr)
            ZapplyDefinitionToSchematics();
        return added;
    }

    const auto* page = panelPageOf(role);
    if (page == nullptr)
        return nullptr;
    auto child = zcreateChildObject(page->definitionId);
    auto* panel = dynamic_cast<ZControlPanelContainer*>(child.get());
    bool made = panel != nullptr;
    if (made && page->fromTemplate)
        made = definition->ZgetDefaultChildren().isNotEmpty()
            && panel->ZloadContainerXMLFromResource(definition->ZgetDefaultChildren());
    else if (made)
        panel->ZsetName("Page 1");

    if (! made)
    {
        ZwriteLog(ZLOG_ERROR, page->failureText);
        return nullptr;
    }
    return ZadoptChild(std::move(child));
}

//==============================================================================
juce::String ZQuarConsoleDevice::ZgetManufacturerName()
{
    if (const auto* definition = ZgetQuarvineDefinition())
        return definition->ZgetManufacturer();
    return ZOWN_MAKER_NAME;
}

juce::String ZQuarConsoleDevice::ZgetDeviceImageName()
{
    if (ZisMapped())
        return ZBaseDevice::ZgetDeviceImageName();
    if (const auto* definition = ZgetQuarvineDefinition())
        return definition->ZgetImage();
    return ZDEFAULT_DEVICE_IMAGE;
}

void ZQuarConsoleDevice::ZforwardToPanels(const ZDeviceTables& tables)
{
    const auto role = ZgetRole();
    if (role != ZCOMPILE_QUARVINE_TOUCH && role != ZCOMPILE_QUARVINE_PC && role != ZCOMPILE_TOLVEN_CONTROL)
        return;
    // The touch, PC and Tolven control pages re-map alike; the save does not ask for the answer.
    ZPushStatusCode status = ZpushStatusNone;
    juce::String errorText;
    ZQuarvinePanelDevice::ZremapPanels(tables, *this, status, errorText);
}

ZQuarvineDSPPhysicalDevice* ZQuarConsoleDevice::mappedProcessor() const
{
    return ZgetMappedDeviceID64() != 0 ? dynamic_cast<ZQuarvineDSPPhysicalDevice*>(ZgetMappedPhysicalDevice())
                                       : nullptr;
}

bool ZQuarConsoleDevice::ZregenerateCurrentValues(int, int)
{
    if (! zhasDSPRole())
        return true;
    auto* processor = mappedProcessor();
    return processor == nullptr || ! processor->ZisOnline()
        || zregenerateSchematicValues((juce::uint64) ZgetMappedDeviceID64());
}

//==============================================================================
void ZQuarConsoleDevice::ZapplyDefinitionToSchematics()
{
    const auto* definition = ZgetQuarvineDefinition();
    if (definition == nullptr || ! zhasDSPRole())
        return;

    const auto schematics = zgetSchematics();
    for (auto* schematic : schematics)
    {
        schematic->ZsetTitle(definition->ZgetHardwarePanelName());
        schematic->ZsetChannelLimits(definition->ZgetMaxHardwareChannels(), definition->ZgetMaxSystemChannels(),
                                     definition->ZgetMaxCPUChannels(), 0, 0);
        schematic->ZsetDSPType(definition->ZgetDSPType(), 1);
    }
    if (definition->ZgetDSPType() == ZDSPType::quarvine)
        zsetIOModulePoints(definition->ZgetNumInputs(), definition->ZgetNumOutputs(),
                           definition->ZgetNumNetworkInputs(), definition->ZgetNumNetworkOutputs(),
                           definition->ZgetNumLogicInputs(), definition->ZgetNumLogicOutputs());
    if (schematics.isEmpty())
        return;

    const auto& limits = definition->ZgetMemoryLimits();
    ZSchematicContainer::MemoryFigures memory {};
    for (const auto place : { consoleDataMemory, consoleProgramMemory, consoleExternalMemory })
        if (place < memory.size())
            memory[place] = (juce::uint32) std::max(0, limits[place]);
    schematics.getLast()->ZsetDeviceResources((juce::uint32) std::max(0, definition->ZgetMaxMIPS()), memory,
                                              definition->ZgetMaxAudioIO(), definition->ZgetMaxNetworkIO(), {});
}

//==============================================================================
bool ZQuarConsoleDevice::zhasDSPRole() const
{
    return ZgetRole() == ZCOMPILE_QUARVINE_DSP;
}

bool ZQuarConsoleDevice::ZisThirdPartyControlNameFree(juce::uint16, const juce::String& name)
{
    return zhasDSPRole() && zforwardIsThirdPartyControlNameFree(name);
}

int ZQuarConsoleDevice::ZgetThirdPartyControlCount(juce::uint16)
{
    return zhasDSPRole() ? zforwardGetThirdPartyControlCount() : 0;
}

bool ZQuarConsoleDevice::ZsetThirdPartyControl(int parameterAddress, juce::uint16, juce::uint16 moduleCompId,
                                               const juce::String& name)
{
    return zhasDSPRole() && zforwardSetThirdPartyControl(parameterAddress, moduleCompId, name);
}

bool ZQuarConsoleDevice::ZremoveThirdPartyControl(int parameterAddress, juce::uint16, juce::uint16 moduleCompId)
{
    return zhasDSPRole() && zforwardRemoveThirdPartyControl(parameterAddress, moduleCompId);
}

bool ZQuarConsoleDevice::ZpropagatePointLabel(bool, ZIO* point, ZIO*, const juce::String& text, juce::String&)
{
    return zhasDSPRole() && zlabelDevicePoint(point, text);
}

bool ZQuarConsoleDevice::ZcheckLinkTag(bool, ZIO* point, ZIO*, const juce::String& text)
{
    return zhasDSPRole() && zlabelSchematicPoint(point, text);
}

void ZQuarConsoleDevice::zsetLabelledModulePointLabel(ZSchematicContainer& schematic, int pointType, int direction,
                                                      int ordinal, const juce::String& text)
{
    // The IO modules show a console's points, as a Quarvine processor's.
    schematic.ZsetIOModulePointLabel(pointType, direction, ordinal, text);
}

//==============================================================================
bool ZQuarConsoleDevice::ZexportSchematic(const juce::File& target)
{
    return zhasDSPRole() && zexportFirstSchematic(target);
}

bool ZQuarConsoleDevice::ZimportSchematic(const juce::File& source, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (! zhasDSPRole())
    {
        errorText = ZgetMessageText(importRetryMessage);
        return false;
    }
    // A console takes designs of its own kind only, whatever type its model names.
    return zimportDesign(source, ZDSPType::quarvine, errorText, [this] { ZapplyDefinitionToSchematics(); });
}

bool ZQuarConsoleDevice::ZrecallPreset(bool onDevice, int presetNumber, const juce::String& presetName)
{
    if (! zhasDSPRole())
        return true;
    if (onDevice)
    {
        auto* processor = mappedProcessor();
        return processor == nullptr || processor->ZrecallPreset(presetNumber, presetName);
    }
    zapplyPresetToSchematics(presetNumber);
    return true;
}

//==============================================================================
bool ZQuarConsoleDevice::ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText)
{
    if (ZgetQuarvineDefinition() == nullptr)
    {
        appendConsoleInternalError(errorText, "VAL0001");
        statusCode = ZpushStatusFailed;
        return false;
    }

    const auto role = ZgetRole();
    if (role == ZCOMPILE_QUARVINE_DSP)
    {
        int status = statusCode;
        const bool passed = zprecheckAllSchematics(status, errorText);
        statusCode = (ZPushStatusCode) status;
        return passed;
    }
    if (hasConsolePageRole(role))
        statusCode = ZpushStatusNone;
    return true;
}

bool ZQuarConsoleDevice::ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName,
                                        bool& online, ZPushTargetKind& targetKind, juce::String& errorText,
                                        ZPushStatusCode& statusCode)
{
    ZASSERT_MESSAGE_THREAD();
    auto* physical = ZgetMappedPhysicalDevice();
    if (ZgetMappedDeviceID64() == 0 || physical == nullptr)
    {
        // Not mapped: the console takes no part in the push, which is no error.
        ready = false;
        statusCode = ZpushStatusSkipped;
        return true;
    }

    ready = true;
    targetName = ZgetMappedDeviceName();
    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    const auto role = ZgetRole();
    bool compiled = ZgetQuarvineDefinition() != nullptr && project != nullptr;
    if (compiled && role == ZCOMPILE_QUARVINE_DSP)
        return compileProcessor(physical, *project, online, targetKind, statusCode, errorText);
    if (compiled && hasConsolePageRole(role))
        compiled = compilePages(role, tables, *project, physical, statusCode, errorText);

    if (! compiled)
    {
        // Images of an earlier compile must not reach the push; half-made ones neither.
        releaseImages();
        if (ZgetQuarvineDefinition() == nullptr || project == nullptr || role == ZCOMPILE_QUARVINE_SITE_MANAGER)
        {
            appendConsoleInternalError(errorText, "COM0001");
            statusCode = ZpushStatusFailed;
        }
        return false;
    }

    if (auto* quarvine = dynamic_cast<ZQuarvinePhysicalDevice*>(physical);
        hasConsolePageRole(role) && quarvine != nullptr && quarvine->ZisOnline())
        online = true;
    return true;
}

bool ZQuarConsoleDevice::compileProcessor(ZPhysicalDevice* physical, ZProjectContainer& project, bool& online,
                                          ZPushTargetKind& targetKind, ZPushStatusCode& statusCode,
                                          juce::String& errorText)
{
    auto* processor = dynamic_cast<ZQuarvineDSPPhysicalDevice*>(physical);
    if (processor == nullptr || project.ZgetPresetContainer() == nullptr)
    {
        releaseImages();
        statusCode = ZpushStatusFailed;
        return false;
    }

    // A console's processor runs its design on one core.
    if (! ZQuarvineDSPDevice::ZcompileImages(*this, zgetSchematics().getFirst(), ZgetName(), processor,
                                             (juce::uint64) ZgetMappedDeviceID64(), project, 1, dspImages, statusCode,
                                             errorText))
        return false;

    if (processor->ZisOnline())
    {
        // Presets alone do not make the console's processor differ: only the design does.
        online = true;
        const bool differs = dspImages.netlist->ZgetHash() != processor->ZgetNetlistHash()
            || dspImages.schematic->ZgetHash() != processor->ZgetSchematicHash();
        targetKind = differs ? ZpushTargetDiffers : ZpushTargetUpToDate;
    }
    return true;
}

bool ZQuarConsoleDevice::compilePages(ZCompileType role, const ZDeviceTables& tables, ZProjectContainer& project,
                                      ZPhysicalDevice* physical, ZPushStatusCode& statusCode, juce::String& errorText)
{
    const auto deviceId = (juce::uint64) ZgetMappedDeviceID64();
    releaseImages();
    if (role != ZCOMPILE_QUARVINE_MINI)
    {
        panelImages = new ZQuarvinePanelImageConfig();
        panelImages->ZsetDeviceID(deviceId);
        panelImages->ZremoveAllImages();
    }

    switch (role)
    {
        case ZCOMPILE_QUARVINE_TOUCH:
        case ZCOMPILE_QUARVINE_PC:
            panelConfig = new ZQuarvinePanelConfig();
            panelConfig->ZsetDeviceID(deviceId);
            return ZQuarvinePanelDevice::ZremapPanels(tables, *this, statusCode, errorText)
                && ZQuarvinePanelDevice::ZcollectPanelImages(*this, *panelImages, statusCode, errorText);

        case ZCOMPILE_QUARVINE_MINI:
            miniPanelConfig = new ZQuarvineMiniPanelConfig();
            miniPanelConfig->ZsetDeviceID(deviceId);
            dspImages.schematic = new ZDSPZanvorSchematic();
            dspImages.schematic->ZsetDeviceInfo(deviceId, {}, project.ZgetPowerOnPreset());
            return ZQuarvinePanelDevice::ZcompileMiniPanels(tables, *this, ZgetName(), physical, miniPanelConfig.get(),
                                                            statusCode, errorText);

        case ZCOMPILE_QUARVINE_SITE_MANAGER:
        {
            webFileList = new ZQuarvineWebFileListConfig();
            webFileList->ZsetDeviceID(deviceId);
            webFileList->ZclearEntries();
            auto* webServer = ZQuarvineSMDevice::ZfindWebServerContainer(*this);
            auto* schedule = ZQuarvineSMDevice::ZfindScheduleContainer(*this);
            auto* thirdParty = ZQuarvineSMDevice::ZfindThirdPartyControlContainer(*this);
            return webServer != nullptr && schedule != nullptr && thirdParty != nullptr
                && ZQuarvineSMDevice::ZgenericCompileWebPanels(tables, &project, *webServer, statusCode, errorText)
                && ZQuarvineSMDevice::ZcollectWebPanelImages(*webServer, *panelImages, statusCode, errorText)
                && ZQuarvineSMDevice::ZgenericCompileScheduler(*schedule, statusCode, errorText)
                && ZQuarvineSMDevice::ZgenericCompile3rdPartyControl(tables, *thirdParty, statusCode, errorText);
        }

        default:
            // The Tolven control role: its pages re-mapped, its configuration made by the push.
            panelImages = nullptr;
            panelConfig = new ZQuarvinePanelConfig();
            panelConfig->ZsetDeviceID(deviceId);
            return ZQuarvinePanelDevice::ZremapPanels(tables, *this, statusCode, errorText);
    }
}

//==============================================================================
bool ZQuarConsoleDevice::ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag,
                                             bool skipDante, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    const auto name = ZgetName();
    auto* physical = ZgetMappedPhysicalDevice();
    bool pushed = true;
    if (ZgetMappedDeviceID64() == 0 || physical == nullptr)
    {
        ZPanelSideFiles::ZappendNotMappedLine(errorText, name);
        pushed = false;
    }
    else if (ZgetQuarvineDefinition() == nullptr)
    {
        appendConsoleInternalError(errorText, "PSH0001");
        pushed = false;
    }
    else
    {
        const auto role = ZgetRole();
        if (role == ZCOMPILE_QUARVINE_DSP)
            pushed = ZQuarvineDSPDevice::ZpushImagesToPhysicalDevice(name, ZgetChildren(), physical, dspImages,
                                                                     pushedDevices, loadFlag, errorText);
        else if (role == ZCOMPILE_QUARVINE_SITE_MANAGER)
        {
            // As a site master uploads: the list filled from the console's own web server.
            pushed = webFileList != nullptr && panelImages != nullptr;
            if (! pushed)
                ZPanelSideFiles::ZappendDeviceLine(errorText, ZSchematicDSPDevice::noCompiledDataMessage, name);
            else
                pushed = ZQuarvineSMDevice::ZloadWebFilesToDevice(
                    name, physical, ZQuarvineSMDevice::ZfindWebServerContainer(*this), webFileList.get(),
                    panelImages.get(), pushedDevices, errorText);
        }
        else if (hasConsolePageRole(role))
            pushed = pushSideFile(role, physical, pushedDevices, errorText);
    }

    // The proxy holds its own references once it took the load; the console lets go either way.
    releaseImages();
    return pushed && ZQuarvineBaseDevice::ZprepareProjectPush(pushedDevices, loadFlag, skipDante, errorText);
}

bool ZQuarConsoleDevice::pushSideFile(ZCompileType role, ZPhysicalDevice* physical,
                                      juce::Array<ZPhysicalDevice*>& pushedDevices, juce::String& errorText)
{
    using namespace ZPanelSideFiles;
    const auto name = ZgetName();
    const bool mini = role == ZCOMPILE_QUARVINE_MINI;
    const bool control = role == ZCOMPILE_TOLVEN_CONTROL;
    juce::ReferenceCountedObject* data = mini ? (juce::ReferenceCountedObject*) miniPanelConfig.get()
                                              : (juce::ReferenceCountedObject*) panelConfig.get();
    juce::ReferenceCountedObject* second = mini ? (juce::ReferenceCountedObject*) dspImages.schematic.get()
                                                : (juce::ReferenceCountedObject*) panelImages.get();
    if (data == nullptr || (! control && second == nullptr))
    {
        ZappendDeviceLine(errorText, ZSchematicDSPDevice::noCompiledDataMessage, name);
        return false;
    }

    // The console presents itself as the device of its role. The file holds the pages' passwords:
    // private, under a name of this push and process, replaced by rename and gone afterwards.
    const auto file = consoleSideFileOf(role);
    const auto save = [&](const juce::File& target)
    {
        return ZwriteSideFile(target, file.fileType, "ZQuarConsoleDevice::ZprepareProjectPush",
                              "Error writing panel XML",
                              [&](juce::OutputStream& stream)
                              {
                                  return ZwriteText("\n<" + file.element, stream)
                                      && ZConnectivityComponent::ZwriteXML(stream, 0, file.contextA, 1)
                                      && ZwriteText("\n</" + file.element + ">", stream);
                              });
    };
    juce::MemoryBlock bytes;
    const auto readBack = ZsaveAndReadBack(ZgetMappedDeviceID64(), file.fileName, save, bytes);
    if (readBack != ReadBack::read)
    {
        ZappendDeviceLine(errorText,
                          readBack == ReadBack::notSaved ? ZSchematicDSPDevice::cannotSaveDesignMessage
                                                         : ZSchematicDSPDevice::noCompiledDataMessage,
                          name);
        return false;
    }

    if (mini)
        ZsetSchematicData(*dspImages.schematic, bytes);
    else
        ZsetMainData(*panelConfig, bytes);

    if (control)
        return ZTolvenControlDevice::ZuploadControlPanelConfig(name, physical, panelConfig.get(), pushedDevices, {},
                                                               errorText);
    const auto kind = mini
        ? ZQuarvinePanelDevice::Kind::mini
        : (role == ZCOMPILE_QUARVINE_TOUCH ? ZQuarvinePanelDevice::Kind::touch : ZQuarvinePanelDevice::Kind::pc);
    return ZQuarvinePanelDevice::ZloadPanelConfigToDevice(kind, name, physical, data, second, pushedDevices, errorText);
}
