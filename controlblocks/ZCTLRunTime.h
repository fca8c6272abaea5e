#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class ZCTLCompilableComponent;

/** The run-time frame every control block shares: reading the runner's value store as a point
    kind wants it, writing an output with its flags and report, the report and update texts, and
    the clock of the timed blocks.

    The value store and both flag arrays belong to the runner and are indexed by IO-buffer number;
    buffer numbers come from saved files, so a number the store does not reach reads as "no value"
    and a write to it is dropped. Blocks never clear a flag. */
namespace ZCTLRunTime
{
/** Whether the buffer holds a value (valid flag set), and with `requireChanged` also an unconsumed
    write (changed flag set). */
bool ZisTaken(const juce::Array<juce::uint8>& validFlags, const juce::Array<juce::uint8>& changedFlags, int buffer,
              bool requireChanged);

/** The stored value of a buffer; void for a number outside the store. */
juce::var ZgetValue(const juce::Array<juce::var>& values, int buffer);

/** The stored value converted: a logic value, a number, an integer (the number truncated toward
    zero, saturated), a byte block (false, block untouched, when the value holds none). */
bool ZreadLogic(const juce::Array<juce::var>& values, int buffer);
double ZreadNumber(const juce::Array<juce::var>& values, int buffer);
juce::int32 ZreadInteger(const juce::Array<juce::var>& values, int buffer);

/** A stored value or setting as an integer: its number truncated toward zero, saturated (a text
    reads as its number, NaN as 0), so that no stored value can overflow the conversion. */
juce::int32 ZtoInteger(const juce::var& value);
bool ZreadBytes(const juce::Array<juce::var>& values, int buffer, juce::MemoryBlock& bytes);

/** The buffer every unlinked input reads. It is also the number every point of a block that was
    never compiled holds, so a write to it is dropped: unlinked inputs elsewhere would read it. */
inline constexpr int emptyInputBuffer = 0;

/** Replaces the buffer's value and sets its valid and changed flags (never of the empty input
    buffer). */
void ZwriteOutput(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                  juce::Array<juce::uint8>& changedFlags, int buffer, const juce::var& value);

/** Replaces the buffer's value and sets its valid flag, and its changed flag only with
    `markChanged`: a block that shows a value it read elsewhere tells the blocks behind it only
    when the value is new to them. */
void ZwriteOutputValue(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                       juce::Array<juce::uint8>& changedFlags, int buffer, const juce::var& value, bool markChanged);

/** Appends one change: a copy of the path and the value text, always together. */
void Zreport(juce::StringArray& reportPaths, juce::StringArray& reportValues, const juce::String& path,
             const juce::String& text);

/** Report texts: "1"/"0"; the framework's double text (six significant digits, classic locale);
    decimal; lower-case hexadecimal without separators. */
juce::String ZlogicText(bool value);
juce::String ZnumberText(double value);
juce::String ZintegerText(juce::int64 value);
juce::String ZbytesText(const juce::MemoryBlock& bytes);

/** Update texts: an integer as `atoi` reads it (leading blanks, a sign, the digits up to the first
    other character; 0 without digits), saturated to 32 bits; a number as the framework reads it;
    logic true exactly for "1"; bytes from the hexadecimal digits (others skipped). */
juce::int32 ZparseInteger(const juce::String& text);
double ZparseNumber(const juce::String& text);
bool ZparseLogic(const juce::String& text);
juce::MemoryBlock ZparseBytes(const juce::String& text);

/** Whether the comparison `operation` holds between `value` and `constant` in whole thousandths,
    the unit of the numeric comparisons: 0 equal, 1 not equal, 2 greater, 3 greater or equal, 4
    less, 5 less or equal; any other operation never holds. Both sides are times 1000, truncated
    toward zero into 32 bits (saturating, NaN as 0), where a product that only binary rounding
    keeps from a whole thousandth counts as it: 1.001 is 1001, so it is above 1.0 and 1.0004 is
    equal to it. */
bool ZholdsInThousandths(int operation, double value, double constant) noexcept;

/** The path under which a block reports a parameter (and the compile wrote it into the netlist):
    "/CTL/" name "/" component id "/" module type "/" channel "/0/" parameter. */
juce::String ZmakeControlPath(const juce::String& moduleName, juce::uint16 componentId, juce::uint8 moduleType,
                              juce::uint8 channel, juce::uint8 parameter);

/** The starting value of a block parameter at run time: the block's current value at (the
    parameter's MODTYPE, channel, aux 0, parameter); void (which converts like an empty value:
    false, 0) when there is none. Channel 255 is the block level. */
juce::var ZgetStartingValue(const ZCTLCompilableComponent& block, juce::uint8 parameter, juce::uint8 channel = 0xFF);

/** The report path of a block parameter (its MODTYPE from the block's definition). */
juce::String ZmakeParameterPath(const ZCTLCompilableComponent& block, juce::uint8 parameter,
                                juce::uint8 channel = 0xFF);

//==============================================================================
/** The clock of the timed blocks: milliseconds of a monotonic clock (a wall-clock change moves
    nothing), read once at the start of a step. Tests install their own source; null restores the
    monotonic clock. */
juce::int64 ZnowMilliseconds();
void ZsetClockSource(std::function<juce::int64()> source);
} // namespace ZCTLRunTime
