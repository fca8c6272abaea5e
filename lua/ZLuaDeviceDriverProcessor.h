#pragma once

#include "dspdata/ZUnique32BitID.h"
#include "lua/ZLuaDeviceDriverListener.h"
#include "lua/ZLuaState.h"
#include "net/ZListenerList.h"
#include "net/ZLuaNetworkListener.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class ZAttributeValueList;
class ZDSPGenericParameterID;
class ZLuaDeviceDriverDefinition;
class ZTCPLuaClient;
class ZTCPLuaServer;
class ZUDPClient;
class ZUDPLuaServer;
class ZUseCountedProxy;
class ZURLClientConnection;
class ZURLCurlClientConnection;

/** One running instance of a Lua device driver: its own restricted Lua state with the driver API
    (ZLuaDriverAPI), the script's timer, a log text for the driver's author, and the callbacks into
    the script when a network event, a timer tick or a change of the device's control interface
    arrives. Made, found and stopped by ZLuaDeviceDriverManager, which gives it the id that every
    script function carries first.

    The processor copies what it needs of the driver (script, parameter names, definition id) and
    of the parameter values when it is made, so its starter may change or free them.

    Threads: script code runs on the thread that delivers its event, always under ZLuaGlobalLock:
    the processor's own thread for the start, the message thread for the timer (which only tries the lock and retries 10 ms
    later, so the message thread never waits for a script), transport threads for network events
    and proxy writers for ZUIUpdated. Once the processor is stopping, events no longer enter the
    script and a thread waiting for the lock on its behalf gives up, so stopping may wait for
    transport threads even where the caller holds ZLuaGlobalLock. The processor's own thread
    "LuaDriverProcessor" runs the script's start (so a starter, such as a device's project push on
    the message thread, never waits for the script's waits), then idles and hands the queued
    closed-connection events of the TCP servers to the script.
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
    /** The longest wait for a closing server's thread to end. */
    static constexpr int serverStopTimeout = 120000;
    /** The most closed-connection events that wait for the script; the oldest goes beyond. */
    static constexpr int pendingEventLimit = 4096;
    /** The most transports of each kind that one driver holds at once (each costs descriptors and
        threads of the whole program): servers (TCP and UDP together), TCP clients, and web
        clients (URL and HTTP together). A setup beyond fails (0 to the script) with a line in the
        driver's log, and the first one of a kind with a warning in the program log. */
    static constexpr int maxServers = 64;
    static constexpr int maxTCPClients = 64;
    static constexpr int maxWebClients = 16;

    /** Keeps the address, a copy of the driver's script, parameter names and id, and a copy of the
        values (null: none). */
    ZLuaDeviceDriverProcessor(const juce::String& ipAddress, const ZLuaDeviceDriverDefinition& driver,
                              const ZAttributeValueList* parameterValues);
    ~ZLuaDeviceDriverProcessor() override;

    /** The bounds of the Lua states that processors make from now on (tests shorten them). */
    static void ZsetStateLimits(const ZLuaState::Limits& limits);
    static ZLuaState::Limits ZgetStateLimits();

    //==============================================================================
    /** Gives the processor its id and starts its thread, whose first event makes a fresh Lua state
        with the driver API and runs the script and its LuaDriverInitialization (id, address,
        parameter table); the caller does not wait for the script. Failures go to the log only;
        the processor keeps running with what loaded. Events that come before the start has run
        find no script and are dropped. */
    void ZstartLuaScript(juce::uint32 id);

    /** Closes the script's connections and starts again, on the processor's thread, with this
        script (empty: the driver's). */
    void ZrestartLuaScript(const juce::String& script);

    /** True once the latest start of the script has run (whether or not the script loaded), or
        was given up because the processor stops. */
    bool ZisScriptStarted() const noexcept { return ! startPending.load(); }

    /** The first steps of a stop: no more events for the script, timer stopped, connections closed. */
    void ZstopProcessing();

    /** Stops everything and closes the Lua state (under ZLuaGlobalLock, after the connections are
        closed); the object may then go on any thread. Waits for the idle thread, so the caller
        should not hold ZLuaGlobalLock unless it must (a plug-in's script). */
    void ZshutDown();

    /** Closes every server and client the script opened. */
    void ZcloseAllConnections();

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
    juce::uint32 ZgetDriverDefinitionID() const noexcept { return driverDefinitionID; }
    bool ZisInReplyCallback() const noexcept { return inReplyCallback.load(); }
    bool ZisStopRequested() const noexcept { return stopRequested.load(); }

    //==============================================================================
    /** The control-interface parameter of a key on the device of an address (device id 0 for the
        program's own values): one text key field, the key. Every holder that names such a value
        (drivers, plug-ins) builds it here, so they all meet in the same live value. */
    static void ZmakeControlParameterID(ZDSPGenericParameterID& parameterID, juce::int64 deviceId,
                                        const juce::String& key);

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

    //==============================================================================
    // The script's TCP and UDP servers and clients, by the ids the script holds (1 up, per kind;
    // 0: none). Called by the script functions with ZLuaGlobalLock held (each takes it again). An
    // unknown id is written to the log with the function's name; a port outside 1 to 65535 is
    // refused like one of 0 or less, so no cut-down number reaches the socket layer.
    //
    // Events come on the transports' threads. A closed socket's threads stop waiting for
    // ZLuaGlobalLock, so a close from the script never waits for a thread that waits for the
    // script; a close from the closed socket's own event goes on a thread of its own. The
    // closed-connection events of the TCP servers come from the network tick on the message
    // thread, which must not wait for a script: they wait in a queue that the processor's idle
    // thread delivers, and that the next connection-created event of the processor delivers first,
    // so that a connection id given again is never announced before its previous end.

    /** A TCP server on the port (every read of a connection is one message); the setting replaces
        the server's idle time-out (0 or less: connections are kept however long they stay quiet).
        Its id or 0. */
    juce::uint32 ZTCPServerSetup(int port, int setting);
    /** Stops the server and waits for its threads (at most serverStopTimeout each). */
    bool ZTCPServerClose(juce::uint32 serverId);
    /** Writes the bytes on the server's connection; false (not logged) without such a connection. */
    bool ZTCPServerReplyMessage(juce::uint32 serverId, int connectionId, const void* data, int size);
    /** A TCP client for address and port that connects at its first send; an idle limit above 0
        closes its connection after that many quiet milliseconds (counted by the network tick).
        Its id or 0. */
    juce::uint32 ZTCPClientSetup(const juce::String& address, int port, int idleLimitMs);
    bool ZTCPClientClose(juce::uint32 clientId);
    /** Whether the client's connection exists and is connected; opens none. */
    bool ZTCPClientIsConnected(juce::uint32 clientId);
    /** Sends on the client's connection, opened first when there is none (not for 30 ticks after a
        failed opening). */
    bool ZTCPClientSendMessage(juce::uint32 clientId, const void* data, int size);
    /** A UDP server bound to the port: each datagram one message. Its id or 0. */
    juce::uint32 ZUDPServerSetup(int port);
    bool ZUDPServerClose(juce::uint32 serverId);
    /** One datagram (at most 2048 bytes) from the server's own port. */
    bool ZUDPServerSendMessage(juce::uint32 serverId, const juce::String& address, int port, const void* data,
                               int size);
    /** One datagram from the processor's UDP client (made on first use), from the local port (0:
        any free one). */
    bool ZUDPClientSendMessage(const juce::String& address, int port, int localPort, const void* data, int size);

    /** The script's transports for inspection (tests deliver their ticks by hand); null for an
        unknown id. With ZLuaGlobalLock held, which keeps them alive. */
    ZTCPLuaServer* ZfindTCPServer(juce::uint32 serverId) const;
    ZTCPLuaClient* ZfindTCPClient(juce::uint32 clientId) const;
    ZUDPLuaServer* ZfindUDPServer(juce::uint32 serverId) const;
    ZUDPClient* ZgetUDPClient() const { return udpClient.get(); }

    //==============================================================================
    // The script's web clients, by the ids the script holds (1 up, per kind; 0: none). Called by
    // the script functions with ZLuaGlobalLock held; each takes the curl lock (ZHTTPConnectionsLock)
    // or a client's own lock only after it. An unknown id is written to the log.
    //
    // Replies come on the clients' threads, which hand them to the script without holding any
    // lock of the connections. A closed client's thread stops waiting for ZLuaGlobalLock, so a
    // close from the script (which holds it) never waits for a thread that waits for the script.

    /** A URL client (its thread starts with its first background request); its id or 0. */
    juce::uint32 ZURLClientSetup();
    bool ZURLClientClose(juce::uint32 clientId);
    /** Synchronous, on the calling thread: the reply text; status 0 when no whole answer came
        (400 for an unknown id); isJSON when the reply became the client's synchronous document.
        The caller holds ZLuaGlobalLock, so the exchange ends after waitLimitMs (what the calling
        script may still wait); below 1 nothing is sent (logged). */
    juce::String ZURLSendGetRequest(juce::uint32 clientId, const juce::String& url, int& status, bool& isJSON,
                                    int waitLimitMs);
    /** As ZURLSendGetRequest with the method (empty: POST), extra header lines and a body. */
    juce::String ZURLSendRequest(juce::uint32 clientId, const juce::String& url, const juce::String& method,
                                 const juce::String& headers, const juce::String& body, int& status, bool& isJSON,
                                 int waitLimitMs);
    /** Queued for the client's thread; false when the same URL is still pending there. */
    bool ZURLSendBackgroundGetRequest(juce::uint32 clientId, const juce::String& url);
    bool ZURLSendBackgroundRequest(juce::uint32 clientId, const juce::String& url, const juce::String& method,
                                   const juce::String& headers, const juce::String& body);
    /** The first element of the array under the member named key (a whole name: no path) of the
        background reply's document inside a reply callback, of the latest synchronous reply's
        otherwise; false with 0 or an empty text when it is missing or of another type. */
    bool ZURLJsonGetString(juce::uint32 clientId, const juce::String& key, juce::String& value);
    bool ZURLJsonGetInteger(juce::uint32 clientId, const juce::String& key, int& value);
    bool ZURLJsonGetDouble(juce::uint32 clientId, const juce::String& key, double& value);

    /** An HTTP client on one kept curl connection (cookies kept between its requests); id or 0. */
    juce::uint32 ZHTTPClientSetup();
    bool ZHTTPClientClose(juce::uint32 clientId);
    /** Basic authentication ("user:password") for every later request of the client. */
    bool ZHTTPClientSetPassword(juce::uint32 clientId, const juce::String& credentials);
    /** Synchronous: the server's status, or 400 with an empty reply when the transfer failed or a
        background transfer of the client runs. Bounded by waitLimitMs like ZURLSendGetRequest. */
    juce::String ZHTTPSendRequest(juce::uint32 clientId, const juce::String& url, const juce::String& method,
                                  const juce::String& header, const juce::String& body, int& status, int waitLimitMs);
    /** Starts a background transfer whose text reaches LuaHTTPReplyCallback piece by piece. */
    bool ZHTTPSendAsyncRequest(juce::uint32 clientId, const juce::String& url, const juce::String& method,
                               const juce::String& header, const juce::String& body);

