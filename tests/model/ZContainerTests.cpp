#include "ZLogCapture.h"
#include "ZModelTestSupport.h"
#include "ZTestSupport.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZObjectPropertySet.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
/** Records what a container tells its listeners; can take itself out while being told. */
class RecordingListener : public ZContainerListener
{
public:
    void ZchildAdded(ZBaseObject* child) override { events.add("added " + juce::String(child->ZgetCompID())); leaveIfAsked(); }
    void ZchildRemoved(ZBaseObject* child) override { events.add("removed " + juce::String(child->ZgetCompID())); leaveIfAsked(); }
    void ZcontainerSizeChanged(int width, int height) override { events.add("size " + juce::String(width) + "x" + juce::String(height)); }
    void ZundoStarted() override { events.add("undo started"); }
    void ZundoFinished() override { events.add("undo finished"); }

    void leaveIfAsked()
    {
        if (leaveFrom != nullptr)
        {
            leaveFrom->ZremoveContainerListener(this);
            leaveFrom->ZremoveRemovalListener(this);
        }
    }

    juce::StringArray events;
    ZBaseContainer* leaveFrom = nullptr;
};

TestBlock* addBlock(ZBaseContainer& container, const juce::String& name = "Name", juce::uint16 compId = 0)
{
    auto* block = make<TestBlock>(ZensureTestClasses().block, container.ZasObject()).release();
    block->ZsetName(name);
    block->ZsetCompID(compId);
    container.ZaddChild(block);
    return block;
}

std::vector<int> displayOrders(const ZBaseContainer& container)
{
    std::vector<int> orders;
    for (auto* child : container.ZgetChildren())
        orders.push_back(child->ZgetDisplayOrder());
    return orders;
}

std::vector<int> compIds(const ZBaseContainer& container)
{
    std::vector<int> ids;
    for (auto* child : container.ZgetChildren())
        ids.push_back(child->ZgetCompID());
    return ids;
}

// The system-view components are saved as COMPONENT elements.
constexpr std::array systemPointTags { "COMPONENT" };

struct DantePanel : TestPanel
{
    DantePanel() { zsetAcceptedChildTags(systemPointTags); }
};

std::unique_ptr<TestDocument> newDocument()
{
    return make<TestDocument>(ZensureTestClasses().document);
}
} // namespace

//==============================================================================
TEST(ZBaseContainerTest, childrenGetIdsOneTwoThreeAndDisplayOrdersInTurn)
{
    TestPanel container;
    container.ZobjectInitialize();
    for (int i = 0; i < 3; ++i)
        addBlock(container);

    EXPECT_EQ(compIds(container), std::vector<int>({ 1, 2, 3 }));
    EXPECT_EQ(displayOrders(container), std::vector<int>({ 0, 1, 2 }));
    EXPECT_EQ(container.ZgetChild(2), container.ZgetChildAt(1));
}

TEST(ZBaseContainerTest, idTwoIsHandedOutAgainButIdOneNever)
{
    TestPanel container;
    container.ZobjectInitialize();
    for (int i = 0; i < 3; ++i)
        addBlock(container);

    container.ZremoveChildByCompID(2);
    EXPECT_EQ(addBlock(container)->ZgetCompID(), 2);

    container.ZremoveChildByCompID(1);
    EXPECT_EQ(addBlock(container)->ZgetCompID(), 4);
    EXPECT_EQ(container.ZgetChild(1), nullptr);
}

TEST(ZBaseContainerTest, aDuplicateIdIsLoggedTwiceKeepsTheEarlierChildInTheTableAndListsBoth)
{
    TestPanel container;
    container.ZobjectInitialize();
    auto* first = addBlock(container, "A", 5);

    ZLogCapture log;
    auto* second = addBlock(container, "B", 5);
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZBaseContainer::ZaddChild: duplicate child compID. Cannot add to ID list :5",
                                                      "ZBaseContainer::ZaddChild: duplicate child compID :5" }));
    EXPECT_EQ(container.ZgetChild(5), first);
    EXPECT_EQ(container.ZgetNumChildren(), 2);

    // Removing the later one leaves the earlier one's id and table entry alone.
    container.ZremoveChild(second);
    EXPECT_EQ(container.ZgetChild(5), first);
    EXPECT_FALSE(container.ZgetCompIdRegistry().ZisFree(5));
}

