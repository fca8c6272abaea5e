#include "ZGUIBlockTestSupport.h"
#include "ZGUISystemViewTestSupport.h"
#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "gui/ZGUIDSPModuleComponent.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "gui/ZSelectableDisplay.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"

#include "../model/ZModelTestSupport.h"
#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace ZGUITest;

// The selection, the rubber band, swipes and the zoom wheel as a person makes them: the display's
// real pointer and keyboard, through the framework's own event handling.
namespace
{
constexpr int realInputGainModule = 5;

struct GestureListener : ZSelectableDisplayListener
{
    int selectionChanges = 0;
    std::vector<int> swipes;
    std::vector<float> zoomSteps;
    void ZselectionChanged(ZSelectableDisplay*) override { ++selectionChanges; }
    void ZpresetChanged(int) override {}
    void ZswipeGesture(int direction) override { swipes.push_back(direction); }
    void ZzoomStep(float step) override { zoomSteps.push_back(step); }
};

/** What hosts the display and scrolls: it counts the wheel events the display passes on. */
struct WheelHost : juce::Component
{
    int wheelEvents = 0;
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelEvents; }
};

class ZSelectableDisplayRealInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ASSERT_NE(schematic, nullptr);
        for (int i = 0; i < 3; ++i)
        {
            auto* module =
                ZSchematicTest::addCatalogueModule(*schematic, realInputGainModule, 2, "Gain " + juce::String(i));
            ASSERT_NE(module, nullptr);
            module->ZsetBounds(40 + 200 * i, 40, 120, 140);
            modules.push_back(module);
        }
        display = std::make_unique<ZSelectableDisplay>(schematic.get());
        display->ZinstantiateContainerGUIComponent();
        display->setSize(900, 660);
        display->ZaddListener(&listener);
        host.setSize(900, 660);
        host.addAndMakeVisible(*display);
        for (auto* module : modules)
            views.push_back(display->ZgetChildViewAs<ZGUIDSPModuleComponent>(module->ZgetCompID()));
        ASSERT_TRUE(window.waitUntilMapped());
        window.show(host);
        pointer = std::make_unique<RealPointer>(window);
        ASSERT_TRUE(pointer->enterWindow());
    }

    void TearDown() override
    {
        pointer.reset();
        if (display != nullptr)
            display->ZremoveListener(&listener);
        window.removeChildComponent(&host);
        display.reset();
        ZMouseMoveEventFilter::ZdeleteInstance();
    }

    juce::Point<int> at(int x, int y) const { return RealPointer::on(*display, juce::Point<int>(x, y)); }

    ::testing::AssertionResult clickOn(juce::Component& view, bool ctrl = false)
    {
        if (auto moved = pointer->moveTo(RealPointer::on(view)); ! moved)
            return moved;
        if (ctrl)
            if (auto held = pointer->holdKey("ctrl"); ! held)
                return held;
        auto clicked = pointer->click();
        if (ctrl)
            if (auto released = pointer->releaseKey("ctrl"); ! released)
                return released;
        return clicked;
    }

    /** A drag over the canvas from (x, y) by (dx, dy), released there. */
    ::testing::AssertionResult band(int x, int y, int dx, int dy)
    {
        return pointer->drag(at(x, y), at(x + dx, y + dy), 6);
    }

    std::vector<ZGUIComponent*> selected() const
    {
        const auto selection = display->ZgetSelection();
        return { selection.begin(), selection.end() };
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    ScopedGlyphs glyphs;
    std::unique_ptr<ZSchematicContainer> schematic = ZSchematicTest::makeEmptySchematic(1, 1);
    std::vector<ZDSPCompilableComponent*> modules;
    std::vector<ZGUIDSPModuleComponent*> views;
    std::unique_ptr<ZSelectableDisplay> display;
    GestureListener listener;
    WheelHost host;
    RealInputWindow window { { 20, 20, 900, 660 } };
    std::unique_ptr<RealPointer> pointer;
};
} // namespace

