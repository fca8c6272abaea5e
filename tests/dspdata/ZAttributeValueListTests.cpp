#include "dspdata/ZAttributeValueList.h"
#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
std::string writtenXML(const ZAttributeValueList& list, bool keyForm = false)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(keyForm ? list.ZwriteKeyAttributesXML(stream) : list.ZwriteXML(stream));
    return stream.toString().toStdString();
}

/** Wraps written elements in a parent element, as a device element holds them, and parses it. */
std::unique_ptr<juce::XmlElement> parsedDevice(const std::string& elements)
{
    return juce::parseXML("<DEVICE>" + juce::String(elements) + "\n</DEVICE>");
}

void fillWithEveryKind(ZAttributeValueList& list)
{
    const juce::uint8 bytes[] = { 0x0a, 0x1b, 0xff };
    list.ZaddBinaryValue(bytes, 3);
    list.ZaddUInt8Value(200);
    list.ZaddUInt16Value(65000);
    list.ZaddUInt32Value(4000000000u);
    list.ZaddUInt64Value(18446744073709551615ull);
    list.ZaddInt8Value(-100);
    list.ZaddInt16Value(-30000);
    list.ZaddInt32Value(-2000000000);
    list.ZaddInt64Value(std::numeric_limits<juce::int64>::min());
    list.ZaddDoubleValue(0.1);
    list.ZaddBoolValue(true);
    list.ZaddStringValue(juce::String::fromUTF8("Room <A> & \"B\" 'C' \xc3\xa4\ttab"));
    list.ZaddFloatValue(-2.5f);
    list.ZaddEmptyValue(ZAttributeValueList::kindBinary);
    list.ZaddEmptyValue(14);
}

void expectSameValues(const ZAttributeValueList& a, const ZAttributeValueList& b)
{
    ASSERT_EQ(a.ZgetCount(), b.ZgetCount());
    ASSERT_EQ(a.ZgetUsedBytes(), b.ZgetUsedBytes());
    EXPECT_EQ(std::memcmp(a.ZgetData(), b.ZgetData(), a.ZgetUsedBytes()), 0);
    for (int i = 0; i < a.ZgetCount(); ++i)
    {
        EXPECT_EQ(a.ZgetKind(i), b.ZgetKind(i)) << i;
        EXPECT_EQ(a.ZgetValueSize(i), b.ZgetValueSize(i)) << i;
        EXPECT_EQ(a.ZgetValueText(i), b.ZgetValueText(i)) << i;
    }
}
} // namespace

TEST(ZAttributeValueListTest, smallValueTakesFourZeroPaddedBytes)
{
    ZAttributeValueList list;
    EXPECT_EQ(list.ZaddUInt8Value(0x7f), 0);
    EXPECT_EQ(list.ZgetUsedBytes(), 4u);
    EXPECT_EQ(list.ZgetCapacity(), 128u);
    EXPECT_EQ(std::vector<int>(list.ZgetData(), list.ZgetData() + 4), std::vector<int>({ 0x7f, 0, 0, 0 }));
}

TEST(ZAttributeValueListTest, storeGrowsInStepsOf128)
{
    ZAttributeValueList list;
    list.ZaddStringValue(juce::String::repeatedString("a", 130));
    EXPECT_EQ(list.ZgetCapacity(), 256u);

    ZAttributeValueList other;
    other.ZaddStringValue(juce::String::repeatedString("b", 300));
    EXPECT_EQ(other.ZgetCapacity(), 384u);

    other.Zclear();
    EXPECT_EQ(other.ZgetCapacity(), 384u);
    EXPECT_EQ(other.ZgetCount(), 0);
}

TEST(ZAttributeValueListTest, numbersAreStoredLittleEndian)
{
    ZAttributeValueList list;
    list.ZaddUInt32Value(0x11223344u);
    EXPECT_EQ(std::vector<int>(list.ZgetData(), list.ZgetData() + 4), std::vector<int>({ 0x44, 0x33, 0x22, 0x11 }));
}

