#include "dspdata/ZDSPGenericParameterID.h"
#include "thirdparty/protocol/ZGenericMessage.h"
#include "thirdparty/protocol/ZGenericValueText.h"
#include "ZFuzzSupport.h"
#include "ZProtocolTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<ZGenericMessageDescription> messageOf(const std::string& fields)
{
    return ZProtocolTest::loaded<ZGenericMessageDescription>("<MSG ID=\"1\">" + fields + "</MSG>");
}

std::string hexOfBytes(const juce::uint8* bytes, int count)
{
    return count > 0 && bytes != nullptr ? ZgetHexBytesText(count, bytes).toStdString() : std::string();
}

juce::MemoryBlock bytesOf(const std::string& hex)
{
    return ZparseByteListText(juce::String(hex));
}

/** The wire bytes of a message of the fields loaded with the value (DSP_DECIMAL as given); "null"
    when generation refuses. */
std::string generated(const std::string& fields, const juce::var& value, int decimals = 0, juce::int32* counter = nullptr)
{
    const auto description = messageOf(fields);
    ZDSPGenericParameterID identity;
    bool changed = false;
    identity.ZsetDecimal(decimals, changed);
    juce::int32 localCounter = 0;
    ZGenericMessage message(description.get());
    message.ZloadMessageParamID(&identity, nullptr, value, {}, counter != nullptr ? *counter : localCounter);
    int length = -1;
    const auto* bytes = message.ZgenerateMessageBuffer(length);
    return bytes == nullptr ? "null" : hexOfBytes(bytes, length);
}

/** Interprets the bytes with the fields; the match and the value read through a proxy whose value
    field is the given index (and whose only key is that field). */
struct Interpreted
{
    bool match = false;
    juce::var value;
    juce::var key;
};

Interpreted interpreted(const std::string& fields, const std::string& receivedHex, int valueField)
{
    const auto description = messageOf(fields);
    ZGenericMessage message(description.get());
    const auto received = bytesOf(receivedHex);
    Interpreted result;
    result.match = message.ZinterpretMessageBuffer(received.getData(), (int) received.getSize());

    ZGenericProcessProxy proxy;
    proxy.ZsetValueField(valueField);
    proxy.ZsetKeyFields({ valueField });
    ZDSPGenericParameterID identity;
    identity.ZaddKeyInt32Value(-1);
    message.ZreadMessageProxyParam(&proxy, &identity, result.value);
    juce::int32 key = -1;
    if (identity.ZgetKeyInt32Value(0, key))
        result.key = key;
    return result;
}

constexpr auto crcField = R"(<FIELD FIELD_D_TYPE="30" WIDTH="9" DEFINED_V="123456789" CS_REQ="TRUE" CS_TYPE="2"/>)";
} // namespace

