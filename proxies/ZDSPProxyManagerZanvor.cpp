#include "proxies/ZDSPProxyManager.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZSystemSettings.h"
#include "app/ZTimeUtilities.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZParameterIdentityCopy.h"
#include "physical/ZQuarvineDeviceID.h"
#include "proxies/ZDSPProxy.h"
#include "proxies/ZDSPZanvorState.h"
#include "services/ZQuarvineService.h"
#include "services/ZTolvenService.h"

#include <limits>
#include <span>
#include <vector>

// How the Zanvor proxies (Quarvine and Tolven devices) meet their services: the services they send
// through, the values the services report, the Quarvine devices watched, and the periodic
// multi-reads.

namespace
{
using Road = ZDSPZanvorProxy::Road;

/** The Zanvor proxy and the family it sends to; none for every other proxy. */
Road roadOf(const ZDSPProxy& proxy)
{
    const auto* zanvor = dynamic_cast<const ZDSPZanvorProxy*>(&proxy);
    return zanvor != nullptr ? zanvor->ZgetRoad() : Road::none;
}

const ZDSPZanvorParameterID& zanvorIdentityOf(const ZDSPProxy& proxy)
{
    return *static_cast<const ZDSPZanvorParameterID*>(proxy.ZgetParameterID());
}

juce::String idText(juce::uint64 deviceId)
{
    return juce::String::toHexString((juce::int64) deviceId);
}

/** A pushed or multi-read Tolven value as the parameter carries it: control-logic parameters take
    the text, every other one the 32-bit number the text starts with (0 for an empty text). */
juce::var tolvenValueOf(const ZDSPZanvorParameterID& identity, const juce::String& text)
{
    if (identity.ZgetProcessorKind() == ZDSPZanvorParameterID::controlProcessor)
        return text;
    return (int) ZreadInteger(text, "Tolven DSP value", std::numeric_limits<juce::int32>::min(),
                              std::numeric_limits<juce::int32>::max());
}

/** How many threads run the multi-reads and subscription syncs: a slow device holds up one only. */
constexpr int workerThreads = 4;
/** How long a stop waits for work still running (each exchange ends by its service's time-out). */
constexpr int workerStopWaitMs = 30000;

/** One device's periodic multi-read: the device's identity and copies of its parameters, so the
    read needs nothing that the manager may delete meanwhile. */
struct MultiRead
{
    Road road = Road::none;
    ZDeviceID::Ptr device;
    std::vector<std::unique_ptr<ZDSPParameterID>> parameters;
    std::shared_ptr<std::atomic<bool>> running;
};

/** Runs one multi-read on a reader thread; the values come back through the service's reports. */
void runMultiRead(const ZDSPProxyManager& manager, const MultiRead& read)
{
    if (read.road == Road::quarvine)
    {
        auto* service = manager.ZgetQuarvineService();
        auto* device = dynamic_cast<ZQuarvineDeviceID*>(read.device.get());
        std::vector<ZDSPParameterID*> list;
        for (const auto& parameter : read.parameters)
            list.push_back(parameter.get());
        if (service != nullptr && device != nullptr)
            service->ZsendDSPMultiReadCommand(device, std::span<ZDSPParameterID* const>(list));
    }
    else if (auto* service = manager.ZgetTolvenService())
    {
        // Numbers and texts travel in messages of their own kinds.
        juce::Array<ZDSPParameterID*> numbers, texts;
        for (const auto& parameter : read.parameters)
        {
            const auto* identity = static_cast<const ZDSPZanvorParameterID*>(parameter.get());
            (identity->ZgetProcessorKind() == ZDSPZanvorParameterID::controlProcessor ? texts : numbers)
                .add(parameter.get());
        }
        if (! numbers.isEmpty())
            service->ZsendDeviceDSPMultipleRead(read.device.get(), numbers);
        if (! texts.isEmpty())
            service->ZsendDeviceCTLMultipleRead(read.device.get(), texts);
    }
    read.running->store(false);
}
} // namespace

