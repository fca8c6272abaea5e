#include "thirdparty/protocol/ZGenericTypes.h"
#include "thirdparty/protocol/ZGenericValueText.h"
#include "ZProtocolTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using ZProtocolTest::hexOf;

TEST(ZGenericValueTextTest, integerTextsStopAtTheFirstOtherCharacterAndSaturate)
{
    struct Case
    {
        const char* text;
        int asInt;
        juce::int64 asInt64;
        juce::uint64 asUInt64;
    };
    constexpr auto int64Max = std::numeric_limits<juce::int64>::max();
    constexpr auto int64Min = std::numeric_limits<juce::int64>::min();
    const Case cases[] {
        { "", 0, 0, 0 },
        { "abc", 0, 0, 0 },
        { "42abc", 42, 42, 42 },
        { " \t-7 8", -7, -7, (juce::uint64) -7 },
        { "+5", 5, 5, 5 },
        { "1.9", 1, 1, 1 },
        { "2147483648", 2147483647, 2147483648LL, 2147483648ULL },
        { "-2147483649", -2147483647 - 1, -2147483649LL, (juce::uint64) -2147483649LL },
        // 20 digits: beyond 64 signed bits, within 64 unsigned bits.
        { "18446744073709551615", 2147483647, int64Max, 18446744073709551615ULL },
        { "99999999999999999999999", 2147483647, int64Max, std::numeric_limits<juce::uint64>::max() },
        { "-99999999999999999999", -2147483647 - 1, int64Min, (juce::uint64) int64Min },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ(ZreadIntegerText(c.text), c.asInt) << c.text;
        EXPECT_EQ(ZreadInt64Text(c.text), c.asInt64) << c.text;
        EXPECT_EQ(ZreadUInt64Text(c.text), c.asUInt64) << c.text;
    }
}

TEST(ZGenericValueTextTest, realTextsTakeTheLeadingNumberWhateverTheLocale)
{
    // A locale with a decimal comma must not change what files mean.
    const ZScopedCommaLocale commaLocale;
    ASSERT_TRUE(commaLocale.ZisActive()) << commaLocale.ZgetOutput();

    constexpr double largest = std::numeric_limits<double>::max();
    const std::pair<const char*, double> cases[] {
        { "0.3dB", 0.3 },        { "abc", 0.0 },     { "  -1.5e3x", -1500.0 }, { ".5", 0.5 },
        { "+2.5", 2.5 },         { "1e", 1.0 },      { "3,5", 3.0 },           { "inf", largest },
        { "-nan", 0.0 },         { "1e309", largest }, { "-1e309", -largest }, { "1e-400", 0.0 },
        { "0.0000000001e-350", 0.0 }, { "", 0.0 },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ZreadRealText(text), expected) << text;

    EXPECT_EQ(ZreadRealText(juce::String::repeatedString("9", 400)), largest);
    EXPECT_EQ(ZreadFloatText("1e39"), std::numeric_limits<float>::max());
}

TEST(ZGenericValueTextTest, byteListsKeepTheLowByteOfEachPiece)
{
    const std::pair<const char*, const char*> plain[] {
        { "FF 0a 3", "ff 0a 03" }, { "1 2 300", "01 02 00" }, { " \t\r\n", "" }, { "", "" },
        { "zz 1", "00 01" },       { "0x1F0", "f0" },         { "1\t\t2", "01 02" },
    };
    for (const auto& [text, bytes] : plain)
        EXPECT_EQ(hexOf(ZparseByteListText(text)), bytes) << text;

    EXPECT_EQ(hexOf(ZparsePrefixedByteListText("0x1B0x0D")), "1b 0d");
    EXPECT_EQ(hexOf(ZparsePrefixedByteListText("0x")), "");
}

TEST(ZGenericValueTextTest, hardcodedValuesAreTextBytesOrHexBytesByType)
{
    struct Case
    {
        const char* text;
        int type;
        const char* bytes;
        const char* writtenBack;
    };
    const Case cases[] {
        { "play", Z_FIELD_ASCII, "70 6c 61 79", "play" },
        { "a b", Z_FIELD_DOUBLE_QUOTED_ASCII, "61 20 62", "a b" },
        { "0", Z_FIELD_UINT8, "00", "00" },
        { "1 2 300", Z_FIELD_UINT8, "01 02 00", "01 02 00" },
        { "AB cd", Z_FIELD_UNKNOW_TYPE, "ab cd", "ab cd" },
        { "", Z_FIELD_ASCII, "", "" },
        { "   ", Z_FIELD_BINARY, "", "" },
    };
    for (const auto& c : cases)
    {
        const auto bytes = ZparseHardcodedValueText(c.text, c.type);
        EXPECT_EQ(hexOf(bytes), c.bytes) << c.text;
        EXPECT_EQ(ZgetHardcodedValueText(c.type, bytes.getData(), (int) bytes.getSize()), c.writtenBack) << c.text;
    }
    EXPECT_EQ(ZgetHardcodedValueText(Z_FIELD_ASCII, "x", 0), "");
    EXPECT_EQ(ZgetHardcodedValueText(Z_FIELD_ASCII, nullptr, 3), "");
}

