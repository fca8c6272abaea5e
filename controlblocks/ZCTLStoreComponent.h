#pragma once

#include "controlblocks/ZCTLCompilableComponent.h"

#include <vector>

/** The store blocks: per channel the last value that arrived at the input, kept in a parameter of
    module type 5 that the device saves, so that after a restart the block starts from it. A
    changed input value is reported (In and Stored) and passed to the output of its channel; the
    stored value alone never reaches the output.

    The three blocks differ only in their value kind (logic, numeric, byte string), which this
    class carries as data; the named classes beside it fix the kind. Values, paths and the running
    state are guarded by the block lock, so updates may arrive from another thread. */
class ZCTLStoreComponent : public ZCTLCompilableComponent
{
public:
    /** The value kind, as the parameters' VT: 1 logic, 2 numeric, 4 byte string. */
    explicit ZCTLStoreComponent(int valueKind);
    ~ZCTLStoreComponent() override;

    /** A fresh state: per input the In and Stored paths, the current input value from (9, i, 0, 0)
        and the stored value from (5, i, 0, 2) of the current values (a logic stored value is true
        only for the integer 1); then pending. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;

    /** For each input whose buffer is valid and changed (and, for byte strings, holds bytes) and
        whose value differs from the channel's current input value: report In and Stored, write
        the output of the channel. Then not pending. */
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    /** Parameter 2 (the stored value) of a channel below the output count, while running; anything
        else (also channel 255: a store block has no block-level value) is ignored. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    /** The running state of a channel (void when not running or beyond the channels). */
    juce::var ZgetCurrentInputValue(int channel) const;
    juce::var ZgetStoredValue(int channel) const;
    bool ZisRunning() const;

    static constexpr juce::uint8 inputModuleType = 9;
    static constexpr juce::uint8 storedModuleType = 5;
    static constexpr juce::uint8 inputParameter = 0;
    static constexpr juce::uint8 storedParameter = 2;

private:
    void releaseState();

    const int valueKind;
    bool running = false;
    std::vector<juce::var> currentInputs, storedValues;
    juce::StringArray inputPaths, storedPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLStoreComponent)
};

/** Logic Data Persistent Storage (LSTORE_C). */
class ZCTLLSTORE_CComponent : public ZCTLStoreComponent
{
public:
    ZCTLLSTORE_CComponent() : ZCTLStoreComponent(1) {}
};

/** Numeric Data Persistent Storage (NSTORE_C). */
class ZCTLNSTORE_CComponent : public ZCTLStoreComponent
{
public:
    ZCTLNSTORE_CComponent() : ZCTLStoreComponent(2) {}
};

/** Binary Data Persistent Storage (BSTORE_C). */
class ZCTLBSTORE_CComponent : public ZCTLStoreComponent
{
public:
    ZCTLBSTORE_CComponent() : ZCTLStoreComponent(4) {}
};
