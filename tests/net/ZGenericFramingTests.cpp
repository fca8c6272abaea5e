#include "net/ZGenericFrameReader.h"
#include "net/ZTCPGenericClient.h"
#include "net/ZUDPGenericServer.h"

#include "ZGenericTestProtocols.h"
#include "ZGenericTestSupport.h"
#include "ZNetworkTestSupport.h"
#include "ZTestTCPPeer.h"
#include "ZTestUDPPeer.h"
#include "app/ZLog.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace
{
using Bytes = std::string;

/** One framing case: what the device sends, in reads ("" is a silence longer than the reader's
    budget), and the messages that must come out. */
struct FramingCase
{
    const char* what;
    int frameType;
    Bytes start, stop;
    std::vector<Bytes> reads;
    std::vector<Bytes> messages;
    int heldAfterLast = -1; // reader alone: bytes still held after the last message (-1: not checked)
};

const std::vector<FramingCase>& framingCases()
{
    static const std::vector<FramingCase> cases {
        { "only the first byte of a stop sequence ends a message; its rest begins the next",
          Z_STOP_BYTE_ONLY,
          "",
          "\r\n",
          { "A\r\nB\r\n" },
          { "A\r", "\nB\r" },
          1 },
        { "bytes before the start sequence are skipped",
          Z_START_STOP_BYTE,
          "\x02",
          "\x03",
          { "\x03"
            "A\x02"
            "B\x03" },
          { "\x02"
            "B\x03" } },
        { "two messages of one read come out one per call",
          Z_START_STOP_BYTE,
          "\x02",
          "\x03",
          { "\x02"
            "A\x03\x02"
            "B\x03" },
          { "\x02"
            "A\x03",
            "\x02"
            "B\x03" },
          0 },
        { "a message begun in one read ends in the next",
          Z_START_STOP_BYTE,
          "\x02",
          "\x03",
          { "\x02"
            "A",
            "B\x03" },
          { "\x02"
            "AB\x03" } },
        { "a stop that comes after the silence budget loses the first part",
          Z_STOP_BYTE_ONLY,
          "",
          "\r",
          { "AB", "", "C\r" },
          { "C\r" } },
        { "IP framing: one read is one message", Z_USE_IP_FRAME, "", "", { "hello" }, { "hello" } },
        { "multi-byte start and stop sequences",
          Z_START_STOP_BYTE,
          "<<",
          ">>",
          { "x<<ab>>y<<c", ">>" },
          { "<<ab>", "<<c>" } },
        { "fixed length framing reads nothing", Z_FIXED_LENGTH, "", "", { "0123456789abcdef" }, {} },
        { "frame type 0 reads nothing",
          Z_FRAME_TYPE_NONE,
          "\x02",
          "\x03",
          { "\x02"
            "A\x03" },
          {} },
    };
    return cases;
}

juce::MemoryBlock blockOf(const Bytes& bytes)
{
    return { bytes.data(), bytes.size() };
}

/** Hands out the case's reads one per step, then silence. */
class ScriptedGenericSource final : public ZGenericFrameReader::Source
{
public:
    explicit ScriptedGenericSource(const std::vector<Bytes>& r) : reads(r) {}

    int ZreadSome(char* into, int capacity, int) override
    {
        if (next >= reads.size())
            return 0;
        const auto& read = reads[next++];
        const int count = std::min(int(read.size()), capacity);
        std::copy(read.begin(), read.begin() + count, into);
        return count;
    }
    bool ZshouldStop() override { return false; }
    bool exhausted() const { return next >= reads.size(); }

private:
    const std::vector<Bytes>& reads;
    size_t next = 0;
};

struct ReaderRun
{
    std::vector<Bytes> messages;
    int heldAfterLast = -1;
};

ReaderRun runReaderAlone(const FramingCase& c, bool stream)
{
    ZGenericFrameReader reader(c.frameType, blockOf(c.start), blockOf(c.stop));
    ScriptedGenericSource source(c.reads);
    ReaderRun run;
    std::vector<char> message(ZGenericFrameReader::bufferSize);
    for (int calls = 0; calls < 100; ++calls)
    {
        const int length = stream ? reader.ZreadStreamMessage(source, message.data(), 10, 10)
                                  : reader.ZreadDatagramMessage(source, message.data(), 20);
        if (length > 0)
        {
            run.messages.emplace_back(message.data(), size_t(length));
            run.heldAfterLast = reader.ZgetHeld();
        }
        else if (source.exhausted())
            break;
    }
    return run;
}

std::unique_ptr<ZGenericProtocolDescription> describe(const FramingCase& c)
{
    auto description = std::make_unique<ZGenericProtocolDescription>();
    description->ZsetFrameType(c.frameType);
    description->ZsetStartBytes(blockOf(c.start));
    description->ZsetStopBytes(blockOf(c.stop));
    return description;
}
} // namespace

