#include "ZIdentityTestSupport.h"
#include "app/ZUtility.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <cstring>
#include <thread>
#include <vector>

using ZIdentityTest::written;

namespace
{
using Bytes = std::vector<juce::uint8>;

Bytes bytesOf(const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const juce::uint8*>(block.getData());
    return Bytes(data, data + block.getSize());
}

/** The framing and checksum settings of one identity, set through the dialogs' setters. */
struct Framing
{
    int stringFormat = 0;
    int startType = 0;
    int startRaw = 0;
    int endType = 0;
    int endRaw = 0;
    int checkSum = 0;
    int checkSumStart = -1;
    int checkSumLength = -1;
};

void frame(ZDSP3rdPartyParameterID& identity, const Framing& f)
{
    bool changed = false;
    identity.ZsetStringFormat(f.stringFormat, changed);
    identity.ZsetStartType(f.startType, changed);
    identity.ZsetStartRaw((juce::uint8) f.startRaw, changed);
    identity.ZsetEndType(f.endType, changed);
    identity.ZsetEndRaw((juce::uint8) f.endRaw, changed);
    identity.ZsetCheckSum(f.checkSum, changed);
    identity.ZsetCheckSumStart(f.checkSumStart, changed);
    identity.ZsetCheckSumLength(f.checkSumLength, changed);
}

/** The checksum field in the other form devices send: unsigned sums, most significant byte first;
    kind 3 from the whole sum. Written from the description of that form, not from the code. */
Bytes withDeviceForm(Bytes message, int kind, int start, int length, int startLength, int endLength)
{
    const int n = (int) message.size();
    if (kind == 3)
    {
        const int c = n - endLength - 1;
        juce::uint32 sum = 0;
        for (int i = 0; i < c; ++i)
            sum += message[(size_t) i];
        message[(size_t) c] = (juce::uint8) (sum % 96 + 32);
        return message;
    }

    const int p = start - 1;
    juce::uint32 sum = 0;
    for (int i = kind == 1 ? 0 : startLength; i < n - endLength; ++i)
        if (i < p || i >= p + length)
            sum += message[(size_t) i];
    for (int i = 0; i < length; ++i)
        message[(size_t) (p + length - 1 - i)] = i < 4 ? (juce::uint8) (sum >> (8 * i)) : 0;
    return message;
}
} // namespace

TEST(ZDSP3rdPartyParameterIDTest, newIdentityHasItsDefaultsAndWritesTheAlwaysAttributes)
{
    ZDSP3rdPartyParameterID identity;
    EXPECT_EQ(identity.ZgetValueFormat(), 0);
    EXPECT_TRUE(identity.ZgetWriteEnable());
    EXPECT_FALSE(identity.ZgetReadEnable());
    EXPECT_TRUE(identity.ZgetTCPKeep());
    EXPECT_EQ(identity.ZgetCheckSumStart(), -1);
    EXPECT_EQ(written(identity), "\n<THIRD_PARTY_CONTROL IP=\"\" PORT=\"0\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\" "
                                 "WRITE_ENABLE=\"TRUE\" STRING_FORMAT=\"0\" VALUE_FORMAT=\"0\">\n</THIRD_PARTY_CONTROL>");

    // A stored element without VALUE_FORMAT means a decimal text; without WRITE_ENABLE no writes.
    ZDSP3rdPartyParameterID loaded;
    ASSERT_TRUE(loaded.ZloadXML(*ZModelTest::parse("<THIRD_PARTY_CONTROL IP=\"1.2.3.4\"/>")));
    EXPECT_EQ(loaded.ZgetValueFormat(), 1);
    EXPECT_FALSE(loaded.ZgetWriteEnable());
    EXPECT_FALSE(loaded.ZgetTCPKeep());
    EXPECT_TRUE(loaded.ZgetPeriodicRead());

    ZDSP3rdPartyParameterID other;
    EXPECT_TRUE(identity.ZisEqual(other));
    other.ZgetParamKey();
    EXPECT_FALSE(identity.ZisEqual(other));
    EXPECT_FALSE(identity.ZisEqual(ZDSPGenericParameterID()));
}