TEST(ZBaseContainerTest, refusedChildrenChangeNothing)
{
    TestPanel container;
    container.ZobjectInitialize();
    auto* block = addBlock(container);
    TestBlock stranger;
    stranger.ZobjectInitialize();

    ZLogCapture log;
    container.ZaddChild(nullptr);
    container.ZaddChild(block);
    container.ZremoveChild(nullptr);
    container.ZremoveChild(&stranger);
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(container.ZgetNumChildren(), 1);
}

TEST(ZBaseContainerTest, displayOrdersStayDenseInTheirRelativeOrderAfterRemovals)
{
    TestPanel container;
    container.ZobjectInitialize();
    std::vector<TestBlock*> blocks;
    for (int i = 0; i < 6; ++i)
        blocks.push_back(addBlock(container));

    container.ZbringChildToFront(1);    // 1 goes on top: orders 6,1,2,3,4,5
    container.ZsendChildToBack(4);      // 4 to the back: 7,2,3,0,5,6
    container.ZremoveChild(blocks[2]);  // child 3 goes
    EXPECT_EQ(displayOrders(container), std::vector<int>({ 4, 1, 0, 2, 3 }));
    EXPECT_EQ(container.ZgetHighestDisplayOrder(), 4);

    int counter = 0;
    EXPECT_EQ(container.ZgetChildByDisplayOrder(counter), blocks[3]);
    EXPECT_EQ(counter, 1);
}

TEST(ZBaseContainerTest, removingAllChildrenRemovesEachOnceAndTellsTheRemovalListeners)
{
    TestPanel container;
    container.ZobjectInitialize();
    for (int i = 0; i < 4; ++i)
        addBlock(container);

    RecordingListener listener;
    container.ZaddRemovalListener(&listener);
    container.ZremoveAllChildren();
    EXPECT_EQ(container.ZgetNumChildren(), 0);
    EXPECT_EQ(listener.events, juce::StringArray({ "removed 1", "removed 2", "removed 3", "removed 4" }));
}

TEST(ZBaseContainerTest, listenersAreCalledLastToFirstAndMayLeaveDuringTheCall)
{
    TestPanel container;
    container.ZobjectInitialize();
    RecordingListener first, second, third;
    third.leaveFrom = &container;
    for (auto* listener : { &first, &second, &third })
        container.ZaddContainerListener(listener);
    container.ZaddContainerListener(&first);

    addBlock(container);
    addBlock(container);
    EXPECT_EQ(third.events, juce::StringArray({ "added 1" }));
    EXPECT_EQ(second.events, juce::StringArray({ "added 1", "added 2" }));
    EXPECT_EQ(first.events, juce::StringArray({ "added 1", "added 2" }));

    container.ZsetContainerSize(3000, 2000);
    EXPECT_EQ(first.events.size(), 2);
    container.ZsetContainerSize(1200, 900);
    EXPECT_EQ(first.events[2], "size 1200x900");
}

