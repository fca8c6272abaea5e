#include "net/ZTCPProcessor.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "net/ZServerProcessListener.h"
#include "platform/ZProcessSetup.h"

/** The processor's socket as the cutter's source: one wait for bytes (ended at once by a stop),
    one read. */
class ZTCPProcessor::SocketSource final : public ZTCPMessageCutter::Source
{
public:
    explicit SocketSource(ZTCPProcessor& owner) : processor(owner) {}

    int ZreadStep(char* into, int capacity) override
    {
        if (processor.threadShouldExit() || processor.inactive)
            return -1;
        const int handle = processor.socket->getRawSocketHandle();
        const int waitMs =
            processor.wake.ZisUsable() ? processor.timing.tcpProcessorIdleWaitMs : processor.timing.readStepMs;
        const int ready = ZsocketWaitReadableOrWoken(handle, processor.wake, waitMs);
        if (ready == 1)
        {
            const int got = ZsocketReceiveNow(handle, into, capacity);
            if (got > 0)
                return got;
            if (got == ZSOCKET_NOTHING_WAITING)
                return 0;
        }
        if (ready == 1 || ready < 0)
        {
            // The peer closed or reset the connection: nothing more will come.
            processor.peerGone = true;
            processor.inactive = true;
            return -1;
        }
        return processor.threadShouldExit() || processor.inactive ? -1 : 0;
    }

    void ZframeBytesArrived() override { processor.idleTime = 0; }

private:
    ZTCPProcessor& processor;
};

ZTCPProcessor::ZTCPProcessor(std::unique_ptr<juce::StreamingSocket> acceptedSocket, int serverPort,
                             std::shared_ptr<ZTCPServerLink> serverLink)
    : juce::Thread(threadName), socket(std::move(acceptedSocket)), port(serverPort), server(std::move(serverLink)),
      timing(ZgetNetworkTiming())
{
    if (socket != nullptr)
        hostName = socket->getHostName();
    addListener(this);
}

ZTCPProcessor::~ZTCPProcessor()
{
    // Owners end the thread before deleting (the subclass's run must not outlive it); this only
    // covers a processor whose thread never ran.
    stopRequested = true;
    inactive = true;
    wake.Zraise();
    stopThread(timing.threadStopLimitMs);
    removeListener(this);
    const ZScopedLock sl(writeLock);
    if (socket != nullptr)
        socket->close();
}

void ZTCPProcessor::exitSignalSent()
{
    wake.Zraise();
}

void ZTCPProcessor::ZstopProcessor()
{
    ZwriteLog(ZLOG_DEBUG, "ZTCPProcessor->ZstopProcessor: Stopping TCP Processor Thread.");
    {
        const ZScopedLock sl(lock);
        stopRequested = true;
        inactive = true;
    }
    wake.Zraise();
    notify();
}

bool ZTCPProcessor::ZcheckRetire(int tickMs, int idleTimeoutMs)
{
    const ZScopedLock sl(lock);
    if (inactive)
        return started || stopRequested; // a processor whose thread has not begun yet stays
    if (idleTimeoutMs <= 0 || busy)
        return false;
    idleTime += tickMs;
    if (idleTime <= idleTimeoutMs)
        return false;
    ZstopProcessor();
    return true;
}

juce::String ZTCPProcessor::ZgetHostName() const
{
    return hostName;
}

bool ZTCPProcessor::ZsendMessage(const void* data, int size)
{
    return size >= 0 && writeAll(data, size);
}

bool ZTCPProcessor::writeAll(const void* data, int size)
{
    const ZScopedLock sl(writeLock);
    if (socket == nullptr || ! socket->isConnected() || peerGone)
        return false;
    const int handle = socket->getRawSocketHandle();
    const auto* bytes = static_cast<const char*>(data);
    int written = 0;
    while (written < size)
    {
        if (ZsocketWaitReady(handle, false, timing.writeWaitMs) != 1)
            return false;
        const int sent = ZsocketSend(handle, bytes + written, size - written);
        if (sent < 0)
            return false;
        written += sent;
    }
    return true;
}

juce::String ZTCPProcessor::logHead(const Rules& rules) const
{
    return juce::String(rules.className) + "->run: ";
}

