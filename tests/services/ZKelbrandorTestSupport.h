#pragma once

#include "app/ZAddressUtilities.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTestCertificates.h"
#include "net/ZTestHTTPServer.h"
#include "physical/ZKelbrandorDeviceID.h"
#include "platform/ZPlatformTime.h"
#include "services/ZKelbrandorService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ZKelbrandorTest
{
inline constexpr const char* simulatorMac = "00-11-22-33-44-55";

/** tests/sim/kelbrandor_device_sim.py at the device's address with the trusted test certificate. */
class Simulator
{
public:
    explicit Simulator(const juce::StringArray& options = {})
    {
        const auto& certificates = ZTestCertificates::Zget();
        if (! certificates.ZisReady())
        {
            setupOutput = certificates.ZgetOutput().toStdString();
            return;
        }
        juce::StringArray arguments { "--host", ZNetworkTest::deviceAddress,
                                      "--cert", certificates.ZgetDeviceCertificate().getFullPathName(),
                                      "--key",  certificates.ZgetDeviceKey().getFullPathName() };
        arguments.addArray(options);
        process = std::make_unique<ZSimulatorProcess>("kelbrandor_device_sim.py", arguments);
    }

    bool ZisReady() const { return process != nullptr && process->ZisReady(); }
    std::string ZgetStartOutput() const { return setupOutput + (process ? process->ZgetStartOutput() : ""); }
    int ZgetPort() const { return process != nullptr ? process->ZgetPort() : 0; }

    bool Zcommand(const std::string& line) { return process != nullptr && process->ZwriteLine(line); }
    std::string ZwaitForLine(const std::string& prefix, int timeoutMs = 10000, size_t skip = 0)
    {
        return process != nullptr ? process->ZwaitForLine(prefix, timeoutMs, skip) : std::string();
    }
    std::vector<std::string> ZlinesStartingWith(const std::string& prefix)
    {
        return process != nullptr ? process->ZlinesStartingWith(prefix) : std::vector<std::string> {};
    }
    /** The parsed "REQUEST" lines so far. */
    std::vector<juce::var> Zrequests()
    {
        std::vector<juce::var> requests;
        for (const auto& line : ZlinesStartingWith("REQUEST "))
            requests.push_back(juce::JSON::parse(juce::String(line.substr(8))));
        return requests;
    }
    /** Sends the pieces to every open stream, each its own network write, and waits until sent. */
    bool ZsendEvents(const std::vector<std::string>& pieces, int pauseMs = 0)
    {
        std::string hex;
        for (const auto& piece : pieces)
            hex += (hex.empty() ? "" : ",") + ZhexOf(piece.data(), piece.size());
        const auto sentBefore = ZlinesStartingWith("SENT ").size();
        return Zcommand("EVENTS " + hex + " " + std::to_string(pauseMs))
            && ! ZwaitForLine("SENT ", 10000, sentBefore).empty();
    }

private:
    std::string setupOutput;
    std::unique_ptr<ZSimulatorProcess> process;
};

/** One event of the stream in the device's form. */
inline std::string event(const std::string& json)
{
    return "event: sse-message\ndata: " + json + "\n\n";
}

/** Records every call of both listener interfaces. Any thread. */
class Recorder final : public ZKelbrandorDeviceServiceListener, public ZKelbrandorDSPServiceListener
{
public:
    struct Call
    {
        std::string kind;
        juce::int64 deviceId = 0;
        juce::String key, value;
        int number = 0;
        ZKelbrandorDeviceID::Ptr identity;
    };

    void ZcheckNewDevice(juce::int64 deviceId, bool& unknownDevice) override
    {
        unknownDevice = true;
        add("check", deviceId);
    }
    void ZDeviceIdentityReceived(juce::int64 deviceId, const juce::String& name, const juce::String&,
                                 const juce::String&, const juce::String&, int value) override
    {
        add("identity", deviceId, name, {}, value);
    }
    void ZDeviceHeartBeatReceived(juce::int64 deviceId) override { add("heartbeat", deviceId); }
    void ZDeviceStatusReceived(juce::int64 deviceId, int status) override { add("status", deviceId, {}, {}, status); }
    void ZDeviceInfoReceived(juce::int64 deviceId, ZKelbrandorDeviceID* identity, bool) override
    {
        ZKelbrandorDeviceID::Ptr copy(new ZKelbrandorDeviceID());
        copy->ZcopyFrom(*identity, false);
        add("info", deviceId, {}, {}, 0, copy);
    }
    void ZDeviceMessageReceived(juce::int64 deviceId, const juce::String& key, const juce::String& value) override
    {
        add("message", deviceId, key, value);
    }
    void ZDSPKelbrandorDataUpdated(juce::int64 deviceId, const juce::String& key, const juce::String& value) override
    {
        add("value", deviceId, key, value);
    }

    std::vector<Call> calls(const std::string& kind = {}) const
    {
        const std::lock_guard<std::mutex> guard(lock);
        std::vector<Call> found;
        for (const auto& call : all)
            if (kind.empty() || call.kind == kind)
                found.push_back(call);
        return found;
    }
    size_t count(const std::string& kind) const { return calls(kind).size(); }

    /** Waits up to timeoutMs until at least n calls of the kind came. */
    bool waitFor(const std::string& kind, size_t n, int timeoutMs = 10000) const
    {
        const auto end = ZmonotonicMilliseconds() + timeoutMs;
        while (count(kind) < n)
        {
            if (ZmonotonicMilliseconds() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    void clear()
    {
        const std::lock_guard<std::mutex> guard(lock);
        all.clear();
    }

private:
    void add(const std::string& kind, juce::int64 deviceId, const juce::String& key = {},
             const juce::String& value = {}, int number = 0, ZKelbrandorDeviceID::Ptr identity = nullptr)
    {
        Call call;
        call.kind = kind;
        call.deviceId = deviceId;
        call.key = key;
        call.value = value;
        call.number = number;
        call.identity = std::move(identity);
        const std::lock_guard<std::mutex> guard(lock);
        all.push_back(std::move(call));
    }

    mutable std::mutex lock;
    std::vector<Call> all;
};

/** The device id of a MAC text. */
inline juce::int64 deviceIdOf(const char* macText)
{
    std::uint8_t mac[6] {};
    ZparseMACText(macText, mac);
    return ZmacToInt64(mac);
}

/** A Kelbrandor identity of the simulator's device. */
inline ZKelbrandorDeviceID::Ptr simulatorIdentity()
{
    return ZNetworkTest::identityAt<ZKelbrandorDeviceID>(simulatorMac, ZNetworkTest::deviceAddress);
}

/** The short test timings for the Kelbrandor service: a check every few milliseconds. */
inline ZNetworkTiming kelbrandorTestTiming()
{
    auto timing = ZhttpTestTiming();
    timing.kelbrandorLoopSleepMs = 5;
    timing.kelbrandorCheckTurns = 4;
    return timing;
}

/** A service of its own (not the process's) talking to the simulator's port, listened to by the
    recorder; its advertisement port is a free one. Stopped when it goes. */
struct ServiceUnderTest
{
    explicit ServiceUnderTest(int devicePort, bool start = true)
    {
        service.ZsetDevicePort(devicePort);
        service.ZsetAdvertisementPort(0);
        service.ZaddDeviceServiceListener(&recorder);
        service.ZaddDSPServiceListener(&recorder);
        if (start)
        {
            juce::Array<int> failed;
            started = service.ZstartService(failed);
        }
    }
    ~ServiceUnderTest()
    {
        service.ZstopService();
        service.stopThread(10000);
        service.ZremoveDeviceServiceListener(&recorder);
        service.ZremoveDSPServiceListener(&recorder);
    }

    Recorder recorder;
    ZKelbrandorService service;
    bool started = false;
};
} // namespace ZKelbrandorTest
