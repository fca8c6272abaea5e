#include "ZQuarvineTestFrames.h"

#include "ZTestSupport.h"
#include "physical/ZQuarvineDeviceID.h"

#include <gtest/gtest.h>

namespace
{
const char* const quarvineOwnMacHex = "001b2c3d4e5f";
const char* const quarvineTargetMacHex = "0a0b0c0d0e0f";

juce::String quarvineHex(const std::vector<std::uint8_t>& bytes)
{
    return juce::String::toHexString(bytes.data(), int(bytes.size()), 0);
}

juce::var quarvineGroup(const char* ip, const char* gateway, const char* subnet, bool dhcp)
{
    auto* group = new juce::DynamicObject();
    group->setProperty("ip", ip);
    group->setProperty("gateway", gateway);
    group->setProperty("subnet", subnet);
    group->setProperty("dhcp", dhcp);
    return juce::var(group);
}

std::array<std::uint8_t, 4> quarvineAddress(const char* dotted)
{
    std::array<std::uint8_t, 4> bytes {};
    auto parts = juce::StringArray::fromTokens(dotted, ".", "");
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = std::uint8_t(parts[i].getIntValue());
    return bytes;
}

/** One case for the independent codec: what the frame stands for, and the program's bytes. */
class QuarvineCases
{
public:
    /** Completes the message as a sender does (to the target over TCP) and records it. */
    void add(juce::DynamicObject* what, ZQuarvineMessage& message, bool extended = false)
    {
        const std::uint8_t target[6] = { 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F };
        message.ZsetDeviceIDs(target);
        message.ZsetPortType(ZQuarvineMessage::tcpPort);
        if (extended)
            EXPECT_GT(message.ZupdateExtendedMessageLengthAndCRC(), 0u);
        else
            EXPECT_GT(message.ZupdateMessageLengthAndCRC(), 0);
        what->setProperty("source", quarvineOwnMacHex);
        what->setProperty("destination", quarvineTargetMacHex);
        what->setProperty("port", 1);
        auto* entry = new juce::DynamicObject();
        entry->setProperty("what", juce::var(what));
        entry->setProperty("bytes", quarvineHex(ZquarvineSentBytes(message)));
        cases.add(juce::var(entry));
    }

    /** Runs tests/sim/quarvine_codec.py over the cases; its verdict. */
    juce::String verdict() const
    {
        juce::uint32 exitCode = 0;
        const auto output = ZrunSimChecker(ZgetSourceTreeFolder().getChildFile("tests/sim/quarvine_codec.py"),
                                           juce::var(cases), exitCode);
        EXPECT_EQ(exitCode, 0u) << output;
        return output;
    }

private:
    juce::Array<juce::var> cases;
};

juce::DynamicObject* quarvineWhat(const char* kind, int command = 0, int preset = 0, int sequence = 0)
{
    auto* what = new juce::DynamicObject();
    what->setProperty("kind", kind);
    what->setProperty("command", command);
    what->setProperty("preset", preset);
    what->setProperty("sequence", sequence);
    return what;
}
} // namespace