TEST_F(ZSelectableDisplayRealInputTest, clicksCtrlClicksAndBandsSelectAsTheirTableSays)
{
    auto* a = views[0];
    auto* b = views[1];
    auto* c = views[2];
    // The views lie at x 40, 240 and 440, y 40, 120 by 140; the canvas around them is empty.
    struct Case
    {
        const char* name;
        std::vector<ZGUIComponent*> before;
        std::function<::testing::AssertionResult()> gesture;
        std::vector<ZGUIComponent*> after;
        int notices;
    };
    const Case cases[] = {
        { "a click selects alone", { b, c }, [&] { return clickOn(*a); }, { a }, 1 },
        { "a click on one view of a group keeps the group", { a, b }, [&] { return clickOn(*b); }, { a, b }, 0 },
        { "Ctrl + click adds a view", { a }, [&] { return clickOn(*c, true); }, { a, c }, 1 },
        { "Ctrl + click takes a selected view away", { a, c }, [&] { return clickOn(*a, true); }, { c }, 1 },
        { "a click on the empty canvas clears",
          { a, b },
          [&] { return pointer->moveTo(at(700, 500)) ? pointer->click() : ::testing::AssertionFailure(); },
          {},
          1 },
        { "a band 9 wide selects nothing", { b }, [&] { return band(35, 185, 9, -20); }, {}, 1 },
        { "a band 9 high selects nothing", { b }, [&] { return band(35, 185, 20, -9); }, {}, 1 },
        { "a band 10 by 10 selects", {}, [&] { return band(35, 185, 10, -10); }, { a }, 1 },
        { "downwards, a view that sticks out stays out", {}, [&] { return band(20, 20, 280, 180); }, { a }, 1 },
        { "upwards, the view that the band touches is taken",
          {},
          [&] { return band(20, 200, 280, -180); },
          { a, b },
          1 },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        display->ZclearSelection();
        for (auto* view : row.before)
            display->ZguiComponentMultipleSelectRequestHandler(view);
        listener.selectionChanges = 0;
        ASSERT_TRUE(row.gesture());
        ZpumpMessages(50);
        auto now = selected();
        auto want = row.after;
        std::sort(now.begin(), now.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(now, want);
        for (auto* view : views)
            EXPECT_EQ(view->ZisSelected(), std::find(want.begin(), want.end(), view) != want.end());
        EXPECT_EQ(listener.selectionChanges, row.notices);
        EXPECT_EQ(display->ZgetRubberBand().getParentComponent(), nullptr) << "the band goes with the release";
        EXPECT_EQ(ZMouseMoveEventFilter::ZgetInstance().ZgetNumListeners(), 0);
    }
}

TEST_F(ZSelectableDisplayRealInputTest, theRubberBandFollowsTheDragAsTheBlueOutline)
{
    ASSERT_TRUE(pointer->moveTo(at(20, 300)));
    ASSERT_TRUE(pointer->press());
    ASSERT_TRUE(pointer->moveInSteps(at(320, 480), 6));
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&] { return display->ZgetRubberBand().ZgetArea() == juce::Rectangle<int>(20, 300, 300, 180); }));
    EXPECT_EQ(display->ZgetRubberBand().getParentComponent(), display.get());
    auto image = display->createComponentSnapshot({ 0, 0, 400, 520 }, true, 1.0f);
    writeSnapshotForReview(image, "selectable-display-band.png");
    // A line of one unit on the pixel edge covers two pixel rows in part: blue, partly transparent.
    const auto blue = [&image](int x, int y)
    {
        const auto pixel = image.getPixelAt(x, y);
        return pixel.getAlpha() > 60 && pixel.getBlue() > 200 && pixel.getRed() < 40 && pixel.getGreen() < 40;
    };
    EXPECT_TRUE(blue(170, 300) || blue(170, 299));
    EXPECT_TRUE(blue(20, 400) || blue(19, 400));
    EXPECT_EQ(image.getPixelAt(170, 400).getAlpha(), 0) << "hollow";
    ASSERT_TRUE(pointer->release());
    EXPECT_EQ(display->ZgetRubberBand().getParentComponent(), nullptr);
}