TEST(ZBaseContainerTest, loadingSkipsWhatItDoesNotAcceptAndTheLastEditingAttributesWin)
{
    const auto& ids = ZensureTestClasses();
    const auto text = "<DOCUMENT CONTAINER_WIDTH=\"800\" CONTAINER_HEIGHT=\"600\">"
                      "<COMPONENT DEF_ID=\"" + std::to_string(ids.block) + "\" COMP_ID=\"4\" NAME=\"kept\"/>"
                      "<COMPONENT NAME=\"no id\"/>"
                      "<COMPONENT DEF_ID=\"9999999\"/>"
                      "<OTHER DEF_ID=\"" + std::to_string(ids.block) + "\"/>"
                      "<EDIT_ATTR DEF_ID=\"231001\" X=\"1\"/>"
                      "<EDIT_ATTR DEF_ID=\"231001\" X=\"2\"/>"
                      "</DOCUMENT>";

    auto document = newDocument();
    ASSERT_TRUE(document->ZloadXML(*parse(text)));
    EXPECT_EQ(document->ZgetNumChildren(), 1);
    EXPECT_EQ(document->ZgetChildName(4), "kept");
    ASSERT_NE(document->ZgetEditingAttributesIfPresent(), nullptr);
    EXPECT_EQ(document->ZgetEditingAttributesIfPresent()->ZgetX(), 2);
    // Loading is no edit: nothing to undo.
    EXPECT_EQ(document->ZgetUndoBufferSize(), 0);
    // The free list was rebuilt: ids 1 to 3 are free, and 2 is handed out first.
    EXPECT_EQ(addBlock(*document)->ZgetCompID(), 2);
}

TEST(ZBaseContainerTest, aSystemDantePointIsRefinedByItsDefinitionName)
{
    DantePanel container;
    container.ZobjectInitialize();
    ZLogCapture log;
    const bool loaded = container.ZloadContainerXML(*parse("<P><COMPONENT DEF_ID=\"70015\" DEF_NAME=\"SYSTEM_DANTE_IO_RECEIVER\"/></P>"));

    // Either the refined class exists and was made, or the factory was asked for exactly 70020.
    if (loaded)
    {
        EXPECT_EQ(container.ZgetChildAt(0)->ZgetDefinitionID(), 70020);
    }
    else
    {
        EXPECT_NE(juce::String(log.lines().empty() ? "" : log.lines().front()).indexOf("object ID 70020"), -1);
    }
}

TEST(ZBaseContainerTest, anUnknownChildEndsTheLoadKeepingWhatCameBefore)
{
    const auto& ids = ZensureTestClasses();
    TestPanel container;
    container.ZobjectInitialize();
    ZLogCapture log;
    EXPECT_FALSE(container.ZloadContainerXML(*parse("<P><COMPONENT DEF_ID=\"" + std::to_string(ids.block)
                                                    + "\"/><COMPONENT DEF_ID=\"37\"/><COMPONENT DEF_ID=\""
                                                    + std::to_string(ids.block) + "\"/></P>")));
    EXPECT_EQ(container.ZgetNumChildren(), 1);
}

TEST(ZBaseContainerTest, cloningCopiesChildrenWithTheirIdsAndNestedContainersWithTheirChildren)
{
    const auto& ids = ZensureTestClasses();
    auto source = newDocument();
    source->ZsetContainerSize(1500, 1200);
    addBlock(*source, "One");
    auto* nested = make<TestPanel>(ids.panel, source.get()).release();
    source->ZaddChild(nested);
    addBlock(*nested, "Inner");
    source->ZremoveChildByCompID(1);

    auto target = newDocument();
    ASSERT_TRUE(source->ZcloneChildrenInto(*target));
    EXPECT_EQ(compIds(*target), std::vector<int>({ 2 }));
    auto* copiedPanel = dynamic_cast<TestPanel*>(target->ZgetChild(2));
    ASSERT_NE(copiedPanel, nullptr);
    EXPECT_NE(copiedPanel, nested);
    EXPECT_EQ(copiedPanel->ZgetChildName(1), "Inner");
    EXPECT_EQ(copiedPanel->ZgetParent(), target->ZasObject());
}

