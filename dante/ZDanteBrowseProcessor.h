#pragma once

#include "dante/ZDanteListeners.h"
#include "dante/layer/ZDanteLayer.h"

#include <atomic>

/** The owner of "Dante Processing Thread", the one thread on which every callback of the layer and
    every Dante listener event runs. Its loop waits on the layer's descriptors, lets the layer run
    what is due, runs one queued job or one background channel update in each pass without browse
    activity, and housekeeping about once a second. It also holds the browse object and the small
    work queues that spread requests to devices over the passes.

    Threads: the queues have their own lock; the flags shared with the layer's callbacks and with
    the thread that stops processing are atomic. The queues hold the records reference-counted and
    refuse a removed record; lock order: the queue lock before a record's.
*/
class ZDanteBrowseProcessor final : private juce::Thread
{
public:
    /** Delayed actions. */
    static constexpr int actionQueryCapabilities = 0;
    static constexpr int actionOpen = 1;

    static ZDanteBrowseProcessor& ZgetInstance();
    static ZDanteBrowseProcessor* ZgetInstanceIfExists();
    /** Deletes the processor; its thread must have ended. */
    static void ZdeleteInstance();

    ZDanteBrowseProcessor();
    ~ZDanteBrowseProcessor() override;

    /** Keeps the runtime and the environment, creates and starts the browse, starts the thread.
        False (nothing started) when the layer cannot browse. */
    bool ZstartBrowsing(ZDanteEnvironment* environment, ZDanteRuntime* runtime);
    /** Stops and deletes the browse object and its configuration. */
    void ZdestroyBrowse();
    /** Asks the loop to end at its next check. */
    void ZsignalStop();
    bool ZisStopRequested() const { return stopRequested.load(); }
    /** Asks the loop to end and waits for it; false when it has not ended within the wait. */
    bool ZstopProcessing(int waitMilliseconds);
    bool ZisProcessingThreadRunning() const { return isThreadRunning(); }

    void ZaddListener(ZDanteProcessorListener* listener) { listeners.ZaddListener(listener); }
    void ZremoveListener(ZDanteProcessorListener* listener) { listeners.ZremoveListener(listener); }
    bool ZhasListener(ZDanteProcessorListener* listener) const { return listeners.ZcontainsListener(listener); }

    //==============================================================================================
    // Work queues (any thread).

    /** Queues the action for the device, due after the delayed-action interval. */
    void ZqueueDelayedAction(ZDanteProcessDevice* device, int action);
    void ZqueueConmonQuery(ZDanteProcessDevice* device, std::uint16_t messageType);
    void ZqueueKeepAliveSubscription(ZDanteProcessDevice* device);
    void ZqueueRePing(ZDanteProcessDevice* device);
    /** Drops every queued entry of the device, so that no job runs for a removed record. */
    void ZremoveFromQueues(const ZDanteProcessDevice* device);
    /** Runs at most one job (a due delayed action first, then keep-alive subscriptions, re-pings and
        ConMon queries); true when it ran one. */
    bool ZprocessNextQueuedJob();
    int ZgetNumQueuedJobs(const ZDanteProcessDevice* device) const;

    /** Queues the manufacturer query of a device that has no answer yet, unless an earlier query
        is still within its wait; true when it queued one. */
    bool ZqueueManufacturerQueryIfDue(ZDanteProcessDevice* device);

    //==============================================================================================
    // Housekeeping over the records (Dante processing thread).

    /** Closes and reopens a device that has stayed opened without its capabilities for seven checks,
        at most as often as its reopen tries allow. */
    void ZcheckStalledOpens();
    /** Asks again for the manufacturer data of every device whose query went unanswered past its
        wait, so that a lost answer does not keep the device unannounced when no node event comes. */
    void ZcheckManufacturerQueries();

    //==============================================================================================
    // The layer's browse callbacks (Dante processing thread).

    void ZdanteBrowseNodeChangedHandler(ZDanteBrowse* browse, ZDanteBrowseNode* node, ZDanteNodeChange change);
    void ZdanteBrowseActivityCallback();
    void ZdanteBrowseSocketsChangedCallback();

    /** One socket pass of the loop: ask the runtime for its descriptors, wait on them with poll for
        at most the socket wait, let the layer process. -1 without a runtime. */
    static ZDanteResult ZprocessSocketPass(ZDanteRuntime* runtime, ZDanteSocketSet& sockets);

    /** Passes of the loop and housekeeping runs so far, for tests and measurements. */
    juce::int64 ZgetNumPasses() const { return passes.load(); }
    juce::int64 ZgetNumHousekeepingRuns() const { return housekeepingRuns.load(); }

private:
    void run() override;
    void housekeeping();
    static bool isQueueable(const ZDanteProcessDevice* device);

    struct DelayedAction
    {
        ZDanteProcessDevice::Ptr device;
        juce::int64 due = 0;
        int action = 0;
    };

    ZDanteListenerList<ZDanteProcessorListener> listeners;

    // Set before the thread starts and cleared after it has ended.
    ZDanteEnvironment* environment = nullptr;
    ZDanteRuntime* runtime = nullptr;
    ZDanteBrowse* browse = nullptr;
    ZDanteBrowseConfig* browseConfig = nullptr;

    std::atomic<bool> stopRequested { false };
    std::atomic<bool> activityFlag { false };
    std::atomic<bool> browseSocketsChanged { false };
    std::atomic<juce::int64> passes { 0 };
    std::atomic<juce::int64> housekeepingRuns { 0 };

    mutable ZCriticalSection queueLock;
    std::vector<DelayedAction> delayedActions;
    std::vector<ZDanteProcessDevice::Ptr> keepAliveQueue;
    std::vector<ZDanteProcessDevice::Ptr> rePingQueue;
    std::vector<std::pair<ZDanteProcessDevice::Ptr, std::uint16_t>> conmonQueries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteBrowseProcessor)
};
