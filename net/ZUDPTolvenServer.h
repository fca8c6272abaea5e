#pragma once

#include "net/ZUDPServer.h"

/** The Tolven devices' UDP server (port 19153): text frames from ESC to CR, several per datagram;
    bytes outside a frame and a frame that does not end in its datagram are dropped silently. */
class ZUDPTolvenServer final : public ZUDPServer
{
public:
    static constexpr int fixedPort = 19153;

    /** port: the fixed port; tests pass 0 for a free one. */
    explicit ZUDPTolvenServer(bool& ok, int port = fixedPort);
    ~ZUDPTolvenServer() override;

private:
    void zreceiveCycle() override;

    juce::HeapBlock<juce::uint8> buffer; // one read, kept for the server's life
};
