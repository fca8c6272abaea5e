#include "ZLogCapture.h"
#include "ZModelTestSupport.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZContainerEditingAttributes.h"
#include "model/ZDSPComponentEditingAttributes.h"

#include <gtest/gtest.h>

using ZModelTest::make;
using ZModelTest::written;

namespace
{
/** Writes the attributes, parses the element back and reads it into a fresh object of the kind. */
template <typename Attributes>
std::unique_ptr<Attributes> roundTrip(Attributes& source)
{
    const auto text = written(source);
    auto element = juce::parseXML(juce::String(text));
    EXPECT_NE(element, nullptr) << text;
    auto copy = make<Attributes>(source.ZgetDefinitionID());
    if (element != nullptr && copy != nullptr)
    {
        EXPECT_TRUE(copy->ZloadXML(*element));
    }
    return copy;
}
} // namespace

TEST(ZEditingAttributesTest, factoryBuildsTheThreeKinds)
{
    EXPECT_NE(make<ZComponentEditingAttributes>(231000), nullptr);
    EXPECT_NE(make<ZContainerEditingAttributes>(231001), nullptr);
    EXPECT_NE(make<ZDSPComponentEditingAttributes>(231002), nullptr);
}

TEST(ZEditingAttributesTest, defaultsWriteOnlyTheDefinitionId)
{
    auto attributes = make<ZContainerEditingAttributes>(231001);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(written(*attributes), "\n<EDIT_ATTR DEF_ID=\"231001\">\n</EDIT_ATTR>");
}

TEST(ZEditingAttributesTest, positionSizeAndScaleAreWrittenInOrder)
{
    auto attributes = make<ZComponentEditingAttributes>(231000);
    attributes->ZsetPosition(120, 40);
    attributes->ZsetSize(800, 600);
    attributes->ZsetScale(0.5);

    EXPECT_EQ(written(*attributes),
              "\n<EDIT_ATTR DEF_ID=\"231000\" X=\"120\" Y=\"40\" WIDTH=\"800\" HEIGHT=\"600\" SCALE=\"0.5\">\n</EDIT_ATTR>");
}

TEST(ZEditingAttributesTest, scalesOnBothSidesOfOneSurviveARoundTrip)
{
    for (const double scale : { 0.5, 1.5, 2.0, 0.25 })
    {
        auto attributes = make<ZComponentEditingAttributes>(231000);
        ASSERT_TRUE(attributes->ZsetScale(scale));
        auto copy = roundTrip(*attributes);
        ASSERT_NE(copy, nullptr);
        EXPECT_DOUBLE_EQ(copy->ZgetScale(), scale);
    }
}

TEST(ZEditingAttributesTest, negativeOrZeroPlacesAreNotWrittenAndReadBackAsZero)
{
    auto attributes = make<ZComponentEditingAttributes>(231000);
    attributes->ZsetPosition(-30, 0);
    attributes->ZsetSize(0, -5);

    EXPECT_EQ(written(*attributes), "\n<EDIT_ATTR DEF_ID=\"231000\">\n</EDIT_ATTR>");
    auto copy = roundTrip(*attributes);
    EXPECT_EQ(copy->ZgetX(), 0);
    EXPECT_EQ(copy->ZgetHeight(), 0);
    EXPECT_DOUBLE_EQ(copy->ZgetScale(), 1.0);
}

TEST(ZEditingAttributesTest, scaleChangesBelowOneHundredthAreIgnored)
{
    ZComponentEditingAttributes attributes;
    EXPECT_FALSE(attributes.ZsetScale(1.004));
    EXPECT_DOUBLE_EQ(attributes.ZgetScale(), 1.0);
    EXPECT_FALSE(attributes.ZsetScale(0.995));
    EXPECT_TRUE(attributes.ZsetScale(1.02));
    EXPECT_DOUBLE_EQ(attributes.ZgetScale(), 1.02);
}

TEST(ZEditingAttributesTest, unusableScalesAreRefused)
{
    ZComponentEditingAttributes attributes;
    for (const double bad : { 0.0, -2.0, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN() })
        EXPECT_FALSE(attributes.ZsetScale(bad));
    EXPECT_DOUBLE_EQ(attributes.ZgetScale(), 1.0);
}

TEST(ZEditingAttributesTest, unusableScaleInAFileReadsAsOneWithALogLine)
{
    ZLogCapture log;
    for (const char* bad : { "0", "-1.5", "abc", "nan", "inf" })
    {
        juce::XmlElement element("EDIT_ATTR");
        element.setAttribute("SCALE", bad);
        ZComponentEditingAttributes attributes;
        EXPECT_TRUE(attributes.ZloadXML(element));
        EXPECT_DOUBLE_EQ(attributes.ZgetScale(), 1.0) << bad;
    }
    EXPECT_EQ(log.lines().size(), 5u);
}

TEST(ZEditingAttributesTest, settersReportWhetherAnythingChanged)
{
    ZComponentEditingAttributes attributes;
    EXPECT_FALSE(attributes.ZsetPosition(0, 0));
    EXPECT_TRUE(attributes.ZsetPosition(0, 5));
    EXPECT_FALSE(attributes.ZsetSize(0, 0));
    EXPECT_TRUE(attributes.ZsetSize(3, 0));
}

TEST(ZEditingAttributesTest, graphAtItsDefaultsWritesNoGraphAttribute)
{
    auto attributes = make<ZDSPComponentEditingAttributes>(231002);
    EXPECT_EQ(written(*attributes), "\n<EDIT_ATTR DEF_ID=\"231002\">\n</EDIT_ATTR>");
    EXPECT_DOUBLE_EQ(attributes->ZgetGraphMaximum(), 40.0);
    EXPECT_DOUBLE_EQ(attributes->ZgetGraphMinimum(), -40.0);
}

TEST(ZEditingAttributesTest, graphRangeIsWrittenWithTheFileSpellingAndReadBack)
{
    auto attributes = make<ZDSPComponentEditingAttributes>(231002);
    attributes->ZsetGraphRange(-60.0, 12.5);
    attributes->ZsetShowMagnitude(1);
    attributes->ZsetShowPhase(2);

    const auto text = written(*attributes);
    EXPECT_EQ(text, "\n<EDIT_ATTR DEF_ID=\"231002\" GRAPH_MAX=\"12.5\" GARPH_MIN=\"-60\" GRAPH_SHOW_MAG=\"1\""
                    " GRAPH_SHOW_PHASE=\"2\">\n</EDIT_ATTR>");

    auto copy = roundTrip(*attributes);
    EXPECT_DOUBLE_EQ(copy->ZgetGraphMaximum(), 12.5);
    EXPECT_DOUBLE_EQ(copy->ZgetGraphMinimum(), -60.0);
    EXPECT_EQ(copy->ZgetShowMagnitude(), 1);
    EXPECT_EQ(copy->ZgetShowPhase(), 2);
}

TEST(ZEditingAttributesTest, correctlySpeltGraphMinimumIsNotTheFileKey)
{
    const auto element = juce::parseXML("<EDIT_ATTR GRAPH_MIN=\"-10\"/>");
    ZDSPComponentEditingAttributes attributes;
    ASSERT_TRUE(attributes.ZloadXML(*element));
    EXPECT_DOUBLE_EQ(attributes.ZgetGraphMinimum(), -40.0);
}
