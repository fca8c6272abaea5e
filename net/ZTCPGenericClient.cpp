#include "net/ZTCPGenericClient.h"

#include "app/ZLog.h"

ZTCPGenericClient::ZTCPGenericClient() : ZTCPFramingClient(className) {}

ZTCPGenericClient::~ZTCPGenericClient()
{
    zstopIfRunning();
}

ZTCPGenericClientConnection* ZTCPGenericClient::getConnection(const juce::String& address, int port,
                                                              const ZGenericProtocolDescription* description,
                                                              bool idleTimeoutEnabled, bool create, bool& opened)
{
    MakeConnection make;
    if (create)
        make = [&] { return std::make_unique<ZTCPGenericClientConnection>(address, port, description); };
    const auto sameProtocol = [description](ZTCPFramingClientConnection& found)
    {
        if (static_cast<ZTCPGenericClientConnection&>(found).ZgetDescription() == description)
            return true;
        ZwriteLog(ZLOG_ERROR,
                  "ZTCPGenericClient->zgetConnection: Detected a different protocol for connection. Abort!");
        return false;
    };
    return static_cast<ZTCPGenericClientConnection*>(
        zgetFramingConnection(address, port, idleTimeoutEnabled, make, opened, sameProtocol));
}

ZTCPGenericClientConnection* ZTCPGenericClient::zgetConnection(const juce::String& address, int port,
                                                               const ZGenericProtocolDescription* description,
                                                               bool idleTimeoutEnabled, bool create, bool& opened)
{
    return getConnection(address, port, description, idleTimeoutEnabled, create, opened);
}

bool ZTCPGenericClient::ZsendMessage(const juce::String& address, int port,
                                     const ZGenericProtocolDescription* description, bool idleTimeoutEnabled,
                                     const void* data, int size)
{
    bool opened = false;
    auto* connection = getConnection(address, port, description, idleTimeoutEnabled, true, opened);
    if (connection == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTCPGenericClient->ZsendMessage: Failed to get connection! Aborted!");
        return false;
    }
    const bool sent = connection->ZsendMessage(data, size);
    ZreleaseConnection(connection);
    return sent;
}

int ZTCPGenericClient::ZsendMessageAndGetReply(const juce::String& address, int port,
                                               const ZGenericProtocolDescription* description, bool idleTimeoutEnabled,
                                               const void* data, int size, juce::MemoryBlock& reply)
{
    bool opened = false;
    auto* connection = getConnection(address, port, description, idleTimeoutEnabled, true, opened);
    if (connection == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTCPGenericClient->ZsendMessageAndGetReply: Failed to get connection! Aborted!");
        return -1;
    }
    const int length = connection->ZsendMessageAndGetReply(data, size, reply);
    ZreleaseConnection(connection);
    return length;
}

bool ZTCPGenericClient::ZsendStartupMessage(const juce::String& address, int port,
                                            const ZGenericProtocolDescription* description, bool idleTimeoutEnabled,
                                            const std::vector<juce::MemoryBlock>& messages,
                                            const std::vector<int>& gapsMs)
{
    bool opened = false;
    auto* connection = getConnection(address, port, description, idleTimeoutEnabled, true, opened);
    if (connection == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZTCPGenericClient->ZsendStartupMessage: Failed to get connection! Aborted!");
        return false;
    }

    bool allSent = true;
    if (opened)
        for (size_t i = 0; i < messages.size(); ++i)
        {
            allSent = connection->ZsendMessage(messages[i].getData(), int(messages[i].getSize())) && allSent;
            // The gap lets a device take one start message before the next; none follows the last.
            const int gap = i < gapsMs.size() ? gapsMs[i] : 0;
            if (i + 1 < messages.size() && gap > 0)
                juce::Thread::sleep(gap);
        }
    ZreleaseConnection(connection);
    return allSent;
}

void ZTCPGenericClient::ZcloseConnection(const juce::String& address, int port,
                                         const ZGenericProtocolDescription* description)
{
    bool opened = false;
    if (auto* connection = getConnection(address, port, description, true, false, opened))
    {
        connection->ZclearActive();
        ZreleaseConnection(connection);
    }
}
