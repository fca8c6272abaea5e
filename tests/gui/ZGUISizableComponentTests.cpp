#include "ZGUIEditorTestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZGUIThumb.h"
#include "model/ZLogCapture.h"

#include <gtest/gtest.h>

using namespace ZGUITest;

namespace
{
class ZGUISizableComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
    }

    /** A view of `model` shown on the editor's canvas. */
    std::unique_ptr<TestSizableView> shownView(ZComponent* model)
    {
        auto view = std::make_unique<TestSizableView>(model, &editor);
        view->ZobjectInitialize();
        view->ZattachGUI();
        editor.ZaddLentChild(view.get());
        return view;
    }

    void TearDown() override { juce::PopupMenu::dismissAllActiveMenus(); }

    RecordingEditor editor;
};

} // namespace

TEST_F(ZGUISizableComponentTest, aModelBelowTheMinimumSizeIsRaisedAndRewrittenAtInitialisation)
{
    struct Case
    {
        juce::Rectangle<int> model, expected;
    };
    const Case cases[] = {
        { { 20, 30, 5, 0 }, { 20, 30, 10, 10 } },
        { { 0, 0, 10, 9 }, { 0, 0, 10, 10 } },
        { { 40, 50, 120, 80 }, { 40, 50, 120, 80 } },
    };
    for (const auto& c : cases)
    {
        auto model = CountingSizableModel::make(c.model);
        TestSizableView view(model.get(), nullptr);
        view.ZobjectInitialize();
        view.ZattachGUI();
        EXPECT_EQ(view.ZgetViewRectangle(), c.expected) << c.model.toString();
        EXPECT_EQ(view.getBounds(), c.expected) << c.model.toString();
        EXPECT_EQ(model->ZgetBounds(), c.expected) << "the model holds what is on screen";
        EXPECT_EQ(model->marks, 0) << "initialisation is no edit";
    }

    // A change of the model below the minimum reaches the screen raised, and the model follows.
    auto model = CountingSizableModel::make({ 20, 30, 50, 50 });
    TestSizableView view(model.get(), nullptr);
    view.ZobjectInitialize();
    model->ZsetBounds(70, 80, 3, 40);
    view.changeListenerCallback(nullptr);
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(70, 80, 10, 40));
    EXPECT_EQ(model->ZgetBounds(), juce::Rectangle<int>(70, 80, 10, 40));

    // The view's own setters write through to the model and keep the minimum.
    view.ZsetComponentSize(4, 25);
    EXPECT_EQ(model->ZgetBounds(), juce::Rectangle<int>(70, 80, 10, 25));
    view.ZsetComponentPosition(90, 95);
    EXPECT_EQ(model->ZgetBounds(), juce::Rectangle<int>(90, 95, 10, 25));
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(90, 95, 10, 25));
    EXPECT_EQ(model->marks, 0);

    TestSizableView modelless(nullptr, nullptr);
    modelless.ZobjectInitialize();
    EXPECT_EQ(modelless.ZgetViewRectangle(), juce::Rectangle<int>(0, 0, 10, 10));
    EXPECT_FALSE(modelless.ZfollowsModelPosition());
}

TEST_F(ZGUISizableComponentTest, colourNamesGiveTransparentOnlyForTheExactSpellingsAndTheDefaultWhenUnknown)
{
    const auto fallback = juce::Colour(0xFF123456);
    struct Case
    {
        const char* name;
        juce::Colour expected;
    };
    const Case cases[] = {
        { "", juce::Colours::transparentBlack },
        { "transparentBlack", juce::Colours::transparentBlack },
        { "transparentWhite", juce::Colours::transparentBlack },
        { "transparent", juce::Colours::transparentBlack },
        { "Transparent", fallback }, // an ordinary name, which the colour table does not know
        { "nosuchcolour", fallback },
        { "LightGrey", juce::Colours::lightgrey },
        { "  darkslategrey ", juce::Colours::darkslategrey },
        { "Red", juce::Colours::red },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZGUISizableComponent::ZcolourFromName(c.name, fallback), c.expected) << '"' << c.name << '"';

    auto model = CountingSizableModel::make({ 0, 0, 50, 50 });
    model->ZsetColours("Blue", "unknown", "");
    TestSizableView view(model.get(), nullptr);
    view.ZobjectInitialize();
    EXPECT_EQ(view.ZgetComponentColourValue(), juce::Colours::blue);
    EXPECT_EQ(view.ZgetBorderColourValue(), juce::Colour(ZGUISizableComponent::defaultBorderColour));
    EXPECT_EQ(view.ZgetTextColourValue(), juce::Colours::transparentBlack);

    model->ZsetColours("Blue", "Green", "white");
    model->ZsendChangeMessage();
    view.changeListenerCallback(nullptr);
    EXPECT_EQ(view.ZgetBorderColourValue(), juce::Colours::green) << "a change message reads the colours again";
}

