#include "app/ZUtility.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
std::string bufferText(const char* buffer, int length)
{
    return std::string(buffer, static_cast<size_t>(length));
}

bool addNumeric(char* buffer, int size, int& position, const std::string& path, const std::string& value)
{
    return ZUtility::ZaddNextNumericSegmentToBuffer(buffer, size, position, path.data(), int(path.size()),
                                                    value.data(), int(value.size()));
}

bool addString(char* buffer, int size, int& position, const std::string& path, const std::string& value)
{
    return ZUtility::ZaddNextStringSegmentToBuffer(buffer, size, position, path.data(), int(path.size()),
                                                   value.data(), int(value.size()));
}

std::string hexOf(const std::string& bytes)
{
    return juce::String::toHexString(bytes.data(), int(bytes.size()), 0).toStdString();
}
} // namespace

TEST(ZUtility, twoNumericSegmentsAreJoinedBySemicolon)
{
    char buffer[64] = {};
    int position = 0;
    ASSERT_TRUE(addNumeric(buffer, sizeof(buffer), position, "/A", "1"));
    ASSERT_TRUE(addNumeric(buffer, sizeof(buffer), position, "/B", "2"));
    EXPECT_EQ(bufferText(buffer, position), "/A:1;/B:2\r");
}

TEST(ZUtility, numericThenStringSegment)
{
    char buffer[64] = {};
    int position = 0;
    ASSERT_TRUE(addNumeric(buffer, sizeof(buffer), position, "/A/B", "12"));
    ASSERT_TRUE(addString(buffer, sizeof(buffer), position, "/CTL/X", "ab"));
    EXPECT_EQ(bufferText(buffer, position), std::string("/A/B:12;/CTL/X:ab\0\r", 19));
}

TEST(ZUtility, segmentThatOverflowsByOneByteIsRefusedAndChangesNothing)
{
    // "/CTL/X" + ":" + "abc" + zero + CR = 12 bytes.
    char buffer[11];
    std::memset(buffer, 'q', sizeof(buffer));
    int position = 0;
    EXPECT_FALSE(addString(buffer, sizeof(buffer), position, "/CTL/X", "abc"));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(bufferText(buffer, sizeof(buffer)), std::string(11, 'q'));

    char exact[12];
    EXPECT_TRUE(addString(exact, sizeof(exact), position, "/CTL/X", "abc"));
    EXPECT_EQ(position, 12);

    char numeric[7];
    int p2 = 0;
    EXPECT_FALSE(addNumeric(numeric, sizeof(numeric), p2, "/A", "1234")); // needs 8
    EXPECT_EQ(p2, 0);
    EXPECT_FALSE(ZUtility::ZaddNextNumericSegmentToBuffer(nullptr, 10, p2, "/A", 2, "1", 1));
}

TEST(ZUtility, valueSegmentWritesTheDecimalValue)
{
    juce::HeapBlock<char> buffer(ZUtility::valueSegmentBufferSize, true);
    int position = 0;
    ASSERT_TRUE(ZUtility::ZaddNextValueSegmentToBuffer(buffer, position, "/Sys/Vol", -42));
    EXPECT_EQ(bufferText(buffer, position), "/Sys/Vol:-42\r");
}

TEST(ZUtility, splittingWalksEverySegment)
{
    const std::string message("/A:1;/CTL/X:a;b\0;/B:\r", 21);
    int position = 0;
    const char* path = nullptr;
    const char* value = nullptr;
    int pathLength = 0, valueLength = 0;
    const auto end = int(message.size());

    ASSERT_TRUE(ZUtility::ZgetNextSegmentFromBuffer(message.data(), end, position, path, pathLength, value, valueLength));
    EXPECT_EQ(std::string(path, size_t(pathLength)), "/A");
    EXPECT_EQ(std::string(value, size_t(valueLength)), "1");

    ASSERT_TRUE(ZUtility::ZgetNextSegmentFromBuffer(message.data(), end, position, path, pathLength, value, valueLength));
    EXPECT_EQ(std::string(path, size_t(pathLength)), "/CTL/X");
    EXPECT_EQ(std::string(value, size_t(valueLength)), "a;b") << "a string value keeps its semicolon";

    ASSERT_TRUE(ZUtility::ZgetNextSegmentFromBuffer(message.data(), end, position, path, pathLength, value, valueLength));
    EXPECT_EQ(std::string(path, size_t(pathLength)), "/B");
    EXPECT_EQ(value, nullptr) << "an empty value has no pointer";
    EXPECT_EQ(valueLength, 0);
    EXPECT_EQ(message[size_t(position)], '\r') << "the position rests on the final carriage return";

    EXPECT_FALSE(ZUtility::ZgetNextSegmentFromBuffer(message.data(), end, position, path, pathLength, value, valueLength));
    EXPECT_EQ(path, nullptr);
}

TEST(ZUtility, splittingRefusesMalformedSegments)
{
    struct Case
    {
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        { "A:1\r", "no leading slash" },
        { "/A;1:2\r", "semicolon before the colon" },
        { "/A", "no colon" },
        { "/A:12", "no terminator for a plain value" },
        { "/CTL:", "a string path with nothing after the colon" },
    };

    for (const auto& c : cases)
    {
        int position = 0;
        const char* path = nullptr;
        const char* value = nullptr;
        int pathLength = 7, valueLength = 7;
        EXPECT_FALSE(ZUtility::ZgetNextSegmentFromBuffer(c.text.data(), int(c.text.size()), position, path, pathLength,
                                                         value, valueLength))
            << c.why;
        EXPECT_EQ(position, 0) << c.why;
        EXPECT_EQ(pathLength, 0) << c.why;
        EXPECT_EQ(valueLength, 0) << c.why;
    }
}

