#include "net/ZTolvenBinaryMessage.h"
#include "net/ZTolvenNumericMessage.h"
#include "net/ZTolvenStringMessage.h"

#include "ZTestSupport.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
using Bytes = std::string;
using Segments = std::vector<std::pair<Bytes, Bytes>>;

Bytes frameOf(const ZTolvenMessage& message)
{
    return Bytes(message.ZgetBuffer(), size_t(message.ZgetLength()));
}

std::unique_ptr<ZTolvenMessage> messageOfKind(int kind)
{
    if (kind == ZTolvenMessage::stringValues)
        return std::make_unique<ZTolvenStringMessage>();
    if (kind == ZTolvenMessage::binaryValues)
        return std::make_unique<ZTolvenBinaryMessage>();
    return std::make_unique<ZTolvenNumericMessage>();
}

/** The frame the program builds for the command and segments. */
Bytes built(int kind, int command, const Segments& segments)
{
    auto message = messageOfKind(kind);
    EXPECT_TRUE(message->ZinitializeMessage(command));
    for (const auto& [path, value] : segments)
        EXPECT_GT(message->ZaddSegment(command, path.data(), int(path.size()), value.data(), int(value.size())), 0)
            << path;
    return frameOf(*message);
}

/** What the program reads from a received frame: its command, number and segments. */
struct Read
{
    bool accepted = false;
    int command = 0;
    juce::int64 number = 0;
    Segments segments;
};

Read readBack(int kind, const Bytes& frame)
{
    auto message = messageOfKind(kind);
    Read read;
    read.accepted = message->ZinterpretMessageBuffer(frame.data(), int(frame.size()));
    if (! read.accepted)
        return read;
    read.command = ZTolvenMessage::ZgetCommand(frame.data(), int(frame.size()));
    read.number = message->ZgetMessageNumber();
    const char *path = nullptr, *value = nullptr;
    int pathLength = 0, valueLength = 0;
    while (message->ZinterpretNextSegment(path, pathLength, value, valueLength))
        read.segments.emplace_back(Bytes(path, size_t(pathLength)),
                                   value != nullptr ? Bytes(value, size_t(valueLength)) : Bytes());
    return read;
}

juce::String hex(const Bytes& bytes)
{
    return juce::String::toHexString(bytes.data(), int(bytes.size()), 0);
}

juce::var segmentsAsJSON(const Segments& segments)
{
    juce::Array<juce::var> list;
    for (const auto& [path, value] : segments)
        list.add(juce::Array<juce::var> { hex(path), hex(value) });
    return list;
}

Bytes nonZeroBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(count, '\0');
    for (auto& b : bytes)
        b = char(1 + random() % 255);
    return bytes;
}

/** Runs tests/sim/tolven_codec.py over the cases; its verdict. */
juce::String independentVerdict(const juce::Array<juce::var>& cases)
{
    juce::uint32 exitCode = 0;
    const auto output =
        ZrunSimChecker(ZgetSourceTreeFolder().getChildFile("tests/sim/tolven_codec.py"), juce::var(cases), exitCode);
    EXPECT_EQ(exitCode, 0u) << output;
    return output;
}
} // namespace

