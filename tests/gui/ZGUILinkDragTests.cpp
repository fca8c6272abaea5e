#include "ZGUIBlockTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZAlerts.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZLogCapture.h"
#include "text/ZTextLookup.h"

#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZGUITest;

namespace
{
constexpr int dragGainModuleType = 5;

/** Answers every box with Ok and lets the test look at the canvas while the box is open. */
class WitnessAlerts final : public ZAlertHandler
{
public:
    WitnessAlerts() : previous(ZsetAlertHandler(this)) {}
    ~WitnessAlerts() override { ZsetAlertHandler(previous); }

    std::function<void()> whileOpen;
    juce::StringArray messages;

    int ZshowAlert(const Box& box) override
    {
        messages.add(box.message);
        if (whileOpen)
            whileOpen();
        return 1;
    }
    bool ZshowUserInput(const Box&, juce::String&, bool) override { return false; }

private:
    ZAlertHandler* previous;
};

class ZGUILinkDragTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
        schematic = ZSchematicTest::makeEmptySchematic(1, 1);
        ASSERT_NE(schematic, nullptr);
        editor = std::make_unique<BlockEditor>(schematic.get());
        ZPointDrag::ZgetShared().ZsetRunning(false);
        ZPointDrag::ZgetShared().ZclearDragged();
    }

    void TearDown() override
    {
        blocks.clear();
        editor.reset();
        schematic.reset();
        ZPointDrag::ZgetShared().ZsetRunning(false);
        ZPointDrag::ZgetShared().ZclearDragged();
    }

    /** A gain module of the catalogue at (x, 40), shown as a block. */
    TestBlockView& addBlock(int channels, int x, const juce::String& name)
    {
        auto* module = ZSchematicTest::addCatalogueModule(*schematic, dragGainModuleType, channels, name);
        EXPECT_NE(module, nullptr);
        module->ZsetBounds(x, 40, 120, 140);
        modules.push_back(module);
        blocks.push_back(std::make_unique<ShownBlock>(*editor, module));
        return **blocks.back();
    }

    /** Selects the points and starts the drag from the first of them, as the mouse does. */
    void startDrag(std::initializer_list<ZGUIIO*> points)
    {
        for (auto* point : points)
            editor->ZguiIOMultipleSelectRequestHandler(point);
        auto* first = *points.begin();
        first->mouseDrag(mouseEventOn(*first, { 9.0f, 5.0f }, { 5.0f, 5.0f }, leftButton));
    }

    /** The framework's drop sequence on the target; false when the target refused the drag. */
    static bool drop(ZGUIIO* target, juce::Component* source)
    {
        const auto details = pointDropDetails(source);
        if (! target->isInterestedInDragSource(details))
            return false;
        target->itemDragEnter(details);
        target->itemDropped(details);
        return true;
    }

    static int linkCount(ZConnectivityComponent& module)
    {
        int n = 0;
        for (auto* point : module.ZgetOutputPoints())
            n += point->ZgetOutputLinks().size();
        return n;
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    std::unique_ptr<ZSchematicContainer> schematic;
    std::unique_ptr<BlockEditor> editor;
    std::vector<ZDSPCompilableComponent*> modules;
    std::vector<std::unique_ptr<ShownBlock>> blocks;
};
} // namespace

