#include "dspdata/detail/ZDeviceValueRange.h"

#include "app/ZSaturatingConversions.h"
#include "dspdata/detail/ZValueScaling.h"

bool ZDeviceValueRange::ZsetMin(juce::int32 value, bool& changed)
{
    changed = false;
    if (value != dspMin && value > dspMax)
        return false;
    return ZstoreIfChanged(dspMin, value, changed);
}

bool ZDeviceValueRange::ZsetMax(juce::int32 value, bool& changed)
{
    changed = false;
    if (value != dspMax && value < dspMin)
        return false;
    return ZstoreIfChanged(dspMax, value, changed);
}

bool ZDeviceValueRange::ZsetDecimals(juce::int32 value, bool& changed)
{
    changed = false;
    if (value != decimals && value > 4)
        return false;
    return ZstoreIfChanged(decimals, value, changed);
}

bool ZDeviceValueRange::ZsetUnit(const juce::String& text, bool& changed)
{
    changed = false;
    return ZstoreIfChanged(unit, text, changed);
}

juce::int32 ZDeviceValueRange::ZrealToDevice(double value) const noexcept
{
    return ZSaturatingConversions::ZroundHalfUp32(value * (double) ZValueScaling::zscaleOf(decimals));
}

double ZDeviceValueRange::ZdeviceToReal(juce::int32 value) const noexcept
{
    return ZrangeValueToReal(value);
}

juce::String ZDeviceValueRange::ZdeviceText(juce::int64 value) const
{
    return ZValueScaling::zdecimalText(value, decimals);
}

juce::int64 ZDeviceValueRange::ZdeviceToRange(juce::int32 high, juce::int32 low, juce::int32 dspValue) const noexcept
{
    return ZValueScaling::zlinearMap(dspValue, dspMin, dspMax, low, high);
}

juce::int64 ZDeviceValueRange::ZrangeToDevice(juce::int32 high, juce::int32 low, juce::int64 value) const noexcept
{
    return ZValueScaling::zlinearMap(value, low, high, dspMin, dspMax);
}

juce::int64 ZDeviceValueRange::ZrealToRangeValue(double value) const noexcept
{
    return ZSaturatingConversions::ZroundHalfUp64(value * (double) ZValueScaling::zscaleOf(decimals));
}

double ZDeviceValueRange::ZrangeValueToReal(juce::int64 value) const noexcept
{
    return (double) value / (double) ZValueScaling::zscaleOf(decimals);
}
