#include "devices/ZSchematicDSPDevice.h"

#include "app/ZLog.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZBaseDevice.h"
#include "model/ZConnectivityComponent.h"
#include "model/ZIO.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
/** IO slots (system point kinds) of the IO modules a device's channel counts reach. */
constexpr int audioIOSlot = 4, networkIOSlot = 2, logicIOSlot = 5;
} // namespace

ZSchematicDSPDevice::~ZSchematicDSPDevice()
{
    thirdPartyNames.ZremoveAllNames();
}

ZSchematicContainer* ZSchematicDSPDevice::zgetFirstSchematic()
{
    return zhasDSPRole() ? dynamic_cast<ZSchematicContainer*>(zgetSchematicHolder().ZgetChildAt(0)) : nullptr;
}

juce::Array<ZSchematicContainer*> ZSchematicDSPDevice::zgetSchematics()
{
    if (! zhasDSPRole())
        return {};
    return zgetSchematicHolder().ZgetChildrenOfType<ZSchematicContainer>();
}

template <typename Test>
bool ZSchematicDSPDevice::everySchematic(Test&& test)
{
    // Without the role there is nothing that could pass.
    const auto all = zgetSchematics();
    return zhasDSPRole() && std::all_of(all.begin(), all.end(), test);
}

juce::String ZSchematicDSPDevice::ZgetModuleName(juce::uint16 moduleCompId)
{
    auto* schematic = zgetFirstSchematic();
    return schematic != nullptr ? schematic->ZgetChildName(moduleCompId) : juce::String();
}

juce::String ZSchematicDSPDevice::ZgetParameterName(juce::uint16 moduleCompId, int parameter)
{
    auto* schematic = zgetFirstSchematic();
    auto* module =
        schematic != nullptr ? dynamic_cast<ZDSPModuleComponent*>(schematic->ZgetChild(moduleCompId)) : nullptr;
    return module != nullptr ? module->ZgetParameterName(parameter) : juce::String();
}

void ZSchematicDSPDevice::ZgetParameterRange(juce::uint16 moduleCompId, int parameter, double& minimum, double& maximum,
                                             double& rawMinimum, double& rawMaximum, juce::String& unit)
{
    auto* schematic = zgetFirstSchematic();
    auto* module =
        schematic != nullptr ? dynamic_cast<ZDSPModuleComponent*>(schematic->ZgetChild(moduleCompId)) : nullptr;
    if (module == nullptr)
        return;

    int rawMax = 0, rawMin = 0;
    module->ZgetParameterRange(parameter, maximum, minimum, rawMax, rawMin, unit);
    rawMinimum = rawMin;
    rawMaximum = rawMax;
}

void ZSchematicDSPDevice::zapplyPresetToSchematics(int presetNumber)
{
    for (auto* schematic : zgetSchematics())
        schematic->ZapplyPresetToModules(presetNumber);
}

bool ZSchematicDSPDevice::ZhasPreset(int presetNumber)
{
    const auto all = zgetSchematics();
    return std::any_of(all.begin(), all.end(),
                       [presetNumber](auto* s) { return s->ZhasPresetInModules(presetNumber); });
}

bool ZSchematicDSPDevice::ZhasThirdPartyConfig()
{
    const auto all = zgetSchematics();
    return std::any_of(all.begin(), all.end(), [](auto* s) { return s->ZhasModule3rdPartyConfig(); });
}

bool ZSchematicDSPDevice::ZstoreCurrentValuesAsPreset(int presetNumber)
{
    return everySchematic([presetNumber](auto* s) { return s->ZsetCurrentValueToPreset(presetNumber); });
}

bool ZSchematicDSPDevice::ZcopyPreset(int fromPreset, int toPreset)
{
    return everySchematic([=](auto* s) { return s->ZcopyPresetInModules(fromPreset, toPreset); });
}

bool ZSchematicDSPDevice::ZremovePreset(int presetNumber)
{
    return everySchematic([presetNumber](auto* s) { return s->ZremovePresetFromModules(presetNumber); });
}

