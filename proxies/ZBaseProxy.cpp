#include "proxies/ZBaseProxy.h"

#include "app/ZLog.h"
#include "proxies/ZProxyProcessorPool.h"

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

    auto* pool = ZProxyProcessorPool::ZgetInstance();
    auto* processor = pool != nullptr ? pool->ZgetProcessor() : nullptr;
    if (processor == nullptr)
    {
        endCommand();
        ZwriteLog(ZLOG_ERROR, "ZBaseProxy->ZprocessRemoteCommand: Cannot create processor. command operation aborted!");
        return false;
    }

    processor->ZsetCommand(this, command, arguments);
    processor->ZstartCommand();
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
    // The event only shortens the wait: a command that began and ended around a reset leaves it
    // signalled, so the count decides.
    const auto start = juce::Time::getMillisecondCounter();
    while (runningCommands.load() != 0)
    {
        if (timeoutMs >= 0 && (int) (juce::Time::getMillisecondCounter() - start) >= timeoutMs)
            return false;
        commandsFinished.wait(20);
    }
    return true;
}

bool ZBaseProxy::beginCommand()
{
    if (aborting.load())
        return false;
    if (runningCommands.fetch_add(1) == 0)
        commandsFinished.reset();
    // An abort that came in between sees the count and waits for this command to be undone.
    if (aborting.load())
    {
        endCommand();
        return false;
    }
    return true;
}

void ZBaseProxy::endCommand()
{
    if (runningCommands.fetch_sub(1) == 1)
        commandsFinished.signal();
}
