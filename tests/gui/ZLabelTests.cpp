#include "ZGUITestSupport.h"
#include "ZWidgetTestSupport.h"
#include "gui/ZClickableLabel.h"
#include "gui/ZRotatableLabel.h"
#include "gui/ZRotatableLabelList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ZLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }

    /** A desktop window for a label whose editor takes the keyboard focus as it opens. */
    class LabelWindow : public juce::Component
    {
    public:
        explicit LabelWindow(juce::Label& label)
        {
            setBounds(40, 40, 200, 100);
            addAndMakeVisible(label);
            addToDesktop(0);
            setVisible(true);
        }
        ~LabelWindow() override { removeFromDesktop(); }
    };

    static juce::Image snapshot(juce::Component& c)
    {
        return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
    }

    /** The columns between which the image holds pixels of the colour (within a few steps). */
    static juce::Range<int> inkColumns(const juce::Image& image, juce::Colour ink, juce::Rectangle<int> area)
    {
        int first = -1, last = -1;
        for (int x = area.getX(); x < area.getRight(); ++x)
            for (int y = area.getY(); y < area.getBottom(); ++y)
            {
                const auto p = image.getPixelAt(x, y);
                if (std::abs(p.getRed() - ink.getRed()) + std::abs(p.getGreen() - ink.getGreen())
                        + std::abs(p.getBlue() - ink.getBlue())
                    < 150)
                {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
        return first < 0 ? juce::Range<int>() : juce::Range<int>(first, last + 1);
    }

    static bool sameArea(const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    }
};
} // namespace

