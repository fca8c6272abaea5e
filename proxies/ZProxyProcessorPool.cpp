#include "proxies/ZProxyProcessorPool.h"

#include "app/ZLog.h"
#include "proxies/ZBaseProxy.h"

namespace
{
ZCriticalSection& instanceLock()
{
    static ZCriticalSection lock;
    return lock;
}

std::unique_ptr<ZProxyProcessorPool>& instanceSlot()
{
    static std::unique_ptr<ZProxyProcessorPool> pool;
    return pool;
}

bool& shutDown()
{
    static bool flag = false;
    return flag;
}
} // namespace

//==============================================================================
ZProxyProcessor::ZProxyProcessor() : juce::Thread(threadName) {}

ZProxyProcessor::~ZProxyProcessor()
{
    stop();
}

bool ZProxyProcessor::startThreadIfNeeded()
{
    if (isThreadRunning())
        return true;
    return startThread();
}

void ZProxyProcessor::stop()
{
    signalThreadShouldExit();
    wake.signal();
    // A thread is never killed: a running command ends within its transport time-outs.
    waitForThreadToExit(-1);
}

void ZProxyProcessor::ZsetCommand(ZBaseProxy* proxyToUse, int commandToRun, const juce::Array<juce::var>& args)
{
    const ZScopedLock sl(lock);
    proxy = proxyToUse;
    command = commandToRun;
    arguments = args;
}

void ZProxyProcessor::ZstartCommand()
{
    {
        const ZScopedLock sl(lock);
        pending = true;
    }
    wake.signal();
}

void ZProxyProcessor::run()
{
    while (! threadShouldExit())
    {
        wake.wait(-1);

        ZBaseProxy* runProxy = nullptr;
        int runCommand = 0;
        juce::Array<juce::var> runArguments;
        {
            const ZScopedLock sl(lock);
            if (! pending)
                continue;
            pending = false;
            runProxy = std::exchange(proxy, nullptr);
            runCommand = command;
            runArguments.swapWith(arguments);
        }

        if (runProxy != nullptr)
        {
            runProxy->ZperformRemoteCommand(runCommand, runArguments);
            runArguments.clear();
            runProxy->endCommand();
        }
        busy = false;
    }
}

//==============================================================================
ZProxyProcessorPool* ZProxyProcessorPool::ZgetInstance()
{
    const ZScopedLock sl(instanceLock());
    if (shutDown())
        return nullptr;
    auto& slot = instanceSlot();
    if (slot == nullptr)
        slot.reset(new ZProxyProcessorPool());
    return slot.get();
}

void ZProxyProcessorPool::ZdeleteInstance()
{
    std::unique_ptr<ZProxyProcessorPool> pool;
    {
        const ZScopedLock sl(instanceLock());
        shutDown() = true;
        pool = std::move(instanceSlot());
    }
    pool.reset();
}

void ZProxyProcessorPool::ZallowRestart()
{
    const ZScopedLock sl(instanceLock());
    shutDown() = false;
}

ZProxyProcessorPool::~ZProxyProcessorPool()
{
    std::vector<std::unique_ptr<ZProxyProcessor>> stopping;
    {
        const ZScopedLock sl(lock);
        stopping.swap(processors);
    }
    stopping.clear();
}

ZProxyProcessor* ZProxyProcessorPool::ZgetProcessor()
{
    const ZScopedLock sl(lock);
    for (auto& processor : processors)
    {
        bool idle = false;
        if (processor->busy.compare_exchange_strong(idle, true))
            return processor.get();
    }

    if ((int) processors.size() >= maximumProcessors)
        return nullptr;

    auto processor = std::make_unique<ZProxyProcessor>();
    if (! processor->startThreadIfNeeded())
    {
        ZwriteLog(ZLOG_ERROR, "ZProxyProcessorPool::ZgetProcessor: Cannot start a processor thread");
        return nullptr;
    }
    processors.push_back(std::move(processor));
    return processors.back().get();
}

void ZProxyProcessorPool::ZsetMaximumProcessors(int maximum)
{
    const ZScopedLock sl(lock);
    maximumProcessors = juce::jmax(1, maximum);
}

int ZProxyProcessorPool::ZgetMaximumProcessors() const
{
    const ZScopedLock sl(lock);
    return maximumProcessors;
}

int ZProxyProcessorPool::ZgetNumProcessors() const
{
    const ZScopedLock sl(lock);
    return (int) processors.size();
}
