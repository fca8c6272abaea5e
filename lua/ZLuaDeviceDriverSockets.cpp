#include "lua/ZLuaDeviceDriverProcessor.h"

#include "app/ZLog.h"
#include "lua/detail/ZLuaDriverSocket.h"

#include <lua.hpp>

// The TCP and UDP servers and clients of a driver script. Every operation takes ZLuaGlobalLock
// (again: the script holds it already), which guards the socket tables, the id pools and the UDP
// client; the transports take their own locks only inside their calls, after it.

namespace
{
juce::String socketFailure(const char* text, juce::uint32 socketId)
{
    return juce::String(text) + juce::String(socketId) + "\n";
}

/** Ports the socket layer takes as they are. */
bool isUsablePort(int port)
{
    return port > 0 && port <= 65535;
}

/** Asks a thread to end and waits for it, never killing it. */
void endThread(juce::Thread& thread, int limitMs)
{
    thread.signalThreadShouldExit();
    thread.notify();
    thread.waitForThreadToExit(limitMs);
}

// The socket whose event the calling thread is delivering, if any.
thread_local const void* deliveringSocket = nullptr;
} // namespace

//==============================================================================
class ZLuaDeviceDriverProcessor::DriverSocket::Delivery
{
public:
    explicit Delivery(const DriverSocket* socket) : previous(deliveringSocket) { deliveringSocket = socket; }
    ~Delivery() { deliveringSocket = previous; }

private:
    const void* previous;
};

ZLuaDeviceDriverProcessor::DriverSocket::DriverSocket(ZLuaDeviceDriverProcessor& processor,
                                                      std::unique_ptr<ZTCPLuaServer> server)
    : owner(processor), tcpServer(std::move(server))
{
}

ZLuaDeviceDriverProcessor::DriverSocket::DriverSocket(ZLuaDeviceDriverProcessor& processor,
                                                      std::unique_ptr<ZTCPLuaClient> client)
    : owner(processor), tcpClient(std::move(client))
{
}

ZLuaDeviceDriverProcessor::DriverSocket::DriverSocket(ZLuaDeviceDriverProcessor& processor,
                                                      std::unique_ptr<ZUDPLuaServer> server)
    : owner(processor), udpServer(std::move(server))
{
}

ZLuaDeviceDriverProcessor::DriverSocket::~DriverSocket()
{
    detach();
    shutDown();
}

void ZLuaDeviceDriverProcessor::DriverSocket::attach(juce::uint32 socketId)
{
    id = socketId;
    if (tcpServer != nullptr)
    {
        tcpServer->ZsetServerID(socketId);
        tcpServer->ZaddLuaListener(this);
    }
    if (tcpClient != nullptr)
    {
        tcpClient->ZsetClientId((int) socketId);
        tcpClient->ZaddListener(this);
    }
    if (udpServer != nullptr)
    {
        udpServer->ZsetServerID((int) socketId);
        udpServer->ZaddLuaListener(this);
    }
}

void ZLuaDeviceDriverProcessor::DriverSocket::detach()
{
    // First the flag: a delivery that waits for ZLuaGlobalLock gives up, so the removals below,
    // which wait for the deliveries in progress, do not wait for the script.
    *open = false;
    if (tcpServer != nullptr)
        tcpServer->ZremoveLuaListener(this);
    if (tcpClient != nullptr)
        tcpClient->ZremoveListener(this);
    if (udpServer != nullptr)
        udpServer->ZremoveLuaListener(this);
}

bool ZLuaDeviceDriverProcessor::DriverSocket::isDeliveringOnThisThread() const noexcept
{
    return deliveringSocket == this;
}

