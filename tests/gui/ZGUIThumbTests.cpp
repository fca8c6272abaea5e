#include "ZGUITestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUIRectangle.h"
#include "gui/ZGUIThumb.h"

#include <gtest/gtest.h>

using namespace ZGUITest;

namespace
{
class ZGUIThumbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
    }
};

/** A white canvas that holds a drawable, as an editor's canvas holds thumbs and the band. */
class WhiteCanvas : public juce::Component
{
public:
    explicit WhiteCanvas(juce::Component& child)
    {
        setSize(100, 100);
        addAndMakeVisible(child);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
};

} // namespace

TEST_F(ZGUIThumbTest, leftButtonPressDragAndReleaseBecomeThumbActionsWithWholePixelOffsets)
{
    struct Step
    {
        enum Kind
        {
            down,
            drag,
            up
        } kind;
        juce::ModifierKeys buttons;
        juce::Point<float> offset;
    };
    struct Case
    {
        const char* name;
        Step step;
        std::vector<TestView::ThumbAction> expected;
    };
    const Case cases[] = {
        { "left press", { Step::down, leftButton, {} }, { { 3, 0, 0.0, 0.0, 7 } } },
        { "left drag, halves to even", { Step::drag, leftButton, { 3.5f, -2.5f } }, { { 3, 2, 4.0, -2.0, 7 } } },
        { "left drag, other halves", { Step::drag, leftButton, { 2.5f, -3.5f } }, { { 3, 2, 2.0, -4.0, 7 } } },
        { "left drag, nearest", { Step::drag, leftButton, { 1.4f, 7.6f } }, { { 3, 2, 1.0, 8.0, 7 } } },
        { "left release", { Step::up, leftButton, { 5.0f, 5.0f } }, { { 3, 1, 0.0, 0.0, 7 } } },
        { "right press", { Step::down, rightButton, {} }, {} },
        { "right drag", { Step::drag, rightButton, { 3.0f, 3.0f } }, {} },
        { "right release", { Step::up, rightButton, {} }, {} },
    };

    for (const auto& c : cases)
    {
        TestView owner(nullptr);
        ZGUIThumb thumb(ZGUIThumb::bottomRight, juce::Colour(ZGUIColours::resizeThumbFill), &owner);
        thumb.ZsetIndex(7);
        const juce::Point<float> pressedAt(4.0f, 4.0f);
        const auto event = mouseEventOn(thumb, pressedAt + c.step.offset, pressedAt, c.step.buttons);
        if (c.step.kind == Step::down)
            thumb.mouseDown(event);
        else if (c.step.kind == Step::drag)
            thumb.mouseDrag(event);
        else
            thumb.mouseUp(event);

        ASSERT_EQ(owner.thumbActions.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i)
        {
            const auto& got = owner.thumbActions[i];
            const auto& want = c.expected[i];
            EXPECT_EQ(got.kind, want.kind) << c.name;
            EXPECT_EQ(got.action, want.action) << c.name;
            EXPECT_EQ(got.dx, want.dx) << c.name;
            EXPECT_EQ(got.dy, want.dy) << c.name;
            EXPECT_EQ(got.index, want.index) << c.name;
        }
    }

    ZGUIThumb ownerless(ZGUIThumb::topLeft, juce::Colours::red, nullptr);
    ownerless.mouseDown(mouseEventOn(ownerless, {}, {}, leftButton));
    ownerless.mouseDrag(mouseEventOn(ownerless, { 2.0f, 2.0f }, {}, leftButton));
    ownerless.mouseUp(mouseEventOn(ownerless, { 2.0f, 2.0f }, {}, leftButton));
}

