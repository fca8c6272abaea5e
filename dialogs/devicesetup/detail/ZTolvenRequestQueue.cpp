#include "dialogs/devicesetup/detail/ZTolvenRequestQueue.h"

#include "app/ZLog.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZRemoteCommandReply.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"

ZTolvenRequestQueue::ZTolvenRequestQueue(std::function<ZTolvenDeviceProxy*()> proxyOfPageToUse,
                                         juce::String logNameToUse)
    : proxyOfPage(std::move(proxyOfPageToUse)), logName(std::move(logNameToUse)),
      token(std::make_shared<ZTolvenRequestQueue*>(this))
{
}

ZTolvenRequestQueue::~ZTolvenRequestQueue()
{
    onPendingChanged = nullptr;
    token.reset();
}

void ZTolvenRequestQueue::Zenqueue(ZTolvenRequestList::Ptr list, std::function<void()> afterAnswer)
{
    ZASSERT_MESSAGE_THREAD();
    if (list == nullptr || list->ZgetRequests().empty())
        return;
    const bool wasPending = ZisPending();
    waiting.push_back({ list, std::move(afterAnswer) });
    if (outstanding == nullptr)
        sendNext();
    if (ZisPending() != wasPending)
        notifyPending();
}

void ZTolvenRequestQueue::Zenqueue(ZTolvenRequestList::Word word, const juce::String& path, const juce::String& value)
{
    ZTolvenRequestList::Ptr list(new ZTolvenRequestList());
    list->Zadd(word, path, value);
    Zenqueue(list);
}

void ZTolvenRequestQueue::ZclearAll()
{
    ZASSERT_MESSAGE_THREAD();
    const bool wasPending = ZisPending();
    waiting.clear();
    outstanding = nullptr;
    outstandingAfterAnswer = nullptr;
    token = std::make_shared<ZTolvenRequestQueue*>(this);
    if (wasPending)
        notifyPending();
}

void ZTolvenRequestQueue::sendNext()
{
    while (outstanding == nullptr && ! waiting.empty())
    {
        auto* proxy = proxyOfPage != nullptr ? proxyOfPage() : nullptr;
        if (proxy == nullptr)
        {
            ZwriteLogString(ZLOG_WARNING,
                            logName + ": no device to send " + juce::String((int) waiting.size())
                                + " request list(s) to; dropped");
            waiting.clear();
            return;
        }
        auto list = waiting.front().list;
        outstandingAfterAnswer = std::move(waiting.front().afterAnswer);
        waiting.erase(waiting.begin());
        std::weak_ptr<ZTolvenRequestQueue*> weak = token;
        ZRemoteCommandReply::Ptr reply(new ZRemoteCommandReply(
            [weak](const ZRemoteCommandResult& result)
            {
                ZASSERT_MESSAGE_THREAD();
                auto alive = weak.lock();
                if (alive == nullptr)
                    return;
                // The queue's own token stays the only owner, so a queue that goes during the
                // answer shows as gone to the step that follows.
                auto* queue = *alive;
                alive.reset();
                queue->answeredWith(result);
            }));
        outstanding = list;
        // A proxy that takes no command (no processor free, being removed) logs why and never
        // answers: the next list goes at once instead of waiting for an answer that never comes.
        if (! proxy->ZprocessRemoteCommand(ZBaseProxy::kProxyCommandQueued, ZRemoteCommand::sendTolvenRequests,
                                           { juce::var(list.get()), juce::var(reply.get()) }))
        {
            outstanding = nullptr;
            outstandingAfterAnswer = nullptr;
        }
    }
}

void ZTolvenRequestQueue::answeredWith(const ZRemoteCommandResult& result)
{
    ++answered;
    if (outstanding != nullptr)
    {
        const auto& requests = outstanding->ZgetRequests();
        for (const int index : result.failedRequests)
            if (index >= 0 && (size_t) index < requests.size())
                ZwriteLogString(ZLOG_WARNING,
                                logName + ": the device did not take "
                                    + requests[(size_t) index].paths.joinIntoString(", "));
    }
    outstanding = nullptr;
    if (auto after = std::move(outstandingAfterAnswer))
    {
        outstandingAfterAnswer = nullptr;
        // The step may clear the queue (its page leaves the device): nothing of this object is
        // used after it unless the queue is still the one that sent the list.
        const std::weak_ptr<ZTolvenRequestQueue*> sameQueue = token;
        after();
        if (sameQueue.expired())
            return;
    }
    sendNext();
    if (! ZisPending())
        notifyPending();
}

void ZTolvenRequestQueue::notifyPending()
{
    if (onPendingChanged != nullptr)
        onPendingChanged();
}