void ZLuaDeviceDriverProcessor::DriverSocket::shutDown()
{
    if (tcpServer != nullptr)
    {
        tcpServer->ZstopServer();
        endThread(*tcpServer, serverStopTimeout);
        tcpServer.reset();
    }
    if (tcpClient != nullptr)
    {
        tcpClient->ZinactivateAllConnections();
        tcpClient->ZstopClient();
        tcpClient.reset();
    }
    if (udpServer != nullptr)
    {
        udpServer->ZstopServer();
        endThread(*udpServer, serverStopTimeout);
        udpServer.reset();
    }
}

void ZLuaDeviceDriverProcessor::DriverSocket::ZtcpServerConnectionCreatedHandler(juce::uint32 serverId,
                                                                                 int connectionNumber, ZTCPProcessor*,
                                                                                 int)
{
    const Delivery delivery(this);
    owner.deliverTCPServerConnectionCreated(serverId, connectionNumber, open.get());
}

void ZLuaDeviceDriverProcessor::DriverSocket::ZtcpServerConnectionClosedHandler(juce::uint32 serverId,
                                                                                int connectionNumber, ZTCPProcessor*,
                                                                                int)
{
    owner.queueTCPServerConnectionClosed(serverId, connectionNumber, open);
}

void ZLuaDeviceDriverProcessor::DriverSocket::ZtcpServerMessageHandler(juce::uint32 serverId, int connectionId,
                                                                       const juce::MemoryBlock& message, int length)
{
    const Delivery delivery(this);
    const auto size = (std::size_t) juce::jlimit<juce::int64>(0, (juce::int64) message.getSize(), length);
    owner.deliverTCPServerMessage(serverId, connectionId, message.getData(), size, open.get());
}

void ZLuaDeviceDriverProcessor::DriverSocket::ZtcpClientMessageHandler(juce::uint32 clientId, const void* data,
                                                                       int length)
{
    const Delivery delivery(this);
    owner.deliverTCPClientMessage(clientId, data, length, open.get());
}

void ZLuaDeviceDriverProcessor::DriverSocket::ZudpServerMessageHandler(juce::uint32 serverId, const void* data,
                                                                       int length)
{
    const Delivery delivery(this);
    owner.deliverUDPServerMessage(serverId, data, length, open.get());
}

//==============================================================================
void ZLuaDeviceDriverProcessor::retireSocket(std::unique_ptr<DriverSocket> socket)
{
    if (socket == nullptr)
        return;
    socket->detach();
    if (! socket->isDeliveringOnThisThread())
    {
        socket.reset();
        return;
    }
    auto closer = std::make_unique<SocketCloser>(std::move(socket));
    closer->startThread();
    const ZScopedLock lock(closerLock);
    closers.push_back(std::move(closer));
}

void ZLuaDeviceDriverProcessor::reapClosers(bool wait)
{
    std::vector<std::unique_ptr<SocketCloser>> ended;
    {
        const ZScopedLock lock(closerLock);
        for (auto it = closers.begin(); it != closers.end();)
        {
            if (wait || ! (*it)->isThreadRunning())
            {
                ended.push_back(std::move(*it));
                it = closers.erase(it);
            }
            else
                ++it;
        }
    }
    // A closer waits only for the threads of its socket, which no longer wait for the script.
    ended.clear();
}

//==============================================================================
bool ZLuaDeviceDriverProcessor::refuseBeyondCap(TransportKind kind, const char* function)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    std::size_t held = 0;
    int cap = 0;
    const char* what = "";
    switch (kind)
    {
        case TransportKind::server:
            held = tcpServers.size() + udpServers.size();
            cap = maxServers;
            what = "servers";
            break;
        case TransportKind::tcpClient:
            held = tcpClients.size();
            cap = maxTCPClients;
            what = "TCP clients";
            break;
        case TransportKind::webClient:
            held = urlClients.size() + httpClients.size();
            cap = maxWebClients;
            what = "web clients";
            break;
    }
    if (held < (std::size_t) cap)
        return false;
    const auto text = juce::String(function) + ": Error the driver holds " + juce::String(cap) + " " + what
        + ", the most it may; close one first.";
    ZaddLogText(text + "\n");
    auto& logged = capLogged[(int) kind];
    if (! logged)
    {
        logged = true;
        ZwriteLogString(ZLOG_WARNING, "ZLuaDeviceDriverProcessor: Lua driver " + ipAddressText + ": " + text);
    }
    return true;
}