TEST_F(ZGUIThumbTest, eachKindShowsItsCursorAndTakesClicks)
{
    const std::pair<int, juce::MouseCursor::StandardCursorType> cases[] = {
        { 0, juce::MouseCursor::TopLeftCornerResizeCursor },
        { 1, juce::MouseCursor::TopRightCornerResizeCursor },
        { 2, juce::MouseCursor::BottomLeftCornerResizeCursor },
        { 3, juce::MouseCursor::BottomRightCornerResizeCursor },
        { 4, juce::MouseCursor::LeftRightResizeCursor },
        { 5, juce::MouseCursor::UpDownResizeCursor },
        { 6, juce::MouseCursor::UpDownLeftRightResizeCursor },
        { 17, juce::MouseCursor::PointingHandCursor },
        { 9, juce::MouseCursor::NormalCursor },
    };
    for (const auto& [kind, cursor] : cases)
    {
        ZGUIThumb thumb(kind, juce::Colours::red, nullptr);
        EXPECT_TRUE(thumb.getMouseCursor() == juce::MouseCursor(cursor)) << "kind " << kind;
        bool clicks = false, childClicks = false;
        thumb.getInterceptsMouseClicks(clicks, childClicks);
        EXPECT_TRUE(clicks) << "kind " << kind;
        EXPECT_EQ(thumb.ZgetIndex(), -1);
    }
}

TEST_F(ZGUIThumbTest, aThumbIsAnEightPixelSquareOfItsColourWhereItIsPut)
{
    TestView owner(nullptr);
    ZGUIThumb thumb(ZGUIThumb::topLeft, juce::Colour(ZGUIColours::resizeThumbFill), &owner);
    WhiteCanvas canvas(thumb);
    EXPECT_EQ(thumb.getDrawableBounds(), juce::Rectangle<float>(0.0f, 0.0f, 8.0f, 8.0f));

    EXPECT_TRUE(thumb.ZsetThumbPosition(30, 40));
    EXPECT_FALSE(thumb.ZsetThumbPosition(30, 40)) << "nothing to repaint";
    EXPECT_EQ(thumb.getBounds(), juce::Rectangle<int>(30, 40, 8, 8));

    const auto picture = canvas.createComponentSnapshot(canvas.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(picture.getPixelAt(30, 40).getARGB(), ZGUIColours::resizeThumbFill);
    EXPECT_EQ(picture.getPixelAt(37, 47).getARGB(), ZGUIColours::resizeThumbFill);
    EXPECT_EQ(picture.getPixelAt(38, 47), juce::Colours::white);
    EXPECT_EQ(picture.getPixelAt(37, 48), juce::Colours::white);
    EXPECT_EQ(picture.getPixelAt(29, 40), juce::Colours::white);
}

TEST_F(ZGUIThumbTest, theSelectionRectangleIsARedOutlineRepaintedOnlyWhenItsAreaChanges)
{
    ZGUIRectangle band;
    WhiteCanvas canvas(band);

    EXPECT_TRUE(band.ZsetArea(10, 20, 50, 40));
    EXPECT_FALSE(band.ZsetArea(10, 20, 50, 40));
    EXPECT_EQ(band.ZgetArea(), juce::Rectangle<int>(10, 20, 50, 40));
    EXPECT_TRUE(band.ZsetArea(10, 20, 60, 40));
    band.ZsetStartArea({ 1, 2, 3, 4 });
    EXPECT_EQ(band.ZgetStartArea(), juce::Rectangle<int>(1, 2, 3, 4));

    // The stroke of thickness 2 straddles the edge: one pixel inside and one outside.
    const auto picture = canvas.createComponentSnapshot(canvas.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(picture.getPixelAt(10, 40).getARGB(), ZGUIColours::selectionOutline);
    EXPECT_EQ(picture.getPixelAt(9, 40).getARGB(), ZGUIColours::selectionOutline);
    EXPECT_EQ(picture.getPixelAt(40, 20).getARGB(), ZGUIColours::selectionOutline);
    EXPECT_EQ(picture.getPixelAt(69, 40).getARGB(), ZGUIColours::selectionOutline);
    EXPECT_EQ(picture.getPixelAt(40, 40), juce::Colours::white) << "transparent inside";
    EXPECT_EQ(picture.getPixelAt(12, 40), juce::Colours::white);
    EXPECT_EQ(picture.getPixelAt(7, 40), juce::Colours::white);
}
