#pragma once

#include "controlblocks/ZCTLModuleComponent.h"

#include <array>

class ZDSPModuleDefinition;

/** The base of every control-logic block class: the IO-buffer numbers of its points, its cached
    module definition, its part in the control compile and its parameter segments in the
    controller's netlist.

    The control compile gives every link an IO-buffer number from the compile's logic allocator
    (0 is the empty input buffer, 1 the empty output buffer) and every block a run-order number;
    both are saved with the block (IN_BUF_n and OUT_BUF_n for the first 64 points each way, only
    when not 0, and DYNAMIC_ID), since the runner works on them. A block family adds its
    definition-driven state and its run-time steps; the base run-time rule runs a block when it is
    pending or one of its input buffers has changed.
*/
class ZCTLCompilableComponent : public ZCTLModuleComponent
{
public:
    static constexpr int maxBufferedPoints = 64;

    ZCTLCompilableComponent();
    ~ZCTLCompilableComponent() override;

    /** Buffer numbers cleared, the module reset, then the definition cached again. */
    void ZobjectInitialize() override;

    /** The module clone; then, for a target of this class, the buffer numbers below 64 and below
        the larger of this block's point counts. The run-order number is not copied. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The module attributes, then DYNAMIC_ID and the buffer numbers (missing ones read 0). */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    bool ZisSignalSourceModule() const override;
    bool ZisSignalOutputModule() const override;
    /** Always 1: control blocks run on the control processor whatever DSP_TYPE says. */
    int ZgetDSPType() const override { return 1; }

    /** Pending, or the changed flag of an input's buffer is set. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;

    //==============================================================================
    // IO-buffer requests of the control compile, for the point kinds 17 (logic), 18 (numeric) and
    // 19 (byte string), from the current logic allocator; the running maximum is raised to every
    // number handed out. Other kinds are logged and get 0. Control buffers are never released.
    juce::uint16 ZgetNextIOBuffer(int pointKind, juce::uint16& highestAudio, juce::uint16& highestLogic) override;
    void ZreleaseIOBuffer(int pointKind, juce::uint16 buffer) override;
    juce::uint16 ZgetEmptyInputIOBuffer(int pointKind, juce::uint16& highestAudio, juce::uint16& highestLogic) override;
    juce::uint16 ZgetEmptyOutputIOBuffer(int pointKind, juce::uint16& highestAudio,
                                         juce::uint16& highestLogic) override;

    //==============================================================================
    // Compile hooks.
    bool ZcompileInitialization(juce::uint16& blockCount, juce::uint16& bufferBudget) override;
    void ZscheduleAtLevel(int level, juce::Array<ZControlBlockHooks*>& schedule, int& scheduledCount,
                          juce::uint16& highestAudioBuffer, juce::uint16& highestLogicBuffer) override;
    bool ZassignRunOrder(juce::uint16& runOrderCounter) override;

    /** One segment per parameter instance into the string area of a Tolven or Kelbrandor netlist:
        channel passes (NUM_IN, at least 1) and the module pass, aux 0 to NUM_OUT - 1 (at least
        one), the definition's parameter order, placed by each parameter's duplication policy; the
        current value (else the default) as text by the value type, " " for an empty text. At most
        16385 segments per netlist (parameter counter) and 2049 of the polled module types 1, 5, 9
        (polled counter); each counter is taken, then incremented. */
    bool ZwriteNetlistParam(juce::uint32& parameterCounter, juce::uint32& polledCounter,
                            ZDSPZanvorNetlist* netlist) override;

    //==============================================================================
    juce::int32 ZgetInputBuffer(int index) const noexcept;
    juce::int32 ZgetOutputBuffer(int index) const noexcept;
    void ZsetInputBuffer(int index, juce::int32 buffer) noexcept;
    void ZsetOutputBuffer(int index, juce::int32 buffer) noexcept;

    /** The module definition as last cached (reset, compile initialisation), or null. */
    const ZDSPModuleDefinition* ZgetCachedModuleDefinition() const noexcept { return moduleDefinition; }

    static constexpr juce::uint32 maxParameterSegments = 0x4000;
    static constexpr juce::uint32 maxPolledParameters = 0x800;

protected:
    std::array<juce::int32, maxBufferedPoints> inputBuffers {};
    std::array<juce::int32, maxBufferedPoints> outputBuffers {};
    const ZDSPModuleDefinition* moduleDefinition = nullptr;

private:
    bool loadBufferNumbers(const juce::XmlElement& element, bool inputs);
    bool writeBufferNumbers(juce::OutputStream& stream, bool inputs) const;
    /** Logs a point list whose length differs from the block's point count (the compile walks the
        points that exist). */
    void zcheckPointListSize(bool inputs) const;
    /** The buffer number of each point of one list (at most 64) into the saved numbers; 0 for a
        point that is not a compilable one. */
    void zcopyPointBuffers(bool inputs);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLCompilableComponent)
};
