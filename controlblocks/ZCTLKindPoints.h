#pragma once

#include "controlblocks/ZCTLByteString.h"
#include "controlblocks/ZCTLNumericValue.h"

/** The value kinds of the blocks that exist once per kind with the same logic (delay, holder and
    queue blocks): how such a block takes one of its inputs, remembers and reports it, and writes an
    output. A block written against these serves both kinds; what differs between its byte-string
    and numeric forms lives here. Guarded by the owning block's lock. */

/** What an input remembers before its first value. */
enum class ZCTLFirstInput
{
    stored,  // the block's stored value there (numeric); an empty copy (byte string)
    unknown  // nothing, so the first value is reported (numeric); an empty copy (byte string)
};

/** Which channels an update of a block's own parameters addresses besides channel 255. */
enum class ZCTLUpdateChannels
{
    belowInputCount,
    belowOutputCount
};

/** Whether a setting for `channel` reaches the block: the module channel always, another channel
    below the block's input or output count as the rule says. */
template <typename Block>
bool ZCTLaddressesBlock(const Block& block, juce::uint8 channel, ZCTLUpdateChannels rule)
{
    const int channelCount = rule == ZCTLUpdateChannels::belowInputCount ? block.ZgetNumInputPoints()
                                                                         : block.ZgetNumOutputPoints();
    return channel == Block::moduleChannel || channel < channelCount;
}

/** Byte strings: an input is taken when valid and holding bytes, and starts from an empty copy
    (so a first empty byte string is not reported). */
struct ZCTLBytePoints
{
    using Value = juce::MemoryBlock;

    /** A setting's bytes: from a stored value (empty when it holds none), from an update text. */
    static Value ZfromStored(const juce::var& stored) { return ZCTLByteString::ZfromStored(stored); }
    static Value Zparse(const juce::String& text) { return ZCTLByteString::Zparse(text); }

    struct Input
    {
        ZCTLByteString::ZLastInput last;

        void Zstart(const ZCTLCompilableComponent& block, juce::uint8 parameter, juce::uint8 channel, ZCTLFirstInput)
        {
            last.bytes.reset();
            last.path = ZCTLRunTime::ZmakeParameterPath(block, parameter, channel);
        }

        /** The input's bytes in this step; false, `value` untouched, when it has none. */
        static bool Ztake(const ZCTLRunStep& step, int input, Value& value)
        {
            return ZCTLByteString::Ztake(step, input, value);
        }

        /** Remembers and reports `value` when it differs from the remembered bytes. */
        void Znote(const ZCTLRunStep& step, const Value& value) { last.ZkeepIfDifferent(step, value); }

        /** Remembers and reports `value` when `flagged` or different; whether it did. */
        bool ZnoteIfChanged(const ZCTLRunStep& step, const Value& value, bool flagged)
        {
            return last.ZkeepIfChanged(step, value, flagged);
        }

        /** What a selector routes from this input: the remembered bytes (so an input that is valid
            but holds no bytes routes the last ones it had). */
        const Value& Zrouted(const ZCTLRunStep&, int) const { return last.bytes; }
    };

    struct Output
    {
        juce::String path;

        void Zstart(const ZCTLCompilableComponent& block, juce::uint8 parameter, juce::uint8 channel)
        {
            path = ZCTLRunTime::ZmakeParameterPath(block, parameter, channel);
        }

        void Zwrite(const ZCTLRunStep& step, int output, const Value& value) const
        {
            ZCTLByteString::Zwrite(step, output, value, path);
        }
    };
};

/** Numbers: an input is taken when valid; a value that is not a number always counts as
    different (see ZCTLNumericValue). */
struct ZCTLNumericPoints
{
    using Value = double;

    static Value ZfromStored(const juce::var& stored) { return (double) stored; }
    static Value Zparse(const juce::String& text) { return ZCTLRunTime::ZparseNumber(text); }

    struct Input
    {
        ZCTLNumericValue last;

        void Zstart(const ZCTLCompilableComponent& block, juce::uint8 parameter, juce::uint8 channel,
                    ZCTLFirstInput first)
        {
            if (first == ZCTLFirstInput::stored)
                last.Zstart(block, parameter, channel);
            else
                last.ZstartUnknown(block, parameter, channel);
        }

        static bool Ztake(const ZCTLRunStep& step, int input, Value& value)
        {
            if (! step.ZisInputValid(input))
                return false;
            value = step.ZreadNumber(input);
            return true;
        }

        void Znote(const ZCTLRunStep& step, Value value) { last.Znote(step, value); }

        bool ZnoteIfChanged(const ZCTLRunStep& step, Value value, bool flagged)
        {
            if (! flagged && ! ZCTLNumericValue::Zdiffers(value, last.last))
                return false;
            last.Zremember(step, value);
            return true;
        }

        /** What a selector routes from this input: the number it holds in this step. */
        static Value Zrouted(const ZCTLRunStep& step, int input) { return step.ZreadNumber(input); }
    };

    struct Output
    {
        juce::String path;

        void Zstart(const ZCTLCompilableComponent& block, juce::uint8 parameter, juce::uint8 channel)
        {
            path = ZCTLRunTime::ZmakeParameterPath(block, parameter, channel);
        }

        void Zwrite(const ZCTLRunStep& step, int output, Value value) const { step.ZwriteNumber(output, value, path); }
    };
};
