#include "net/ZTCPServer.h"

#include "app/ZLog.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZNetworkTickRegistration.h"
#include "net/ZTCPControllerProcessor.h"
#include "net/ZTCPQuarvineProcessor.h"
#include "net/ZTCPTolven3rdPartyControlProcessor.h"
#include "net/ZTCPTolvenProcessor.h"
#include "platform/ZProcessSetup.h"
#include "platform/ZSocketCalls.h"

#include <algorithm>

namespace
{
/** Asks a thread to end and waits for it, without ever killing it: true when it ended within the
    limit. */
bool askThreadToEnd(juce::Thread& thread, int limitMs)
{
    thread.signalThreadShouldExit();
    thread.notify();
    return thread.waitForThreadToExit(limitMs);
}
} // namespace

ZTCPServer::ZTCPServer(int portNumber, int processorKind, bool& ok)
    : juce::Thread(threadNamePrefix + juce::String(portNumber)), timing(ZgetNetworkTiming()), port(portNumber),
      kind(processorKind), link(std::make_shared<ZTCPServerLink>(this))
{
    ok = false;
    const ZScopedLock sl(lock);
    const auto portText = juce::String(portNumber);
    ZwriteLogString(ZLOG_ERROR,
                    "ZTCPServer->ZTCPServer: In New ZTCPServer before new Streaming Socket port : " + portText);
    listenSocket = std::make_unique<juce::StreamingSocket>();

    ZwriteLogString(ZLOG_ERROR, "ZTCPServer->ZTCPServer: Trying to Listen on Port : " + portText);
    if (juce::isPositiveAndBelow(portNumber, 65536))
    {
        for (int attempt = 0; attempt < timing.listenAttempts; ++attempt)
        {
            if (listenSocket->createListener(portNumber, {}))
            {
                ZwriteLogString(ZLOG_ERROR, "ZTCPServer->ZTCPServer: Port listen successful on Port : " + portText);
                listening = true;
                break;
            }
            ZwriteLogString(ZLOG_ERROR,
                            "ZTCPServer->ZTCPServer: ****** Listen failed on Port : " + portText
                                + "  retry count : " + juce::String(timing.listenAttempts - attempt));
            listenSocket->close();
            juce::Thread::sleep(timing.listenRetryMs);
        }
    }
    ZwriteLogString(ZLOG_ERROR,
                    "ZTCPServer->ZTCPServer: Server setup completed on Port : " + portText
                        + (listening ? "  SUCCESSFUL" : " *** FAILED ***"));
    // Port 0 asks the system for a free port (tests): report the one it gave.
    if (listening && portNumber == 0)
        port = listenSocket->getBoundPort();
    ok = listening;
}

ZTCPServer::~ZTCPServer()
{
    zendServer();
}

void ZTCPServer::zendServer()
{
    if (isThreadRunning())
    {
        signalThreadShouldExit();
        ZstopServer();
    }
    if (! askThreadToEnd(*this, timing.connectTimeoutMs * 2))
    {
        // The wake-up connection did not reach the accept (no loopback): end the accept directly.
        ZsocketShutdown(listenSocket->getRawSocketHandle());
        waitForThreadToExit(-1);
    }

    std::vector<std::shared_ptr<ZTCPProcessor>> left;
    {
        const ZScopedLock sl(lock);
        left.swap(processors);
    }
    for (auto& processor : left)
        askThreadToEnd(*processor, -1);
    link->Zcut();
    listenSocket->close();
}

void ZTCPServer::ZaddListener(ZServerListener* listener)
{
    jassert(! isThreadRunning()); // the processors walk the list without a lock
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void ZTCPServer::ZremoveListener(ZServerListener* listener)
{
    jassert(! isThreadRunning());
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end())
        listeners.erase(found);
}

int ZTCPServer::ZgetNumProcessors() const
{
    const ZScopedLock sl(lock);
    return int(processors.size());
}

std::vector<int> ZTCPServer::ZgetConnectionIDs() const
{
    const ZScopedLock sl(lock);
    std::vector<int> ids;
    for (const auto& processor : processors)
        ids.push_back(processor->ZgetConnectionID());
    return ids;
}

