#include "ZGenericDSPServiceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
/** An identity with key fields of the given kinds (1 binary of 4 bytes, 2 unsigned 8-bit, 3
    unsigned 16-bit). */
std::unique_ptr<ZDSPGenericParameterID> legacyIdentityOf(const std::vector<int>& kinds)
{
    auto identity = std::make_unique<ZDSPGenericParameterID>();
    for (const int kind : kinds)
    {
        if (kind == ZAttributeValueList::kindBinary)
        {
            const std::uint8_t zeros[4] {};
            identity->ZaddKeyBinaryValue(zeros, 4);
        }
        else if (kind == ZAttributeValueList::kindUInt8)
            identity->ZaddKeyUInt8Value(0);
        else
            identity->ZaddKeyUInt16Value(0);
    }
    return identity;
}

/** The key fields as text: a binary one as its bytes in hex, a number as itself. */
std::string legacyKeysOf(const ZDSPGenericParameterID& identity)
{
    std::string text;
    const auto& keys = identity.ZgetKeyValues();
    for (int i = 0; i < keys.ZgetCount(); ++i)
    {
        if (! text.empty())
            text += " ";
        const juce::uint8* data = nullptr;
        int size = 0;
        juce::uint8 small = 0;
        juce::uint16 wide = 0;
        if (identity.ZgetKeyBinaryValue(i, data, size))
            text += juce::String::toHexString(data, size, 0).toStdString();
        else if (identity.ZgetKeyUInt8Value(i, small))
            text += std::to_string(small);
        else if (identity.ZgetKeyUInt16Value(i, wide))
            text += std::to_string(wide);
    }
    return text;
}
} // namespace

TEST(ZGenericDSPLegacyDecoding, walksTheCodedItemsWithinTheMessage)
{
    constexpr int bin = ZAttributeValueList::kindBinary, u8 = ZAttributeValueList::kindUInt8,
                  u16 = ZAttributeValueList::kindUInt16;
    // Nine digits of 95: 96^9 - 1 wraps modulo 2^32.
    std::uint64_t power = 1;
    for (int i = 0; i < 9; ++i)
        power *= 96;
    const auto nineDigits = std::to_string(juce::int32(std::uint32_t((power - 1) & 0xFFFFFFFFu)));

    const struct
    {
        const char* what;
        std::vector<int> bytes;
        std::vector<int> keyKinds;
        bool result;
        std::vector<std::string> values;
        std::string keysAfter;
    } cases[] {
        { "one digit, reported once, the end code stops", { 1, 9, 9, 16, 33, 31, 2, 31 }, {}, true, { "1" }, "" },
        { "two digits in base 96", { 1, 9, 9, 17, 33, 32, 31 }, {}, true, { "96" }, "" },
        { "a report before any value", { 1, 9, 9, 31 }, {}, true, { "void" }, "" },
        { "nine digits wrap",
          { 1, 9, 9, 24, 127, 127, 127, 127, 127, 127, 127, 127, 127, 31 },
          {},
          true,
          { nineDigits },
          "" },
        { "the key codes set their fields",
          { 1, 9, 9, 9, 40, 10, 41, 11, 42, 12, 43, 31 },
          { u8, u8, u8, u8, u8 },
          true,
          { "void" },
          "0 10 11 8 9" },
        { "a key code without its field changes nothing", { 1, 9, 9, 9, 40, 31 }, { u8, u8 }, true, { "void" }, "0 0" },
        { "a key field of another type is left alone", { 1, 9, 9, 11, 40, 31 }, { u8, u16 }, true, { "void" }, "0 0" },
        { "binary key bytes", { 1, 9, 9, 3, 1, 2, 3, 4, 31 }, { bin }, true, { "void" }, "01020304" },
        { "binary key bytes need a binary field", { 1, 9, 9, 3, 1, 2, 3, 4, 31 }, { u8 }, true, { "void" }, "0" },
        { "later reports keep earlier keys",
          { 1, 9, 9, 11, 33, 16, 34, 31, 16, 35, 31 },
          { u8, u8 },
          true,
          { "2", "3" },
          "0 1" },
        { "not a legacy message", { 2, 9, 9, 16, 33, 31 }, {}, false, {}, "" },
        { "unknown codes take one byte",
          { 1, 9, 9, 13, 14, 15, 25, 26, 27, 28, 29, 30, 16, 34, 31 },
          {},
          true,
          { "2" },
          "" },
        { "code 8 skips its byte", { 1, 9, 9, 8, 31, 31 }, {}, true, { "void" }, "" },
        { "a number that runs past the end ends the walk", { 1, 9, 9, 18, 33, 33 }, {}, true, {}, "" },
        { "binary bytes that run past the end end the walk",
          { 1, 9, 9, 7, 31, 31, 31 },
          { bin },
          true,
          {},
          "00000000" },
        { "a message of its first byte only", { 1 }, {}, true, {}, "" },
    };
    for (const auto& c : cases)
    {
        ZGenericDSPService service;
        ZGenericDSPTest::ReportRecorder recorder;
        service.ZaddDSPServiceListener(&recorder);
        ZGenericProtocolDescription description;
        auto identity = legacyIdentityOf(c.keyKinds);
        // Exactly the message's bytes, so the sanitizer sees a read past them.
        auto bytes = std::make_unique<std::uint8_t[]>(c.bytes.size());
        for (size_t i = 0; i < c.bytes.size(); ++i)
            bytes[i] = std::uint8_t(c.bytes[i]);

        EXPECT_EQ(service.zdecodeLegacyMessage(&description, identity.get(), bytes.get(), int(c.bytes.size())),
                  c.result)
            << c.what;
        EXPECT_EQ(recorder.valueTexts(), c.values) << c.what;
        EXPECT_EQ(legacyKeysOf(*identity), c.keysAfter) << c.what;
        service.ZremoveDSPServiceListener(&recorder);
    }

    ZGenericDSPService service;
    ZDSPGenericParameterID identity;
    ZGenericProtocolDescription description;
    const std::uint8_t one = 1;
    EXPECT_FALSE(service.zdecodeLegacyMessage(nullptr, &identity, &one, 1));
    EXPECT_FALSE(service.zdecodeLegacyMessage(&description, nullptr, &one, 1));
    EXPECT_FALSE(service.zdecodeLegacyMessage(&description, &identity, nullptr, 1));
    EXPECT_FALSE(service.zdecodeLegacyMessage(&description, &identity, &one, 0));
}
