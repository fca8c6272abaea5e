#include "../gui/ZWindowTestSupport.h"
#include "ZMainWindowTestSupport.h"
#include "gui/ZScrollWindow.h"
#include "mainwindow/ZBaseTitleBarPanel.h"
#include "model/ZContainerEditingAttributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using ZMainWindowTest::logged;
using ZMainWindowTest::RecordingPanelListener;

namespace
{
/** A top-level panel inside a host component as the main window holds it, and a child panel of
    it, as an editor panel opens one. */
struct PanelTree
{
    explicit PanelTree(juce::Rectangle<int> topBounds = { 0, 0, 600, 400 })
    {
        host.setSize(1000, 800);
        host.addAndMakeVisible(top);
        top.ZsetBoundsInsideParent(topBounds.getX(), topBounds.getY(), topBounds.getWidth(), topBounds.getHeight());
        top.addAndMakeVisible(child);
        child.ZsetBoundsInsideParent(100, 100, 200, 150);
    }

    juce::Component host;
    ZBaseTitleBarPanel top { nullptr };
    ZBaseTitleBarPanel child { &top };
};


/** One geometry case: what is done to the panels of a fresh tree, the bounds the panel under test
    ends with, and the log line the step writes (none for an empty text). */
struct GeometryCase
{
    const char* name;
    std::function<ZBaseTitleBarPanel&(PanelTree&)> act;
    juce::Rectangle<int> expectedBounds;
    const char* expectedLog;
    std::function<void(PanelTree&)> alsoCheck;
};

ZBaseTitleBarPanel& drag(PanelTree& tree, int dx, int dy)
{
    tree.child.ZtitleBarPressed();
    tree.child.ZtitleBarDragged(dx, dy);
    tree.child.ZtitleBarReleased();
    return tree.child;
}
} // namespace