TEST(ZTolvenMessage, framesAgreeByteForByteWithAnIndependentCodec)
{
    using M = ZTolvenMessage;
    Segments manySegments;
    for (int i = 0; i < 300; ++i)
        manySegments.emplace_back("/CPU/Logic/ControlIn/" + std::to_string(i % 128 + 1), std::to_string(i));
    Bytes mixed = nonZeroBytes(3000, 7);
    for (size_t i = 0; i < mixed.size(); i += 97)
        mixed[i] = '\0';

    const struct
    {
        int kind;
        int command;
        Segments segments;
    } built_[] {
        { M::numericValues, M::setCommand, { { "/Dev/Mute", "1" } } },
        { M::numericValues, M::keepAliveCommand, {} },
        { M::numericValues, M::setCommand, { { "/Dev/Mute", "1" }, { "/Dev/CurrentPreset", "12" } } },
        { M::numericValues, M::getCommand, { { "/Dev/Name", "" }, { "/Sys/Ip", "" } } },
        { M::numericValues, M::okCommand, manySegments },
        { M::stringValues, M::setStrCommand, { { "/Dev/Name", "Hall;Stage" } } },
        { M::stringValues, M::getStrCommand, { { "/Dev/Name", "" }, { "/Dev/Model", "" } } },
        { M::stringValues, M::setStrCommand, { { "/Dev/Name", "Caf\xc3\xa9 \xe2\x82\xac" } } },
        { M::binaryValues, M::uploadCommand, { { "/Dev/Netlist", Bytes("A\0", 2) } } },
        { M::binaryValues, M::uploadCommand, { { "/Dev/Netlist", Bytes(1, '\0') } } },
        { M::binaryValues, M::uploadCommand, { { "/Dev/Netlist", nonZeroBytes(254, 1) } } },
        { M::binaryValues, M::uploadCommand, { { "/Dev/Netlist", nonZeroBytes(255, 2) } } },
        { M::binaryValues, M::uploadCommand, { { "/Dev/Netlist", nonZeroBytes(508, 3) } } },
        { M::binaryValues, M::uploadCommand, { { "/Dev/Netlist", Bytes(300, '\0') } } },
        { M::binaryValues, M::downloadCommand, { { "/Dev/Netlist", "" } } },
        { M::binaryValues, M::uploadFileCommand, { { "/CPU/File/Upload[0 3000 3000]", mixed } } },
    };

    juce::Array<juce::var> cases;
    for (const auto& c : built_)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty("kind", c.kind);
        entry->setProperty("command", M::ZgetCommandWord(c.command));
        entry->setProperty("segments", segmentsAsJSON(c.segments));
        entry->setProperty("frame", hex(built(c.kind, c.command, c.segments)));
        cases.add(juce::var(entry));
    }

    // Received frames, read by the program and by the independent decoder.
    Bytes chopped = built(M::binaryValues, M::uploadCommand, { { "/Dev/Netlist", nonZeroBytes(40, 4) } });
    chopped.erase(chopped.size() - 10, 5);
    const std::pair<int, Bytes> received[] {
        { M::numericValues, "\x1BOk <12>/Dev/Mute:1\r" },
        { M::numericValues, "\x1BOk <12>\r" },
        { M::numericValues, Bytes("\x1BSetStr /Dev/Name:Hall;Stage\0\r", 30) },
        { M::stringValues, Bytes("\x1BSetStr /Dev/Name:Hall;Stage\0;/Dev/Model:X\0\r", 43) },
        { M::stringValues, "\x1BSetStr /Dev/Name:no zero\r" },
        { M::binaryValues, chopped },
        { M::numericValues, "\x1BOk <12\r" },
        { M::numericValues, "\x1BOk <1/Dev/Mute:1>\r" },
        { M::numericValues, "\x1BOk <12345678901>/Dev/Mute:1\r" },
        { M::numericValues, "\x1BOk <>/Dev/Mute:1\r" },
        { M::numericValues, "\x1BOk <4294967296>/Dev/Mute:1\r" },
        { M::numericValues, "\x1BOk /Dev/Mute\r" },
        { M::numericValues, "\x1BOk /Dev/Mute:1;no path:2\r" },
        { M::numericValues, "\x1BNope /Dev/Mute:1\r" },
    };
    for (const auto& [kind, frame] : received)
    {
        const auto read = readBack(kind, frame);
        auto* entry = new juce::DynamicObject();
        entry->setProperty("kind", kind);
        entry->setProperty("decode", hex(frame));
        if (read.accepted)
        {
            auto* program = new juce::DynamicObject();
            program->setProperty("command", read.command);
            program->setProperty("number", read.number);
            program->setProperty("segments", segmentsAsJSON(read.segments));
            entry->setProperty("program", juce::var(program));
        }
        else
            entry->setProperty("program", juce::var());
        cases.add(juce::var(entry));
    }

    EXPECT_EQ(independentVerdict(cases), "OK " + juce::String(cases.size()));
}

