#include "dante/ZDanteBrowseProcessor.h"

#include "app/ZLog.h"
#include "dante/ZDanteConmonProcessor.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dante/ZDanteRouteProcessor.h"
#include "dante/ZDanteSingleton.h"
#include "dante/ZDanteTiming.h"
#include "dante/layer/ZDanteConmonBody.h"
#include "platform/ZPlatformTime.h"

#include <poll.h>

ZDanteBrowseProcessor& ZDanteBrowseProcessor::ZgetInstance()
{
    return ZDanteSingleton<ZDanteBrowseProcessor>::ZgetInstance();
}

ZDanteBrowseProcessor* ZDanteBrowseProcessor::ZgetInstanceIfExists()
{
    return ZDanteSingleton<ZDanteBrowseProcessor>::ZgetInstanceIfExists();
}

void ZDanteBrowseProcessor::ZdeleteInstance()
{
    ZDanteSingleton<ZDanteBrowseProcessor>::ZdeleteInstance();
}

ZDanteBrowseProcessor::ZDanteBrowseProcessor() : juce::Thread("Dante Processing Thread") {}

ZDanteBrowseProcessor::~ZDanteBrowseProcessor()
{
    // Only reached once the loop has ended (the engine keeps a processor whose thread would not stop).
    jassert(! isThreadRunning());
    ZdestroyBrowse();
}

bool ZDanteBrowseProcessor::ZstartBrowsing(ZDanteEnvironment* environmentToUse, ZDanteRuntime* runtimeToUse)
{
    auto& layer = ZDanteLayer::ZgetInstance();
    environment = environmentToUse;
    runtime = runtimeToUse;
    if (layer.ZcreateBrowse(environment, ZDanteFlags::browseAllKinds, browse) != ZDANTE_OK
        || layer.ZcreateBrowseConfig(browseConfig) != ZDANTE_OK)
        return false;
    layer.ZsetBrowseCallbacks(
        browseConfig,
        [this](ZDanteBrowse* b, ZDanteBrowseNode* node, ZDanteNodeChange change)
        { ZdanteBrowseNodeChangedHandler(b, node, change); },
        [this](ZDanteBrowse*) { ZdanteBrowseActivityCallback(); },
        [this](ZDanteBrowse*) { ZdanteBrowseSocketsChangedCallback(); });
    if (layer.ZstartBrowse(browse, browseConfig) != ZDANTE_OK)
        return false;
    stopRequested = false;
    return startThread();
}

void ZDanteBrowseProcessor::ZdestroyBrowse()
{
    auto& layer = ZDanteLayer::ZgetInstance();
    if (browse != nullptr)
    {
        layer.ZstopBrowse(browse);
        layer.ZdeleteBrowse(browse);
        browse = nullptr;
    }
    if (browseConfig != nullptr)
    {
        layer.ZdeleteBrowseConfig(browseConfig);
        browseConfig = nullptr;
    }
}

void ZDanteBrowseProcessor::ZsignalStop()
{
    stopRequested = true;
}

bool ZDanteBrowseProcessor::ZstopProcessing(int waitMilliseconds)
{
    ZsignalStop();
    signalThreadShouldExit();
    // Waited for, never killed: a thread cancelled inside a lock would leave it held for good.
    return waitForThreadToExit(waitMilliseconds);
}

//==================================================================================================

void ZDanteBrowseProcessor::ZqueueDelayedAction(ZDanteProcessDevice* device, int action)
{
    const auto due = ZmonotonicMilliseconds() + ZgetDanteTiming().delayedActionMilliseconds;
    const ZScopedLock guard(queueLock);
    if (isQueueable(device))
        delayedActions.push_back({ device, due, action });
}

void ZDanteBrowseProcessor::ZqueueConmonQuery(ZDanteProcessDevice* device, std::uint16_t messageType)
{
    const ZScopedLock guard(queueLock);
    if (isQueueable(device))
        conmonQueries.emplace_back(device, messageType);
}

void ZDanteBrowseProcessor::ZqueueKeepAliveSubscription(ZDanteProcessDevice* device)
{
    const ZScopedLock guard(queueLock);
    if (isQueueable(device))
        keepAliveQueue.emplace_back(device);
}