TEST(ZDSP3rdPartyParameterIDTest, rawTextsBecomeFramedBytesOrAreRefusedWhole)
{
    struct Case
    {
        Framing framing;
        const char* text;
        bool converts;
        Bytes bytes;
        std::vector<const char*> tokens;
    };
    const Case cases[] = {
        { { 1 }, "01 02  ff ", true, { 0x01, 0x02, 0xFF }, { "01", "02", "ff" } },
        { { 1 }, "01 100", false, {}, {} },
        { { 1 }, "0x41 g1\tz", true, { 0x41, 0x01 }, { "0x41", "g1\tz" } },
        { { 1 }, "zz 00000000000000000000000000000000ff", true, { 0x00, 0xFF }, { "zz", "00000000000000000000000000000000ff" } },
        { { 1 }, "1ff", false, {}, {} },
        { { 2 }, ",0x1F,,a,", true, { 0x1F, 0x0A }, { "0x1F", "a" } },
        { { 3 }, "7\t 255 +3", true, { 7, 255, 3 }, { "7\t", "255", "+3" } },
        { { 3 }, "256", false, {}, {} },
        { { 3 }, "x 12x", true, { 0, 12 }, { "x", "12x" } },
        { { 4 }, "1,2,3", true, { 1, 2, 3 }, { "1", "2", "3" } },
        { { 4 }, "1,-1", false, {}, {} },
        { { 4 }, " -0, 99999999999999999999999", false, {}, {} },
        { { 5 }, "1", false, {}, {} },
        { { -1 }, "1", false, {}, {} },
        { { 0, 0, 0, 3 }, "PWR", true, { 0x50, 0x57, 0x52, 0x0D, 0x0A }, { "P", "W", "R" } },
        { { 0, 1, 0x02, 4, 0x03 }, "\xc3\xa9", true, { 0x02, 0xC3, 0xA9, 0x03 }, { "\xc3\xa9" } },
        { { 0, 1, 0x02, 2 }, "", true, {}, {} },
        { { 4, 0, 0, 1 }, "16,32,0,48", true, { 0x10, 0x20, 0x00, 0x30, 0x0D }, { "16", "32", "0", "48" } },
        { { 0, 0, 0, 9 }, "A", true, { 0x41 }, { "A" } }, // an unknown end type adds nothing
    };

    for (const auto& c : cases)
    {
        ZDSP3rdPartyParameterID identity;
        frame(identity, c.framing);
        const auto text = juce::String::fromUTF8(c.text);
        juce::MemoryBlock bytes("old", 3);
        juce::StringArray tokens { "stale" };
        EXPECT_EQ(identity.ZconvertRawText(text, bytes, tokens, true), c.converts) << c.text;
        EXPECT_EQ(bytesOf(bytes), c.converts ? c.bytes : (Bytes { 'o', 'l', 'd' })) << c.text;
        ASSERT_EQ(tokens.size(), (int) c.tokens.size()) << c.text;
        for (int i = 0; i < tokens.size(); ++i)
            EXPECT_EQ(tokens[i], juce::String::fromUTF8(c.tokens[(size_t) i])) << c.text;
    }

    ZDSP3rdPartyParameterID plain;
    frame(plain, { 0, 0, 0, 3 });
    EXPECT_EQ(plain.ZgetEndByte(), 0x0A);
    EXPECT_EQ(plain.ZgetEndLength(), 2);

    // The limit counts UTF-8 bytes: 1024 convert, 1025 do not, and the old bytes stay.
    const auto limit = juce::String::repeatedString("a", 1022) + juce::String::fromUTF8("\xc3\xa9");
    juce::MemoryBlock bytes;
    juce::StringArray tokens;
    ASSERT_TRUE(plain.ZconvertRawText(limit, bytes, tokens, false));
    EXPECT_EQ(bytes.getSize(), 1026u);
    EXPECT_TRUE(tokens.isEmpty());
    EXPECT_FALSE(plain.ZconvertRawText(limit + "b", bytes, tokens, false));
    EXPECT_EQ(bytes.getSize(), 1026u);
}

