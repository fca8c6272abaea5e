#include "ZTestSupport.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZTCPClient.h"
#include "net/ZTestTCPPeer.h"
#include "net/ZTestUDPPeer.h"
#include "services/Z3rdPartyService.h"
#include "services/Z3rdPartyTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
using Z3rdPartyTest::volumeParameter;

/** Every value report, in call order, as "<name>:<reply bytes>". */
class Recording3rdPartyListener final : public Z3rdPartyDSPServiceListener
{
public:
    explicit Recording3rdPartyListener(std::string listenerName, std::vector<std::string>& into, std::mutex& guard)
        : name(std::move(listenerName)), calls(into), lock(guard)
    {
    }

    void ZDSP3rdPartyDataUpdated(ZDSP3rdPartyParameterID*, const juce::MemoryBlock& reply) override
    {
        const std::lock_guard<std::mutex> g(lock);
        calls.push_back(name + ":" + reply.toString().toStdString());
    }

private:
    std::string name;
    std::vector<std::string>& calls;
    std::mutex& lock;
};

juce::MemoryBlock textBlock(const std::string& text)
{
    return juce::MemoryBlock(text.data(), text.size());
}

struct ThirdPartyFixture
{
    ThirdPartyFixture() : timing(ZNetworkTest::ZshortTiming()) { service.ZcreateClients(); }
    ~ThirdPartyFixture() { service.ZshutdownClients(); }