void ZDanteBrowseProcessor::ZqueueRePing(ZDanteProcessDevice* device)
{
    const ZScopedLock guard(queueLock);
    if (isQueueable(device))
        rePingQueue.emplace_back(device);
}

bool ZDanteBrowseProcessor::isQueueable(const ZDanteProcessDevice* device)
{
    // Checked under the queue lock: a removal marks the record before it empties the queues under
    // the same lock, so an entry is either refused here or taken out by the removal.
    return device != nullptr && ! device->ZisRemoved();
}

int ZDanteBrowseProcessor::ZgetNumQueuedJobs(const ZDanteProcessDevice* device) const
{
    const ZScopedLock guard(queueLock);
    auto count = std::count_if(delayedActions.begin(), delayedActions.end(),
                               [device](const DelayedAction& a) { return a.device.get() == device; });
    count += std::count_if(keepAliveQueue.begin(), keepAliveQueue.end(),
                           [device](const auto& ptr) { return ptr.get() == device; });
    count += std::count_if(rePingQueue.begin(), rePingQueue.end(),
                           [device](const auto& ptr) { return ptr.get() == device; });
    count += std::count_if(conmonQueries.begin(), conmonQueries.end(),
                           [device](const auto& q) { return q.first.get() == device; });
    return (int) count;
}

bool ZDanteBrowseProcessor::ZqueueManufacturerQueryIfDue(ZDanteProcessDevice* device)
{
    if (device == nullptr || device->ZisManufacturerInfoReceived())
        return false;
    const auto now = ZmonotonicMilliseconds();
    const auto deadline = device->ZgetManufacturerQueryDeadline();
    if (deadline != 0 && now < deadline)
        return false;
    ZqueueConmonQuery(device, ZDANTE_MSG_MANF_VERSIONS_QUERY);
    device->ZsetManufacturerQueryDeadline(now + juce::jmax(1, ZgetDanteTiming().manufacturerQueryMilliseconds));
    return true;
}

void ZDanteBrowseProcessor::ZcheckStalledOpens()
{
    static constexpr int checksBeforeReopen = 6;
    for (auto* device : ZDanteProcessDeviceList::ZgetInstance().ZgetAllProcessDevices())
    {
        auto* handle = device->ZgetRoutingHandle();
        if (handle == nullptr || device->ZisCapabilitiesOk() || ! device->ZisOpened()
            || device->ZgetReopenTriesLeft() <= 0)
            continue;
        const auto checks = device->ZgetOpenStallCounter();
        device->ZsetOpenStallCounter(checks + 1);
        if (checks < checksBeforeReopen)
            continue;
        device->ZsetOpenStallCounter(0);
        device->ZsetReopenTriesLeft(device->ZgetReopenTriesLeft() - 1);
        ZwriteLogString(ZLOG_WARNING,
                        "ZDanteBrowseProcessor->ZcheckStalledOpens: Reopening device:" + device->ZgetName()
                            + " tries left:" + juce::String(device->ZgetReopenTriesLeft()));
        ZDanteLayer::ZgetInstance().dr_device_close(handle);
        device->ZsetRoutingHandle(nullptr);
        ZDanteRouteProcessor::ZgetInstance().ZopenDevice(device);
    }
}

void ZDanteBrowseProcessor::ZcheckManufacturerQueries()
{
    // Only queries that went out and whose wait has passed; the first query is the browsing's.
    for (auto* device : ZDanteProcessDeviceList::ZgetInstance().ZgetAllProcessDevices())
        if (device->ZgetManufacturerQueryDeadline() != 0)
            ZqueueManufacturerQueryIfDue(device);
}