TEST(ZDSP3rdPartyParameterIDTest, checksumsAreWrittenInTheDevicesFormAtTheirPlace)
{
    struct Case
    {
        Framing framing;
        const char* text;
        Bytes bytes;
    };
    const Case cases[] = {
        // One-byte field at position 3 of 10 20 00 30 before a carriage return.
        { { 1, 0, 0, 1, 0, 1, 3, 1 }, "10 20 00 30", { 0x10, 0x20, 0x60, 0x30, 0x0D } },
        // The byte before the end: (0x41 + 0x42) modulo 96 + 32.
        { { 1, 0, 0, 1, 0, 3 }, "41 42 00", { 0x41, 0x42, 0x43, 0x0D } },
        // Signed bytes, least significant first: 0x02 + 0x90 + 0xF0 = 2 - 112 - 16 = -126.
        { { 1, 1, 0x02, 0, 0, 1, 4, 2 }, "90 f0 00 00", { 0x02, 0x90, 0xF0, 0x82, 0xFF } },
        // Kind 2 leaves out the start byte: 0x90 + 0xF0 = -128.
        { { 1, 1, 0x02, 0, 0, 2, 4, 2 }, "90 f0 00 00", { 0x02, 0x90, 0xF0, 0x80, 0xFF } },
        // A field longer than the 32-bit sum: bytes past the fourth are zero. -86 - 86 = 0xFFFFFF54.
        { { 1, 0, 0, 0, 0, 1, 3, 6 }, "aa aa 11 11 11 11 11 11", { 0xAA, 0xAA, 0x54, 0xFF, 0xFF, 0xFF, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        ZDSP3rdPartyParameterID identity;
        frame(identity, c.framing);
        bool changed = false;
        identity.ZsetWriteRaw(c.text, changed);
        EXPECT_EQ(bytesOf(identity.ZgetWriteBytes()), c.bytes) << c.text;
        EXPECT_TRUE(identity.ZverifyChecksum(identity.ZgetWriteBytes())) << c.text;
    }

    // A field that does not lie between the start byte and the end bytes is refused, message unchanged.
    ZDSP3rdPartyParameterID misplaced;
    frame(misplaced, { 1, 1, 0x02, 1, 0, 1, 1, 1 });
    Bytes message { 0x02, 0x10, 0x0D };
    EXPECT_FALSE(misplaced.ZapplyChecksum(message.data(), (int) message.size()));
    EXPECT_EQ(message, (Bytes { 0x02, 0x10, 0x0D }));
    EXPECT_FALSE(misplaced.ZverifyChecksum(message.data(), (int) message.size()));
    frame(misplaced, { 1, 1, 0x02, 1, 0, 1, 2, 3 });
    EXPECT_FALSE(misplaced.ZapplyChecksum(message.data(), (int) message.size()));
    EXPECT_FALSE(misplaced.ZapplyChecksum(message.data(), 0));
}

TEST(ZDSP3rdPartyParameterIDTest, everyChecksumKindAndWidthAcceptsBothFormsAndRefusesACorruptByte)
{
    struct Layout
    {
        int kind, start, length, startType, endType;
    };
    const Layout layouts[] = {
        { 1, 2, 1, 0, 0 }, { 1, 3, 2, 1, 1 }, { 1, 2, 3, 0, 3 }, { 1, 4, 4, 1, 3 }, { 1, 2, 5, 0, 2 },
        { 2, 2, 1, 1, 0 }, { 2, 3, 2, 1, 3 }, { 2, 2, 3, 1, 1 }, { 2, 5, 4, 1, 0 },
        { 3, -1, 1, 0, 0 }, { 3, -1, 1, 1, 1 }, { 3, -1, 1, 0, 3 },
    };
    // Bytes with the top bit set make the signed and unsigned sums differ.
    const char* const texts[] = { "81 f2 00 00 00 00 00 77 c0 c1", "7f 00 00 00 00 00 00 80 fe ff ff 12",
                                  "ff ff ff ff ff ff ff ff ff" };

    for (const auto& layout : layouts)
        for (const auto* text : texts)
        {
            ZDSP3rdPartyParameterID identity;
            frame(identity, { 1, layout.startType, 0x9F, layout.endType, 0, layout.kind, layout.start, layout.length });
            const auto label = testing::Message() << "kind " << layout.kind << " field " << layout.start << "/"
                                                  << layout.length << " over " << text;
            juce::MemoryBlock message;
            bool changed = false;
            identity.ZsetWriteRaw(text, changed);
            ASSERT_TRUE(identity.ZbuildPlainWriteMessage(message)) << label;
            const auto own = bytesOf(message);
            EXPECT_TRUE(identity.ZverifyChecksum(own.data(), (int) own.size())) << label;

            const auto deviceForm = withDeviceForm(own, layout.kind, layout.start, layout.length,
                                                   identity.ZgetStartLength(), identity.ZgetEndLength());
            EXPECT_TRUE(identity.ZverifyChecksum(deviceForm.data(), (int) deviceForm.size())) << label;
            if (layout.kind != 3 && layout.length > 1 && own != deviceForm)
            {
                EXPECT_NE(own, deviceForm) << label; // the two forms really differ here
            }

            // A changed payload byte (here one right after the start byte, outside every field) fails.
            for (const auto& form : { own, deviceForm })
            {
                auto corrupt = form;
                const size_t at = identity.ZgetStartLength() + (layout.kind == 3 || layout.start > 2 ? 0 : layout.length + 1);
                corrupt[at] = (juce::uint8) (corrupt[at] + 1);
                EXPECT_FALSE(identity.ZverifyChecksum(corrupt.data(), (int) corrupt.size())) << label;
            }
        }
}

TEST(ZDSP3rdPartyParameterIDTest, valuesEncodeAndDecodeByFormat)
{
    struct Case
    {
        int format, decimals, length;
        juce::int32 value;
        bool encodes;
        const char* encoded; // the bytes as a text with \x escapes
        juce::int32 decoded;
    };
    const Case cases[] = {
        { 5, 0, 3, 9216, true, "\x21\x20\x20", 9216 },
        { 5, 0, 2, 9216, true, "\x20\x20", 0 },             // the top digit does not fit
        { 5, 0, 1, -1, true, "\x1f", -1 },                  // (-1 rem 96) + 32 = 31; 31 - 32 = -1
        { 1, 2, 6, 1234, true, "012.34", 1234 },
        { 1, 2, 6, -5, true, "-00.05", -5 },
        { 1, 0, 4, -5, true, "-005", -5 },
        { 1, 0, 2, 12345, true, "12", 12 },                 // the first characters of the text
        { 1, 4, 8, 123456, true, "012.3456", 123456 },
        { 1, 3, 5, 7, true, "0.007", 7 },
        { 1, -2, 3, 7, true, "007", 7 },
        { 2, 0, 4, -2, true, "\xff\xff\xff\xfe", -2 },
        { 3, 0, 2, 70000, true, "\x11\x70", 4464 },
        { 4, 0, 1, 255, true, "\xff", -1 },
        { 2, 0, 3, 1, false, "", 0 },
        { 3, 0, 4, 1, false, "", 0 },
        { 4, 0, 2, 1, false, "", 0 },
        { 6, 0, 4, 1, false, "", 0 },
        { 1, 0, 0, 1, false, "", 0 },
    };

    for (const auto& c : cases)
    {
        ZDSP3rdPartyParameterID identity;
        bool changed = false;
        identity.ZsetDecimal(c.decimals, changed);
        std::vector<juce::uint8> buffer((size_t) std::max(c.length, 1) + 1, 0xEE);
        const auto label = testing::Message() << "format " << c.format << " length " << c.length << " value " << c.value;
        EXPECT_EQ(identity.ZencodeRawValue(c.format, buffer.data(), c.length, c.value), c.encodes) << label;
        EXPECT_EQ(buffer.back(), 0xEE) << label; // nothing past the field
        if (! c.encodes)
            continue;

        EXPECT_EQ(std::string((const char*) buffer.data(), (size_t) c.length), c.encoded) << label;
        juce::int32 decoded = 99;
        EXPECT_TRUE(identity.ZdecodeRawValue(c.format, buffer.data(), c.length, decoded)) << label;
        EXPECT_EQ(decoded, c.decoded) << label;
    }

    // Decimal texts as replies send them.
    struct Text
    {
        int decimals;
        const char* text;
        juce::int32 value;
    };
    const Text texts[] = { { 2, " 12.3456", 1234 }, { 1, "-0.19", -1 }, { 0, "  +42 dB", 42 }, { 0, "dB", 0 },
                           { 0, "99999999999", 2147483647 }, { 3, "-1e300", -2147483647 - 1 }, { 2, "0.29", 29 }, { 4, "12.34569", 123456 }, { 2, "-1.005", -100 } };
    for (const auto& t : texts)
    {
        ZDSP3rdPartyParameterID identity;
        bool changed = false;
        identity.ZsetDecimal(t.decimals, changed);
        juce::int32 value = 99;
        EXPECT_TRUE(identity.ZdecodeRawValue(1, (const juce::uint8*) t.text, (int) std::strlen(t.text), value)) << t.text;
        EXPECT_EQ(value, t.value) << t.text;
    }
}

TEST(ZDSP3rdPartyParameterIDTest, repliesMatchTheResultOutsideTheValueAndChecksumFields)
{
    ZDSP3rdPartyParameterID identity;
    bool changed = false;
    identity.ZsetEndType(1, changed);
    identity.ZsetReadEnable(true, changed);
    identity.ZsetValueFormat(1, changed);
    identity.ZsetReadRaw("VOL?", changed);
    identity.ZsetReadResultRaw("VOL=000", changed);
    ASSERT_TRUE(identity.ZsetReadResultValueStart(5, changed));
    ASSERT_TRUE(identity.ZsetReadResultValueLength(3, changed));

    struct Case
    {
        const char* reply;
        bool read;
        juce::int32 value;
    };
    const Case cases[] = {
        { "VOL=042\r", true, 42 },   { "VOL=-7\r", true, -7 },   // a shorter text runs to the end byte
        { "VOL=1234\r", false, 0 },  // longer than the result bytes
        { "VAL=042\r", false, 0 },   { "VOL=", false, 0 },       { "", false, 0 },
    };
    for (const auto& c : cases)
    {
        juce::int32 value = 555;
        EXPECT_EQ(identity.ZreadValueFromReply(c.reply, (int) std::strlen(c.reply), value), c.read) << c.reply;
        EXPECT_EQ(value, c.read ? c.value : 555) << c.reply;
    }

    // Binary replies with a checksum: the value field and the checksum field may differ.
    ZDSP3rdPartyParameterID binary;
    frame(binary, { 1, 1, 0x02, 4, 0x03, 1, 5, 1 });
    binary.ZsetReadEnable(true, changed);
    binary.ZsetValueFormat(3, changed);
    binary.ZsetReadResultRaw("a1 00 00 00", changed);
    ASSERT_TRUE(binary.ZsetReadResultValueStart(3, changed));
    Bytes reply { 0x02, 0xA1, 0x01, 0x02, 0x00, 0x03 };
    ASSERT_TRUE(binary.ZapplyChecksum(reply.data(), (int) reply.size()));
    juce::int32 value = 0;
    EXPECT_TRUE(binary.ZreadValueFromReply(reply.data(), (int) reply.size(), value));
    EXPECT_EQ(value, 0x0102);
    reply[3] ^= 0x10; // the checksum no longer holds
    EXPECT_FALSE(binary.ZreadValueFromReply(reply.data(), (int) reply.size(), value));

    // An unknown value format reads 0 and fails.
    ZDSP3rdPartyParameterID unknown;
    unknown.ZsetReadResultRaw("ab", changed);
    unknown.ZsetValueFormat(7, changed);
    ASSERT_TRUE(unknown.ZsetReadResultValueStart(1, changed));
    value = 5;
    EXPECT_FALSE(unknown.ZreadValueFromReply("ab", 2, value));
    EXPECT_EQ(value, 0);

    juce::MemoryBlock buffer;
    int length = 0;
    bool hasEnd = false;
    juce::uint8 endByte = 0;
    ASSERT_TRUE(binary.ZprepareReplyBuffer(buffer, length, hasEnd, endByte));
    EXPECT_EQ(length, 6);
    EXPECT_GE(buffer.getSize(), 6u);
    EXPECT_TRUE(hasEnd);
    EXPECT_EQ(endByte, 0x03);
}

TEST(ZDSP3rdPartyParameterIDTest, writeMessagesCarryTheValueAndVerifyWithTheProgramsOwnCheck)
{
    ZDSP3rdPartyParameterID identity;
    frame(identity, { 1, 1, 0xAA, 1, 0, 2, 2, 2 });
    bool changed = false;
    identity.ZsetValueFormat(2, changed);
    identity.ZsetWriteRaw("00 00 10 00 00 00 00", changed);
    ASSERT_TRUE(identity.ZsetWriteValueStart(5, changed));

    juce::MemoryBlock message("leftover bytes that are longer than the message", 48);
    ASSERT_TRUE(identity.ZbuildWriteMessage(message, -300));
    const Bytes expectedValue { 0xFF, 0xFF, 0xFE, 0xD4 };
    const auto bytes = bytesOf(message);
    ASSERT_EQ(bytes.size(), 9u);
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 8), expectedValue);
    EXPECT_TRUE(identity.ZverifyChecksum(message));

    ASSERT_TRUE(identity.ZbuildPlainWriteMessage(message));
    EXPECT_EQ(bytesOf(message), bytesOf(identity.ZgetWriteBytes()));
    EXPECT_FALSE(identity.ZbuildReadMessage(message)); // no read bytes: nothing to check or send
    EXPECT_EQ(message.getSize(), 0u);

    // A value field that does not fit is left out; a wrong length for the format fails.
    ASSERT_TRUE(identity.ZsetWriteValueLength(4, changed));
    EXPECT_FALSE(identity.ZsetWriteValueStart(7, changed));
    identity.ZsetValueFormat(3, changed); // length 2 now
    ASSERT_TRUE(identity.ZsetWriteValueLength(3, changed));
    EXPECT_FALSE(identity.ZbuildWriteMessage(message, 1));
}

