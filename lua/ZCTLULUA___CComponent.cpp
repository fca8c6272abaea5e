#include "lua/ZCTLULUA___CComponent.h"

#include "app/ZTextUtilities.h"
#include "controlblocks/ZCTLRunTime.h"
#include "lua/ZLuaBlockState.h"

#include <lua.hpp>

using namespace ZCTLRunTime;

namespace
{
constexpr int logicKind = 17;
constexpr int numericKind = 18;
constexpr int binaryKind = 19;

const juce::String stackFailure = "Error : Lua stack error! Stack not empty when starting the script!\n\nScript aborted!";
const juce::String loadFailure = "Error : Lua LoadString error detected in Script!\n\nScript aborted!\n";
const juce::String callFailure = "Error : Lua pcall error detected in Script!\n\nScript aborted!\n";
const juce::String shapeFailure = "Error : Expecting script to return a table and a debug string!\n";
const juce::String stateFailure = "Error : Lua state could not be created!\n\nScript aborted!";

void appendKeys(juce::StringArray& names, int& number, int count, const char* suffix)
{
    for (int i = 0; i < count; ++i)
        names.add(juce::String(++number) + suffix);
}

bool sameBytes(const juce::MemoryBlock& block, const char* bytes, std::size_t length)
{
    return block.getSize() == length && (length == 0 || std::memcmp(block.getData(), bytes, length) == 0);
}
} // namespace

/** What a run leaves to report once the Lua lock is released. */
struct ZCTLULUA___CComponent::RunResult
{
    bool failed = false;
    juce::String text;
};

ZCTLULUA___CComponent::ZCTLULUA___CComponent() = default;

ZCTLULUA___CComponent::~ZCTLULUA___CComponent()
{
    forgetGlobals();
}

//==============================================================================
void ZCTLULUA___CComponent::releaseState()
{
    logicInputs.clear();
    numericInputs.clear();
    binaryInputs.clear();
    logicOutputs.clear();
    numericOutputs.clear();
    binaryOutputs.clear();
    logicInputCount = numericInputCount = binaryInputCount = 0;
    logicOutputCount = numericOutputCount = binaryOutputCount = 0;
    script.clear();
    debugText.clear();
    errorFlag = false;
    inputNames.clear();
    outputNames.clear();
}

void ZCTLULUA___CComponent::ZinitializeProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    ZterminateProcessControl();

    logicInputCount = ZgetCustomInputCount(logicKind);
    numericInputCount = ZgetCustomInputCount(numericKind);
    binaryInputCount = ZgetCustomInputCount(binaryKind);
    logicOutputCount = ZgetCustomOutputCount(logicKind);
    numericOutputCount = ZgetCustomOutputCount(numericKind);
    binaryOutputCount = ZgetCustomOutputCount(binaryKind);

    logicInputs.assign((size_t) logicInputCount, 0);
    numericInputs.assign((size_t) numericInputCount, 0.0);
    binaryInputs.assign((size_t) binaryInputCount, juce::MemoryBlock());
    logicOutputs.assign((size_t) logicOutputCount, 0);
    numericOutputs.assign((size_t) numericOutputCount, 0.0);
    binaryOutputs.assign((size_t) binaryOutputCount, juce::MemoryBlock());

    int number = 0;
    appendKeys(inputNames, number, logicInputCount, "_Logic");
    appendKeys(inputNames, number, numericInputCount, "_Numeric");
    appendKeys(inputNames, number, binaryInputCount, "_Binary");
    number = 0;
    appendKeys(outputNames, number, logicOutputCount, "_Logic");
    appendKeys(outputNames, number, numericOutputCount, "_Numeric");
    appendKeys(outputNames, number, binaryOutputCount, "_Binary");

    errorPath = ZmakeParameterPath(*this, errorParameter);
    debugPath = ZmakeParameterPath(*this, debugParameter);
    script = ZunescapeCarriageReturns(ZgetStartingValue(*this, scriptParameter).toString());
    errorFlag = false;
    debugText.clear();
    ZCTLCompilableUserDefinedComponent::ZinitializeProcessControl();
}

void ZCTLULUA___CComponent::ZterminateProcessControl()
{
    const ZScopedLock lock(ZgetBlockLock());
    releaseState();
    forgetGlobals();
}

void ZCTLULUA___CComponent::forgetGlobals()
{
    const ZScopedLock luaLock(ZLuaGlobalLock());
    if (auto* lua = ZLuaBlockState::Zget())
        lua->ZdropEnvironment(this);
}

