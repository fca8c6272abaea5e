#pragma once

#include "proxies/ZDSPProxyManager.h"
#include "proxies/ZServiceMembership.h"
#include "proxies/ZUnknownReportLimiter.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

class ZQuarvineService;
class ZTolvenService;

/** What the DSP proxy manager keeps for the Zanvor proxies: the services they use, the Quarvine
    devices it watches, and the schedule of the periodic multi-reads. */
struct ZDSPProxyManager::ZanvorState
{
    /** The services given by ZuseZanvorServices (null: the process's own), and the ones joined. */
    struct Services
    {
        ZTolvenService* tolven = nullptr;
        ZQuarvineService* quarvine = nullptr;
    };
    mutable std::mutex serviceLock;
    Services given; // guarded by serviceLock
    ZServiceMembership<ZTolvenService, ZTolvenDSPServiceListener, ZDSPListenerList> tolvenMembership;
    ZServiceMembership<ZQuarvineService, ZQuarvineDSPServiceListener, ZDSPListenerList> quarvineMembership;

    /** Zanvor proxies of DSP type 0 per device: the first registers the device with the Quarvine
        service, the last one gone unregisters it. Guarded by the manager's lock. */
    std::map<juce::int64, int> quarvineProxies;

    /** One periodic multi-read schedule per device and family. Guarded by the manager's lock. */
    struct Schedule
    {
        std::int64_t nextDue = 0;
        /** Set while the device's multi-read runs: a slow device is not asked again meanwhile. */
        std::shared_ptr<std::atomic<bool>> running = std::make_shared<std::atomic<bool>>(false);
        bool seen = false;
    };
    std::map<std::pair<juce::int64, int>, Schedule> schedules;
    /** Draws the offsets; seeded once, so offsets drawn in one millisecond still differ. */
    std::unique_ptr<juce::Random> offsets;

    /** What each Tolven device was sent to push, and whether a sync runs or is asked for.
        Guarded by the manager's lock. */
    struct Subscriptions
    {
        juce::StringArray sent;
        bool running = false;
        bool queued = false;
    };
    std::map<juce::int64, Subscriptions> subscriptions;

    /** The threads the multi-reads and subscription syncs run on, made on first use; a queue, so a
        burst of work waits instead of being refused. */
    std::mutex workerLock;
    std::unique_ptr<juce::ThreadPool> workers; // guarded by workerLock
    std::atomic<int> multiReads { 0 };

    ZUnknownReportLimiter unknownReports;
};
