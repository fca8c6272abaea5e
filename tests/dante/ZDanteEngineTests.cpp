#include "dante/ZDanteEngineTestSupport.h"
#include "model/ZLogCapture.h"

#include <cstdlib>
#include <mutex>

namespace
{
bool waitForEngine(const std::function<bool()>& condition, int timeoutMilliseconds = 5000)
{
    const auto end = ZmonotonicMilliseconds() + timeoutMilliseconds;
    while (! condition())
    {
        if (ZmonotonicMilliseconds() > end)
            return false;
        juce::Thread::sleep(5);
    }
    return true;
}

/** Sets an environment variable for its lifetime. */
class ScopedDanteEnvironmentVariable
{
public:
    ScopedDanteEnvironmentVariable(const char* nameToSet, const juce::String& value) : name(nameToSet)
    {
        ::setenv(name, value.toRawUTF8(), 1);
    }
    ~ScopedDanteEnvironmentVariable() { ::unsetenv(name); }

private:
    const char* name;
};

/** Counts its calls and, when told, removes itself or another listener while it is called. */
struct SelfRemovingListener
{
    int calls = 0;
    std::function<void()> whenCalled;
};
} // namespace

TEST(ZDanteEngine, aFailingEnvironmentIsOneFatalErrorWithoutAThreadOrAFailureLine)
{
    ZTestDanteSimulation simulation;
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::environment, ZDanteSimulatedFault::error);
    ZTestDanteSystemErrorListener errors;
    ZLogCapture log;
    auto* base = ZDanteBase::ZgetInstance();
    base->ZaddDanteSystemErrorListener(&errors);
    EXPECT_TRUE(base->ZstartDanteProcessing());

    EXPECT_EQ(errors.events(), (std::vector<std::pair<int, std::string>> { { 1, ZDanteBase::environmentErrorText } }));
    EXPECT_FALSE(base->ZisProcessingRunning());
    EXPECT_TRUE(log.lines().empty());
}

TEST(ZDanteEngine, theUnavailableLayerLogsOneWarningAndRaisesNothing)
{
    ZTestDanteSimulation simulation;
    ZDanteLayer::ZinstallLayer(nullptr);
    ZTestDanteSystemErrorListener errors;
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    auto* base = ZDanteBase::ZgetInstance();
    base->ZaddDanteSystemErrorListener(&errors);
    base->ZstartDanteProcessing();

    EXPECT_TRUE(errors.events().empty());
    EXPECT_FALSE(base->ZisProcessingRunning());
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZDanteBase->ZstartDanteProcessing: Dante networking is not available on this platform." }));
}

TEST(ZDanteEngine, aConmonConnectionFailureIsFatalAndEndsTheLoop)
{
    ZTestDanteSimulation simulation;
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::conmonConnect, ZDanteSimulatedFault::error);
    ZTestDanteSystemErrorListener errors;
    ZLogCapture log;
    auto* base = ZDanteBase::ZgetInstance();
    base->ZaddDanteSystemErrorListener(&errors);
    base->ZstartDanteProcessing();

    ASSERT_TRUE(waitForEngine([&] { return ! errors.events().empty(); }));
    EXPECT_TRUE(waitForEngine([&] { return ! base->ZisProcessingRunning(); }, 2000)) << "the loop ends by itself";
    const std::string text = simulation.layer->ZgetErrorText(ZDANTE_ERR_REFUSED).toStdString();
    EXPECT_EQ(errors.events(), (std::vector<std::pair<int, std::string>> { { 1, text } }));
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZDanteBase->ZdanteConMonInitConnectionFailedHandler: Fatal Error :" + text),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZDanteCommonProcessor->ZdanteConmonConnectHandler Connection failed :" + text),
              lines.end());
}