TEST(ZBaseContainerTest, tenThousandChildrenAreAddedAndAllRemovedWithDenseOrders)
{
    TestPanel container;
    container.ZobjectInitialize();
    for (int i = 0; i < 10000; ++i)
        addBlock(container);

    for (int id = 2; id <= 400; id += 2)
        container.ZremoveChildByCompID((juce::uint16) id);

    EXPECT_EQ(container.ZgetNumChildren(), 9800);
    const auto orders = displayOrders(container);
    for (size_t i = 0; i < orders.size(); ++i)
        ASSERT_EQ(orders[i], (int) i);

    container.ZremoveAllChildren();
    EXPECT_EQ(container.ZgetNumChildren(), 0);
}

TEST(ZBaseContainerTest, childrenAreFoundByAddressAndIdThroughRandomAddsRemovalsAndMoves)
{
    // The container's own bookkeeping against a plain list: every live child is a child at its
    // place and answers to its id, every removed one is not a child any more.
    TestPanel container;
    container.ZobjectInitialize();
    std::vector<ZBaseObject*> expected;
    std::vector<std::unique_ptr<TestBlock>> strangers;
    juce::Random random(119);

    for (int step = 0; step < 6000; ++step)
    {
        const int choice = random.nextInt(10);
        if (choice < 5 || expected.empty())
        {
            expected.push_back(addBlock(container));
        }
        else if (choice < 9)
        {
            const auto at = (size_t) random.nextInt((int) expected.size());
            auto* child = expected[at];
            expected.erase(expected.begin() + (std::ptrdiff_t) at);
            if (choice == 8)
                container.ZremoveChildByCompID(child->ZgetCompID());
            else
                container.ZremoveChild(child);
            ASSERT_FALSE(container.ZisChild(child));
        }
        else
        {
            const int from = random.nextInt((int) expected.size());
            const int to = random.nextInt((int) expected.size());
            container.ZmoveChild(from, to);
            auto* moved = expected[(size_t) from];
            expected.erase(expected.begin() + from);
            expected.insert(expected.begin() + to, moved);
        }

        if (step % 500 == 0 || step > 5900)
        {
            ASSERT_EQ(container.ZgetChildren(), juce::Array<ZBaseObject*>(expected.data(), (int) expected.size()));
            for (auto* child : expected)
            {
                ASSERT_TRUE(container.ZisChild(child));
                ASSERT_EQ(container.ZgetChild(child->ZgetCompID()), child);
            }
        }
    }

    container.ZremoveAllChildren();
    EXPECT_EQ(container.ZgetNumChildren(), 0);
    EXPECT_EQ(container.ZgetChildAt(0), nullptr);
    EXPECT_EQ(addBlock(container)->ZgetCompID(), 2) << "the lowest freed id above 1 comes back first";
}

TEST(ZBaseContainerTest, aChildGivenAnotherIdAfterItWasListedIsRemovedUnderTheIdItWasListedWith)
{
    TestPanel container;
    container.ZobjectInitialize();
    addBlock(container);
    auto* renamed = addBlock(container);
    auto* third = addBlock(container);
    renamed->ZsetCompID(3);

    EXPECT_TRUE(container.ZisChild(renamed));
    EXPECT_EQ(container.ZgetChild(2), renamed);
    container.ZremoveChild(renamed);
    EXPECT_EQ(container.ZgetChild(3), third);
    EXPECT_TRUE(container.ZgetCompIdRegistry().ZisFree(2));
    EXPECT_FALSE(container.ZgetCompIdRegistry().ZisFree(3));
}

//==============================================================================
TEST(ZNamedContainerTest, addingAndRemovingChildrenMarksTheContainerAndItsParents)
{
    auto document = newDocument();
    auto* panel = make<TestPanel>(ZensureTestClasses().panel, document.get()).release();
    document->ZaddChild(panel);
    document->ZsetModifiedFlag(false);
    EXPECT_FALSE(panel->ZisModified());

    auto* block = addBlock(*panel);
    EXPECT_TRUE(panel->ZisModified());
    EXPECT_TRUE(document->ZisModified());

    document->ZsetModifiedFlag(false);
    EXPECT_FALSE(block->ZisModified());
    panel->ZremoveChild(block);
    EXPECT_TRUE(document->ZisModified());
}

