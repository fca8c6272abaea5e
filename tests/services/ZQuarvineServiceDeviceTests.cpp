#include "ZQuarvineServiceTestSupport.h"

#include "app/ZMessageCapture.h"
#include "app/ZSystemSettings.h"
#include "net/ZNetworkTiming.h"
#include "net/ZTestUDPPeer.h"
#include "platform/ZPlatformTime.h"
#include "services/ZQuarvineCPUDataLoadMessage.h"
#include "services/ZQuarvineCPUPCDataLoadMessage.h"
#include "services/ZQuarvineCPUPasswordMessage.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <numeric>
#include <thread>

using namespace ZQuarvineServiceTest;

namespace
{
/** A running service and one simulated device whose TCP server takes the requests. */
struct QuarvineDeviceFixture : QuarvineFixture
{
    explicit QuarvineDeviceFixture(int devices = 1) : sim(ports[0], devices)
    {
        ready = sim.ZisReady() && start(sim.tcpPort());
        if (ready)
        {
            service.startThread();
            device = sim.identityFor(0);
        }
    }

    /** The FRAME lines the simulator printed so far: "<command> <preset> <sequence> <L>". */
    std::vector<std::string> frames()
    {
        sim.sync();
        std::vector<std::string> found;
        for (const auto& line : sim.linesStartingWith("FRAME "))
        {
            const auto parts = juce::StringArray::fromTokens(juce::String(line), " ", "");
            found.push_back((parts[2] + " " + parts[3] + " " + parts[4] + " " + parts[5]).toStdString());
        }
        return found;
    }

    QuarvineSim sim;
    bool ready = false;
    ZQuarvineDeviceID::Ptr device;
};

std::vector<std::uint8_t> patternBytes(size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t((i * 7 + i / 256) & 0xFF);
    return bytes;
}

/** A netlist data message as a device proxy lays it out: data command, preset word. */
struct NetlistMessage
{
    explicit NetlistMessage(std::uint16_t dataCommand)
    {
        std::uint16_t offset = 0;
        message.ZinitializeMessage(offset, nullptr, 0);
        message.ZloadCommand(dataCommand, 0, 0);
    }
    ZQuarvineCPUNetlistLoadMessage message;
};

std::string sha256Of(const std::vector<std::uint8_t>& bytes)
{
    juce::uint32 exitCode = 0;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("image.bin");
    file.replaceWithData(bytes.data(), bytes.size());
    const auto text = ZrunTool({ "sha256sum", file.getFullPathName() }, exitCode);
    return text.upToFirstOccurrenceOf(" ", false, false).toStdString();
}
} // namespace

TEST(ZQuarvineServiceDiscovery, theDeviceInfoRequestGoesOutGenericallyAndThroughEachInterface)
{
    struct Case
    {
        juce::StringArray interfaces;
        size_t datagrams;
    };
    // Without a device: once generically first, then once per interface, or generically again.
    for (const auto& c : { Case { {}, 2 }, Case { { ZNetworkTest::programAddress }, 2 } })
    {
        QuarvineDeviceFixture f;
        ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
        ZSystemSettings::Zget().ZsetNetworkInterfaceAddresses(c.interfaces);
        EXPECT_TRUE(f.service.ZsendDeviceInfoRequest());
        ASSERT_TRUE(f.listener.waitFor("info ", 1)) << testing::PrintToString(f.log.lines());
        f.sim.sync();
        juce::Thread::sleep(200); // a late second copy would show
        f.sim.sync();
        const auto requests = f.sim.linesStartingWith("UDP 10.77.0.1 000e ");
        EXPECT_EQ(requests.size(), c.datagrams) << c.interfaces.joinIntoString(",");
        for (const auto& line : requests)
        {
            // Port type 2, the own MAC as source, every device as destination.
            const auto hex = line.substr(line.rfind(' ') + 1);
            EXPECT_EQ(hex.substr(8, 26), "0200aabbccdd02ffffffffffff") << line;
        }
        // The request came back to the program's own port too: no event of its own.
        EXPECT_TRUE(f.listener.eventsStartingWith("info " + quarvineIdText(0x00AABBCCDD02ull)).empty());
        const auto identity = f.listener.identityOf(f.sim.device(0).deviceId);
        ASSERT_NE(identity, nullptr);
        EXPECT_EQ(identity->ZgetIPText(), ZNetworkTest::deviceAddress);
        EXPECT_EQ(identity->ZgetDeviceName(), "Quarvine 0");
    }
}

