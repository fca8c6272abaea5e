#include "ZGUIDrawingTestSupport.h"

#include "gui/controls/ZGUIDrawingPageButtonComponent.h"
#include "gui/controls/ZGUIDrawingPageButtonListener.h"
#include "gui/controls/ZGUIDrawingPageLogoutButtonComponent.h"
#include "gui/controls/ZGUIDrawingPanelLogoutButtonComponent.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZGUIDrawingTest;

namespace
{
constexpr int pageButtonId = 112016;
constexpr int pageLogoutButtonId = 112022;
constexpr int panelLogoutButtonId = 112023;

/** A hosting panel that writes down, under its name, what the buttons ask of it. */
class RecordingPageListener final : public ZGUIDrawingPageButtonListener
{
public:
    RecordingPageListener(std::string nameToUse, std::vector<std::string>& logToUse) : name(nameToUse), log(logToUse) {}

    std::function<void()> onCall;

    void ZpageButtonReleased(const juce::String& pageName) override
    {
        record("page \"" + pageName.toStdString() + "\"");
    }
    void ZpageLogoutButtonReleased() override { record("page logout"); }
    void ZpanelLogoutButtonReleased() override { record("panel logout"); }

private:
    void record(const std::string& call)
    {
        log.push_back(name + ": " + call);
        if (onCall)
            onCall();
    }

    std::string name;
    std::vector<std::string>& log;
};

class ZGUIDrawingPageButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        scene.editor.ZsetBackgroundColour(true, juce::Colours::white);
    }

    template <typename View = ZGUIDrawingPageButtonComponent>
    View* addButton(const std::string& attributes, int mode = 1, int definitionId = pageButtonId,
                    juce::Rectangle<int> bounds = { 20, 20, 120, 40 })
    {
        return scene.add<View>(
            definitionId, bounds,
            " COMP_COLOR=\"Blue\" TEXT_COLOR=\"Yellow\" BORDER_COLOR=\"transparent\" F_SIZE=\"16\"" + attributes, mode);
    }

    /** How many pixels of the view show the colour. */
    int countPixels(const juce::Component& view, juce::Colour colour)
    {
        const auto image = scene.window().snapshot();
        const auto area = scene.window().getLocalArea(&view, view.getLocalBounds());
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt(x, y) == colour ? 1 : 0;
        return count;
    }

    DrawingScene scene;
    std::vector<std::string> log;
    RecordingPageListener a { "A", log }, b { "B", log };
};
} // namespace

//==============================================================================
TEST_F(ZGUIDrawingPageButtonTest, aReleasedPageButtonAsksTheListenersLastAddedFirstAndEachOnlyOnce)
{
    auto* button = addButton(" PAGE_NAME=\"Zone 2\" NAME=\"Go\"");
    ASSERT_NE(button, nullptr);
    button->ZaddPageButtonListener(&a);
    button->ZaddPageButtonListener(&b);
    button->ZaddPageButtonListener(&a);
    button->ZaddPageButtonListener(nullptr);
    EXPECT_EQ(button->ZgetNumPageButtonListeners(), 2);

    auto& window = scene.window();
    window.press(*button, { 60, 20 });
    ZWidgetTest::settle();
    EXPECT_TRUE(button->ZisPressed());
    EXPECT_TRUE(log.empty()) << "a press alone asks nothing";
    // The pressed veil: pink at opacity 0.4 over the blue face.
    const auto veiled = scene.pixel(*button, { 6, 36 });
    EXPECT_GT(veiled.getRed(), 80) << veiled.toDisplayString(true);

    window.release();
    ZWidgetTest::settle();
    EXPECT_FALSE(button->ZisPressed());
    EXPECT_EQ(log, (std::vector<std::string> { "B: page \"Zone 2\"", "A: page \"Zone 2\"" }));
    EXPECT_EQ(scene.pixel(*button, { 6, 36 }), juce::Colours::blue);

    log.clear();
    button->ZremovePageButtonListener(&b);
    button->ZremovePageButtonListener(&b);
    window.click(*button);
    ZWidgetTest::settle();
    EXPECT_EQ(log, (std::vector<std::string> { "A: page \"Zone 2\"" }));
    button->ZremovePageButtonListener(&a);
}

