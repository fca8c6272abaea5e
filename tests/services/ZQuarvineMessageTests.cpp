#include "ZQuarvineTestFrames.h"

#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "net/ZNetworkTiming.h"
#include "physical/ZQuarvineDeviceID.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
using Bytes = std::vector<std::uint8_t>;

/** A received frame as the transport hands it over: L + 2 bytes, start and end byte, checksum. */
Bytes quarvineReceivedFrame(std::uint16_t command, int payloadBytes, std::uint8_t fill = 0x41)
{
    const int length = 18 + payloadBytes;
    Bytes frame(size_t(length + 2), fill);
    frame[0] = 0x04;
    frame[1] = std::uint8_t(length >> 8);
    frame[2] = std::uint8_t(length);
    frame[17] = 1;
    frame[18] = 20; // busy: laying a class over the frame clears it
    if (payloadBytes >= 2)
    {
        frame[19] = std::uint8_t(command >> 8);
        frame[20] = std::uint8_t(command);
    }
    frame[size_t(length + 1)] = 0x05;
    int sum = 0;
    for (int i = 1; i <= length; ++i)
        sum += i == 3 ? 0 : frame[size_t(i)];
    frame[3] = std::uint8_t(sum);
    return frame;
}

bool quarvineLogHas(const ZLogCapture& log, const std::string& text)
{
    for (const auto& line : log.lines())
        if (line == text)
            return true;
    return false;
}
} // namespace

TEST(ZQuarvineMessage, everyClassReportsTheLengthBufferAndPayloadTypeOfItsTable)
{
    ZLogCapture log;
    for (const auto& entry : ZquarvineTestClasses())
    {
        SCOPED_TRACE(entry.name);
        auto message = entry.make();
        EXPECT_EQ(message->ZgetMessageLength(), entry.length);
        EXPECT_EQ(message->ZgetMessageBufferSize(), entry.bufferSize);

        std::uint16_t offset = 0;
        if (entry.bufferSize == 0xFFFF)
        {
            // The PC data message rides only in the extended form and cannot size a buffer itself.
            EXPECT_FALSE(message->ZinitializeMessage(offset, nullptr, 0));
            EXPECT_TRUE(quarvineLogHas(log,
                                       "ZQuravineMessage->ZinitializeMessage: Message cannot create buffer for "
                                       "Extended message. Need to provie buffer to this message."));
            int size = -1;
            EXPECT_EQ(message->ZgetBuffer(size), nullptr);
            EXPECT_EQ(message->ZupdateMessageLengthAndCRC(), 0);
            continue;
        }
        ASSERT_TRUE(message->ZinitializeMessage(offset, nullptr, 0));
        int size = 0;
        const auto* buffer = message->ZgetBuffer(size);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(size, entry.bufferSize);
        EXPECT_EQ(buffer[17], entry.payloadType);
        EXPECT_EQ(message->ZupdateMessageLengthAndCRC(), entry.length);
        EXPECT_EQ(ZquarvineSentBytes(*message).size(), size_t(entry.length + 2));
        EXPECT_EQ(buffer[entry.length + 1], 0x05);
    }
    // A message without payload: 18, 20 and 18.
    ZQuarvineMessage bare;
    EXPECT_EQ(bare.ZgetExtendedMessageLength(), 18u);
}

TEST(ZQuarvineMessage, theChecksumIsTheSameBeforeAndAfterItIsStoredAndAChangedByteIsNamed)
{
    ZLogCapture log;
    auto message = ZnewQuarvineOutgoing<ZQuarvineCPUCommandMessage>();
    message->ZloadCommand(0x0010, 0x1234, 0xFEDC);
    const std::uint8_t target[6] = { 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF };
    message->ZsetDeviceIDs(target);
    message->ZsetPortType(ZQuarvineMessage::udpPort);
    ASSERT_EQ(message->ZupdateMessageLengthAndCRC(), 24);

    const auto before = message->ZcalculateCRC();
    auto bytes = ZquarvineSentBytes(*message);
    ASSERT_EQ(bytes.size(), 26u);
    const int sum = std::accumulate(bytes.begin() + 1, bytes.begin() + 25, 0) - bytes[3];
    EXPECT_EQ(bytes[3], std::uint8_t(sum));
    EXPECT_EQ(before, bytes[3]);
    EXPECT_TRUE(message->ZvalidateMessageCRC());
    EXPECT_TRUE(log.lines().empty());

    // A byte changed on the way: the reader lays the frame over the bytes and validates them.
    bytes[22] ^= 0x10;
    ZQuarvineCPUCommandMessage received;
    std::uint16_t offset = 0;
    ASSERT_TRUE(received.ZinitializeMessage(offset, bytes.data(), int(bytes.size())));
    EXPECT_FALSE(received.ZvalidateMessageCRC());
    const int changedSum = std::accumulate(bytes.begin() + 1, bytes.begin() + 25, 0) - bytes[3];
    const auto expected = std::uint8_t(changedSum);
    EXPECT_TRUE(quarvineLogHas(log,
                               "ZQuarvineMessage->ZvalidateMessageCRC: Invalid CRC value " + std::to_string(bytes[3])
                                   + " expected " + std::to_string(std::uint8_t(expected))))
        << log.lines().back();
}