bool ZSchematicDSPDevice::ZisThirdPartyConfigNameFree(const juce::String& name)
{
    return zhasDSPRole() && ! thirdPartyNames.ZhasName(name);
}

void ZSchematicDSPDevice::ZcountThirdPartyConfigs(int& count)
{
    for (auto* schematic : zgetSchematics())
        schematic->ZcountModule3rdPartyConfigs(count);
}

void ZSchematicDSPDevice::ZcollectThirdPartyConfigNames()
{
    thirdPartyNames.ZremoveAllNames();
    for (auto* schematic : zgetSchematics())
        schematic->ZcollectModule3rdPartyConfigNames(thirdPartyNames);
}

void ZSchematicDSPDevice::zrecountThirdPartyConfigs()
{
    thirdPartyCount = 0;
    ZcountThirdPartyConfigs(thirdPartyCount);
    ZcollectThirdPartyConfigNames();
}

void ZSchematicDSPDevice::ZwriteThirdPartyConfigData(ZDSP3rdPartyControlListing& listing)
{
    const auto compId = zgetSchematicHolder().ZgetComponentID();
    const auto name = zgetSchematicHolderComponent().ZgetName();
    int runningIndex = 0;
    for (auto* schematic : zgetSchematics())
        schematic->ZcollectModule3rdPartyConfigs(listing, runningIndex, compId, name);
}

void ZSchematicDSPDevice::ZwritePresetData(ZDSPZanvorPreset& image, int presetNumber)
{
    const auto name = zgetSchematicHolderComponent().ZgetName();
    for (auto* schematic : zgetSchematics())
        schematic->ZwriteModulePresetData(&image, presetNumber, name);
}

bool ZSchematicDSPDevice::ZaddThirdPartyConfig(int entryKey, juce::uint16 moduleCompId, const juce::String& entry)
{
    return everySchematic(
        [&](auto* s)
        { return s->ZaddModule3rdPartyConfig(entryKey, moduleCompId, entry, thirdPartyNames, thirdPartyCount); });
}

bool ZSchematicDSPDevice::ZremoveThirdPartyConfig(int entryKey, juce::uint16 moduleCompId)
{
    return everySchematic(
        [&](auto* s)
        { return s->ZremoveModule3rdPartyConfig(entryKey, moduleCompId, thirdPartyNames, thirdPartyCount); });
}

//==============================================================================
bool ZSchematicDSPDevice::zforwardIsThirdPartyControlNameFree(const juce::String& name)
{
    auto& device = zgetSchematicHolder();
    auto* parent = zgetSchematicHolderComponent().ZgetParentComponent();
    return parent != nullptr && parent->ZisThirdPartyControlNameFree(device.ZgetComponentID(), name);
}

int ZSchematicDSPDevice::zforwardGetThirdPartyControlCount()
{
    auto& device = zgetSchematicHolder();
    auto* parent = zgetSchematicHolderComponent().ZgetParentComponent();
    return parent != nullptr ? parent->ZgetThirdPartyControlCount(device.ZgetComponentID()) : 0;
}

bool ZSchematicDSPDevice::zforwardSetThirdPartyControl(int parameterAddress, juce::uint16 moduleCompId,
                                                       const juce::String& name)
{
    auto& device = zgetSchematicHolder();
    auto* parent = zgetSchematicHolderComponent().ZgetParentComponent();
    return parent != nullptr
        && parent->ZsetThirdPartyControl(parameterAddress, device.ZgetComponentID(), moduleCompId, name);
}

bool ZSchematicDSPDevice::zforwardRemoveThirdPartyControl(int parameterAddress, juce::uint16 moduleCompId)
{
    auto& device = zgetSchematicHolder();
    auto* parent = zgetSchematicHolderComponent().ZgetParentComponent();
    return parent != nullptr
        && parent->ZremoveThirdPartyControl(parameterAddress, device.ZgetComponentID(), moduleCompId);
}

