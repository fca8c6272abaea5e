#pragma once

#include "ZTestSupport.h"
#include "dante/ZDanteBase.h"
#include "dante/ZDanteBrowseProcessor.h"
#include "dante/ZDanteConmonProcessor.h"
#include "dante/ZDanteNetworkFixture.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dante/ZDanteRouteProcessor.h"
#include "dante/ZDanteTiming.h"
#include "dante/layer/ZDanteSimulatedLayer.h"
#include "platform/ZPlatformTime.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

/** The fixture network of ZDanteNetworkFixture.h. */
inline ZDanteSimulatedNetwork ZtestDanteNetwork()
{
    ZDanteSimulatedNetwork network;
    const std::string text(twoDeviceNetwork);
    EXPECT_TRUE(ZDanteSimulatedNetwork::ZloadBytes(text.data(), text.size(), "fixture", network));
    return network;
}

/** For its lifetime: a simulated Dante network as the process's layer and short intervals (tests
    count housekeeping ticks, not seconds). Afterwards the engine, its processors and the records are
    torn down and the unavailable layer and the program's intervals are back. */
class ZTestDanteSimulation
{
public:
    explicit ZTestDanteSimulation(ZDanteSimulatedNetwork network = ZtestDanteNetwork())
    {
        auto owned = std::make_unique<ZDanteSimulatedLayer>(std::move(network));
        layer = owned.get();
        ZDanteLayer::ZinstallLayer(std::move(owned));
        ZDanteTiming timing;
        timing.housekeepingMilliseconds = 20;
        timing.reserveRetryMilliseconds = 5;
        timing.delayedActionMilliseconds = 0;
        timing.systemErrorWaitMilliseconds = 20;
        ZsetDanteTiming(timing);
    }

    ~ZTestDanteSimulation()
    {
        if (auto* base = ZDanteBase::ZgetInstanceIfExists())
            base->ZstopDanteProcessing();
        ZDanteBase::ZdeleteInstance();
        if (auto* browse = ZDanteBrowseProcessor::ZgetInstanceIfExists())
            browse->ZstopProcessing(10000);
        ZDanteBrowseProcessor::ZdeleteInstance();
        ZDanteConmonProcessor::ZdeleteInstance();
        ZDanteRouteProcessor::ZdeleteInstance();
        ZDanteProcessDeviceList::ZdeleteInstance();
        ZDanteLayer::ZinstallLayer(nullptr);
        ZsetDanteTiming({});
    }

    ZDanteSimulatedLayer* layer = nullptr;
};

/** The processors set up as the engine does, with the test's thread in place of the processing
    thread: each pass is one socket pass of the loop. */
class ZTestDanteManualLoop
{
public:
    explicit ZTestDanteManualLoop(ZDanteSimulatedLayer& layerToUse) : layer(layerToUse)
    {
        EXPECT_EQ(layer.ZcreateEnvironment(environment), ZDANTE_OK);
        runtime = layer.ZgetRuntime(environment);
        EXPECT_TRUE(ZDanteRouteProcessor::ZgetInstance().ZinitializeRoutingDevices(environment));
        auto& conmon = ZDanteConmonProcessor::ZgetInstance();
        conmon.ZinitConmonClients(environment);
        EXPECT_TRUE(passUntil([&] { return layer.ZgetConmonServerName(conmon.ZgetConmonClient()).isNotEmpty(); }));
        for (int i = 0; i < 3; ++i)
            pass(5);
    }

    void pass(int waitMilliseconds = 20)
    {
        auto timing = ZgetDanteTiming();
        const auto previous = timing.socketWaitMilliseconds;
        timing.socketWaitMilliseconds = waitMilliseconds;
        ZsetDanteTiming(timing);
        ZDanteSocketSet sockets;
        ZDanteBrowseProcessor::ZprocessSocketPass(runtime, sockets);
        timing.socketWaitMilliseconds = previous;
        ZsetDanteTiming(timing);
    }

    bool passUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 5000)
    {
        const auto end = ZmonotonicMilliseconds() + timeoutMilliseconds;
        while (! condition())
        {
            if (ZmonotonicMilliseconds() > end)
                return false;
            pass();
        }
        return true;
    }

    /** A record of the fixture device, opened and with its channel lists taken. */
    ZDanteProcessDevice::Ptr openedDevice(const juce::String& name)
    {
        auto device = ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice(name);
        ZDanteRouteProcessor::ZgetInstance().ZopenDevice(device.get());
        auto* handle = device->ZgetRoutingHandle();
        EXPECT_NE(handle, nullptr);
        // Once ACTIVE the routing states have run their course (QUERIED took the channel lists).
        EXPECT_TRUE(passUntil([&] { return layer.ZgetDeviceState(handle) == ZDANTE_STATE_ACTIVE; }));
        EXPECT_EQ(device->ZgetTransmitChannelHandles().size(), device->ZgetTransmitChannelCount());
        return device;
    }

    ZDanteSimulatedLayer& layer;
    ZDanteEnvironment* environment = nullptr;
    ZDanteRuntime* runtime = nullptr;
};