// The top panel is 600 x 400 with a 15-pixel bar: its children have 596 x 381 to use, below
// a strip of 15 + 2 pixels. The child starts at (100, 100), 200 x 150.
TEST(ZBaseTitleBarPanelTest, GeometryEdgeCases)
{
    const std::vector<GeometryCase> cases {
        { "drag 14 right and down", [](PanelTree& t) -> ZBaseTitleBarPanel& { return drag(t, 14, 14); },
          { 110, 110, 200, 150 }, "", nullptr },
        { "drag 14 left and up", [](PanelTree& t) -> ZBaseTitleBarPanel& { return drag(t, -14, -14); },
          { 90, 90, 200, 150 }, "", nullptr },
        { "drag of 9 stays", [](PanelTree& t) -> ZBaseTitleBarPanel& { return drag(t, 9, -9); },
          { 100, 100, 200, 150 }, "", nullptr },
        { "drag above the parent's bar stops below it",
          [](PanelTree& t) -> ZBaseTitleBarPanel& { return drag(t, -500, -500); }, { 0, 17, 200, 150 }, "", nullptr },
        { "drag beyond the right and bottom edges",
          [](PanelTree& t) -> ZBaseTitleBarPanel& { return drag(t, 900, 900); },
          { 596 + 2 - 200, 381 + 17 - 150, 200, 150 }, "", nullptr },
        { "a parent 100 wide leaves the minimum width sticking out left",
          [](PanelTree& t) -> ZBaseTitleBarPanel&
          {
              t.host.setSize(104, 800);
              t.top.ZsetBoundsInsideParent(0, 0, 500, 300);
              return t.top;
          },
          { -20, 0, 120, 300 }, "", nullptr },
        { "tile 3 of 3 at two tile widths",
          [](PanelTree& t) -> ZBaseTitleBarPanel&
          {
              t.child.ZtilePanel(3, 3);
              return t.child;
          },
          { 2 * (596 / 3) + 2, 17, 596 / 3, 381 }, "", [](PanelTree& t) { EXPECT_TRUE(t.child.ZisTiled()); } },
        { "tile 4 of 4 in the bottom right quarter",
          [](PanelTree& t) -> ZBaseTitleBarPanel&
          {
              t.child.ZtilePanel(4, 4);
              return t.child;
          },
          { 596 / 2 + 2, 381 / 2 + 17, 596 / 2, 381 / 2 }, "", nullptr },
        { "tile 3 of 2 refused",
          [](PanelTree& t) -> ZBaseTitleBarPanel&
          {
              t.child.ZtilePanel(2, 3);
              return t.child;
          },
          { 100, 100, 200, 150 }, "ZBaseTitleBarPanel::ZtilePanel: Invalid tile position",
          [](PanelTree& t) { EXPECT_FALSE(t.child.ZisTiled()); } },
        { "tiling a maximised panel refused",
          [](PanelTree& t) -> ZBaseTitleBarPanel&
          {
              t.child.ZmaximisePanel();
              t.child.ZtilePanel(2, 1);
              return t.child;
          },
          { 2, 17, 596, 381 }, "ZBaseTitleBarPanel::ZtilePanel: Cannot go to tile mode when in maximized state",
          [](PanelTree& t) { EXPECT_FALSE(t.child.ZisTiled()); } },
        { "tiling a top-level panel refused",
          [](PanelTree& t) -> ZBaseTitleBarPanel&
          {
              t.top.ZtilePanel(2, 1);
              return t.top;
          },
          { 0, 0, 600, 400 }, "ZBaseTitleBarPanel::ZtilePanel: Cannot perform tile for top level",
          [](PanelTree& t) { EXPECT_FALSE(t.top.ZisTiled()); } },
        { "hiding a maximised panel restores it",
          [](PanelTree& t) -> ZBaseTitleBarPanel&
          {
              t.child.ZmaximisePanel();
              t.child.ZhidePanel();
              return t.child;
          },
          { 100, 100, 200, 150 }, "",
          [](PanelTree& t)
          {
              EXPECT_FALSE(t.child.ZisMaximised());
              EXPECT_TRUE(t.child.ZisHidden());
              EXPECT_FALSE(t.child.isVisible());
              t.child.ZshowPanel();
              EXPECT_EQ(t.child.getBounds(), juce::Rectangle<int>(100, 100, 200, 150));
          } },
        { "untiling goes back to the normal bounds",
          [](PanelTree& t) -> ZBaseTitleBarPanel&
          {
              t.child.ZtilePanel(2, 2);
              t.child.ZuntilePanel();
              return t.child;
          },
          { 100, 100, 200, 150 }, "",
          [](PanelTree& t)
          {
              EXPECT_TRUE(t.child.ZgetTitleBar()->ZisButtonShown(ZTitleBar::closeButton));
              EXPECT_TRUE(t.child.ZgetTitleBar()->ZisButtonShown(ZTitleBar::maximizeButton));
          } },
        { "a tiled panel does not drag", [](PanelTree& t) -> ZBaseTitleBarPanel&
          {
              t.child.ZtilePanel(2, 1);
              return drag(t, 50, 50);
          },
          { 2, 17, 298, 381 }, "", nullptr },
        { "a shrinking parent pulls its child back in",
          [](PanelTree& t) -> ZBaseTitleBarPanel&
          {
              t.top.ZsetBoundsInsideParent(0, 0, 250, 200);
              t.child.ZfitInParent();
              return t.child;
          },
          { 246 - 200, 181 + 15 - 150, 200, 150 }, "", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZLogCapture log;
        PanelTree tree;
        auto& panel = c.act(tree);
        EXPECT_EQ(panel.getBounds(), c.expectedBounds);
        if (*c.expectedLog != 0)
        {
            EXPECT_TRUE(logged(log, c.expectedLog));
        }
        else
        {
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        }
        if (c.alsoCheck)
            c.alsoCheck(tree);
    }
}

TEST(ZBaseTitleBarPanelTest, EditingAttributesFollowOnlyInDesignMode)
{
    PanelTree tree;
    ZContainerEditingAttributes attributes;
    struct Counting : ZBaseTitleBarPanel
    {
        using ZBaseTitleBarPanel::ZBaseTitleBarPanel;
        int changes = 0;
        void ZgeometryChanged() override { ++changes; }
    } child(&tree.top);
    tree.top.addAndMakeVisible(child);
    child.ZsetEditingAttributes(&attributes);
    child.ZsetBoundsInsideParent(50, 60, 220, 170);
    EXPECT_EQ(attributes.ZgetX(), 50);
    EXPECT_EQ(attributes.ZgetY(), 60);
    EXPECT_EQ(attributes.ZgetWidth(), 220);
    EXPECT_EQ(attributes.ZgetHeight(), 170);
    EXPECT_EQ(child.changes, 1);

    child.ZtitleBarPressed();
    child.ZtitleBarDragged(31, 22);
    child.ZtitleBarReleased();
    EXPECT_EQ(attributes.ZgetX(), 80);
    EXPECT_EQ(attributes.ZgetY(), 80);
    EXPECT_EQ(child.changes, 2);

    child.ZsetZoom(0.995f); // less than 1 % away: nothing
    EXPECT_EQ(attributes.ZgetScale(), 1.0);
    child.ZsetZoom(0.5f);
    EXPECT_NEAR(attributes.ZgetScale(), 0.5, 1e-6);
    EXPECT_NEAR(child.ZgetZoom(), 0.5, 1e-6);
    EXPECT_EQ(child.changes, 3);

    child.ZsetOnlineMode(1, 42, nullptr);
    EXPECT_EQ(child.ZgetTitleBar()->ZgetBackgroundColour(), juce::Colour(ZBaseTitleBarPanel::onlineTitleColour));
    child.ZtitleBarPressed();
    child.ZtitleBarDragged(100, 100);
    child.ZtitleBarReleased();
    child.ZsetZoom(0.8f);
    child.setSize(300, 250);
    child.ZsetBoundsInsideParent(10, 20, 150, 100);
    EXPECT_EQ(attributes.ZgetX(), 80);
    EXPECT_EQ(attributes.ZgetY(), 80);
    EXPECT_EQ(attributes.ZgetWidth(), 220);
    EXPECT_EQ(attributes.ZgetHeight(), 170);
    EXPECT_NEAR(attributes.ZgetScale(), 0.5, 1e-6);
    EXPECT_EQ(child.changes, 3);
    EXPECT_NEAR(child.ZgetZoom(), 0.8, 1e-6);
    tree.top.removeChildComponent(&child);
}

TEST(ZBaseTitleBarPanelTest, TitleBarsByKind)
{
    juce::Component host;
    host.setSize(800, 600);
    for (const int kind : { 0, 1, 2, 7 })
    {
        SCOPED_TRACE(kind);
        ZBaseTitleBarPanel top(nullptr, kind);
        host.addAndMakeVisible(top);
        top.ZsetBoundsInsideParent(0, 0, 500, 300);
        const int h = kind == 0 ? 15 : kind == 7 ? 0 : 30;
        EXPECT_EQ(top.ZgetTitleBarHeight(), h);
        EXPECT_EQ(top.ZgetTitleBar() != nullptr, kind != 7);
        EXPECT_EQ(top.ZgetScrollWindow()->getBounds(), juce::Rectangle<int>(2, h, 496, 300 - h - 2));
        EXPECT_EQ(top.ZgetResizableBorder(), nullptr);
        if (kind == 0)
        {
            EXPECT_TRUE(top.ZgetTitleBar()->ZisButtonShown(ZTitleBar::closeButton));
            EXPECT_FALSE(top.ZgetTitleBar()->ZisButtonShown(ZTitleBar::maximizeButton));
        }
        ZBaseTitleBarPanel child(&top, kind);
        EXPECT_NE(child.ZgetResizableBorder(), nullptr);
        EXPECT_EQ(child.ZgetConstrainer()->getMinimumWidth(), 120);
        EXPECT_EQ(child.ZgetConstrainer()->getMinimumHeight(), 50);
        if (kind == 0)
        {
            EXPECT_TRUE(child.ZgetTitleBar()->ZisButtonShown(ZTitleBar::maximizeButton));
        }
        host.removeChildComponent(&top);
    }
}

TEST(ZBaseTitleBarPanelTest, ListenersHearTheDisplayAndTheButtonsLastFirst)
{
    PanelTree tree;
    std::vector<std::string> calls;
    RecordingPanelListener first("first", calls), second("second", calls);
    tree.child.ZaddPanelListener(&first);
    tree.child.ZaddPanelListener(&second);
    tree.child.ZaddPanelListener(&first);
    tree.child.ZaddPanelListener(nullptr);

    tree.child.ZtitleButtonActionHandler(ZTitleBar::saveButton);
    tree.child.ZselectionChanged(nullptr);
    tree.child.ZpresetChanged(7);
    EXPECT_EQ(calls, (std::vector<std::string> { "second save", "first save", "second activate", "first activate",
                                                 "second preset 7", "first preset 7" }));

    // A listener that closes the panel for good deletes it from inside the call.
    calls.clear();
    auto doomed = std::make_unique<ZBaseTitleBarPanel>(&tree.top);
    doomed->ZaddPanelListener(&first);
    doomed->ZaddPanelListener(&second);
    second.duringCall = [&doomed](const std::string&) { doomed.reset(); };
    doomed->ZtitleButtonActionHandler(ZTitleBar::closeButton);
    EXPECT_EQ(calls, (std::vector<std::string> { "second close" }));

    ZLogCapture log;
    tree.child.ZtitleButtonActionHandler(ZTitleBar::pinButton);
    EXPECT_TRUE(logged(log, "ZBaseTitleBarPanel::ZtitleButtonActionHandler: Unexpected title bar button ID:2"));
}

TEST(ZBaseTitleBarPanelTest, ZoomStepsMoveOnlyTheSlider)
{
    PanelTree tree;
    ZContainerEditingAttributes attributes;
    tree.child.ZsetEditingAttributes(&attributes);
    tree.child.ZgetTitleBar()->ZshowZoomSlider();
    tree.child.ZsetZoom(0.5f);
    tree.child.ZzoomStep(0.01f);
    EXPECT_NEAR(tree.child.ZgetZoom(), 0.51, 1e-6);
    EXPECT_NEAR(tree.child.ZgetTitleBar()->ZgetZoomSlider()->getValue(), 0.51, 1e-6);
    EXPECT_NEAR(attributes.ZgetScale(), 0.5, 1e-6);
    tree.child.ZsetZoom(5.0f);
    EXPECT_NEAR(tree.child.ZgetZoom(), 1.0, 1e-6);
    tree.child.ZsetEditingAttributes(nullptr);
}

TEST(ZBaseTitleBarPanelTest, APanelSizedBeforeItIsPlacedKeepsItsSize)
{
    ZBaseTitleBarPanel top(nullptr, ZBaseTitleBarPanel::projectTitleBar);
    top.setBounds(0, 0, 900, 700);
    EXPECT_EQ(top.getBounds(), juce::Rectangle<int>(0, 0, 900, 700));
    juce::Component host;
    host.setSize(800, 600);
    host.addAndMakeVisible(top);
    top.ZfitInParent();
    EXPECT_EQ(top.getBounds(), juce::Rectangle<int>(0, 0, 796, 600));
}

TEST(ZBaseTitleBarPanelTest, ShownOnlyWithEveryAncestor)
{
    PanelTree tree;
    ZBaseTitleBarPanel grandChild(&tree.child);
    EXPECT_TRUE(grandChild.ZisShown());
    tree.top.ZhidePanel();
    EXPECT_FALSE(grandChild.ZisShown());
    tree.top.ZshowPanel();
    EXPECT_TRUE(tree.top.ZisActive());
    EXPECT_TRUE(tree.top.ZgetTitleBar()->ZisActive());
    tree.child.ZactivateIfSame(&tree.top);
    EXPECT_FALSE(tree.child.ZisActive());
}

//==============================================================================
class ZBaseTitleBarPanelWindowTest : public ZMainWindowTest::WindowTest
{
};

TEST_F(ZBaseTitleBarPanelWindowTest, DraggedByThePointerLandsOnTheGrid)
{
    ZWindowTest::Window window({ 10, 10, 700, 500 });
    ZBaseTitleBarPanel top(nullptr);
    window.place(top, { 0, 0, 680, 480 });
    top.ZsetBoundsInsideParent(0, 0, 680, 480);
    ZBaseTitleBarPanel child(&top);
    top.addAndMakeVisible(child);
    child.ZsetBoundsInsideParent(100, 100, 240, 160);
    child.ZsetTitle("Child");
    ZWindowTest::Window::writeSnapshot(window, "title-bar-panel");

    auto& bar = *child.ZgetTitleBar();
    window.press(bar, { 40, 7 });
    EXPECT_TRUE(child.ZisDragging());
    EXPECT_FALSE(child.ZgetScrollWindow()->isVisible());
    // While it is dragged the content is hidden and the panel washed pink over what lies below.
    const auto during = window.snapshot().getPixelAt(100 + 120, 100 + 80);
    EXPECT_GT((int) during.getRed() - (int) during.getGreen(), 30);
    // The point is taken where the bar lay at the press; the bar moves along on the way.
    window.dragTo(bar, { 40 + 37, 7 + 26 }, 5);
    window.release();
    EXPECT_FALSE(child.ZisDragging());
    EXPECT_TRUE(child.ZgetScrollWindow()->isVisible());
    // 37 and 26 pixels of pointer travel make three and two grid steps.
    EXPECT_EQ(child.getPosition(), juce::Point<int>(130, 120));
    EXPECT_EQ(child.ZgetNormalBounds(), juce::Rectangle<int>(130, 120, 240, 160));
    EXPECT_TRUE(child.ZisActive());
}

TEST_F(ZBaseTitleBarPanelWindowTest, MaximiseAndCloseButtonsByThePointer)
{
    ZWindowTest::Window window({ 10, 10, 700, 500 });
    ZBaseTitleBarPanel top(nullptr);
    window.place(top, { 0, 0, 680, 480 });
    top.ZsetBoundsInsideParent(0, 0, 680, 480);
    ZBaseTitleBarPanel child(&top);
    top.addAndMakeVisible(child);
    child.ZsetBoundsInsideParent(100, 100, 240, 160);
    std::vector<std::string> calls;
    RecordingPanelListener first("first", calls), second("second", calls);
    child.ZaddPanelListener(&first);
    child.ZaddPanelListener(&second);
    ZWidgetTest::settle();

    auto& bar = *child.ZgetTitleBar();
    window.click(*bar.ZgetButton(ZTitleBar::maximizeButton));
    EXPECT_TRUE(child.ZisMaximised());
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(2, 17, 676, 461));
    EXPECT_FALSE(bar.ZisButtonShown(ZTitleBar::maximizeButton));
    ASSERT_TRUE(bar.ZisButtonShown(ZTitleBar::resumeButton));
    ZWidgetTest::settle();

    window.click(*bar.ZgetButton(ZTitleBar::resumeButton));
    EXPECT_FALSE(child.ZisMaximised());
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(100, 100, 240, 160));
    ZWidgetTest::settle();

    window.click(*bar.ZgetButton(ZTitleBar::closeButton));
    EXPECT_EQ(calls, (std::vector<std::string> { "second close", "first close" }));
}

