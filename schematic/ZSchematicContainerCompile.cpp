#include "schematic/ZSchematicContainer.h"

#include "app/ZLog.h"
#include "dspdata/ZDSPZanvorNetlist.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZDSPTriggerActionIOCardComponent.h"
#include "schematic/ZSchematicCompileDevice.h"
#include "schematic/detail/ZDSPCompileSetup.h"
#include "schematic/detail/ZCompileErrorText.h"

#include <optional>

namespace
{
/** The device buffer each option-card class numbers its points from. */
std::optional<juce::uint16> cardBufferBase(const ZDSPPhysicalIOCardComponent& card) noexcept
{
    if (dynamic_cast<const ZDSPNetworkPhysicalIOCardComponent*>(&card) != nullptr
        || dynamic_cast<const ZDSPNetworkLogicPhysicalIOCardComponent*>(&card) != nullptr)
        return 64;
    if (dynamic_cast<const ZDSPNetworkControlPhysicalIOCardComponent*>(&card) != nullptr)
        return 320;
    if (dynamic_cast<const ZDSPTriggerActionIOCardComponent*>(&card) != nullptr)
        return 128;
    if (dynamic_cast<const ZDSPControlPhysicalIOCardComponent*>(&card) != nullptr)
        return 256;
    if (dynamic_cast<const ZDSPAudioPhysicalIOCardComponent*>(&card) != nullptr
        || dynamic_cast<const ZDSPLogicPhysicalIOCardComponent*>(&card) != nullptr
        || dynamic_cast<const ZDSPRelayPhysicalOutputCardComponent*>(&card) != nullptr
        || dynamic_cast<const ZDSPSerialPhysicalIOCardComponent*>(&card) != nullptr)
        return 0;
    return std::nullopt;
}
} // namespace

bool ZSchematicContainer::ZvalidateDSPModules(ZSchematicCompileDevice* device, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZvalidateDSPModules: Null device passed in. Abort!");
        ZCompileErrorText::ZappendInternalError(errorText, "SCH0007");
        return false;
    }
    // Only the card-based types run at more than one sampling rate.
    return zcheckModulesAgainstProcessor(device->ZgetProcessorName(), false, errorText);
}

void ZSchematicContainer::zresetCardIOBufferBases()
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* card : ZgetCardModules())
    {
        // A card of no listed class keeps its base.
        if (const auto base = cardBufferBase(*card))
            card->ZsetBufferBase(*base);
    }
}

namespace
{
/** The allocators of one compile or precheck with the DSP type's pair made current for as long as
    this lives: the blocks take their buffers through the current pointers, and every way out of
    the call (an exception included) leaves both pointers null. The run starts numbering shared
    buffers after the largest id the pair has handed out. */
class CurrentAllocators
{
public:
    CurrentAllocators(ZSchematicCompileDevice& device, int dspType, bool enterReservedIDs,
                      ZSchematicContainer::CompileRun& run)
        : setup(device)
    {
        const bool known = setup.Zselect(dspType, enterReservedIDs, run.audioMap, run.logicMap);
        // ZisCompilable refused every other type before the allocators were made.
        jassert(known);
        if (! known)
            return;
        current.emplace(setup.ZgetAudio(), setup.ZgetLogic());
        run.nextFreeAudioID = setup.ZgetNextFreeAudioID();
        run.nextFreeLogicID = setup.ZgetNextFreeLogicID();
    }

private:
    ZDSPCompileSetup setup;
    std::optional<ZScopedIOBufferAllocators> current;

    JUCE_DECLARE_NON_COPYABLE(CurrentAllocators)
};
} // namespace

bool ZSchematicContainer::ZcompileSchematic(ZSchematicCompileDevice* device, ZDSPZanvorNetlist* netlist,
                                            ZDSPZanvorPreset* presets, ZDSPZanvor3rdPartyControlConfig* thirdPartyConfig,
                                            int& status, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    // A missing device or a type the compiler has no allocators and limits for is refused before
    // anything is made or touched.
    if (! ZDSPCompileSetup::ZisCompilable(device, dspType, numCores, "ZSchematicContainer::ZcompileSchematic", status,
                                          errorText))
        return false;

    zresetCardIOBufferBases();
    if (netlist == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZcompileSchematic: Null device or netlist passed in. Abort!");
        ZCompileErrorText::ZappendInternalError(errorText, "SCH0003");
        status = 2;
        return false;
    }
    if (! ZDSPCompileSetup::ZfitsNetlist(*netlist, dspType, numCores, "ZSchematicContainer::ZcompileSchematic", status,
                                         errorText))
        return false;

    CompileRun run;
    const CurrentAllocators allocators(*device, dspType, true, run);

    if (! zpreCompileSchematic(device, run, true, status, errorText))
        return false;

    run.byComponentID = ZDSPCompileSetup::ZsortByComponentID(run.sequence);
    if (! zgenerateSchematicNetlist(device, run, netlist, status, errorText))
        return false;
    // The device's own IO points take their buffers while the records are written: a design with
    // more of them than the device has must not load with points left unconnected.
    if (ZDSPCompileSetup::ZrefuseExhaustedAllocators("ZSchematicContainer::ZcompileSchematic", status, errorText))
        return false;
    if (! zgeneratePresetData(run.byComponentID, presets, status, errorText)
        || ! zgenerate3rdPartyConfigData(thirdPartyConfig, status, errorText, run.byComponentID))
        return false;

    netlist->ZwriteCoreRegionLengths();
    // The netlist keeps the hash; the proxies compare it with the device's.
    netlist->ZgenerateHash();
    // The dumps are a debugging aid (LOG_DSP_DEBUG): a dump that cannot be written is logged by the
    // netlist and does not fail the compile.
    netlist->ZwriteDebugFiles();
    return true;
}

bool ZSchematicContainer::ZcalculateIOBufferUsage(ZSchematicCompileDevice* device, int& status, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZDSPCompileSetup::ZisCompilable(device, dspType, numCores, "ZSchematicContainer::ZcalculateIOBufferUsage",
                                          status, errorText))
        return false;

    zresetCardIOBufferBases();
    // No images are written, so the empty buffers need no fixed numbers across cores.
    CompileRun run;
    const CurrentAllocators allocators(*device, dspType, false, run);
    return zpreCompileSchematic(device, run, false, status, errorText);
}
