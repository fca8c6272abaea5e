#include "net/ZTCPTolvenClientConnection.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "net/ZTCPTolvenPeriodicSender.h"
#include "net/ZTCPTolvenReadLoop.h"
#include "net/ZTolvenMessage.h"
#include "platform/ZPlatformTime.h"
#include "platform/ZProcessSetup.h"
#include "platform/ZSocketCalls.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace
{
/** Passes of the thread after which a frame block that grew, and kept its size, shrinks back. */
constexpr int passesBeforeBlockShrinks = 10;
} // namespace

/** Holds the connection busy (so that the tick does not retire it) for a scope. */
struct ZTCPTolvenClientConnection::BusyHold
{
    explicit BusyHold(ZTCPTolvenClientConnection& c) : connection(c) { connection.ZincrementBusy(); }
    ~BusyHold() { connection.ZdecrementBusy(); }
    ZTCPTolvenClientConnection& connection;
};

/** The connection's socket as the frame reader's source; only used under the socket lock. */
class ZTCPTolvenClientConnection::SocketSource final : public ZStartStopFrameReader::Source
{
public:
    explicit SocketSource(ZTCPTolvenClientConnection& c) : connection(c) {}

    int ZreadSome(char* into, int capacity, int waitMs) override
    {
        const int got = connection.zreceiveSome(into, capacity, waitMs);
        if (got > 0)
            connection.idleTime = 0;
        return got;
    }

    /** An inactivated connection (a stopping owner) ends the wait at the next read step. */
    bool ZshouldStop() override
    {
        return connection.stopRequested || connection.threadShouldExit() || ! connection.ZisActive();
    }

private:
    ZTCPTolvenClientConnection& connection;
};

/** The socket as the read loop's source: what is waiting now, never a wait. Under the socket lock. */
class ZTCPTolvenClientConnection::ArrivedSource final : public ZStartStopFrameReader::Source
{
public:
    explicit ArrivedSource(ZTCPTolvenClientConnection& c) : connection(c) {}

    int ZreadSome(char* into, int capacity, int) override
    {
        if (connection.socket == nullptr)
            return -1;
        const int got = ZsocketReceiveNow(connection.socket->getRawSocketHandle(), into, capacity);
        if (got > 0)
        {
            connection.idleTime = 0;
            return got;
        }
        return got == ZSOCKET_NOTHING_WAITING ? 0 : -1;
    }

    bool ZshouldStop() override { return connection.stopRequested; }

private:
    ZTCPTolvenClientConnection& connection;
};

juce::String ZTCPTolvenClientConnection::ZgetThreadName(int port)
{
    return threadNamePrefix + juce::String(port);
}

ZTCPTolvenClientConnection::ZTCPTolvenClientConnection(juce::uint64 id, const juce::String& hostText, int portNumber,
                                                       bool isAsynchronous, const juce::MemoryBlock& periodic,
                                                       std::shared_ptr<ZTCPTolvenReadLoop> loop,
                                                       std::shared_ptr<ZTCPTolvenPeriodicSender> sender)
    : ZTCPClientConnectionBase(className, hostText, portNumber, juce::String(id) + "@"), // logs name "id@host"
      juce::Thread(ZgetThreadName(portNumber)), deviceId(id), asynchronous(isAsynchronous), periodicMessage(periodic),
      readLoop(isAsynchronous ? std::move(loop) : nullptr),
      periodicSender(periodic.getSize() == 0 ? nullptr
                         : sender != nullptr ? std::move(sender)
                                             : ZTCPTolvenPeriodicSender::ZgetShared()),
      reader(ZTolvenMessage::startByte, ZTolvenMessage::stopByte, initialBufferSize)
{
    addListener(this);
}

ZTCPTolvenClientConnection::~ZTCPTolvenClientConnection()
{
    stopRequested = true;
    ZstopWork();
    removeListener(this);
}

int ZTCPTolvenClientConnection::currentHandle() const
{
    const ZScopedLock sl(socketLock);
    return socket != nullptr ? socket->getRawSocketHandle() : -1;
}