TEST_F(ZGUIDrawingPageButtonTest, theLogoutButtonsAskForTheirOwnLogoutAndADesignModeButtonAsksNothing)
{
    auto* pageLogout =
        addButton<ZGUIDrawingPageLogoutButtonComponent>(" NAME=\"Out\"", 1, pageLogoutButtonId, { 20, 20, 100, 40 });
    auto* panelLogout = addButton<ZGUIDrawingPanelLogoutButtonComponent>(" NAME=\"Leave\"", 1, panelLogoutButtonId,
                                                                         { 140, 20, 100, 40 });
    auto* designed = addButton(" PAGE_NAME=\"P\"", 0, pageButtonId, { 260, 20, 100, 40 });
    ASSERT_NE(pageLogout, nullptr);
    ASSERT_NE(panelLogout, nullptr);
    ASSERT_NE(designed, nullptr);
    for (auto* button : std::initializer_list<ZGUIDrawingPageButtonComponent*> { pageLogout, panelLogout, designed })
    {
        button->ZaddPageButtonListener(&a);
        button->ZaddPageButtonListener(&b);
    }

    auto& window = scene.window();
    window.click(*pageLogout);
    window.click(*panelLogout);
    window.click(*designed);
    ZWidgetTest::settle();
    EXPECT_EQ(log,
              (std::vector<std::string> { "B: page logout", "A: page logout", "B: panel logout", "A: panel logout" }));
    EXPECT_TRUE(designed->ZisSelected()) << "in design mode the cover takes the click and selects";
    EXPECT_FALSE(designed->ZisPressed());
}

TEST_F(ZGUIDrawingPageButtonTest, aListenerMayRemoveAnotherOrHaveTheButtonDeletedWhileItIsCalled)
{
    auto* button = addButton(" PAGE_NAME=\"Next\"");
    ASSERT_NE(button, nullptr);
    button->ZaddPageButtonListener(&a);
    button->ZaddPageButtonListener(&b);
    b.onCall = [&] { button->ZremovePageButtonListener(&a); };
    auto& window = scene.window();
    window.click(*button);
    ZWidgetTest::settle();
    EXPECT_EQ(log, (std::vector<std::string> { "B: page \"Next\"" }));

    // A page change takes the page and its buttons away while the first panel is told.
    log.clear();
    button->ZaddPageButtonListener(&a);
    b.onCall = nullptr;
    a.onCall = [&]
    {
        scene.editor.ZremoveChild(button);
        scene.views.pop_back();
    };
    window.click(*button);
    ZWidgetTest::settle();
    EXPECT_EQ(log, (std::vector<std::string> { "A: page \"Next\"" })) << "nobody is told by a button that is gone";
    EXPECT_TRUE(scene.views.empty());
}

