#include "schematic/ZSchematicContainer.h"

#include "app/ZPickLists.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSPModuleComponent.h"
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
