#include "proxies/ZRemoteCommandReply.h"

#include <juce_events/juce_events.h>

ZRemoteCommandReply::ZRemoteCommandReply(Handler handlerToCall) : handler(std::move(handlerToCall)) {}

void ZRemoteCommandReply::ZpostResult(const ZRemoteCommandResult& result)
{
    Handler taken;
    {
        const juce::ScopedLock sl(lock);
        std::swap(taken, handler);
    }
    if (! taken)
        return;
    // The handler travels inside the message, so whatever it holds is let go on the message
    // thread; a message that is never delivered (the loop has ended) lets it go with the queue.
    juce::MessageManager::callAsync([call = std::move(taken), result]() { call(result); });
}

ZRemoteCommandReply::Ptr ZRemoteCommandReply::ZfromArgument(const juce::var& argument)
{
    return dynamic_cast<ZRemoteCommandReply*>(argument.getObject());
}
