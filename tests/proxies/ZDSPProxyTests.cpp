#include "ZTestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZLogCapture.h"
#include "proxies/ZDSPProxyTestSupport.h"
#include "proxies/ZProxyProcessorPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
/** One step of a sequence of events on a proxy whose sends are recorded. */
struct DSPWriteStep
{
    enum Kind
    {
        write, // ZupdateNetwork(value); `taken` is what it answers
        forceWrite, // ZupdateNetwork(value, true)
        local, // ZsetLocalValue(value)
        device, // ZsetValueFromDevice(value)
        holdSends, // the device becomes slow: sends wait at their start
        sendStarted, // waits until the next send has reached the device
        releaseSends,
        idle // waits until no write is running
    };
    Kind kind;
    juce::var value {};
    bool taken = true;
};

struct DSPWriteSequence
{
    const char* what;
    std::vector<DSPWriteStep> steps;
    std::vector<juce::var> sent;
    juce::var finalValue;
};

std::string valueTexts(const std::vector<juce::var>& values)
{
    std::string text;
    for (const auto& value : values)
        text += value.toString().toStdString() + " ";
    return text;
}

} // namespace

TEST(ZDSPProxy, writesReachTheDeviceAsTheSequenceOfEventsDecides)
{
    using S = DSPWriteStep;
    const DSPWriteSequence sequences[] = {
        { "an equal value does nothing",
          { { S::write, 5 }, { S::idle }, { S::write, 5, false }, { S::idle } },
          { 5 },
          5 },
        { "force sends an equal value again",
          { { S::write, 5 }, { S::idle }, { S::forceWrite, 5 }, { S::idle } },
          { 5, 5 },
          5 },
        { "values during one slow send reach the device as the first and the last",
          { { S::holdSends },
            { S::write, 1 },
            { S::sendStarted },
            { S::write, 2 },
            { S::write, 3 },
            { S::write, 4 },
            { S::write, 5 },
            { S::releaseSends },
            { S::idle } },
          { 1, 5 },
          5 },
        { "a device value during a write leaves the user's value",
          { { S::holdSends },
            { S::write, 7 },
            { S::sendStarted },
            { S::device, 99 },
            { S::releaseSends },
            { S::idle } },
          { 7 },
          7 },
        { "a device value after the write is taken", { { S::write, 7 }, { S::idle }, { S::device, 99 } }, { 7 }, 99 },
        { "a local value during a write is left alone",
          { { S::holdSends }, { S::write, 7 }, { S::sendStarted }, { S::local, 3 }, { S::releaseSends }, { S::idle } },
          { 7 },
          7 },
        { "a first write of 0 to a proxy that holds nothing is sent",
          { { S::write, 0 }, { S::idle }, { S::write, 0, false } },
          { 0 },
          0 },
    };

    for (const auto& sequence : sequences)
    {
        SCOPED_TRACE(sequence.what);
        ZTestRecordingDSPProxy proxy;
        int sendsStarted = 0;
        for (const auto& step : sequence.steps)
        {
            switch (step.kind)
            {
                case S::write:
                    EXPECT_EQ(proxy.ZupdateNetwork(step.value), step.taken);
                    break;
                case S::forceWrite:
                    EXPECT_TRUE(proxy.ZupdateNetwork(step.value, true));
                    break;
                case S::local:
                    EXPECT_TRUE(proxy.ZsetLocalValue(step.value));
                    break;
                case S::device:
                    proxy.ZsetValueFromDevice(step.value);
                    break;
                case S::holdSends:
                    proxy.hold();
                    break;
                case S::sendStarted:
                    ASSERT_TRUE(proxy.waitForSendsStarted(++sendsStarted));
                    EXPECT_EQ(proxy.ZgetWriteState(), ZDSPProxy::WriteState::writeSending);
                    break;
                case S::releaseSends:
                    proxy.release();
                    break;
                case S::idle:
                    ASSERT_TRUE(proxy.waitUntilIdle());
                    sendsStarted = (int) proxy.sends().size();
                    break;
            }
        }
        EXPECT_EQ(valueTexts(proxy.sentValues()), valueTexts(sequence.sent));
        EXPECT_TRUE(proxy.ZgetCurrentValue().equalsWithSameType(sequence.finalValue));
        EXPECT_EQ(proxy.ZgetWriteState(), ZDSPProxy::WriteState::idle);
    }
}

TEST(ZDSPProxy, theNetworkDelayIsWaitedBeforeEachSend)
{
    ZTestRecordingDSPProxy proxy;
    proxy.ZsetNetworkDelay(150);
    proxy.hold();
    const auto asked = ZmonotonicMilliseconds();
    ASSERT_TRUE(proxy.ZupdateNetwork(1));
    ASSERT_TRUE(proxy.waitForSendsStarted(1));
    EXPECT_EQ(proxy.sends().size(), 0u);
    ASSERT_TRUE(proxy.ZupdateNetwork(2)); // arrives during the first send
    proxy.release();
    ASSERT_TRUE(proxy.waitUntilIdle());

    const auto sends = proxy.sends();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_GE(sends[0].started - asked, 150);
    EXPECT_GE(sends[1].started - sends[0].ended, 150);
    EXPECT_EQ(valueTexts(proxy.sentValues()), "1 2 ");
}