//==============================================================================
TEST(ZUndoableContainerTest, eachAdditionWithoutAGroupIsAGroupOfItsOwn)
{
    auto document = newDocument();
    addBlock(*document);
    auto* second = addBlock(*document);
    ASSERT_EQ(document->ZgetUndoBufferSize(), 4);
    for (const auto& [index, type] : { std::pair { 0, 4 }, { 1, 1 }, { 2, 4 }, { 3, 1 } })
        EXPECT_EQ(document->ZgetUndoEntry(index).type, type);
    EXPECT_EQ(document->ZgetUndoEntry(3).object, second);

    RecordingListener listener;
    document->ZaddContainerListener(&listener);
    document->ZperformUndoAction();
    EXPECT_EQ(compIds(*document), std::vector<int>({ 1 }));
    EXPECT_EQ(listener.events, juce::StringArray({ "undo started", "undo finished" }));
}

TEST(ZUndoableContainerTest, additionsInAGroupAreUndoneTogether)
{
    auto document = newDocument();
    document->ZbeginUndoGroup();
    addBlock(*document);
    addBlock(*document);
    document->ZendUndoGroup();
    ASSERT_EQ(document->ZgetUndoBufferSize(), 3);
    EXPECT_EQ(document->ZgetUndoEntry(0).type, 4);

    document->ZperformUndoAction();
    EXPECT_EQ(document->ZgetNumChildren(), 0);
}

TEST(ZUndoableContainerTest, theFirstSnapshotOfASeriesStands)
{
    auto document = newDocument();
    auto* block = addBlock(*document, "Before");

    document->ZbeginUndoGroup();
    document->ZpushUndoBuffer(ZUndoEntry::modify, block);
    block->ZsetName("Middle");
    document->ZpushUndoBuffer(ZUndoEntry::modify, block);
    block->ZsetName("After");
    document->ZendUndoGroup();
    EXPECT_EQ(document->ZgetUndoBufferSize(), 4);

    document->ZperformUndoAction();
    EXPECT_EQ(block->ZgetName(), "Before");
    EXPECT_EQ(document->ZgetNumChildren(), 1);
}

TEST(ZUndoableContainerTest, aRemovedComponentComesBackAsTheSameObjectWithItsId)
{
    auto document = newDocument();
    addBlock(*document);
    auto* block = addBlock(*document, "Kept");
    addBlock(*document);

    document->ZremoveChild(block);
    EXPECT_TRUE(block->ZisUndoHeld());
    document->ZperformUndoAction();

    EXPECT_EQ(document->ZgetChild(2), block);
    EXPECT_FALSE(block->ZisUndoHeld());
    // Back at the end of the list; its order ties with the one above it and follows the list.
    EXPECT_EQ(compIds(*document), std::vector<int>({ 1, 3, 2 }));
    EXPECT_EQ(displayOrders(*document), std::vector<int>({ 0, 1, 2 }));
}

TEST(ZUndoableContainerTest, suspendedAndNullPushesRecordNothing)
{
    auto document = newDocument();
    auto* block = addBlock(*document);
    const int before = document->ZgetUndoBufferSize();

    {
        ZLogCapture log;
        document->ZsuspendUndo();
        document->ZpushUndoBuffer(ZUndoEntry::modify, block);
        document->ZpushUndoGroupMarker();
        EXPECT_TRUE(log.lines().empty());
        document->ZresumeUndo();

        document->ZpushUndoBuffer(ZUndoEntry::add, nullptr);
        document->ZpushUndoBuffer(7, block);
        EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZUndoableContainer::ZpushUndoBuffer: Trying to push in empty object. Ignored!",
                                                          "ZUndoableContainer::ZpushUndoBuffer: Invalid Type :7" }));
    }
    EXPECT_EQ(document->ZgetUndoBufferSize(), before);

    // While suspended a removal deletes the child at once, and its old add entry is forgotten.
    document->ZsuspendUndo();
    document->ZremoveChild(block);
    document->ZresumeUndo();
    EXPECT_EQ(document->ZgetUndoBufferSize(), 1);
    document->ZperformUndoAction();
    EXPECT_EQ(document->ZgetNumChildren(), 0);
}

