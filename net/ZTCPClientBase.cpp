#include "net/ZTCPClientBase.h"

#include "app/ZLog.h"

ZTCPClientBase::ZTCPClientBase(const char* name) : className(name) {}

ZTCPClientBase::~ZTCPClientBase()
{
    tick.Zunregister();

    std::vector<std::unique_ptr<ZTCPClientConnectionBase>> left;
    for (auto& entry : connections)
        left.push_back(std::move(entry.second));
    connections.clear();
    // Not virtual from here: a subclass that hands connections to the clean-up stops first.
    left.clear();
}

juce::String ZTCPClientBase::zlogHead(const char* operation) const
{
    return juce::String(className) + "->" + operation + ": ";
}

void ZTCPClientBase::ZstartClient()
{
    tick.Zregister();
    const ZScopedLock sl(lock);
    running = true;
}

void ZTCPClientBase::ZstopClient()
{
    stop(false);
}

void ZTCPClientBase::ZstopClientNow()
{
    stop(true);
}

void ZTCPClientBase::stop(bool cutRequests)
{
    tick.Zunregister();
    {
        const ZScopedLock sl(lock);
        running = false;
    }
    // After running is cleared: no connection joins the table any more, so each one a request
    // uses is among those inactivated here.
    if (cutRequests)
        ZinactivateAllConnections();

    // No tick runs any more and no request can add a connection, so the table stays as it is and
    // its connections can be stopped outside the lock (a connection thread that calls into the
    // client meanwhile does not wait for this one).
    const auto pollMs = ZgetNetworkTiming().stopPollMs;
    for (;;)
    {
        std::vector<ZTCPClientConnectionBase*> all;
        {
            const ZScopedLock sl(lock);
            for (const auto& entry : connections)
                all.push_back(entry.second.get());
        }
        bool settled = true;
        for (auto* connection : all)
            settled = zstopConnectionWork(*connection) && settled;
        {
            const ZScopedLock sl(lock);
            for (const auto& entry : connections)
                settled = settled && entry.second->ZgetBusyCount() <= 0;
        }
        if (settled)
            break;
        juce::Thread::sleep(pollMs);
    }

    std::vector<std::unique_ptr<ZTCPClientConnectionBase>> ending;
    {
        const ZScopedLock sl(lock);
        for (auto& entry : connections)
            ending.push_back(std::move(entry.second));
        connections.clear();
    }
    disposeAll(ending);
}

void ZTCPClientBase::ZinactivateAllConnections()
{
    const ZScopedLock sl(lock);
    ++inactivations;
    for (auto& entry : connections)
        entry.second->ZclearActive();
}

void ZTCPClientBase::ZnetworkTimerCallback()
{
    const auto tickMs = ZgetNetworkTiming().tickIntervalMs;
    std::vector<std::unique_ptr<ZTCPClientConnectionBase>> retired;
    {
        const ZScopedLock sl(lock);
        takeOutLocked([&](ZTCPClientConnectionBase& c) { return c.zisRetirable(idleLimit, tickMs); }, retired);

        for (auto it = failures.begin(); it != failures.end();)
        {
            if (it->second >= 2)
            {
                --it->second;
                ++it;
            }
            else
                it = failures.erase(it);
        }
    }
    disposeAll(retired);
}

bool ZTCPClientBase::ZisRunning() const
{
    const ZScopedLock sl(lock);
    return running;
}

int ZTCPClientBase::ZgetNumConnections() const
{
    const ZScopedLock sl(lock);
    return static_cast<int>(connections.size());
}

int ZTCPClientBase::ZgetNumRefusedAddresses() const
{
    const ZScopedLock sl(lock);
    return static_cast<int>(failures.size());
}

ZTCPClientConnectionBase* ZTCPClientBase::holdLocked(ZTCPClientConnectionBase& connection, bool retireWhenIdle)
{
    if (! connection.ZisActive())
        return nullptr;
    connection.ZincrementBusy();
    connection.ZsetRetireWhenIdle(retireWhenIdle);
    return &connection;
}

bool ZTCPClientBase::zhasConnection(const juce::String& key) const
{
    const ZScopedLock sl(lock);
    return running && connections.count(key) != 0;
}

bool ZTCPClientBase::zstopConnectionWork(ZTCPClientConnectionBase&)
{
    return true;
}

ZTCPClientConnectionBase* ZTCPClientBase::zgetConnection(const juce::String& key, const Opener& open,
                                                         bool retireWhenIdle, bool* created, const Accept& accept)
{
    if (created != nullptr)
        *created = false;
    const auto refuse = [this]
    { ZwriteLogString(ZLOG_WARNING, zlogHead("zgetConnection") + "TCP client service NOT running or exiting!"); };
    std::uint64_t inactivationsBefore = 0;
    {
        const ZScopedLock sl(lock);
        if (! running)
        {
            refuse();
            return nullptr;
        }
        if (const auto found = connections.find(key); found != connections.end())
            return accept && ! accept(*found->second) ? nullptr : holdLocked(*found->second, retireWhenIdle);
        if (failures.count(key) != 0 || ! open)
            return nullptr;
        inactivationsBefore = inactivations;
    }

    if (created != nullptr)
        *created = true;
    auto fresh = open();
    if (fresh != nullptr)
        fresh->ZsetTraceMasker(traceMasker.load());
    ZTCPClientConnectionBase* held = nullptr;
    {
        const ZScopedLock sl(lock);
        if (! running)
            refuse();
        else if (const auto found = connections.find(key); found != connections.end())
        {
            // another caller connected meanwhile
            if (! accept || accept(*found->second))
                held = holdLocked(*found->second, retireWhenIdle);
            if (created != nullptr)
                *created = false;
        }
        else if (fresh == nullptr || ! fresh->ZisActive())
            failures.emplace(key, ZgetNetworkTiming().failureBackoffTicks);
        else if (inactivations != inactivationsBefore)
        {
            // Inactivated while it connected: the request fails, the address is not counted as
            // failing, and the connection goes below.
        }
        else
        {
            held = holdLocked(*fresh, retireWhenIdle);
            connections.emplace(key, std::move(fresh));
        }
    }
    if (fresh != nullptr)
        zdisposeConnection(std::move(fresh));
    return held;
}

void ZTCPClientBase::takeOutLocked(const std::function<bool(ZTCPClientConnectionBase&)>& taken,
                                   std::vector<std::unique_ptr<ZTCPClientConnectionBase>>& out)
{
    for (auto it = connections.begin(); it != connections.end();)
    {
        if (taken(*it->second))
        {
            out.push_back(std::move(it->second));
            it = connections.erase(it);
        }
        else
            ++it;
    }
}

void ZTCPClientBase::zremoveConnection(ZTCPClientConnectionBase* connection)
{
    std::vector<std::unique_ptr<ZTCPClientConnectionBase>> removed;
    {
        const ZScopedLock sl(lock);
        takeOutLocked([connection](ZTCPClientConnectionBase& c) { return &c == connection; }, removed);
    }
    disposeAll(removed);
}

void ZTCPClientBase::zreleaseConnection(ZTCPClientConnectionBase* connection)
{
    if (connection == nullptr)
        return;
    const ZScopedLock sl(lock);
    connection->ZdecrementBusy();
}

void ZTCPClientBase::zdisposeConnection(std::unique_ptr<ZTCPClientConnectionBase> connection)
{
    connection.reset();
}

void ZTCPClientBase::disposeAll(std::vector<std::unique_ptr<ZTCPClientConnectionBase>>& ending)
{
    for (auto& connection : ending)
        zdisposeConnection(std::move(connection));
    ending.clear();
}
