#include "schematic/ZSchematicContainer.h"

#include "app/ZPickLists.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "platform/ZThreadCheck.h"
#include "app/ZLog.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "text/ZTextLookup.h"

namespace
{
// Message texts of the module check.
constexpr int moduleTypeText = 122;
constexpr int notSupportedByModelText = 123;
constexpr int notSupportedForRateText = 373;
} // namespace

bool ZSchematicContainer::zcheckModulesAgainstProcessor(const juce::String& processorName, bool testRateForEveryType,
                                                        juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    const bool testRate = testRateForEveryType || dspType == 1 || dspType == 2;
    bool allPassed = true;

    for (auto* module : ZgetDSPModules())
    {
        module->ZsetValid(true);
        const auto* definition = module->ZgetModuleDefinition();
        const juce::String definitionName = definition != nullptr ? definition->ZgetName() : juce::String();
        const auto lineStart = "\"" + module->ZgetName() + "\" -- " + ZgetMessageText(moduleTypeText) + "\""
                             + definitionName + "\"";

        if (definition == nullptr || ! definition->ZisProcessorSupported(processorName))
        {
            if (definition != nullptr)
                module->ZsetValid(false);
            text << lineStart << ZgetMessageText(notSupportedByModelText) << "\n";
            allPassed = false;
        }
        else if (testRate && ! definition->ZisSampleRateAllowed(samplingRate))
        {
            module->ZsetValid(false);
            text << lineStart << ZgetMessageText(notSupportedForRateText) << ZgetDSPSamplingRateName(samplingRate) << "\n";
            allPassed = false;
        }
    }
    return allPassed;
}

bool ZSchematicContainer::ZlistUnsupportedModules(const juce::String& processorName, juce::String& text)
{
    return zcheckModulesAgainstProcessor(processorName, true, text);
}

bool ZSchematicContainer::ZfindModuleOfDefinitions(const juce::Array<int>& definitionIds, juce::String& name) const
{
    for (auto* module : ZgetDSPModules())
    {
        if (const auto* definition = module->ZgetModuleDefinition();
            definition != nullptr && definitionIds.contains(definition->ZgetID()))
        {
            name = definition->ZgetName();
            return false;
        }
    }
    return true;
}

void ZSchematicContainer::ZgetSystemModulePair(ZDSPCompilableComponent*& system,
                                               ZDSPCompilableComponent*& secondSystem) const noexcept
{
    system = systemModule.get();
    secondSystem = secondSystemModule.get();
}

void ZSchematicContainer::ZsetChannelLimits(int hardwarePoints, int systemPoints, int cpuPoints,
                                            juce::uint16 firstHardwareLimit, juce::uint16 secondHardwareLimit)
{
    ZASSERT_MESSAGE_THREAD();
    const auto resize = [](ZDSPCompilableComponent* module, int points)
    {
        if (module == nullptr)
            return;
        module->ZsetInputChannelCount(points);
        module->ZreConstructIOPointsFromDefinition();
    };

    resize(hardwareModule.get(), hardwarePoints);
    if (hardwareModule != nullptr)
        hardwareModule->ZsetChannelLimits(firstHardwareLimit, secondHardwareLimit);
    resize(systemModule.get(), systemPoints);
    resize(secondSystemModule.get(), systemPoints);
    resize(cpuModule.get(), cpuPoints);
}

void ZSchematicContainer::ZsetDSPType(int newDSPType, int coreCount)
{
    ZASSERT_MESSAGE_THREAD();
    dspType = newDSPType;
    numCores = juce::jmax(0, coreCount);

    for (auto* module : ZgetExistingSystemModules())
        module->ZsetDSPType(dspType);
    for (auto* module : ZgetDSPModules())
        module->ZsetDSPType(dspType);

    // The family decides the modules' costs and the reserve.
    resourcesDirty = true;
}

void ZSchematicContainer::zgiveCardsTheSystemModules()
{
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(child))
            card->ZsetFixedComponents(hardwareModule.get(), systemModule.get(), cpuModule.get());
}

juce::Array<ZDSPIOModuleComponent*> ZSchematicContainer::zgetIOModules() const
{
    juce::Array<ZDSPIOModuleComponent*> modules;
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* module = dynamic_cast<ZDSPIOModuleComponent*>(child))
            modules.add(module);
    return modules;
}

void ZSchematicContainer::ZgetSystemModules(juce::String& titleOut, ZDSPIOModuleComponent*& firstAudioInput,
                                            ZDSPCompilableComponent*& hardware, ZDSPCompilableComponent*& system,
                                            ZDSPCompilableComponent*& cpu) const
{
    firstAudioInput = nullptr;
    for (auto* module : zgetIOModules())
    {
        if (module->ZgetDefinitionID() == audioInputModuleType)
        {
            firstAudioInput = module;
            break;
        }
    }
    hardware = hardwareModule.get();
    system = systemModule.get();
    cpu = cpuModule.get();
    titleOut = title;
}

bool ZSchematicContainer::ZsetIOModulePoints(int ioSlot, int inputSideCount, int outputSideCount)
{
    ZASSERT_MESSAGE_THREAD();
    // The slot indexes the two count rows.
    if (ioSlot < 0 || ioSlot >= numIOSlots)
    {
        ZwriteLogString(ZLOG_ERROR, "ZSchematicContainer::ZsetIOModulePoints: Invalid IO slot " + juce::String(ioSlot));
        return false;
    }

    slotInputCounts[(size_t) ioSlot] = inputSideCount;
    slotOutputCounts[(size_t) ioSlot] = outputSideCount;
    for (auto* module : zgetIOModules())
    {
        if (module->ZgetSystemPointKind() != ioSlot)
            continue;
        if (module->ZisSignalSourceModule())
            module->ZsetPhysicalInputCount(inputSideCount);
        else
            module->ZsetPhysicalOutputCount(outputSideCount);
    }
    return true;
}

void ZSchematicContainer::ZsetIOModulePointLabel(int ioSlot, int side, int pointIndex, const juce::String& label)
{
    ZASSERT_MESSAGE_THREAD();
    if (dspType != 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZsetIOModulePointLabel: Invalid Schematic type");
        return;
    }

    for (auto* module : zgetIOModules())
    {
        if (module->ZgetSystemPointKind() != ioSlot)
            continue;

        // Side 0 is what a source module gives out, side 1 what another module takes in.
        const bool source = module->ZisSignalSourceModule();
        if ((side == 0) != source)
            continue;

        if (side == 0)
            module->ZsetOutputPointLabel(pointIndex, label);
        else
            module->ZsetInputPointLabel(pointIndex, label);
        module->ZsendChangeMessage();
        return;
    }
}

int ZSchematicContainer::ZgetIOSlotPointCount(int ioSlot, bool inputSide) const noexcept
{
    if (ioSlot < 0 || ioSlot >= numIOSlots)
        return 0;
    return inputSide ? slotInputCounts[(size_t) ioSlot] : slotOutputCounts[(size_t) ioSlot];
}
