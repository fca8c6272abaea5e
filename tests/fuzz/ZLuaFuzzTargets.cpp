#include "ZLuaFuzzTargets.h"

#include "ZTestSupport.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dspdata/ZAttributeValueList.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "lua/ZCTLULUA___CComponent.h"
#include "lua/ZLuaBlockState.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "lua/ZLuaDriverLogging.h"
#include "model/ZModelTestSupport.h"

#include <lua.hpp>

namespace ZFuzz
{
namespace
{
constexpr ZLuaState::Limits fuzzLimits { 4 * 1024 * 1024, 200'000, 100 };
// The cap holds while script code runs; the block's own table and reads come on top.
constexpr std::size_t slack = 1024 * 1024;

std::string checkState()
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* lua = ZLuaBlockState::Zget();
    if (lua == nullptr)
        return "the shared state is gone";
    auto* state = lua->ZgetState();
    if (lua_gettop(state) != 0)
        return "the Lua stack holds " + std::to_string(lua_gettop(state)) + " values after the run";
    if (lua->ZgetMemoryInUse() > fuzzLimits.memoryBytes + slack)
        return "the state holds " + std::to_string(lua->ZgetMemoryInUse()) + " bytes";

    const char plain[] = "return 1";
    if (lua->ZloadText(plain, sizeof(plain) - 1, "plain") != LUA_OK || lua->ZprotectedCall(0, 1) != LUA_OK
        || lua_tointeger(state, -1) != 1)
    {
        lua_settop(state, 0);
        return "the state no longer runs a plain script";
    }
    lua_settop(state, 0);
    return {};
}
} // namespace

std::string ZrunLuaScriptTarget(const std::uint8_t* data, std::size_t size)
{
    ZLuaBlockState::Zclose();
    if (! ZLuaBlockState::Zcreate(fuzzLimits))
        return "no Lua state";

    auto block = ZModelTest::make<ZCTLULUA___CComponent>(800800);
    if (block == nullptr)
        return "no Lua block";
    for (const int kind : { 17, 18, 19 })
        block->ZsetCustomCounts(kind, 1, 1);
    block->ZreConstructIOPointsFromDefinition();
    for (int i = 0; i < 3; ++i)
    {
        block->ZsetInputBuffer(i, 2 + i);
        block->ZsetOutputBuffer(i, 5 + i);
    }
    block->ZinitializeProcessControl();
    // The script as a project file brings it: text, with backslash-r pairs for carriage returns.
    block->ZupdateControlParameter(255, 0, 0, ZtextFromUTF8Bytes(data, (int) juce::jmin<std::size_t>(size, 1 << 20)));

    juce::Array<juce::var> values;
    values.resize(8);
    values.set(2, true);
    values.set(3, 0.5);
    values.set(4, juce::MemoryBlock("a\0b", 3));
    juce::Array<juce::uint8> valid { 0, 0, 1, 1, 1, 0, 0, 0 }, changed { 0, 0, 1, 1, 1, 0, 0, 0 };
    juce::StringArray paths, texts;
    for (int pass = 0; pass < 2; ++pass)
    {
        block->ZprocessControlModule(values, valid, changed, nullptr, paths, texts);
        if (paths.size() != texts.size())
            return "reports without their texts";
        if (values.size() != 8)
            return "the value store changed its size";
        if (auto broken = checkState(); ! broken.empty())
            return broken;
        changed.set(2, 1);
    }
    block->ZterminateProcessControl();
    ZLuaBlockState::Zclose();
    return {};
}

void ZwriteLuaScriptSeeds(const juce::File& folder)
{
    const struct
    {
        const char* name;
        const char* script;
    } seeds[] = {
        { "copy.lua", "local inputs = ...\nlocal outputs = {}\noutputs[\"1_Logic\"] = inputs[\"1_Logic\"]\n"
                      "outputs[\"2_Numeric\"] = inputs[\"2_Numeric\"]\noutputs[\"3_Binary\"] = inputs[\"3_Binary\"]\n"
                      "return outputs, \"\"\n" },
        { "shapes.lua", "local i = ... if i[\"1_Logic\"] then return {}, {} end return 1, \"x\"" },
        { "debug.lua", "return { [\"2_Numeric\"] = 3, [\"3_Binary\"] = 7 }, \"a\\\\rb\"" },
        { "store.lua", "ZSetParameter(\"a\", 1) ZRemoveParameter(\"a\") return {}, ZGetParameter(\"a\")" },
        { "syntax.lua", "return {" },
        { "loop.lua", "while true do pcall(function() while true do end end) end" },
        { "memory.lua", "local t = {} while true do t[#t + 1] = string.rep(\"x\", 4096) end" },
        { "meta.lua", "return setmetatable({}, { __index = function() while true do end end }), \"\"" },
        { "escape.lua", "return {}, tostring(io) .. tostring(os.execute) .. tostring(load(\"\\27Lua\"))" },
    };
    folder.createDirectory();
    for (const auto& seed : seeds)
        folder.getChildFile(seed.name).replaceWithData(seed.script, std::strlen(seed.script));
}
//==============================================================================
namespace
{
constexpr std::size_t driverScriptLimit = 1 << 20;

ZLuaState::Limits driverFuzzLimits()
{
    ZLuaState::Limits limits;
    limits.memoryBytes = 4 * 1024 * 1024;
    limits.instructions = 200'000;
    limits.milliseconds = 100;
    limits.waitMilliseconds = 20;
    return limits;
}

/** Answers state requests and takes every value, as the program's listeners do. */
class FuzzDriverListener final : public ZLuaDeviceDriverListener
{
public:
    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID*, const juce::var&, bool, ZUseCountedProxy*&) override {}
    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID*, juce::var& value) override { value = "state"; }
    void ZLuaDeviceDriverLogUpdated(const juce::String& logText) override
    {
        if (logText.length() > ZLuaDeviceDriverProcessor::logLimit)
            tooLong = true;
    }
    bool tooLong = false;
};

