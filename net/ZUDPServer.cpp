#include "net/ZUDPServer.h"

#include "app/ZLog.h"
#include "app/ZMessageCapture.h"
#include "net/ZDatagramWriter.h"
#include "net/ZNetworkGuard.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZNetworkTickRegistration.h"
#include "net/ZUDPProcessor.h"
#include "platform/ZPlatformTime.h"
#include "platform/ZProcessSetup.h"
#include "platform/ZSocketCalls.h"

#include <algorithm>

ZUDPServer::ZUDPServer(int portNumber, bool& ok, const char* name, const char* trace)
    : juce::Thread(threadNamePrefix + juce::String(portNumber)), className(name), traceName(trace),
      timing(ZgetNetworkTiming()), port(portNumber)
{
    addListener(&exitWaker);
    const ZScopedLock sl(lock);
    auto fresh = std::make_unique<juce::DatagramSocket>(false);
    const int handle = fresh->getRawSocketHandle();
    ok = handle >= 0 && ZsetSocketReuseAddress(handle) && juce::isPositiveAndBelow(portNumber, 65536)
        && fresh->bindToPort(portNumber);
    if (ok)
    {
        // Port 0 asks the system for a free port (tests): report the one it gave.
        if (portNumber == 0)
            port = fresh->getBoundPort();
        socket = std::move(fresh);
        return;
    }
    ZwriteLogString(ZLOG_ERROR,
                    "ZUDPServer->ZUDPServer: Cannot create datagram and bind to port " + juce::String(portNumber)
                        + ". Abort!");
}

ZUDPServer::~ZUDPServer()
{
    zendReceiveThread();
    std::vector<std::unique_ptr<ZUDPProcessor>> left;
    {
        const ZScopedLock sl(lock);
        left.swap(processors);
    }
    retire(left, true);
    removeListener(&exitWaker);
}

juce::String ZUDPServer::zlogHead(const char* operation) const
{
    return juce::String(className) + "->" + operation + ": ";
}

void ZUDPServer::zendReceiveThread()
{
    stopRequested = true;
    wake.Zraise();
    stopThread(timing.threadStopLimitMs);
}

int ZUDPServer::ZgetBoundPort() const
{
    return socket != nullptr ? socket->getBoundPort() : -1;
}

int ZUDPServer::ZgetNumProcessors() const
{
    const ZScopedLock sl(lock);
    return static_cast<int>(processors.size());
}

int ZUDPServer::ZgetNumBusyProcessors() const
{
    const ZScopedLock sl(lock);
    return static_cast<int>(std::count_if(processors.begin(), processors.end(), [](const auto& p) { return p->ZisBusy(); }));
}

void ZUDPServer::run()
{
    if (socket == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        zlogHead("run") + "Not able to run UDP Server Thread on port " + juce::String(port));
        return;
    }

    ZsetCurrentThreadSystemName(getThreadName().toRawUTF8());
    stopRequested = false;
    wake.Zclear(); // a stop of an earlier run would end every wait of this one at once
    ZNetworkTickRegistration tick(*this);
    tick.Zregister();

    const auto exceptionLine = zlogHead("run") + "Exception detected! Skipping message...";
    while (! threadShouldExit() && ! stopRequested)
        ZrunGuarded(exceptionLine, [this] { zreceiveCycle(); });

    tick.Zunregister();
}

ZUDPServer::Readiness ZUDPServer::zwaitForData(int timeoutMs)
{
    const int result = socket != nullptr
        ? ZsocketWaitReadableOrWoken(socket->getRawSocketHandle(), wake, timeoutMs < 0 ? timing.readStepMs : timeoutMs)
        : -1;
    if (result == ZSOCKET_WOKEN || result == 0)
        return Readiness::timedOut;
    if (result > 0)
        return Readiness::ready;
    wait(timing.readStepMs);
    return Readiness::failed;
}

int ZUDPServer::zread(void* buffer, int capacity, juce::String& senderAddress, int& senderPort)
{
    if (socket == nullptr)
        return -1;
    return socket->read(buffer, capacity, false, senderAddress, senderPort);
}

void ZUDPServer::ztrace(int kind, const void* data, int length) const
{
    if (ZisMessageCaptureOn())
        ZtraceMessage(traceName, port, kind, data, length, ZfindMaskedRanges(traceMasker.load(), data, length));
}

bool ZUDPServer::zpassesFilters(const void* frame, int length)
{
    bool ignore = false;
    filters.ZcallLastToFirst([&](ZMessageFilterListener& filter) { filter.ZfilterMessage(0, frame, length, ignore); });
    return ! ignore;
}

bool ZUDPServer::zdispatchMessage(const void* data, int size, const juce::String& senderAddress, int senderPort)
{
    {
        const ZScopedLock sl(lock);
        for (auto& processor : processors)
            if (processor->ZacceptMessage(data, size, senderAddress, senderPort))
                return true;

        if (static_cast<int>(processors.size()) >= timing.maxUDPProcessors)
        {
            ++dropped;
            ztrace(ZTRACE_IGNORE, data, size);
            int leftOut = 0;
            if (dropLog.ZshouldWrite(ZmonotonicMilliseconds(), leftOut))
                logDrops(leftOut + 1);
            return true;
        }
    }

    // Started outside the lock: the tick on the message thread does not wait for a thread start.
    auto fresh = std::make_unique<ZUDPProcessor>(*this);
    fresh->ZacceptMessage(data, size, senderAddress, senderPort);
    fresh->startThread();

    std::vector<std::unique_ptr<ZUDPProcessor>> late;
    {
        const ZScopedLock sl(lock);
        if (stopRequested)
            late.push_back(std::move(fresh)); // ZstopServer ran meanwhile: the pool is closed
        else
            processors.push_back(std::move(fresh));
    }
    retire(late, true);
    return true;
}