TEST(ZQuarvineServiceDiscovery, devicesHeardOnTheWireRaiseTheirEvents)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    const auto id = quarvineIdText(f.sim.device(0).deviceId);

    f.sim.command(R"({"cmd": "heartbeat", "device": 0, "status": 260})");
    ASSERT_TRUE(f.listener.waitFor("heartbeat ")) << testing::PrintToString(f.log.lines());
    EXPECT_EQ(f.listener.eventsStartingWith("heartbeat "), std::vector<std::string> { "heartbeat " + id + " 260" });

    // An answer whose body names another device, and one that names another host: refused.
    f.sim.command(R"({"cmd": "deviceinfo", "device": 0, "mac": "00-1C-3D-50-99-99"})");
    f.sim.command(R"({"cmd": "deviceinfo", "device": 0, "ip": "10.77.0.1"})");
    f.sim.command(R"({"cmd": "deviceinfo", "device": 0})");
    ASSERT_TRUE(f.listener.waitFor("info ")) << testing::PrintToString(f.log.lines());
    // The processors of the server may take the three in any order.
    EXPECT_TRUE(ZwaitFor([&] { return f.logLines("Received invalid Device Info Message").size() == 2; }));
    EXPECT_EQ(f.listener.eventsStartingWith("info "), std::vector<std::string> { "info " + id + " Quarvine 0" });

    // The program's own heartbeat coming back: nothing.
    f.listener.clear();
    EXPECT_TRUE(f.service.zudpSendCommandToAllInterfaces(
        nullptr,
        *[]
        {
            static ZQuarvineCPUCommandMessage beat;
            std::uint16_t offset = 0;
            beat.ZinitializeMessage(offset, nullptr, 0);
            beat.ZloadCommand(0x8000, 0, 9);
            return &beat;
        }()));
    f.sim.waitForLine("UDP 10.77.0.1 8000 ");
    juce::Thread::sleep(100);
    EXPECT_TRUE(f.listener.events().empty()) << testing::PrintToString(f.listener.events());
}

TEST(ZQuarvineServiceDiscovery, theFilteredPortDropsUnwatchedDevicesAsIgnored)
{
    QuarvineFixture f;
    ZTraceCapture capture;
    ASSERT_TRUE(f.start());
    f.service.startThread();
    const auto frame = quarvineCPUFrame(0x8002, 0, "00-1C-3D-50-00-01");
    const std::string bytes(reinterpret_cast<const char*>(frame.data()), frame.size());
    ZTestUDPPeer device(ZNetworkTest::deviceAddress);
    ASSERT_TRUE(device.ZsendTo(ZNetworkTest::programAddress, f.ports[1], bytes));
    ASSERT_TRUE(ZwaitFor([&] { return ! capture.records().empty(); }));
    f.service.ZregisterDSPDevice(0x001C3D500001ull);
    ASSERT_TRUE(device.ZsendTo(ZNetworkTest::programAddress, f.ports[1], bytes));
    ASSERT_TRUE(f.listener.waitFor("changed "));
    const auto records = capture.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, "Igno");
    EXPECT_EQ(records[1].kind, "Recv");
    EXPECT_EQ(f.listener.events(), std::vector<std::string> { "changed 001c3d500001" });
}

