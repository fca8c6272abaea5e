#include "ZGUIDrawingTestSupport.h"

#include "app/ZNamedResources.h"
#include "gui/controls/ZControlSelectThumb.h"
#include "gui/controls/ZGUIDrawingWebBrowserComponent.h"

#include <gtest/gtest.h>

using namespace ZGUIDrawingTest;
using Browser = ZGUIDrawingWebBrowserComponent;

namespace
{
constexpr int webBrowserId = 112105;

std::string flags(bool menu, bool back, bool forward, bool reload)
{
    const auto flag = [](const char* key, bool on)
    { return on ? std::string(" ") + key + "=\"TRUE\"" : std::string(); };
    return " COMP_COLOR=\"LightGrey\" BORDER_COLOR=\"Black\"" + flag("WEB_MENU", menu) + flag("WEB_BACK", back)
        + flag("WEB_FORWARD", forward) + flag("WEB_RELOAD", reload);
}

class ZGUIDrawingWebBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        scene.editor.ZsetBackgroundColour(true, juce::Colours::white);
    }

    DrawingScene scene;
};
} // namespace

TEST_F(ZGUIDrawingWebBrowserTest, theButtonRowIsCentredWithGapsOfTwentyOrSqueezedFromTheLeftEdge)
{
    struct Case
    {
        int width;
        std::array<int, 4> xs;
    };
    // 200: free width 196 - 160 = 36, from 18 in steps of 45; 150: from 0, gaps (146 - 100) / 3 = 15.
    const Case cases[] = { { 200, { 18, 63, 108, 153 } }, { 150, { 0, 40, 80, 120 } } };
    int top = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        auto* view = scene.add<Browser>(webBrowserId, { 20, top, c.width, 120 }, flags(true, true, true, true), 1);
        top += 140;
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < 4; ++i)
        {
            auto* button = view->ZgetNavigationButton(i);
            ASSERT_NE(button, nullptr) << i;
            EXPECT_EQ(button->getBounds(), juce::Rectangle<int>(c.xs[(size_t) i], 120 - 29, 25, 25)) << i;
        }
        EXPECT_EQ(view->ZgetPictureArea(), juce::Rectangle<int>(2, 2, c.width - 4, 120 - 34));
    }
    ZWindowTest::Window::writeSnapshot(scene.window(), "drawing-web-browser");

    // Two buttons: home and refresh, centred.
    auto* two = scene.add<Browser>(webBrowserId, { 300, 20, 200, 120 }, flags(true, false, false, true), 1);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->ZgetNavigationButton(Browser::backButton), nullptr);
    // 196 - 70 = 126: from 63.
    EXPECT_EQ(two->ZgetNavigationButton(Browser::homeButton)->getX(), 63);
    EXPECT_EQ(two->ZgetNavigationButton(Browser::refreshButton)->getX(), 108);
}

TEST_F(ZGUIDrawingWebBrowserTest, withoutTheMenuFlagAButtonExistsWithoutBoundsAndThePictureFillsTheFrame)
{
    auto* view = scene.add<Browser>(webBrowserId, { 20, 20, 200, 120 }, flags(false, true, false, false), 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ZgetNavigationButton(Browser::homeButton), nullptr);
    auto* back = view->ZgetNavigationButton(Browser::backButton);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getParentComponent(), view);
    EXPECT_TRUE(back->getBounds().isEmpty());
    EXPECT_EQ(view->ZgetPictureArea(), juce::Rectangle<int>(2, 2, 196, 116));

    // The flags follow the model: buttons come and go, and the design cover stays in front.
    auto* model = view->ZgetDataModel();
    const auto element = ZModelTest::parse("<COMPONENT DEF_ID=\"112105\" COMP_ID=\"1\" X=\"20\" Y=\"20\" WIDTH=\"200\" "
                                           "HEIGHT=\"120\""
                                           + flags(true, false, true, false) + "/>");
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(model->ZloadXML(*element));
    view->ZobtainDataFromModel();
    EXPECT_EQ(view->ZgetNavigationButton(Browser::backButton), nullptr);
    ASSERT_NE(view->ZgetNavigationButton(Browser::homeButton), nullptr);
    ASSERT_NE(view->ZgetNavigationButton(Browser::forwardButton), nullptr);
    EXPECT_EQ(view->ZgetNavigationButton(Browser::forwardButton)->getBounds(), juce::Rectangle<int>(108, 91, 25, 25));
    auto* cover = view->ZgetOverlay(ZControlSelectThumb::designCover);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(view->getIndexOfChildComponent(cover), view->getNumChildComponents() - 1);
}

TEST_F(ZGUIDrawingWebBrowserTest, theNavigationPicturesAreGlyphsOfTwentyFivePixelsOnAClearGround)
{
    for (const char* name : { "WebHome_png", "WebBack_png", "WebForward_png", "WebRefresh_png" })
    {
        SCOPED_TRACE(name);
        int size = 0;
        const char* bytes = ZgetNamedResource(name, size);
        ASSERT_NE(bytes, nullptr);
        const auto image = juce::ImageFileFormat::loadFrom(bytes, (size_t) size);
        ASSERT_TRUE(image.isValid());
        EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 25, 25));
        EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0);
        EXPECT_GT(image.getPixelAt(12, 12).getAlpha() + image.getPixelAt(6, 12).getAlpha()
                      + image.getPixelAt(12, 18).getAlpha(),
                  0);
    }
}
