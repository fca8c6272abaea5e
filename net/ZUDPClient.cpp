#include "net/ZUDPClient.h"

#include "app/ZLog.h"
#include "net/ZNetworkNames.h"
#include "net/ZNetworkTiming.h"
#include "net/ZUDPClientConnection.h"

#include <vector>

ZUDPClient::ZUDPClient(int localPort) : defaultLocalPort(localPort) {}

ZUDPClient::~ZUDPClient()
{
    tick.Zunregister();
    const ZScopedLock sl(lock);
    connections.clear();
}

juce::String ZUDPClient::ZmakeKey(const juce::String& host, const juce::String& localAddress, int port, int localPort)
{
    return host + ":" + localAddress + ":" + juce::String(port) + ":" + juce::String(localPort);
}

void ZUDPClient::ZstartClient()
{
    tick.Zregister();
    const ZScopedLock sl(lock);
    running = true;
}

void ZUDPClient::ZstopClient()
{
    tick.Zunregister();
    {
        const ZScopedLock sl(lock);
        running = false;
    }

    const auto pollMs = ZgetNetworkTiming().stopPollMs;
    for (;;)
    {
        bool inUse = false;
        {
            const ZScopedLock sl(lock);
            for (auto& entry : connections)
                inUse = ! entry.second->ZcheckIdle(0) || inUse;
        }
        if (! inUse)
            break;
        juce::Thread::sleep(pollMs);
    }

    std::map<juce::String, std::unique_ptr<ZUDPClientConnection>> ending;
    {
        const ZScopedLock sl(lock);
        ending.swap(connections);
    }
}

bool ZUDPClient::ZisRunning() const
{
    const ZScopedLock sl(lock);
    return running;
}

int ZUDPClient::ZgetNumConnections() const
{
    const ZScopedLock sl(lock);
    return static_cast<int>(connections.size());
}

ZUDPClientConnection* ZUDPClient::zgetConnection(const juce::String& host, const juce::String& localAddress, int port,
                                                 int localPort)
{
    const auto key = ZmakeKey(host, localAddress, port, localPort);
    const ZScopedLock sl(lock);
    if (! running)
    {
        ZwriteLog(ZLOG_WARNING, "ZUDPClient->zgetConnection: UDP client service NOT running or exiting!");
        return nullptr;
    }
    auto found = connections.find(key);
    if (found == connections.end())
        found =
            connections.emplace(key, std::make_unique<ZUDPClientConnection>(host, localAddress, port, localPort)).first;
    auto& connection = *found->second;
    if (! connection.ZisActive())
        return nullptr; // stays until the next tick, so a failed bind is not tried again at once
    connection.ZaddUser();
    return &connection;
}

void ZUDPClient::ZreleaseConnection(ZUDPClientConnection* connection)
{
    if (connection == nullptr)
        return;
    const ZScopedLock sl(lock);
    connection->ZremoveUser();
}

void ZUDPClient::ZremoveConnection(ZUDPClientConnection* connection)
{
    std::vector<std::unique_ptr<ZUDPClientConnection>> removed;
    {
        const ZScopedLock sl(lock);
        for (auto it = connections.begin(); it != connections.end();)
        {
            if (it->second.get() == connection)
            {
                removed.push_back(std::move(it->second));
                it = connections.erase(it);
            }
            else
                ++it;
        }
    }
}

void ZUDPClient::ZnetworkTimerCallback()
{
    const auto limit = ZgetNetworkTiming().udpClientIdleLimitMs;
    std::vector<std::unique_ptr<ZUDPClientConnection>> retired;
    {
        const ZScopedLock sl(lock);
        for (auto it = connections.begin(); it != connections.end();)
        {
            if (it->second->ZcheckIdle(limit))
            {
                retired.push_back(std::move(it->second));
                it = connections.erase(it);
            }
            else
                ++it;
        }
    }
}

bool ZUDPClient::send(const char* operation, const juce::String& host, const juce::String& localAddress, int port,
                      int localPort, const void* data, int size)
{
    auto* connection = zgetConnection(host, localAddress, port, localPort);
    if (connection == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZUDPClient->") + operation + ": Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->ZsendMessage(data, size, traceMasker.load());
    ZreleaseConnection(connection);
    return sent;
}

bool ZUDPClient::ZsendMessage(const juce::String& host, int port, int localPort, const void* data, int size)
{
    return send("ZsendMessage", host, ZNetworkNames::anyLocalAddress, port, localPort, data, size);
}

bool ZUDPClient::ZsendMessage(const juce::String& host, int port, const void* data, int size)
{
    return send("ZsendMessage", host, ZNetworkNames::anyLocalAddress, port, defaultLocalPort, data, size);
}

bool ZUDPClient::ZsendMessageToInterface(const juce::String& host, const juce::String& localAddress, int port,
                                         const void* data, int size)
{
    return send("ZsendMessageToInterface", host, localAddress, port, defaultLocalPort, data, size);
}
