#include "../model/ZLogCapture.h"
#include "ZTestSupport.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZNetworkThreadCleanupManager.h"
#include "net/ZTestTCPPeer.h"
#include "net/ZTestUDPPeer.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZDSP3rdPartyTestProcessor.h"
#include "services/Z3rdPartyService.h"
#include "thirdparty/Z3rdPartyTestProcessorRuns.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ZDSP3rdPartyTestProcessorTests
{
using Processor = ZDSP3rdPartyTestProcessor;

/** The process's 3rd-party service with its clients, short timings and hand ticks; the service is
    shut down again at the end. */
struct ServiceFixture
{
    explicit ServiceFixture(bool withClients = true)
    {
        Z3rdPartyService::ZshutdownInstance();
        Z3rdPartyService::ZallowRestart();
        if (withClients)
            Z3rdPartyService::ZgetInstance()->ZcreateClients();
    }
    ~ServiceFixture()
    {
        Z3rdPartyService::ZshutdownInstance();
        Z3rdPartyService::ZallowRestart();
    }

    bool logHas(const std::string& text) const
    {
        for (const auto& line : log.lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    ZScopedNetworkTiming timing { ZNetworkTest::ZshortTiming() };
    ZScopedHandTicksOnly handTicks;
    ZLogCapture log;
};

/** A parameter of a device at the address and port whose command texts are hex bytes. */
std::shared_ptr<ZDSP3rdPartyParameterID> parameterAt(const juce::String& address, int port, int transport)
{
    auto parameter = std::make_shared<ZDSP3rdPartyParameterID>();
    bool changed = false;
    parameter->ZsetStringFormat(1, changed);
    parameter->ZsetReadEnable(true, changed);
    parameter->ZsetIPAddress(address);
    parameter->ZsetPort(juce::uint32(port));
    parameter->ZsetTransport(transport);
    return parameter;
}

bool runToEnd(Processor& processor)
{
    processor.ZstartThread();
    return ZwaitFor([&] { return ! processor.ZisRunning(); });
}

std::string bytesOf(const juce::MemoryBlock& block)
{
    return std::string(static_cast<const char*>(block.getData()), block.getSize());
}

TEST(ZDSP3rdPartyTestProcessor, theConnectionTestTellsAListeningDeviceFromEverythingThatCannotConnect)
{
    ServiceFixture fixture;
    ZTestTCPPeer listening([](ZTestTCPPeer::Connection&) {});
    ASSERT_TRUE(listening.ZisListening());
    const int closed = ZTestTCPPeer::ZfindClosedPort();

    const struct
    {
        const char* what;
        juce::String address;
        int port;
        bool serviceRunning;
        int state;
    } cases[] = {
        { "a listening device", ZNetworkTest::deviceAddress, listening.ZgetPort(), true, 2 },
        { "a closed port", ZNetworkTest::deviceAddress, closed, true, 3 },
        { "no address", "device.example", listening.ZgetPort(), true, 3 },
        { "port 0", ZNetworkTest::deviceAddress, 0, true, 3 },
        { "a port beyond 65535", ZNetworkTest::deviceAddress, 65536 + listening.ZgetPort(), true, 3 },
        { "the service not running", ZNetworkTest::deviceAddress, listening.ZgetPort(), false, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (! c.serviceRunning)
            Z3rdPartyService::ZgetInstance()->ZshutdownClients();
        const auto parameter = parameterAt(c.address, c.port, ZDSP3rdPartyParameterID::transportTCP);
        parameter->ZsetTestState(ZDSP3rdPartyParameterID::testRunning);
        Processor processor(Processor::connectionTest, parameter);
        ASSERT_TRUE(runToEnd(processor));
        EXPECT_EQ(parameter->ZgetTestState(), c.state);
    }
    // The peer counts a connection on its own thread, possibly after the test that made it ended.
    EXPECT_TRUE(ZwaitFor([&] { return listening.ZgetNumAccepted() >= 1; }));
    EXPECT_EQ(listening.ZgetNumAccepted(), 1) << "only the valid device was connected to";
}

TEST(ZDSP3rdPartyTestProcessor, theRunsOfThe3rdPartyScreensAreTestProcessors)
{
    ServiceFixture fixture;
    ZTestTCPPeer listening([](ZTestTCPPeer::Connection&) {});
    const auto parameter =
        parameterAt(ZNetworkTest::deviceAddress, listening.ZgetPort(), ZDSP3rdPartyParameterID::transportTCP);
    const auto run = ZmakeTestProcessorRuns()(Z3rdPartyTestRun::connectionTest, parameter);
    ASSERT_NE(run, nullptr);
    run->Zstart();
    ASSERT_TRUE(ZwaitFor([&] { return ! run->ZisRunning(); }));
    EXPECT_EQ(parameter->ZgetTestState(), ZDSP3rdPartyParameterID::testConnected);
    EXPECT_EQ(ZmakeTestProcessorRuns()(Z3rdPartyTestRun::connectionTest, nullptr), nullptr);
}

TEST(ZDSP3rdPartyTestProcessor, theWriteTestSendsTheWriteBytesWithTheirChecksumFilledIn)
{
    ServiceFixture fixture;
    ZTestUDPPeer peer(ZNetworkTest::deviceAddress);
    ASSERT_TRUE(peer.ZisBound());
    const auto parameter =
        parameterAt(ZNetworkTest::deviceAddress, peer.ZgetPort(), ZDSP3rdPartyParameterID::transportUDP);
    bool changed = false;
    // The last byte carries the sum of the bytes before it.
    ASSERT_TRUE(parameter->ZsetWriteRaw("01 02 7f 00", changed));
    ASSERT_TRUE(parameter->ZsetCheckSum(1, changed));
    ASSERT_TRUE(parameter->ZsetCheckSumStart(4, changed));
    ASSERT_TRUE(parameter->ZsetCheckSumLength(1, changed));
    parameter->ZsetTestReply(juce::MemoryBlock("old", 3));

    Processor processor(Processor::writeCommandTest, parameter);
    ASSERT_TRUE(runToEnd(processor));
    const auto got = peer.ZreceiveOne();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->bytes, std::string("\x01\x02\x7f\x82", 4));
    EXPECT_EQ(bytesOf(parameter->ZgetTestRequest()), got->bytes);
    EXPECT_EQ(parameter->ZgetTestReply().getSize(), 0u) << "the old reply was cleared";
}

TEST(ZDSP3rdPartyTestProcessor, theReadTestReadsByTCPAndRefusesUDPWithTheNonTCPLine)
{
    ServiceFixture fixture;
    ZTestTCPPeer device(
        [](ZTestTCPPeer::Connection& c)
        {
            if (c.readExactly(2) == std::string("\x51\x3f", 2))
                c.send(std::string("\x52\x00\x2a", 3));
        });
    ASSERT_TRUE(device.ZisListening());

    const auto readParameter = [](int port, int transport)
    {
        auto parameter = parameterAt(ZNetworkTest::deviceAddress, port, transport);
        bool changed = false;
        parameter->ZsetReadRaw("51 3f", changed);
        parameter->ZsetReadResultRaw("52 00 00", changed);
        parameter->ZsetValueFormat(3, changed);
        parameter->ZsetReadResultValueStart(2, changed);
        return parameter;
    };

    const auto byTCP = readParameter(device.ZgetPort(), ZDSP3rdPartyParameterID::transportTCP);
    Processor reading(Processor::readCommandTest, byTCP);
    ASSERT_TRUE(runToEnd(reading));
    EXPECT_EQ(byTCP->ZgetTestValue(), 42);
    EXPECT_EQ(bytesOf(byTCP->ZgetTestRequest()), std::string("\x51\x3f", 2));
    EXPECT_EQ(bytesOf(byTCP->ZgetTestReply()), std::string("\x52\x00\x2a", 3));

    ZTestUDPPeer udpDevice(ZNetworkTest::deviceAddress);
    const auto byUDP = readParameter(udpDevice.ZgetPort(), ZDSP3rdPartyParameterID::transportUDP);
    Processor refused(Processor::readCommandTest, byUDP);
    ASSERT_TRUE(runToEnd(refused));
    EXPECT_TRUE(fixture.logHas("Z3rdPartyService->ZsendDSPTestReadCommand: Error sending DSP Test read command. Does "
                               "not support NON-TCP Read. Send Aborted!"));
    EXPECT_FALSE(udpDevice.ZreceiveOne(200).has_value()) << "nothing was sent";
    EXPECT_EQ(byUDP->ZgetTestRequest().getSize(), 0u);
}

TEST(ZDSP3rdPartyTestProcessor, deletingItWhileADeviceKeepsItWaitingEndsWithinItsBound)
{
    ServiceFixture fixture;
    ZsetLogThreshold(ZLOG_WARNING);
    auto timing = ZNetworkTest::ZshortTiming();
    timing.replyWaitMs = 60000; // the device's answer would be awaited for a minute
    const ZScopedNetworkTiming longReplies(timing);
    std::atomic<bool> release { false };
    ZTestTCPPeer silent(
        [&](ZTestTCPPeer::Connection& c)
        {
            c.readExactly(2);
            c.waitFor(release, 60000);
        });
    ASSERT_TRUE(silent.ZisListening());
    auto parameter = parameterAt(ZNetworkTest::deviceAddress, silent.ZgetPort(), ZDSP3rdPartyParameterID::transportTCP);
    bool changed = false;
    parameter->ZsetReadRaw("51 3f", changed);
    parameter->ZsetReadResultRaw("52 00 00", changed);
    parameter->ZsetValueFormat(3, changed);
    parameter->ZsetReadResultValueStart(2, changed);

    constexpr int bound = 300;
    auto processor = std::make_unique<Processor>(Processor::readCommandTest, parameter, bound);
    processor->ZstartThread();
    ASSERT_TRUE(ZwaitFor([&] { return silent.ZgetNumAccepted() == 1; }));
    ASSERT_TRUE(processor->ZisRunning());

    const auto started = ZmonotonicMilliseconds();
    processor.reset();
    EXPECT_LT(ZmonotonicMilliseconds() - started, 5000) << "the deletion waited for the device";

    // The test ends in the background once the device lets go, writing into a parameter that lives.
    const std::weak_ptr<ZDSP3rdPartyParameterID> watched = parameter;
    parameter.reset();
    EXPECT_FALSE(watched.expired()) << "the running test shares the parameter";
    release = true;
    EXPECT_TRUE(ZwaitFor([&] { return watched.expired(); }, 30000));
    EXPECT_TRUE(fixture.logHas("ZDSP3rdPartyTestProcessor: the test did not end within its bound"));
}
} // namespace ZDSP3rdPartyTestProcessorTests
