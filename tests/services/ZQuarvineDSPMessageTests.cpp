#include "ZQuarvineServiceTestSupport.h"

#include "app/ZAddressUtilities.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "services/ZQuarvineDSPMessage.h"

#include <gtest/gtest.h>

using namespace ZQuarvineServiceTest;

namespace
{
std::string hexOf(const std::uint8_t* bytes, int count)
{
    return juce::String::toHexString(bytes, count, 1).toStdString();
}

/** The payload bytes of a laid-out message (after the 19 header bytes). */
std::string payloadHex(const ZQuarvineMessage& message, int count)
{
    int size = 0;
    const auto* bytes = message.ZgetBuffer(size);
    return hexOf(bytes + ZQuarvineMessage::headerBytes, count);
}
} // namespace

TEST(ZQuarvineDSPMessages, aWriteAndAReadOfOneParameterCarryItsEntryByteForByte)
{
    auto eq = makeQuarvineParameter("EQ", 3, 0x0102, 1, 0, 5);
    ZQuarvineDSPWriteMessage write;
    std::uint16_t offset = 0;
    ASSERT_TRUE(write.ZinitializeMessage(offset, nullptr, 0));
    write.ZloadDSPWrite(eq.get(), -1);
    EXPECT_EQ(payloadHex(write, 18), "45 51 00 00 00 00 00 00 03 81 02 01 00 05 ff ff ff ff");
    EXPECT_EQ(write.ZupdateMessageLengthAndCRC(), 36);

    ZQuarvineDSPReadMessage read;
    offset = 0;
    ASSERT_TRUE(read.ZinitializeMessage(offset, nullptr, 0));
    read.ZloadDSPRead(eq.get());
    EXPECT_EQ(payloadHex(read, 14), "45 51 00 00 00 00 00 00 03 01 02 01 00 05");
    EXPECT_EQ(read.ZupdateMessageLengthAndCRC(), 32);

    // A write frame as a device sends it back: the id word 0x8102 reads as module 0x0102.
    ZDSPZanvorParameterID back;
    juce::int32 value = 0;
    ASSERT_TRUE(write.ZreadDSPWrite(&back, value));
    EXPECT_EQ(back.ZgetModuleName(), "EQ");
    EXPECT_EQ(back.ZgetModuleType(), 3);
    EXPECT_EQ(back.ZgetModuleID(), 0x0102);
    EXPECT_EQ(back.ZgetChannelID(), 1);
    EXPECT_EQ(back.ZgetAuxID(), 0);
    EXPECT_EQ(back.ZgetParamID(), 5);
    EXPECT_EQ(value, -1);
}

TEST(ZQuarvineDSPMessages, moduleNamesAreCutToEightBytesAndReadBackWhole)
{
    auto longName = makeQuarvineParameter("COMPRESSOR12", 1, 7, 0, 0, 1);
    ZQuarvineDSPWriteMessage write;
    std::uint16_t offset = 0;
    ASSERT_TRUE(write.ZinitializeMessage(offset, nullptr, 0));
    write.ZloadDSPWrite(longName.get(), 9);
    EXPECT_EQ(payloadHex(write, 8), "43 4f 4d 50 52 45 53 53");
    ZDSPZanvorParameterID back;
    juce::int32 value = 0;
    ASSERT_TRUE(write.ZreadDSPWrite(&back, value));
    EXPECT_EQ(back.ZgetModuleName(), "COMPRESS") << "eight non-zero bytes, no terminator";

    // A null identity writes nothing and reads nothing.
    ZQuarvineDSPReadMessage read;
    offset = 0;
    ASSERT_TRUE(read.ZinitializeMessage(offset, nullptr, 0));
    read.ZloadDSPRead(nullptr);
    EXPECT_EQ(payloadHex(read, 14), "00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_FALSE(write.ZreadDSPWrite(nullptr, value));
}

TEST(ZQuarvineDSPMessages, multiFramesHoldSeventyEntriesAtMost)
{
    auto eq = makeQuarvineParameter("EQ", 3, 0x0102, 1, 0, 5);
    ZQuarvineDSPMultiReadMessage request;
    std::uint16_t offset = 0;
    ASSERT_TRUE(request.ZinitializeMessage(offset, nullptr, 0));
    int size = 0;
    request.ZgetBuffer(size);
    EXPECT_EQ(size, 1002);
    request.ZsetDSPEntryCount(100);
    EXPECT_EQ(request.ZgetDSPEntryCount(), 70);
    EXPECT_EQ(request.ZupdateMessageLengthAndCRC(), 20 + 14 * 70);
    const std::vector<std::uint8_t> before(request.ZgetBuffer(size), request.ZgetBuffer(size) + size);
    request.ZloadDSPReadEntry(70, eq.get());
    request.ZloadDSPReadEntry(-1, eq.get());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), request.ZgetBuffer(size))) << "index 70 changes nothing";
    request.ZloadDSPReadEntry(69, eq.get());
    EXPECT_EQ(hexOf(request.ZgetBuffer(size) + 19 + 2 + 69 * 14, 14), "45 51 00 00 00 00 00 00 03 01 02 01 00 05");

    ZQuarvineDSPMultiWriteMessage reply;
    reply.ZsetDSPEntryCount(3);
    ASSERT_TRUE(reply.ZfitBufferToMessage());
    reply.ZgetBuffer(size);
    EXPECT_EQ(size, 22 + 18 * 3);
}