TEST(ZGenericMessageTest, generatesTheWireFormOfEveryKindOfField)
{
    struct Case
    {
        const char* name;
        std::string fields;
        juce::var value;
        int decimals;
        const char* expected;
    };
    const std::string value = R"(<FIELD IS_VALUE="TRUE" )";
    const Case cases[] {
        { "base-96 zero", value + R"(FIELD_D_TYPE="40"/>)", 0, 0, "12 20 20 20" },
        { "base-96 one in each digit", value + R"(FIELD_D_TYPE="40"/>)", 9313, 0, "12 21 21 21" },
        { "base-96 largest digits", value + R"(FIELD_D_TYPE="40"/>)", 298016, 0, "12 40 40 40" },
        { "base-96 negative truncates toward zero", value + R"(FIELD_D_TYPE="40"/>)", -97, 0, "12 20 1f 1f" },
        { "16-bit big-endian", value + R"(FIELD_D_TYPE="11"/>)", 0x0102, 0, "01 02" },
        { "16-bit little-endian", value + R"(FIELD_D_TYPE="11" BYTE_ORDER_LE="TRUE"/>)", 0x0102, 0, "02 01" },
        { "64-bit sign-extended", value + R"(FIELD_D_TYPE="17"/>)", -2, 0, "ff ff ff ff ff ff ff fe" },
        { "double divided by the decimals", value + R"(FIELD_D_TYPE="18"/>)", 25, 1, "40 04 00 00 00 00 00 00" },
        { "fixed-width quoted text padded inside the quotes", R"(<FIELD FIELD_D_TYPE="31" WIDTH="6" DEFINED_V="ab"/>)", {}, 0, "27 61 62 00 00 27" },
        { "fixed-width text cut", R"(<FIELD FIELD_D_TYPE="30" WIDTH="2" DEFINED_V="abc"/>)", {}, 0, "61 62" },
        { "terminated text", R"(<FIELD FIELD_D_TYPE="30" DEFINED_V="ab" WRITE_TERM="TRUE" TERM_BYTE="0D"/>)", {}, 0, "61 62 0d" },
        { "double-quoted value text", value + R"(FIELD_D_TYPE="32"/>)", 30, 1, "22 33 22" },
        { "value text in general notation", value + R"(FIELD_D_TYPE="30"/>)", 25, 1, "32 2e 35" },
        { "true word", value + R"(FIELD_D_TYPE="20"/>)", 1, 0, "54 52 55 45" },
        { "no word", value + R"(FIELD_D_TYPE="21"/>)", 0, 0, "4e 4f" },
        { "hex byte text", value + R"(FIELD_D_TYPE="33"/>)", 0xab, 0, "61 62" },
        { "device number plus 31", value + R"(FIELD_D_TYPE="42"/>)", 5, 0, "24" },
        { "byte plus 32", value + R"(FIELD_D_TYPE="41"/>)", 1, 0, "21" },
        { "raw bytes padded", R"(<FIELD FIELD_D_TYPE="0" WIDTH="3" DEFINED_V="aa"/>)", {}, 0, "aa 00 00" },
        { "no value writes zero", R"(<FIELD FIELD_D_TYPE="12"/>)", {}, 0, "00 00 00 00" },
        { "unknown types occupy nothing", value + R"(FIELD_D_TYPE="1000"/>)", 7, 0, "" },
        { "CRC-16 high byte first", std::string(crcField) + R"(<FIELD FIELD_D_TYPE="100" WIDTH="2" CS_TYPE="2"/>)", {}, 0,
          "31 32 33 34 35 36 37 38 39 bb 3d" },
        { "CRC-16 little-endian", std::string(crcField) + R"(<FIELD FIELD_D_TYPE="100" WIDTH="2" CS_TYPE="2" BYTE_ORDER_LE="TRUE"/>)", {}, 0,
          "31 32 33 34 35 36 37 38 39 3d bb" },
        { "CRC-16 right-aligned", std::string(crcField) + R"(<FIELD FIELD_D_TYPE="100" WIDTH="3" CS_TYPE="2"/>)", {}, 0,
          "31 32 33 34 35 36 37 38 39 00 bb 3d" },
        { "sum modulo 96 plus 32", R"(<FIELD FIELD_D_TYPE="0" WIDTH="3" DEFINED_V="ff ff 01" CS_REQ="TRUE" CS_TYPE="1"/><FIELD FIELD_D_TYPE="100" WIDTH="2" CS_TYPE="1"/>)",
          {}, 0, "ff ff 01 5f 00" },
        { "byte sum big-endian", R"(<FIELD FIELD_D_TYPE="0" WIDTH="3" DEFINED_V="ff ff 01" CS_REQ="TRUE"/><FIELD FIELD_D_TYPE="100" WIDTH="3"/>)",
          {}, 0, "ff ff 01 00 01 ff" },
        { "byte xor", R"(<FIELD FIELD_D_TYPE="0" WIDTH="3" DEFINED_V="01 02 04" CS_REQ="TRUE" CS_TYPE="3"/><FIELD FIELD_D_TYPE="100" WIDTH="1" CS_TYPE="3"/>)",
          {}, 0, "01 02 04 07" },
        { "checksum field before the covered bytes, type of the last covered field",
          R"(<FIELD FIELD_D_TYPE="100" WIDTH="1" CS_TYPE="0"/><FIELD FIELD_D_TYPE="0" WIDTH="2" DEFINED_V="01 02" CS_REQ="TRUE" CS_TYPE="3"/>)",
          {}, 0, "03 01 02" },
        { "message beyond 1024 bytes refused", R"(<FIELD FIELD_D_TYPE="0" WIDTH="1000"/><FIELD FIELD_D_TYPE="0" WIDTH="25"/>)", {}, 0, "null" },
    };
    for (const auto& c : cases)
    {
        const auto bytes = generated(c.fields, c.value, c.decimals);
        if (bytes != c.expected)
        {
            ADD_FAILURE() << c.name << ": " << bytes << " instead of " << c.expected;
        }
    }
}