//==============================================================================
void ZDSPProxyManager::ZuseZanvorServices(ZTolvenService* tolven, ZQuarvineService* quarvine)
{
    {
        const std::lock_guard<std::mutex> guard(zanvor->serviceLock);
        zanvor->given = { tolven, quarvine };
    }
    if (started.load())
    {
        zleaveZanvorServices();
        zjoinZanvorServices();
    }

    // The devices watched so far are watched by the new service too.
    const ZScopedLock scope(lock);
    if (auto* service = ZgetQuarvineService())
        for (const auto& [deviceId, count] : zanvor->quarvineProxies)
            service->ZregisterDSPDevice((juce::uint64) deviceId);
}

ZTolvenService* ZDSPProxyManager::ZgetTolvenService() const
{
    {
        const std::lock_guard<std::mutex> guard(zanvor->serviceLock);
        if (zanvor->given.tolven != nullptr)
            return zanvor->given.tolven;
    }
    return ZTolvenService::ZgetInstance();
}

ZQuarvineService* ZDSPProxyManager::ZgetQuarvineService() const
{
    {
        const std::lock_guard<std::mutex> guard(zanvor->serviceLock);
        if (zanvor->given.quarvine != nullptr)
            return zanvor->given.quarvine;
    }
    return ZQuarvineService::ZgetInstance();
}

void ZDSPProxyManager::zjoinZanvorServices()
{
    // Joining waits for reports in progress, which take the manager's lock: never under it.
    ZanvorState::Services given;
    {
        const std::lock_guard<std::mutex> guard(zanvor->serviceLock);
        given = zanvor->given;
    }
    zanvor->tolvenMembership.Zjoin(given.tolven, this);
    zanvor->quarvineMembership.Zjoin(given.quarvine, this);
}

void ZDSPProxyManager::zleaveZanvorServices()
{
    zanvor->tolvenMembership.Zleave(this);
    zanvor->quarvineMembership.Zleave(this);

    // The exchanges still running end by their services' time-outs; no thread is killed.
    const std::lock_guard<std::mutex> guard(zanvor->workerLock);
    if (zanvor->workers != nullptr)
    {
        if (! zanvor->workers->removeAllJobs(false, workerStopWaitMs))
            ZwriteLog(ZLOG_ERROR, "ZDSPProxyManager->ZstopProxyManager: Device exchanges still running");
        zanvor->workers.reset();
    }
}

void ZDSPProxyManager::zaddZanvorWork(std::function<void()> work)
{
    const std::lock_guard<std::mutex> guard(zanvor->workerLock);
    if (zanvor->workers == nullptr)
        zanvor->workers = std::make_unique<juce::ThreadPool>(workerThreads);
    zanvor->workers->addJob(std::move(work));
}

//==============================================================================
int ZDSPProxyManager::ZgetZanvorMultiReadCount() const noexcept
{
    return zanvor->multiReads.load();
}

void ZDSPProxyManager::zzanvorProxyMadeLocked(ZDSPProxy& proxy)
{
    if (roadOf(proxy) != Road::quarvine)
        return;
    // The service's watched set is a leaf lock: it may be taken under the manager's.
    if (++zanvor->quarvineProxies[proxy.ZgetDeviceID64()] == 1)
        if (auto* service = ZgetQuarvineService())
            service->ZregisterDSPDevice((juce::uint64) proxy.ZgetDeviceID64());
}

void ZDSPProxyManager::zzanvorProxyForgottenLocked(ZDSPProxy& proxy)
{
    if (roadOf(proxy) != Road::quarvine)
        return;
    const auto found = zanvor->quarvineProxies.find(proxy.ZgetDeviceID64());
    if (found == zanvor->quarvineProxies.end() || --found->second > 0)
        return;
    zanvor->quarvineProxies.erase(found);
    if (auto* service = ZgetQuarvineService())
        service->ZunregisterDSPDevice((juce::uint64) proxy.ZgetDeviceID64());
}

ZDSPProxy* ZDSPProxyManager::zfindReportedLocked(juce::int64 deviceId, juce::int64 key) const
{
    // A report is no hand-out: an unused proxy keeps its clean-up mark.
    const auto found = proxies.find({ deviceId, ZDSPZanvorProxy::definitionId, key });
    return found != proxies.end() ? found->second.proxy.get() : nullptr;
}