//==============================================================================
TEST(ZQuarvineServiceRequests, aDeviceBusyTwiceGetsTheRequestTwiceAndTheCallFails)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    f.sim.command(R"({"cmd": "set", "device": 0, "busy": 2})");
    f.sim.sync();
    const auto before = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE(f.service.ztcpSendSimpleCPUCommandMessage(f.device.get()));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - before;
    EXPECT_EQ(f.frames(), (std::vector<std::string> { "0049 0 0 24", "0049 0 0 24" }));
    // The busy wait (shortened) after each busy answer.
    EXPECT_GE(elapsed, 2.0 * ZgetNetworkTiming().quarvineBusyRetryMs);
    EXPECT_EQ(f.logLines("ZQuarvineService->ztcpSendCommandAndGetReply: Device Busy waiting to retry").size(), 2u);
    EXPECT_TRUE(f.logHas("ZQuarvineService->ztcpSendCommandAndGetReply: Failed after all retry"));
    EXPECT_TRUE(f.logHas("Error sending simple command request to device! Command:0x  49"));

    // Busy once: the resend succeeds.
    f.sim.command(R"({"cmd": "set", "device": 0, "busy": 1})");
    f.sim.sync();
    EXPECT_TRUE(f.service.ztcpSendSimpleCPUActionCommandMessage(f.device.get(), 0x000D, 1));
}

TEST(ZQuarvineServiceRequests, theStopFailsARequestInFlightAtOnceInsteadOfWaitingForTheDevice)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    // The program's own reply wait: a stop that waited for the device would take it.
    auto timing = ZgetNetworkTiming();
    timing.replyWaitMs = ZNetworkTiming().replyWaitMs;
    const ZScopedNetworkTiming programReplyWait(timing);
    ASSERT_TRUE(f.sim.command(R"({"cmd": "set", "device": 0, "delay_ms": 600000})"));
    ASSERT_TRUE(f.sim.sync());

    std::atomic<std::int64_t> callerEndedAt { 0 };
    std::atomic<bool> callerResult { true };
    std::thread caller(
        [&]
        {
            callerResult = f.service.ztcpSendSimpleCPUCommandMessage(f.device.get());
            callerEndedAt = ZmonotonicMilliseconds();
        });
    ASSERT_FALSE(f.sim.waitForLine("FRAME 0 ").empty());

    const auto stopAt = ZmonotonicMilliseconds();
    f.service.ZstopService();
    EXPECT_TRUE(f.service.stopThread(timing.threadStopLimitMs));
    f.service.ZstopClients();
    const auto stopMs = ZmonotonicMilliseconds() - stopAt;
    caller.join();
    EXPECT_LT(stopMs, timing.threadStopLimitMs);
    EXPECT_FALSE(callerResult.load());
    EXPECT_LT(callerEndedAt.load() - stopAt, 1000);
}

TEST(ZQuarvineServiceRequests, repliesThatFailTheCheckGiveTheirLines)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    f.sim.command(R"({"cmd": "set", "device": 0, "error": 7})");
    f.sim.sync();
    EXPECT_FALSE(f.service.ztcpSendSimpleCPUCommandMessage(f.device.get()));
    EXPECT_TRUE(f.logHas("ZQuarvineService->ztcpSendCommandAndGetReply: Error in reply result code :7"));
    EXPECT_TRUE(f.service.ztcpSendSimpleCPUCommandMessage(f.device.get()));

    // Last: the connection that broke off stays refused until the tick retires it.
    f.sim.command(R"({"cmd": "set", "device": 0, "short": true})");
    f.sim.sync();
    EXPECT_FALSE(f.service.ztcpSendSimpleCPUCommandMessage(f.device.get()));
    EXPECT_TRUE(f.logHas("ZQuarvineService->ztcpSendCommandAndGetReply: Error in message length:0 Larger than "
                         "available buffer:26 Or wrong CRC code"))
        << testing::PrintToString(f.log.lines());
}