TEST(ZGenericMessageTest, textFormatsAreUsedOnlyWhenTheyAreOneFittingConversion)
{
    struct Case
    {
        int type;
        const char* format;
        int value;
        const char* expectedText;
    };
    const Case cases[] {
        { 35, "%05d", 42, "00042" },
        { 35, "V=%+d%%", 42, "V=+42%" },
        { 35, "%X", 255, "FF" },
        { 34, "%.2f", 25, "2.50" },
        { 34, "%08.3e", 25, "2.500e+00" },
        // Anything else falls back to the plain text of the type.
        { 35, "%s", 42, "42" },
        { 35, "%n", 42, "42" },
        { 35, "%d%d", 42, "42" },
        { 35, "%123d", 42, "42" },
        { 35, "%ld", 42, "42" },
        { 35, "%*d", 42, "42" },
        { 35, "no conversion", 42, "42" },
        { 35, "%f", 42, "42" },
        { 34, "%d", 25, "2.5" },
        { 34, "%.100f", 25, "2.5" },
        { 34, "%", 25, "2.5" },
    };
    // A process locale with a decimal comma must not reach the wire.
    const ZScopedCommaLocale commaLocale;
    ASSERT_TRUE(commaLocale.ZisActive()) << commaLocale.ZgetOutput();
    for (const auto& c : cases)
    {
        const std::string fields = "<FIELD IS_VALUE=\"TRUE\" WIDTH=\"4\" FIELD_D_TYPE=\"" + std::to_string(c.type) + "\" STR_FORMAT=\""
                                   + std::string(c.format) + "\"/>";
        const auto expected = ZgetHexBytesText((int) std::strlen(c.expectedText), c.expectedText).toStdString();
        const auto bytes = generated(fields, c.value, 1);
        if (bytes != expected)
        {
            ADD_FAILURE() << c.type << " " << c.format << ": " << bytes << " instead of " << expected;
        }
    }
}

TEST(ZGenericMessageTest, sequenceFieldsEachTakeTheCounterOnce)
{
    juce::int32 counter = 7;
    const auto bytes = generated(R"(<FIELD IS_SEQUENCE_NUMBER="TRUE" FIELD_D_TYPE="10"/><FIELD IS_SEQUENCE_NUMBER="TRUE" FIELD_D_TYPE="11"/>)", {}, 0, &counter);
    if (bytes != "07 00 08" || counter != 9)
    {
        ADD_FAILURE() << bytes << ", counter " << counter;
    }

    // The counter wraps at its largest value instead of overflowing.
    counter = 2147483647;
    const auto wrapped = generated(R"(<FIELD IS_SEQUENCE_NUMBER="TRUE" FIELD_D_TYPE="16"/><FIELD IS_SEQUENCE_NUMBER="TRUE" FIELD_D_TYPE="16"/>)", {}, 0, &counter);
    if (wrapped != "7f ff ff ff 80 00 00 00" || counter != -2147483647)
    {
        ADD_FAILURE() << wrapped << ", counter " << counter;
    }
}

