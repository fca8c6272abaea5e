#include "controlblocks/ZCTLTCPBlocks.h"

#include "app/ZLog.h"
#include "controlblocks/ZCTLRunStep.h"
#include "controlblocks/ZCTLRunTime.h"
#include "net/ZTCPControllerClient.h"
#include "net/ZTCPControllerProcessor.h"
#include "net/ZTCPServer.h"

using namespace ZCTLRunTime;

//==============================================================================
ZCTLBTCPIN_CComponent::ZCTLBTCPIN_CComponent() : ZCTLNetworkComponent("ZCTLBTCPIN_CComponent") {}

ZCTLBTCPIN_CComponent::~ZCTLBTCPIN_CComponent()
{
    ZterminateProcessControl();
}

int ZCTLBTCPIN_CComponent::ZtimeoutOfChoice(int choice) noexcept
{
    switch (choice)
    {
        case 0:
            return 10000;
        case 1:
            return 60000;
        case 2:
            return 300000;
        case 3:
            return 0;
        default:
            return -1;
    }
}

void ZCTLBTCPIN_CComponent::ZinitializeProcessControl()
{
    ZterminateProcessControl();
    txPath = ZmakeParameterPath(*this, 0);
    rxPath = ZmakeParameterPath(*this, 1);
    port = zreadPort(2, defaultPort);
    sendToAll = zreadInteger(3, 0) == 0;
    // A choice that is none keeps the time-out the block had (10000 ms before any).
    if (const int timeout = ZtimeoutOfChoice(zreadInteger(4, 1)); timeout >= 0)
        timeoutMs = timeout;

    if (port > 0)
    {
        bool ok = false;
        auto made = std::make_unique<ZTCPServer>(port, ZTCPServer::controllerKind, ok);
        if (! ok)
        {
            zlogError("ZCTLBTCPIN_CComponent::ZinitializeProcessControl: Error setting up TCP Server Port : "
                      + juce::String(port));
            return;
        }
        made->ZsetIdleTimeout(timeoutMs);
        made->ZaddListener(this);
        made->startThread();
        const ZScopedLock lock(ZgetBlockLock());
        server = std::move(made);
    }
    ZCTLNetworkComponent::ZinitializeProcessControl();
}

void ZCTLBTCPIN_CComponent::ZterminateProcessControl()
{
    std::unique_ptr<ZTCPServer> stopping;
    {
        const ZScopedLock lock(ZgetBlockLock());
        stopping = std::move(server);
    }
    if (stopping != nullptr)
    {
        // The processors' sockets are closed and their threads ended first, so no peer keeps the
        // end waiting; the listener goes once the accept thread has stopped.
        stopping->ZstopServer();
        ZendThread(*stopping);
        stopping->ZremoveListener(this);
        stopping.reset();
    }
    txPath.clear();
    rxPath.clear();
    port = defaultPort;
    sendToAll = false;
    {
        const ZScopedLock lock(zgetReceiveLock());
        connections.clear();
        connectionIds.ZremoveAllIDs();
        lastConnection = -1;
    }
    zclearTraffic();
}

bool ZCTLBTCPIN_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    const int input = ZgetInputBuffer(0);
    return zhasQueued()
        || (juce::isPositiveAndBelow(input, changedFlags.size()) && changedFlags.getUnchecked(input) != 0);
}

void ZCTLBTCPIN_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void*,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    juce::MemoryBlock bytes;
    if (ztakeInput(step, 0, txPath, bytes) && server != nullptr && bytes.getSize() > 0)
    {
        if (sendToAll)
        {
            server->ZsendMessageToAllConnections(bytes.getData(), (int) bytes.getSize());
        }
        else
        {
            int target = -1;
            {
                const ZScopedLock lock(zgetReceiveLock());
                if (connections.count(lastConnection) != 0)
                    target = lastConnection;
            }
            if (target >= 0)
                server->ZsendMessageToProcessor(target, bytes.getData(), (int) bytes.getSize());
        }
    }
    zhandOnReceived(step, 0, rxPath);
    zfinishRun();
}

void ZCTLBTCPIN_CComponent::ZupdateControlParameter(juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                    const juce::String& value)
{
    if (channel != blockChannel)
        return;
    if (parameter == 3)
        sendToAll = value == "0";
    else if (parameter == 4)
    {
        if (const int timeout = ZtimeoutOfChoice(ZparseInteger(value)); timeout >= 0)
        {
            timeoutMs = timeout;
            const ZScopedLock lock(ZgetBlockLock());
            if (server != nullptr)
                server->ZsetIdleTimeout(timeout);
        }
    }
    ZCTLNetworkComponent::ZupdateControlParameter(channel, aux, parameter, value);
}

void ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int)
{
    if (dynamic_cast<ZTCPControllerProcessor*>(processor) == nullptr)
    {
        zlogError("ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler: Invalid Protocol");
        return;
    }
    const ZScopedLock lock(zgetReceiveLock());
    for (const auto& [id, known] : connections)
    {
        if (known == processor)
        {
            zlogError("ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler: duplicate TCP connection detected. ignore "
                      "this new one!");
            return;
        }
    }
    const auto id = connectionIds.ZgetNextID(processor);
    if (id == 0 || id > (juce::uint32) std::numeric_limits<int>::max() || connections.count((int) id) != 0)
    {
        zlogError("ZCTLBTCPIN_CComponent::ZtcpConnectionCreatedHandler: Cannot obtain next unique ID. ignore this "
                  "connection");
        return;
    }
    processor->ZsetConnectionID((int) id);
    connections[(int) id] = processor;
}

