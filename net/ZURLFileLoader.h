#pragma once

#include "net/ZHTTPEasyTransfer.h"
#include "net/ZListenerList.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <map>

/** Told by a ZURLFileLoader how each request it served ended. */
class ZURLFileLoaderListener
{
public:
    virtual ~ZURLFileLoaderListener() = default;

    /** Called once per request, on the loader's thread, with the target text the request was
        queued with. A listener hands any work on screens or the model to the message thread
        (MessageManager::callAsync); it may queue further requests from here. */
    virtual void ZfileDownloaded(const juce::String& target, bool success) = 0;
};

/** Downloads files in the background, one request at a time, on its thread "URL Loader Thread".

    Each user of downloads owns a loader of its own (as a member) and is its listener. A request
    names a target, a folder, an HTTPS URL and whether the answer is a zip archive:
    - unzip set: the archive is unpacked into the folder (ZunzipDataToFolder: an entry that would
      land outside it, or a link, fails the request); the target only names the request;
    - unzip clear: the target is the full path of the file to write; its parent folder is made.
      A target ending in ".zip" (any case) takes only an answer that is a zip archive.

    Nothing on disk changes unless a whole answer with HTTP status 2xx came and was accepted; a
    file target is replaced by rename (ZSafeFileWriter), never deleted first, so a failed download
    leaves the old file as it was. URLs that are not "https:" are refused with a level-1 log line
    before anything is sent. Peers are verified as ZHTTPEasyTransfer does (the system's authorities
    plus DEVICE_CA_FILE), with its time-outs and reply cap.

    The queue is keyed by the target text, so two requests for one target are one request. The
    order in which requests are served is not a promise. The thread runs while requests are queued
    and ends after a 500 ms pause that finds the queue empty; a request queued during that pause is
    served by the same run. Destruction asks the thread to exit, which ends a transfer in flight
    within about a second, and reports every request not served as failed.
*/
class ZURLFileLoader final : private juce::Thread
{
public:
    static constexpr const char* threadName = "URL Loader Thread";

    ZURLFileLoader();
    /** Stops the thread (bounded by the network timing's thread stop limit) before the queue and
        the listener list go. Owners remove themselves as listeners before. */
    ~ZURLFileLoader() override;

    /** Queues one download. False, changing nothing, when a request with the same target is
        queued and not yet taken. Does not start the thread: call ZstartLoading afterwards. Any
        thread. */
    bool ZaddRequest(const juce::String& target, const juce::String& folder, const juce::String& url, bool unzip);

    /** Starts the thread unless it is serving the queue already. Unlike a plain start, a thread
        that is just ending because it found the queue empty is waited for and started again, so
        no queued request is left behind. Any thread. */
    void ZstartLoading();

    /** A null listener and one already in the list are ignored; others are appended. Results are
        reported from the last listener added to the first. */
    void ZaddListener(ZURLFileLoaderListener* listener);

    /** Once this returns the listener is not called any more (a call in progress is waited for). */
    void ZremoveListener(ZURLFileLoaderListener* listener);

    /** Requests queued and not yet taken by the thread. */
    int ZgetQueuedCount() const;

    /** True while the thread serves the queue (also during its closing pause). */
    bool ZisLoading() const;

private:
    struct Request
    {
        juce::String folder;
        juce::String url;
        bool unzip = false;
    };

    void run() override;
    bool serve(const juce::String& target, const Request& request);

    mutable ZCriticalSection queueLock;
    std::map<juce::String, Request> queue; // guarded by queueLock, keyed by the target text
    bool serving = false; // guarded by queueLock: run() has not yet found the queue empty
    ZCriticalSection listenersLock;
    ZListenerList<ZURLFileLoaderListener> listeners { listenersLock };
    ZHTTPEasyTransfer transfer; // driven by the thread only; its connection is kept between requests

    JUCE_DECLARE_NON_COPYABLE(ZURLFileLoader)
};
