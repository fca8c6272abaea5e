#pragma once

#include "net/ZConcurrentListenerList.h"
#include "net/ZServerListener.h"
#include "net/ZURLConnectionListener.h"
#include "physical/ZKelbrandorDeviceID.h"
#include "platform/ZCriticalSection.h"
#include "services/ZKelbrandorAdvertisements.h"
#include "services/ZKelbrandorDSPServiceListener.h"
#include "services/ZKelbrandorDeviceServiceListener.h"
#include "services/ZKelbrandorEventStream.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class ZDeviceID;
class ZURLCurlClientConnection;
class ZUDPKelbrandorServer;

/** The program's side of the Kelbrandor devices' HTTPS interface: per device one connection for
    requests and one for the event stream, both logged on with the administrator account; the event
    stream cut into events whose values go to the DSP listeners and whose device messages and status
    words go to the device listeners; the devices' advertisements turned into stream starts,
    identity requests and heartbeats; and the requests of the Kelbrandor proxies (parameter writes
    and reads, file uploads, current values, preset recall).

    Life cycle: ZstartService opens the advertisement server and the stream gate, startThread runs
    the advertisement check; ZstopService closes the gate and the server, ends every stream, cuts
    the requests in flight, releases every connection and asks the thread to end. The start-up
    starts it with the other device services.

    Threads: the service's own (the advertisement check), the advertisement server's receive
    thread (which notes each advertisement), each stream connection's thread (ZHTTPAsyncMessageHandler and so the stream's listeners), and
    the proxies' processor threads (the requests). The listener lists may change while events are
    delivered; once a remove returns, the listener is not called any more.

    Locks: the service lock guards the two connection maps and is held only for a lookup or an
    insertion, never across a request, a listener call or the end of a connection's thread; the
    stream shards' locks guard the per-device stream state and are held only while a block is cut
    into events. Each is taken alone. A request takes the connections' shared lock (ZHTTPConnectionsLock)
    without either of them, so the order is simply: the shared lock is never taken under a lock of
    the service. The refusal lock guards the refused devices' retry times and is taken alone too.
    Connections are shared with the requests that use them: one that is disconnected
    while a request runs on it ends when that request is done.
*/
class ZKelbrandorService final : public juce::Thread, public ZURLConnectionListener, public ZServerListener
{
public:
    static constexpr const char* threadName = "Kelbrandor Network Service";

    /** The process's service, made on first use; null after ZshutdownInstance. Any thread. */
    static ZKelbrandorService* ZgetInstance();
    /** Stops everything of the process's service and deletes it. Message thread. */
    static void ZshutdownInstance();
    /** Lets ZgetInstance make a service again after ZshutdownInstance (tests). */
    static void ZallowRestart();

    ZKelbrandorService();
    /** Stops the service and its thread when the owner has not. */
    ~ZKelbrandorService() override;

    //==============================================================================
    /** Opens the advertisement server on the advertisement port and the stream gate. False, with
        the port in failedPorts, when the server could not be opened: requests and streams still
        work, discovery does not. */
    bool ZstartService(juce::Array<int>& failedPorts);
    /** Closes the gate and the server, ends every stream, cuts the requests in flight (they fail at
        once), releases every connection and asks the thread to end (the caller stops it). Until
        the next start no request connection is made, so a proxy command that goes on fails at
        once too. */
    void ZstopService();

    /** The devices' HTTPS port and the advertisement port; tests move them so that test processes
        running side by side do not share them. Before ZstartService. */
    void ZsetDevicePort(int port) noexcept { devicePort = port; }
    int ZgetDevicePort() const noexcept { return devicePort.load(); }
    void ZsetAdvertisementPort(int port) noexcept { advertisementPort = port; }
    /** The port the advertisement server is bound to; -1 without one. */
    int ZgetBoundAdvertisementPort() const;

    //==============================================================================
    /** Listeners: null and duplicates are ignored; removal takes the first match and waits for
        calls in progress on other threads. Calls go from the last added to the first. Any thread. */
    void ZaddDeviceServiceListener(ZKelbrandorDeviceServiceListener* listener) { deviceListeners.Zadd(listener); }
    void ZremoveDeviceServiceListener(ZKelbrandorDeviceServiceListener* listener) { deviceListeners.Zremove(listener); }
    void ZaddDSPServiceListener(ZKelbrandorDSPServiceListener* listener) { dspListeners.Zadd(listener); }
    void ZremoveDSPServiceListener(ZKelbrandorDSPServiceListener* listener) { dspListeners.Zremove(listener); }

