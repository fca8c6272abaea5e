#pragma once

#include "controlblocks/ZCTLModuleListener.h"
#include "platform/ZCriticalSection.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/ZControlBlockHooks.h"

#include <atomic>
#include <memory>

class ZDSPGenericParameterID;
class ZDSPParameterID;

/** The first base of every control-logic block: what a block is beyond a compilable component.

    It keeps the compiled id (COMPILED_ID), at most one parameter binding (a device parameter, a
    3rd-party control or a generic-protocol control that the control IO blocks drive; owned), the
    pending flag that asks the runner for a run, the block lock that guards the pending flag and the
    block's run-time state, and the listeners that a block tells when it has something to process.

    A block is saved as one COMPONENT element whose last child is the binding's own element
    (DSP_CONTROL, THIRD_PARTY_CONTROL or GENERIC_CONTROL); the older 3RD_PARTY_CONTROL reads like
    THIRD_PARTY_CONTROL. Its parameters are addressed on the control processor (paths "/CTL/...").

    The five run-time operations are declared here; a runner calls them (any thread, one at a time
    per block, under the block lock as the operations say), everything else runs on the message
    thread. Never made alone: the IO-buffer requests of a compile are the subclasses'.
*/
class ZCTLModuleComponent : public ZCompilableComponent, public ZControlBlockHooks
{
public:
    ZCTLModuleComponent();
    ~ZCTLModuleComponent() override;

    /** Compiled id 0, binding deleted, not pending; then the compilable reset, the control-block
        kind bit and the control point tags. */
    void ZobjectInitialize() override;

    /** The compilable clone; then, for a control-block target, the compiled id and (when this
        block is bound) a copy of the binding, which replaces the target's. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;

    /** The compilable load, then the binding children (the last one read stays). A child that does
        not load fails the whole load with a log line. */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;

    /** The whole COMPONENT element: attributes, points, values, then the binding. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;

    juce::String ZgetDefinitionName() const override;
    int ZgetParamProcessorKind(int valueType) const override;
    ZComponentEditingAttributes* ZgetEditingAttributes() override;

    //==============================================================================
    // Run time. Blocks override these with their own steps; the base steps only keep the pending
    // flag. The value store and both flag arrays are indexed by IO-buffer number; each change a
    // block reports appends one path text (a copy, so a report outlives the block's run-time
    // state) and one value text, so that entry k of both lists describes one change.

    /** Builds the run-time state; the base sets the pending flag under the block lock. */
    virtual void ZinitializeProcessControl();
    /** Releases the run-time state; nothing in the base. */
    virtual void ZterminateProcessControl();
    /** Whether the block must run in this pass; false in this base. */
    virtual bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags);
    /** Runs the block once; the base clears the pending flag under the block lock. */
    virtual void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                       juce::Array<juce::uint8>& changedFlags, void* unused,
                                       juce::StringArray& reportPaths, juce::StringArray& reportValues);
    /** A parameter value arriving at run time (channel 255: a block-level parameter); the base
        sets the pending flag under the block lock. */
    virtual void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                         const juce::String& value);

    bool ZisPending() const noexcept { return pending.load(); }
    /** The block lock: re-entrant; guards the pending flag and the block's run-time state. */
    ZCriticalSection& ZgetBlockLock() const noexcept { return blockLock; }

    //==============================================================================
    /** A listener is added once (null ignored); removal takes it out. Any thread. */
    void ZaddControlModuleListener(ZCTLModuleListener* listener);
    void ZremoveControlModuleListener(ZCTLModuleListener* listener);

    //==============================================================================
    juce::uint16 ZgetCompiledID() const noexcept { return compiledId; }
    void ZsetCompiledID(juce::uint16 id) noexcept { compiledId = id; }

    bool ZhasParameterBinding() const noexcept { return binding != nullptr; }
    /** The binding; a generic-protocol binding first takes its value table again from its
        protocol when the protocol libraries changed since it last did (a protocol replaced,
        removed or cleared must not leave it pointing into a description that is gone). Message
        thread. */
    ZDSPParameterID* ZgetParameterBinding() const override;
    /** The binding's description text; empty without a binding. */
    juce::String ZgetBindingName() const;

    /** Binds an unbound block to a copy of the identity (its key recomputed) and marks the block
        modified. False, with nothing changed, when the block is bound already or the identity is
        null or of none of the three binding kinds. */
    bool ZsetParameterBinding(const ZDSPParameterID* identity);

    //==============================================================================
    // Compile hooks that concern the binding.
    ZCompilableComponent& ZgetCompilableBlock() override { return *this; }
    void ZmapParameterToDevice(const DeviceIDTable& deviceIds, int unused,
                               const DeviceValueTable& deviceValues) override;
    void ZupdateGenericProtocol(const ProtocolTable& protocols) override;
    void ZcollectGenericProtocolID(juce::Array<int>& protocols) override;

    /** A new identity of the same kind as the given one, copied from it with its key recomputed;
        null for a kind that is none of the three. */
    static std::unique_ptr<ZDSPParameterID> ZcopyBinding(const ZDSPParameterID& identity);

protected:
    /** Sets or clears the pending flag under the block lock. */
    void zsetPending(bool flag);

    /** Tells every listener, the last added first, on a copy of the list: a listener may remove
        itself (or another) meanwhile; one removed is not told. Any thread. */
    void znotifyControlModuleListeners();

private:
    bool loadBindings(const juce::XmlElement& element);
    /** The binding takes the value table of its protocol's messages as the libraries hold them now. */
    void resolveValueTable(ZDSPGenericParameterID& generic) const;
    /** A new binding, whose value table is looked up at its first use. */
    void takeBinding(std::unique_ptr<ZDSPParameterID> newBinding);

    juce::uint16 compiledId = 0;
    std::unique_ptr<ZDSPParameterID> binding;
    // The protocol library revision the generic binding's value table was looked up at; 0: never.
    mutable juce::uint64 resolvedRevision = 0;
    // Read by the base ZneedsProcessing without the lock.
    std::atomic<bool> pending { false };
    mutable ZCriticalSection blockLock;
    // The network blocks tell their listeners from the transports' threads: the list has a lock of
    // its own, held only to change, copy or look up the list, never during a call.
    ZCriticalSection listenerLock;
    juce::Array<ZCTLModuleListener*> controlListeners; // guarded by listenerLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLModuleComponent)
};
