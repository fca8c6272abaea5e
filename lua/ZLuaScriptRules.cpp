#include "lua/ZLuaScriptRules.h"

#include <limits>

juce::String ZgetScriptTimerRefusal(int intervalMs, int minimumInterval)
{
    if (intervalMs < 0)
        return "*** Warning *** ZStartTimer called with negative interval. Ignored!";
    if (intervalMs < minimumInterval)
        return "*** Warning *** ZStartTimer inteval cannot be smaller than min interval : "
            + juce::String(minimumInterval) + ". Timer ignored!";
    return {};
}

int ZcapScriptSleep(int milliseconds, juce::int64 cap, const char* sleeper, juce::String& warning)
{
    if (milliseconds <= 0)
        return 0;
    const auto longest = (int) juce::jlimit<juce::int64>(0, std::numeric_limits<int>::max(), cap);
    if (milliseconds <= longest)
        return milliseconds;
    warning = "*** Warning *** ZSleep of " + juce::String(milliseconds) + " ms shortened to " + juce::String(longest)
        + " ms: every Lua script of the program waits while a " + sleeper + " sleeps.\n";
    return longest;
}