void ZTCPTolvenClientConnection::Zstart()
{
    {
        const ZScopedLock sl(socketLock);
        if (readLoop != nullptr && ! readByLoop && ZisActive() && socket != nullptr)
            readByLoop = readLoop->Zadd(*this, socket->getRawSocketHandle());
        // Scheduled under the socket lock, so an inactivation (which leaves under it) always
        // comes after and the sender never keeps an ended connection.
        if (periodicSender != nullptr && ! isThreadRunning() && ZisActive() && socket != nullptr)
        {
            // One step after the start: whoever opened the connection sends its opening request
            // (a subscription) before the first KeepAlive, as a device expects it first.
            nextPeriodic = ZTCPTolvenPeriodicSender::ZalignUp(ZmonotonicMilliseconds() + 1, timing.tolvenPeriodicAlignMs);
            periodicSender->Zschedule(*this, nextPeriodic);
        }
    }
    if (! isThreadRunning())
        startThread();
}

bool ZTCPTolvenClientConnection::ZstopWork()
{
    if (readLoop != nullptr)
        readLoop->ZremoveAndWait(*this, currentHandle());
    if (periodicSender != nullptr)
        periodicSender->ZremoveAndWait(*this);
    return stopThread(timing.clientThreadStopLimitMs);
}

void ZTCPTolvenClientConnection::zsocketReconnected()
{
    if (readByLoop && socket != nullptr)
        readLoop->Zadd(*this, socket->getRawSocketHandle());
    // An answer owed on the socket that broke never comes on the new one.
    clearOwedPeriodicAnswer();
}

void ZTCPTolvenClientConnection::zinactivate()
{
    const ZScopedLock sl(socketLock);
    stopRequested = true;
    // The loop stops watching before the handle closes, so a new socket given the same handle
    // number is never read for this connection.
    if (readByLoop && socket != nullptr)
        readLoop->Zremove(*this, socket->getRawSocketHandle());
    if (periodicSender != nullptr)
        periodicSender->Zremove(*this);
    periodicAnswerDue = 0;
    ZTCPClientConnectionBase::zinactivate();
    notify();
    wake.Zraise();
}

void ZTCPTolvenClientConnection::handleFailedRead(int result)
{
    if (result == ZStartStopFrameReader::frameTooLong)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZTCPTolvenClientConnection::zreadNextStartStopFramingMessage: Frame from " + peerText + ":"
                            + juce::String(port) + " longer than " + juce::String(timing.maxFrameBytes)
                            + " bytes. Dropped; inactivating the connection.");
        zinactivate();
    }
    else if (result == ZStartStopFrameReader::streamEnded && ZisActive())
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZTCPTolvenClientConnection::zreadNextStartStopFramingMessage: Connection closed by " + peerText
                            + ":" + juce::String(port) + ". Inactivating the connection.");
        zinactivate();
    }
}

void ZTCPTolvenClientConnection::zreadArrivedFrames()
{
    const BusyHold busy(*this);
    const ZScopedLock sl(socketLock);
    if (! ZisActive() || socket == nullptr)
        return;
    try
    {
        ArrivedSource source(*this);
        for (;;)
        {
            int length = 0;
            const int result = reader.ZreadFrameFromArrived(source, arrivedBlock, length, timing.maxFrameBytes,
                                                            ZmonotonicMilliseconds(), timing.tolvenPartialFrameLimitMs);
            if (result <= 0)
            {
                handleFailedRead(result);
                break;
            }
            handFrameToListeners(arrivedBlock, length);
        }
    }
    catch (...)
    {
        reader.Zclear();
        ZwriteLog(ZLOG_ERROR,
                  "ZTCPTolvenClientConnection::zreadArrivedFrames: Exception detected! Skipping message...");
    }
    // A block that grew for one long frame is not kept for the short ones that follow.
    if (arrivedBlock.getSize() > size_t(initialBufferSize))
        arrivedBlock.setSize(size_t(initialBufferSize));
}

int ZTCPTolvenClientConnection::ZgetReceiveCapacity() const
{
    const ZScopedLock sl(socketLock);
    return reader.ZgetCapacity();
}

int ZTCPTolvenClientConnection::zreadNextStartStopFramingMessage(juce::MemoryBlock& block, int& length, int waitMs)
{
    const ZScopedLock sl(socketLock);
    length = 0;
    try
    {
        SocketSource source(*this);
        const int result = reader.ZreadFrame(source, block, length, waitMs, timing.readStepMs, timing.maxFrameBytes);
        handleFailedRead(result);
        return result > 0 ? result : -1;
    }
    catch (...)
    {
        reader.Zclear();
        ZwriteLog(ZLOG_ERROR,
                  "ZTCPTolvenClientConnection::zreadNextStartStopFramingMessage: Exception detected! "
                  "Skipping message...");
        return -1;
    }
}

