#include "ZLogCapture.h"
#include "ZModelTestSupport.h"
#include "ZTestSupport.h"
#include "export/format/ZDXFExportState.h"
#include "model/ZObjectPropertySet.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
constexpr int baseIOType = 80000;
constexpr int baseLinkType = 90000;

/** Records the link notifications of a point; may leave the point's list when told. */
class RecordingIOListener : public ZIOListener
{
public:
    void ZIONewInputAndOutputSourceLinkCreatedHandler(ZLink*, juce::uint16 s, int si, juce::uint16 d, int di) override
    {
        record("inout created", s, si, d, di);
    }

    void ZIONewOutputSourceLinkCreatedHandler(ZLink*, juce::uint16 s, int si, juce::uint16 d, int di) override
    {
        record("created", s, si, d, di);
    }

    void ZIOInputAndOutputSourceLinkDeletedHandler(ZLink*) override { record("inout deleted", 0, 0, 0, 0); }
    void ZIOOutputSourceLinkDeletedHandler(ZLink*) override { record("deleted", 0, 0, 0, 0); }

    void record(const juce::String& what, int s, int si, int d, int di)
    {
        events.add(name + " " + what + " " + juce::String(s) + "." + juce::String(si) + ">" + juce::String(d) + "." + juce::String(di));
        if (leave != nullptr)
            leave->ZremoveIOListener(this);
    }

    juce::String name;
    juce::StringArray events;
    juce::StringArray* shared = nullptr;
    ZIO* leave = nullptr;
};

/** A document with three linked modules: A.out0 -> B.in0, B.out1 -> C.in1, A.out1 -> C.in0. */
struct LinkedDesign
{
    LinkedDesign()
    {
        defineTestModule(definitions);
        a = addModule(*document, "A");
        b = addModule(*document, "B");
        c = addModule(*document, "C");
        ab = connect(*a, 0, *b, 0);
        bc = connect(*b, 1, *c, 1);
        ac = connect(*a, 1, *c, 0);
    }

    ScopedDefinitions definitions;
    std::unique_ptr<TestDocument> document = make<TestDocument>(ZensureTestClasses().document);
    TestModule* a = nullptr;
    TestModule* b = nullptr;
    TestModule* c = nullptr;
    ZLink* ab = nullptr;
    ZLink* bc = nullptr;
    ZLink* ac = nullptr;
};

std::unique_ptr<ZIO> newPoint(int direction, int number = 0, ZBaseObject* parent = nullptr)
{
    auto point = make<ZIO>(baseIOType, parent);
    point->ZsetDirection(direction);
    point->ZsetPointNumber(number);
    return point;
}

std::unique_ptr<ZLink> newLink(ZBaseObject* parent = nullptr)
{
    return make<ZLink>(baseLinkType, parent);
}
} // namespace

//==============================================================================
TEST(ZIOTest, anInputHoldsOneLinkAndRefusesASecond)
{
    auto point = newPoint(ZIO::input, 3);
    auto first = newLink();
    auto second = newLink();

    ZLogCapture log;
    EXPECT_TRUE(point->ZaddInputLink(first.get()));
    EXPECT_TRUE(point->ZaddInputLink(first.get()));
    EXPECT_FALSE(point->ZaddInputLink(second.get()));
    EXPECT_FALSE(point->ZaddOutputLink(second.get()));
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZIO::ZaddInputLink: Input alrady connected, cannot add link: 3",
                                                      "ZIO::ZaddOutputLink: Wrong point type cannot add output to input point: 3" }));
    EXPECT_TRUE(point->ZhasLinks());
    EXPECT_TRUE(point->ZremoveInputLink(first.get()));
    EXPECT_FALSE(point->ZhasLinks());
}

TEST(ZIOTest, theSameOutputLinkAddedTwiceIsListedAndRecordedOnce)
{
    LinkedDesign design;
    auto* point = design.a->ZgetOutputPoint(0);
    auto link = newLink(point);
    link->ZinitializeNewLink(false, design.a->ZgetCompID(), 0, 0, 0);
    const int before = design.document->ZgetUndoBufferSize();

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    ASSERT_TRUE(point->ZaddOutputLink(link.get()));
    ASSERT_TRUE(point->ZaddOutputLink(link.get()));
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZIO::ZaddOutputLink: IO point already has the link added to point: 0" }));
    EXPECT_EQ(point->ZgetOutputLinks().size(), 2); // the design's link and this one
    EXPECT_EQ(design.document->ZgetUndoBufferSize(), before + 2);

    // Removing records the delete before the link leaves; the record keeps it alive.
    ASSERT_TRUE(point->ZremoveOutputLink(link.get()));
    EXPECT_TRUE(link->ZisUndoHeld());
    EXPECT_EQ(design.document->ZgetUndoEntry(design.document->ZgetUndoBufferSize() - 1).object, link.get());
    link.release(); // the buffer owns it now and deletes it with the document
}

