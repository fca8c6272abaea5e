#include "schematic/ZSchematicContainer.h"

#include "app/ZLog.h"
#include "definitions/ZDSPType.h"
#include "dspdata/ZDSPQuarvinePreset.h"
#include "dspdata/ZDSPZanvorNetlist.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSPActionTriggerCompilableComponent.h"
#include "schematic/detail/ZCompileErrorText.h"
#include "schematic/detail/ZNetlistLimits.h"
#include "text/ZTextLookup.h"

#include <array>
#include <span>

namespace
{
// Message texts of the generation failures.
constexpr int presetFailureText = 94;
constexpr int thirdPartyFailureText = 157;
constexpr int pinCountText = 399;

constexpr int maxPinsPerCore = 1536;

/** A buffer count for a header: the ids from the base up to `id`, in 16 bits. */
juce::uint16 countFromBase(juce::uint16 id, juce::uint16 base) noexcept
{
    return (juce::uint16) (id - base + 1);
}

void failWith(int& status, juce::String& errorText, const juce::String& logLine, const juce::String& text)
{
    ZwriteLogString(ZLOG_ERROR, logLine);
    errorText << text;
    status = 2;
}

/** A parameter writer answered false: the counters tell whether a limit was passed; only a count
    above its limit names that cause, anything else is the step's internal error code. */
bool failParameters(const char* code, juce::uint32 parameterCount, juce::uint32 meterCount,
                    const ZNetlistLimits& limits, int& status, juce::String& errorText)
{
    const juce::String prefix = "ZSchematicContainer::zgenerateSchematicNetlist: ";
    if (parameterCount > limits.parameters)
        failWith(status, errorText,
                 prefix + "Parameter count exceed system limit. Count is:" + juce::String(parameterCount),
                 ZCompileErrorText::ZlimitReachedText(ZCompileErrorText::parameterCountText, parameterCount,
                                                      limits.parameters));
    else if (meterCount > limits.meters)
        failWith(status, errorText, prefix + "Meter count exceed system limit. Count is:" + juce::String(meterCount),
                 ZCompileErrorText::ZlimitReachedText(ZCompileErrorText::meterCountText, meterCount, limits.meters));
    else
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::zgenerateSchematicNetlist: Unknown compile error!");
        ZCompileErrorText::ZappendInternalError(errorText, code);
        status = 2;
    }
    return false;
}
} // namespace

juce::Array<ZDSPCompilableComponent*> ZSchematicContainer::zgetCompileSystemModules() const
{
    juce::Array<ZDSPCompilableComponent*> modules;
    for (auto* module : { cpuModule.get(), hardwareModule.get(), systemModule.get(), secondSystemModule.get() })
        if (module != nullptr)
            modules.add(module);
    return modules;
}