TEST_F(ZGUILinkDragTest, selectedOutputsDroppedOnAnInputLinkInOrderInOneUndoGroup)
{
    auto& source = addBlock(8, 40, "Source");
    auto& target = addBlock(8, 400, "Target");
    ASSERT_GE(source.ZgetNumOutputs(), 5);
    ASSERT_GE(target.ZgetNumInputs(), 8);

    startDrag({ source.ZgetOutputPoint(2), source.ZgetOutputPoint(3), source.ZgetOutputPoint(4) });
    EXPECT_TRUE(ZPointDrag::ZgetShared().ZisRunning());
    const auto dragged = ZPointDrag::ZgetShared().ZgetDragged();
    ASSERT_EQ(dragged.size(), 3u);
    EXPECT_EQ(dragged[2].point, source.ZgetOutputPoint(4));
    EXPECT_EQ(dragged[2].offset, 2);

    ASSERT_TRUE(drop(target.ZgetInputPoint(5), source.ZgetOutputPoint(2)));
    for (int i = 0; i < 3; ++i)
    {
        auto* link = modules[1]->ZgetInputPoint(5 + i)->ZgetInputLink();
        ASSERT_NE(link, nullptr) << i;
        EXPECT_EQ(link->ZgetSourceIndex(), 2 + i);
        EXPECT_EQ(link->ZgetSourceComponent(), modules[0]);
        // Each model link got its view, drawn from the source point to the target point.
        auto* view = source.ZgetOutputPoint(2 + i)->ZgetOutputLink(0);
        ASSERT_NE(view, nullptr) << i;
        EXPECT_EQ(view->ZgetDataModel(), link);
        EXPECT_EQ(view->ZgetDestinationBlock(), &target);
        EXPECT_EQ(target.ZgetInputPoint(5 + i)->ZgetInputLink(), view);
        EXPECT_EQ(view->getParentComponent(), &editor->ZgetCanvas());
    }
    EXPECT_EQ(linkCount(*modules[0]), 3);
    EXPECT_EQ(editor->groupsOpened, 1);
    EXPECT_EQ(editor->openGroups, 0);
    EXPECT_EQ(ZPointDrag::ZgetShared().ZgetNumHighlighted(), 0);
    EXPECT_FALSE(target.ZgetInputPoint(5)->ZhasDropHighlight());

    // One undo takes the whole gesture back, and the link views with it.
    schematic->ZperformUndoAction();
    EXPECT_EQ(linkCount(*modules[0]), 0);
    EXPECT_EQ(source.ZgetOutputPoint(2)->ZgetNumOutputLinks(), 0);
    EXPECT_EQ(target.ZgetInputPoint(5)->ZgetInputLink(), nullptr);

    // The release ends the drag; a new drag is possible again.
    source.ZgetOutputPoint(2)->mouseUp(mouseEventOn(*source.ZgetOutputPoint(2), { 5, 5 }, { 5, 5 }, leftButton));
    EXPECT_FALSE(ZPointDrag::ZgetShared().ZisRunning());
}

TEST_F(ZGUILinkDragTest, dropsThatCannotBeMadeAreRefusedWithoutHighlightOrLink)
{
    auto& source = addBlock(8, 40, "Source");
    auto& small = addBlock(6, 400, "Small");
    ZSchematicTest::addCatalogueModule(*schematic, dragGainModuleType, 1, "Spare");
    ZModelTest::connect(*modules[0], 0, *modules[1], 0);

    struct Case
    {
        const char* name;
        std::vector<ZGUIIO*> dragged;
        ZGUIIO* target;
    };
    const Case cases[] = {
        // Outputs 2..4 on input 5 of a six-input block: input 7 does not exist.
        { "past the last input",
          { source.ZgetOutputPoint(2), source.ZgetOutputPoint(3), source.ZgetOutputPoint(4) },
          small.ZgetInputPoint(5) },
        { "same block", { source.ZgetOutputPoint(1) }, source.ZgetInputPoint(1) },
        { "connected input", { source.ZgetOutputPoint(1) }, small.ZgetInputPoint(0) },
        { "output on output", { source.ZgetOutputPoint(1) }, small.ZgetOutputPoint(1) },
        { "input on input", { source.ZgetInputPoint(1) }, small.ZgetInputPoint(1) },
    };
    for (const auto& c : cases)
    {
        editor->ZselectIO(c.dragged.front());
        ZPointDrag::ZgetShared().ZsetRunning(false);
        auto* first = c.dragged.front();
        for (auto* point : c.dragged)
            editor->ZguiIOMultipleSelectRequestHandler(point);
        first->mouseDrag(mouseEventOn(*first, { 9.0f, 5.0f }, { 5.0f, 5.0f }, leftButton));
        ASSERT_EQ(ZPointDrag::ZgetShared().ZgetDragged().size(), c.dragged.size()) << c.name;

        EXPECT_FALSE(drop(c.target, first)) << c.name;
        EXPECT_FALSE(c.target->ZhasDropHighlight()) << c.name;
        EXPECT_EQ(ZPointDrag::ZgetShared().ZgetNumHighlighted(), 0) << c.name;
        EXPECT_EQ(linkCount(*modules[0]), 1) << c.name;
        EXPECT_EQ(editor->groupsOpened, 0) << c.name;
    }

    // Asked directly, the wrong pairs name the refusal.
    ZLogCapture log;
    small.ZgetOutputPoint(1)->ZhandleDropItem(source.ZgetOutputPoint(1));
    small.ZgetInputPoint(1)->ZhandleDropItem(source.ZgetInputPoint(1));
    small.ZgetInputPoint(1)->ZhandleDropItem(nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZGUIIO->ZhandleDropItem : Invalid Drop IO type. Add aborted!",
                                          "ZGUIIO->ZhandleDropItem : Invalid Drop IO type. Add aborted!",
                                          "ZGUIIO->ZhandleDropItem : Cannot create link" }));
    EXPECT_EQ(linkCount(*modules[0]) + linkCount(*modules[1]), 1);

    // An output dropped on an input of the other direction links the other way round.
    small.ZgetOutputPoint(2)->ZhandleDropItem(source.ZgetInputPoint(3));
    ASSERT_NE(modules[0]->ZgetInputPoint(3)->ZgetInputLink(), nullptr);
    EXPECT_EQ(modules[0]->ZgetInputPoint(3)->ZgetInputLink()->ZgetSourceComponent(), modules[1]);
}

