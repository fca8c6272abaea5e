#include "ZQuarvineTestFrames.h"

#include "ZTestSupport.h"
#include "model/ZLogCapture.h"
#include "physical/ZQuarvineDeviceID.h"

#include <gtest/gtest.h>

namespace
{
using PayloadBytes = std::vector<std::uint8_t>;

/** A completed outgoing message as the peer receives it: its bytes, laid under a fresh object of
    the same class. */
template <class M>
std::unique_ptr<M> quarvineReceivedCopy(const ZQuarvineMessage& sent, PayloadBytes& storage)
{
    storage = ZquarvineSentBytes(sent);
    auto received = std::make_unique<M>();
    std::uint16_t offset = 0;
    EXPECT_TRUE(received->ZinitializeMessage(offset, storage.data(), int(storage.size())));
    return received;
}

const std::uint8_t* quarvineBody(const ZQuarvineMessage& message)
{
    int size = 0;
    return message.ZgetBuffer(size) + 25;
}

/** An identity with every field the device-information body maps set to a value of its own. */
ZQuarvineDeviceID::Ptr quarvineFilledIdentity()
{
    ZQuarvineDeviceID::Ptr id(new ZQuarvineDeviceID());
    const std::uint8_t mac[6] = { 0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F };
    const std::uint8_t ip[4] = { 10, 77, 0, 2 }, gateway[4] = { 10, 77, 0, 1 }, mask[4] = { 255, 255, 254, 0 };
    id->ZsetMacAddress(mac);
    id->ZsetIPAddress(ip);
    id->ZsetGateway(gateway);
    id->ZsetSubnetMask(mask);
    id->ZsetDHCP(true);
    id->ZsetDeviceName("A device name longer than thirty-two bytes");
    id->ZsetModelName("QX-8 Processor");
    id->ZsetVersion("4.13.2-rc1-build77"); // 18 characters, cut to 16
    id->ZsetDevicePassword("s3cretPassword"); // cut to 8
    id->ZsetBootID(0xBEEF);
    id->ZsetAnalogID(7);
    id->ZsetAnalogVersion(8);
    id->ZsetPanelID(9);
    id->ZsetPanelVersion(10);
    id->ZsetSpareByte(0, 0x5A);
    id->ZsetSpareByte(1, 0xA5);
    id->ZsetLastRecalledPreset(42);
    id->ZsetUninit(1);
    id->ZsetConsoleApp(3);
    for (int n = 1; n <= 2; ++n)
    {
        const std::uint8_t danteIP[4] = { 169, 254, std::uint8_t(n), 1 },
                           danteGateway[4] = { 169, 254, 0, std::uint8_t(n) }, danteMask[4] = { 255, 255, 0, 0 };
        id->ZsetDanteIP(n, danteIP);
        id->ZsetDanteGateway(n, danteGateway);
        id->ZsetDanteSubnet(n, danteMask);
        id->ZsetDanteDHCP(n, n == 2);
    }
    id->ZsetFirmwareUpgrade(false);
    return id;
}
} // namespace