TEST(ZQuarvineDSPMessages, aMultiWriteIsReadOnlyAsFarAsItsLengthReaches)
{
    // Count, seventy and the entries the length covers: the smallest of the three decides.
    struct Case
    {
        int declared, carried, readable;
    };
    for (const auto& c :
         { Case { 3, 3, 3 }, Case { 75, 75, 70 }, Case { 40, 5, 5 }, Case { 0, 4, 0 }, Case { 0xFFFF, 70, 70 } })
    {
        const auto frame = quarvineMultiWriteFrame("00-1C-3D-50-00-07", c.carried, c.declared);
        auto copy = frame;
        ZQuarvineDSPMultiWriteMessage message;
        std::uint16_t offset = 0;
        ASSERT_TRUE(message.ZinitializeMessage(offset, copy.data(), int(copy.size())));
        EXPECT_EQ(message.ZgetDSPEntryCount(), c.declared);
        EXPECT_EQ(message.ZgetReadableDSPEntryCount(), c.readable) << c.declared << " of " << c.carried;
        ZDSPZanvorParameterID parameter;
        juce::int32 value = 0;
        for (int i = 0; i < c.readable; ++i)
        {
            ASSERT_TRUE(message.ZreadDSPWriteEntry(i, &parameter, value));
            EXPECT_EQ(parameter.ZgetParamID(), i % 256);
            EXPECT_EQ(value, -1000 - i);
        }
        EXPECT_FALSE(message.ZreadDSPWriteEntry(c.readable, &parameter, value));
    }
}

TEST(ZQuarvineDSPMessages, theFormattedReadFrameShowsEveryByteWithABlankAfterIt)
{
    QuarvineFixture f;
    ASSERT_TRUE(f.start());
    ZQuarvineDeviceID::Ptr device(new ZQuarvineDeviceID());
    std::uint8_t mac[6] {};
    ZparseMACText("00-1C-3D-50-00-2A", mac);
    device->ZsetMacAddress(mac);
    auto eq = makeQuarvineParameter("EQ", 3, 0x0102, 1, 0, 5);

    juce::String text;
    f.service.ZformatDSPReadCommand(device.get(), eq.get(), text);
    const auto pairs = juce::StringArray::fromTokens(text, " ", "");
    ASSERT_EQ(text.length(), 34 * 3);
    EXPECT_TRUE(text.endsWith(" "));
    EXPECT_TRUE(text.startsWith("04 00 20 "));
    EXPECT_EQ(text.substring(4 * 3, 5 * 3), "01 ") << "port type";
    EXPECT_EQ(text.substring(11 * 3, 17 * 3), "00 1c 3d 50 00 2a ") << "the device's MAC at pairs 12 to 17";
    EXPECT_EQ(text.substring(5 * 3, 11 * 3), "00 aa bb cc dd 02 ") << "the own MAC";

    f.service.ZformatDSPWriteCommand(device.get(), eq.get(), -1, text);
    EXPECT_EQ(text.length(), 38 * 3);
    EXPECT_TRUE(text.contains("03 81 02 01 00 05 ff ff ff ff 05 "));

    f.service.ZformatDSPReadCommand(nullptr, eq.get(), text);
    EXPECT_TRUE(text.isEmpty());
}