//==============================================================================
void ZSchematicDSPDevice::zapplyModelToSchematics(const ZTolvenDeviceDefinition& model)
{
    const auto all = zgetSchematics();
    for (auto* schematic : all)
    {
        schematic->ZsetTitle(model.ZgetHardwarePanelName());
        schematic->ZsetChannelLimits(model.ZgetMaxHardwareChannels(), model.ZgetMaxSystemChannels(),
                                     model.ZgetMaxCPUChannels(), model.ZgetMaxMicPreampChannels(),
                                     model.ZgetMaxLogicOutputChannels());
        schematic->ZsetDSPType(model.ZgetDSPType(), model.ZgetNumCores());
    }
    if (all.isEmpty())
        return;

    // Without a processor the definition answers zeros and empty lists.
    ZSchematicContainer::MemoryFigures memory {};
    const auto limits = model.ZgetMemoryLimits();
    for (size_t kind = 0; kind < memory.size() && kind < limits.size(); ++kind)
        memory[kind] = (juce::uint32) std::max(0, limits[kind]);
    all.getFirst()->ZsetDeviceResources((juce::uint32) std::max(0, model.ZgetMaxMIPS()), memory, model.ZgetMaxAudioIO(),
                                        model.ZgetMaxNetworkIO(), model.ZgetSampleRates());
}

bool ZSchematicDSPDevice::zcreateSchematicEditor(ZBaseObject* editorParent, int& panelType,
                                                 juce::OwnedArray<ZBaseObject>& editors, const char* className)
{
    panelType = 0;
    auto* schematic = zgetFirstSchematic();
    if (schematic == nullptr)
    {
        ZwriteLog(
            ZLOG_ERROR,
            (juce::String(className) + "::ZcreateObjectEditor: Not able to obtain schematic for device").toRawUTF8());
        return false;
    }

    auto editor = ZBaseObject::ZcreateObject(ZSchematicContainer::editorDefinitionId, editorParent,
                                             ZFactoryArgument { static_cast<ZBaseObject*>(schematic) });
    if (editor == nullptr)
        return false;
    editors.add(editor.release());
    return true;
}

std::unique_ptr<ZBaseObject> ZSchematicDSPDevice::zcreateSchematicEditorForChild(ZBaseObject* editorParent,
                                                                                 ZBaseObject* child,
                                                                                 const char* className)
{
    auto* schematic = dynamic_cast<ZSchematicContainer*>(child);
    if (schematic == nullptr || ! zgetSchematicHolder().ZgetChildren().contains(child))
    {
        ZwriteLog(ZLOG_ERROR,
                  (juce::String(className) + "->ZcreateObjectEditorForChild: Child not found!").toRawUTF8());
        return nullptr;
    }
    return ZBaseObject::ZcreateObject(ZSchematicContainer::editorDefinitionId, editorParent,
                                      ZFactoryArgument { static_cast<ZBaseObject*>(schematic) });
}

ZSchematicContainer* ZSchematicDSPDevice::zadoptTemplateSchematic(const juce::String& resourceName,
                                                                  const char* failureText, int schematicType)
{
    ZASSERT_MESSAGE_THREAD();
    auto schematic = ZBaseObject::ZcreateObjectAs<ZSchematicContainer>(
        schematicType != 0 ? schematicType : ZSchematicContainer::definitionId, &zgetSchematicHolderComponent());
    if (schematic == nullptr || resourceName.isEmpty() || ! schematic->ZloadContainerXMLFromResource(resourceName))
    {
        ZwriteLog(ZLOG_ERROR, failureText);
        return nullptr;
    }
    return zgetSchematicHolder().ZadoptChild(std::move(schematic));
}

void ZSchematicDSPDevice::zsetIOModulePoints(int audioInputs, int audioOutputs, int networkInputs,
                                             int networkOutputs, int logicInputs, int logicOutputs)
{
    for (auto* schematic : zgetSchematics())
    {
        schematic->ZsetIOModulePoints(audioIOSlot, audioInputs, audioOutputs);
        schematic->ZsetIOModulePoints(networkIOSlot, networkInputs, networkOutputs);
        schematic->ZsetIOModulePoints(logicIOSlot, logicInputs, logicOutputs);
    }
}

