#pragma once

#include "net/ZHTTPEasyTransfer.h"
#include "net/ZListenerList.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

/** Told by a ZSoftwareLoader how its download ended. */
class ZSoftwareLoaderListener
{
public:
    virtual ~ZSoftwareLoaderListener() = default;

    /** Called once per download, on the loader's thread; screen work goes to the message thread. */
    virtual void ZsoftwareDownloaded(bool success) = 0;
};

/** The folder the next software package is unpacked into: set by the new-software dialog to the
    folder the user picked before it starts a download. Process-wide, any thread. */
void ZsetSoftwareDownloadFolder(const juce::String& folder);
juce::String ZgetSoftwareDownloadFolder();

/** Downloads the package of a newer program version (a zip archive at an "https:" URL) on its
    thread "Software Loader Thread" and unpacks it into the software download folder.

    One download at a time: ZstartDownload refuses while one has not finished, and accepts again
    once the listeners were told and the 500 ms pause after it has passed. Only a whole answer with
    HTTP status 2xx that is a zip archive is unpacked (ZunzipDataToFolder: nothing lands outside
    the folder); a web page or any other answer writes nothing. Destruction asks the thread to
    exit, which ends a transfer in flight within about a second.
*/
class ZSoftwareLoader final : private juce::Thread
{
public:
    static constexpr const char* threadName = "Software Loader Thread";

    ZSoftwareLoader();
    ~ZSoftwareLoader() override;

    /** Takes the URL and the software download folder and starts the thread. False, changing
        nothing, while an earlier download has not finished. Any thread. */
    bool ZstartDownload(const juce::String& url);

    /** A null listener and one already in the list are ignored; others are appended. */
    void ZaddListener(ZSoftwareLoaderListener* listener);
    /** Once this returns the listener is not called any more. */
    void ZremoveListener(ZSoftwareLoaderListener* listener);

    /** True from an accepted start until the pause after its listeners were told has ended. */
    bool ZisBusy() const;

private:
    void run() override;
    bool download(const juce::String& url, const juce::String& folder);

    mutable ZCriticalSection lock;
    bool busy = false; // guarded by lock
    juce::String url, folder; // guarded by lock
    ZCriticalSection listenersLock;
    ZListenerList<ZSoftwareLoaderListener> listeners { listenersLock };
    ZHTTPEasyTransfer transfer; // driven by the thread only

    JUCE_DECLARE_NON_COPYABLE(ZSoftwareLoader)
};
