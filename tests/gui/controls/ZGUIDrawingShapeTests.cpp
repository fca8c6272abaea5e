#include "ZGUIDrawingTestSupport.h"

#include "gui/controls/ZControlSelectThumb.h"
#include "gui/controls/ZGUIDrawingEllipseComponent.h"
#include "gui/controls/ZGUIDrawingLineComponent.h"
#include "gui/controls/ZGUIDrawingRectangleComponent.h"

#include <gtest/gtest.h>

using namespace ZGUIDrawingTest;

namespace
{
class ZGUIDrawingShapeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }

    DrawingScene scene;
};

struct HitCase
{
    int x, y;
    bool hit;
};

template <typename View>
void expectHits(View& view, std::initializer_list<HitCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(view.hitTest(c.x, c.y), c.hit) << "at (" << c.x << ", " << c.y << ")";
}

std::string shape(int thickness, bool filled, const std::string& more = {})
{
    return " COMP_COLOR=\"Blue\" BORDER_COLOR=\"Red\" LINE_THICKNESS=\"" + std::to_string(thickness) + "\""
        + (filled ? " FILL_AREA=\"TRUE\"" : "") + more;
}

std::string line(int type, int thickness)
{
    return " BORDER_COLOR=\"Red\" LINE_TYPE=\"" + std::to_string(type) + "\" LINE_THICKNESS=\""
        + std::to_string(thickness) + "\"";
}
} // namespace

//==============================================================================
TEST_F(ZGUIDrawingShapeTest, aRectangleIsHitOnItsBorderBandInDesignModeEverywhereWhenFilledAndNeverInOperateMode)
{
    auto* thin = scene.add<ZGUIDrawingRectangleComponent>(rectangleId, { 20, 20, 80, 60 }, shape(1, false), 0);
    ASSERT_NE(thin, nullptr);
    // Thickness 1: the band reaches 4 pixels in from each edge (x <= 4, x >= 76, y <= 4, y >= 56).
    expectHits(*thin,
               { { 0, 30, true },
                 { 4, 30, true },
                 { 5, 30, false },
                 { 40, 30, false },
                 { 75, 30, false },
                 { 76, 30, true },
                 { 79, 30, true },
                 { 40, 4, true },
                 { 40, 5, false },
                 { 40, 55, false },
                 { 40, 56, true } });

    thin->ZsetSelected(true);
    EXPECT_TRUE(thin->hitTest(40, 30)) << "a selected rectangle is hit everywhere";

    auto* thick = scene.add<ZGUIDrawingRectangleComponent>(rectangleId, { 120, 20, 80, 60 }, shape(5, false), 0);
    ASSERT_NE(thick, nullptr);
    expectHits(*thick, { { 8, 30, true }, { 9, 30, false }, { 71, 30, false }, { 72, 30, true } });

    auto* filled = scene.add<ZGUIDrawingRectangleComponent>(rectangleId, { 220, 20, 80, 60 }, shape(1, true), 0);
    ASSERT_NE(filled, nullptr);
    expectHits(*filled, { { 40, 30, true }, { 0, 0, true } });

    for (auto* operating :
         { scene.add<ZGUIDrawingRectangleComponent>(rectangleId, { 20, 100, 80, 60 }, shape(1, false), 1),
           scene.add<ZGUIDrawingRectangleComponent>(rectangleId, { 120, 100, 80, 60 }, shape(1, true), 1) })
    {
        ASSERT_NE(operating, nullptr);
        operating->ZsetSelected(true);
        expectHits(*operating, { { 0, 0, false }, { 2, 30, false }, { 40, 30, false } });
    }
}