TEST_F(ZGUILinkDragTest, onlyALeftButtonDragWithNoOtherDragRunningStartsADrag)
{
    auto& source = addBlock(2, 40, "Source");
    auto* point = source.ZgetOutputPoint(0);
    editor->ZselectIO(point);

    point->mouseDrag(mouseEventOn(*point, { 9.0f, 5.0f }, { 5.0f, 5.0f }, rightButton));
    EXPECT_FALSE(ZPointDrag::ZgetShared().ZisRunning());
    EXPECT_TRUE(ZPointDrag::ZgetShared().ZgetDragged().empty());

    point->mouseDrag(mouseEventOn(*point, { 9.0f, 5.0f }, { 5.0f, 5.0f }, leftButton));
    ASSERT_EQ(ZPointDrag::ZgetShared().ZgetDragged().size(), 1u);
    editor->ZselectIO(source.ZgetOutputPoint(1));
    auto* other = source.ZgetOutputPoint(1);
    other->mouseDrag(mouseEventOn(*other, { 9.0f, 5.0f }, { 5.0f, 5.0f }, leftButton));
    ASSERT_EQ(ZPointDrag::ZgetShared().ZgetDragged().size(), 1u) << "the running drag is kept";
    EXPECT_EQ(ZPointDrag::ZgetShared().ZgetDragged()[0].point, point);

    // A press selects; with Ctrl it toggles.
    editor->calls.clear();
    other->mouseDown(mouseEventOn(*other, { 5.0f, 5.0f }, { 5.0f, 5.0f }, ctrlLeftButton));
    EXPECT_FALSE(other->ZisSelected());
    other->mouseDown(mouseEventOn(*other, { 5.0f, 5.0f }, { 5.0f, 5.0f }, leftButton));
    EXPECT_TRUE(other->ZisSelected());
    EXPECT_FALSE(point->ZisSelected());
}