int ZTCPTolvenClientConnection::ZsendMessageAndGetReply(const void* frame, int length, juce::MemoryBlock& block,
                                                        int& replyLength, int waitMs)
{
    replyLength = 0;
    if (asynchronous)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTCPTolvenClientConnection->ZsendMessageAndGetReply: Trying to send message and get "
                  "reply on an async connection. This operation is NOT supported. Abort send!");
        return -1;
    }

    const ZScopedLock sl(socketLock);
    if (! ZisActive())
    {
        ZwriteLog(
            ZLOG_ERROR,
            "ZTCPTolvenClientConnection->ZsendMessageAndGetReply: Connection already inactive. Waiting for cleanup");
        return -1;
    }

    if (! settleOwedPeriodicAnswer(block))
        return -1;

    if (! ZsendMessage(frame, length))
    {
        zinactivate();
        ZwriteLog(ZLOG_ERROR, "ZTCPTolvenClientConnection->ZsendMessageAndGetReply: Send Failure: Abort Read!");
        return -1;
    }

    const int got = zreadNextStartStopFramingMessage(block, replyLength, waitMs);
    if (got > 0)
    {
        ztrace(ZTRACE_RECEIVE, block.getData(), got);
        return got;
    }

    replyLength = 0;
    zinactivate();
    ZwriteLog(ZLOG_ERROR, "ZTCPTolvenClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!");
    return -1;
}

void ZTCPTolvenClientConnection::handFrameToListeners(const juce::MemoryBlock& block, int length)
{
    ztrace(ZTRACE_RECEIVE, block.getData(), length);
    listeners.ZcallLastToFirst([&](ZTolvenProtocolListener& listener)
                               { listener.ZtolvenMessageHandler(deviceId, host, port, block, length); });
}

void ZTCPTolvenClientConnection::clearOwedPeriodicAnswer()
{
    periodicAnswerDue = 0;
    if (periodicSender != nullptr)
        periodicSender->ZunwatchSocket(*this);
}

bool ZTCPTolvenClientConnection::takeArrivedPeriodicAnswer(std::int64_t now)
{
    ArrivedSource source(*this);
    int length = 0;
    const int result = reader.ZreadFrameFromArrived(source, arrivedBlock, length, timing.maxFrameBytes, now,
                                                    timing.tolvenPartialFrameLimitMs);
    if (result <= 0)
    {
        handleFailedRead(result);
        return false;
    }
    clearOwedPeriodicAnswer();
    handFrameToListeners(arrivedBlock, length);
    return true;
}

bool ZTCPTolvenClientConnection::settleOwedPeriodicAnswer(juce::MemoryBlock& block)
{
    if (periodicAnswerDue == 0)
        return true;
    const auto waitMs = std::max<std::int64_t>(timing.readStepMs, periodicAnswerDue - ZmonotonicMilliseconds());
    int length = 0;
    const int got = zreadNextStartStopFramingMessage(block, length, int(std::min<std::int64_t>(waitMs, INT32_MAX)));
    clearOwedPeriodicAnswer();
    if (got > 0)
    {
        takenPeriodicAnswer.replaceAll(block.getData(), size_t(length));
        takenPeriodicAnswerLength = length;
        periodicSender->Zschedule(*this, ZmonotonicMilliseconds());
        return true;
    }
    if (ZisActive())
        zinactivate();
    ZwriteLog(ZLOG_ERROR, "ZTCPTolvenClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!");
    return false;
}

std::int64_t ZTCPTolvenClientConnection::owedAnswerTurn(std::int64_t now)
{
    // Watched again each time: a turn that met a caller holding the socket left the watch. Without
    // a watch the answer is looked for every read step until its time.
    if (socket != nullptr && periodicSender->ZwatchSocket(*this, socket->getRawSocketHandle()))
        return periodicAnswerDue;
    return std::min(periodicAnswerDue, now + timing.readStepMs);
}

