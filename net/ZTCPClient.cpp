#include "net/ZTCPClient.h"

#include "app/ZLog.h"
#include "net/ZTCPClientConnection.h"

ZTCPClient::ZTCPClient() : ZTCPClientBase("ZTCPClient") {}

ZTCPClient::~ZTCPClient() = default;

ZTCPClientConnection* ZTCPClient::connectionTo(const juce::String& host, int port, bool retireWhenIdle)
{
    return static_cast<ZTCPClientConnection*>(zgetConnection(
        host + ":" + juce::String(port), [&] { return std::make_unique<ZTCPClientConnection>(host, port); },
        retireWhenIdle));
}

int ZTCPClient::ZsendMessageAndGetReply(const juce::String& host, int port, bool retireWhenIdle, const void* message,
                                        int length, void* reply, int capacity, bool drainFirst, bool useEndByte,
                                        juce::uint8 endByte)
{
    auto* connection = connectionTo(host, port, retireWhenIdle);
    if (connection == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTCPClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!");
        return -1;
    }

    const int result =
        connection->ZsendMessageAndGetReply(message, length, reply, capacity, drainFirst, useEndByte, endByte);
    zreleaseConnection(connection);
    return result;
}

int ZTCPClient::ZsendMessageAndGetSizedReply(const juce::String& host, int port, bool retireWhenIdle,
                                             const void* message, int length, void* reply, int capacity,
                                             const ZTCPClientConnection::ReplySize& replySize)
{
    auto* connection = connectionTo(host, port, retireWhenIdle);
    if (connection == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTCPClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!");
        return -1;
    }
    const int result = connection->ZsendMessageAndGetSizedReply(message, length, reply, capacity, replySize);
    zreleaseConnection(connection);
    return result;
}

bool ZTCPClient::ZsendMessageNoReply(const juce::String& host, int port, bool retireWhenIdle, const void* message,
                                     int length)
{
    auto* connection = connectionTo(host, port, retireWhenIdle);
    if (connection == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTCPClient->ZsendMessage: Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->ZsendMessage(message, length);
    zreleaseConnection(connection);
    return sent;
}

bool ZcheckTCPConnection(const juce::String& host, int port)
{
    juce::StreamingSocket socket;
    const bool connected = socket.connect(host, port, ZgetNetworkTiming().connectTimeoutMs);
    socket.close();
    return connected;
}