TEST(ZQuarvinePayload, deviceInformationCarriesEveryMappedFieldToAFreshIdentity)
{
    ZLogCapture log;
    const auto source = quarvineFilledIdentity();
    auto sent = ZnewQuarvineOutgoing<ZQuarvineCPUDeviceInfoMessage>();
    sent->ZloadCommand(0x800E, 0, 0);
    sent->ZloadDeviceInfo(source.get());
    ASSERT_EQ(sent->ZupdateMessageLengthAndCRC(), 1048);
    EXPECT_EQ(quarvineBody(*sent)[200], 0xFF) << "no firmware upgrade is sent as 0xFF";

    PayloadBytes storage;
    auto received = quarvineReceivedCopy<ZQuarvineCPUDeviceInfoMessage>(*sent, storage);
    ZQuarvineDeviceID::Ptr copy(new ZQuarvineDeviceID());
    EXPECT_FALSE(received->ZreadDeviceInfo(copy.get()));

    EXPECT_EQ(copy->ZgetDeviceID64(), 0x001B2C3D4E5FLL);
    EXPECT_EQ(PayloadBytes(copy->ZgetMacAddress(), copy->ZgetMacAddress() + 6),
              PayloadBytes(source->ZgetMacAddress(), source->ZgetMacAddress() + 6));
    EXPECT_EQ(copy->ZgetIPText(), "10.77.0.2");
    EXPECT_EQ(copy->ZgetGatewayText(), "10.77.0.1");
    EXPECT_EQ(copy->ZgetSubnetMaskText(), "255.255.254.0");
    EXPECT_EQ(copy->ZgetBroadcastText(), "10.77.1.255");
    EXPECT_TRUE(copy->ZgetDHCP());
    EXPECT_EQ(copy->ZgetDeviceName(), "A device name longer than thirty");
    EXPECT_EQ(copy->ZgetModelName(), "QX-8 Processor");
    EXPECT_EQ(copy->ZgetVersion(), "4.13.2-rc1-build");
    EXPECT_EQ(copy->ZgetDevicePassword(), "s3cretPa");
    EXPECT_EQ(copy->ZgetBootID(), 0xBEEF);
    EXPECT_EQ(copy->ZgetAnalogID(), 7);
    EXPECT_EQ(copy->ZgetAnalogVersion(), 8);
    EXPECT_EQ(copy->ZgetPanelID(), 9);
    EXPECT_EQ(copy->ZgetPanelVersion(), 10);
    EXPECT_EQ(copy->ZgetSpareByte(0), 0x5A);
    EXPECT_EQ(copy->ZgetSpareByte(1), 0xA5);
    EXPECT_EQ(copy->ZgetLastRecalledPreset(), 42);
    EXPECT_EQ(copy->ZgetUninit(), 1);
    EXPECT_EQ(copy->ZgetConsoleApp(), 3);
    for (int n = 1; n <= 2; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_EQ(PayloadBytes(copy->ZgetDanteIP(n), copy->ZgetDanteIP(n) + 4),
                  PayloadBytes(source->ZgetDanteIP(n), source->ZgetDanteIP(n) + 4));
        EXPECT_EQ(PayloadBytes(copy->ZgetDanteGateway(n), copy->ZgetDanteGateway(n) + 4),
                  PayloadBytes(source->ZgetDanteGateway(n), source->ZgetDanteGateway(n) + 4));
        EXPECT_EQ(PayloadBytes(copy->ZgetDanteSubnet(n), copy->ZgetDanteSubnet(n) + 4),
                  PayloadBytes(source->ZgetDanteSubnet(n), source->ZgetDanteSubnet(n) + 4));
        EXPECT_EQ(copy->ZgetDanteDHCP(n), n == 2);
    }
    EXPECT_FALSE(copy->ZgetFirmwareUpgrade());

    // The device password stays in memory: nothing was logged, and the record written does not hold it.
    EXPECT_TRUE(log.lines().empty());
    juce::MemoryOutputStream record;
    copy->ZwriteXMLAttributes(record);
    EXPECT_FALSE(record.toString().contains("s3cretPa"));

    // A flag byte of 1 asks for the upgrade.
    storage[25 + 200] = 1;
    EXPECT_TRUE(received->ZreadDeviceInfo(copy.get()));
    EXPECT_TRUE(copy->ZgetFirmwareUpgrade());
}