void ZTCPServer::run()
{
    if (! listening)
    {
        ZwriteLogString(ZLOG_ERROR, "ZTCPServer->run: Not able to run TCP Server Thread on port " + zportText());
        return;
    }
    ZsetCurrentThreadSystemName(getThreadName().toRawUTF8());
    stopping = false;
    ZwriteLogString(ZLOG_ERROR, "ZTCPServer->run: starting TCP Server processing for port " + zportText());
    ZNetworkTickRegistration tick(*this);
    tick.Zregister();

    while (! threadShouldExit() && ! stopping)
    {
        try
        {
            ZwriteLogString(ZLOG_ERROR, "ZTCPServer->run: waiting for new connection from port " + zportText());
            std::unique_ptr<juce::StreamingSocket> accepted(listenSocket->waitForNextConnection());
            ZwriteLogString(ZLOG_ERROR, "ZTCPServer->run: detected new connection from port " + zportText());
            if (accepted == nullptr)
            {
                if (! stopping && ! threadShouldExit())
                    wait(timing.readStepMs); // a failing accept must not spin
                continue;
            }
            if (stopping || threadShouldExit())
            {
                accepted->close();
                continue;
            }
            if (auto* processor = zcreateProcessor(std::move(accepted)))
                startCreated(processor);
            else
                ZwriteLogString(ZLOG_ERROR, "ZTCPServer->run: Cannot create TCP Processor on port " + zportText());
        }
        catch (...)
        {
            ZwriteLog(ZLOG_ERROR, "ZTCPServer->run: Exception detected! Skipping message...");
        }
    }

    tick.Zunregister();
    ZwriteLogString(ZLOG_ERROR, "ZTCPServer->run: Stopped TCP Server Thread on port " + zportText());
}

std::shared_ptr<ZTCPProcessor> ZTCPServer::makeProcessor(std::unique_ptr<juce::StreamingSocket> socket)
{
    const int serverPort = port;
    switch (kind)
    {
        case tolvenKind:
            return std::make_shared<ZTCPTolvenProcessor>(std::move(socket), serverPort, link);
        case controllerKind:
            return std::make_shared<ZTCPControllerProcessor>(std::move(socket), serverPort, link);
        case thirdPartyControlKind:
            return std::make_shared<ZTCPTolven3rdPartyControlProcessor>(std::move(socket), serverPort, link);
        default:
            return std::make_shared<ZTCPQuarvineProcessor>(std::move(socket), serverPort, link);
    }
}

ZTCPProcessor* ZTCPServer::zcreateProcessor(std::unique_ptr<juce::StreamingSocket> socket)
{
    return zaddProcessor(std::move(socket), -1);
}

ZTCPProcessor* ZTCPServer::zaddProcessor(std::unique_ptr<juce::StreamingSocket> socket, int connectionId)
{
    auto fresh = makeProcessor(std::move(socket));
    fresh->ZsetConnectionID(connectionId);
    auto* processor = fresh.get();
    {
        const ZScopedLock sl(lock);
        processors.push_back(std::move(fresh));
        creating = processor; // ZstopServer leaves it to the accept thread until it is started
    }
    for (auto i = listeners.size(); i-- > 0;)
        listeners[i]->ZtcpConnectionCreatedHandler(processor, port);
    return processor;
}

void ZTCPServer::startCreated(ZTCPProcessor* processor)
{
    std::shared_ptr<ZTCPProcessor> late;
    {
        const ZScopedLock sl(lock);
        creating = nullptr;
        const auto found = std::find_if(processors.begin(), processors.end(),
                                        [processor](const auto& p) { return p.get() == processor; });
        if (found == processors.end())
            return;
        if (! stopping)
        {
            if (processor->startThread())
                return;
        }
        else
        {
            // The server stopped while the listeners heard of the connection: it never runs.
            late = std::move(*found);
            processors.erase(found);
            return;
        }
    }
    // No thread reads this connection and none ever will: the tick would never find it ended, so
    // it would keep its socket for good. It goes now, and its listeners hear of it as of any other.
    ZwriteLogString(ZLOG_ERROR,
                    "ZTCPServer->run: Cannot start the TCP Processor Thread on port " + zportText()
                        + "; connection from " + processor->ZgetHostName() + " closed");
    zremoveProcessor(processor);
}

void ZTCPServer::zremoveProcessor(ZTCPProcessor* processor)
{
    if (processor == nullptr)
        return;
    ZwriteLog(ZLOG_DEBUG, "ZTCPServer->zremoveProcessor: Removing processor from TCP Server");
    std::shared_ptr<ZTCPProcessor> removed;
    {
        const ZScopedLock sl(lock);
        for (auto it = processors.begin(); it != processors.end();)
        {
            if (it->get() == processor && processor != creating)
            {
                removed = std::move(*it);
                it = processors.erase(it);
            }
            else
                ++it;
        }
    }
    if (removed == nullptr)
        return;
    zprocessorRemoved(*removed);
    ZNetworkThreadCleanupManager::ZretireThread(std::move(removed));
}