TEST(ZDSP3rdPartyParameterIDTest, keyAddressAndDeviceIDFollowTheMessagesAndTheAddress)
{
    ZDSP3rdPartyParameterID identity;
    identity.ZsetIPAddress("192.168.1.20");
    identity.ZsetPort(23);
    bool changed = false;
    identity.ZsetWriteRaw("SET", changed);
    identity.ZupdateParamKey();
    EXPECT_EQ((juce::uint64) identity.ZgetDeviceID(), 0xC0FF011400000017ULL);
    EXPECT_EQ(identity.ZgetParamKey(), ZUtility::ZgetMD5HexText("SET", 3).hashCode64()); // no read bytes
    EXPECT_EQ(identity.ZupdateAddress(), ZUtility::ZgetMD5HexText("", 0).hashCode());

    identity.ZsetReadRaw("GET", changed); // updates both caches
    EXPECT_EQ(identity.ZgetParamKey(), ZUtility::ZgetMD5HexText("GET", 3).hashCode64());
    EXPECT_EQ(identity.ZgetAddress(), ZUtility::ZgetMD5HexText("GET", 3).hashCode());

    identity.ZsetIPAddress("bad");
    identity.ZsetPort(0xFFFFFFFF);
    identity.ZupdateParamKey();
    EXPECT_EQ((juce::uint64) identity.ZgetDeviceID(), 0x00FF0000FFFFFFFFULL);

    // The string format converts every text again (the hex digit of "GET" is one byte) and updates the caches.
    identity.ZsetStringFormat(1, changed);
    const juce::uint8 converted[] { 0x0E };
    EXPECT_EQ(bytesOf(identity.ZgetReadBytes()), Bytes { 0x0E });
    EXPECT_EQ(identity.ZgetParamKey(), ZUtility::ZgetMD5HexText(converted, 1).hashCode64());
    EXPECT_EQ(identity.ZgetAddress(), ZUtility::ZgetMD5HexText(converted, 1).hashCode());
}

