#include "net/ZUDPGenericServer.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "net/ZNetworkGuard.h"
#include "platform/ZPlatformTime.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <cstdint>

/** The server's socket as the reader's datagram source: drops what strangers send. */
class ZUDPGenericServer::SocketSource final : public ZGenericFrameReader::Source
{
public:
    explicit SocketSource(ZUDPGenericServer& s) : server(s) {}

    int ZreadSome(char* into, int capacity, int) override
    {
        if (server.zwaitForData() != Readiness::ready || ZshouldStop())
            return 0;
        juce::String sender;
        int senderPort = 0;
        const int got = server.zread(into, capacity, sender, senderPort);
        if (got <= 0)
            return 0; // a failed read of one datagram does not end the server
        if (server.anySender || isConfiguredSender(sender))
            return got;

        ++server.foreignDropped;
        if (ZisMessageCaptureOn())
            ZtraceMessage(sender, senderPort, ZTRACE_IGNORE, into, got);
        int leftOut = 0;
        if (server.foreignLog.ZshouldWrite(ZmonotonicMilliseconds(), leftOut))
            ZwriteLogString(ZLOG_WARNING,
                            server.zlogHead("run") + "Dropped a datagram from " + sender + ":"
                                + juce::String(senderPort) + " on port " + juce::String(server.ZgetPort()) + ": only "
                                + server.address + " may send here"
                                + (leftOut > 0 ? " (" + juce::String(leftOut) + " like it left out)" : ""));
        return 0;
    }

    bool ZshouldStop() override { return server.ZisStopRequested() || server.threadShouldExit(); }

private:
    bool isConfiguredSender(const juce::String& sender) const
    {
        std::uint8_t configured[4] {}, from[4] {};
        if (ZparseIPText(server.address, configured) && ZparseIPText(sender, from))
            return ZisSameIPAddress(configured, from);
        return sender == server.address;
    }

    ZUDPGenericServer& server;
};

ZUDPGenericServer::ZUDPGenericServer(const juce::String& configuredAddress, int portNumber,
                                     const ZGenericProtocolDescription* description, bool& ok)
    : ZUDPServer(portNumber, ok, className, "ZUDPGenericServer"), address(configuredAddress),
      anySender(ZacceptsAnySender(configuredAddress)), reader(description)
{
    if (description != nullptr)
        ZGenericFrameReader::ZwarnIfNeverReceives(className, "UDP port " + juce::String(ZgetPort()), *description);
}

ZUDPGenericServer::~ZUDPGenericServer()
{
    zendReceiveThread();
}

bool ZUDPGenericServer::ZacceptsAnySender(const juce::String& configured)
{
    std::uint8_t bytes[4] {};
    if (! ZparseIPText(configured, bytes))
        return false;
    const bool unspecified = bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0;
    return unspecified || bytes[3] == 255;
}

int ZUDPGenericServer::ZgetBoundPort() const
{
    return ZhasSocket() ? ZUDPServer::ZgetBoundPort() : 0;
}

int ZUDPGenericServer::zreadNextMessage(char* message)
{
    const int type = reader.ZgetFrameType();
    if (! ZGenericFrameReader::ZreadsMessages(type))
        return -1;
    int length = -1;
    ZrunGuarded(juce::String(className) + "::" + ZGenericFrameReader::ZgetReaderName(type)
                    + ": Exception detected! Skipping message...",
                [&]
                {
                    SocketSource source(*this);
                    length = reader.ZreadDatagramMessage(source, message, timing.readStepMs);
                });
    if (length <= 0)
        reader.Zclear();
    return length;
}

void ZUDPGenericServer::dropUnreadable()
{
    if (zwaitForData(timing.udpServerIdleWaitMs) != Readiness::ready || ZisStopRequested())
        return;
    char unread[ZGenericFrameReader::bufferSize];
    juce::String sender;
    int senderPort = 0;
    const int got = zread(unread, int(sizeof(unread)), sender, senderPort);
    if (got > 0 && ZisMessageCaptureOn())
        ZtraceMessage(sender, senderPort, ZTRACE_IGNORE, unread, got);
}

void ZUDPGenericServer::zreceiveCycle()
{
    if (! ZGenericFrameReader::ZreadsMessages(reader.ZgetFrameType()))
    {
        // Nothing can be framed: the socket is still emptied, each pass sleeping until a datagram
        // or a stop comes, so the thread neither spins nor lets stale datagrams pile up.
        dropUnreadable();
        return;
    }
    // With no message begun the reader has nothing to time out: sleep until a datagram or a stop
    // comes, so that many idle servers cost nothing between their devices' messages.
    if (reader.ZgetHeld() == 0 && zwaitForData(timing.udpServerIdleWaitMs) != Readiness::ready)
        return;

    char message[ZGenericFrameReader::bufferSize];
    const int length = zreadNextMessage(message);
    if (length <= 0)
        return;
    if (ZisMessageCaptureOn())
        ZtraceMessage(address, ZgetPort(), ZTRACE_RECEIVE, message, length);
    const int port = ZgetPort();
    genericListeners.ZcallLastToFirst(
        [&](ZGenericProtocolListener& listener)
        { listener.ZgenericMessageHandler(ZGenericProtocolListener::ZGENERIC_UDP, address, port, message, length); });
}
