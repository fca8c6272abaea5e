#include "net/ZUDPProcessor.h"

#include "net/ZNetworkGuard.h"
#include "net/ZServerProcessListener.h"
#include "platform/ZProcessSetup.h"

ZUDPProcessor::ZUDPProcessor(ZServerProcessListener& serverListener)
    : juce::Thread(threadName), listener(serverListener), timing(ZgetNetworkTiming())
{
}

ZUDPProcessor::~ZUDPProcessor()
{
    // The clean-up manager has stopped the thread; this only covers a processor never handed to it.
    stop = true;
    stopThread(timing.threadStopLimitMs);
}

bool ZUDPProcessor::ZacceptMessage(const void* data, int size, const juce::String& address, int port)
{
    {
        const ZScopedLock sl(lock);
        if (! active || busy || size < 0)
            return false;
        busy = true;
        length = size;
        if (buffer.getSize() < size_t(size))
            buffer.ensureSize(size_t(size));
        if (size > 0)
            buffer.copyFrom(data, 0, size_t(size));
        senderAddress = address;
        senderPort = port;
    }
    notify();
    return true;
}

void ZUDPProcessor::ZstopProcessor()
{
    stop = true;
    notify();
}

bool ZUDPProcessor::ZcheckIdle(int tickMs, int idleLimitMs)
{
    const ZScopedLock sl(lock);
    if (active && busy)
        return false;
    if (active)
    {
        idleTime += tickMs;
        if (idleTime <= idleLimitMs)
            return false;
        active = false;
    }
    return true;
}

bool ZUDPProcessor::ZisActive() const
{
    const ZScopedLock sl(lock);
    return active;
}

bool ZUDPProcessor::ZisBusy() const
{
    const ZScopedLock sl(lock);
    return busy;
}

int ZUDPProcessor::ZgetIdleTime() const
{
    const ZScopedLock sl(lock);
    return idleTime;
}

size_t ZUDPProcessor::ZgetBufferSize() const
{
    const ZScopedLock sl(lock);
    return buffer.getSize();
}

void ZUDPProcessor::run()
{
    ZsetCurrentThreadSystemName(getThreadName().toRawUTF8());
    stop = false;
    while (! threadShouldExit())
    {
        if (stop)
            return;

        bool deliver = false;
        int pendingLength = 0;
        juce::String sender;
        int port = 0;
        {
            const ZScopedLock sl(lock);
            deliver = active && busy;
            pendingLength = length;
            sender = senderAddress;
            port = senderPort;
        }
        if (deliver)
        {
            // Busy stays set while the listeners run, so nothing overwrites the buffer meanwhile.
            bool flag = false;
            ZrunGuarded("ZUDPProcessor->run: Exception in a message listener! Skipping message...",
                        [&] { listener.ZincomingUDPMessageHandler(buffer, pendingLength, flag, sender, port); });
            const ZScopedLock sl(lock);
            length = 0;
            busy = false;
            idleTime = 0;
        }

        if (! stop)
            wait(timing.udpProcessorWaitMs);
    }
}