TEST(ZUndoableContainerTest, popStopsAtAMarkerAndLeavesIt)
{
    auto document = newDocument();
    addBlock(*document, "First");
    document->ZpushUndoGroupMarker(); // after an entry: a new group begins
    document->ZpushUndoGroupMarker(); // after a marker: nothing
    EXPECT_EQ(document->ZgetUndoBufferSize(), 3);

    ZUndoEntry entry;
    EXPECT_FALSE(document->ZpopUndoBuffer(entry));
    EXPECT_EQ(document->ZgetUndoBufferSize(), 3);

    document->ZperformUndoAction(); // drops the trailing marker, reverts the addition
    EXPECT_EQ(document->ZgetNumChildren(), 0);
    EXPECT_EQ(document->ZgetUndoBufferSize(), 1);

    // The first block is gone; the entry is the second one's, which the document still holds.
    auto* second = addBlock(*document, "Second");
    EXPECT_EQ(document->ZgetUndoBufferSize(), 2);
    EXPECT_TRUE(document->ZpopUndoBuffer(entry));
    EXPECT_EQ(entry.type, 1);
    EXPECT_EQ(entry.object, second);
    EXPECT_TRUE(document->ZisChild(entry.object));
    EXPECT_EQ(second->ZgetName(), "Second");
    EXPECT_FALSE(document->ZpopUndoBuffer(entry));
    EXPECT_EQ(document->ZgetUndoBufferSize(), 1);
}

TEST(ZUndoableContainerTest, destroyingADocumentDeletesWhatItsBufferHoldsOnce)
{
    auto document = newDocument();
    for (int i = 0; i < 5; ++i)
        addBlock(*document);
    document->ZremoveChildByCompID(2);
    document->ZremoveChildByCompID(4);
    document->ZpushUndoBuffer(ZUndoEntry::modify, document->ZgetChild(1));
    document.reset(); // the sanitizers see a double or a missing delete
}

TEST(ZUndoableContainerTest, removingAllChildrenForgetsTheHistory)
{
    auto document = newDocument();
    for (int i = 0; i < 3; ++i)
        addBlock(*document);
    document->ZremoveAllChildren();
    EXPECT_EQ(document->ZgetUndoBufferSize(), 0);
    EXPECT_EQ(document->ZgetNumChildren(), 0);
}

//==============================================================================
TEST(ZDocumentContainerTest, theDocumentFollowsItsContentButNeverShrinksBelowItsMinimum)
{
    auto document = newDocument();
    document->ZupdateDocumentSize();
    EXPECT_EQ(document->ZgetContainerWidth(), 700);
    EXPECT_EQ(document->ZgetContainerHeight(), 700);

    auto* block = make<TestBlock>(ZensureTestClasses().block, document.get()).release();
    block->ZsetBounds(900, 100, 100, 60);
    document->ZaddChild(block);
    EXPECT_EQ(document->ZgetContainerWidth(), 1300);
    EXPECT_EQ(document->ZgetContainerHeight(), 700);

    document->ZsetMinimumDocumentSize(500, 1000);
    EXPECT_EQ(document->ZgetContainerHeight(), 1000);
    document->ZremoveChild(block);
    EXPECT_EQ(document->ZgetContainerWidth(), 700);
}

