#include "net/ZTCPFramingClient.h"

#include "app/ZLog.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZTCPControllerClientConnection.h"

ZTCPFramingClient::ZTCPFramingClient(const char* name) : ZTCPClientBase(name) {}

ZTCPFramingClient::~ZTCPFramingClient()
{
    zstopIfRunning();
}

void ZTCPFramingClient::zstopIfRunning()
{
    if (ZisRunning() || ZgetNumConnections() > 0)
        ZstopClient();
}

juce::String ZTCPFramingClient::ZkeyOf(const juce::String& address, int port)
{
    return address + ":" + juce::String(port);
}

void ZTCPFramingClient::ZgenericMessageHandler(int transport, const juce::String& address, int port, const void* data,
                                               int length)
{
    listeners.ZcallLastToFirst([&](ZGenericProtocolListener& listener)
                               { listener.ZgenericMessageHandler(transport, address, port, data, length); });
}

ZTCPFramingClientConnection* ZTCPFramingClient::zgetFramingConnection(const juce::String& address, int port,
                                                                      bool idleTimeoutEnabled,
                                                                      const MakeConnection& make, bool& opened,
                                                                      const AcceptConnection& accept)
{
    Opener open;
    if (make)
        open = [&]
        {
            auto fresh = make();
            if (fresh != nullptr && fresh->ZisActive())
                fresh->ZaddListener(this);
            return std::unique_ptr<ZTCPClientConnectionBase>(std::move(fresh));
        };
    Accept acceptFound;
    if (accept)
        acceptFound = [&](ZTCPClientConnectionBase& found)
        { return accept(static_cast<ZTCPFramingClientConnection&>(found)); };

    auto* connection = static_cast<ZTCPFramingClientConnection*>(
        zgetConnection(ZkeyOf(address, port), open, idleTimeoutEnabled, &opened, acceptFound));
    if (connection != nullptr && ! connection->isThreadRunning())
        connection->startThread();
    return connection;
}

ZTCPFramingClient::MakeConnection ZTCPFramingClient::zcontrollerMaker(const juce::String& address, int port)
{
    return [address, port] { return std::make_unique<ZTCPControllerClientConnection>(address, port); };
}

bool ZTCPFramingClient::zsendControllerMessage(const juce::String& address, int port, bool idleTimeoutEnabled,
                                               const void* data, int size, bool& opened)
{
    auto* connection =
        zgetFramingConnection(address, port, idleTimeoutEnabled, zcontrollerMaker(address, port), opened);
    if (connection == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, zlogHead("ZsendMessage") + "Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->ZsendMessage(data, size);
    zreleaseConnection(connection);
    return sent;
}

bool ZTCPFramingClient::zisControllerConnected(const juce::String& address, int port, bool idleTimeoutEnabled)
{
    bool opened = false;
    auto* connection = zgetFramingConnection(address, port, idleTimeoutEnabled, {}, opened);
    if (connection == nullptr)
        return false;
    const bool connected = connection->ZisConnected();
    zreleaseConnection(connection);
    return connected;
}

void ZTCPFramingClient::zdisposeConnection(std::unique_ptr<ZTCPClientConnectionBase> connection)
{
    if (connection == nullptr)
        return;
    auto* framing = static_cast<ZTCPFramingClientConnection*>(connection.release());
    framing->ZremoveListener(this);
    ZNetworkThreadCleanupManager::ZretireThread(std::unique_ptr<juce::Thread>(framing));
}

bool ZTCPFramingClient::zstopConnectionWork(ZTCPClientConnectionBase& connection)
{
    auto& framing = static_cast<ZTCPFramingClientConnection&>(connection);
    return framing.stopThread(ZgetNetworkTiming().clientThreadStopLimitMs);
}