TEST(ZIOTest, aDefaultInputPointWritesNoAttributeOfItsOwn)
{
    auto point = newPoint(ZIO::input);
    EXPECT_EQ(written(*point), " DEF_ID=\"80000\">");

    point->ZsetPointLabel("   ");
    point->ZsetBaseLabel("Left & <Right>");
    point->ZsetGroup(1, 2);
    point->ZsetDirection(ZIO::inOut);
    point->ZsetPointNumber(4);
    EXPECT_EQ(written(*point), " DEF_ID=\"80000\" BLBL=\"Left &amp; &lt;Right&gt;\" GT=\"1\" GI=\"2\" IO=\"2\" NU=\"4\">");
    EXPECT_EQ(point->ZgetLabel(), "Left & <Right>");
}

TEST(ZIOTest, loadedKindsAndDirectionsOutsideTheirRangesLeaveThePointAsMade)
{
    auto point = newPoint(ZIO::output);
    point->ZsetPointType(4);
    ASSERT_TRUE(point->ZloadXMLAttribute(*parse("<X PT=\"21\" IO=\"7\" NU=\"2\"/>")));
    EXPECT_EQ(point->ZgetPointType(), 4);
    EXPECT_EQ(point->ZgetDirection(), ZIO::output);
    EXPECT_EQ(point->ZgetPointNumber(), 2);
}

//==============================================================================
TEST(ZLinkTest, routeTypeThreeMovesFourBendPointsOnPasteAndDrawsSixVertices)
{
    auto link = newLink();
    link->ZsetRouteType(3);
    EXPECT_EQ(link->ZgetBendCount(), 4);
    link->ZsetStartPoint({ 10, 10 });
    link->ZsetEndPoint({ 100, 60 });
    for (int i = 0; i < 6; ++i)
        link->ZsetBendPoint(i, { 20 + i, 30 + i });

    auto copy = newLink();
    link->ZcopyGeometry(*copy, 5, 7);
    EXPECT_EQ(copy->ZgetStartPoint(), juce::Point<int>(15, 17));
    EXPECT_EQ(copy->ZgetBendPoint(3), juce::Point<int>(28, 40));
    EXPECT_EQ(copy->ZgetBendPoint(4), juce::Point<int>(24, 34));
    EXPECT_EQ(copy->ZgetBendCount(), 4);

    auto& state = ZgetDXFExportState();
    state.originX = 100;
    state.originY = 1000;
    juce::MemoryOutputStream out;
    int handle = 1;
    ASSERT_TRUE(link->ZwriteDXF(out, {}, {}, handle));
    juce::StringArray lines;
    lines.addTokens(out.toString().substring(1), "\n", "");
    EXPECT_EQ(lines[lines.indexOf("90") + 1], "6");
    EXPECT_EQ(lines[lines.indexOf("10") + 1], "110");
    EXPECT_EQ(lines[lines.indexOf("20") + 1], "990");
    state.originX = state.originY = 0;
}

TEST(ZLinkTest, attributesRoundTripAndOnlyExactTrueTags)
{
    auto link = newLink();
    link->ZinitializeNewLink(true, 4, 1, 9, 2);
    link->ZsetStartPoint({ 3, -4 });
    link->ZsetRouteType(2);
    link->ZsetBendPoint(1, { 0, 12 });
    link->ZsetLinkTag(true, "Bus <A>");
    const auto first = written(*link);
    EXPECT_EQ(first, "\n<LNK DEF_ID=\"90000\" B=\"1\" SRCID=\"4\" DSTID=\"9\" SRCIDX=\"1\" DSTIDX=\"2\" SX=\"3\" SY=\"-4\""
                     " T=\"2\" TAG=\"TRUE\" TAG_N=\"Bus &lt;A&gt;\" P1Y=\"12\"></LNK>");

    auto reread = newLink();
    ASSERT_TRUE(reread->ZloadXML(*parse(first)));
    EXPECT_TRUE(reread->ZhasBendPoints());
    EXPECT_EQ(written(*reread), first);

    ASSERT_TRUE(reread->ZloadXML(*parse("<LNK TAG=\"true\" TAG_N=\"x\"/>")));
    EXPECT_FALSE(reread->ZisTagged());
}

