#include "lua/plugins/ZLuaAppPlugInAPI.h"

#include "app/ZAddressUtilities.h"
#include "lua/ZLuaState.h"
#include "lua/plugins/ZLuaApplicationPlugInManager.h"
#include "lua/plugins/ZLuaApplicationPlugInProcessor.h"

#include <lua.hpp>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <utility>

// These are native functions of a plug-in's state: a Lua error raised here would jump over the C++
// frames of the operations they call. So they charge their cost first (the one place where the
// bound's error may be raised, before any C++ object lives), test argument kinds without
// converting, convert and push only with the memory cap lifted, and raise nothing themselves.

namespace
{
// Work outside the interpreter, counted against the call's instruction budget: a file written
// (a save, a log line), a script started or a firmware file read. With the default bound a call
// may start or save about a hundred times; it cannot fill the disk or hold the program for long.
constexpr juce::int64 plugInSaveCost = 100'000;
constexpr juce::int64 plugInStartCost = 100'000;
constexpr juce::int64 plugInLogCost = 1'000;

enum class PlugInArgument
{
    number,
    text
};

bool isPlugInText(lua_State* state, int index)
{
    const int type = lua_type(state, index);
    return type == LUA_TSTRING || type == LUA_TNUMBER;
}

/** A number argument truncated toward zero; out of the int range it stops at the range's end. */
int plugInInteger(lua_State* state, int index)
{
    const double value = (double) lua_tonumberx(state, index, nullptr);
    if (std::isnan(value))
        return 0;
    return (int) juce::jlimit<double>((double) std::numeric_limits<int>::min(),
                                      (double) std::numeric_limits<int>::max(), std::trunc(value));
}

/** The same, unsigned: negative counts become 0. */
juce::uint32 plugInUnsigned(lua_State* state, int index)
{
    const double value = (double) lua_tonumberx(state, index, nullptr);
    if (std::isnan(value))
        return 0;
    return (juce::uint32) juce::jlimit<double>(0.0, (double) std::numeric_limits<juce::uint32>::max(),
                                               std::trunc(value));
}

/** The common procedure: the id and every further argument checked for its kind, all before any
    conversion, then the calling plug-in found by its id. */
struct PlugInCall
{
    PlugInCall(lua_State* luaState, std::initializer_list<PlugInArgument> kinds) : state(luaState)
    {
        bool kindsMatch = lua_isnumber(state, 1) != 0;
        int index = 2;
        for (const auto kind : kinds)
        {
            if (! kindsMatch)
                break;
            kindsMatch = kind == PlugInArgument::number ? lua_isnumber(state, index) != 0 : isPlugInText(state, index);
            ++index;
        }
        if (! kindsMatch)
            return;
        const double id = std::trunc((double) lua_tonumberx(state, 1, nullptr));
        if (id >= 1.0 && id <= (double) std::numeric_limits<juce::int32>::max())
            processor = ZLuaApplicationPlugInManager::ZfindProcessorForScript((juce::uint32) id);
    }

    bool reached() const noexcept { return processor != nullptr; }

    /** A text argument: turning a number into its text allocates, so without the memory cap. */
    juce::String text(int index) const
    {
        const ZLuaState::UncappedScope uncapped(state);
        return ZLuaState::ZgetText(state, index);
    }