TEST(ZQuarvineMessage, staticReadersGiveTheirDefaultsBelowTheThresholdOrPastTheBytesHandedIn)
{
    // The frame's L + 2 bytes exactly, so that a read past them is seen by the address sanitizer.
    const auto frame = quarvineReceivedFrame(0x800E, 6);
    const struct
    {
        const char* what;
        std::uint16_t length;
        std::function<long long(const std::uint8_t*, std::uint16_t)> read;
        long long expected;
        const char* logLine;
    } cases[] {
        { "command", 24, ZQuarvineMessage::ZgetCPUCommand, 0x800E, nullptr },
        { "command at 18", 18, ZQuarvineMessage::ZgetCPUCommand, 0xFFFF,
          "ZQuarvineCPUMessage->ZgetCPUCommand: Message length too short %18" },
        { "preset at 20", 20, ZQuarvineMessage::ZgetCPUPresetNumber, 0,
          "ZQuarvineCPUMessage->ZgetCPUPresetNumber: Message length too short %20" },
        { "sequence at 22", 22, ZQuarvineMessage::ZgetCPUPayloadSequence, 0,
          "ZQuarvineCPUMessage->ZgetCPUPayloadSequence: Message length too short %22" },
        { "result at 18", 18, ZQuarvineMessage::ZgetResultCode, 0x41, nullptr },
        { "result at 17", 17, ZQuarvineMessage::ZgetResultCode, 0,
          "ZQuarvineMessage->ZgetResultCode: Message length too short 17" },
        { "payload type", 18, ZQuarvineMessage::ZgetPayloadType, 1, nullptr },
        { "payload type at 3", 3, ZQuarvineMessage::ZgetPayloadType, 99,
          "ZQuarvineMessage->ZgetPayloadType: Message length too short 3" },
        { "payload type past the bytes", 10, ZQuarvineMessage::ZgetPayloadType, 99,
          "ZQuarvineMessage->ZgetPayloadType: Message length too short 10" },
        { "device id", 18, ZQuarvineMessage::ZgetDeviceID, 0x414141414141LL, nullptr },
        { "device id at 10", 10, ZQuarvineMessage::ZgetDeviceID, 0,
          "ZQuarvineMessage->ZgetDeviceID: Message length too short %10" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZLogCapture log;
        // Exactly the L + 2 bytes the reader is told of.
        Bytes handed(frame.begin(), frame.begin() + std::min<size_t>(frame.size(), size_t(c.length) + 2));
        if (handed.size() > 18)
            handed[18] = 0x41;
        EXPECT_EQ(c.read(handed.data(), c.length), c.expected);
        if (c.logLine != nullptr)
            EXPECT_EQ(log.lines(), std::vector<std::string> { c.logLine });
        else
            EXPECT_TRUE(log.lines().empty());
    }
}

TEST(ZQuarvineMessage, layingAClassOverAFrameThatDoesNotHoldItsLayoutRefusesTheFrame)
{
    ZNetworkTiming timing;
    timing.maxFrameBytes = 4096;
    const auto previous = ZsetNetworkTiming(timing);
    ZatTestEnd([previous] { ZsetNetworkTiming(previous); });

    auto pcData = quarvineReceivedFrame(0x8200, 6 + 36 + 10);
    pcData[1] = pcData[2] = 0xFF;
    const auto setL32 = [](Bytes& bytes, std::uint32_t length)
    {
        for (int i = 0; i < 4; ++i)
            bytes[size_t(21 + i)] = std::uint8_t(length >> (24 - 8 * i));
    };
    setL32(pcData, 70);
    auto overCap = pcData;
    overCap.resize(5000, 0);
    setL32(overCap, 4097);
    auto shortInBigBuffer = quarvineReceivedFrame(0x800E, 10);
    shortInBigBuffer.resize(2048, 0x33);

    const struct
    {
        const char* what;
        std::function<std::unique_ptr<ZQuarvineMessage>()> make;
        Bytes bytes;
        const char* logLine;
    } cases[] {
        { "a 30-byte 0x800E reply under the device information",
          ZmakeQuarvineTestMessage<ZQuarvineCPUDeviceInfoMessage>, quarvineReceivedFrame(0x800E, 10),
          "ZQuarvineCPUDeviceInfoMessage->ZinitializeMessage: Buffer of 30 bytes cannot hold the message's 1050; "
          "frame refused" },
        { "the same reply at the start of a large receive buffer",
          ZmakeQuarvineTestMessage<ZQuarvineCPUDeviceInfoMessage>, shortInBigBuffer,
          "ZQuarvineCPUDeviceInfoMessage->ZinitializeMessage: Frame length 28 shorter than the message's 1048; frame "
          "refused" },
        { "a frame whose L runs past the bytes", ZmakeQuarvineTestMessage<ZQuarvineCPUCommandMessage>,
          []
          {
              auto b = quarvineReceivedFrame(0x0001, 6);
              b[2] = 200;
              return b;
          }(),
          "ZQuarvineCPUCommandMessage->ZinitializeMessage: Frame length 200 does not fit the 26 bytes received; frame "
          "refused" },
        { "an extended frame under a normal class", ZmakeQuarvineTestMessage<ZQuarvineCPUCommandMessage>, pcData,
          "ZQuarvineCPUCommandMessage->ZinitializeMessage: Extended frame for a message of the normal form; frame "
          "refused" },
        { "a normal frame under the PC data class", ZmakeQuarvineTestMessage<ZQuarvineCPUPCDataLoadMessage>,
          quarvineReceivedFrame(0x8200, 60),
          "ZQuarvineCPUPCDataLoadMessage->ZinitializeMessage: Frame not in the extended form; frame refused" },
        { "an extended frame above the cap", ZmakeQuarvineTestMessage<ZQuarvineCPUPCDataLoadMessage>, overCap,
          "ZQuarvineCPUPCDataLoadMessage->ZinitializeMessage: Extended frame length 4097 above the cap 4096; frame "
          "refused" },
        { "a data segment shorter than its words", ZmakeQuarvineTestMessage<ZQuarvineCPUPresetLoadMessage>,
          quarvineReceivedFrame(0x0014, 4),
          "ZQuarvineCPUPresetLoadMessage->ZinitializeMessage: Buffer of 24 bytes cannot hold the message's 26; frame "
          "refused" },
        { "a complete device information", ZmakeQuarvineTestMessage<ZQuarvineCPUDeviceInfoMessage>,
          quarvineReceivedFrame(0x800E, 1030), nullptr },
        { "a complete extended frame", ZmakeQuarvineTestMessage<ZQuarvineCPUPCDataLoadMessage>, pcData, nullptr },
        { "a short last data segment", ZmakeQuarvineTestMessage<ZQuarvineCPUPresetLoadMessage>,
          quarvineReceivedFrame(0x0014, 6 + 20), nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZLogCapture log;
        auto bytes = c.bytes;
        auto message = c.make();
        std::uint16_t offset = 0;
        const bool laid = message->ZinitializeMessage(offset, bytes.data(), int(bytes.size()));
        int size = -1;
        if (c.logLine != nullptr)
        {
            EXPECT_FALSE(laid);
            EXPECT_EQ(log.lines(), std::vector<std::string> { c.logLine });
            EXPECT_EQ(message->ZgetBuffer(size), nullptr);
            EXPECT_EQ(message->ZgetSourceIDBuffer(), nullptr);
            EXPECT_EQ(bytes, c.bytes) << "a refused frame is left as it was";
        }
        else
        {
            EXPECT_TRUE(laid);
            EXPECT_TRUE(log.lines().empty());
            EXPECT_EQ(message->ZgetBuffer(size), bytes.data());
            EXPECT_EQ(bytes[18], 0) << "the result code of a received frame is cleared";
        }
    }
}

TEST(ZQuarvineMessage, framesCarryTheOwnMacOnceItIsSetAndZerosBefore)
{
    ZatTestEnd([] { ZQuarvineMessage::ZsetOwnDeviceID(nullptr); });
    ZQuarvineMessage::ZsetOwnDeviceID(nullptr);
    auto before = ZnewQuarvineOutgoing<ZQuarvineCPUCommandMessage>();
    before->ZsetDeviceIDs(nullptr);
    before->ZupdateMessageLengthAndCRC();
    const auto early = ZquarvineSentBytes(*before);
    EXPECT_EQ(Bytes(early.begin() + 5, early.begin() + 17), Bytes(12, 0));
    EXPECT_FALSE(ZQuarvineMessage::ZisOwnMessage(early.data(), 24));

    ZQuarvineDeviceID::Ptr own(new ZQuarvineDeviceID());
    const std::uint8_t ownMac[6] = { 0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F };
    own->ZsetMacAddress(ownMac);
    ZQuarvineMessage::ZsetOwnDeviceID(own);
    own = nullptr; // the class keeps the record alive

    auto after = ZnewQuarvineOutgoing<ZQuarvineCPUCommandMessage>();
    const std::uint8_t broadcast[6] = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF };
    after->ZsetDeviceIDs(broadcast);
    after->ZupdateMessageLengthAndCRC();
    const auto late = ZquarvineSentBytes(*after);
    EXPECT_EQ(Bytes(late.begin() + 5, late.begin() + 11), Bytes(ownMac, ownMac + 6));
    EXPECT_EQ(Bytes(late.begin() + 11, late.begin() + 17), Bytes(6, 0xFF));
    EXPECT_TRUE(ZQuarvineMessage::ZisOwnMessage(late.data(), 24));
    EXPECT_FALSE(ZQuarvineMessage::ZisOwnMessage(late.data(), 8)) << "the MAC lies past a length of 8";
    EXPECT_EQ(ZQuarvineMessage::ZgetDeviceID(late.data(), 24), 0x001B2C3D4E5FLL);
}

TEST(ZQuarvineMessage, updatesRefuseAMissingBufferOrAFrameThatDoesNotFit)
{
    ZLogCapture log;
    ZQuarvineCPUCommandMessage unlaid;
    EXPECT_EQ(unlaid.ZupdateMessageLengthAndCRC(), 0);
    EXPECT_EQ(unlaid.ZupdateExtendedMessageLengthAndCRC(), 0u);
    EXPECT_EQ(unlaid.ZcalculateCRC(), 0);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZQuarvineMessage->ZupdateMessageLengthAndCRC: Invalid Buffer",
                                          "ZQuarvineMessage->ZupdateExtendedMessageLengthAndCRC: Invalid "
                                          "Buffer" }));
    log.clear();

    // A bare 20-byte frame has no room for the extended length words at 21-24.
    auto bare = ZnewQuarvineOutgoing<ZQuarvineMessage>();
    EXPECT_EQ(bare->ZupdateExtendedMessageLengthAndCRC(), 0u);
    EXPECT_EQ(log.lines(),
              std::vector<std::string> {
                  "ZQuarvineMessage->ZupdateExtendedMessageLengthAndCRC: Message length larger than buffer" });
    log.clear();

    // A data segment grown past its buffer is not completed.
    auto segment = ZnewQuarvineOutgoing<ZQuarvineCPUPresetLoadMessage>();
    segment->ZsetupCurrentDataSize(600);
    EXPECT_EQ(segment->ZgetMessageLength(), 24 + 512) << "cut to the capacity";
}

TEST(ZQuarvineMessage, fittingTheBufferSizesItToTheFrameAndLaysItOutAgain)
{
    ZQuarvineCPUDeviceNameMessage message;
    EXPECT_TRUE(message.ZfitBufferToMessage());
    int size = 0;
    auto* first = message.ZgetBuffer(size);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(size, 58);
    EXPECT_EQ(first[17], 0) << "the payload type stays 0";
    message.ZloadDeviceName("Stage left");
    juce::String name;
    message.ZreadDeviceName(name);
    EXPECT_EQ(name, "Stage left");
    EXPECT_TRUE(message.ZfitBufferToMessage());
    EXPECT_EQ(message.ZgetBuffer(size), first) << "a buffer of the right size is kept";

    ZQuarvineCPUPCDataLoadMessage pcData;
    EXPECT_FALSE(pcData.ZfitBufferToMessage());
}