void ZCTLULUA___CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (channel != 0xFF || parameter != scriptParameter)
        return;

    const ZScopedLock lock(ZgetBlockLock());
    script = ZunescapeCarriageReturns(value);
    ZCTLCompilableUserDefinedComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

//==============================================================================
int ZCTLULUA___CComponent::firstPoint(int kindIndex, bool inputs) const noexcept
{
    // Custom points are placed kind by kind; kinds before the control kinds (none in the library's
    // definition, but a file may set them) come first.
    int position = 0;
    for (const int kind : customPointKinds)
    {
        if (kind == logicKind + kindIndex)
            return position;
        position += inputs ? ZgetCustomInputCount(kind) : ZgetCustomOutputCount(kind);
    }
    return position;
}

bool ZCTLULUA___CComponent::takeInputs(const juce::Array<juce::var>& values, const juce::Array<juce::uint8>& validFlags,
                                       const juce::Array<juce::uint8>& changedFlags)
{
    bool taken = false;
    const auto changed = [&](int kindIndex, int i, int& buffer)
    {
        buffer = ZgetInputBuffer(firstPoint(kindIndex, true) + i);
        return ZisTaken(validFlags, changedFlags, buffer, true);
    };

    int buffer = 0;
    for (int i = 0; i < logicInputCount; ++i)
        if (changed(0, i, buffer))
        {
            logicInputs[(size_t) i] = ZreadLogic(values, buffer) ? 1 : 0;
            taken = true;
        }
    for (int i = 0; i < numericInputCount; ++i)
        if (changed(1, i, buffer))
        {
            numericInputs[(size_t) i] = ZreadNumber(values, buffer);
            taken = true;
        }
    for (int i = 0; i < binaryInputCount; ++i)
        if (changed(2, i, buffer) && ZreadBytes(values, buffer, binaryInputs[(size_t) i]))
            taken = true;
    return taken;
}

void ZCTLULUA___CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void* unused,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZScopedLock lock(ZgetBlockLock());
    if (takeInputs(values, validFlags, changedFlags))
    {
        RunResult result;
        runScript(values, validFlags, changedFlags, result);

        if (result.failed)
        {
            debugText = result.text;
            errorFlag = true;
            Zreport(reportPaths, reportValues, errorPath, "1");
            Zreport(reportPaths, reportValues, debugPath, debugText);
        }
        else
        {
            if (errorFlag)
            {
                errorFlag = false;
                Zreport(reportPaths, reportValues, errorPath, "0");
            }
            if (result.text != debugText)
            {
                debugText = result.text;
                Zreport(reportPaths, reportValues, debugPath, debugText);
            }
        }
    }
    ZCTLCompilableUserDefinedComponent::ZprocessControlModule(values, validFlags, changedFlags, unused, reportPaths,
                                                              reportValues);
}

void ZCTLULUA___CComponent::runScript(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                      juce::Array<juce::uint8>& changedFlags, RunResult& result)
{
    const ZScopedLock luaLock(ZLuaGlobalLock());
    result.failed = true;
    if (! ZLuaBlockState::Zcreate())
    {
        result.text = stateFailure;
        return;
    }

    auto& lua = *ZLuaBlockState::Zget();
    auto* state = lua.ZgetState();
    if (lua_gettop(state) != 0)
    {
        result.text = stackFailure;
        lua_settop(state, 0);
        return;
    }

    const auto* chunk = script.toRawUTF8();
    if (lua.ZloadText(chunk, script.getNumBytesAsUTF8(), chunk) != LUA_OK)
    {
        result.text = loadFailure + ZLuaState::ZgetText(state, -1);
        lua_settop(state, 0);
        return;
    }

    // The chunk's globals are the block's own; the libraries it reads through are shared.
    if (! lua.ZpushEnvironment(this, "Lua script block " + juce::String(ZgetCompID())))
    {
        result.text = stateFailure;
        lua_settop(state, 0);
        return;
    }
    lua_setupvalue(state, -2, 1);

    pushInputTable(state);
    if (lua.ZprotectedCall(1, 2) != LUA_OK)
    {
        result.text = callFailure + ZLuaState::ZgetText(state, -1);
        lua_settop(state, 0);
        return;
    }

    // Two results were asked for, so Lua pads a shorter return with nil: returning the table
    // alone reads as a missing debug text.
    const int debugType = lua_type(state, 2);
    if (lua_gettop(state) != 2 || lua_type(state, 1) != LUA_TTABLE
        || (debugType != LUA_TSTRING && debugType != LUA_TNUMBER))
    {
        result.text = shapeFailure
                      + (lua_gettop(state) != 2                ? "Table or debug string not found!"
                         : lua_type(state, 1) == LUA_TTABLE ? "Debug string not found!"
                                                            : "Table not found!");
        lua_settop(state, 0);
        return;
    }

    result.failed = false;
    result.text = ZunescapeCarriageReturns(ZLuaState::ZgetText(state, 2));
    lua_pop(state, 1);
    readOutputs(state, values, validFlags, changedFlags);
    lua_settop(state, 0);
}

