// The pre-compile of a DSP schematic: module order and buffers, core assignment, the resource
// report and the phantom-power check.

#include "schematic/ZSchematicContainer.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPType.h"
#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "model/ZComponent.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZSchematicCompileDevice.h"
#include "schematic/detail/ZCompileErrorText.h"
#include "schematic/detail/ZCoreFigures.h"
#include "schematic/detail/ZDSPCompileSetup.h"
#include "text/ZTextLookup.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Message texts of the report and the failures.
constexpr int mipsOverMaximumText = 264;
constexpr int mipsAboveRecommendedText = 265;
constexpr int memoryOverMaximumText = 266;
constexpr int designExceedsLimitText = 267;
constexpr int mipsCannotLoadText = 268;
constexpr int tooManyModulesText = 356;
constexpr int reduceModulesText = 357;
constexpr int phantomPowerText = 495;

/** MIPS of one core that every buffer crossing between cores costs. */
constexpr int interCoreBufferMIPS = 300;

/** The first module number of each core; a module's number is its core's base plus its place. */
constexpr int coreNumberBase = 4096;


/** The module numbers the device firmware knows its system modules by. */
struct SystemModuleNumbers
{
    juce::uint16 hardware, system, secondSystem, cpu;
};
constexpr SystemModuleNumbers quarvineSystemNumbers { 513, 511, 0, 514 };
constexpr SystemModuleNumbers cardBasedSystemNumbers { 1025, 1023, 5119, 1026 };

/** The MIPS usage in percent above which a design cannot be loaded; the usage above 100 % up to
    it is the user's risk. A super user may load designs of up to three cores' worth on one. */
double mipsLimitOf(int dspType)
{
    switch (dspType)
    {
        case ZDSPType::quarvine: return 120.0;
        case ZDSPType::tolven:
        case ZDSPType::kelbrandor: return ZSystemSettings::Zget().ZisSuperUser() ? 300.0 : 130.0;
        default: return 100.0;
    }
}

constexpr double memoryLimit = 100.0;

constexpr const char* memoryKindNames[] = { "Data Mem A ",          "% : Data Mem B ",        "% : Program Mem A ",
                                            "% : Program Mem B ",   "% : Instruction Mem A ", "% : Instruction Mem B ",
                                            "% : External Mem " };

/** Asks every module for its buffers level by level, exactly as passes 1, 2, ... over the children
    would (each pass asks every child in child order; only the modules of that level act), without
    walking every child once per level. A module acts at its own hop count, the reference feedback
    also at level 1, so each module is asked at level 1 and at its hop count. A pass starts only
    while modules are missing from the sequence. */
void sequenceByLevel(const juce::Array<ZDSPCompilableComponent*>& modules, ZSchematicContainer::CompileRun& run,
                     int& sequenced)
{
    const int lastLevel = run.moduleCounter;
    std::vector<std::pair<int, int>> asks; // level, place among the modules
    asks.reserve((size_t) modules.size() * 2);
    for (int place = 0; place < modules.size(); ++place)
    {
        asks.emplace_back(1, place);
        if (const int hop = modules.getUnchecked(place)->ZgetHopCount(); hop > 1 && hop <= lastLevel)
            asks.emplace_back(hop, place);
    }
    std::stable_sort(asks.begin(), asks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    int level = 0;
    for (const auto& [askLevel, place] : asks)
    {
        if (askLevel > lastLevel)
            break;
        if (askLevel != level)
        {
            if (sequenced >= lastLevel)
                break;
            level = askLevel;
        }
        modules.getUnchecked(place)->ZassignCoreIOBuffers(level, run.sequence, sequenced, run.nextFreeAudioID,
                                                          run.nextFreeLogicID);
    }
}

/** Raises the id to the first one after the device's own buffers when it is below. */
void raiseAbove(juce::uint16& id, int deviceBuffers)
{
    const auto first = (juce::uint16) (deviceBuffers + 1);
    if (id < first)
        id = first;
}

} // namespace

