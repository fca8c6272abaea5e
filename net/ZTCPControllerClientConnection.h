#pragma once

#include "net/ZTCPFramingClientConnection.h"

/** One TCP connection of the controller and Lua clients ("TCP_Controller_"): no protocol
    description; every read that brings bytes is one message of at most 1024 bytes. */
class ZTCPControllerClientConnection final : public ZTCPFramingClientConnection
{
public:
    static constexpr const char* className = "ZTCPControllerClientConnection";
    static constexpr const char* threadName = "TCP_Controller_";

    /** Connects at once (up to the connect time-out); inactive when that failed. The thread is not
        started. */
    ZTCPControllerClientConnection(const juce::String& address, int port);

    /** The bytes of the first read that brings any within 10 ms, or -1. */
    int zreadNextIPFramingMessage(char* message);

    JUCE_DECLARE_NON_COPYABLE(ZTCPControllerClientConnection)
};