TEST(ZGenericMessageTest, keysProxiesAndStagingLimits)
{
    const auto description = messageOf(R"(<FIELD IS_KEY="TRUE" PARAM_NUM="0" FIELD_D_TYPE="11"/>)"
                                       R"(<FIELD IS_KEY="TRUE" PARAM_NUM="1" FIELD_D_TYPE="12"/>)"
                                       R"(<FIELD IS_DEVICE_KEY="TRUE" PARAM_NUM="0" FIELD_D_TYPE="30" WRITE_TERM="TRUE" TERM_BYTE="3B"/>)"
                                       R"(<FIELD IS_PROXY="TRUE" FIELD_D_TYPE="10"/><FIELD IS_PROXY="TRUE" FIELD_D_TYPE="10"/>)"
                                       R"(<FIELD IS_KEY="TRUE" PARAM_NUM="5" FIELD_D_TYPE="10"/>)");
    ZDSPGenericParameterID identity;
    identity.ZaddKeyUInt16Value(0x0102);
    identity.ZaddKeyUInt8Value(9);   // another size than the field's: sent as 0
    identity.ZgetDeviceAttributes().ZaddStringValue("dev");
    const juce::Array<juce::var> proxies { 3, 4 };
    juce::int32 counter = 0;
    ZGenericMessage message(description.get());
    int length = 0;
    if (! message.ZloadMessageParamID(&identity, &proxies, {}, {}, counter))
    {
        ADD_FAILURE() << "load refused";
    }
    const auto* wire = message.ZgenerateMessageBuffer(length);
    const auto bytes = hexOfBytes(wire, length);
    if (bytes != "01 02 00 00 00 00 64 65 76 3b 03 04 00" || message.ZgetFieldWireLength(2) != 4 || message.ZgetFieldValueLength(5) != 0)
    {
        ADD_FAILURE() << bytes;
    }

    // Staged values beyond the staging area are refused, and so is the generation after them.
    identity.ZgetDeviceAttributes().ZsetStringValue(0, juce::String::repeatedString("x", 1100));
    if (message.ZloadMessageParamID(&identity, &proxies, {}, {}, counter) || message.ZgenerateMessageBuffer(length) != nullptr || length != 0)
    {
        ADD_FAILURE() << "oversized staging accepted";
    }
}

TEST(ZGenericMessageTest, interpretsReceivedBytesAndReadsThemThroughAProxy)
{
    struct Case
    {
        const char* name;
        std::string fields;
        const char* received;
        int valueField;
        bool match;
        juce::var value;
    };
    const std::string byteField = R"(<FIELD FIELD_D_TYPE="10"/>)";
    const std::string crcCheck = std::string(crcField) + R"(<FIELD FIELD_D_TYPE="100" WIDTH="2" CS_TYPE="2"/>)";
    const Case cases[] {
        { "base-96 ignores the first byte", R"(<FIELD FIELD_D_TYPE="40"/>)", "3f 21 21 21", 0, true, 9313 },
        { "16-bit little-endian", R"(<FIELD FIELD_D_TYPE="11" BYTE_ORDER_LE="TRUE"/>)", "02 01", 0, true, 0x0102 },
        { "terminator consumed", R"(<FIELD FIELD_D_TYPE="30" READ_TERM="TRUE" TERM_BYTE="0D"/>)" + byteField, "61 62 0d 05", 1, true, 5 },
        { "terminator left for the next field", R"(<FIELD FIELD_D_TYPE="30" TERM_BYTE="0D"/>)" + byteField, "61 62 0d 05", 1, true, 13 },
        { "integer text up to its first other character", R"(<FIELD FIELD_D_TYPE="35" WIDTH="-1" TERM_BYTE="0D"/>)", "2d 31 32 78", 0, true, -12 },
        { "CRC verified", crcCheck, "31 32 33 34 35 36 37 38 39 bb 3d", -1, true, {} },
        { "CRC in the wrong order", crcCheck, "31 32 33 34 35 36 37 38 39 3d bb", -1, false, {} },
        { "short buffer matches", R"(<FIELD FIELD_D_TYPE="10" DEFINED_V="1" VALIDATE="TRUE"/><FIELD FIELD_D_TYPE="11"/><FIELD FIELD_D_TYPE="100" WIDTH="1"/>)",
          "01", 0, true, 1 },
        { "short buffer with a wrong value", R"(<FIELD FIELD_D_TYPE="10" DEFINED_V="1" VALIDATE="TRUE"/><FIELD FIELD_D_TYPE="11"/>)", "02", 0, false, 1 },
        { "field past the end is not staged", byteField + R"(<FIELD FIELD_D_TYPE="12"/>)", "01 02 03", 1, true, {} },
        { "true in lower case", R"(<FIELD FIELD_D_TYPE="20"/>)", "74 72 75 65", 0, true, 1 },
        { "on with a wrong word", R"(<FIELD FIELD_D_TYPE="22"/>)", "6f 66 66", 0, true, 0 },
        { "device number", R"(<FIELD FIELD_D_TYPE="42"/>)", "24", 0, true, 5 },
        { "hex byte text", R"(<FIELD FIELD_D_TYPE="33" WIDTH="2"/>)", "41 66", 0, true, 0xaf },
        { "real text times the decimals", R"(<FIELD FIELD_D_TYPE="34" VALUE_NUM_DEC="2"/>)", "2d 31 2e 32 35 64 42", 0, true, -125 },
        { "short defined value compared over its bytes", R"(<FIELD FIELD_D_TYPE="0" WIDTH="4" DEFINED_V="aa bb" VALIDATE="TRUE"/>)",
          "aa bb cc dd", -1, true, {} },
        { "short defined value differs", R"(<FIELD FIELD_D_TYPE="0" WIDTH="4" DEFINED_V="aa bb" VALIDATE="TRUE"/>)", "aa bc cc dd", -1, false, {} },
        { "received text a prefix of the defined one", R"(<FIELD FIELD_D_TYPE="30" DEFINED_V="abc" VALIDATE="TRUE" TERM_BYTE="0D"/>)", "61 62 0d", -1,
          true, {} },
        { "received text longer than the defined one", R"(<FIELD FIELD_D_TYPE="30" DEFINED_V="abc" VALIDATE="TRUE" TERM_BYTE="0D"/>)",
          "61 62 63 64 0d", -1, false, {} },
        { "text through no table", R"(<FIELD FIELD_D_TYPE="31" WIDTH="4"/>)", "27 61 62 27", 0, true, "'ab'" },
    };
    for (const auto& c : cases)
    {
        const auto result = interpreted(c.fields, c.received, c.valueField);
        if (result.match != c.match || result.value != c.value)
        {
            ADD_FAILURE() << c.name << ": match " << result.match << ", value " << result.value.toString();
        }
    }

    // The device number reads back as the number as a key too, and a mask and shift apply to values.
    const auto asKey = interpreted(R"(<FIELD FIELD_D_TYPE="42"/>)", "24", 0);
    if (asKey.key != juce::var(5))
    {
        ADD_FAILURE() << "key " << asKey.key.toString();
    }
}