TEST_F(ZGUISizableComponentTest, thumbDragsBecomeMoveRequestsByCornerAndBadKindsAreLogged)
{
    auto model = CountingSizableModel::make({ 100, 100, 60, 40 });
    TestSizableView view(model.get(), &editor);
    view.ZobjectInitialize();
    RecordingGUIListener listener;
    view.ZaddGUIComponentListener(&listener);

    const std::vector<juce::Rectangle<int>> expected = {
        { 7, 3, -7, -3 }, // top-left: the top and left edges follow the mouse
        { 0, 3, 7, -3 }, // top-right
        { 7, 0, -7, 3 }, // bottom-left
        { 0, 0, 7, 3 }, // bottom-right
    };
    for (int kind = 0; kind < 4; ++kind)
        view.ZperformThumbAction(kind, ZGUIThumb::dragged, 7.9, 3.2, -1);
    EXPECT_EQ(listener.moves, expected);

    view.ZperformThumbAction(ZGUIThumb::topLeft, ZGUIThumb::pressed, 0, 0, -1);
    view.ZperformThumbAction(ZGUIThumb::topLeft, ZGUIThumb::released, 0, 0, -1);
    EXPECT_EQ(listener.count("ZbeginSelectionMove"), 1);
    EXPECT_EQ(listener.count("ZendSelectionMove"), 1);

    ZLogCapture log;
    listener.calls.clear();
    view.ZperformThumbAction(4, ZGUIThumb::dragged, 7, 3, -1);
    view.ZperformThumbAction(ZGUIThumb::topLeft, 5, 7, 3, -1);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> { "ZGUISizableComponent->ZperformThumbAction : Invalid Thumb type:4",
                                          "ZGUISizableComponent->ZperformThumbAction : Invalid Thumb action:5" }));
}

TEST_F(ZGUISizableComponentTest, aMoveAppliesOffsetsFromItsStartRaisedToTheMinimumAndMarksTheModelOnlyWhenChanged)
{
    struct Case
    {
        const char* name;
        std::vector<juce::Rectangle<int>> steps; // offsets applied in turn during one move
        juce::Rectangle<int> expected;
        int marks;
    };
    const Case cases[] = {
        { "no move", {}, { 100, 100, 60, 40 }, 0 },
        { "moved and back", { { 30, 20, 0, 0 }, { 0, 0, 0, 0 } }, { 100, 100, 60, 40 }, 0 },
        { "one pixel", { { 1, 0, 0, 0 } }, { 101, 100, 60, 40 }, 1 },
        { "offsets count from the start", { { 10, 10, 0, 0 }, { 20, 30, 0, 0 } }, { 120, 130, 60, 40 }, 1 },
        { "shrunk below the minimum", { { 0, 0, -100, -35 } }, { 100, 100, 10, 10 }, 1 },
    };
    for (const auto& c : cases)
    {
        auto model = CountingSizableModel::make({ 100, 100, 60, 40 });
        TestSizableView view(model.get(), &editor);
        view.ZobjectInitialize();
        view.ZattachGUI();
        view.ZbeginMove();
        EXPECT_TRUE(view.ZisMoving());
        EXPECT_EQ(view.ZgetMoveStart(), juce::Rectangle<int>(100, 100, 60, 40)) << c.name;
        for (const auto& step : c.steps)
        {
            view.ZsetComponentSizeAndPosition(step.getX() + 500, step.getY(), step.getWidth(), step.getHeight(), false);
            view.ZsetComponentSizeAndPosition(step.getX(), step.getY(), step.getWidth(), step.getHeight(), true);
        }
        view.ZendMove();
        EXPECT_EQ(model->ZgetBounds(), c.expected) << c.name;
        EXPECT_EQ(view.getBounds(), c.expected) << c.name;
        EXPECT_EQ(model->marks, c.marks) << c.name;
        EXPECT_FALSE(view.ZisMoving());
        EXPECT_EQ(view.ZgetMoveStart(), juce::Rectangle<int>()) << c.name;
    }
}