TEST_F(ZLabelTest, aTurnedLabelCoversTheTurnedAreaOfItsParent)
{
    const struct
    {
        int rotation;
        juce::Point<float> origin, farCorner; // where (0, 0) and (60, 20) of the label land
        juce::Point<int> inside, outside; // parent pixels the label does and does not cover
    } cases[] = {
        { 0, { 0, 0 }, { 60, 20 }, { 50, 10 }, { 10, 50 } }, { 1, { 0, 60 }, { 20, 0 }, { 10, 50 }, { 50, 10 } },
        { 2, { 60, 20 }, { 0, 0 }, { 50, 10 }, { 10, 50 } }, { 3, { 60, 0 }, { 40, 60 }, { 50, 50 }, { 10, 10 } },
        { 7, { 0, 0 }, { 60, 20 }, { 50, 10 }, { 10, 50 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rotation);
        juce::Component parent;
        parent.setSize(80, 80);
        ZRotatableLabel label(juce::Colours::red, juce::Colours::white);
        label.ZsetRotationAndJustification(c.rotation, 0);
        label.setBounds(0, 0, 60, 20);
        parent.addAndMakeVisible(label);

        const auto transform = label.getTransform();
        EXPECT_EQ(juce::Point<float>(0, 0).transformedBy(transform), c.origin);
        EXPECT_EQ(juce::Point<float>(60, 20).transformedBy(transform), c.farCorner);
        const auto image = snapshot(parent);
        EXPECT_EQ(image.getPixelAt(c.inside.x, c.inside.y), juce::Colours::red);
        EXPECT_NE(image.getPixelAt(c.outside.x, c.outside.y), juce::Colours::red);
    }

    ZRotatableLabel label;
    label.ZsetRotationAndJustification(1, 0);
    label.setBounds(0, 0, 60, 20);
    label.ZsetRotationAndJustification(0, 0);
    EXPECT_TRUE(label.getTransform().isIdentity()) << "turned back, it stands upright again";
}

TEST_F(ZLabelTest, theJustificationPlacesTheTextAlongTheLabel)
{
    const struct
    {
        int justification;
        const char* where;
    } cases[] = { { 0, "centre" }, { 1, "left" }, { 2, "right" }, { 9, "right" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.justification);
        ZRotatableLabel label;
        label.setSize(300, 30);
        label.ZsetText("Input 1");
        label.ZsetRotationAndJustification(0, c.justification);
        label.ZsetFontHeight(16.0f);
        const auto ink = inkColumns(snapshot(label), juce::Colours::black, { 0, 0, 300, 30 });
        ASSERT_FALSE(ink.isEmpty());
        const std::string where = c.where;
        if (where == "left")
            EXPECT_LT(ink.getStart(), 8);
        else if (where == "right")
            EXPECT_GT(ink.getEnd(), 292);
        else
            EXPECT_NEAR(ink.getStart() + ink.getEnd(), 300, 6);
    }

    ZRotatableLabel empty(juce::Colours::blue, juce::Colours::white);
    empty.setSize(100, 20);
    const auto image = snapshot(empty);
    EXPECT_TRUE(inkColumns(image, juce::Colours::white, { 0, 0, 100, 20 }).isEmpty());
    EXPECT_EQ(image.getPixelAt(50, 10), juce::Colours::blue);
}

TEST_F(ZLabelTest, aListShowsAnAlternativeRowOnlyWhereItHasText)
{
    const juce::String rows[] = { "Mic 1", "Mic 2", "Mic 3" };
    const juce::String alternatives[] = { "Lectern", "", "Podium" };
    const juce::String twoAlternatives[] = { "Lectern", "Podium" };

    ZRotatableLabelList plain(juce::Colours::darkgrey, juce::Colours::white);
    ZRotatableLabelList renamed(juce::Colours::darkgrey, juce::Colours::white);
    for (auto* list : { &plain, &renamed })
    {
        list->setSize(120, 60);
        list->ZsetRows(rows, 3);
    }
    renamed.ZsetAlternativeRows(twoAlternatives, 2);
    EXPECT_EQ(renamed.ZgetShownText(0), "Mic 1") << "alternatives of another count are not taken";
    renamed.ZsetAlternativeRows(alternatives, 3);
    EXPECT_EQ(renamed.ZgetShownText(0), "Lectern");
    EXPECT_EQ(renamed.ZgetShownText(1), "Mic 2");
    EXPECT_EQ(renamed.ZgetShownText(2), "Podium");

    const auto plainImage = snapshot(plain), renamedImage = snapshot(renamed);
    EXPECT_TRUE(sameArea(plainImage, renamedImage, { 0, 20, 120, 20 })) << "row 2 shows its own text";
    EXPECT_FALSE(sameArea(plainImage, renamedImage, { 0, 0, 120, 20 }));
    EXPECT_FALSE(sameArea(plainImage, renamedImage, { 0, 40, 120, 20 }));
    EXPECT_EQ(plainImage.getPixelAt(0, 10).getAlpha(), 0) << "each row's band leaves a pixel at the sides";
    EXPECT_EQ(plainImage.getPixelAt(60, 19).getAlpha(), 0) << "and one between the rows";
    EXPECT_EQ(plainImage.getPixelAt(2, 10), juce::Colours::darkgrey);

    renamed.ZsetRows(rows, 2);
    EXPECT_EQ(renamed.ZgetShownText(0), "Mic 1") << "alternatives made for three rows are not read for two";
    EXPECT_EQ(renamed.ZgetShownText(2), "");

    ZRotatableLabelList none(juce::Colours::darkgrey, juce::Colours::white);
    none.setSize(50, 50);
    EXPECT_EQ(snapshot(none).getPixelAt(25, 25).getAlpha(), 0) << "a list without rows draws nothing";
}

namespace
{
class RecordingLabelOwner : public ZClickableLabelListener
{
public:
    RecordingLabelOwner(std::string ownerName, std::vector<std::string>& callLog)
        : name(std::move(ownerName)), log(callLog)
    {
    }
    void ZclickableLabelMouseDown(const juce::MouseEvent&) override { log.push_back(name + " down"); }
    void ZclickableLabelMouseUp(const juce::MouseEvent&) override { log.push_back(name + " up"); }

private:
    std::string name;
    std::vector<std::string>& log;
};

/** A listener that keeps the defaults. */
class QuietLabelOwner : public ZClickableLabelListener
{
};
} // namespace

TEST_F(ZLabelTest, aClickOnAClickableLabelIsReportedAndOpensNoEditor)
{
    std::vector<std::string> log;
    RecordingLabelOwner first("first", log), second("second", log);
    QuietLabelOwner quiet;
    ZClickableLabel label;
    label.setSize(100, 20);
    label.setText("Zone A", juce::dontSendNotification);
    label.setEditable(true, true);
    label.ZaddClickableLabelListener(&first);
    label.ZaddClickableLabelListener(&quiet);
    label.ZaddClickableLabelListener(&second);
    LabelWindow window(label);

    const juce::Point<float> at(10.0f, 10.0f);
    label.mouseDown(ZGUITest::mouseEventOn(label, at, at, ZGUITest::leftButton));
    label.mouseUp(ZGUITest::mouseEventOn(label, at, at, ZGUITest::leftButton));
    EXPECT_EQ(log, (std::vector<std::string> { "second down", "first down", "second up", "first up" }));
    EXPECT_FALSE(label.isBeingEdited()) << "a label editable on one click still opens nothing on one";

    static_cast<juce::Component&>(label).mouseDoubleClick(ZGUITest::mouseEventOn(label, at, at, ZGUITest::leftButton));
    EXPECT_TRUE(label.isBeingEdited()) << "a double click edits where the owner lets it";
    ASSERT_NE(label.getCurrentTextEditor(), nullptr);
    EXPECT_FALSE(label.getCurrentTextEditor()->isMultiLine());
    label.hideEditor(true);
}

TEST_F(ZLabelTest, aMultiLineLabelEditsWithWordWrapAndNewLines)
{
    ZClickableLabel label(ZClickableLabel::MultiLine {});
    label.setSize(100, 60);
    label.setText("Stage", juce::dontSendNotification);
    label.setEditable(false, true);
    LabelWindow window(label);
    EXPECT_TRUE(label.ZisMultiLine());
    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isMultiLine());
    EXPECT_TRUE(editor->getReturnKeyStartsNewLine());

    editor->setText("Stage left near the loading door");
    EXPECT_GT(editor->getTextHeight(), editor->getFont().getHeight() * 1.5f) << "a long line wraps";
    editor->setText("Stage");
    editor->moveCaretToEnd(false);
    editor->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    editor->insertTextAtCaret("left");
    EXPECT_EQ(editor->getText(), "Stage\nleft");
    EXPECT_TRUE(label.isBeingEdited()) << "Return made a new line instead of ending the edit";
    label.hideEditor(false);
    EXPECT_EQ(label.getText(), "Stage\nleft");
}
