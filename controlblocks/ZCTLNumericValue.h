#pragma once

#include "controlblocks/ZCTLRunStep.h"

#include <limits>

/** A number that a numeric block remembers for one of its points, with the path under which it
    reports that point. Reports follow one rule in every numeric block: an input is reported only
    when its value differs from the remembered one, and a value that is not a number always
    differs (so a NaN is never swallowed as "unchanged"). Guarded by the owning block's lock. */
struct ZCTLNumericValue
{
    double last = 0;
    juce::String path;

    /** The report path of the block parameter (parameter, channel) and, as the remembered value, the
        block's current value there (0 when it has none). */
    void Zstart(const ZCTLCompilableComponent& block, juce::uint8 parameter, juce::uint8 channel)
    {
        path = ZCTLRunTime::ZmakeParameterPath(block, parameter, channel);
        last = (double) ZCTLRunTime::ZgetStartingValue(block, parameter, channel);
    }

    /** The report path only; nothing is remembered yet, so the first value is reported. */
    void ZstartUnknown(const ZCTLCompilableComponent& block, juce::uint8 parameter, juce::uint8 channel)
    {
        path = ZCTLRunTime::ZmakeParameterPath(block, parameter, channel);
        last = std::numeric_limits<double>::quiet_NaN();
    }

    static bool Zdiffers(double a, double b) noexcept { return ! (a == b); }

    /** Remembers and reports `value` when it differs from the remembered one; true when it did. */
    bool Znote(const ZCTLRunStep& step, double value)
    {
        if (! Zdiffers(value, last))
            return false;
        Zremember(step, value);
        return true;
    }

    /** Remembers and reports `value` whatever was remembered before. */
    void Zremember(const ZCTLRunStep& step, double value)
    {
        last = value;
        step.Zreport(path, ZCTLRunTime::ZnumberText(value));
    }

    /** Writes the output with `value` (always, also when it equals the remembered one), reports
        and remembers it. */
    void Zwrite(const ZCTLRunStep& step, int output, double value)
    {
        step.ZwriteNumber(output, value, path);
        last = value;
    }
};