//==============================================================================
void ZDSPProxyManager::ZDSPValueUpdated(juce::uint64 deviceId, juce::uint64 pathKey, const juce::String& value)
{
    // Under the manager's lock the proxy cannot go; it only stores and posts its change message,
    // so no listener runs on this thread.
    const ZScopedLock scope(lock);
    auto* proxy = zfindReportedLocked((juce::int64) deviceId, (juce::int64) pathKey);
    if (proxy == nullptr || roadOf(*proxy) != Road::tolven)
    {
        zanvor->unknownReports.ZlogUnknown((juce::int64) deviceId,
                                           "ZDSPProxyManager->ZDSPValueUpdated: Value of an unknown parameter, device "
                                               + idText(deviceId) + ", key " + idText(pathKey));
        return;
    }
    proxy->ZsetValueFromDevice(tolvenValueOf(zanvorIdentityOf(*proxy), value));
}

void ZDSPProxyManager::ZgetSubscriptionList(juce::uint64 deviceId, juce::StringArray& paths)
{
    const ZScopedLock scope(lock);
    zsubscribedPathsLocked((juce::int64) deviceId, paths);
}

ZDSPProxy* ZDSPProxyManager::zsubscribedPathsLocked(juce::int64 deviceId, juce::StringArray& paths) const
{
    const auto device = devices.find(deviceId);
    if (device == devices.end())
        return nullptr;
    ZDSPProxy* anyTolven = nullptr;
    for (const auto& [key, proxy] : device->second.keys)
    {
        if (roadOf(*proxy) != Road::tolven)
            continue;
        anyTolven = proxy;
        if (proxy->ZisSubscribed())
            paths.addIfNotAlreadyThere(zanvorIdentityOf(*proxy).ZgetParameterPath());
    }
    return anyTolven;
}

//==============================================================================
void ZDSPProxyManager::ZsyncTolvenSubscriptions(juce::int64 deviceId)
{
    {
        const ZScopedLock scope(lock);
        auto& sync = zanvor->subscriptions[deviceId];
        sync.queued = true;
        if (sync.running)
            return; // the running sync looks again before it ends
        sync.running = true;
    }
    zaddZanvorWork([this, deviceId] { zrunSubscriptionSync(deviceId); });
}

void ZDSPProxyManager::zrunSubscriptionSync(juce::int64 deviceId)
{
    for (;;)
    {
        juce::StringArray added, dropped;
        ZDeviceID::Ptr device;
        {
            const ZScopedLock scope(lock);
            auto& sync = zanvor->subscriptions[deviceId];
            sync.queued = false;
            juce::StringArray wanted;
            const auto* anyTolven = zsubscribedPathsLocked(deviceId, wanted);
            for (const auto& path : wanted)
                if (! sync.sent.contains(path))
                    added.add(path);
            for (const auto& path : sync.sent)
                if (! wanted.contains(path))
                    dropped.add(path);
            if (anyTolven != nullptr && (! added.isEmpty() || ! dropped.isEmpty()))
                device = ZgetDeviceIdentityOf(*anyTolven);
            if (device == nullptr)
            {
                // Nothing to change, or no device to tell (it went, or its parameters did).
                if (anyTolven == nullptr || wanted.isEmpty())
                    zanvor->subscriptions.erase(deviceId);
                else
                    sync.running = false;
                return;
            }
        }

        auto* service = ZgetTolvenService();
        const bool addedSent =
            added.isEmpty() || (service != nullptr && service->ZsendDSPSubscriptionMessage(device.get(), added));
        const bool droppedSent =
            dropped.isEmpty() || (service != nullptr && service->ZsendDSPUnsubscriptionMessage(device.get(), dropped));

        const ZScopedLock scope(lock);
        auto& sync = zanvor->subscriptions[deviceId];
        if (addedSent)
            sync.sent.addArray(added);
        if (droppedSent)
            for (const auto& path : dropped)
                sync.sent.removeString(path);
        // A failed message is not repeated until the next change; the update connection's opening
        // subscribes every path wanted then (ZgetSubscriptionList).
        if ((! addedSent || ! droppedSent) && ! sync.queued)
        {
            sync.running = false;
            return;
        }
    }
}