    //==============================================================================
    /** The device's request or stream connection, made and logged on when it has none (a failed
        log-on is logged and the connection kept: a later request on it fails). Null while the
        device waits after a refusal, and when TLS refuses it now (ZisWaitingAfterRefusal). The
        request connection is also null from ZstopService until the next ZstartService. */
    std::shared_ptr<ZURLCurlClientConnection> zgetHTTPClientConnection(juce::int64 deviceId, const juce::String& ip);
    std::shared_ptr<ZURLCurlClientConnection> zgetSSEClientConnection(juce::int64 deviceId, const juce::String& ip);

    /** True when the device's event stream runs or was started now (started tells which). A stream
        is started only while the gate is open and the device takes a TCP connection on its port. */
    bool zcheckSSEClientConnection(juce::int64 deviceId, const juce::String& ip, bool& started);

    /** Asks the device for its identity and reports it; true when the reply came and parsed. */
    bool ZsendDeviceInfoRequest(juce::int64 deviceId, const juce::String& ip);
    /** A device-information reply: reports an identity when it names a MAC and an IP address;
        true whenever it parsed. */
    bool zhandleDeviceInfoReplyMessage(const juce::String& reply);

    /** Releases the device's request connection and ends its stream; the stream connection stays
        for a later stream check. False when the identity is not a Kelbrandor one. */
    bool ZdisconnectDevice(ZDeviceID* identity);

    /** The advertisement check: every advertisement seen within the freshness time gives the
        device listeners a new-device check, starts the device's stream (asking for its identity
        when it started now) and gives them a heartbeat. The thread runs it about once a second. */
    void zcheckAdvertisedDevices();

    /** True while a device that TLS refused (its certificate not trusted) waits for its retry:
        no connection to it is made until kelbrandorRefusedRetryMs (network timing) after the last
        refusal. A refusal is logged once per episode, which ends when a log-on gets through. */
    bool ZisWaitingAfterRefusal(juce::int64 deviceId) const;

    /** Whether the device has a stream connection whose stream runs (tests). */
    bool ZisStreaming(juce::int64 deviceId) const;
    /** The number of devices with a request connection (tests). */
    int ZgetNumRequestConnections() const;
    /** The number of advertisements in the list, fresh or not yet forgotten. */
    int ZgetNumAdvertisements() const;

    //==============================================================================
    // The device operations the proxies call, each one synchronous request on the device's request
    // connection. The identity must be a ZKelbrandorDeviceID; otherwise nothing is sent and the
    // answer is false with the status untouched. status is what the connection reports (200
    // success, 400 when no answer came).

    /** Writes a parameter: value is the JSON value (a number, a quoted string, true, false or null);
        any other text is refused with a log line before anything is sent. */
    bool ZsendDSPWrite(ZDeviceID* identity, const juce::String& resource, const juce::String& value, int& status);
    /** Reads a parameter into value (emptied first). */
    bool ZsendDSPRead(ZDeviceID* identity, const juce::String& resource, juce::String& value, int& status);
    /** Uploads a text file to "/files" + path; path starts with "/" followed by a relative plain
        path, else nothing is sent. */
    bool ZloadDeviceFile(ZDeviceID* identity, const juce::String& path, const juce::String& text, int& status);
    /** Uploads bytes (zero bytes too) the same way. */
    bool ZloadDeviceBinaryFile(ZDeviceID* identity, const juce::String& path, const void* data, int length,
                               int& status);
    /** The device's current values as the JSON text it sends, unparsed. */
    bool ZreadDeviceCurrentValue(ZDeviceID* identity, juce::String& reply, int& status);
    /** Hands the values of a current-value reply to the listeners as an event of the device's
        stream would (the proxies' full read). The values may come as one object or as the object
        named by the request's path ("/system/device.currentvalue"); a reply that does not read is
        logged. */
    void ZapplyCurrentValues(juce::int64 deviceId, const juce::String& reply);
    /** Recalls a preset: the argument goes to the recall command. */
    bool ZsendDevicePresetRecall(ZDeviceID* identity, const juce::String& argument, int& status);

    //==============================================================================
    // The texts of the requests, for the operations above and the tests.

    /** The set body; false when value is not one JSON value of a plain kind. */
    static bool ZmakeSetBody(const juce::String& resource, const juce::String& value, juce::String& body);
    static juce::String ZmakeGetBody(const juce::String& resource);
    static juce::String ZmakeCommandBody(const juce::String& resource, const juce::String& argument);
    /** The log-on body with the password form-encoded. */
    static juce::String ZmakeLogOnBody(const juce::String& password);
    /** True when the text is one JSON number, string, true, false or null (blanks around it allowed). */
    static bool ZisPlainJSONValue(const juce::String& value);
    /** The value of the resource in a read's reply; false (error set) when the reply does not parse. */
    static bool ZreadValueFromReply(const juce::String& reply, const juce::String& resource, juce::String& value,
                                    juce::String& error);

