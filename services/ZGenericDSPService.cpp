#include "services/ZGenericDSPService.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "net/ZNetworkGuard.h"
#include "net/ZNetworkTiming.h"
#include "net/ZTCPGenericClient.h"
#include "net/ZUDPClient.h"
#include "net/ZUDPGenericServer.h"
#include "platform/ZProcessInstance.h"
#include "text/ZTextLookup.h"
#include "thirdparty/protocol/ZGenericMessage.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <algorithm>

namespace
{
ZProcessInstance<ZGenericDSPService>& processGenericDSPService()
{
    static ZProcessInstance<ZGenericDSPService> slot;
    return slot;
}
} // namespace

ZGenericDSPService* ZGenericDSPService::ZgetInstance()
{
    return processGenericDSPService().Zget();
}

void ZGenericDSPService::ZshutdownInstance()
{
    // Outside the slot's lock: stopping waits for threads that may ask for the instance.
    if (const auto ending = processGenericDSPService().ZtakeForShutdown())
        ending->ZstopService();
}

void ZGenericDSPService::ZallowRestart()
{
    processGenericDSPService().ZallowRestart();
}

ZGenericDSPService::ZGenericDSPService() : juce::Thread(threadName) {}

ZGenericDSPService::~ZGenericDSPService()
{
    stopFlag = true;
    stopThread(ZgetNetworkTiming().genericServiceStopLimitMs);
    ZclearGenericProtocolProcessing();
    ZshutdownClients();
    const ZScopedLock table(tableLock);
    zpurgeRetiredSets();
}

juce::String ZGenericDSPService::ZkeyOf(const juce::String& address, int port)
{
    return address + ":" + juce::String(port);
}

//==============================================================================
void ZGenericDSPService::ZstartService()
{
    ZcreateClients();
    stopFlag = true;
    ZclearGenericProtocolProcessing();
    stopFlag = false;
    startThread();
}

void ZGenericDSPService::ZstopService()
{
    stopFlag = true;
    ZclearGenericProtocolProcessing();
    signalThreadShouldExit();
    notify();
    stopThread(ZgetNetworkTiming().genericServiceStopLimitMs);
    ZshutdownClients();
}

void ZGenericDSPService::ZcreateClients()
{
    ZshutdownClients();
    auto tcp = std::make_shared<ZTCPGenericClient>();
    tcp->ZsetIdleLimit(ZgetNetworkTiming().genericServiceIdleLimitMs);
    tcp->ZaddListener(this);
    tcp->ZstartClient();
    auto udp = std::make_shared<ZUDPClient>(0);
    udp->ZstartClient();

    const std::lock_guard<std::mutex> guard(clientLock);
    tcpClient = std::move(tcp);
    udpClient = std::move(udp);
}

void ZGenericDSPService::ZshutdownClients()
{
    std::shared_ptr<ZTCPGenericClient> tcp;
    std::shared_ptr<ZUDPClient> udp;
    {
        const std::lock_guard<std::mutex> guard(clientLock);
        tcp = std::move(tcpClient);
        udp = std::move(udpClient);
    }
    // Stopped outside the client lock: a stop waits for the sends in flight, whose callers may be
    // about to take that lock.
    if (tcp != nullptr)
    {
        tcp->ZinactivateAllConnections();
        tcp->ZstopClient();
        tcp->ZremoveListener(this);
    }
    if (udp != nullptr)
        udp->ZstopClient();
}

std::shared_ptr<ZTCPGenericClient> ZGenericDSPService::getTCPClient() const
{
    const std::lock_guard<std::mutex> guard(clientLock);
    return tcpClient;
}

std::shared_ptr<ZUDPClient> ZGenericDSPService::getUDPClient() const
{
    const std::lock_guard<std::mutex> guard(clientLock);
    return udpClient;
}

