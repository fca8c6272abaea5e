#pragma once

#include "controlblocks/ZCTLFeedbackModuleComponent.h"

#include <vector>

/** The feedback blocks (logic, numeric, byte string): per channel, what a pass wrote into the
    input is latched and passed on to the output of the channel once, at the next step; before
    anything arrived the output gets the channel's initial value. So a loop through the block is
    delayed by one step. A latched input is reported when it differs from the one before; the
    outputs are never reported. The three blocks differ only in their value kind, which this class
    carries as data; the named classes beside it fix the kind. The per-channel state is guarded by
    the block lock, so updates may arrive from another thread. */
class ZCTLFeedbackComponent : public ZCTLFeedbackModuleComponent
{
public:
    /** The value kind, as the parameters' VT: 1 logic, 2 numeric, 4 byte string. */
    explicit ZCTLFeedbackComponent(int valueKind);
    ~ZCTLFeedbackComponent() override;

    /** Per channel: the last latched value from (9, k, 0, 0), the initial value from (0, k, 0, 2)
        (logic true only for the integer 1), nothing new. Then pending. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;

    /** For each channel whose input was written in the pass (and, for byte strings, holds bytes):
        a value that differs from the last latched one is reported and latched; either way the
        channel has a new value to pass on. */
    void ZlatchFeedbackInputs(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                              juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                              juce::StringArray& reportValues) override;

    /** Per channel: an output without a value gets the initial value, else a new latched value
        is written once. Then not pending. */
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    /** Parameter 2 of a channel below the channel count: the initial value (logic true for the
        integer 1, a decimal number, hexadecimal bytes). It shows only on an output that has no
        value yet. Anything else (channel 255 too) changes nothing. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    /** The running state of a channel (void when not running or beyond the channels). */
    juce::var ZgetLatchedValue(int channel) const;
    juce::var ZgetInitialValue(int channel) const;

    static constexpr juce::uint8 inputParameter = 0;
    static constexpr juce::uint8 initialParameter = 2;

private:
    struct Channel
    {
        juce::var latched, initial;
        bool fresh = false;
        juce::String path;
    };

    const int valueKind;
    std::vector<Channel> channels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLFeedbackComponent)
};

/** Logic Data Feedback (LFB____C). */
class ZCTLLFB____CComponent : public ZCTLFeedbackComponent
{
public:
    ZCTLLFB____CComponent() : ZCTLFeedbackComponent(1) {}
};

/** Numeric Data Feedback (NFB____C). */
class ZCTLNFB____CComponent : public ZCTLFeedbackComponent
{
public:
    ZCTLNFB____CComponent() : ZCTLFeedbackComponent(2) {}
};

/** Binary Data Feedback (BFB____C). */
class ZCTLBFB____CComponent : public ZCTLFeedbackComponent
{
public:
    ZCTLBFB____CComponent() : ZCTLFeedbackComponent(4) {}
};