TEST(ZQuarvinePayload, textFieldsAreCutToTheirWidthAndReadUpToTheFirstZeroOr0xFF)
{
    const struct
    {
        const char* what;
        juce::String written;
        int patchAt; // -1: none
        std::uint8_t patch;
        juce::String read;
        bool fieldEndsInZero;
    } cases[] {
        { "40 characters are sent as the first 32", "0123456789012345678901234567890123456789", -1, 0,
          "01234567890123456789012345678901", false },
        { "exactly 32 characters fill the field without a 0", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", -1, 0,
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", false },
        { "a short name is zero-padded", "Hall", -1, 0, "Hall", true },
        { "a 0xFF byte ends the text", "Front of house", 5, 0xFF, "Front", true },
        { "a 0xFF first byte reads as empty", "Front of house", 0, 0xFF, "", true },
        { "a character that does not fit whole is left out",
          juce::String::fromUTF8("1234567890123456789012345678901\xc3\xa9"), -1, 0, "1234567890123456789012345678901",
          true },
        { "bytes that are not UTF-8 are read without failing", "abc", 1, 0xC3,
          juce::String::fromUTF8("a\xc3\x83") + "c", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto sent = ZnewQuarvineOutgoing<ZQuarvineCPUDeviceNameMessage>();
        sent->ZloadDeviceName(c.written);
        sent->ZupdateMessageLengthAndCRC();
        PayloadBytes storage;
        auto received = quarvineReceivedCopy<ZQuarvineCPUDeviceNameMessage>(*sent, storage);
        EXPECT_EQ(storage[25 + 31] == 0, c.fieldEndsInZero);
        if (c.patchAt >= 0)
            storage[size_t(25 + c.patchAt)] = c.patch;
        juce::String name = "unchanged";
        received->ZreadDeviceName(name);
        EXPECT_EQ(name, c.read);
    }
}

TEST(ZQuarvinePayload, aPresetInformationRequestStopsAtTheLastPreset)
{
    ZLogCapture log;
    auto request = ZnewQuarvineOutgoing<ZQuarvineCPUPresetInfoMultiRequestMessage>();
    request->ZloadMultiCommand(65);
    ASSERT_EQ(request->ZupdateMessageLengthAndCRC(), 78);
    const auto bytes = ZquarvineSentBytes(*request);
    for (int record = 0; record < 10; ++record)
    {
        SCOPED_TRACE(record);
        const auto* words = bytes.data() + 19 + 6 * record;
        const PayloadBytes expected =
            record < 5 ? PayloadBytes { 0x00, 0x0F, 0x00, std::uint8_t(65 + record), 0, 0 } : PayloadBytes(6, 0);
        EXPECT_EQ(PayloadBytes(words, words + 6), expected);
    }
    EXPECT_TRUE(log.lines().empty());

    auto refused = ZnewQuarvineOutgoing<ZQuarvineCPUPresetInfoMultiRequestMessage>();
    refused->ZloadMultiCommand(70);
    int size = 0;
    const auto* buffer = refused->ZgetBuffer(size);
    EXPECT_EQ(PayloadBytes(buffer + 19, buffer + 79), PayloadBytes(60, 0));
    EXPECT_EQ(log.lines(),
              std::vector<std::string> {
                  "ZQuarvineCPUPresetInfoMultiRequestMessage->ZloadMultiCommand: Invalid preset ID. Command "
                  "aborted!" });
}

TEST(ZQuarvinePayload, aPresetInformationResponseFillsTenEntriesFromTheFirstPreset)
{
    PayloadBytes frame(730, 0);
    frame[0] = 0x04;
    frame[1] = 728 >> 8;
    frame[2] = 728 & 0xFF;
    frame[729] = 0x05;
    for (int record = 0; record < 10; ++record)
    {
        auto* at = frame.data() + 19 + 71 * record;
        at[0] = 0x80;
        at[1] = 0x0F;
        at[6] = record == 3 ? 0xFF : std::uint8_t(record);
        const auto text = "Preset " + std::to_string(record);
        std::copy(text.begin(), text.end(), at + 7);
        const auto hash = "hash" + std::to_string(record * 11);
        std::copy(hash.begin(), hash.end(), at + 7 + 32);
    }
    ZQuarvineCPUPresetInfoMultiResponseMessage response;
    std::uint16_t offset = 0;
    ASSERT_TRUE(response.ZinitializeMessage(offset, frame.data(), int(frame.size())));
    EXPECT_EQ(offset, 729);

    std::vector<std::uint8_t> states(70, 0x77);
    std::vector<juce::String> texts(70), hashes(70);
    response.ZreadPresetInfo(62, states, texts, hashes);
    EXPECT_EQ(states[61], 0x77);
    EXPECT_EQ(states[62], 0);
    EXPECT_EQ(states[65], 0xFF);
    EXPECT_EQ(texts[69], "Preset 7");
    EXPECT_EQ(hashes[64], "hash22");
    // Records for presets past the arrays are left out rather than written past them.
    EXPECT_EQ(texts.size(), 70u);
}

TEST(ZQuarvinePayload, dataSegmentsFollowTheTotalAndTheCapacity)
{
    // The sender: 1300 bytes in segments of up to 512.
    PayloadBytes data(1300);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(i * 7);
    auto sender = ZnewQuarvineOutgoing<ZQuarvineCPUPresetLoadMessage>();
    sender->ZsetupFullMessageSize(1300);

    ZQuarvineCPUPresetLoadMessage receiver;
    receiver.ZsetupFullMessageSize(1300);
    PayloadBytes joined;
    const int expectedSizes[] = { 512, 512, 276, 0 };
    for (std::uint16_t sequence = 0; sequence < 4; ++sequence)
    {
        SCOPED_TRACE(sequence);
        const int from = std::min(int(sequence) * 512, 1300);
        const auto n = std::uint16_t(std::min(512, 1300 - from));
        ASSERT_TRUE(sender->ZreadDataSegment(sequence, data.data() + from, n));
        sender->ZloadCommand(0x0014, 0, sequence);
        ASSERT_EQ(sender->ZupdateMessageLengthAndCRC(), 24 + n);
        auto frame = ZquarvineSentBytes(*sender);

        std::uint16_t offset = 0;
        ASSERT_TRUE(receiver.ZinitializeMessage(offset, frame.data(), int(frame.size())));
        std::uint16_t readSequence = 0, readSize = 0;
        PayloadBytes segment(512);
        ASSERT_TRUE(receiver.ZreadDataSegment(readSequence, segment, readSize));
        EXPECT_EQ(readSequence, sequence);
        EXPECT_EQ(readSize, expectedSizes[sequence]);
        joined.insert(joined.end(), segment.begin(), segment.begin() + readSize);

        // The same frame described in place: L = 24 + n describes n bytes.
        const std::uint8_t* inPlace = nullptr;
        std::uint16_t described = 0;
        ASSERT_TRUE(receiver.ZgetDataSegmentSizeAndBufferFromMessage(readSequence, inPlace, described));
        EXPECT_EQ(described, n);
        EXPECT_EQ(inPlace, frame.data() + 25);
    }
    EXPECT_EQ(joined, data);
}

TEST(ZQuarvinePayload, aDataSegmentLongerThanItsFrameIsRefused)
{
    ZLogCapture log;
    // A device sends sequence 1 of 1300 bytes (512 called for) in a frame of 100 data bytes.
    auto sender = ZnewQuarvineOutgoing<ZQuarvineCPUPresetLoadMessage>();
    PayloadBytes hundred(100, 0x5A);
    ASSERT_TRUE(sender->ZreadDataSegment(1, hundred.data(), 100));
    sender->ZupdateMessageLengthAndCRC();
    auto frame = ZquarvineSentBytes(*sender);
    ASSERT_EQ(frame.size(), 126u);

    ZQuarvineCPUPresetLoadMessage receiver;
    receiver.ZsetupFullMessageSize(1300);
    std::uint16_t offset = 0;
    ASSERT_TRUE(receiver.ZinitializeMessage(offset, frame.data(), int(frame.size())));
    PayloadBytes segment(512, 0);
    std::uint16_t sequence = 0, n = 99;
    EXPECT_FALSE(receiver.ZreadDataSegment(sequence, segment, n));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(segment, PayloadBytes(512, 0));
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "ZQuarvineCPUDataLoadMessage->ZreadDataSegment: Frame length 124 "
                                         "does not hold segment 1 of 512 bytes. Segment refused!" });
    log.clear();

    // An outgoing segment above the capacity is refused too.
    PayloadBytes tooMuch(513, 1);
    EXPECT_FALSE(sender->ZreadDataSegment(2, tooMuch.data(), 513));
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "ZQuarvineCPUDataLoadMessage->ZreadDataSegment: Segment of 513 "
                                         "bytes exceeds the capacity of 512. Command aborted!" });
}

