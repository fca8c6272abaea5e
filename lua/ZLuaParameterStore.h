#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

/** A process-wide store of named text parameters: one for the user Lua control block (saved to
    "LuaParameter.xml" by that block) and one for the Lua application plug-in (kept in
    "LuaAppParameter.xml"). Scripts read, set and remove parameters by exact name; the store keeps
    them in the order they were first set.

    Scripts run on their own threads, so every operation takes the store's lock.
*/
class ZLuaParameterStore
{
public:
    ZLuaParameterStore() = default;

    /** The value of a parameter; false when there is none of that name. */
    bool ZgetValue(const juce::String& name, juce::String& value) const;

    /** Sets a parameter, adding it at the end when it is new. */
    void ZsetValue(const juce::String& name, const juce::String& value);

    /** The same, unless the store would then hold more than `limitBytes` of names and values
        (UTF-8); false, with nothing changed, in that case. */
    bool ZsetValueWithin(const juce::String& name, const juce::String& value, std::size_t limitBytes);

    /** Removes a parameter; false when there was none of that name. */
    bool ZremoveValue(const juce::String& name);

    void ZclearAll();

    /** Copies of both lists, in the same order, for saving. */
    void ZgetAll(juce::StringArray& names, juce::StringArray& values) const;

    /** The lock that guards the one-time set-up of the Lua plug-in's log file "LuaPlugIn.log". */
    static ZCriticalSection& ZgetPlugInLogLock();

    static ZLuaParameterStore& ZgetBlockParameters();
    static ZLuaParameterStore& ZgetApplicationParameters();

private:
    mutable ZCriticalSection lock;
    juce::StringArray names;
    juce::StringArray values;
    std::size_t sizeInBytes = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZLuaParameterStore)
};
