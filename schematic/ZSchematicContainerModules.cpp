#include "schematic/ZSchematicContainer.h"

#include "app/ZLog.h"
#include "app/ZPickLists.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZAWDSPDefinitionLibrary.h"
#include "definitions/ZAWSuperModuleDefinitionLibrary.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "schematic/ZDSPFeedbackModuleComponent.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/detail/ZCompileErrorText.h"
#include "text/ZTextLookup.h"

#include <optional>

namespace
{
// Message text of the module check's rate line.
constexpr int notSupportedForRateText = 373;

/** The core count of a processor of the catalogue; nothing for a processor it does not know. */
std::optional<int> processorCores(const juce::String& processorName)
{
    const auto* processor = dynamic_cast<const ZDeviceProcessorDefinition*>(
        ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(processorName));
    return processor != nullptr ? std::optional<int>(processor->ZgetNumCores()) : std::nullopt;
}

/** Whether the module writes a record on a core the processor does not have: the feedback module
    always writes its second record on core 2, and a record the netlist refuses leaves the module
    without its input signal. */
bool needsMoreCores(const ZDSPModuleComponent& module, std::optional<int> cores)
{
    return cores.has_value() && dynamic_cast<const ZDSPFeedbackModuleComponent*>(&module) != nullptr
        && *cores < ZDSPFeedbackModuleComponent::coresNeeded;
}
} // namespace

bool ZSchematicContainer::zcheckModulesAgainstProcessor(const juce::String& processorName, bool testRateForEveryType,
                                                        juce::String& text)
{
    ZASSERT_MESSAGE_THREAD();
    const bool testRate = testRateForEveryType || ZisCardBasedDSPType(dspType);
    const auto cores = processorCores(processorName);
    bool allPassed = true;

    for (auto* module : ZgetDSPModules())
    {
        module->ZsetValid(true);
        const auto* definition = module->ZgetModuleDefinition();
        const juce::String definitionName = definition != nullptr ? definition->ZgetName() : juce::String();

        bool passes = true;
        if (definition == nullptr || ! definition->ZisProcessorSupported(processorName)
            || needsMoreCores(*module, cores))
        {
            if (definition != nullptr)
                module->ZsetValid(false);
            text << ZCompileErrorText::ZunsupportedModuleLine(module->ZgetName(), definitionName);
            passes = false;
        }
        else if (testRate && ! definition->ZisSampleRateAllowed(samplingRate))
        {
            module->ZsetValid(false);
            text << ZCompileErrorText::ZmoduleLineStart(module->ZgetName(), definitionName)
                 << ZgetMessageText(notSupportedForRateText) << ZgetDSPSamplingRateName(samplingRate) << "\n";
            passes = false;
        }
        // Every check renews the flag the module's view paints by, in both directions.
        module->ZsetSupported(passes);
        allPassed = allPassed && passes;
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
    for (auto* card : ZgetCardModules())
        card->ZsetFixedComponents(hardwareModule.get(), systemModule.get(), cpuModule.get());
}

juce::Array<ZDSPIOModuleComponent*> ZSchematicContainer::zgetIOModules() const
{
    return ZgetChildrenOfType<ZDSPIOModuleComponent>();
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
    if (dspType != ZDSPType::quarvine)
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

//==============================================================================
namespace
{
/** The hexadecimal digits of a text (a "0x" and any other character skipped), kept from growing
    past `ceiling`, which a longer run of digits gives. */
juce::uint32 readHexUpTo(const juce::String& text, juce::uint32 ceiling)
{
    juce::uint64 value = 0;
    for (auto c : text)
    {
        const int digit = ZhexDigitValue(c);
        if (digit >= 0)
            value = std::min<juce::uint64>((value << 4) | (juce::uint64) digit, ceiling);
    }
    return (juce::uint32) value;
}

/** The low 16 bits of a hexadecimal class id, however long its text. */
int awTypeOfClassID(const juce::String& text)
{
    juce::uint32 value = 0;
    for (auto c : text)
    {
        const int digit = ZhexDigitValue(c);
        if (digit >= 0)
            value = ((value << 4) | (juce::uint32) digit) & 0xFFFFu;
    }
    return (int) value;
}

bool isAWModuleType(int type)
{
    auto& libraries = ZDefinitionLibraryManager::Zget();
    return libraries.ZgetAWDSPLibrary().ZfindDefinition(type) != nullptr
           || libraries.ZgetAWSuperModuleLibrary().ZfindDefinition(type) != nullptr;
}

/** The channel count an entry's control list gives a module of that control name. */
int awChannelCount(const juce::var& controls, const juce::String& controlName, const juce::String& moduleName)
{
    namespace Store = ZDefinitionKeys::AWSchematicStore;
    constexpr auto ceiling = (juce::uint32) ZSchematicContainer::maxAWChannelCount + 1;
    int count = 0;
    if (const auto* entries = controls.getArray())
        for (const auto& entry : *entries)
        {
            const auto* fields = entry.getDynamicObject();
            if (fields == nullptr || ! fields->hasProperty(Store::ctrl_name) || ! fields->hasProperty(Store::size)
                || fields->getProperty(Store::ctrl_name).toString() != controlName)
                continue;
            const auto size = readHexUpTo(fields->getProperty(Store::size).toString(), ceiling);
            count = (int) std::min(size, ceiling - 1);
            if (size >= ceiling)
                ZwriteLogString(ZLOG_ERROR, "ZSchematicContainer::ZcreateAWModulesFromList: Channel count of " + moduleName
                                                + " limited to " + juce::String(ZSchematicContainer::maxAWChannelCount));
        }
    return count;
}
} // namespace

bool ZSchematicContainer::ZcreateAWModulesFromList(const char* text, int length)
{
    ZASSERT_MESSAGE_THREAD();
    namespace Store = ZDefinitionKeys::AWSchematicStore;
    juce::var root;
    const auto parsed = ZparseJSON(text != nullptr && length > 0 ? ZtextFromUTF8Bytes(text, length) : juce::String(), root);
    if (parsed.failed())
    {
        ZwriteLogString(ZLOG_ERROR, "ZSchematicContainer::ZcreateAWModulesFromList: Error parsing module list : "
                                        + parsed.getErrorMessage());
        return false;
    }

    const auto* entries = root.getArray();
    if (entries == nullptr)
        return true;

    int nextY = 10;
    for (const auto& entry : *entries)
    {
        const auto* fields = entry.getDynamicObject();
        if (fields == nullptr || ! fields->hasProperty(Store::mod_name) || ! fields->hasProperty(Store::classID))
            continue;

        // Only AW module types: any other id would make whatever object the factory builds for it.
        const auto classText = fields->getProperty(Store::classID).toString();
        const int type = awTypeOfClassID(classText);
        auto module = isAWModuleType(type) ? ZcreateObjectAs<ZAWDSPModuleComponent>(type, this) : nullptr;
        if (module == nullptr)
        {
            ZwriteLogString(ZLOG_ERROR, "ZSchematicContainer::ZcreateAWModulesFromList: Not an AW module class ID " + classText);
            return false;
        }

        const auto name = fields->getProperty(Store::mod_name).toString();
        module->ZsetChannelCount(awChannelCount(fields->getProperty(Store::ctrlList), module->ZgetAWControlName(), name));
        module->ZsetBounds(10, nextY, 100, 60);
        module->ZsetName(name);
        ZadoptChild(std::move(module));
        nextY += 70;
    }
    return true;
}