void ZCTLULUA___CComponent::pushInputTable(lua_State* state) const
{
    lua_createtable(state, 0, inputNames.size());
    int key = 0;
    for (const auto value : logicInputs)
    {
        ZLuaState::ZpushText(state, inputNames[key++]);
        lua_pushboolean(state, value != 0);
        lua_rawset(state, -3);
    }
    for (const auto value : numericInputs)
    {
        ZLuaState::ZpushText(state, inputNames[key++]);
        lua_pushnumber(state, value);
        lua_rawset(state, -3);
    }
    for (const auto& value : binaryInputs)
    {
        ZLuaState::ZpushText(state, inputNames[key++]);
        lua_pushlstring(state, static_cast<const char*>(value.getData()), value.getSize());
        lua_rawset(state, -3);
    }
}

void ZCTLULUA___CComponent::readOutputs(lua_State* state, juce::Array<juce::var>& values,
                                        juce::Array<juce::uint8>& validFlags, juce::Array<juce::uint8>& changedFlags)
{
    // Raw reads: a metamethod of the returned table would run script code outside the protected
    // call and its bounds.
    int key = 0;
    const auto field = [&](int kindIndex, int i, int& buffer)
    {
        const int point = firstPoint(kindIndex, false) + i;
        buffer = point < maxBufferedPoints ? ZgetOutputBuffer(point) : -1;
        ZLuaState::ZpushText(state, outputNames[key++]);
        return lua_rawget(state, 1);
    };
    const auto unchanged = [&](bool same, int buffer) { return same && ZisTaken(validFlags, changedFlags, buffer, false); };

    int buffer = 0;
    for (int j = 0; j < logicOutputCount; ++j)
    {
        if (field(0, j, buffer) == LUA_TBOOLEAN)
        {
            const bool value = lua_toboolean(state, -1) != 0;
            if (! unchanged(value == (logicOutputs[(size_t) j] != 0), buffer))
            {
                logicOutputs[(size_t) j] = value ? 1 : 0;
                ZwriteOutput(values, validFlags, changedFlags, buffer, value);
            }
        }
        lua_pop(state, 1);
    }
    for (int j = 0; j < numericOutputCount; ++j)
    {
        if (field(1, j, buffer) == LUA_TNUMBER)
        {
            const double value = (double) lua_tonumber(state, -1);
            if (! unchanged(value == numericOutputs[(size_t) j], buffer))
            {
                numericOutputs[(size_t) j] = value;
                ZwriteOutput(values, validFlags, changedFlags, buffer, value);
            }
        }
        lua_pop(state, 1);
    }
    for (int j = 0; j < binaryOutputCount; ++j)
    {
        if (field(2, j, buffer) == LUA_TSTRING)
        {
            std::size_t length = 0;
            const char* bytes = lua_tolstring(state, -1, &length);
            auto& cached = binaryOutputs[(size_t) j];
            if (! unchanged(sameBytes(cached, bytes, length), buffer))
            {
                cached.replaceAll(bytes, length);
                ZwriteOutput(values, validFlags, changedFlags, buffer, cached);
            }
        }
        lua_pop(state, 1);
    }
}

//==============================================================================
juce::String ZCTLULUA___CComponent::ZgetScript() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return script;
}

juce::String ZCTLULUA___CComponent::ZgetDebugText() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return debugText;
}

bool ZCTLULUA___CComponent::ZhasScriptError() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return errorFlag;
}

juce::StringArray ZCTLULUA___CComponent::ZgetInputNames() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return inputNames;
}

juce::StringArray ZCTLULUA___CComponent::ZgetOutputNames() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return outputNames;
}
