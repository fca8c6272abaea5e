#include "dspdata/ZDSPGenericParameterID.h"
#include "thirdparty/protocol/ZGenericMessageSchedule.h"
#include "ZProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<ZGenericMessageDescription> describedMessage(int id)
{
    return ZProtocolTest::loaded<ZGenericMessageDescription>("<MSG ID=\"" + std::to_string(id)
                                                             + "\"><FIELD FIELD_D_TYPE=\"0\" WIDTH=\"1\" DEFINED_V=\"0a\"/></MSG>");
}

std::unique_ptr<ZGenericMessage> generatedMessage(const ZGenericMessageDescription* description)
{
    auto message = std::make_unique<ZGenericMessage>(description);
    ZDSPGenericParameterID identity;
    juce::int32 counter = 0;
    int length = 0;
    message->ZloadMessageParamID(&identity, nullptr, {}, {}, counter);
    message->ZgenerateMessageBuffer(length);
    return message;
}
} // namespace

TEST(ZGenericMessageScheduleTest, messagesFallDueByPeriodAndStartOffset)
{
    struct Case
    {
        int period;
        int startOffset;
        const char* dueTicks;   // one character per 200 ms tick, from the first
    };
    const Case cases[] {
        { 1000, 0, "x....x....x...." },
        { 1000, 400, ".x....x....x...." },
        { 0, 500, "..x............." },
        { 0, 0, "................" },
        { 200, 0, "xxxx" },
    };
    for (const auto& c : cases)
    {
        const auto description = describedMessage(1);
        ZGenericMessageSchedule schedule(nullptr, "10.77.0.2", 4001, 3);
        auto message = generatedMessage(description.get());
        if (! schedule.ZaddMessage(message, c.period, c.startOffset, 0))
        {
            ADD_FAILURE() << "refused";
            continue;
        }
        std::string ticks;
        for (size_t t = 0; t < std::strlen(c.dueTicks); ++t)
            ticks += schedule.ZisMessageDue(0) ? 'x' : '.';
        if (ticks != c.dueTicks)
        {
            ADD_FAILURE() << c.period << "/" << c.startOffset << ": " << ticks;
        }
    }
}

TEST(ZGenericMessageScheduleTest, keepsOneMessagePerDescriptionWithItsBytes)
{
    const auto first = describedMessage(1);
    const auto second = describedMessage(2);
    ZGenericMessageSchedule schedule(nullptr, "10.77.0.2", 4001, 3);
    std::unique_ptr<ZGenericMessage> none;
    auto message = generatedMessage(first.get());
    auto duplicate = generatedMessage(first.get());
    auto other = generatedMessage(second.get());

    if (schedule.ZaddMessage(none, 1000, 0, 0) || ! schedule.ZaddMessage(message, 1000, 0, 20) || schedule.ZaddMessage(duplicate, 500, 0, 0)
        || duplicate == nullptr || ! schedule.ZaddMessage(other, 0, 0, 0) || message != nullptr)
    {
        ADD_FAILURE() << "wrong acceptance";
    }
    if (schedule.ZgetNumMessages() != 2 || schedule.ZgetMessageLength(0) != 1 || schedule.ZgetMessageBytes(0)[0] != 0x0a
        || schedule.ZgetSendGap(0) != 20 || schedule.ZgetSendGap(2) != -1 || schedule.ZisMessageDue(2) || schedule.ZisMessageDue(-1))
    {
        ADD_FAILURE() << "wrong entries";
    }

    if (! schedule.ZtrySetBusy(true) || schedule.ZtrySetBusy(true) || ! schedule.ZisBusy() || ! schedule.ZtrySetBusy(false) || schedule.ZisBusy())
    {
        ADD_FAILURE() << "busy flag";
    }
    schedule.ZsetParamID(std::make_unique<ZDSPGenericParameterID>());
    schedule.ZsetParamID(std::make_unique<ZDSPGenericParameterID>());
    if (schedule.ZgetParamID() == nullptr || schedule.ZgetDeviceAddress() != "10.77.0.2" || schedule.ZgetPort() != 4001 || schedule.ZgetTag() != 3)
    {
        ADD_FAILURE() << "members";
    }
}
