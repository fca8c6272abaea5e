#pragma once

#include <juce_core/juce_core.h>

class ZTCPProcessor;

/** Receives what a TCP or UDP server takes in: the services, and the control logic's network input
    blocks. Calls come on the server's threads (several at once are possible), never on the message
    thread; implementers guard their own state. The order of the operations is fixed.
*/
class ZServerListener
{
public:
    virtual ~ZServerListener() = default;

    /** A TCP server made a processor for an accepted connection (server thread). The listener may
        give the processor its connection id. */
    virtual void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) = 0;

    /** A TCP server removes a processor, before it is retired. */
    virtual void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) = 0;

    /** One framed TCP message, on the processor's thread. message holds length bytes at its start.
        A listener that answers writes its reply into reply (enlarging it when needed) and sets
        replyLength; the processor sends that many bytes back. flag is offered and not read back. */
    virtual void ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length,
                                    juce::MemoryBlock& reply, int& replyLength, bool& flag) = 0;

    /** One datagram that passed the server's framing, on a UDP processor's thread (or on the receive
        thread of a server that hands datagrams over there), with the IPv4
        address text and port it came from, so that a payload that names another address can be
        refused. flag is offered and not read back. */
    virtual void ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool& flag,
                                    const juce::String& senderAddress, int senderPort) = 0;
};
