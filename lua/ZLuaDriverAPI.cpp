#include "lua/ZLuaDriverAPI.h"

#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "lua/ZLuaDriverLogging.h"
#include "lua/ZLuaState.h"

#include <lua.hpp>

#include <cmath>
#include <limits>

// These are native functions of the driver's state: a Lua error raised here would jump over the C++
// frames of the processor's operations. So they test argument kinds without converting, convert
// and push only with the memory cap lifted (nothing then fails but a real lack of memory), and
// raise nothing themselves.

namespace
{
/** A number argument truncated toward zero; out of the int range it stops at the range's end. */
int driverInteger(lua_State* state, int index)
{
    const double value = (double) lua_tonumberx(state, index, nullptr);
    if (std::isnan(value))
        return 0;
    return (int) juce::jlimit<double>((double) std::numeric_limits<int>::min(),
                                      (double) std::numeric_limits<int>::max(), std::trunc(value));
}

bool isDriverText(lua_State* state, int index)
{
    const int type = lua_type(state, index);
    return type == LUA_TSTRING || type == LUA_TNUMBER;
}

juce::String driverText(lua_State* state, int index)
{
    const ZLuaState::UncappedScope uncapped(state);
    return ZLuaState::ZgetText(state, index);
}

/** The processor named by argument 1 when it is a number; null otherwise. */
ZLuaDeviceDriverProcessor* driverCallingProcessor(lua_State* state)
{
    if (! lua_isnumber(state, 1))
        return nullptr;
    const double id = (double) lua_tonumberx(state, 1, nullptr);
    if (! (id >= 1.0 && id <= (double) std::numeric_limits<juce::uint32>::max()))
        return nullptr;
    return ZLuaDeviceDriverManager::ZfindProcessorForScript((juce::uint32) id);
}

int driverResult(lua_State* state, bool result)
{
    lua_pushboolean(state, result ? 1 : 0);
    return 1;
}

int driverUIUpdateRequest(lua_State* state)
{
    auto* processor = driverCallingProcessor(state);
    if (processor == nullptr || ! isDriverText(state, 2))
        return driverResult(state, false);
    const auto key = driverText(state, 2);
    const auto value = driverText(state, 3);
    return driverResult(state, processor->ZUIUpdateRequest(key, value));
}

int driverUIGetStatus(lua_State* state)
{
    auto* processor = driverCallingProcessor(state);
    const ZLuaState::UncappedScope uncapped(state);
    if (processor == nullptr || ! isDriverText(state, 2))
    {
        lua_pushliteral(state, "");
        return 1;
    }
    ZLuaState::ZpushText(state, processor->ZUIGetStatus(driverText(state, 2)));
    return 1;
}

int driverStartTimer(lua_State* state)
{
    auto* processor = driverCallingProcessor(state);
    if (processor == nullptr || ! lua_isnumber(state, 2))
        return driverResult(state, false);
    // True also when the processor refuses the interval: the refusal is in the driver's log.
    processor->ZStartTimer(driverInteger(state, 2));
    return driverResult(state, true);
}

int driverStopTimer(lua_State* state)
{
    auto* processor = driverCallingProcessor(state);
    if (processor == nullptr)
        return driverResult(state, false);
    processor->ZStopTimer();
    return driverResult(state, true);
}

int driverSleep(lua_State* state)
{
    auto* processor = driverCallingProcessor(state);
    if (processor == nullptr || ! lua_isnumber(state, 2))
        return driverResult(state, false);
    const int milliseconds = driverInteger(state, 2);
    {
        const ZLuaState::WaitScope waiting(state);
        processor->ZSleep(milliseconds);
    }
    return driverResult(state, true);
}

int driverConsoleLog(lua_State* state)
{
    auto* processor = driverCallingProcessor(state);
    if (processor == nullptr || ! isDriverText(state, 2))
        return driverResult(state, false);
    const auto text = driverText(state, 2);
    if (ZisLuaDriverTestMode())
        processor->ZaddLogText(text);
    if (ZisLuaDebugLogging())
        ZwriteLuaLog(text);
    return driverResult(state, true);
}

//==============================================================================
/** What a network function answers when it fails. */
enum class DriverFailure
{
    id, // 0
    flag, // false
    urlReply, // "", 0 (no connection), false
    jsonText, // false, ""
    jsonNumber, // false, 0
    httpReply // "", 400
};

template <DriverFailure failure>
int driverNetworkFailure(lua_State* state)
{
    const ZLuaState::UncappedScope uncapped(state);
    switch (failure)
    {
        case DriverFailure::id:
            lua_pushnumber(state, 0);
            return 1;
        case DriverFailure::flag:
            lua_pushboolean(state, 0);
            return 1;
        case DriverFailure::urlReply:
            lua_pushliteral(state, "");
            lua_pushnumber(state, 0);
            lua_pushboolean(state, 0);
            return 3;
        case DriverFailure::jsonText:
            lua_pushboolean(state, 0);
            lua_pushliteral(state, "");
            return 2;
        case DriverFailure::jsonNumber:
            lua_pushboolean(state, 0);
            lua_pushnumber(state, 0);
            return 2;
        case DriverFailure::httpReply:
            lua_pushliteral(state, "");
            lua_pushnumber(state, 400);
            return 2;
    }
    return 0;
}

struct DriverFunction
{
    const char* name;
    lua_CFunction function;
};

// The order in which the globals are made is part of the drivers' interface.
const DriverFunction driverFunctions[] = {
    { "ZTCPServerSetup", driverNetworkFailure<DriverFailure::id> },
    { "ZTCPServerClose", driverNetworkFailure<DriverFailure::flag> },
    { "ZTCPServerReplyMessage", driverNetworkFailure<DriverFailure::flag> },
    { "ZTCPClientSetup", driverNetworkFailure<DriverFailure::id> },
    { "ZTCPClientClose", driverNetworkFailure<DriverFailure::flag> },
    { "ZTCPClientIsConnected", driverNetworkFailure<DriverFailure::flag> },
    { "ZTCPClientSendMessage", driverNetworkFailure<DriverFailure::flag> },
    { "ZUDPServerSetup", driverNetworkFailure<DriverFailure::id> },
    { "ZUDPServerClose", driverNetworkFailure<DriverFailure::flag> },
    { "ZUDPServerSendMessage", driverNetworkFailure<DriverFailure::flag> },
    { "ZUDPClientSendMessage", driverNetworkFailure<DriverFailure::flag> },
    { "ZURLClientSetup", driverNetworkFailure<DriverFailure::id> },
    { "ZURLClientClose", driverNetworkFailure<DriverFailure::flag> },
    { "ZURLSendGetRequest", driverNetworkFailure<DriverFailure::urlReply> },
    { "ZURLSendBackgroundGetRequest", driverNetworkFailure<DriverFailure::flag> },
    { "ZURLSendRequest", driverNetworkFailure<DriverFailure::urlReply> },
    { "ZURLSendBackgroundRequest", driverNetworkFailure<DriverFailure::flag> },
    { "ZURLJsonGetString", driverNetworkFailure<DriverFailure::jsonText> },
    { "ZURLJsonGetInteger", driverNetworkFailure<DriverFailure::jsonNumber> },
    { "ZURLJsonGetDouble", driverNetworkFailure<DriverFailure::jsonNumber> },
    { "ZHTTPClientSetup", driverNetworkFailure<DriverFailure::id> },
    { "ZHTTPClientClose", driverNetworkFailure<DriverFailure::flag> },
    { "ZHTTPSetPassword", driverNetworkFailure<DriverFailure::flag> },
    { "ZHTTPSendRequest", driverNetworkFailure<DriverFailure::httpReply> },
    { "ZHTTPSendBackgroundRequest", driverNetworkFailure<DriverFailure::flag> },
    { "ZUIUpdateRequest", driverUIUpdateRequest },
    { "ZUIGetStatus", driverUIGetStatus },
    { "ZStartTimer", driverStartTimer },
    { "ZStopTimer", driverStopTimer },
    { "ZSleep", driverSleep },
    { "ZConsoleLog", driverConsoleLog },
};
static_assert(std::size(driverFunctions) == 31);
} // namespace

void ZregisterLuaDriverAPI(ZLuaState& state)
{
    for (const auto& entry : driverFunctions)
        state.ZregisterFunction(entry.name, entry.function);
}
