#include "ZTitleBarTestSupport.h"
#include "gui/ZTabSelectionTitleBar.h"
#include "model/ZLogCapture.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace ZTitleBarTest;

namespace
{
class ZTitleBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }
};

/** A bar whose pictures of some slots are missing from the resources. */
class BarWithMissingPictures : public ZTitleBar
{
public:
    std::set<int> missing;

protected:
    juce::Image zgetButtonImage(int index) const override
    {
        return missing.count(index) != 0 ? juce::Image() : ZTitleBar::zgetButtonImage(index);
    }
};

/** A desktop window holding one title bar, for pointer events on a shown bar. */
class TitleBarWindow : public juce::Component
{
public:
    explicit TitleBarWindow(ZTitleBar& bar)
    {
        setBounds(30, 30, 520, 60);
        bar.setBounds(10, 10, 500, 20);
        addAndMakeVisible(bar);
        addToDesktop(0);
        setVisible(true);
    }
    ~TitleBarWindow() override { removeFromDesktop(); }
};
} // namespace

TEST_F(ZTitleBarTest, shownButtonsLineUpFromTheRightInIndexOrder)
{
    ZTitleBar bar;
    bar.setSize(500, 15);
    for (const int index : { 8, 0, 4 })
        bar.ZshowButton(index);
    bar.resized();

    const struct
    {
        int index, x, tooltip;
    } expected[] = { { 0, 486, 37 }, { 4, 472, 21 }, { 8, 458, 38 } };
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.index);
        auto* button = bar.ZgetButton(e.index);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getBounds(), juce::Rectangle<int>(e.x, 1, 13, 13));
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->getParentComponent(), &bar);
        EXPECT_EQ(button->getTooltip(), ZgetStatusText(e.tooltip));
    }

    // The centre of the close cross, drawn at 0.7 opacity while the pointer is elsewhere.
    auto* close = bar.ZgetButton(0);
    const auto centre = close->createComponentSnapshot(close->getLocalBounds(), true, 1.0f).getPixelAt(6, 6);
    EXPECT_NEAR(centre.getAlpha(), 0.7 * 255, 3);

    auto* tile = bar.ZgetButton(4);
    bar.ZhideButton(4);
    EXPECT_EQ(bar.ZgetButton(8)->getX(), 458) << "hiding moves nothing until the next layout";
    bar.resized();
    EXPECT_FALSE(tile->isVisible());
    EXPECT_FALSE(bar.ZisButtonShown(4));
    EXPECT_EQ(bar.ZgetButton(8)->getX(), 472);

    bar.ZshowButton(4);
    EXPECT_EQ(bar.ZgetButton(4), tile) << "the button made first is shown again, not a second one";
    EXPECT_TRUE(tile->isVisible());
    EXPECT_EQ(bar.getNumChildComponents(), 3);
}

TEST_F(ZTitleBarTest, slotsWithoutAPictureGetNoButton)
{
    BarWithMissingPictures bar;
    bar.missing = { 5 };
    bar.setSize(300, 15);
    for (const int index : { 11, 12, 14, -1, 5, 2 })
        bar.ZshowButton(index);
    bar.resized();

    for (const int index : { 11, 12, 14, -1, 5 })
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(bar.ZgetButton(index), nullptr);
        EXPECT_FALSE(bar.ZisButtonShown(index));
    }
    ASSERT_NE(bar.ZgetButton(2), nullptr);
    EXPECT_EQ(bar.ZgetButton(2)->getX(), 286) << "an empty slot takes no place in the row";
    EXPECT_EQ(bar.ZgetButton(2)->getTooltip(), "") << "the pin has no tooltip";
    EXPECT_EQ(bar.getNumChildComponents(), 1);
}

TEST_F(ZTitleBarTest, theZoomSliderSitsLeftOfTheButtonsAndShrinksOnANarrowBar)
{
    const struct
    {
        int width, buttons;
        juce::Rectangle<int> slider;
    } cases[] = {
        { 500, 1, { 415, 1, 70, 10 } }, // 500 - 14 - 71
        { 139, 2, { 40, 1, 70, 10 } }, // exactly room for it
        { 150, 3, { 40, 1, 67, 10 } }, // 150 - 42 - 71 = 37: narrower from here on
        { 100, 0, { 40, 1, 59, 10 } },  { 60, 0, { 40, 1, 19, 10 } },
        { 20, 0, { 40, 1, 0, 10 } }, // no negative width on a bar this narrow
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        ZTitleBar bar;
        bar.setSize(c.width, 15);
        for (int index = 0; index < c.buttons; ++index)
            bar.ZshowButton(index);
        bar.ZshowZoomSlider();
        bar.resized();
        ASSERT_NE(bar.ZgetZoomSlider(), nullptr);
        EXPECT_EQ(bar.ZgetZoomSlider()->getBounds(), c.slider);
    }

    ZTitleBar bar;
    bar.ZshowZoomSlider();
    auto* slider = bar.ZgetZoomSlider();
    EXPECT_DOUBLE_EQ(slider->getMinimum(), 0.3);
    EXPECT_DOUBLE_EQ(slider->getMaximum(), 1.0);
    EXPECT_DOUBLE_EQ(slider->getInterval(), 0.01);
    EXPECT_DOUBLE_EQ(slider->getValue(), 1.0);
    bar.ZhideZoomSlider();
    EXPECT_FALSE(slider->isVisible());
    bar.ZshowZoomSlider();
    EXPECT_EQ(bar.ZgetZoomSlider(), slider) << "shown again, not made again";
    EXPECT_TRUE(slider->isVisible());
}

