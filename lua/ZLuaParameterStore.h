#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <cstddef>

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

    //==============================================================================
    // The parameter files ("LuaParameter.xml", "LuaAppParameter.xml"): the kind-4 frame with one
    // PARAM element per entry, in the store's order, its NAME and VALUE escaped.

    /** The bytes a script may keep in one store: it lives outside every Lua state's memory cap and
        is written to disk at each change. */
    static constexpr std::size_t scriptLimitBytes = 1024 * 1024;

    /** Writes the whole file to the stream; false at the first refused write. */
    bool ZwriteXML(juce::OutputStream& stream) const;

    /** Writes the file through ZSafeFileWriter (its folder made when missing), so the previous file
        stays whole until the new one is complete. No log lines. */
    bool ZsaveToFile(const juce::File& file) const;

    /** Replaces the entries by those of a parameter document: the PARAM children of its outermost
        element in document order; one whose NAME or VALUE is missing or empty, or whose name came
        before, is skipped, and so is one that would take the store beyond limitBytes (logged). */
    void ZreadXML(const juce::XmlElement& document, std::size_t limitBytes);

    /** Empties the store and reads the file through ZXMLReader; false (the store left empty) when
        it is missing or refused. */
    bool ZloadFromFile(const juce::File& file, std::size_t limitBytes);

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
