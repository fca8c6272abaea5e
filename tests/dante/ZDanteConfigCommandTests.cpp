#include "dante/ZDanteLifetimeTestSupport.h"

using namespace ZDanteConmonBody;

namespace
{
/** The fixture device opened by hand, for commands that need a record with channels. */
struct CommandFixture
{
    CommandFixture()
    {
        base = ZDanteBase::ZgetInstance();
        log.clear();
    }

    /** The control messages the simulated devices received since the fixture began, read back. */
    std::vector<std::pair<juce::String, ControlRequest>> received() const
    {
        std::vector<std::pair<juce::String, ControlRequest>> requests;
        for (const auto& [name, body] : simulation.layer->ZgetReceivedControlMessages())
        {
            ControlRequest request;
            EXPECT_TRUE(ZreadControl(body.data(), body.size(), request));
            requests.emplace_back(name, request);
        }
        return requests;
    }

    bool waitForMessages(std::size_t count)
    {
        return loop.passUntil([&] { return simulation.layer->ZgetReceivedControlMessages().size() >= count; });
    }

    ZTestDanteSimulation simulation;
    ZTestDanteManualLoop loop { *simulation.layer };
    ZLogCapture log;
    ZDanteBase* base = nullptr;
};
} // namespace

TEST(ZDanteConfigCommands, aCommandForAnUnknownNameLogsItsLineAndSendsNothing)
{
    CommandFixture f;
    auto* base = f.base;
    const struct
    {
        std::function<void()> command;
        const char* line;
    } cases[] = {
        { [&] { base->ZconfigSetDeviceName("Nobody", "Somebody"); },
          "ZDanteBase::ZconfigSetDeviceName: Cannot obtain dante device:Nobody" },
        { [&] { base->ZconfigSetDeviceTransmitChannelEnable("Nobody", 0, true); },
          "ZDanteBase::ZconfigSetDeviceTransmitChannelEnable: Cannot obtain dante device:Nobody" },
        { [&] { base->ZconfigSetDeviceTransmitChannelMute("Nobody", 0, true); },
          "ZDanteBase::ZconfigSetDeviceTransmitChannelMute: Cannot obtain dante device:Nobody" },
        { [&] { base->ZconfigSetDeviceReceiveChannelMute("Nobody", 0, true); },
          "ZDanteBase::ZconfigSetDeviceReceiveChannelMute: Cannot obtain dante device:Nobody" },
        { [&] { base->ZconfigSetDeviceTransmitChannelLabel("Nobody", 0, "New", "Old"); },
          "ZDanteBase::ZconfigSetDeviceTransmitChannelLabel: Cannot obtain dante device:Nobody" },
        { [&] { base->ZconfigSetDeviceReceiveChannelName("Nobody", 0, {}); },
          "ZDanteBase::ZconfigSetDeviceReceiveChannelName: Cannot obtain dante device:Nobody" },
        { [&] { base->ZconfigClearDeviceReceiveChannel("Nobody", 3); },
          "ZDanteBase::ZconfigClearDeviceReceiveChannel: Cannot obtain destination device :Nobody Or Channel "
          "Number:3" },
        { [&] { base->ZconfigConnectDeviceReceiveChannel("Nobody", 4, "01", "FOH"); },
          "ZDanteBase::ZconfigConnectDeviceReceiveChannel: Cannot obtain destination device :Nobody Or Channel "
          "Number:4" },
        { [&] { base->ZconfigDeviceUnicastPerformance("Nobody", 1000, 16); },
          "ZDanteBase::ZconfigDeviceUnicastPerformance: Cannot obtain destination device :Nobody" },
        { [&] { base->ZconfigDeviceInterfaceStatic("Nobody", 0, 1, 2, 3, 4); },
          "ZDanteBase::ZconfigDeviceInterfaceStatic: Cannot obtain destination device :Nobody" },
        { [&] { base->ZconfigDeviceInterfaceDynamic("Nobody", 0); },
          "ZDanteBase::ZconfigDeviceInterfaceDynamic: Cannot obtain destination device :Nobody" },
        { [&] { base->ZconfigEncodingFormat("Nobody", 24); },
          "ZDanteBase::ZconfigEncodingFormat: Cannot obtain destination device :Nobody" },
        { [&] { base->ZconfigSamplingRate("Nobody", 48000); },
          "ZDanteBase::ZconfigSamplingRate: Cannot obtain destination device :Nobody" },
        { [&] { base->ZconfigClockingSlaveOnly("Nobody", 1); },
          "ZDanteBase::ZconfigClockingSlaveOnly: Cannot obtain destination device :Nobody" },
        { [&] { base->ZconfigClockingPerferredMaster("Nobody", 1); },
          "ZDanteBase::ZconfigClockingPerferredMaster: Cannot obtain destination device :Nobody" },
        { [&] { base->ZsendDeviceIfstatClearError("Nobody"); },
          "ZDanteBase::ZsendDeviceIfstatClearError: Cannot obtain destination device :Nobody" },
        { [&] { base->ZsendDeviceIfstatQuery("Nobody"); },
          "ZDanteBase::ZsendDeviceIfstatQuery: Cannot obtain destination device :Nobody" },
        { [&] { base->ZsendDeviceIdentify("Nobody"); },
          "ZDanteBase::ZsendDeviceIdentify: Cannot obtain destination device :Nobody" },
        { [&] { base->ZsendDeviceSoftReset("Nobody"); },
          "ZDanteBase::ZsendDeviceSoftReset: Cannot obtain destination device :Nobody" },
    };
    const auto requestsBefore = f.simulation.layer->ZgetRequestTimes().size();
    for (const auto& c : cases)
    {
        f.log.clear();
        c.command();
        EXPECT_EQ(f.log.lines(), std::vector<std::string> { c.line });
    }
    EXPECT_EQ(f.simulation.layer->ZgetRequestTimes().size(), requestsBefore);
    EXPECT_EQ(ZDanteConmonProcessor::ZgetInstance().ZgetNumOutstanding(), 0);
    EXPECT_EQ(ZDanteRouteProcessor::ZgetInstance().ZgetNumOutstanding(), 0);
}

