#include "ZTestSupport.h"
#include "gui/ZMouseMoveEventFilter.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <array>
#include <functional>
#include <thread>
#include <vector>

namespace
{
using FilterEvent = std::array<int, 5>;

/** Listens for as long as it lives, as the filter asks of every listener. */
class RecordingFilterListener : public ZMouseFilterEventListener
{
public:
    explicit RecordingFilterListener(bool listenNow = true)
    {
        if (listenNow)
            ZMouseMoveEventFilter::ZgetInstance().ZaddListener(this);
    }
    ~RecordingFilterListener() override { ZMouseMoveEventFilter::ZgetInstance().ZremoveListener(this); }

    void ZmouseFilterEvent(int kind, int value1, int value2, int value3, int value4) override
    {
        events.push_back({ kind, value1, value2, value3, value4 });
        deliveredAtMs.push_back(juce::Time::getMillisecondCounterHiRes());
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        if (onEvent)
            onEvent();
    }

    std::vector<FilterEvent> events;
    std::vector<double> deliveredAtMs;
    bool onMessageThread = true;
    std::function<void()> onEvent;
};

class ZMouseMoveEventFilterTest : public ::testing::Test
{
protected:
    void SetUp() override { filter.ZcancelPendingEvent(); }
    void TearDown() override { filter.ZcancelPendingEvent(); }

    /** Longer than a delivery interval, with room for a loaded machine. */
    static bool deliveredWithin(const std::function<bool()>& condition) { return ZpumpMessagesUntil(condition, 2000); }

    /** A timer never fires early, but counts in whole milliseconds. */
    static constexpr double waitedEnoughMs = ZMouseMoveEventFilter::deliveryIntervalMs - 1.0;

    ZMouseMoveEventFilter& filter = ZMouseMoveEventFilter::ZgetInstance();
};
} // namespace

TEST_F(ZMouseMoveEventFilterTest, tenPostsWithinOneIntervalDeliverOnlyTheLastOnce)
{
    RecordingFilterListener listener;
    const double postedAtMs = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < 10; ++i)
        filter.ZpostMouseEvent(1, i, 2 * i, 3 * i, 4 * i);

    ASSERT_TRUE(deliveredWithin([&] { return ! listener.events.empty(); }));
    EXPECT_GE(listener.deliveredAtMs.front() - postedAtMs, waitedEnoughMs);
    ZpumpMessages(3 * ZMouseMoveEventFilter::deliveryIntervalMs);
    EXPECT_EQ(listener.events, (std::vector<FilterEvent> { { 1, 9, 18, 27, 36 } }));
    EXPECT_FALSE(filter.ZisEventPending());
}

TEST_F(ZMouseMoveEventFilterTest, aPostAfterACancelStartsANewWait)
{
    RecordingFilterListener listener;
    filter.ZpostMouseEvent(1, 1, 1, 1, 1);
    filter.ZcancelPendingEvent();
    ZpumpMessages(2 * ZMouseMoveEventFilter::deliveryIntervalMs);
    EXPECT_TRUE(listener.events.empty()) << "a cancelled event is never delivered";

    const double postedAtMs = juce::Time::getMillisecondCounterHiRes();
    filter.ZpostMouseEvent(1, 5, 6, 7, 8);
    ASSERT_TRUE(deliveredWithin([&] { return ! listener.events.empty(); }));
    EXPECT_GE(listener.deliveredAtMs.front() - postedAtMs, waitedEnoughMs);
    EXPECT_EQ(listener.events, (std::vector<FilterEvent> { { 1, 5, 6, 7, 8 } }));
}

TEST_F(ZMouseMoveEventFilterTest, aListenerAddedWhileAnEventIsPendingReceivesIt)
{
    RecordingFilterListener late(false);
    filter.ZpostMouseEvent(3, 4, -2, 0, 0);
    filter.ZaddListener(&late);
    ASSERT_TRUE(deliveredWithin([&] { return ! late.events.empty(); }));
    EXPECT_EQ(late.events, (std::vector<FilterEvent> { { 3, 4, -2, 0, 0 } }));
}

TEST_F(ZMouseMoveEventFilterTest, aLaterPostOfAnotherKindReplacesTheEarlierOne)
{
    RecordingFilterListener listener;
    filter.ZpostMouseEvent(3, 4, -2, 0, 0);
    filter.ZpostMouseEvent(1, 10, 20, 30, 40);
    ASSERT_TRUE(deliveredWithin([&] { return ! listener.events.empty(); }));
    ZpumpMessages(2 * ZMouseMoveEventFilter::deliveryIntervalMs);
    EXPECT_EQ(listener.events, (std::vector<FilterEvent> { { 1, 10, 20, 30, 40 } }));
}

TEST_F(ZMouseMoveEventFilterTest, listenersLeavingDuringDeliveryAreNotCalledAfterwards)
{
    // Added a, b, c: delivered c first. b removes itself, c removes a before a is reached.
    RecordingFilterListener a, b, c;
    b.onEvent = [&] { filter.ZremoveListener(&b); };
    c.onEvent = [&] { filter.ZremoveListener(&a); };

    filter.ZpostMouseEvent(1, 1, 2, 3, 4);
    ASSERT_TRUE(deliveredWithin([&] { return ! b.events.empty(); }));
    EXPECT_EQ(c.events.size(), 1u);
    EXPECT_TRUE(a.events.empty());
    EXPECT_EQ(filter.ZgetNumListeners(), 1);

    filter.ZpostMouseEvent(1, 5, 6, 7, 8);
    ASSERT_TRUE(deliveredWithin([&] { return c.events.size() == 2; }));
    ZpumpMessages(ZMouseMoveEventFilter::deliveryIntervalMs);
    EXPECT_EQ(b.events.size(), 1u);
    EXPECT_TRUE(a.events.empty());
}

TEST_F(ZMouseMoveEventFilterTest, postsFromAnotherThreadAreDeliveredOnTheMessageThread)
{
    RecordingFilterListener listener;
    std::thread poster(
        [this]
        {
            for (int i = 0; i < 100; ++i)
                filter.ZpostMouseEvent(1, i, 0, 0, 0);
        });
    poster.join();

    ASSERT_TRUE(deliveredWithin([&] { return ! listener.events.empty(); }));
    ZpumpMessages(2 * ZMouseMoveEventFilter::deliveryIntervalMs);
    EXPECT_EQ(listener.events, (std::vector<FilterEvent> { { 1, 99, 0, 0, 0 } }));
    EXPECT_TRUE(listener.onMessageThread);
}

TEST_F(ZMouseMoveEventFilterTest, listenersAreKeptOnceAndTheirStorageShrinksAsTheyLeave)
{
    std::vector<std::unique_ptr<RecordingFilterListener>> many;
    for (int i = 0; i < 100; ++i)
        many.push_back(std::make_unique<RecordingFilterListener>());
    filter.ZaddListener(many.front().get());
    filter.ZaddListener(nullptr);
    EXPECT_EQ(filter.ZgetNumListeners(), 100);

    many.resize(5);
    EXPECT_EQ(filter.ZgetNumListeners(), 5);
    EXPECT_EQ(filter.ZgetListenerCapacity(), 16);
}