TEST(ZTolvenMessage, writesTheFramesOfItsExamplesExactly)
{
    using M = ZTolvenMessage;
    EXPECT_EQ(built(M::numericValues, M::setCommand, { { "/Dev/Mute", "1" } }), "\x1BSet /Dev/Mute:1\r");
    EXPECT_EQ(built(M::numericValues, M::keepAliveCommand, {}), "\x1BKeepAlive \r");
    EXPECT_EQ(built(M::numericValues, M::getCommand, { { "/Dev/Name", "" }, { "/Sys/Ip", "" } }),
              "\x1BGet /Dev/Name:;/Sys/Ip:\r");
    EXPECT_EQ(built(M::stringValues, M::getStrCommand, { { "/Dev/Name", "" } }),
              Bytes("\x1BGetStr /Dev/Name:\0\r", 20));

    const std::pair<Bytes, Bytes> stuffed[] {
        { Bytes("A\0", 2), "\x0F\x4C\x0C" },
        { Bytes(1, '\0'), "\x0C\x0C" },
    };
    for (const auto& [value, encoded] : stuffed)
        EXPECT_EQ(built(M::binaryValues, M::uploadCommand, { { "/Dev/Netlist", value } }),
                  "\x1BUpload /Dev/Netlist:" + encoded + "\r");

    // 254 non-zero bytes fill one block: code 255 (0xF2), the bytes XORed, then an empty last block.
    const auto full = nonZeroBytes(254, 9);
    std::vector<juce::uint8> encoded;
    ZTolvenBinaryMessage::ZencodeBinaryValue(full.data(), int(full.size()), encoded);
    ASSERT_EQ(encoded.size(), 256u);
    EXPECT_EQ(encoded.front(), 0xF2);
    EXPECT_EQ(encoded.back(), 0x0C);
    for (size_t i = 0; i < full.size(); ++i)
        ASSERT_EQ(encoded[i + 1], juce::uint8(full[i]) ^ 0x0D) << i;
    std::vector<juce::uint8> decoded;
    EXPECT_TRUE(ZTolvenBinaryMessage::ZdecodeBinaryValue(encoded.data(), int(encoded.size()), decoded));
    EXPECT_EQ(Bytes(decoded.begin(), decoded.end()), full);
}

namespace
{
/** The stuffing rule byte by byte as the class describes it: blocks cut at each 0x00 (dropped) or
    after 254 non-zero bytes, each written as its code (1 + length, 255 when full) and its bytes,
    everything XORed with 0x0D. */
std::vector<juce::uint8> stuffedByRule(const std::vector<juce::uint8>& in)
{
    std::vector<juce::uint8> out, block;
    const auto flush = [&](int code)
    {
        out.push_back(juce::uint8(code) ^ 0x0D);
        for (auto b : block)
            out.push_back(b ^ 0x0D);
        block.clear();
    };
    for (auto b : in)
    {
        if (b == 0)
            flush(int(block.size()) + 1);
        else
        {
            block.push_back(b);
            if (block.size() == 254)
                flush(255);
        }
    }
    flush(int(block.size()) + 1);
    return out;
}
} // namespace