TEST(ZAttributeValueListTest, resizingATextMovesTheValuesBehindItAndBack)
{
    ZAttributeValueList list;
    list.ZaddInt32Value(7);
    list.ZaddStringValue("abcde");
    list.ZaddDoubleValue(2.25);
    list.ZaddStringValue("tail");
    EXPECT_EQ(list.ZgetPaddedSize(1), 8);
    const auto* doubleBefore = list.ZgetValueData(2);

    ASSERT_TRUE(list.ZsetStringValue(1, "abcdefghi"));
    EXPECT_EQ(list.ZgetPaddedSize(1), 12);
    EXPECT_EQ(list.ZgetValueData(2), doubleBefore + 4);

    double d = 0;
    juce::String s;
    ASSERT_TRUE(list.ZgetDoubleValue(2, d));
    EXPECT_EQ(d, 2.25);
    ASSERT_TRUE(list.ZgetStringValue(3, s));
    EXPECT_EQ(s, "tail");

    ASSERT_TRUE(list.ZsetStringValue(1, "abcde"));
    EXPECT_EQ(list.ZgetValueData(2), doubleBefore);
    ASSERT_TRUE(list.ZgetStringValue(1, s));
    EXPECT_EQ(s, "abcde");
    ASSERT_TRUE(list.ZgetStringValue(3, s));
    EXPECT_EQ(s, "tail");
    EXPECT_EQ(list.ZgetUsedBytes(), 4u + 8u + 8u + 4u);
}

TEST(ZAttributeValueListTest, growingAValuePastTheStoreKeepsEverythingReadable)
{
    ZAttributeValueList list;
    list.ZaddEmptyValue(ZAttributeValueList::kindBinary);
    list.ZaddInt64Value(-5);
    std::vector<juce::uint8> big(500, 0xab);

    ASSERT_TRUE(list.ZsetBinaryValue(0, big.data(), (int) big.size()));
    EXPECT_EQ(list.ZgetCapacity(), 512u);

    const juce::uint8* data = nullptr;
    int size = 0;
    ASSERT_TRUE(list.ZgetBinaryValue(0, data, size));
    EXPECT_EQ(std::vector<juce::uint8>(data, data + size), big);
    juce::int64 value = 0;
    ASSERT_TRUE(list.ZgetInt64Value(1, value));
    EXPECT_EQ(value, -5);
}

TEST(ZAttributeValueListTest, gettersAndSettersRefuseOtherKindsAndBadIndices)
{
    ZAttributeValueList list;
    list.ZaddInt32Value(5);
    juce::int16 small = 0;
    juce::int32 value = 0;
    EXPECT_FALSE(list.ZgetInt16Value(0, small));
    EXPECT_FALSE(list.ZgetInt32Value(1, value));
    EXPECT_FALSE(list.ZgetInt32Value(-1, value));
    EXPECT_FALSE(list.ZsetStringValue(0, "x"));
    EXPECT_FALSE(list.ZsetUInt32Value(0, 1));
    EXPECT_TRUE(list.ZsetInt32Value(0, -9));
    EXPECT_TRUE(list.ZgetInt32Value(0, value));
    EXPECT_EQ(value, -9);
    EXPECT_EQ(list.ZgetKind(3), -1);
    EXPECT_EQ(list.ZgetValueData(3), nullptr);
}

TEST(ZAttributeValueListTest, copyTakesTheOthersStoreSizeAndValues)
{
    ZAttributeValueList big;
    big.ZaddStringValue(juce::String::repeatedString("z", 200));
    big.ZaddFloatValue(1.5f);
    ZAttributeValueList copy;
    copy.ZcopyFrom(&big);
    EXPECT_EQ(copy.ZgetCapacity(), 256u);
    expectSameValues(big, copy);

    copy.ZcopyFrom(nullptr);
    EXPECT_EQ(copy.ZgetCount(), 2);
}

TEST(ZAttributeValueListTest, valueOfEveryKindSurvivesAWriteAndRead)
{
    ZAttributeValueList list;
    fillWithEveryKind(list);

    const auto text = writtenXML(list);
    const auto element = parsedDevice(text);
    ASSERT_NE(element, nullptr) << text;

    ZAttributeValueList read;
    EXPECT_TRUE(read.ZloadXML(*element));
    expectSameValues(list, read);

    juce::uint64 big = 0;
    ASSERT_TRUE(read.ZgetUInt64Value(4, big));
    EXPECT_EQ(big, 18446744073709551615ull);
    juce::String room;
    ASSERT_TRUE(read.ZgetStringValue(11, room));
    EXPECT_EQ(room, juce::String::fromUTF8("Room <A> & \"B\" 'C' \xc3\xa4\ttab"));
}

