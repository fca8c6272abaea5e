#include "lua/ZLuaState.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "lua/detail/ZLuaSandbox.h"
#include "platform/ZPlatformTime.h"

#include <lua.hpp>

#include <cstdlib>
#include <limits>

// Native functions below are plain C in spirit: the Lua library is C and raises errors with
// longjmp, which must never cross a C++ frame that still owns something. They hold no C++ objects
// while they call into Lua.

struct ZLuaState::Budget
{
    std::size_t used = 0;
    std::size_t limit = 0;
    bool capped = false;
    juce::int64 bound = 0;
    juce::int64 milliseconds = 0;
    juce::int64 instructionsLeft = 0;
    // In the running thread's CPU time: a script waiting for the disk or for a core on a busy machine
    // is not a runaway script, and its bound should not run out while it waits.
    double deadline = 0;
    juce::int64 waitMilliseconds = 0;
    // Wall-clock milliseconds the running call may still wait outside its time bound.
    double waitLeft = 0;
    int logLinesLeft = 0;
};

namespace
{
// Instructions between two looks at the budget: rare enough to cost nothing, often enough that
// an exhausted budget stops a script within microseconds.
constexpr int hookInterval = 1000;

// A charge this small leaves the clock to the hook: between two looks of the hook such charges add
// up to little time, and the clock is not read for every small library call.
constexpr juce::int64 chargeWithoutClock = 1000;

// Lines one protected call may write with print.
constexpr int logLinesPerCall = 20;

void* cappedAllocate(void* userData, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* budget = static_cast<ZLuaState::Budget*>(userData);
    const std::size_t held = block != nullptr ? oldSize : 0;
    if (newSize == 0)
    {
        std::free(block);
        budget->used -= held;
        return nullptr;
    }

    // Shrinking never fails: the library relies on it.
    if (budget->capped && newSize > held && budget->used - held + newSize > budget->limit)
        return nullptr;

    void* moved = std::realloc(block, newSize);
    if (moved != nullptr)
        budget->used = budget->used - held + newSize;
    return moved;
}

ZLuaState::Budget& budgetOf(lua_State* state)
{
    void* userData = nullptr;
    lua_getallocf(state, &userData);
    return *static_cast<ZLuaState::Budget*>(userData);
}

void countHook(lua_State* state, lua_Debug*);

/** Raises the error of a used-up budget, placed at the function of the given stack level. */
int raiseBoundError(lua_State* state, const ZLuaState::Budget& budget, int level)
{
    // From now on every instruction of this thread fails, so a script that catches the error with
    // pcall cannot go on for long.
    lua_sethook(state, countHook, LUA_MASKCOUNT, 1);
    luaL_where(state, level);
    lua_pushfstring(state, "script stopped at its run bound (%I instructions or %I ms)", (lua_Integer) budget.bound,
                    (lua_Integer) budget.milliseconds);
    lua_concat(state, 2);
    return lua_error(state);
}

void countHook(lua_State* state, lua_Debug*)
{
    auto& budget = budgetOf(state);
    const int counted = lua_gethookcount(state);
    budget.instructionsLeft -= counted;
    if (budget.instructionsLeft > 0 && ZthreadCPUMilliseconds() < budget.deadline)
    {
        if (counted != hookInterval)
            lua_sethook(state, countHook, LUA_MASKCOUNT, hookInterval);
        return;
    }
    // Used up for the rest of this call, also by time.
    budget.instructionsLeft = 0;
    raiseBoundError(state, budget, 0);
}

} // namespace

ZCriticalSection& ZLuaGlobalLock()
{
    static ZCriticalSection lock;
    return lock;
}

//==============================================================================
ZLuaState::ZLuaState(const Limits& limits) : budget(std::make_unique<Budget>())
{
    budget->limit = limits.memoryBytes;
    budget->bound = juce::jmax<juce::int64>(1, limits.instructions);
    budget->milliseconds = juce::jmax<juce::int64>(1, limits.milliseconds);
    budget->waitMilliseconds = juce::jmax<juce::int64>(0, limits.waitMilliseconds);
    budget->instructionsLeft = budget->bound;
}

std::unique_ptr<ZLuaState> ZLuaState::Zcreate(const Limits& limits)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    std::unique_ptr<ZLuaState> made(new ZLuaState(limits));
    made->state = lua_newstate(cappedAllocate, made->budget.get());
    if (made->state == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZLuaState::Zcreate: Lua state could not be created");
        return nullptr;
    }

    lua_pushcfunction(made->state, ZopenSandbox);
    if (lua_pcall(made->state, 0, 0, 0) != LUA_OK)
    {
        ZwriteLogString(ZLOG_ERROR, "ZLuaState::Zcreate: Lua libraries could not be opened: "
                                        + ZgetText(made->state, -1));
        return nullptr;
    }

    lua_sethook(made->state, countHook, LUA_MASKCOUNT, hookInterval);
    return made;
}

ZLuaState::~ZLuaState()
{
    if (state == nullptr)
        return;

    const ZScopedLock lock(ZLuaGlobalLock());
    budget->capped = false;
    lua_close(state);
}

void ZLuaState::ZregisterFunction(const char* name, int (*function)(lua_State*))
{
    ZsetSandboxGlobal(state, name, function);
}

