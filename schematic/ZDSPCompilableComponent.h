#pragma once

#include "schematic/ZDSPModuleComponent.h"

#include <array>

#include <map>
#include <span>

class ZDSPZanvor3rdPartyControlConfig;
class ZDSPZanvorNetlist;
class ZDSPZanvorParameterID;
class ZDSPZanvorPreset;

/** A DSP module that compiles: its core, its processing and memory costs, and the compile steps
    the compile driver runs on it (initialisation, per-core counting, buffer assignment level by
    level, inter-core remapping). The costs are saved as percentages of the processor's capacity
    (MIPS, Memory) with six significant digits, whatever the process locale.

    Made by the factory for the processing modules of the DSP library; message thread only. */
class ZDSPCompilableComponent : public ZDSPModuleComponent
{
public:
    static constexpr int numMemoryKinds = 7;
    /** The core counters of one netlist. */
    static constexpr int numCores = 3;
    using MemoryFigures = std::array<juce::uint32, numMemoryKinds>;
    /** Buffer id to its renumbered id. */
    using BufferRemap = std::map<juce::uint16, juce::uint16>;

    ZDSPCompilableComponent();
    ~ZDSPCompilableComponent() override;

    /** Core, costs and channel limits 0, then the DSP module initialisation. */
    void ZobjectInitialize() override;

    /** The DSP module clone; a compilable target also takes the core and the eight percentages. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The DSP module attributes, CORE, MIPS and the seven items of Memory (missing ones keep
        their value). */
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The DSP module attributes, CORE, MIPS and Memory (each item followed by a blank). */
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** The DSP module rows, then read-only rows 60 (core), 61 (MIPS %) and 62 to 68 (memory %). */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** The compilable rebuild; on success the resource listeners are told. */
    bool ZreConstructIOPointsFromDefinition() override;

    bool ZisSignalSourceModule() const override;
    bool ZisSignalOutputModule() const override;
    int ZgetCore() const override { return core; }

    //==============================================================================
    /** Counts the module and its pin weight, clears its compile state and costs and every point's;
        false without a definition or when a point holds a link that does not compile. */
    virtual bool ZcompileInitialization(int& moduleCounter, int& pinCounter);

    /** Adds the module and its pin weight to its core's counters; false (logged) for a core
        outside the counters. */
    virtual bool ZcountCoreResources(std::span<juce::uint16> modulesPerCore, std::span<juce::uint16> pinsPerCore);

    /** At the module's own hop level: counts it, marks it ready, lists it and assigns its buffers. */
    virtual void ZassignCoreIOBuffers(int level, juce::Array<ZDSPCompilableComponent*>& compiled, int& counter,
                                      juce::uint16& highestAudio, juce::uint16& highestLogic);

    /** Appends the module record to its core's region: type, point counts, band count, the point
        words group by group (remapped above 4095 when asked; logic and control with bit 15) and,
        for physical IO modules, the physical words; then a 0 word to a multiple of 4 bytes. A
        point the definition declares but the module lacks (or of another kind) is logged and
        written as nothing. The core's write position after the record; 0 without a netlist. */
    virtual juce::uint16 ZwriteNetlistData(ZDSPZanvorNetlist* netlist, bool remap, const BufferRemap& audioRemap,
                                           const BufferRemap& logicRemap);

    /** Appends the module's parameter entries to the netlist of its DSP type (Quarvine sections,
        Tolven string-area segments, Kelbrandor control entries), each parameter instance once per
        channel pass and aux as its duplication policy places it; then the module to the netlist's
        module lists (and, Quarvine, its name). Both counters run across the modules of a netlist:
        false when one passes its family's limit, when the netlist is of another family than the
        DSP type or when the netlist refuses an entry. */
    virtual bool ZwriteNetlistParam(juce::uint32& parameterCounter, juce::uint32& meterCounter, ZDSPZanvorNetlist* netlist);

    /** Appends the values of stored preset `presetIndex` to that slot of the preset image, in the
        netlist's parameter order. On a Quarvine image each netlist entry of the module keeps its
        position: an address the preset does not hold, and a parameter presets leave out, advance
        the slot's entry count without a value. False when the image refuses. */
    virtual bool ZwritePresetData(int presetIndex, ZDSPZanvorPreset* image);

    /** Writes the module's 3rd-party exposures into the configuration image; true without any. */
    virtual bool Zwrite3rdPartyControlConfigData(ZDSPZanvor3rdPartyControlConfig* image);

    /** Numbers the buffers of the module's connected outputs that feed another core (all of its
        connected outputs) in the order met, each buffer once per table. */
    virtual void ZreMapInterCoreIOBuffers(BufferRemap& audio, int& audioCounter, BufferRemap& logic, int& logicCounter);
    virtual void ZmapAllOutputIOBuffers(BufferRemap& audio, int& audioCounter, BufferRemap& logic, int& logicCounter);

    /** Recomputes the costs from the definition's figures of the module's DSP family for the
        processor's MIPS and memory capacities at the sample-rate factor (0, 1 or 2: x1, x2, x4). */
    void ZcalculateModuleResource(juce::uint32 mipsCapacity, const MemoryFigures& memoryCapacities, int rateFactor);

    //==============================================================================
    void ZsetCore(int newCore) noexcept { core = newCore; }
    void ZsetChannelLimits(juce::uint16 inputLimit, juce::uint16 outputLimit) noexcept;
    juce::uint16 ZgetInputChannelLimit() const noexcept { return inputChannelLimit; }
    juce::uint16 ZgetOutputChannelLimit() const noexcept { return outputChannelLimit; }

    /** The costs in instruction units and memory words. */
    void ZgetResources(juce::uint32& mips, MemoryFigures& memory) const;
    double ZgetMIPSPercent() const noexcept { return percents[0]; }
    double ZgetMemoryPercent(int kind) const noexcept;

    /** Inputs (or outputs without inputs) plus outputs (or inputs without outputs) plus 1. */
    int ZgetPinWeight() const;

protected:
    /** The channel passes of the parameter entries: NUM_IN (at least 1) on DSP types 1 and 2; on
        type 0 a physical channel count that differs from the point count, else NUM_IN (at least 1);
        0 on any other type. */
    int zparameterChannelCount() const;

    /** NUM_OUT, or the band count when NUM_OUT is below 1; at least 1. */
    int zparameterAuxCount() const;

    /** A path identity of this module for the DSP type (module id = component id, module name =
        the definition's NAME). */
    void zprepareParameterIdentity(ZDSPZanvorParameterID& identity) const;

private:
    /** The physical word beside a point of a physical IO module; -1 for a DSP type without one. */
    int zphysicalWord(bool afterInput, int repetition, int kind, int pointIndex) const;
    void zmapOutputs(bool onlyToOtherCores, BufferRemap& audio, int& audioCounter, BufferRemap& logic, int& logicCounter);

    int core = 0;
    juce::uint16 inputChannelLimit = 0;
    juce::uint16 outputChannelLimit = 0;
    juce::uint32 mipsCost = 0;
    MemoryFigures memoryCost {};
    std::array<double, 1 + numMemoryKinds> percents {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDSPCompilableComponent)
};