void ZTCPServer::zprocessorRemoved(ZTCPProcessor& processor)
{
    for (auto i = listeners.size(); i-- > 0;)
        listeners[i]->ZtcpConnectionRemovedHandler(&processor, port);
}

void ZTCPServer::ZnetworkTimerCallback()
{
    std::vector<ZTCPProcessor*> leaving;
    {
        const ZScopedLock sl(lock);
        for (const auto& processor : processors)
            if (processor.get() != creating && processor->ZcheckRetire(timing.tickIntervalMs, idleTimeoutMs))
                leaving.push_back(processor.get());
    }
    // Removed outside the lock: the listeners may send through the server, or wait for a lock
    // whose holder is sending.
    for (auto* processor : leaving)
        zremoveProcessor(processor);
}

bool ZTCPServer::holdsLocked(const ZTCPProcessor* processor) const
{
    return std::any_of(processors.begin(), processors.end(),
                       [processor](const auto& p) { return p.get() == processor; });
}

// The sends take the processors under the lock and write outside it: a write may wait for a peer
// that does not read (the write wait, per connection), and the tick on the message thread and the
// accept thread must not wait with it.
bool ZTCPServer::ZsendMessageToProcessor(int connectionId, const void* data, int size)
{
    std::shared_ptr<ZTCPProcessor> target;
    {
        const ZScopedLock sl(lock);
        if (! listening)
            return false;
        const auto found =
            std::find_if(processors.begin(), processors.end(),
                         [connectionId](const auto& p) { return p->ZgetConnectionID() == connectionId; });
        if (found == processors.end())
            return false;
        target = *found;
    }
    return target->ZsendMessage(data, size);
}

bool ZTCPServer::ZsendMessageToAllConnections(const void* data, int size)
{
    std::vector<std::shared_ptr<ZTCPProcessor>> targets;
    {
        const ZScopedLock sl(lock);
        if (! listening)
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZTCPServer->ZsendMessageToAllConnections: No socket to send on port " + zportText());
            return false;
        }
        targets = processors;
    }
    bool all = true;
    for (const auto& processor : targets)
    {
        {
            // Removed while an earlier write waited: that connection is no longer the server's.
            const ZScopedLock sl(lock);
            if (! holdsLocked(processor.get()))
                continue;
        }
        all = processor->ZsendMessage(data, size) && all;
    }
    return all;
}

void ZTCPServer::ZstopServer()
{
    std::vector<std::shared_ptr<ZTCPProcessor>> stopped;
    {
        const ZScopedLock sl(lock);
        if (! listening)
        {
            ZwriteLogString(ZLOG_ERROR, "ZTCPServer->ZstopServer: No socket to stop on port " + zportText());
            return;
        }
        stopping = true;
        for (auto it = processors.begin(); it != processors.end();)
        {
            if (it->get() != creating)
            {
                stopped.push_back(std::move(*it));
                it = processors.erase(it);
            }
            else
                ++it;
        }
    }

    // Waited for outside the lock: a processor's listener may be sending through this server.
    for (auto& processor : stopped)
        processor->ZstopProcessor();
    for (auto& processor : stopped)
        if (! askThreadToEnd(*processor, timing.serverProcessorStopLimitMs))
            ZNetworkThreadCleanupManager::ZretireThread(std::move(processor)); // deleted once it ends
    stopped.clear();

    link->Zcut();
    wakeAccept();
}

void ZTCPServer::wakeAccept()
{
    juce::StreamingSocket waker;
    if (waker.connect("127.0.0.1", port, timing.connectTimeoutMs))
        waker.close();
}

void ZTCPServer::ZincomingTCPMessageHandler(int connectionId, const juce::MemoryBlock& message, int length,
                                            juce::MemoryBlock& reply, int& replyLength, bool& flag)
{
    for (auto i = listeners.size(); i-- > 0;)
        listeners[i]->ZtcpMessageHandler(connectionId, message, length, reply, replyLength, flag);
}

void ZTCPServer::ZincomingUDPMessageHandler(const juce::MemoryBlock&, int, bool&, const juce::String&, int)
{
    ZwriteLog(ZLOG_ERROR, "ZTCPServer->ZincomingUDPMessageHandler: Unexpected UDP message");
}