TEST(ZQuarvinePayload, aPCDataFrameCarriesItsDataInTheExtendedForm)
{
    const std::uint32_t n = 1000;
    PayloadBytes data(n);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(255 - i);
    PayloadBytes buffer(62 + n, 0);
    ZQuarvineCPUPCDataLoadMessage sent;
    std::uint16_t offset = 0;
    ASSERT_TRUE(sent.ZinitializeMessage(offset, buffer.data(), int(buffer.size())));
    EXPECT_EQ(offset, 61);
    sent.ZloadCommand(0x8200, 0, 0);
    ASSERT_TRUE(sent.ZloadData("config.bin", data.data(), n));
    EXPECT_EQ(sent.ZgetExtendedMessageLength(), 60 + n);
    ASSERT_EQ(sent.ZupdateExtendedMessageLengthAndCRC(), 60 + n);
    EXPECT_EQ(buffer[1], 0xFF);
    EXPECT_EQ(buffer[2], 0xFF);
    EXPECT_EQ(buffer[17], 3);
    EXPECT_EQ(PayloadBytes(buffer.begin() + 21, buffer.begin() + 25), (PayloadBytes { 0, 0, 0x04, 0x24 }));
    EXPECT_EQ(buffer[61 + n], 0x05);
    EXPECT_TRUE(sent.ZvalidateMessageCRC());
    int size = 0;
    sent.ZgetMessageBuffer(size);
    EXPECT_EQ(size, int(62 + n));

    ZQuarvineCPUPCDataLoadMessage received;
    PayloadBytes copy = buffer;
    ASSERT_TRUE(received.ZinitializeMessage(offset, copy.data(), int(copy.size())));
    juce::String name;
    const std::uint8_t* inPlace = nullptr;
    std::uint32_t readSize = 0;
    ASSERT_TRUE(received.ZgetDataSizeAndBufferFromMessage(name, inPlace, readSize));
    EXPECT_EQ(name, "config.bin");
    EXPECT_EQ(readSize, n);
    EXPECT_EQ(PayloadBytes(inPlace, inPlace + readSize), data);

    // A size field that claims more than the frame holds is refused.
    ZLogCapture log;
    copy[25 + 32 + 1] = 0x01; // n + 65536
    EXPECT_FALSE(received.ZgetDataSizeAndBufferFromMessage(name, inPlace, readSize));
    EXPECT_EQ(inPlace, nullptr);
    EXPECT_EQ(readSize, 0u);
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "ZQuarvineCPUPCDataLoadMessage->ZgetDataSizeAndBufferFromMessage: "
                                         "Data size 66536 runs past the frame of length 1060" });
    log.clear();

    // Data that would not fit the sender's buffer is not written.
    ZQuarvineCPUPCDataLoadMessage small;
    PayloadBytes smallBuffer(100, 0);
    ASSERT_TRUE(small.ZinitializeMessage(offset, smallBuffer.data(), int(smallBuffer.size())));
    EXPECT_FALSE(small.ZloadData("x", data.data(), 39));
    EXPECT_EQ(PayloadBytes(smallBuffer.begin() + 19, smallBuffer.end()), PayloadBytes(81, 0));
    EXPECT_TRUE(small.ZloadData("x", data.data(), 38));
}