bool ZLuaState::ZpushEnvironment(const void* owner, const juce::String& label)
{
    // Made in a protected call: a failure is a status, never an error across this frame.
    lua_pushcfunction(state, ZpushSandboxEnvironment);
    lua_pushlightuserdata(state, const_cast<void*>(owner));
    ZpushText(state, label);
    if (lua_pcall(state, 2, 1, 0) == LUA_OK)
        return true;

    ZwriteLogString(ZLOG_ERROR,
                    "ZLuaState::ZpushEnvironment: no environment for " + label + ": " + ZgetText(state, -1));
    lua_pop(state, 1);
    return false;
}

void ZLuaState::ZdropEnvironment(const void* owner)
{
    ZdropSandboxEnvironment(state, owner);
}

int ZLuaState::ZloadText(const char* text, std::size_t length, const char* chunkName)
{
    const bool wasCapped = budget->capped;
    budget->capped = true;
    const int status = luaL_loadbufferx(state, text, length, chunkName, "t");
    budget->capped = wasCapped;
    return status;
}

int ZLuaState::ZprotectedCall(int arguments, int results)
{
    // A call from inside a running script (a native function calling back) keeps the budget of
    // the outer call, so the bound cannot be renewed by nesting.
    const bool nested = budget->capped;
    if (! nested)
    {
        budget->instructionsLeft = budget->bound;
        budget->deadline = ZthreadCPUMilliseconds() + (double) budget->milliseconds;
        budget->logLinesLeft = logLinesPerCall;
        budget->waitLeft = (double) budget->waitMilliseconds;
        lua_sethook(state, countHook, LUA_MASKCOUNT, hookInterval);
    }
    budget->capped = true;
    const int status = lua_pcall(state, arguments, results, 0);
    budget->capped = nested;
    return status;
}

void ZLuaState::Zcharge(lua_State* luaState, juce::int64 instructions)
{
    auto& account = budgetOf(luaState);
    if (! account.capped)
        return;
    account.instructionsLeft -= juce::jmax<juce::int64>(0, instructions);
    if (account.instructionsLeft <= 0
        || (instructions >= chargeWithoutClock && ZthreadCPUMilliseconds() >= account.deadline))
    {
        account.instructionsLeft = 0;
        raiseBoundError(luaState, account, 1);
    }
}

void ZLuaState::ZchargeBytes(lua_State* luaState, std::size_t bytes)
{
    Zcharge(luaState, 1 + (juce::int64)(bytes / bytesPerInstruction));
}

juce::int64 ZLuaState::ZgetInstructionsLeft(lua_State* luaState)
{
    const auto& account = budgetOf(luaState);
    return account.capped ? account.instructionsLeft : std::numeric_limits<juce::int64>::max();
}

bool ZLuaState::ZisInTime(lua_State* luaState)
{
    const auto& account = budgetOf(luaState);
    return ! account.capped || ZthreadCPUMilliseconds() < account.deadline;
}

std::size_t ZLuaState::ZgetMemoryCap(lua_State* luaState)
{
    return budgetOf(luaState).limit;
}

bool ZLuaState::ZtakeLogLine(lua_State* luaState, bool& last)
{
    auto& account = budgetOf(luaState);
    if (account.logLinesLeft <= 0)
        return false;
    last = --account.logLinesLeft == 0;
    return true;
}

juce::String ZLuaState::ZgetText(lua_State* luaState, int index)
{
    const int type = lua_type(luaState, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return {};

    std::size_t length = 0;
    const char* text = lua_tolstring(luaState, index, &length);
    return ZtextFromUTF8Bytes(text, (int) juce::jmin<std::size_t>(length, (std::size_t) std::numeric_limits<int>::max()));
}

void ZLuaState::ZpushText(lua_State* luaState, const juce::String& text)
{
    lua_pushlstring(luaState, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::int64 ZLuaState::ZgetWaitCap(lua_State* luaState)
{
    return budgetOf(luaState).waitMilliseconds;
}

juce::int64 ZLuaState::ZgetWaitLeft(lua_State* luaState)
{
    const auto& account = budgetOf(luaState);
    return account.capped ? (juce::int64) account.waitLeft : account.waitMilliseconds;
}

ZLuaState::WaitScope::WaitScope(lua_State* luaState) : state(luaState)
{
    wallStart = ZmonotonicMilliseconds();
    cpuStart = ZthreadCPUMilliseconds();
}

ZLuaState::WaitScope::~WaitScope()
{
    auto& account = budgetOf(state);
    if (! account.capped)
        return;

    // The bound is kept in the thread's CPU time, which a sleep hardly uses; a wait that works
    // (a synchronous request's TLS handshake) does, and is given that time back. Past the
    // allowance, the waited wall time is charged as if it had run.
    const double waited = (double) juce::jmax<std::int64_t>(0, ZmonotonicMilliseconds() - wallStart);
    const double cpuUsed = juce::jmax(0.0, ZthreadCPUMilliseconds() - cpuStart);
    const double excused = juce::jmin(waited, account.waitLeft);
    account.waitLeft -= excused;
    const double share = waited > 0 ? excused / waited : 1.0;
    account.deadline += cpuUsed * share - (waited - excused);

    // The hook looks at the clock only every hookInterval instructions, and a loop around a wait
    // runs few: look at the next one.
    if (ZthreadCPUMilliseconds() >= account.deadline)
        lua_sethook(state, countHook, LUA_MASKCOUNT, 1);
}

std::size_t ZLuaState::ZgetMemoryInUse() const noexcept
{
    return budget->used;
}

//==============================================================================
ZLuaState::UncappedScope::UncappedScope(lua_State* luaState) : budget(&budgetOf(luaState))
{
    wasCapped = budget->capped;
    budget->capped = false;
}

ZLuaState::UncappedScope::~UncappedScope()
{
    budget->capped = wasCapped;
}
