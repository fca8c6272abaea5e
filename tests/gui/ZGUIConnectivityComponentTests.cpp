#include "ZGUIBlockTestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZGUICardConnectivityComponent.h"
#include "gui/ZGUIIOKinds.h"
#include "model/ZCardConnectivityComponent.h"
#include "model/ZConnectivityComponent.h"
#include "model/ZIO.h"
#include "model/ZLogCapture.h"

#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

using namespace ZGUITest;

namespace
{
/** A component whose point lists the test edits directly, as a model rebuild would. */
class TestPointsModel : public ZConnectivityComponent
{
public:
    TestPointsModel() { ZobjectInitialize(); }

    /** A local audio point inserted at `at` (appended when -1); the lists are renumbered. */
    ZIO* insert(int direction, int at = -1)
    {
        auto point = ZBaseObject::ZcreateObjectAs<ZIO>(pointTypeIdBase, this);
        if (point == nullptr)
            return nullptr;
        point->ZsetDirection(direction);
        auto& list = direction == ZIO::output ? zgetOutputList() : zgetInputList();
        auto* raw = list.insert(at < 0 ? list.size() : at, point.release());
        renumber();
        return raw;
    }

    void add(int direction, int count)
    {
        for (int i = 0; i < count; ++i)
            insert(direction);
    }

    /** Deletes the point, or only takes it out of the list (kept alive in `taken`). */
    void remove(int direction, int index, bool destroy)
    {
        auto& list = direction == ZIO::output ? zgetOutputList() : zgetInputList();
        if (destroy)
            list.remove(index, true);
        else
            taken.emplace_back(list.removeAndReturn(index));
        renumber();
    }

    void setCounts(int inputs, int outputs) { zsetCounts(inputs, outputs); }

    std::vector<std::unique_ptr<ZIO>> taken;

private:
    void renumber()
    {
        for (auto* list : { &zgetInputList(), &zgetOutputList() })
            for (int i = 0; i < list->size(); ++i)
                (*list)[i]->ZsetPointNumber(i);
        zsetCounts(zgetInputList().size(), zgetOutputList().size());
    }
};

class ZGUIConnectivityComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
    }

    /** The models of the views in the block's input list, in order. */
    static std::vector<ZComponent*> inputModels(ZGUIConnectivityComponent& block)
    {
        std::vector<ZComponent*> models;
        for (int i = 0; i < block.ZgetNumInputPointViews(); ++i)
            models.push_back(block.ZgetInputPoint(i) != nullptr ? block.ZgetInputPoint(i)->ZgetDataModel() : nullptr);
        return models;
    }

    static std::vector<ZGUIIO*> inputViews(ZGUIConnectivityComponent& block)
    {
        std::vector<ZGUIIO*> views;
        for (int i = 0; i < block.ZgetNumInputPointViews(); ++i)
            views.push_back(block.ZgetInputPoint(i));
        return views;
    }

    BlockEditor editor;
};
} // namespace

