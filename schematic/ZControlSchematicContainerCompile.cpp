// The control compile of ZControlSchematicContainer: ordering the blocks, assigning their logic
// buffers and writing the compiled document the controller receives.

#include "schematic/ZControlSchematicContainer.h"

#include "app/ZLog.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/detail/ZCompileErrorText.h"

namespace
{
// Both allocators of the control compile and of its check count from 0.
constexpr int allocatorStart = 0;
} // namespace

bool ZControlSchematicContainer::zpreCompileSchematic(juce::Array<ZControlBlockHooks*>& sequence,
                                                      juce::uint16& blockCount, juce::uint16& pointTotal,
                                                      juce::uint16& highestAudioBuffer,
                                                      juce::uint16& highestLogicBuffer, int& errorLevel,
                                                      juce::String& errorText)
{
    blockCount = 0;
    pointTotal = 0;
    const auto blocks = ZgetControlBlocks();

    // What an initialisation answers is not examined: a block without definition still counts,
    // and the sequence check below fails the compile when it cannot be placed.
    for (auto* block : blocks)
        block->ZcompileInitialization(blockCount, pointTotal);

    // Hop counts start at the sources and at the blocks nothing feeds.
    for (auto* block : blocks)
    {
        auto& compilable = block->ZgetCompilableBlock();
        if (compilable.ZisSignalSourceModule() || compilable.ZhasNoConnectedInput())
            compilable.ZcompileHopCount();
    }

    // Outputs run last, whatever feeds them.
    for (auto* block : blocks)
    {
        auto& compilable = block->ZgetCompilableBlock();
        if (compilable.ZisSignalOutputModule() && ! compilable.ZisSignalSourceAndOutput())
            compilable.ZsetHopCount(blockCount);
    }

    highestLogicBuffer = 0;
    int placed = 0;
    for (int level = 1; level <= (int) blockCount && placed < (int) blockCount; ++level)
        for (auto* block : blocks)
        {
            block->ZscheduleAtLevel(level, sequence, placed, highestAudioBuffer, highestLogicBuffer);
            if (placed >= (int) blockCount)
                break;
        }

    if (placed == (int) blockCount && sequence.size() == (int) blockCount)
        return true;

    // A loop without a source, or a block whose hop count never resolved.
    ZwriteLog(ZLOG_ERROR, "ZControlSchematicContainer::zpreCompileSchematic: Invalid Sequence!");
    ZCompilableComponent::ZclearIOBufferAllocators();
    ZCompileErrorText::ZappendInternalError(errorText, "CTL0002");
    errorLevel = 2;
    return false;
}

bool ZControlSchematicContainer::ZcheckControlSchematic(int& errorLevel, juce::String& errorText)
{
    ZUniqueTolvenAudioIOBufferID audio(allocatorStart);
    ZUniqueTolvenLogicIOBufferID logic(allocatorStart);
    ZScopedIOBufferAllocators current(audio, logic);

    juce::Array<ZControlBlockHooks*> scratch;
    juce::uint16 blockCount = 0, pointTotal = 0, highestAudio = 0, highestLogic = 0;
    return zpreCompileSchematic(scratch, blockCount, pointTotal, highestAudio, highestLogic, errorLevel, errorText);
}

bool ZControlSchematicContainer::ZcompileProjectControlSchematic(const juce::File& file, const DeviceIDTable& deviceIds,
                                                                 const DeviceValueTable& deviceKeyLists,
                                                                 juce::String& textOut, int& errorLevel,
                                                                 juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    textOut = {};

    ZUniqueTolvenAudioIOBufferID audio(allocatorStart);
    ZUniqueTolvenLogicIOBufferID logic(allocatorStart);
    ZScopedIOBufferAllocators current(audio, logic);

    juce::Array<ZControlBlockHooks*> sequence;
    juce::uint16 blockCount = 0, pointTotal = 0, highestAudio = 0, highestLogic = 0;
    if (! zpreCompileSchematic(sequence, blockCount, pointTotal, highestAudio, highestLogic, errorLevel, errorText))
        return false;

    for (auto* block : sequence)
        block->ZmapParameterToDevice(deviceIds, 0, deviceKeyLists);

    juce::uint16 runOrder = 0;
    for (auto* block : sequence)
        block->ZassignRunOrder(runOrder);

    maxIOBuffer = highestLogic;
    ZrebuildInstalledDrivers();
    return ZsaveControlSchematicXML(file, textOut, true);
}