//==============================================================================
bool ZSchematicContainer::zpreCompileSchematic(ZSchematicCompileDevice* device, CompileRun& run, bool report,
                                               int& status, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::zpreCompileSchematic: Null device passed in. Abort!");
        ZCompileErrorText::ZappendInternalError(errorText, "SCH0001");
        status = 2;
        return false;
    }

    const double mipsLimit = mipsLimitOf(dspType);
    const juce::uint16 entryAudioID = run.nextFreeAudioID;
    const juce::uint16 entryLogicID = run.nextFreeLogicID;

    // Initialisation: counts and a fresh compile state.
    const auto modules = ZgetChildrenOfType<ZDSPCompilableComponent>();

    run.sequence.clearQuick();
    run.moduleCounter = 0;
    run.pinCounter = 0;
    for (auto* module : modules)
        module->ZcompileInitialization(run.moduleCounter, run.pinCounter);

    // Hop counts from the sources and the modules nothing feeds; output modules come last.
    for (auto* module : modules)
        if (module->ZisSignalSourceModule() || module->ZhasNoConnectedInput())
            module->ZcompileHopCount();
    for (auto* module : modules)
        if (module->ZisSignalSourceAndOutput() || module->ZisSignalOutputModule())
            module->ZsetHopCount(run.moduleCounter);

    int sequenced = 0;
    sequenceByLevel(modules, run, sequenced);

    raiseAbove(run.nextFreeAudioID, device->ZgetMaxAudioIO() + device->ZgetMaxNetworkIO());
    raiseAbove(run.nextFreeLogicID, device->ZgetMaxLogicIO() + device->ZgetMaxControlIO() + device->ZgetMaxTriggerIO());

    // A module in a loop, or fed only from one, never got a hop count.
    if (sequenced != run.moduleCounter || run.sequence.size() != run.moduleCounter)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::zpreCompileSchematic: Invalid Sequence!");
        ZCompilableComponent::ZclearIOBufferAllocators();
        ZCompileErrorText::ZappendInternalError(errorText, "SCH0002");
        status = 2;
        return false;
    }

    // A buffer request the allocator could not serve left a point without a buffer (0xFFFF): the
    // netlist would run the design with signals missing.
    if (ZDSPCompileSetup::ZrefuseExhaustedAllocators("ZSchematicContainer::zpreCompileSchematic", status, errorText))
        return false;

    if (ZisKnownDSPType(dspType))
    {
        const auto& numbers = dspType == ZDSPType::quarvine ? quarvineSystemNumbers : cardBasedSystemNumbers;
        const std::pair<ZDSPCompilableComponent*, juce::uint16> systemModules[] = {
            { hardwareModule.get(), numbers.hardware },
            { systemModule.get(), numbers.system },
            { dspType == ZDSPType::quarvine ? nullptr : secondSystemModule.get(), numbers.secondSystem },
            { cpuModule.get(), numbers.cpu },
        };
        for (const auto& [module, number] : systemModules)
            if (module != nullptr)
                module->ZsetModuleSequenceNumber(number);
    }

    if (dspType == ZDSPType::quarvine)
    {
        audioIOBuffers = run.nextFreeAudioID + 1;
        logicIOBuffers = run.nextFreeLogicID + 1;
    }
    else if (ZisCardBasedDSPType(dspType))
    {
        audioIOBuffers = run.nextFreeAudioID - (ZDSPCompileSetup::tolvenStart - 1);
        logicIOBuffers = run.nextFreeLogicID - (ZDSPCompileSetup::tolvenStart - 1);
    }

    resourcesDirty = true;
    bool assignmentFailed = false;
    juce::String assignmentText;
    zassignModulesToCores(true, audioIOBuffers, logicIOBuffers, run.sequence, assignmentFailed, assignmentText);

    // Buffers that cross cores get numbers of their own after the ids the design started from.
    run.remapped = false;
    run.highestInterCoreAudio = run.nextFreeAudioID;
    run.highestInterCoreLogic = run.nextFreeLogicID;
    if (numCores > 1)
    {
        run.remapped = true;
        int audioCounter = entryAudioID;
        int logicCounter = entryLogicID;
        for (auto* module : run.sequence)
            module->ZreMapInterCoreIOBuffers(run.audioMap, audioCounter, run.logicMap, logicCounter);
        run.highestInterCoreAudio = (juce::uint16) (audioCounter - 1);
        run.highestInterCoreLogic = (juce::uint16) (logicCounter - 1);
        // Counted in int: the 16-bit highest number wraps when nothing crossed from id 0.
        const int crossingAudioBuffers = audioCounter - entryAudioID;
        for (auto* module : run.sequence)
            module->ZmapAllOutputIOBuffers(run.audioMap, audioCounter, run.logicMap, logicCounter);

        const double crossingMIPS = (double) (crossingAudioBuffers * interCoreBufferMIPS);
        for (int core = 0; core < ZgetAccountedCores(); ++core)
            mipsUsage[(size_t) core] += ZCoreFigures::ZshareOf(crossingMIPS, 1.0, (double) coreMIPS);
    }

    double largestMIPS = 0.0;
    UsageFigures largestMemory {};
    for (int core = 0; core < ZgetAccountedCores(); ++core)
    {
        largestMIPS = juce::jmax(largestMIPS, mipsUsage[(size_t) core]);
        for (int kind = 0; kind < numMemoryKinds; ++kind)
            largestMemory[(size_t) kind] = juce::jmax(largestMemory[(size_t) kind], memoryUsage[(size_t) core][(size_t) kind]);
    }

    if (report)
    {
        const auto refuse = [&]
        {
            errorText = ZgetMessageText(designExceedsLimitText);
            status = 2;
            return false;
        };

        if (largestMIPS > mipsLimit)
        {
            // Whatever the answer: the design cannot run.
            ::ZwarnOkCancel(ZgetMessageText(mipsOverMaximumText) + ZrealToSixDigitText(largestMIPS) + "%\n\n"
                          + ZgetMessageText(mipsCannotLoadText));
            return refuse();
        }
        if (largestMIPS > 100.0 && ! ::ZaskYesNo(ZgetMessageText(mipsAboveRecommendedText)))
            return refuse();

        if (std::any_of(largestMemory.begin(), largestMemory.end(), [](double usage) { return usage > memoryLimit; }))
        {
            juce::String text = ZgetMessageText(memoryOverMaximumText);
            for (int kind = 0; kind < numMemoryKinds; ++kind)
                text << memoryKindNames[kind] << ZrealToSixDigitText(largestMemory[(size_t) kind]);
            text << "%\n\n" << ZgetMessageText(mipsCannotLoadText);
            ZComponent::ZshowInvalidPropertyWarning(text);
            return refuse();
        }
    }

    if (assignmentFailed)
    {
        errorText = assignmentText;
        status = 2;
        return false;
    }

    // Only a device that powers microphones answers a maximum.
    phantomFigure = -1.0;
    if (const auto maximum = device->ZgetPhantomPowerMaximum(); maximum.has_value() && *maximum != 0)
    {
        phantomFigure = ZgetPhantomPowerCount() * 100.0 / *maximum;
        if (phantomFigure > 100.0)
        {
            // A warning: the design still loads. It never lowers a failure already reported.
            status = juce::jmax(status, 1);
            ZComponent::ZshowInvalidPropertyWarning("Device " + device->ZgetCompileDeviceName() + "\n"
                                        + ZgetMessageText(phantomPowerText));
        }
    }
    return true;
}