TEST_F(ZGUIDrawingPageButtonTest, theListenerStorageShrinksWhenLessThanHalfOfItIsInUseButNotBelowSixteen)
{
    auto* button = addButton(" PAGE_NAME=\"P\"");
    ASSERT_NE(button, nullptr);
    std::vector<std::unique_ptr<RecordingPageListener>> many;
    for (int n = 0; n < 40; ++n)
    {
        many.push_back(std::make_unique<RecordingPageListener>(std::to_string(n), log));
        button->ZaddPageButtonListener(many.back().get());
    }
    const int grown = button->ZgetListenerStorage();
    EXPECT_GE(grown, 40);
    for (int n = 0; n < 10; ++n)
        button->ZremovePageButtonListener(many[(size_t) n].get());
    EXPECT_EQ(button->ZgetNumPageButtonListeners(), 30);
    EXPECT_LT(button->ZgetListenerStorage(), grown);
    EXPECT_GE(button->ZgetListenerStorage(), 30);
    for (int n = 10; n < 37; ++n)
        button->ZremovePageButtonListener(many[(size_t) n].get());
    EXPECT_EQ(button->ZgetNumPageButtonListeners(), 3);
    EXPECT_EQ(button->ZgetListenerStorage(), ZGUIDrawingPageButtonComponent::minimumListenerStorage);

    scene.window().click(*button);
    ZWidgetTest::settle();
    EXPECT_EQ(log, (std::vector<std::string> { "39: page \"P\"", "38: page \"P\"", "37: page \"P\"" }));
    for (int n = 37; n < 40; ++n)
        button->ZremovePageButtonListener(many[(size_t) n].get());
}

TEST_F(ZGUIDrawingPageButtonTest, theCaptionIsTheLabelOrThePageNameAndOtherTypesDrawNothing)
{
    const auto yellow = juce::Colours::yellow, blue = juce::Colours::blue;
    auto* labelled = addButton(" PAGE_NAME=\"Zone 2\" NAME=\"Go\"", 1, pageButtonId, { 20, 20, 120, 40 });
    auto* unlabelled = addButton(" PAGE_NAME=\"Zone 2\"", 1, pageButtonId, { 160, 20, 120, 40 });
    auto* empty = addButton("", 1, pageButtonId, { 300, 20, 120, 40 });
    auto* other =
        addButton(" BUTTON_TYPE=\"3\" PAGE_NAME=\"Zone 2\" NAME=\"Go\"", 1, pageButtonId, { 20, 80, 120, 40 });
    ASSERT_NE(labelled, nullptr);
    ASSERT_NE(unlabelled, nullptr);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(other, nullptr);
    ZWindowTest::Window::writeSnapshot(scene.window(), "drawing-page-buttons");

    EXPECT_EQ(labelled->ZgetCaption(), "Go");
    EXPECT_EQ(unlabelled->ZgetCaption(), "Zone 2");
    EXPECT_EQ(empty->ZgetCaption(), "");
    EXPECT_GT(countPixels(*labelled, yellow), 20);
    EXPECT_GT(countPixels(*unlabelled, yellow), countPixels(*labelled, yellow)) << "the longer page name shows";
    EXPECT_EQ(countPixels(*empty, yellow), 0);
    // The face fills the view but for its rounded corners.
    EXPECT_GT(countPixels(*empty, blue), 120 * 40 - 100);

    EXPECT_EQ(other->ZgetButtonType(), 3);
    EXPECT_EQ(countPixels(*other, juce::Colours::white), 120 * 40) << "no face, caption or picture";

    // A button without caption still sends its (empty) page name.
    empty->ZaddPageButtonListener(&a);
    scene.window().click(*empty);
    ZWidgetTest::settle();
    EXPECT_EQ(log, (std::vector<std::string> { "A: page \"\"" }));
    empty->ZremovePageButtonListener(&a);
}

TEST_F(ZGUIDrawingPageButtonTest, aPictureButtonShowsItsNamedResourceStretchedAndFallsBackToTheBlankPicture)
{
    auto* named = addButton(" BUTTON_TYPE=\"2\" IMAGE=\"BlankImage_png\"", 1, pageButtonId, { 20, 20, 120, 40 });
    auto* missing = addButton(" BUTTON_TYPE=\"2\" IMAGE=\"NoSuchPicture_png\"", 1, pageButtonId, { 160, 20, 120, 40 });
    ASSERT_NE(named, nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(named->ZgetPicture().isValid());
    EXPECT_TRUE(missing->ZgetPicture().isValid()) << "the blank picture stands in";
    EXPECT_EQ(countPixels(*missing, juce::Colours::blue), 0) << "a picture button has no face colour";
}