TEST_F(ZGUIConnectivityComponentTest, pointViewsAndMinimumSizeFollowTheModelsPointsAndTheLayout)
{
    struct Case
    {
        const char* name;
        int inputs, outputs, countedInputs, inputMode, outputMode, style;
        int views, minimumWidth, minimumHeight;
        juce::Point<int> pointSize;
    };
    const Case cases[] = {
        // More than 256 points: the views stop at 256, the size still counts every point.
        { "300 inputs", 256, 0, 300, 3, 4, 0, 256, 10, 3050, { 15, 10 } },
        // 35 + 3 x 10 = 65, rounded up; the width keeps the base minimum.
        { "2 inputs", 2, 0, 2, 3, 4, 0, 2, 10, 70, { 15, 10 } },
        // Pitch 13 and the style's own point size.
        { "style 1", 4, 3, 4, 3, 4, 1, 4, 10, 100, { 12, 20 } },
        { "style 2", 4, 3, 4, 3, 4, 2, 4, 10, 100, { 20, 12 } },
        // Rows widen the block instead: (5 + 1) x 10 + 3 = 63 -> 70.
        { "rows", 5, 2, 5, 1, 2, 0, 5, 70, 10, { 15, 10 } },
        // A side laid out as "none" has no points at all.
        { "no inputs", 5, 2, 5, 0, 4, 0, 0, 10, 70, { 15, 10 } },
    };
    for (const auto& c : cases)
    {
        TestPointsModel model;
        model.add(ZIO::input, c.inputs);
        model.add(ZIO::output, c.outputs);
        model.setCounts(c.countedInputs, c.outputs);
        ShownBlock block(editor, &model, c.inputMode, c.outputMode, c.style);

        EXPECT_EQ(block->ZgetNumInputPointViews(), c.views) << c.name;
        EXPECT_EQ(block->ZgetMinimumWidth(), c.minimumWidth) << c.name;
        EXPECT_EQ(block->ZgetMinimumHeight(), c.minimumHeight) << c.name;
        EXPECT_GE(block->getHeight(), c.minimumHeight) << c.name;
        if (c.views > 0)
        {
            auto* first = block->ZgetInputPoint(0);
            ASSERT_NE(first, nullptr) << c.name;
            EXPECT_EQ(first->getParentComponent(), &*block) << c.name;
            EXPECT_EQ(juce::Point<int>(first->getWidth(), first->getHeight()), c.pointSize) << c.name;
            EXPECT_EQ(first->ZgetNumGUIIOListeners(), 1) << c.name;
            EXPECT_NE(dynamic_cast<ZGUIDSPLocalAudioIO*>(first), nullptr) << "made by the point's GUI type id";
        }
    }
}

TEST_F(ZGUIConnectivityComponentTest, pointsArePlacedByLayoutModeAndStyle)
{
    TestPointsModel model;
    model.add(ZIO::input, 3);
    model.add(ZIO::output, 2);
    model.ZsetBounds(100, 50, 200, 150);
    struct Case
    {
        int inputMode, outputMode, style;
        juce::Rectangle<int> secondInput, secondOutput;
    };
    const Case cases[] = {
        { 3, 4, 0, { 3, 45, 15, 10 }, { 200 - 3 - 15, 45, 15, 10 } },
        { 1, 2, 0, { 13, 35, 15, 10 }, { 13, 150 - 35 - 10, 15, 10 } },
        { 3, 4, 1, { 3, 48, 12, 20 }, { 200 - 3 - 12, 48, 12, 20 } },
        // Matrix: full-width input rows and full-height output columns.
        { 5, 5, 3, { 0, 48, 190, 12 }, { 16, 0, 12, 140 } },
    };
    for (const auto& c : cases)
    {
        ShownBlock block(editor, &model, c.inputMode, c.outputMode, c.style);
        EXPECT_EQ(block->ZgetInputPoint(1)->getBounds(), c.secondInput) << c.inputMode << "/" << c.style;
        EXPECT_EQ(block->ZgetOutputPoint(1)->getBounds(), c.secondOutput) << c.outputMode << "/" << c.style;
    }

    // Link anchors and corners on the canvas.
    ShownBlock block(editor, &model);
    int x = 0, y = 0;
    ASSERT_TRUE(block->ZgetInputPointContainerPosition(1, x, y));
    EXPECT_EQ(juce::Point<int>(x, y), juce::Point<int>(103, 50 + 45 + 10));
    ASSERT_TRUE(block->ZgetOutputPointContainerPosition(1, x, y));
    EXPECT_EQ(juce::Point<int>(x, y), juce::Point<int>(100 + 182 + 15 + 8, 105));
    ASSERT_TRUE(block->ZgetOutputPointContainerStartPosition(0, x, y));
    EXPECT_EQ(juce::Point<int>(x, y), juce::Point<int>(282, 85));
    EXPECT_EQ(block->ZgetOutputPoint(0)->ZgetPointCanvasPosition(), juce::Point<int>(282, 85));

    // Only matrix blocks answer points by coordinate.
    EXPECT_EQ(block->ZgetInputPointAt(46), nullptr) << "style 0 never answers, even on a point";
    ShownBlock matrix(editor, &model, 5, 5, 3);
    EXPECT_EQ(matrix->ZgetInputPointAt(35 + 13 + 12), matrix->ZgetInputPoint(1));
    EXPECT_EQ(matrix->ZgetInputPointAt(35 + 3 * 13), nullptr) << "below the last row";
    EXPECT_EQ(matrix->ZgetOutputPointAt(3 + 13), matrix->ZgetOutputPoint(1));
    EXPECT_EQ(matrix->ZgetInputPointAt(34), nullptr);

    ZLogCapture log;
    EXPECT_FALSE(block->ZgetInputPointContainerPosition(3, x, y));
    EXPECT_FALSE(block->ZgetOutputPointContainerStartPosition(-1, x, y));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZGUIConnectivityComponent::ZgetInputPointContainerPosition: Error getting input Point index:3",
                  "ZGUIConnectivityComponent::ZgetOutputPointContainerStartPosition: Error getting Output "
                  "Point index:-1" }));
}

