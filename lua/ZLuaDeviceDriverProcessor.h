#pragma once

#include "lua/ZLuaDeviceDriverListener.h"
#include "lua/ZLuaState.h"
#include "net/ZListenerList.h"
#include "net/ZLuaNetworkListener.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

class ZAttributeValueList;
class ZDSPGenericParameterID;
class ZLuaDeviceDriverDefinition;
class ZUseCountedProxy;

/** One running instance of a Lua device driver: its own restricted Lua state with the driver API
    (ZLuaDriverAPI), the script's timer, a log text for the driver's author, and the callbacks into
    the script when a network event, a timer tick or a change of the device's control interface
    arrives. Made, found and stopped by ZLuaDeviceDriverManager, which gives it the id that every
    script function carries first.

    The processor copies what it needs of the driver (script, parameter names, definition id) and
    of the parameter values when it is made, so its starter may change or free them.

    Threads: script code runs on the thread that delivers its event, always under ZLuaGlobalLock:
    the starter, the message thread for the timer (which only tries the lock and retries 10 ms
    later, so the message thread never waits for a script), transport threads for network events
    and proxy writers for ZUIUpdated. Once the processor is stopping, events no longer enter the
    script and a thread waiting for the lock on its behalf gives up, so stopping may wait for
    transport threads even where the caller holds ZLuaGlobalLock. The processor's own thread
    "LuaDriverProcessor" only idles.
*/
class ZLuaDeviceDriverProcessor : public ZLuaNetworkListener, private juce::Thread
{
public:
    /** The smallest interval the script's timer takes. */
    static constexpr int minimumTimerInterval = 50;
    /** A tick that finds ZLuaGlobalLock busy comes again after this long. */
    static constexpr int busyRetryInterval = 10;
    /** The log keeps at most this many characters; a longer one loses its first trimmedCharacters. */
    static constexpr int logLimit = 3000;
    static constexpr int trimmedCharacters = 1500;
    /** The longest wait for the idle thread to end. */
    static constexpr int threadStopTimeout = 10000;

    /** Keeps the address, a copy of the driver's script, parameter names and id, and a copy of the
        values (null: none). */
    ZLuaDeviceDriverProcessor(const juce::String& ipAddress, const ZLuaDeviceDriverDefinition& driver,
                              const ZAttributeValueList* parameterValues);
    ~ZLuaDeviceDriverProcessor() override;

    /** The bounds of the Lua states that processors make from now on (tests shorten them). */
    static void ZsetStateLimits(const ZLuaState::Limits& limits);
    static ZLuaState::Limits ZgetStateLimits();

    //==============================================================================
    /** Makes a fresh Lua state with the driver API, runs the script and its
        LuaDriverInitialization (id, address, parameter table). Failures go to the log only; the
        processor keeps running with what loaded. */
    void ZstartLuaScript(juce::uint32 id);

    /** Closes the script's connections and starts again with this script (empty: the driver's). */
    void ZrestartLuaScript(const juce::String& script);

    /** The first steps of a stop: no more events for the script, timer stopped, connections closed. */
    void ZstopProcessing();

    /** Stops everything and closes the Lua state (under ZLuaGlobalLock, after the connections are
        closed); the object may then go on any thread. Waits for the idle thread, so the caller
        should not hold ZLuaGlobalLock unless it must (a plug-in's script). */
    void ZshutDown();

    /** Closes every server and client the script opened. */
    void ZcloseAllConnections();

    void ZstartProcessorThread();
    void ZstopProcessorThread(int timeoutMs);

    //==============================================================================
    /** The script's timer: below 0 or below minimumTimerInterval a warning in the log and nothing
        else; otherwise the timer restarts with the interval. Any thread. */
    void ZStartTimer(int intervalMs);
    void ZStopTimer();
    /** The interval the script asked for, 0 when stopped. */
    int ZgetTimerInterval() const noexcept { return timerIntervalMs.load(); }
    /** The period the timer runs with now (busyRetryInterval while a busy tick is retried), 0 when
        stopped. */
    int ZgetTimerPeriod() const;

    /** One tick as the timer gives it (message thread). */
    void ZtimerTick();

    /** Sleeps the calling thread; 0 or less returns at once, more than the state's wait cap is cut
        to it with a warning in the log. */
    void ZSleep(int milliseconds);

    //==============================================================================
    /** Appends to the log (a log longer than logLimit loses its start) and hands the whole log to
        the listeners, the last added first. Any thread. */
    void ZaddLogText(const juce::String& text);
    void ZclearLogText();
    juce::String ZgetLogText() const;

    void ZaddListener(ZLuaDeviceDriverListener* listener) { listeners.Zadd(listener); }
    void ZremoveListener(ZLuaDeviceDriverListener* listener) { listeners.Zremove(listener); }

