#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <memory>

struct lua_State;

/** The one process-wide lock around every entry into any Lua state: Lua drivers, plug-ins and the
    Lua script blocks all take it before they touch a state, and hold it until the state's stack is
    empty again. Re-entrant, so a script function that starts another script on the same thread
    enters again. A caller that also holds a lock of its own (a block lock) takes that one first and
    releases it last. A lock that script code can reach (the Lua driver manager's, which a plug-in
    script takes when it starts a driver) comes after this one instead, for every thread. */
ZCriticalSection& ZLuaGlobalLock();

/** A Lua 5.3 state for scripts that come from outside the program (project files, driver files):
    the one set-up that every user of Lua in the program shares.

    What a script may reach: the base functions (without `dofile` and `loadfile`; `load` takes text
    chunks only; `setmetatable` refuses a metatable with `__gc`, whose finalizer would run where no
    bound holds; `collectgarbage` cannot stop or retune the collector all scripts share; `print`
    writes to the log), `string` (without `dump`), `table`, `math`, `utf8`, `coroutine` and of `os`
    only `time`, `clock` and `date`. There is no `io`, `package`, `require` or `debug` (which could
    remove the bound below).

    Scripts of different owners (two script blocks) share the state but not their globals: each
    owner's chunks run in an environment of its own (ZpushEnvironment) whose reads fall through to
    one read-only view of the libraries. The library tables, the view and the strings' metatable
    refuse writes, also through `rawset`, so no script can change what another one calls.

    Bounds keep a hostile or looping script from hanging or exhausting the program: each protected
    call may run a fixed number of instructions for a fixed time (a count hook then raises an error
    in the script, and every further instruction does too, so a script that catches the error with
    `pcall` still ends; the time matters where few instructions do much work, such as a loop of
    caught errors), and the memory the state holds is capped while script code runs (an allocation
    over the cap fails as "not enough memory"). A library function whose work grows with its
    arguments (a repeat count, a range of a table, the bytes of its strings, a pattern match) counts
    that work against the same instruction budget, and one whose result would exceed the memory
    cap is refused before it starts, so no single call outlasts the bound. Pattern matching runs on
    a step-counted matcher of our own (lua/detail/ZLuaPattern). Both bounds reach the caller as the
    ordinary error result of the call. Outside script code the cap does not apply, so the caller's
    own pushes and reads never fail for it.

    Every member function is called with ZLuaGlobalLock held. */
class ZLuaState
{
public:
    /** The state's memory and instruction account, read by its allocator and hook. */
    struct Budget;

    struct Limits
    {
        /** Bytes the state may hold while a script runs. */
        std::size_t memoryBytes = 32 * 1024 * 1024;
        /** Lua instructions one protected call may run, and for how many milliseconds of its thread's
            CPU time. */
        juce::int64 instructions = 10'000'000;
        juce::int64 milliseconds = 1000;
        /** Milliseconds one protected call may spend waiting inside native functions (a sleep, a
            synchronous request) without using up its time; also the longest single sleep. The
            whole program waits for ZLuaGlobalLock meanwhile, so it is short. */
        juce::int64 waitMilliseconds = 5000;
    };

    /** A new restricted state; null (with a log line) when it cannot be made. */
    static std::unique_ptr<ZLuaState> Zcreate(const Limits& limits);
    static std::unique_ptr<ZLuaState> Zcreate() { return Zcreate(Limits {}); }

    /** Closes the state (under ZLuaGlobalLock). */
    ~ZLuaState();

    lua_State* ZgetState() const noexcept { return state; }

    /** Offers a native function under a global name to every script, beside the libraries. */
    void ZregisterFunction(const char* name, int (*function)(lua_State*));

    /** Pushes the global environment of one script owner (a script block, say): a table of its
        own whose reads fall through to the read-only libraries, made on first use and kept until
        ZdropEnvironment or the state's end, so the owner's globals last from one run to the next.
        Its `print` names `label` in the log. The caller makes it the first upvalue (_ENV) of the
        owner's loaded chunk. False, with nothing pushed, when it cannot be made. */
    bool ZpushEnvironment(const void* owner, const juce::String& label);