TEST_F(ZGUISizableComponentTest, theRubberBandSelectsByContainmentOrByTouching)
{
    // The view covers (100, 100) to (160, 140).
    struct Case
    {
        const char* name;
        juce::Rectangle<int> band; // x1, y1 and x2, y2 as a rectangle
        bool containedOnly, selects;
    };
    const Case cases[] = {
        { "inside the view", { 110, 110, 20, 10 }, false, true },
        { "inside the view, contained only", { 110, 110, 20, 10 }, true, false },
        { "touching the right edge", { 160, 50, 40, 50 }, false, true },
        { "touching the right edge, contained only", { 160, 50, 40, 50 }, true, false },
        { "containing the view", { 90, 90, 80, 60 }, false, true },
        { "containing the view, contained only", { 90, 90, 80, 60 }, true, true },
        { "exactly the view, contained only", { 100, 100, 60, 40 }, true, true },
        { "overlapping partly", { 130, 120, 100, 100 }, false, true },
        { "overlapping partly, contained only", { 130, 120, 100, 100 }, true, false },
        { "a band across the middle", { 50, 115, 200, 5 }, false, true },
        { "beside the view", { 161, 100, 40, 40 }, false, false },
        { "below the view", { 100, 141, 60, 40 }, false, false },
    };
    auto model = CountingSizableModel::make({ 100, 100, 60, 40 });
    TestSizableView view(model.get(), nullptr);
    view.ZobjectInitialize();
    for (const auto& c : cases)
    {
        RecordingGUIListener listener;
        view.ZaddGUIComponentListener(&listener);
        const bool selected =
            view.ZselectIfInArea(c.band.getX(), c.band.getY(), c.band.getRight(), c.band.getBottom(), c.containedOnly);
        view.ZremoveGUIComponentListener(&listener);
        EXPECT_EQ(selected, c.selects) << c.name;
        EXPECT_EQ(listener.count("ZguiComponentMultipleSelectRequestHandler"), c.selects ? 1 : 0) << c.name;
    }
}

TEST_F(ZGUISizableComponentTest, theBoundingBoxWidensOverTheSelection)
{
    auto first = CountingSizableModel::make({ 100, 50, 60, 40 });
    auto second = CountingSizableModel::make({ 20, 200, 30, 10 });
    TestSizableView a(first.get(), nullptr), b(second.get(), nullptr);
    a.ZobjectInitialize();
    b.ZobjectInitialize();

    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    int growW = INT_MIN, growH = INT_MIN, shrinkW = INT_MIN, shrinkH = INT_MIN;
    a.ZgetBoundingBox(minX, minY, maxX, maxY, growW, growH, shrinkW, shrinkH);
    b.ZgetBoundingBox(minX, minY, maxX, maxY, growW, growH, shrinkW, shrinkH);
    EXPECT_EQ(std::vector<int>({ minX, minY, maxX, maxY, growW, growH, shrinkW, shrinkH }),
              std::vector<int>({ 20, 50, 160, 210, 2970, 2990, -20, 0 }));
}

