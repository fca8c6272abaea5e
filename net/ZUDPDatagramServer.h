#pragma once

#include "net/ZRateLimitedLog.h"
#include "net/ZUDPServer.h"

/** What the Lua and controller UDP servers share: every datagram is one message, cut to 1024
    bytes. A socket that fails its wait or its read is logged at ERROR, at most once per second with
    the number of lines left out, and the loop waits a read step before it tries again, so a broken
    socket neither spins nor fills the log. */
class ZUDPDatagramServer : public ZUDPServer
{
protected:
    ZUDPDatagramServer(int port, bool& ok, const char* className, const char* traceName);

    void zreceiveCycle() override;

private:
    void logFailure(const char* what);

    juce::HeapBlock<juce::uint8> buffer;
    ZRateLimitedLog failureLog;
};
