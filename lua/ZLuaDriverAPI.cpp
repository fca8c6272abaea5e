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
    urlReply // "", 200, false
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
            lua_pushnumber(state, 200);
            lua_pushboolean(state, 0);
            return 3;
    }
    return 0;
}

//==============================================================================
/** The arguments of a TCP or UDP function after the pid, their kinds tested in order before the
    processor is looked up: 'n' a number, 't' a text, 'b' bytes (a string or a number, taken whole
    as the string's bytes). */
struct DriverSocketCall
{
    DriverSocketCall(lua_State* luaState, const char* kinds) : state(luaState)
    {
        kindsMatch = lua_isnumber(state, 1);
        int index = 2;
        for (const char* kind = kinds; kindsMatch && *kind != 0; ++kind, ++index)
            kindsMatch = *kind == 'n' ? lua_isnumber(state, index) != 0 : isDriverText(state, index);
        if (! kindsMatch)
            return;
        processor = driverCallingProcessor(state);
        if (processor == nullptr)
            return;

        int numberCount = 0;
        index = 2;
        for (const char* kind = kinds; *kind != 0; ++kind, ++index)
        {
            if (*kind == 'n')
                numbers[numberCount++] = driverInteger(state, index);
            else if (*kind == 't')
                text = driverText(state, index);
            else
            {
                // A number becomes its text in place (an allocation: no cap may strike here). The
                // string stays on the stack, so its bytes stay valid for the whole call.
                const ZLuaState::UncappedScope uncapped(state);
                std::size_t length = 0;
                bytes = lua_tolstring(state, index, &length);
                if (length > (std::size_t) std::numeric_limits<int>::max())
                    processor = nullptr;
                size = (int) length;
            }
        }
    }

    bool reached() const noexcept { return kindsMatch && processor != nullptr; }

    lua_State* state;
    bool kindsMatch = false;
    ZLuaDeviceDriverProcessor* processor = nullptr;
    int numbers[3] {};
    juce::String text;
    const char* bytes = nullptr;
    int size = 0;
};

int driverSocketId(lua_State* state, juce::uint32 id)
{
    lua_pushnumber(state, (lua_Number) id);
    return 1;
}

// Every socket function may wait: for a connection to open, a socket to take bytes or a closed
// server's threads to end. That time is not the script's own.

int driverTCPServerSetup(lua_State* state)
{
    const DriverSocketCall call(state, "nn");
    if (! call.reached())
        return driverNetworkFailure<DriverFailure::id>(state);
    const ZLuaState::WaitScope waiting(state);
    return driverSocketId(state, call.processor->ZTCPServerSetup(call.numbers[0], call.numbers[1]));
}

int driverTCPServerClose(lua_State* state)
{
    const DriverSocketCall call(state, "n");
    if (! call.reached())
        return driverResult(state, false);
    const ZLuaState::WaitScope waiting(state);
    return driverResult(state, call.processor->ZTCPServerClose((juce::uint32) call.numbers[0]));
}

int driverTCPServerReplyMessage(lua_State* state)
{
    const DriverSocketCall call(state, "nnb");
    if (! call.reached())
        return driverResult(state, false);
    const ZLuaState::WaitScope waiting(state);
    return driverResult(
        state,
        call.processor->ZTCPServerReplyMessage((juce::uint32) call.numbers[0], call.numbers[1], call.bytes, call.size));
}

int driverTCPClientSetup(lua_State* state)
{
    const DriverSocketCall call(state, "tnn");
    if (! call.reached())
        return driverNetworkFailure<DriverFailure::id>(state);
    const ZLuaState::WaitScope waiting(state);
    return driverSocketId(state, call.processor->ZTCPClientSetup(call.text, call.numbers[0], call.numbers[1]));
}

int driverTCPClientClose(lua_State* state)
{
    const DriverSocketCall call(state, "n");
    if (! call.reached())
        return driverResult(state, false);
    const ZLuaState::WaitScope waiting(state);
    return driverResult(state, call.processor->ZTCPClientClose((juce::uint32) call.numbers[0]));
}

int driverTCPClientIsConnected(lua_State* state)
{
    const DriverSocketCall call(state, "n");
    if (! call.reached())
        return driverResult(state, false);
    const ZLuaState::WaitScope waiting(state);
    return driverResult(state, call.processor->ZTCPClientIsConnected((juce::uint32) call.numbers[0]));
}

int driverTCPClientSendMessage(lua_State* state)
{
    const DriverSocketCall call(state, "nb");
    if (! call.reached())
        return driverResult(state, false);
    const ZLuaState::WaitScope waiting(state);
    return driverResult(state,
                        call.processor->ZTCPClientSendMessage((juce::uint32) call.numbers[0], call.bytes, call.size));
}

int driverUDPServerSetup(lua_State* state)
{
    const DriverSocketCall call(state, "n");
    if (! call.reached())
        return driverNetworkFailure<DriverFailure::id>(state);
    const ZLuaState::WaitScope waiting(state);
    return driverSocketId(state, call.processor->ZUDPServerSetup(call.numbers[0]));
}

