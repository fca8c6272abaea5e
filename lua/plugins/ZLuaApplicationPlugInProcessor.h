#pragma once

#include "lua/ZLuaDeviceDriverListener.h"
#include "lua/ZLuaState.h"
#include "lua/plugins/ZLuaApplicationPlugInListener.h"
#include "net/ZListenerList.h"
#include "physical/ZDeviceID.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

class ZDSPProxy;
class ZLuaDeviceDriverProcessor;

/** One running Lua application plug-in: a script without a device of its own, read from the folder
    "AppPlugIn" of the application folder (the plug-in's file, then the shared "function.lua", as one
    chunk), run in a restricted Lua state of its own with the plug-in API (ZregisterLuaAppPlugInAPI).
    Made, found and stopped by ZLuaApplicationPlugInManager, which gives it the id that every script
    function carries first.

    The plug-in follows live values (DSP proxies it subscribed to), hears the log of the Lua drivers
    it started, keeps persistent parameters in the process-wide store of ZLuaParameterStore, runs a
    timer and writes a log (its log text, "LuaPlugIn.log" and its listeners).

    Threads: script code runs under ZLuaGlobalLock on the thread that brings its event: the starter
    for the start and the clean-up, the message thread for timer ticks and value changes. The
    message thread never waits for the lock: a tick or a change that finds it busy comes again
    10 ms later. The timer and the watches of the proxies belong to the message thread, which deletes
    them; they reach the plug-in only through a link that ZLuaGlobalLock guards and that the plug-in
    cuts before it goes, so no event reaches a deleted plug-in. The plug-in's own thread
    "ApplicationPlugInProcessor" only idles.

    A stopped plug-in leaves the listener lists of the drivers it started (they keep running) and
    the change listeners of the proxies it subscribed to, and gives their uses back. */
class ZLuaApplicationPlugInProcessor : public ZLuaDeviceDriverListener, private juce::Thread
{
public:
    /** The smallest interval the script's timer takes. */
    static constexpr int minimumTimerInterval = 50;
    /** A tick or a change that finds ZLuaGlobalLock busy comes again after this long. */
    static constexpr int busyRetryInterval = 10;
    /** The log text keeps at most this many characters; a longer one loses its first
        trimmedCharacters (as often as it takes). */
    static constexpr int logLimit = 3000;
    static constexpr int trimmedCharacters = 1500;
    /** A plug-in follows at most this many values at once: each holds a live value the DSP proxy
        manager keeps, so a script that subscribes in a loop must not grow them without end. */
    static constexpr int maximumSubscriptions = 4096;
    /** The longest wait for the idle thread to end. */
    static constexpr int threadStopTimeout = 10000;
    /** "LuaPlugIn.log" takes no line beyond this size; the first refused line says so once. */
    static constexpr juce::int64 logFileLimitBytes = 16 * 1024 * 1024;

    /** Reads the plug-in's script and "function.lua" and loads the persistent parameters (which
        replaces the store's content by the file's). Under ZLuaGlobalLock. */
    explicit ZLuaApplicationPlugInProcessor(const juce::String& name);

    /** Cuts the plug-in's links (timer, proxies, drivers), closes its Lua state under ZLuaGlobalLock
        and waits for its idle thread. */
    ~ZLuaApplicationPlugInProcessor() override;

    /** The bounds of the Lua states that processors make from now on (tests shorten them). */
    static void ZsetStateLimits(const ZLuaState::Limits& limits);
    static ZLuaState::Limits ZgetStateLimits();

    //==============================================================================
    /** Makes the Lua state with the plug-in API, runs the script and its LuaInitialization (id,
        name, {test = 1.0}). Failures go to the log only. Takes ZLuaGlobalLock. */
    void ZstartLuaScript(juce::uint32 id);

    /** Calls the script's LuaCleanup. On success the timer stops, no event enters the script any
        more and the proxies are released; a failure is logged and changes nothing. Takes
        ZLuaGlobalLock. */
    bool ZcleanupPlugIn();

    void ZstartProcessorThread();
    void ZstopProcessorThread(int timeoutMs);

    /** True while a script of this plug-in runs on the calling thread further up: the plug-in must
        then not be deleted. Under ZLuaGlobalLock. */
    bool ZisRunningScript() const noexcept { return scriptDepth > 0; }

    juce::uint32 ZgetPlugInID() const noexcept { return plugInID.load(); }
    const juce::String& ZgetPlugInName() const noexcept { return plugInName; }
    juce::String ZgetInstanceName() const;
    /** The chunk the plug-in runs: its script, then "function.lua". */
    const juce::String& ZgetScriptText() const noexcept { return scriptText; }

    void ZaddListener(ZLuaApplicationPlugInListener* listener) { listeners.Zadd(listener); }
    void ZremoveListener(ZLuaApplicationPlugInListener* listener) { listeners.Zremove(listener); }

    //==============================================================================
    /** The folder "AppPlugIn" of the application folder. */
    static juce::File ZgetPlugInFolder();

