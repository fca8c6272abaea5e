#include "ZGUIDrawingTestSupport.h"

#include "gui/ZClickableLabel.h"
#include "gui/ZWidgetTestSupport.h"
#include "gui/controls/ZControlSelectThumb.h"
#include "gui/controls/ZGUIDrawingLabelComponent.h"
#include "panels/ZDrawingLabelComponent.h"

#include <gtest/gtest.h>

using namespace ZGUIDrawingTest;

namespace
{
class ZGUIDrawingLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        scene.editor.ZsetBackgroundColour(true, juce::Colours::white);
    }

    ZGUIDrawingLabelComponent* addLabel(const std::string& attributes,
                                        juce::Rectangle<int> bounds = { 20, 20, 160, 60 }, int mode = 0)
    {
        return scene.add<ZGUIDrawingLabelComponent>(
            labelId, bounds, " COMP_COLOR=\"Yellow\" TEXT_COLOR=\"Black\" F_SIZE=\"14\"" + attributes, mode);
    }

    DrawingScene scene;
};

class ZGUIDrawingLabelFocusTest : public ZGUIDrawingLabelTest
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZGUIDrawingLabelTest::SetUp();
    }
};
} // namespace

//==============================================================================
TEST_F(ZGUIDrawingLabelTest, aLabelFillsTheElementWithoutABorderAndKeepsATwoPixelMarginWithOne)
{
    auto* plain = addLabel(" LABEL_TEXT=\"Plain\" BORDER_COLOR=\"transparent\"", { 20, 20, 160, 60 }, 1);
    auto* framed = addLabel(" LABEL_TEXT=\"Framed\" BORDER_COLOR=\"Red\"", { 220, 20, 160, 60 }, 1);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(plain->ZgetLabel().getBounds(), juce::Rectangle<int>(0, 0, 160, 60));
    EXPECT_EQ(framed->ZgetLabel().getBounds(), juce::Rectangle<int>(2, 2, 156, 56));
    EXPECT_EQ(plain->ZgetLabel().getText(), "Plain");
    EXPECT_EQ(plain->ZgetLabel().getJustificationType(), juce::Justification::centred);
    ZWindowTest::Window::writeSnapshot(scene.window(), "drawing-labels");

    // The framework's border runs one pixel in; the label leaves it visible.
    const auto border = scene.pixel(*framed, { 1, 30 });
    EXPECT_GT(border.getRed(), 200) << border.toDisplayString(true);
    EXPECT_LT(border.getGreen(), 200) << border.toDisplayString(true);
    EXPECT_EQ(scene.pixel(*plain, { 1, 30 }), juce::Colours::yellow);
    EXPECT_EQ(scene.pixel(*framed, { 4, 30 }), juce::Colours::yellow);
    EXPECT_TRUE(touchedByInk(scene.pixel(*plain, { 80, 30 }), juce::Colours::yellow)
                || touchedByInk(scene.pixel(*plain, { 78, 31 }), juce::Colours::yellow))
        << "the text shows in the middle";
}

TEST_F(ZGUIDrawingLabelFocusTest, aDoubleClickOpensTheEditorInFrontAndTheTypedLinesAreStoredWhenEditingEnds)
{
    auto* view = addLabel(" LABEL_TEXT=\"Old\" BORDER_COLOR=\"transparent\"");
    ASSERT_NE(view, nullptr);
    auto* model = dynamic_cast<ZDrawingLabelComponent*>(view->ZgetDataModel());
    ASSERT_NE(model, nullptr);
    auto& label = view->ZgetLabel();
    auto* cover = view->ZgetOverlay(ZControlSelectThumb::designCover);
    ASSERT_NE(cover, nullptr);
    EXPECT_LT(view->getIndexOfChildComponent(&label), view->getIndexOfChildComponent(cover));

    juce::TextEditor elsewhere;
    auto& window = scene.window();
    window.addAndMakeVisible(elsewhere);
    elsewhere.setBounds(400, 300, 150, 24);

    window.doubleClick(*view, { 80, 30 });
    ZWidgetTest::settle();
    ASSERT_TRUE(label.isBeingEdited());
    EXPECT_EQ(view->getIndexOfChildComponent(&label), view->getNumChildComponents() - 1) << "the editor lies in front";
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(ZWindowTest::Window::focus(*editor));
    editor->selectAll();
    window.typeText("Line one");
    window.pressKey(juce::KeyPress::returnKey);
    EXPECT_TRUE(label.isBeingEdited()) << "Return starts a new line";
    window.typeText("two");
    EXPECT_EQ(model->ZgetLabelText(), "Old") << "nothing is stored while typing";

    window.click(elsewhere);
    ZWidgetTest::settle();
    EXPECT_FALSE(label.isBeingEdited());
    EXPECT_EQ(model->ZgetLabelText(), "Line one\ntwo");
    EXPECT_EQ(view->getIndexOfChildComponent(&label), 0) << "back behind the cover";
    ZWindowTest::Window::writeSnapshot(window, "drawing-label-edited");
    window.removeChildComponent(&elsewhere);
}