TEST(ZUtility, stringValueWithoutZeroEndsBeforeTheLastByte)
{
    const std::string message = "/D_B/X:abcd";
    int position = 0;
    const char* path = nullptr;
    const char* value = nullptr;
    int pathLength = 0, valueLength = 0;
    ASSERT_TRUE(ZUtility::ZgetNextSegmentFromBuffer(message.data(), int(message.size()), position, path, pathLength,
                                                    value, valueLength));
    EXPECT_EQ(std::string(value, size_t(valueLength)), "abc");
    EXPECT_EQ(position, int(message.size()));
}

TEST(ZUtility, crc32MatchesTheStandardAndZlib)
{
    ZUtility::ZinitCRC32Table();
    const std::string check = "123456789";
    EXPECT_EQ(~ZUtility::ZcomputeCRC32(check.data(), check.size()), 0xCBF43926u);
    EXPECT_EQ(ZUtility::ZcomputeCRC32(check.data(), check.size()), ~0xCBF43926u);
    EXPECT_EQ(ZUtility::ZcomputeCRC32(nullptr, 0), 0xFFFFFFFFu);

    juce::Random random(1234);
    juce::MemoryBlock block(777);
    random.fillBitsRandomly(block.getData(), block.getSize());
    const auto ours = ~ZUtility::ZcomputeCRC32(block.getData(), block.getSize());

    juce::uint32 exitCode = 0;
    const auto theirs = ZrunPython("import zlib,binascii; print(zlib.crc32(binascii.unhexlify('"
                                       + juce::String::toHexString(block.getData(), int(block.getSize()), 0) + "')))",
                                   exitCode);
    ASSERT_EQ(exitCode, 0u) << theirs;
    EXPECT_EQ(juce::String(ours), theirs);
}

TEST(ZUtility, md5MatchesHashlibAndMd5sum)
{
    EXPECT_EQ(ZUtility::ZgetMD5HexText("", 0), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ZUtility::ZgetMD5HexText(nullptr, 0), "d41d8cd98f00b204e9800998ecf8427e");

    const std::string text = "Zanvor \xc3\xa9 message\n";
    juce::uint32 exitCode = 0;
    const auto theirs = ZrunPython("import hashlib,binascii; print(hashlib.md5(binascii.unhexlify('" + hexOf(text)
                                       + "')).hexdigest())",
                                   exitCode);
    ASSERT_EQ(exitCode, 0u);
    EXPECT_EQ(ZUtility::ZgetMD5HexText(text.data(), text.size()), theirs);
}

TEST(ZUtility, digestHashesAreTheFrameworkTextHashesOfTheHexText)
{
    const std::string data = "netlist bytes";
    const auto hex = ZUtility::ZgetMD5HexText(data.data(), data.size());

    juce::uint64 h64 = 0;
    juce::uint32 h32 = 0;
    for (auto c : hex.toStdString())
    {
        h64 = h64 * 101 + juce::uint64(c);
        h32 = h32 * 31 + juce::uint32(c);
    }

    EXPECT_EQ(juce::uint64(ZUtility::ZgetDataHash64(data.data(), data.size())), h64);
    EXPECT_EQ(juce::uint32(ZUtility::ZgetDataHash32(data.data(), data.size())), h32);
    EXPECT_EQ(ZUtility::ZgetDataHash64(data.data(), data.size()), hex.hashCode64());
    EXPECT_EQ(ZUtility::ZgetDataHash32(data.data(), data.size()), hex.hashCode());

    const juce::MemoryBlock block(data.data(), data.size());
    EXPECT_EQ(ZUtility::ZgetBlockHash64(block), ZUtility::ZgetDataHash64(data.data(), data.size()));
    EXPECT_EQ(ZUtility::ZgetBlockHash32(block), ZUtility::ZgetDataHash32(data.data(), data.size()));
}

TEST(ZUtility, versionComparisonFollowsItsThreeFieldRule)
{
    struct Case
    {
        const char* required;
        const char* actual;
        bool atLeast;
    };
    const Case cases[] = {
        { "1.2.3", "1.2.3", true },   { "1.2.3", "1.10.0", true }, { "1.2.3", "1.2", false },
        { "1.2.3", "1.2.2", false },  { "", "anything", true },    { "", "", true },
        { "1.0", "", false },         { "1_2-3", "1.2.3", true },  { "1.2.4", "1_2-3", false },
        { "4.13", "4.13.13", true },  { "4.13", "4.13.12", false }, { "2", "10", true },
        { "v2.0.0", "1.0.0", true }, // a field without a leading number counts 0
    };

    for (const auto& c : cases)
        EXPECT_EQ(ZUtility::ZisVersionAtLeast(c.required, c.actual), c.atLeast)
            << c.required << " vs " << c.actual;

    EXPECT_TRUE(ZUtility::ZisMajorVersionAtLeast("4.99", "4.0"));
    EXPECT_FALSE(ZUtility::ZisMajorVersionAtLeast("5.0", "4.99"));
}

TEST(ZUtility, textFromBytesStopsAtZeroOrFF)
{
    const unsigned char a[] = { 'a', 'b', 0, 'c' };
    const unsigned char b[] = { 'a', 0xFF, 'c' };
    const unsigned char c[] = { 0, 'x' };
    const unsigned char d[] = { 'x', 'y' };
    EXPECT_EQ(ZUtility::ZtextFromBytes(4, a), "ab");
    EXPECT_EQ(ZUtility::ZtextFromBytes(3, b), "a");
    EXPECT_EQ(ZUtility::ZtextFromBytes(2, c), "");
    EXPECT_EQ(ZUtility::ZtextFromBytes(2, d), "xy");
    EXPECT_EQ(ZUtility::ZtextFromBytes(2, nullptr), "");
}