    /** Makes the plug-in log file known for this run: the first call deletes an earlier
        "LuaPlugIn.log" and makes the folder. Any thread. */
    static juce::File ZopenPlugInLogFile();
    /** Forgets the log file, so that the next ZopenPlugInLogFile starts it afresh. */
    static void ZclosePlugInLogFile();

    /** Replaces the store (ZLuaParameterStore::ZgetApplicationParameters) by the content of
        "LuaAppParameter.xml"; false when the file is missing or refused. */
    static bool ZloadPersistentParameters();
    /** Writes the store to "LuaAppParameter.xml", replacing the file only when the new one is
        complete. */
    static bool ZsavePersistentParameters();

    /** Pushes the text as a Lua string of its UTF-8 bytes and stores it under the key in the table
        just below it. */
    static void ZsetLuaTableText(lua_State* state, const char* key, const juce::String& text);

    //==============================================================================
    // The operations behind the script functions, called with ZLuaGlobalLock held.

    /** Below 0 or below minimumTimerInterval a warning in the log and nothing else; otherwise the
        timer restarts with the interval. */
    void ZStartTimer(int intervalMs);
    void ZStopTimer();
    /** The interval the script asked for, 0 when stopped. */
    int ZgetTimerInterval() const noexcept { return timerIntervalMs.load(); }

    /** Sleeps the calling thread; more than the state's wait cap is cut to it with a warning. */
    void ZSleep(int milliseconds);

    void ZSetAppInstanceName(const juce::String& name);

    /** Keys are the instance name, ":" and the name. Save and clear write the store to its file at
        each change and answer the write's success; a value that would take the store beyond
        ZLuaParameterStore::scriptLimitBytes is refused. An empty name: false or the empty text. */
    bool ZSavePersistentParameter(const juce::String& name, const juce::String& value);
    juce::String ZLoadPersistentParameter(const juce::String& name) const;
    bool ZClearPersistentParameter(const juce::String& name);

    /** Starts the Lua driver of the definition for the address with the definition's default
        parameter values, and follows its log. Clears the driver test mode first. False for the
        id 9999999, an unknown definition and an address the driver manager refuses. */
    bool ZStartLuaDeviceDriver(int definitionID, const juce::String& ipAddress);
    /** Stops the driver of the address (any existing definition id will do), leaving its
        listeners first. */
    bool ZStopLuaDeviceDriver(int definitionID, const juce::String& ipAddress);

    /** Hands the file to the Tolven device of the MAC text for a firmware upgrade (type 4); false
        for another device, a path that is not absolute and a refused upgrade. */
    bool ZTolvenDeviceFWUpgrade(const juce::String& macText, const juce::String& firmwarePath);

    /** The identities of found devices, read under the physical-device manager's lock. */
    static ZDeviceID::Ptr ZgetDeviceInfoFromMacAddress(const juce::String& macText);
    static ZDeviceID::Ptr ZgetDanteDeviceInfoFromMacAddress(const juce::String& macText);
    static juce::Array<ZDeviceID::Ptr> ZgetAllDeviceInfoForModel(const juce::String& modelName);
    static juce::Array<ZDeviceID::Ptr> ZgetAllDanteDeviceInfoWithIO(juce::uint32 inputs, juce::uint32 outputs);
    static juce::Array<ZDeviceID::Ptr> ZgetAllDanteDeviceInfo();

    /** The plug-in's log operation: a time-stamped line in "LuaPlugIn.log" (line feeds as CR LF),
        the text appended to the log text, the whole log text to the listeners, last first. Any
        thread. */
    void ZaddLogText(const juce::String& text);
    juce::String ZgetLogText() const;

    //==============================================================================
    // The data functions: values of four kinds that live elsewhere in the program, each named by
    // texts of the script. App data (a key), Lua driver data (a driver's address and a key) and
    // Kelbrandor local data (a "/rovoz/" or "/zdsp/" path) hold texts only the program keeps;
    // Tolven data (a device's MAC text and a parameter path) is a device's parameter. All but the
    // driver's get and set go through the live DSP proxies; a subscribed value's changes reach the
    // script's LuaDataUpdatedCallback later, on the message thread. Called with ZLuaGlobalLock held.

    /** App and driver data are registered with the DSP proxy manager first, as a driver publishes
        a value; Tolven and local data only follow values registered already. App data answers
        true whatever happened (the plug-in was found); the others true only when the value was
        not followed yet and now is. A second subscribe takes no second use. */
    bool ZSubscribeAppData(const juce::String& key);
    bool ZSubscribeLuaDriverData(const juce::String& ipAddress, const juce::String& key);
    bool ZSubscribeTolvenData(const juce::String& macText, const juce::String& path);
    bool ZSubscribeKelbrandorLocalData(const juce::String& path);

