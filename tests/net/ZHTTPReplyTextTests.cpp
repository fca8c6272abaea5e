#include "app/ZTextUtilities.h"
#include "net/ZHTTPReplyText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
juce::String gathered(const std::vector<std::string>& pieces, size_t reserved)
{
    ZHTTPReplyText buffer;
    buffer.reserve(reserved);
    for (const auto& piece : pieces)
        buffer.append(piece.data(), piece.size());
    return buffer.take();
}
} // namespace

// The reply is written into the text's own storage as it arrives; whatever the pieces and
// however the storage grew, the text must read as the joined bytes would.
TEST(ZHTTPReplyText, readsAsTheJoinedBytesWhateverThePiecesAndTheGrowth)
{
    std::string large;
    for (int i = 0; i < 300000; ++i)
        large += char('a' + i % 26);
    const struct
    {
        const char* name;
        std::vector<std::string> pieces;
        size_t reserved;
    } cases[] = {
        { "nothing", {}, 0 },
        { "one piece", { "{\"g\":[-6.5]}" }, 0 },
        { "byte by byte, growing from nothing", { "a", "b", "c", "d", "e", "f", "g", "h", "i" }, 0 },
        { "announced length", { "12345", "67890" }, 10 },
        { "announced too short", { "12345", "67890", "abc" }, 4 },
        { "a character cut between pieces",
          { "gr\xC3",
            "\xA9"
            "en" },
          0 },
        { "not UTF-8", { "a\xFF", "b\x80" }, 0 },
        { "a large body in network-sized pieces",
          { large.substr(0, 16384), large.substr(16384, 100000), large.substr(116384) },
          0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string joined;
        for (const auto& piece : c.pieces)
            joined += piece;
        const auto text = gathered(c.pieces, c.reserved);
        EXPECT_EQ(text, ZtextFromUTF8Bytes(joined.data(), int(joined.size())));
        EXPECT_EQ(text.getNumBytesAsUTF8(), ZtextFromUTF8Bytes(joined.data(), int(joined.size())).getNumBytesAsUTF8());
    }
}

TEST(ZHTTPReplyText, aTakenTextIsNotTouchedByTheNextReply)
{
    ZHTTPReplyText buffer;
    buffer.append("first", 5);
    const auto first = buffer.take();
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(buffer.take(), "") << "taking empties the buffer";

    buffer.append("second reply", 12);
    const auto copy = first; // shares the storage the first reply was written into
    buffer.append(" and more", 9);
    EXPECT_EQ(first, "first");
    EXPECT_EQ(copy, "first");
    EXPECT_EQ(buffer.take(), "second reply and more");
}