TEST(ZLinkTest, bendPointsSurviveEveryPathWhetherTheLinkBendsOrRunsStraight)
{
    // A link straightened again, a reload over a bent link, a clone and a paste of a straight link
    // whose route moves its (origin) bend points: each keeps exactly the points and the flag.
    auto link = newLink();
    link->ZsetRouteType(2);
    link->ZsetBendPoint(5, { -7, 9 });
    link->ZsetBendPoint(5, {});
    EXPECT_TRUE(link->ZhasBendPoints());
    EXPECT_EQ(link->ZgetBendPoint(5), juce::Point<int>());
    EXPECT_EQ(link->ZgetBendPoint(6), juce::Point<int>());
    EXPECT_EQ(link->ZgetBendPoint(-1), juce::Point<int>());

    link->ZsetBendPoint(0, { 4, 5 });
    auto clone = newLink();
    link->ZobjectClone(*clone, false);
    EXPECT_EQ(clone->ZgetBendPoint(0), juce::Point<int>(4, 5));
    link->ZsetBendPoint(0, { 40, 50 });
    EXPECT_EQ(clone->ZgetBendPoint(0), juce::Point<int>(4, 5));

    ASSERT_TRUE(clone->ZloadXML(*parse("<LNK T=\"2\"/>")));
    EXPECT_FALSE(clone->ZhasBendPoints());
    EXPECT_EQ(clone->ZgetBendPoint(0), juce::Point<int>());

    auto straight = newLink();
    straight->ZsetRouteType(2);
    auto pasted = newLink();
    straight->ZcopyGeometry(*pasted, 3, 4);
    EXPECT_FALSE(pasted->ZhasBendPoints());
    EXPECT_EQ(pasted->ZgetBendPoint(0), juce::Point<int>(3, 4));
    EXPECT_EQ(pasted->ZgetBendPoint(1), juce::Point<int>(3, 4));
    EXPECT_EQ(pasted->ZgetBendPoint(2), juce::Point<int>());

    pasted->ZobjectInitialize();
    EXPECT_EQ(pasted->ZgetBendPoint(0), juce::Point<int>());
    EXPECT_EQ(pasted->ZgetBendCount(), 0);
}

TEST(ZLinkTest, tagNameAndBendPointsKeepEachOtherWhenOneIsCleared)
{
    // Both live in one block made on first use: clearing either must leave the other as it was,
    // through edits, a clone, a reload and a save.
    auto link = newLink();
    link->ZsetRouteType(2);
    link->ZsetLinkTag(true, "Bus A");
    link->ZsetBendPoint(1, { 6, -2 });
    link->ZsetBendPoint(1, {});
    EXPECT_EQ(link->ZgetTagName(), "Bus A");

    link->ZsetBendPoint(0, { 8, 9 });
    link->ZsetLinkTag(false, "ignored");
    EXPECT_EQ(link->ZgetTagName(), "");
    EXPECT_EQ(link->ZgetBendPoint(0), juce::Point<int>(8, 9));

    link->ZsetLinkTag(true, "Bus B");
    auto clone = newLink();
    link->ZobjectClone(*clone, false);
    link->ZsetLinkTag(true, "Bus C");
    EXPECT_EQ(clone->ZgetTagName(), "Bus B");
    EXPECT_EQ(clone->ZgetBendPoint(0), juce::Point<int>(8, 9));

    const auto saved = writtenAttributes(*clone);
    EXPECT_NE(saved.find("TAG_N=\"Bus B\""), std::string::npos) << saved;
    auto reread = newLink();
    ASSERT_TRUE(reread->ZloadXML(*parse("<LNK" + saved + "/>")));
    EXPECT_EQ(writtenAttributes(*reread), saved);

    ASSERT_TRUE(reread->ZloadXML(*parse("<LNK TAG=\"TRUE\" TAG_N=\"Only\"/>")));
    EXPECT_EQ(reread->ZgetTagName(), "Only");
    EXPECT_EQ(reread->ZgetBendPoint(0), juce::Point<int>());
    reread->ZobjectInitialize();
    EXPECT_EQ(reread->ZgetTagName(), "");
}

