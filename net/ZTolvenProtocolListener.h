#pragma once

#include <juce_core/juce_core.h>

/** Receives the Tolven frames that arrive on a TCP connection without a request waiting for them
    (pushed values, and the replies to a connection's periodic message). Called on the thread that
    read the frame: the client's read loop, the process's periodic sender, or a connection's own
    thread when it has no read loop. */
class ZTolvenProtocolListener
{
public:
    virtual ~ZTolvenProtocolListener() = default;

    /** deviceId: the device's MAC address read as a big-endian number; frame holds length bytes
        at its start. */
    virtual void ZtolvenMessageHandler(juce::uint64 deviceId, const juce::String& address, int port,
                                       const juce::MemoryBlock& frame, int length) = 0;
};
