#pragma once

#include <juce_core/juce_core.h>

/** How a server's processors hand their messages to the server (ZTCPServer, ZUDPServer and their
    subclasses implement it). The arguments are those of ZServerListener's message operations; a
    TCP server refuses datagrams and a UDP server TCP messages, each with a log line. Processor
    threads call it. The order of the operations is fixed.
*/
class ZServerProcessListener
{
public:
    virtual ~ZServerProcessListener() = default;

    virtual void ZincomingTCPMessageHandler(int connectionId, const juce::MemoryBlock& message, int length,
                                            juce::MemoryBlock& reply, int& replyLength, bool& flag) = 0;

    virtual void ZincomingUDPMessageHandler(const juce::MemoryBlock& message, int length, bool& flag,
                                            const juce::String& senderAddress, int senderPort) = 0;
};