//==============================================================================
void ZSchematicContainer::zassignModulesToCores(bool recalculate, int audioBufferCount, int logicBufferCount,
                                                const juce::Array<ZDSPCompilableComponent*>& sequence, bool& failed,
                                                juce::String& errorText)
{
    failed = false;
    if (! resourcesDirty)
        return;

    juce::uint32 totalMIPS = 0;
    MemoryFigures totals {};
    zcalculateDesignResource(recalculate, audioBufferCount, logicBufferCount, totalMIPS, totals);

    // The estimate spreads the design evenly: its share of one core is what each core should carry.
    const int figureCores = ZgetAccountedCores();
    const int cores = juce::jmax(1, figureCores);
    const auto balanceTarget = figureCores > 0 ? (juce::int64) (mipsUsage[0] * coreMIPS / 100.0) : (juce::int64) 0;
    const auto reserve = (juce::int64) (juce::uint32) ((double) coreMIPS * zgetCoreReserve());
    const auto ioMemory = zgetIOBufferMemory(audioBufferCount, logicBufferCount);

    using Amounts = std::array<juce::int64, numMemoryKinds>;
    Amounts capacity {};
    Amounts stillToPlace {};
    for (int kind = 0; kind < numMemoryKinds; ++kind)
    {
        capacity[(size_t) kind] = ZCoreFigures::ZmemoryCapacity(memorySizes, kind, ioMemory);
        stillToPlace[(size_t) kind] = totals[(size_t) kind];
    }

    std::array<bool, maxAccountedCores> closed {};
    const auto closeCore = [&](int core, juce::int64 mipsUsed, const Amounts& memoryUsed)
    {
        if (core >= figureCores)
            return;
        mipsUsage[(size_t) core] = ZCoreFigures::ZshareOf((double) mipsUsed, 1.0, (double) coreMIPS);
        for (int kind = 0; kind < numMemoryKinds; ++kind)
            memoryUsage[(size_t) core][(size_t) kind] =
                ZCoreFigures::ZshareOf((double) memoryUsed[(size_t) kind], 1.0, (double) capacity[(size_t) kind]);
        closed[(size_t) core] = true;
    };

    // A core the design never reaches shows its reserve, in percent like every other figure.
    for (int core = 0; core < figureCores; ++core)
    {
        closeCore(core, reserve, {});
        closed[(size_t) core] = false;
    }

    CostBook book;
    int coreIndex = 0;
    juce::int64 mipsUsed = reserve;
    Amounts memoryUsed {};
    int nextNumber = 0;
    zbeginCoreAssignment();

    const auto take = [](Amounts& amounts, const MemoryFigures& needs, juce::int64 sign)
    {
        for (int kind = 0; kind < numMemoryKinds; ++kind)
            amounts[(size_t) kind] += sign * (juce::int64) needs[(size_t) kind];
    };

    for (auto* module : sequence)
    {
        if (module == nullptr)
            continue;

        const bool onLastCore = coreIndex >= cores - 1;
        juce::uint32 mips = 0;
        MemoryFigures needs {};
        bool wantsNewCore = false;

        if (zisPerCoreLimitReached(*module, book))
        {
            book.Zclear();
            if (onLastCore)
            {
                failed = true;
                errorText = ZgetMessageText(tooManyModulesText) + module->ZgetDefinitionName()
                          + ZgetMessageText(reduceModulesText);
            }
            zgetModuleResource(*module, false, mips, needs, book);
            wantsNewCore = true;
        }
        else
        {
            zgetModuleResource(*module, false, mips, needs, book);

            if (mips != 0 && mipsUsed > balanceTarget)
            {
                // The core has its share: move on when the cores after it hold the rest.
                const int coresAfter = cores - coreIndex - 1;
                wantsNewCore = true;
                for (int kind = 0; kind < numMemoryKinds; ++kind)
                {
                    const auto room = (juce::uint32) (capacity[(size_t) kind] * coresAfter);
                    if ((double) stillToPlace[(size_t) kind] * 1.1 > (double) room)
                        wantsNewCore = false;
                }
            }
            else
            {
                wantsNewCore = balanceTarget < (juce::int64) coreMIPS && mips + mipsUsed > (juce::int64) coreMIPS
                            && coreIndex < cores;
            }

            for (int kind = 0; kind < numMemoryKinds && ! wantsNewCore; ++kind)
                if (memorySizes[(size_t) kind] != 0
                    && capacity[(size_t) kind] <= memoryUsed[(size_t) kind] + (juce::int64) needs[(size_t) kind])
                    wantsNewCore = true;
        }

        // Outputs run on the last core; a module that is source and output stays where it is.
        if (module->ZisSignalOutputModule())
            wantsNewCore = true;
        if (module->ZisSignalSourceAndOutput() || onLastCore)
            wantsNewCore = false;

        if (! wantsNewCore)
        {
            mipsUsed += mips;
            take(memoryUsed, needs, 1);
            take(stillToPlace, needs, -1);
        }
        else
        {
            closeCore(coreIndex, mipsUsed, memoryUsed);
            ++coreIndex;
            if (module->ZisSignalOutputModule())
                for (; coreIndex < cores - 1; ++coreIndex)
                    closeCore(coreIndex, reserve, {});

            // The new core has paid no shared cost yet: the module pays its full share there.
            book.Zclear();
            zgetModuleResource(*module, false, mips, needs, book);
            nextNumber = coreIndex * coreNumberBase;
            mipsUsed = mips + reserve;
            memoryUsed = {};
            take(memoryUsed, needs, 1);
            take(stillToPlace, needs, -1);
        }

        zassignObjectPerCoreLimit(*module, book);
        module->ZsetCore(coreIndex);
        module->ZsetModuleSequenceNumber((juce::uint16) nextNumber++);
    }

    if (coreIndex < figureCores && ! closed[(size_t) coreIndex])
        closeCore(coreIndex, mipsUsed, memoryUsed);
    resourcesDirty = false;
}