    juce::uint32 ZgetProcessorID() const noexcept { return processorID.load(); }
    const juce::String& ZgetIPAddress() const noexcept { return ipAddressText; }
    bool ZisInReplyCallback() const noexcept { return inReplyCallback.load(); }
    bool ZisStopRequested() const noexcept { return stopRequested.load(); }

    //==============================================================================
    /** A control of the device's control interface changed: the script's LuaUIUpdatedCallback gets
        the parameter's text key (empty when it has none) and the value's text. */
    void ZUIUpdated(ZDSPGenericParameterID* parameterID, const juce::var& value);

    /** The value the listeners give for the control-interface parameter of the key; empty when none. */
    juce::String ZUIGetStatus(const juce::String& key);

    /** Announces a value of the control-interface parameter of the key to the listeners; a live
        value that comes back is held (one use) until the processor goes. True. */
    bool ZUIUpdateRequest(const juce::String& key, const juce::String& value);

    /** The live values the script's updates hold. */
    std::vector<ZUseCountedProxy*> ZgetUsedProxies() const;

    //==============================================================================
    // Network events of the script's servers and clients.
    void ZtcpServerConnectionCreatedHandler(juce::uint32 serverId, int connectionNumber, ZTCPProcessor* processor,
                                            int port) override;
    void ZtcpServerConnectionClosedHandler(juce::uint32 serverId, int connectionNumber, ZTCPProcessor* processor,
                                           int port) override;
    void ZtcpServerMessageHandler(juce::uint32 serverId, int connectionId, const juce::MemoryBlock& message,
                                  int length) override;
    void ZtcpClientMessageHandler(juce::uint32 clientId, const void* data, int length) override;
    void ZudpServerMessageHandler(juce::uint32 serverId, const void* data, int length) override;

    /** Reply callbacks of the script's web clients. */
    void ZURLReply(juce::uint32 clientId, int httpStatus, bool isJSON, const juce::String& reply);
    void ZHTTPReply(juce::uint32 clientId, const juce::String& data, double number);

private:
    class DriverTimer;
    /** Pushes a callback's arguments (no C++ object may be left to a Lua error: only pushes). */
    using ArgumentPusher = void (*)(lua_State*, const void* context);

    void run() override;

    /** Waits for ZLuaGlobalLock for an event; false (without the lock) once events are refused. */
    bool enterForEvent();
    /** The common call of a script callback by name, with ZLuaGlobalLock held. */
    void callScript(const char* function, const char* fixedText, int argumentCount, ArgumentPusher push,
                    const void* context, bool replyCallback = false);
    /** enterForEvent, callScript and the release. */
    void deliverEvent(const char* function, const char* fixedText, int argumentCount, ArgumentPusher push,
                      const void* context, bool replyCallback = false);
    /** Pushes the script's global environment; false, with nothing pushed, when there is none. */
    bool pushScriptEnvironment();
    /** The error text on top of the stack (string or number), popped; empty for other values. */
    juce::String zpopErrorText();
    void pushParameterTable(lua_State* state) const;
    /** The control-interface parameter of a key, as ZUIGetStatus and ZUIUpdateRequest name it. */
    void makeControlParameterID(ZDSPGenericParameterID& parameterID, const juce::String& key) const;
    void closeLuaState();
    void releaseUsedProxies();

    std::atomic<juce::uint32> processorID { 0 };
    const juce::String ipAddressText;
    std::unique_ptr<ZAttributeValueList> parameterValues;
    const juce::String driverScript;
    const juce::StringArray parameterNames;
    const juce::uint32 driverDefinitionID;
    ZLuaState::Limits stateLimits;

    // Guarded by ZLuaGlobalLock.
    std::unique_ptr<ZLuaState> luaState;
    juce::String scriptText;

    mutable ZCriticalSection logLock;
    juce::String logText; // guarded by logLock

    std::atomic<int> timerIntervalMs { 0 };
    std::atomic<bool> stopRequested { false };
    // Cleared for good by a stop and for a moment by a restart, while the connections close.
    std::atomic<bool> acceptingEvents { true };
    // Set for good by the first stop step; a restart then does nothing.
    std::atomic<bool> stopping { false };
    std::atomic<bool> inReplyCallback { false };
    // Wakes the threads that wait for ZLuaGlobalLock on an event's behalf when the processor stops.
    juce::WaitableEvent lockWait { true };

    ZCriticalSection listenerLock;
    ZListenerList<ZLuaDeviceDriverListener> listeners { listenerLock };

    mutable ZCriticalSection proxyLock;
    std::vector<ZUseCountedProxy*> usedProxies; // guarded by proxyLock; one use held on each

    // Deleted on the message thread: a timer may be on its way to its callback there.
    std::unique_ptr<DriverTimer> timer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLuaDeviceDriverProcessor)
};
