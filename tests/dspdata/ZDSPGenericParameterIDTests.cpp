#include "ZIdentityTestSupport.h"
#include "app/ZUtility.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "model/ZModelTestSupport.h"
#include "thirdparty/protocol/ZGenericValueTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using ZIdentityTest::written;

namespace
{
std::unique_ptr<juce::XmlElement> parsed(const std::string& text)
{
    auto element = juce::parseXML(juce::String::fromUTF8(text.c_str()));
    EXPECT_NE(element, nullptr) << text;
    return element;
}

juce::int64 hashOfBytes(const void* bytes, size_t size)
{
    return ZUtility::ZgetMD5HexText(bytes, size).hashCode64();
}

constexpr juce::int32 int32Max = std::numeric_limits<juce::int32>::max();
constexpr juce::int32 int32Min = std::numeric_limits<juce::int32>::min();
} // namespace

TEST(ZDSPGenericParameterIDTest, newIdentityHasItsDefaultsAndWritesOnlyTheAddress)
{
    ZDSPGenericParameterID identity;
    EXPECT_EQ(identity.ZgetDSPMax(), 1);
    EXPECT_EQ(identity.ZgetDSPMin(), 0);
    EXPECT_TRUE(identity.ZgetPeriodicRead());
    EXPECT_EQ(identity.ZgetDeviceID(), 0);
    EXPECT_EQ(identity.ZgetKeyValues().ZgetCapacity(), 128u);
    EXPECT_EQ(written(identity), "\n<GENERIC_CONTROL IP=\"\">\n</GENERIC_CONTROL>");

    // Both keys are "not computed" until one is asked for.
    ZDSPGenericParameterID other;
    EXPECT_TRUE(identity.ZisEqual(other));
    other.ZgetParamKey();
    EXPECT_FALSE(identity.ZisEqual(other));
    EXPECT_FALSE(identity.ZisEqual(ZDSPKelbrandorParameterID()));
}

TEST(ZDSPGenericParameterIDTest, keyAndAddressHashTheKeyStoreWithItsPaddingOnly)
{
    ZDSPGenericParameterID none;
    EXPECT_EQ(none.ZgetParamKey(), juce::String("d41d8cd98f00b204e9800998ecf8427e").hashCode64());
    EXPECT_EQ(none.ZgetAddress(), juce::String("d41d8cd98f00b204e9800998ecf8427e").hashCode());

    // A text of 5 bytes takes 8 bytes of the store, the last 3 zero, and the key hashes all 8.
    ZDSPGenericParameterID text;
    text.ZsetIPAddress("10.0.0.1");
    ASSERT_EQ(text.ZaddTextValue("Hello"), 0);
    EXPECT_EQ(text.ZgetKeyValues().ZgetUsedBytes(), 8u);
    const juce::uint8 padded[] { 'H', 'e', 'l', 'l', 'o', 0, 0, 0 };
    EXPECT_EQ(text.ZgetParamKey(), hashOfBytes(padded, sizeof(padded)));
    EXPECT_EQ(text.ZgetAddress(), ZUtility::ZgetMD5HexText(padded, sizeof(padded)).hashCode());

    // The same key fields on another device, with another protocol, give the same key.
    ZDSPGenericParameterID elsewhere;
    elsewhere.ZsetIPAddress("192.168.7.9");
    bool changed = false;
    elsewhere.ZsetProtocol(77, changed);
    elsewhere.ZaddTextValue("Hello");
    EXPECT_EQ(elsewhere.ZgetParamKey(), text.ZgetParamKey());
    EXPECT_NE(elsewhere.ZgetDeviceID(), text.ZgetDeviceID());

    // Setting a key value keeps the caches until they are updated.
    const auto before = text.ZgetParamKey();
    ASSERT_TRUE(text.ZsetKeyStringValue(0, "Hellp"));
    EXPECT_EQ(text.ZgetParamKey(), before);
    EXPECT_NE(text.ZupdateParamKey(), before);
    EXPECT_NE(text.ZupdateAddress(), elsewhere.ZgetAddress());
}