int driverUDPServerClose(lua_State* state)
{
    const DriverSocketCall call(state, "n");
    if (! call.reached())
        return driverResult(state, false);
    const ZLuaState::WaitScope waiting(state);
    return driverResult(state, call.processor->ZUDPServerClose((juce::uint32) call.numbers[0]));
}

int driverUDPServerSendMessage(lua_State* state)
{
    const DriverSocketCall call(state, "ntnb");
    if (! call.reached())
        return driverResult(state, false);
    const ZLuaState::WaitScope waiting(state);
    return driverResult(state,
                        call.processor->ZUDPServerSendMessage((juce::uint32) call.numbers[0], call.text,
                                                              call.numbers[1], call.bytes, call.size));
}

int driverUDPClientSendMessage(lua_State* state)
{
    const DriverSocketCall call(state, "tnnb");
    if (! call.reached())
        return driverResult(state, false);
    const ZLuaState::WaitScope waiting(state);
    return driverResult(
        state,
        call.processor->ZUDPClientSendMessage(call.text, call.numbers[0], call.numbers[1], call.bytes, call.size));
}

//==============================================================================
/** The arguments of a web client function: the pid, the client id (except for the setups) and
    up to four texts, their kinds tested in that order. */
struct DriverWebCall
{
    DriverWebCall(lua_State* luaState, bool withClient, int textCount) : state(luaState)
    {
        const int firstText = withClient ? 3 : 2;
        kindsMatch = lua_isnumber(state, 1) && (! withClient || lua_isnumber(state, 2));
        for (int i = 0; kindsMatch && i < textCount; ++i)
            kindsMatch = isDriverText(state, firstText + i);
        if (! kindsMatch)
            return;
        processor = driverCallingProcessor(state);
        if (withClient)
            client = (juce::uint32) driverInteger(state, 2);
        for (int i = 0; i < textCount; ++i)
            texts[i] = driverText(state, firstText + i);
    }

    bool reached() const noexcept { return kindsMatch && processor != nullptr; }

    lua_State* state;
    bool kindsMatch = false;
    ZLuaDeviceDriverProcessor* processor = nullptr;
    juce::uint32 client = 0;
    juce::String texts[4];
};

/** What a synchronous request may wait: the rest of the calling script's wait allowance, since
    every script of the program waits for ZLuaGlobalLock meanwhile. */
int driverWaitLeft(lua_State* state)
{
    return (int) juce::jlimit<juce::int64>(0, std::numeric_limits<int>::max(), ZLuaState::ZgetWaitLeft(state));
}

int driverWebReply(lua_State* state, const juce::String& reply, int status)
{
    const ZLuaState::UncappedScope uncapped(state);
    ZLuaState::ZpushText(state, reply);
    lua_pushnumber(state, status);
    return 2;
}

template <juce::uint32 (ZLuaDeviceDriverProcessor::*setup)()>
int driverWebClientSetup(lua_State* state)
{
    const DriverWebCall call(state, false, 0);
    if (! call.reached())
        return driverNetworkFailure<DriverFailure::id>(state);
    lua_pushnumber(state, (call.processor->*setup)());
    return 1;
}

template <bool (ZLuaDeviceDriverProcessor::*close)(juce::uint32)>
int driverWebClientClose(lua_State* state)
{
    const DriverWebCall call(state, true, 0);
    if (! call.reached())
        return driverResult(state, false);
    // Waits for the client's thread to end.
    const ZLuaState::WaitScope waiting(state);
    return driverResult(state, (call.processor->*close)(call.client));
}

/** ZURLSendGetRequest (a URL) or ZURLSendRequest (URL, method, header lines, body). */
template <bool isGet>
int driverURLSynchronousRequest(lua_State* state)
{
    const DriverWebCall call(state, true, isGet ? 1 : 4);
    if (! call.reached())
        return driverNetworkFailure<DriverFailure::urlReply>(state);
    int status = 0;
    bool isJSON = false;
    juce::String reply;
    {
        const auto waitLimit = driverWaitLeft(state);
        const ZLuaState::WaitScope waiting(state);
        const auto& t = call.texts;
        reply = isGet ? call.processor->ZURLSendGetRequest(call.client, t[0], status, isJSON, waitLimit)
                      : call.processor->ZURLSendRequest(call.client, t[0], t[1], t[2], t[3], status, isJSON, waitLimit);
    }
    driverWebReply(state, reply, status);
    lua_pushboolean(state, isJSON ? 1 : 0);
    return 3;
}

int driverURLSendBackgroundGetRequest(lua_State* state)
{
    const DriverWebCall call(state, true, 1);
    if (! call.reached())
        return driverResult(state, false);
    const ZLuaState::WaitScope waiting(state);
    return driverResult(state, call.processor->ZURLSendBackgroundGetRequest(call.client, call.texts[0]));
}

int driverURLSendBackgroundRequest(lua_State* state)
{
    const DriverWebCall call(state, true, 4);
    if (! call.reached())
        return driverResult(state, false);
    const ZLuaState::WaitScope waiting(state);
    return driverResult(state,
                        call.processor->ZURLSendBackgroundRequest(call.client, call.texts[0], call.texts[1],
                                                                  call.texts[2], call.texts[3]));
}