TEST_F(ZTitleBarTest, panelZoomIsClampedAndMovesTheSliderWithoutTellingAnyone)
{
    std::vector<std::string> log;
    RecordingTitleBarPanel panel("", log);
    ZTitleBar bar;
    bar.ZaddTitleBarListener(&panel);

    ZsetPanelZoomFactor(&bar, 0.1);
    EXPECT_DOUBLE_EQ(bar.ZgetZoom(), 0.3) << "stored also before the slider exists";
    bar.ZshowZoomSlider();
    EXPECT_DOUBLE_EQ(bar.ZgetZoom(), 1.0) << "a new slider starts at 1.0";

    const struct
    {
        double given, stored;
    } cases[] = { { 0.1, 0.3 }, { 1.5, 1.0 }, { 0.55, 0.55 }, { 0.3, 0.3 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.given);
        ZsetPanelZoomFactor(&bar, c.given);
        EXPECT_DOUBLE_EQ(bar.ZgetZoom(), c.stored);
        EXPECT_NEAR(bar.ZgetZoomSlider()->getValue(), c.stored, 1e-9);
    }
    ZWidgetTest::settle();
    EXPECT_TRUE(log.empty());
    ZsetPanelZoomFactor(nullptr, 0.5);

    bar.ZgetZoomSlider()->setValue(0.5, juce::sendNotificationSync);
    EXPECT_EQ(log, std::vector<std::string> { "zoom 0.50" }) << "the user's move is reported";
    EXPECT_DOUBLE_EQ(bar.ZgetZoom(), 0.5);
}