TEST(ZAttributeValueListTest, writtenFormOfOneValue)
{
    ZAttributeValueList list;
    list.ZaddInt32Value(5);
    const juce::uint8 bytes[] = { 0x0a, 0x1b, 0xff };
    list.ZaddBinaryValue(bytes, 3);
    EXPECT_EQ(writtenXML(list), "\n<DEV_ATTR  T=\"8\" V=\"5\"> </DEV_ATTR>\n<DEV_ATTR  T=\"1\" V=\"0a 1b ff\"> </DEV_ATTR>");
    EXPECT_EQ(writtenXML(list, true), "\n<KEY_ATTR T=\"8\" V=\"5\" > </KEY_ATTR>\n<KEY_ATTR T=\"1\" V=\"0a 1b ff\" > </KEY_ATTR>");
}

TEST(ZAttributeValueListTest, binaryTextWithEmptyPiecesGivesZeroBytes)
{
    const auto element = juce::parseXML("<D><DEV_ATTR T=\"1\" V=\"ff 00\"/><DEV_ATTR T=\"1\" V=\"1  2 \"/>"
                                        "<DEV_ATTR T=\"1\" V=\"\"/><DEV_ATTR T=\"1\" V=\"fff\"/></D>");
    ZAttributeValueList list;
    ASSERT_TRUE(list.ZloadXML(*element));
    EXPECT_EQ(list.ZgetValueText(0), "ff 00");
    EXPECT_EQ(list.ZgetValueText(1), "01 00 02 00");
    EXPECT_EQ(list.ZgetValueSize(2), 0);
    EXPECT_EQ(list.ZgetValueText(3), "ff");
}

TEST(ZAttributeValueListTest, readingFollowsTheKindsWidthsAndSkipsOtherChildren)
{
    const auto element = juce::parseXML("<D><DEV_ATTR T=\"2\" V=\"300\"/><OTHER T=\"8\" V=\"1\"/>"
                                        "<DEV_ATTR T=\"9\" V=\"99999999999999999999\"/><DEV_ATTR T=\"11\" V=\"true\"/>"
                                        "<DEV_ATTR T=\"10\"/><DEV_ATTR T=\"99\" V=\"x\"/><DEV_ATTR V=\"7\"/></D>");
    ZAttributeValueList list;
    ASSERT_TRUE(list.ZloadXML(*element));
    ASSERT_EQ(list.ZgetCount(), 6);
    EXPECT_EQ(list.ZgetValueText(0), "44");
    EXPECT_EQ(list.ZgetValueText(1), "9223372036854775807");
    EXPECT_EQ(list.ZgetValueText(2), "FALSE");
    EXPECT_EQ(list.ZgetValueText(3), "0");
    EXPECT_EQ(list.ZgetKind(4), 99);
    EXPECT_EQ(list.ZgetValueSize(4), 0);
    EXPECT_EQ(list.ZgetKind(5), 0);
}

TEST(ZAttributeValueListTest, malformedElementIsRefusedAndLaterValuesKeepTheirPlaces)
{
    ZLogCapture log;
    const auto element = juce::parseXML("<D><DEV_ATTR T=\"8\" V=\"1\"/><DEV_ATTR T=\"abc\" V=\"secret\"/>"
                                        "<DEV_ATTR T=\"8\" V=\"12x\"/><DEV_ATTR T=\"1\" V=\"zz\"/>"
                                        "<DEV_ATTR T=\"10\" V=\"1.5.2\"/><DEV_ATTR T=\"8\" V=\"3\"/></D>");
    ZAttributeValueList list;
    EXPECT_FALSE(list.ZloadXML(*element));
    ASSERT_EQ(list.ZgetCount(), 6);
    for (const int refused : { 1, 2, 3, 4 })
        EXPECT_EQ(list.ZgetKind(refused), 0) << refused;
    EXPECT_EQ(list.ZgetValueText(5), "3");

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ZAttributeValueList::ZloadXML: Invalid DEV_ATTR element at position 1, T=\"abc\"");
    for (const auto& line : lines)
        EXPECT_EQ(line.find("secret"), std::string::npos) << "values are never logged";
}