int driverURLJsonGetString(lua_State* state)
{
    const DriverWebCall call(state, true, 1);
    if (! call.reached())
        return driverResult(state, false);
    juce::String value;
    const bool found = call.processor->ZURLJsonGetString(call.client, call.texts[0], value);
    const ZLuaState::UncappedScope uncapped(state);
    lua_pushboolean(state, found ? 1 : 0);
    ZLuaState::ZpushText(state, value);
    return 2;
}

template <typename Number, bool (ZLuaDeviceDriverProcessor::*getter)(juce::uint32, const juce::String&, Number&)>
int driverURLJsonGetNumber(lua_State* state)
{
    const DriverWebCall call(state, true, 1);
    if (! call.reached())
        return driverResult(state, false);
    Number value {};
    const bool found = (call.processor->*getter)(call.client, call.texts[0], value);
    const ZLuaState::UncappedScope uncapped(state);
    lua_pushboolean(state, found ? 1 : 0);
    lua_pushnumber(state, (lua_Number) value);
    return 2;
}

int driverHTTPSetPassword(lua_State* state)
{
    const DriverWebCall call(state, true, 1);
    if (! call.reached())
        return driverResult(state, false);
    return driverResult(state, call.processor->ZHTTPClientSetPassword(call.client, call.texts[0]));
}

int driverHTTPSendRequest(lua_State* state)
{
    const DriverWebCall call(state, true, 4);
    if (! call.kindsMatch)
        return driverWebReply(state, {}, 400);
    // A pid that names no processor answers like a request that reached nothing wrong.
    if (call.processor == nullptr)
        return driverWebReply(state, {}, 200);
    int status = 400;
    juce::String reply;
    {
        const auto waitLimit = driverWaitLeft(state);
        const ZLuaState::WaitScope waiting(state);
        reply = call.processor->ZHTTPSendRequest(call.client, call.texts[0], call.texts[1], call.texts[2],
                                                 call.texts[3], status, waitLimit);
    }
    return driverWebReply(state, reply, status);
}

int driverHTTPSendBackgroundRequest(lua_State* state)
{
    const DriverWebCall call(state, true, 4);
    if (! call.reached())
        return driverResult(state, false);
    // May wait for the end of the client's previous transfer.
    const ZLuaState::WaitScope waiting(state);
    return driverResult(
        state,
        call.processor->ZHTTPSendAsyncRequest(call.client, call.texts[0], call.texts[1], call.texts[2], call.texts[3]));
}

struct DriverFunction
{
    const char* name;
    lua_CFunction function;
};

// The order in which the globals are made is part of the drivers' interface.
const DriverFunction driverFunctions[] = {
    { "ZTCPServerSetup", driverTCPServerSetup },
    { "ZTCPServerClose", driverTCPServerClose },
    { "ZTCPServerReplyMessage", driverTCPServerReplyMessage },
    { "ZTCPClientSetup", driverTCPClientSetup },
    { "ZTCPClientClose", driverTCPClientClose },
    { "ZTCPClientIsConnected", driverTCPClientIsConnected },
    { "ZTCPClientSendMessage", driverTCPClientSendMessage },
    { "ZUDPServerSetup", driverUDPServerSetup },
    { "ZUDPServerClose", driverUDPServerClose },
    { "ZUDPServerSendMessage", driverUDPServerSendMessage },
    { "ZUDPClientSendMessage", driverUDPClientSendMessage },
    { "ZURLClientSetup", driverWebClientSetup<&ZLuaDeviceDriverProcessor::ZURLClientSetup> },
    { "ZURLClientClose", driverWebClientClose<&ZLuaDeviceDriverProcessor::ZURLClientClose> },
    { "ZURLSendGetRequest", driverURLSynchronousRequest<true> },
    { "ZURLSendBackgroundGetRequest", driverURLSendBackgroundGetRequest },
    { "ZURLSendRequest", driverURLSynchronousRequest<false> },
    { "ZURLSendBackgroundRequest", driverURLSendBackgroundRequest },
    { "ZURLJsonGetString", driverURLJsonGetString },
    { "ZURLJsonGetInteger", driverURLJsonGetNumber<int, &ZLuaDeviceDriverProcessor::ZURLJsonGetInteger> },
    { "ZURLJsonGetDouble", driverURLJsonGetNumber<double, &ZLuaDeviceDriverProcessor::ZURLJsonGetDouble> },
    { "ZHTTPClientSetup", driverWebClientSetup<&ZLuaDeviceDriverProcessor::ZHTTPClientSetup> },
    { "ZHTTPClientClose", driverWebClientClose<&ZLuaDeviceDriverProcessor::ZHTTPClientClose> },
    { "ZHTTPSetPassword", driverHTTPSetPassword },
    { "ZHTTPSendRequest", driverHTTPSendRequest },
    { "ZHTTPSendBackgroundRequest", driverHTTPSendBackgroundRequest },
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