TEST_F(ZGUIConnectivityComponentTest, aRebuildKeepsEachViewWithItsPoint)
{
    enum Change
    {
        insertAtStart,
        deleteFirst,
        takeOutFirst
    };
    struct Case
    {
        Change change;
        int views;
        int shift; // where the old views are found again (old index + shift); 0: none reused
        int made;
    };
    const Case cases[] = {
        { insertAtStart, 4, 1, 1 },
        { deleteFirst, 2, -1, 0 },
        // The point still exists: its view is no longer of this index, and the scan ends at it.
        { takeOutFirst, 2, 0, 2 },
    };
    for (const auto& c : cases)
    {
        TestPointsModel model;
        model.add(ZIO::input, 3);
        ShownBlock block(editor, &model);
        const auto before = inputViews(*block);
        editor.calls.clear();

        if (c.change == insertAtStart)
            model.insert(ZIO::input, 0);
        else
            model.remove(ZIO::input, 0, c.change == deleteFirst);
        block->changeListenerCallback(nullptr);

        const auto after = inputViews(*block);
        ASSERT_EQ(static_cast<int>(after.size()), c.views) << c.change;
        const auto points = model.ZgetInputPoints();
        EXPECT_EQ(inputModels(*block), std::vector<ZComponent*>(points.begin(), points.end())) << c.change;
        int made = 0;
        for (int i = 0; i < c.views; ++i)
        {
            const auto found = std::find(before.begin(), before.end(), after[static_cast<size_t>(i)]);
            if (found == before.end())
            {
                ++made;
                continue;
            }
            EXPECT_EQ(static_cast<int>(found - before.begin()) + c.shift, i) << c.change;
            EXPECT_NE(c.shift, 0) << c.change;
        }
        EXPECT_EQ(made, c.made) << c.change;
        for (auto* view : after)
        {
            EXPECT_EQ(view->getParentComponent(), &*block) << "every view is attached";
            EXPECT_TRUE(view->isVisible());
        }
        EXPECT_EQ(block->ZgetInputPoint(c.views - 1)->getY(), 35 + 10 * (c.views - 1)) << "laid out again";
        const int destroyed = 3 + made - c.views;
        EXPECT_EQ(static_cast<int>(std::count(editor.calls.begin(), editor.calls.end(), "ZforgetIO")), destroyed)
            << c.change;
    }

    // A model whose list breaks off leaves no view half attached.
    TestPointsModel model;
    model.add(ZIO::input, 2);
    ShownBlock block(editor, &model);
    model.setCounts(4, 0);
    ZLogCapture log;
    block->changeListenerCallback(nullptr);
    EXPECT_TRUE(
        ZSchematicTest::logged(log, "ZGUIConnectivityComponent::zreConstructIOPoints: Datamodel array has nullpot"));
    EXPECT_TRUE(ZSchematicTest::logged(
        log, "ZGUIConnectivityComponent::ZobtainDataFromModel: Error reconstructing input array"));
    EXPECT_EQ(block->ZgetNumInputPointViews(), 2) << "the views built before the hole stay, attached";
    EXPECT_EQ(block->ZgetInputPoint(1)->getParentComponent(), &*block);
}