    /** Stops following the value and gives its use back; true whenever the value is known, also
        when this plug-in never followed it. */
    bool ZUnSubscribeAppData(const juce::String& key);
    bool ZUnSubscribeLuaDriverData(const juce::String& ipAddress, const juce::String& key);
    bool ZUnSubscribeTolvenData(const juce::String& macText, const juce::String& path);
    bool ZUnSubscribeKelbrandorLocalData(const juce::String& path);

    /** The value's current text; empty for an unknown value. Driver data asks the driver of the
        address (its listeners answer). */
    juce::String ZAppDataGetStatus(const juce::String& key);
    juce::String ZLuaDriverDataGetStatus(const juce::String& ipAddress, const juce::String& key);
    juce::String ZTolvenDataGetStatus(const juce::String& macText, const juce::String& path);
    juce::String ZKelbrandorLocalDataGetStatus(const juce::String& path);

    /** App and local data store the text in the program and tell the value's holders; a Tolven
        value is sent to its device, also when it equals the current one (true whatever the send
        does); a driver's value goes to the driver's LuaUIUpdatedCallback and then to its
        listeners as a value the driver published. False for an unknown value or no driver. */
    bool ZAppDataSetStatus(const juce::String& key, const juce::String& value);
    bool ZLuaDriverDataSetStatus(const juce::String& ipAddress, const juce::String& key, const juce::String& value);
    bool ZTolvenDataSetStatus(const juce::String& macText, const juce::String& path, const juce::String& value);
    bool ZKelbrandorLocalDataSetStatus(const juce::String& path, const juce::String& value);

    /** The value a data function names (its identity and device), built from the script's texts. */
    struct DataValue;

    //==============================================================================
    /** Follows a live value: takes one use of the proxy and registers the plug-in as its change
        listener (on the message thread); false when it is followed already, the plug-in is
        stopping or follows maximumSubscriptions values (logged once). Under ZLuaGlobalLock. */
    bool ZaddSubscribedProxy(ZDSPProxy* proxy);
    /** Stops following it and gives the use back; false when it was not followed. */
    bool ZremoveSubscribedProxy(ZDSPProxy* proxy);
    std::vector<ZDSPProxy*> ZgetSubscribedProxies() const;

    /** A followed proxy changed: the script's LuaDataUpdatedCallback gets its key text and value
        text. Under ZLuaGlobalLock (the proxy's watch calls it so). */
    void ZdataUpdated(ZDSPProxy& proxy);

    //==============================================================================
    // A driver this plug-in started reports: only its log is taken.
    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID*, const juce::var&, bool, ZUseCountedProxy*&) override {}
    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID*, juce::var&) override {}
    void ZLuaDeviceDriverLogUpdated(const juce::String& logText) override;

private:
    class PlugInTimer;
    class ProxyWatch;

    /** The common steps of the data functions over the value the script named. */
    bool subscribeData(const DataValue& value, bool registerValue);
    bool unsubscribeData(const DataValue& value);

    void run() override;

    /** The timer's tick, under ZLuaGlobalLock. */
    void timerTick();
    /** Calls a global function of the script with ZLuaGlobalLock held; the Lua status. The error
        text, when there is one, comes back in errorText. */
    int callScript(const char* function, int argumentCount, void (*push)(lua_State*, const void*), const void* context,
                   juce::String& errorText);
    /** The name of the script's environment in the log. */
    juce::String scriptLabel() const;
    /** Takes every proxy off the plug-in, leaving their listeners on the message thread. */
    void releaseSubscribedProxies();
    /** Leaves the listener lists of the drivers it started. */
    void leaveStartedDrivers();
    /** Appends a line to "LuaPlugIn.log". */
    static void writeLogFileLine(const juce::String& text);

    std::atomic<juce::uint32> plugInID { 0 };
    const juce::String plugInName;
    juce::String scriptText;
    ZLuaState::Limits stateLimits;

    // Guarded by ZLuaGlobalLock.
    std::unique_ptr<ZLuaState> luaState;
    int scriptDepth = 0;
    bool subscriptionLimitLogged = false;
    std::vector<std::weak_ptr<ZLuaDeviceDriverProcessor>> startedDrivers;
    // Each holds one use of its proxy; handed to the message thread, which deletes it, on release.
    std::vector<std::unique_ptr<ProxyWatch>> watches;

    mutable ZCriticalSection nameLock;
    juce::String instanceName; // guarded by nameLock

    mutable ZCriticalSection logLock;
    juce::String logText; // guarded by logLock

    std::atomic<int> timerIntervalMs { 0 };
    std::atomic<bool> stopRequested { false };
    // Cleared for good by a successful clean-up or the destructor: no event enters the script then.
    std::atomic<bool> acceptingEvents { true };

    ZCriticalSection listenerLock;
    ZListenerList<ZLuaApplicationPlugInListener> listeners { listenerLock };

    // Deleted on the message thread: a tick may be on its way there.
    std::unique_ptr<PlugInTimer> timer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLuaApplicationPlugInProcessor)
};