    /** Forgets an owner's environment, so that its globals can be collected. */
    void ZdropEnvironment(const void* owner);

    /** Loads a text chunk (a precompiled one is refused) onto the stack under the memory cap; the
        Lua status, with the error message on the stack when it is not 0. */
    int ZloadText(const char* text, std::size_t length, const char* chunkName);

    /** lua_pcall without a message handler, under a fresh instruction budget and the memory cap. */
    int ZprotectedCall(int arguments, int results);

    /** Counts work that a native function does outside the interpreter (a file save, say) as this
        many instructions of the running call's budget, and raises the bound's error when that is
        used up. Call it first thing, before the function holds any C++ object. */
    static void Zcharge(lua_State* state, juce::int64 instructions);

    /** Bytes a native function may copy or scan for one instruction of the budget. */
    static constexpr std::size_t bytesPerInstruction = 16;

    /** Zcharge for one call that copies or scans this many bytes. */
    static void ZchargeBytes(lua_State* state, std::size_t bytes);

    /** Instructions the running call may still spend; a very large number outside script code. */
    static juce::int64 ZgetInstructionsLeft(lua_State* state);

    /** False once the running call's time is used up (never outside script code). */
    static bool ZisInTime(lua_State* state);

    /** Bytes the state may hold while a script runs. */
    static std::size_t ZgetMemoryCap(lua_State* state);

    /** Takes one of the log lines a protected call may write with `print`: false when they are
        used up; `last` tells that this is the last one. */
    static bool ZtakeLogLine(lua_State* state, bool& last);

    /** The text of the value at the stack index when it is a string or a number, else empty. */
    static juce::String ZgetText(lua_State* state, int index);

    /** Pushes the text as a Lua string of its UTF-8 bytes. */
    static void ZpushText(lua_State* state, const juce::String& text);

    /** The longest wait a native function of the running call should make (Limits::waitMilliseconds). */
    static juce::int64 ZgetWaitCap(lua_State* state);

    /** Whole milliseconds the running call may still wait outside its time bound: a native
        function that waits for a peer while ZLuaGlobalLock is held gives up after this long. The
        whole cap outside script code. */
    static juce::int64 ZgetWaitLeft(lua_State* state);

    /** Lives around a wait inside a native function. The waited time is left out of the running
        call's time bound (the bound counts running, not waiting), until the call's waits add up
        to Limits::waitMilliseconds; waiting beyond that counts against the bound, so a loop of
        sleeps ends with the bound's error instead of holding ZLuaGlobalLock for ever. The
        instruction count is untouched. Holds no Lua value and raises nothing, so it may live in a
        native function's C++ frame. */
    class WaitScope
    {
    public:
        explicit WaitScope(lua_State* state);
        ~WaitScope();

    private:
        lua_State* state = nullptr;
        std::int64_t wallStart = 0;
        double cpuStart = 0;

        JUCE_DECLARE_NON_COPYABLE(WaitScope)
    };

    /** The bytes the state holds now. */
    std::size_t ZgetMemoryInUse() const noexcept;

    /** Lifts the memory cap for as long as it lives: native functions wrap their pushes of results
        in one, so that a push never raises a Lua error over their own C++ frames. */
    class UncappedScope
    {
    public:
        explicit UncappedScope(lua_State* state);
        ~UncappedScope();

    private:
        Budget* budget = nullptr;
        bool wasCapped = false;

        JUCE_DECLARE_NON_COPYABLE (UncappedScope)
    };

private:
    explicit ZLuaState(const Limits& limits);

    std::unique_ptr<Budget> budget;
    lua_State* state = nullptr;

    // No leak detector: the shared states live in statics and close after the detector's counter.
    JUCE_DECLARE_NON_COPYABLE (ZLuaState)
};