TEST_F(ZSelectableDisplayRealInputTest, swipesNeedFiftyUnitsAndGoTheWayTheLongerAxisSays)
{
    display->ZsetSwipeGestures(true);
    display->ZselectComponent(views[0]);
    struct Case
    {
        juce::Point<int> offset;
        std::vector<int> swipes;
    };
    for (const auto& c : { Case { { 49, 49 }, {} }, Case { { -49, -49 }, {} }, Case { { -50, 0 }, { 2 } },
                           Case { { 60, -80 }, { 0 } }, Case { { 80, 60 }, { 3 } }, Case { { -30, 70 }, { 1 } } })
    {
        SCOPED_TRACE(c.offset.toString());
        listener.swipes.clear();
        ASSERT_TRUE(band(500, 400, c.offset.x, c.offset.y));
        ZpumpMessages(50);
        EXPECT_EQ(listener.swipes, c.swipes);
        EXPECT_EQ(display->ZgetNumSelectedComponents(), 1) << "a swipe selects nothing";
        EXPECT_EQ(display->ZgetRubberBand().getParentComponent(), nullptr) << "no band while swiping";
    }
}

TEST_F(ZSelectableDisplayRealInputTest, ctrlWheelGivesOneZoomStepPerEventAndAnInertialEventIsIgnored)
{
    ASSERT_TRUE(pointer->moveTo(at(700, 500)));
    const auto wheel = [&](const char* button, bool ctrl, size_t steps, int passedOn)
    {
        if (ctrl)
        {
            EXPECT_TRUE(pointer->holdKey("ctrl"));
        }
        EXPECT_TRUE(runXdotool({ "click", button }));
        EXPECT_TRUE(deliverUntil(
            window, [&] { return listener.zoomSteps.size() == steps && host.wheelEvents == passedOn; }, 5000));
        if (ctrl)
        {
            EXPECT_TRUE(pointer->releaseKey("ctrl"));
        }
    };
    wheel("4", true, 1, 0);
    wheel("4", true, 2, 0);
    wheel("5", true, 3, 0);
    EXPECT_EQ(listener.zoomSteps, std::vector<float>({ 0.01f, 0.01f, -0.01f }));
    wheel("4", false, 3, 1);
    EXPECT_EQ(host.wheelEvents, 1) << "without Ctrl the wheel scrolls the host";

    // X sends no inertial wheel events; the window's own entry point takes one as a touchpad's would.
    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    juce::MouseWheelDetails inertial { 0.0f, 0.5f, false, false, true };
    const auto where =
        display->localPointToGlobal(juce::Point<int>(700, 500)).toFloat() - window.getScreenPosition().toFloat();
    peer->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, where, juce::Time::currentTimeMillis(),
                           inertial);
    ZpumpMessages(100);
    EXPECT_EQ(listener.zoomSteps.size(), 3u);
    EXPECT_EQ(host.wheelEvents, 1) << "not passed on either";
}

namespace
{
/** A display with a menu on its empty canvas that counts the answers reaching it. */
struct MenuDisplay : ZSelectableDisplay
{
    explicit MenuDisplay(int& answersToCount) : answers(answersToCount) {}
    int& answers;
    bool ZfillDisplayPopupMenu(juce::PopupMenu& menu) override
    {
        menu.addItem(1, "Only item");
        return true;
    }
    void ZperformDisplayPopupAction(int) override { ++answers; }
};
} // namespace

TEST_F(ZSelectableDisplayRealInputTest, aMenuAnsweredAfterItsDisplayWentReachesNothing)
{
    int answers = 0;
    auto menuDisplay = std::make_unique<MenuDisplay>(answers);
    menuDisplay->setBounds(0, 0, 900, 660);
    host.addAndMakeVisible(*menuDisplay);
    ASSERT_TRUE(pointer->moveTo(RealPointer::on(*menuDisplay, juce::Point<int>(700, 500))));
    ASSERT_TRUE(runXdotool({ "click", "3" }));
    ASSERT_TRUE(deliverUntil(
        window, [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }, 5000))
        << "the menu never opened";

    menuDisplay.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    ZpumpMessagesUntil([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
    EXPECT_EQ(answers, 0);
}
