#pragma once

#include <juce_core/juce_core.h>

#include <map>

class ZAttributeValueList;
class ZCompilableComponent;
class ZDSPParameterID;
class ZDSPZanvorNetlist;

/** The steps of a control compile that the control schematic asks of each of its blocks.

    The control-logic blocks live in a folder above this one (they are compilable components), so
    the schematic reaches them through this interface: every control block implements it, and the
    control schematic recognises a block by it. The schematic calls the steps in this order:
    ZcompileInitialization on every block, the hop-count pass of the compilable component,
    ZscheduleAtLevel level by level, then ZmapParameterToDevice and ZassignRunOrder in schedule
    order, and ZwriteNetlistParam when the controller's netlist is written. Message thread only.
*/
class ZControlBlockHooks
{
public:
    /** 64-bit device id by device component id. */
    using DeviceIDTable = std::map<juce::uint16, juce::uint64>;
    /** Device key values (a typed value list, not owned) by device component id. */
    using DeviceValueTable = std::map<juce::uint16, const ZAttributeValueList*>;
    /** Generic-protocol number by device component id. */
    using ProtocolTable = std::map<juce::uint16, int>;

    virtual ~ZControlBlockHooks() = default;

    /** The compilable component the hooks belong to. */
    virtual ZCompilableComponent& ZgetCompilableBlock() = 0;

    /** Prepares the block for a compile: counts it, adds its buffer needs (inputs or outputs, each
        at least once, plus 1) to the budget and resets its compile state. False when the block has
        no module definition or a point fails to initialise. */
    virtual bool ZcompileInitialization(juce::uint16& blockCount, juce::uint16& bufferBudget) = 0;

    /** When the block's hop count equals the level: counts it, marks it ready for buffer
        assignment, appends it to the schedule and assigns its buffers at that level. The two
        highest-buffer counters are passed on to the buffer assignment. */
    virtual void ZscheduleAtLevel(int level, juce::Array<ZControlBlockHooks*>& schedule, int& scheduledCount,
                                  juce::uint16& highestAudioBuffer, juce::uint16& highestLogicBuffer) = 0;

    /** Takes the counter as the block's run-order number (saved as DYNAMIC_ID), increments it, and
        copies the buffer numbers of its points (at most 64 each way) into the saved tables. */
    virtual bool ZassignRunOrder(juce::uint16& runOrderCounter) = 0;

    /** Points the block's parameter binding at its device: the device id mapped for the binding's
        device component id (0 when absent; a generic-protocol binding then keeps its saved address,
        with a log line), and for a generic-protocol binding a copy of the mapped device key values.
        A block without binding, or bound to component id 0, is left alone. */
    virtual void ZmapParameterToDevice(const DeviceIDTable& deviceIds, int unused,
                                       const DeviceValueTable& deviceValues) = 0;

    /** A generic-protocol binding takes the protocol mapped for its device component id. */
    virtual void ZupdateGenericProtocol(const ProtocolTable& protocols) = 0;

    /** A generic-protocol binding adds its protocol number unless the list holds it. */
    virtual void ZcollectGenericProtocolID(juce::Array<int>& protocols) = 0;

    /** Writes the block's parameter segments into the controller's netlist; the counters run over
        all blocks of one netlist. False when a limit is reached, a segment does not fit or the
        netlist cannot take segments. */
    virtual bool ZwriteNetlistParam(juce::uint32& parameterCounter, juce::uint32& polledCounter,
                                    ZDSPZanvorNetlist* netlist) = 0;

    /** The block's parameter binding (owned by the block), or null. */
    virtual ZDSPParameterID* ZgetParameterBinding() const = 0;
};