    //==============================================================================
    /** Stream connections hand each received block here (their thread). */
    void ZHTTPAsyncMessageHandler(int connectionId, juce::int64 deviceId, int flags, const juce::String& text) override;
    /** Not expected here: only logged. */
    void ZURLCompleted(int connectionId, juce::int64 unused, const juce::String& url, bool isGet, int status,
                       bool& jsonFlag, const juce::String& reply) override;

    /** One advertisement datagram: kept when its description's IP address is its sender. */
    void ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool& flag, const juce::String& senderAddress,
                            int senderPort) override;
    /** The advertisement server takes no TCP connections: these do nothing. */
    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZtcpMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int&, bool&) override {}

    /** Takes one advertisement as the server would, from the sender given (tests, fuzzing). */
    void ZtakeAdvertisement(const void* data, std::size_t size, const juce::String& senderAddress);

    void run() override;

private:
    struct Connection;
    using ConnectionMap = std::map<juce::int64, std::shared_ptr<Connection>>;

    /** Null for a request connection while requests are stopped. */
    std::shared_ptr<ZURLCurlClientConnection> getConnection(ConnectionMap& map, juce::int64 deviceId,
                                                            const juce::String& ip, const char* operation);
    bool logOnToDevice(ZURLCurlClientConnection& connection, const juce::String& ip);
    juce::String urlOf(const juce::String& ip, const juce::String& path) const;
    void routeEvent(juce::int64 deviceId, const juce::String& data);
    /** Routes the object's members by their keys (nothing for null). */
    void routeValues(juce::int64 deviceId, juce::DynamicObject* object);
    void handleStatusMessage(juce::int64 deviceId, juce::DynamicObject& event);
    void checkAdvertisement(const ZKelbrandorAdvertisement& advertisement);

    /** A device that TLS refused: its wait begins (logged when a new episode begins) and its
        connections are released. */
    void refusePeer(juce::int64 deviceId, const juce::String& ip, const char* operation);
    void endRefusal(juce::int64 deviceId);
    /** Takes the device's request connection out of its map (and its stream connection too when
        forgetStream) and ends its stream; each connection ends when its last user lets it go. */
    void releaseConnections(juce::int64 deviceId, bool forgetStream);

    /** The identity as a Kelbrandor one with its id and address, or null. */
    static ZKelbrandorDeviceID* kelbrandorIdentity(ZDeviceID* identity);
    /** The request connection of the identity's device; null (logged with the operation's text)
        when none can be had. */
    std::shared_ptr<ZURLCurlClientConnection> requestConnection(ZKelbrandorDeviceID& device, const char* operation);
    /** Checks the device path (a refused one is logged with the operation's text) and hands post
        the request connection and the file's URL; false when nothing was sent. */
    bool sendFile(ZDeviceID* identity, const juce::String& path, const char* operation,
                  const std::function<void(ZURLCurlClientConnection&, const juce::String& url)>& post);

    std::atomic<bool> stopFlag { false };
    const std::unique_ptr<ZKelbrandorAdvertisementList> advertisements;
    mutable std::mutex serverLock;
    std::unique_ptr<ZUDPKelbrandorServer> advertisementServer; // guarded by serverLock
    ZConcurrentListenerList<ZKelbrandorDeviceServiceListener> deviceListeners;
    ZConcurrentListenerList<ZKelbrandorDSPServiceListener> dspListeners;

    mutable ZCriticalSection serviceLock;
    ConnectionMap requestConnections; // guarded by serviceLock
    ConnectionMap streamConnections; // guarded by serviceLock
    bool requestsStopped = false; // guarded by serviceLock: set by the stop, cleared by the start
    std::atomic<bool> streamGateOpen { false };

    /** The event streams' unfinished text, by device, in shards of their own lock: every
        device's stream thread takes its shard for each block, and a site's devices tend to send at
        the same moment, so one lock for all of them made the threads wait for each other. */
    struct StreamShard
    {
        std::mutex lock;
        std::map<juce::int64, ZKelbrandorEventStream> streams; // guarded by lock
    };
    static constexpr std::size_t numStreamShards = 16;
    StreamShard& streamShardOf(juce::int64 deviceId) noexcept;
    std::array<StreamShard, numStreamShards> streamShards;

    mutable std::mutex refusalLock;
    std::map<juce::int64, std::int64_t> refusedUntilMs; // device id -> retry time, guarded by refusalLock

    std::mutex refusedLock;
    std::map<juce::String, juce::String> refusedLogged; // id -> description, guarded by refusedLock

    std::atomic<int> devicePort;
    std::atomic<int> advertisementPort;

    JUCE_DECLARE_NON_COPYABLE(ZKelbrandorService)
};
