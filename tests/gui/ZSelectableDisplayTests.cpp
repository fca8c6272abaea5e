#include "ZGUIEditorTestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZGUIThumb.h"
#include "gui/ZMouseMoveEventFilter.h"

#include <gtest/gtest.h>

using namespace ZGUITest;

namespace
{
/** An editor with three views, driven by mouse events passed to the views' and thumbs' own
    handlers. */
class ZSelectableDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
        const juce::Rectangle<int> places[] = { { 100, 100, 60, 40 }, { 300, 100, 60, 40 }, { 500, 300, 60, 40 } };
        for (const auto& place : places)
        {
            models.push_back(CountingSizableModel::make(place));
            views.push_back(std::make_unique<TestSizableView>(models.back().get(), &editor));
            views.back()->ZobjectInitialize();
            views.back()->ZattachGUI();
            editor.ZaddLentChild(views.back().get());
        }
    }

    void TearDown() override
    {
        for (auto& view : views)
            editor.ZremoveChild(view.get());
        ZMouseMoveEventFilter::ZdeleteInstance();
    }

    /** A left press at (5, 5), a drag by `offset` and, unless told otherwise, the release. */
    void dragView(juce::Component& view, juce::Point<int> offset, juce::ModifierKeys buttons = leftButton,
                  bool waitForTheFilter = true)
    {
        const juce::Point<float> down { 5.0f, 5.0f };
        const auto to = down + offset.toFloat();
        view.mouseDown(mouseEventOn(view, down, down, buttons));
        if (offset != juce::Point<int>())
        {
            view.mouseDrag(mouseEventOn(view, to, down, buttons));
            if (waitForTheFilter)
                ZpumpMessagesUntil([] { return ! ZMouseMoveEventFilter::ZgetInstance().ZisEventPending(); }, 2000);
        }
        view.mouseUp(mouseEventOn(view, to, down, buttons));
    }

    RecordingEditor editor;
    std::vector<std::unique_ptr<CountingSizableModel>> models;
    std::vector<std::unique_ptr<TestSizableView>> views;
};
} // namespace

TEST_F(ZSelectableDisplayTest, draggingAViewMovesItsModelByWholeGridStepsAndMarksItOnce)
{
    dragView(*views[0], { 37, 24 });
    EXPECT_EQ(models[0]->ZgetBounds(), juce::Rectangle<int>(130, 120, 60, 40));
    EXPECT_EQ(views[0]->getBounds(), juce::Rectangle<int>(130, 120, 60, 40));
    EXPECT_EQ(models[0]->marks, 1);
    EXPECT_EQ(models[1]->ZgetBounds(), juce::Rectangle<int>(300, 100, 60, 40)) << "not selected, not moved";
    EXPECT_EQ(models[1]->marks, 0);
    EXPECT_FALSE(editor.ZisSelectionMoving());
    EXPECT_EQ(ZMouseMoveEventFilter::ZgetInstance().ZgetNumListeners(), 0) << "the display listens only while moving";
}

TEST_F(ZSelectableDisplayTest, aReleaseBeforeTheFilterDeliversStillAppliesTheLastMove)
{
    dragView(*views[0], { 37, 24 }, leftButton, false);
    EXPECT_EQ(models[0]->ZgetBounds(), juce::Rectangle<int>(130, 120, 60, 40));
    EXPECT_EQ(models[0]->marks, 1);
    EXPECT_FALSE(ZMouseMoveEventFilter::ZgetInstance().ZisEventPending());
}

TEST_F(ZSelectableDisplayTest, draggingTheBottomRightThumbGrowsTheSelectedViewsModel)
{
    dragView(*views[0], {});
    ASSERT_TRUE(views[0]->ZisSelected());
    auto* thumb = views[0]->ZgetResizeThumb(ZGUIThumb::bottomRight);
    ASSERT_NE(thumb, nullptr);

    const juce::Point<float> down { 4.0f, 4.0f }, to { 57.0f, 23.0f };
    thumb->mouseDown(mouseEventOn(*thumb, down, down, leftButton));
    thumb->mouseDrag(mouseEventOn(*thumb, to, down, leftButton));
    ZpumpMessagesUntil([] { return ! ZMouseMoveEventFilter::ZgetInstance().ZisEventPending(); }, 2000);
    thumb->mouseUp(mouseEventOn(*thumb, to, down, leftButton));

    EXPECT_EQ(models[0]->ZgetBounds(), juce::Rectangle<int>(100, 100, 110, 50));
    EXPECT_EQ(models[0]->marks, 1);
    auto* placed = views[0]->ZgetResizeThumb(ZGUIThumb::bottomRight);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getDrawableBounds().toNearestInt(), juce::Rectangle<int>(202, 142, 8, 8));
}