TEST(ZQuarvineServiceRequests, anAnswerToARequestWithoutReplyIsNotTakenForTheNextReply)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    // The device answers anyway, with an error: that answer must not count for the next request.
    f.sim.command(R"({"cmd": "set", "device": 0, "error": 7})");
    f.sim.sync();
    ZQuarvineCPUCommandMessage request;
    std::uint16_t offset = 0;
    request.ZinitializeMessage(offset, nullptr, 0);
    request.ZloadCommand(0x0036, 0, 5);
    EXPECT_TRUE(f.service.ztcpSendCommandWithNoReply(f.device.get(), request));
    ASSERT_FALSE(f.sim.waitForLine("FRAME 0 0036 0 5 24").empty());
    juce::Thread::sleep(100); // the answer is on its way back
    EXPECT_TRUE(f.service.ztcpSendSimpleCPUCommandMessage(f.device.get())) << testing::PrintToString(f.log.lines());
    EXPECT_EQ(f.frames(), (std::vector<std::string> { "0036 0 5 24", "0049 0 0 24" }));
}

TEST(ZQuarvineServiceRequests, anExtendedRequestGoesOutWhole)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    const auto data = patternBytes(5000);
    std::vector<std::uint8_t> buffer(62 + data.size());
    ZQuarvineCPUPCDataLoadMessage request;
    std::uint16_t offset = 0;
    ASSERT_TRUE(request.ZinitializeMessage(offset, buffer.data(), int(buffer.size())));
    request.ZloadCommand(0x8200, 0, 0);
    ASSERT_TRUE(request.ZloadData("ControlPanelConfig.xml", data.data(), std::uint32_t(data.size())));
    ZQuarvineCPUCommandMessage reply;
    offset = 0;
    reply.ZinitializeMessage(offset, nullptr, 0);
    EXPECT_TRUE(f.service.ztcpSendExtendedMessageCommandAndGetReply(f.device.get(), request, reply))
        << testing::PrintToString(f.log.lines());
    // The simulator checked its 32-bit length, end byte and checksum.
    EXPECT_EQ(f.frames(), (std::vector<std::string> { "8200 0 0 5060" }));
    EXPECT_TRUE(f.sim.linesStartingWith("BADFRAME").empty());
}

TEST(ZQuarvineServiceRequests, aLoadSendsBeginNumberedSegmentsAndEndWithProgress)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    const auto data = patternBytes(2500);
    auto copy = data;
    NetlistMessage netlist(ZQuarvineService::netlistLoad.data);
    const auto& kind = ZQuarvineService::netlistLoad;
    EXPECT_TRUE(f.service.ztcpSendCommandSequenceAndGetReply(f.device.get(), kind.type, kind.begin, kind.end,
                                                             kind.segmentBytes, netlist.message, copy.data(),
                                                             std::uint32_t(copy.size()), false, kind.progressTextId))
        << testing::PrintToString(f.log.lines());
    EXPECT_EQ(
        f.frames(),
        (std::vector<std::string> { "0014 0 0 25", "0016 0 0 1048", "0016 0 1 1048", "0016 0 2 476", "0018 0 0 24" }));
    const auto id = quarvineIdText(f.sim.device(0).deviceId);
    const auto text = ZgetUIText(257).toStdString();
    EXPECT_EQ(
        f.listener.eventsStartingWith("progress "),
        (std::vector<std::string> { "progress " + id + " 1 0 0.00 " + text, "progress " + id + " 0 0 0.50 " + text,
                                    "progress " + id + " 0 1 1.00 " + text }));
    EXPECT_EQ(f.sim.waitForLine("END 0 0018 "), "END 0 0018 2500 " + sha256Of(data));
}

