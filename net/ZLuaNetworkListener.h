#pragma once

#include <juce_core/juce_core.h>

class ZTCPProcessor;

/** What the Lua driver processors hear of the servers and clients their drivers opened. Each
    operation calls the driver's Lua function named beside it. Calls come on the transport's
    threads. The order of the operations is fixed.
*/
class ZLuaNetworkListener
{
public:
    static constexpr const char* tcpServerConnectionCreatedFunction = "LuaTCPServerConnectionCreatedCallback";
    static constexpr const char* tcpServerConnectionClosedFunction = "LuaTCPServerConnectionClosedCallback";
    static constexpr const char* tcpServerMessageFunction = "LuaTCPServerMessageReceivedCallback";
    static constexpr const char* tcpClientMessageFunction = "LuaTCPClientMessageReceivedCallback";
    static constexpr const char* udpServerMessageFunction = "LuaUDPServerMessageReceivedCallback";

    virtual ~ZLuaNetworkListener() = default;

    virtual void ZtcpServerConnectionCreatedHandler(juce::uint32 serverId, int connectionNumber,
                                                    ZTCPProcessor* processor, int port) = 0;
    virtual void ZtcpServerConnectionClosedHandler(juce::uint32 serverId, int connectionNumber,
                                                   ZTCPProcessor* processor, int port) = 0;
    virtual void ZtcpServerMessageHandler(juce::uint32 serverId, int connectionId, const juce::MemoryBlock& message,
                                          int length) = 0;
    virtual void ZtcpClientMessageHandler(juce::uint32 clientId, const void* data, int length) = 0;
    virtual void ZudpServerMessageHandler(juce::uint32 serverId, const void* data, int length) = 0;
};