TEST(ZGenericValueTextTest, definedValueBytesFollowTheFieldType)
{
    struct Case
    {
        int type;
        const char* text;
        const char* bytes;
    };
    const Case cases[] {
        { Z_FIELD_BINARY, "0A 30 44", "0a 30 44" },
        { Z_FIELD_UINT16, "258", "02 01" },
        { Z_FIELD_UINT8, "300", "2c" },
        { Z_FIELD_ASCII_HEX_BYTE, "-1", "ff" },
        { Z_FIELD_INT32, "-2", "fe ff ff ff" },
        { Z_FIELD_UINT32, "4294967295", "ff ff ff ff" },
        { Z_FIELD_ASCII_INT32, "7", "07 00 00 00" },
        { Z_FIELD_UINT64, "18446744073709551615", "ff ff ff ff ff ff ff ff" },
        { Z_FIELD_INT64, "-2", "fe ff ff ff ff ff ff ff" },
        { Z_FIELD_DOUBLE, "1.5", "00 00 00 00 00 00 f8 3f" },
        { Z_FIELD_ASCII_DOUBLE, "x", "00 00 00 00 00 00 00 00" },
        { Z_FIELD_FLOAT, "1.5", "00 00 c0 3f" },
        { Z_FIELD_BOOL_TRUE_FALSE, "true", "01 00 00 00" },
        { Z_FIELD_BOOL_TRUE_FALSE, "yes", "00 00 00 00" },
        { Z_FIELD_BOOL_YES_NO, "Yes", "01 00 00 00" },
        { Z_FIELD_BOOL_ON_OFF, "oN", "01 00 00 00" },
        { Z_FIELD_BOOL_ON_OFF, "ONE", "00 00 00 00" },
        { Z_FIELD_QUOTED_ASCII, "hi", "68 69" },
        { Z_FIELD_ZP_INT, "5", "" },
        { Z_FIELD_CHECKSUM, "5", "" },
        { Z_FIELD_UNKNOW_TYPE, "5", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexOf(ZmakeDefinedValueBytes(c.text, c.type)), c.bytes) << c.type << " " << c.text;
}

TEST(ZGenericValueTextTest, parameterTypesMapToFieldTypesCaptionsAndDefaultTexts)
{
    const int fieldTypes[] { 1000, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 30, 19, 1000 };
    const char* defaults[] { "", "00", "0", "0", "0", "0", "0", "0", "0", "0", "0.0", "0", "", "0.0", "" };
    for (int type = 0; type <= Z_PARAM_TYPE_MAX; ++type)
    {
        EXPECT_EQ(ZgetFieldTypeForParamType(type), fieldTypes[type]) << type;
        EXPECT_EQ(ZgetDefaultValueText(type), defaults[type]) << type;
    }
    EXPECT_EQ(ZgetFieldTypeForParamType(-1), 1000);

    EXPECT_STREQ(ZgetParamTypeCaption(Z_UINT16), "Unsigend 16 bit Integer");
    EXPECT_STREQ(ZgetParamTypeCaption(Z_FLOAT), "Float 32 bit");
    EXPECT_STREQ(ZgetParamTypeCaption(Z_PARAM_TYPE_MAX), "Unknown");
    EXPECT_STREQ(ZgetParamTypeCaption(-3), "Unknown");
}

TEST(ZGenericValueTextTest, fieldValueChecksGiveTheirMessages)
{
    struct Case
    {
        int type;
        const char* text;
        const char* message; // empty: valid
    };
    const char* nonDecimal = "Value contain non-decimal characters.";
    const Case cases[] {
        { Z_FIELD_INT32, "-5", "" },
        { Z_FIELD_INT32, "5-", nonDecimal },
        { Z_FIELD_INT32, "1.5", nonDecimal },
        { Z_FIELD_INT32, "", nonDecimal },
        { Z_FIELD_INT32, "2147483647", "" },
        { Z_FIELD_INT32, "-2147483648", "" },
        { Z_FIELD_INT32, "2147483648", "Value cannot be greater than 2147483648." },
        { Z_FIELD_ASCII_INT32, "-2147483649", "Value cannot be less than -2147483648." },
        { Z_FIELD_INT32, "99999999999999999999999", "Value cannot be greater than 2147483648." },
        { Z_FIELD_UINT8, "255", "" },
        { Z_FIELD_ASCII_HEX_BYTE, "256", "Value cannot be greater than 255." },
        { Z_FIELD_UINT8, "-1", "Value cannot be less than 0." },
        { Z_FIELD_UINT16, "65536", "Value cannot be greater than 65536." },
        { Z_FIELD_UINT16, "65535", "" },
        { Z_FIELD_UINT32, "4294967295", "" },
        { Z_FIELD_UINT32, "4294967296", "Value cannot be greater than 4294967296." },
        { Z_FIELD_INT8, "-129", "Value cannot be less than -128." },
        { Z_FIELD_INT16, "32768", "Value cannot be greater than 32768." },
        { Z_FIELD_UINT64, "99999999999999999999999", "" },
        { Z_FIELD_INT64, "1e3", nonDecimal },
        { Z_FIELD_DOUBLE, "-1.5", "" },
        { Z_FIELD_FLOAT, "1.2.3", "Value contain non-double value characters." },
        { Z_FIELD_BOOL_TRUE_FALSE, "fAlSe", "" },
        { Z_FIELD_BOOL_TRUE_FALSE, "yes", "Value can only be \"True\" or \"False\"." },
        { Z_FIELD_BOOL_YES_NO, "no", "" },
        { Z_FIELD_BOOL_YES_NO, "on", "Value can only be \"Yes\" or \"No\"." },
        { Z_FIELD_BOOL_ON_OFF, "OFF", "" },
        { Z_FIELD_BOOL_ON_OFF, "0", "Value can only be \"On\" or \"Off\"." },
        { Z_FIELD_ASCII, "x", "" },
        { Z_FIELD_QUOTED_ASCII, "", "Value cannot be empty string." },
        { Z_FIELD_BINARY, "FF 0a", "" },
        { Z_FIELD_BINARY, "0xFF",
          "Value contains non hex data. Proper format should be space separated Hex value \"FF FF FF\"" },
        { Z_FIELD_ZP_INT, "1", "Unknown data type." },
    };
    for (const auto& c : cases)
    {
        juce::String message;
        EXPECT_EQ(ZvalidateFieldValueText(c.type, c.text, message), *c.message == 0) << c.type << " " << c.text;
        EXPECT_EQ(message, c.message) << c.type << " " << c.text;
    }
}

TEST(ZGenericValueTextTest, parameterValueChecksGiveTheirMessages)
{
    const char* byteList = "Value contains non hex data. Proper format shoudl be space separated Hex value \"FF FF FF\"";
    const std::tuple<int, const char*, const char*> cases[] {
        { Z_INT32, "-5", "" },
        { Z_INT32, "5-", "Value contain non-decimal characters." },
        { Z_INT32, "2147483648", "Value cannot be greater than 2147483648." },
        { Z_UINT16, "70000", "Value cannot be greater than 65536." },
        { Z_DOUBLE, "1.2.3", "Value contain non-double value characters." },
        { Z_BOOL, "", "Value cannot be empty string." },
        { Z_BOOL, "2", "Value should be either be \"0\" or \"1\"." },
        { Z_BOOL, "1", "" },
        { Z_STRING, "", "Value cannot be empty string." },
        { Z_BINARY, "0g", byteList },
        { Z_BINARY, "", byteList },
        { Z_INVALID, "1", "Unknown Data Type." },
        { 99, "1", "Unknown Data Type." },
    };
    for (const auto& [type, text, expected] : cases)
    {
        juce::String message;
        EXPECT_EQ(ZvalidateParamValueText(type, text, message), *expected == 0) << type << " " << text;
        EXPECT_EQ(message, expected) << type << " " << text;
    }

    juce::String message;
    EXPECT_TRUE(ZvalidatePrefixedByteListText("", message));
    EXPECT_TRUE(ZvalidatePrefixedByteListText("0x1B0x0D", message));
    EXPECT_FALSE(ZvalidatePrefixedByteListText("0X1B", message));
    EXPECT_EQ(message, byteList);
}
