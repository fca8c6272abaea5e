#pragma once

#include "lua/ZLuaState.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

/** What Lua drivers and application plug-ins answer alike when their scripts ask for a timer or a
    sleep, and the bounds each kind gives the states it makes. */

/** The warning a request for the script's timer gets, for an interval below 0 or below the
    minimum; empty when the interval is taken. */
juce::String ZgetScriptTimerRefusal(int intervalMs, int minimumInterval);

/** The milliseconds a script's sleep lasts: 0 for 0 or less, at most the cap (the whole program
    waits for ZLuaGlobalLock meanwhile). A cut sleep gets `warning`, naming the sleeper ("driver"). */
int ZcapScriptSleep(int milliseconds, juce::int64 cap, const char* sleeper, juce::String& warning);

/** A script's sleep as drivers and plug-ins run it: a cut sleep's warning goes to log first, then
    the calling thread sleeps what ZcapScriptSleep allows. */
template <typename Log>
void ZrunScriptSleep(int milliseconds, juce::int64 cap, const char* sleeper, Log&& log)
{
    juce::String warning;
    milliseconds = ZcapScriptSleep(milliseconds, cap, sleeper, warning);
    if (warning.isNotEmpty())
        log(warning);
    if (milliseconds > 0)
        juce::Thread::sleep(milliseconds);
}

/** The bounds of the Lua states that the processors of one kind make from now on; tests shorten
    them. Any thread. */
class ZLuaStateLimitsSetting
{
public:
    void Zset(const ZLuaState::Limits& newLimits)
    {
        const ZScopedLock lock(limitsLock);
        limits = newLimits;
    }

    ZLuaState::Limits Zget() const
    {
        const ZScopedLock lock(limitsLock);
        return limits;
    }

private:
    mutable ZCriticalSection limitsLock;
    ZLuaState::Limits limits;
};
