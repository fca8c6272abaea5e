#pragma once

#include "dspdata/ZUniqueQuarvineAudioIOBufferID.h"
#include "dspdata/ZUniqueQuarvineLogicIOBufferID.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "schematic/ZDSPCompilableComponent.h"

class ZDSPZanvorNetlist;
class ZSchematicCompileDevice;

/** The IO-buffer allocators of one DSP schematic compile or precheck: the Quarvine pair made from
    the device's six IO counts and two Tolven pairs counting from 4096, of which the DSP type picks
    one. Lives for the one call; the picked pair is made current by the caller's
    ZScopedIOBufferAllocators. Message thread only. */
class ZDSPCompileSetup
{
public:
    using BufferRemap = ZDSPCompilableComponent::BufferRemap;

    static constexpr int tolvenStart = 4096;

    explicit ZDSPCompileSetup(ZSchematicCompileDevice& device);

    /** True when the compile can run at all: a device, a DSP type of 0 to 2 and 1 to 3 cores. Else
        a log line naming the caller, status 2 and the internal error SCH0001 (no device) or
        SCH0004 (type or core count) appended; nothing has been made yet. */
    static bool ZisCompilable(ZSchematicCompileDevice* device, int dspType, int coreCount, const char* caller,
                              int& status, juce::String& errorText);

    /** True when the netlist has the family of the DSP type (0 Quarvine, 1 Tolven, 2 Kelbrandor)
        and the core count: records of another shape would go to cores or areas the device does
        not run. Else a log line naming the caller, status 2 and SCH0004 appended. */
    static bool ZfitsNetlist(const ZDSPZanvorNetlist& netlist, int dspType, int coreCount, const char* caller,
                             int& status, juce::String& errorText);

    /** True when a current allocator could not serve a request: some point holds no buffer
        (0xFFFF), so the design does not fit. Then a log line naming the caller, status 2 and the
        "design is too large" text appended. */
    static bool ZrefuseExhaustedAllocators(const char* caller, int& status, juce::String& errorText);

    /** Picks the pair of the DSP type (0 Quarvine, 1 the first Tolven pair, 2 the second). With
        reserved ids entered, a Tolven pair's empty input and output ids map onto themselves in
        both inter-core maps, so they keep their numbers on every core. False for another type. */
    bool Zselect(int dspType, bool enterReservedIDs, BufferRemap& audioMap, BufferRemap& logicMap);

    /** The picked pair (after Zselect). */
    ZUniqueAudioIOBufferID& ZgetAudio() const noexcept { return *audio; }
    ZUniqueLogicIOBufferID& ZgetLogic() const noexcept { return *logic; }

    /** The modules of the compile order by component id, ascending; equal ids keep their order. A
        module listed twice in the compile order (two records) is listed once. */
    static juce::Array<ZDSPCompilableComponent*> ZsortByComponentID(const juce::Array<ZDSPCompilableComponent*>& sequence);

    /** The ids after the largest ones the picked pair has handed out, truncated to 16 bits. */
    juce::uint16 ZgetNextFreeAudioID() const;
    juce::uint16 ZgetNextFreeLogicID() const;

private:
    ZUniqueQuarvineAudioIOBufferID quarvineAudio;
    ZUniqueQuarvineLogicIOBufferID quarvineLogic;
    ZUniqueTolvenAudioIOBufferID firstTolvenAudio { tolvenStart };
    ZUniqueTolvenLogicIOBufferID firstTolvenLogic { tolvenStart };
    ZUniqueTolvenAudioIOBufferID secondTolvenAudio { tolvenStart };
    ZUniqueTolvenLogicIOBufferID secondTolvenLogic { tolvenStart };

    ZUniqueAudioIOBufferID* audio = nullptr;
    ZUniqueLogicIOBufferID* logic = nullptr;

    JUCE_DECLARE_NON_COPYABLE(ZDSPCompileSetup)
};