TEST(ZIOTest, labelColourAndOptionSlotAreKeptWithoutLinksAndResetOnInitialisation)
{
    auto point = newPoint(ZIO::output);
    EXPECT_EQ(point->ZgetLabelColour(), -1);
    EXPECT_EQ(point->ZgetOptionSlot(), -1);
    point->ZsetLabelColour(0x7F102030);
    point->ZsetOptionSlot(31);
    EXPECT_EQ(point->ZgetLabelColour(), 0x7F102030);
    EXPECT_EQ(point->ZgetOptionSlot(), 31);
    EXPECT_FALSE(point->ZhasLinks());

    point->ZobjectInitialize();
    EXPECT_EQ(point->ZgetLabelColour(), -1);
    EXPECT_EQ(point->ZgetOptionSlot(), -1);
}

TEST(ZLinkTest, aLinkWithoutDestinationReconnectsWithoutOne)
{
    LinkedDesign design;
    auto* point = design.a->ZgetOutputPoint(1);
    auto* link = point->ZcreateNewOutputLink(design.a->ZgetCompID(), 1, 0, 0);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->ZreConnectLinks());
    EXPECT_EQ(link->ZgetDestinationComponent(), nullptr);
    EXPECT_EQ(link->ZgetSourceComponent(), design.a);
}

TEST(ZLinkTest, reattachingALinkOfAnotherComponentIsRefusedWithTheExactLine)
{
    LinkedDesign design;
    auto stranger = newLink();
    stranger->ZinitializeNewLink(false, 99, 0, design.b->ZgetCompID(), 0);

    ZLogCapture log;
    EXPECT_EQ(design.a->ZgetOutputPoint(0)->ZreConnectRemovedOutputLink(stranger.get()), nullptr);
    EXPECT_EQ(design.a->ZgetOutputPoint(0)->ZreConnectRemovedInputAndOutputLink(stranger.get()), nullptr);
    EXPECT_EQ(design.a->ZgetOutputPoint(0)->ZreConnectRemovedOutputLink(nullptr), nullptr);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZIO::ZreConnectRemovedOutputLink: Cannot Add link. Unexpected Comp ID ",
                                                      "ZIO::ZreConnectRemovedInputAndOutputLink: Cannot Add link. Unexpected Comp ID ",
                                                      "ZIO::ZreConnectRemovedOutputLink: Cannot Add link. Unexpected Comp ID " }));
}

//==============================================================================
TEST(ZLinkCreationTest, aCreatedLinkIsAttachedAtBothEndsAndTheListenersHearOfIt)
{
    LinkedDesign design;
    EXPECT_EQ(design.ab->ZgetParent(), design.a->ZgetOutputPoint(0));
    EXPECT_EQ(design.b->ZgetInputPoint(0)->ZgetInputLink(), design.ab);
    EXPECT_TRUE(design.ab->ZisOutputToInput());
    EXPECT_TRUE(design.a->ZgetOutputPoint(0)->ZcheckLinkAlreadyExists(design.a->ZgetCompID(), 0, design.b->ZgetCompID(), 0));
    EXPECT_EQ(design.a->ZgetOutputPoint(0)->ZgetOutputLinkTo(design.b->ZgetInputPoint(0)), design.ab);

    RecordingIOListener first, second;
    first.name = "first";
    second.name = "second";
    second.leave = design.b->ZgetOutputPoint(0);
    auto* point = design.b->ZgetOutputPoint(0);
    point->ZaddIOListener(&first);
    point->ZaddIOListener(&second);

    auto* link = connect(*design.b, 0, *design.c, 1 + 1); // C's logic input
    ASSERT_NE(link, nullptr);
    point->ZdeleteOutputLink(link);
    EXPECT_EQ(second.events, juce::StringArray({ "second created 2.0>3.2" }));
    EXPECT_EQ(first.events, juce::StringArray({ "first created 2.0>3.2", "first deleted 0.0>0.0" }));
}

