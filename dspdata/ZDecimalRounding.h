#pragma once

#include <juce_core/juce_core.h>

/** Rounding and truncation of decimal values that arrive as binary doubles.

    A decimal such as 1.005 or 1.001 has no exact binary form. Scaled by a power of ten it lands a
    rounding error beside the whole number or the half it names (1.005 x 100 is 100.49999999999999,
    1.001 x 1000 is 1000.9999999999999), and a plain floor or truncation then answers one less than
    the decimal means. Here a value within a few units in the last place of a whole number or of a
    half counts as that number, so these answer what the decimal text says. Pure functions; NaN
    gives 0 and results saturate at the limits of their type. */
namespace ZDecimalRounding
{
/** The nearest whole number when `value` lies within a few units in the last place of it, else
    `value` itself. */
double ZwholeIfNear(double value) noexcept;

/** A scaled decimal truncated toward zero into 32 bits. */
juce::int32 ZtruncateToInt32(double scaled) noexcept;

/** Half up, floor(x + 0.5), with a value within rounding error of a half taken as that half: 2.5
    gives 3, -2.5 gives -2, 1.005 x 100 gives 101 and -1.005 x 100 gives -100. */
juce::int64 ZroundHalfUp64(double x) noexcept;
juce::int32 ZroundHalfUp32(double x) noexcept;
} // namespace ZDecimalRounding
