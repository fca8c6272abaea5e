#pragma once

#include "ZTestSupport.h"
#include "proxies/ZDeviceProxy.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <mutex>

/** Records the action messages of a proxy and whether each arrived on the message thread. */
class ZTestProxyActionRecorder final : public juce::ActionListener
{
public:
    explicit ZTestProxyActionRecorder(ZDeviceProxy& proxyToWatch) : proxy(proxyToWatch)
    {
        proxy.addActionListener(this);
    }
    ~ZTestProxyActionRecorder() override { proxy.removeActionListener(this); }

    void actionListenerCallback(const juce::String& message) override
    {
        const std::lock_guard<std::mutex> guard(mutex);
        received.add(message);
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            offMessageThread = true;
    }

    juce::StringArray messages() const
    {
        const std::lock_guard<std::mutex> guard(mutex);
        return received;
    }

    /** Lets the posted messages arrive (a short settle after the expected count catches extras),
        then hands them out and starts a new record. */
    juce::StringArray take(int expected)
    {
        ZpumpMessagesUntil([&] { return messages().size() >= expected; }, 5000);
        ZpumpMessages(30);
        const std::lock_guard<std::mutex> guard(mutex);
        auto taken = received;
        received.clear();
        return taken;
    }

    /** Pumps until a message arrived; true when it did. */
    bool waitFor(const juce::String& message, int timeoutMs = 10000)
    {
        return ZpumpMessagesUntil([&] { return messages().contains(message); }, timeoutMs);
    }

    bool allOnMessageThread() const { return ! offMessageThread.load(); }

private:
    ZDeviceProxy& proxy;
    mutable std::mutex mutex;
    juce::StringArray received;
    std::atomic<bool> offMessageThread { false };
};