// Values of every shape (empty, zeros at either end, runs around the full-block length, long random
// pieces) stuff as the rule says and come back unchanged, whether decoded into the message or
// straight into a caller's buffer, which is never written past its capacity.
TEST(ZTolvenMessage, stuffingFollowsTheBlockRuleAndDecodingIntoABufferStaysWithinIt)
{
    std::mt19937 random(76);
    std::vector<std::vector<juce::uint8>> values { {}, { 0 }, { 0, 0 }, { 7 }, { 7, 0 }, { 0, 7 } };
    for (int length : { 253, 254, 255, 508, 509, 1000 })
    {
        std::vector<juce::uint8> run(size_t(length), 0x41);
        values.push_back(run);
        run.back() = 0;
        values.push_back(run);
        run.front() = 0;
        values.push_back(run);
    }
    for (int length : { 4096, 1 << 20 })
    {
        std::vector<juce::uint8> noise(static_cast<size_t>(length));
        for (auto& b : noise)
            b = juce::uint8(random() % 256);
        values.push_back(noise);
    }

    for (const auto& value : values)
    {
        const auto what = "a value of " + std::to_string(value.size()) + " bytes";
        std::vector<juce::uint8> encoded;
        ZTolvenBinaryMessage::ZencodeBinaryValue(value.data(), int(value.size()), encoded);
        ASSERT_EQ(encoded, stuffedByRule(value)) << what;
        ASSERT_LE(int(encoded.size()), ZTolvenBinaryMessage::ZencodedSizeBound(int(value.size()))) << what;

        std::vector<juce::uint8> decoded;
        ASSERT_TRUE(ZTolvenBinaryMessage::ZdecodeBinaryValue(encoded.data(), int(encoded.size()), decoded)) << what;
        // The one value that does not come back: nothing at all reads as a single 0x00.
        const auto expected = value.empty() ? std::vector<juce::uint8> { 0 } : value;
        ASSERT_EQ(decoded, expected) << what;

        // Into a buffer: exactly big enough, and one byte short, with guard bytes behind it.
        for (const int shortBy : { 0, 1 })
        {
            const int capacity = int(expected.size()) - shortBy;
            std::vector<juce::uint8> buffer(size_t(capacity) + 16, 0xEE);
            int written = 0;
            const int size = ZTolvenBinaryMessage::ZdecodeBinaryValueInto(encoded.data(), int(encoded.size()),
                                                                          buffer.data(), capacity, written);
            if (shortBy == 0)
            {
                ASSERT_EQ(size, capacity) << what;
                ASSERT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin())) << what;
            }
            else
                ASSERT_EQ(size, ZTolvenBinaryMessage::tooLarge) << what;
            ASSERT_LE(written, capacity) << what;
            for (size_t k = size_t(capacity); k < buffer.size(); ++k)
                ASSERT_EQ(buffer[k], 0xEE) << what << ": written past the capacity at " << k;
        }
    }

    // A block that runs past the end: the bytes before it, as the message decoding keeps them.
    const std::vector<juce::uint8> cut { 0x0F, 0x4C, 0x10, 0x4C };
    std::vector<juce::uint8> buffer(8);
    int written = 0;
    EXPECT_EQ(ZTolvenBinaryMessage::ZdecodeBinaryValueInto(cut.data(), int(cut.size()), buffer.data(), 8, written),
              ZTolvenBinaryMessage::malformed);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(buffer[0], 'A');
    EXPECT_EQ(buffer[1], 0);
}

TEST(ZTolvenMessage, readsTheCommandOnlyOfACompleteFrameWithAKnownWord)
{
    for (int id = 1; id < ZTolvenMessage::numCommands; ++id)
    {
        const auto frame = "\x1B" + Bytes(ZTolvenMessage::ZgetCommandWord(id)) + " \r";
        EXPECT_EQ(ZTolvenMessage::ZgetCommand(frame.data(), int(frame.size())), id) << frame;
    }
    const Bytes notCommands[] { "\x1B* \r",
                                "\x1BSetX /Dev/Mute:1\r",
                                "Set /Dev/Mute:1\r",
                                "\x1BSet /Dev/Mute:1",
                                "\x1BSet\r",
                                "\x1B\r",
                                "\x1B",
                                "",
                                "\x1Bset \r",
                                "\x1BSetEthernetX \r" };
    for (const auto& frame : notCommands)
        EXPECT_EQ(ZTolvenMessage::ZgetCommand(frame.data(), int(frame.size())), 0) << frame;
    EXPECT_EQ(ZTolvenMessage::ZgetCommand(nullptr, 5), 0);
}