//==============================================================================
bool ZGenericDSPService::ZregisterGenericProtocolProcessing(const juce::String& address,
                                                            const ZGenericProtocolDescription* description,
                                                            const ZAttributeValueList* deviceKeyValues,
                                                            juce::String& error)
{
    if (description == nullptr)
        return false;

    const std::lock_guard<std::mutex> registering(registrationLock);
    const auto udpKey = ZkeyOf(address, description->ZgetUDPServerPort());
    int boundPort = 0;
    if (description->ZgetNeedUDPServer())
    {
        if (! zstartUDPServer(address, description, boundPort))
        {
            error = ZgetMessageText(239) + udpKey;
            return false;
        }
        const ZScopedLock table(tableLock);
        udpProtocols[udpKey] = description;
        udpMessageStates.emplace(udpKey, 0);
        buildSet(SetKind::incoming, false, udpIncomingSets, udpKey, udpKey, address, description->ZgetUDPServerPort(),
                 0, *description, deviceKeyValues);
    }

    if (description->ZgetTransport() == Z_TRANSPORT_TCP)
    {
        if (! registerTCP(address, *description, deviceKeyValues, error))
            return false;
    }
    else if (description->ZgetTransport() == Z_TRANSPORT_UDP)
    {
        // Without a server of its own the set needs a key that no other registration shares and
        // that no incoming message can ever carry.
        const auto periodicKey =
            description->ZgetNeedUDPServer() ? udpKey : ZkeyOf(address, description->ZgetRemotePort()) + ":periodic";
        const ZScopedLock table(tableLock);
        buildSet(SetKind::periodic, false, udpPeriodicSets, periodicKey, periodicKey, address,
                 description->ZgetRemotePort(), boundPort, *description, deviceKeyValues);
    }

    {
        const ZScopedLock table(tableLock);
        enabled = true;
    }
    // The thread sleeps while there is nothing periodic to send.
    notify();
    return true;
}

bool ZGenericDSPService::registerTCP(const juce::String& address, const ZGenericProtocolDescription& description,
                                     const ZAttributeValueList* deviceKeyValues, juce::String& error)
{
    const auto tcpKey = ZkeyOf(address, description.ZgetRemotePort());
    const int port = description.ZgetRemotePort();
    std::vector<juce::MemoryBlock> messages;
    std::vector<int> gaps;
    {
        const ZScopedLock table(tableLock);
        const auto known = tcpProtocols.find(tcpKey);
        if (known != tcpProtocols.end() && known->second != &description)
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZGenericDSPService::ZregisterGenericProtocolProcessing: *** multiple TCP protocol "
                            "registered to same IP address:"
                                + tcpKey);
            error = ZgetMessageText(236) + address;
            return false;
        }

        tcpProtocols[tcpKey] = &description;
        tcpMessageStates.emplace(tcpKey, 0);
        buildSet(SetKind::incoming, true, tcpIncomingSets, tcpKey, tcpKey, address, port, 0, description,
                 deviceKeyValues);
        buildSet(SetKind::start, true, tcpStartSets, tcpKey, tcpKey, address, port, 0, description, deviceKeyValues);
        buildSet(SetKind::periodic, true, tcpPeriodicSets, tcpKey, tcpKey, address, port, 0, description,
                 deviceKeyValues);
        const auto start = tcpStartSets.find(tcpKey);
        if (start == tcpStartSets.end())
            return true;
        const auto& schedule = start->second->schedule;
        for (int i = 0; i < schedule.ZgetNumMessages(); ++i)
        {
            messages.emplace_back(schedule.ZgetMessageBytes(i), size_t(schedule.ZgetMessageLength(i)));
            gaps.push_back(schedule.ZgetSendGap(i));
        }
    }

    // Sent outside the table lock: a connection's reader thread takes that lock inside its
    // listener pass, and opening the connection adds to that pass's list.
    const auto client = getTCPClient();
    if (client == nullptr)
        return true;
    if (client->ZsendStartupMessage(address, port, &description, ! description.ZgetKeepTCPConnection(), messages,
                                    gaps))
        return true;

    ZwriteLogString(ZLOG_ERROR,
                    "ZGenericDSPService->ZregisterGenericProtocolProcessing: Error sending TCP Startup message! "
                    "Skipping");
    error = ZgetMessageText(237) + tcpKey + ZgetMessageText(238);
    client->ZcloseConnection(address, port, &description);
    return false;
}

