#pragma once

#include <juce_core/juce_core.h>

/** The program's conversions of real numbers to integers: every place that turns a double into a
    device value, a raw control value or a block's integer goes through these, so none of them can
    overflow, whatever a file, a device or a user supplies. NaN gives 0; results saturate at the
    limits of their type. Pure functions, any thread.

    A decimal such as 1.005 or 1.001 has no exact binary form. Scaled by a power of ten it lands a
    rounding error beside the whole number or the half it names (1.005 x 100 is 100.49999999999999,
    1.001 x 1000 is 1000.9999999999999), and a plain floor or truncation then answers one less than
    the decimal means. The decimal forms here take a value within a few units in the last place of a
    whole number or of a half as that number, so they answer what the decimal text says; the plain
    truncation is for values that are no scaled decimals (computed ratios, block arithmetic). */
namespace ZSaturatingConversions
{
/** The nearest whole number when `value` lies within a few units in the last place of it, else
    `value` itself. */
double ZwholeIfNear(double value) noexcept;

/** A double truncated toward zero into 32 bits. */
juce::int32 ZtruncateToInt32(double value) noexcept;

/** A scaled decimal truncated toward zero into 32 bits (rounding error next to a whole number
    taken as that number). */
juce::int32 ZtruncateDecimalToInt32(double scaled) noexcept;

/** Half up, floor(x + 0.5), with a value within rounding error of a half taken as that half: 2.5
    gives 3, -2.5 gives -2, 1.005 x 100 gives 101 and -1.005 x 100 gives -100. */
juce::int64 ZroundHalfUp64(double x) noexcept;
juce::int32 ZroundHalfUp32(double x) noexcept;

/** A 64-bit value held within the 32-bit limits. */
juce::int32 ZclampToInt32(juce::int64 value) noexcept;
} // namespace ZSaturatingConversions
