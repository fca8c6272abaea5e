#include "thirdparty/protocol/ZGenericStringToValueTable.h"
#include "thirdparty/protocol/ZGenericValueTable.h"
#include "model/ZLogCapture.h"
#include "ZProtocolTestSupport.h"

#include <gtest/gtest.h>

using ZProtocolTest::loaded;
using ZProtocolTest::written;

TEST(ZGenericValueTableTest, realValuesMatchInTheMostDecimalsTheTableKeeps)
{
    const auto table = loaded<ZGenericValueTable>("<VALUE_TABLE TABLE_ID=\"3\" NUM_DECIMAL=\"1\">"
                                                  "<ENTRY DSP=\"0\" UI=\"0\" DS=\"0.3\"/>"
                                                  "<ENTRY DSP=\"1\" UI=\"1\" DS=\"0.4 dB\"/>"
                                                  "<ENTRY DSP=\"2\" UI=\"2\" DS=\"-12\"/>"
                                                  "<ENTRY DSP=\"3\" UI=\"3\"/></VALUE_TABLE>");

    // 0.3 and 0.35 share the key 3 of the one-decimal map; 1.7 (keys 17 and 1) is in neither map.
    const std::pair<double, int> found[] { { 0.3, 0 }, { 0.35, 0 }, { 0.4, 1 }, { 0.49, 1 }, { -12.0, 2 }, { -12.04, 2 },
                                           { 3.0, 3 }, { 3.09, 3 } };
    for (const auto& [real, ui] : found)
    {
        int value = -99;
        EXPECT_TRUE(table->ZgetUIValueForRealValue(real, value)) << real;
        EXPECT_EQ(value, ui) << real;
    }

    for (const double real : { 1.7, -11.9, 1e300, -1e300 })
    {
        int value = -99;
        EXPECT_FALSE(table->ZgetUIValueForRealValue(real, value)) << real;
        EXPECT_EQ(value, -99) << "left alone";
    }

    double real = 0.0;
    EXPECT_TRUE(table->ZgetRealValueForUIValue(3, real));
    EXPECT_EQ(real, 3.0) << "an entry without DS reads as its UI value";
    ASSERT_NE(table->ZgetTextForDSPValue(3), nullptr);
    EXPECT_EQ(*table->ZgetTextForDSPValue(3), "3");
}

TEST(ZGenericValueTableTest, decimalsAreCappedAtFourAndWrittenFromOne)
{
    struct Case
    {
        const char* attribute;
        int decimals;
        const char* writtenStart;
    };
    const Case cases[] {
        { " NUM_DECIMAL=\"7\"", 4, "\n<VALUE_TABLE TABLE_ID=\"1\" NUM_DECIMAL=\"4\">" },
        { " NUM_DECIMAL=\"2\"", 2, "\n<VALUE_TABLE TABLE_ID=\"1\" NUM_DECIMAL=\"2\">" },
        { " NUM_DECIMAL=\"0\"", 0, "\n<VALUE_TABLE TABLE_ID=\"1\">" },
        { "", 0, "\n<VALUE_TABLE TABLE_ID=\"1\">" },
        { " NUM_DECIMAL=\"-2\"", -2, "\n<VALUE_TABLE TABLE_ID=\"1\">" },
    };
    for (const auto& c : cases)
    {
        const auto table = loaded<ZGenericValueTable>(std::string("<VALUE_TABLE TABLE_ID=\"1\"") + c.attribute
                                                      + "><ENTRY DSP=\"5\" UI=\"6\" DS=\"1.23456\"/></VALUE_TABLE>");
        EXPECT_EQ(table->ZgetNumDecimals(), c.decimals) << c.attribute;
        EXPECT_EQ(written(*table).rfind(c.writtenStart, 0), 0u) << written(*table);

        // A negative count finds nothing, not even whole numbers.
        int ui = 0;
        EXPECT_EQ(table->ZgetUIValueForRealValue(1.23456, ui), c.decimals >= 0) << c.attribute;
    }
}

