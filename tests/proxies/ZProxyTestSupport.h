#pragma once

#include "proxies/ZDeviceProxy.h"
#include "proxies/ZDeviceProxyManager.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

/** Enters proxies into a family manager as its service would, and takes them out again. */
struct ZTestProxyManagerAccess
{
    static ZDeviceProxy* add(ZDeviceProxyManager& manager, std::unique_ptr<ZDeviceProxy> proxy)
    {
        const auto id = proxy->ZgetDeviceID64();
        return manager.zaddProxy(id, std::move(proxy));
    }
    static void removeAll(ZDeviceProxyManager& manager) { manager.zremoveAllProxies(); }
};

/** A proxy of any real proxy class that performs nothing: it records each command with its
    arguments and the name of the thread it ran on, and may hold the command until released. Made
    directly, never through the factory. */
template <typename ProxyClass>
class ZTestRecordingProxy : public ProxyClass
{
public:
    struct Performed
    {
        int command;
        juce::Array<juce::var> arguments;
        juce::String threadName;
    };

    explicit ZTestRecordingProxy(ZDeviceID* identity = nullptr) : ProxyClass(identity) {}

    ~ZTestRecordingProxy() override
    {
        release();
        this->ZabortAndWaitForCommands();
    }

    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override
    {
        ++entered;
        if (holding)
            released.wait(10000);
        if (whileRunning)
            whileRunning(arguments);

        const auto* thread = juce::Thread::getCurrentThread();
        {
            const juce::ScopedLock sl(lock);
            performed.push_back({ command, arguments, thread != nullptr ? thread->getThreadName() : juce::String() });
        }
        done.signal();
        return result;
    }

    /** Waits for the commands performed so far to reach the count. */
    bool waitForPerformed(size_t count, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (true)
        {
            {
                const juce::ScopedLock sl(lock);
                if (performed.size() >= count)
                    return true;
            }
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            done.wait(20);
        }
    }

    std::vector<Performed> getPerformed() const
    {
        const juce::ScopedLock sl(lock);
        return performed;
    }

    /** Holds every command at its start until release(). */
    void hold() { holding = true; released.reset(); }
    void release() { holding = false; released.signal(); }

    bool result = true;
    /** Commands that have started, held ones included. */
    std::atomic<int> entered { 0 };
    /** Runs inside the command, on its thread, before it is recorded. */
    std::function<void(const juce::Array<juce::var>&)> whileRunning;

private:
    juce::CriticalSection lock;
    std::vector<Performed> performed;
    juce::WaitableEvent done;
    juce::WaitableEvent released { true };
    std::atomic<bool> holding { false };
};
