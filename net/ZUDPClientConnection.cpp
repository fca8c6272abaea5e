#include "net/ZUDPClientConnection.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "net/ZDatagramWriter.h"
#include "platform/ZSocketCalls.h"

ZUDPClientConnection::ZUDPClientConnection(const juce::String& hostText, const juce::String& local, int destination,
                                           int localPort)
    : host(hostText), localAddress(local), port(destination), timing(ZgetNetworkTiming())
{
    const ZScopedLock sl(socketLock);
    socket = std::make_unique<juce::DatagramSocket>(true);
    const int handle = socket->getRawSocketHandle();
    active = handle >= 0 && ZsetSocketReuseAddress(handle) && juce::isPositiveAndBelow(localPort, 65536)
        && socket->bindToPort(localPort, localAddress);
    if (! active)
        ZwriteLogString(ZLOG_ERROR,
                        "ZUDPClientConnection::ZUDPClientConnection: Error binding to local port : "
                            + juce::String(port));
}

ZUDPClientConnection::~ZUDPClientConnection()
{
    ZcloseSocket();
}

juce::String ZUDPClientConnection::logHead(const char* operation) const
{
    return juce::String("ZUDPClientConnection->") + operation + ": ";
}

int ZUDPClientConnection::ZgetBoundPort() const
{
    const ZScopedLock sl(socketLock);
    return socket != nullptr ? socket->getBoundPort() : -1;
}

void ZUDPClientConnection::ZcloseSocket()
{
    const ZScopedLock sl(socketLock);
    socket.reset();
}

void ZUDPClientConnection::ZcloseConnection()
{
    const ZScopedLock sl(socketLock);
    socket.reset();
    active = false;
}

bool ZUDPClientConnection::ZcheckIdle(int limitMs)
{
    // Users first: a sender holds the socket lock for its whole send, and one in use stays anyway.
    if (users > 0)
        return false;
    const ZScopedLock sl(socketLock);
    if (! active)
        return true;
    idleTime += timing.tickIntervalMs;
    if (idleTime <= limitMs)
        return false;
    ZcloseConnection();
    return true;
}

bool ZUDPClientConnection::ZsendMessage(const void* data, int size, ZTraceMasker masker)
{
    const auto head = logHead("ZsendMessage");
    if (! ZDatagramWriter::ZcheckSize(head, size))
        return false;

    const ZScopedLock sl(socketLock);
    if (! active)
    {
        ZwriteLogString(ZLOG_ERROR, head + "Connective already inactive. Waiting for cleanup");
        return false;
    }

    idleTime = 0;
    int lastResult = 0;
    const auto result = ZDatagramWriter::Zwrite(socket.get(), host, port, data, size, lastResult);
    if (result == ZDatagramWriter::written)
    {
        if (ZisMessageCaptureOn())
            ZtraceMessage(host, port, ZTRACE_SEND, data, size, ZfindMaskedRanges(masker, data, size));
        return true;
    }

    const auto peer = host + ":" + juce::String(port) + " to interface : " + localAddress;
    ZwriteLogString(ZLOG_ERROR,
                    head + (result == ZDatagramWriter::threw ? "Exception" : "Error") + " writing UDP message to "
                        + peer + " : error=" + juce::String(lastResult));
    ZcloseConnection();
    ZwriteLogString(ZLOG_ERROR, head + "Error sending to UDP port " + peer + "!! Inactivating the connection.");
    return false;
}