private:
    class DriverTimer;
    class WebClient;
    class DriverSocket;
    class SocketCloser;
    using SocketMap = std::map<juce::uint32, std::unique_ptr<DriverSocket>>;
    /** Pushes a callback's arguments (no C++ object may be left to a Lua error: only pushes). */
    using ArgumentPusher = void (*)(lua_State*, const void* context);

    void run() override;
    /** Makes the state and runs the script and LuaDriverInitialization; ZLuaGlobalLock held. */
    void startScriptLocked();

    /** Waits for ZLuaGlobalLock for an event; false (without the lock) once events are refused or
        the event's source (when given) is closed, and for any event but the start while the
        script's start has not run. */
    bool enterForEvent(const std::atomic<bool>* sourceOpen = nullptr, bool forStart = false);
    /** The common call of a script callback by name, with ZLuaGlobalLock held. */
    void callScript(const char* function, const char* fixedText, int argumentCount, ArgumentPusher push,
                    const void* context, bool replyCallback = false);
    /** enterForEvent, callScript and the release. */
    void deliverEvent(const char* function, const char* fixedText, int argumentCount, ArgumentPusher push,
                      const void* context, bool replyCallback = false, const std::atomic<bool>* sourceOpen = nullptr);
    /** The name of the script's environment in the log. */
    juce::String scriptLabel() const;
    void pushParameterTable(lua_State* state) const;
    void closeLuaState();
    void releaseUsedProxies();

    /** The socket events with the flag of their socket (null: always open). */
    void deliverTCPServerConnectionCreated(juce::uint32 serverId, int connectionId,
                                           const std::atomic<bool>* sourceOpen);
    void deliverTCPServerMessage(juce::uint32 serverId, int connectionId, const void* data, std::size_t size,
                                 const std::atomic<bool>* sourceOpen);
    void deliverTCPClientMessage(juce::uint32 clientId, const void* data, int length,
                                 const std::atomic<bool>* sourceOpen);
    void deliverUDPServerMessage(juce::uint32 serverId, const void* data, int length,
                                 const std::atomic<bool>* sourceOpen);
    /** Queues a closed-connection event for the idle thread (never waits for ZLuaGlobalLock). */
    void queueTCPServerConnectionClosed(juce::uint32 serverId, int connectionId,
                                        std::shared_ptr<std::atomic<bool>> sourceOpen);
    /** Hands the queued closed-connection events of open servers to the script; ZLuaGlobalLock held. */
    void deliverQueuedEventsLocked();
    bool hasQueuedEvents() const;

    enum class TransportKind
    {
        server,
        tcpClient,
        webClient
    };
    /** True, with the refusal in the driver's log (and the first of its kind in the program log),
        when the script holds as many transports of the kind as it may; ZLuaGlobalLock held. */
    bool refuseBeyondCap(TransportKind kind, const char* function);

    /** The socket of an id, or null with the failure text and the id in the log. */
    DriverSocket* findSocket(const SocketMap& sockets, juce::uint32 socketId, const char* failureText);
    juce::uint32 addSocket(SocketMap& sockets, ZUnique32BitID& ids, std::unique_ptr<DriverSocket> socket);
    bool closeSocket(SocketMap& sockets, ZUnique32BitID& ids, juce::uint32 socketId, const char* failureText);
    /** Stops a socket's transport and deletes it, on a closer thread of its own when the caller runs
        inside one of its events. */
    void retireSocket(std::unique_ptr<DriverSocket> socket);
    /** Deletes the closers that have finished; with wait, waits for the others first. */
    void reapClosers(bool wait);
    /** Closes the sockets and the UDP client (ZcloseAllConnections' first part). */
    void closeAllSockets();
    /** Closes the web clients (ZcloseAllConnections' second part). */
    void closeAllWebClients();

    void deliverURLReply(juce::uint32 clientId, int httpStatus, bool isJSON, const juce::String& reply,
                         const std::atomic<bool>* sourceOpen);
    void deliverHTTPReply(juce::uint32 clientId, const juce::String& data, double number,
                          const std::atomic<bool>* sourceOpen);
    /** The client of the id, or null with the failure text and the id in the log. */
    ZURLClientConnection* findURLClient(juce::uint32 clientId, const char* failureText);
    ZURLCurlClientConnection* findHTTPClient(juce::uint32 clientId, const char* failureText);
    juce::uint32 addWebClient(std::unique_ptr<WebClient> client);
    bool closeWebClient(std::map<juce::uint32, std::unique_ptr<WebClient>>& clients, ZUnique32BitID& ids,
                        juce::uint32 clientId, const char* failureText);
    /** Stops a client's thread and deletes it, or keeps it for later when the caller runs on that
        thread (a script closing the client from its reply callback). */
    void retireWebClient(std::unique_ptr<WebClient> client);
    void deleteRetiredWebClients();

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
    std::map<juce::uint32, std::unique_ptr<WebClient>> urlClients, httpClients;
    ZUnique32BitID urlClientIDs, httpClientIDs;
    std::vector<std::unique_ptr<WebClient>> retiredClients;
    SocketMap tcpServers, tcpClients, udpServers;
    ZUnique32BitID tcpServerIDs, tcpClientIDs, udpServerIDs;
    std::unique_ptr<ZUDPClient> udpClient;

    struct QueuedClosedEvent
    {
        juce::uint32 serverId;
        int connectionId;
        std::shared_ptr<std::atomic<bool>> sourceOpen;
    };
    mutable ZCriticalSection queueLock;
    std::deque<QueuedClosedEvent> queuedClosedEvents; // guarded by queueLock

    ZCriticalSection closerLock;
    std::vector<std::unique_ptr<SocketCloser>> closers; // guarded by closerLock

    mutable ZCriticalSection logLock;
    juce::String logText; // guarded by logLock

    std::atomic<int> timerIntervalMs { 0 };
    std::atomic<bool> stopRequested { false };
    // Cleared for good by a stop and for a moment by a restart, while the connections close.
    std::atomic<bool> acceptingEvents { true };
    // Set for good by the first stop step; a restart then does nothing.
    std::atomic<bool> stopping { false };
    std::atomic<bool> inReplyCallback { false };
    // The kinds whose cap the program log has told of, by TransportKind; guarded by ZLuaGlobalLock.
    bool capLogged[3] {};
    // Set by a start until the processor's thread has run it (or given it up).
    std::atomic<bool> startPending { false };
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