TEST(ZDanteConfigCommands, conmonCommandsSendTheirMessagesToTheDevice)
{
    CommandFixture f;
    ZDanteProcessDeviceList::ZgetInstance().ZcreateProcessDevice("Stage-Box");
    auto* base = f.base;
    base->ZconfigDeviceInterfaceStatic("Stage-Box", 0, 0x0A4D0005, 0xFFFF0000, 0x0A4D0001, 0x0A4D00FE);
    base->ZconfigEncodingFormat("Stage-Box", (juce::int64(1) << 32) | 24);
    base->ZconfigSamplingRate("Stage-Box", (juce::int64(1) << 32) | 48000);
    base->ZconfigClockingSlaveOnly("Stage-Box", 1);
    base->ZconfigClockingPerferredMaster("Stage-Box", 1);
    base->ZsendDeviceIfstatClearError("Stage-Box");
    base->ZsendDeviceIdentify("Stage-Box");
    base->ZconfigDeviceInterfaceDynamic("Stage-Box", 1);
    ASSERT_TRUE(f.waitForMessages(10));

    const auto received = f.received();
    ASSERT_EQ(received.size(), 10u);
    const std::uint16_t types[] = { ZDANTE_MSG_INTERFACE_QUERY,  ZDANTE_MSG_SYS_RESET,
                                    ZDANTE_MSG_ENC_CONTROL,      ZDANTE_MSG_SRATE_CONTROL,
                                    ZDANTE_MSG_CLOCKING_CONTROL, ZDANTE_MSG_CLOCKING_CONTROL,
                                    ZDANTE_MSG_IFSTATS_QUERY,    ZDANTE_MSG_IDENTIFY_QUERY,
                                    ZDANTE_MSG_INTERFACE_QUERY,  ZDANTE_MSG_SYS_RESET };
    for (std::size_t i = 0; i < received.size(); ++i)
    {
        EXPECT_EQ(received[i].first, "Stage-Box");
        EXPECT_EQ(received[i].second.head.type, types[i]) << i;
    }
    EXPECT_EQ(received[0].second.interfaceMode, 1);
    EXPECT_EQ(received[0].second.address, 0x0A4D0005u);
    // The low 32 bits of the 64-bit values, the encoding's whole low word included.
    EXPECT_EQ(received[2].second.value, 24u);
    EXPECT_EQ(received[3].second.value, 48000u);
    EXPECT_TRUE(received[6].second.set);
    EXPECT_EQ(received[8].second.interfaceMode, 2);
    EXPECT_EQ(received[8].second.interfaceNumber, 1);

    // The static address reaches the device as 10.77.0.5, first octet first on the wire.
    EXPECT_EQ(f.simulation.layer->ZgetDevice("Stage-Box").interfaces[0].entry.address, 0x0A4D0005u);
    const auto bytes = f.simulation.layer->ZgetReceivedControlMessages()[0].second;
    juce::String hex;
    for (const auto byte : bytes)
        hex << juce::String::toHexString((int) byte).paddedLeft('0', 2);
    juce::uint32 exitCode = 1;
    const auto decoded =
        ZrunPython("import struct, sys\n"
                   "body = bytes.fromhex('"
                       + hex
                       + "')\n"
                         "version, kind, parameter, mode, number = struct.unpack('>HHIBB', body[:10])\n"
                         "address = '.'.join(str(b) for b in body[12:16])\n"
                         "print(hex(kind), mode, number, address)\n",
                   exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(decoded.trim(), "0x13 1 0 10.77.0.5");
}

TEST(ZDanteConfigCommands, receiveChannelNamesDefaultToTheirNumberWithAtLeastTwoDigits)
{
    const std::pair<int, const char*> names[] = { { 0, "01" },   { 8, "09" },    { 98, "99" },
                                                  { 99, "100" }, { 127, "128" }, { 128, "" } };
    for (const auto& [index, name] : names)
        EXPECT_EQ(ZDanteBase::ZgetDefaultReceiveChannelName(index), name) << index;

    CommandFixture f;
    auto simulated = f.simulation.layer->ZgetDevice("Stage-Box");
    simulated.receive.resize(100);
    simulated.receive[0].name = "In 1";
    simulated.receive[99].name = "In 100";
    f.simulation.layer->ZputDevice(simulated);
    auto device = f.loop.openedDevice("Stage-Box");
    ASSERT_EQ(device->ZgetReceiveChannelCount(), 100);
    f.base->ZconfigSetDeviceReceiveChannelName("Stage-Box", 0, {});
    f.base->ZconfigSetDeviceReceiveChannelName("Stage-Box", 99, {});
    f.base->ZconfigSetDeviceReceiveChannelName("Stage-Box", 1, "Talkback");
    ASSERT_TRUE(f.loop.passUntil(
        [&]
        {
            const auto d = f.simulation.layer->ZgetDevice("Stage-Box");
            return d.receive[0].name == "01" && d.receive[99].name == "100" && d.receive[1].name == "Talkback";
        }));
}

TEST(ZDanteConfigCommands, aRenameRemovesTheOldRecordAndTheDeviceComesBackRefusedOrNot)
{
    ZTestDanteRunningEngine engine;
    ASSERT_TRUE(
        engine.waitFor([&] { return engine.events.has("Amp-A online 1") && engine.events.has("Box-B online 1"); }));

    // Refused (the name is taken): the error, the rename line all the same, the record goes and the
    // device comes back under its old name.
    engine.base->ZconfigSetDeviceName("Amp-A", "Box-B");
    EXPECT_TRUE(engine.logged("ZDanteRouteProcessor->ZsetDanteDeviceName: Error:"
                              + ZDanteLayer::ZgetInstance().ZgetErrorText(ZDANTE_ERR_INVALID_ARGUMENT).toStdString()));
    EXPECT_TRUE(engine.logged("ZDanteBase::ZconfigSetDeviceName: Device Renamed to :Box-B"));
    EXPECT_TRUE(engine.events.has("Amp-A online 0"));
    ASSERT_TRUE(engine.waitFor([&] { return engine.events.count("Amp-A", "online") == 3; }));
    EXPECT_TRUE(ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice("Amp-A")->ZisOnline());

    // Accepted: the old name's record goes and the device is found under the new one. On a loaded
    // machine Box-B may be between a lost ping and its return: the rename needs its record.
    ASSERT_TRUE(engine.waitFor(
        [&]
        {
            const auto box = ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice("Box-B");
            return box != nullptr && box->ZisOnline();
        }));
    engine.base->ZconfigSetDeviceName("Box-B", "Box-Z");
    EXPECT_TRUE(engine.logged("ZDanteBase::ZconfigSetDeviceName: Device Renamed to :Box-Z"));
    ASSERT_TRUE(engine.waitFor([&] { return engine.events.has("Box-Z online 1"); }));
    EXPECT_EQ(ZDanteProcessDeviceList::ZgetInstance().ZgetProcessDevice("Box-B"), nullptr);
    EXPECT_EQ(engine.layer().ZgetDevice("Box-Z").name, "Box-Z");
}

TEST(ZDanteConfigCommands, channelTypeAndMessageTypeTexts)
{
    const std::pair<int, const char*> channels[] = { { 0, "Control Channel" },
                                                     { 2, "Status Channel" },
                                                     { 6, "Keepalive Channel" },
                                                     { 7, "Unknown Channel" },
                                                     { -1, "Unknown Channel" } };
    for (const auto& [code, text] : channels)
        EXPECT_EQ(ZDanteBase::ZgetConmonChannelTypeText(code), text) << code;
    const std::pair<int, const char*> messages[] = { { 16, "TOPOLOGY_CHANGE" },         { 17, "INTERFACE_STATUS" },
                                                     { 193, "MANF_VERSIONS_QUERY" },    { 262, "PROPERTY_CHANGE" },
                                                     { 4100, "HAREMOTE_STATS_STATUS" }, { 18, "Unknown Message Type" },
                                                     { 263, "Unknown Message Type" } };
    for (const auto& [code, text] : messages)
        EXPECT_EQ(ZDanteBase::ZgetConmonMessageTypeText(code), text) << code;
}
