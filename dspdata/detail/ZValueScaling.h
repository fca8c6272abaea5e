#pragma once

#include <juce_core/juce_core.h>

/** The arithmetic that generic and 3rd-party parameter identities share when they turn device
    integers into control values, real values and display texts.

    Device values carry a number of decimal places; only 1 to 4 scale (10, 100, 1000, 10000), any
    other count means the integer is the value; rounding and truncation of scaled values are
    app/ZSaturatingConversions'. Linear maps truncate their quotient toward zero; their product is exact (it can pass 64
    bits when both spans are near 2^32) and the result keeps its low 64 bits, which callers cut to
    their field. Nothing here overflows a signed type, whatever the inputs. Pure functions. */
namespace ZValueScaling
{
/** 10^decimals for 1 to 4 decimals, 1 otherwise. */
juce::int64 zscaleOf(int decimals) noexcept;

/** toLow + (value - fromLow) x (toHigh - toLow) / (fromHigh - fromLow), the quotient truncated
    toward zero, the result's low 64 bits. A span of 0 on the from side has no answer; the map then
    gives toLow. */
juce::int64 zlinearMap(juce::int64 value, juce::int64 fromLow, juce::int64 fromHigh, juce::int64 toLow,
                       juce::int64 toHigh) noexcept;

/** The low 32 bits of a value as a signed number. */
inline juce::int32 ztruncate32(juce::int64 value) noexcept
{
    return (juce::int32) (juce::uint32) (juce::uint64) value;
}

/** The text of a device integer: with 1 to 3 decimals "%.1f", "%.2f" or "%.3f" of the scaled
    value, else the integer in plain decimal (4 decimals too). */
juce::String zdecimalText(juce::int64 value, int decimals);
} // namespace ZValueScaling