TEST(ZGenericValueTableTest, duplicateDeviceValueIsLoggedAndKeepsTheFirstDeviceEntry)
{
    ZLogCapture log;
    const auto table = loaded<ZGenericValueTable>("<VALUE_TABLE TABLE_ID=\"1\">"
                                                  "<ENTRY DSP=\"4\" UI=\"10\" DS=\"ten\"/>"
                                                  "<OTHER DSP=\"4\" UI=\"30\"/>"
                                                  "<ENTRY DSP=\"4\" UI=\"20\" DS=\"twenty\"/>"
                                                  "<ENTRY DSP=\"5\" UI=\"10\" DS=\"again\"/></VALUE_TABLE>");

    EXPECT_EQ(log.lines(), std::vector<std::string> { "ZGenericValueTable::ZloadXML: Duplicate table entry:4" });
    EXPECT_EQ(table->ZgetNumEntries(), 2);

    int value = 0;
    ASSERT_TRUE(table->ZgetUIValueForDSPValue(4, value));
    EXPECT_EQ(value, 10);
    EXPECT_EQ(*table->ZgetTextForDSPValue(4), "ten");

    // The duplicate's integer value still enters the integer-to-device map; UI 10 keeps DSP 4.
    ASSERT_TRUE(table->ZgetDSPValueForUIValue(20, value));
    EXPECT_EQ(value, 4);
    ASSERT_TRUE(table->ZgetDSPValueForUIValue(10, value));
    EXPECT_EQ(value, 4);
    EXPECT_FALSE(table->ZgetDSPValueForUIValue(30, value)) << "other children are ignored";

    ASSERT_NE(table->ZgetTextForUIValue(20), nullptr);
    EXPECT_EQ(*table->ZgetTextForUIValue(20), "ten");
    EXPECT_EQ(table->ZgetTextForUIValue(99), nullptr);
    EXPECT_EQ(table->ZgetTextForDSPValue(99), nullptr);

    table->ZclearContents();
    EXPECT_EQ(table->ZgetNumEntries(), 0);
    EXPECT_FALSE(table->ZgetDSPValueForUIValue(20, value));
    EXPECT_FALSE(table->ZgetUIValueForRealValue(0.0, value));
}

TEST(ZGenericValueTableTest, writtenFormHasEntriesInDeviceOrderWithEscapedTexts)
{
    const auto table = loaded<ZGenericValueTable>("<VALUE_TABLE TABLE_ID=\"9\" NUM_DECIMAL=\"1\">"
                                                  "<ENTRY DSP=\"2\" UI=\"-1\" DS=\"A&amp;B &quot;x&quot;\"/>"
                                                  "<ENTRY DSP=\"-3\" UI=\"7\"/></VALUE_TABLE>");
    EXPECT_EQ(written(*table), "\n<VALUE_TABLE TABLE_ID=\"9\" NUM_DECIMAL=\"1\">"
                               "\n<ENTRY DSP=\"-3\" UI=\"7\" DS=\"7\"></ENTRY>"
                               "\n<ENTRY DSP=\"2\" UI=\"-1\" DS=\"A&amp;B &quot;x&quot;\"></ENTRY>"
                               "\n</VALUE_TABLE>");
}

