#include "net/ZDatagramWriter.h"

#include "app/ZLog.h"
#include "net/ZNetworkTiming.h"
#include "platform/ZSocketCalls.h"

bool ZDatagramWriter::ZcheckSize(const juce::String& logHead, int size)
{
    const int maximum = ZgetNetworkTiming().maxDatagramBytes;
    if (size <= maximum)
        return true;
    ZwriteLogString(ZLOG_ERROR,
                    logHead + "Message size \"" + juce::String(size) + "\" exceed system maximum of \""
                        + juce::String(maximum) + "\"");
    return false;
}

ZDatagramWriter::Result ZDatagramWriter::Zwrite(juce::DatagramSocket* socket, const juce::String& host, int port,
                                                const void* data, int size, int& lastResult)
{
    lastResult = 0;
    const int waitMs = ZgetNetworkTiming().writeWaitMs;
    if (socket == nullptr)
        return failed;
    try
    {
        const auto* bytes = static_cast<const char*>(data);
        int remaining = size;
        // At least one write: an empty datagram is a datagram too, and "sent" means it left.
        do
        {
            // The raw handle, not the socket's own wait: that one gives up at once while the
            // receive thread of the same socket waits for data.
            const int handle = socket->getRawSocketHandle();
            if (handle >= 0 && ZsocketWaitReady(handle, false, waitMs) != 1)
                return failed;
            lastResult = socket->write(host, port, bytes + (size - remaining), remaining);
            // A datagram goes whole or not at all; a write that took nothing of a non-empty rest
            // would loop for ever.
            if (lastResult < 0 || (lastResult == 0 && remaining > 0))
                return failed;
            remaining -= lastResult;
        } while (remaining > 0);
        return written;
    }
    catch (...)
    {
        return threw;
    }
}
