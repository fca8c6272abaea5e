#include "dspdata/detail/ZValueScaling.h"

#include "app/ZTextUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZValueScaling
{
juce::int64 zscaleOf(int decimals) noexcept
{
    switch (decimals)
    {
        case 1: return 10;
        case 2: return 100;
        case 3: return 1000;
        case 4: return 10000;
        default: return 1;
    }
}

juce::int64 zroundHalfUp64(double x) noexcept
{
    if (std::isnan(x))
        return 0;

    const double rounded = std::floor(x + 0.5);
    // 2^63 is exact in double; anything at or beyond it does not fit.
    if (rounded >= 9223372036854775808.0)
        return std::numeric_limits<juce::int64>::max();
    if (rounded < -9223372036854775808.0)
        return std::numeric_limits<juce::int64>::min();
    return (juce::int64) rounded;
}

juce::int32 zroundHalfUp32(double x) noexcept
{
    const auto rounded = zroundHalfUp64(x);
    return (juce::int32) juce::jlimit<juce::int64>(std::numeric_limits<juce::int32>::min(),
                                                   std::numeric_limits<juce::int32>::max(), rounded);
}

juce::int32 ztruncateDecimal(double scaled) noexcept
{
    if (std::isnan(scaled))
        return 0;

    const double nearest = std::nearbyint(scaled);
    const double whole = std::abs(scaled - nearest) <= 1e-9 * std::max(1.0, std::abs(scaled)) ? nearest : std::trunc(scaled);
    return (juce::int32) juce::jlimit((double) std::numeric_limits<juce::int32>::min(),
                                      (double) std::numeric_limits<juce::int32>::max(), whole);
}

juce::int64 zlinearMap(juce::int64 value, juce::int64 fromLow, juce::int64 fromHigh, juce::int64 toLow,
                       juce::int64 toHigh) noexcept
{
    const auto divisor = (__int128) fromHigh - fromLow;
    if (divisor == 0)
        return toLow;

    const auto product = ((__int128) value - fromLow) * ((__int128) toHigh - toLow);
    const auto result = (__int128) toLow + product / divisor; // C++ division truncates toward zero
    return (juce::int64) (juce::uint64) (unsigned __int128) result;
}

juce::String zdecimalText(juce::int64 value, int decimals)
{
    if (decimals >= 1 && decimals <= 3)
        return ZrealToFixedText((double) value / (double) zscaleOf(decimals), decimals);
    return juce::String(value);
}
} // namespace ZValueScaling
