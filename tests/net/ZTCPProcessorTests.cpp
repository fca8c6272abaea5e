#include "net/ZTCPMessageCutter.h"
#include "net/ZTCPProcessor.h"
#include "net/ZTCPServer.h"

#include "ZNetworkTestSupport.h"
#include "ZTCPServerTestSupport.h"
#include "ZTestTCPClientPeer.h"
#include "app/ZLog.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
using ZTCPServerTest::ZserverTiming;
using ZTCPServerTest::ZstartServer;
using ZTCPServerTest::ZwaitUntilRunning;
using namespace std::string_literals;

constexpr int quarvineKind = 2;

/** A Quarvine frame with the given payload (CPU type); L counts 18 header bytes and the payload. */
std::string quarvineFrame(const std::string& payload)
{
    const auto length = 18 + payload.size();
    std::string frame = "\x04"s + char(length >> 8) + char(length & 0xFF);
    frame += std::string(16, '\0'); // checksum, port type, source, destination, payload type, result
    frame[17] = 1;
    return frame + payload + "\x05";
}

/** An extended Quarvine frame: 0xFFFF in the length field, the 32-bit length at bytes 21 to 24.
    `declared` may differ from what follows (an announcement the frame does not keep). */
std::string extendedQuarvineFrame(std::uint32_t declared, size_t payloadBytes)
{
    std::string frame = "\x04\xFF\xFF"s + std::string(16, '\0');
    frame[17] = 3;
    frame += "\x00\x07"s; // command word
    for (int shift = 24; shift >= 0; shift -= 8)
        frame += char((declared >> shift) & 0xFF);
    frame += std::string(payloadBytes, 'p');
    return frame + "\x05";
}

struct Delivered
{
    std::string bytes;
    int length;
    bool operator==(const Delivered&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Delivered& delivered)
{
    return out << juce::String::toHexString(delivered.bytes.data(), int(delivered.bytes.size())) << " ("
               << delivered.length << ")";
}

std::vector<Delivered> delivered(const ZTCPRecordingListener& listener)
{
    std::vector<Delivered> found;
    for (const auto& message : listener.messages())
        found.push_back({ message.bytes, message.length });
    return found;
}

struct CutCase
{
    const char* name;
    int kind;
    std::vector<std::string> segments; // each sent on its own, a moment apart
    std::vector<Delivered> expected;
};

/** Sends the segments through a real connection to a server of the case's kind and answers what
    its listener got. */
std::vector<Delivered> sendThrough(const CutCase& c)
{
    ZTCPRecordingListener listener;
    auto server = ZstartServer(c.kind, &listener);
    if (server == nullptr)
        return {};
    ZTestTCPClientPeer client(server->ZgetPort());
    EXPECT_TRUE(client.ZisConnected());
    for (const auto& segment : c.segments)
    {
        EXPECT_TRUE(client.Zsend(segment));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    listener.waitForMessages(c.expected.size());
    // Nothing more arrives after the expected messages.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server->ZstopServer();
    server->waitForThreadToExit(5000);
    return delivered(listener);
}

void expectCuts(const std::vector<CutCase>& cases)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sendThrough(c), c.expected);
    }
}

Delivered whole(const std::string& bytes)
{
    return { bytes, int(bytes.size()) };
}
} // namespace

TEST(ZTCPTolvenProcessor, cutsFramesFromEscapeToCarriageReturn)
{
    expectCuts({
        { "junk, then a frame split inside",
          ZTCPServer::tolvenKind,
          { "ab\x1B"
            "Set /a",
            ":1;x\r" },
          { whole("\x1BSet /a:1;x\r") } },
        { "two frames in one segment",
          ZTCPServer::tolvenKind,
          { "\x1BGet /a\r\x1BGet /b\r" },
          { whole("\x1BGet /a\r"), whole("\x1BGet /b\r") } },
        { "junk without an escape is dropped",
          ZTCPServer::tolvenKind,
          { "no start\r", "\x1Bok\r" },
          { whole("\x1Bok\r") } },
        { "a frame after the next one's start stays",
          ZTCPServer::tolvenKind,
          { "\x1B"
            "A\r\x1B"
            "B",
            "B\r" },
          { whole("\x1B"
                  "A\r"),
            whole("\x1B"
                  "BB\r") } },
    });
}

