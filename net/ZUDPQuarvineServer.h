#pragma once

#include "net/ZUDPServer.h"

/** The Quarvine devices' UDP server (ports 10002, 10003 and 10006, one server each): one binary frame
    per datagram, tested for its start byte, declared length and end byte (a datagram that fails is
    dropped with a DEBUG line), then offered to the message filters when the filter is on (a frame a
    filter drops is traced "Igno"). */
class ZUDPQuarvineServer final : public ZUDPServer
{
public:
    ZUDPQuarvineServer(int port, bool& ok);
    ~ZUDPQuarvineServer() override;

private:
    void zreceiveCycle() override;

    juce::HeapBlock<juce::uint8> buffer;
};