TEST(ZDanteEngine, stoppingWhileTheLoopWaitsEndsItWithinOneWaitAndLeavesTheProcessors)
{
    // An idle network: browsed devices would keep the loop busy and logging while it stops.
    ZTestDanteSimulation simulation { ZDanteSimulatedNetwork {} };
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_INFO);
    auto* base = ZDanteBase::ZgetInstance();
    base->ZstartDanteProcessing();
    ASSERT_TRUE(base->ZisProcessingRunning());
    auto& browse = ZDanteBrowseProcessor::ZgetInstance();
    ASSERT_TRUE(waitForEngine([&] { return browse.ZgetNumHousekeepingRuns() >= 2; })) << "housekeeping runs";

    const auto before = ZmonotonicMilliseconds();
    EXPECT_TRUE(base->ZstopDanteProcessing());
    EXPECT_LT(ZmonotonicMilliseconds() - before, 2000) << "a generous bound for one wait and the running job";
    EXPECT_FALSE(base->ZisProcessingRunning());
    EXPECT_FALSE(browse.ZhasListener(base));
    EXPECT_FALSE(ZDanteConmonProcessor::ZgetInstance().ZhasListener(base));
    EXPECT_FALSE(ZDanteRouteProcessor::ZgetInstance().ZhasListener(base));
    const auto lines = log.lines();
    EXPECT_EQ(lines.front(), "ZDanteBase->ZstartDanteProcessing: Starting Dante Network Protocol ...");
    EXPECT_EQ(lines.back(), "ZDanteBase->ZstopDanteProcessing: Stopping Dante Network Protocol ...");
}

TEST(ZDanteEngine, processorsOfAThreadThatDidNotEndInTimeAreKeptNotFreed)
{
    // An idle network: browsed devices would keep the loop busy and logging while it stops.
    ZTestDanteSimulation simulation { ZDanteSimulatedNetwork {} };
    auto* base = ZDanteBase::ZgetInstance();
    base->ZstartDanteProcessing();
    ASSERT_TRUE(base->ZisProcessingRunning());
    // The loop's next passes wait three seconds on the idle network, longer than the stop waits.
    auto timing = ZgetDanteTiming();
    timing.socketWaitMilliseconds = 3000;
    timing.stopWaitMilliseconds = 0;
    ZsetDanteTiming(timing);
    juce::Thread::sleep(300);
    ZLogCapture log;
    base->ZstopDanteProcessing();
    ASSERT_EQ(log.lines(),
              (std::vector<std::string> { "ZDanteBase->ZstopDanteProcessing: The Dante processing thread "
                                          "did not end; its processors are kept." }));
    auto* browse = ZDanteBrowseProcessor::ZgetInstanceIfExists();
    ZDanteBase::ZdeleteInstance();
    ASSERT_EQ(ZDanteBrowseProcessor::ZgetInstanceIfExists(), browse);
    EXPECT_NE(ZDanteConmonProcessor::ZgetInstanceIfExists(), nullptr);
    EXPECT_NE(ZDanteRouteProcessor::ZgetInstanceIfExists(), nullptr);
    EXPECT_TRUE(waitForEngine([&] { return ! browse->ZisProcessingThreadRunning(); })) << "it ends on its own";
}

TEST(ZDanteEngine, anUnansweredControlMessageExpiresThroughTheLoopsHousekeeping)
{
    // No devices to browse: the engine's own requests to found devices would be outstanding too.
    ZTestDanteSimulation simulation { ZDanteSimulatedNetwork {} };
    simulation.layer->ZsetFault(ZDanteSimulatedRequest::controlMessage, ZDanteSimulatedFault::noAnswer);
    ZLogCapture log;
    auto* base = ZDanteBase::ZgetInstance();
    base->ZstartDanteProcessing();
    auto& conmon = ZDanteConmonProcessor::ZgetInstance();
    auto device = ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice("Stage-Box");
    conmon.ZsendSamplingRateControlMessage(device.get(), 48000); // from this thread, as a command would
    EXPECT_EQ(conmon.ZgetNumOutstanding(), 1);

    ASSERT_TRUE(waitForEngine(
        [&]
        {
            const auto lines = log.lines();
            return std::find(lines.begin(), lines.end(),
                             "ZDanteBase::ZdanteDeviceRequestTimeOutHandler: ConMon request timeout detected!")
                != lines.end();
        }));
    EXPECT_EQ(conmon.ZgetNumOutstanding(), 0);
}

