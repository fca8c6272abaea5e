#pragma once

#include "net/ZUDPDatagramServer.h"

/** The UDP server of the control logic's UDP input and input/output blocks: one message per
    datagram to its ZServerListener list (the block); its send logs in its own name. */
class ZUDPControllerServer final : public ZUDPDatagramServer
{
public:
    ZUDPControllerServer(int port, bool& ok);
    ~ZUDPControllerServer() override;

    /** The base's send (2048 bytes at most, 3000 ms wait, traced "Send") with this class's log
        lines. Any thread. */
    bool ZsendMessage(const juce::String& host, int port, const void* data, int size);
};
