#pragma once

#include "dspdata/ZUnique32BitID.h"
#include "lua/plugins/ZLuaApplicationPlugInListener.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

class ZLuaApplicationPlugInProcessor;

/** The registry of running Lua application plug-ins: one processor per plug-in name (a plain file
    name in the folder "AppPlugIn"), each with an id that its script's functions carry. No screen,
    command or start-up step starts a plug-in yet: a running plug-in starts others, and tests start
    the first with ZstartApplicationPlugIn.

    Locks: ZLuaGlobalLock first, then managerLock, on every path. A plug-in script starts and stops
    plug-ins while its thread holds ZLuaGlobalLock, so start and stop take that lock before anything
    else and keep it to the end: the scripts they run (initialisation, clean-up) re-enter it on the
    same thread, and no other thread's script runs meanwhile. Nothing they wait for (a plug-in's idle
    thread) ever waits for ZLuaGlobalLock. The maps change only with both held, so the script
    functions, which run under ZLuaGlobalLock, read them without managerLock.

    A plug-in whose script runs further up the calling thread (a script stopping its own plug-in,
    or one whose call started the caller) is not stopped: that would delete the Lua state the call
    runs in. Such a stop fails with its error text and one line in that plug-in's log. */
class ZLuaApplicationPlugInManager : public ZLuaApplicationPlugInListener
{
public:
    /** The manager, made on first use; null after ZdeleteInstance until the next use. */
    static ZLuaApplicationPlugInManager* ZgetInstance();
    /** Stops every plug-in and deletes the manager; the next log line starts "LuaPlugIn.log" anew. */
    static void ZdeleteInstance();

    ~ZLuaApplicationPlugInManager() override;

    /** Starts the plug-in of the name: false, with errorText, for a name that is no plain file
        name ("Invalid PlugIn name : ") and for one that runs already ("Application Plug-In already
        registered for name : "). True also when its script fails: that is in its log. */
    bool ZstartLuaApplicationPlugIn(const juce::String& name, juce::String& errorText);

    /** Runs the plug-in's clean-up, stops its thread and deletes it: false, with errorText, for an
        invalid name, a name not running ("Cannot find Lua processor for name : ") and a plug-in
        whose script runs further up the calling thread. */
    bool ZstopLuaApplicationPlugIn(const juce::String& name, juce::String& errorText);

    /** Stops every plug-in (but one whose script runs further up the calling thread). True. */
    bool ZstopAllLuaApplicationPlugIns();

    /** Start and stop on the manager, the error text dropped. */
    static bool ZstartApplicationPlugIn(const juce::String& name);
    static bool ZstopApplicationPlugIn(const juce::String& name);

    /** The processor of an id for a plug-in's script function; the caller holds ZLuaGlobalLock. */
    static ZLuaApplicationPlugInProcessor* ZfindProcessorForScript(juce::uint32 id);

    /** The processor running under the name, or null; valid while the caller holds ZLuaGlobalLock. */
    ZLuaApplicationPlugInProcessor* ZgetProcessor(const juce::String& name) const;

    int ZgetPlugInCount() const;

    /** A plug-in name becomes a file name in "AppPlugIn": not empty, no separator, no "." or "..",
        no ":" and no control character. */
    static bool ZisValidPlugInName(const juce::String& name);

    //==============================================================================
    // The manager follows every plug-in it starts; it does nothing with their reports.
    void ZLuaApplicationPlugInDataUpdated(juce::uint32, const juce::String&, const juce::String&) override {}
    void ZLuaApplicationPlugInStateChanged(juce::uint32, int) override {}
    void ZLuaApplicationPlugInLogUpdated(const juce::String&) override {}

private:
    ZLuaApplicationPlugInManager() = default;

    /** Takes a plug-in out of both maps and gives its id back; both locks held. */
    std::unique_ptr<ZLuaApplicationPlugInProcessor> forget(const juce::String& name);
    /** Clean-up, thread stop and deletion of a plug-in taken out of the maps; ZLuaGlobalLock held. */
    void finish(std::unique_ptr<ZLuaApplicationPlugInProcessor> processor);

    mutable ZCriticalSection managerLock;
    ZUnique32BitID processorIDs;
    // Keyed by the name itself: two names of one hash are two plug-ins.
    std::map<juce::String, std::unique_ptr<ZLuaApplicationPlugInProcessor>> nameMap;
    std::map<juce::uint32, ZLuaApplicationPlugInProcessor*> processorMap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLuaApplicationPlugInManager)
};