std::string runDriverEvents(ZLuaDeviceDriverProcessor& processor, const std::uint8_t* data, std::size_t size)
{
    const int length = (int) juce::jmin<std::size_t>(size, 1 << 16);
    const juce::MemoryBlock message(data, (std::size_t) length);
    const auto text = ZtextFromUTF8Bytes(data, length);
    ZDSPGenericParameterID parameter;
    parameter.ZaddTextValue(text);

    processor.ZtimerTick();
    processor.ZtcpServerConnectionCreatedHandler(1, 2, nullptr, 5000);
    processor.ZtcpServerMessageHandler(1, 2, message, length);
    processor.ZtcpServerConnectionClosedHandler(1, 2, nullptr, 5000);
    processor.ZtcpClientMessageHandler(1, data, length);
    processor.ZudpServerMessageHandler(1, data, length);
    processor.ZURLReply(1, 200, size % 2 == 0, text);
    processor.ZHTTPReply(1, text, 0);
    processor.ZUIUpdated(&parameter, text);
    processor.ZUIUpdated(nullptr, juce::var());
    if (processor.ZisInReplyCallback())
        return "the reply flag stayed set after the reply callbacks";
    if (processor.ZgetLogText().length() > ZLuaDeviceDriverProcessor::logLimit)
        return "the driver log passed its limit";
    return {};
}
} // namespace