TEST(ZQuarvineCodec, framesAgreeByteForByteWithAnIndependentEncoder)
{
    ZQuarvineDeviceID::Ptr own(new ZQuarvineDeviceID());
    const std::uint8_t ownMac[6] = { 0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F };
    own->ZsetMacAddress(ownMac);
    ZQuarvineMessage::ZsetOwnDeviceID(own);
    ZatTestEnd([] { ZQuarvineMessage::ZsetOwnDeviceID(nullptr); });
    QuarvineCases cases;

    auto command = ZnewQuarvineOutgoing<ZQuarvineCPUCommandMessage>();
    command->ZloadCommand(0x000E, 3, 0x0102);
    cases.add(quarvineWhat("command", 0x000E, 3, 0x0102), *command);
    const auto commandBytes = ZquarvineSentBytes(*command);
    EXPECT_EQ(commandBytes.size(), 26u);
    EXPECT_EQ(std::vector<std::uint8_t>(commandBytes.begin(), commandBytes.begin() + 3),
              (std::vector<std::uint8_t> { 0x04, 0x00, 0x18 }));

    auto bare = ZnewQuarvineOutgoing<ZQuarvineMessage>();
    auto* bareWhat = quarvineWhat("bare");
    bareWhat->setProperty("payload_type", 0);
    cases.add(bareWhat, *bare);
    const auto bareBytes = ZquarvineSentBytes(*bare);
    EXPECT_EQ(bareBytes.size(), 20u);
    EXPECT_EQ(bareBytes[19], 0x05);

    {
        const auto identity = []
        {
            ZQuarvineDeviceID::Ptr id(new ZQuarvineDeviceID());
            const std::uint8_t mac[6] = { 0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F };
            id->ZsetMacAddress(mac);
            id->ZsetIPAddress(quarvineAddress("10.77.0.2").data());
            id->ZsetGateway(quarvineAddress("10.77.0.1").data());
            id->ZsetSubnetMask(quarvineAddress("255.255.255.0").data());
            id->ZsetDHCP(false);
            id->ZsetDeviceName(juce::String::fromUTF8("Saal \xc3\xa9st with a name of more than 32 bytes"));
            id->ZsetModelName("TOLVEN_CONSOLE");
            id->ZsetVersion("4.13.0");
            id->ZsetDevicePassword("pw");
            id->ZsetBootID(0x0102);
            id->ZsetAnalogID(5);
            id->ZsetAnalogVersion(6);
            id->ZsetPanelID(7);
            id->ZsetPanelVersion(8);
            id->ZsetSpareByte(0, 9);
            id->ZsetSpareByte(1, 10);
            id->ZsetLastRecalledPreset(11);
            id->ZsetUninit(0);
            id->ZsetConsoleApp(1);
            id->ZsetDanteIP(1, quarvineAddress("169.254.1.2").data());
            id->ZsetDanteGateway(1, quarvineAddress("169.254.0.1").data());
            id->ZsetDanteSubnet(1, quarvineAddress("255.255.0.0").data());
            id->ZsetDanteDHCP(1, true);
            id->ZsetDanteIP(2, quarvineAddress("169.254.2.3").data());
            id->ZsetFirmwareUpgrade(true);
            return id;
        }();
        auto info = ZnewQuarvineOutgoing<ZQuarvineCPUDeviceInfoMessage>();
        info->ZloadCommand(0x800E, 0, 0);
        info->ZloadDeviceInfo(identity.get());
        auto* fields = new juce::DynamicObject();
        fields->setProperty("analog_id", 5);
        fields->setProperty("analog_version", 6);
        fields->setProperty("model", "TOLVEN_CONSOLE");
        fields->setProperty("version", "4.13.0");
        fields->setProperty("password", "pw");
        fields->setProperty("mac", quarvineOwnMacHex);
        fields->setProperty("ip", "10.77.0.2");
        fields->setProperty("gateway", "10.77.0.1");
        fields->setProperty("subnet", "255.255.255.0");
        fields->setProperty("name", juce::String::fromUTF8("Saal \xc3\xa9st with a name of more than 32 bytes"));
        fields->setProperty("dhcp", false);
        fields->setProperty("last_recalled_preset", 11);
        fields->setProperty("uninit", 0);
        fields->setProperty("boot_id", 0x0102);
        fields->setProperty("panel_id", 7);
        fields->setProperty("panel_version", 8);
        fields->setProperty("spare", juce::Array<juce::var> { 9, 10 });
        fields->setProperty("dante1", quarvineGroup("169.254.1.2", "169.254.0.1", "255.255.0.0", true));
        fields->setProperty("dante2", quarvineGroup("169.254.2.3", "0.0.0.0", "0.0.0.0", false));
        fields->setProperty("console_app", 1);
        fields->setProperty("fw_upgrade", true);
        auto* what = quarvineWhat("device_info", 0x800E);
        what->setProperty("info", juce::var(fields));
        cases.add(what, *info);
    }

    auto ethernet = ZnewQuarvineOutgoing<ZQuarvineCPUEthernetInfoMessage>();
    ethernet->ZloadCommand(0x000C, 0, 0);
    ethernet->ZloadNetworkSettings(quarvineAddress("10.77.0.9").data(), quarvineAddress("10.77.0.1").data(),
                                   quarvineAddress("255.255.255.0").data(), false);
    ethernet->ZloadDante1Settings(quarvineAddress("192.168.1.20").data(), quarvineAddress("192.168.1.1").data(),
                                  quarvineAddress("255.255.255.0").data(), true);
    ethernet->ZloadDante2Settings(quarvineAddress("192.168.2.20").data(), quarvineAddress("192.168.2.1").data(),
                                  quarvineAddress("255.255.0.0").data(), false);
    auto* ethernetWhat = quarvineWhat("ethernet", 0x000C);
    ethernetWhat->setProperty(
        "groups",
        juce::Array<juce::var> { quarvineGroup("10.77.0.9", "10.77.0.1", "255.255.255.0", false),
                                 quarvineGroup("192.168.1.20", "192.168.1.1", "255.255.255.0", true),
                                 quarvineGroup("192.168.2.20", "192.168.2.1", "255.255.0.0", false) });
    cases.add(ethernetWhat, *ethernet);

    auto timeZone = ZnewQuarvineOutgoing<ZQuarvineCPUDeviceTimeZoneSetupMessage>();
    timeZone->ZloadCommand(0x004D, 0, 0);
    timeZone->ZloadTimeZone(1,
                            "(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna - a zone text longer "
                            "than eighty bytes");
    auto* timeZoneWhat = quarvineWhat("time_zone", 0x004D);
    timeZoneWhat->setProperty("flag", 1);
    timeZoneWhat->setProperty("zone",
                              "(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna - a zone text "
                              "longer than eighty bytes");
    cases.add(timeZoneWhat, *timeZone);

    auto rtc = ZnewQuarvineOutgoing<ZQuarvineCPURTCMessage>();
    rtc->ZloadCommand(0x0045, 0, 0);
    rtc->ZloadRTC("2026-12-15 08:30:59");
    auto* rtcWhat = quarvineWhat("rtc", 0x0045);
    rtcWhat->setProperty("clock", "2026-12-15 08:30:59");
    cases.add(rtcWhat, *rtc);

    for (const auto* name : { "A name of forty characters, cut to 32!!!", "Exactly thirty-two characters!!!", "Hall" })
    {
        auto deviceName = ZnewQuarvineOutgoing<ZQuarvineCPUDeviceNameMessage>();
        deviceName->ZloadCommand(0x000B, 0, 0);
        deviceName->ZloadDeviceName(name);
        auto* what = quarvineWhat("device_name", 0x000B);
        what->setProperty("name", name);
        cases.add(what, *deviceName);
    }

    auto password = ZnewQuarvineOutgoing<ZQuarvineCPUPasswordMessage>();
    password->ZloadCommand(0x0003, 0, 0);
    password->ZloadPassword("longer than eight");
    auto* passwordWhat = quarvineWhat("password", 0x0003);
    passwordWhat->setProperty("password", "longer than eight");
    cases.add(passwordWhat, *password);

    auto mask = ZnewQuarvineOutgoing<ZQuarvineCPUPresetEnableMaskMessage>();
    mask->ZloadCommand(0x0010, 0, 0);
    std::uint8_t maskBytes[70] {};
    juce::Array<juce::var> maskList;
    for (int i = 0; i < 70; ++i)
    {
        maskBytes[i] = std::uint8_t(i % 3 == 0 ? 1 : 0);
        maskList.add(int(maskBytes[i]));
    }
    mask->ZloadPresetMask(maskBytes);
    auto* maskWhat = quarvineWhat("preset_mask", 0x0010);
    maskWhat->setProperty("mask", maskList);
    cases.add(maskWhat, *mask);

    auto fileBegin = ZnewQuarvineOutgoing<ZQuarvineCPUFileLoadBeginMessage>();
    fileBegin->ZloadCommand(0x003D, 0, 0);
    fileBegin->ZloadFileLoadInfo("web/index.html", 123456, "0a1b2c3d");
    auto* fileBeginWhat = quarvineWhat("file_load_begin", 0x003D);
    fileBeginWhat->setProperty("name", "web/index.html");
    fileBeginWhat->setProperty("text", "0a1b2c3d");
    fileBeginWhat->setProperty("size", 123456);
    cases.add(fileBeginWhat, *fileBegin);

    auto request = ZnewQuarvineOutgoing<ZQuarvineCPUPresetInfoMultiRequestMessage>();
    request->ZloadMultiCommand(65);
    auto* requestWhat = quarvineWhat("preset_info_request");
    requestWhat->setProperty("first", 65);
    cases.add(requestWhat, *request);

    std::vector<std::uint8_t> segment(276);
    for (size_t i = 0; i < segment.size(); ++i)
        segment[i] = std::uint8_t(i * 13 + 1);
    auto dataSegment = ZnewQuarvineOutgoing<ZQuarvineCPUPresetLoadMessage>();
    dataSegment->ZsetupFullMessageSize(1300);
    dataSegment->ZloadCommand(0x0014, 4, 0);
    dataSegment->ZreadDataSegment(2, segment.data(), std::uint16_t(segment.size()));
    auto* segmentWhat = quarvineWhat("data_segment", 0x0014, 4, 2);
    segmentWhat->setProperty("data", quarvineHex(segment));
    cases.add(segmentWhat, *dataSegment);

    for (const int n : { 0, 1, 3000 })
    {
        std::vector<std::uint8_t> data(static_cast<size_t>(n));
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = std::uint8_t(i ^ 0x5A);
        std::vector<std::uint8_t> buffer(size_t(62 + n + 17), 0); // a sender's buffer may be larger
        ZQuarvineCPUPCDataLoadMessage pcData;
        std::uint16_t offset = 0;
        ASSERT_TRUE(pcData.ZinitializeMessage(offset, buffer.data(), int(buffer.size())));
        pcData.ZloadCommand(0x8202, 0, 0);
        ASSERT_TRUE(pcData.ZloadData("panel.zip", data.data(), std::uint32_t(n)));
        auto* what = quarvineWhat("pc_data", 0x8202);
        what->setProperty("name", "panel.zip");
        what->setProperty("data", quarvineHex(data));
        cases.add(what, pcData, true);
        EXPECT_EQ(buffer[size_t(61 + n)], 0x05);
        EXPECT_EQ(ZquarvineSentBytes(pcData).size(), size_t(62 + n));
    }

    EXPECT_EQ(cases.verdict(), "OK");
}
