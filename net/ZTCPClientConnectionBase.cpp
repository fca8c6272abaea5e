#include "net/ZTCPClientConnectionBase.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "platform/ZSocketCalls.h"

namespace
{
constexpr int sendAttempts = 3;

void enlargeBuffers(juce::StreamingSocket& socket)
{
    ZsetSocketBufferBytes(socket.getRawSocketHandle(), ZTCPClientConnectionBase::socketBufferBytes);
}
} // namespace

ZTCPClientConnectionBase::ZTCPClientConnectionBase(const char* name, const juce::String& hostText, int portNumber,
                                                   const juce::String& peerPrefix, const char* connectOperation)
    : className(name), host(hostText), port(portNumber), peerText(peerPrefix + hostText), timing(ZgetNetworkTiming()),
      socket(std::make_unique<juce::StreamingSocket>())
{
    if (socket->connect(host, port, timing.connectTimeoutMs))
    {
        enlargeBuffers(*socket);
        active = true;
        return;
    }

    ZwriteLogString(ZLOG_ERROR,
                    logHead(connectOperation != nullptr ? connectOperation : className)
                        + "Cannot form connection to remore host " + peerText + ":" + juce::String(port));
    socket.reset();
}

ZTCPClientConnectionBase::~ZTCPClientConnectionBase()
{
    const ZScopedLock sl(socketLock);
    if (socket != nullptr && socket->isConnected())
        socket->close();
}

juce::String ZTCPClientConnectionBase::logHead(const char* operation) const
{
    return juce::String(className) + "->" + operation + ": ";
}

void ZTCPClientConnectionBase::ztrace(int kind, const void* data, int length) const
{
    if (ZisMessageCaptureOn())
        ZtraceMessage(host, port, kind, data, length, ZfindMaskedRanges(traceMasker.load(), data, length));
}

int ZTCPClientConnectionBase::zreceiveSome(char* into, int capacity, int waitMs)
{
    if (socket == nullptr)
        return -1;
    const int handle = socket->getRawSocketHandle();
    const int ready = ZsocketWaitReady(handle, true, waitMs);
    if (ready <= 0)
        return ready;
    const int got = ZsocketReceiveNow(handle, into, capacity);
    if (got == ZSOCKET_NOTHING_WAITING)
        return 0;
    return got > 0 ? got : -1;
}

void ZTCPClientConnectionBase::zinactivate()
{
    const ZScopedLock sl(socketLock);
    active = false;
    if (socket != nullptr && socket->isConnected())
        socket->close();
    socket.reset();
}

bool ZTCPClientConnectionBase::zisRetirable(int idleLimitMs, int tickMs)
{
    if (busyCount > 0)
        return false;
    if (! active || idleLimitMs == -1)
        return true;
    if (! retireWhenIdle)
        return false;

    idleTime += tickMs;
    if (idleLimitMs >= idleTime)
        return false;
    zinactivate();
    return true;
}

bool ZTCPClientConnectionBase::writeAll(const char* data, int length, int& lastResult)
{
    int written = 0;
    while (written < length)
    {
        if (socket == nullptr || ! socket->isConnected())
            return false;
        const int handle = socket->getRawSocketHandle();
        if (ZsocketWaitReady(handle, false, timing.writeWaitMs) != 1)
            return false;

        lastResult = ZsocketSend(handle, data + written, length - written);
        if (lastResult < 0)
        {
            // The peer reset or closed the connection: drop the socket so that the next attempt
            // connects again instead of writing into the same broken stream.
            socket->close();
            return false;
        }
        written += lastResult;
    }
    return true;
}

bool ZTCPClientConnectionBase::ZsendMessage(const void* data, int length)
{
    const ZScopedLock sl(socketLock);
    if (! active)
    {
        ZwriteLogString(ZLOG_ERROR, logHead("ZsendMessage") + "Connective already inactive. Waiting for cleanup");
        return false;
    }

    idleTime = 0;
    const auto* bytes = static_cast<const char*>(data);
    int lastResult = 0;
    for (int attempt = 1; attempt <= sendAttempts; ++attempt)
    {
        bool written = false;
        bool thrown = false;
        try
        {
            written = writeAll(bytes, length, lastResult);
        }
        catch (...)
        {
            thrown = true;
        }

        if (written)
        {
            ztrace(attempt == 1 ? ZTRACE_SEND : ZTRACE_RESEND, data, length);
            return true;
        }

        ZwriteLogString(ZLOG_ERROR,
                        logHead("ZsendMessage") + (thrown ? "Exception" : "Error") + " writing TCP message to "
                            + peerText + ":" + juce::String(port) + " : error =" + juce::String(lastResult) + ". Retry "
                            + juce::String(sendAttempts - attempt) + "...");

        if (socket != nullptr && ! socket->isConnected())
        {
            if (socket->connect(host, port, timing.connectTimeoutMs))
            {
                enlargeBuffers(*socket);
                zsocketReconnected();
            }
            else
            {
                ZwriteLogString(ZLOG_ERROR,
                                logHead("ZsendMessage") + "Cannot form connection to remote host " + peerText + ":"
                                    + juce::String(port) + ". Abort message sent");
                zinactivate();
            }
        }
    }

    zinactivate();
    ZwriteLogString(ZLOG_ERROR,
                    logHead("ZsendMessage") + "All retry failed writing TCP message to " + peerText + ":"
                        + juce::String(port) + ". Inactivating the connection.");
    return false;
}
