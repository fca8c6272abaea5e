#include "platform/ZThreadCheck.h"

#include "platform/ZScopedModelWorkerThread.h"

#include <juce_events/juce_events.h>

#include <atomic>

namespace
{
void logAndBreak(const ZThreadCheckFailure& failure)
{
    juce::Logger::writeToLog(juce::String("Model changed off the message thread in ") + failure.function + " ("
                             + failure.file + ":" + juce::String(failure.line) + ")");
    jassertfalse;
}

std::atomic<ZThreadCheckHandler> installedHandler { &logAndBreak };
} // namespace

ZThreadCheckHandler ZsetThreadCheckHandler(ZThreadCheckHandler handler) noexcept
{
    return installedHandler.exchange(handler != nullptr ? handler : &logAndBreak);
}

bool ZisOnMessageThread() noexcept
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->isThisTheMessageThread();
}

void ZreportWrongThread(const char* file, int line, const char* function)
{
    // That thread holds the model it changes alone for the time being.
    if (ZScopedModelWorkerThread::ZisActiveOnThisThread())
        return;
    installedHandler.load()({ file, line, function });
}