TEST_F(ZGUISizableComponentTest, aViewThatLostItsSizableModelLogsAndKeepsSafeValues)
{
    ZComponent notSizable;
    notSizable.ZobjectInitialize();
    TestSizableView view(&notSizable, nullptr);
    view.ZobjectInitialize();
    view.setBounds(1, 2, 30, 40);

    ZLogCapture log;
    EXPECT_EQ(view.ZgetComponentX(), 0);
    EXPECT_EQ(view.ZgetComponentY(), 0);
    EXPECT_EQ(view.ZgetComponentWidth(), 0);
    EXPECT_EQ(view.ZgetComponentHeight(), 0);
    view.ZsetComponentSize(50, 5);
    view.ZsetComponentPosition(70, 80);
    view.ZbeginMove();
    view.ZsetComponentSizeAndPosition(10, 10, 0, 0, true);
    view.ZupdateSizePositionToDataModel();
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(1, 2, 30, 40)) << "bounds are left as they were";
    EXPECT_EQ(view.ZgetViewRectangle(), juce::Rectangle<int>(10, 10, 10, 10)) << "the rectangle is stored";
    EXPECT_EQ(log.lines(),
              (std::vector<std::string> {
                  "ZGUISizableComponent->ZgetComponentX : Null data model",
                  "ZGUISizableComponent->ZgetComponentY : Null data model",
                  "ZGUISizableComponent->ZgetComponentWidth : Null data model",
                  "ZGUISizableComponent->ZgetComponentHeight : Null data model",
                  "ZGUISizableComponent->ZsetComponentSize : Null data model",
                  "ZGUISizableComponent->ZsetComponentPosition : Null data model",
                  "ZGUISizableComponent->ZgetComponentX : Null data model",
                  "ZGUISizableComponent->ZgetComponentY : Null data model",
                  "ZGUISizableComponent->ZgetComponentWidth : Null data model",
                  "ZGUISizableComponent->ZgetComponentHeight : Null data model",
                  "ZGUISizableComponent->ZsetComponentSizeAndPosition : Null data model",
                  "ZGUIComponent->ZupdateSizePositionToDataModel : Null data model",
              }));
}

TEST_F(ZGUISizableComponentTest, selectionPutsFourThumbsOnTheEditorsCanvasAtTheCornersAndTakesThemAway)
{
    auto model = CountingSizableModel::make({ 100, 50, 60, 40 });
    auto view = shownView(model.get());
    auto& canvas = editor.ZgetCanvas();
    const int childrenBefore = canvas.getNumChildComponents();

    view->ZsetSelected(true);
    ASSERT_EQ(canvas.getNumChildComponents(), childrenBefore + 4);
    const juce::Point<int> corners[] = { { 100, 50 }, { 152, 50 }, { 100, 82 }, { 152, 82 } };
    for (int kind = 0; kind < 4; ++kind)
    {
        auto* thumb = view->ZgetResizeThumb(kind);
        ASSERT_NE(thumb, nullptr);
        EXPECT_EQ(thumb->getParentComponent(), &canvas);
        EXPECT_EQ(thumb->ZgetKind(), kind);
        EXPECT_EQ(thumb->ZgetFillColour(), juce::Colours::red);
        EXPECT_EQ(thumb->getDrawableBounds().toNearestInt(),
                  juce::Rectangle<int>(corners[kind].x, corners[kind].y, 8, 8));
        EXPECT_GT(canvas.getIndexOfChildComponent(thumb), canvas.getIndexOfChildComponent(view.get()))
            << "in front of the view";
    }
    EXPECT_EQ(view->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::UpDownLeftRightResizeCursor));

    view->ZbeginMove();
    EXPECT_FALSE(view->ZgetResizeThumb(0)->isVisible()) << "hidden while moving";
    view->ZsetComponentSizeAndPosition(20, 10, 0, 0, true);
    view->ZendMove();
    EXPECT_TRUE(view->ZgetResizeThumb(0)->isVisible());
    EXPECT_EQ(view->ZgetResizeThumb(3)->getDrawableBounds().toNearestInt(), juce::Rectangle<int>(172, 92, 8, 8));

    view->ZsetSelected(false);
    EXPECT_EQ(canvas.getNumChildComponents(), childrenBefore);
    EXPECT_EQ(view->ZgetResizeThumb(0), nullptr);
    EXPECT_EQ(view->getMouseCursor(), juce::MouseCursor(juce::MouseCursor::NormalCursor));

    TestSizableView withoutEditor(model.get(), nullptr);
    withoutEditor.ZobjectInitialize();
    withoutEditor.ZsetSelected(true);
    EXPECT_EQ(withoutEditor.ZgetResizeThumb(0), nullptr) << "no editor, no canvas for thumbs";
    editor.ZremoveChild(view.get());
}