TEST_F(ZGUIConnectivityComponentTest, inputConnectionsKeepTheFirstLinkAndLogEveryRefusal)
{
    TestPointsModel model;
    model.add(ZIO::input, 2);
    model.add(ZIO::output, 1);
    ShownBlock block(editor, &model);
    ZGUILink first(nullptr), second(nullptr);

    ZLogCapture log;
    ZsetLogThreshold(ZLOG_WARNING);
    EXPECT_TRUE(block->ZconnectInputPoint(0, &first));
    EXPECT_TRUE(block->ZconnectInputPoint(0, &second));
    EXPECT_EQ(block->ZgetInputPoint(0)->ZgetInputLink(), &first);
    EXPECT_FALSE(block->ZconnectInputPoint(2, &first));
    EXPECT_FALSE(block->ZdisconnectOutputPoint(0, &first));
    EXPECT_TRUE(block->ZdisconnectInputPoint(0, &second)) << "cleared all the same";
    EXPECT_EQ(block->ZgetInputPoint(0)->ZgetInputLink(), nullptr);
    EXPECT_TRUE(block->ZconnectInOutDestPoint(1, &first));
    EXPECT_TRUE(block->ZconnectInOutDestPoint(1, &first));
    EXPECT_TRUE(block->ZdisconnectInOutDestPoint(1, &first));
    EXPECT_FALSE(block->ZdisconnectInOutDestPoint(1, &first));
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string> {
            "ZGUIIO::ZaddInputLink: Adding input link to IO points that already has input connected",
            "ZGUIConnectivityComponent::ZconnectInputPoint: Error conencting Input Point index:2 Available points:2",
            "ZGUIIO::ZremoveOutputLink: Cannot remove output link",
            "ZGUIIO::ZremoveInputLink: Link object does not match.",
            "ZGUIIO::ZaddInOutDestLink: IO point already has the link added",
            "ZGUIIO::ZremoveInOutDestLink: Cannot remove input and output link",
        }));
}

TEST_F(ZGUIConnectivityComponentTest, aRoutingSearchOverFullyUsedLinesGivesUpAfter32Lines)
{
    TestPointsModel model;
    model.add(ZIO::input, 1);
    model.add(ZIO::output, 1);
    model.ZsetBounds(100, 200, 120, 80);
    ShownBlock block(editor, &model);
    auto* output = block->ZgetOutputPoint(0);

    // Links whose row (second route point) and column (first route point) take every line near the
    // block; the point owns them.
    const auto addLink = [output](juce::Point<int> first, int row)
    {
        juce::Array<juce::Point<int>> route;
        for (const auto corner :
             { first, juce::Point<int>(first.x, row), juce::Point<int>(400, row), juce::Point<int>(400, 500) })
            route.add(corner);
        auto link = std::make_unique<ZGUILink>(nullptr);
        link->ZsetRoutePoints(route);
        output->ZaddOutputLink(link.release());
    };
    for (int line = 0; line <= 800; line += 10)
        addLink({ line, 0 }, line);

    struct Case
    {
        const char* search;
        int hint, expected;
    };
    const Case cases[] = {
        { "below", -1, 290 + 320 }, // from trunc10(200 + 80 + 10)
        { "below", 305, 310 + 320 },
        { "above", -1, -10 }, // rows 190 to 0 are taken, -10 is free
        { "right", 305, 310 + 320 },
    };
    for (const auto& c : cases)
    {
        const std::string search = c.search;
        const int found = search == "below" ? block->ZfindFreeRowBelow(c.hint)
            : search == "above"             ? block->ZfindFreeRowAbove(c.hint)
                                            : block->ZfindFreeColumnRight(c.hint);
        EXPECT_EQ(found, c.expected) << c.search << " " << c.hint;
    }
    EXPECT_TRUE(block->ZisColumnUsedAtOutputs(300));
    EXPECT_FALSE(block->ZisColumnUsedAtOutputs(305));
    EXPECT_FALSE(block->ZisColumnUsedAtInputs(300));
    EXPECT_EQ(block->ZfindFreeColumnLeftOfInputs(-1), 90) << "trunc10(100 - 10 x 1), nothing taken";
    EXPECT_EQ(block->ZfindFreeColumnLeftOfInputs(5), 0) << "never negative";
}