void ZGenericDSPService::buildSet(SetKind kind, bool tcp, SetMap& map, const juce::String& key,
                                  const juce::String& stateKey, const juce::String& address, int port, int localPort,
                                  const ZGenericProtocolDescription& description,
                                  const ZAttributeValueList* deviceKeyValues)
{
    if (map.count(key) != 0)
        return;

    auto set = std::make_unique<MessageSet>(&description, address, port, localPort);
    auto identity = std::make_unique<ZDSPGenericParameterID>();
    description.ZbuildDefaultKeyParamID(identity.get());
    if (deviceKeyValues != nullptr)
        identity->ZgetDeviceAttributes().ZcopyFrom(deviceKeyValues);
    identity->ZsetIPAddress(address);

    auto& states = tcp ? tcpMessageStates : udpMessageStates;
    juce::int32 state = states.count(stateKey) != 0 ? states[stateKey] : 0;
    const juce::int32 stateBefore = state;

    const auto addLoaded = [&](const ZGenericOutMessage& out, int period, int offset)
    {
        if (out.ZgetMessage() == nullptr)
            return;
        auto message = std::make_unique<ZGenericMessage>(out.ZgetMessage());
        int length = 0;
        if (! message->ZloadMessageParamID(identity.get(), nullptr, juce::var(), juce::var(localPort), state)
            || message->ZgenerateMessageBuffer(length) == nullptr)
            return; // the message logged why
        set->schedule.ZaddMessage(message, period, offset, out.ZgetSendGap());
    };

    switch (kind)
    {
        case SetKind::incoming:
            for (auto* report : description.ZgetIncomingMessages())
            {
                if (report == nullptr)
                    continue;
                auto message = std::make_unique<ZGenericMessage>(report);
                set->schedule.ZaddMessage(message, -1, -1, 0);
            }
            break;
        case SetKind::start:
            for (const auto& out : description.ZgetTCPStartMessages())
                addLoaded(*out, -1, -1);
            break;
        case SetKind::periodic:
            for (const auto& out : tcp ? description.ZgetTCPPeriodicMessages() : description.ZgetUDPPeriodicMessages())
                addLoaded(*out, out->ZgetPeriod(), out->ZgetStartOffset());
            break;
    }
    if (state != stateBefore)
        states[stateKey] = state;

    set->schedule.ZsetParamID(std::move(identity));
    map[key] = set.get();
    messageSets.push_back(std::move(set));
}

bool ZGenericDSPService::zstartUDPServer(const juce::String& address, const ZGenericProtocolDescription* description,
                                         int& boundPort)
{
    if (description == nullptr)
        return false;
    const int port = description->ZgetUDPServerPort();
    const auto key = ZkeyOf(address, port);
    {
        const ZScopedLock table(tableLock);
        if (boundPorts.count(key) != 0 || udpServers.count(key) != 0)
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZGenericDSPService::zstartUDPServer: *** UDP port already used" + juce::String(port));
            return false;
        }
    }

    // Made and given its listener outside the table lock, which the server's thread takes inside
    // its listener pass; the registration lock keeps another start for the key away meanwhile.
    bool ok = false;
    auto server = std::make_unique<ZUDPGenericServer>(address, port, description, ok);
    if (! ok)
        return false;
    boundPort = server->ZgetBoundPort();
    // Messages carry the port the server reports; with a system-chosen port that must stay the
    // configured one, or they would never find the registration's key.
    server->ZsetPort(port);
    server->ZaddListener(this);
    auto* started = server.get();
    {
        const ZScopedLock table(tableLock);
        serversByPort.emplace(boundPort, started);
        boundPorts[key] = boundPort;
        udpServers[key] = std::move(server);
    }
    started->startThread();
    return true;
}

//==============================================================================
bool ZGenericDSPService::ZclearGenericProtocolProcessing()
{
    const std::lock_guard<std::mutex> registering(registrationLock);
    {
        const ZScopedLock table(tableLock);
        enabled = false;
    }
    if (const auto client = getTCPClient())
        client->ZinactivateAllConnections();

    const ZScopedLock send(sendLock);
    std::map<juce::String, std::unique_ptr<ZUDPGenericServer>> servers;
    {
        const ZScopedLock table(tableLock);
        servers.swap(udpServers);
        boundPorts.clear();
        serversByPort.clear();
    }
    // Outside the table lock: a server's thread may be waiting for it inside its listener call.
    const int stopLimit = ZgetNetworkTiming().clientThreadStopLimitMs;
    for (auto& entry : servers)
    {
        entry.second->ZremoveListener(this);
        entry.second->ZstopServer();
        entry.second->stopThread(stopLimit);
    }
    servers.clear();

    {
        const ZScopedLock table(tableLock);
        retireAllLocked();
        zpurgeRetiredSets();
    }
    // A set still busy stays retired until the thread's next purge, which needs the thread awake.
    notify();
    return true;
}

void ZGenericDSPService::retireAllLocked()
{
    for (auto* map : { &tcpIncomingSets, &tcpStartSets, &tcpPeriodicSets, &udpIncomingSets, &udpPeriodicSets })
    {
        for (auto& entry : *map)
            entry.second->retired = true;
        map->clear();
    }
    tcpProtocols.clear();
    tcpMessageStates.clear();
    udpProtocols.clear();
    udpMessageStates.clear();
}

