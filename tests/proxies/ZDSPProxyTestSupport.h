#pragma once

#include "platform/ZPlatformTime.h"
#include "proxies/ZDSPProxy.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

/** A generic DSP proxy whose device exchange is a recorder: each send keeps its value and when it
    started and ended (monotonic ms); sends can be held at their start until released, to play a
    slow device. Made directly, never through the factory. */
class ZTestRecordingDSPProxy final : public ZDSPGenericProxy
{
public:
    struct Send
    {
        juce::var value;
        std::int64_t started = 0;
        std::int64_t ended = 0;
    };

    ~ZTestRecordingDSPProxy() override
    {
        release();
        // The sends below are this class's: none may run once it is gone.
        ZabortAndWaitForCommands();
    }

    std::vector<Send> sends() const
    {
        const std::lock_guard<std::mutex> guard(mutex);
        return recorded;
    }

    std::vector<juce::var> sentValues() const
    {
        std::vector<juce::var> values;
        for (const auto& send : sends())
            values.push_back(send.value);
        return values;
    }

    /** Holds each send at its start until release(). */
    void hold()
    {
        holding = true;
        released.reset();
    }
    void release()
    {
        holding = false;
        released.signal();
    }

    /** Waits until `count` sends have started. */
    bool waitForSendsStarted(int count, int timeoutMs = 10000) const
    {
        const auto end = ZmonotonicMilliseconds() + timeoutMs;
        while (started.load() < count)
        {
            if (ZmonotonicMilliseconds() > end)
                return false;
            juce::Thread::sleep(1);
        }
        return true;
    }

    /** Waits until no write is pending or being sent. */
    bool waitUntilIdle(int timeoutMs = 10000) const
    {
        const auto end = ZmonotonicMilliseconds() + timeoutMs;
        while (ZisWriteActive() || ZgetRunningCommandCount() != 0)
        {
            if (ZmonotonicMilliseconds() > end)
                return false;
            juce::Thread::sleep(1);
        }
        return true;
    }

    bool sendResult = true;
    std::atomic<int> reads { 0 };

protected:
    bool zsendValueToDevice(const juce::var& value) override
    {
        Send send { value, ZmonotonicMilliseconds(), 0 };
        ++started;
        if (holding.load())
            released.wait(20000);
        send.ended = ZmonotonicMilliseconds();
        const std::lock_guard<std::mutex> guard(mutex);
        recorded.push_back(send);
        return sendResult;
    }

    bool zreadValueFromDevice() override
    {
        ++reads;
        return sendResult;
    }

private:
    mutable std::mutex mutex;
    std::vector<Send> recorded;
    std::atomic<int> started { 0 };
    std::atomic<bool> holding { false };
    juce::WaitableEvent released { true };
};

/** Counts the change messages a broadcaster delivers. */
struct ZTestChangeCounter : juce::ChangeListener
{
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
    int calls = 0;
};