TEST(ZGenericFrameReader, cutsTheTableCasesAloneAndThroughAUDPServerAndATCPConnection)
{
    for (const auto& c : framingCases())
        for (const bool stream : { false, true })
        {
            const auto run = runReaderAlone(c, stream);
            EXPECT_EQ(run.messages, c.messages) << c.what << (stream ? " (stream)" : " (datagrams)");
            if (c.heldAfterLast >= 0)
            {
                EXPECT_EQ(run.heldAfterLast, c.heldAfterLast) << c.what;
            }
        }

    GenericFixture fixture;
    for (const auto& c : framingCases())
    {
        const auto description = describe(c);

        // Datagrams from the device's side to the program's.
        bool ok = false;
        ZUDPGenericServer server(ZNetworkTest::deviceAddress, 0, description.get(), ok);
        ASSERT_TRUE(ok);
        GenericRecorder udpListener;
        server.ZaddListener(&udpListener);
        server.startThread();
        ZTestUDPPeer device(ZNetworkTest::deviceAddress);
        for (const auto& read : c.reads)
        {
            if (read.empty())
                juce::Thread::sleep(150);
            else
                ASSERT_TRUE(device.ZsendTo(ZNetworkTest::programAddress, server.ZgetPort(), read));
        }
        EXPECT_EQ(udpListener.waitForMessages(c.messages.size()), c.messages) << c.what << " (UDP)";
        for (const auto& delivery : udpListener.deliveries())
            EXPECT_EQ(delivery.origin, "1 10.77.0.2:" + std::to_string(server.ZgetPort())) << c.what;
        server.ZstopServer();

        // A stream from a device the program connected to.
        ZTestTCPPeer peer(
            [&](ZTestTCPPeer::Connection& connection)
            {
                connection.readExactly(1);
                for (const auto& read : c.reads)
                {
                    if (read.empty())
                        juce::Thread::sleep(300);
                    else
                        connection.send(read);
                }
                std::atomic<bool> never { false };
                connection.waitFor(never, 3000);
            });
        ASSERT_TRUE(peer.ZisListening());
        ZTCPGenericClient client;
        GenericRecorder tcpListener;
        client.ZaddListener(&tcpListener);
        client.ZstartClient();
        ASSERT_TRUE(
            client.ZsendMessage(ZNetworkTest::deviceAddress, peer.ZgetPort(), description.get(), false, "?", 1));
        EXPECT_EQ(tcpListener.waitForMessages(c.messages.size()), c.messages) << c.what << " (TCP)";
        for (const auto& delivery : tcpListener.deliveries())
            EXPECT_EQ(delivery.origin, "0 10.77.0.2:" + std::to_string(peer.ZgetPort())) << c.what;
        client.ZinactivateAllConnections();
        client.ZstopClient();
        client.ZremoveListener(&tcpListener);
    }
}

TEST(ZGenericFrameReader, sequencesThatCannotFitTheBufferOrAreEmptyNeverMatch)
{
    const Bytes longSequence(ZGenericFrameReader::bufferSize + 100, '\r');
    const Bytes traffic(3000, '\r');
    const struct
    {
        int frameType;
        Bytes start, stop;
    } cases[] {
        { Z_STOP_BYTE_ONLY, "", longSequence },    { Z_STOP_BYTE_ONLY, "", "" },
        { Z_START_STOP_BYTE, longSequence, "\r" }, { Z_START_STOP_BYTE, "\r", longSequence },
        { Z_START_STOP_BYTE, "", "\r" },
    };
    for (const auto& c : cases)
        for (const bool stream : { false, true })
        {
            const FramingCase framing { "", c.frameType, c.start, c.stop, { traffic, traffic }, {} };
            EXPECT_TRUE(runReaderAlone(framing, stream).messages.empty())
                << c.frameType << " " << c.start.size() << " " << c.stop.size();
            EXPECT_FALSE(ZGenericFrameReader::ZcanCompleteMessages(c.frameType, blockOf(c.start), blockOf(c.stop)));
        }
}

TEST(ZGenericFrameReader, dropsBytesThatCannotCompleteAMessageWithinTheBufferAndFramesWhatFollows)
{
    const FramingCase c { "", Z_STOP_BYTE_ONLY, "", "\r", { Bytes(1500, 'x'), "ok\r" }, {} };
    for (const bool stream : { false, true })
    {
        const auto run = runReaderAlone(c, stream);
        ASSERT_FALSE(run.messages.empty());
        EXPECT_EQ(run.messages.back().substr(run.messages.back().size() - 3), "ok\r");
        for (const auto& message : run.messages)
            EXPECT_LE(message.size(), size_t(ZGenericFrameReader::bufferSize));
    }
}