bool ZSchematicContainer::zgenerateSchematicNetlist(ZSchematicCompileDevice*, CompileRun& run, ZDSPZanvorNetlist* netlist,
                                                    int& status, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    const juce::String prefix = "ZSchematicContainer::zgenerateSchematicNetlist: ";
    if (netlist == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::zgenerateSchematicNetlist: Null netlist passed in. Abort!");
        ZCompileErrorText::ZappendInternalError(errorText, "SCH0003");
        status = 2;
        return false;
    }
    // The per-core counters (and the netlists) know three cores at most.
    const int cores = ZgetNumberOfCores();
    if (cores < 1 || cores > ZDSPCompilableComponent::numCores)
    {
        ZwriteLogString(ZLOG_ERROR, prefix + "Unsupported core count " + juce::String(cores) + ". Abort!");
        ZCompileErrorText::ZappendInternalError(errorText, "SCH0004");
        status = 2;
        return false;
    }

    // The counters span the cores the netlist has: a record on any other core is refused there.
    const auto netlistCores =
        (int) juce::jmin(netlist->ZgetNumberOfCores(), (unsigned int) ZDSPCompilableComponent::numCores);
    const auto limits = ZnetlistLimitsOf(dspType);
    std::array<juce::uint16, ZDSPCompilableComponent::numCores> modulesPerCore {};
    std::array<juce::uint16, ZDSPCompilableComponent::numCores> pinsPerCore {};
    const std::span<juce::uint16> moduleCounts(modulesPerCore.data(), (size_t) netlistCores);
    const std::span<juce::uint16> pinCounts(pinsPerCore.data(), (size_t) netlistCores);

    // Module records in compile order. A record the counters refuse (the feedback module's second
    // one below three cores) leaves its module without part of its processing, so any refusal
    // fails the compile; every such module is named once.
    juce::Array<const ZDSPCompilableComponent*> refused;
    for (auto* module : run.sequence)
    {
        if (! module->ZcountCoreResources(moduleCounts, pinCounts))
        {
            refused.addIfNotAlreadyThere(module);
            continue;
        }
        const auto position = module->ZwriteNetlistData(netlist, run.remapped, run.audioMap, run.logicMap);
        if (position >= limits.recordPosition)
        {
            failWith(status, errorText, prefix + "Netlist overflow",
                     ZgetMessageText(ZCompileErrorText::designTooLargeText) + "\n");
            return false;
        }
    }
    if (! refused.isEmpty())
    {
        for (const auto* module : refused)
        {
            ZwriteLogString(ZLOG_ERROR,
                            prefix + "Module " + module->ZgetName()
                                + " has a record on a core beyond the netlist's core count "
                                + juce::String(netlistCores) + "!");
            errorText << ZCompileErrorText::ZunsupportedModuleLine(module->ZgetName(), module->ZgetDefinitionName());
        }
        status = 2;
        return false;
    }

    juce::uint32 parameterCount = 0;
    juce::uint32 meterCount = 0;
    for (auto* module : zgetCompileSystemModules())
        if (! module->ZwriteNetlistParam(parameterCount, meterCount, netlist))
            return failParameters("SCH0005", parameterCount, meterCount, limits, status, errorText);

    // Only the first card family keeps action triggers in its netlist.
    if (dspType == ZDSPType::tolven)
    {
        if (auto* cpu = dynamic_cast<ZDSPActionTriggerCompilableComponent*>(cpuModule.get());
            cpu != nullptr && ! cpu->ZwriteActionTriggerData(netlist))
        {
            ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::zgenerateSchematicNetlist: error generating action trigger parameter!");
            ZCompileErrorText::ZappendInternalError(errorText, "SCH0008");
            status = 2;
            return false;
        }
    }

    for (auto* module : run.byComponentID)
        if (! module->ZwriteNetlistParam(parameterCount, meterCount, netlist))
            return failParameters("SCH0006", parameterCount, meterCount, limits, status, errorText);

    for (const auto pins : pinCounts)
    {
        if (pins > maxPinsPerCore)
        {
            failWith(status, errorText, prefix + "Maximum # of IO pin has reached per core limit!",
                     ZCompileErrorText::ZlimitReachedText(pinCountText, pins, maxPinsPerCore));
            return false;
        }
    }

    for (unsigned int core = 0; core < (unsigned int) netlistCores; ++core)
    {
        netlist->ZsetHeaderNumOfModule(core, modulesPerCore[core]);
        netlist->ZsetHeaderNumOfAudioIOBuffer(core, countFromBase(run.nextFreeAudioID, limits.bufferBase));
        netlist->ZsetHeaderNumOfLogicIOBuffer(core, countFromBase(run.nextFreeLogicID, limits.bufferBase));
        netlist->ZsetHeaderNumOfIOPin(core, pinsPerCore[core]);
        netlist->ZsetHeaderNumOfEQ(core, 0);
        netlist->ZsetHeaderNumOfBand(core, 0);
        netlist->ZsetHeaderNumOfInterCoreAudioBuffer(core, countFromBase(run.highestInterCoreAudio, limits.bufferBase));
        netlist->ZsetHeaderNumOfIIR(core, 0);
        netlist->ZsetHeaderNumOfFIR(core, 0);
        netlist->ZsetHeaderSamplingRate(core, (juce::uint8) samplingRate);
    }
    return true;
}

bool ZSchematicContainer::zgeneratePresetData(const juce::Array<ZDSPCompilableComponent*>& byComponentID,
                                              ZDSPZanvorPreset* presets, int& status, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    const auto* projectPresets = project != nullptr ? project->ZgetPresetContainer() : nullptr;
    if (projectPresets == nullptr)
        return true;

    // Quarvine devices keep 70 presets.
    const int presetCount = dspType == ZDSPType::quarvine ? (int) ZDSPQuarvinePreset::initializedSlotCount : ZCompilableComponent::numPresets;
    const juce::String prefix = "ZSchematicContainer::zgeneratePresetData: ";
    for (int id = 0; id < presetCount; ++id)
    {
        if (projectPresets->ZgetProjectPreset((juce::uint16) id) == nullptr
            || projectPresets->ZgetPresetName((juce::uint16) id).isEmpty())
            continue;

        for (auto* module : zgetCompileSystemModules())
        {
            if (! module->ZwritePresetData(id, presets))
            {
                failWith(status, errorText, prefix + "Error generating system module preset",
                         ZgetMessageText(presetFailureText));
                return false;
            }
        }
        for (auto* module : byComponentID)
        {
            if (! module->ZwritePresetData(id, presets))
            {
                failWith(status, errorText, prefix + "Error generating DSP  module preset",
                         ZgetMessageText(presetFailureText));
                return false;
            }
        }
    }
    return true;
}

bool ZSchematicContainer::zgenerate3rdPartyConfigData(ZDSPZanvor3rdPartyControlConfig* image, int& status,
                                                      juce::String& errorText,
                                                      const juce::Array<ZDSPCompilableComponent*>& byComponentID)
{
    ZASSERT_MESSAGE_THREAD();
    const juce::String prefix = "ZSchematicContainer::zgenerate3rdPartyConfigData: ";
    for (auto* module : zgetCompileSystemModules())
    {
        if (! module->Zwrite3rdPartyControlConfigData(image))
        {
            failWith(status, errorText, prefix + "Error generating system module config",
                     ZgetMessageText(thirdPartyFailureText));
            return false;
        }
    }
    for (auto* module : byComponentID)
    {
        if (! module->Zwrite3rdPartyControlConfigData(image))
        {
            failWith(status, errorText, prefix + "Error generating DSP  module config",
                     ZgetMessageText(thirdPartyFailureText));
            return false;
        }
    }
    return true;
}