TEST(ZGenericMessageTest, generatedMessagesInterpretBackToTheirValues)
{
    const auto description = messageOf(R"(<FIELD FIELD_D_TYPE="0" WIDTH="2" DEFINED_V="aa 55" VALIDATE="TRUE" CS_REQ="TRUE"/>)"
                                       R"(<FIELD IS_KEY="TRUE" PARAM_NUM="0" FIELD_D_TYPE="16" BYTE_ORDER_LE="TRUE" CS_REQ="TRUE"/>)"
                                       R"(<FIELD IS_VALUE="TRUE" FIELD_D_TYPE="35" WIDTH="6" STR_FORMAT="%06d" CS_REQ="TRUE"/>)"
                                       R"(<FIELD IS_VALUE="TRUE" FIELD_D_TYPE="40" CS_REQ="TRUE"/>)"
                                       R"(<FIELD FIELD_D_TYPE="100" WIDTH="1" CS_TYPE="1"/>)");
    ZDSPGenericParameterID identity;
    identity.ZaddKeyInt32Value(-300);
    juce::int32 counter = 0;
    ZGenericMessage sent(description.get());
    sent.ZloadMessageParamID(&identity, nullptr, 4711, {}, counter);
    int length = 0;
    const auto* bytes = sent.ZgenerateMessageBuffer(length);

    ZGenericMessage received(description.get());
    if (bytes == nullptr || ! received.ZinterpretMessageBuffer(bytes, length))
    {
        ADD_FAILURE() << "no match for " << hexOfBytes(bytes, length);
        return;
    }
    for (int i = 0; i < 4; ++i)
    {
        if (hexOfBytes(received.ZgetFieldValue(i), received.ZgetFieldValueLength(i))
                != hexOfBytes(sent.ZgetFieldValue(i), sent.ZgetFieldValueLength(i))
            && i != 0)
        {
            ADD_FAILURE() << "field " << i;
        }
        if (received.ZgetFieldWireLength(i) != sent.ZgetFieldWireLength(i))
        {
            ADD_FAILURE() << "wire length of field " << i;
        }
    }

    // One changed byte breaks the checksum.
    juce::MemoryBlock changed(bytes, (size_t) length);
    changed[3] = (char) (changed[3] ^ 1);
    if (received.ZinterpretMessageBuffer(changed.getData(), length))
    {
        ADD_FAILURE() << "changed message matched";
    }
}

