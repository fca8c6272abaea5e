#include "proxies/ZBaseProxy.h"

#include "app/ZLog.h"
#include "proxies/ZProxyProcessorPool.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

namespace
{
/** Shared by every proxy and never deleted before them: the thread that ends a proxy's last
    command wakes the owner through it, and so never touches the proxy after the count fell to 0
    (the owner may delete the proxy at once). */
struct ZProxyCommandsFinished
{
    std::mutex lock;
    std::condition_variable finished;
};

ZProxyCommandsFinished& zproxyCommandsFinished()
{
    // Never destroyed: proxies owned by other statics may still end or wait for commands while
    // the program's statics go.
    alignas(ZProxyCommandsFinished) static unsigned char storage[sizeof(ZProxyCommandsFinished)];
    static auto* shared = ::new (storage) ZProxyCommandsFinished();
    return *shared;
}
} // namespace

ZBaseProxy::ZBaseProxy() = default;

ZBaseProxy::~ZBaseProxy()
{
    // The owner waits before it deletes a derived proxy; this only catches an owner that did not.
    jassert (runningCommands.load() == 0);
    ZabortAndWaitForCommands();
}

bool ZBaseProxy::ZprocessRemoteCommand(int mode, int command, std::initializer_list<juce::var> arguments)
{
    juce::Array<juce::var> list;
    for (const auto& argument : arguments)
        list.add(argument);
    return ZprocessRemoteCommand(mode, command, list);
}

bool ZBaseProxy::ZprocessRemoteCommand(int mode, int command, const juce::Array<juce::var>& arguments)
{
    if (mode != kProxyCommandQueued && mode != kProxyCommandImmediate)
    {
        ZwriteLog(ZLOG_ERROR, "ZBaseProxy->ZprocessRemoteCommand: Invalid proxy command mode! command operation aborted!");
        return false;
    }
    if (arguments.size() > maxCommandArguments)
    {
        ZwriteLogString(ZLOG_ERROR, "ZBaseProxy->ZprocessRemoteCommand: Too many arguments for command "
                                        + juce::String(command) + ". command operation aborted!");
        return false;
    }
    if (! beginCommand())
    {
        ZwriteLogString(ZLOG_ERROR, "ZBaseProxy->ZprocessRemoteCommand: Proxy is being removed. command "
                                        + juce::String(command) + " aborted!");
        return false;
    }

    if (mode == kProxyCommandImmediate)
    {
        const bool result = ZperformRemoteCommand(command, arguments);
        endCommand();
        return result;
    }

    // With every processor busy the command waits for the first one free, so a push to more
    // devices than the pool has threads reaches them all.
    auto* pool = ZProxyProcessorPool::ZgetInstance();
    if (pool == nullptr || ! pool->ZrunCommand(this, command, arguments))
    {
        endCommand();
        ZwriteLog(ZLOG_ERROR, "ZBaseProxy->ZprocessRemoteCommand: Cannot create processor. command operation aborted!");
        return false;
    }
    return true;
}

bool ZBaseProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>&)
{
    ZwriteLogString(ZLOG_ERROR, "ZBaseProxy->ZperformRemoteCommand: Unsupported command " + juce::String(command));
    return false;
}

bool ZBaseProxy::ZabortAndWaitForCommands(int timeoutMs)
{
    aborting = true;
    return waitForCommands(timeoutMs);
}

bool ZBaseProxy::ZinterruptAndWaitForCommands(int timeoutMs)
{
    ++interruptions;
    const bool drained = waitForCommands(timeoutMs);
    --interruptions;
    return drained;
}

bool ZBaseProxy::waitForCommands(int timeoutMs)
{
    auto& shared = zproxyCommandsFinished();
    const auto start = juce::Time::getMillisecondCounter();
    std::unique_lock<std::mutex> hold(shared.lock);
    while (runningCommands.load() != 0)
    {
        if (timeoutMs >= 0 && (int) (juce::Time::getMillisecondCounter() - start) >= timeoutMs)
            return false;
        // Woken by the end of any proxy's last command; the count decides.
        shared.finished.wait_for(hold, std::chrono::milliseconds(20));
    }
    return true;
}

bool ZBaseProxy::beginCommand()
{
    if (ZisAborting())
        return false;
    runningCommands.fetch_add(1);
    // An abort that came in between sees the count and waits for this command to be undone.
    if (ZisAborting())
    {
        endCommand();
        return false;
    }
    return true;
}

void ZBaseProxy::endCommand()
{
    if (runningCommands.fetch_sub(1) != 1)
        return;

    // The proxy may be gone from here on. Taking the lock after the count fell means a waiter
    // either sees 0 or is already waiting when it is notified.
    auto& shared = zproxyCommandsFinished();
    {
        const std::lock_guard<std::mutex> hold(shared.lock);
    }
    shared.finished.notify_all();
}
