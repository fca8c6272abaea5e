#include "dante/ZDanteEngineTestSupport.h"
#include "model/ZLogCapture.h"

#include <cstdlib>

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
    ZTestDanteSimulation simulation;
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
    ZTestDanteSimulation simulation;
    auto* base = ZDanteBase::ZgetInstance();
    base->ZstartDanteProcessing();
    ASSERT_TRUE(base->ZisProcessingRunning());
    auto timing = ZgetDanteTiming();
    timing.stopWaitMilliseconds = 0; // the loop is inside its wait: it cannot have ended yet
    ZsetDanteTiming(timing);
    ZLogCapture log;
    base->ZstopDanteProcessing();
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZDanteBase->ZstopDanteProcessing: The Dante processing thread "
                                          "did not end; its processors are kept." }));
    auto* browse = ZDanteBrowseProcessor::ZgetInstanceIfExists();
    ZDanteBase::ZdeleteInstance();
    EXPECT_EQ(ZDanteBrowseProcessor::ZgetInstanceIfExists(), browse);
    EXPECT_NE(ZDanteConmonProcessor::ZgetInstanceIfExists(), nullptr);
    EXPECT_NE(ZDanteRouteProcessor::ZgetInstanceIfExists(), nullptr);
    EXPECT_TRUE(waitForEngine([&] { return ! browse->ZisProcessingThreadRunning(); })) << "it ends on its own";
}

TEST(ZDanteEngine, anUnansweredControlMessageExpiresThroughTheLoopsHousekeeping)
{
    ZTestDanteSimulation simulation;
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