TEST_F(ZSelectableDisplayTest, ctrlClicksToggleTheSelectionAndTheSelectionMovesAsOneGroup)
{
    dragView(*views[0], {});
    dragView(*views[1], {}, ctrlLeftButton);
    EXPECT_EQ(editor.ZgetNumSelectedComponents(), 2);
    EXPECT_TRUE(views[0]->ZisSelected() && views[1]->ZisSelected());

    dragView(*views[1], { 20, -5 });
    EXPECT_EQ(models[0]->ZgetBounds(), juce::Rectangle<int>(120, 100, 60, 40));
    EXPECT_EQ(models[1]->ZgetBounds(), juce::Rectangle<int>(320, 100, 60, 40));
    EXPECT_EQ(models[2]->marks, 0);

    dragView(*views[0], {}, ctrlLeftButton);
    EXPECT_FALSE(views[0]->ZisSelected());
    EXPECT_EQ(editor.ZgetSelection(), juce::Array<ZGUIComponent*>({ views[1].get() }));

    dragView(*views[2], {});
    EXPECT_EQ(editor.ZgetSelection(), juce::Array<ZGUIComponent*>({ views[2].get() })) << "a plain click selects one";
    EXPECT_EQ(models[2]->marks, 0) << "a click without a drag changes nothing";
}

TEST_F(ZSelectableDisplayTest, theSelectionStaysOnTheCanvasAndLockedModelsStayPut)
{
    dragView(*views[0], { -500, -500 });
    EXPECT_EQ(models[0]->ZgetBounds(), juce::Rectangle<int>(0, 0, 60, 40));

    models[1]->ZsetNonEditable(true);
    dragView(*views[1], {});
    dragView(*views[2], {}, ctrlLeftButton);
    dragView(*views[2], { 900, 900 });
    EXPECT_EQ(models[1]->ZgetBounds(), juce::Rectangle<int>(300, 100, 60, 40)) << "locked";
    EXPECT_EQ(models[2]->ZgetBounds(), juce::Rectangle<int>(940, 760, 60, 40)) << "stopped at the canvas's edge";
}

TEST(ZSelectableDisplay, offsetsAreLimitedToTheCanvasThenCutTowardZeroToTheGrid)
{
    const juce::Rectangle<int> canvas { 0, 0, 1000, 800 };
    const juce::Rectangle<int> box { 100, 100, 60, 40 }; // right edge 160, bottom 140
    struct Case
    {
        const char* name;
        juce::Rectangle<int> offsets, expected;
    };
    const Case cases[] = {
        { "a move", { 37, 24, 0, 0 }, { 30, 20, 0, 0 } },
        { "a move up and left cuts toward zero", { -37, -24, 0, 0 }, { -30, -20, 0, 0 } },
        { "a move beyond the top-left corner", { -537, -124, 0, 0 }, { -100, -100, 0, 0 } },
        { "a move beyond the bottom-right corner", { 999, 999, 0, 0 }, { 840, 660, 0, 0 } },
        { "the top-left thumb beyond the corner keeps the far edges",
          { -130, -120, 130, 120 },
          { -100, -100, 100, 100 } },
        { "the bottom-right thumb beyond the corner", { 0, 0, 1200, 900 }, { 0, 0, 840, 660 } },
        { "a small step snaps to nothing", { 9, -9, 9, -9 }, { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZSelectableDisplay::ZlimitAndSnap(c.offsets, box, canvas), c.expected) << c.name;

    // A view of the selection may shrink by 37 and 27 at most and grow by 140 and 60.
    const ZSelectableDisplay::SizeLimits limits { 140, 60, -37, -27 };
    const Case limited[] = {
        { "the bottom-right thumb past the minimum", { 0, 0, -80, -80 }, { 0, 0, -30, -20 } },
        { "the top-left thumb past the minimum keeps the far edges", { 80, 80, -80, -80 }, { 30, 20, -30, -20 } },
        { "the bottom-right thumb past the maximum", { 0, 0, 300, 300 }, { 0, 0, 140, 60 } },
        { "the top-left thumb past the maximum keeps the far edges", { -99, -99, 99, 99 }, { -90, -60, 90, 60 } },
        { "a move is no resize", { 37, 24, 0, 0 }, { 30, 20, 0, 0 } },
    };
    for (const auto& c : limited)
        EXPECT_EQ(ZSelectableDisplay::ZlimitAndSnap(c.offsets, box, canvas, limits), c.expected) << c.name;
}
