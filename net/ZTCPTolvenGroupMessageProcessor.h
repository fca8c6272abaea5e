#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

class ZTCPTolvenClient;

/** A one-shot thread that sends one prepared Tolven frame through the Tolven TCP client to one
    device, on a connection the client retires when idle, so that the one who prepared it (a group
    of devices receiving the same message) does not wait for each connect. It owns the frame and
    frees it once sent. */
class ZTCPTolvenGroupMessageProcessor final : public juce::Thread
{
public:
    static constexpr const char* threadName = "TCP Tolven Group Message Thread";

    /** The client is not owned and must outlive the thread. */
    ZTCPTolvenGroupMessageProcessor(ZTCPTolvenClient* client, juce::uint64 deviceId, const juce::String& host, int port,
                                    juce::MemoryBlock frame);
    ~ZTCPTolvenGroupMessageProcessor() override;

    /** What the client's send answered; false until it ran. */
    bool ZwasSent() const noexcept { return sent.load(); }

private:
    void run() override;

    ZTCPTolvenClient* const client;
    const juce::uint64 deviceId;
    const juce::String host;
    const int port;
    juce::MemoryBlock frame;
    std::atomic<bool> sent { false };
};
