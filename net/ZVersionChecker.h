#pragma once

#include "net/ZHTTPEasyTransfer.h"
#include "net/ZListenerList.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>

/** Told by the version checker what its run found. Calls come on the checker's thread, from the
    last listener added to the first; screen work goes to the message thread. */
class ZVersionCheckerListener
{
public:
    virtual ~ZVersionCheckerListener() = default;

    /** A newer program (newSoftware) or a firmware list other than the loaded one
        (newFirmwareList) is offered; the texts are those of the server's version file, the note
        its NOTE texts joined. */
    virtual void ZnewVersionDetected(bool newSoftware, bool newFirmwareList, const juce::String& softwareVersion,
                                     const juce::String& helpFileVersion, const juce::String& softwareURL,
                                     const juce::String& note) = 0;

    /** A new official Lua driver list was stored; the note is its LUA_DRIVER_NOTE. Comes before
        ZnewVersionDetected of the same run. */
    virtual void ZluaDriverListUpdated(const juce::String& note) = 0;
};

/** Once per program run, on its thread "Version Checker Thread", asks the update server for the
    software version file and, when their versions differ from the loaded ones, for the firmware
    list, the design-template list and the official Lua driver list.

    Every list is fetched over HTTPS from the update locations (net/ZUpdateLocations.h), counted
    as obtained only when its text holds its marker and parses as XML, and kept in the application
    folder through ZSafeFileWriter (an unchanged version file, same MD5, is not written again). The
    firmware and template lists are reloaded on the message thread, never here; listeners learn of
    a new Lua driver list and then of a newer program (newer than this one's own version by the
    three-field version rule) or a new firmware list.

    The one instance comes from ZgetInstance; its constructor starts nothing. ZstartCheck starts
    the run once; ZshutdownInstance asks the run to end (a transfer in flight ends within about a
    second), waits for it and deletes the checker; tests call ZallowRestart.
*/
class ZVersionChecker final : private juce::Thread
{
public:
    static constexpr const char* threadName = "Version Checker Thread";

    /** The process's checker, made on first use; null after ZshutdownInstance. */
    static ZVersionChecker* ZgetInstance();
    static void ZshutdownInstance();
    static void ZallowRestart();

    ZVersionChecker();
    ~ZVersionChecker() override;

    /** A null listener and one already in the list are ignored; others are appended. */
    void ZaddListener(ZVersionCheckerListener* listener);
    /** Once this returns the listener is not called any more (a call in progress is waited for). */
    void ZremoveListener(ZVersionCheckerListener* listener);

    /** Starts the check; false when this checker has started one before (one run per program
        run). Any thread. */
    bool ZstartCheck();

    /** Waits up to timeoutMs (-1: without bound) until a started run has ended; true when no run
        is going on. */
    bool ZwaitUntilFinished(int timeoutMs);

private:
    void run() override;
    void check();

    ZCriticalSection startLock;
    bool started = false; // guarded by startLock
    ZCriticalSection listenersLock;
    ZListenerList<ZVersionCheckerListener> listeners { listenersLock };
    ZHTTPEasyTransfer transfer; // driven by the thread only

    JUCE_DECLARE_NON_COPYABLE(ZVersionChecker)
};