TEST(ZTCPTolven3rdPartyControlProcessor, cutsLinesAtCarriageReturnsKeepingALineFeedForTheNextLine)
{
    expectCuts({
        { "A CR LF B CR", ZTCPServer::thirdPartyControlKind, { "A\r\nB\r" }, { whole("A\r"), whole("\nB\r") } },
        { "leading carriage returns dropped",
          ZTCPServer::thirdPartyControlKind,
          { "\r\r", "\rVOL 3\r" },
          { whole("VOL 3\r") } },
        { "a line split over segments",
          ZTCPServer::thirdPartyControlKind,
          { "MU", "TE 1", "\r" },
          { whole("MUTE 1\r") } },
    });
}

TEST(ZTCPQuarvineProcessor, cutsFramesByTheirLengthAndHandsOnTheLengthField)
{
    const auto small = quarvineFrame("\x00\x0E\x00\x00\x00\x01"s);
    const auto other = quarvineFrame("xyz");
    const auto extended = extendedQuarvineFrame(30, 6); // 19 + 2 + 4 + 6 payload bytes and the end: L 30
    ASSERT_EQ(extended.size(), 32u);
    expectCuts({
        { "a frame", quarvineKind, { small }, { { small.substr(0, 24), 24 } } },
        { "an extended frame",
          quarvineKind,
          { extended.substr(0, 10), extended.substr(10) },
          { { extended.substr(0, 30), 30 } } },
        { "a frame in pieces",
          quarvineKind,
          { small.substr(0, 2), small.substr(2, 20), small.substr(22) },
          { { small.substr(0, 24), 24 } } },
    });
}

TEST(ZTCPQuarvineProcessor, dropsWhatIsNotAWholeFrameAndRecovers)
{
    const auto frame = quarvineFrame("abc");
    auto noEnd = quarvineFrame("xyz");
    noEnd.back() = 0x06;
    const std::vector<std::pair<const char*, std::string>> cases {
        { "bytes not starting with 0x04", "\x01\x02\x03"s },
        { "a frame without its end byte", noEnd },
        { "a length below the header", "\x04\x00\x02\x00\x05"s },
    };
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    for (const auto& [name, bad] : cases)
    {
        SCOPED_TRACE(name);
        ZTCPRecordingListener listener;
        auto server = ZstartServer(quarvineKind, &listener);
        ASSERT_NE(server, nullptr);
        ZTestTCPClientPeer client(server->ZgetPort());
        ASSERT_TRUE(client.Zsend(bad));
        // The bad bytes may share a read with the first frames, which then go with them: send
        // until one arrives.
        for (int attempt = 0; attempt < 100 && listener.messages().empty(); ++attempt)
        {
            ASSERT_TRUE(client.Zsend(frame));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_FALSE(listener.messages().empty());
        for (const auto& message : delivered(listener))
            EXPECT_EQ(message, (Delivered { frame.substr(0, 21), 21 }));
        server->ZstopServer();
    }
}

TEST(ZTCPQuarvineProcessor, keepsTheHalfFrameThatCameWithAWholeOneForTheNextRead)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_DEBUG);
    const auto first = quarvineFrame("first");
    const auto second = quarvineFrame("second!");
    ZTCPRecordingListener listener;
    auto server = ZstartServer(quarvineKind, &listener);
    ASSERT_NE(server, nullptr);
    ZTestTCPClientPeer client(server->ZgetPort());

    ASSERT_TRUE(client.Zsend(first + second.substr(0, 12)));
    ASSERT_TRUE(listener.waitForMessages(1));
    ASSERT_TRUE(client.Zsend(second.substr(12)));
    ASSERT_TRUE(listener.waitForMessages(2));

    EXPECT_EQ(delivered(listener),
              (std::vector<Delivered> { { first.substr(0, 23), 23 }, { second.substr(0, 25), 25 } }));
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZTCPQuarvineProcessor->run: Still has data in buffer size 12"),
              lines.end());
    server->ZstopServer();
}

