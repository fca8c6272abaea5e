#pragma once

#include "schematic/ZDSPCompilableComponent.h"

/** The reference-feedback module: carries signals backwards in a schematic without closing a loop.
    It counts as a source for the hop computation (hop count 1 whatever feeds it), never takes part
    in a loop check, keeps its output buffers for the whole compile and compiles into two loop-back
    records, one on core 0 and one on core 2, so it is counted as two modules.

    Toggles pick the core of each count and of each record and the side of each remapping; a
    compile initialisation resets them. Message thread only. */
class ZDSPFeedbackModuleComponent : public ZDSPCompilableComponent
{
public:
    /** The module type of a loop-back record. */
    static constexpr juce::uint16 loopBackType = 150;
    /** Channel i is named i + 128 in the record. */
    static constexpr int channelNameBase = 128;
    static constexpr int firstCore = 0;
    static constexpr int secondCore = 2;
    /** A processor with fewer cores cannot run the module: its second record has nowhere to go. */
    static constexpr int coresNeeded = secondCore + 1;
    /** Buffer ids up to this one are the device's own and keep their number on every core. */
    static constexpr juce::uint16 sharedBufferLimit = 4095;

    ZDSPFeedbackModuleComponent();
    ~ZDSPFeedbackModuleComponent() override;

    /** The feedback never closes a loop. */
    bool ZcheckSignalLoop(ZConnectivityComponent*, int, int) override { return true; }

    /** Hop count 1, handed to the connected outputs and on downstream; the inputs are waited for
        unless the definition makes the module a source. */
    bool ZcompileHopCount() override;

    /** At level 1: a buffer for every output (a new one when connected, the empty output buffer
        otherwise) and the empty input buffer for every unconnected input. At its own hop count
        (when that is not 1) nothing more: the outputs keep their buffers. Nothing is released.
        Another level, or a module not marked ready, is logged. */
    void ZassignIOBuffer(int hopLevel, juce::uint16& highestAudio, juce::uint16& highestLogic) override;

    /** The buffers stay for the whole compile: the record on the other core reads them. */
    void ZreleaseIOBuffers() override {}

    /** Both toggles set; the compilable initialisation twice (two modules, twice the pin weight). */
    bool ZcompileInitialization(int& moduleCounter, int& pinCounter) override;

    /** One module and its pin weight on core 0, the next call on core 2, alternately. */
    bool ZcountCoreResources(std::span<juce::uint16> modulesPerCore, std::span<juce::uint16> pinsPerCore) override;

    /** At level 1 and at its hop count: counted, ready, listed, buffers assigned. */
    void ZassignCoreIOBuffers(int level, juce::Array<ZDSPCompilableComponent*>& compiled, int& counter,
                              juce::uint16& highestAudio, juce::uint16& highestLogic) override;

    /** One loop-back record per call, on core 0 and then on core 2: 150, the input count twice, 0,
        then per channel its name (i + 128) and the output buffer (core 0) or the input buffer and
        its name (core 2), then a 0 word to a multiple of 4 bytes. Buffers above 4095 are remapped
        through the audio table when asked (0 when it has none). The core's position after the
        record; 0 without a netlist or for a core the netlist does not have (refused with its log
        line, nothing more written). */
    juce::uint16 ZwriteNetlistData(ZDSPZanvorNetlist* netlist, bool remap, const BufferRemap& audioRemap,
                                   const BufferRemap& logicRemap) override;

    /** Asked once for each of the module's two places in the compile order. The first time every
        connected output's buffer, whatever its kind, gets the next number of the audio table
        unless it has one; the second time every connected input's buffer above 4095 that a module
        on another core than 2 writes, since the core-2 record reads it. */
    void ZreMapInterCoreIOBuffers(BufferRemap& audio, int& audioCounter, BufferRemap& logic,
                                  int& logicCounter) override;
    void ZmapAllOutputIOBuffers(BufferRemap&, int&, BufferRemap&, int&) override {}

private:
    bool countOnFirstCore = true;
    bool recordOnFirstCore = true;
    bool remapOnFirstEntry = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPFeedbackModuleComponent)
};
