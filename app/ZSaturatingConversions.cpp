#include "app/ZSaturatingConversions.h"

#include <cmath>
#include <limits>

namespace
{
/** A scaled decimal carries the error of parsing its text and of one or two products or sums,
    each at most half a unit in the last place; four units leave room for that and no more. */
constexpr double closeness = 4 * std::numeric_limits<double>::epsilon();

template <typename Integer>
Integer saturatedWhole(double whole) noexcept
{
    if (std::isnan(whole))
        return 0;
    // The limits of 32 and 64 bits are powers of two, exact in double: at or beyond 2^(n-1) does not fit.
    constexpr double top = -(double) std::numeric_limits<Integer>::min();
    if (whole >= top)
        return std::numeric_limits<Integer>::max();
    if (whole < -top)
        return std::numeric_limits<Integer>::min();
    return (Integer) whole;
}
} // namespace

namespace ZSaturatingConversions
{
double ZwholeIfNear(double value) noexcept
{
    const double nearest = std::nearbyint(value);
    return std::abs(value - nearest) <= closeness * std::abs(nearest) ? nearest : value;
}

juce::int32 ZtruncateToInt32(double value) noexcept
{
    return saturatedWhole<juce::int32>(std::trunc(value));
}

juce::int32 ZtruncateDecimalToInt32(double scaled) noexcept
{
    return saturatedWhole<juce::int32>(std::trunc(ZwholeIfNear(scaled)));
}

juce::int64 ZroundHalfUp64(double x) noexcept
{
    // Doubling is exact, so a value near a half is a value whose double is near a whole number;
    // the half itself then rounds up exactly. Near zero the half must be tested this way: x + 0.5
    // of -0.5000000000000001 lies next to zero, where no closeness is left to measure.
    return saturatedWhole<juce::int64>(std::floor(ZwholeIfNear(x * 2.0) / 2.0 + 0.5));
}

juce::int32 ZroundHalfUp32(double x) noexcept
{
    return ZclampToInt32(ZroundHalfUp64(x));
}

juce::int32 ZclampToInt32(juce::int64 value) noexcept
{
    return (juce::int32) juce::jlimit<juce::int64>(std::numeric_limits<juce::int32>::min(),
                                                   std::numeric_limits<juce::int32>::max(), value);
}
} // namespace ZSaturatingConversions