TEST_F(ZGUIConnectivityComponentTest, selectionReachesThePointsAndAMoveHidesThem)
{
    TestPointsModel model;
    model.add(ZIO::input, 2);
    model.add(ZIO::output, 2);
    model.ZsetBounds(100, 100, 120, 80);
    ShownBlock block(editor, &model);

    block->ZsetSelected(true);
    EXPECT_EQ(editor.selectedPoints.size(), 4u) << "every point joins the selection";
    EXPECT_TRUE(block->ZgetOutputPoint(1)->ZisSelected());
    block->ZsetSelected(false);

    // An area that holds one output point only selects that point, not the block.
    editor.selectedPoints.clear();
    auto* point = block->ZgetOutputPoint(1);
    const auto onCanvas = point->getBounds() + block->getPosition();
    EXPECT_TRUE(block->ZselectIfInArea(onCanvas.getX() - 1, onCanvas.getY() - 1, onCanvas.getRight() + 1,
                                       onCanvas.getBottom() + 1, true));
    EXPECT_EQ(editor.selectedPoints, std::vector<ZGUIIO*> { point });
    EXPECT_FALSE(block->ZselectIfInArea(0, 0, 20, 20, false));

    block->ZbeginMove();
    EXPECT_FALSE(block->ZgetInputPoint(0)->isVisible());
    block->ZendMove();
    EXPECT_TRUE(block->ZgetInputPoint(0)->isVisible());
}

TEST_F(ZGUIConnectivityComponentTest, labelsAndTheMarkedBandArePainted)
{
    ScopedGlyphs glyphs;
    TestPointsModel model;
    model.add(ZIO::input, 3);
    model.add(ZIO::output, 2);
    model.ZgetInputPoint(0)->ZsetPointLabel("Mic");
    model.ZgetInputPoint(1)->ZsetPointLabel("Line");
    model.ZgetInputPoint(2)->ZsetPointLabel("Aux");
    model.ZsetBounds(0, 0, 160, 90);
    ShownBlock block(editor, &model);
    block->ZsetMarkedCounts(2, 0);
    EXPECT_EQ(block->ZgetInputPoint(0)->ZgetPointLabel(), "Mic");

    auto image = block->createComponentSnapshot(block->getLocalBounds());
    const auto count = [&image](juce::Rectangle<int> area, auto&& test)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += test(image.getPixelAt(x, y)) ? 1 : 0;
        return n;
    };
    const auto bright = [](juce::Colour c) { return c.getBrightness() > 0.9f; };
    const auto green = [](juce::Colour c) { return c.getGreen() > 200 && c.getRed() < 80 && c.getBlue() < 80; };
    const auto grey = [](juce::Colour c)
    { return c.getAlpha() > 100 && std::abs(c.getRed() - 128) < 8 && std::abs(c.getGreen() - 128) < 8; };
    // Marked labels (rows 0 and 1) are green; the third row is in the white label colour.
    EXPECT_GT(count({ 18, 34, 60, 20 }, green), 5);
    EXPECT_EQ(count({ 18, 54, 60, 10 }, green), 0);
    EXPECT_GT(count({ 18, 54, 60, 10 }, bright), 3);
    // The band runs across the block behind the marked rows.
    EXPECT_GT(count({ 100, 36, 30, 18 }, grey), 100);
    EXPECT_EQ(count({ 100, 60, 30, 10 }, grey), 0);

    // Drawn again after the marking goes and a label empties: the labels kept as an image for the
    // repaints follow both.
    block->ZsetMarkedCounts(0, 0);
    model.ZgetInputPoint(2)->ZsetPointLabel("");
    image = block->createComponentSnapshot(block->getLocalBounds());
    EXPECT_EQ(count({ 18, 34, 60, 20 }, green), 0);
    EXPECT_GT(count({ 18, 34, 60, 10 }, bright), 3);
    EXPECT_EQ(count({ 18, 54, 60, 10 }, bright), 0);
}