TEST(ZTolvenMessage, eachSubclassCarriesItsOwnCommandsAndOk)
{
    ZLogCapture log;
    using M = ZTolvenMessage;
    ZTolvenNumericMessage numeric;
    ZTolvenStringMessage text;
    ZTolvenBinaryMessage binary;
    for (int id = 1; id < M::numCommands; ++id)
    {
        EXPECT_EQ(numeric.ZinitializeMessage(id), id == M::okCommand || M::ZgetCommandKind(id) == M::numericValues)
            << id;
        EXPECT_EQ(text.ZinitializeMessage(id), id == M::okCommand || M::ZgetCommandKind(id) == M::stringValues) << id;
        EXPECT_EQ(binary.ZinitializeMessage(id), id == M::okCommand || M::ZgetCommandKind(id) == M::binaryValues) << id;
    }
    EXPECT_FALSE(numeric.ZinitializeMessage(M::anyCommand));
    EXPECT_FALSE(binary.ZinitializeMessage(M::anyCommand));
    ASSERT_TRUE(binary.ZinitializeMessage(M::uploadCommand));
    EXPECT_EQ(binary.ZaddSegment(M::uploadCommand, "/Dev/Netlist", "text"), 0);
    EXPECT_EQ(frameOf(binary), "\x1BUpload \r");
    EXPECT_EQ(binary.ZaddSegment(M::setCommand, "/Dev/Mute", "1"), 0);

    ZTolvenNumericMessage empty;
    EXPECT_EQ(empty.ZaddSegment(M::setCommand, "/Dev/Mute", "1"), 0) << "no frame yet";

    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string> { "ZTolvenNumericMessage::ZvalidateMessageCommandType: Invalid Command!",
                                    "ZTolvenBinaryMessage::ZvalidateMessageCommandType: Invalid Command!",
                                    "ZTolvenBinaryMessage::zwriteData: Binary message does not support string data",
                                    "ZTolvenMessage::ZaddSegment: error writing data value" }));
}

TEST(ZTolvenMessage, theConvenienceFormsNameTablePathsAndTheirCommands)
{
    ZTolvenNumericMessage set;
    ASSERT_TRUE(set.ZinitializeMessage(ZTolvenMessage::setCommand));
    EXPECT_EQ(set.ZaddSegment(ZTolvenMessage::setCommand, 33, "1"), 1);
    EXPECT_EQ(set.ZaddSegment("/Dev/CurrentPreset", "2"), 2);
    EXPECT_EQ(set.ZaddSegment(ZTolvenMessage::setCommand, 7, "10.0.0.1", 8), 3);
    EXPECT_EQ(frameOf(set), "\x1BSet /Dev/Mute:1;/Dev/CurrentPreset:2;/Sys/Ip:10.0.0.1\r");

    // A number outside the table, or the reserved one, has no path to write.
    EXPECT_EQ(set.ZaddSegment(ZTolvenMessage::setCommand, ZTolvenPathTable::reservedPath, "1"), 3);
    EXPECT_EQ(set.ZaddSegment(ZTolvenMessage::setCommand, ZTolvenPathTable::unknownPath, "1"), 3);

    ZTolvenBinaryMessage download;
    ASSERT_TRUE(download.ZinitializeMessage(ZTolvenMessage::downloadCommand));
    EXPECT_EQ(download.ZaddSegment(39), 1);
    EXPECT_EQ(frameOf(download),
              "\x1B"
              "Download /Dev/Netlist:\r");
}