TEST(ZLinkCreationTest, refusedLinksLeaveNothingBehind)
{
    LinkedDesign design;
    ZLogCapture log;

    // The wrong source id: nothing is made.
    EXPECT_EQ(design.a->ZgetOutputPoint(0)->ZcreateNewOutputLink(99, 0, design.c->ZgetCompID(), 2), nullptr);

    // An input point asked to create an output link: the destination accepted it first and lets go
    // again before it is deleted.
    auto* input = design.a->ZgetInputPoint(0);
    EXPECT_EQ(input->ZcreateNewOutputLink(design.a->ZgetCompID(), 0, design.c->ZgetCompID(), 2), nullptr);
    EXPECT_EQ(design.c->ZgetInputPoint(2)->ZgetInputLink(), nullptr);
    EXPECT_FALSE(design.c->ZgetInputPoint(2)->ZhasLinks());

    // An occupied destination refuses.
    EXPECT_EQ(connect(*design.b, 0, *design.c, 1), nullptr);
    EXPECT_EQ(design.c->ZgetInputPoint(1)->ZgetInputLink(), design.bc);

    const auto lines = log.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ZIO::ZcreateNewOutputLink: Cannot Add link. Expected Comp ID : 99");
    EXPECT_EQ(lines[1], "ZIO::ZaddOutputLink: Wrong point type cannot add output to input point: 0");
}

TEST(ZLinkCreationTest, aDeepCloneGivesTheCopiedLinksTheCopiedPointAsParent)
{
    LinkedDesign design;
    auto* source = design.a->ZgetOutputPoint(0);
    auto copy = make<ZIO>(ZConnectivityComponent::pointTypeIdBase + audioKind);
    ASSERT_NE(copy, nullptr);
    source->ZobjectClone(*copy, true);
    ASSERT_EQ(copy->ZgetOutputLinks().size(), 1);
    auto* copiedLink = copy->ZgetOutputLinks().getFirst();
    EXPECT_NE(copiedLink, design.ab);
    EXPECT_EQ(copiedLink->ZgetParent(), copy.get());
    EXPECT_TRUE(copiedLink->ZisSameEnds(*design.ab));
    EXPECT_EQ(copiedLink->ZgetDestinationComponent(), nullptr);
}

//==============================================================================
TEST(ZLinkUndoTest, removingALinkedComponentAndUndoingRestoresItWithItsLinks)
{
    LinkedDesign design;
    auto& document = *design.document;
    const int before = document.ZgetUndoBufferSize();

    document.ZremoveChild(design.b);
    EXPECT_EQ(design.a->ZgetOutputPoint(0)->ZgetOutputLinks().size(), 0);
    EXPECT_EQ(design.c->ZgetInputPoint(1)->ZgetInputLink(), nullptr);
    EXPECT_TRUE(design.ab->ZisUndoHeld());
    EXPECT_TRUE(design.bc->ZisUndoHeld());
    EXPECT_EQ(document.ZgetUndoEntry(before).type, ZUndoEntry::marker);
    for (int i = before + 1; i < document.ZgetUndoBufferSize(); ++i)
        EXPECT_NE(document.ZgetUndoEntry(i).type, ZUndoEntry::marker); // one group

    document.ZperformUndoAction();
    ASSERT_EQ(document.ZgetChild(2), design.b);
    EXPECT_EQ(design.a->ZgetOutputPoint(0)->ZgetOutputLinks(), juce::Array<ZLink*>({ design.ab }));
    EXPECT_EQ(design.b->ZgetInputPoint(0)->ZgetInputLink(), design.ab);
    EXPECT_EQ(design.b->ZgetOutputPoint(1)->ZgetOutputLinks(), juce::Array<ZLink*>({ design.bc }));
    EXPECT_EQ(design.c->ZgetInputPoint(1)->ZgetInputLink(), design.bc);
    EXPECT_EQ(design.ab->ZgetDestinationComponent(), design.b);
    EXPECT_EQ(document.ZgetUndoBufferSize(), before + 1); // the marker that opened the group stays

    // Removing it again and never undoing: the document frees everything once (sanitizers).
    document.ZremoveChild(design.b);
}