TEST_F(ZGUISizableComponentTest, aRightClickSelectsBeforeTheMenuAndOnlyALiveViewHearsTheAnswer)
{
    auto model = CountingSizableModel::make({ 100, 50, 60, 40 });
    auto view = shownView(model.get());
    editor.calls.clear();
    view->steps.clear();
    view->mouseDown(mouseEventOn(*view, { 5, 5 }, { 5, 5 }, rightButton));
    EXPECT_EQ(editor.calls, (std::vector<std::string> { "ZselectComponent" }));
    EXPECT_EQ(view->steps, (std::vector<std::string> { "fillPopupMenu" }));
    EXPECT_TRUE(view->ZisSelected());
    EXPECT_EQ(editor.count("ZbeginSelectionMove"), 0) << "a right press starts no move";
    ASSERT_TRUE(ZpumpMessagesUntil([] { return juce::PopupMenu::dismissAllActiveMenus(), true; }, 1000));

    {
        ZLogCapture log;
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! view->popupActions.empty(); }, 2000));
        EXPECT_EQ(view->popupActions, std::vector<int> { 0 }) << "a dismissed menu answers 0";
        EXPECT_TRUE(log.lines().empty()) << "a dismissal is no error";
    }

    // The view goes while its menu is open: the answer must reach nothing.
    view->mouseDown(mouseEventOn(*view, { 5, 5 }, { 5, 5 }, rightButton));
    editor.ZremoveChild(view.get());
    view.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    ZpumpMessages(200);
    SUCCEED() << "no freed view was called (the sanitizer would have stopped here)";
}

TEST_F(ZGUISizableComponentTest, anEmptyMenuIsNotShown)
{
    auto model = CountingSizableModel::make({ 100, 50, 60, 40 });
    auto view = shownView(model.get());
    view->offersMenu = false;
    view->mouseDown(mouseEventOn(*view, { 5, 5 }, { 5, 5 }, rightButton));
    ZpumpMessages(100);
    EXPECT_TRUE(view->popupActions.empty());
    editor.ZremoveChild(view.get());
}

TEST_F(ZGUISizableComponentTest, partialRepaintsDrawTheBorderAndTheSelectionOutlineOnlyWhereTheyReach)
{
    // A 100 x 60 blue view with a red border, checked in snapshots of parts of it.
    auto model = CountingSizableModel::make({ 0, 0, 100, 60 });
    model->ZsetColours("black", "red", "white");
    auto view = shownView(model.get());
    view->zsetFill(juce::Colours::blue, false, juce::Colours::black);

    enum Seen
    {
        fillOnly,
        border, // the 1-pixel line straddles two pixel rows: red mixed into the fill
        outline
    };
    struct Case
    {
        const char* name;
        bool selected;
        juce::Rectangle<int> repainted;
        juce::Point<int> probe; // in view coordinates
        Seen expected;
    };
    const Case cases[] = {
        { "middle: fill only", false, { 20, 20, 60, 20 }, { 50, 30 }, fillOnly },
        { "middle, probed where the border would be", false, { 20, 1, 60, 20 }, { 50, 1 }, fillOnly },
        { "whole view: border", false, { 0, 0, 100, 60 }, { 50, 1 }, border },
        { "top edge away from the corners: border", false, { 40, 0, 20, 10 }, { 50, 1 }, border },
        { "selected, top edge away from the corners: no outline", true, { 40, 0, 20, 10 }, { 50, 3 }, fillOnly },
        { "selected, corner reached: outline", true, { 0, 0, 100, 60 }, { 50, 1 }, outline },
        { "selected, middle: fill only", true, { 20, 20, 60, 20 }, { 50, 30 }, fillOnly },
    };
    for (const auto& c : cases)
    {
        view->ZsetSelected(c.selected);
        const auto image = view->createComponentSnapshot(c.repainted, false);
        const auto pixel = image.getPixelAt(c.probe.x - c.repainted.getX(), c.probe.y - c.repainted.getY());
        switch (c.expected)
        {
            case fillOnly:
                EXPECT_EQ(pixel.getARGB(), juce::Colours::blue.getARGB()) << c.name;
                break;
            case border:
                EXPECT_GT(pixel.getRed(), 0x60) << c.name;
                EXPECT_EQ(pixel.getGreen(), 0) << c.name;
                break;
            case outline:
                EXPECT_EQ(pixel.getARGB(), 0xFFFFA500u) << c.name;
                break;
        }
    }
    view->ZsetSelected(false);
    editor.ZremoveChild(view.get());
}