void ZGenericDSPService::zpurgeRetiredSets()
{
    const ZScopedLock table(tableLock);
    messageSets.erase(std::remove_if(messageSets.begin(), messageSets.end(),
                                     [](const std::unique_ptr<MessageSet>& set)
                                     { return set->retired && ! set->schedule.ZisBusy(); }),
                      messageSets.end());
}

int ZGenericDSPService::ZgetNumMessageSets() const
{
    const ZScopedLock table(tableLock);
    return int(messageSets.size());
}

int ZGenericDSPService::ZgetBoundPort(const juce::String& address, int udpServerPort) const
{
    const ZScopedLock table(tableLock);
    const auto found = boundPorts.find(ZkeyOf(address, udpServerPort));
    return found != boundPorts.end() ? found->second : -1;
}

bool ZGenericDSPService::ZhasServerOnPort(int boundPort) const
{
    const ZScopedLock table(tableLock);
    return serversByPort.count(boundPort) != 0;
}

//==============================================================================
void ZGenericDSPService::ZgenericMessageHandler(int transport, const juce::String& address, int port, const void* data,
                                                int length)
{
    if (stopFlag || data == nullptr || length <= 0)
        return;
    const bool tcp = transport == ZGENERIC_TCP;
    const auto key = ZkeyOf(address, port);
    const ZGenericProtocolDescription* description = nullptr;
    MessageSet* set = nullptr;
    {
        const ZScopedLock table(tableLock);
        const auto& protocols = tcp ? tcpProtocols : udpProtocols;
        const auto& sets = tcp ? tcpIncomingSets : udpIncomingSets;
        const auto protocol = protocols.find(key);
        const auto incoming = sets.find(key);
        if (protocol == protocols.end() || incoming == sets.end()
            || incoming->second->schedule.ZgetParamID() == nullptr)
            return;
        // A message that finds the previous one still being handled is dropped, not queued.
        if (! incoming->second->schedule.ZtrySetBusy(true))
            return;
        description = protocol->second;
        set = incoming->second;
    }

    ZrunGuarded("ZGenericDSPService->ZgenericMessageHandler: Exception detected! Skipping message...",
                [&]
                {
                    auto* identity = set->schedule.ZgetParamID();
                    description->ZbuildDefaultKeyParamID(identity);
                    identity->ZsetDeviceID(juce::int64(ZparseIPToInt(address)));
                    if (description->ZgetZPSpecialHandling())
                        zdecodeLegacyMessage(description, identity, data, length);
                    else
                        matchReportMessages(*set, *description, data, length);
                });
    set->schedule.ZsetBusy(false);
}

void ZGenericDSPService::matchReportMessages(MessageSet& set, const ZGenericProtocolDescription&, const void* data,
                                             int length)
{
    auto& schedule = set.schedule;
    for (int i = 0; i < schedule.ZgetNumMessages() && ! stopFlag; ++i)
    {
        auto* message = schedule.ZgetMessage(i);
        if (message == nullptr || ! message->ZinterpretMessageBuffer(data, length))
            continue;
        for (const auto& proxy : message->ZgetDescription()->ZgetProcessProxies())
        {
            juce::var value;
            if (! message->ZreadMessageProxyParam(proxy.get(), schedule.ZgetParamID(), value) || value.isVoid())
                continue;
            schedule.ZgetParamID()->ZupdateParamKey();
            report(schedule.ZgetParamID(), value, proxy->ZgetCreateProxyIfNeeded());
        }
        return; // only the first report message that accepts the bytes counts
    }
}

void ZGenericDSPService::report(ZDSPGenericParameterID* identity, const juce::var& value, bool create)
{
    dspListeners.ZcallLastToFirst([&](ZGenericDSPServiceListener& listener)
                                  { listener.ZDSPGenericDataUpdated(identity, value, create); });
}

