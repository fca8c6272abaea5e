#pragma once

#include "net/ZHTTPReplyText.h"
#include "platform/ZCriticalSection.h"

#include <curl/curl.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/** One libcurl easy handle set up the way every HTTP peer of the program is talked to: TLS
    certificates and host names verified against the system's store plus the authorities of the
    DEVICE_CA_FILE setting, HTTP and HTTPS only, no redirects, cookies kept in memory, time-outs
    and the reply cap from the network timing, and failures logged with the host and curl's reason
    (never the URL's user part, the credentials or the body).

    The handle is kept between requests so that its connection to a device is reused. It is not
    thread-safe: its owner decides who drives it. The reply bytes are appended by curl's write
    callback under replyLock when one is given, so a thread that swaps them out while another one
    drives the transfer takes that lock too.
*/
class ZHTTPEasyTransfer
{
public:
    /** One request. The body is copied into the handle, so the caller's bytes may go at once. */
    struct Request
    {
        juce::String url;
        /** Empty: GET without a body, or POST when there is one. */
        juce::String method;
        /** Header lines; several may come in one text, separated by line breaks. */
        juce::String headers;
        const void* body = nullptr;
        size_t bodySize = 0;
        /** True: the whole exchange is bounded by the reply wait. False (a stream that lasts as
            long as its owner wants): only the connect is bounded. */
        bool bounded = true;
        /** Above 0: a bounded exchange, connect included, ends after at most this many
            milliseconds (a caller that holds up others while it waits). */
        int waitLimitMs = 0;
        /** "user:password" for basic authentication; empty: none. */
        std::string credentials;
        /** True: the reply is only wanted whole, as text (ZtakeReplyText); it is gathered into
            that text directly and ZgetReplyBytes stays empty. */
        bool wholeTextReply = false;
    };

    /** logName starts the log lines ("ZURLCurlClientConnection"). */
    ZHTTPEasyTransfer(const char* logName, ZCriticalSection* replyLock);
    ~ZHTTPEasyTransfer();

    /** False when curl could not make a handle (logged); every request then fails. */
    bool ZisValid() const noexcept { return handle != nullptr; }
    CURL* ZgetHandle() const noexcept { return handle.get(); }

    /** A transfer driven by this thread ends early once the thread is asked to exit (checked at
        least once a second), so an owner that stops the thread never waits out a reply wait. */
    void ZabortWhenThreadExits(juce::Thread* thread) noexcept { abortThread = thread; }

    /** Ends the transfer in flight at once and every later one of the handle before it sends: the
        sockets the handle holds are shut down, so a transfer waiting for its peer fails now rather
        than at curl's next progress call, about a second later. For an owner that gives the handle
        up while another thread may be driving it. Any thread. */
    void ZcutTransfers() noexcept;
    bool ZisCut() const noexcept { return cut.load(); }

    /** Sets every option of one request and empties the reply. False (logged at level 1) when
        curl refuses one, for example a URL that is not http or https. */
    bool Zprepare(const char* operation, const Request& request);

    /** Runs the prepared request to its end on the calling thread (the reply lock must not be held
        by the caller when another thread may need it). Logs a failure. */
    CURLcode Zperform(const char* operation);

    /** Logs a failed transfer at level 1: the host and curl's reason, or the cap when the reply
        outgrew it. For transfers driven elsewhere (a multi handle). */
    void ZlogFailure(const char* operation, CURLcode code) const;

    /** True for the failures of a peer that TLS did not accept: its certificate not trusted or not
        made out to its name. */
    static bool ZisPeerRefusal(CURLcode code) noexcept
    {
        return code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_ISSUER_ERROR;
    }

    /** The server's HTTP status of the last transfer; 0 when none came. */
    int ZgetResponseCode() const;

    /** The reply bytes received so far; under the reply lock when there is one. */
    std::string& ZgetReplyBytes() noexcept { return reply; }

    /** The whole reply as text (UTF-8, or each byte as its character when it is not), and the
        reply emptied, so a large reply does not stay for the transfer's lifetime. */
    juce::String ZtakeReplyText();

    /** How many leading bytes of the text form whole UTF-8 sequences: a trailing sequence cut
        short by the network is held back for the next piece (at most three bytes). */
    static size_t ZcompleteUTF8Length(const char* bytes, size_t size) noexcept;

private:
    static size_t writeReply(char* data, size_t size, size_t count, void* self) noexcept;
    static int checkAbort(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept;
    static int noteSocket(void* self, curl_socket_t socket, curlsocktype purpose) noexcept;
    static int closeSocket(void* self, curl_socket_t socket) noexcept;
    static CURLcode addDeviceAuthorities(CURL* handle, void* sslContext, void* self) noexcept;

    struct HandleCleanup
    {
        void operator()(CURL* h) const noexcept { curl_easy_cleanup(h); }
    };
    struct ListCleanup
    {
        void operator()(curl_slist* l) const noexcept { curl_slist_free_all(l); }
    };

    const char* logName;
    ZCriticalSection* replyLock;
    juce::Thread* abortThread = nullptr;
    // The sockets the handle's connections hold, so that a cut can end a wait on them. Declared
    // before the handle: its clean-up closes them through closeSocket.
    std::mutex socketsLock;
    std::vector<curl_socket_t> openSockets; // guarded by socketsLock
    std::atomic<bool> cut { false };
    std::unique_ptr<CURL, HandleCleanup> handle;
    std::unique_ptr<curl_slist, ListCleanup> headerList;
    std::string reply;
    ZHTTPReplyText replyText;
    bool gatherText = false;
    std::int64_t replyCap = 0;
    bool cutAtCap = false;
    juce::String host;
    juce::String caFile;
    char errorText[CURL_ERROR_SIZE] {};

    JUCE_DECLARE_NON_COPYABLE(ZHTTPEasyTransfer)
};
