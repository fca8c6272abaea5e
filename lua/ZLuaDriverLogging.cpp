#include "lua/ZLuaDriverLogging.h"

#include "app/ZLog.h"

#include <atomic>

namespace
{
std::atomic<bool> luaDriverTestMode { false };
std::atomic<bool> luaDebugLogging { false };
} // namespace

bool ZisLuaDriverTestMode() noexcept
{
    return luaDriverTestMode.load();
}
void ZsetLuaDriverTestMode(bool on) noexcept
{
    luaDriverTestMode = on;
}
bool ZisLuaDebugLogging() noexcept
{
    return luaDebugLogging.load();
}
void ZsetLuaDebugLogging(bool on) noexcept
{
    luaDebugLogging = on;
}

void ZwriteLuaLog(const juce::String& text)
{
    ZwriteLogString(ZLOG_ERROR, "Lua Log : " + text);
}

void ZappendToScriptLog(juce::String& logText, const juce::String& text, int limit, int step)
{
    logText += text;
    const int excess = logText.length() - limit;
    if (excess > 0 && step > 0)
        logText = logText.substring(((excess + step - 1) / step) * step);
}
