#include "app/ZTimeUtilities.h"

#include <cstdio>

juce::String ZgetCurrentDateTimeText()
{
    const auto now = juce::Time::getCurrentTime();
    char text[64];
    std::snprintf(text, sizeof(text), "%4d-%02d-%02d %02d:%02d:%02d", now.getYear(), now.getMonth() + 1,
                  now.getDayOfMonth(), now.getHours(), now.getMinutes(), now.getSeconds());
    return text;
}

juce::String ZformatClockText(const juce::Time& time)
{
    return time.formatted("%Y-%m-%d %H:%M:%S");
}

juce::String ZgetCurrentTimeText()
{
    return ZformatClockText(juce::Time::getCurrentTime());
}

bool ZisClockWithinRangeOf(const juce::String& clockText, const juce::Time& now, bool& ahead)
{
    const auto later = ZformatClockText(now + juce::RelativeTime::seconds(30));
    const auto earlier = ZformatClockText(now - juce::RelativeTime::seconds(30));

    ahead = clockText.compare(later) > 0;
    return clockText.compare(earlier) > 0 && clockText.compare(later) < 0;
}

bool ZisClockWithinRange(const juce::String& clockText, bool& ahead)
{
    return ZisClockWithinRangeOf(clockText, juce::Time::getCurrentTime(), ahead);
}

int ZgetTimeSeededRandom()
{
    // Seconds * 1000 + milliseconds is the current time in milliseconds.
    juce::Random generator(juce::Time::currentTimeMillis());
    generator.nextInt();
    return generator.nextInt();
}