TEST(ZDocumentContainerTest, textsAreOmittedWhenEmptyAndRoundTripEscaped)
{
    const auto& ids = ZensureTestClasses();
    auto document = newDocument();
    document->ZsetName("Main");
    document->ZsetDocumentTexts("Hall & \"Foyer\"", "", "2024-05-01");
    addBlock(*document, "Gain");
    auto* panel = make<TestPanel>(ids.panel, document.get()).release();
    document->ZaddChild(panel);
    addBlock(*panel, "Inner");
    document->ZgetEditingAttributes()->ZsetPosition(10, 20);

    const auto first = written(*document);
    EXPECT_NE(first.find(" NAME=\"Main\" DOC_TITLE=\"Hall &amp; &quot;Foyer&quot;\" DOC_DATE=\"2024-05-01\">"), std::string::npos);
    EXPECT_EQ(first.find("DOC_NUMBER"), std::string::npos);
    EXPECT_EQ(xmllintComplaint(first), "");

    auto reread = newDocument();
    ASSERT_TRUE(reread->ZloadXML(*parse(first)));
    EXPECT_EQ(reread->ZgetDocumentTitle(), "Hall & \"Foyer\"");
    EXPECT_EQ(reread->ZgetDocumentNumber(), "");
    EXPECT_EQ(written(*reread), first);
    EXPECT_TRUE(failsAtEveryCut(*reread, first.size()));
}

TEST(ZDocumentContainerTest, documentRowsReplaceTheComponentRowsAndEditsMarkTheParents)
{
    auto parent = newDocument();
    auto* document = make<TestDocument>(ZensureTestClasses().document, parent.get()).release();
    parent->ZaddChild(document);
    parent->ZsetModifiedFlag(false);

    ZObjectPropertySet properties;
    document->ZfillPropertyList(properties, true, true);
    for (const int hidden : { 0, 1, 3, 4, 5, 6, 7, 8, 9, 22 })
        EXPECT_FALSE(properties.ZhasValue(hidden)) << hidden;
    EXPECT_TRUE(properties.ZhasValue(157));
    EXPECT_TRUE(properties.ZhasValue(2));

    EXPECT_TRUE(document->ZsetPropertyValue(157, "DWG-7"));
    EXPECT_EQ(document->ZgetDocumentNumber(), "DWG-7");
    EXPECT_TRUE(document->ZisModified());
    EXPECT_TRUE(parent->ZisModified());
}

TEST(ZDocumentContainerTest, theTitleBlockCarriesTheProjectTextsInsideAProject)
{
    auto project = newDocument();
    project->projectKinds = ZBaseContainer::projectKindMask;
    project->ZsetName("Site");
    project->author = "Ann";
    auto* document = make<TestDocument>(ZensureTestClasses().document, project.get()).release();
    project->ZaddChild(document);
    document->ZsetDocumentTexts("Hall", "7", "today");

    juce::MemoryOutputStream out;
    int handle = 1000;
    ASSERT_TRUE(document->ZwriteDXFEntity(out, { 0, 0 }, {}, handle, 0xFF000000));
    const auto text = out.toString();
    // Frame and title box, four lines, four labels, company, address and four values.
    juce::StringArray lines;
    lines.addTokens(text.substring(1), "\n", "");
    EXPECT_EQ(lines.indexOf("LINE") >= 0, true);
    int mtexts = 0;
    for (const auto& line : lines)
        mtexts += line == "MTEXT" ? 1 : 0;
    EXPECT_EQ(mtexts, 10);
    EXPECT_TRUE(text.contains("\\U+0053\\U+0069\\U+0074\\U+0065")); // "Site" for the empty company
    EXPECT_TRUE(text.contains("\\U+0041\\U+006E\\U+006E"));         // the author

    auto alone = newDocument();
    juce::MemoryOutputStream outside;
    ASSERT_TRUE(alone->ZwriteDXFEntity(outside, { 0, 0 }, {}, handle, 0xFF000000));
    int aloneTexts = 0;
    juce::StringArray aloneLines;
    aloneLines.addTokens(outside.toString().substring(1), "\n", "");
    for (const auto& line : aloneLines)
        aloneTexts += line == "MTEXT" ? 1 : 0;
    EXPECT_EQ(aloneTexts, 4);
}
