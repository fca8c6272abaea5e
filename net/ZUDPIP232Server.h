#pragma once

#include "net/ZUDPServer.h"

/** The serial-to-IP bridges' UDP server (port 1500): only datagrams of exactly the reply size (35
    bytes) are handed on; others are dropped silently. */
class ZUDPIP232Server final : public ZUDPServer
{
public:
    static constexpr int fixedPort = 1500;

    /** port: the fixed port; tests pass 0 for a free one. */
    explicit ZUDPIP232Server(bool& ok, int port = fixedPort);
    ~ZUDPIP232Server() override;

private:
    void zreceiveCycle() override;

    juce::HeapBlock<juce::uint8> buffer;
};
