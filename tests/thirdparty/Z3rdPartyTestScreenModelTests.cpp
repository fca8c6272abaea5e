#include "../model/ZLogCapture.h"
#include "Z3rdPartyScreenTestSupport.h"
#include "ZTestSupport.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSimulatorProcess.h"
#include "services/Z3rdPartyService.h"
#include "text/ZTextLookup.h"
#include "thirdparty/Z3rdPartyTestScreenModel.h"

#include <gtest/gtest.h>

using TestModel = Z3rdPartyTestScreenModel;
using Z3rdPartyScreenTest::TestRuns;

namespace
{
/** The bytes of cells as lower-case hex without separators, as the simulators print them. */
std::string hexOf(const std::vector<Z3rdPartyByteCell>& cells)
{
    std::string text;
    for (const auto& cell : cells)
        text += cell.hex.toStdString();
    return text;
}

/** A gain parameter of a device that speaks hex: write 02 47 <16-bit value> <checksum> 0d, read
    02 47 3f 00 <checksum> 0d, answered by 02 47 <value> <checksum> 0d; the checksum is the sum of
    the bytes after the start byte. */
std::shared_ptr<ZDSP3rdPartyParameterID> gainParameter(int port, int transport)
{
    auto parameter = std::make_shared<ZDSP3rdPartyParameterID>();
    bool changed = false;
    auto& p = *parameter;
    p.ZsetStringFormat(1, changed);
    p.ZsetStartType(1, changed);
    p.ZsetStartRaw(0x02, changed);
    p.ZsetEndType(1, changed);
    p.ZsetReadEnable(true, changed);
    p.ZsetWriteRaw("47 01 2c 00", changed);
    p.ZsetReadRaw("47 3f 00 00", changed);
    p.ZsetReadResultRaw("47 00 00 00", changed);
    p.ZsetValueFormat(3, changed);
    p.ZsetWriteValueStart(3, changed);
    p.ZsetReadResultValueStart(3, changed);
    p.ZsetCheckSum(2, changed);
    p.ZsetCheckSumStart(5, changed);
    p.ZsetDecimal(0, changed);
    p.ZsetDSPUnit("dB", changed);
    p.ZsetIPAddress(ZNetworkTest::deviceAddress);
    p.ZsetPort((juce::uint32) port);
    p.ZsetTransport(transport);
    return parameter;
}

struct ServiceFixture
{
    ServiceFixture() : timing(ZNetworkTest::ZshortTiming()) { service.ZcreateClients(); }
    ~ServiceFixture() { service.ZshutdownClients(); }

    ZScopedNetworkTiming timing;
    ZScopedHandTicksOnly handTicks;
    ZScriptedAlerts alerts;
    Z3rdPartyService service;
    TestRuns runs { &service };
};
} // namespace

TEST(Z3rdPartyTestScreenModel, aWriteTestByUDPSendsExactlyTheShownBytesAndShowsNoReply)
{
    ServiceFixture f;
    ZSimulatorProcess receiver("udp_record_peer.py", { "--host", ZNetworkTest::deviceAddress });
    ASSERT_TRUE(receiver.ZisReady()) << receiver.ZgetStartOutput();
    TestModel model(f.runs.factory());
    auto parameter = gainParameter(receiver.ZgetPort(), ZDSP3rdPartyParameterID::transportUDP);

    ASSERT_TRUE(model.ZstartTest(parameter, TestModel::writeTest));
    EXPECT_EQ(f.runs.lastMode, Z3rdPartyTestRun::writeCommandTest);
    const auto line = receiver.ZwaitForLine("DATAGRAM ");
    ASSERT_TRUE(ZwaitFor([&] { return ! model.ZisTestRunning(); }));

    // The checksum byte is 47 + 01 + 2c = 74.
    EXPECT_EQ(line, "DATAGRAM 0247012c740d");
    const auto sent = model.ZgetSentCells();
    EXPECT_EQ("DATAGRAM " + hexOf(sent), line);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].tint, Z3rdPartyByteCell::Tint::frame);
    EXPECT_EQ(sent[1].caption, "G");
    EXPECT_EQ(sent[2].tint, Z3rdPartyByteCell::Tint::value);
    EXPECT_EQ(sent[3].caption, ",");
    EXPECT_EQ(sent[4].tint, Z3rdPartyByteCell::Tint::checksum);
    EXPECT_EQ(sent[5].caption, "");
    EXPECT_FALSE(model.ZshowsReply());
    EXPECT_TRUE(model.ZgetReplyCells().empty());
    EXPECT_FALSE(model.ZgetStatus().visible);
}

