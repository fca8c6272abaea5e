#include "dante/ZDanteEngineTestSupport.h"
#include "dante/ZDanteRequestTable.h"

namespace
{
/** A send that gives each request the next id. */
struct NumberedSends
{
    ZDanteRequestID next = 0;
    ZDanteRequestTable::Send send()
    {
        return [this](ZDanteRequestID* cell)
        {
            *cell = ++next;
            return (ZDanteResult) ZDANTE_OK;
        };
    }
};

class ZDanteRequestTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZDanteTiming timing;
        timing.pacingMilliseconds = 0;
        timing.reserveRetryMilliseconds = 5;
        ZsetDanteTiming(timing);
        device = new ZDanteProcessDevice();
    }
    void TearDown() override { ZsetDanteTiming({}); }

    ZDanteRequestTable table;
    NumberedSends ids;
    ZDanteProcessDevice::Ptr device;
};
} // namespace

TEST_F(ZDanteRequestTableTest, aFullTableRefusesAfterItsAttemptsAndTheCountShrinksOnlyWhenTheLastSlotFrees)
{
    for (int i = 0; i < ZDanteRequestTable::numSlots; ++i)
        ASSERT_EQ(table.ZreserveAndSend(device.get(), 1, 10, ids.send()), i);

    const auto before = ZmonotonicMilliseconds();
    EXPECT_EQ(table.ZreserveAndSend(device.get(), 1, 10, ids.send()), -1) << "the 101st request";
    EXPECT_GE(ZmonotonicMilliseconds() - before, 9 * 5) << "ten attempts, a retry wait apart";
    EXPECT_EQ(ids.next, 100u) << "the refused request was never sent";

    EXPECT_EQ(table.ZclearRequest(50, false), device) << "id 50 is slot 49";
    EXPECT_EQ(table.ZgetCount(), 100) << "a free slot below the last keeps the count";
    EXPECT_EQ(table.ZreserveAndSend(device.get(), 1, 10, ids.send()), 49) << "a full count reuses the free slot";
    EXPECT_EQ(table.ZclearRequest(100, false), device);
    EXPECT_EQ(table.ZgetCount(), 99);
    EXPECT_EQ(table.ZclearRequest(100, false), nullptr) << "an id is freed once";
    EXPECT_EQ(table.ZclearRequest(0, false), nullptr);
}

TEST_F(ZDanteRequestTableTest, aRequestExpiresOnTheTickAfterItsTicksAndARefusedOneNeverHoldsASlot)
{
    table.ZreserveAndSend(device.get(), 1, 10, ids.send());
    table.ZreserveAndSend(device.get(), 4, 2, {}); // reserved without a request: it can only expire
    ZDanteResult refused = ZDANTE_OK;
    table.ZreserveAndSend(
        device.get(), 8, 10, [](ZDanteRequestID*) { return (ZDanteResult) ZDANTE_ERR_CLOSED; }, &refused);
    EXPECT_EQ(refused, ZDANTE_ERR_CLOSED);
    EXPECT_EQ(table.ZgetNumInUse(), 2);

    std::vector<std::pair<int, int>> expiries; // tick, kind
    for (int tick = 1; tick <= 12; ++tick)
        for (const auto& expired : table.ZtickRequests())
            expiries.emplace_back(tick, expired.kind);
    EXPECT_EQ(expiries, (std::vector<std::pair<int, int>> { { 3, 4 }, { 11, 1 } }));
    EXPECT_EQ(table.ZgetCount(), 0);
}

TEST_F(ZDanteRequestTableTest, requestsLeaveAtLeastThePacingApartOnTheMonotonicClock)
{
    ZDanteTiming timing;
    timing.pacingMilliseconds = 50;
    ZsetDanteTiming(timing);
    std::vector<juce::int64> sent;
    auto stamp = [&sent](ZDanteRequestID* cell)
    {
        // A send that is itself late (its thread waited for a core) must not shorten the gap to the next.
        juce::Thread::sleep(10);
        sent.push_back(ZmonotonicMilliseconds());
        *cell = (ZDanteRequestID) sent.size();
        return (ZDanteResult) ZDANTE_OK;
    };
    for (int i = 0; i < 4; ++i)
        table.ZreserveAndSend(device.get(), 1, 10, stamp);
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t i = 1; i < sent.size(); ++i)
        EXPECT_GE(sent[i] - sent[i - 1], 50) << i;
}