    lua_State* state;
    ZLuaApplicationPlugInProcessor* processor = nullptr;
};

int plugInBoolean(lua_State* state, bool result)
{
    lua_pushboolean(state, result ? 1 : 0);
    return 1;
}

int plugInText(lua_State* state, const juce::String& text)
{
    const ZLuaState::UncappedScope uncapped(state);
    ZLuaState::ZpushText(state, text);
    return 1;
}

/** The table functions push their result first; it stays empty unless they succeed. */
void pushPlugInResultTable(lua_State* state)
{
    const ZLuaState::UncappedScope uncapped(state);
    lua_newtable(state);
}

//==============================================================================
/** ZStartLuaApplicationPlugIn or ZStopLuaApplicationPlugIn: the manager's operation, its error text
    dropped. */
template <bool (ZLuaApplicationPlugInManager::*operation)(const juce::String&, juce::String&)>
int plugInManagerCall(lua_State* state)
{
    ZLuaState::Zcharge(state, plugInStartCost);
    const PlugInCall call(state, { PlugInArgument::text });
    if (! call.reached())
        return plugInBoolean(state, false);
    juce::String ignored;
    return plugInBoolean(state, (ZLuaApplicationPlugInManager::ZgetInstance()->*operation)(call.text(2), ignored));
}

/** ZStartLuaDeviceDriver or ZStopLuaDeviceDriver. */
template <bool (ZLuaApplicationPlugInProcessor::*operation)(int, const juce::String&)>
int plugInDriverCall(lua_State* state)
{
    ZLuaState::Zcharge(state, plugInStartCost);
    const PlugInCall call(state, { PlugInArgument::number, PlugInArgument::text });
    if (! call.reached())
        return plugInBoolean(state, false);
    return plugInBoolean(state, (call.processor->*operation)(plugInInteger(state, 2), call.text(3)));
}

template <typename>
struct PlugInDataSignature;

template <typename Result, typename... Texts>
struct PlugInDataSignature<Result (ZLuaApplicationPlugInProcessor::*)(Texts...)>
{
    using ResultType = Result;
    static constexpr std::size_t textCount = sizeof...(Texts);
};

int plugInResult(lua_State* state, bool result)
{
    return plugInBoolean(state, result);
}

int plugInResult(lua_State* state, const juce::String& result)
{
    return plugInText(state, result);
}

template <auto operation, typename Result, std::size_t... Index>
int plugInDataCallWith(lua_State* state, std::index_sequence<Index...>)
{
    const PlugInCall call(state, { ((void) Index, PlugInArgument::text)... });
    // The failure results: false, or the empty text for the get functions.
    if (! call.reached())
        return plugInResult(state, Result {});
    return plugInResult(state, (call.processor->*operation)(call.text(2 + (int) Index)...));
}

/** A data function: its texts after the id, the plug-in's operation of the same name, its result. */
template <auto operation>
int plugInDataCall(lua_State* state)
{
    using Signature = PlugInDataSignature<decltype(operation)>;
    return plugInDataCallWith<operation, typename Signature::ResultType>(
        state, std::make_index_sequence<Signature::textCount>());
}

//==============================================================================
void fillPlugInRecord(lua_State* state, const ZDeviceID& identity)
{
    const ZLuaState::UncappedScope uncapped(state);
    ZLuaApplicationPlugInProcessor::ZsetLuaTableText(state, "name", identity.ZgetDeviceName());
    ZLuaApplicationPlugInProcessor::ZsetLuaTableText(state, "model", identity.ZgetModelName());
    ZLuaApplicationPlugInProcessor::ZsetLuaTableText(state, "mac", ZmacToText(identity.ZgetMacAddress()));
    ZLuaApplicationPlugInProcessor::ZsetLuaTableText(state, "ip", identity.ZgetIPText());
}

template <ZDeviceID::Ptr (*find)(const juce::String&)>
int plugInDeviceRecord(lua_State* state)
{
    pushPlugInResultTable(state);
    const PlugInCall call(state, { PlugInArgument::text });
    if (call.reached())
        if (const auto identity = find(call.text(2)))
            fillPlugInRecord(state, *identity);
    return 1;
}

/** The device line: name, model, MAC and IPv4 texts, each in double quotes as they are (a quote in
    a name stays unescaped), separated by blanks. */
juce::String plugInDeviceLine(const ZDeviceID& identity)
{
    const auto quoted = [](const juce::String& text) { return "\"" + text + "\""; };
    return quoted(identity.ZgetDeviceName()) + " " + quoted(identity.ZgetModelName()) + " "
        + quoted(ZmacToText(identity.ZgetMacAddress())) + " " + quoted(identity.ZgetIPText());
}

void fillPlugInDeviceTable(lua_State* state, const juce::Array<ZDeviceID::Ptr>& identities)
{
    const ZLuaState::UncappedScope uncapped(state);
    // Keys are the texts "0", "1", ...: the integer key 0 stays nil.
    for (int i = 0; i < identities.size(); ++i)
        ZLuaApplicationPlugInProcessor::ZsetLuaTableText(state, juce::String(i).toRawUTF8(),
                                                         plugInDeviceLine(*identities[i]));
}

int plugInAllDevicesForModel(lua_State* state)
{
    pushPlugInResultTable(state);
    const PlugInCall call(state, { PlugInArgument::text });
    if (call.reached())
        fillPlugInDeviceTable(state, ZLuaApplicationPlugInProcessor::ZgetAllDeviceInfoForModel(call.text(2)));
    return 1;
}

int plugInAllDanteDevicesWithIO(lua_State* state)
{
    pushPlugInResultTable(state);
    const PlugInCall call(state, { PlugInArgument::number, PlugInArgument::number });
    if (call.reached())
        fillPlugInDeviceTable(state,
                              ZLuaApplicationPlugInProcessor::ZgetAllDanteDeviceInfoWithIO(plugInUnsigned(state, 2),
                                                                                           plugInUnsigned(state, 3)));
    return 1;
}

int plugInAllDanteDevices(lua_State* state)
{
    pushPlugInResultTable(state);
    const PlugInCall call(state, {});
    if (call.reached())
        fillPlugInDeviceTable(state, ZLuaApplicationPlugInProcessor::ZgetAllDanteDeviceInfo());
    return 1;
}

int plugInFirmwareUpgrade(lua_State* state)
{
    ZLuaState::Zcharge(state, plugInStartCost);
    const PlugInCall call(state, { PlugInArgument::text, PlugInArgument::text });
    if (! call.reached())
        return plugInBoolean(state, false);
    return plugInBoolean(state, call.processor->ZTolvenDeviceFWUpgrade(call.text(2), call.text(3)));
}

//==============================================================================
int plugInStartTimer(lua_State* state)
{
    const PlugInCall call(state, { PlugInArgument::number });
    if (! call.reached())
        return plugInBoolean(state, false);
    // True also when the interval is refused: the refusal is in the plug-in's log.
    call.processor->ZStartTimer(plugInInteger(state, 2));
    return plugInBoolean(state, true);
}

int plugInStopTimer(lua_State* state)
{
    const PlugInCall call(state, {});
    if (! call.reached())
        return plugInBoolean(state, false);
    call.processor->ZStopTimer();
    return plugInBoolean(state, true);
}

int plugInSleep(lua_State* state)
{
    const PlugInCall call(state, { PlugInArgument::number });
    if (! call.reached())
        return plugInBoolean(state, false);
    const int milliseconds = plugInInteger(state, 2);
    {
        const ZLuaState::WaitScope waiting(state);
        call.processor->ZSleep(milliseconds);
    }
    return plugInBoolean(state, true);
}

int plugInConsoleLog(lua_State* state)
{
    const auto bytes = lua_type(state, 2) == LUA_TSTRING ? lua_rawlen(state, 2) : 0;
    ZLuaState::Zcharge(state, plugInLogCost + (juce::int64)(bytes / ZLuaState::bytesPerInstruction));
    const PlugInCall call(state, { PlugInArgument::text });
    if (! call.reached())
        return plugInBoolean(state, false);
    call.processor->ZaddLogText(call.text(2));
    return plugInBoolean(state, true);
}

int plugInSetInstanceName(lua_State* state)
{
    const PlugInCall call(state, { PlugInArgument::text });
    if (! call.reached())
        return plugInBoolean(state, false);
    call.processor->ZSetAppInstanceName(call.text(2));
    return plugInBoolean(state, true);
}

int plugInSaveParameter(lua_State* state)
{
    ZLuaState::Zcharge(state, plugInSaveCost);
    const PlugInCall call(state, { PlugInArgument::text, PlugInArgument::text });
    if (! call.reached())
        return plugInBoolean(state, false);
    return plugInBoolean(state, call.processor->ZSavePersistentParameter(call.text(2), call.text(3)));
}

int plugInLoadParameter(lua_State* state)
{
    const PlugInCall call(state, { PlugInArgument::text });
    if (! call.reached())
        return plugInText(state, {});
    return plugInText(state, call.processor->ZLoadPersistentParameter(call.text(2)));
}

int plugInClearParameter(lua_State* state)
{
    ZLuaState::Zcharge(state, plugInSaveCost);
    const PlugInCall call(state, { PlugInArgument::text });
    if (! call.reached())
        return plugInBoolean(state, false);
    return plugInBoolean(state, call.processor->ZClearPersistentParameter(call.text(2)));
}

struct PlugInFunction
{
    const char* name;
    lua_CFunction function;
};

// The order in which the globals are made is part of the plug-ins' interface.
const PlugInFunction plugInFunctions[] = {
    { "ZStartLuaApplicationPlugIn", plugInManagerCall<&ZLuaApplicationPlugInManager::ZstartLuaApplicationPlugIn> },
    { "ZStopLuaApplicationPlugIn", plugInManagerCall<&ZLuaApplicationPlugInManager::ZstopLuaApplicationPlugIn> },
    { "ZStartLuaDeviceDriver", plugInDriverCall<&ZLuaApplicationPlugInProcessor::ZStartLuaDeviceDriver> },
    { "ZStopLuaDeviceDriver", plugInDriverCall<&ZLuaApplicationPlugInProcessor::ZStopLuaDeviceDriver> },
    { "ZSubscribeKelbrandorLocalData", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZSubscribeKelbrandorLocalData> },
    { "ZSubscribeTolvenData", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZSubscribeTolvenData> },
    { "ZSubscribeLuaDriverData", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZSubscribeLuaDriverData> },
    { "ZSubscribeAppData", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZSubscribeAppData> },
    { "ZUnSubscribeKelbrandorLocalData",
      plugInDataCall<&ZLuaApplicationPlugInProcessor::ZUnSubscribeKelbrandorLocalData> },
    { "ZUnSubscribeTolvenData", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZUnSubscribeTolvenData> },
    { "ZUnSubscribeLuaDriverData", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZUnSubscribeLuaDriverData> },
    { "ZUnSubscribeAppData", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZUnSubscribeAppData> },
    { "ZKelbrandorLocalDataGetStatus", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZKelbrandorLocalDataGetStatus> },
    { "ZKelbrandorLocalDataSetStatus", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZKelbrandorLocalDataSetStatus> },
    { "ZTolvenDataGetStatus", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZTolvenDataGetStatus> },
    { "ZTolvenDataSetStatus", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZTolvenDataSetStatus> },
    { "ZLuaDriverDataGetStatus", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZLuaDriverDataGetStatus> },
    { "ZLuaDriverDataSetStatus", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZLuaDriverDataSetStatus> },
    { "ZAppDataGetStatus", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZAppDataGetStatus> },
    { "ZAppDataSetStatus", plugInDataCall<&ZLuaApplicationPlugInProcessor::ZAppDataSetStatus> },
    { "ZgetDeviceInfoFromMacAddress",
      plugInDeviceRecord<&ZLuaApplicationPlugInProcessor::ZgetDeviceInfoFromMacAddress> },
    { "ZgetDanteDeviceInfoFromMacAddress",
      plugInDeviceRecord<&ZLuaApplicationPlugInProcessor::ZgetDanteDeviceInfoFromMacAddress> },
    { "ZgetAllDeviceInfoForModel", plugInAllDevicesForModel },
    { "ZgetAllDanteDeviceInfoWithIO", plugInAllDanteDevicesWithIO },
    { "ZgetAllDanteDeviceInfo", plugInAllDanteDevices },
    { "ZTolvenDeviceFWUpgrade", plugInFirmwareUpgrade },
    { "ZStartTimer", plugInStartTimer },
    { "ZStopTimer", plugInStopTimer },
    { "ZSleep", plugInSleep },
    { "ZConsoleLog", plugInConsoleLog },
    { "ZSetAppInstanceName", plugInSetInstanceName },
    { "ZSavePersistentParameter", plugInSaveParameter },
    { "ZLoadPersistentParameter", plugInLoadParameter },
    { "ZClearPersistentParameter", plugInClearParameter },
};
static_assert(std::size(plugInFunctions) == 34);
} // namespace

void ZregisterLuaAppPlugInAPI(ZLuaState& state)
{
    for (const auto& entry : plugInFunctions)
        state.ZregisterFunction(entry.name, entry.function);
}