void ZTCPProcessor::zrunConnection(const Rules& rules)
{
    ZsetCurrentThreadSystemName(threadName);
    if (socket == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, logHead(rules) + "Cannot Start TCP Server Thread. Socket is null");
        const ZScopedLock sl(lock);
        started = true;
        inactive = true;
        return;
    }

    ZTCPMessageCutter cutter(rules.framing, timing.maxFrameBytes);
    juce::MemoryBlock reply(size_t(rules.replyCapacity), true);
    int replyCountdown = -1;
    SocketSource source(*this);

    ZwriteLogString(ZLOG_DEBUG, logHead(rules) + "Start TCP Server Thread");
    {
        const ZScopedLock sl(lock);
        started = true;
        if (! stopRequested)
            inactive = false;
    }

    while (! threadShouldExit() && ! inactive && ! peerGone)
    {
        try
        {
            const auto cut = cutter.ZcutMessage(source);
            receiveCapacity = cutter.ZgetCapacity();
            if (cut == ZTCPMessageCutter::Cut::ended)
                break;
            if (cut == ZTCPMessageCutter::Cut::overCap)
            {
                ZwriteLogString(ZLOG_ERROR,
                                logHead(rules) + "Message of " + juce::String(cutter.ZgetRefusedBytes())
                                    + " bytes or more exceeds the limit of " + juce::String(cutter.ZgetCap())
                                    + " bytes from " + hostName + ". Connection closed");
                break;
            }
            handleMessage(rules, cutter, reply, replyCountdown);
            receiveCapacity = cutter.ZgetCapacity();
        }
        catch (...)
        {
            busy = false;
            // The message that failed goes, so it is never handed on again; what came after it stays.
            if (cutter.ZgetMessageBytes() > 0)
                cutter.ZconsumeMessage();
            else
                cutter.ZdiscardAll();
            ZwriteLogString(ZLOG_ERROR, logHead(rules) + "Exception in Message Processing");
        }
    }

    {
        const ZScopedLock sl(lock);
        inactive = true;
        busy = false;
    }
    {
        // The peer learns at once that nobody reads any more.
        const ZScopedLock sl(writeLock);
        socket->close();
    }
    receiveCapacity = 0;
    ZwriteLogString(ZLOG_DEBUG, logHead(rules) + "Stopped TCP Server Thread");
}

void ZTCPProcessor::handleMessage(const Rules& rules, ZTCPMessageCutter& cutter, juce::MemoryBlock& reply,
                                  int& replyCountdown)
{
    const int length = cutter.ZgetHandedLength();
    if (rules.tracesReceived && ZisMessageCaptureOn())
        ZtraceMessage(hostName, port, ZTRACE_RECEIVE, cutter.ZgetBuffer().getData(), cutter.ZgetMessageBytes());

    int replyLength = rules.replyPresetToBuffer ? int(reply.getSize()) : 0;
    bool flag = false;
    const size_t replySizeBefore = reply.getSize();
    if (! rules.usesBusyFlag)
        idleTime = 0;
    {
        struct BusyScope
        {
            ZTCPProcessor& processor;
            const bool used;
            BusyScope(ZTCPProcessor& p, bool use) : processor(p), used(use)
            {
                if (used)
                {
                    const ZScopedLock sl(processor.lock);
                    processor.busy = true;
                }
            }
            ~BusyScope()
            {
                if (! used)
                    return;
                const ZScopedLock sl(processor.lock);
                processor.busy = false;
                processor.idleTime = 0;
            }
        } busyScope(*this, rules.usesBusyFlag);

        const int id = connectionId.load();
        server->Zcall(
            [&](ZServerProcessListener& listener)
            { listener.ZincomingTCPMessageHandler(id, cutter.ZgetBuffer(), length, reply, replyLength, flag); });
    }

    writeReply(rules, reply, replyLength);

    const int left = cutter.ZconsumeMessage();
    if (rules.logsBytesLeft && left > 0)
        ZwriteLogString(ZLOG_DEBUG, logHead(rules) + "Still has data in buffer size " + juce::String(left));
    if (rules.shrinks)
    {
        cutter.ZapplyShrinkRule();
        shrinkReply(reply, replySizeBefore, replyCountdown);
    }
}

void ZTCPProcessor::writeReply(const Rules& rules, const juce::MemoryBlock& reply, int replyLength)
{
    if (replyLength <= 0 || size_t(replyLength) > reply.getSize())
    {
        if (replyLength > 0 || rules.logsEmptyReply)
            ZwriteLogString(ZLOG_DEBUG, logHead(rules) + "No reply message generated!");
        return;
    }
    if (! writeAll(reply.getData(), replyLength))
    {
        ZwriteLogString(ZLOG_DEBUG, logHead(rules) + "Error writing response back! ignore");
        return;
    }
    if (ZisMessageCaptureOn())
        ZtraceMessage(hostName, port, ZTRACE_SEND, reply.getData(), replyLength);
}

void ZTCPProcessor::shrinkReply(juce::MemoryBlock& reply, size_t sizeBefore, int& replyCountdown)
{
    if (reply.getSize() != sizeBefore)
        replyCountdown = ZTCPMessageCutter::shrinkCountdown;
    if (replyCountdown < 0)
        return;
    --replyCountdown;
    if (replyCountdown == 0 && reply.getSize() > size_t(ZTCPMessageCutter::baseCapacity))
    {
        reply.setSize(size_t(ZTCPMessageCutter::baseCapacity), false);
        replyCountdown = -1;
    }
}
