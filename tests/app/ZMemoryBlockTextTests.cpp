#include "app/ZMemoryBlockText.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <random>

using namespace ZMemoryBlockText;

namespace
{
juce::MemoryBlock randomBytes(std::mt19937& random, size_t size)
{
    juce::MemoryBlock block(size);
    for (size_t i = 0; i < size; ++i)
        block[i] = (char) (random() & 0xFF);
    return block;
}

/** The framework's comparison hands a null pointer to memcmp for empty blocks. */
bool sameBytes(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() && (a.getSize() == 0 || a == b);
}
} // namespace

TEST(ZMemoryBlockText, readsBackWhatTheFrameworkWritesAndReadsWhatItReads)
{
    std::mt19937 random(1234);
    for (size_t size : { 0, 1, 2, 3, 4, 5, 17, 255, 4096 })
    {
        const auto bytes = randomBytes(random, size);
        const auto text = ZtoText(bytes);
        EXPECT_EQ(text, bytes.toBase64Encoding());
        juce::MemoryBlock read("old", 3);
        ASSERT_TRUE(ZreadMemoryBlockText(text, read, "test")) << size;
        EXPECT_TRUE(sameBytes(read, bytes)) << size;
    }

    // Characters the framework skips (blanks, line ends) or takes as zero bits (",", "-") read the
    // same here as there.
    for (const char* text : { "3.ab c\nd", "2.,-:;", "4.+zz+zz+", "1.Zz" })
    {
        juce::MemoryBlock ours, theirs;
        ASSERT_TRUE(ZreadMemoryBlockText(text, ours, "test")) << text;
        ASSERT_TRUE(theirs.fromBase64Encoding(text)) << text;
        EXPECT_TRUE(sameBytes(ours, theirs)) << text;
    }
}

TEST(ZMemoryBlockText, refusesCountsAboveTheLimitOrBeyondTheCharacters)
{
    const std::pair<juce::String, const char*> refused[] = {
        // The framework would allocate two gigabytes for this one before it looked at the characters.
        { "2000000000.AAAA", "test: image data refused: byte count 2000000000 is above 2097152" },
        { "4.AAAAA", "test: image data refused: byte count 4 is more than the text carries" },
        { "2. A A", "test: image data refused: byte count 2 is more than the text carries" },
        { "AAAA", "test: image data refused: no byte count" },
        { "-1.AAAA", "test: image data refused: byte count \"-1\" is no number" },
        { ".AAAA", "test: image data refused: byte count \"\" is no number" },
        { "99999999999999999999999.A",
          "test: image data refused: byte count \"99999999999999999999999\" is no number" },
    };
    for (const auto& [text, line] : refused)
    {
        ZLogCapture log;
        juce::MemoryBlock block("old", 3);
        EXPECT_FALSE(ZreadMemoryBlockText(text, block, "test")) << text;
        EXPECT_EQ(block, juce::MemoryBlock("old", 3)) << text;
        EXPECT_EQ(log.lines(), std::vector<std::string> { line }) << text;
    }

    // The limit itself is taken, one byte more is not.
    juce::MemoryBlock atLimit((size_t) defaultMaximumBytes, true);
    juce::MemoryBlock read;
    EXPECT_TRUE(ZreadMemoryBlockText(ZtoText(atLimit), read, "test"));
    EXPECT_EQ(read.getSize(), (size_t) defaultMaximumBytes);
    juce::MemoryBlock aboveLimit((size_t) defaultMaximumBytes + 1, true);
    EXPECT_FALSE(ZreadMemoryBlockText(ZtoText(aboveLimit), read, "test"));
    EXPECT_EQ(read.getSize(), (size_t) defaultMaximumBytes);
}