bool ZSchematicDSPDevice::zexportFirstSchematic(const juce::File& target)
{
    auto* schematic = zgetFirstSchematic();
    return schematic != nullptr && schematic->ZsaveSchematicXML(target, true);
}

bool ZSchematicDSPDevice::zimportDesign(const juce::File& source, int requiredDSPType, juce::String& errorText,
                                        const std::function<void()>& applyDefinition)
{
    ZASSERT_MESSAGE_THREAD();
    auto& device = zgetSchematicHolder();
    auto imported = ZBaseObject::ZcreateObjectAs<ZSchematicContainer>(ZSchematicContainer::definitionId,
                                                                      &zgetSchematicHolderComponent());
    if (imported == nullptr)
    {
        errorText = ZgetMessageText(importRetryMessage);
        return false;
    }
    if (! imported->ZloadSchematicXML(source))
    {
        errorText = ZgetMessageText(importLoadFailedMessage);
        return false;
    }
    if (imported->ZgetDSPType() != requiredDSPType)
    {
        errorText = ZgetMessageText(importWrongTypeMessage);
        return false;
    }

    for (auto* child : device.ZgetChildren())
        device.ZremoveChild(child);
    device.ZadoptChild(std::move(imported));
    if (applyDefinition)
        applyDefinition();
    // The design brings its own 3rd-party entries: names and count follow it, as after a load.
    zrecountThirdPartyConfigs();
    if (auto* project = dynamic_cast<ZProjectContainer*>(zgetSchematicHolderComponent().ZgetProjectContainer()))
        project->ZaddMissingProjectPresets();
    return true;
}

bool ZSchematicDSPDevice::zprecheckAllSchematics(int& statusCode, juce::String& errorText)
{
    auto& device = zgetSchematicHolder();
    for (auto* schematic : zgetSchematics())
        if (! schematic->ZcalculateIOBufferUsage(&device, statusCode, errorText))
            return false;
    return true;
}

bool ZSchematicDSPDevice::zregenerateSchematicValues(juce::uint64 deviceId)
{
    for (auto* schematic : zgetSchematics())
        if (! schematic->ZregenerateCurrentValueLists(deviceId))
            return false;
    return true;
}

//==============================================================================
namespace
{
bool isInputOrOutput(const ZIO* point)
{
    return point != nullptr && (point->ZgetDirection() == ZIO::input || point->ZgetDirection() == ZIO::output);
}
} // namespace

bool ZSchematicDSPDevice::zlabelDevicePoint(ZIO* point, const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    if (! isInputOrOutput(point))
        return false;

    auto& holder = zgetSchematicHolderComponent();
    const auto points = point->ZgetDirection() == ZIO::input ? holder.ZgetInputPoints() : holder.ZgetOutputPoints();
    ZIO* target = points.contains(point) ? point : nullptr;
    if (target == nullptr)
    {
        int ordinal = 0;
        for (auto* candidate : points)
            if (candidate != nullptr && candidate->ZgetPointType() == point->ZgetPointType()
                && ordinal++ == point->ZgetPointNumber())
            {
                target = candidate;
                break;
            }
    }
    if (target == nullptr)
        return false;

    target->ZsetPointLabel(text);
    holder.ZnotifyChange();
    return true;
}

bool ZSchematicDSPDevice::zlabelSchematicPoint(ZIO* point, const juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    auto* schematic = zgetFirstSchematic();
    if (! isInputOrOutput(point) || schematic == nullptr)
        return true;

    auto& holder = zgetSchematicHolderComponent();
    const auto points = point->ZgetDirection() == ZIO::input ? holder.ZgetInputPoints() : holder.ZgetOutputPoints();
    if (! points.contains(point))
        return true;

    int ordinal = 0;
    for (auto* candidate : points)
    {
        if (candidate == point)
            break;
        if (candidate != nullptr && candidate->ZgetPointType() == point->ZgetPointType())
            ++ordinal;
    }
    zsetLabelledModulePointLabel(*schematic, point->ZgetPointType(), point->ZgetDirection(), ordinal, text);
    return true;
}