TEST(ZQuarvineServiceRequests, transfersTheSequenceWordCannotCarryOrOfNoBytesSendNothing)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    std::vector<std::uint8_t> data(65536, 0x5A);
    NetlistMessage netlist(ZQuarvineService::netlistLoad.data);
    const auto& kind = ZQuarvineService::netlistLoad;
    EXPECT_FALSE(f.service.ztcpSendCommandSequenceAndGetReply(f.device.get(), kind.type, kind.begin, kind.end, 0,
                                                              netlist.message, data.data(), 100, false, 257));
    EXPECT_FALSE(f.service.ztcpSendCommandSequenceAndGetReply(f.device.get(), kind.type, kind.begin, kind.end, 1024,
                                                              netlist.message, data.data(), 0, false, 257));
    EXPECT_EQ(f.logLines("ZQuarvineService->ztcpSendCommandSequenceAndGetReply: Number of segment is less than or "
                         "equal zero")
                  .size(),
              2u);
    // 65536 one-byte segments: the last would be numbered 0 again.
    EXPECT_FALSE(f.service.ztcpSendCommandSequenceAndGetReply(f.device.get(), kind.type, kind.begin, kind.end, 1,
                                                              netlist.message, data.data(), 65536, false, 257));
    EXPECT_TRUE(f.logHas("Too many segments for one transfer:65536"));
    EXPECT_FALSE(f.service.ztcpSendCommandSequenceAndGetReply(f.device.get(), 2, kind.begin, kind.end, 1024,
                                                              netlist.message, data.data(), 100, false, 257));
    EXPECT_TRUE(f.logHas("Invalid Sequence Type:2"));
    EXPECT_TRUE(f.frames().empty());
    EXPECT_TRUE(f.listener.eventsStartingWith("progress ").empty());
}

TEST(ZQuarvineServiceRequests, aReadTakesOnlyTheSegmentItAskedFor)
{
    // The third reply carries another segment's number, or fewer bytes than its segment holds.
    for (const char* fault : { R"("wrong_sequence": [2, 3])", R"("segment_bytes": [2, 100])" })
    {
        QuarvineDeviceFixture f;
        ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
        f.sim.command(R"({"cmd": "image", "device": 0, "kind": "netlist", "size": 4000})");
        f.sim.command(std::string(R"({"cmd": "set", "device": 0, )") + fault + "}");
        f.sim.sync();
        std::vector<std::uint8_t> read(4000, 0xEE);
        NetlistMessage netlist(ZQuarvineService::netlistRead.data);
        const auto& kind = ZQuarvineService::netlistRead;
        EXPECT_FALSE(f.service.ztcpSendCommandSequenceAndGetReply(f.device.get(), kind.type, kind.begin, kind.end,
                                                                  kind.segmentBytes, netlist.message, read.data(),
                                                                  std::uint32_t(read.size()), false, 1010));
        EXPECT_TRUE(f.logHas("ZQuarvineService->ztcpSendCommandSequenceAndGetReply: return buffer wrong at segment:2"))
            << fault;
        EXPECT_EQ(f.frames(),
                  (std::vector<std::string> { "0013 0 0 25", "0015 0 0 24", "0015 0 1 24", "0015 0 2 24" }));
        EXPECT_TRUE(std::all_of(read.begin() + 2048, read.end(), [](auto byte) { return byte == 0xEE; }))
            << "nothing of the refused segment is taken";
        // A text id past the table gives an empty progress text.
        EXPECT_EQ(f.listener.eventsStartingWith("progress ").size(), 2u);
        for (const auto& event : f.listener.eventsStartingWith("progress "))
            EXPECT_EQ(event.back(), ' ') << event;
    }
}