TEST(ZDSP3rdPartyParameterIDTest, settersKeepTheFieldsInsideTheMessagesAndOfferTheDialogsLimits)
{
    ZDSP3rdPartyParameterID identity;
    bool changed = false;
    frame(identity, { 1, 1, 0x02, 1 });
    identity.ZsetWriteRaw("01 02 03 04 05 06", changed); // 8 bytes with start and end
    identity.ZsetValueFormat(1, changed);
    EXPECT_EQ(identity.ZgetWriteValueLength(), 4); // below 1 became 4
    EXPECT_EQ(identity.ZgetReadResultValueLength(), 4);
    ASSERT_TRUE(identity.ZsetWriteValueStart(3, changed));
    EXPECT_TRUE(changed);

    int lowStart = 0, highStart = 0, lowLength = 0, highLength = 0;
    ASSERT_TRUE(identity.ZgetWriteValueLimits(lowStart, highStart, lowLength, highLength));
    EXPECT_EQ(lowStart, 2);
    EXPECT_EQ(highStart, 8 - 1 - 3);
    EXPECT_EQ(lowLength, 1);
    EXPECT_EQ(highLength, 8 - 1 - 3 + 1);
    EXPECT_FALSE(identity.ZgetReadResultValueLimits(lowStart, highStart, lowLength, highLength)); // no result bytes

    identity.ZsetValueFormat(5, changed);
    EXPECT_EQ(identity.ZgetWriteValueLength(), 3);
    ASSERT_TRUE(identity.ZgetWriteValueLimits(lowStart, highStart, lowLength, highLength));
    EXPECT_EQ(highStart, 8 - 1 - 2);
    EXPECT_EQ(lowLength, 3);
    EXPECT_EQ(highLength, 3);

    // A value field past the end is refused; a shorter write text clears the field.
    EXPECT_FALSE(identity.ZsetWriteValueStart(7, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(identity.ZgetWriteValueStart(), 3);
    identity.ZsetWriteRaw("01", changed);
    EXPECT_EQ(identity.ZgetWriteValueStart(), -1);
    EXPECT_EQ(identity.ZgetWriteValueLength(), -1);

    // Kind 3 always has a one-byte field; the checksum limits follow the shortest message.
    identity.ZsetCheckSumLength(2, changed);
    identity.ZsetCheckSum(3, changed);
    EXPECT_EQ(identity.ZgetCheckSumLength(), 1);
    EXPECT_FALSE(identity.ZgetCheckSumLimits(lowStart, highStart, lowLength, highLength));
    identity.ZsetCheckSum(1, changed);
    identity.ZsetCheckSumStart(2, changed);
    identity.ZsetReadRaw("07 08 09 0a 0b 0c 0d", changed);
    ASSERT_TRUE(identity.ZgetCheckSumLimits(lowStart, highStart, lowLength, highLength));
    EXPECT_EQ(lowStart, 2);
    EXPECT_EQ(highStart, 3 - 1); // the write bytes 02 01 0D are the shortest
    EXPECT_EQ(highLength, 1);

    ZDSP3rdPartyParameterID range;
    EXPECT_FALSE(range.ZsetDSPMin(2, changed));
    EXPECT_TRUE(range.ZsetDSPMax(10, changed));
    EXPECT_TRUE(changed);
    EXPECT_FALSE(range.ZsetDecimal(5, changed));
    EXPECT_TRUE(range.ZsetDSPUnit("dB", changed));
    EXPECT_TRUE(changed);
}

TEST(ZDSP3rdPartyParameterIDTest, conversionsScaleOnlyForDecimalTexts)
{
    struct Case
    {
        int valueFormat, decimals;
        double real;
        juce::int32 raw, dsp;
        juce::int32 value;
        const char* rawText;
        const char* dspText;
        const char* rangeText;
    };
    const Case cases[] = {
        { 1, 2, 1.375, 138, 138, 12345, "123.45", "123.45", "1234.50" },
        { 2, 2, 1.375, 1, 138, 12345, "12345", "123.45", "123450" },
        { 1, 4, -2.5, -25000, -25000, 12345, "12345", "12345", "123450" },
        { 1, 0, -2.5, -2, -2, 12345, "12345", "12345", "123450" },
        { 0, 1, 2.5, 3, 25, -3, "-3", "-0.3", "-30" },
    };
    for (const auto& c : cases)
    {
        ZDSP3rdPartyParameterID identity;
        bool changed = false;
        identity.ZsetValueFormat(c.valueFormat, changed);
        identity.ZsetDecimal(c.decimals, changed);
        identity.ZsetDSPMax(1000, changed);
        const auto label = testing::Message() << "format " << c.valueFormat << " decimals " << c.decimals;
        EXPECT_EQ(identity.ZrealToRawValue(c.real), c.raw) << label;
        EXPECT_EQ(identity.ZrealToDSPValue(c.real), c.dsp) << label;
        EXPECT_EQ(identity.ZgetRawValueText(c.value), c.rawText) << label;
        EXPECT_EQ(identity.ZgetDSPValueText(c.value), c.dspText) << label;
        EXPECT_EQ(identity.ZgetRangeValueText(10000, 0, c.value), c.rangeText) << label; // x10 map
        EXPECT_EQ(identity.ZmapDSPValueToRange(0, 100, 250), 75) << label;
        EXPECT_EQ(identity.ZmapRangeToDSPValue(100, 100, 5), 0) << label; // no control span: DSP_MIN
    }
}

TEST(ZDSP3rdPartyParameterIDTest, elementsWithAwkwardTextsAreValidAndReadBackByteIdentical)
{
    std::vector<std::unique_ptr<ZDSP3rdPartyParameterID>> identities;
    bool changed = false;

    identities.push_back(std::make_unique<ZDSP3rdPartyParameterID>());

    auto full = std::make_unique<ZDSP3rdPartyParameterID>();
    full->ZsetDescName(juce::String::fromUTF8("Vol \"&<\xc3\xa4"));
    full->ZsetIPAddress("10.0.0.1\"&<");
    full->ZsetPort(4001);
    full->ZsetTransport(1);
    full->ZsetTCPKeep(false);
    full->ZsetPeriodicRead(false);
    full->ZsetReadEnable(true, changed);
    full->ZsetValueFormat(1, changed);
    full->ZsetDSPMin(-20, changed);
    full->ZsetDSPMax(20, changed);
    full->ZsetDecimal(1, changed);
    full->ZsetDSPUnit(juce::String::fromUTF8("\"&< dB\xc2\xb0"), changed);
    full->ZsetStartType(1, changed);
    full->ZsetStartRaw(0x02, changed);
    full->ZsetEndType(4, changed);
    full->ZsetEndRaw(0x03, changed);
    full->ZsetCheckSum(3, changed);
    full->ZsetWriteRaw("SET \"&<' 000", changed);
    full->ZsetWriteValueStart(11, changed);
    full->ZsetWriteValueLength(3, changed);
    full->ZsetReadRaw("GET <&>", changed);
    full->ZsetReadResultRaw("VAL=000", changed);
    full->ZsetReadResultValueStart(6, changed);
    identities.push_back(std::move(full));

    auto binary = std::make_unique<ZDSP3rdPartyParameterID>();
    binary->ZsetStringFormat(2, changed);
    binary->ZsetCheckSum(1, changed);
    binary->ZsetCheckSumStart(2, changed);
    binary->ZsetEndType(3, changed);
    binary->ZsetWriteRaw("a0,00,01", changed);
    identities.push_back(std::move(binary));

    std::string body;
    for (auto& identity : identities)
    {
        const auto text = written(*identity);
        body += text;

        ZDSP3rdPartyParameterID again;
        ASSERT_TRUE(again.ZloadXML(*ZModelTest::parse(text)));
        EXPECT_EQ(written(again), text);
        EXPECT_EQ(bytesOf(again.ZgetWriteBytes()), bytesOf(identity->ZgetWriteBytes())) << text;
        EXPECT_EQ(bytesOf(again.ZgetReadBytes()), bytesOf(identity->ZgetReadBytes())) << text;
        EXPECT_EQ(again.ZupdateParamKey(), identity->ZupdateParamKey()) << text;
        EXPECT_EQ(again.ZgetDeviceID(), identity->ZgetDeviceID()) << text;
    }

    EXPECT_EQ(ZModelTest::xmllintComplaint(body), "");
    EXPECT_NE(body.find(" IP=\"10.0.0.1&quot;&amp;&lt;\""), std::string::npos) << body;
    EXPECT_NE(body.find(" CHECK_SUM=\"3\" CHECK_SUM_START=\"-1\" CHECK_SUM_LENGTH=\"1\""), std::string::npos) << body;
    EXPECT_NE(body.find(" START_TYPE=\"1\" START_RAW=\"2\" END_TYPE=\"4\" END_RAW=\"3\""), std::string::npos) << body;

    // A text that no longer converts is kept, and the load says so.
    ZLogCapture log;
    ZDSP3rdPartyParameterID broken;
    ASSERT_TRUE(broken.ZloadXML(*ZModelTest::parse(
        "<THIRD_PARTY_CONTROL WRITE_ENABLE=\"TRUE\" STRING_FORMAT=\"3\" WRITE_RAW=\"1 300\"/>")));
    EXPECT_EQ(broken.ZgetWriteRaw(), "1 300");
    EXPECT_EQ(log.lines(), std::vector<std::string> {
                               "ZDSP3rdPartyParameterID::ZloadDSPParamXMLAttribute: Error re-generating data buffer" });
}

TEST(ZDSP3rdPartyParameterIDTest, copiesTakeEveryFieldAndTheBytesButNotTheTestData)
{
    ZDSP3rdPartyParameterID source;
    bool changed = false;
    source.ZsetDescName("Mute");
    source.ZsetIPAddress("10.0.0.7");
    source.ZsetPort(9);
    source.ZsetReadEnable(true, changed);
    source.ZsetReadRaw("MUTE?", changed);
    source.ZsetWriteRaw("MUTE 0", changed);
    source.ZsetTestValue(17);
    source.ZsetTestRequest(juce::MemoryBlock("req", 3));

    ZDSP3rdPartyParameterID copy;
    copy.ZsetTestValue(3);
    copy.ZgetWriteTokens(); // an empty token list of the old text
    copy.ZcopyFrom(&source);
    EXPECT_EQ(written(copy), written(source));
    EXPECT_EQ(copy.ZgetParamKey(), source.ZgetParamKey()); // cached key copied as well
    EXPECT_EQ(copy.ZgetAddress(), source.ZgetAddress());
    EXPECT_EQ(bytesOf(copy.ZgetReadBytes()), bytesOf(source.ZgetReadBytes()));
    EXPECT_EQ(copy.ZgetTestValue(), 3);
    EXPECT_EQ(copy.ZgetTestRequest().getSize(), 0u);
    EXPECT_EQ(copy.ZgetWriteTokens().size(), 6);

    copy.ZcopyFrom(&copy);
    EXPECT_EQ(written(copy), written(source));
    copy.ZcopyFrom(nullptr);
    EXPECT_EQ(copy.ZgetDescName(), "Mute");
}

// The test processor writes the test fields on its thread while the test screen reads them.
TEST(ZDSP3rdPartyParameterIDTest, testFieldsAreSafeToWriteFromAnotherThread)
{
    ZDSP3rdPartyParameterID identity;
    std::atomic<bool> done { false };

    std::thread processor([&] {
        for (int round = 1; round <= 2000; ++round)
        {
            const auto size = (size_t) (round % 40 + 1);
            juce::MemoryBlock request(size), reply(size * 2);
            request.fillWith((juce::uint8) size);
            reply.fillWith((juce::uint8) size);
            identity.ZsetTestRequest(request);
            identity.ZsetTestReply(reply);
            identity.ZsetTestValue(round);
            if (round % 100 == 0)
            {
                identity.ZclearTestRequest();
                identity.ZclearTestReply();
            }
        }
        done = true;
    });

    int reads = 0;
    while (! done || reads < 100)
    {
        const auto request = identity.ZgetTestRequest();
        const auto reply = identity.ZgetTestReply();
        // Each copy is whole: every byte of a block is its own size.
        for (size_t i = 0; i < request.getSize(); ++i)
            ASSERT_EQ(request[i], (char) request.getSize());
        for (size_t i = 0; i < reply.getSize(); ++i)
            ASSERT_EQ((size_t) (juce::uint8) reply[i] * 2, reply.getSize());
        EXPECT_GE(identity.ZgetTestValue(), 0);
        ++reads;
    }
    processor.join();
    EXPECT_EQ(identity.ZgetTestValue(), 2000);
}