TEST(ZGenericStringToValueTableTest, emptyTextsAreDroppedAndDuplicatesLoggedWithTextAndNumber)
{
    ZLogCapture log;
    const auto table = loaded<ZGenericStringToValueTable>("<STRING_TO_INT_TABLE TABLE_ID=\"2\">"
                                                          "<ENTRY DSP_STR=\"\" DSP_INT=\"1\"/>"
                                                          "<ENTRY DSP_INT=\"1\"/>"
                                                          "<ENTRY DSP_STR=\"A+B\" DSP_INT=\"1\"/>"
                                                          "<ENTRY DSP_STR=\"A\" DSP_INT=\"1\"/>"
                                                          "<ENTRY DSP_STR=\"A+B\" DSP_INT=\"2\"/>"
                                                          "<ENTRY DSP_STR=\"a+b\" DSP_INT=\"3\"/>"
                                                          "</STRING_TO_INT_TABLE>");

    EXPECT_EQ(log.lines(), (std::vector<std::string> { "ZGenericStringToValueTable::ZloadXML: Duplicate table entry:A : 1",
                                                      "ZGenericStringToValueTable::ZloadXML: Duplicate table entry:A+B : 2" }));
    EXPECT_EQ(table->ZgetTableID(), 2);
    EXPECT_EQ(table->ZgetNumEntries(), 2);

    int value = 0;
    ASSERT_TRUE(table->ZgetValueForString("a+b", value));
    EXPECT_EQ(value, 3) << "texts differ by letter case";
    EXPECT_FALSE(table->ZgetValueForString("A", value));
    EXPECT_EQ(table->ZgetStringForValue(1), "A+B");
    EXPECT_EQ(table->ZgetStringForValue(2), "") << "absent numbers give the empty text";
}

TEST(ZGenericStringToValueTableTest, textsWithTheSameHashStayTwoEntries)
{
    // "Aa" and "BB" (and "AaBB", "BBAa") share one 31-based hash code.
    ASSERT_EQ(juce::String("Aa").hashCode(), juce::String("BB").hashCode());
    ASSERT_EQ(juce::String("AaBB").hashCode(), juce::String("BBAa").hashCode());

    ZLogCapture log;
    const auto table = loaded<ZGenericStringToValueTable>("<STRING_TO_INT_TABLE TABLE_ID=\"1\">"
                                                          "<ENTRY DSP_STR=\"Aa\" DSP_INT=\"1\"/>"
                                                          "<ENTRY DSP_STR=\"BB\" DSP_INT=\"2\"/>"
                                                          "<ENTRY DSP_STR=\"AaBB\" DSP_INT=\"3\"/>"
                                                          "<ENTRY DSP_STR=\"BBAa\" DSP_INT=\"4\"/>"
                                                          "</STRING_TO_INT_TABLE>");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(table->ZgetNumEntries(), 4);

    for (const auto& [text, number] : { std::pair { "Aa", 1 }, { "BB", 2 }, { "AaBB", 3 }, { "BBAa", 4 } })
    {
        int value = 0;
        EXPECT_TRUE(table->ZgetValueForString(text, value)) << text;
        EXPECT_EQ(value, number) << text;
        EXPECT_EQ(table->ZgetStringForValue(number), text);
    }
}

TEST(ZGenericStringToValueTableTest, copyReplacesTheTargetsEntries)
{
    const auto source = loaded<ZGenericStringToValueTable>("<STRING_TO_INT_TABLE TABLE_ID=\"5\">"
                                                           "<ENTRY DSP_STR=\"on\" DSP_INT=\"1\"/></STRING_TO_INT_TABLE>");
    const auto target = loaded<ZGenericStringToValueTable>("<STRING_TO_INT_TABLE TABLE_ID=\"6\">"
                                                           "<ENTRY DSP_STR=\"off\" DSP_INT=\"0\"/></STRING_TO_INT_TABLE>");
    source->ZcopyTo(target.get());
    source->ZcopyTo(nullptr);

    EXPECT_EQ(written(*target), written(*source));
    EXPECT_EQ(written(*target), "\n<STRING_TO_INT_TABLE TABLE_ID=\"5\">\n<ENTRY DSP_STR=\"on\" DSP_INT=\"1\"></ENTRY>"
                                "\n</STRING_TO_INT_TABLE>");
    int value = 0;
    EXPECT_FALSE(target->ZgetValueForString("off", value));
}