TEST(ZAttributeValueListTest, writtenElementsAreWellFormedForXmllint)
{
    if (! juce::File("/usr/bin/xmllint").existsAsFile())
    {
        GTEST_SKIP() << "xmllint is not installed";
    }

    ZAttributeValueList list;
    fillWithEveryKind(list);
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("attributes.xml");
    ASSERT_TRUE(file.replaceWithText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<DEVICE>" + juce::String(writtenXML(list))
                                     + "\n</DEVICE>\n"));

    juce::ChildProcess xmllint;
    ASSERT_TRUE(xmllint.start(juce::StringArray { "/usr/bin/xmllint", "--noout", file.getFullPathName() },
                              juce::ChildProcess::wantStdErr | juce::ChildProcess::wantStdOut));
    const auto output = xmllint.readAllProcessOutput();
    EXPECT_EQ(xmllint.getExitCode(), 0u) << output;
}

TEST(ZAttributeValueListTest, randomElementsNeverCrashTheReader)
{
    std::mt19937 random(20260614);
    const char alphabet[] = "0123456789abcdefABCDEF -+.eE\t\r\nxyz_TRUE<&\"";
    auto randomText = [&](int maxLength) {
        juce::String text;
        const int length = (int) (random() % (unsigned) (maxLength + 1));
        for (int i = 0; i < length; ++i)
            text += random() % 10 == 0 ? juce::String::charToString((juce::juce_wchar) (0xa0 + random() % 0x2000))
                                       : juce::String::charToString(alphabet[random() % (sizeof(alphabet) - 1)]);
        return text;
    };

    ZSystemSettings::Zget().ZsetLogToFile(false);
    ZAttributeValueList list;

    for (int round = 0; round < 400; ++round)
    {
        juce::XmlElement parent("DEVICE");
        const int children = (int) (random() % 6);
        for (int c = 0; c < children; ++c)
        {
            auto* child = parent.createNewChildElement(random() % 5 == 0 ? "OTHER" : "DEV_ATTR");
            if (random() % 4 != 0)
                child->setAttribute("T", random() % 3 == 0 ? randomText(4) : juce::String((int) (random() % 16) - 1));
            if (random() % 4 != 0)
                child->setAttribute("V", randomText(40));
        }

        list.ZloadXML(parent);
        ASSERT_LE(list.ZgetUsedBytes(), list.ZgetCapacity());
        for (int i = 0; i < list.ZgetCount(); ++i)
        {
            ASSERT_LE(list.ZgetValueData(i) + list.ZgetPaddedSize(i), list.ZgetData() + list.ZgetUsedBytes());
            (void) list.ZgetValueText(i);
        }

        // Whatever was read writes and reads back the same.
        const auto element = parsedDevice(writtenXML(list));
        ASSERT_NE(element, nullptr);
        ZAttributeValueList again;
        ASSERT_TRUE(again.ZloadXML(*element));
        expectSameValues(list, again);
    }
}

TEST(ZAttributeValueListTest, randomDocumentsNeverCrashTheReader)
{
    std::mt19937 random(7);
    ZSystemSettings::Zget().ZsetLogToFile(false);

    for (int round = 0; round < 300; ++round)
    {
        std::string text = "<D><DEV_ATTR T=\"1\" V=\"";
        const int length = (int) (random() % 64);
        for (int i = 0; i < length; ++i)
            text += (char) (random() % 256);
        text += "\"/></D>";

        // Read as a file's bytes are read: invalid UTF-8 falls back to a single-byte code page.
        if (auto element = juce::parseXML(juce::String::createStringFromData(text.data(), (int) text.size())))
        {
            ZAttributeValueList list;
            list.ZloadXML(*element);
            ASSERT_LE(list.ZgetUsedBytes(), list.ZgetCapacity());
        }
    }
}