TEST(ZTolvenMessage, refusesSegmentsThatWouldEndTheSegmentOrFrameEarly)
{
    using M = ZTolvenMessage;
    const struct
    {
        int kind;
        int command;
        Bytes path, value;
    } refused[] {
        { M::numericValues, M::setCommand, "/Dev/Name", "a;b" },
        { M::numericValues, M::setCommand, "/Dev/Name", "a\rb" },
        { M::numericValues, M::setCommand, "/Dev/Name", "a\x1BSet /Dev/Password:x" },
        { M::stringValues, M::setStrCommand, "/Dev/Name", Bytes("a\0b", 3) },
        { M::stringValues, M::setStrCommand, "/Dev/Name", "Hall\r\x1BSet /Dev/Password:1234" },
        { M::stringValues, M::setStrCommand, "/Dev/Name", "a\x1B" },
        { M::numericValues, M::setCommand, "/Dev/Na:me", "1" },
        { M::numericValues, M::setCommand, "/Dev/Na;me", "1" },
        { M::numericValues, M::setCommand, "/Dev/Na\rme", "1" },
        { M::numericValues, M::setCommand, "/Dev/Na\x1Bme", "1" },
        { M::numericValues, M::setCommand, Bytes("/Dev/Na\0me", 10), "1" },
        { M::stringValues, M::setStrCommand, "/Dev/Na:me", "x" },
        { M::binaryValues, M::uploadCommand, "/Dev/Net;list", "x" },
    };
    for (const auto& c : refused)
    {
        ZLogCapture log;
        auto message = messageOfKind(c.kind);
        ASSERT_TRUE(message->ZinitializeMessage(c.command));
        const Bytes first = c.kind == M::binaryValues ? Bytes() : Bytes("ok");
        ASSERT_EQ(message->ZaddSegment(c.command, "/Dev/Model", 10, first.data(), int(first.size())), 1);
        const auto before = frameOf(*message);

        EXPECT_EQ(
            message->ZaddSegment(c.command, c.path.data(), int(c.path.size()), c.value.data(), int(c.value.size())), 1)
            << hex(c.path) << " " << hex(c.value);
        EXPECT_EQ(frameOf(*message), before);
        EXPECT_EQ(log.lines(), std::vector<std::string> { "ZTolvenMessage::ZaddSegment: error writing data value" });

        const auto read = readBack(c.kind, frameOf(*message));
        EXPECT_EQ(read.segments.size(), 1u);
    }

    // Stuffed binary values hold any byte.
    const Bytes every("\0;\r\x1B:", 5);
    auto binary = messageOfKind(M::binaryValues);
    ASSERT_TRUE(binary->ZinitializeMessage(M::uploadCommand));
    EXPECT_EQ(binary->ZaddSegment(M::uploadCommand, "/Dev/Netlist", 12, every.data(), int(every.size())), 1);
    EXPECT_EQ(readBack(M::binaryValues, frameOf(*binary)).segments, (Segments { { "/Dev/Netlist", every } }));
}

TEST(ZTolvenMessage, resetsInPlaceWithinItsBudgetAndRefusesAnotherCommand)
{
    ZLogCapture log;
    ZTolvenBinaryMessage message;
    ASSERT_TRUE(message.ZinitializeMessage(ZTolvenMessage::uploadCommand));
    EXPECT_EQ(message.ZgetCapacity(), 128);
    const Bytes value(1000, 'x');
    ASSERT_EQ(message.ZaddSegment(ZTolvenMessage::uploadCommand, "/Dev/Netlist", value.data(), int(value.size())), 1);
    const int grown = message.ZgetCapacity();
    EXPECT_EQ(grown % 128, 0);
    EXPECT_GE(grown, message.ZgetLength());

    const auto before = frameOf(message);
    EXPECT_FALSE(message.ZresetMessage(ZTolvenMessage::downloadCommand));
    EXPECT_EQ(frameOf(message), before);
    EXPECT_EQ(log.lines(),
              std::vector<std::string> {
                  "ZTolvenMessage::ZresetMessage: reset a message to a different command is invalid" });

    for (int reset = 1; reset <= ZTolvenMessage::resetsInPlace; ++reset)
    {
        ASSERT_TRUE(message.ZresetMessage(ZTolvenMessage::uploadCommand));
        ASSERT_EQ(message.ZgetCapacity(), grown) << "reset " << reset;
    }
    EXPECT_EQ(frameOf(message), "\x1BUpload \r");
    EXPECT_EQ(message.ZgetSegmentCount(), 0);

    ASSERT_TRUE(message.ZresetMessage(ZTolvenMessage::uploadCommand));
    EXPECT_EQ(message.ZgetCapacity(), 128);
    EXPECT_EQ(frameOf(message), "\x1BUpload \r");
    ASSERT_TRUE(message.ZresetMessage(ZTolvenMessage::uploadCommand));
    EXPECT_EQ(message.ZgetCapacity(), 128);
}

