#pragma once

#include "proxies/ZTolvenRequestList.h"

#include <functional>
#include <memory>
#include <vector>

class ZTolvenDeviceProxy;
struct ZRemoteCommandResult;

/** The requests a setup page sends to a Tolven device, one queued command (46) at a time.

    The proxy runs each queued command on a pooled thread of its own, so two commands handed over
    together could reach the device in either order. The queue therefore hands a list to the proxy
    only after the one before it has answered: a later step of a slider never overtakes an
    earlier one, and the device sees every step. Nothing waits on the message thread; a list is
    never merged with another.

    A failed request is logged with its path only (values may be secrets such as a PIN code) and
    shown nowhere: the page keeps the value it set until the device is read again. Results that
    come after ZclearAll (the page left its device) reach nothing. Message thread only. */
class ZTolvenRequestQueue
{
public:
    /** proxyOfPage: the attached device's Tolven proxy at the moment a list goes out (null: the
        page has no usable device and the lists still waiting are dropped). logName: the page's
        name in the log lines. */
    ZTolvenRequestQueue(std::function<ZTolvenDeviceProxy*()> proxyOfPage, juce::String logName);
    ~ZTolvenRequestQueue();

    /** Queues one command's requests behind those queued before; an empty list is dropped.
        afterAnswer runs when the device has answered the list (whatever it answered), before the
        next list goes: a read of what the list set then finds the new values. */
    void Zenqueue(ZTolvenRequestList::Ptr list, std::function<void()> afterAnswer = {});
    /** One request of one segment, as its own command. */
    void Zenqueue(ZTolvenRequestList::Word word, const juce::String& path, const juce::String& value);

    /** A list is out or waiting: the page shows its values as pending. */
    bool ZisPending() const noexcept { return outstanding || ! waiting.empty(); }
    /** The lists whose results have arrived since the queue was made. */
    int ZgetAnsweredCount() const noexcept { return answered; }

    /** Drops the waiting lists and forgets the one that is out (its result reaches nothing). */
    void ZclearAll();

    /** Called on the message thread when the pending state changes. */
    std::function<void()> onPendingChanged;

private:
    void sendNext();
    void answeredWith(const ZRemoteCommandResult& result);
    void notifyPending();

    std::function<ZTolvenDeviceProxy*()> proxyOfPage;
    juce::String logName;
    struct Entry
    {
        ZTolvenRequestList::Ptr list;
        std::function<void()> afterAnswer;
    };
    std::vector<Entry> waiting;
    ZTolvenRequestList::Ptr outstanding;
    std::function<void()> outstandingAfterAnswer;
    int answered = 0;
    // Replies hold this weakly; a cleared or deleted queue takes a new one, so the result of a
    // list sent before reaches nothing.
    std::shared_ptr<ZTolvenRequestQueue*> token;

    JUCE_DECLARE_NON_COPYABLE(ZTolvenRequestQueue)
};
