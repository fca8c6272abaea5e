#include "schematic/ZSchematicContainer.h"

#include "app/ZLog.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDSPType.h"
#include "platform/ZThreadCheck.h"
#include "schematic/detail/ZCoreFigures.h"

namespace
{
// The reserve fractions are single-precision constants that are multiplied in double precision:
// 0.13f is 0.12999999523162842, which is what the figures show.
constexpr float quarvineReserve = 0.13f;
constexpr float cardBasedReserve = 0.15f;

/** Words of Data Mem A one audio IO buffer takes. */
constexpr juce::int64 audioBufferMemory = 64;
} // namespace

double ZSchematicContainer::zgetCoreReserve() const noexcept
{
    switch (dspType)
    {
        case ZDSPType::quarvine: return (double) quarvineReserve;
        case ZDSPType::tolven:
        case ZDSPType::kelbrandor: return (double) cardBasedReserve;
        default: return 0.0;
    }
}

juce::int64 ZSchematicContainer::zgetIOBufferMemory(int audioBufferCount, int logicBufferCount) const noexcept
{
    const juce::int64 audio = audioBufferCount > 0
                                ? (juce::int64) audioBufferCount
                                : (juce::int64) firstFurtherCapacity + (juce::int64) secondFurtherCapacity;
    return audio * audioBufferMemory + (logicBufferCount > 0 ? (juce::int64) logicBufferCount : 0);
}

void ZSchematicContainer::computeModuleCosts(ZDSPCompilableComponent& module)
{
    module.ZcalculateModuleResource(coreMIPS, memorySizes, samplingRate);
}

void ZSchematicContainer::runEstimate(bool recalculate)
{
    juce::uint32 totalMIPS = 0;
    MemoryFigures totals {};
    zcalculateDesignResource(recalculate, audioIOBuffers, logicIOBuffers, totalMIPS, totals);
}

//==============================================================================
bool ZSchematicContainer::zisPerCoreLimitReached(const ZDSPCompilableComponent& module, const CostBook& book) const
{
    const auto* definition = module.ZgetModuleDefinition();
    if (definition == nullptr || ! definition->ZisLimited() || definition->ZgetPerCoreLimit(dspType) == 0)
        return false;

    const auto entry = book.perCoreLimits.find(module.ZgetDefinitionID());
    return entry != book.perCoreLimits.end() && entry->second == 0;
}

bool ZSchematicContainer::zgetModuleResource(ZDSPCompilableComponent& module, bool recalculate, juce::uint32& mips,
                                             MemoryFigures& memory, const CostBook& book)
{
    if (recalculate)
        computeModuleCosts(module);
    module.ZgetResources(mips, memory);

    const auto* definition = module.ZgetModuleDefinition();
    if (definition == nullptr)
        return false;

    const auto& figures = definition->ZgetFamilyFigures(dspType);
    if (figures.singleMIPS && figures.singleMIPSGroup != 0 && book.paidMIPSGroups.contains(figures.singleMIPSGroup))
        mips = 0;

    if (figures.singleDataMemoryGroup == 0)
        return false;

    const bool paid = book.paidMemoryGroups.contains(figures.singleDataMemoryGroup);
    for (int kind = 0; kind < numMemoryKinds; ++kind)
        if (const int base = figures.singleDataMemoryBase[(size_t) kind]; base != 0)
            memory[(size_t) kind] = paid ? 0u : (juce::uint32) base;
    return paid;
}

