#include "ZGUITestSupport.h"
#include "ZWidgetTestSupport.h"
#include "gui/ZScrollWindow.h"
#include "gui/ZWorkAreaWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace ZWidgetTest;

namespace
{
/** Writes down every call, by name and listener, and may run a step from inside one. */
class WindowsTestListener : public ZScrollWindowListener, public ZWorkAreaWindowListener
{
public:
    WindowsTestListener(std::string listenerName, std::vector<std::string>& callLog)
        : name(std::move(listenerName)), log(callLog)
    {
    }

    void ZscrollWindowResized(ZScrollWindow* window) override
    {
        viewWidthWhenTold = window->getViewWidth();
        record("resized");
    }
    void ZscrollWindowScrolled(ZScrollWindow*, int x, int y) override
    {
        record("scrolled " + std::to_string(x) + "," + std::to_string(y));
    }
    void ZworkAreaClicked() override { record("clicked"); }

    std::function<void()> duringCall;
    int viewWidthWhenTold = -1;

private:
    void record(const std::string& what)
    {
        log.push_back(name + " " + what);
        if (duringCall)
            duringCall();
    }

    std::string name;
    std::vector<std::string>& log;
};

/** A page that notes its deletion. */
class WindowsTestPage : public juce::Component
{
public:
    explicit WindowsTestPage(bool& deletedFlag) : deleted(deletedFlag) { setSize(1000, 800); }
    ~WindowsTestPage() override { deleted = true; }
    bool& deleted;
};
} // namespace

TEST(ZScrollWindow, tellsItsListenersTheLaidOutSizeAndTheScrollPositionInPageCoordinates)
{
    bool pageDeleted = false;
    WindowsTestPage page(pageDeleted);
    ZScrollWindow window;
    EXPECT_EQ(window.getScrollBarThickness(), 12);
    EXPECT_EQ(window.getName(), "");
    window.setViewedComponent(&page, false);

    std::vector<std::string> log;
    WindowsTestListener first("first", log), second("second", log);
    window.ZaddScrollWindowListener(&first);
    window.ZaddScrollWindowListener(&second);
    window.ZaddScrollWindowListener(&first);
    window.ZaddScrollWindowListener(nullptr);

    window.setSize(300, 200);
    EXPECT_EQ(first.viewWidthWhenTold, 300 - 12) << "told after the scroll bars took their place";
    log.clear();

    window.setViewPosition(30, 40);
    EXPECT_EQ(log, (std::vector<std::string> { "second scrolled 30,40", "first scrolled 30,40" }));
    EXPECT_EQ(window.getViewPosition(), juce::Point<int>(30, 40));

    log.clear();
    window.ZremoveScrollWindowListener(&second);
    window.setSize(320, 220);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "first resized");
    for (const auto& call : log)
        EXPECT_EQ(call.rfind("second", 0), std::string::npos) << call;
}

TEST(ZScrollWindow, aListenerRemovedDuringACallIsNotCalledAgainAndNoneIsCalledTwice)
{
    ZScrollWindow window;
    std::vector<std::string> log;
    WindowsTestListener first("first", log), second("second", log), third("third", log);
    for (auto* l : { &first, &second, &third })
        window.ZaddScrollWindowListener(l);
    // The first one called takes itself and the next one out.
    third.duringCall = [&]
    {
        if (log.back().find("resized") == std::string::npos)
            return;
        window.ZremoveScrollWindowListener(&third);
        window.ZremoveScrollWindowListener(&second);
    };
    window.setSize(100, 100);
    std::vector<std::string> resizes;
    for (const auto& call : log)
        if (call.find("resized") != std::string::npos)
            resizes.push_back(call);
    EXPECT_EQ(resizes, (std::vector<std::string> { "third resized", "first resized" }));
}

TEST(ZScrollWindow, deletesItsPageOnlyWhenGivenIt)
{
    for (const bool handedOver : { true, false })
    {
        SCOPED_TRACE(handedOver ? "handed over" : "kept by the caller");
        bool pageDeleted = false;
        auto page = std::make_unique<WindowsTestPage>(pageDeleted);
        {
            ZScrollWindow window;
            window.setViewedComponent(handedOver ? page.release() : page.get(), handedOver);
        }
        EXPECT_EQ(pageDeleted, handedOver);
    }
}

TEST(ZScrollWindow, fillsItsBackgroundOnlyWhenAskedTo)
{
    ZScrollWindow window;
    window.setSize(100, 80);
    EXPECT_EQ(window.ZgetBackgroundColour(), juce::Colours::white);
    EXPECT_EQ(pixelOf(window, 50, 40).getAlpha(), 0) << "no fill by default";

    window.ZsetFillBackground(true);
    EXPECT_EQ(pixelOf(window, 50, 40), juce::Colours::white);
    window.ZsetBackgroundColour(juce::Colour(0xFF336699));
    EXPECT_EQ(pixelOf(window, 50, 40), juce::Colour(0xFF336699));
}

TEST(ZWorkAreaWindow, tellsItsListenersOfLeftPressesOnly)
{
    ZWorkAreaWindow area;
    area.setSize(200, 100);
    std::vector<std::string> log;
    WindowsTestListener first("first", log), second("second", log);
    area.ZaddWorkAreaWindowListener(&first);
    area.ZaddWorkAreaWindowListener(&second);

    const juce::Point<float> at { 20.0f, 20.0f };
    area.mouseDown(ZGUITest::mouseEventOn(area, at, at, ZGUITest::rightButton));
    EXPECT_TRUE(log.empty());
    area.mouseDown(ZGUITest::mouseEventOn(area, at, at, ZGUITest::leftButton));
    EXPECT_EQ(log, (std::vector<std::string> { "second clicked", "first clicked" }));

    // A listener closing the screen's open editor may drop itself from the list on the way.
    log.clear();
    second.duringCall = [&] { area.ZremoveWorkAreaWindowListener(&second); };
    area.mouseDown(ZGUITest::mouseEventOn(area, at, at, ZGUITest::leftButton));
    area.mouseDown(ZGUITest::mouseEventOn(area, at, at, ZGUITest::leftButton));
    EXPECT_EQ(log, (std::vector<std::string> { "second clicked", "first clicked", "first clicked" }));
}

TEST(ZWorkAreaWindow, aListenerMayCloseTheScreenFromItsCall)
{
    auto area = std::make_unique<ZWorkAreaWindow>();
    area->setSize(200, 100);
    std::vector<std::string> log;
    WindowsTestListener first("first", log), second("second", log);
    area->ZaddWorkAreaWindowListener(&first);
    area->ZaddWorkAreaWindowListener(&second);
    second.duringCall = [&] { area.reset(); };

    const juce::Point<float> at { 20.0f, 20.0f };
    auto* raw = area.get();
    raw->mouseDown(ZGUITest::mouseEventOn(*raw, at, at, ZGUITest::leftButton));
    EXPECT_EQ(area, nullptr);
    EXPECT_EQ(log, std::vector<std::string> { "second clicked" }) << "no one hears of a screen that is gone";
}

TEST(ZWorkAreaWindow, isTransparentUnlessGivenABackground)
{
    ZWorkAreaWindow area;
    area.setSize(60, 40);
    EXPECT_EQ(pixelOf(area, 30, 20).getAlpha(), 0);
    area.ZsetBackgroundColour(juce::Colour(0xFF204060));
    EXPECT_EQ(pixelOf(area, 30, 20).getAlpha(), 0) << "a colour alone does not fill";
    area.ZsetFillBackground(true);
    EXPECT_EQ(pixelOf(area, 30, 20), juce::Colour(0xFF204060));
}