//==============================================================================
void ZGenericDSPService::run()
{
    stopFlag = false;
    const auto timing = ZgetNetworkTiming();
    const int tick = std::max(1, timing.genericServiceTickMs);
    int sincePurge = 0;
    while (! threadShouldExit() && ! stopFlag)
    {
        // An idle program must not wake five times a second for nothing: without periodic messages
        // or sets waiting for their purge the thread sleeps until a registration, a clearing or the
        // stop wakes it.
        if (! hasPeriodicWork())
        {
            wait(-1);
            continue;
        }
        wait(tick);
        if (threadShouldExit() || stopFlag)
            break;
        const bool ok = ZrunGuarded("ZGenericDSPService->run: Exception detected! Skipping...",
                                    [&]
                                    {
                                        const auto tcp = getTCPClient();
                                        for (auto* set : collectPeriodicSets(true))
                                            sendPeriodicSet(*set, true, tcp.get(), nullptr);
                                        const auto udp = getUDPClient();
                                        for (auto* set : collectPeriodicSets(false))
                                            sendPeriodicSet(*set, false, nullptr, udp.get());
                                    });
        if (! ok)
            return;
        sincePurge += tick;
        // A clearing that came while a set was being sent left it retired but busy; it goes as soon
        // as it is free, not at the next purge a minute later, during which the thread would go on
        // ticking for it.
        if (sincePurge > timing.genericServicePurgeMs || hasRetiredSets())
        {
            zpurgeRetiredSets();
            sincePurge = 0;
        }
    }
}

bool ZGenericDSPService::hasPeriodicWork() const
{
    const ZScopedLock table(tableLock);
    if (enabled)
        for (const auto* map : { &tcpPeriodicSets, &udpPeriodicSets })
            for (const auto& entry : *map)
                if (entry.second->schedule.ZgetNumMessages() > 0)
                    return true;
    return hasRetiredSets();
}

bool ZGenericDSPService::hasRetiredSets() const
{
    const ZScopedLock table(tableLock);
    return std::any_of(messageSets.begin(), messageSets.end(),
                       [](const std::unique_ptr<MessageSet>& set) { return set->retired; });
}

std::vector<ZGenericDSPService::MessageSet*> ZGenericDSPService::collectPeriodicSets(bool tcp)
{
    std::vector<MessageSet*> collected;
    const bool hasClient = tcp ? getTCPClient() != nullptr : getUDPClient() != nullptr;
    const ZScopedLock table(tableLock);
    if (! hasClient || ! enabled)
        return collected;
    for (auto& entry : tcp ? tcpPeriodicSets : udpPeriodicSets)
        if (entry.second->schedule.ZtrySetBusy(true))
            collected.push_back(entry.second);
    return collected;
}

void ZGenericDSPService::sendPeriodicSet(MessageSet& set, bool tcp, ZTCPGenericClient* tcpClientNow,
                                         ZUDPClient* udpClientNow)
{
    auto& schedule = set.schedule;
    const auto send = [&]
    {
        for (int i = 0; i < schedule.ZgetNumMessages(); ++i)
        {
            if (! schedule.ZisMessageDue(i))
                continue;
            // Failures are logged by the transports; the next message still goes.
            if (tcp && tcpClientNow != nullptr)
                tcpClientNow->ZsendMessage(schedule.ZgetDeviceAddress(), schedule.ZgetPort(), schedule.ZgetProtocol(),
                                           false, schedule.ZgetMessageBytes(i), schedule.ZgetMessageLength(i));
            else if (! tcp)
                sendUDPLocked(schedule.ZgetDeviceAddress(), schedule.ZgetPort(), schedule.ZgetTag(),
                              schedule.ZgetMessageBytes(i), schedule.ZgetMessageLength(i), udpClientNow);
            const int gap = schedule.ZgetSendGap(i);
            if (i + 1 < schedule.ZgetNumMessages() && gap > 0)
                wait(gap);
        }
    };
    if (tcp)
        ZrunGuarded("ZGenericDSPService->run: Exception detected! Skipping...", send);
    else
    {
        const ZScopedLock sendGuard(sendLock);
        ZrunGuarded("ZGenericDSPService->run: Exception detected! Skipping...", send);
    }
    schedule.ZsetBusy(false);
}

bool ZGenericDSPService::sendUDPLocked(const juce::String& address, int port, int localPort, const void* data, int size,
                                       ZUDPClient* udpClientNow)
{
    ZUDPGenericServer* server = nullptr;
    if (localPort > 0)
    {
        const ZScopedLock table(tableLock);
        const auto found = serversByPort.find(localPort);
        if (found != serversByPort.end())
            server = found->second;
    }
    // The server cannot go meanwhile: clearing deletes servers under the send lock, which the
    // caller holds.
    if (server != nullptr)
        return server->ZsendMessage(address, port, data, size);
    return udpClientNow != nullptr && udpClientNow->ZsendMessage(address, port, localPort, data, size);
}
