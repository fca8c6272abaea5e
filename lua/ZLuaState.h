#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

struct lua_State;

/** The one process-wide lock around every entry into any Lua state: Lua drivers, plug-ins and the
    Lua script blocks all take it before they touch a state, and hold it until the state's stack is
    empty again. Re-entrant, so a script function that starts another script on the same thread
    enters again. A caller that also holds a lock of its own (a block lock, a manager lock) takes
    that one first and releases it last. */
ZCriticalSection& ZLuaGlobalLock();

/** A Lua 5.3 state for scripts that come from outside the program (project files, driver files):
    the one set-up that every user of Lua in the program shares.

    What a script may reach: the base functions (without `dofile` and `loadfile`; `load` takes text
    chunks only; `setmetatable` refuses a metatable with `__gc`, whose finalizer would run where no
    bound holds), `string` (without `dump`), `table`, `math`, `utf8`, `coroutine` and of `os` only
    `time`, `clock` and `date`. There is no `io`, `package`, `require` or `debug` (which could
    remove the bound below).

    Bounds keep a hostile or looping script from hanging or exhausting the program: each protected
    call may run a fixed number of instructions for a fixed time (a count hook then raises an error
    in the script, and every further instruction does too, so a script that catches the error with
    `pcall` still ends; the time matters where few instructions do much work, such as a loop of
    caught errors), and the memory the state holds is capped while script code runs (an allocation
    over the cap fails as "not enough memory"). Both reach the caller as the ordinary error result
    of the call. Outside script code the cap does not apply, so the caller's own pushes and reads
    never fail for it. One library call is not interrupted: a pattern match with much
    backtracking runs to its end.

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
        /** Lua instructions one protected call may run, and for how long. */
        juce::int64 instructions = 10'000'000;
        juce::int64 milliseconds = 1000;
    };

    /** A new restricted state; null (with a log line) when it cannot be made. */
    static std::unique_ptr<ZLuaState> Zcreate(const Limits& limits);
    static std::unique_ptr<ZLuaState> Zcreate() { return Zcreate(Limits {}); }

    /** Closes the state (under ZLuaGlobalLock). */
    ~ZLuaState();

    lua_State* ZgetState() const noexcept { return state; }

    /** Sets a global to a native function. */
    void ZregisterFunction(const char* name, int (*function)(lua_State*));

    /** Loads a text chunk (a precompiled one is refused) onto the stack under the memory cap; the
        Lua status, with the error message on the stack when it is not 0. */
    int ZloadText(const char* text, std::size_t length, const char* chunkName);

    /** lua_pcall without a message handler, under a fresh instruction budget and the memory cap. */
    int ZprotectedCall(int arguments, int results);

    /** Counts work that a native function does outside the interpreter (a file save, say) as this
        many instructions of the running call's budget, and raises the bound's error when that is
        used up. Call it first thing, before the function holds any C++ object. */
    static void Zcharge(lua_State* state, juce::int64 instructions);

    /** The text of the value at the stack index when it is a string or a number, else empty. */
    static juce::String ZgetText(lua_State* state, int index);

    /** Pushes the text as a Lua string of its UTF-8 bytes. */
    static void ZpushText(lua_State* state, const juce::String& text);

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