void ZDanteBrowseProcessor::ZremoveFromQueues(const ZDanteProcessDevice* device)
{
    const ZScopedLock guard(queueLock);
    auto isDevice = [device](const auto& ptr) { return ptr.get() == device; };
    delayedActions.erase(std::remove_if(delayedActions.begin(), delayedActions.end(),
                                        [&](const DelayedAction& a) { return isDevice(a.device); }),
                         delayedActions.end());
    keepAliveQueue.erase(std::remove_if(keepAliveQueue.begin(), keepAliveQueue.end(), isDevice), keepAliveQueue.end());
    rePingQueue.erase(std::remove_if(rePingQueue.begin(), rePingQueue.end(), isDevice), rePingQueue.end());
    conmonQueries.erase(
        std::remove_if(conmonQueries.begin(), conmonQueries.end(), [&](const auto& q) { return isDevice(q.first); }),
        conmonQueries.end());
}

bool ZDanteBrowseProcessor::ZprocessNextQueuedJob()
{
    // The job is taken under the lock and run outside it: it calls the processors, which have locks
    // of their own and may wait for the request pacing.
    std::function<void()> job;
    {
        const ZScopedLock guard(queueLock);
        if (! delayedActions.empty() && delayedActions.front().device != nullptr
            && ZmonotonicMilliseconds() >= delayedActions.front().due)
        {
            const auto device = delayedActions.front().device;
            const auto action = delayedActions.front().action;
            delayedActions.erase(delayedActions.begin());
            job = [device, action]
            {
                if (device->ZisRemoved())
                    return;
                auto& route = ZDanteRouteProcessor::ZgetInstance();
                if (action == actionQueryCapabilities)
                    route.ZsendRoutingCapabilitiesQurey(device.get());
                else if (action == actionOpen)
                    route.ZopenDevice(device.get());
            };
        }
        else if (! keepAliveQueue.empty() && keepAliveQueue.front() != nullptr)
        {
            auto device = keepAliveQueue.front();
            keepAliveQueue.erase(keepAliveQueue.begin());
            job = [device]
            {
                if (! device->ZisRemoved())
                    ZDanteConmonProcessor::ZgetInstance().ZregisterDeviceKeepAliveMessage(device.get());
            };
        }
        else if (! rePingQueue.empty() && rePingQueue.front() != nullptr)
        {
            auto device = rePingQueue.front();
            rePingQueue.erase(rePingQueue.begin());
            job = [device]
            {
                if (! device->ZisRemoved())
                    ZDanteRouteProcessor::ZgetInstance().ZpingDevice(device.get(), false);
            };
        }
        else if (! conmonQueries.empty() && conmonQueries.front().first != nullptr)
        {
            const auto device = conmonQueries.front().first;
            const auto type = conmonQueries.front().second;
            conmonQueries.erase(conmonQueries.begin());
            job = [device, type]
            {
                if (! device->ZisRemoved())
                    ZDanteConmonProcessor::ZgetInstance().ZsendQueryMessage(device.get(), type);
            };
        }
    }
    if (! job)
        return false;
    job();
    return true;
}

//==================================================================================================

void ZDanteBrowseProcessor::ZdanteBrowseNodeChangedHandler(ZDanteBrowse*, ZDanteBrowseNode* node,
                                                           ZDanteNodeChange change)
{
    activityFlag = true;
    auto& layer = ZDanteLayer::ZgetInstance();
    const auto kind = layer.ZgetNodeKind(node);
    const auto name = layer.ZgetNodeDeviceName(node);
    static const char* const kindTexts[] = { "Device Node", "Channel Node", "Label Node" };
    static const char* const changeTexts[] = { "ADDED", "MODIFIED", "REMOVED" };
    const juce::String kindText = kind >= 0 && kind < 3 ? kindTexts[kind] : "*** Unknown Node ***";
    const juce::String changeText = change >= 0 && change < 3 ? changeTexts[change] : "*** Unknown Change ***";
    ZwriteLogString(ZLOG_DEBUG,
                    "ZDanteBrowseProcessor->ZdanteBrowseNodeChangedHandler: Device:" + name + "->" + kindText
                        + " Changed type: " + changeText);
    if (kind == ZDANTE_NODE_DEVICE)
    {
        const bool relevant = ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice(name) != nullptr
            || (layer.ZgetNodeDeviceStatus(node) & ZDanteFlags::browseRoutable) != 0;
        if (relevant)
            listeners.ZcallListeners([&](ZDanteProcessorListener& l)
                                     { l.ZdanteDeviceNodeChangedHandler(name, change); });
    }
    else if (kind != ZDANTE_NODE_CHANNEL && kind != ZDANTE_NODE_LABEL)
        ZwriteLog(ZLOG_ERROR, "ZDanteBrowseProcessor->ZdanteBrowseNodeChangedHandler: Unknown Node type detected");
}