TEST(ZQuarvineServiceRequests, aReadTakesEachSegmentsSizeFromTheTotalSoPaddedFramesReadBackWhole)
{
    // The device answers every read segment in a frame of its class's capacity, the last one padded.
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    ASSERT_TRUE(f.sim.command(R"({"cmd": "set", "device": 0, "pad_segments": true})"));
    using Read = std::function<bool(ZQuarvineDeviceID*, std::uint8_t*, std::uint32_t)>;
    struct Case
    {
        const char* kind;
        int preset;
        std::uint32_t size;
        Read read;
        const char* fault;
    };
    auto& s = f.service;
    const Read netlist = [&](auto* d, auto* data, auto size) { return s.ZreadNetlistFromDevice(d, data, size); };
    const Case cases[] = {
        { "netlist", 0, 3000, netlist, nullptr },
        { "schematic", 0, 1500,
          [&](auto* d, auto* data, auto size) { return s.ZreadSchematicFromDevice(d, data, size); }, nullptr },
        { "preset", 4, 700, [&](auto* d, auto* data, auto size) { return s.ZreadPresetFromDevice(d, 4, data, size); },
          nullptr },
        // The last segment holds 952 bytes; a frame carrying 900 of them is refused.
        { "netlist", 0, 3000, netlist, R"({"cmd": "set", "device": 0, "segment_bytes": [2, 900]})" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.size) + (c.fault != nullptr ? " cut" : ""));
        f.sim.command(R"({"cmd": "image", "device": 0, "kind": ")" + std::string(c.kind) + R"(", "preset": )"
                      + std::to_string(c.preset) + R"(, "size": )" + std::to_string(c.size) + "}");
        if (c.fault != nullptr)
            f.sim.command(c.fault);
        f.sim.sync();
        std::vector<std::uint8_t> read(c.size, 0xEE);
        const std::string refused =
            "ZQuarvineService->ztcpSendCommandSequenceAndGetReply: return buffer wrong at segment:2";
        const auto logged = f.logLines(refused).size();
        if (c.fault == nullptr)
        {
            EXPECT_TRUE(c.read(f.device.get(), read.data(), c.size)) << testing::PrintToString(f.log.lines());
            EXPECT_TRUE(read == patternBytes(c.size));
        }
        else
        {
            EXPECT_FALSE(c.read(f.device.get(), read.data(), c.size));
            EXPECT_EQ(f.logLines(refused).size(), logged + 1);
            EXPECT_TRUE(std::all_of(read.begin() + 2048, read.end(), [](auto byte) { return byte == 0xEE; }))
                << "nothing of the refused segment is taken";
        }
    }
}

TEST(ZQuarvineServiceRequests, aLargeNetlistLoadedAndReadBackIsTheSame)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    const auto data = patternBytes(300 * 1024 + 17);
    auto copy = data;
    NetlistMessage load(ZQuarvineService::netlistLoad.data);
    const auto& in = ZQuarvineService::netlistLoad;
    ASSERT_TRUE(f.service.ztcpSendCommandSequenceAndGetReply(f.device.get(), in.type, in.begin, in.end, in.segmentBytes,
                                                             load.message, copy.data(), std::uint32_t(copy.size()),
                                                             false, in.progressTextId));
    std::vector<std::uint8_t> read(data.size(), 0xEE);
    NetlistMessage readMessage(ZQuarvineService::netlistRead.data);
    const auto& out = ZQuarvineService::netlistRead;
    ASSERT_TRUE(f.service.ztcpSendCommandSequenceAndGetReply(f.device.get(), out.type, out.begin, out.end,
                                                             out.segmentBytes, readMessage.message, read.data(),
                                                             std::uint32_t(read.size()), false, out.progressTextId))
        << testing::PrintToString(f.log.lines());
    EXPECT_TRUE(read == data);
    const auto progress = f.listener.eventsStartingWith("progress ");
    ASSERT_FALSE(progress.empty());
    EXPECT_NE(progress.back().find(" 0 1 1.00 "), std::string::npos) << progress.back();
}

TEST(ZQuarvineServiceRequests, aFileLoadBeginCarriesTheNamesAndTheSize)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    const auto data = patternBytes(5000);
    ZQuarvineCPUFileLoadMessage file;
    std::uint16_t offset = 0;
    file.ZinitializeMessage(offset, nullptr, 0);
    file.ZloadCommand(ZQuarvineService::fileLoad.data, 0, 0);
    const juce::String longName = juce::String::repeatedString("n", 130);
    EXPECT_TRUE(f.service.ztcpSendFileLoadCommandSequenceAndGetReply(f.device.get(), longName, "Lobby panel", file,
                                                                     data.data(), std::uint32_t(data.size())));
    const auto begin = f.sim.waitForLine("BEGIN 0 003d ");
    const auto fields = juce::JSON::parse(juce::String(begin.substr(13)));
    EXPECT_EQ(fields["name"].toString(), longName.substring(0, 120));
    EXPECT_EQ(fields["text"].toString(), "Lobby panel");
    EXPECT_EQ(int(fields["size"]), 5000);
    EXPECT_EQ(int(fields["body"]), 156);
    EXPECT_EQ(f.frames(),
              (std::vector<std::string> { "003d 0 0 180", "003f 0 0 4120", "003f 0 1 928", "0041 0 0 24" }));
    const auto id = quarvineIdText(f.sim.device(0).deviceId);
    EXPECT_EQ(f.listener.eventsStartingWith("progress ").back(),
              "progress " + id + " 0 1 1.00 " + ZgetUIText(281).toStdString());
}

