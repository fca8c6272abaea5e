#pragma once

#include "net/ZNetworkTiming.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

class ZServerProcessListener;

/** One worker of a UDP server's pool ("UDP Processor Thread"): it takes one message at a time from
    the server's receive thread and hands it to the server (its ZServerProcessListener) on its own
    thread, so the receive thread goes straight back to the socket while listeners work.

    The server offers a message with ZacceptMessage; a processor that is busy or retired refuses.
    The message stays in the processor's buffer (never shrunk, at least 2048 bytes) until the
    listeners have returned, so they must copy what they keep. The server's tick retires a processor
    that stayed idle too long (ZcheckIdle); the thread clean-up then stops and deletes it.

    Lock order: the server's lock before the processor's. Listeners are called without either.
*/
class ZUDPProcessor final : public juce::Thread
{
public:
    static constexpr const char* threadName = "UDP Processor Thread";
    static constexpr int initialBufferBytes = 2048;

    /** The listener (the server) outlives the processor's thread. */
    explicit ZUDPProcessor(ZServerProcessListener& listener);
    ~ZUDPProcessor() override;

    /** Takes the message (copied into the buffer) with the address and port it came from, and wakes
        the thread; false when the processor is busy or retired. The server's receive thread. */
    bool ZacceptMessage(const void* data, int size, const juce::String& senderAddress, int senderPort);

    /** Asks the thread to end at its next look at its flags, and wakes it. */
    void ZstopProcessor();

    /** The tick's step: a busy processor is left alone; an idle one ages by tickMs and is retired
        once its idle time passes idleLimitMs. True when it is (or has just become) retired. */
    bool ZcheckIdle(int tickMs, int idleLimitMs);

    bool ZisActive() const;
    bool ZisBusy() const;
    int ZgetIdleTime() const;
    size_t ZgetBufferSize() const;

private:
    void run() override;

    ZServerProcessListener& listener;
    const ZNetworkTiming timing;
    mutable ZCriticalSection lock; // active, busy, idle time, length, buffer, sender
    bool active = true;
    std::atomic<bool> stop { true };
    bool busy = false;
    int idleTime = 0;
    int length = 0;
    juce::MemoryBlock buffer { initialBufferBytes };
    juce::String senderAddress;
    int senderPort = 0;

    JUCE_DECLARE_NON_COPYABLE(ZUDPProcessor)
};
