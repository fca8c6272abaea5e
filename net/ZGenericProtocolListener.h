#pragma once

#include <juce_core/juce_core.h>

/** Receives every message that a generic framing completed, from a TCP client connection or from a
    generic UDP server, on that transport's thread. */
class ZGenericProtocolListener
{
public:
    /** The transport value of a message. */
    enum Transport
    {
        ZGENERIC_TCP = 0,
        ZGENERIC_UDP = 1
    };

    virtual ~ZGenericProtocolListener() = default;

    /** address and port: the peer's IPv4 address text and port (the device for TCP, the sender for
        UDP). */
    virtual void ZgenericMessageHandler(int transport, const juce::String& address, int port, const void* data,
                                        int length) = 0;
};