//==============================================================================
namespace
{
constexpr int optionSlotDeviceId = 700700;
constexpr int eightMicInputCard = 600102;

class TestCardBlockView : public ZGUICardConnectivityComponent
{
public:
    TestCardBlockView(ZComponent* model, ZBaseObject* editor) : ZGUICardConnectivityComponent(model)
    {
        zsetParent(editor);
    }
};
} // namespace

TEST_F(ZGUIConnectivityComponentTest, cardSlotsAreLabelledOverTheirRunsOfPointsAndRefusedCardsWarn)
{
    ZSchematicTest::ScopedCatalogue catalogue;
    ZScriptedAlerts alerts;
    auto device = std::make_unique<ZCardConnectivityComponent>();
    device->ZsetDefinitionID(optionSlotDeviceId);
    device->ZobjectInitialize();
    ASSERT_TRUE(device->ZreConstructIOPointsFromDefinition());
    ASSERT_TRUE(device->ZsetSlotCard(0, eightMicInputCard));
    ASSERT_TRUE(device->ZsetSlotCard(1, eightMicInputCard));
    ASSERT_TRUE(device->ZhasOptionCards());
    device->ZsetBounds(0, 0, 200, 400);

    // Slots as the points carry them: 1, 1, 2, 2, 2, then points of no card.
    const int slots[] = { 1, 1, 2, 2, 2 };
    const auto points = device->ZgetInputPoints();
    ASSERT_GE(points.size(), 6);
    for (int i = 0; i < points.size(); ++i)
        points[i]->ZsetOptionSlot(i < 5 ? slots[i] : -1);

    TestCardBlockView block(device.get(), &editor);
    block.ZobjectInitialize();
    block.ZattachGUI();
    EXPECT_EQ(block.ZgetLabelColour(), juce::Colours::black);
    ASSERT_EQ(block.ZgetNumSlotLabels(true), 2);
    auto* first = block.ZgetSlotLabel(true, 0);
    auto* second = block.ZgetSlotLabel(true, 1);
    EXPECT_EQ(first->getText(), "S1");
    EXPECT_EQ(first->getBounds(), juce::Rectangle<int>(200 / 2 - 29, 35, 28, 19));
    EXPECT_EQ(second->getText(), "S2");
    EXPECT_EQ(second->getBounds(), juce::Rectangle<int>(200 / 2 - 29, 55, 28, 29));
    EXPECT_EQ(first->getTooltip(), "Option Card Slot 1: " + device->ZgetSlotCardName(0));
    EXPECT_EQ(second->getTooltip(), "Option Card Slot 2: " + device->ZgetSlotCardName(1));
    EXPECT_TRUE(device->ZgetSlotCardName(0).isNotEmpty());

    block.ZbeginMove();
    EXPECT_FALSE(first->isVisible());
    block.ZendMove();
    EXPECT_TRUE(first->isVisible());

    // A third eight-input card exceeds the device's 16 analog inputs: the model's message is shown
    // and the slot keeps its card.
    const int before = device->ZgetSlotCardID(2);
    EXPECT_FALSE(block.ZsetPropertyValue(ZGUICardConnectivityComponent::firstSlotRow + 2, "4 Mic/Line Inputs"));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[0].text, "The number of analog input channels is limited to a maximum of 16.");
    EXPECT_EQ(device->ZgetSlotCardID(2), before);
    block.ZdetachGUI();
}