TEST(ZDSPGenericParameterIDTest, keyFieldsReadFromTheFileTakeTheListsForms)
{
    struct Case
    {
        const char* keyAttributes;
        std::vector<juce::uint8> store;
    };
    const Case cases[] = {
        { "<KEY_ATTR T=\"1\" V=\"0a  0b\"/>", { 0x0A, 0x00, 0x0B, 0x00 } },
        { "<KEY_ATTR T=\"1\" V=\"1ff\"/>", { 0xFF, 0, 0, 0 } },
        { "<KEY_ATTR T=\"1\" V=\"\"/><KEY_ATTR T=\"3\" V=\"-1\"/>", { 0xFF, 0xFF, 0, 0 } },
        { "<KEY_ATTR T=\"12\" V=\"ab&amp;\"/><KEY_ATTR T=\"11\" V=\"TRUE\"/>", { 'a', 'b', '&', 0, 1, 0, 0, 0 } },
        { "<KEY_ATTR T=\"5\" V=\"18446744073709551615\"/>", { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF } },
        { "<DEV_ATTR T=\"2\" V=\"9\"/><KEY_ATTR T=\"7\" V=\"258\"/>", { 0x02, 0x01, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        ZDSPGenericParameterID identity;
        identity.ZaddKeyUInt32Value(99); // emptied by the read
        const auto element = parsed(std::string("<GENERIC_CONTROL IP=\"1.2.3.4\">") + c.keyAttributes + "</GENERIC_CONTROL>");
        ASSERT_TRUE(identity.ZloadXML(*element)) << c.keyAttributes;

        const auto& keys = identity.ZgetKeyValues();
        ASSERT_EQ(keys.ZgetUsedBytes(), c.store.size()) << c.keyAttributes;
        EXPECT_EQ(std::vector<juce::uint8>(keys.ZgetData(), keys.ZgetData() + keys.ZgetUsedBytes()), c.store)
            << c.keyAttributes;
        EXPECT_EQ(identity.ZgetParamKey(), hashOfBytes(c.store.data(), c.store.size())) << c.keyAttributes;
    }

    // The three binary pieces of "0a  0b" are three bytes in a padded field of 4.
    ZDSPGenericParameterID binary;
    binary.ZloadXML(*parsed("<GENERIC_CONTROL><KEY_ATTR T=\"1\" V=\"0a  0b\"/></GENERIC_CONTROL>"));
    const juce::uint8* bytes = nullptr;
    int size = 0;
    ASSERT_TRUE(binary.ZgetKeyBinaryValue(0, bytes, size));
    EXPECT_EQ(size, 3);
    EXPECT_EQ(binary.ZgetKeyValues().ZgetPaddedSize(0), 4);

    // A malformed key field is refused with a log line and keeps its place as a value of kind 0.
    ZDSPGenericParameterID refused;
    EXPECT_FALSE(refused.ZloadXML(*parsed("<GENERIC_CONTROL><KEY_ATTR T=\"x\"/><KEY_ATTR T=\"4\" V=\"5\"/></GENERIC_CONTROL>")));
    juce::uint32 second = 0;
    EXPECT_TRUE(refused.ZgetKeyUInt32Value(1, second));
    EXPECT_EQ(second, 5u);
}

TEST(ZDSPGenericParameterIDTest, theDeviceIDFollowsTheAddressOnlyWhenTheKeyIsComputed)
{
    ZDSPGenericParameterID identity;
    identity.ZsetDeviceID((juce::int64) 0x12345678C0A80105LL); // low 32 bits: 192.168.1.5
    EXPECT_EQ(identity.ZgetIPAddress(), "192.168.1.5");
    EXPECT_EQ((juce::uint64) identity.ZgetDeviceID(), 0x0F00000000000000ULL);

    identity.ZupdateParamKey();
    EXPECT_EQ((juce::uint64) identity.ZgetDeviceID(), 0x0F000000C0A80105ULL);

    // A later address keeps the old low half until the next key computation; an invalid text gives 0.
    identity.ZsetDeviceID(0x0A000001);
    EXPECT_EQ(identity.ZgetIPAddress(), "10.0.0.1");
    EXPECT_EQ((juce::uint64) identity.ZgetDeviceID(), 0x0F000000C0A80105ULL);
    identity.ZsetIPAddress("not an address");
    identity.ZgetParamKey(); // cached: no recomputation
    EXPECT_EQ((juce::uint64) identity.ZgetDeviceID(), 0x0F000000C0A80105ULL);
    identity.ZupdateParamKey();
    EXPECT_EQ((juce::uint64) identity.ZgetDeviceID(), 0x0F00000000000000ULL);
}

TEST(ZDSPGenericParameterIDTest, realValuesAndTextsFollowTheDecimalsWithoutATable)
{
    struct Case
    {
        int decimals;
        double real;
        juce::int32 dspValue;
        juce::int32 textValue;
        const char* text;
        double back;
    };
    const Case cases[] = {
        { 1, 1.25, 13, 12345, "1234.5", 1234.5 },
        { 0, 2.5, 3, 12345, "12345", 12345.0 },
        { 0, -2.5, -2, -7, "-7", -7.0 },
        { 2, -0.015, -1, 12345, "123.45", 123.45 },
        { 3, 1.0005, 1001, -5, "-0.005", -0.005 },
        { 4, 0.00005, 1, 12345, "12345", 1.2345 },
        { -1, 7.5, 8, 12345, "12345", 12345.0 },
        { 0, 1e12, int32Max, int32Min, "-2147483648", (double) int32Min },
        { 0, -1e300, int32Min, 0, "0", 0.0 },
        { 0, std::numeric_limits<double>::quiet_NaN(), 0, 1, "1", 1.0 },
    };

    for (const auto& c : cases)
    {
        ZDSPGenericParameterID identity;
        bool changed = false;
        ASSERT_TRUE(identity.ZsetDecimal(c.decimals, changed));
        EXPECT_EQ(identity.ZrealToDSPValue(c.real), c.dspValue) << c.real << " at " << c.decimals;
        EXPECT_EQ(identity.ZgetDSPValueText(c.textValue), c.text) << c.textValue << " at " << c.decimals;
        EXPECT_DOUBLE_EQ(identity.ZDSPValueToReal(c.textValue), c.back) << c.textValue << " at " << c.decimals;
    }
}

TEST(ZDSPGenericParameterIDTest, linearMapsTruncateAndSurviveEmptyAndHugeSpans)
{
    struct Case
    {
        juce::int32 dspMin, dspMax, high, low, dspValue;
        juce::int32 range;
        const char* rangeText;
        juce::int32 value, back;
    };
    const Case cases[] = {
        { 0, 100, 100, 0, 50, 50, "50", 50, 50 },
        { 0, 100, 0, 100, 50, 50, "50", 50, 50 },
        { 0, 100, 0, 100, 25, 75, "75", 75, 25 },
        { 0, 3, 10, 0, 1, 3, "3", 5, 1 },        // 3.33 and 1.5 truncate
        { -3, 0, 0, 10, -2, 7, "7", 5, -2 },     // -3.33 and 1.5 truncate toward zero
        { 5, 5, 100, 0, 7, 0, "0", 40, 5 },      // no device span: low, and DSP_MIN back
        { 0, 10, 7, 7, 3, 7, "7", 9, 0 },        // no control span
        // Spans near 2^32 on both sides: the product needs more than 64 bits.
        { int32Min, int32Max, int32Max, int32Min, int32Max, int32Max, "2147483647", int32Min, int32Min },
        { int32Min, int32Max, int32Min, int32Max, int32Max, int32Min, "-2147483648", int32Max, int32Min },
        { 0, 1, int32Max, int32Min, 2, 2147483646, "6442450942", 0, 0 },  // beyond the range: 64-bit text, 32-bit value
    };

    for (const auto& c : cases)
    {
        ZDSPGenericParameterID identity;
        bool changed = false;
        ASSERT_TRUE(identity.ZsetDSPMax(c.dspMax, changed));
        ASSERT_TRUE(identity.ZsetDSPMin(c.dspMin, changed));
        ASSERT_TRUE(identity.ZsetDSPMax(c.dspMax, changed));
        const auto label = testing::Message() << c.dspMin << ".." << c.dspMax << " to " << c.low << ".." << c.high;

        EXPECT_EQ(identity.ZmapDSPValueToRange(c.high, c.low, c.dspValue), c.range) << label;
        EXPECT_EQ(identity.ZgetRangeValueText(c.high, c.low, c.dspValue), c.rangeText) << label;
        EXPECT_EQ(identity.ZmapRangeToDSPValue(c.high, c.low, c.value), c.back) << label;
        EXPECT_EQ(identity.ZrangeRealToDSPValue((double) c.value, c.high, c.low), c.back) << label;
        EXPECT_DOUBLE_EQ(identity.ZDSPValueToRangeReal(c.high, c.low, c.dspValue), (double) c.range) << label;
    }

    // Scaled: 1.25 at one decimal is 13 control units before the map.
    ZDSPGenericParameterID scaled;
    bool changed = false;
    scaled.ZsetDSPMax(1000, changed);
    scaled.ZsetDecimal(1, changed);
    EXPECT_EQ(scaled.ZrangeRealToDSPValue(1.25, 100, 0), 130);
    EXPECT_DOUBLE_EQ(scaled.ZDSPValueToRangeReal(100, 0, 505), 5.0);
}

TEST(ZDSPGenericParameterIDTest, aValueTableDecidesWhereItHasEntries)
{
    ZGenericValueTable table;
    table.ZloadXML(*parsed("<VALUE_TABLE TABLE_ID=\"2\" NUM_DECIMAL=\"1\">"
                           "<ENTRY DSP=\"16\" UI=\"0\" DS=\"-10.5 dB\"/><ENTRY DSP=\"32\" UI=\"1\" DS=\"0 dB\"/>"
                           "<ENTRY DSP=\"48\" UI=\"2\" DS=\"+6 dB\"/></VALUE_TABLE>"));

    ZDSPGenericParameterID identity;
    bool changed = false;
    identity.ZsetDSPMax(100, changed);
    identity.ZsetDecimal(1, changed);
    identity.ZsetValueTable(&table);

    EXPECT_EQ(identity.ZrealToDSPValue(-10.5), 16);
    EXPECT_EQ(identity.ZrealToDSPValue(6.0), 48);
    EXPECT_EQ(identity.ZrealToDSPValue(2.25), 23);            // not in the table: scaled and rounded
    EXPECT_EQ(identity.ZgetDSPValueText(1), "0 dB");           // the integer value's text
    EXPECT_EQ(identity.ZgetDSPValueText(7), "");               // no entry: empty, no fallback
    EXPECT_EQ(identity.ZmapDSPValueToRange(10, 0, 48), 2);
    EXPECT_EQ(identity.ZmapDSPValueToRange(10, 0, 50), 5);     // linear fallback
    EXPECT_EQ(identity.ZmapRangeToDSPValue(10, 0, 1), 32);
    EXPECT_EQ(identity.ZmapRangeToDSPValue(10, 0, 4), 40);
    EXPECT_EQ(identity.ZrangeRealToDSPValue(0.2, 10, 0), 48);  // round(0.2 x 10) = 2 is in the table
    EXPECT_DOUBLE_EQ(identity.ZDSPValueToRangeReal(10, 0, 32), 0.1);
    EXPECT_EQ(identity.ZgetRangeValueText(10, 0, 16), "-10.5 dB"); // the device value's text
    EXPECT_EQ(identity.ZgetRangeValueText(10, 0, 17), "");
    EXPECT_DOUBLE_EQ(identity.ZDSPValueToReal(32), 3.2);      // never through the table

    // A copy refers to the same table; the table is never owned.
    ZDSPGenericParameterID copy;
    copy.ZcopyFrom(&identity);
    EXPECT_EQ(copy.ZgetValueTable(), &table);
}

TEST(ZDSPGenericParameterIDTest, snapToStepMovesOnlyStrictlyInsideValues)
{
    struct Case
    {
        juce::int32 value, maximum, minimum, step, expected;
    };
    const Case cases[] = {
        { 17, 100, 0, 5, 15 },   { 0, 100, 0, 5, 0 },     { 100, 100, 0, 5, 100 }, { 15, 100, 0, 5, 15 },
        { -7, 10, -10, 4, -10 + 0 }, { -5, 10, -10, 4, -6 }, { 17, 100, 0, 0, 17 },  { 17, 100, 0, -3, 17 },
        { 17, 100, 0, int32Max, 17 }, { int32Max - 1, int32Max, int32Min, 1000, 2147483352 } // 4294967294 above the minimum,
    };

    for (const auto& c : cases)
        EXPECT_EQ(ZsnapToStep(c.value, c.maximum, c.minimum, c.step), c.expected)
            << c.value << " in " << c.minimum << ".." << c.maximum << " step " << c.step;
}

TEST(ZDSPGenericParameterIDTest, settersRefuseInvertedRangesAndReportChanges)
{
    ZDSPGenericParameterID identity;
    identity.ZsetIPAddress("10.0.0.9");
    bool changed = true;

    struct Step
    {
        std::function<bool(bool&)> set;
        bool accepted, changed;
    };
    const Step steps[] = {
        { [&](bool& c) { return identity.ZsetDSPMin(1, c); }, true, true },    // min may equal max
        { [&](bool& c) { return identity.ZsetDSPMin(2, c); }, false, false },  // above max
        { [&](bool& c) { return identity.ZsetDSPMin(1, c); }, true, false },
        { [&](bool& c) { return identity.ZsetDSPMax(0, c); }, false, false },
        { [&](bool& c) { return identity.ZsetDSPMax(50, c); }, true, true },
        { [&](bool& c) { return identity.ZsetDecimal(5, c); }, false, false },
        { [&](bool& c) { return identity.ZsetDecimal(-2, c); }, true, true },
        { [&](bool& c) { return identity.ZsetDecimal(-2, c); }, true, false },
        { [&](bool& c) { return identity.ZsetDSPUnit("dB", c); }, true, true },
        { [&](bool& c) { return identity.ZsetDSPUnit("dB", c); }, true, false },
        { [&](bool& c) { return identity.ZsetWriteMsgID(4, c); }, true, true },
        { [&](bool& c) { return identity.ZsetWriteReplyID(5, c); }, true, true },
        { [&](bool& c) { return identity.ZsetReadMsgID(6, c); }, true, true },
        { [&](bool& c) { return identity.ZsetReadReplyID(7, c); }, true, true },
        { [&](bool& c) { return identity.ZsetProtocol(8, c); }, true, true },
        { [&](bool& c) { return identity.ZsetProtocol(8, c); }, true, false },
    };

    int index = 0;
    for (const auto& step : steps)
    {
        changed = true;
        EXPECT_EQ(step.set(changed), step.accepted) << "step " << index;
        EXPECT_EQ(changed, step.changed) << "step " << index;
        ++index;
    }

    EXPECT_EQ(identity.ZgetDSPMin(), 1);
    EXPECT_EQ(identity.ZgetDSPMax(), 50);
    EXPECT_EQ(identity.ZgetDecimal(), -2);

    ZDSPGenericParameterID same;
    same.ZsetDSPMin(1, changed);
    same.ZsetDSPMax(50, changed);
    same.ZsetDecimal(-2, changed);
    same.ZsetWriteMsgID(4, changed);
    same.ZsetWriteReplyID(5, changed);
    same.ZsetReadMsgID(6, changed);
    same.ZsetReadReplyID(7, changed);
    EXPECT_FALSE(same.ZisSameParameterKind(identity));
    same.ZsetProtocol(8, changed);
    EXPECT_TRUE(same.ZisSameParameterKind(identity));
    EXPECT_FALSE(same.ZisSameDevice(identity));
    same.ZsetIPAddress(identity.ZgetIPAddress());
    EXPECT_TRUE(same.ZisSameDevice(identity));
}

TEST(ZDSPGenericParameterIDTest, copiesTakeTheStoreAndRebuildPositionsButNotTheKey)
{
    ZDSPGenericParameterID source;
    source.ZsetDescName("Gain");
    source.ZsetIPAddress("10.1.2.3");
    source.ZsetPeriodicRead(false);
    source.ZsetDevicePermID(12);
    source.ZaddTextValue(juce::String::repeatedString("x", 200)); // the store grows past 128
    source.ZaddKeyUInt16Value(513);
    source.ZgetDeviceAttributes().ZaddStringValue("model");
    source.ZupdateParamKey();
    source.ZupdateAddress();

    ZDSPGenericParameterID copy;
    copy.ZcopyFrom(&source);
    EXPECT_EQ(copy.ZgetParamKey(), source.ZgetParamKey()); // computed afresh from the copied store
    EXPECT_EQ(copy.ZgetDeviceID(), source.ZgetDeviceID());
    EXPECT_EQ(copy.ZgetKeyValues().ZgetCapacity(), source.ZgetKeyValues().ZgetCapacity());
    juce::uint16 second = 0;
    ASSERT_TRUE(copy.ZgetKeyUInt16Value(1, second));
    EXPECT_EQ(second, 513);
    EXPECT_EQ(written(copy), written(source));

    ZDSPGenericParameterID keyed;
    keyed.ZaddKeyInt8Value(-1);
    const auto ownKey = keyed.ZgetParamKey();
    keyed.ZcopyFrom(&source);
    EXPECT_EQ(keyed.ZgetParamKey(), ownKey);        // the cached key stays this identity's own
    EXPECT_EQ(keyed.ZgetAddress(), source.ZgetAddress()); // the cached address is copied

    keyed.ZclearValues();
    EXPECT_EQ(keyed.ZgetKeyValues().ZgetCount(), 0);
    EXPECT_EQ(keyed.ZgetDeviceAttributes().ZgetCount(), 0);
    EXPECT_EQ(keyed.ZgetKeyValues().ZgetCapacity(), source.ZgetKeyValues().ZgetCapacity());

    ZDSPKelbrandorParameterID other;
    other.ZsetDescName("other family");
    keyed.ZcopyFrom(&other);
    EXPECT_EQ(keyed.ZgetDescName(), "other family");
    EXPECT_EQ(keyed.ZgetIPAddress(), "10.1.2.3");
}

TEST(ZDSPGenericParameterIDTest, elementsWithAwkwardTextsAreValidAndReadBackByteIdentical)
{
    const auto awkward = juce::String::fromUTF8("a\"&<b>'\xc3\xa4");
    std::vector<std::unique_ptr<ZDSPGenericParameterID>> identities;

    auto plain = std::make_unique<ZDSPGenericParameterID>();
    plain->ZsetIPAddress("192.168.1.20");
    plain->ZaddKeyUInt8Value(7);
    identities.push_back(std::move(plain));

    auto full = std::make_unique<ZDSPGenericParameterID>();
    bool changed = false;
    full->ZsetDescName(awkward);
    full->ZsetIPAddress("1.2.3.4\"&<");
    full->ZsetPeriodicRead(false);
    full->ZsetDevicePermID(65535);
    full->ZsetProtocol(4000000000u, changed);
    full->ZsetWriteMsgID(1, changed);
    full->ZsetWriteReplyID(2, changed);
    full->ZsetReadMsgID(3, changed);
    full->ZsetReadReplyID(4, changed);
    full->ZsetDSPMin(-20, changed);
    full->ZsetDSPMax(2000000, changed);
    full->ZsetDecimal(-1, changed);
    full->ZsetDSPUnit(juce::String::fromUTF8("\"&< dB \xc2\xb0"), changed);
    const juce::uint8 bytes[] { 0x0a, 0x1b, 0xff };
    full->ZaddKeyBinaryValue(bytes, 3);
    full->ZaddTextValue(awkward);
    full->ZaddKeyInt64Value(std::numeric_limits<juce::int64>::min());
    full->ZaddKeyUInt64Value(std::numeric_limits<juce::uint64>::max());
    full->ZaddKeyDoubleValue(-0.1);
    full->ZaddKeyFloatValue(1.5f);
    full->ZaddKeyBoolValue(false);
    full->ZgetDeviceAttributes().ZaddStringValue(awkward);
    full->ZgetDeviceAttributes().ZaddInt16Value(-3);
    identities.push_back(std::move(full));

    std::string body;
    for (auto& identity : identities)
    {
        const auto text = written(*identity);
        body += text;

        ZDSPGenericParameterID again;
        ASSERT_TRUE(again.ZloadXML(*parsed(text)));
        EXPECT_EQ(written(again), text);
        EXPECT_EQ(again.ZgetIPAddress(), identity->ZgetIPAddress());
        EXPECT_EQ(again.ZgetDSPUnit(), identity->ZgetDSPUnit());
        EXPECT_EQ(again.ZgetParamKey(), identity->ZgetParamKey());
        EXPECT_EQ(again.ZgetDeviceAttributes().ZgetUsedBytes(), identity->ZgetDeviceAttributes().ZgetUsedBytes());
    }

    EXPECT_EQ(ZModelTest::xmllintComplaint(body), "");
    EXPECT_NE(body.find("IP=\"1.2.3.4&quot;&amp;&lt;\""), std::string::npos) << body;
    EXPECT_NE(body.find("\n<KEY_ATTR T=\"1\" V=\"0a 1b ff\" > </KEY_ATTR>"), std::string::npos) << body;
    EXPECT_EQ(written(*identities[0]),
              "\n<GENERIC_CONTROL IP=\"192.168.1.20\">\n<KEY_ATTR T=\"2\" V=\"7\" > </KEY_ATTR>\n</GENERIC_CONTROL>");
}

TEST(ZDSPGenericParameterIDTest, aRefusingStreamStopsTheElement)
{
    ZDSPGenericParameterID identity;
    identity.ZsetIPAddress("10.0.0.1");
    identity.ZaddKeyUInt32Value(1);
    identity.ZgetDeviceAttributes().ZaddUInt8Value(2);
    const auto full = written(identity);

    for (size_t limit = 0; limit < full.size(); limit += 7)
    {
        ZModelTest::FillingStream stream(limit);
        EXPECT_FALSE(identity.ZwriteXML(stream)) << limit;
    }
}