ZLuaDeviceDriverProcessor::DriverSocket*
ZLuaDeviceDriverProcessor::findSocket(const SocketMap& sockets, juce::uint32 socketId, const char* failureText)
{
    const auto found = sockets.find(socketId);
    if (found != sockets.end())
        return found->second.get();
    ZaddLogText(socketFailure(failureText, socketId));
    return nullptr;
}

juce::uint32 ZLuaDeviceDriverProcessor::addSocket(SocketMap& sockets, ZUnique32BitID& ids,
                                                  std::unique_ptr<DriverSocket> socket)
{
    const auto id = ids.ZgetNextID(socket.get());
    if (id == 0)
        return 0;
    socket->attach(id);
    sockets[id] = std::move(socket);
    return id;
}

bool ZLuaDeviceDriverProcessor::closeSocket(SocketMap& sockets, ZUnique32BitID& ids, juce::uint32 socketId,
                                            const char* failureText)
{
    std::unique_ptr<DriverSocket> closing;
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        reapClosers(false);
        const auto found = sockets.find(socketId);
        if (found == sockets.end())
        {
            ZaddLogText(socketFailure(failureText, socketId));
            return false;
        }
        closing = std::move(found->second);
        sockets.erase(found);
        ids.ZremoveID(socketId);
    }
    retireSocket(std::move(closing));
    return true;
}

void ZLuaDeviceDriverProcessor::closeAllSockets()
{
    std::vector<std::unique_ptr<DriverSocket>> closing;
    std::unique_ptr<ZUDPClient> closingUDPClient;
    {
        const ZScopedLock lock(ZLuaGlobalLock());
        for (auto* sockets : { &tcpServers, &tcpClients, &udpServers })
        {
            for (auto& entry : *sockets)
            {
                *entry.second->open = false;
                closing.push_back(std::move(entry.second));
            }
            sockets->clear();
        }
        tcpServerIDs.ZremoveAllIDs();
        tcpClientIDs.ZremoveAllIDs();
        udpServerIDs.ZremoveAllIDs();
        closingUDPClient = std::move(udpClient);
        const ZScopedLock queue(queueLock);
        queuedClosedEvents.clear();
    }
    // Outside ZLuaGlobalLock when the caller does not hold it: the other drivers' scripts go on
    // while these threads end.
    for (auto& socket : closing)
        retireSocket(std::move(socket));
    if (closingUDPClient != nullptr)
        closingUDPClient->ZstopClient();
    closingUDPClient.reset();
    reapClosers(true);
}

void ZLuaDeviceDriverProcessor::ZcloseAllConnections()
{
    closeAllSockets();
    closeAllWebClients();
}

ZTCPLuaServer* ZLuaDeviceDriverProcessor::ZfindTCPServer(juce::uint32 serverId) const
{
    const auto found = tcpServers.find(serverId);
    return found != tcpServers.end() ? found->second->tcpServer.get() : nullptr;
}

ZTCPLuaClient* ZLuaDeviceDriverProcessor::ZfindTCPClient(juce::uint32 clientId) const
{
    const auto found = tcpClients.find(clientId);
    return found != tcpClients.end() ? found->second->tcpClient.get() : nullptr;
}

ZUDPLuaServer* ZLuaDeviceDriverProcessor::ZfindUDPServer(juce::uint32 serverId) const
{
    const auto found = udpServers.find(serverId);
    return found != udpServers.end() ? found->second->udpServer.get() : nullptr;
}