TEST_F(ZGUILinkDragTest, aDropClosingASignalLoopWarnsShowsTheLoopAndLeavesNothingBehind)
{
    auto& first = addBlock(2, 40, "First");
    auto& second = addBlock(2, 400, "Second");
    // First feeds second; a link back from second to first closes a loop.
    startDrag({ first.ZgetOutputPoint(0) });
    ASSERT_TRUE(drop(second.ZgetInputPoint(0), first.ZgetOutputPoint(0)));
    ZPointDrag::ZgetShared().ZsetRunning(false);
    auto* forward = first.ZgetOutputPoint(0)->ZgetOutputLink(0);
    ASSERT_NE(forward, nullptr);
    ASSERT_EQ(forward->ZgetDestinationBlock(), &second);
    editor->groupsOpened = 0;

    WitnessAlerts alerts;
    int markWhileOpen = -1;
    int redPixelsWhileOpen = 0;
    const auto redPixels = [this]
    {
        const auto image = editor->ZgetCanvas().createComponentSnapshot({ 0, 0, 600, 300 });
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt(x, y) == juce::Colour(ZGUILink::markedColour) ? 1 : 0;
        return n;
    };
    alerts.whileOpen = [&]
    {
        markWhileOpen = forward->ZgetLinkHighlight();
        redPixelsWhileOpen = redPixels();
    };
    editor->ZselectIO(second.ZgetOutputPoint(0));
    startDrag({ second.ZgetOutputPoint(0) });
    ASSERT_TRUE(drop(first.ZgetInputPoint(0), second.ZgetOutputPoint(0))) << "the pair itself is fine";

    ASSERT_EQ(alerts.messages.size(), 1);
    EXPECT_EQ(alerts.messages[0], ZgetMessageText(163));
    EXPECT_EQ(alerts.messages[0], "Signal loop has been detected.  Cannot add in such link.");
    EXPECT_EQ(markWhileOpen, 1) << "the loop is drawn while the warning is open";
    EXPECT_GT(redPixelsWhileOpen, 50);
    EXPECT_EQ(forward->ZgetLinkHighlight(), 0);
    EXPECT_EQ(redPixels(), 0) << "no link stays red";
    EXPECT_EQ(linkCount(*modules[1]), 0);
    EXPECT_EQ(modules[0]->ZgetInputPoint(0)->ZgetInputLink(), nullptr);
    EXPECT_EQ(editor->groupsOpened, 1);
    EXPECT_EQ(editor->openGroups, 0) << "the undo group is closed on the refused path too";
    EXPECT_FALSE(first.ZgetInputPoint(0)->ZhasDropHighlight());

    // Again right away: the second check must not be fooled by the first one's marks.
    alerts.whileOpen = nullptr;
    ZPointDrag::ZgetShared().ZsetRunning(false);
    startDrag({ second.ZgetOutputPoint(0) });
    ASSERT_TRUE(drop(first.ZgetInputPoint(0), second.ZgetOutputPoint(0)));
    EXPECT_EQ(alerts.messages.size(), 2);
    EXPECT_EQ(linkCount(*modules[1]), 0);
}

TEST_F(ZGUILinkDragTest, aBlockRebuiltDuringTheDragLeavesTheDropHarmless)
{
    auto& source = addBlock(4, 40, "Source");
    auto& target = addBlock(4, 400, "Target");
    startDrag({ source.ZgetOutputPoint(1), source.ZgetOutputPoint(2) });
    ASSERT_EQ(ZPointDrag::ZgetShared().ZgetDragged().size(), 2u);
    ASSERT_TRUE(target.ZgetInputPoint(1)->isInterestedInDragSource(pointDropDetails(source.ZgetOutputPoint(1))));
    ASSERT_EQ(ZPointDrag::ZgetShared().ZgetNumHighlighted(), 2);

    // The model rebuilds the source's points (fewer channels): the dragged views are gone.
    modules[0]->ZsetInputChannelCount(1);
    ASSERT_TRUE(modules[0]->ZreConstructIOPointsFromDefinition());
    source.changeListenerCallback(nullptr);
    EXPECT_TRUE(ZPointDrag::ZgetShared().ZgetDragged().empty());

    const auto details = pointDropDetails(&target);
    target.ZgetInputPoint(1)->itemDragExit(details);
    EXPECT_FALSE(target.ZgetInputPoint(1)->ZhasDropHighlight());
    EXPECT_FALSE(drop(target.ZgetInputPoint(1), &target)) << "nothing is left to link";
    target.ZgetInputPoint(1)->itemDropped(details);
    EXPECT_EQ(linkCount(*modules[0]), 0);
    EXPECT_EQ(editor->openGroups, 0);
}