TEST(ZQuarvineServiceDiscovery, theConsoleAnswersAnInfoRequestWithoutItsPassword)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    f.own->ZsetDevicePassword("secret12");
    // The answer is laid out at the start, from the identity as it is then.
    juce::Array<int> failed;
    ASSERT_TRUE(f.service.ZstartService(f.own.get(), failed));
    const auto request = quarvineCPUFrame(0x000E, 0, f.sim.device(0).mac);
    f.sim.command("{\"cmd\": \"udp\", \"hex\": \""
                  + juce::String::toHexString(request.data(), int(request.size()), 0).toStdString() + "\"}");
    const auto answer = f.sim.waitForLine("UDP 10.77.0.1 800e ");
    ASSERT_FALSE(answer.empty());
    const auto hex = answer.substr(answer.rfind(' ') + 1);
    ASSERT_EQ(hex.size(), 2u * (25 + 1024 + 1));
    // Body bytes 50 to 57: the password field.
    EXPECT_EQ(hex.substr(2 * (25 + 50), 16), "0000000000000000");
    EXPECT_EQ(hex.substr(2 * (25 + 132), 14), "436f6e736f6c65"); // the name, "Console"
}

TEST(ZQuarvineServiceCapture, aCaptureHoldsNoDevicePasswordInClear)
{
    QuarvineDeviceFixture f;
    ASSERT_TRUE(f.ready) << f.sim.ZgetStartOutput();
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("capture.txt");
    ZstartMessageCapture(file);

    // A password change over TCP, and a device-information exchange over UDP whose answer carries
    // the device's password ("pw00000").
    ZQuarvineCPUPasswordMessage change;
    ZQuarvineCPUCommandMessage reply;
    std::uint16_t offset = 0;
    change.ZinitializeMessage(offset, nullptr, 0);
    change.ZloadCommand(0x0003, 0, 0);
    change.ZloadPassword("Hunter42");
    offset = 0;
    reply.ZinitializeMessage(offset, nullptr, 0);
    EXPECT_TRUE(f.service.ztcpSendCommandAndGetReply(f.device.get(), change, reply));
    EXPECT_TRUE(f.service.ZsendDeviceInfoRequest());
    ASSERT_TRUE(f.listener.waitFor("info "));
    ZstopMessageCapture();

    // The hex dump as one stream of digits, so that no password hides across a line break.
    const auto text = file.loadFileAsString();
    const auto digits = text.removeCharacters(" \r\n").toStdString();
    EXPECT_EQ(digits.find("48756e7465723432"), std::string::npos) << "the new password";
    EXPECT_EQ(digits.find("70773030303030"), std::string::npos) << "the device's password";
    EXPECT_EQ(f.listener.identityOf(f.sim.device(0).deviceId)->ZgetDevicePassword(), "pw00000")
        << "only the capture is masked";
    // Masked, not cut: the frames keep their lengths, their eight password bytes show as "*".
    EXPECT_TRUE(text.contains("[        26] ")) << text;
    EXPECT_TRUE(text.contains(": [      1050] ")) << text;
    size_t maskedRuns = 0;
    for (auto at = digits.find("2a2a2a2a2a2a2a2a"); at != std::string::npos;
         at = digits.find("2a2a2a2a2a2a2a2a", at + 16))
        ++maskedRuns;
    EXPECT_GE(maskedRuns, 2u) << text;
}