void ZDSPProxyManager::ZDSPQuarvineDataUpdated(juce::uint64 deviceId, const ZDSPZanvorParameterID* parameter,
                                               juce::int32 value)
{
    if (parameter == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDSPProxyManager->ZDSPQuarvineDataUpdated: Parameter ID not valid");
        return;
    }
    // The service brought the key up to date before the call: reading it changes nothing.
    const auto key = const_cast<ZDSPZanvorParameterID*>(parameter)->ZgetParamKey();

    const ZScopedLock scope(lock);
    auto* proxy = zfindReportedLocked((juce::int64) deviceId, key);
    if (proxy == nullptr || roadOf(*proxy) != Road::quarvine)
    {
        zanvor->unknownReports.ZlogUnknown(
            (juce::int64) deviceId,
            "ZDSPProxyManager->ZDSPQuarvineDataUpdated: Value of an unknown "
            "parameter, device "
                + idText(deviceId) + ", " + parameter->ZgetModuleName() + "/" + juce::String(parameter->ZgetModuleID())
                + "/" + juce::String((int) parameter->ZgetModuleType()) + "/"
                + juce::String((int) parameter->ZgetChannelID()) + "/" + juce::String((int) parameter->ZgetAuxID())
                + "/" + juce::String((int) parameter->ZgetParamID()));
        return;
    }
    proxy->ZsetValueFromDevice((int) value);
}

//==============================================================================
void ZDSPProxyManager::zreadZanvorPeriodically()
{
    if (ZSystemSettings::Zget().ZgetDSPPeriodicRead() <= 0)
        return;

    const auto interval = std::max(1, periodicReadMs.load());
    const auto time = now();
    std::vector<std::unique_ptr<MultiRead>> due;
    {
        const ZScopedLock scope(lock);
        for (auto& [key, schedule] : zanvor->schedules)
            schedule.seen = false;

        for (auto& [deviceId, tables] : devices)
        {
            // One read per device and family, of every Zanvor parameter the device has here.
            std::map<Road, std::vector<ZDSPProxy*>> byRoad;
            for (const auto& [key, proxy] : tables.keys)
                if (const auto road = roadOf(*proxy); road != Road::none)
                    byRoad[road].push_back(proxy);

            for (auto& [road, found] : byRoad)
            {
                auto [at, isNew] = zanvor->schedules.try_emplace({ deviceId, (int) road });
                auto& schedule = at->second;
                schedule.seen = true;
                if (isNew)
                {
                    // Each device keeps its own place in the interval, so a hundred devices are
                    // not all read in one tick.
                    if (zanvor->offsets == nullptr)
                        zanvor->offsets = std::make_unique<juce::Random>(ZgetTimeSeededRandom());
                    schedule.nextDue = time + zanvor->offsets->nextInt(interval);
                }
                if (time < schedule.nextDue)
                    continue;
                schedule.nextDue += interval * ((time - schedule.nextDue) / interval + 1);
                // A device off line is not asked; a slow one is not asked again before it answered.
                if (schedule.running->load() || ! found.front()->ZisOnline())
                    continue;

                auto read = std::make_unique<MultiRead>();
                read->road = road;
                read->device = ZgetDeviceIdentityOf(*found.front());
                if (read->device == nullptr)
                    continue;
                for (auto* proxy : found)
                    if (auto copy = ZcopyParameterIdentity(*proxy->ZgetParameterID()))
                        read->parameters.push_back(std::move(copy));
                read->running = schedule.running;
                read->running->store(true);
                due.push_back(std::move(read));
            }
        }

        for (auto at = zanvor->schedules.begin(); at != zanvor->schedules.end();)
            at = at->second.seen ? std::next(at) : zanvor->schedules.erase(at);
    }

    for (auto& read : due)
    {
        ++zanvor->multiReads;
        std::shared_ptr<MultiRead> job(std::move(read));
        zaddZanvorWork([this, job] { runMultiRead(*this, *job); });
    }
}
