#include "schematic/ZCompilableIO.h"
#include "schematic/ZCompilableLink.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"

#include <gtest/gtest.h>

using namespace ZModelTest;
using ZSchematicTest::logged;

TEST(ZCompilableIOTest, eachKindWritesItsTagsAndMakesItsLinks)
{
    struct Case
    {
        int pointId;
        int direction;
        const char* startTag;
        int linkId;
        const char* linkElement;
    };
    const Case cases[] = {
        { 280000, ZIO::inOut, "\n<LA_INOUT DEF_ID=\"280000\" IO=\"2\">", 290000, "LA_LNK" },
        { 280001, ZIO::output, "\n<LL_OUT DEF_ID=\"280001\" PT=\"1\" IO=\"1\">", 290001, "LL_LNK" },
        { 280006, ZIO::input, "\n<LC_IN DEF_ID=\"280006\" PT=\"6\">", 290006, "LC_LNK" },
        { 280017, ZIO::output, "\n<CL_OUT DEF_ID=\"280017\" PT=\"17\" IO=\"1\">", 290014, "CL_LNK" },
        { 280018, ZIO::input, "\n<CN_IN DEF_ID=\"280018\" PT=\"18\">", 290015, "CN_LNK" },
        { 280019, ZIO::inOut, "\n<CB_INOUT DEF_ID=\"280019\" PT=\"19\" IO=\"2\">", 290016, "CB_LNK" },
    };
    for (const auto& c : cases)
    {
        auto point = make<ZCompilableIO>(c.pointId);
        ASSERT_NE(point, nullptr) << c.pointId;
        point->ZsetDirection(c.direction);
        const auto text = written(*point);
        const auto tag = juce::String(c.startTag).fromFirstOccurrenceOf("<", false, false).upToFirstOccurrenceOf(" ", false, false);
        EXPECT_EQ(text.rfind(c.startTag, 0), 0u) << text;
        EXPECT_TRUE(juce::String(text).endsWith(">\n</" + tag + ">") || juce::String(text).endsWith("></" + tag + ">")) << text;
        EXPECT_EQ(point->ZgetLinkTypeID(), c.linkId);

        auto link = make<ZCompilableLink>(c.linkId);
        ASSERT_NE(link, nullptr) << c.linkId;
        EXPECT_EQ(link->ZgetElementName(), c.linkElement);
    }

    // The plain forms behave as the base point and link.
    auto plain = make<ZCompilableIO>(80003);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->ZgetLinkTypeID(), ZIO::baseLinkTypeId);
    EXPECT_EQ(plain->ZgetElementName(), "");
    ASSERT_NE(make<ZCompilableLink>(90003), nullptr);
}

TEST(ZCompilableIOTest, linkElementsWithoutClassAreSkippedAndOthersMustBeLinks)
{
    const char* const links = "<CB_LNK DEF_ID=\"290016\" SRCID=\"1\" DSTID=\"2\" DSTIDX=\"3\"/>"
                              "<CB_LNK DEF_ID=\"9999999\" SRCID=\"1\" DSTID=\"4\"/><CB_LNK SRCID=\"1\" DSTID=\"5\"/>";
    {
        auto point = make<ZCompilableIO>(280019);
        ASSERT_TRUE(point->ZloadXML(*parse(std::string("<CB_OUT IO=\"1\">") + links + "</CB_OUT>")));
        ASSERT_EQ(point->ZgetOutputLinks().size(), 1);
        const auto* link = dynamic_cast<ZCompilableLink*>(point->ZgetOutputLinks()[0]);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->ZgetElementName(), "CB_LNK");
        EXPECT_EQ(link->ZgetDestinationID(), 2);
        EXPECT_EQ(link->ZgetDestinationIndex(), 3);
    }
    {
        auto point = make<ZCompilableIO>(280019);
        ASSERT_TRUE(point->ZloadXML(*parse(std::string("<CB_IN>") + links + "</CB_IN>")));
        EXPECT_TRUE(point->ZgetOutputLinks().isEmpty());
        EXPECT_FALSE(point->ZhasLinks());
    }
    {
        // A crafted DEF_ID that makes something else than a link fails the point, leaking nothing.
        ZLogCapture log;
        auto point = make<ZCompilableIO>(280019);
        EXPECT_FALSE(point->ZloadXML(*parse("<CB_OUT IO=\"1\"><CB_LNK DEF_ID=\"230000\"/></CB_OUT>")));
        EXPECT_TRUE(point->ZgetOutputLinks().isEmpty());
    }
}

// Every case's label and marker go into one drawing, read back once; each label starts a case.
TEST(ZCompilableIOTest, markersFollowKindDirectionAndLinkState)
{
    struct Case
    {
        int pointId;
        int direction;
        bool linked;
        const char* expected;
    };
    // Markers hang down from the point's position (100, 200); rounded corners have radius 2, so the
    // reader lists where the straight sides start. 9664379 is 0x93777B (free), 16758980 0xFFB8C4.
    const Case cases[] = {
        { 280000, ZIO::input, false, "HATCH 9664379 102,200 113,198 111,194 100,196" }, // audio: 13 x 6 rounded
        { 280000, ZIO::output, false, "HATCH 9664379 102,200 113,198 111,194 100,196" },
        { 280000, ZIO::inOut, false, "HATCH 9664379 102,200 113,198 111,194 100,196" },
        { 280001, ZIO::input, false, "HATCH 9664379 100,200 113,197 100,194" }, // triangles: apex right going in
        { 280017, ZIO::output, false, "HATCH 9664379 100,197 113,194 113,200" }, // apex left coming out
        { 280017, ZIO::output, true, "HATCH 16758980 100,197 113,194 113,200" },
        { 280018, ZIO::input, false, "HATCH 9664379 100,200 113,197 100,194" },
        { 280019, ZIO::output, false, "HATCH 9664379 100,197 113,194 113,200" },
        { 280019, ZIO::inOut, false, "" },
        { 280006, ZIO::input, false,
          "HATCH 9664379 102,200 109,198 107,194 100,196|HATCH 9664379 109,200 113,197 109,194" },
        { 280006, ZIO::output, true,
          "HATCH 16758980 100,197 104,194 104,200|HATCH 16758980 106,200 113,198 111,194 104,196" },
        { 280006, ZIO::inOut, false, "" },
    };

    juce::MemoryOutputStream out;
    int handle = 1000;
    for (const auto& c : cases)
    {
        auto point = make<ZCompilableIO>(c.pointId);
        ASSERT_NE(point, nullptr);
        point->ZsetDirection(c.direction);
        if (c.linked)
        {
            ASSERT_TRUE(point->ZaddOutputLink(make<ZCompilableLink>(point->ZgetLinkTypeID()).release()));
        }
        ASSERT_TRUE(point->ZwriteDXFEntity(out, { 100, 200 }, { 80, 60 }, handle, 0x123456));
    }

    const auto markers = ZSchematicTest::entitiesAfterEachLabel(readDXFBack(out));
    ASSERT_EQ(markers.size(), (int) std::size(cases));
    for (int i = 0; i < markers.size(); ++i)
        EXPECT_EQ(markers[i], cases[i].expected) << cases[i].pointId << " " << cases[i].direction;
}