TEST(ZUDPGenericServer, takesDatagramsOnlyFromItsConfiguredDeviceUnlessThatIsABroadcastAddress)
{
    GenericFixture fixture;
    ZGenericProtocolDescription description;
    description.ZsetFrameType(Z_USE_IP_FRAME);
    const struct
    {
        const char* configured;
        const char* sender;
        bool taken;
    } cases[] {
        { "10.77.0.2", "10.77.0.1", false },
        { "10.77.0.2", "10.77.0.2", true },
        { "10.77.0.255", "10.77.0.1", true },
        { "0.0.0.0", "10.77.0.1", true },
    };
    for (const auto& c : cases)
    {
        fixture.capture.emplace();
        bool ok = false;
        ZUDPGenericServer server(c.configured, 0, &description, ok);
        ASSERT_TRUE(ok);
        GenericRecorder listener;
        server.ZaddListener(&listener);
        server.startThread();
        ZTestUDPPeer sender(c.sender);
        ASSERT_TRUE(sender.ZsendTo(ZNetworkTest::programAddress, server.ZgetPort(), "pose"));

        const auto expected = c.taken ? std::vector<Bytes> { "pose" } : std::vector<Bytes> {};
        EXPECT_EQ(listener.waitForMessages(expected.size()), expected) << c.configured << " " << c.sender;
        EXPECT_EQ(server.ZgetNumForeignDropped(), c.taken ? 0 : 1) << c.configured << " " << c.sender;
        const ZTraceCapture::Record record { c.taken ? "Recv" : "Igno", c.taken ? c.configured : c.sender,
                                             c.taken ? server.ZgetPort() : sender.ZgetPort(), 4 };
        EXPECT_EQ(fixture.capture->records(), std::vector<ZTraceCapture::Record> { record })
            << c.configured << " " << c.sender;
        server.ZstopServer();
    }
}

TEST(ZUDPGenericServer, aFrameTypeThatReadsNothingDeliversNothingIdlesAndSaysSoOnce)
{
    GenericFixture fixture;
    const auto protocols = ZloadEmbeddedGenericProtocols();
    ASSERT_EQ(protocols.count(2000004), 1u);
    const auto& fixedLength = *protocols.at(2000004);
    ASSERT_EQ(fixedLength.ZgetFrameType(), Z_FIXED_LENGTH);

    fixture.capture.emplace();
    bool ok = false;
    ZUDPGenericServer server(ZNetworkTest::deviceAddress, 0, &fixedLength, ok);
    ASSERT_TRUE(ok);
    GenericRecorder listener;
    server.ZaddListener(&listener);
    server.startThread();
    ZTestUDPPeer device(ZNetworkTest::deviceAddress);
    const double cpuBefore = ZcpuMillisecondsOf(server);
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(device.ZsendTo(ZNetworkTest::programAddress, server.ZgetPort(), Bytes(24, char('a' + i))));
        juce::Thread::sleep(50);
    }
    // On a loaded machine the last datagrams may still be on their way after the sends.
    EXPECT_TRUE(ZwaitFor([&] { return fixture.capture->records().size() >= 10u; }, 5000));
    juce::Thread::sleep(200);
    // A loop that spun through the 700 ms would have used most of them; one that waits its 20 ms
    // steps stays far below half of them, even under the sanitizers on a loaded machine.
    EXPECT_LT(ZcpuMillisecondsOf(server) - cpuBefore, 350.0);
    EXPECT_TRUE(listener.deliveries().empty());
    const auto records = fixture.capture->records();
    EXPECT_EQ(records.size(), 10u);
    for (const auto& record : records)
        EXPECT_EQ(record.kind, "Igno");
    server.ZstopServer();

    const auto warning = "ZUDPGenericServer->ZUDPGenericServer: Protocol of UDP port "
        + std::to_string(server.ZgetPort())
        + " has frame type 3, which reads nothing: its 2 incoming message(s) can never be received";
    EXPECT_EQ(fixture.countLines(warning), 1) << fixture.allLines();
}

TEST(ZUDPGenericServer, reportsItsBoundPortAndRefusesToRunWithoutASocket)
{
    GenericFixture fixture;
    ZGenericProtocolDescription description;
    bool ok = false;
    ZUDPGenericServer chosen(ZNetworkTest::deviceAddress, 0, &description, ok);
    ASSERT_TRUE(ok);
    EXPECT_GT(chosen.ZgetBoundPort(), 0);
    EXPECT_EQ(chosen.ZgetBoundPort(), chosen.ZgetPort());

    // A port held by a socket that does not share it cannot be bound.
    ZTestUDPPeer holder(ZNetworkTest::programAddress);
    ZUDPGenericServer refused(ZNetworkTest::deviceAddress, holder.ZgetPort(), &description, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(refused.ZgetBoundPort(), 0);
    refused.startThread();
    EXPECT_TRUE(ZwaitFor([&] { return ! refused.isThreadRunning(); }, 3000));
    EXPECT_EQ(fixture.countLines("ZUDPGenericServer->run: Not able to run UDP Server Thread on port "
                                 + std::to_string(holder.ZgetPort())),
              1);
}
