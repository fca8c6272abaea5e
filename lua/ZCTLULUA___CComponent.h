#pragma once

#include "controlblocks/ZCTLCompilableUserDefinedComponent.h"
#include "lua/ZLuaState.h"

#include <vector>

/** The Lua script block (ULUA___C): the user chooses its logic, numeric and byte-string inputs and
    outputs, and a Lua script decides what the outputs become.

    Whenever an input changes, the script runs as one chunk with one argument, a table of all input
    values by key ("1_Logic", "2_Numeric", "3_Binary": inputs numbered across the kinds in the order
    logic, numeric, byte string; outputs numbered the same way from 1 again), and must return a
    table of output values by key and a debug text. An output takes a returned value of its own
    Lua type (boolean, number, string) when it differs from the last one written or the output
    buffer is not valid. A failed run (load error, run error, wrong return shape) writes no output
    and reports "1" on "Script Error" and the error text on "Debug Log"; the next good run reports
    "0" again, and a changed debug text is reported on "Debug Log".

    All Lua blocks share one restricted Lua state (ZLuaBlockState), which also offers the scripts a
    process-wide parameter store: ZSetParameter, ZGetParameter and ZRemoveParameter, saved to
    "LuaParameter.xml" in the application folder at each change. The store is the only thing
    blocks share: each block's script has globals of its own, kept from one run to the next and
    forgotten when the block stops, and the libraries it sees are read-only.

    Locks: the block lock for the whole run, and inside it ZLuaGlobalLock for every use of the Lua
    state, released first. */
class ZCTLULUA___CComponent : public ZCTLCompilableUserDefinedComponent
{
public:
    static constexpr juce::uint8 scriptParameter = 0;
    static constexpr juce::uint8 errorParameter = 1;
    static constexpr juce::uint8 debugParameter = 2;

    ZCTLULUA___CComponent();
    ~ZCTLULUA___CComponent() override;

    //==============================================================================
    /** A fresh state: the counts of the block's points, zeroed caches, the table keys, the report
        paths of "Script Error" and "Debug Log", the script from the block's current value of
        "Script Body" (every backslash-r pair a carriage return); then pending. */
    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;

    /** Takes the changed inputs; when one was taken, runs the script and writes the outputs (see
        the class comment). A pass due only to the pending flag runs no script. */
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    /** Only "Script Body" at block level (channel 255, parameter 0): the new script, used from the
        next run that has a changed input; other updates are ignored. */
    void ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                 const juce::String& value) override;

    //==============================================================================
    /** The script as the block runs it, the last debug or error text, whether the last run failed,
        and the table keys. */
    juce::String ZgetScript() const;
    juce::String ZgetDebugText() const;
    bool ZhasScriptError() const;
    juce::StringArray ZgetInputNames() const;
    juce::StringArray ZgetOutputNames() const;

private:
    struct RunResult;

    void releaseState();
    /** Lets the shared state forget the block's globals (takes ZLuaGlobalLock). */
    void forgetGlobals();
    /** Steps under ZLuaGlobalLock: the script run and the outputs. */
    void runScript(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                   juce::Array<juce::uint8>& changedFlags, RunResult& result);
    bool takeInputs(const juce::Array<juce::var>& values, const juce::Array<juce::uint8>& validFlags,
                    const juce::Array<juce::uint8>& changedFlags);
    void pushInputTable(lua_State* state) const;
    void readOutputs(lua_State* state, juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                     juce::Array<juce::uint8>& changedFlags);
    /** The point-list position of the first input or output of a kind (0 logic, 1 numeric, 2 byte
        string). */
    int firstPoint(int kindIndex, bool inputs) const noexcept;

    juce::String errorPath, debugPath;
    juce::String script;
    bool errorFlag = false;
    juce::String debugText;
    std::vector<juce::uint8> logicInputs;
    std::vector<double> numericInputs;
    std::vector<juce::MemoryBlock> binaryInputs;
    std::vector<juce::uint8> logicOutputs;
    std::vector<double> numericOutputs;
    std::vector<juce::MemoryBlock> binaryOutputs;
    juce::StringArray inputNames, outputNames;
    juce::int32 logicInputCount = 0, numericInputCount = 0, binaryInputCount = 0;
    juce::int32 logicOutputCount = 0, numericOutputCount = 0, binaryOutputCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCTLULUA___CComponent)
};