TEST(Z3rdPartyTestScreenModel, aReadTestByTCPShowsTheReplyAndTheValueReadFromIt)
{
    ServiceFixture f;
    // The device answers the 6-byte read with a gain of 300 (01 2c) and its checksum.
    ZSimulatorProcess device("tcp_reply_peer.py", { "--request-size", "6", "--reply", "0247012c740d" });
    ASSERT_TRUE(device.ZisReady()) << device.ZgetStartOutput();
    TestModel model(f.runs.factory());
    auto parameter = gainParameter(device.ZgetPort(), ZDSP3rdPartyParameterID::transportTCP);

    ASSERT_TRUE(model.ZstartTest(parameter, TestModel::readTest));
    EXPECT_EQ(f.runs.lastMode, Z3rdPartyTestRun::readCommandTest);
    ASSERT_TRUE(ZwaitFor([&] { return ! model.ZisTestRunning(); }));

    EXPECT_EQ(device.ZreadLines(1), std::vector<std::string> { "REQUEST 02473f00860d" });
    EXPECT_EQ(hexOf(model.ZgetSentCells()), "02473f00860d");
    const auto reply = model.ZgetReplyCells();
    EXPECT_EQ(hexOf(reply), "0247012c740d");
    EXPECT_EQ(reply[2].tint, Z3rdPartyByteCell::Tint::value);
    EXPECT_EQ(reply[3].tint, Z3rdPartyByteCell::Tint::value);
    const auto status = model.ZgetStatus();
    EXPECT_TRUE(status.visible);
    EXPECT_FALSE(status.error);
    EXPECT_EQ(status.text, ZgetMessageText(149) + "300dB");
}

TEST(Z3rdPartyTestScreenModel, theStatusLineFollowsTheReplyAndTheDirection)
{
    const auto longReply = std::string(100, 'x');
    const struct
    {
        const char* what;
        int direction;
        std::string reply;
        juce::String text;
        bool error;
        size_t replyCells;
    } cases[] = {
        { "no reply yet", TestModel::readTest, "", ZgetMessageText(148), false, 0 },
        { "a reply of 100 bytes", TestModel::readTest, longReply, ZgetMessageText(148), false, 0 },
        { "a reply of 99 bytes to a write", TestModel::writeTest, longReply.substr(1), ZgetMessageText(151), false,
          99 },
        { "a reply without the value's frame", TestModel::readTest, "\x02G \r", ZgetMessageText(150), true, 4 },
        { "a reply with its value", TestModel::readTest, std::string("\x02G\x01\x2c\x74\r", 6),
          ZgetMessageText(149) + "300dB", false, 6 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestRuns runs; // no service: the run sends nothing, the reply is put in place here
        TestModel model(runs.factory());
        auto parameter = gainParameter(4001, ZDSP3rdPartyParameterID::transportTCP);
        ASSERT_TRUE(model.ZstartTest(parameter, c.direction));
        ASSERT_TRUE(ZwaitFor([&] { return ! model.ZisTestRunning(); }));
        parameter->ZsetTestReply(juce::MemoryBlock(c.reply.data(), c.reply.size()));
        const auto status = model.ZgetStatus();
        EXPECT_EQ(status.text, c.text);
        EXPECT_EQ(status.error, c.error);
        EXPECT_EQ(model.ZgetReplyCells().size(), c.replyCells);
    }
}

TEST(Z3rdPartyTestScreenModel, exchangedBytesShowOnlyPrintableCharactersAndWrapAfterFifteen)
{
    juce::MemoryBlock bytes;
    for (const juce::uint8 b :
         { 0x20, 0x21, 0x7e, 0x7f, 0x00, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41, 0x42 })
        bytes.append(&b, 1);
    const auto cells = Z3rdPartyByteGrid::ZlayOutExchanged(bytes, {});
    ASSERT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells[0].caption, "");
    EXPECT_EQ(cells[0].hex, "20");
    EXPECT_EQ(cells[1].caption, "!");
    EXPECT_EQ(cells[2].caption, "~");
    EXPECT_EQ(cells[3].caption, "");
    EXPECT_EQ(cells[4].caption, "");
    EXPECT_EQ(cells[4].hex, "00");
    EXPECT_EQ(cells[14].row, 0);
    EXPECT_EQ(cells[14].column, 14);
    EXPECT_EQ(cells[15].row, 1);
    EXPECT_EQ(cells[15].column, 0);
    EXPECT_EQ(cells[15].caption, "B");
}

TEST(Z3rdPartyTestScreenModel, aTestStartedWhileThePreviousRunsIsRefusedAndTheOldResultsStay)
{
    ZScriptedAlerts alerts;
    TestRuns runs;
    runs.hold->store(true);
    TestModel model(runs.factory());
    auto first = gainParameter(4001, ZDSP3rdPartyParameterID::transportTCP);
    ASSERT_TRUE(model.ZstartTest(first, TestModel::writeTest));
    first->ZsetTestRequest(juce::MemoryBlock("\x02G", 2));

    auto second = gainParameter(4002, ZDSP3rdPartyParameterID::transportUDP);
    EXPECT_FALSE(model.ZstartTest(second, TestModel::readTest));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(158));
    EXPECT_EQ(runs.made, 1);
    EXPECT_EQ(model.ZgetParameter(), first);
    EXPECT_EQ(model.ZgetDirection(), TestModel::writeTest);
    EXPECT_EQ(hexOf(model.ZgetSentCells()), "0247");
    EXPECT_TRUE(model.ZshowsReply());

    runs.hold->store(false);
    ASSERT_TRUE(ZwaitFor([&] { return ! model.ZisTestRunning(); }));
    EXPECT_TRUE(model.ZstartTest(second, TestModel::readTest));
    EXPECT_TRUE(model.ZgetSentCells().empty()) << "a new test starts from cleared bytes";
    EXPECT_FALSE(model.ZshowsReply());
}