std::string ZrunLuaDriverScriptTarget(const std::uint8_t* data, std::size_t size)
{
    const auto previousLimits = ZLuaDeviceDriverProcessor::ZgetStateLimits();
    ZLuaDeviceDriverProcessor::ZsetStateLimits(driverFuzzLimits());
    auto& manager = *ZLuaDeviceDriverManager::ZgetInstance();
    FuzzDriverListener listener;
    manager.ZaddListener(&listener);
    ZsetLuaDriverTestMode(true);

    ZLuaDeviceDriverDefinition driver;
    driver.ZsetID(4500001);
    driver.ZsetScript(ZtextFromUTF8Bytes(data, (int) juce::jmin(size, driverScriptLimit)));
    int index = 0;
    driver.ZaddParameter(index)->ZsetName("Name");
    driver.ZaddParameter(index)->ZsetName("Port");
    ZAttributeValueList values;
    values.ZaddStringValue("device");
    values.ZaddUInt16Value(5000);
    values.ZaddBinaryValue(data, (int) juce::jmin<std::size_t>(size, 64));

    std::string broken;
    juce::String error;
    if (! manager.ZstartLuaDriver("10.77.0.1", driver, &values, error))
        broken = "the driver did not start: " + error.toStdString();
    else if (auto processor = manager.ZgetLuaProcessorForIPAddress("10.77.0.1"))
    {
        // The script starts on the driver's own thread.
        for (int waited = 0; ! processor->ZisScriptStarted() && waited < 10000; ++waited)
            juce::Thread::sleep(1);
        broken = runDriverEvents(*processor, data, size);
        if (broken.empty() && ! manager.ZstopLuaDriver("10.77.0.1", error))
            broken = "the driver did not stop: " + error.toStdString();
        // A stopped processor takes events without running its script.
        if (broken.empty())
            broken = runDriverEvents(*processor, data, size);
    }
    else
        broken = "a started driver was not found";

    manager.ZstopAllLuaDrivers();
    manager.ZremoveListener(&listener);
    ZLuaDeviceDriverProcessor::ZsetStateLimits(previousLimits);
    // The stopped drivers' timers are deleted on the message thread.
    ZpumpMessages(0);
    if (broken.empty() && listener.tooLong)
        broken = "a listener got a log past its limit";
    return broken;
}

void ZwriteLuaDriverScriptSeeds(const juce::File& folder)
{
    const struct
    {
        const char* name;
        const char* script;
    } seeds[] = {
        { "callbacks.lua",
          "function LuaDriverInitialization(pid, ip, p) id = pid ZStartTimer(pid, 50) ZConsoleLog(pid, ip .. p.Name) "
          "end\n"
          "function LuaTimerCallback() ZUIUpdateRequest(id, 'Level', ZUIGetStatus(id, 'Level')) end\n"
          "function LuaTCPServerMessageReceivedCallback(s, c, m) ZConsoleLog(id, m) end\n"
          "function LuaUDPServerMessageReceivedCallback(s, m) ZConsoleLog(id, string.rep(m, 100)) end\n"
          "function LuaURLReplyCallback(c, r, s, j) ZConsoleLog(id, r) end\n"
          "function LuaUIUpdatedCallback(k, v) ZSleep(id, 5) ZStopTimer(id) end\n" },
        { "network.lua",
          "function LuaDriverInitialization(pid) ZTCPServerSetup(pid, 5000, 1) ZURLSendGetRequest(pid, 1, 'x') end" },
        { "syntax.lua", "function LuaDriverInitialization(" },
        { "error.lua",
          "function LuaTimerCallback() error(setmetatable({}, { __tostring = function() while true do end end })) "
          "end" },
        { "sleep.lua", "function LuaUIUpdatedCallback() while true do ZSleep(1, 10) end end" },
        { "loop.lua", "function LuaTCPClientMessageReceivedCallback() while true do end end" },
        { "memory.lua",
          "function LuaHTTPReplyCallback() local t = { 'x' } while true do t[#t + 1] = t[#t] .. t[#t] end end" },
        { "environment.lua", "setmetatable(_ENV, { __index = function() while true do end end })" },
    };
    folder.createDirectory();
    for (const auto& seed : seeds)
        folder.getChildFile(seed.name).replaceWithData(seed.script, std::strlen(seed.script));
}
} // namespace ZFuzz
