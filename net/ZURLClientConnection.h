#pragma once

#include "net/ZConcurrentListenerList.h"
#include "net/ZHTTPEasyTransfer.h"
#include "net/ZURLConnectionListener.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>

/** An HTTP(S) client for JSON interfaces: synchronous GET and POST requests on the caller's
    thread, and a queue of background requests that the connection's thread works off one by one
    (50 ms apart), reporting each to the listeners with ZURLCompleted.

    A reply is read whole, whatever its headers say (chunked, without Content-Length, slow), up to
    the reply cap of the network timing; a reply over the cap, a peer that fails verification (see
    ZHTTPEasyTransfer) or a time-out fails the request with a level-1 log line, status 0 and an
    empty text. A reply text, with enclosing double quotes taken off and escaped quotes unescaped
    (ZunquoteText), is parsed as JSON into the synchronous or the background value, which a reply
    that does not parse leaves as it was; the getters read single values out of those.

    The values are guarded by the connection's lock and the getters read a copy, so a getter may
    run while the thread stores a new reply. Lock order: the synchronous-request lock before the
    connection's lock; neither is held while a listener is called.
*/
class ZURLClientConnection : public juce::Thread
{
public:
    ZURLClientConnection();
    /** Stops the thread after the request in hand (which is cut short) before the handles go. */
    ~ZURLClientConnection() override;

    /** A synchronous POST with the request command (empty: POST) and extra header lines. status
        is the server's HTTP status, 0 when no whole answer came; jsonFlag tells whether the reply
        parsed as JSON. A wait limit above 0 ends the exchange after that many milliseconds when the
        network timing's waits are longer. */
    juce::String ZsendRequest(const juce::String& url, const juce::String& command, const juce::String& headers,
                              const juce::String& postData, int& status, bool& jsonFlag, int waitLimitMs = 0);

    /** A synchronous GET. */
    juce::String ZsendGetRequest(const juce::String& url, int& status, bool& jsonFlag, int waitLimitMs = 0);

    /** Queues a POST (or the request command) for the thread; false when the same URL text is
        queued or in hand already. */
    bool ZsendBackgroundRequest(const juce::String& url, const juce::String& command, const juce::String& headers,
                                const juce::String& postData);
    /** Queues a GET; false when the same URL text is queued or in hand already. */
    bool ZsendBackgroundGetRequest(const juce::String& url);

    /** The first element of the array under key, when it is a JSON number with a fraction or an
        exponent. flag true: the last synchronous reply; false: the last background reply.
        Otherwise value becomes 0 and the answer is false. */
    bool ZjsonGetDouble(const juce::String& key, bool flag, double& value) const;
    /** The same for a JSON number without fraction or exponent in the 32-bit range. */
    bool ZjsonGetInteger(const juce::String& key, bool flag, int& value) const;
    /** The same for a JSON string, with the value choice the other way round: flag true reads the
        last background reply, false the last synchronous one. */
    bool ZjsonGetString(const juce::String& key, bool flag, juce::String& value) const;

    /** The thread ends after the request in hand; requests still queued stay for the next start. */
    void ZstopConnection();

    void ZsetConnectionID(int id) noexcept { connectionID = id; }
    int ZgetConnectionID() const noexcept { return connectionID; }

    /** Not owned; null and duplicates are ignored. Once ZremoveListener returns, the listener is
        not called any more. */
    void ZaddListener(ZURLConnectionListener* listener) { listeners.Zadd(listener); }
    void ZremoveListener(ZURLConnectionListener* listener) { listeners.Zremove(listener); }

    /** Reads a reply text as the connection does: unquoted, then parsed; true when it is a JSON
        object or array (value then holds it; void otherwise). */
    static bool ZreadJSONReply(const juce::String& reply, juce::var& value);

    /** The getters' rule on a given value: the first element of the array under key. */
    static bool ZgetDoubleOf(const juce::var& reply, const juce::String& key, double& value);
    static bool ZgetIntegerOf(const juce::var& reply, const juce::String& key, int& value);
    static bool ZgetStringOf(const juce::var& reply, const juce::String& key, juce::String& value);

    void run() override;

private:
    struct Pending
    {
        juce::String url;
        bool isGet = false;
        juce::String command, headers, postData;
        int waitLimitMs = 0;
    };

    bool queue(Pending request);
    /** One exchange on a transfer; stores the parsed reply in the chosen value. */
    juce::String exchange(ZHTTPEasyTransfer& transfer, const char* operation, const Pending& request,
                          bool intoSynchronousValue, int& status, bool& jsonFlag);
    juce::var valueFor(bool synchronous) const;

    mutable ZCriticalSection lock; // the queue, the URL in hand, running, the two values
    std::deque<Pending> pending;
    juce::String urlInHand;
    bool running = false;
    juce::var synchronousValue, backgroundValue;

    ZCriticalSection synchronousLock; // one synchronous request at a time on its transfer
    ZHTTPEasyTransfer synchronousTransfer;
    ZHTTPEasyTransfer threadTransfer;

    std::atomic<int> connectionID { 0 };
    ZConcurrentListenerList<ZURLConnectionListener> listeners;

    JUCE_DECLARE_NON_COPYABLE(ZURLClientConnection)
};
