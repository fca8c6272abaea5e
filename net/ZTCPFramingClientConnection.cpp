#include "net/ZTCPFramingClientConnection.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "net/ZNetworkGuard.h"
#include "thirdparty/protocol/ZGenericTypes.h"

/** The connection's socket as the frame reader's stream; only used under the socket lock. */
class ZTCPFramingClientConnection::SocketSource final : public ZGenericFrameReader::Source
{
public:
    explicit SocketSource(ZTCPFramingClientConnection& c) : connection(c) {}

    int ZreadSome(char* into, int capacity, int waitMs) override
    {
        return connection.zreceiveSome(into, capacity, waitMs);
    }

    bool ZshouldStop() override { return connection.stopRequested || connection.threadShouldExit(); }

private:
    ZTCPFramingClientConnection& connection;
};

ZTCPFramingClientConnection::ZTCPFramingClientConnection(const char* name, const juce::String& threadName,
                                                         const juce::String& hostText, int portNumber,
                                                         const ZGenericProtocolDescription* framing)
    : ZTCPClientConnectionBase(name, hostText, portNumber, {}, "ZTCPClientConnection"), juce::Thread(threadName),
      reader(framing != nullptr ? ZGenericFrameReader(framing)
                                : ZGenericFrameReader(Z_USE_IP_FRAME, juce::MemoryBlock(), juce::MemoryBlock()))
{
    stopRequested = ! ZisActive();
}

ZTCPFramingClientConnection::~ZTCPFramingClientConnection()
{
    stopRequested = true;
    stopThread(timing.clientThreadStopLimitMs);
}

void ZTCPFramingClientConnection::zinactivate()
{
    const ZScopedLock sl(socketLock);
    stopRequested = true;
    ZTCPClientConnectionBase::zinactivate();
    notify();
}

bool ZTCPFramingClientConnection::ZisConnected() const
{
    const ZScopedLock sl(socketLock);
    return socket != nullptr && socket->isConnected();
}

int ZTCPFramingClientConnection::zreadFramed(char* message, int budgetMs, bool& threw)
{
    const ZScopedLock sl(socketLock);
    threw = false;
    if (stopRequested || ! ZGenericFrameReader::ZreadsMessages(reader.ZgetFrameType()))
        return -1;

    int result = ZGenericFrameReader::noMessage;
    threw = ! ZrunGuarded(juce::String(className) + "::" + ZGenericFrameReader::ZgetReaderName(reader.ZgetFrameType())
                              + ": Exception detected! Skipping message...",
                          [&]
                          {
                              SocketSource source(*this);
                              result = reader.ZreadStreamMessage(source, message, budgetMs, timing.genericReadStepMs);
                          });
    if (threw)
    {
        reader.Zclear();
        return -1;
    }
    if (result == ZGenericFrameReader::streamEnded && ZisActive())
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String(className) + "::" + ZGenericFrameReader::ZgetReaderName(reader.ZgetFrameType())
                            + ": Connection closed by " + peerText + ":" + juce::String(port)
                            + ". Inactivating the connection.");
        zinactivate();
    }
    return result > 0 ? result : -1;
}

int ZTCPFramingClientConnection::zreadNextMessage(char* message, int budgetMs)
{
    bool threw = false;
    return zreadFramed(message, budgetMs, threw);
}

void ZTCPFramingClientConnection::run()
{
    bool hasSocket = false;
    {
        const ZScopedLock sl(socketLock);
        hasSocket = socket != nullptr;
    }
    if (! hasSocket)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String(className) + "->run: Not able to run background processing Thread on TCP port "
                            + juce::String(port));
        return;
    }

    const auto exceptionLine = juce::String(className) + "->run: Exception detected! Skipping message...";
    char message[ZGenericFrameReader::bufferSize];
    // stopRequested is not cleared here: a connection inactivated before its thread started stays
    // ended.
    while (! threadShouldExit() && ! stopRequested)
    {
        int length = -1;
        if (ZisActive())
        {
            ZrunGuarded(exceptionLine,
                        [&]
                        {
                            length = zreadNextMessage(message, timing.genericReadBudgetMs);
                            if (length <= 0)
                                return;
                            ztrace(ZTRACE_RECEIVE, message, length);
                            listeners.ZcallLastToFirst(
                                [&](ZGenericProtocolListener& listener) {
                                    listener.ZgenericMessageHandler(ZGenericProtocolListener::ZGENERIC_TCP, host, port,
                                                                    message, length);
                                });
                        });
        }

        // A message may have more behind it already: the next read goes at once.
        if (length <= 0 && ! stopRequested)
            wait(timing.genericReaderWaitMs);
    }
}