TEST_F(ZBaseTitleBarPanelWindowTest, ResizedByItsBorderWithinTheParentAndTheMinimumSize)
{
    ZWindowTest::Window window({ 10, 10, 700, 500 });
    ZBaseTitleBarPanel top(nullptr);
    window.place(top, { 0, 0, 680, 480 });
    top.ZsetBoundsInsideParent(0, 0, 680, 480);
    ZBaseTitleBarPanel child(&top);
    top.addAndMakeVisible(child);
    child.ZsetBoundsInsideParent(100, 100, 240, 160);
    ZContainerEditingAttributes attributes;
    child.ZsetEditingAttributes(&attributes);

    // Pulled far beyond the parent's corner, the panel stops at the parent's edges.
    window.press(child, { 238, 158 });
    window.dragTo(top, { 1000, 900 }, 6);
    window.release();
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(100, 100, 580, 380));
    EXPECT_EQ(attributes.ZgetWidth(), 580);
    EXPECT_EQ(attributes.ZgetHeight(), 380);

    // Pushed past its top-left corner, it keeps its minimum size.
    window.press(child, { child.getWidth() - 2, child.getHeight() - 2 });
    window.dragTo(top, { 5, 5 }, 6);
    window.release();
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(100, 100, 120, 50));
    EXPECT_EQ(child.ZgetNormalBounds(), child.getBounds());
    child.ZsetEditingAttributes(nullptr);
}