void ZUDPServer::zdeliverOnReceiveThread(const void* data, int size, const juce::String& senderAddress,
                                         int senderPort)
{
    const juce::MemoryBlock message(data, size_t(juce::jmax(0, size)));
    bool flag = false;
    ZincomingUDPMessageHandler(message, size, flag, senderAddress, senderPort);
}

bool ZUDPServer::zsetQueueBytes(int bytes)
{
    const ZScopedLock sl(lock);
    return socket != nullptr && ZsetSocketBufferBytes(socket->getRawSocketHandle(), bytes);
}

void ZUDPServer::logDrops(int count)
{
    ZwriteLogString(ZLOG_WARNING,
                    zlogHead("zdispatchMessage") + "All " + juce::String(timing.maxUDPProcessors)
                        + " processors busy on port " + juce::String(port) + ": " + juce::String(count)
                        + " datagram(s) dropped");
}

void ZUDPServer::ZincomingUDPMessageHandler(const juce::MemoryBlock& message, int length, bool& flag,
                                            const juce::String& senderAddress, int senderPort)
{
    const auto exceptionLine = zlogHead("ZincomingUDPMessageHandler") + "Exception in a listener! Skipping it...";
    listeners.ZcallLastToFirst(
        [&](ZServerListener& listener)
        {
            ZrunGuarded(exceptionLine,
                        [&] { listener.ZudpMessageHandler(message, length, flag, senderAddress, senderPort); });
        });
}

void ZUDPServer::ZincomingTCPMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int&, bool&)
{
    ZwriteLog(ZLOG_ERROR, "ZUDPServer->ZincomingTCPMessageHandler: Unexpected TCP message");
}

void ZUDPServer::ZnetworkTimerCallback()
{
    std::vector<std::unique_ptr<ZUDPProcessor>> retired;
    {
        const ZScopedLock sl(lock);
        for (auto it = processors.begin(); it != processors.end();)
        {
            if ((*it)->ZcheckIdle(timing.tickIntervalMs, timing.udpProcessorIdleLimitMs))
            {
                retired.push_back(std::move(*it));
                it = processors.erase(it);
            }
            else
                ++it;
        }
    }
    retire(retired);

    if (const int leftOut = dropLog.ZtakeLeftOut(); leftOut > 0)
        logDrops(leftOut);
}

void ZUDPServer::zremoveProcessor(ZUDPProcessor* processor)
{
    if (processor == nullptr)
        return;
    processor->ZstopProcessor();
    std::vector<std::unique_ptr<ZUDPProcessor>> removed;
    {
        const ZScopedLock sl(lock);
        for (auto it = processors.begin(); it != processors.end();)
        {
            if (it->get() == processor)
            {
                removed.push_back(std::move(*it));
                it = processors.erase(it);
            }
            else
                ++it;
        }
    }
    retire(removed);
}

void ZUDPServer::retire(std::vector<std::unique_ptr<ZUDPProcessor>>& retired, bool waitForDeliveries)
{
    for (auto& processor : retired)
        processor->ZstopProcessor();
    if (waitForDeliveries)
        for (auto& processor : retired)
            if (processor->getThreadId() != juce::Thread::getCurrentThreadId())
                processor->stopThread(timing.threadStopLimitMs);
    for (auto& processor : retired)
        ZNetworkThreadCleanupManager::ZretireThread(std::move(processor));
    retired.clear();
}

void ZUDPServer::ZstopServer()
{
    std::vector<std::unique_ptr<ZUDPProcessor>> handedOver;
    {
        const ZScopedLock sl(lock);
        if (socket == nullptr)
        {
            ZwriteLogString(ZLOG_ERROR, "ZUDPServer->ZstopServer: No socket to stop on port " + juce::String(port));
            return;
        }
        handedOver.swap(processors);
        stopRequested = true;
    }
    wake.Zraise();
    retire(handedOver, true);
}

bool ZUDPServer::ZallowBroadcast()
{
    const ZScopedLock sl(sendLock);
    return socket != nullptr && ZsetSocketBroadcast(socket->getRawSocketHandle());
}

bool ZUDPServer::ZsendMessage(const juce::String& host, int destinationPort, const void* data, int size)
{
    return zsend("ZUDPServer", true, host, destinationPort, data, size);
}

bool ZUDPServer::zsend(const char* logClassName, bool withSendingLine, const juce::String& host, int destinationPort,
                       const void* data, int size)
{
    const auto head = juce::String(logClassName) + "->ZsendMessage: ";
    if (! ZDatagramWriter::ZcheckSize(head, size))
        return false;

    int lastResult = 0;
    ZDatagramWriter::Result result;
    {
        const ZScopedLock sl(sendLock);
        result = ZDatagramWriter::Zwrite(socket.get(), host, destinationPort, data, size, lastResult);
    }
    if (result == ZDatagramWriter::written)
    {
        if (ZisMessageCaptureOn())
            ZtraceMessage(host, destinationPort, ZTRACE_SEND, data, size,
                          ZfindMaskedRanges(traceMasker.load(), data, size));
        return true;
    }

    const auto peer = host + ":" + juce::String(destinationPort);
    ZwriteLogString(ZLOG_ERROR,
                    head + (result == ZDatagramWriter::threw ? "Exception" : "Error") + " writing UDP message to "
                        + peer + " : error=" + juce::String(lastResult));
    if (withSendingLine)
        ZwriteLogString(ZLOG_ERROR, head + "Error sending to UDP port " + peer);
    return false;
}
