#include "dspdata/detail/ZValueScaling.h"

#include "app/ZTextUtilities.h"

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
