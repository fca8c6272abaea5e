#include "ZLogCapture.h"
#include "ZModelTestSupport.h"

#include "model/ZBOMEntry.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZSystemComponent.h"
#include "model/ZSystemIO.h"
#include "model/ZSystemLink.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

TEST(SystemView, EveryMemberIsMadeWithItsTypeAndElement)
{
    for (const auto& kind : ZSystemIO::ZgetKinds())
    {
        auto point = make<ZSystemIO>(kind.definitionId);
        ASSERT_NE(point, nullptr) << kind.className;
        EXPECT_EQ(point->ZgetPointType(), kind.pointType);
        EXPECT_EQ(point->ZgetLinkTypeID(), kind.linkDefinitionId);
        point->ZsetDirection(ZIO::output);
        EXPECT_EQ(written(*point).rfind("\n<" + std::string(kind.prefix) + "_OUT", 0), 0u) << kind.className;

        auto link = make<ZSystemLink>(kind.linkDefinitionId);
        ASSERT_NE(link, nullptr) << kind.linkClassName;
        EXPECT_EQ(link->ZgetElementName(), juce::String(kind.prefix) + "_LNK");
    }
}

TEST(SystemView, CableAttributesTagTextAndDefaultColour)
{
    auto link = make<ZSystemLink>(290011);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->ZgetTagText(), "");
    link->ZsetPropertyValue(ZSystemLink::cableRow, "C7");
    EXPECT_EQ(link->ZgetTagText(), "ID:C7");
    link->ZsetPropertyValue(ZSystemLink::cableTypeRow, "Cat6 & \"shielded\"");
    EXPECT_EQ(link->ZgetTagText(), "Cat6 & \"shielded\" ID:C7");

    link->ZsetPropertyValue(ZSystemLink::cableColourRow, "red");
    EXPECT_NE(written(*link).find("CABLE_COLOR=\"red\""), std::string::npos);
    link->ZsetPropertyValue(ZSystemLink::cableColourRow, "DEFAULT");
    const auto text = written(*link);
    EXPECT_EQ(text.find("CABLE_COLOR"), std::string::npos);
    EXPECT_NE(text.find("CABLE_TYPE=\"Cat6 &amp; &quot;shielded&quot;\""), std::string::npos);
    EXPECT_EQ(xmllintComplaint(text), "");

    auto copy = make<ZSystemLink>(290011);
    ASSERT_TRUE(copy->ZloadXML(*parse(text)));
    EXPECT_EQ(copy->ZgetCableType(), "Cat6 & \"shielded\"");
    EXPECT_EQ(written(*copy), text);
}

TEST(SystemView, PlaceholderLinksAreSkippedAndDanteIndexIsWrittenOnlyWhenSet)
{
    auto point = make<ZSystemIO>(280011);
    ASSERT_TRUE(point->ZloadXML(*parse("<S485_OUT IO=\"1\"><S485_LNK DEF_ID=\"9999999\"/>"
                                       "<S485_LNK DEF_ID=\"290011\" CABLE=\"A\"/></S485_OUT>")));
    EXPECT_EQ(point->ZgetOutputLinks().size(), 1);

    auto network = make<ZSystemIO>(280002);
    EXPECT_EQ(written(*network).find("DANTE_IDX"), std::string::npos);
    network->ZsetDanteIndex(3);
    EXPECT_NE(written(*network).find("DANTE_IDX=\"3\""), std::string::npos);
}

TEST(SystemView, DanteDetailPointsAreNotEditableNorCloned)
{
    ZLogCapture log;
    auto detail = make<ZSystemIO>(280013);
    auto target = make<ZSystemIO>(280013);
    EXPECT_FALSE(detail->ZisEditable());
    detail->ZsetPointLabel("x");
    detail->ZobjectClone(*target, true);
    EXPECT_EQ(target->ZgetUserLabel(), "");
}

TEST(SystemView, CablesFillTheirBillOfMaterialsRow)
{
    ZLogCapture log;
    auto link = make<ZSystemLink>(290004);
    link->ZsetPropertyValue(ZSystemLink::cableRow, "C1");
    link->ZsetPropertyValue(ZSystemLink::cableTypeRow, "XLR");
    link->ZsetPropertyValue(ZSystemLink::cableLengthRow, "5 m");

    juce::OwnedArray<ZBOMEntry> rows;
    bool added = false;
    int items = 0, subItems = 0;
    link->ZfillBOMList(new ZBOMEntry(), true, added, rows, false, items, subItems);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(added);
    EXPECT_EQ(rows[0]->wireType, "XLR");
    EXPECT_EQ(rows[0]->cableId, "C1");
    EXPECT_EQ(rows[0]->cableLength, "5 m");
    EXPECT_EQ(rows[0]->cableNumber, 1);

    link->ZfillBOMList(nullptr, true, added, rows, false, items, subItems);
    EXPECT_EQ(rows.size(), 1);
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ZSystemLink::ZfillBOMList: null bomData"), lines.end());
}

TEST(SystemView, BlocksReadNetworkControlAndUSBPoints)
{
    auto block = make<ZSystemComponent>(65532);
    ASSERT_NE(block, nullptr);
    auto element = parse("<COMPONENT DEF_ID=\"65532\" NAME=\"Amp\"><NC_IN DEF_ID=\"280007\" IO=\"0\" PT=\"7\"></NC_IN>"
                         "<SUSB_IN DEF_ID=\"280020\" IO=\"0\" PT=\"20\"></SUSB_IN></COMPONENT>");
    ASSERT_TRUE(block->ZloadXML(*element));
    const auto text = written(*block);
    EXPECT_NE(text.find("<NC_IN"), std::string::npos) << text;
    EXPECT_NE(text.find("<SUSB_IN"), std::string::npos) << text;
    EXPECT_EQ(xmllintComplaint(text), "");
}

TEST(SystemView, CableTagsAreDrawnOnlyWithAText)
{
    auto link = make<ZSystemLink>(290004);
    link->ZsetStartPoint({ 10, 10 });
    link->ZsetEndPoint({ 100, 10 });
    juce::MemoryOutputStream bare;
    int handle = 1;
    ASSERT_TRUE(link->ZwriteDXFEntity(bare, {}, {}, handle, 0));
    EXPECT_FALSE(bare.toString().contains("MTEXT"));

    link->ZsetPropertyValue(ZSystemLink::cableRow, "C1");
    link->ZsetPropertyValue(ZSystemLink::cableTypeRow, "XLR");
    juce::MemoryOutputStream tagged;
    ASSERT_TRUE(link->ZwriteDXFEntity(tagged, {}, {}, handle, 0));
    EXPECT_TRUE(tagged.toString().contains("MTEXT"));
    EXPECT_TRUE(tagged.toString().contains("\\U+0058\\U+004C\\U+0052\\U+0020\\U+0049\\U+0044\\U+003A\\U+0043\\U+0031"));   // "XLR ID:C1"
}
