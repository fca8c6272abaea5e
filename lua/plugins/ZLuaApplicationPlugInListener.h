#pragma once

#include <juce_core/juce_core.h>

/** What a running Lua application plug-in reports to those that follow it. Only the log is reported
    so far; the two other operations keep their places in the interface for reports to come, and
    nothing calls them yet.

    Calls come on the thread that writes the plug-in's log (the thread that runs its script, or a
    driver's thread for a driver's log), never with a lock of the plug-in held but the log's own, so
    an implementation must accept any thread and must not wait for a thread that runs a script. */
class ZLuaApplicationPlugInListener
{
public:
    virtual ~ZLuaApplicationPlugInListener() = default;

    /** Not called yet: a value of the plug-in changed. */
    virtual void ZLuaApplicationPlugInDataUpdated(juce::uint32 plugInID, const juce::String& key,
                                                  const juce::String& value) = 0;

    /** Not called yet: the plug-in changed its state. */
    virtual void ZLuaApplicationPlugInStateChanged(juce::uint32 plugInID, int state) = 0;

    /** The plug-in's whole log text after a change. */
    virtual void ZLuaApplicationPlugInLogUpdated(const juce::String& logText) = 0;
};