TEST(ZGenericMessageTest, missingPartsAreRefused)
{
    ZGenericMessage message(nullptr);
    ZDSPGenericParameterID identity;
    ZGenericProcessProxy proxy;
    juce::var value;
    juce::int32 counter = 0;
    int length = 5;
    const auto description = messageOf(R"(<FIELD FIELD_D_TYPE="10"/>)");
    ZGenericMessage described(description.get());
    if (message.ZloadMessageParamID(&identity, nullptr, {}, {}, counter) || described.ZloadMessageParamID(nullptr, nullptr, {}, {}, counter)
        || message.ZgenerateMessageBuffer(length) != nullptr || length != 0 || message.ZinterpretMessageBuffer("x", 1)
        || message.ZreadMessageProxyParam(&proxy, &identity, value) || described.ZreadMessageProxyParam(nullptr, &identity, value))
    {
        ADD_FAILURE() << "a missing part was accepted";
    }
}

TEST(ZGenericMessageTest, randomDescriptionsBytesAndFormatsNeverReachPastTheirBuffers)
{
    static const int types[] { 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 30, 31, 32, 33, 34, 35, 40, 41, 42, 100, 1000, 7 };
    static const char formatAlphabet[] = "%%%dfsnxXeEgGaAlh*.-+ #0123456789$'cpqLz";
    Zfuzz(0x33c0dec, 200, [](juce::Random& random)
    {
        std::string fields;
        const int numFields = 1 + random.nextInt(8);
        for (int f = 0; f < numFields; ++f)
        {
            std::string format;
            for (int i = random.nextInt(8); i > 0; --i)
                format += formatAlphabet[random.nextInt((int) sizeof(formatAlphabet) - 1)];
            const auto attribute = [&](const char* key, const std::string& text) { return std::string(" ") + key + "=\"" + text + "\""; };
            fields += "<FIELD" + attribute("FIELD_D_TYPE", std::to_string(types[random.nextInt((int) std::size(types))]))
                      + attribute("WIDTH", std::to_string(random.nextInt(12) - 2)) + attribute("TERM_BYTE", std::to_string(random.nextInt(3)))
                      + attribute("STR_FORMAT", format) + attribute("CS_TYPE", std::to_string(random.nextInt(5)))
                      + attribute("VALUE_NUM_DEC", std::to_string(random.nextInt(12) - 4))
                      + (random.nextBool() ? attribute("CS_REQ", "TRUE") : "") + (random.nextBool() ? attribute("READ_TERM", "TRUE") : "")
                      + (random.nextBool() ? attribute("WRITE_TERM", "TRUE") : "") + (random.nextBool() ? attribute("VALIDATE", "TRUE") : "")
                      + (random.nextBool() ? attribute("BYTE_ORDER_LE", "TRUE") : "")
                      + (random.nextBool() ? attribute("DEFINED_V", std::to_string(random.nextInt(300))) : "")
                      + (random.nextBool() ? attribute("IS_VALUE", "TRUE") : attribute("IS_KEY", "TRUE") + attribute("PARAM_NUM", std::to_string(random.nextInt(3))))
                      + "/>";
        }
        const auto description = messageOf(fields);
        ZGenericMessage message(description.get());

        // Generation with random values and keys.
        ZDSPGenericParameterID identity;
        identity.ZaddKeyInt32Value(random.nextInt());
        identity.ZaddTextValue("key");
        juce::int32 counter = random.nextInt();
        int length = 0;
        message.ZloadMessageParamID(&identity, nullptr, random.nextInt(), {}, counter);
        message.ZgenerateMessageBuffer(length);

        // Interpretation of random bytes held in a buffer of exactly their size.
        const int received = random.nextInt(24);
        auto bytes = std::make_unique<juce::uint8[]>((size_t) std::max(received, 1));
        for (int i = 0; i < received; ++i)
            bytes[(size_t) i] = (juce::uint8) (random.nextBool() ? random.nextInt(256) : "TRUE 12.5;'\r"[random.nextInt(12)]);
        message.ZinterpretMessageBuffer(bytes.get(), received);

        ZGenericProcessProxy proxy;
        proxy.ZsetKeyFields({ random.nextInt(10) - 2, random.nextInt(10) - 2 });
        proxy.ZsetValueField(random.nextInt(10) - 1);
        proxy.ZsetValueBitMask((juce::uint8) random.nextInt(256));
        proxy.ZsetValueBitShift((juce::uint8) random.nextInt(256));
        juce::var value;
        message.ZreadMessageProxyParam(&proxy, &identity, value);
    });
}
