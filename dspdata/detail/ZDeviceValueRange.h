#pragma once

#include <juce_core/juce_core.h>

/** The dialogs' way of storing a value: a differing value is stored and reported in `changed`
    (which the caller has cleared). Always true. */
template <typename Field>
bool ZstoreIfChanged(Field& field, const Field& value, bool& changed)
{
    if (field != value)
    {
        field = value;
        changed = true;
    }
    return true;
}

/** The device side of a parameter of another maker's device, as generic and 3rd-party identities
    hold it: the device integers run from DSP_MIN to DSP_MAX, carry DSP_DECIMAL decimal places and
    are shown with DSP_UNIT. The linear rules between device integers, real values and the value
    range of a control live here once (see ZValueScaling for the arithmetic).

    `high` is the control value at DSP_MAX and `low` the one at DSP_MIN; high may be below low. */
struct ZDeviceValueRange
{
    juce::int32 dspMax = 1;
    juce::int32 dspMin = 0;
    juce::int32 decimals = 0;
    juce::String unit;

    /** The dialogs' setters: each clears `changed`, refuses a minimum above the maximum (or the
        other way round) or more than 4 decimals with false, and sets `changed` when it stores a
        differing value. Negative decimals are accepted (they do not scale). */
    bool ZsetMin(juce::int32 value, bool& changed);
    bool ZsetMax(juce::int32 value, bool& changed);
    bool ZsetDecimals(juce::int32 value, bool& changed);
    bool ZsetUnit(const juce::String& text, bool& changed);

    /** round(x x 10^decimals), 32-bit. */
    juce::int32 ZrealToDevice(double value) const noexcept;
    /** v / 10^decimals. */
    double ZdeviceToReal(juce::int32 value) const noexcept;
    /** "%.1f" to "%.3f" of the scaled value for 1 to 3 decimals, else plain decimal. */
    juce::String ZdeviceText(juce::int64 value) const;

    /** low + (d - DSP_MIN) x (high - low) / (DSP_MAX - DSP_MIN); low when DSP_MAX equals DSP_MIN. */
    juce::int64 ZdeviceToRange(juce::int32 high, juce::int32 low, juce::int32 dspValue) const noexcept;
    /** DSP_MIN + (DSP_MAX - DSP_MIN) x (u - low) / (high - low); DSP_MIN when high equals low. */
    juce::int64 ZrangeToDevice(juce::int32 high, juce::int32 low, juce::int64 value) const noexcept;
    /** round(x x 10^decimals) in 64 bits, the control value of a real. */
    juce::int64 ZrealToRangeValue(double value) const noexcept;
    /** A control value as a real: u / 10^decimals. */
    double ZrangeValueToReal(juce::int64 value) const noexcept;

    bool ZhasSameScale(const ZDeviceValueRange& other) const noexcept
    {
        return dspMax == other.dspMax && dspMin == other.dspMin && decimals == other.decimals;
    }
};