void ZSchematicContainer::zassignObjectPerCoreLimit(const ZDSPCompilableComponent& module, CostBook& book) const
{
    const auto* definition = module.ZgetModuleDefinition();
    if (definition == nullptr)
        return;

    const int limit = definition->ZgetPerCoreLimit(dspType);
    if (definition->ZisLimited() && limit != 0)
    {
        const auto type = module.ZgetDefinitionID();
        const auto entry = book.perCoreLimits.find(type);
        if (entry == book.perCoreLimits.end())
        {
            book.perCoreLimits[type] = limit - 1;
        }
        else if (entry->second == 0)
        {
            ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::zassignObjectPerCoreLimit: ***** Should not hit this case. Program error!");
            entry->second = limit - 1;
        }
        else
        {
            --entry->second;
        }
    }

    const auto& figures = definition->ZgetFamilyFigures(dspType);
    if (figures.singleMIPS && figures.singleMIPSGroup != 0)
        book.paidMIPSGroups.addIfNotAlreadyThere(figures.singleMIPSGroup);
    if (figures.singleDataMemoryBase[0] != 0 && figures.singleDataMemoryGroup != 0)
        book.paidMemoryGroups.addIfNotAlreadyThere(figures.singleDataMemoryGroup);
}

void ZSchematicContainer::zcalculateDesignResource(bool recalculate, int audioBufferCount, int logicBufferCount,
                                                   juce::uint32& totalMIPS, MemoryFigures& memoryTotals)
{
    if (! resourcesDirty)
        return;

    const auto ioMemory = zgetIOBufferMemory(audioBufferCount, logicBufferCount);
    const double reserve = zgetCoreReserve();

    // The reserve of every core counts as used.
    totalMIPS = (juce::uint32) ((double) numCores * (double) coreMIPS * reserve);
    memoryTotals = {};

    CostBook book;
    zbeginCoreAssignment();

    for (auto* module : ZgetChildrenOfType<ZDSPCompilableComponent>())
    {
        if (zisPerCoreLimitReached(*module, book))
            book.Zclear();

        juce::uint32 mips = 0;
        MemoryFigures memory {};
        zgetModuleResource(*module, recalculate, mips, memory, book);
        totalMIPS += mips;
        for (int kind = 0; kind < numMemoryKinds; ++kind)
            memoryTotals[(size_t) kind] += memory[(size_t) kind];

        zassignObjectPerCoreLimit(*module, book);
        module->ZsetCore(0);
    }

    // An even spread over the cores. Data Mem A also holds the IO buffers.
    const double cores = (double) numCores;
    for (int core = 0; core < ZgetAccountedCores(); ++core)
    {
        mipsUsage[(size_t) core] = ZCoreFigures::ZshareOf((double) totalMIPS, cores, (double) coreMIPS);
        for (int kind = 0; kind < numMemoryKinds; ++kind)
            memoryUsage[(size_t) core][(size_t) kind] =
                ZCoreFigures::ZshareOf((double) memoryTotals[(size_t) kind], cores,
                                       (double) ZCoreFigures::ZmemoryCapacity(memorySizes, kind, ioMemory));
    }

    resourcesDirty = false;
}

//==============================================================================
void ZSchematicContainer::ZsetDeviceResources(juce::uint32 newCoreMIPS, const MemoryFigures& newMemorySizes,
                                              juce::uint32 firstFurther, juce::uint32 secondFurther,
                                              const juce::Array<int>& samplingRates)
{
    ZASSERT_MESSAGE_THREAD();

    // New capacities make every figure stale, including the modules' own costs.
    if (newCoreMIPS != coreMIPS || newMemorySizes != memorySizes || firstFurther != firstFurtherCapacity
        || secondFurther != secondFurtherCapacity)
        resourcesDirty = true;

    coreMIPS = newCoreMIPS;
    memorySizes = newMemorySizes;
    firstFurtherCapacity = firstFurther;
    secondFurtherCapacity = secondFurther;
    allowedRates = samplingRates;

    if (! allowedRates.isEmpty() && ! allowedRates.contains(samplingRate))
    {
        samplingRate = allowedRates.getFirst();
        resourcesDirty = true;
    }

    // With the stored buffer counts, as every other estimate: the figures must not depend on which
    // caller happened to run the estimate first.
    runEstimate(true);
}

void ZSchematicContainer::ZrecalculateResources()
{
    resourcesDirty = true;
    runEstimate(true);
}

int ZSchematicContainer::ZgetPhantomPowerCount() const
{
    return hardwareModule != nullptr ? hardwareModule->ZcountActiveLimits() : 0;
}