TEST_F(ZTitleBarTest, pressingAndDraggingTheBarOnAWindowReportsTheDistances)
{
    std::vector<std::string> log;
    RecordingTitleBarPanel first("first", log), second("second", log);
    ZTitleBar bar;
    bar.ZaddTitleBarListener(&first);
    bar.ZaddTitleBarListener(&second);
    bar.ZaddTitleBarListener(&first);
    bar.ZaddTitleBarListener(nullptr);
    TitleBarWindow window(bar);

    using ZGUITest::mouseEventOn;
    const juce::Point<float> at(100.0f, 8.0f);
    bar.mouseDown(mouseEventOn(bar, at, at, ZGUITest::rightButton));
    EXPECT_TRUE(log.empty()) << "other buttons do nothing";
    EXPECT_FALSE(bar.ZisActive());

    bar.mouseDown(mouseEventOn(bar, at, at, ZGUITest::leftButton));
    EXPECT_TRUE(bar.ZisActive());
    bar.mouseDrag(mouseEventOn(bar, at + juce::Point<float>(10.6f, -3.4f), at, ZGUITest::leftButton));
    bar.mouseDrag(mouseEventOn(bar, at + juce::Point<float>(-250.5f, 40.0f), at, ZGUITest::leftButton));
    bar.mouseUp(mouseEventOn(bar, at + juce::Point<float>(-250.5f, 40.0f), at, ZGUITest::leftButton));
    const std::vector<std::string> expected = {
        "second clicked",       "first clicked",       "second pressed",         "first pressed",
        "second dragged 11,-3", "first dragged 11,-3", "second dragged -250,40", "first dragged -250,40",
        "second released",      "first released",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(ZTitleBarTest, aPanelThatClosesOnAPressEndsTheCallsQuietly)
{
    std::vector<std::string> log;
    RecordingTitleBarPanel first("first", log), second("second", log);
    auto bar = std::make_unique<ZTitleBar>();
    bar->ZaddTitleBarListener(&first);
    bar->ZaddTitleBarListener(&second);
    second.duringCall = [&bar](const std::string&) { bar.reset(); };

    auto* raw = bar.get();
    const juce::Point<float> at(5.0f, 5.0f);
    raw->mouseDown(ZGUITest::mouseEventOn(*raw, at, at, ZGUITest::leftButton));
    EXPECT_EQ(bar, nullptr);
    EXPECT_EQ(log, std::vector<std::string> { "second clicked" }) << "nobody hears of a bar that is gone";
}

TEST_F(ZTitleBarTest, eachShownButtonReportsItsIndexWhenClicked)
{
    std::vector<std::string> log;
    RecordingTitleBarPanel panel("", log);
    ZTitleBar bar;
    bar.ZaddTitleBarListener(&panel);
    TitleBarWindow window(bar);
    for (int index = 0; index < ZTitleBar::buttonSlots; ++index)
        bar.ZshowButton(index);
    bar.resized();

    std::vector<std::string> expected;
    for (int index = 0; index < ZTitleBar::buttonSlots; ++index)
    {
        if (auto* button = bar.ZgetButton(index))
        {
            click(*button);
            expected.push_back("button " + std::to_string(index));
        }
    }
    EXPECT_EQ(expected.size(), 12u) << "every slot but 11 and 12 has its picture";
    EXPECT_EQ(log, expected);

    log.clear();
    ZLogCapture capture;
    juce::TextButton stranger;
    bar.buttonClicked(&stranger);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.lines(), std::vector<std::string> { "ZTitleBar::buttonClicked: Unknown Button clicked!" });
}

TEST_F(ZTitleBarTest, paintsItsTitleInWhiteAndDimsWhileInactive)
{
    const juce::Colour background(0xFF204080);
    ZTitleBar bar;
    bar.setSize(600, 20);
    bar.ZsetBackgroundColour(background);

    auto image = bar.createComponentSnapshot(bar.getLocalBounds(), true, 1.0f);
    const auto dimmed = image.getPixelAt(300, 10);
    EXPECT_NEAR(dimmed.getRed(), (0x20 * 0x7F + 0xFF * 0x80) / 0xFF, 2);
    EXPECT_NEAR(dimmed.getBlue(), (0x80 * 0x7F + 0xFF * 0x80) / 0xFF, 2);

    bar.ZsetActive(true);
    image = bar.createComponentSnapshot(bar.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getPixelAt(300, 10), background);
    EXPECT_EQ(pixelsNear(image, { 0, 0, 600, 20 }, juce::Colours::white), 0) << "no title, no text";

    bar.ZsetTitle(juce::String::repeatedString("Main Hall ", 20));
    image = bar.createComponentSnapshot(bar.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(pixelsNear(image, { 0, 0, 10, 20 }, juce::Colours::white), 0) << "the title starts at x 10";
    EXPECT_GT(pixelsNear(image, { 10, 0, 60, 20 }, juce::Colours::white, 40), 10);
    EXPECT_EQ(pixelsNear(image, { 411, 0, 189, 20 }, juce::Colours::white, 120), 0)
        << "a long title ends with an ellipsis within 400 pixels";
}

//==============================================================================

namespace
{
class RecordingTabPanel : public ZTabSelectionTitleBarListener
{
public:
    std::vector<std::string> calls;
    void ZtabSelectionChanged(int index, const juce::String& name) override
    {
        calls.push_back(std::to_string(index) + " " + name.toStdString());
    }
};
} // namespace

TEST_F(ZTitleBarTest, aTabBarReportsTheChosenTabAndDrawsItsFrame)
{
    ZTabSelectionTitleBar bar({ "Network", "Dante", "System" }, juce::Colours::lightgrey);
    RecordingTabPanel panel;
    bar.ZaddTabSelectionTitleBarListener(&panel);
    bar.ZaddTabSelectionTitleBarListener(&panel);
    bar.setSize(300, 60);

    EXPECT_EQ(bar.getNumTabs(), 3);
    EXPECT_EQ(bar.getTabBarDepth(), 25);
    EXPECT_EQ(bar.ZgetSelectedTab(), 0) << "the first tab is chosen as the bar is made";
    EXPECT_EQ(bar.getTabBackgroundColour(2), juce::Colours::lightgrey);
    EXPECT_NE(bar.getTabContentComponent(1), nullptr);

    bar.setCurrentTabIndex(2);
    bar.getTabbedButtonBar().getTabButton(1)->triggerClick();
    ZWidgetTest::settle();
    EXPECT_EQ(panel.calls, (std::vector<std::string> { "2 System", "1 Dante" }));
    EXPECT_EQ(bar.ZgetSelectedTab(), 1);

    const auto image = bar.createComponentSnapshot(bar.getLocalBounds(), true, 1.0f);
    for (const auto& corner : { juce::Point<int>(0, 59), juce::Point<int>(299, 59), juce::Point<int>(150, 59),
                                juce::Point<int>(0, 40), juce::Point<int>(299, 40) })
        EXPECT_EQ(image.getPixelAt(corner.x, corner.y), juce::Colour(0xFF808080)) << corner.toString();
}