void ZCTLBTCPIN_CComponent::ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int)
{
    if (dynamic_cast<ZTCPControllerProcessor*>(processor) == nullptr)
    {
        zlogError("ZCTLBTCPIN_CComponent::ZtcpConnectionRemovedHandler: Invalid Protocol");
        return;
    }
    const ZScopedLock lock(zgetReceiveLock());
    const int id = processor->ZgetConnectionID();
    const auto found = connections.find(id);
    if (found == connections.end() || found->second != processor)
    {
        zlogError("ZCTLBTCPIN_CComponent::ZtcpConnectionRemovedHandler: Cannot location connection to remote. Ignore!");
        return;
    }
    connections.erase(found);
    connectionIds.ZremoveID((juce::uint32) id);
}

void ZCTLBTCPIN_CComponent::ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length,
                                               juce::MemoryBlock&, int& replyLength, bool& flag)
{
    replyLength = 0;
    flag = false;
    const int size = juce::jmin(length, (int) message.getSize());
    if (size <= 0)
        return;
    {
        const ZScopedLock lock(zgetReceiveLock());
        lastConnection = connectionId;
    }
    zqueueReceived(message.getData(), size);
}

int ZCTLBTCPIN_CComponent::ZgetNumConnections() const
{
    const ZScopedLock lock(zgetReceiveLock());
    return (int) connections.size();
}

int ZCTLBTCPIN_CComponent::ZgetLastConnection() const
{
    const ZScopedLock lock(zgetReceiveLock());
    return lastConnection;
}

bool ZCTLBTCPIN_CComponent::ZhasServer() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return server != nullptr;
}

int ZCTLBTCPIN_CComponent::ZgetServerPort() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return server != nullptr ? server->ZgetPort() : -1;
}

int ZCTLBTCPIN_CComponent::ZgetServerIdleTimeout() const
{
    const ZScopedLock lock(ZgetBlockLock());
    return server != nullptr ? server->ZgetIdleTimeout() : -1;
}

//==============================================================================
ZCTLBTCPOUTCComponent::ZCTLBTCPOUTCComponent() : ZCTLNetworkComponent("ZCTLBTCPOUTCComponent") {}

ZCTLBTCPOUTCComponent::~ZCTLBTCPOUTCComponent()
{
    ZterminateProcessControl();
}

void ZCTLBTCPOUTCComponent::ZinitializeProcessControl()
{
    ZterminateProcessControl();
    txPath = ZmakeParameterPath(*this, 0);
    rxPath = ZmakeParameterPath(*this, 1);
    connectingPath = ZmakeParameterPath(*this, 2);
    connectedPath = ZmakeParameterPath(*this, 3);
    address = zreadText(4);
    port = zreadPort(5, defaultPort);
    keepConnected = zreadInteger(6, 1) == 1;
    if (address.isEmpty() || port <= 0)
    {
        zlogError("ZCTLBTCPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : "
                  + juce::String(port));
        return;
    }
    client = std::make_unique<ZTCPControllerClient>();
    client->ZaddListener(this);
    client->ZstartClient();
    ZCTLNetworkComponent::ZinitializeProcessControl();
}

void ZCTLBTCPOUTCComponent::ZterminateProcessControl()
{
    if (client != nullptr)
    {
        // Inactive connections refuse new work; the stop closes their sockets and ends their
        // threads, after which no message reaches this block.
        client->ZinactivateAllConnections();
        client->ZstopClient();
        client->ZremoveListener(this);
        client.reset();
    }
    txPath.clear();
    rxPath.clear();
    connectingPath.clear();
    connectedPath.clear();
    address.clear();
    port = defaultPort;
    keepConnected = true;
    lastConnecting = false;
    lastConnected = false;
    zclearTraffic();
}

bool ZCTLBTCPOUTCComponent::ZneedsProcessing(const juce::Array<juce::uint8>&)
{
    return true;
}

void ZCTLBTCPOUTCComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void*,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    zhandOnReceived(step, rxOutput, rxPath);

    bool connecting = false;
    juce::MemoryBlock bytes;
    if (ztakeInput(step, 0, txPath, bytes) && client != nullptr)
        client->ZsendMessage(address, port, ! keepConnected, bytes.getData(), (int) bytes.getSize(), connecting);

    if (connecting != lastConnecting)
    {
        lastConnecting = connecting;
        step.ZwriteLogic(connectingOutput, connecting, connectingPath);
    }
    const bool connected = client != nullptr && client->ZisConnected(address, port, ! keepConnected);
    if (connected != lastConnected)
    {
        lastConnected = connected;
        step.ZwriteLogic(connectedOutput, connected, connectedPath);
    }
    zfinishRun();
}

void ZCTLBTCPOUTCComponent::ZgenericMessageHandler(int, const juce::String&, int, const void* data, int length)
{
    zqueueReceived(data, length);
}
