#include "services/ZTolven3rdPartyControlService.h"

#include "app/ZLog.h"
#include "net/ZNetworkTiming.h"
#include "net/ZTCPProcessor.h"

#include <limits>
#include <memory>
#include <mutex>

namespace
{
struct ProcessControlService
{
    std::mutex lock;
    std::unique_ptr<ZTolven3rdPartyControlService> instance;
    bool shutDown = false;
};

ProcessControlService& processControlService()
{
    static ProcessControlService service;
    return service;
}

constexpr int controlIdleWaitMs = 100;
} // namespace

ZTolven3rdPartyControlService* ZTolven3rdPartyControlService::ZgetInstance()
{
    auto& process = processControlService();
    const std::lock_guard<std::mutex> guard(process.lock);
    if (process.shutDown)
        return nullptr;
    if (process.instance == nullptr)
        process.instance = std::make_unique<ZTolven3rdPartyControlService>();
    return process.instance.get();
}

void ZTolven3rdPartyControlService::ZshutdownInstance()
{
    auto& process = processControlService();
    std::unique_ptr<ZTolven3rdPartyControlService> ending;
    {
        const std::lock_guard<std::mutex> guard(process.lock);
        process.shutDown = true;
        ending = std::move(process.instance);
    }
    ending.reset();
}

void ZTolven3rdPartyControlService::ZallowRestart()
{
    auto& process = processControlService();
    const std::lock_guard<std::mutex> guard(process.lock);
    process.shutDown = false;
}

ZTolven3rdPartyControlService::ZTolven3rdPartyControlService() : juce::Thread(threadName) {}

ZTolven3rdPartyControlService::~ZTolven3rdPartyControlService()
{
    ZstopService();
}

void ZTolven3rdPartyControlService::ZstopService()
{
    stopFlag = true;
    signalThreadShouldExit();
    notify();
    waitForThreadToExit(ZgetNetworkTiming().threadStopLimitMs);
}

void ZTolven3rdPartyControlService::run()
{
    stopFlag = false;
    while (! threadShouldExit() && ! stopFlag)
        wait(controlIdleWaitMs);
}

juce::uint32 ZTolven3rdPartyControlService::findConnection(const ZTCPProcessor* processor) const
{
    for (juce::HashMap<juce::uint32, ZTCPProcessor*>::Iterator entry(connections); entry.next();)
        if (entry.getValue() == processor)
            return entry.getKey();
    return 0;
}

int ZTolven3rdPartyControlService::ZgetNumConnections() const
{
    const ZScopedLock sl(lock);
    return connections.size();
}

ZTCPProcessor* ZTolven3rdPartyControlService::ZgetConnection(juce::uint32 connectionId) const
{
    const ZScopedLock sl(lock);
    return connections[connectionId];
}

void ZTolven3rdPartyControlService::ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int)
{
    if (processor == nullptr)
        return;
    juce::uint32 id = 0;
    {
        const ZScopedLock sl(lock);
        if (findConnection(processor) != 0)
        {
            ZwriteLog(ZLOG_ERROR,
                      "ZTolven3rdPartyControlService::ZtcpConnectionCreatedHandler: duplicate TCP "
                      "connection detected. ignore this new one!");
            return;
        }
        id = connectionIds.ZgetNextID(processor);
        // The processor keeps its id as an int: one that does not fit counts as none left.
        if (id == 0 || connections.contains(id) || id > juce::uint32(std::numeric_limits<int>::max()))
        {
            if (id != 0 && ! connections.contains(id))
                connectionIds.ZremoveID(id);
            ZwriteLog(ZLOG_ERROR,
                      "ZTolven3rdPartyControlService::ZtcpConnectionCreatedHandler: Cannot obtain next "
                      "unique ID. ignore this connection");
            return;
        }
        processor->ZsetConnectionID(int(id));
        connections.set(id, processor);
    }
    commandListeners.ZcallLastToFirst([id](ZTolven3rdPartyControlCommandListener& listener)
                                      { listener.ZcontrolConnectionCreated(id); });
}

void ZTolven3rdPartyControlService::ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int)
{
    juce::uint32 id = 0;
    {
        const ZScopedLock sl(lock);
        id = findConnection(processor);
        if (id == 0)
        {
            // Nothing is freed: an id the table does not hold for this processor may be another's.
            ZwriteLog(ZLOG_ERROR,
                      "ZTolvenService::ZtcpConnectionRemovedHandler: Cannot location connection to "
                      "remote. Ignore!");
            return;
        }
        connections.remove(id);
        connectionIds.ZremoveID(id);
    }
    commandListeners.ZcallLastToFirst([id](ZTolven3rdPartyControlCommandListener& listener)
                                      { listener.ZcontrolConnectionRemoved(id); });
}

void ZTolven3rdPartyControlService::ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length,
                                                       juce::MemoryBlock& reply, int& replyLength, bool&)
{
    ZTCPProcessor* processor = connectionId > 0 ? ZgetConnection(juce::uint32(connectionId)) : nullptr;
    char shared[replyCapacity] {};
    // Starts empty: a command no listener answers gets no reply, not the processor's preset length.
    int sharedLength = 0;
    const int commandLength = juce::jlimit(0, int(message.getSize()), length);
    commandListeners.ZcallLastToFirst(
        [&](ZTolven3rdPartyControlCommandListener& listener)
        {
            listener.ZcontrolCommandReceived(processor, message.getData(), commandLength, shared, replyCapacity,
                                             sharedLength);
        });

    if (sharedLength > replyCapacity)
    {
        ZwriteLog(ZLOG_ERROR,
                  "ZTolven3rdPartyControlService::ZtcpMessageHandler: reply message larger than provided buffer");
        replyLength = 0; // the processor's preset length would send its buffer as it stands
        return;
    }
    if (sharedLength <= 0)
    {
        replyLength = 0;
        return;
    }
    if (reply.getSize() < size_t(sharedLength))
        reply.setSize(size_t(sharedLength));
    reply.copyFrom(shared, 0, size_t(sharedLength));
    replyLength = sharedLength;
}