TEST_F(ZGUIDrawingShapeTest, aLineIsHitInABandAroundItsDirectionAndOverItsWholeBoxForTypesOutsideOneToSixteen)
{
    struct Case
    {
        const char* name;
        int type, thickness;
        juce::Rectangle<int> bounds;
        std::initializer_list<HitCase> hits;
    };
    const Case cases[] = {
        { "type 0: no line, the whole box",
          0,
          1,
          { 20, 20, 100, 40 },
          { { 0, 0, true }, { 50, 20, true }, { 99, 39, true } } },
        { "type 17: no line, the whole box", 17, 1, { 20, 20, 100, 40 }, { { 0, 0, true }, { 99, 39, true } } },
        // cy = 20, f = 4: 16 < y < 24.
        { "horizontal",
          1,
          1,
          { 20, 20, 100, 40 },
          { { 50, 16, false }, { 50, 17, true }, { 50, 23, true }, { 50, 24, false } } },
        { "horizontal arrows", 4, 1, { 20, 20, 100, 40 }, { { 0, 20, true }, { 50, 10, false } } },
        // cx = 10, f = 8 for thickness 5: 2 < x < 18.
        { "vertical",
          6,
          5,
          { 20, 20, 20, 100 },
          { { 2, 50, false }, { 3, 50, true }, { 17, 50, true }, { 18, 50, false } } },
        // y0 = 100 - x: at x = 30, 66 < y < 74.
        { "rising",
          10,
          1,
          { 20, 20, 100, 100 },
          { { 30, 66, false }, { 30, 67, true }, { 30, 73, true }, { 30, 74, false }, { 30, 30, false } } },
        // y0 = x * 50 / 100: at x = 60, 26 < y < 34.
        { "falling",
          15,
          1,
          { 20, 20, 100, 50 },
          { { 60, 26, false }, { 60, 27, true }, { 60, 33, true }, { 60, 34, false }, { 60, 5, false } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* view = scene.add<ZGUIDrawingLineComponent>(lineId, c.bounds, line(c.type, c.thickness), 0);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->ZgetLineType(), c.type);
        expectHits(*view, c.hits);
    }

    auto* operating = scene.add<ZGUIDrawingLineComponent>(lineId, { 20, 20, 100, 40 }, line(0, 1), 1);
    ASSERT_NE(operating, nullptr);
    expectHits(*operating, { { 50, 20, false }, { 0, 0, false } });
}

TEST_F(ZGUIDrawingShapeTest, anEllipseIsHitOnTheRingOfTheSquareThePointIsMappedInto)
{
    // 200 x 100, thickness 2: x is halved into the 100 x 100 square; the ring lies between radii 45
    // and 50 about (50, 50), both ends open.
    auto* wide = scene.add<ZGUIDrawingEllipseComponent>(ellipseId, { 20, 20, 200, 100 }, shape(2, false), 0);
    ASSERT_NE(wide, nullptr);
    expectHits(*wide,
               { { 100, 0, false },
                 { 100, 1, true },
                 { 100, 4, true },
                 { 100, 5, false },
                 { 100, 50, false },
                 { 0, 50, false },
                 { 2, 50, true },
                 { 4, 50, true },
                 { 8, 50, true },
                 { 10, 50, false },
                 { 196, 50, true },
                 { 10, 10, false } });

    // Tall: y is mapped into the 60 x 60 square instead; radius 30, ring 26 to 30 for thickness 1.
    auto* tall = scene.add<ZGUIDrawingEllipseComponent>(ellipseId, { 240, 20, 60, 120 }, shape(1, false), 0);
    ASSERT_NE(tall, nullptr);
    expectHits(*tall, { { 30, 2, true }, { 30, 10, false }, { 30, 60, false }, { 1, 60, true }, { 5, 60, false } });

    auto* filled = scene.add<ZGUIDrawingEllipseComponent>(ellipseId, { 20, 150, 200, 100 }, shape(2, true), 0);
    ASSERT_NE(filled, nullptr);
    EXPECT_TRUE(filled->hitTest(100, 50));
    EXPECT_TRUE(filled->hitTest(0, 0));

    auto* operating = scene.add<ZGUIDrawingEllipseComponent>(ellipseId, { 240, 150, 200, 100 }, shape(2, true), 1);
    ASSERT_NE(operating, nullptr);
    EXPECT_FALSE(operating->hitTest(100, 50));
    EXPECT_FALSE(operating->hitTest(100, 2));
}

TEST_F(ZGUIDrawingShapeTest, aClickInsideAnOutlinedRectangleReachesTheElementBehindIt)
{
    auto* behind = scene.add<ZGUIDrawingRectangleComponent>(rectangleId, { 80, 80, 60, 40 }, shape(1, true), 0);
    auto* front = scene.add<ZGUIDrawingRectangleComponent>(rectangleId, { 40, 40, 200, 120 }, shape(1, false), 0);
    ASSERT_NE(behind, nullptr);
    ASSERT_NE(front, nullptr);
    auto& window = scene.window();

    window.click(*front, { 70, 50 });
    ZWidgetTest::settle();
    EXPECT_TRUE(behind->ZisSelected());
    EXPECT_FALSE(front->ZisSelected());

    window.click(*front, { 1, 50 });
    ZWidgetTest::settle();
    EXPECT_TRUE(front->ZisSelected()) << "the border band takes the click";

    // In operate mode neither shape takes the mouse: the click lands on the canvas.
    for (auto* view : { behind, front })
        view->ZsetDisplayMode(1, true);
    scene.editor.calls.clear();
    window.click(*front, { 1, 50 });
    window.click(*behind, { 30, 20 });
    ZWidgetTest::settle();
    EXPECT_EQ(scene.editor.count("ZselectComponent"), 0);
}

TEST_F(ZGUIDrawingShapeTest, theDesignCoverFollowsTheModeAndTheTintTheSelectionWhileBothStayAllocated)
{
    auto* view = scene.add<ZGUIDrawingRectangleComponent>(rectangleId, { 20, 20, 80, 60 }, shape(1, false), 0);
    ASSERT_NE(view, nullptr);
    auto* cover = view->ZgetOverlay(ZControlSelectThumb::designCover);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getParentComponent(), view);
    EXPECT_EQ(view->ZgetOverlay(ZControlSelectThumb::selectionTint), nullptr);

    view->ZsetSelected(true);
    auto* tint = view->ZgetOverlay(ZControlSelectThumb::selectionTint);
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->getParentComponent(), view);
    EXPECT_EQ(view->getIndexOfChildComponent(tint), view->getNumChildComponents() - 1) << "the tint lies in front";

    view->ZsetDisplayMode(1, true);
    EXPECT_EQ(cover->getParentComponent(), nullptr);
    EXPECT_EQ(view->ZgetOverlay(ZControlSelectThumb::designCover), cover);
    EXPECT_EQ(tint->getParentComponent(), view) << "the tint shows the selection in operate mode too";

    view->ZsetSelected(false);
    EXPECT_EQ(tint->getParentComponent(), nullptr);
    EXPECT_EQ(view->ZgetOverlay(ZControlSelectThumb::selectionTint), tint);

    view->ZsetDisplayMode(0, true);
    EXPECT_EQ(cover->getParentComponent(), view);

    view->setSize(150, 90);
    EXPECT_EQ(cover->getBounds(), juce::Rectangle<int>(0, 0, 150, 90));

    // Elements smaller than 10 x 10 are raised to it.
    auto* tiny = scene.add<ZGUIDrawingLineComponent>(lineId, { 20, 120, 4, 6 }, line(1, 1), 0);
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->getBounds(), juce::Rectangle<int>(20, 120, 10, 10));
}

