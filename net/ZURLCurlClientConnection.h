#pragma once

#include "net/ZConcurrentListenerList.h"
#include "net/ZHTTPEasyTransfer.h"
#include "net/ZURLConnectionListener.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

/** An HTTP(S) client on one kept libcurl connection: synchronous requests from any thread, and one
    background transfer at a time (an event stream) whose text the connection's thread hands to the
    listeners as soon as it arrives. A quiet stream's thread sleeps until bytes come, a stop or the
    thread's exit signal wakes it or curl needs it (at the longest httpStreamIdleWaitMs of the
    network timing, a safety net only).

    Every curl connection of the process shares ZHTTPConnectionsLock(): a synchronous request holds
    it for its whole exchange (bounded by the connect and reply waits of the network timing), so the
    synchronous requests of the program go one after another. Background transfers do not take it:
    the received bytes and the connection's flags are guarded by the connection's own lock, so a
    slow request to one device never holds up the event streams of the others, nor the start of
    one. Lock order: ZHTTPConnectionsLock, the connection's handle lock (held by a synchronous
    request and by the start of a background transfer while they use the easy handle), the
    connection's own lock, then any lock of the caller's own. While a background transfer runs,
    synchronous requests are answered with 400 at once: the easy handle is busy.

    Peers are verified (see ZHTTPEasyTransfer). The status is the server's HTTP status; a request
    that got no whole answer (no connection, TLS refused, time-out, a reply over the cap) gives 400
    and an empty text, with a level-1 log line. Credentials and request bodies are never logged.
*/
class ZURLCurlClientConnection : public juce::Thread
{
public:
    /** The name of every connection's thread. */
    static constexpr const char* threadName = "URL Curl Connection Thread";

    ZURLCurlClientConnection();
    /** Stops a background transfer and the thread before the handles go. */
    ~ZURLCurlClientConnection() override;

    /** A synchronous request: the header line(s), the method ("GET", "POST", ...), the body sent
        whole with its UTF-8 length. Answers the reply text (UTF-8, Latin-1 when not valid). A wait
        limit above 0 bounds the whole call, the wait for the other connections' requests
        included, when the network timing's waits are longer. */
    juce::String ZsendRequest(const juce::String& url, const juce::String& method, const juce::String& header,
                              const juce::String& body, int& status, int waitLimitMs = 0);

    /** A synchronous POST of size bytes as "application/octet-stream" (a file upload). */
    juce::String ZsendBinaryRequest(const juce::String& url, const void* data, int size, int& status);

    /** Starts a background transfer on the connection's thread; the body is copied. A transfer
        stopped a moment ago is waited for (up to threadStopLimitMs) while its thread leaves. False
        (logged) when one runs and was not stopped (or was stopped by a listener of this
        connection, on its thread), or the request cannot be set up. */
    bool ZsendBackgroundRequest(const juce::String& url, const juce::String& method, const juce::String& header,
                                const juce::String& body);

    /** Ends the background transfer; the thread leaves it at once. Any thread. */
    void ZstopBackgroundRequest();

    /** Ends the transfer in flight at once and fails every later request (400, logged): for an
        owner that gives the connection up while callers may still hold it. Any thread. */
    void ZcutRequests() noexcept { transfer.ZcutTransfers(); }

    /** True from ZsendBackgroundRequest until the transfer ended or was stopped. */
    bool ZisStreaming() const;

    /** True when the last transfer that ended (a request or a background transfer) failed because
        TLS did not accept the peer (ZHTTPEasyTransfer::ZisPeerRefusal). Any thread. */
    bool ZwasPeerRefused() const noexcept { return peerRefused.load(); }

    /** Basic authentication ("user:password") for this and every later request. */
    void ZsetPassword(const juce::String& credentials);

    void ZsetConnectionID(int id) noexcept { connectionID = id; }
    int ZgetConnectionID() const noexcept { return connectionID; }
    /** The device the connection serves, handed to the listeners (the Kelbrandor service's id). */
    void ZsetDeviceID(juce::int64 id) noexcept { deviceID = id; }
    juce::int64 ZgetDeviceID() const noexcept { return deviceID; }

    /** Not owned; null and duplicates are ignored. Once ZremoveListener returns, the listener is
        not called any more. */
    void ZaddListener(ZURLConnectionListener* listener) { listeners.Zadd(listener); }
    void ZremoveListener(ZURLConnectionListener* listener) { listeners.Zremove(listener); }

    void run() override;

private:
    juce::String sendNow(const char* operation, ZHTTPEasyTransfer::Request request, int& status);
    void deliver(const juce::String& text);

    struct MultiCleanup
    {
        void operator()(CURLM* m) const noexcept { curl_multi_cleanup(m); }
    };

    /** Wakes the thread's wait when the thread is asked to exit, which the wait cannot see. */
    struct ExitWaker : juce::Thread::Listener
    {
        explicit ExitWaker(CURLM* m) : multi(m) {}
        void exitSignalSent() override;
        CURLM* const multi;
    };

    std::mutex handleLock; // a synchronous request or a background start uses the easy handle
    mutable ZCriticalSection lock; // the connection's own: the reply bytes and the fields below
    ZHTTPEasyTransfer transfer;
    std::unique_ptr<CURLM, MultiCleanup> multi;
    std::unique_ptr<ExitWaker> exitWaker;
    // Guarded by lock.
    bool streaming = false;
    int transfersRunning = 0;
    bool inMulti = false;
    std::string credentials;

    std::atomic<bool> peerRefused { false };
    std::atomic<int> connectionID { 0 };
    std::atomic<juce::int64> deviceID { 0 };
    ZConcurrentListenerList<ZURLConnectionListener> listeners;

    JUCE_DECLARE_NON_COPYABLE(ZURLCurlClientConnection)
};
