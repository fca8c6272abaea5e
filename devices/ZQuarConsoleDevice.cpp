#include "devices/ZQuarConsoleDevice.h"

#include "app/ZDefaultNames.h"
#include "app/ZLog.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZStaticNameTables.h"
#include "devices/ZQuarvinePanelDevices.h"
#include "devices/ZQuarvineSMDevice.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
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
    return netlistImage != nullptr || presetImage != nullptr || schematicImage != nullptr || configImage != nullptr
        || panelConfig != nullptr || miniPanelConfig != nullptr || webFileList != nullptr || panelImages != nullptr;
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