TEST_F(ZGUIDrawingShapeTest, thePopupOffersTheEditingItemsOnlyForAnEditableElementOfAnInteractiveDesignDisplay)
{
    ZGUITest::RecordingGUIListener listener;
    struct Case
    {
        const char* name;
        int mode;
        bool interactive;
        std::string more;
        bool items;
    };
    const Case cases[] = {
        { "design, interactive", 0, true, "", true },
        { "NON_EDITABLE", 0, true, " NON_EDITABLE=\"TRUE\"", false },
        { "not interactive", 0, false, "", false },
        { "operate mode", 1, true, "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* view = scene.add<ZGUIDrawingEllipseComponent>(ellipseId, { 20, 20, 80, 60 }, shape(1, false, c.more),
                                                            c.mode == 0 ? 1 : 0);
        ASSERT_NE(view, nullptr);
        view->ZsetDisplayMode(c.mode, c.interactive);
        juce::PopupMenu menu;
        EXPECT_TRUE(view->ZfillPopupMenu(menu));
        juce::Array<int> ids;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (! it.getItem().isSeparator)
                ids.add(it.getItem().itemID);
        EXPECT_EQ(ids, c.items ? juce::Array<int>({ 41, 40, 42, 43 }) : juce::Array<int>());
    }

    auto* view = scene.add<ZGUIDrawingLineComponent>(lineId, { 20, 20, 80, 60 }, line(1, 1), 0);
    ASSERT_NE(view, nullptr);
    view->ZaddGUIComponentListener(&listener);
    for (int item : { 40, 41, 42, 43 })
        view->ZperformPopupAction(item);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string> { "ZdeleteSelection", "ZcopySelection", "ZbringSelectionToFront",
                                          "ZsendSelectionToBack" }));
    view->ZremoveGUIComponentListener(&listener);
}

