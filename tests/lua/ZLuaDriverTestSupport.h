#pragma once

#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "dspdata/ZAttributeValueList.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZUseCountedProxy.h"
#include "lua/ZLuaDeviceDriverListener.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "lua/ZLuaDeviceDriverProcessor.h"
#include "lua/ZLuaDriverLogging.h"
#include "proxies/ZDSPProxyManager.h"

#include "ZTestSupport.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ZLuaDriverTest
{
/** Bounds short enough for tests: 8 MB, 2,000,000 instructions, 300 ms of CPU time, and 400 ms of
    waiting per call. */
inline ZLuaState::Limits testLimits()
{
    ZLuaState::Limits limits;
    limits.memoryBytes = 8 * 1024 * 1024;
    limits.instructions = 2'000'000;
    limits.milliseconds = 300;
    limits.waitMilliseconds = 400;
    return limits;
}

/** A live value that only counts its uses. */
class CountingTestProxy final : public ZUseCountedProxy
{
public:
    void ZincrementPendingCount() noexcept override { ++uses; }
    void ZdecrementPendingCount() noexcept override
    {
        if (--uses <= 0)
        {
            uses = 0;
            ++cleanups;
        }
    }
    std::atomic<int> uses { 0 };
    std::atomic<int> cleanups { 0 };
};

/** Records what a driver reports and answers its state requests from a table of keys. */
class RecordingTestDriverListener final : public ZLuaDeviceDriverListener
{
public:
    struct Update
    {
        juce::String key, value;
        bool create = false;
        juce::uint32 protocol = 0;
        juce::int64 deviceID = 0;
    };

    explicit RecordingTestDriverListener(juce::String listenerName = {}) : name(std::move(listenerName)) {}

    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameterID, const juce::var& value, bool create,
                                     ZUseCountedProxy*& proxy) override
    {
        const std::lock_guard<std::mutex> guard(mutex);
        Update update;
        if (parameterID != nullptr)
        {
            parameterID->ZgetKeyStringValue(0, update.key);
            update.protocol = parameterID->ZgetProtocol();
            update.deviceID = parameterID->ZgetDeviceID();
        }
        update.value = value.toString();
        update.create = create;
        updates.push_back(update);
        order.push_back(name);
        if (handBack != nullptr)
            proxy = handBack;
    }

    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameterID, juce::var& value) override
    {
        const std::lock_guard<std::mutex> guard(mutex);
        juce::String key;
        if (parameterID != nullptr)
            parameterID->ZgetKeyStringValue(0, key);
        order.push_back(name);
        if (const auto found = states.find(key); found != states.end())
            value = found->second;
    }

    void ZLuaDeviceDriverLogUpdated(const juce::String& logText) override
    {
        const std::lock_guard<std::mutex> guard(mutex);
        lastLog = logText;
        ++logCalls;
        order.push_back(name);
    }

    std::vector<Update> takeUpdates()
    {
        const std::lock_guard<std::mutex> guard(mutex);
        return std::exchange(updates, {});
    }

    std::vector<juce::String> takeOrder()
    {
        const std::lock_guard<std::mutex> guard(mutex);
        return std::exchange(order, {});
    }

    juce::String getLastLog()
    {
        const std::lock_guard<std::mutex> guard(mutex);
        return lastLog;
    }

    const juce::String name;
    std::mutex mutex;
    std::map<juce::String, juce::var> states;
    ZUseCountedProxy* handBack = nullptr;
    std::vector<Update> updates;
    std::vector<juce::String> order;
    juce::String lastLog;
    int logCalls = 0;
};

/** A driver definition with a script and typed parameters. */
inline std::unique_ptr<ZLuaDeviceDriverDefinition> makeDriver(const juce::String& script,
                                                              const juce::StringArray& parameterNames = {})
{
    auto driver = std::make_unique<ZLuaDeviceDriverDefinition>();
    driver->ZsetID(4500123);
    driver->ZsetScript(script);
    for (const auto& name : parameterNames)
    {
        int index = 0;
        driver->ZaddParameter(index)->ZsetName(name);
    }
    return driver;
}

/** The common preamble of test drivers: keeps the processor id and logs through ZConsoleLog. */
inline juce::String withLogging(const juce::String& body)
{
    return "pid = nil\n"
           "function log(text) ZConsoleLog(pid, text) end\n"
           "function LuaDriverInitialization(id, ip, parameters) pid = id if init then init(ip, parameters) end end\n"
        + body;
}

/** Waits (running the message loop) until the processor's script start has run on its own
    thread; false for null or when it does not within the time. */
inline bool waitForDriverStart(const std::shared_ptr<ZLuaDeviceDriverProcessor>& processor, int timeoutMs = 60000)
{
    return processor != nullptr && ZpumpMessagesUntil([&] { return processor->ZisScriptStarted(); }, timeoutMs);
}

/** Drivers started through the driver manager with test bounds and the test mode on, and a
    recording listener on the manager; every driver is stopped again at the end. The DSP proxy
    manager, which listens to the driver manager from its creation, is not there: the drivers'
    reports reach the test's listeners only. */
class DriverRun
{
public:
    DriverRun()
    {
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        previousLimits = ZLuaDeviceDriverProcessor::ZgetStateLimits();
        ZLuaDeviceDriverProcessor::ZsetStateLimits(testLimits());
        manager().ZaddListener(&listener);
        ZsetLuaDriverTestMode(true);
    }

    ~DriverRun()
    {
        manager().ZstopAllLuaDrivers();
        manager().ZremoveListener(&listener);
        ZLuaDeviceDriverProcessor::ZsetStateLimits(previousLimits);
        ZsetLuaDriverTestMode(false);
        ZsetLuaDebugLogging(false);
        // Timers of stopped drivers are deleted on the message thread.
        ZpumpMessages(1);
    }

    static ZLuaDeviceDriverManager& manager() { return *ZLuaDeviceDriverManager::ZgetInstance(); }

    /** Starts a driver with this script (withLogging added) and returns its processor once its
        start has run. */
    std::shared_ptr<ZLuaDeviceDriverProcessor> start(const juce::String& body, const juce::String& ip = "10.77.0.1",
                                                     const ZAttributeValueList* values = nullptr,
                                                     const juce::StringArray& parameterNames = {})
    {
        const auto driver = makeDriver(withLogging(body), parameterNames);
        juce::String error;
        if (! manager().ZstartLuaDriver(ip, *driver, values, error))
            return nullptr;
        auto processor = manager().ZgetLuaProcessorForIPAddress(ip);
        return waitForDriverStart(processor) ? processor : nullptr;
    }

    /** The log without the start lines. */
    static juce::String logAfterStart(ZLuaDeviceDriverProcessor& processor)
    {
        const auto log = processor.ZgetLogText();
        const auto marker = juce::String(" Lua Processor ID : ") + juce::String(processor.ZgetProcessorID()) + "\n";
        return log.fromFirstOccurrenceOf(marker, false, false)
            .replace("------ Lua Driver Initialization Complete Successfully -------\n", "");
    }

    RecordingTestDriverListener listener { "manager's" };
    ZLuaState::Limits previousLimits;
};
} // namespace ZLuaDriverTest