TEST(ZDSPProxy, aProxyBeingRemovedDoesNotWaitOutItsNetworkDelay)
{
    auto proxy = std::make_unique<ZTestRecordingDSPProxy>();
    proxy->ZsetNetworkDelay(2000);
    ASSERT_TRUE(proxy->ZupdateNetwork(1));
    EXPECT_TRUE(proxy->ZisWriteActive());
    const auto start = ZmonotonicMilliseconds();
    EXPECT_TRUE(proxy->ZabortAndWaitForCommands(10000));
    // Generous under load; the delay itself would be 2000 ms.
    EXPECT_LT(ZmonotonicMilliseconds() - start, 1500);
    EXPECT_TRUE(proxy->sends().empty());
    EXPECT_FALSE(proxy->ZisWriteActive());
}

TEST(ZDSPProxy, withoutAProcessorAWriteOrReadIsRefusedWithItsLineAndTheNextWriteTriesAgain)
{
    ZTestRecordingDSPProxy proxy;
    ZProxyProcessorPool::ZdeleteInstance();
    {
        ZLogCapture log;
        EXPECT_FALSE(proxy.ZupdateNetwork(4));
        EXPECT_FALSE(proxy.ZreadProxyDSPValueFromNetwork());
        const auto lines = log.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "ZDSPProxy->ZupdateNetwork: Cannot get processor."),
                  lines.end());
        EXPECT_NE(
            std::find(lines.begin(), lines.end(), "ZDSPProxy->ZreadProxyDSPValueFromNetwork: Cannot get processor."),
            lines.end());
    }
    EXPECT_EQ(proxy.ZgetWriteState(), ZDSPProxy::WriteState::idle);
    ZProxyProcessorPool::ZallowRestart();

    EXPECT_TRUE(proxy.ZupdateNetwork(5));
    ASSERT_TRUE(proxy.waitUntilIdle());
    EXPECT_EQ(valueTexts(proxy.sentValues()), "5 ");
}

TEST(ZDSPProxy, aLocalValueIsAnnouncedOnceAndTriggeredUpdatesCoalesce)
{
    ZTestRecordingDSPProxy proxy;
    ZTestChangeCounter listener;
    proxy.addChangeListener(&listener);

    EXPECT_TRUE(proxy.ZsetLocalValue(1));
    EXPECT_EQ(proxy.ZgetWriteState(), ZDSPProxy::WriteState::localAnnouncing);
    EXPECT_TRUE(proxy.ZsetLocalValue(2)); // only stored until the announcement is delivered
    EXPECT_TRUE(proxy.ZgetCurrentValue().equalsWithSameType(2));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return proxy.ZgetWriteState() == ZDSPProxy::WriteState::idle; }));
    ZpumpMessages(5);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(proxy.sends().empty()); // local: nothing went to the device

    EXPECT_TRUE(proxy.ZsetLocalValue(2)); // equal: nothing
    ZpumpMessages(5);
    EXPECT_EQ(listener.calls, 1);

    proxy.ZtriggerValueUpdate();
    proxy.ZtriggerValueUpdate();
    proxy.ZtriggerValueUpdate();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return listener.calls == 2; }));
    ZpumpMessages(5);
    EXPECT_EQ(listener.calls, 2);
    proxy.removeChangeListener(&listener);
}

TEST(ZDSPProxy, genericAnd3rdPartyProxiesComeOnLineWithASuccessfulExchange)
{
    ZTestRecordingDSPProxy proxy;
    proxy.sendResult = false;
    ASSERT_TRUE(proxy.ZupdateNetwork(1));
    ASSERT_TRUE(proxy.waitUntilIdle());
    EXPECT_FALSE(proxy.ZisOnline());

    proxy.sendResult = true;
    ASSERT_TRUE(proxy.ZupdateNetwork(2));
    ASSERT_TRUE(proxy.waitUntilIdle());
    EXPECT_TRUE(proxy.ZisOnline());

    proxy.ZdeviceRemoved();
    EXPECT_FALSE(proxy.ZisOnline());
    ASSERT_TRUE(proxy.ZreadProxyDSPValueFromNetwork());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return proxy.ZisOnline(); }));
    EXPECT_EQ(proxy.reads.load(), 1);
}

TEST(ZDSPProxy, familiesWithoutADeviceExchangeAnswerFalseWithOneLineAndTheLocalOneGoesNowhere)
{
    const struct
    {
        int definitionId;
        const char* writeLine;
    } cases[] = {
        { 310001, "ZDSPZanvorProxy->ZperformRemoteCommand: No parameter identity, value not sent" },
        { 310005, "ZDSPKelbrandorLocalProxy->ZperformRemoteCommand: Local parameter, no device" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.definitionId);
        auto proxy = ZBaseObject::ZcreateObjectAs<ZDSPProxy>(c.definitionId, nullptr);
        ASSERT_NE(proxy, nullptr);
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_DEBUG);
        ASSERT_TRUE(proxy->ZupdateNetwork(3));
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! proxy->ZisWriteActive(); }));
        proxy->ZabortAndWaitForCommands();
        EXPECT_EQ(log.lines(), std::vector<std::string> { c.writeLine });
        // Only the local parameter counts as on line without a device.
        EXPECT_EQ(proxy->ZisOnline(), c.definitionId == 310005);
    }
}