/** Records the processor events it gets, as texts ("timeout Stage-Box 7"), from any thread. */
class ZTestDanteProcessorListener final : public ZDanteProcessorListener
{
public:
    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> guard(mutex);
        return recorded;
    }

    void clear()
    {
        std::lock_guard<std::mutex> guard(mutex);
        recorded.clear();
    }

    bool has(const std::string& event) const
    {
        const auto all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }

    void ZdanteConMonInitConnectionFailedHandler(const juce::String& text) override { add("failed " + text); }
    void ZdanteConMonKeepAliveRegistrationStatusHandler(ZDanteProcessDevice* d, bool ok) override
    {
        add("keepalive", d, ok);
    }
    void ZdanteDeviceNodeChangedHandler(const juce::String& name, int change) override
    {
        add("node " + name + " " + juce::String(change));
    }
    void ZdanteSpareEvent4Handler() override {}
    void ZdanteSpareEvent5Handler() override {}
    void ZdanteDeviceKeepAliveMessageDetectedHandler(ZDanteProcessDevice* d, std::uint16_t s) override
    {
        add("rxstatus", d, s);
    }
    void ZdanteDeviceCapabilitiesResultHandler(ZDanteProcessDevice* d, bool ok) override { add("capabilities", d, ok); }
    void ZdanteDevicePingResultHandler(ZDanteProcessDevice* d, bool ok) override { add("ping", d, ok); }
    void ZdanteDeviceRequestTimeOutHandler(ZDanteProcessDevice* d, int kind) override { add("timeout", d, kind); }
    void ZdanteRxChannelChangeHandler(ZDanteProcessDevice* d) override { add("rxchange", d); }
    void ZdanteRxFlowChangeHandler(ZDanteProcessDevice* d) override { add("rxflow", d); }
    void ZdanteTxChannelChangeHandler(ZDanteProcessDevice* d) override { add("txchange", d); }
    void ZdanteTxLabelChangeHandler(ZDanteProcessDevice* d) override { add("txlabel", d); }
    void ZdantePropertyChangeHandler(ZDanteProcessDevice* d) override { add("property", d); }
    void ZdanteManufacturerInfoUpdatedHandler(ZDanteProcessDevice* d) override { add("manufacturer", d); }
    void ZdanteInterfaceAddressUpdatedHandler(ZDanteProcessDevice* d, int i) override { add("address", d, i); }
    void ZdanteInterfaceLinkUpdatedHandler(ZDanteProcessDevice* d, int i, bool, std::uint32_t) override
    {
        add("link", d, i);
    }
    void ZdanteInterfaceConfigUpdatedHandler(ZDanteProcessDevice* d, int i) override { add("config", d, i); }
    void ZdanteVersionInfoUpdatedHandler(ZDanteProcessDevice* d) override { add("versions", d); }
    void ZdanteSamplingRateUpdatedHandler(ZDanteProcessDevice* d) override { add("rate", d); }
    void ZdanteEncodingUpdatedHandler(ZDanteProcessDevice* d) override { add("encoding", d); }
    void ZdanteClockingUpdatedHandler(ZDanteProcessDevice* d) override { add("clocking", d); }
    void ZdanteClockStateUpdatedHandler(ZDanteProcessDevice* d, int p) override { add("port", d, p); }
    void ZdanteInterfaceStatisticsUpdatedHandler(ZDanteProcessDevice* d, int i) override { add("statistics", d, i); }
    void ZdanteRoutingPerformanceUpdatedHandler(ZDanteProcessDevice* d) override { add("performance", d); }
    void ZdanteNumberOfIOUpdatedHandler(ZDanteProcessDevice* d, int rx, int tx) override
    {
        add("io " + d->ZgetName() + " " + juce::String(rx) + " " + juce::String(tx));
    }
    void ZdanteTxChannelNameUpdatedHandler(ZDanteProcessDevice* d, int c) override { add("txname", d, c); }
    void ZdanteTxChannelInfoUpdatedHandler(ZDanteProcessDevice* d, int c) override { add("txinfo", d, c); }
    void ZdanteRxChannelNameUpdatedHandler(ZDanteProcessDevice* d, int c) override { add("rxname", d, c); }
    void ZdanteRxChannelConnectionUpdatedHandler(ZDanteProcessDevice* d, int c) override { add("rxconnection", d, c); }
    void ZdanteRxChannelInfoUpdatedHandler(ZDanteProcessDevice* d, int c) override { add("rxinfo", d, c); }
    void ZdanteConmonManagerInterfaceUpdatedHandler(const juce::String& name) override { add("interface " + name); }
    void ZdanteConmonManagerInterfaceListUpdatedHandler(const juce::StringArray& names) override
    {
        add("interfaces " + names.joinIntoString(","));
    }

private:
    void add(const juce::String& text)
    {
        std::lock_guard<std::mutex> guard(mutex);
        recorded.push_back(text.toStdString());
    }
    void add(const char* what, ZDanteProcessDevice* device)
    {
        add(juce::String(what) + " " + (device != nullptr ? device->ZgetName() : juce::String("null")));
    }
    template <typename Value>
    void add(const char* what, ZDanteProcessDevice* device, Value value)
    {
        add(juce::String(what) + " " + (device != nullptr ? device->ZgetName() : juce::String("null")) + " "
            + juce::String((int) value));
    }

    mutable std::mutex mutex;
    std::vector<std::string> recorded;
};

/** Records the fatal and other system errors it gets, from any thread. */
class ZTestDanteSystemErrorListener final : public ZDanteSystemErrorListener
{
public:
    void ZdanteSystemErrorHandler(std::int32_t code, const juce::String& text) override
    {
        std::lock_guard<std::mutex> guard(mutex);
        recorded.emplace_back(code, text.toStdString());
    }

    std::vector<std::pair<int, std::string>> events() const
    {
        std::lock_guard<std::mutex> guard(mutex);
        return recorded;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::pair<int, std::string>> recorded;
};