ZTCPTolvenClientConnection::PeriodicTurn ZTCPTolvenClientConnection::zrunPeriodicTurn(std::int64_t now)
{
    const ZScopedTryLock sl(socketLock);
    if (! sl.isLocked())
        return { ZTCPTolvenPeriodicSender::ZalignUp(now + 1, timing.tolvenPeriodicAlignMs), false };
    if (! ZisActive() || socket == nullptr || stopRequested)
        return {};

    const BusyHold busy(*this);
    try
    {
        if (takenPeriodicAnswerLength > 0)
        {
            const int length = std::exchange(takenPeriodicAnswerLength, 0);
            handFrameToListeners(takenPeriodicAnswer, length);
        }

        if (periodicAnswerDue != 0 && ! takeArrivedPeriodicAnswer(now))
        {
            if (! ZisActive())
                return {};
            if (now < periodicAnswerDue)
                return { owedAnswerTurn(now), true };
            zinactivate();
            ZwriteLog(ZLOG_ERROR, "ZTCPTolvenClientConnection->ZsendMessageAndGetReply: Timeout on Read. Abort Read!");
            return {};
        }

        if (now >= nextPeriodic)
        {
            if (! ZsendMessage(periodicMessage.getData(), int(periodicMessage.getSize())))
                return {}; // inactivated by the send
            // From the time it was due, so that a late turn does not shift the schedule; never
            // sooner than half an alignment step short of the interval after this send.
            const auto align = timing.tolvenPeriodicAlignMs;
            nextPeriodic = ZTCPTolvenPeriodicSender::ZalignUp(
                std::max(nextPeriodic + timing.tolvenPeriodicMs, now + timing.tolvenPeriodicMs - align / 2), align);
            if (! asynchronous)
            {
                periodicAnswerDue = now + timing.tolvenPeriodicReplyWaitMs;
                return { owedAnswerTurn(now), true };
            }
        }
    }
    catch (...)
    {
        ZwriteLog(ZLOG_ERROR, "ZTCPTolvenClientConnection->zrunPeriodicTurn: Exception detected! Skipping message...");
    }
    return { periodicAnswerDue != 0 ? std::min(periodicAnswerDue, nextPeriodic) : nextPeriodic, true };
}

bool ZTCPTolvenClientConnection::waitForBytes()
{
    int handle = -1;
    {
        const ZScopedLock sl(socketLock);
        if (socket != nullptr)
            handle = socket->getRawSocketHandle();
        // Bytes the reader already holds (a second frame that came with the first) are read at once.
        if (reader.ZgetHeld() > 0)
            return true;
    }

    // The wait holds no lock, so a caller sending on the connection never waits for an idle reader,
    // and it lasts until bytes come or a stop raises the wake event: an idle device costs no thread
    // wake-ups. The cap is a safety net only: every stop raises the event.
    constexpr int longestWaitMs = 1000;
    const int ready = ZsocketWaitReadableOrWoken(handle, wake, longestWaitMs);
    if (ready == ZSOCKET_WOKEN)
        wake.Zclear();
    else if (ready < 0 && ! stopRequested)
        wait(timing.readStepMs); // a socket in error: the read that follows reports it, without spinning
    return ready == 1 || ready < 0;
}

void ZTCPTolvenClientConnection::run()
{
    ZsetCurrentThreadSystemName(getThreadName().toRawUTF8());

    bool hasSocket = false;
    {
        const ZScopedLock sl(socketLock);
        hasSocket = socket != nullptr;
    }
    if (! hasSocket)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZTCPTolvenClientConnection->run: Not able to run background processing Thread on TCP port "
                            + juce::String(port));
        return;
    }

    juce::MemoryBlock block { size_t(initialBufferSize) };
    size_t lastBlockSize = block.getSize();
    int unchangedPasses = 0;

    // stopRequested is not cleared here: a connection inactivated before its thread started stays
    // ended.
    while (! threadShouldExit() && ! stopRequested)
    {
        if (! asynchronous || readByLoop || ! ZisActive())
        {
            // Nothing to read here: callers read their replies, the read loop reads pushed frames
            // and the periodic sender sends the periodic message. The thread sleeps until a stop
            // wakes it (every stop path notifies; a notification before the wait is kept).
            wait(-1);
            continue;
        }

        try
        {
            if (waitForBytes())
            {
                const BusyHold busy(*this);
                const ZScopedLock sl(socketLock);
                int length = 0;
                if (zreadNextStartStopFramingMessage(block, length, timing.readStepMs) > 0)
                    handFrameToListeners(block, length);
            }

            // A block that grew for one long frame is given back once frames are short again.
            if (block.getSize() != lastBlockSize)
            {
                lastBlockSize = block.getSize();
                unchangedPasses = 0;
            }
            else if (lastBlockSize > size_t(initialBufferSize) && ++unchangedPasses >= passesBeforeBlockShrinks)
            {
                block.setSize(size_t(initialBufferSize));
                lastBlockSize = block.getSize();
                unchangedPasses = 0;
            }
        }
        catch (...)
        {
            ZwriteLog(ZLOG_ERROR, "ZTCPTolvenClientConnection->run: Exception detected! Skipping message...");
        }
    }
}