//==============================================================================
void ZLuaDeviceDriverProcessor::queueTCPServerConnectionClosed(juce::uint32 serverId, int connectionId,
                                                               std::shared_ptr<std::atomic<bool>> sourceOpen)
{
    if (! sourceOpen->load() || ! acceptingEvents.load())
        return;
    bool dropped = false;
    {
        const ZScopedLock lock(queueLock);
        if ((int) queuedClosedEvents.size() >= pendingEventLimit)
        {
            queuedClosedEvents.pop_front();
            dropped = true;
        }
        queuedClosedEvents.push_back({ serverId, connectionId, std::move(sourceOpen) });
    }
    if (dropped)
        ZwriteLogString(ZLOG_WARNING,
                        "ZLuaDeviceDriverProcessor->queueTCPServerConnectionClosed: "
                        "Too many closed connections waiting for the script. Dropped the oldest.");
    notify();
}

bool ZLuaDeviceDriverProcessor::hasQueuedEvents() const
{
    const ZScopedLock lock(queueLock);
    return ! queuedClosedEvents.empty();
}

void ZLuaDeviceDriverProcessor::deliverQueuedEventsLocked()
{
    std::deque<QueuedClosedEvent> events;
    {
        const ZScopedLock lock(queueLock);
        events.swap(queuedClosedEvents);
    }
    for (const auto& event : events)
    {
        if (! event.sourceOpen->load() || ! acceptingEvents.load())
            continue;
        const struct
        {
            double server, connection;
        } ids { (double) event.serverId, (double) event.connectionId };
        callScript(
            tcpServerConnectionClosedFunction,
            "Unknown Error when trying to call LuaTCPServerConnectionClosedCallback\n", 2,
            [](lua_State* state, const void* context)
            {
                const auto& pair = *static_cast<const decltype(ids)*>(context);
                lua_pushnumber(state, pair.server);
                lua_pushnumber(state, pair.connection);
            },
            &ids);
    }
}

//==============================================================================
juce::uint32 ZLuaDeviceDriverProcessor::ZTCPServerSetup(int port, int setting)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    reapClosers(false);
    if (! isUsablePort(port))
    {
        ZaddLogText("ZTCPServerSetup: Error setup TCP server at Port : " + juce::String(port) + "\n");
        return 0;
    }
    if (refuseBeyondCap(TransportKind::server, "ZTCPServerSetup"))
        return 0;
    bool ok = false;
    auto server = std::make_unique<ZTCPLuaServer>(port, ZTCPServer::controllerKind, ok);
    if (! ok)
    {
        ZaddLogText("ZTCPServerSetup: Error creating TCP Server Port : " + juce::String(port) + "\n");
        return 0;
    }
    server->ZsetIdleTimeout(setting);
    auto* transport = server.get();
    const auto id = addSocket(tcpServers, tcpServerIDs, std::make_unique<DriverSocket>(*this, std::move(server)));
    if (id != 0)
        transport->startThread();
    return id;
}

bool ZLuaDeviceDriverProcessor::ZTCPServerClose(juce::uint32 serverId)
{
    return closeSocket(tcpServers, tcpServerIDs, serverId, "ZTCPServerClose: Error cannot find server ID : ");
}

bool ZLuaDeviceDriverProcessor::ZTCPServerReplyMessage(juce::uint32 serverId, int connectionId, const void* data,
                                                       int size)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* socket = findSocket(tcpServers, serverId, "ZTCPServerReplyMessage: Error cannot find server ID : ");
    return socket != nullptr && socket->tcpServer->ZsendMessageToProcessor(connectionId, data, size);
}

