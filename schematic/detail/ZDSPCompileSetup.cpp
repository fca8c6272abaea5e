#include "schematic/detail/ZDSPCompileSetup.h"

#include "app/ZLog.h"
#include "definitions/ZDSPType.h"
#include "dspdata/ZDSPZanvorNetlist.h"
#include "schematic/ZSchematicCompileDevice.h"
#include "schematic/detail/ZCompileErrorText.h"

#include <algorithm>
#include <unordered_set>

namespace
{
// The device's counts are 16-bit figures of its processor definition.
int count16(int value) noexcept
{
    return (int) (juce::uint16) value;
}

/** The netlist family of a DSP type; none for a type the compiler does not know. */
const ZDSPNetlistFamily* netlistFamilyOf(int dspType) noexcept
{
    switch (dspType)
    {
        case ZDSPType::quarvine:
            return &ZDSPNetlistFamilies::quarvine;
        case ZDSPType::tolven:
            return &ZDSPNetlistFamilies::tolven;
        case ZDSPType::kelbrandor:
            return &ZDSPNetlistFamilies::kelbrandor;
        default:
            return nullptr;
    }
}
} // namespace

ZDSPCompileSetup::ZDSPCompileSetup(ZSchematicCompileDevice& device)
    : quarvineAudio(count16(device.ZgetMaxAudioIO()), count16(device.ZgetMaxNetworkIO()),
                    count16(device.ZgetMaxReservedIO())),
      quarvineLogic(count16(device.ZgetMaxLogicIO()), count16(device.ZgetMaxControlIO()),
                    count16(device.ZgetMaxTriggerIO()))
{
}

bool ZDSPCompileSetup::ZisCompilable(ZSchematicCompileDevice* device, int dspType, int coreCount,
                                     const char* caller, int& status, juce::String& errorText)
{
    const char* code = nullptr;
    if (device == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(caller) + ": Null device passed in. Abort!");
        code = "SCH0001";
    }
    else if (! ZisKnownDSPType(dspType) || coreCount < 1 || coreCount > ZDSPCompilableComponent::numCores)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(caller) + ": Unsupported DSP type " + juce::String(dspType)
                                        + " or core count " + juce::String(coreCount) + ". Abort!");
        code = "SCH0004";
    }
    if (code == nullptr)
        return true;
    ZCompileErrorText::ZappendInternalError(errorText, code);
    status = 2;
    return false;
}

bool ZDSPCompileSetup::ZfitsNetlist(const ZDSPZanvorNetlist& netlist, int dspType, int coreCount, const char* caller,
                                    int& status, juce::String& errorText)
{
    if (&netlist.ZgetFamily() == netlistFamilyOf(dspType) && netlist.ZgetNumberOfCores() == (unsigned int) coreCount)
        return true;

    ZwriteLogString(ZLOG_ERROR,
                    juce::String(caller) + ": Netlist " + netlist.ZgetFamily().className + " of "
                        + juce::String(netlist.ZgetNumberOfCores()) + " cores does not fit DSP type "
                        + juce::String(dspType) + " of " + juce::String(coreCount) + " cores. Abort!");
    ZCompileErrorText::ZappendInternalError(errorText, "SCH0004");
    status = 2;
    return false;
}

bool ZDSPCompileSetup::ZrefuseExhaustedAllocators(const char* caller, int& status, juce::String& errorText)
{
    const auto* currentAudio = ZUniqueAudioIOBufferID::ZgetCurrent();
    const auto* currentLogic = ZUniqueLogicIOBufferID::ZgetCurrent();
    if ((currentAudio == nullptr || ! currentAudio->ZwasExhausted())
        && (currentLogic == nullptr || ! currentLogic->ZwasExhausted()))
        return false;

    ZwriteLogString(ZLOG_ERROR, juce::String(caller) + ": IO buffers exhausted!");
    errorText << ZgetMessageText(ZCompileErrorText::designTooLargeText) << "\n";
    status = 2;
    return true;
}

bool ZDSPCompileSetup::Zselect(int dspType, bool enterReservedIDs, BufferRemap& audioMap, BufferRemap& logicMap)
{
    switch (dspType)
    {
        case ZDSPType::quarvine:
            audio = &quarvineAudio;
            logic = &quarvineLogic;
            return true;
        case ZDSPType::tolven:
            audio = &firstTolvenAudio;
            logic = &firstTolvenLogic;
            break;
        case ZDSPType::kelbrandor:
            audio = &secondTolvenAudio;
            logic = &secondTolvenLogic;
            break;
        default:
            audio = nullptr;
            logic = nullptr;
            return false;
    }
    if (enterReservedIDs)
    {
        for (const auto id : { audio->ZgetEmptyInputID(), audio->ZgetEmptyOutputID() })
            audioMap[id] = id;
        for (const auto id : { logic->ZgetEmptyInputID(), logic->ZgetEmptyOutputID() })
            logicMap[id] = id;
    }
    return true;
}

juce::uint16 ZDSPCompileSetup::ZgetNextFreeAudioID() const
{
    return (juce::uint16) (audio->ZgetLargestSharedID() + 1);
}

juce::uint16 ZDSPCompileSetup::ZgetNextFreeLogicID() const
{
    return (juce::uint16) (logic->ZgetLargestSharedID() + 1);
}

juce::Array<ZDSPCompilableComponent*> ZDSPCompileSetup::ZsortByComponentID(const juce::Array<ZDSPCompilableComponent*>& sequence)
{
    // A module with two records (the feedback module) stands twice in the compile order, but its
    // parameters, presets and 3rd-party entries are written once.
    juce::Array<ZDSPCompilableComponent*> sorted;
    sorted.ensureStorageAllocated(sequence.size());
    std::unordered_set<const ZDSPCompilableComponent*> listed;
    for (auto* module : sequence)
        if (listed.insert(module).second)
            sorted.add(module);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ZDSPCompilableComponent* a, const ZDSPCompilableComponent* b) {
                         return a->ZgetCompID() < b->ZgetCompID();
                     });
    return sorted;
}