//==============================================================================
TEST_F(ZGUIDrawingShapeTest, lineTypeFourDrawsTwoArrowsOutOfTheCentreWithHeadsThatGrowWithTheThickness)
{
    const auto white = juce::Colours::white;
    scene.editor.ZsetBackgroundColour(true, white);
    // 100 x 20: arrows from (50, 10) to (100, 10) and to (0, 10).
    auto* thin = scene.add<ZGUIDrawingLineComponent>(lineId, { 20, 20, 100, 20 }, line(4, 1), 1);
    auto* thick = scene.add<ZGUIDrawingLineComponent>(lineId, { 20, 60, 100, 20 }, line(4, 6), 1);
    ASSERT_NE(thin, nullptr);
    ASSERT_NE(thick, nullptr);
    EXPECT_EQ(ZGUIDrawingLineComponent::ZarrowHeadWidth(1), 10.0f);
    EXPECT_EQ(ZGUIDrawingLineComponent::ZarrowHeadLength(1), 20.0f);
    EXPECT_EQ(ZGUIDrawingLineComponent::ZarrowHeadWidth(6), 12.0f);
    EXPECT_EQ(ZGUIDrawingLineComponent::ZarrowHeadLength(6), 24.0f);
    ZWindowTest::Window::writeSnapshot(scene.window(), "drawing-line-type-4");

    struct Point
    {
        const char* name;
        int x, y;
        bool ink;
    };
    // Thickness 1: heads 10 wide from x 80 (and up to x 20); at x 85 the head is 3.75 either side.
    const Point thinPoints[] = {
        { "shaft, right", 65, 10, true }, { "shaft, left", 35, 10, true },      { "beside the shaft", 65, 12, false },
        { "head, right", 85, 13, true },  { "head, left", 15, 13, true },       { "beyond the head", 85, 15, false },
        { "head base", 81, 14, true },    { "before the head", 78, 13, false }, { "left tip", 1, 10, true },
    };
    for (const auto& p : thinPoints)
        EXPECT_EQ(touchedByInk(scene.pixel(*thin, { p.x, p.y }), white), p.ink) << "thickness 1, " << p.name;

    // Thickness 6: the shaft covers rows 7 to 12, heads 12 wide from x 76; at x 78 the head is 5.5
    // either side.
    const Point thickPoints[] = {
        { "shaft edge", 65, 12, true }, { "beside the shaft", 65, 14, false }, { "head, right", 78, 15, true },
        { "head, left", 22, 15, true }, { "beyond the head", 78, 17, false },  { "before the head", 74, 15, false },
        { "shaft, left", 35, 8, true },
    };
    for (const auto& p : thickPoints)
        EXPECT_EQ(touchedByInk(scene.pixel(*thick, { p.x, p.y }), white), p.ink) << "thickness 6, " << p.name;
}

TEST_F(ZGUIDrawingShapeTest, shapesDrawTheirOutlinesWhereTheirBoxesSay)
{
    const auto red = juce::Colours::red, blue = juce::Colours::blue, white = juce::Colours::white;
    scene.editor.ZsetBackgroundColour(true, white);
    // Thickness 1: the outline runs round (1, 1, w - 1, h - 1), so it starts one pixel in at the
    // left and the top and is half cut off at the right and the bottom.
    auto* ellipse = scene.add<ZGUIDrawingEllipseComponent>(ellipseId, { 20, 20, 81, 41 }, shape(1, false), 1);
    // A rectangle of thickness 3 is outlined inside its bounds; filled, its inside is blue.
    auto* rectangle = scene.add<ZGUIDrawingRectangleComponent>(rectangleId, { 140, 20, 60, 40 }, shape(3, true), 1);
    ASSERT_NE(ellipse, nullptr);
    ASSERT_NE(rectangle, nullptr);
    ZWindowTest::Window::writeSnapshot(scene.window(), "drawing-shapes");

    // The centre of the outline's box is (41, 21).
    EXPECT_TRUE(touchedByInk(scene.pixel(*ellipse, { 1, 21 }), white)) << "left edge on x 1";
    EXPECT_FALSE(touchedByInk(scene.pixel(*ellipse, { 3, 21 }), white));
    EXPECT_TRUE(touchedByInk(scene.pixel(*ellipse, { 41, 1 }), white)) << "top edge on y 1";
    EXPECT_FALSE(touchedByInk(scene.pixel(*ellipse, { 41, 3 }), white));
    EXPECT_TRUE(touchedByInk(scene.pixel(*ellipse, { 80, 21 }), white)) << "right edge on x 81, half shown";
    EXPECT_FALSE(touchedByInk(scene.pixel(*ellipse, { 78, 21 }), white));
    EXPECT_TRUE(touchedByInk(scene.pixel(*ellipse, { 41, 40 }), white)) << "bottom edge on y 41, half shown";
    EXPECT_FALSE(touchedByInk(scene.pixel(*ellipse, { 41, 21 }), white)) << "unfilled";

    for (auto at : { juce::Point<int>(0, 20), juce::Point<int>(2, 20), juce::Point<int>(59, 20),
                     juce::Point<int>(30, 39), juce::Point<int>(30, 0) })
        EXPECT_EQ(scene.pixel(*rectangle, at), red) << at.toString();
    for (auto at :
         { juce::Point<int>(3, 20), juce::Point<int>(56, 20), juce::Point<int>(30, 3), juce::Point<int>(30, 36) })
        EXPECT_EQ(scene.pixel(*rectangle, at), blue) << at.toString();
}