juce::uint32 ZLuaDeviceDriverProcessor::ZTCPClientSetup(const juce::String& address, int port, int idleLimitMs)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    reapClosers(false);
    if (address.isEmpty() || ! isUsablePort(port))
    {
        ZaddLogText("ZTCPClientSetup: Invalid TCP IP and Port : " + address + ":" + juce::String(port) + "\n");
        return 0;
    }
    if (refuseBeyondCap(TransportKind::tcpClient, "ZTCPClientSetup"))
        return 0;
    auto client = std::make_unique<ZTCPLuaClient>(address, port);
    client->ZsetIdleTimeout(idleLimitMs);
    auto* transport = client.get();
    const auto id = addSocket(tcpClients, tcpClientIDs, std::make_unique<DriverSocket>(*this, std::move(client)));
    if (id != 0)
        transport->ZstartClient();
    return id;
}

bool ZLuaDeviceDriverProcessor::ZTCPClientClose(juce::uint32 clientId)
{
    return closeSocket(tcpClients, tcpClientIDs, clientId, "ZTCPClientClose: Error cannot find client ID : ");
}

bool ZLuaDeviceDriverProcessor::ZTCPClientIsConnected(juce::uint32 clientId)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* socket = findSocket(tcpClients, clientId, "ZTCPClientIsConnected: Error cannot find client ID : ");
    return socket != nullptr && socket->tcpClient->ZisConnected();
}

bool ZLuaDeviceDriverProcessor::ZTCPClientSendMessage(juce::uint32 clientId, const void* data, int size)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* socket = findSocket(tcpClients, clientId, "ZTCPClientSendMessage: Error cannot find client ID : ");
    if (socket == nullptr)
        return false;
    // The client writes the program-log line when it has no connection.
    bool opened = false;
    return socket->tcpClient->ZsendMessage(data, size, opened);
}

juce::uint32 ZLuaDeviceDriverProcessor::ZUDPServerSetup(int port)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    reapClosers(false);
    if (! isUsablePort(port))
    {
        ZaddLogText("ZUDPServerSetup: Invalid UDP Server Port : " + juce::String(port) + "\n");
        return 0;
    }
    if (refuseBeyondCap(TransportKind::server, "ZUDPServerSetup"))
        return 0;
    bool ok = false;
    auto server = std::make_unique<ZUDPLuaServer>(port, ok);
    if (! ok)
    {
        ZaddLogText("ZUDPServerSetup: Error creating UDP Server Port : " + juce::String(port) + "\n");
        return 0;
    }
    auto* transport = server.get();
    const auto id = addSocket(udpServers, udpServerIDs, std::make_unique<DriverSocket>(*this, std::move(server)));
    if (id != 0)
        transport->startThread();
    return id;
}

bool ZLuaDeviceDriverProcessor::ZUDPServerClose(juce::uint32 serverId)
{
    return closeSocket(udpServers, udpServerIDs, serverId, "ZUDPServerClose: Error cannot find server ID : ");
}

bool ZLuaDeviceDriverProcessor::ZUDPServerSendMessage(juce::uint32 serverId, const juce::String& address, int port,
                                                      const void* data, int size)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    auto* socket = findSocket(udpServers, serverId, "ZUDPServerSendMessage: Error cannot find server ID : ");
    if (socket == nullptr)
        return false;
    if (isUsablePort(port) && socket->udpServer->ZsendMessage(address, port, data, size))
        return true;
    ZaddLogText("ZUDPServerSendMessage: Error sending UDP message to remote " + address + ":" + juce::String(port)
                + "\n");
    return false;
}

bool ZLuaDeviceDriverProcessor::ZUDPClientSendMessage(const juce::String& address, int port, int localPort,
                                                      const void* data, int size)
{
    const ZScopedLock lock(ZLuaGlobalLock());
    if (udpClient == nullptr)
    {
        udpClient = std::make_unique<ZUDPClient>();
        udpClient->ZstartClient();
    }
    if (isUsablePort(port) && (localPort == 0 || isUsablePort(localPort))
        && udpClient->ZsendMessage(address, port, localPort, data, size))
        return true;
    ZaddLogText("ZUDPClientSendMessage: Error sending UDP message to remote " + address + ":" + juce::String(port)
                + "\n");
    return false;
}