TEST(ZTCPControllerProcessor, handsOnEveryReadAsAMessageOfAtMost1024Bytes)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZTCPRecordingListener listener;
    auto server = ZstartServer(ZTCPServer::controllerKind, &listener);
    ASSERT_NE(server, nullptr);
    ZTestTCPClientPeer client(server->ZgetPort());
    std::string data(3000, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char('a' + i % 26);

    ASSERT_TRUE(client.Zsend(data));
    ASSERT_TRUE(ZwaitFor(
        [&]
        {
            size_t total = 0;
            for (const auto& message : listener.messages())
                total += message.bytes.size();
            return total >= data.size();
        }));

    std::string joined;
    const auto messages = listener.messages();
    EXPECT_GE(messages.size(), 3u);
    for (const auto& message : messages)
    {
        EXPECT_LE(message.length, 1024);
        EXPECT_GT(message.length, 0);
        joined += message.bytes;
    }
    EXPECT_EQ(joined, data);
    server->ZstopServer();
}

TEST(ZTCPProcessor, writesTheReplyTheListenersLeaveWithinTheReplyBuffer)
{
    struct Case
    {
        const char* name;
        int kind;
        std::string message;
        int replyLength; // -1: one byte more than the reply buffer holds
        std::string expectedOnWire;
        bool logsNoReply;
    };
    const Case cases[] = {
        { "controller answers", ZTCPServer::controllerKind, "ping", 2, "OK", false },
        { "controller stays silent", ZTCPServer::controllerKind, "ping", 0, "", false },
        { "Tolven answers", ZTCPServer::tolvenKind, "\x1Bping\r", 2, "OK", false },
        { "Tolven reply past the buffer", ZTCPServer::tolvenKind, "\x1Bping\r", -1, "", true },
        { "Quarvine silent reply is logged", quarvineKind, quarvineFrame("q"), 0, "", true },
        { "control line answers", ZTCPServer::thirdPartyControlKind, "ping\r", 2, "OK", false },
    };
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_DEBUG);
        ZTCPRecordingListener listener;
        listener.answer = [&](const ZTCPRecordingListener::Message&, juce::MemoryBlock& reply, int& replyLength)
        {
            if (c.replyLength < 0)
            {
                replyLength = int(reply.getSize()) + 1;
                return;
            }
            reply.copyFrom("OK", 0, 2);
            replyLength = c.replyLength;
        };
        auto server = ZstartServer(c.kind, &listener);
        ASSERT_NE(server, nullptr);
        ZTestTCPClientPeer client(server->ZgetPort());
        ASSERT_TRUE(client.Zsend(c.message));
        ASSERT_TRUE(listener.waitForMessages(1));
        EXPECT_EQ(
            client.ZreadExactly(std::max<size_t>(c.expectedOnWire.size(), 1), c.expectedOnWire.empty() ? 200 : 10000),
            c.expectedOnWire);
        const auto lines = log.lines();
        const bool noReply =
            std::any_of(lines.begin(), lines.end(),
                        [](const std::string& line)
                        { return line.find("->run: No reply message generated!") != std::string::npos; });
        EXPECT_EQ(noReply, c.logsNoReply);
        server->ZstopServer();
    }
}

TEST(ZTCPTolvenProcessor, growsItsBufferForALongFrameAndGivesItBackTenMessagesLater)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZTCPRecordingListener listener;
    auto server = ZstartServer(ZTCPServer::tolvenKind, &listener);
    ASSERT_NE(server, nullptr);
    ZTestTCPClientPeer client(server->ZgetPort());
    ASSERT_TRUE(listener.waitForConnections(1));
    auto* processor = listener.created().front();
    ASSERT_TRUE(ZwaitUntilRunning(*processor));

    const auto big = "\x1B" + std::string(4998, 'v') + "\r";
    ASSERT_TRUE(client.Zsend(big));
    ASSERT_TRUE(listener.waitForMessages(1));
    EXPECT_TRUE(ZwaitFor([&] { return processor->ZgetReceiveCapacity() == 8192; }));
    for (size_t sent = 2; sent <= 10; ++sent)
    {
        EXPECT_EQ(processor->ZgetReceiveCapacity(), 8192u) << "after " << sent - 1 << " messages";
        ASSERT_TRUE(client.Zsend("\x1Bsmall\r"));
        ASSERT_TRUE(listener.waitForMessages(sent));
    }
    EXPECT_TRUE(ZwaitFor([&] { return processor->ZgetReceiveCapacity() == 1024; }));
    EXPECT_EQ(listener.messages().front().length, 5000);
    server->ZstopServer();
}