TEST(ZDanteEngine, switchSelectsTheDescribedNetworkOrLogsAndStaysUnavailable)
{
    ZTempFolder folder;
    const auto description = folder.ZgetChildFile("network.xml");
    ASSERT_TRUE(description.replaceWithText(twoDeviceNetwork));
    {
        ZTestDanteSimulation simulation;
        ZDanteLayer::ZinstallLayer(nullptr);
        ScopedDanteEnvironmentVariable variable("ZANVOR_DANTE_SIMULATION", description.getFullPathName());
        auto* base = ZDanteBase::ZgetInstance();
        base->ZstartDanteProcessing();
        EXPECT_TRUE(base->ZisProcessingRunning());
        auto* simulated = dynamic_cast<ZDanteSimulatedLayer*>(&ZDanteLayer::ZgetInstance());
        ASSERT_NE(simulated, nullptr);
        EXPECT_EQ(simulated->ZgetDevice("Stage-Box").name, "Stage-Box");
    }
    {
        ZTestDanteSimulation simulation;
        const auto missing = folder.ZgetChildFile("missing.xml").getFullPathName();
        ScopedDanteEnvironmentVariable variable("ZANVOR_DANTE_SIMULATION", missing);
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING);
        ZTestDanteSystemErrorListener errors;
        auto* base = ZDanteBase::ZgetInstance();
        base->ZaddDanteSystemErrorListener(&errors);
        base->ZstartDanteProcessing();
        EXPECT_FALSE(base->ZisProcessingRunning());
        EXPECT_EQ(dynamic_cast<ZDanteSimulatedLayer*>(&ZDanteLayer::ZgetInstance()), nullptr);
        EXPECT_TRUE(errors.events().empty());
        const auto lines = log.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            ("ZDanteBase->ZstartDanteProcessing: Cannot use the simulated Dante network of " + missing
                             + "; Dante networking stays unavailable.")
                                .toStdString()),
                  lines.end());
        EXPECT_EQ(lines.back(),
                  "ZDanteBase->ZstartDanteProcessing: Dante networking is not available on this platform.");
    }
}

TEST(ZDanteEngine, aListenerMayRemoveItselfOrAnotherWhileTheListIsWalked)
{
    struct Listener final : ZDanteSystemErrorListener
    {
        SelfRemovingListener state;
        void ZdanteSystemErrorHandler(std::int32_t, const juce::String&) override
        {
            ++state.calls;
            if (state.whenCalled)
                state.whenCalled();
        }
    };
    ZDanteListenerList<ZDanteSystemErrorListener> list;
    Listener first, second, third, fourth;
    for (auto* listener : { &first, &second, &third, &fourth })
        list.ZaddListener(listener);
    list.ZaddListener(&second);
    list.ZaddListener(nullptr);
    EXPECT_EQ(list.ZgetNumListeners(), 4) << "null and a duplicate are ignored";

    // Walked last to first: fourth, third (removes itself), second (removes first), first not called.
    third.state.whenCalled = [&] { list.ZremoveListener(&third); };
    second.state.whenCalled = [&] { list.ZremoveListener(&first); };
    list.ZcallListeners([](ZDanteSystemErrorListener& l) { l.ZdanteSystemErrorHandler(1, {}); });
    EXPECT_EQ(fourth.state.calls, 1);
    EXPECT_EQ(third.state.calls, 1);
    EXPECT_EQ(second.state.calls, 1);
    EXPECT_EQ(first.state.calls, 0) << "removed during the walk";
    EXPECT_EQ(list.ZgetNumListeners(), 2);

    // A list changed on another thread while a walk runs (the connection view adding itself).
    std::atomic<bool> done { false };
    std::thread adder(
        [&]
        {
            for (int i = 0; i < 2000; ++i)
            {
                list.ZaddListener(&first);
                list.ZremoveListener(&first);
            }
            done = true;
        });
    while (! done)
        list.ZcallListeners([](ZDanteSystemErrorListener&) {});
    adder.join();
}

TEST(ZDanteEngine, aRemovalReturnsOnlyOnceACallInProgressOnAnotherThreadHasEnded)
{
    // The message thread's part (remove, then destroy) against a walk on the Dante thread that
    // has just checked the listener and is calling it.
    ZDanteListenerList<ZDanteSystemErrorListener> list;
    std::atomic<bool> entered { false }, removalReturned { false }, returnedDuringCall { false };
    struct Listener final : ZDanteSystemErrorListener
    {
        std::function<void()> duringCall;
        int calls = 0;
        void ZdanteSystemErrorHandler(std::int32_t, const juce::String&) override
        {
            duringCall();
            ++calls; // the listener's own memory: freed by now if the removal did not wait
        }
    } listener;
    listener.duringCall = [&]
    {
        entered = true;
        // Held until the removal has taken the listener off the list; then a removal that does
        // not wait has ample time to return while this call still runs.
        EXPECT_TRUE(waitForEngine([&] { return ! list.ZcontainsListener(&listener); }));
        const auto until = ZmonotonicMilliseconds() + 100;
        while (! removalReturned && ZmonotonicMilliseconds() < until)
            std::this_thread::yield();
        returnedDuringCall = removalReturned.load();
    };
    list.ZaddListener(&listener);

    std::thread dante(
        [&] { list.ZcallListeners([](ZDanteSystemErrorListener& l) { l.ZdanteSystemErrorHandler(1, {}); }); });
    ASSERT_TRUE(waitForEngine([&] { return entered.load(); }));
    list.ZremoveListener(&listener);
    removalReturned = true;
    dante.join();
    EXPECT_FALSE(returnedDuringCall) << "the removal returned while the listener was still being called";
    EXPECT_EQ(listener.calls, 1);

    list.ZcallListeners([](ZDanteSystemErrorListener& l) { l.ZdanteSystemErrorHandler(1, {}); });
    EXPECT_EQ(listener.calls, 1) << "not called after its removal";
}