TEST(ZTolvenMessage, decodesAChoppedBinaryValueUpToTheBlockThatRunsPastTheEnd)
{
    ZLogCapture log;
    // Blocks "AB" then a block that claims 5 bytes where 2 are left.
    const std::vector<juce::uint8> plain { 3, 'A', 'B', 6, 'C', 'D' };
    std::vector<juce::uint8> encoded;
    for (const auto b : plain)
        encoded.push_back(b ^ 0x0D);
    std::vector<juce::uint8> decoded;
    EXPECT_FALSE(ZTolvenBinaryMessage::ZdecodeBinaryValue(encoded.data(), int(encoded.size()), decoded));
    EXPECT_EQ(Bytes(decoded.begin(), decoded.end()), Bytes("AB\0", 3));
    EXPECT_EQ(log.lines(),
              std::vector<std::string> {
                  "ZTolvenBinaryMessage::zdecodeBuffer: Got unexpected encoded message! message chopped" });
}

TEST(ZTolvenMessage, parsesTheRangeBehindAFilePath)
{
    const struct
    {
        const char* text;
        bool accepted;
        std::vector<juce::int64> numbers;
        int position;
    } cases[] {
        { "/CPU/File/Upload[0 1048576 3000000]", true, { 0, 1048576, 3000000 }, 16 },
        { "/CPU/File/Upload[1048576\t2097152\n3000000]", true, { 1048576, 2097152, 3000000 }, 16 },
        { "/CPU/File/Upload[5 5 10]", false, { 5, 5, 10 }, 16 },
        { "/CPU/File/Upload[9 5 10]", false, { 9, 5, 10 }, 16 },
        { "/CPU/File/Upload[0 1048577 3000000]", false, { 0, 1048577, 3000000 }, 16 },
        { "/CPU/File/Upload[0 10 5]", false, { 0, 10, 5 }, 16 },
        { "/CPU/File/Upload[-9223372036854775808 9223372036854775807 9223372036854775807]",
          false,
          { std::numeric_limits<juce::int64>::min(), std::numeric_limits<juce::int64>::max(),
            std::numeric_limits<juce::int64>::max() },
          16 },
        { "/CPU/File/Upload[0 1048576 3000000", false, {}, -1 },
        { "/CPU/File/Upload[0 1]", false, {}, 21 },
        // The first "[" opens the range; what lies between is read as C reads numbers.
        { "/a[x][0 10 20]", true, { 0, 10, 20 }, 2 },
        { "]", false, {}, 1 },
    };
    for (const auto& c : cases)
    {
        juce::Array<juce::int64> numbers;
        int position = -1;
        EXPECT_EQ(ZTolvenMessage::ZparseRangeSuffix(c.text, int(std::strlen(c.text)), numbers, position), c.accepted)
            << c.text;
        EXPECT_EQ(std::vector<juce::int64>(numbers.begin(), numbers.end()), c.numbers) << c.text;
        EXPECT_EQ(position, c.position) << c.text;
    }
}