TEST(ZQuarvinePayload, accessorsWithoutTheirPayloadChangeNothingAndSayWhy)
{
    ZLogCapture log;
    ZQuarvineCPUMessage bare;
    std::uint16_t offset = 0;
    ASSERT_TRUE(bare.ZinitializeMessage(offset, nullptr, 0));
    bare.ZloadCommand(1, 2, 3);
    std::uint16_t command = 9, preset = 9, sequence = 9;
    bare.ZreadCommand(command, preset, sequence);
    bare.ZloadPayloadNubmer(4);
    EXPECT_EQ(command + preset + sequence, 0);

    ZQuarvineCPUDataLoadMessage noSegment;
    noSegment.ZsetupCurrentDataSize(1);
    noSegment.ZsetupFullMessageSize(1);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZQuarvineCPUMessage->ZloadCommand: Null payload. Command aborted!",
                                          "ZQuarvineCPUMessage->ZreadCommand: Null payload. Command aborted!",
                                          "ZQuarvineCPUMessage->ZloadPayloadNubmer: Null payload. Command aborted!",
                                          "ZQuarvineCPUDataLoadMessage->ZsetupCurrentDataSize: Null payload. Command "
                                          "aborted!",
                                          "ZQuarvineCPUDataLoadMessage->ZsetupFullMessageSize: Null payload. Command "
                                          "aborted!" }));

    // Null addresses leave their bytes 0 in a fresh message; the flag byte is always written.
    auto dns = ZnewQuarvineOutgoing<ZQuarvineCPUDeviceDNSSetupMessage>();
    dns->ZloadDNSIP(nullptr);
    EXPECT_EQ(PayloadBytes(quarvineBody(*dns), quarvineBody(*dns) + 4), PayloadBytes(4, 0));
    auto ethernet = ZnewQuarvineOutgoing<ZQuarvineCPUEthernetInfoMessage>();
    ethernet->ZloadDante2Settings(nullptr, nullptr, nullptr, true);
    EXPECT_EQ(PayloadBytes(quarvineBody(*ethernet), quarvineBody(*ethernet) + 39),
              []
              {
                  PayloadBytes b(39, 0);
                  b[38] = 1;
                  return b;
              }());
}