TEST(ZDanteEngine, receiveStatusTextsAndTheUnknownStatusLine)
{
    const std::vector<std::pair<int, const char*>> texts { { 0, "RX STATUS NONE" },
                                                           { 18, "RX STATUS MULTICAST" },
                                                           { 259, "RX STATUS INVALID REPLY" },
                                                           { 272, "RX STATUS NO CHANNEL" },
                                                           { 3, "Unknow RX Status" } };
    for (const auto& [status, text] : texts)
        EXPECT_EQ(ZDanteBase::ZgetReceiveStatusText(status), text) << status;

    ZTestDanteSimulation simulation;
    auto* base = ZDanteBase::ZgetInstance();
    auto device = ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice("Stage-Box");
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_DEBUG);
    base->ZdanteDeviceKeepAliveMessageDetectedHandler(device.get(), 258); // a known status: nothing
    base->ZdanteDeviceKeepAliveMessageDetectedHandler(device.get(), 259);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZDanteBase->ZdanteDeviceKeepAliveMessageDetectedHandler: --> "
                                          "NODE UNKNOWN STATUS Detected name:\"Stage-Box\" Status:\"RX "
                                          "STATUS INVALID REPLY\"" }));
}

namespace
{
/** Records the device events the engine forwards, as texts ("txname 0 01 Vocals"). */
class RecordingDanteNetworkListener final : public ZDanteNetworkListener, public ZDanteCMMNetworkListener
{
public:
    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> guard(mutex);
        return recorded;
    }
    bool has(const std::string& event) const
    {
        const auto all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }

    void ZdeviceDanteOnlineStatusChangedHandler(ZDanteProcessDevice*, bool online) override { add("online", online); }
    void ZdeviceDanteManufacturerInfoChangedHandler(ZDanteProcessDevice*, const juce::String& maker,
                                                    juce::int64 makerId, const juce::String& type, juce::int64 modelId,
                                                    const juce::String& version) override
    {
        add("manufacturer", maker, makerId, type, modelId, version);
    }
    void ZdeviceDanteInterfaceAddressChangedHandler(ZDanteProcessDevice*, juce::int64 id, int count, int index,
                                                    const ZDanteProcessDevice::MacAddress& mac,
                                                    std::uint32_t address) override
    {
        add("address", id, count, index, (int) mac[5], (juce::int64) address);
    }
    void ZdeviceDanteInterfaceLinkHandler(ZDanteProcessDevice*, juce::int64, int index, bool up,
                                          std::uint32_t speed) override
    {
        add("link", index, up, (juce::int64) speed);
    }
    void ZdeviceDanteInterfaceConfigChangedHandler(ZDanteProcessDevice*, int index, std::uint32_t mask, std::uint32_t,
                                                   std::uint32_t, bool dhcp) override
    {
        add("config", index, (juce::int64) mask, dhcp);
    }
    void ZdeviceDanteVersionInfoChangedHandler(ZDanteProcessDevice*, const juce::String& model,
                                               const juce::String& software, const juce::String& firmware,
                                               std::uint32_t mask) override
    {
        add("versions", model, software, firmware, (juce::int64) mask);
    }
    void ZdeviceDanteSamplingRateChangedHandler(ZDanteProcessDevice*, juce::int64 rate,
                                                const ZDanteProcessDevice::ValueList& rates) override
    {
        add("rate", rate, (int) rates.size());
    }
    void ZdeviceDanteEncodingChangedHandler(ZDanteProcessDevice*, juce::int64 encoding,
                                            const ZDanteProcessDevice::ValueList& encodings) override
    {
        add("encoding", encoding, (int) encodings.size());
    }
    void ZdeviceDanteClockingChangedHandler(ZDanteProcessDevice*, std::int32_t state, bool preferred, std::int32_t,
                                            std::int32_t, std::int16_t) override
    {
        add("clocking", state, preferred);
    }
    void ZdeviceDanteClockStateChangedHandler(ZDanteProcessDevice*, int port, std::int32_t state) override
    {
        add("port", port, state);
    }
    void ZdeviceDanteInterfaceStatisticsChangedHandler(ZDanteProcessDevice*, int index, std::int32_t txErrors,
                                                       std::int32_t, std::int32_t rxErrors, std::int32_t,
                                                       std::uint16_t) override
    {
        add("statistics", index, txErrors, rxErrors);
    }
    void ZdeviceDanteRoutingPerformanceChangedHandler(ZDanteProcessDevice*, juce::int64 a, juce::int64 b,
                                                      juce::int64 c) override
    {
        add("performance", a, b, c);
    }
    void ZdeviceNumberOfDanteIOUpdateHandler(ZDanteProcessDevice*, int rx, int tx) override { add("io", rx, tx); }
    void ZdeviceDanteTransmitChannelNameChangedHandler(ZDanteProcessDevice*, int c, const juce::String& name,
                                                       const juce::String& label) override
    {
        add("txname", c, name, label);
    }
    void ZdeviceDanteTransmitChannelInfoChangedHandler(ZDanteProcessDevice*, int c, std::int32_t rate, bool enabled,
                                                       bool muted) override
    {
        add("txinfo", c, rate, enabled, muted);
    }
    void ZdeviceDanteReceiveChannelNameChangedHandler(ZDanteProcessDevice*, int c, const juce::String& name) override
    {
        add("rxname", c, name);
    }
    void ZdeviceDanteReceiveChannelConnectionChangedHandler(ZDanteProcessDevice*, int c,
                                                            const juce::String& subscription) override
    {
        add("rxconnection", c, subscription);
    }
    void ZdeviceDanteReceiveChannelInfoChangedHandler(ZDanteProcessDevice*, int c, std::int32_t rate,
                                                      bool muted) override
    {
        add("rxinfo", c, rate, muted);
    }
    void ZdanteConmonManagerInterfaceChangedHandler(const juce::String& name) override { add("interface", name); }
    void ZdanteConmonManagerInterfaceListChangedHandler(const juce::StringArray& names) override
    {
        add("interfaces", names.joinIntoString(","));
    }

private:
    template <typename Value>
    static juce::String asText(const Value& value)
    {
        if constexpr (std::is_same_v<Value, bool>)
            return juce::String((int) value);
        else
            return juce::String(value);
    }

    template <typename... Values>
    void add(const char* what, const Values&... values)
    {
        juce::String text(what);
        ((text << " " << asText(values)), ...);
        std::lock_guard<std::mutex> guard(mutex);
        recorded.push_back(text.toStdString());
    }

    mutable std::mutex mutex;
    std::vector<std::string> recorded;
};
} // namespace

TEST(ZDanteEngine, deviceEventsReachTheNetworkListenersWithTheRecordsValues)
{
    ZTestDanteSimulation simulation;
    ZTestDanteManualLoop loop(*simulation.layer);
    auto* base = ZDanteBase::ZgetInstance();
    auto& route = ZDanteRouteProcessor::ZgetInstance();
    route.ZaddListener(base);
    RecordingDanteNetworkListener listener;
    base->ZaddDanteNetworkListener(&listener);
    base->ZaddDanteCMMNetworkListener(&listener);

    auto device = loop.openedDevice("Stage-Box");
    route.ZupdateTransmitChannelInfo(device.get());
    ASSERT_TRUE(loop.passUntil([&] { return listener.has("rxinfo 3 48000 1"); }));
    for (const char* event : { "io 4 128", "txname 0 01 Vocals", "txinfo 0 48000 1 1", "txinfo 127 44100 0 0",
                               "txname 127 128 ", "rxname 3 In 4", "rxconnection 3 01@FOH" })
        EXPECT_TRUE(listener.has(event)) << event;

    device->ZsetSamplingRate(96000);
    device->ZsetAvailableSamplingRates({ 44100, 48000, 96000 });
    base->ZdanteSamplingRateUpdatedHandler(device.get());
    device->ZsetDanteDeviceInterfaceSubnet(1, 0xFFFFFF00);
    base->ZdanteInterfaceConfigUpdatedHandler(device.get(), 1);
    base->ZdanteConmonManagerInterfaceUpdatedHandler("sim1");
    for (const char* event : { "rate 96000 3", "config 1 4294967040 0", "interface sim1" })
        EXPECT_TRUE(listener.has(event)) << event;
    route.ZremoveListener(base);
}