    bool logHas(const std::string& text) const
    {
        for (const auto& line : log.lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    ZScopedNetworkTiming timing;
    ZScopedHandTicksOnly handTicks;
    ZLogCapture log;
    Z3rdPartyService service;
};

/** A device that answers every request of requestBytes with the reply (nothing for an empty one),
    keeping what it read. */
struct AnsweringDevice
{
    AnsweringDevice(size_t requestBytes, std::string answer, bool closeAfterOne = false)
        : reply(std::move(answer)), peer(
                                        [this, requestBytes, closeAfterOne](ZTestTCPPeer::Connection& c)
                                        {
                                            for (;;)
                                            {
                                                const auto request = c.readExactly(requestBytes);
                                                if (request.size() < requestBytes)
                                                    return;
                                                {
                                                    const std::lock_guard<std::mutex> g(lock);
                                                    requests.push_back(request);
                                                }
                                                if (! reply.empty() && ! c.send(reply))
                                                    return;
                                                if (closeAfterOne)
                                                    return;
                                            }
                                        })
    {
    }

    std::vector<std::string> received() const
    {
        const std::lock_guard<std::mutex> g(lock);
        return requests;
    }

    std::string reply;
    mutable std::mutex lock;
    std::vector<std::string> requests;
    ZTestTCPPeer peer;
};
} // namespace

TEST(Z3rdPartyService, retiresAWriteConnectionAtTheNextTickUnlessTheParameterKeepsIt)
{
    for (const bool keep : { false, true })
    {
        ThirdPartyFixture f;
        AnsweringDevice device(9, "");
        ASSERT_TRUE(device.peer.ZisListening());
        const auto parameter = volumeParameter(device.peer.ZgetPort(), ZDSP3rdPartyParameterID::transportTCP, keep);
        juce::MemoryBlock message;
        ASSERT_TRUE(parameter->ZbuildWriteMessage(message, 42));
        EXPECT_TRUE(f.service.ZsendDSPWriteCommand(parameter.get(), message)) << keep;
        ASSERT_TRUE(ZwaitFor([&] { return device.received().size() == 1; }));
        EXPECT_EQ(device.received()[0], "VOL=0042\r");

        const auto client = f.service.ZgetTCPClient();
        ASSERT_EQ(client->ZgetNumConnections(), 1);
        ZdeliverNetworkTicks(*client);
        EXPECT_EQ(client->ZgetNumConnections(), keep ? 1 : 0) << keep;
        EXPECT_TRUE(f.log.lines().empty());
    }
}

TEST(Z3rdPartyService, aReadReturnsAtTheEndByteAndTellsTheListenersLastAddedFirst)
{
    ThirdPartyFixture f;
    // Shorter than the expected reply: only the end byte can end the wait before the reply wait.
    AnsweringDevice device(5, "VOL=42\r");
    ASSERT_TRUE(device.peer.ZisListening());
    std::vector<std::string> calls;
    std::mutex callLock;
    Recording3rdPartyListener first("first", calls, callLock), second("second", calls, callLock);
    f.service.ZaddDSPServiceListener(&first);
    f.service.ZaddDSPServiceListener(&second);
    f.service.ZaddDSPServiceListener(&first);

    const auto parameter = volumeParameter(device.peer.ZgetPort());
    juce::MemoryBlock message;
    ASSERT_TRUE(parameter->ZbuildReadMessage(message));
    for (int round = 0; round < 2; ++round)
    {
        juce::int32 value = -1;
        ASSERT_TRUE(f.service.ZsendDSPReadCommand(parameter.get(), message, value)) << round;
        EXPECT_EQ(value, 42);
    }
    EXPECT_EQ(calls,
              (std::vector<std::string> { "second:VOL=42\r", "first:VOL=42\r", "second:VOL=42\r", "first:VOL=42\r" }));
    // Both reads went over one kept connection, and neither waited out the reply wait.
    EXPECT_EQ(device.peer.ZgetNumAccepted(), 1);
    EXPECT_EQ(device.received(), (std::vector<std::string> { "VOL?\r", "VOL?\r" }));
    EXPECT_TRUE(f.log.lines().empty());
    f.service.ZremoveDSPServiceListener(&first);
    f.service.ZremoveDSPServiceListener(&second);
}

TEST(Z3rdPartyService, aReplyOfNoBytesEmptiesTheReplyBlockAndCountsAsAnExchange)
{
    ThirdPartyFixture f;
    AnsweringDevice device(5, "", true);
    ASSERT_TRUE(device.peer.ZisListening());
    juce::MemoryBlock reply(16, true);
    reply.fillWith(0x55);
    EXPECT_TRUE(f.service.ztcpSendCommandAndGetReply(ZNetworkTest::deviceAddress, device.peer.ZgetPort(), false,
                                                     textBlock("VOL?\r"), reply, false, 0));
    EXPECT_EQ(reply.getSize(), 0u);
    // The closed connection goes with the next tick.
    ZdeliverNetworkTicks(*f.service.ZgetTCPClient());

    // The test screen shows the empty reply, and a reply without a value does not fail its read.
    const auto parameter = volumeParameter(device.peer.ZgetPort());
    juce::int32 value = 7;
    EXPECT_TRUE(f.service.ZsendDSPTestReadCommand(parameter.get(), textBlock("VOL?\r"), value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(parameter->ZgetTestRequest().toString(), "VOL?\r");
    EXPECT_EQ(parameter->ZgetTestReply().getSize(), 0u);
}

TEST(Z3rdPartyService, aReplyLongerThanExpectedStaysInsideItsBuffer)
{
    ThirdPartyFixture f;
    AnsweringDevice device(5, "VOL=" + std::string(4096, '9') + "\r", true);
    ASSERT_TRUE(device.peer.ZisListening());
    const auto parameter = volumeParameter(device.peer.ZgetPort());
    juce::int32 value = 0;
    // The expected reply is nine bytes: the rest of the answer is never read into it.
    EXPECT_TRUE(f.service.ZsendDSPTestReadCommand(parameter.get(), textBlock("VOL?\r"), value));
    EXPECT_EQ(parameter->ZgetTestReply().toString(), "VOL=99999");
    EXPECT_EQ(value, 0);
}

TEST(Z3rdPartyService, refusalsAndTransportsWithoutAWireSendNothing)
{
    struct Case
    {
        const char* what;
        int transport;
        std::function<bool(Z3rdPartyService&, ZDSP3rdPartyParameterID*)> call;
        bool result;
        const char* logged; // null: nothing logged
    };
    const auto message = textBlock("VOL?\r");
    juce::int32 value = 0;
    const std::vector<Case> cases {
        { "a read by UDP", 1, [&](auto& s, auto* p) { return s.ZsendDSPReadCommand(p, message, value); }, false,
          "Z3rdPartyService->ZsendDSPReadCommand: Error sending DSP read command. Does not support NON-TCP Read. Send "
          "Aborted!" },
        { "a test read by UDP", 1, [&](auto& s, auto* p) { return s.ZsendDSPTestReadCommand(p, message, value); },
          false,
          "Z3rdPartyService->ZsendDSPTestReadCommand: Error sending DSP Test read command. Does not support NON-TCP "
          "Read. Send Aborted!" },
        { "a test write of transport 2", 2, [&](auto& s, auto* p) { return s.ZsendDSPTestWriteCommand(p, message); },
          true, nullptr },
        { "a write of transport 2", 2, [&](auto& s, auto* p) { return s.ZsendDSPWriteCommand(p, message); }, false,
          "Z3rdPartyService->ZsendDSPWriteCommand: Invalid transport type. Send Aborted!" },
        { "a write without parameter", 0, [&](auto& s, auto*) { return s.ZsendDSPWriteCommand(nullptr, message); },
          false, "Z3rdPartyService->ZsendDSPWriteCommand: Error sending DSP write command. Send Aborted!" },
        { "a read without parameter", 0, [&](auto& s, auto*) { return s.ZsendDSPReadCommand(nullptr, message, value); },
          false, "Z3rdPartyService->ZsendDSPReadCommand: Error sending DSP read command. Null param ID Send Aborted!" },
    };
    for (const auto& c : cases)
    {
        ThirdPartyFixture f;
        AnsweringDevice device(1, "");
        ZTestUDPPeer udp(ZNetworkTest::deviceAddress, device.peer.ZgetPort());
        ASSERT_TRUE(device.peer.ZisListening() && udp.ZisBound()) << c.what;
        const auto parameter = volumeParameter(device.peer.ZgetPort(), c.transport);
        EXPECT_EQ(c.call(f.service, parameter.get()), c.result) << c.what;
        EXPECT_EQ(f.log.lines(),
                  c.logged == nullptr ? std::vector<std::string>() : std::vector<std::string> { c.logged })
            << c.what;
        EXPECT_FALSE(udp.ZreceiveOne(100).has_value()) << c.what;
        EXPECT_EQ(device.peer.ZgetNumAccepted(), 0) << c.what;
    }
}

TEST(Z3rdPartyService, writesByUDPAndTestWritesKeepWhatTheySent)
{
    ThirdPartyFixture f;
    ZTestUDPPeer udp(ZNetworkTest::deviceAddress);
    ASSERT_TRUE(udp.ZisBound());
    const auto parameter = volumeParameter(udp.ZgetPort(), ZDSP3rdPartyParameterID::transportUDP);
    juce::MemoryBlock message;
    ASSERT_TRUE(parameter->ZbuildWriteMessage(message, 7));
    EXPECT_TRUE(f.service.ZsendDSPWriteCommand(parameter.get(), message));
    const auto datagram = udp.ZreceiveOne();
    ASSERT_TRUE(datagram.has_value());
    EXPECT_EQ(datagram->bytes, "VOL=0007\r");

    EXPECT_TRUE(f.service.ZsendDSPTestWriteCommand(parameter.get(), textBlock("VOL=0008\r")));
    EXPECT_EQ(parameter->ZgetTestRequest().toString(), "VOL=0008\r");
    const auto second = udp.ZreceiveOne();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->bytes, "VOL=0008\r");

    // Without clients every operation fails with its own line.
    f.service.ZshutdownClients();
    EXPECT_FALSE(f.service.zudpSendCommand(ZNetworkTest::deviceAddress, udp.ZgetPort(), message));
    EXPECT_FALSE(f.service.ZsendDSPWriteCommand(parameter.get(), message));
    EXPECT_FALSE(f.service.ZsendDSPTestWriteCommand(parameter.get(), message));
    EXPECT_EQ(f.log.lines(),
              (std::vector<std::string> {
                  "ZQuarvineService->zudpSendCommand: Error writing 3rd party UDP message to remote",
                  "Z3rdPartyService->ZsendDSPWriteCommand: Error sending UDP DSP write command. Send Aborted!",
                  "Z3rdPartyService->ZsendDSPTestWriteCommand: Error sending UDP DSP Test write command. null value. "
                  "Send Aborted!" }));
}