TEST(ZLinkUndoTest, undoingALinkCreationDeletesTheLinkAndUndoingADeletionRestoresIt)
{
    LinkedDesign design;
    auto& document = *design.document;

    document.ZperformUndoAction(); // the last link, A.out1 -> C.in0
    EXPECT_EQ(design.a->ZgetOutputPoint(1)->ZgetOutputLinks().size(), 0);
    EXPECT_EQ(design.c->ZgetInputPoint(0)->ZgetInputLink(), nullptr);

    design.b->ZgetOutputPoint(1)->ZdeleteOutputLink(design.bc);
    EXPECT_EQ(design.c->ZgetInputPoint(1)->ZgetInputLink(), nullptr);
    document.ZperformUndoAction();
    EXPECT_EQ(design.c->ZgetInputPoint(1)->ZgetInputLink(), design.bc);
    EXPECT_EQ(design.bc->ZgetParent(), design.b->ZgetOutputPoint(1));
}

TEST(ZLinkUndoTest, aLinkSnapshotIsAppliedBack)
{
    LinkedDesign design;
    auto& document = *design.document;
    document.ZbeginUndoGroup();
    document.ZpushUndoBuffer(ZUndoEntry::modify, design.ab);
    design.ab->ZsetLinkTag(true, "Main");
    design.ab->ZsetRouteType(4);
    document.ZpushUndoBuffer(ZUndoEntry::modify, design.ab); // same ends: the first snapshot stands
    document.ZendUndoGroup();

    document.ZperformUndoAction();
    EXPECT_FALSE(design.ab->ZisTagged());
    EXPECT_EQ(design.ab->ZgetRouteType(), 0);
    EXPECT_EQ(design.b->ZgetInputPoint(0)->ZgetInputLink(), design.ab);
}

//==============================================================================
TEST(ZLinkLabelTest, anOutputLabelTravelsDownstreamAndThroughPartnersOnlyWithPairing)
{
    LinkedDesign design;
    // A.out0 -> B.in0; B pairs in0 with out0 only when its definition says so; B.out0 -> C.in2.
    ASSERT_NE(connect(*design.b, 0, *design.c, 2), nullptr);

    EXPECT_TRUE(design.a->ZgetOutputPoint(0)->ZsetPropertyValue(74, "Mic 1"));
    EXPECT_EQ(design.b->ZgetInputPoint(0)->ZgetLabel(), "Mic 1");
    EXPECT_EQ(design.b->ZgetOutputPoint(0)->ZgetLabel(), "Out L");
    EXPECT_TRUE(design.document->ZisModified());

    design.definitions.define(ZensureTestClasses().module).propagate = true;
    EXPECT_TRUE(design.a->ZgetOutputPoint(0)->ZsetPropertyValue(74, "Mic 2"));
    EXPECT_EQ(design.b->ZgetOutputPoint(0)->ZgetLabel(), "Mic 2");
    EXPECT_EQ(design.c->ZgetInputPoint(2)->ZgetLabel(), "Mic 2");

    // Row 73 labels the point alone.
    EXPECT_TRUE(design.a->ZgetOutputPoint(0)->ZsetPropertyValue(73, "Solo"));
    EXPECT_EQ(design.b->ZgetInputPoint(0)->ZgetLabel(), "Mic 2");
}

TEST(ZLinkLabelTest, aLoopInTheDesignEndsTheWalk)
{
    LinkedDesign design;
    design.definitions.define(ZensureTestClasses().module).propagate = true;
    // B.out0 -> A.in0 closes a loop A.out0 -> B.in0 -> (partner) B.out0 -> A.in0 -> (partner) A.out0.
    ASSERT_NE(connect(*design.b, 0, *design.a, 0), nullptr);
    EXPECT_TRUE(design.a->ZgetOutputPoint(0)->ZsetPropertyValue(74, "Loop"));
    EXPECT_EQ(design.a->ZgetInputPoint(0)->ZgetLabel(), "Loop");
}

TEST(ZLinkLabelTest, linkRowsLabelTheirEnds)
{
    LinkedDesign design;
    ZObjectPropertySet properties;
    design.ab->ZfillPropertyList(properties, true, true);
    EXPECT_EQ(properties.ZgetSlot(35)->ZgetValue().toString(), "Out L");
    EXPECT_EQ(properties.ZgetSlot(36)->ZgetValue().toString(), "In L");
    EXPECT_FALSE(properties.ZhasValue(199));

    EXPECT_TRUE(design.ab->ZsetPropertyValue(37, "Feed"));
    EXPECT_EQ(design.a->ZgetOutputPoint(0)->ZgetLabel(), "Feed");
    EXPECT_EQ(design.b->ZgetInputPoint(0)->ZgetLabel(), "Feed");
}

