#pragma once

#include <juce_core/juce_core.h>

/** Time texts, the device clock window check and the time-seeded random number.
    Stateless; any thread. */

/** Local time as "YYYY-MM-DD hh:mm:ss". */
juce::String ZgetCurrentDateTimeText();

/** The current local time formatted with "%Y-%m-%d %H:%M:%S" (the same shape). */
juce::String ZgetCurrentTimeText();

/** The text of a local time with "%Y-%m-%d %H:%M:%S". */
juce::String ZformatClockText(const juce::Time& time);

/** Whether a device's clock text ("%Y-%m-%d %H:%M:%S") lies strictly within 30 seconds of the
    computer's clock, compared as texts. ahead is set when the text is after now + 30 s. */
bool ZisClockWithinRange(const juce::String& clockText, bool& ahead);

/** The same against a given "now", for callers that already hold the time. */
bool ZisClockWithinRangeOf(const juce::String& clockText, const juce::Time& now, bool& ahead);

/** A pseudo-random number from the framework's generator seeded with the current time in
    milliseconds; the first output is discarded and the second returned. */
int ZgetTimeSeededRandom();
