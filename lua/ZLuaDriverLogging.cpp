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