TEST(ZQuarvinePayload, replyBodiesReadBackWhatTheDeviceSent)
{
    // Bodies the program only reads, filled as a device fills them.
    PayloadBytes parvel(1050, 0);
    parvel[0] = 0x04;
    parvel[1] = 1048 >> 8;
    parvel[2] = 1048 & 0xFF;
    parvel[1049] = 0x05;
    auto* body = parvel.data() + 25;
    body[0] = 1;
    const std::string zone = "Europe/Berlin";
    std::copy(zone.begin(), zone.end(), body + 1);
    body[81] = 192;
    body[82] = 168;
    body[83] = 1;
    body[84] = 53;
    const int starts[] = { 85, 118, 151, 184, 190, 223 };
    for (int i = 0; i < 6; ++i)
        body[starts[i]] = std::uint8_t('a' + i);
    body[184 + 1] = 0; // the fourth text ends before the fifth begins

    ZQuarvineCPUDeviceParvelInfoMessage message;
    std::uint16_t offset = 0;
    ASSERT_TRUE(message.ZinitializeMessage(offset, parvel.data(), int(parvel.size())));
    bool timeServer = false;
    juce::String timeZone;
    message.ZreadTimeZone(timeServer, timeZone);
    EXPECT_TRUE(timeServer);
    EXPECT_EQ(timeZone, "Europe/Berlin");
    std::uint8_t dns[4] {};
    message.ZreadDNSIP(dns);
    EXPECT_EQ(PayloadBytes(dns, dns + 4), (PayloadBytes { 192, 168, 1, 53 }));
    std::array<juce::String, 6> texts;
    message.ZreadParvelTexts(texts);
    EXPECT_EQ(texts, (std::array<juce::String, 6> { "a", "b", "c", "d", "e", "f" }));

    auto info = ZnewQuarvineOutgoing<ZQuarvineCPUFileInfoMessage>();
    int size = 0;
    auto* infoBody = info->ZgetBuffer(size) + 25;
    std::copy(zone.begin(), zone.end(), infoBody);
    infoBody[32 + 2] = 0x12;
    infoBody[32 + 3] = 0x34;
    std::uint32_t fileSize = 0;
    juce::String fileName;
    info->ZreadFileInfo(fileSize, fileName);
    EXPECT_EQ(fileSize, 0x1234u);
    EXPECT_EQ(fileName, "Europe/Berlin");

    auto schematic = ZnewQuarvineOutgoing<ZQuarvineCPUSchematicInfoMessage>();
    schematic->ZloadSchematicInfo(0xA1B2C3D4, "schematic.xml");
    schematic->ZreadSchematicInfo(fileSize, fileName);
    EXPECT_EQ(fileSize, 0xA1B2C3D4u);
    EXPECT_EQ(fileName, "schematic.xml");

    auto action = ZnewQuarvineOutgoing<ZQuarvineCPUActionMessage>();
    action->ZloadAction(1);
    std::uint8_t state = 0;
    action->ZreadAction(state);
    EXPECT_EQ(state, 1);
}