TEST(ZLinkTagTest, aTagNameIsUniqueAmongTheTaggedOutputLinksOfAContainer)
{
    LinkedDesign design;
    design.ab->ZsetLinkTag(true, "Bus");
    EXPECT_FALSE(design.bc->ZisLinkTagNameFree("Bus"));
    EXPECT_TRUE(design.ab->ZisLinkTagNameFree("Bus")); // its own point is excluded
    EXPECT_TRUE(design.bc->ZisLinkTagNameFree("Other"));

    juce::String tag;
    EXPECT_TRUE(design.ab->ZhasLinkTag(tag));
    EXPECT_EQ(tag, "Bus");
    EXPECT_TRUE(design.ab->ZapplyLinkTagName("Bus 2"));
    EXPECT_EQ(design.ab->ZgetTagName(), "Bus 2");
    EXPECT_TRUE(design.ab->ZsetPropertyValue(199, "Bus 3"));
    EXPECT_FALSE(design.ac->ZsetPropertyValue(199, "Bus 3"));

    ZLogCapture log;
    EXPECT_FALSE(design.b->ZgetInputPoint(0)->ZhasLinkTag(tag));
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZIO::ZhasLinkTag: Trying to check name tag for an input point" }));
}

//==============================================================================
TEST(ZLinkPasteTest, pastedCopiesAreLinkedToEachOtherButNotToWhatWasNotCopied)
{
    LinkedDesign design;
    design.ab->ZsetStartPoint({ 100, 100 });
    const auto& ids = ZensureTestClasses();

    // Copy A and B (not C) with an offset of (20, 30).
    auto* copyA = make<TestModule>(ids.module, design.document.get()).release();
    auto* copyB = make<TestModule>(ids.module, design.document.get()).release();
    design.a->ZobjectClone(*copyA, false);
    design.b->ZobjectClone(*copyB, false);
    copyA->ZsetCompID(0);
    copyB->ZsetCompID(0);
    design.document->ZaddChild(copyA);
    design.document->ZaddChild(copyB);

    const juce::Array<juce::uint16> copied { design.a->ZgetCompID(), design.b->ZgetCompID() };
    const juce::Array<juce::uint16> fresh { copyA->ZgetCompID(), copyB->ZgetCompID() };
    EXPECT_TRUE(copyA->ZreConnectComponentLinksFromPastedObjects(design.a, copied, fresh, 20, 30));
    EXPECT_TRUE(copyB->ZreConnectComponentLinksFromPastedObjects(design.b, copied, fresh, 20, 30));

    ASSERT_EQ(copyA->ZgetOutputPoint(0)->ZgetOutputLinks().size(), 1);
    const auto* link = copyA->ZgetOutputPoint(0)->ZgetOutputLinks().getFirst();
    EXPECT_EQ(link->ZgetDestinationComponent(), copyB);
    EXPECT_EQ(link->ZgetStartPoint(), juce::Point<int>(120, 130));
    EXPECT_EQ(copyB->ZgetInputPoint(0)->ZgetInputLink(), link);
    EXPECT_EQ(copyA->ZgetOutputPoint(1)->ZgetOutputLinks().size(), 0); // A -> C: C was not copied
    EXPECT_EQ(copyB->ZgetOutputPoint(1)->ZgetOutputLinks().size(), 0);
}

TEST(ZBillOfMaterialsTest, aComponentRowTakesTheFirstConnectionAndFurtherLinksAddRows)
{
    LinkedDesign design;
    juce::OwnedArray<ZBOMEntry> rows;
    int items = 0, cables = 0;
    bool added = false;

    auto* row = new ZBOMEntry();
    design.c->ZfillBOMList(row, true, added, rows, true, items, cables);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->deviceName, "C");
    EXPECT_EQ(rows[0]->inputConnection, "Input 1(Audio)");
    EXPECT_EQ(rows[1]->inputConnection, "Input 2(Audio)");
    EXPECT_EQ(rows[1]->cableNumber, 2);
    EXPECT_EQ(items, 1);

    auto* lonely = new ZBOMEntry();
    design.a->ZfillBOMList(lonely, true, added, rows, true, items, cables);
    EXPECT_EQ(rows.getLast()->inputConnection, "None");
    EXPECT_EQ(rows.getLast()->itemNumber, 2);
}