TEST(ZTCPProcessor, dropsAMessageBeyondTheCapAndClosesTheConnection)
{
    struct Case
    {
        const char* name;
        int kind;
        std::string start; // what announces or begins the oversized message
        size_t streamBytes; // bytes sent after it without an end
    };
    const Case cases[] = {
        { "Quarvine extended length 0xFFFFFFF0", quarvineKind, extendedQuarvineFrame(0xFFFFFFF0u, 0), 0 },
        { "Tolven stream of 65 MiB without CR", ZTCPServer::tolvenKind, "\x1B", size_t(65) << 20 },
        { "control stream of 65 MiB without CR", ZTCPServer::thirdPartyControlKind, "x", size_t(65) << 20 },
    };
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZLogCapture log;
        ZTCPRecordingListener listener;
        auto server = ZstartServer(c.kind, &listener);
        ASSERT_NE(server, nullptr);
        ZTestTCPClientPeer client(server->ZgetPort());
        ASSERT_TRUE(client.Zsend(c.start));
        const std::string chunk(1 << 20, 'z');
        for (size_t sent = 0; sent < c.streamBytes && client.Zsend(chunk); sent += chunk.size())
        {
        }

        EXPECT_TRUE(client.ZwaitForClose());
        EXPECT_TRUE(listener.messages().empty());
        const auto lines = log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const std::string& line)
                                { return line.find("exceeds the limit of 67108864 bytes") != std::string::npos; }));
        server->ZstopServer();
    }
}

TEST(ZTCPProcessor, dropsAMessageWhoseHandlingThrowsAndGoesOn)
{
    const ZScopedNetworkTiming timing(ZserverTiming());
    const ZScopedHandTicksOnly handTicks;
    ZLogCapture log;
    ZTCPRecordingListener listener;
    listener.answer = [](const ZTCPRecordingListener::Message& message, juce::MemoryBlock&, int& replyLength)
    {
        replyLength = 0;
        if (message.bytes
            == "\x1B"
               "BAD\r")
            throw std::runtime_error("listener failed");
    };
    auto server = ZstartServer(ZTCPServer::tolvenKind, &listener);
    ASSERT_NE(server, nullptr);
    ZTestTCPClientPeer client(server->ZgetPort());
    ASSERT_TRUE(client.Zsend("\x1B"
                             "BAD\r\x1B"
                             "GO"));
    ASSERT_TRUE(listener.waitForMessages(1));
    ASSERT_TRUE(client.Zsend("OD\r"));
    ASSERT_TRUE(listener.waitForMessages(2));

    EXPECT_EQ(delivered(listener),
              (std::vector<Delivered> { whole("\x1B"
                                              "BAD\r"),
                                        whole("\x1B"
                                              "GOOD\r") }));
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZTCPTolvenProcessor->run: Exception in Message Processing"),
              lines.end());
    server->ZstopServer();
}

TEST(ZTCPMessageCutter, neverHoldsMoreThanItsCap)
{
    // Socket-free: a cap just above the start size, and a stream that keeps growing the line.
    class Endless final : public ZTCPMessageCutter::Source
    {
    public:
        int ZreadStep(char* into, int capacity) override
        {
            std::fill(into, into + capacity, 'x');
            return capacity;
        }
    } endless;
    ZTCPMessageCutter cutter(ZTCPFraming::tolven, 4096);
    class EscapeFirst final : public ZTCPMessageCutter::Source
    {
    public:
        explicit EscapeFirst(Source& rest) : rest(rest) {}
        int ZreadStep(char* into, int capacity) override
        {
            if (first)
            {
                first = false;
                into[0] = 0x1B;
                return 1;
            }
            return rest.ZreadStep(into, capacity);
        }
        Source& rest;
        bool first = true;
    } source(endless);

    EXPECT_EQ(cutter.ZcutMessage(source), ZTCPMessageCutter::Cut::overCap);
    EXPECT_EQ(cutter.ZgetCapacity(), 4096u);
    EXPECT_EQ(cutter.ZgetHeld(), 0);
}