void ZDanteBrowseProcessor::ZdanteBrowseActivityCallback()
{
    activityFlag = true;
}

void ZDanteBrowseProcessor::ZdanteBrowseSocketsChangedCallback()
{
    browseSocketsChanged = true;
    activityFlag = true;
}

//==================================================================================================

ZDanteResult ZDanteBrowseProcessor::ZprocessSocketPass(ZDanteRuntime* runtime, ZDanteSocketSet& sockets)
{
    if (runtime == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteBase::ZprocessDanteSocket: Cannot start Processing.");
        return -1;
    }
    auto& layer = ZDanteLayer::ZgetInstance();
    const auto timing = ZgetDanteTiming();
    sockets.clear();
    int timeoutMicroseconds = timing.runtimeWaitMilliseconds * 1000;
    const auto asked = layer.ZgetRuntimeSockets(runtime, sockets, timeoutMicroseconds);
    if (asked != ZDANTE_OK)
        return asked;
    if (sockets.isEmpty())
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteBase::ZprocessDanteSocket: socket read error or interrupted");
        return layer.ZtakeLastSocketError(runtime);
    }

    // poll has no limit on descriptor numbers, unlike select's fixed set.
    std::vector<pollfd> waits;
    for (const int descriptor : sockets.read)
        waits.push_back({ descriptor, POLLIN, 0 });
    for (const int descriptor : sockets.write)
        waits.push_back({ descriptor, POLLOUT, 0 });
    if (::poll(waits.data(), (nfds_t) waits.size(), timing.socketWaitMilliseconds) < 0)
        return layer.ZtakeLastSocketError(runtime);

    ZDanteSocketSet ready;
    for (const auto& wait : waits)
    {
        if ((wait.revents & (POLLIN | POLLHUP | POLLERR)) != 0 && wait.events == POLLIN)
            ready.read.push_back(wait.fd);
        if ((wait.revents & (POLLOUT | POLLERR)) != 0 && wait.events == POLLOUT)
            ready.write.push_back(wait.fd);
    }
    return layer.ZprocessSockets(runtime, ready);
}

void ZDanteBrowseProcessor::housekeeping()
{
    ZDanteConmonProcessor::ZgetInstance().ZcheckRequestTimeOuts();
    ZDanteRouteProcessor::ZgetInstance().ZcheckRequestTimeOuts();
    ZcheckStalledOpens();
    ZcheckManufacturerQueries();
    ++housekeepingRuns;
}

void ZDanteBrowseProcessor::run()
{
    // Monotonic, so that a step of the wall clock neither stalls nor repeats housekeeping.
    auto last = ZmonotonicMilliseconds();
    if (environment == nullptr || runtime == nullptr || browseConfig == nullptr || browse == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZDanteBrowseProcessor->run: Cannot start Processing.");
        return;
    }
    auto& layer = ZDanteLayer::ZgetInstance();
    ZDanteSocketSet browseSockets;
    layer.ZregisterBrowseSockets(browse, browseSockets);
    if (stopRequested)
        return;

    ZDanteSocketSet sockets;
    while (! threadShouldExit() && ! stopRequested)
    {
        activityFlag = false;
        ZprocessSocketPass(runtime, sockets);
        if (browseSocketsChanged)
        {
            browseSockets.clear();
            layer.ZregisterBrowseSockets(browse, browseSockets);
            browseSocketsChanged = false;
        }
        if (! activityFlag && ! ZprocessNextQueuedJob())
            ZDanteRouteProcessor::ZgetInstance().ZsendNextBackgroundUpdateChannelCommand();

        const auto now = ZmonotonicMilliseconds();
        if (now > last + ZgetDanteTiming().housekeepingMilliseconds)
        {
            housekeeping();
            last = now;
        }
        ++passes;
    }
}
